#pragma once

// Sums, differences, products and quotients of typed values worked on the
// decimals the user typed. Each gives the double nearest the exact decimal
// result, so that a bound a code gives (a 0.5 m socket, a ratio limit) is met
// when the typed values meet it: 0.03 + 0.29 + 0.18 is 0.5 in any order,
// where binary doubles give 0.49999999999999994 in one of them.
//
// A value is taken as the shortest decimal that reads back as it (what the
// user typed, for any text of up to 15 significant digits). Where the exact
// work would not fit (values 10^30 apart, or not finite) the plain double
// result is given.

#include <initializer_list>
#include <span>

namespace korvane {

// Wide enough for the product of two 17-digit mantissas.
__extension__ typedef __int128 TypedWhole;

// Adds typed values one by one; value() is the exact sum's nearest double.
class TypedSum {
 public:
  TypedSum() = default;
  TypedSum(std::initializer_list<double> terms);
  explicit TypedSum(std::span<const double> terms);

  TypedSum& add(double x);
  TypedSum& subtract(double x) { return add(-x); }
  double value() const;

 private:
  TypedWhole mantissa_ = 0;  // the sum is mantissa_ · 10^exponent_
  int exponent_ = 0;
  bool exact_ = true;
  double plain_ = 0;  // the floating sum, for when exact work cannot go on
};

double TypedDifference(double a, double b);
double TypedProduct(double x, double y);
// num/den where that quotient is a decimal of at most 17 significant digits
// (a ratio of typed values equal to its limit); num/den in floating point
// otherwise.
double TypedQuotient(double num, double den);

}  // namespace korvane
