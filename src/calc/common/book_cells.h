#pragma once

// Cells the calculators' table pages share.

#include <QString>

#include "calc/common/layout.h"
#include "calc/common/number_text.h"
#include "calc/common/precision.h"

namespace korvane {

// A force in a table-page row by the precision mode: right-aligned in 8
// columns when the mode shows decimals, in 7 (one blank more after) when not,
// so the row keeps its width either way.
inline QString BookForceCell(double value, PrecisionMode mode, int spaceAfter) {
  using namespace layout;
  return ModeDecimals(mode) > 0 ? left(FormatByMode(value, mode, 10), 8) + sp(spaceAfter)
                                : left(FormatByMode(value, mode, 10), 7) + sp(spaceAfter + 1);
}

}  // namespace korvane
