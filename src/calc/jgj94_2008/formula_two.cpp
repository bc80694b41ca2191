#include "calc/jgj94_2008/formula_two.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "calc/common/scaled_product.h"
#include "calc/common/typed_decimal.h"
#include "calc/common/units.h"

namespace korvane::jgj94 {

const std::array<SocketCoefficientRow, 18> kTipCoefficientTable = {{
    {0.60, 0.45},  {0.70, 0.55},  {0.73, 0.60},  {0.73, 0.55},  {0.73, 0.50},  {0.715, 0.48},
    {0.70, 0.46},  {0.68, 0.43},  {0.66, 0.40},  {0.635, 0.40}, {0.61, 0.40},  {0.58, 0.40},
    {0.55, 0.40},  {0.515, 0.40}, {0.48, 0.40},  {0.45, 0.40},  {0.42, 0.40},  {0.42, 0.40},
}};

const std::array<SocketCoefficientRow, 18> kSideCoefficientTable = {{
    {0.0, 0.0},       {0.052, 0.050},  {0.056, 0.052},  {0.056, 0.051},  {0.056, 0.050},  {0.055, 0.0475},
    {0.054, 0.045},   {0.0525, 0.0425}, {0.051, 0.040}, {0.0495, 0.040}, {0.048, 0.040},  {0.0465, 0.040},
    {0.045, 0.040},   {0.0435, 0.040}, {0.042, 0.040},  {0.041, 0.040},  {0.040, 0.040},  {0.040, 0.040},
}};

namespace {

using Table = std::array<SocketCoefficientRow, 18>;
// Looked up in the order of SideTipCoefficients' members.
const Table* const kTables[] = {&kSideCoefficientTable, &kTipCoefficientTable, &kSocketCoefficientTable};

constexpr double kSoftLimit = 15;  // MPa, soft column up to here
constexpr double kHardLimit = 30;  // MPa, hard column above
constexpr double kSoftBound = 8;   // largest hr/d of the soft column
constexpr double kHardBound = 4;   // largest hr/d of the hard column and between
constexpr int kSoftBoundRow = 16;
constexpr int kHardBoundRow = 8;

SideTipCoefficients fromTables(auto&& value) {
  return {value(*kTables[0]), value(*kTables[1]), value(*kTables[2])};
}

}  // namespace

SideTipCoefficients LookUpSideTip(const TypedNumber& frk, const TypedDepthRatio& ratio, bool* bound, double* lambdaUsed) {
  const double lambda = ratio.value();
  const double x = lambda / 0.5;
  // Beyond the table the row index is not needed (nor representable for a
  // huge ratio); one typed a hair below a bound reads as the bound's row.
  const int k = lambda <= kSoftBound ? std::min(int(x), kSoftBoundRow) : 0;
  const bool soft = TypedAtMost(frk, kSoftLimit);
  const bool hard = TypedAbove(frk, kHardLimit);
  // On the decimals typed: 8.0000000000000001d lies beyond the table.
  *bound = ratio.above(soft ? kSoftBound : kHardBound);
  *lambdaUsed = *bound ? (soft ? kSoftBound : kHardBound) : lambda;
  if (*bound) {
    // Values at the bound: the soft column's row 16, the hard column's row 8,
    // and in between linear in frk from the soft to the hard column's row 8.
    if (soft) return fromTables([](const Table& t) { return t[kSoftBoundRow].soft; });
    if (hard) return fromTables([](const Table& t) { return t[kHardBoundRow].hard; });
    return fromTables([frk](const Table& t) {
      return InterpolateLinear(kSoftLimit, t[kHardBoundRow].soft, kHardLimit, t[kHardBoundRow].hard, frk);
    });
  }
  if (soft) return fromTables([&](const Table& t) { return InterpolateLinear(k, t[k].soft, k + 1, t[k + 1].soft, x); });
  if (hard) return fromTables([&](const Table& t) { return InterpolateLinear(k, t[k].hard, k + 1, t[k + 1].hard, x); });
  return fromTables([&](const Table& t) {
    return InterpolateBilinear(k, t[k].soft, k + 1, t[k + 1].soft, t[k].hard, t[k + 1].hard, kSoftLimit, kHardLimit,
                               x, frk);
  });
}

double SocketDepthMillimetres(const SocketDepth& depth, double d) {
  return depth.form == DepthForm::MultipleOfD ? TypedProduct(depth.value, d) : depth.value.value();
}

double ShaftCapacity(double d, int grade, int method) {
  const double area = std::numbers::pi / 4 * d * d;  // mm²
  return ProductOver(1000, area, kPilingMethods[method].psiC, kConcreteDesignStrength[grade]);
}

FormulaTwoOutcome ComputeFormulaTwo(const FormulaTwoInput& in) {
  auto fail = [](Field f, const char16_t* message) {
    return FormulaTwoOutcome{std::nullopt, Failure{f, QString::fromUtf16(message)}};
  };
  // NaN never passes these checks.
  if (!(in.d > 0)) return fail(Field::Diameter, u"桩身直径数据有错");
  if (!in.depth) return fail(Field::SocketDepth, u"嵌岩深度数据有错");
  if (!(in.frk > 0)) return fail(Field::RockStrength, u"岩石单轴抗压强度值有错");
  auto notFinite = [] { return FormulaTwoOutcome{std::nullopt, Failure{Field::NotFinite, QString()}}; };
  if (!std::isfinite(in.d) || !std::isfinite(in.depth->value) || !std::isfinite(in.frk)) return notFinite();

  FormulaTwoResult r;
  // On the decimals typed: a depth of exactly 4d or 8d is within the table.
  const TypedMultipleOf depth = SocketAndRatio(*in.depth, in.d);
  r.hr = depth.product;
  r.lambda = depth.ratio;
  // A ratio too large for the table's index has no row to look up.
  if (!std::isfinite(r.lambda)) return notFinite();
  const SideTipCoefficients c = LookUpSideTip(in.frk, SocketRatio(*in.depth, in.d, r.lambda), &r.bound, &r.lambdaU);
  r.hru = r.bound ? r.lambdaU * in.d : r.hr;
  r.lambdaU = r.hru / in.d;
  // The side coefficient that makes Qrs + Qrp equal the combined resistance.
  const double derived = r.hru > 0 ? (c.zetaR - c.zetaP) * in.d / (4 * r.hru) : 0.0;
  const double zetaS = in.side == SideOption::FromCombined ? derived : c.zetaS;

  const PilingMethod& m = kPilingMethods[in.method];
  r.eta = m.factor;
  r.psiC = m.psiC;
  r.zetaS = r.eta * zetaS;
  r.zetaP = r.eta * c.zetaP;
  r.zetaR = r.eta * c.zetaR;

  constexpr double pi = std::numbers::pi;
  const double area = pi / 4 * in.d * in.d;  // mm²
  r.ap = area / 1e6;
  r.u = pi * in.d / 1000;
  r.qrs = ProductOver(1000, r.zetaS * in.frk * pi * in.d, r.hru);
  r.qrp = ProductOver(1000, area, r.zetaP, in.frk);
  r.qrkz = ProductOver(1000, area, r.zetaR, in.frk);
  r.qrk = r.qrs + r.qrp;
  // Qrp > 0 for every accepted input (d, frk and ζp are positive).
  r.pp = r.qrp / r.qrk * 100;
  r.ps = 100 - r.pp;
  r.quk = r.qrk;
  r.ra = r.quk / 2;
  r.raz = r.qrkz / 2;
  r.fc = kConcreteDesignStrength[in.grade];
  r.rc = ShaftCapacity(in.d, in.grade, in.method);
  // A capacity beyond a double, or one shown as 0, computes no pile.
  auto sound = [](double v) { return v > 0 && std::isfinite(v); };
  for (double v : {r.ap, r.u, r.rc, r.qrp, r.qrkz, r.ra, r.raz}) {
    if (!sound(v)) return notFinite();
  }
  for (double v : {r.hru, r.lambdaU, r.qrs, r.qrk, r.pp, r.ps}) {
    if (!std::isfinite(v)) return notFinite();
  }
  if (ShownAsZero(r.ra) || ShownAsZero(r.raz)) return notFinite();
  return {r, std::nullopt};
}

}  // namespace korvane::jgj94
