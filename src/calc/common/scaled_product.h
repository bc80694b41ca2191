#pragma once

// A product of factors over a divisor (a unit change, a share of a whole) that
// is a double wherever the quotient is: near a double's end the product alone
// may lie beyond it though the figure asked for does not.

#include <cmath>

namespace korvane {

// (first · rest…) / divisor, multiplied in the order given. Where the product
// is a double this is the expression as written, to the last bit; where it
// is not, the largest factor is divided first, so that a quotient within a
// double is not lost to its product.
template <class... Rest>
double ProductOver(double divisor, double first, Rest... rest) {
  const double product = (first * ... * rest);
  if (std::isfinite(product)) [[likely]] return product / divisor;
  double factors[] = {first, static_cast<double>(rest)...};
  double* largest = factors;
  for (double& f : factors) {
    if (std::abs(f) > std::abs(*largest)) largest = &f;
  }
  *largest /= divisor;
  double quotient = 1;
  for (double f : factors) quotient *= f;
  return quotient;
}

}  // namespace korvane
