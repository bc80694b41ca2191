/*
 * Compares and rebuilds products of typed numbers on their decimals, so a digit the double loses
 * can still decide a bound. The comparison tries whole-number doubles first, then ExactDecimal;
 * depthCompare reaches it through the inline test in the header when the ratio was typed as a
 * multiple.
 */
#include "calc/common/typed_depth_ratio.h"

#include <QString>
#include <cmath>
#include <optional>

#include "calc/common/exact_decimal.h"
#include "calc/common/typed_decimal.h"

namespace korvane {

int TypedProductCompareExact(const TypedNumber& a, const TypedNumber& b, double bound) {
  using namespace typed_detail;
  if (!a.apart() && !b.apart()) {
    // Short decimals multiply exactly as whole numbers below 2^53.
    double ma = 0, mb = 0, mc = 0;
    int pa = 0, pb = 0, pc = 0;
    // A bound with more places than the product would make the kScales index below negative, so it
    // goes to the exact work.
    if (ShortDecimal(a, ma, pa) && ShortDecimal(b, mb, pb) && ShortDecimal(bound, mc, pc) && pc <= pa + pb) {
      // 0.5 × 300 against 150: 5000 · 300 and 150 · 10^4 are both 1500000, giving 0.
      const double p = ma * mb, c = mc * kScales[pa + pb - pc];
      if (WholeFits(p) && WholeFits(c)) return (p > c) - (p < c);
    }
  }
  const auto limit = ExactDecimal::ShortestOf(bound);
  if (!limit) {
    const double v = a.value() * b.value();
    return (v > bound) - (v < bound);
  }
  return Compare(TypedExact(a) * TypedExact(b), *limit);
}

TypedNumber TypedScaledProduct(const TypedNumber& x, const TypedNumber& y, int shift, double value) {
  if (!x.apart() && !y.apart()) return value;
  const ExactDecimal product = TypedExact(x) * TypedExact(y);
  TypedWhole m = 0;
  int e = 0;
  if (!product.fits(38, m, e)) return value;
  e += shift;
  // The exact decimal written out, as a text of the product would be typed.
  char digits[48];
  int n = 0;
  TypedWhole rest = m < 0 ? -m : m;
  // Runs once even for zero, which so gets its digit; digits come out lowest first and are read
  // back in reverse.
  do {
    digits[n++] = char('0' + int(rest % 10));
    rest /= 10;
  } while (rest > 0 && n < 40);
  QString text;
  text.reserve(n + 8);
  if (m < 0) text += QLatin1Char('-');
  while (n > 0) text += QLatin1Char(digits[--n]);
  // m = 125 with e = -5 after the shift reads 125e-5.
  text += QLatin1Char('e') + QString::number(e);
  return TypedNumber::Written(ExactDecimal::Of(m, e).nearest(), text);
}

int TypedDepthRatio::depthCompare(double bound) const {
  switch (form_) {
    case Form::Plain: return (value_ > bound) - (value_ < bound);
    case Form::Multiple: return TypedProductCompare(num_, den_, bound);
    case Form::Quotient: return TypedCompare(num_, bound);
  }
  return 0;
}

}  // namespace korvane
