#include "calc/transport/railway.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "calc/common/scaled_product.h"
#include "calc/common/typed_decimal.h"

namespace korvane::transport {

const std::array<RailwayCoefficientRow, 2> kRailwayDrivenCoefficients{{
    {u"匀质无裂缝的岩石", 0.45, 0}, {u"有严重裂缝的风(易)化岩石", 0.30, 0}}};
const std::array<RailwayCoefficientRow, 3> kRailwayBoredCoefficients{{
    {u"良好", 0.5, 0.04}, {u"一般", 0.4, 0.03}, {u"较差", 0.3, 0.02}}};

namespace {

constexpr int kPassed = -1;

RailwayInputView viewOf(const RailwayInput& in) {
  return {in.section,
          in.size1,
          in.size2,
          in.depth ? &in.depth->value : nullptr,
          in.depth ? in.depth->form : DepthForm::Millimetres,
          in.process,
          in.condition,
          in.r};
}

// The checks in order, then the figures; returns the failing field, or
// kPassed (a plain int: returned in a register, read at once).
int compute(const RailwayInputView& in, RailwayResult& r) {
  constexpr double kPi = std::numbers::pi;
  r.size1 = in.size1;
  r.size2 = in.size2;
  const TypedNumber* reference = &in.size1;  // the size a multiple refers to
  if (!(in.size1 > 0)) return int(RailwayField::Size1);
  if (in.section == Section::Rectangle) {
    if (!(in.size2 > 0)) return int(RailwayField::Size2);
    // Which side is the longer, and a square, on the decimals typed:
    // 999.99999999999999 beside 1000 is a rectangle.
    const int order = TypedOrder(in.size2, in.size1);
    if (order >= 0) {
      std::swap(r.size1, r.size2);
      r.exchanged = true;
    }
    r.square = order == 0;
    reference = r.exchanged ? &in.size1 : &in.size2;
  } else if (in.section == Section::Ellipse && !(in.size2 > 0)) {
    return int(RailwayField::Size2);
  }
  if (!in.depth) return int(RailwayField::Depth);
  const TypedNumber& depth = *in.depth;
  // On the decimals typed, so that a multiple meets the 500 mm socket exactly.
  r.hr = in.form == DepthForm::MultipleOfD ? TypedProduct(depth, *reference) : depth.value();
  // Figures beyond a double: the window's probe names the input at fault.
  if (!std::isfinite(r.hr)) return int(RailwayField::NotFinite);
  // A strength of 0 or below would book a zero or negative capacity.
  if (!(in.r > 0)) return int(RailwayField::RockStrength);
  if (in.section == Section::Rectangle) {
    r.area = r.size1 * r.size2;
    r.perimeter = 2 * (r.size1 + r.size2);
  } else {
    r.area = kPi / 4 * r.size1 * r.size1 + r.size2 * r.size1;
    r.perimeter = kPi * r.size1 + 2 * r.size2;
  }
  if (in.process == RailwayProcess::Driven) {
    r.hrUsed = 0;
    r.c1 = kRailwayDrivenCoefficients[std::size_t(std::clamp(in.condition, 0, 1))].c1;
    r.c2 = 0;
  } else {
    r.hrUsed = r.hr;
    const auto& row = kRailwayBoredCoefficients[std::size_t(std::clamp(in.condition, 0, 2))];
    r.c1 = row.c1;
    r.c2 = row.c2;
    // A socket of 500 mm at most, on the decimals typed: 500.00000000000001 mm is none.
    bool shortSocket = false;
    if (in.form != DepthForm::MultipleOfD) {
      shortSocket = TypedAtMost(depth, 500);
    } else if (!depth.apart() && !reference->apart() && r.hr != 500) {
      // Both the decimals of their doubles: r.hr is then the double nearest
      // their exact product, and rounding keeps order, so a double other
      // than 500 lies on the exact product's side of 500. At 500 itself the
      // exact product decides.
      shortSocket = r.hr < 500;
    } else {
      shortSocket = TypedProductCompare(depth, *reference, 500) <= 0;
    }
    if (shortSocket) {
      r.c1 *= kRailwayShortSocketFactor;
      r.c2 = 0;
    }
  }
  // The smaller size (as typed) of a section too small to bear anything;
  // equal sides (a square) leave it to the first.
  auto smallerSize = [&] {
    const bool second = in.section == Section::Rectangle && std::abs(in.size2) < std::abs(in.size1);
    return int(second ? RailwayField::Size2 : RailwayField::Size1);
  };
  if (!std::isfinite(r.area) || !std::isfinite(r.perimeter)) return int(RailwayField::NotFinite);
  r.pp = ProductOver(1000, in.r * r.c1, r.area);
  r.ps = ProductOver(1000, in.r * r.c2 * r.perimeter, r.hrUsed);
  r.p = r.pp + r.ps;
  if (!std::isfinite(r.pp) || !std::isfinite(r.ps) || !std::isfinite(r.p)) return int(RailwayField::NotFinite);
  // A capacity shown as 0: the section when even a rock of 1000 MPa would
  // bear nothing on it, else the rock strength.
  if (ShownAsZero(r.p)) {
    return ShownAsZero(r.area + r.perimeter * r.hrUsed) ? smallerSize() : int(RailwayField::RockStrength);
  }
  r.share = r.pp / r.p * 100;
  return kPassed;
}

}  // namespace

bool ComputeRailwayValues(const RailwayInput& in, RailwayResult* out) { return compute(viewOf(in), *out) == kPassed; }
bool ComputeRailwayValues(const RailwayInputView& in, RailwayResult* out) { return compute(in, *out) == kPassed; }

RailwayOutcome ComputeRailway(const RailwayInput& in) {
  RailwayResult r;
  const int code = compute(viewOf(in), r);
  if (code == kPassed) {
    r.rockClass = RockHardnessClass(in.r);
    return {r, std::nullopt};
  }
  const bool rect = in.section == Section::Rectangle;
  QString message;
  const RailwayField failed = RailwayField(code);
  switch (failed) {
    case RailwayField::Size1: message = rect ? QStringLiteral("矩形长边尺寸数据有错") : QStringLiteral("桩身直径数据有错"); break;
    case RailwayField::Size2: message = rect ? QStringLiteral("矩形短边尺寸数据有错") : QStringLiteral("椭圆直段长度数据有错"); break;
    case RailwayField::Depth: message = QStringLiteral("嵌岩深度数据有错"); break;
    case RailwayField::RockStrength: message = QStringLiteral("岩石单轴抗压强度值有错"); break;
    case RailwayField::NotFinite: break;
  }
  return {std::nullopt, RailwayFailure{failed, message}};
}

}  // namespace korvane::transport
