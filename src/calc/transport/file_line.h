#pragma once

#include "calc/common/layout.h"

namespace korvane::transport {

// "ZH-" and the row's number padded with "0" to the digits of the count,
// centred in `width` columns, written without building a string.
inline void AppendCentredPileNumber(layout::LineBuilder& line, qint64 position, qint64 count, int width) {
  line.pileNumber(position + 1, count, width);
}

}  // namespace korvane::transport
