#include "calc/jgj94_2008/formula_three.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace korvane::jgj94;

namespace {

FormulaThreeInput circle(std::vector<RockLayer> layers, double d = 1000) {
  FormulaThreeInput in;
  in.d = d;
  in.layers = std::move(layers);
  return in;
}

}  // namespace

TEST(FormulaThree, DefaultPileAgreesWithTheCheck) {
  const auto out = ComputeFormulaThree(circle({{1.0, 25, 0.01, 0.5}}));
  ASSERT_TRUE(out.result);
  const FormulaThreeResult& r = *out.result;
  // λ 1 in the transition: ζp = 0.73 − 0.13·2/3, ζr = 0.95 − 0.14·2/3, ζs = (ζr − ζp)/4.
  EXPECT_NEAR(r.layers[0].zp, 0.643333, 1e-6);
  EXPECT_NEAR(r.layers[0].zs, 0.053333, 1e-6);
  EXPECT_NEAR(r.zetaRz, 0.856667, 1e-6);
  EXPECT_NEAR(r.qrs, 4188.79, 0.01);
  EXPECT_NEAR(r.qrp, 12631.82, 0.01);
  EXPECT_NEAR(r.qrk, 16820.61, 0.01);
  EXPECT_NEAR(r.ra, 8410.31, 0.01);
  EXPECT_NEAR(r.raz, 8410.31, 0.01);
  EXPECT_NEAR(r.rc, 7861.84, 0.01);
  EXPECT_NEAR(r.p, 75.10, 0.005);
  EXPECT_NEAR(r.layers[0].share, 24.90, 0.005);
  EXPECT_EQ(r.verdict, Verdict::Conforming);
  EXPECT_EQ(r.colour, VerdictColour::Green);
  EXPECT_EQ(r.verdictRule, 2);
  EXPECT_FALSE(r.nonCircular);
}

TEST(FormulaThree, EquivalentDiameters) {
  // An ellipse without straight sides is the circle: every method gives d.
  for (double deq : SectionOf(PileSection::Ellipse, 1000, 0).deq) EXPECT_NEAR(deq, 1000, 1e-9);
  // Ellipse d 1000, c 500: A0 = π/4·10⁶ + 5·10⁵, U0 = 1000π + 1000.
  const SectionGeometry e = SectionOf(PileSection::Ellipse, 1000, 500);
  EXPECT_NEAR(e.a0, 1285398.16, 0.01);
  EXPECT_NEAR(e.deq[int(DeqMethod::Area)], 1279.30, 0.01);
  EXPECT_NEAR(e.deq[int(DeqMethod::Perimeter)], 1318.31, 0.01);
  EXPECT_DOUBLE_EQ(e.deq[int(DeqMethod::LongSide)], 1500);
  EXPECT_DOUBLE_EQ(e.deq[int(DeqMethod::ShortSide)], 1000);
  // Rectangle 2000 × 1000: 2a/√3, 2b/√3.
  const SectionGeometry q = SectionOf(PileSection::Rectangle, 2000, 1000);
  EXPECT_NEAR(q.deq[int(DeqMethod::Area)], 1595.77, 0.01);
  EXPECT_NEAR(q.deq[int(DeqMethod::Perimeter)], 1909.86, 0.01);
  EXPECT_NEAR(q.deq[int(DeqMethod::MaxGyration)], 2309.40, 0.01);
  EXPECT_NEAR(q.deq[int(DeqMethod::MinGyration)], 1154.70, 0.01);
  EXPECT_NEAR(q.deq[int(DeqMethod::MaxOfAToD)], 2309.40, 0.01);
  EXPECT_NEAR(q.deq[int(DeqMethod::MinOfAToD)], 1154.70, 0.01);
}

TEST(FormulaThree, RectangleIsOrderedAndAlwaysExceeds) {
  FormulaThreeInput in = circle({{1.0, 25, 0, 0}});
  in.section = PileSection::Rectangle;
  in.d = 1000;
  in.c = 2000;
  in.areaRule = AreaRule::VirtualCircle;
  const auto out = ComputeFormulaThree(in);
  ASSERT_TRUE(out.result);
  EXPECT_TRUE(out.result->swapped);
  EXPECT_EQ(out.result->d, 2000);
  EXPECT_EQ(out.result->c, 1000);
  EXPECT_NEAR(out.result->deq, 1595.77, 0.01);
  EXPECT_NEAR(out.result->area, 2e6, 1e-6);  // the virtual circle of the area-equal diameter
  EXPECT_EQ(out.result->verdict, Verdict::Exceeding);
  EXPECT_EQ(out.result->colour, VerdictColour::Red);
  EXPECT_TRUE(out.result->nonCircular);
}

TEST(FormulaThree, DepthLimitOfSoftRock) {
  // λ exactly 8 takes rows 16 and 17: ζp 0.42, ζr 1.70, ζs (1.7 − 0.42)/32.
  const auto at = ComputeFormulaThree(circle({{8.0, 10, 0, 0}}));
  EXPECT_FALSE(at.result->layers[0].beyond);
  EXPECT_NEAR(at.result->layers[0].zs, 0.04, 1e-12);
  EXPECT_NEAR(at.result->layers[0].zp, 0.42, 1e-12);
  // Just above: the limit values and, unticked, the side length capped at 8·deq.
  const auto over = ComputeFormulaThree(circle({{8.5, 10, 0, 0}}));
  EXPECT_TRUE(over.result->layers[0].beyond);
  EXPECT_DOUBLE_EQ(over.result->layers[0].sideLength, 8.0);
  EXPECT_EQ(over.result->verdictRule, 2);
  // Ticked: the whole length and a reduced end coefficient, judged "超规" in red.
  FormulaThreeInput in = circle({{8.5, 10, 0, 0}});
  in.beyondLimit = true;
  in.reduceEnd = true;
  in.reduction = 0.5;
  const auto ticked = ComputeFormulaThree(in);
  EXPECT_DOUBLE_EQ(ticked.result->layers[0].sideLength, 8.5);
  EXPECT_NEAR(ticked.result->layers[0].zp, 0.21, 1e-12);
  EXPECT_EQ(ticked.result->verdictRule, 7);
  EXPECT_EQ(ticked.result->colour, VerdictColour::Red);
}

TEST(FormulaThree, LimitSharedFromEitherOrigin) {
  // 10 m over 2 m of 10 MPa rock, deq 1000, each layer's own length: the top
  // layer exceeds 8·deq.
  FormulaThreeInput in = circle({{10, 10, 0, 0}, {2, 10, 0, 0}});
  in.depthRule = DepthRule::OwnLength;
  const auto bottom = ComputeFormulaThree(in);
  EXPECT_EQ(bottom.result->sideLengths, (std::vector<double>{6, 2}));
  EXPECT_NEAR(bottom.result->layers[0].qrs, 0.04 * 10 * 1000 * std::numbers::pi * 6, 1e-6);
  in.origin = LengthOrigin::Top;
  const auto top = ComputeFormulaThree(in);
  EXPECT_EQ(top.result->sideLengths, (std::vector<double>{8, 2}));
}

TEST(FormulaThree, VerdictRules) {
  struct Case {
    const char* what;
    std::vector<RockLayer> layers;
    CoefficientMode mode;
    DepthRule depth;
    int rule;
    VerdictColour colour;
  };
  const std::vector<RockLayer> equal = {{1, 20, 0.05, 0.5}, {1, 20, 0.05, 0.5}};
  const Case cases[] = {
      {"equal layers, total length", equal, CoefficientMode::Automatic, DepthRule::TotalLength, 4, VerdictColour::Green},
      {"equal layers, own length", equal, CoefficientMode::Automatic, DepthRule::OwnLength, 7, VerdictColour::Red},
      {"manual, one layer", {{1, 20, 0.05, 0.5}}, CoefficientMode::Manual, DepthRule::TotalLength, 6,
       VerdictColour::Fuchsia},
      {"manual, two layers", equal, CoefficientMode::Manual, DepthRule::TotalLength, 7, VerdictColour::Red},
      // The manual values are below the automatic ones: the larger keeps the table's.
      {"larger, one layer", {{1, 20, 0.01, 0.1}}, CoefficientMode::Larger, DepthRule::TotalLength, 5,
       VerdictColour::Green},
      {"smaller, one layer", {{1, 20, 0.01, 0.1}}, CoefficientMode::Smaller, DepthRule::TotalLength, 6,
       VerdictColour::Fuchsia},
  };
  for (const Case& c : cases) {
    FormulaThreeInput in = circle(c.layers);
    in.mode = c.mode;
    in.depthRule = c.depth;
    const auto out = ComputeFormulaThree(in);
    ASSERT_TRUE(out.result) << c.what;
    EXPECT_EQ(out.result->verdictRule, c.rule) << c.what;
    EXPECT_EQ(out.result->colour, c.colour) << c.what;
  }
}

TEST(FormulaThree, FailuresInTheirOrderAndForm) {
  struct Case {
    const char* what;
    FormulaThreeInput in;
    const char16_t* message;
    bool notice;
  };
  FormulaThreeInput ellipse = circle({{1, 25, 0, 0}});
  ellipse.section = PileSection::Ellipse;
  FormulaThreeInput rectangle = circle({{1, 25, 0, 0}});
  rectangle.section = PileSection::Rectangle;
  rectangle.d = 0;
  FormulaThreeInput weighted = circle({{0, 25, 0, 0}, {0, 30, 0, 0}});
  weighted.resistanceStrength = StrengthRule::WeightedMean;
  FormulaThreeInput zero = circle({{1, 25, 0, 0}});
  zero.mode = CoefficientMode::Manual;
  const Case cases[] = {
      {"d", circle({{1, 25, 0, 0}}, 0), u"桩身直径数据有错", true},
      {"c", ellipse, u"椭圆直段长度数据有错", true},
      {"a", rectangle, u"矩形长边尺寸数据有错", true},
      {"lengths before strengths", circle({{1, 0, 0, 0}, {-1, 25, 0, 0}}), u"第2层岩石嵌岩深度<0", false},
      {"strength", circle({{1, 25, 0, 0}, {1, 0, 0, 0}}), u"第2层岩石单轴抗压强度值错", false},
      {"manual side, automatic mode", circle({{1, 25, -0.1, 0}}), u"第1层岩石人工指定的侧阻系数小于0", false},
      {"manual end", circle({{1, 25, 0, -0.1}}), u"第1层岩石人工指定的端阻系数小于0", false},
      {"weighted mean over no length", weighted, u"各层嵌岩深度总和为0，不能按加权平均值确定岩石强度", false},
      {"no resistance at all", zero, u"嵌岩段总极限阻力Qrk不大于0，请核实人工指定的侧阻、端阻系数", false},
      // Beyond a double: not finite, no message (the window names the cause);
      // shown as 0: the layer cell that made it so.
      {"a length beyond range", circle({{1, 25, 0, 0}, {1e308, 25, 0, 0}}), u"", false},
      {"a strength beyond range", circle({{1, 25, 0, 0}, {1, 1e308, 0, 0}}), u"", false},
      {"a strength next to 0", circle({{1, 1e-300, 0, 0}}), u"第1层岩石单轴抗压强度值错", false},
      {"a section that bears nothing", circle({{1, 25, 0, 0}}, 1e-300), u"桩身直径数据有错", true},
  };
  for (const Case& c : cases) {
    const auto out = ComputeFormulaThree(c.in);
    ASSERT_TRUE(out.failure) << c.what;
    EXPECT_EQ(out.failure->message, QString::fromUtf16(c.message)) << c.what;
    EXPECT_EQ(out.failure->field == FormulaThreeFailure::NotFinite, out.failure->message.isEmpty()) << c.what;
    EXPECT_EQ(out.failure->notice, c.notice) << c.what;
  }
}

// Manual coefficients: layer 1 of 1 m, frk 1e303, ζs 1, ζp 0 gives
// Qrs1 = 1·1e303·π·1000·1 = π·1e306, finite though 100·Qrs1 is not; layer 2
// (frk 25, ζs 0.01, ζp 0.5) adds Qrs2 = 0.01·25000·π·1 = 250π and the tip
// Qrp = 0.5·25000·π/4 = 3125π, nothing beside π·1e306. Shares: 100 %,
// 100·250π/(π·1e306) = 2.5e-302 % and 100·3125π/(π·1e306) = 3.125e-301 %,
// each checked to its own digits, not to a bound a 0 would pass.
TEST(FormulaThree, SharesOfALoadNearADoublesEnd) {
  FormulaThreeInput in = circle({{1, 1e303, 1, 0}, {1, 25, 0.01, 0.5}});
  in.mode = CoefficientMode::Manual;
  const auto out = ComputeFormulaThree(in);
  ASSERT_TRUE(out.result);
  const FormulaThreeResult& r = *out.result;
  EXPECT_DOUBLE_EQ(r.qrk, std::numbers::pi * 1e306);
  EXPECT_DOUBLE_EQ(r.layers[0].share, 100);
  EXPECT_NEAR(r.layers[1].share, 2.5e-302, 2.5e-302 * 1e-12);
  EXPECT_NEAR(r.p, 3.125e-301, 3.125e-301 * 1e-12);
}

// Near a double's end, by hand: d 1e154 with manual coefficients ζs 0.01, ζp
// 0.5 on one layer of 1.00 m and frk 25: Qrp = 0.5·25·π/4·1e308/1000 =
// 3.125π·1e305 kN, though π·d·d alone leaves a double; Qrs = 0.01·25·π·1e154
// adds nothing beside it; the check by the bearing stratum takes ζr at λ next
// to 0, 0.60 − 0.15·10/15 = 0.5: Qrkz = Qrp; Rc = 0.7·14.3·π/4·1e305 kN,
// though the area times the largest fc alone leaves a double.
TEST(FormulaThree, ACapacityNearADoublesEndDividesFirst) {
  FormulaThreeInput in = circle({{1, 25, 0.01, 0.5}}, 1e154);
  in.mode = CoefficientMode::Manual;
  const auto out = ComputeFormulaThree(in);
  ASSERT_TRUE(out.result) << out.failure->message.toStdString();
  const FormulaThreeResult& r = *out.result;
  constexpr double pi = std::numbers::pi;
  EXPECT_NEAR(r.qrp / (3.125 * pi * 1e305), 1, 1e-15);
  EXPECT_NEAR(r.qrs / (0.25 * pi * 1e154), 1, 1e-15);
  EXPECT_NEAR(r.ra / (1.5625 * pi * 1e305), 1, 1e-15);
  EXPECT_NEAR(r.qrkz / r.qrp, 1, 1e-14);
  EXPECT_NEAR(r.rc / (2.5025 * pi * 1e305), 1, 1e-14);
  EXPECT_NEAR(r.p, 100, 1e-12);
}

// The equivalent diameters of an ellipse and a rectangle near a double's end,
// where c·c, d·d or 4·A alone leave one, by the same formulas over d²: with
// s = c/d, A/d² = π/4 + s, the area's diameter d·√(1 + 4s/π), the
// perimeter's d·(1 + 2s/π), the radii of gyration as the formulas give them.
TEST(FormulaThree, EquivalentDiametersNearADoublesEnd) {
  constexpr double pi = std::numbers::pi;
  const double d = 1.1e154, s = 0.5;
  const SectionGeometry e = SectionOf(PileSection::Ellipse, d, s * d);
  EXPECT_NEAR(e.a0 / ((pi / 4 + s) * 1.21e308), 1, 1e-15);
  EXPECT_NEAR(e.deq[0] / (d * std::sqrt(1 + 4 * s / pi)), 1, 1e-15);
  EXPECT_NEAR(e.deq[1] / (d * (1 + 2 * s / pi)), 1, 1e-15);
  const double gyrationMax = std::sqrt(((4 * s * s + 1 + 32 * s / (3 * pi)) * pi / 4 + 4 * s * s * s / 3) / (pi / 4 + s));
  EXPECT_NEAR(e.deq[2] / (d * gyrationMax), 1, 1e-15);
  EXPECT_NEAR(e.deq[3] / (d * std::sqrt((16 * s / 3 + pi) / (pi + 4 * s))), 1, 1e-15);
  EXPECT_EQ(e.deq[6], e.deq[2]);
  EXPECT_EQ(e.deq[7], e.deq[3]);
  // The same diameters, scaled, as a small ellipse gives them.
  const SectionGeometry small = SectionOf(PileSection::Ellipse, 1100, 550);
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(e.deq[i] / (small.deq[i] * 1e151), 1, 1e-14) << i;
  // A square of 1.1e154: A = 1.21e308 mm², the area's diameter 2·1.1e154/√π.
  const SectionGeometry square = SectionOf(PileSection::Rectangle, d, d);
  EXPECT_NEAR(square.deq[0] / (2 * d / std::sqrt(pi)), 1, 1e-15);
}
