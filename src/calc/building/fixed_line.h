#pragma once

// One fixed-width line built in place: texts padded in display columns and
// runs of blanks appended to a single buffer, for result files of a million
// rows where temporaries per cell would cost more than the numbers.

#include <QString>

#include "calc/common/units.h"

namespace korvane::building {

class FixedLine {
 public:
  explicit FixedLine(int reserve) { s_.reserve(reserve); }
  // Right-aligned in `width` columns (blanks in front).
  FixedLine& left(const QString& t, int width) {
    blanks(width - DisplayWidth(t));
    s_ += t;
    return *this;
  }
  // Centred, the odd blank in front.
  FixedLine& centre(const QString& t, int width) {
    const int n = width - DisplayWidth(t);
    if (n <= 0) {
      s_ += t;
      return *this;
    }
    blanks(n - n / 2);
    s_ += t;
    blanks(n / 2);
    return *this;
  }
  FixedLine& blanks(int n) {
    if (n > 0) s_.resize(s_.size() + n, QLatin1Char(' '));
    return *this;
  }
  QString take() { return std::move(s_); }

 private:
  QString s_;
};

}  // namespace korvane::building
