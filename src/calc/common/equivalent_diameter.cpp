#include "calc/common/equivalent_diameter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "calc/common/typed_decimal.h"

namespace korvane {

const std::array<const char16_t*, 8> kDeqMethodNames = {
    u"A-面积相等折算", u"B-周长相等折算", u"C-最大回转半径折算", u"D-最小回转半径折算",
    u"E-取截面长边尺寸", u"F-取截面短边尺寸", u"G-Max(A,B,C,D)",   u"H-Min(A,B,C,D)"};
const std::array<const char16_t*, 8> kDeqMethodShortNames = {u"面积相等", u"周长相等", u"回转imax", u"回转imin",
                                                             u"截面长边", u"截面短边", u"最大包络", u"最小包络"};
namespace {
constexpr double pi = std::numbers::pi;
}  // namespace

SectionGeometry SectionOf(PileSection section, double d, double c) {
  SectionGeometry g;
  double gyrationMax = d, gyrationMin = d, longSide = d, shortSide = d;
  switch (section) {
    case PileSection::Circle:
      // π/4 first (exactly π·d·d/4 where that is a double): π·d·d alone may leave one.
      g.a0 = pi / 4 * d * d;
      g.u0 = pi * d;
      break;
    case PileSection::Ellipse: {
      const double circle = pi / 4 * d * d;
      g.a0 = circle + d * c;
      g.u0 = pi * d + 2 * c;
      // Four times the largest and the smallest radius of gyration.
      gyrationMax = d * std::sqrt(((4 * c * c / (d * d) + 1 + 32 * c / (3 * pi * d)) * circle + 4 * c * c * c / (3 * d)) /
                                  (circle + c * d));
      if (!std::isfinite(gyrationMax)) {
        // The same ratio with every area over d², where c·c or d·d leaves a double.
        const double s = c / d;
        gyrationMax = d * std::sqrt(((4 * s * s + 1 + 32 * s / (3 * pi)) * (pi / 4) + 4 * s * s * s / 3) / (pi / 4 + s));
      }
      gyrationMin = d * std::sqrt((16 * c / 3 + pi * d) / (pi * d + 4 * c));
      // On the decimals typed: a depth typed as d + c is one long side deep.
      longSide = TypedAddition(d, c);
      shortSide = d;
      break;
    }
    case PileSection::Rectangle:
      g.a0 = d * c;
      g.u0 = 2 * (d + c);
      gyrationMax = 2 * d / std::sqrt(3.0);
      gyrationMin = 2 * c / std::sqrt(3.0);
      longSide = d;
      shortSide = c;
      break;
  }
  double byArea = std::sqrt(4 * g.a0 / pi);
  if (!std::isfinite(byArea)) byArea = 2 * std::sqrt(g.a0 / pi);  // 4·A0 beyond a double
  const double byPerimeter = g.u0 / pi;
  const std::array<double, 4> basic = {byArea, byPerimeter, gyrationMax, gyrationMin};
  g.deq = {byArea,    byPerimeter, gyrationMax, gyrationMin, longSide, shortSide,
           *std::max_element(basic.begin(), basic.end()), *std::min_element(basic.begin(), basic.end())};
  return g;
}

}  // namespace korvane
