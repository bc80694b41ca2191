#pragma once

// Rows of a saved result table likely to hold each column's widest text, so
// that the columns can be sized from a few lines rather than every one.

#include <QtGlobal>
#include <cstdint>
#include <vector>

#include "calc/common/sweep.h"

namespace korvane {

// Positions (in `shown`, the store's rows in the order shown) of the first
// and last row, for each axis the rows of its widest input text and of its
// least and greatest value, and for each result those of its least and
// greatest value (a number in fixed decimals is widest at an end of its
// range, either sign). A text these rows miss is still found as the lines
// are written.
std::vector<int> RowsOfWidestTexts(const ResultStore& store, const std::vector<SweepAxis>& axes,
                                   const std::vector<std::uint32_t>& shown);

}  // namespace korvane
