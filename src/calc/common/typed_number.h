#pragma once

// A number as the user typed it. Its double serves every formula; a bound or
// a class a code gives is decided on the decimal typed, every digit of it.
// Up to 15 significant digits the double's shortest decimal is that decimal;
// from 16 on it may not be ("0.49999999999999999" reads as the double 0.5),
// and then the typed decimal travels with the double.

#include <QStringView>
#include <cstdint>

#include "calc/common/typed_decimal.h"

namespace korvane {

class TypedNumber {
 public:
  constexpr TypedNumber() = default;
  // A value the program holds (a sweep's value, a worked one): its decimal
  // is its double's shortest.
  constexpr TypedNumber(double value) : value_(value) {}

  // The number `text` holds, as ReadLenient reads it, with the decimal typed.
  static TypedNumber Read(QStringView text);
  // `value` as written in `text` (a sweep row's text, "." or the system's
  // decimal separator): its decimal where the text reads as `value`.
  static TypedNumber Written(double value, QStringView text);

  constexpr operator double() const { return value_; }
  constexpr double value() const { return value_; }
  // Whether the decimal typed is not the double's shortest decimal.
  constexpr bool apart() const { return apart_; }
  // The decimal typed, mantissa · 10^exponent, where apart(): 17 significant
  // digits at most and, for a longer text, an 18th digit 1 standing for the
  // digits after them, so that it compares with any bound as the text does.
  constexpr std::int64_t mantissa() const { return mantissa_; }
  constexpr int exponent() const { return exponent_; }
  // The same decimal with the sign turned.
  constexpr TypedNumber operator-() const {
    TypedNumber n = *this;
    n.value_ = -value_;
    n.mantissa_ = -mantissa_;
    return n;
  }

 private:
  double value_ = 0;
  std::int64_t mantissa_ = 0;
  std::int16_t exponent_ = 0;
  bool apart_ = false;
};

// The sign of x − bound, on the decimal x was typed as. A bound is a short
// decimal (0.5, 1000): its double's shortest decimal.
// Where x is its double's shortest decimal, comparing the doubles decides.
int TypedCompareApart(const TypedNumber& x, double bound);
inline int TypedCompare(const TypedNumber& x, double bound) {
  if (x.apart()) return TypedCompareApart(x, bound);
  return (x.value() > bound) - (x.value() < bound);
}
inline bool TypedBelow(const TypedNumber& x, double bound) { return TypedCompare(x, bound) < 0; }
inline bool TypedAbove(const TypedNumber& x, double bound) { return TypedCompare(x, bound) > 0; }
inline bool TypedAtMost(const TypedNumber& x, double bound) { return TypedCompare(x, bound) <= 0; }
inline bool TypedAtLeast(const TypedNumber& x, double bound) { return TypedCompare(x, bound) >= 0; }

// The sign of num/den − bound for den > 0, on the decimals typed. Where both
// are their doubles' shortest decimals, TypedQuotient(num, den) is compared.
int TypedRatioCompare(const TypedNumber& num, const TypedNumber& den, double bound);

// The sign of a − b, on the decimals typed.
int TypedOrder(const TypedNumber& a, const TypedNumber& b);

// A sum of typed numbers: value() its double, compare() its sign against a
// bound on the exact decimal sum.
class TypedNumberSum {
 public:
  TypedNumberSum& add(const TypedNumber& x);
  double value() const { return apart_ ? nearest_ : sum_.value(); }
  int compare(double bound) const;

 private:
  TypedSum sum_;
  bool apart_ = false;  // some term is apart: the sum is held as a decimal
  bool exact_ = true;
  TypedWhole mantissa_ = 0;
  int exponent_ = 0;
  double nearest_ = 0;
  double plain_ = 0;
  int terms_ = 0;
};

}  // namespace korvane
