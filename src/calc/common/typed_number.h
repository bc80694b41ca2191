#pragma once

// A number as the user typed it. Its double serves every formula; a bound or
// a class a code gives is decided on the decimal typed, every digit of it.
// Up to 15 significant digits the double's shortest decimal is that decimal;
// from 16 on it may not be ("0.49999999999999999" reads as the double 0.5),
// and then the typed decimal travels with the double.

#include <QStringView>
#include <cstdint>

#include "calc/common/exact_decimal.h"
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
  // `value` as the decimal mantissa · 10^exponent (a swept row's step, of at
  // most 17 significant digits): Written's answer for a text of that decimal,
  // without the text.
  static TypedNumber Decimal(double value, TypedWhole mantissa, int exponent);

  constexpr operator double() const { return value_; }
  constexpr double value() const { return value_; }
  // Whether the decimal typed is not the double's shortest decimal.
  constexpr bool apart() const { return apart_; }
  // The decimal typed, mantissa · 10^exponent, where apart(): 17 significant
  // digits at most and, for a longer text, an 18th digit 1 standing for the
  // digits after them, so that it compares with any short bound as the text
  // does. A longer text's every digit is held beside it (held()).
  constexpr std::int64_t mantissa() const { return mantissa_; }
  constexpr int exponent() const { return exponent_; }
  // Whether the text typed holds more than 17 significant digits: its exact
  // decimal is then TypedExact's.
  constexpr bool held() const { return held_ != 0; }
  // The same decimal with the sign turned.
  constexpr TypedNumber operator-() const {
    TypedNumber n = *this;
    n.value_ = -value_;
    n.mantissa_ = -mantissa_;
    n.negated_ = !negated_;
    return n;
  }

 private:
  double value_ = 0;
  std::int64_t mantissa_ = 0;
  std::int16_t exponent_ = 0;
  bool apart_ = false;
  bool negated_ = false;   // of the held decimal
  std::uint32_t held_ = 0;  // 1 + its index among the held decimals; 0: none
  friend ExactDecimal TypedExact(const TypedNumber& x);
};

// The decimal x stands for, every digit typed: the text's where apart(),
// else its double's shortest (0 for a value not finite).
ExactDecimal TypedExact(const TypedNumber& x);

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

// The sign of num/den − bound for den > 0, on the decimals typed, worked
// exactly: TypedRatioCompare's way where the double quotient cannot decide.
int TypedRatioCompareExact(const TypedNumber& num, const TypedNumber& den, double bound);
// The same, inline where neither was typed apart and the double quotient
// lies clear of the bound. Each double is within 2^-53 of its decimal, and
// the division rounds once more: q = (N/D)(1 + e), |e| < 3.4e-16 while q is
// a normal double. A q more than 8e-16·|bound| from the bound therefore lies
// on the exact ratio's side of it; any other goes the exact way.
inline int TypedRatioCompare(const TypedNumber& num, const TypedNumber& den, double bound) {
  if (!num.apart() && !den.apart()) {
    const double q = num.value() / den.value();
    const double gap = q - bound, margin = 8e-16 * (bound < 0 ? -bound : bound);
    const double size = q < 0 ? -q : q;
    if ((gap > margin || gap < -margin) && size < 0x1p1023 && size > 0x1p-1020) [[likely]] {
      return (gap > 0) - (gap < 0);
    }
  }
  return TypedRatioCompareExact(num, den, bound);
}

// The sign of a − b, on the decimals typed.
int TypedOrder(const TypedNumber& a, const TypedNumber& b);

// The line through (x1, y1) and (x2, y2) at x, on the decimal x was typed
// as: where that is not its double's shortest, the exact line's value as
// ExactRatio::value() gives it, which reads as a hand rounds the exact value.
double TypedInterpolation(double x1, double y1, double x2, double y2, const TypedNumber& x);
// factor × value, on the decimal the factor was typed as, likewise.
double TypedCoefficientProduct(const TypedNumber& factor, double value);

// A sum of typed numbers: value() its double, compare() its sign against a
// bound on the exact decimal sum.
class TypedNumberSum {
 public:
  TypedNumberSum& add(const TypedNumber& x);
  double value() const { return apart_ ? nearest_ : count_ == 1 ? first_ + 0.0 : sum_.value(); }
  int compare(double bound) const;

  // a + b on the decimals they stand for (their doubles' shortest), as
  // TypedAddition gives it: the double nearest the exact sum. Worked values
  // (a product through π) have long decimals: those are summed in 64 bits
  // and the sum rounded in extended floating point, the exact work kept for
  // a sum next to a half between two doubles.
  static double Of(double a, double b);

 private:
  TypedSum sum_;
  // A lone term is its own sum: it goes into sum_ when a second one comes.
  double first_ = 0;
  int count_ = 0;  // terms not apart
  bool apart_ = false;  // some term is apart: the sum is held as a decimal
  ExactDecimal exact_;
  double nearest_ = 0;
};

}  // namespace korvane
