#pragma once

#include <algorithm>

#include "calc/common/layout.h"

namespace korvane::transport {

// "ZH-" and the row's number padded with "0" to the digits of the count,
// centred in `width` columns, written without building a string.
inline void AppendCentredPileNumber(layout::LineBuilder& line, qint64 position, qint64 count, int width) {
  char16_t number[24];
  int size = 0;
  for (qint64 t = position + 1; t > 0; t /= 10) number[size++] = char16_t(u'0' + t % 10);
  int digits = 0;
  for (qint64 t = count; t > 0; t /= 10) ++digits;
  digits = std::max(digits, 1);
  const int n = width - (3 + std::max(digits, size));
  const int h = n > 0 ? n / 2 : 0;
  line.spaces(n - h);
  line.append(u"ZH-");
  for (int i = size; i < digits; ++i) line.append(u'0');
  while (size > 0) line.append(number[--size]);
  line.spaces(h);
}

}  // namespace korvane::transport
