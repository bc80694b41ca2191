#pragma once

// Sums, differences, products and quotients of typed values worked on the
// decimals the user typed. Each gives the double nearest the exact decimal
// result, so that a bound a code gives (a 0.5 m socket, a ratio limit) is met
// when the typed values meet it: 0.03 + 0.29 + 0.18 is 0.5 in any order,
// where binary doubles give 0.49999999999999994 in one of them.
//
// A value is taken as the shortest decimal that reads back as it (what the
// user typed, for any text of up to 15 significant digits). Where the exact
// work would not fit (values 10^30 apart, not finite, or of more than fifteen
// significant digits, which no one typed) the plain double result is given.

#include <initializer_list>
#include <span>

namespace korvane {

// Wide enough for the product of two 17-digit mantissas.
__extension__ typedef __int128 TypedWhole;

namespace typed_detail {
// Whether x is exactly the decimal it is typed as, a whole number or a half,
// quarter or eighth of modest size: floating point then works on the exact
// values and rounds once, as the decimal work would. The sweeps' common
// sizes take this way, inline, at the cost of a multiplication.
inline bool ExactlyTyped(double x) {
  if (!(x < 1e12 && x > -1e12)) return false;
  const double eighths = x * 8;
  return double(static_cast<long long>(eighths)) == eighths;
}
double WorkedDifference(double a, double b);
double WorkedProduct(double x, double y);
double WorkedQuotient(double num, double den);
}  // namespace typed_detail

// Adds typed values one by one; value() is the exact sum's nearest double.
class TypedSum {
 public:
  TypedSum() = default;
  TypedSum(std::initializer_list<double> terms);
  explicit TypedSum(std::span<const double> terms);

  TypedSum& add(double x) {
    // Eighths below 10^12 add up exactly in floating point.
    if (eighths_ && typed_detail::ExactlyTyped(x) && typed_detail::ExactlyTyped(plain_ + x)) {
      plain_ += x;
      return *this;
    }
    return addWorked(x);
  }
  TypedSum& subtract(double x) { return add(-x); }
  double value() const { return eighths_ ? plain_ : workedValue(); }

 private:
  TypedSum& addWorked(double x);
  double workedValue() const;

  bool eighths_ = true;      // every term so far an eighth: plain_ is the exact sum
  TypedWhole mantissa_ = 0;  // else the sum is mantissa_ · 10^exponent_
  int exponent_ = 0;
  bool exact_ = true;
  double plain_ = 0;  // the floating sum, for when exact work cannot go on
};


inline double TypedDifference(double a, double b) {
  using namespace typed_detail;
  return ExactlyTyped(a) && ExactlyTyped(b) ? a - b : WorkedDifference(a, b);
}
inline double TypedProduct(double x, double y) {
  using namespace typed_detail;
  return ExactlyTyped(x) && ExactlyTyped(y) ? x * y : WorkedProduct(x, y);
}
// num/den where that quotient is a decimal of at most 17 significant digits
// (a ratio of typed values equal to its limit); num/den in floating point
// otherwise.
inline double TypedQuotient(double num, double den) {
  using namespace typed_detail;
  return ExactlyTyped(num) && ExactlyTyped(den) ? num / den : WorkedQuotient(num, den);
}

}  // namespace korvane
