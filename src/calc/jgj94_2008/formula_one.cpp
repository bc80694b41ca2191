#include "calc/jgj94_2008/formula_one.h"

#include <cmath>
#include <numbers>

#include "calc/common/number_text.h"
#include "calc/common/rock_socket.h"
#include "calc/common/scaled_product.h"
#include "calc/common/typed_decimal.h"
#include "calc/common/units.h"

namespace korvane::jgj94 {

FormulaOneOutcome ComputeFormulaOne(const FormulaOneInput& in) {
  auto fail = [](Field f, const char16_t* message) {
    return FormulaOneOutcome{std::nullopt, Failure{f, QString::fromUtf16(message)}};
  };
  // NaN never passes these checks.
  if (!(in.d > 0)) return fail(Field::Diameter, u"桩身直径数据有错");
  if (!in.depth) return fail(Field::SocketDepth, u"嵌岩深度数据有错");
  if (!(in.frk > 0)) return fail(Field::RockStrength, u"岩石单轴抗压强度值有错");
  auto notFinite = [] { return FormulaOneOutcome{std::nullopt, Failure{Field::NotFinite, QString()}}; };
  if (!std::isfinite(in.d) || !std::isfinite(in.depth->value) || !std::isfinite(in.frk)) return notFinite();

  FormulaOneResult r;
  // On the decimals typed: a depth of exactly 4d or 8d is within the table.
  const TypedMultipleOf depth = SocketAndRatio(*in.depth, in.d);
  r.hr = depth.product;
  r.lambda = depth.ratio;
  // A ratio too large for the table's index has no row to look up.
  if (!std::isfinite(r.lambda)) return notFinite();
  r.zeta = SocketCoefficient(in.frk, SocketRatio(*in.depth, in.d, r.lambda), &r.bound, &r.lambdaU);
  r.hru = r.bound ? r.lambdaU * in.d : r.hr;
  const PilingMethod& m = kPilingMethods[in.method];
  r.zetaR = TypedCoefficientProduct(m.factor, r.zeta);
  r.psiC = m.psiC;
  constexpr double pi = std::numbers::pi;
  const double area = pi / 4 * in.d * in.d;  // mm²
  r.ap = area / 1e6;
  r.mu = pi * in.d / 1000;
  r.qrk = ProductOver(1000, area, r.zetaR * in.frk);
  r.quk = r.qrk;
  r.ra = r.quk / 2;
  r.fc = kConcreteDesignStrength[in.grade];
  r.rc = ProductOver(1000, area, r.psiC * r.fc);
  // A capacity beyond a double, or one shown as 0, computes no pile.
  auto sound = [](double v) { return v > 0 && std::isfinite(v); };
  for (double v : {r.hr, r.hru, r.lambdaU}) {
    if (!std::isfinite(v)) return notFinite();
  }
  for (double v : {r.ap, r.mu, r.qrk, r.ra, r.rc}) {
    if (!sound(v)) return notFinite();
  }
  if (ShownAsZero(r.ra)) return notFinite();
  return {r, std::nullopt};
}

}  // namespace korvane::jgj94
