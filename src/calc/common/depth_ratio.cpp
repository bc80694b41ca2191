/*
 * Multiplies typed numbers on their exact decimals when either was typed with digits its double
 * loses, and in floating point otherwise or when the exact form cannot be had.
 */
#include "calc/common/depth_ratio.h"

#include <QString>
#include <cmath>
#include <optional>

#include "calc/common/exact_decimal.h"
#include "calc/common/typed_decimal.h"

namespace korvane {
int TypedProductCompare(const TypedNumber& a, const TypedNumber& b, double bound) {
  if (!a.apart() && !b.apart()) {
    const double p = TypedProduct(a, b);
    return (p > bound) - (p < bound);
  }
  const std::optional<ExactDecimal> limit = ExactDecimal::ShortestOf(bound);
  if (!limit) {
    const double p = a.value() * b.value();
    return (p > bound) - (p < bound);
  }
  return Compare(TypedExact(a) * TypedExact(b), *limit);
}

TypedNumber TypedScaledProduct(const TypedNumber& x, const TypedNumber& y, int shift, double value) {
  if (!x.apart() && !y.apart()) return value;
  const ExactDecimal product = TypedExact(x) * TypedExact(y);
  TypedWhole m = 0;
  int e = 0;
  if (!product.fits(38, m, e)) return value;
  // The shift moves the exponent and leaves the digits alone: 15 with e = -1 and a shift of -3
  // becomes 15e-4.
  e += shift;
  // The exact decimal written out, as a text of the product would be typed.
  char digits[48];
  int n = 0;
  TypedWhole rest = m < 0 ? -m : m;
  // Digits come out last first and are read back in reverse; the loop runs once even for zero,
  // which gives "0".
  do {
    digits[n++] = char('0' + int(rest % 10));
    rest /= 10;
  } while (rest > 0 && n < 40);
  QString text;
  text.reserve(n + 8);
  if (m < 0) text += QLatin1Char('-');
  while (n > 0) text += QLatin1Char(digits[--n]);
  text += QLatin1Char('e') + QString::number(e);
  return TypedNumber::Written(ExactDecimal::Of(m, e).nearest(), text);
}

}  // namespace korvane
