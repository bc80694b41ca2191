#include "calc/jgj94_2008/formula_one.h"

#include <cmath>
#include <numbers>

#include "calc/common/number_text.h"
#include "calc/common/rock_socket.h"
#include "calc/common/units.h"

namespace korvane::jgj94 {

FormulaOneOutcome ComputeFormulaOne(const FormulaOneInput& in) {
  auto fail = [](Field f, const char16_t* message) {
    return FormulaOneOutcome{std::nullopt, Failure{f, QString::fromUtf16(message)}};
  };
  // NaN never passes these checks.
  if (!(in.d > 0) || !std::isfinite(in.d)) return fail(Field::Diameter, u"桩身直径数据有错");
  if (!in.depth || !std::isfinite(in.depth->value)) return fail(Field::SocketDepth, u"嵌岩深度数据有错");
  if (!(in.frk > 0) || !std::isfinite(in.frk)) return fail(Field::RockStrength, u"岩石单轴抗压强度值有错");

  FormulaOneResult r;
  r.hr = in.depth->form == DepthForm::MultipleOfD ? in.depth->value * in.d : in.depth->value;
  r.lambda = r.hr / in.d;
  // A ratio too large for the table's index is simply beyond it.
  if (!std::isfinite(r.lambda)) return fail(Field::SocketDepth, u"嵌岩深度数据有错");
  r.zeta = SocketCoefficient(in.frk, r.lambda, &r.bound, &r.lambdaU);
  r.hru = r.bound ? r.lambdaU * in.d : r.hr;
  const PilingMethod& m = kPilingMethods[in.method];
  r.zetaR = m.factor * r.zeta;
  r.psiC = m.psiC;
  constexpr double pi = std::numbers::pi;
  const double area = pi * in.d * in.d / 4;  // mm²
  r.ap = area / 1e6;
  r.mu = pi * in.d / 1000;
  r.qrk = area * (r.zetaR * in.frk) / 1000;
  r.quk = r.qrk;
  r.ra = r.quk / 2;
  r.fc = kConcreteDesignStrength[in.grade];
  r.rc = area * (r.psiC * r.fc) / 1000;
  // A capacity beyond a double, or one that a tiny input leaves at 0, is an
  // input error: the diameter's when the pile's size alone does so (with a
  // rock of 1 MPa), else the rock's.
  auto sound = [](double v) { return v > 0 && std::isfinite(v); };
  if (!sound(area) || !sound(r.mu) || !sound(area * r.zetaR / 1000) || !sound(r.rc)) {
    return fail(Field::Diameter, u"桩身直径数据有错");
  }
  if (!sound(r.qrk) || !sound(r.ra)) return fail(Field::RockStrength, u"岩石单轴抗压强度值有错");
  // Shown as 0: the diameter when even a rock of 1000 MPa would bear nothing.
  if (ShownAsZero(r.ra)) {
    if (ShownAsZero(area * r.zetaR / 2)) return fail(Field::Diameter, u"桩身直径数据有错");
    return fail(Field::RockStrength, u"岩石单轴抗压强度值有错");
  }
  return {r, std::nullopt};
}

}  // namespace korvane::jgj94
