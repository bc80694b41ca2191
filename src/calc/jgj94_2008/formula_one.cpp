#include "calc/jgj94_2008/formula_one.h"

#include <cmath>
#include <numbers>

#include "calc/common/number_text.h"
#include "calc/common/units.h"

namespace korvane::jgj94 {

const std::array<SocketCoefficientRow, 18> kSocketCoefficientTable = {{
    {0.60, 0.45},  {0.80, 0.65},  {0.95, 0.81},  {1.065, 0.855}, {1.18, 0.90},  {1.265, 0.95},
    {1.35, 1.00},  {1.415, 1.02}, {1.48, 1.04},  {1.525, 1.04},  {1.57, 1.04},  {1.60, 1.04},
    {1.63, 1.04},  {1.645, 1.04}, {1.66, 1.04},  {1.68, 1.04},   {1.70, 1.04},  {1.70, 1.04},
}};

const std::array<PilingMethod, 3> kPilingMethods = {{
    {u"干作业成桩(清底干净)", u"干 作 业", 1.2, 0.90},
    {u"泥浆护壁成桩", u"泥浆护壁", 1.0, 0.70},
    {u"泥浆护壁成桩后注浆", u"后 注 浆", 1.2, 0.80},
}};

const std::array<double, 8> kConcreteDesignStrength = {11.9, 14.3, 16.7, 19.1, 21.1, 23.1, 25.3, 27.5};
const std::array<const char16_t*, 8> kConcreteGrades = {u"C25", u"C30", u"C35", u"C40",
                                                        u"C45", u"C50", u"C55", u"C60"};

QString RockHardnessClass(double frk) {
  if (frk <= 5) return QStringLiteral("极软岩");
  if (frk <= 15) return QStringLiteral("软岩");
  if (frk <= 30) return QStringLiteral("较软岩");
  if (frk <= 60) return QStringLiteral("较硬岩");
  return QStringLiteral("坚硬岩");
}

std::optional<SocketDepth> ReadSocketDepth(const QString& text) {
  const qsizetype at = text.indexOf(QLatin1Char('d'));
  const QString number = at >= 0 ? text.left(at) : text;
  const auto v = ReadLocaleNumber(number);
  if (!v || *v < 0) return std::nullopt;
  return SocketDepth{*v, at >= 0 ? DepthForm::MultipleOfD : DepthForm::Millimetres};
}

double SocketCoefficient(double frk, double lambda, bool* bound, double* lambdaUsed) {
  const auto& t = kSocketCoefficientTable;
  const double x = lambda / 0.5;
  const int k = int(x);
  *bound = false;
  *lambdaUsed = lambda;
  if (frk <= 15) {
    if (lambda <= 8) return InterpolateLinear(k, t[k].soft, k + 1, t[k + 1].soft, x);
    *bound = true;
    *lambdaUsed = 8;
    return 1.70;
  }
  if (frk > 30) {
    if (lambda <= 4) return InterpolateLinear(k, t[k].hard, k + 1, t[k + 1].hard, x);
    *bound = true;
    *lambdaUsed = 4;
    return 1.04;
  }
  if (lambda <= 4) {
    return InterpolateBilinear(k, t[k].soft, k + 1, t[k + 1].soft, t[k].hard, t[k + 1].hard, 15, 30, x, frk);
  }
  *bound = true;
  *lambdaUsed = 4;
  return InterpolateLinear(15, 1.48, 30, 1.04, frk);
}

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
  return {r, std::nullopt};
}

}  // namespace korvane::jgj94
