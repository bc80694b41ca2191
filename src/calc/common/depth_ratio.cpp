#include "calc/common/depth_ratio.h"

#include <QString>
#include <cmath>

#include "calc/common/typed_decimal.h"

namespace korvane {
namespace {

using namespace typed_detail;

// The decimal x stands for: as typed, or its double's shortest.
bool DecimalOf(const TypedNumber& x, TypedWhole& m, int& e) {
  if (x.apart()) {
    m = x.mantissa();
    e = x.exponent();
    return true;
  }
  return ShortestDecimalOf(x.value(), m, e);
}

}  // namespace

int TypedProductCompare(const TypedNumber& a, const TypedNumber& b, double bound) {
  if (!a.apart() && !b.apart()) {
    const double p = TypedProduct(a, b);
    return (p > bound) - (p < bound);
  }
  TypedWhole ma = 0, mb = 0, mc = 0;
  int ea = 0, eb = 0, ec = 0;
  // Two mantissas of 18 digits at most: their product stays below 10^36.
  if (!DecimalOf(a, ma, ea) || !DecimalOf(b, mb, eb) || !ShortestDecimalOf(bound, mc, ec)) {
    const double p = a.value() * b.value();
    return (p > bound) - (p < bound);
  }
  return CompareDecimals(ma * mb, ea + eb, mc, ec);
}

double TypedFactorProduct(double coefficient, const TypedNumber& factor) {
  const double plain = TypedCoefficientProduct(coefficient, factor);
  if (!factor.apart()) return plain;
  TypedWhole mc = 0, mf = 0, ms = 0;
  int ec = 0, ef = 0, es = 0;
  if (!ShortestDecimalOf(coefficient, mc, ec) || !DecimalOf(factor, mf, ef)) return plain;
  const TypedWhole exact = mc * mf;
  const int exponent = ec + ef;
  const double nearest = NearestDouble(exact, exponent, plain);
  if (!ShortestDecimalOf(nearest, ms, es)) return nearest;
  // The nearest double may stand for a shorter decimal on the other side of
  // the exact product (0.093 × 0.74999999999999999 and 0.06975): its
  // neighbour toward the product then rounds as the product does.
  const int side = CompareDecimals(exact, exponent, ms, es);
  if (side == 0) return nearest;
  return std::nextafter(nearest, side < 0 ? -HUGE_VAL : HUGE_VAL);
}

TypedNumber TypedScaledProduct(const TypedNumber& x, const TypedNumber& y, int shift, double value) {
  if (!x.apart() && !y.apart()) return value;
  TypedWhole mx = 0, my = 0;
  int ex = 0, ey = 0;
  if (!DecimalOf(x, mx, ex) || !DecimalOf(y, my, ey)) return value;
  const TypedWhole m = mx * my;
  const int e = ex + ey + shift;
  // The exact decimal written out, as a text of the product would be typed.
  char digits[48];
  int n = 0;
  TypedWhole a = m < 0 ? -m : m;
  do {
    digits[n++] = char('0' + int(a % 10));
    a /= 10;
  } while (a > 0 && n < 40);
  QString text;
  text.reserve(n + 8);
  if (m < 0) text += QLatin1Char('-');
  while (n > 0) text += QLatin1Char(digits[--n]);
  text += QLatin1Char('e') + QString::number(e);
  return TypedNumber::Written(NearestDouble(m, e, value), text);
}

}  // namespace korvane
