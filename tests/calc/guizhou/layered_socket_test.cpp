/*
 * Checks the layered rock socket calculation against numbers worked by hand and against exact
 * refusal texts. A test takes the base input from initial(), changes the few fields it is about,
 * and passes it to ComputeLayeredSocket, directly or through ok() or refused(). The outcome
 * carries a result or a failure, with hints beside either, and the two helpers turn it into the
 * half a test wants. Every test builds its own input, so none depends on another or on their
 * order. The coefficient ranges by weathering and strength are also tested alone, since the
 * automatic coefficients are derived from them.
 */
#include "calc/guizhou/layered_socket.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace korvane;
using namespace korvane::guizhou;

namespace {

// The class counts under the default basis, kv only under basis 1. The fixed c1 and c2 stand for a
// user's entries and have no effect while the coefficients are automatic.
RockLayerInput layer(double lr, double frk, const char* weathering = "中风化", const char* cls = "较完整",
                     double kv = 0.65) {
  RockLayerInput l;
  l.lr = lr;
  l.frk = frk;
  l.weathering = QString::fromUtf8(weathering);
  l.integrityClass = QString::fromUtf8(cls);
  l.kv = kv;
  l.c1 = 0.5;
  l.c2 = 0.04;
  return l;
}

// The window's initial inputs.
LayeredSocketInput initial() {
  // Only the diameter and the layers are set. The tests lean on the defaults for the rest: a
  // circle, strength from frk, automatic coefficients, ground water on and no soft rock reduction.
  LayeredSocketInput in;
  in.d = 1000;
  in.layers = {layer(1.0, 25)};
  return in;
}

// A refusal is recorded with its message but does not stop the test, which goes on with a default
// result. Assert the layer count before indexing where that matters.
LayeredSocketResult ok(const LayeredSocketInput& in) {
  const LayeredSocketOutcome out = ComputeLayeredSocket(in);
  EXPECT_TRUE(out.result.has_value()) << (out.failure ? out.failure->message.toStdString() : "");
  return out.result.value_or(LayeredSocketResult{});
}

// Gives an empty text when nothing was refused, so a comparison with an expected message fails as
// well.
QString refused(const LayeredSocketInput& in) {
  const LayeredSocketOutcome out = ComputeLayeredSocket(in);
  EXPECT_FALSE(out.result.has_value());
  return out.failure ? out.failure->message : QString();
}

}  // namespace

TEST(LayeredSocket, InitialInputsGiveTheWorkedExample) {
  const LayeredSocketResult r = ok(initial());
  ASSERT_EQ(r.layers.size(), 1u);
  // 较软岩 mean of the 中风化 ranges at frk 25, ×0.85 under groundwater.
  EXPECT_NEAR(r.layers[0].c1u, (0.4 + 2 * 0.1 / 3 + 0.8 + 2 * 0.1 / 3) / 2 * 0.85, 1e-12);
  EXPECT_NEAR(r.layers[0].c1u, 0.5667, 1e-4);
  EXPECT_NEAR(r.layers[0].c2u, 0.07367, 1e-5);
  // The layer's side force in kN: 0.073667 × 25000 kPa × 1.0 m × π = 5785.77. The result's qpk is
  // likewise a force, 0.566667 × 25000 × π/4 = 11126.47, unlike a layer's given qpk in kPa. Quk is
  // their sum and Ra half of it.
  EXPECT_NEAR(r.layers[0].qsrik, 5785.77, 0.01);
  EXPECT_NEAR(r.qpk, 11126.47, 0.01);
  EXPECT_NEAR(r.quk, 16912.24, 0.005);
  EXPECT_NEAR(r.ra, 8456.12, 0.005);
  EXPECT_NEAR(r.tipShare, 65.79, 0.005);
  EXPECT_NEAR(r.layers[0].share, 34.21, 0.005);
  EXPECT_TRUE(r.conforming());
  EXPECT_EQ(r.layers[0].note, QStringLiteral("中风化较软岩,岩体较完整"));
  EXPECT_EQ(r.layers[0].hardness, QStringLiteral("较软岩"));
}

// The bounds are flat up to 15 MPa and from 30 MPa on, and linear between. At 22.5 MPa, halfway,
// the lower C1 of 中风化 is (0.40 + 0.50) / 2 = 0.45.
TEST(LayeredSocket, RangesByWeatheringAndStrength) {
  struct Case {
    const char* weathering;
    double frk;
    double c1Lower, c1Upper, c2Lower, c2Upper;
  } cases[] = {
      {"中风化", 15.0, 0.40, 0.80, 0.06, 0.10},    {"中风化", 5.01, 0.40, 0.80, 0.06, 0.10},
      {"中风化", 30.0, 0.50, 0.90, 0.07, 0.11},    {"中风化", 30.01, 0.50, 0.90, 0.07, 0.11},
      {"中风化", 22.5, 0.45, 0.85, 0.065, 0.105},  {"微风化", 15.0, 0.50, 0.90, 0.07, 0.11},
      {"微风化", 22.5, 0.60, 0.95, 0.075, 0.115},  {"微风化", 80.0, 0.70, 1.00, 0.08, 0.12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.weathering) + " " + std::to_string(c.frk));
    const auto r = WeatheringCoefficientRanges::of(QString::fromUtf8(c.weathering), c.frk);
    ASSERT_TRUE(r.has_value());
    EXPECT_NEAR(r->lower.c1, c.c1Lower, 1e-12);
    EXPECT_NEAR(r->upper.c1, c.c1Upper, 1e-12);
    EXPECT_NEAR(r->lower.c2, c.c2Lower, 1e-12);
    EXPECT_NEAR(r->upper.c2, c.c2Upper, 1e-12);
  }
  // Continuous across 15 MPa.
  const auto above = WeatheringCoefficientRanges::of(QStringLiteral("中风化"), 15.01);
  EXPECT_NEAR(above->lower.c1, 0.40, 1e-3);
  EXPECT_FALSE(WeatheringCoefficientRanges::of(QStringLiteral("强风化"), 20).has_value());
  // The strength limit is exclusive: 5.01 has ranges, 5.0 has none.
  EXPECT_FALSE(WeatheringCoefficientRanges::of(QStringLiteral("中风化"), 5.0).has_value());
}

// Kv from 0.35 to 0.55 takes the lower bounds and from 0.75 the upper ones. Between them the value
// is linear: 0.65 is halfway, so C1 = 0.50 + 0.5 × 0.40 = 0.70. In the note, 0.75 and 0.55 belong
// to the poorer of the two classes they separate.
TEST(LayeredSocket, KvPicksTheBoundsAndInterpolatesBetween) {
  // 中风化 frk 40: C1 0.50 to 0.90, C2 0.07 to 0.11; no reductions.
  struct Case {
    double kv;
    double c1, c2;
    const char* note;
  } cases[] = {{0.75, 0.90, 0.11, "中风化较硬岩,岩体较完整"}, {1.0, 0.90, 0.11, "中风化较硬岩,岩体完整"},
               {0.65, 0.70, 0.09, "中风化较硬岩,岩体较完整"}, {0.55, 0.50, 0.07, "中风化较硬岩,岩体较破碎"},
               {0.35, 0.50, 0.07, "中风化较硬岩,岩体较破碎"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kv);
    LayeredSocketInput in = initial();
    in.basis = 1;
    in.groundwater = false;
    in.layers = {layer(1.0, 40, "中风化", "", c.kv)};
    const LayeredSocketResult r = ok(in);
    EXPECT_NEAR(r.layers[0].c1u, c.c1, 1e-9);
    EXPECT_NEAR(r.layers[0].c2u, c.c2, 1e-9);
    EXPECT_EQ(r.layers[0].note, QString::fromUtf8(c.note));
  }
  auto refusedKv = [](double kv, double frk, const char* weathering) {
    LayeredSocketInput in = initial();
    in.basis = 1;
    // The first layer is valid, so the refusal comes from the second and shows whether the text
    // carries the layer's number. It does at 40 MPa but not at 20 MPa.
    in.layers = {layer(1.0, 10, "中风化", "", 0.5), layer(1.0, frk, weathering, "", kv)};
    return refused(in);
  };
  EXPECT_EQ(refusedKv(0.3499, 40, "中风化"), QStringLiteral("第2层破碎、极破碎岩体不适用嵌岩桩"));
  EXPECT_EQ(refusedKv(0.3499, 20, "中风化"), QStringLiteral("破碎、极破碎岩体不适用嵌岩桩"));
  EXPECT_EQ(refusedKv(1.01, 40, "中风化"), QStringLiteral("第2层岩体完整性指数有错"));
  EXPECT_EQ(refusedKv(0, 40, "中风化"), QStringLiteral("第2层岩体完整性指数有错"));
  EXPECT_EQ(refusedKv(0, 20, "微风化"), QStringLiteral("微风化较软岩,岩体完整性指数有错"));
}

TEST(LayeredSocket, ReductionsOnlyOnAutomaticCoefficients) {
  LayeredSocketInput in = initial();
  in.groundwater = false;
  in.softRock = true;
  in.layers = {layer(1.0, 25), layer(1.0, 40)};
  LayeredSocketResult r = ok(in);
  EXPECT_NEAR(r.layers[0].c1u, (0.4 + 0.8 + 4 * 0.1 / 3) / 2 * 0.8, 1e-12);  // 较软岩 reduced
  EXPECT_NEAR(r.layers[1].c1u, 0.70, 1e-12);                                  // 较硬岩 not
  // With both reductions switched on, the user's values still come through unreduced, and the
  // automatic C1 stays 0.
  in.mode = CoefficientMode::User;
  in.groundwater = true;
  r = ok(in);
  EXPECT_DOUBLE_EQ(r.layers[0].c1u, 0.5);
  EXPECT_DOUBLE_EQ(r.layers[0].c2u, 0.04);
  EXPECT_EQ(r.layers[0].c1a, 0.0);
  EXPECT_FALSE(r.conforming());
}

TEST(LayeredSocket, ShortSocketDropsSideResistance) {
  LayeredSocketInput in = initial();
  // Two layers of 0.2 m make a socket of 0.4 m, below the 0.5 m limit.
  in.layers = {layer(0.2, 25), layer(0.2, 25)};
  LayeredSocketOutcome out = ComputeLayeredSocket(in);
  ASSERT_TRUE(out.result);
  EXPECT_EQ(out.result->sumQsrik, 0.0);
  EXPECT_EQ(out.result->layers[1].c2u, 0.0);
  EXPECT_TRUE(out.hints.back().black);
  EXPECT_EQ(out.hints.back().text, QStringLiteral("桩身嵌岩深度<0.5m，不计侧阻力"));
  // Given values: Qsrik 0, the given qsrk kept.
  in.fromFrk = false;
  in.layers[0].qpk = in.layers[1].qpk = 3000;
  in.layers[0].qsrk = in.layers[1].qsrk = 300;
  out = ComputeLayeredSocket(in);
  ASSERT_TRUE(out.result);
  EXPECT_EQ(out.result->sumQsrik, 0.0);
  EXPECT_EQ(out.result->layers[1].qsrk, 300.0);
  // Only the tip is left: 3000 kPa on π/4 m² for d 1000.
  EXPECT_NEAR(out.result->quk, 3000 * std::numbers::pi / 4, 1e-9);
  EXPECT_TRUE(out.result->conforming());
  // 0.5 m counts.
  in = initial();
  in.layers = {layer(0.5, 25)};
  EXPECT_GT(ok(in).sumQsrik, 0.0);
}

TEST(LayeredSocket, RectangleKeepsTheLongSideFirst) {
  LayeredSocketInput in = initial();
  in.section = PileSection::Rectangle;
  in.d = 800;
  in.c = 1200;
  const LayeredSocketResult r = ok(in);
  EXPECT_TRUE(r.swapped);
  EXPECT_EQ(r.d, 1200.0);
  EXPECT_EQ(r.c, 800.0);
  EXPECT_EQ(r.u, 4000.0);
  EXPECT_EQ(r.ap, 960000.0);
  // The swap is reported in the result and the input stays as typed, so d is still 800 here.
  in.c = 800;
  EXPECT_TRUE(ok(in).swapped);  // equal sides are rewritten too
}

TEST(LayeredSocket, UserCoefficientsAreCheckedInEveryModeThatReadsThem) {
  for (CoefficientMode mode : {CoefficientMode::User, CoefficientMode::Larger, CoefficientMode::Smaller}) {
    SCOPED_TRACE(static_cast<int>(mode));
    LayeredSocketInput in = initial();
    in.mode = mode;
    in.layers[0].c1 = 1.0;
    EXPECT_TRUE(ComputeLayeredSocket(in).result.has_value());
    in.layers[0].c1 = 1.01;
    EXPECT_EQ(refused(in), QStringLiteral("第1层岩石端阻系数C1有错"));
    in.layers[0].c1 = -0.01;
    EXPECT_EQ(refused(in), QStringLiteral("第1层岩石端阻系数C1有错"));
    // C1 is checked before C2, so it must be valid again for the C2 message to appear.
    in.layers[0].c1 = 0.5;
    in.layers[0].c2 = -0.5;
    EXPECT_EQ(refused(in), QStringLiteral("第1层岩石侧阻系数C2有错"));
  }
  // Manual mode: an empty C1 is 0 with its hint, the tip gives nothing.
  LayeredSocketInput in = initial();
  in.mode = CoefficientMode::User;
  in.layers[0].c1 = 0;
  LayeredSocketOutcome out = ComputeLayeredSocket(in);
  ASSERT_TRUE(out.result);
  EXPECT_TRUE(out.result->layers[0].c1Zero);
  EXPECT_EQ(out.result->qpk, 0.0);
  EXPECT_EQ(out.hints.front().text, QStringLiteral("第1层岩石端阻系数未输入，隐含取0.00"));
  EXPECT_FALSE(out.result->conforming());
  // Smaller mode: an empty C2 is adopted.
  in = initial();
  in.mode = CoefficientMode::Smaller;
  // The smaller of 0.5667 and 0.9 is the automatic C1, while the user's 0 wins for C2. Each
  // coefficient is chosen on its own.
  in.layers[0].c1 = 0.9;
  in.layers[0].c2 = 0;
  LayeredSocketResult r = ok(in);
  EXPECT_EQ(r.layers[0].c2u, 0.0);
  EXPECT_NEAR(r.layers[0].c1u, 0.5667, 1e-4);
  EXPECT_EQ(r.adopted, 1);
  // Larger mode: equal counts as the user's.
  in.mode = CoefficientMode::Larger;
  in.layers[0].c1 = 0.9;
  in.layers[0].c2 = 0.01;
  r = ok(in);
  EXPECT_DOUBLE_EQ(r.layers[0].c1u, 0.9);
  EXPECT_NEAR(r.layers[0].c2u, 0.07367, 1e-5);
  EXPECT_EQ(r.adopted, 1);
}

TEST(LayeredSocket, RefusalsInTheirOrder) {
  LayeredSocketInput in = initial();
  in.d = 0;
  EXPECT_EQ(refused(in), QStringLiteral("桩身直径数据有错"));
  in = initial();
  in.section = PileSection::Ellipse;
  EXPECT_EQ(refused(in), QStringLiteral("椭圆直段长度数据有错"));
  in = initial();
  // The first layer's strength of 2 would be refused too, yet the second layer's length is
  // reported: all lengths are checked before any strength.
  in.layers = {layer(1, 2), layer(-1, 25)};
  EXPECT_EQ(refused(in), QStringLiteral("第2层岩石嵌岩深度<0"));  // lr before frk
  in.layers = {layer(1, 25), layer(1, 5)};
  EXPECT_EQ(refused(in), QStringLiteral("极软岩不适用"));
  in.layers = {layer(1, 0)};
  EXPECT_EQ(refused(in), QStringLiteral("第1层岩石单轴抗压强度值错"));
  in.layers = {layer(1, 25, "强风化")};
  EXPECT_EQ(refused(in), QStringLiteral("第1层岩石风化程度未明确"));
  in.layers = {layer(1, 25, "中风化", "破碎")};
  EXPECT_EQ(refused(in), QStringLiteral("第1层岩体完整程度未明确"));
  in = initial();
  in.fromFrk = false;
  in.layers[0].qpk = -1;
  EXPECT_EQ(refused(in), QStringLiteral("第1层岩石端阻qpk<0"));
}

// Zero resistances pass the input checks and fail only at the end, where Quk = 0 leaves the shares
// no divisor. The hints gathered on the way are still returned.
TEST(LayeredSocket, ZeroQukGivesNoResults) {
  LayeredSocketInput in = initial();
  in.fromFrk = false;
  in.layers[0].qpk = 0;
  in.layers[0].qsrk = 0;
  const LayeredSocketOutcome out = ComputeLayeredSocket(in);
  EXPECT_FALSE(out.result);
  ASSERT_TRUE(out.failure);
  EXPECT_EQ(out.failure->field, LayeredSocketFailure::Results);
  EXPECT_EQ(out.hints.size(), 2u);
}

// Near a double's end, by hand: the initial inputs at d 1e153 give Qpk =
// qpk·Ap/10^6 = c1·25000·π/4·1e300 kN (c1 as above, 0.566667), though qpk·Ap
// alone leaves a double; Qsrik = c2·25000·1.00·π·1e150 adds nothing beside it:
// the tip's share 100 %, the layer's 400·c2/c1·1e-150 %; Ra = Quk/2.
TEST(LayeredSocket, ATipNearADoublesEndDividesFirst) {
  LayeredSocketInput in = initial();
  // Ap is about 7.9e305 mm², so multiplying by 14167 kPa first would give about 1.1e310, past the
  // largest double of about 1.8e308.
  in.d = 1e153;
  const LayeredSocketResult r = ok(in);
  ASSERT_EQ(r.layers.size(), 1u);
  const double c1 = (0.4 + 2 * 0.1 / 3 + 0.8 + 2 * 0.1 / 3) / 2 * 0.85;
  // Compared as a ratio to 1, because an absolute tolerance means nothing at this size.
  EXPECT_NEAR(r.qpk / (c1 * 25000 * std::numbers::pi / 4 * 1e300), 1, 1e-15);
  EXPECT_NEAR(r.ra / (r.qpk / 2), 1, 1e-15);
  EXPECT_NEAR(r.tipShare, 100, 1e-12);
  EXPECT_NEAR(r.layers[0].share / (400 * r.layers[0].c2u / c1 * 1e-150), 1, 1e-12);
}
