#include "calc/transport/port.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "calc/common/lately_worked.h"
#include "calc/common/rock_socket.h"
#include "calc/common/scaled_product.h"
#include "calc/common/typed_decimal.h"
#include "calc/common/units.h"

namespace korvane::transport {

const std::array<PortCoefficientRow, 6> kPortSocketCoefficients{{
    {0.070, 0.72}, {0.096, 0.54}, {0.093, 0.36}, {0.083, 0.18}, {0.070, 0.12}, {0.070, 0.12}}};

namespace {

constexpr double kPi = std::numbers::pi;

// ζs, ζp for hr/d from 1 up (beyond 5 the values of 5).
void coefficients(double ratio, bool beyond, double* zs, double* zp) {
  if (beyond) {
    *zs = 0.07;
    *zp = 0.12;
    return;
  }
  const int k = std::clamp(int(ratio), 1, 5);
  const auto& lo = kPortSocketCoefficients[std::size_t(k - 1)];
  const auto& hi = kPortSocketCoefficients[std::size_t(k)];
  *zs = InterpolateLinear(k, lo.zetaS, k + 1, hi.zetaS, ratio);
  *zp = InterpolateLinear(k, lo.zetaP, k + 1, hi.zetaP, ratio);
}

}  // namespace

PortOutcome ComputePort(const PortInput& in) {
  auto fail = [](PortField f, const char16_t* m) { return PortOutcome{std::nullopt, PortFailure{f, QString::fromUtf16(m)}}; };
  if (!(in.d > 0)) return fail(PortField::Diameter, u"桩身直径数据有错");
  if (!in.depth) return fail(PortField::Depth, u"嵌岩深度数据有错");
  PortResult r;
  // On the decimals typed, so that hr/d meets 1 and 5 exactly.
  const TypedMultipleOf depth = SocketAndRatio(*in.depth, in.d);
  r.hr = depth.product;
  r.ratio = depth.ratio;
  r.hrUsed = r.hr;
  // A size beyond a double computes no pile; the checks of the values the
  // calculation refuses still come first, with the ratio at the table's end.
  const bool sized = std::isfinite(in.d) && std::isfinite(r.hr) && std::isfinite(r.ratio);
  if (!sized) r.ratio = 6;
  if (!(in.frk > 0)) return fail(PortField::RockStrength, u"岩石单轴抗压强度有错");
  r.rockClass = RockHardnessClass(in.frk);
  r.frkHint = TypedBelow(in.frk, 10);
  // hr/d against 1 and 5 on the decimals typed: 0.99999999999999999d is refused.
  const TypedDepthRatio ratio = sized ? SocketRatio(*in.depth, in.d, r.ratio) : TypedDepthRatio(r.ratio);
  if (ratio.below(1)) return fail(PortField::None, u"嵌岩深度小于1倍桩径");
  r.capped = ratio.above(5);
  coefficients(r.ratio, r.capped, &r.zetaS, &r.zetaP);
  if (r.capped) r.hrUsed = 5 * in.d;
  // A factor of 0 would zero the capacity and leave its shares undefined.
  const TypedNumber factor = in.reduced ? in.factor : TypedNumber(1.0);
  r.factor = factor;
  if (!(factor > 0) || TypedAbove(factor, 1)) return fail(PortField::Reduction, u"中风化岩石折减系数有错");
  // On the factor as typed: 0.093 × 0.74999999999999999 reads 0.0697.
  r.zetaS = TypedCoefficientProduct(factor, r.zetaS);
  r.zetaP = TypedCoefficientProduct(factor, r.zetaP);
  if (!TypedAbove(in.gammaCR, 1)) return fail(PortField::GammaCR, u"嵌岩段抗力分项系数有错");
  r.gammaHint = TypedBelow(in.gammaCR, 1.699);
  r.area = ProductOver(4'000'000, kPi * in.d, in.d);
  r.perimeter = kPi * in.d / 1000;
  r.qcs = ProductOver(1000, r.zetaS * in.frk * kPi * in.d, r.hrUsed);
  r.qcp = ProductOver(1000, kPi / 4 * in.d * in.d, r.zetaP, in.frk);
  r.qck = r.qcs + r.qcp;
  r.tipShare = r.qcp / r.qck * 100;
  r.sideShare = 100 - r.tipShare;
  r.qcd = r.qck / in.gammaCR;
  // A resistance beyond a double, or one shown as 0 at every precision,
  // computes no pile.
  auto sound = [](double v) { return v > 0 && std::isfinite(v); };
  auto notFinite = [] { return PortOutcome{std::nullopt, PortFailure{PortField::NotFinite, QString()}}; };
  if (!sized) return notFinite();
  for (double v : {r.area, r.perimeter, r.qcp, r.qck, r.qcd}) {
    if (!sound(v)) return notFinite();
  }
  for (double v : {r.hrUsed, r.qcs, r.tipShare, r.sideShare}) {
    if (!std::isfinite(v)) return notFinite();
  }
  if (ShownAsZero(r.qcp) || ShownAsZero(r.qcd)) return notFinite();
  return {r, std::nullopt};
}

bool ComputePortFast(double d, double hr, double frk, const TypedNumber& factor, const TypedNumber& gammaCR,
                     double* zetaS, double* zetaP, double* qcs, double* qcp, const TypedDepthRatio& ratio) {
  if (!(d > 0) || !(hr >= 0) || !(frk > 0) || !(factor > 0) || TypedAbove(factor, 1) || !TypedAbove(gammaCR, 1)) {
    return false;
  }
  // A depth beyond a double computes no pile, as in ComputePort.
  if (!std::isfinite(hr) || !std::isfinite(ratio.value()) || ratio.below(1)) return false;
  const bool capped = ratio.above(5);
  // ζs and ζp times the factor, lines and products worked on the decimals:
  // a sweep meets the same hr/d at the same factor pile after pile, so the
  // answers are kept, keyed by the ratio's and the factor's bits. A factor
  // typed with digits its double loses is worked each time.
  auto work = [&](bool side) {
    double zs = 0, zp = 0;
    coefficients(ratio.value(), capped, &zs, &zp);
    return TypedCoefficientProduct(factor, side ? zs : zp);
  };
  if (factor.apart()) {
    *zetaS = work(true);
    *zetaP = work(false);
  } else {
    thread_local LatelyWorked<3, 7> sides, ends;
    const std::array<double, 3> key{ratio.value(), capped ? 1.0 : 0.0, factor.value()};
    *zetaS = sides.get(key, [&] { return work(true); });
    *zetaP = ends.get(key, [&] { return work(false); });
  }
  const double used = capped ? 5 * d : hr;
  *qcs = ProductOver(1000, *zetaS * frk * kPi * d, used);
  *qcp = ProductOver(1000, kPi / 4 * d * d, *zetaP, frk);
  // What ComputePort refuses: a capacity that is 0 or beyond a double.
  const double qck = *qcs + *qcp;
  // Qcp > 0 keeps the shares finite once Qck is.
  return *qcp > 0 && std::isfinite(qck) && qck / gammaCR > 0 && ProductOver(4'000'000, kPi * d, d) > 0 && !ShownAsZero(*qcp) &&
         !ShownAsZero(qck / gammaCR);
}

}  // namespace korvane::transport
