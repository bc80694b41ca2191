/*
 * Computes the capacities of one rock-socketed pile from its typed inputs. ComputePile checks the
 * section, the socket depth and the strength in that order and stops at the first failure; it then
 * forms Qrk and Rc and leaves Quk, Ra and the load limits to AddLayerLoads. That step stands apart
 * so that a caller can repeat it once the layer totals are known, followed by VanishedCapacity for
 * the Ra check put off until then.
 */
#include "calc/chongqing2014/pile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "calc/common/section_product.h"
#include "calc/common/typed_decimal.h"
#include "calc/common/units.h"

namespace korvane::cq2014 {

// The limit is met on the typed decimal, so exactly 15 still gives 1.2 and anything above it 1.1.
double SlopeFactorAlpha0(bool slopeMet, const TypedNumber& frk) {
  if (!slopeMet) return 1.0;
  return TypedAtMost(frk, 15) ? 1.2 : 1.1;
}

LoadLimits VerticalLoadLimits(double ra, double rc, double qgn) {
  LoadLimits l;
  // Down-drag lowers [Nk] only beyond half of Ra: with Ra 1000, a Qgn of 400 leaves 1000 and 700
  // gives 800. [N] falls from the start: Rc 800 less 1.2 × 700 is -40, the state NAbnormal. A
  // limit of exactly 0 still counts as normal.
  l.nk = std::min(ra, 1.5 * ra - qgn);
  l.n = rc - 1.2 * qgn;
  const bool nkBad = l.nk < 0, nBad = l.n < 0;
  l.state = nkBad ? (nBad ? LimitState::BothAbnormal : LimitState::NkAbnormal)
                  : (nBad ? LimitState::NAbnormal : LimitState::Normal);
  return l;
}

QString LimitStateText(LimitState s) {
  switch (s) {
    case LimitState::Normal: return QStringLiteral("正常");
    case LimitState::NkAbnormal: return QStringLiteral("[Nk]异常");
    case LimitState::NAbnormal: return QStringLiteral("[N]异常");
    case LimitState::BothAbnormal: return QStringLiteral("异常");
  }
  return {};
}

namespace {

// NaN fails the first comparison and infinity the second test.
bool positive(double v) { return v > 0 && std::isfinite(v); }

constexpr const char16_t* kNotFinite = u"计算结果超出数值范围，请检查输入数据";

}  // namespace

// Sets its fields anew and adds nothing to earlier values, so it may be repeated on one result;
// qrk, k and rc must be set before. Qrk 20000 with Qsk 4000 and k = 2 gives Ra 12000. Without
// down-drag qgn is ignored and the limits are Ra and Rc themselves.
void AddLayerLoads(PileResult& r, double qsk, double qgn, bool downdrag) {
  r.qsk = qsk;
  r.quk = r.qsk + r.qrk;
  r.ra = r.quk / r.k;
  r.qgn = downdrag ? qgn : 0;
  r.limits = downdrag ? VerticalLoadLimits(r.ra, r.rc, r.qgn) : LoadLimits{r.ra, r.rc, LimitState::Normal};
}

PileOutcome ComputePile(const PileInput& in) {
  PileOutcome out;
  // Returns out as filled so far, so a failure after the sides were ordered still reports the swap
  // and both sides.
  auto fail = [&out](Field f, const char16_t* message) {
    out.failure = Failure{f, QString::fromUtf16(message)};
    return out;
  };
  const Section sec = in.section;
  PileResult r;
  TypedNumber long_, short_;  // a rectangle's sides once ordered, as typed
  TypedNumber ref = in.first;  // reference length of a depth multiple
  switch (sec) {
    case Section::Circle:
      if (!positive(in.first)) return fail(Field::First, u"桩身直径数据有错");
      break;
    case Section::Ellipse:
      if (!positive(in.first)) return fail(Field::First, u"桩身直径数据有错");
      if (!positive(in.second)) return fail(Field::Second, u"椭圆直段长度数据有错");
      break;
    case Section::Rectangle:
      if (!positive(in.first)) return fail(Field::First, u"矩形长边尺寸数据有错");
      if (!positive(in.second)) return fail(Field::Second, u"矩形短边尺寸数据有错");
      // Typed as 800 and 1000, the sides are swapped to a = 1000 and b = 800. Equal sides count as
      // swapped too, which changes no size.
      out.swapped = TypedOrder(in.second, in.first) >= 0;
      long_ = out.swapped ? in.second : in.first;
      short_ = out.swapped ? in.first : in.second;
      out.a = long_;
      out.b = short_;
      r.a = out.a;
      r.b = out.b;
      r.swapped = out.swapped;
      r.square = TypedOrder(long_, short_) == 0;
      // A rectangle's depth ratio refers to its short side, the other sections' to d.
      ref = short_;
      break;
  }

  const auto depth =
      in.depth ? in.depth : ReadSocketDepth(in.depthText, sec == Section::Rectangle ? QLatin1Char('b') : QLatin1Char('d'));
  if (!depth) return fail(Field::SocketDepth, u"嵌岩深度数据有错");
  r.depthForm = depth->form;
  // hr, hr/d and c/d or b/a on the decimals typed, so that each meets its
  // bounds exactly.
  TypedDepthRatio ratio;  // hr/d as typed: its bands and cap are met on it
  // Both forms end in hr and its ratio: 3 times a reference of 1000 gives 3000 and 3, and a typed
  // 3000 gives the same pair.
  if (depth->form == DepthForm::MultipleOfD) {
    const TypedMultipleOf socket = TypedMultiple(depth->value, ref);
    r.hr = socket.product;
    r.r = socket.ratio;
    ratio = TypedDepthRatio::Multiple(depth->value, ref, r.r);
  } else {
    r.hr = depth->value;
    r.r = TypedQuotient(r.hr, ref);
    ratio = TypedDepthRatio::Quotient(depth->value, ref, r.r);
  }
  if (!std::isfinite(r.hr) || !std::isfinite(r.r)) return fail(Field::None, kNotFinite);
  // Holds the true ratio until a coefficient lookup below replaces it with the one it used.
  r.ratioUsed = r.r;

  constexpr double pi = std::numbers::pi;
  switch (sec) {
    case Section::Circle:
      // π/4 first (exactly π·d·d/4 where that is a double): π·d·d alone may leave one.
      r.ap = pi / 4 * in.first * in.first;
      r.u = pi * in.first;
      break;
    case Section::Ellipse:
      // A circle of diameter d plus a d × c rectangle: d = 1000 and c = 500 give about 785398 +
      // 500000 = 1285398 mm².
      r.ap = pi / 4 * in.first * in.first + in.first * in.second;
      r.u = pi * in.first + 2 * in.second;
      r.s = TypedQuotient(in.second, in.first);
      if (TypedRatioCompare(in.second, in.first, 0.2) < 0 || TypedRatioCompare(in.second, in.first, 2.0) > 0) return fail(Field::SectionRatio, u"超出范围，限制条件0.2≤c/d≤2.0");
      break;
    case Section::Rectangle:
      r.ap = r.a * r.b;
      r.u = 2 * (r.a + r.b);
      r.s = TypedQuotient(r.b, r.a);
      if (TypedRatioCompare(short_, long_, 0.5) < 0 || TypedRatioCompare(short_, long_, 1.0) > 0) return fail(Field::SectionRatio, u"超出范围，限制条件0.5≤b/a≤1.0");
      break;
  }
  if (!std::isfinite(r.ap) || !std::isfinite(r.u)) return fail(Field::None, kNotFinite);

  // An index outside the table takes the nearest entry.
  const PilingMethod& method = kPilingMethods[std::clamp(in.method, 0, 2)];
  r.psiC = method.psiC;
  r.fc = kConcreteDesignStrength[std::clamp(in.grade, 0, 7)];
  double strength = 0;
  if (in.mode == RockMode::Frk) {
    if (!positive(in.frk)) return fail(Field::Frk, u"岩石单轴抗压强度值有错");
    r.rockClass = RockHardnessClass(in.frk);
    strength = in.frk;
    if (sec == Section::Circle) {
      bool capped = false;
      double lambdaUsed = r.r;
      // The call reports through its pointers whether the ratio was capped and which ratio it
      // used.
      r.zeta = SocketCoefficient(in.frk, ratio, &capped, &lambdaUsed);
      r.capped = capped;
      r.ratioUsed = lambdaUsed;
      r.factor = method.factor;
      r.zetaR = TypedCoefficientProduct(r.factor, r.zeta);
      r.usesZeta = true;
      r.k = 2;
    } else {
      const Embedment e = EmbedmentCoefficient(sec == Section::Ellipse ? EmbedmentSection::Ellipse : EmbedmentSection::Rectangle, ratio, r.s);
      r.beta = e.beta;
      r.ratioUsed = e.ratioUsed;
      r.capped = e.capped;
      r.alpha0 = SlopeFactorAlpha0(in.slope, in.frk);
      // α0 × 1.2β on the decimals: 1.1 × 1.461 = 1.6071 as typed, never a double's neighbour.
      r.betaR = TypedCoefficientProduct(r.alpha0, e.betaR);
      r.k = 3;
    }
  } else {
    if (!positive(in.fuk)) return fail(Field::Fuk, u"桩端地基极限承载力值有错");
    strength = in.fuk;
    const EmbedmentSection es = sec == Section::Circle    ? EmbedmentSection::Circle
                                : sec == Section::Ellipse ? EmbedmentSection::Ellipse
                                                          : EmbedmentSection::Rectangle;
    // With fuk the coefficient is used as returned, without α0 or the piling factor, and k is 3
    // for a circle as well.
    const Embedment e = EmbedmentCoefficient(es, ratio, r.s);
    r.beta = e.beta;
    r.betaR = e.betaR;
    r.ratioUsed = e.ratioUsed;
    r.capped = e.capped;
    r.k = 3;
  }
  // The area in m²·1000 first: Ap·ζr·frk itself may lie beyond a double.
  r.qrk = ShortSectionProduct(r.ap, r.coefficient(), strength).value_or(r.ap / 1000 * r.coefficient() * strength);
  r.rc = ShortSectionProduct(r.ap, r.psiC, r.fc).value_or(r.ap / 1000 * r.psiC * r.fc);
  AddLayerLoads(r, in.qsk, in.qgn, in.downdrag);
  if (!std::isfinite(r.qrk) || !std::isfinite(r.ra) || !std::isfinite(r.rc)) return fail(Field::None, kNotFinite);
  // With side resistance still to come, Ra may be zero here; Rc is checked in either case.
  if (auto f = VanishedCapacity(r, !in.sideFollows)) {
    out.failure = f;
    return out;
  }
  // The result is set only here, after the last check.
  out.result = r;
  return out;
}

std::optional<Failure> VanishedCapacity(const PileResult& r, bool checkRa) {
  const bool raZero = checkRa && ShownAsZero(r.ra);
  if (!raZero && !ShownAsZero(r.rc)) return std::nullopt;
  return Failure{Field::None, QString::fromUtf16(kNotFinite)};
}

}  // namespace korvane::cq2014
