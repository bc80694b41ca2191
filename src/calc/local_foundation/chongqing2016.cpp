/*
 * Works out the bearing capacity of a rock-socketed pile from its section, socket depth and rock
 * strength. The inputs are checked first, then area, perimeter, depth and ratios are found; the
 * rock mode picks the coefficient and the safety factor, and both modes end in the same division
 * by K and the same shaft capacity. The first check that fails returns at once with the field at
 * fault, and the window counts on the order of these checks. No state is kept between calls.
 */
#include "calc/local_foundation/chongqing2016.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "calc/common/embedment_beta.h"
#include "calc/common/scaled_product.h"
#include "calc/common/section_product.h"
#include "calc/common/typed_decimal.h"

namespace korvane::local {

// Only a strictly smaller b is left in place, so equal sides are exchanged too and give true.
// Sides 600 and 800 become 800 and 600.
bool OrderRectangleSides(TypedNumber& a, TypedNumber& b) {
  if (TypedOrder(b, a) < 0) return false;
  std::swap(a, b);
  return true;
}

ChongqingOutcome ComputeChongqing2016(const ChongqingInput& in) {
  auto fail = [](ChongqingField f, const char16_t* message) {
    return ChongqingOutcome{std::nullopt, ChongqingFailure{f, QString::fromUtf16(message)}};
  };
  const bool rectangle = in.section == PileSection::Rectangle;
  // NaN never passes these checks.
  if (!(in.first > 0) || !std::isfinite(in.first)) {
    return fail(ChongqingField::First, rectangle ? u"矩形长边尺寸数据有错" : u"桩身直径数据有错");
  }
  if (in.section != PileSection::Circle && (!(in.second > 0) || !std::isfinite(in.second))) {
    return fail(ChongqingField::Second, rectangle ? u"矩形短边尺寸数据有错" : u"椭圆直段长度数据有错");
  }
  if (!in.depth || !std::isfinite(in.depth->value)) return fail(ChongqingField::SocketDepth, u"嵌岩深度数据有错");

  ChongqingResult r;
  constexpr double pi = std::numbers::pi;
  const double d = in.first;
  const TypedNumber& reference = rectangle ? in.second : in.first;  // what a multiple multiplies, and the ratio's base
  // hr, its ratio and c/d or b/a on the decimals typed, so that each meets
  // its bounds exactly (c 400.2 over d 2001 is 0.2).
  const bool multiple = in.depth->form == DepthForm::MultipleOfD;
  // A depth in millimetres is its own product. The ratio of 0 beside it is not used: the quotient
  // is taken further down, so 2400 mm over d 800 gives 3.
  const TypedMultipleOf depth = multiple ? TypedMultiple(in.depth->value, reference) : TypedMultipleOf{in.depth->value, 0};
  r.hr = depth.product;
  bool shapeBelow = false, shapeAbove = false;  // c/d or b/a beyond its range, as typed
  switch (in.section) {
    case PileSection::Circle:
      r.ap = pi / 4 * d * d;
      r.mu = pi * d;
      break;
    case PileSection::Ellipse:
      // A circle parted in the middle by a rectangle of d by c: d 1000 and c 500 give 785398 +
      // 500000 = 1285398 mm², and a perimeter of 3141.6 + 1000 = 4141.6 mm.
      r.ap = pi / 4 * d * d + d * in.second;
      r.mu = pi * d + 2 * in.second;
      r.shapeRatio = TypedQuotient(in.second, d);
      shapeBelow = TypedRatioCompare(in.second, in.first, 0.2) < 0;
      shapeAbove = TypedRatioCompare(in.second, in.first, 2.0) > 0;
      break;
    case PileSection::Rectangle:
      r.ap = in.first * in.second;
      r.mu = 2 * (in.first + in.second);
      r.shapeRatio = TypedQuotient(in.second, in.first);
      shapeBelow = TypedRatioCompare(in.second, in.first, 0.5) < 0;
      // With the sides in order b/a cannot pass 1, so this meets only sides that were not put in
      // order first.
      shapeAbove = TypedRatioCompare(in.second, in.first, 1.0) > 0;
      break;
  }
  r.ratio = multiple ? depth.ratio : TypedQuotient(r.hr, reference);
  r.ratioUsed = r.ratio;
  const TypedDepthRatio ratio = multiple ? TypedDepthRatio::Multiple(in.depth->value, reference, r.ratio)
                                         : TypedDepthRatio::Quotient(in.depth->value, reference, r.ratio);
  // Figures beyond a double: the window's probe names the input at fault.
  auto notFinite = [] { return ChongqingOutcome{std::nullopt, ChongqingFailure{ChongqingField::NotFinite, {}}}; };
  // Tested ahead of the shape limits, so that a depth ratio beyond a double is not reported as a
  // shape out of range.
  if (!std::isfinite(r.ratio)) return notFinite();
  if (in.section == PileSection::Ellipse && (shapeBelow || shapeAbove)) {
    return fail(ChongqingField::ShapeRatio, u"超出范围，限制条件0.2≤c/d≤2.0");
  }
  if (rectangle && (shapeBelow || shapeAbove)) {
    return fail(ChongqingField::ShapeRatio, u"超出范围，限制条件0.5≤b/a≤1.0");
  }

  if (in.mode == RockInputMode::Frk) {
    if (!(in.frk > 0) || !std::isfinite(in.frk)) return fail(ChongqingField::RockStrength, u"岩石单轴抗压强度值有错");
    const PilingMethod& m = kPilingMethods[std::size_t(in.method)];
    // SocketCoefficient also reports through its pointers whether the ratio was capped and which
    // ratio it used.
    r.coefficient = TypedCoefficientProduct(m.factor, SocketCoefficient(in.frk, ratio, &r.capped, &r.ratioUsed));
    r.psiC = m.psiC;
    r.k = 2;
    // mm² times MPa is N, and the 1000 makes it kN: 785398 mm² with coefficient 1 and 10 MPa is
    // 7853.98 kN. ProductOver counts only when ShortSectionProduct gives no value.
    r.qrk = ShortSectionProduct(r.ap, r.coefficient, in.frk).value_or(ProductOver(1000, r.ap, r.coefficient, in.frk));
  } else {
    if (!(in.fuk > 0) || !std::isfinite(in.fuk)) return fail(ChongqingField::EndBearing, u"桩端地基极限承载力值有错");
    const EmbedmentSection kind = in.section == PileSection::Circle    ? EmbedmentSection::Circle
                                  : in.section == PileSection::Ellipse ? EmbedmentSection::Ellipse
                                                                       : EmbedmentSection::Rectangle;
    const Embedment e = EmbedmentCoefficient(kind, ratio, r.shapeRatio);
    r.beta = e.beta;
    r.coefficient = e.betaR;
    r.ratioUsed = e.ratioUsed;
    r.capped = e.capped;
    r.psiC = kPilingMethods[0].psiC;  // the one method of this mode
    r.k = 3;
    r.qrk = ShortSectionProduct(r.ap, r.coefficient, in.fuk).value_or(ProductOver(1000, r.ap, r.coefficient, in.fuk));
  }
  // No soil side resistance is added, so the rock's resistance is the whole. For 6000 kN, K = 2
  // gives an Ra of 3000 and K = 3 one of 2000.
  r.quk = r.qrk;
  r.ra = r.quk / r.k;
  r.fc = kConcreteDesignStrength[std::size_t(in.grade)];
  r.rc = ShortSectionProduct(r.ap, r.psiC, r.fc).value_or(ProductOver(1000, r.ap, r.psiC, r.fc));
  // The smaller size of a section too small to bear anything.
  auto failSmallSection = [&] {
    return rectangle ? fail(ChongqingField::Second, u"矩形短边尺寸数据有错") : fail(ChongqingField::First, u"桩身直径数据有错");
  };
  auto failStrength = [&] {
    return in.mode == RockInputMode::Frk ? fail(ChongqingField::RockStrength, u"岩石单轴抗压强度值有错")
                                         : fail(ChongqingField::EndBearing, u"桩端地基极限承载力值有错");
  };
  // Finite inputs can still overflow when multiplied, so the products are tested again before any
  // is returned.
  if (!std::isfinite(r.ap) || !std::isfinite(r.mu) || !std::isfinite(r.rc) || !std::isfinite(r.qrk)) return notFinite();
  // A capacity shown as 0: the section when even a rock of 1000 MPa would
  // bear nothing on it (the smaller size), else the strength.
  if (ShownAsZero(r.ra) || ShownAsZero(r.rc)) return ShownAsZero(r.ap) ? failSmallSection() : failStrength();
  return {r, std::nullopt};
}

}  // namespace korvane::local
