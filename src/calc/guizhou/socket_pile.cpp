#include "calc/guizhou/socket_pile.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "calc/common/number_text.h"
#include "calc/common/scaled_product.h"
#include "calc/common/section_product.h"
#include "calc/common/typed_decimal.h"
#include "calc/common/units.h"

namespace korvane::guizhou {

const std::array<const char16_t*, 3> kIntegrityWords = {u"完整", u"较完整", u"较破碎"};

const std::array<std::array<double, 6>, 14> kIntegritySocketTable = {{
    {0.60, 0.60, 0.00, 0.45, 0.45, 0.00},
    {0.80, 0.80, 0.45, 0.65, 0.65, 0.32},
    {0.95, 0.92, 0.55, 0.81, 0.72, 0.40},
    {1.065, 1.00, 0.575, 0.855, 0.755, 0.42},
    {1.18, 1.08, 0.60, 0.90, 0.79, 0.44},
    {1.265, 1.14, 0.625, 0.95, 0.83, 0.46},
    {1.35, 1.20, 0.65, 1.00, 0.87, 0.48},
    {1.415, 1.255, 0.68, 1.02, 0.895, 0.50},
    {1.48, 1.31, 0.71, 1.04, 0.92, 0.52},
    {1.525, 1.355, 0.71, 1.04, 0.92, 0.52},
    {1.57, 1.40, 0.71, 1.04, 0.92, 0.52},
    {1.60, 1.425, 0.71, 1.04, 0.92, 0.52},
    {1.63, 1.45, 0.71, 1.04, 0.92, 0.52},
    {1.63, 1.45, 0.71, 1.04, 0.92, 0.52},
}};

const std::array<GuizhouPilingMethod, 4> kGuizhouPilingMethods = {{
    {u"干作业成桩(清底干净)", u"干 作 业", 1.15, 0.8},
    {u"泥浆护壁成桩", u"泥浆护壁", 1.0, 0.6},
    {u"泥浆护壁成桩后注浆", u"后 注 浆", 1.15, 0.6},
    {u"水下浇筑混凝土", u"水下浇筑", 1.0, 0.6},
}};

double GuizhouPsiC(int method, int grade) { return grade >= 3 ? 0.6 : kGuizhouPilingMethods[std::size_t(method)].psiC; }

namespace {

constexpr double kKvUpper = 0.55;  // the 较完整 column stands here, the 较破碎 one at 0.35
constexpr double kKvLower = 0.35;
// Caps beyond the table: soft rock past λ 6, hard rock past λ 4, and the soft
// values at λ 4 that the middle band holds beyond it.
constexpr double kSoftCap[3] = {1.63, 1.45, 0.71};
constexpr double kHardCap[3] = {1.04, 0.92, 0.52};
constexpr double kSoftAt4[3] = {1.48, 1.31, 0.71};

// Column of the table at λ (row k at λ = 0.5·k); hard columns are 3 on.
double column(int col, double lambda) {
  const double x = lambda / 0.5;
  const int lo = int(x);
  const auto& t = kIntegritySocketTable;
  return InterpolateLinear(lo, t[std::size_t(lo)][std::size_t(col)], lo + 1, t[std::size_t(lo) + 1][std::size_t(col)], x);
}

// One band (0 soft, 3 hard) at λ within its range, for a class.
double band(int offset, double lambda, Integrity integrity, const TypedNumber& kv) {
  if (integrity != Integrity::FracturedByKv) return column(offset + int(integrity), lambda);
  const double x = lambda / 0.5;
  const int lo = int(x);
  const auto& t = kIntegritySocketTable;
  const std::size_t k = std::size_t(lo);
  const std::size_t upper = std::size_t(offset) + 1;
  const std::size_t lower = std::size_t(offset) + 2;
  if (kv.apart()) {
    // Kv typed with more digits than its double keeps: the line in Kv on them.
    return TypedInterpolation(kKvUpper, InterpolateLinear(lo, t[k][upper], lo + 1, t[k + 1][upper], x), kKvLower,
                              InterpolateLinear(lo, t[k][lower], lo + 1, t[k + 1][lower], x), kv);
  }
  return InterpolateBilinear(lo, t[k][upper], lo + 1, t[k + 1][upper], t[k][lower], t[k + 1][lower], kKvUpper,
                             kKvLower, x, kv);
}

// A value beyond the table: the class's cap, or between the 较完整 and
// 较破碎 caps by Kv.
double cap(const double (&caps)[3], Integrity integrity, const TypedNumber& kv) {
  if (integrity != Integrity::FracturedByKv) return caps[int(integrity)];
  return TypedInterpolation(kKvUpper, caps[1], kKvLower, caps[2], kv);
}

QString hardness(const TypedNumber& frk) { return frk > 0 ? RockHardnessClass(frk) : QString(); }

// The sign of m·size − bound for m, size > 0, on the decimals typed (one of
// them its double's shortest decimal, as a pile meets one bound at a time).
int MultipleCompare(const TypedNumber& m, const TypedNumber& size, double bound) {
  if (!(m > 0) || !(size > 0)) return (m.value() * size.value() > bound) - (m.value() * size.value() < bound);
  return m.apart() ? -TypedRatioCompare(bound, m, size.value()) : -TypedRatioCompare(bound, size, m.value());
}

// The table's value last asked for: a sweep asks for it again for every grade
// and construction method.
double cachedCoefficient(const TypedNumber& frk, double lambda, Integrity integrity, const TypedNumber& kv) {
  // A value typed with more digits than its double keeps decides its band itself.
  if (frk.apart() || kv.apart()) return IntegritySocketCoefficient(frk, lambda, integrity, kv);
  thread_local double lastFrk = std::numeric_limits<double>::quiet_NaN();
  thread_local double lastLambda = lastFrk;
  thread_local double lastKv = lastFrk;
  thread_local Integrity lastIntegrity = Integrity::Intact;
  thread_local double value = 0;
  if (!(frk == lastFrk) || !(lambda == lastLambda) || !(kv == lastKv) || integrity != lastIntegrity) {
    value = IntegritySocketCoefficient(frk, lambda, integrity, kv);
    lastFrk = frk;
    lastLambda = lambda;
    lastKv = kv;
    lastIntegrity = integrity;
  }
  return value;
}

// λ = hr/deq below 1 on the decimals typed where deq is a side as typed (a
// rectangle's long or short side, an ellipse's d); through π or a root the
// worked λ decides.
bool belowEquivalent(const SocketPileInput& in, const SocketPileResult& r) {
  const bool rectangle = in.section == PileSection::Rectangle;
  const TypedNumber& longSide = r.swapped ? in.c : in.d;
  const TypedNumber& shortSide = rectangle ? (r.swapped ? in.d : in.c) : in.d;
  const TypedNumber* deq = in.deqMethod == DeqMethod::ShortSide             ? &shortSide
                           : in.deqMethod == DeqMethod::LongSide && rectangle ? &longSide
                                                                            : nullptr;
  if (!deq || !(*deq > 0)) return r.lambda < 1;
  const TypedNumber& hr = in.depth->value;
  if (in.depth->form == DepthForm::Millimetres) return TypedRatioCompare(hr, *deq, 1) < 0;
  // A multiple of the short side (a rectangle's b, an ellipse's d) over that side is the multiple.
  if (deq == &shortSide) return TypedBelow(hr, 1);
  return MultipleCompare(hr, shortSide, deq->value()) < 0;
}

SocketPileOutcome fail(SocketPileFailure::Field field, const QString& message) {
  return {std::nullopt, SocketPileFailure{field, message}};
}

}  // namespace

double IntegritySocketCoefficient(const TypedNumber& frk, double lambda, Integrity integrity, const TypedNumber& kv) {
  if (TypedAtMost(frk, 15)) {
    if (lambda <= 6) return band(0, lambda, integrity, kv);
    return cap(kSoftCap, integrity, kv);
  }
  if (TypedAbove(frk, 30)) {
    if (lambda <= 4) return band(3, lambda, integrity, kv);
    return cap(kHardCap, integrity, kv);
  }
  if (lambda <= 4) {
    if (integrity != Integrity::FracturedByKv) {
      const double x = lambda / 0.5;
      const int lo = int(x);
      const auto& t = kIntegritySocketTable;
      const std::size_t k = std::size_t(lo);
      const std::size_t soft = std::size_t(integrity);
      if (frk.apart()) return TypedInterpolation(15, column(int(soft), lambda), 30, column(int(soft) + 3, lambda), frk);
      return InterpolateBilinear(lo, t[k][soft], lo + 1, t[k + 1][soft], t[k][soft + 3], t[k + 1][soft + 3], 15, 30, x,
                                 frk);
    }
    return TypedInterpolation(15, band(0, lambda, integrity, kv), 30, band(3, lambda, integrity, kv), frk);
  }
  return TypedInterpolation(15, cap(kSoftAt4, integrity, kv), 30, cap(kHardCap, integrity, kv), frk);
}

std::optional<IntegrityEntry> ReadIntegrity(const QString& text) {
  for (std::size_t i = 0; i < kIntegrityWords.size(); ++i) {
    if (text == QString::fromUtf16(kIntegrityWords[i])) return IntegrityEntry{false, Integrity(i), 0};
  }
  const auto kv = ReadLocaleNumber(text);
  if (!kv) return std::nullopt;
  return IntegrityEntry{true, Integrity::FracturedByKv, TypedNumber::Written(*kv, text)};
}

SocketPileOutcome ComputeSocketPile(const SocketPileInput& in) {
  using F = SocketPileFailure;
  SocketPileResult r;
  r.d = in.d;
  r.c = in.c;
  const bool rectangle = in.section == PileSection::Rectangle;
  // Sizes (NaN and infinity never pass).
  auto bad = [](double v) { return !(v > 0) || !std::isfinite(v); };
  if (rectangle) {
    if (bad(in.d)) return fail(F::FirstDimension, QStringLiteral("矩形长边尺寸数据有错"));
    if (bad(in.c)) return fail(F::SecondDimension, QStringLiteral("矩形短边尺寸数据有错"));
    if (TypedOrder(in.c, in.d) >= 0) {
      std::swap(r.d, r.c);
      r.swapped = true;
    }
  } else {
    if (bad(in.d)) return fail(F::FirstDimension, QStringLiteral("桩身直径数据有错"));
    if (in.section == PileSection::Ellipse) {
      if (bad(in.c)) return fail(F::SecondDimension, QStringLiteral("椭圆直段长度数据有错"));
    } else {
      r.c = 0;
    }
  }
  if (!in.depth || !std::isfinite(in.depth->value)) return fail(F::Depth, QStringLiteral("嵌岩深度数据有错"));
  r.hrAsMultiple = in.depth->form == DepthForm::MultipleOfD;
  const SocketGeometry g = SocketPileGeometry(in.section, in.d, in.c, *in.depth, in.deqMethod);
  r.d = g.d;
  r.c = g.c;
  r.hr = g.hr;
  r.area = g.area;
  r.perimeter = g.perimeter;
  r.deq = g.deq;
  r.lambda = g.lambda;
  r.hrOverD = g.hrOverD;
  r.exceeds = in.section != PileSection::Circle && in.deqMethod != DeqMethod::Area;
  // The smaller size as typed of a section too small to bear anything (of
  // equal sides, the first).
  auto failSmallSection = [&] {
    if (in.section != PileSection::Circle && std::abs(in.c) < std::abs(in.d) && rectangle) {
      return fail(F::SecondDimension, QStringLiteral("矩形短边尺寸数据有错"));
    }
    return fail(F::FirstDimension, rectangle ? QStringLiteral("矩形长边尺寸数据有错") : QStringLiteral("桩身直径数据有错"));
  };
  // Figures beyond a double: the window's probe names the input at fault.
  auto notFinite = [] { return SocketPileOutcome{std::nullopt, SocketPileFailure{F::NotFinite, {}}}; };
  if (!std::isfinite(r.area) || !std::isfinite(r.perimeter) || !std::isfinite(r.deq) || !std::isfinite(r.hr)) {
    return notFinite();
  }
  // A finite depth over a section whose size underflows to 0: the section bears nothing.
  if (!std::isfinite(r.lambda) || !std::isfinite(r.hrOverD)) return r.deq > 0 ? notFinite() : failSmallSection();

  // Integrity.
  if (!in.integrity.byIndex) {
    r.integrity = in.integrity.word;
  } else {
    // The classes on the decimal typed.
    const TypedNumber& kv = in.integrity.kv;
    r.kv = kv;
    if (!(kv > 0) || TypedAbove(kv, 1)) {
      return fail(F::Integrity, hardness(in.frk) + QStringLiteral(",岩体完整性指数有错"));
    }
    if (TypedAbove(kv, 0.750001)) {
      r.integrity = Integrity::Intact;
    } else if (TypedAbove(kv, 0.550001)) {
      r.integrity = Integrity::FairlyIntact;
    } else if (TypedAtLeast(kv, 0.349999)) {
      r.integrity = Integrity::FracturedByKv;
    } else {
      return fail(F::Integrity, QStringLiteral("破碎、极破碎岩体不适用嵌岩桩"));
    }
  }

  // Broken rock: at least 1 m, and a circle or ellipse at least one d deep.
  if (r.integrity == Integrity::Fractured || r.integrity == Integrity::FracturedByKv) {
    // On the decimals typed: hr typed 999.99999999999999 mm, 0.99999999999999999d
    // of 1000 mm or 1.0d of 999.99999999999999 mm is short of 1 m.
    const bool millimetres = !r.hrAsMultiple;
    const TypedNumber& reference = rectangle ? (r.swapped ? in.d : in.c) : in.d;
    const bool below1m = millimetres ? TypedBelow(in.depth->value, 1000)
                                     : MultipleCompare(in.depth->value, reference, 1000) < 0;
    if (below1m) return fail(F::Depth, QStringLiteral("较破碎岩体上嵌入深度小于1m"));
    // A multiple of d over d is the multiple.
    const bool belowD = millimetres ? TypedRatioCompare(in.depth->value, in.d, 1) < 0 : TypedBelow(in.depth->value, 1);
    if (!rectangle && belowD) return fail(F::Depth, QStringLiteral("较破碎岩体上嵌入深度小于1倍桩径"));
    if (in.section != PileSection::Circle && belowEquivalent(in, r)) r.brokenHint = true;
  }

  if (!(in.frk > 0) || !std::isfinite(in.frk)) return fail(F::Strength, QStringLiteral("岩石单轴抗压强度值有错"));
  const double table = cachedCoefficient(in.frk, r.lambda, r.integrity, r.kv);

  const GuizhouPilingMethod& m = kGuizhouPilingMethods[std::size_t(in.method)];
  r.factor = m.factor;
  // On the decimals: 1.15 × 1.065 is 1.22475, which reads "1.2248".
  r.zeta = TypedCoefficientProduct(m.factor, table);
  // A rectangle's area of typed sides is a short decimal: Qrk worked on the decimals.
  r.qrk = ShortSectionProduct(r.area, r.zeta, in.frk).value_or(ProductOver(1000, r.zeta * in.frk, r.area));
  r.ra = r.qrk / 2;
  r.fc = kConcreteDesignStrength[std::size_t(in.grade)];
  r.psiC = GuizhouPsiC(in.method, in.grade);
  r.rc = ShaftCapacity(in.method, in.grade, r.area);
  if (!std::isfinite(r.qrk)) return notFinite();
  // A capacity shown as 0: the section when even a rock of 1000 MPa would
  // bear nothing on it, else the rock strength.
  if (ShownAsZero(r.ra) || ShownAsZero(r.rc)) {
    return ShownAsZero(r.area) ? failSmallSection() : fail(F::Strength, QStringLiteral("岩石单轴抗压强度值有错"));
  }
  return {r, std::nullopt};
}

namespace {

// The eight diameters of the section last asked for: a sweep asks for the
// same section over every depth, strength and integrity.
const SectionGeometry& sectionOf(PileSection section, double d, double c) {
  thread_local PileSection lastSection = PileSection::Circle;
  thread_local double lastD = std::numeric_limits<double>::quiet_NaN();
  thread_local double lastC = lastD;
  thread_local SectionGeometry g;
  if (section != lastSection || !(d == lastD) || !(c == lastC)) {
    g = SectionOf(section, d, c);
    lastSection = section;
    lastD = d;
    lastC = c;
  }
  return g;
}

}  // namespace

SocketGeometry SocketPileGeometry(PileSection section, double d, double c, SocketDepth depth, DeqMethod method) {
  SocketGeometry g;
  g.d = d;
  g.c = section == PileSection::Circle ? 0 : c;
  if (section == PileSection::Rectangle && c >= d) {
    std::swap(g.d, g.c);
    g.swapped = true;
  }
  const bool rectangle = section == PileSection::Rectangle;
  // A multiple of d (circle, ellipse) or of the short side b.
  // On the decimals typed, so that hr meets 1000 mm and λ, hr/d their bounds exactly.
  const bool multiple = depth.form == DepthForm::MultipleOfD;
  const TypedMultipleOf socket =
      multiple ? TypedMultiple(depth.value, rectangle ? g.c : g.d) : TypedMultipleOf{depth.value, 0};
  g.hr = socket.product;
  // The same expressions as SectionOf; the eight methods only when asked for.
  constexpr double pi = std::numbers::pi;
  g.area = SectionArea(section, g.d, g.c);
  switch (section) {
    case PileSection::Circle:
      g.perimeter = pi * g.d;
      g.deq = g.d;  // so that "1.0d" gives λ 1 exactly
      break;
    case PileSection::Ellipse: g.perimeter = pi * g.d + 2 * g.c; break;
    case PileSection::Rectangle: g.perimeter = 2 * (g.d + g.c); break;
  }
  if (section != PileSection::Circle) {
    g.deq = method == DeqMethod::Area ? std::sqrt(4 * g.area / pi) : sectionOf(section, g.d, g.c).deq[std::size_t(method)];
    if (method == DeqMethod::Area && !std::isfinite(g.deq)) g.deq = 2 * std::sqrt(g.area / pi);  // 4·A beyond a double
  }
  // A multiple of d over d is the multiple (a circle's deq is its d). A
  // diameter worked through π or a root is no typed decimal: over it the
  // floating quotient is the one.
  const bool typedDeq =
      section == PileSection::Circle || method == DeqMethod::LongSide || method == DeqMethod::ShortSide;
  g.lambda = multiple && section == PileSection::Circle ? socket.ratio
             : typedDeq                                 ? TypedQuotient(g.hr, g.deq)
                                                        : g.hr / g.deq;
  g.hrOverD = rectangle ? g.lambda : multiple ? socket.ratio : TypedQuotient(g.hr, g.d);
  return g;
}

double SectionArea(PileSection section, double d, double c) {
  constexpr double pi = std::numbers::pi;
  switch (section) {
    // π/4 first (exactly π·d·d/4 where that is a double): π·d·d alone may leave one.
    case PileSection::Circle: return pi / 4 * d * d;
    case PileSection::Ellipse: return pi / 4 * d * d + d * c;
    case PileSection::Rectangle: break;
  }
  return d * c;
}

double ShaftCapacity(int method, int grade, double area) {
  const double psiC = GuizhouPsiC(method, grade), fc = kConcreteDesignStrength[std::size_t(grade)];
  return ShortSectionProduct(area, psiC, fc).value_or(ProductOver(1000, psiC * fc, area));
}

QString IntegrityMessage(const TypedNumber& frk, const SocketPileResult& r) {
  const int word = r.integrity == Integrity::FracturedByKv ? 2 : int(r.integrity);
  return hardness(frk) + QStringLiteral(",岩体") + QString::fromUtf16(kIntegrityWords[std::size_t(word)]);
}

}  // namespace korvane::guizhou
