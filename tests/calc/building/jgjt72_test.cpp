/*
 * Tests the rock-socketed pile calculation directly on its input and outcome structs, with no
 * window. onePile builds a valid one-layer input; the tests change fields of it and pass it to
 * ComputeJgjt72, which reports a failure or a result, so the failure is checked before the numbers
 * are read. Two tests skip the calculation and ask RockResistanceTable for its interpolated
 * values, names and bands. The last two push inputs towards a double's limits, where a product can
 * overflow or vanish.
 */
#include "calc/building/jgjt72.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace korvane::building;

namespace {

// Sets only d, the socket depth and the strength; section, mode, basis and factor keep the
// struct's defaults, which the tests count on as circle, table values, by strength and no factor.
Jgjt72Input onePile(double frk) {
  Jgjt72Input in;
  in.d = 1000;
  RockLayerInput layer;
  layer.lr = 1;
  layer.frk = frk;
  in.layers = {layer};
  return in;
}

}  // namespace

// JGJ/T 72-2017 8.3.12 with Table 8.3.12 by rock strength: circle d 1000,
// one layer lr 1.00 m of frk 25: qsir = 800 + 400·10/15, qpr = 9000 + 7000·10/15,
// Qsir 3351.03, Qpr 10733.77, Qu 14084.81, Ra 7042.40 kN, tip share 76.21 %.
TEST(Jgjt72, DefaultPile) {
  const Jgjt72Outcome out = ComputeJgjt72(onePile(25));
  ASSERT_FALSE(out.failure);
  const Jgjt72Result& r = out.result;
  EXPECT_NEAR(r.layers[0].qsirUsed, 1066.67, 0.005);
  EXPECT_NEAR(r.layers[0].qprUsed, 13666.67, 0.005);
  EXPECT_NEAR(r.u, 3141.59, 0.005);
  EXPECT_NEAR(r.qsr, 3351.03, 0.005);
  EXPECT_NEAR(r.qpr, 10733.77, 0.005);
  EXPECT_NEAR(r.qu, 14084.81, 0.005);
  EXPECT_NEAR(r.ra, 7042.40, 0.005);
  EXPECT_NEAR(r.tipShare, 76.21, 0.005);
  EXPECT_EQ(r.colour, VerdictColour::Green);
  EXPECT_EQ(r.verdict(), QStringLiteral("合规"));
  EXPECT_EQ(r.layers[0].remark, QStringLiteral("较软岩"));
  EXPECT_TRUE(r.message.isEmpty());
}

// Covers the nodes 5, 15, 30 and 60, a point between two and one beyond the last. 45 lies halfway
// from 30 to 60: qpr = 16000 + 16000·15/30 = 24000, qsir = 1200 + 800·15/30 = 1600. A node belongs
// to the band below it, so 15 is still 软岩. 75 keeps its own name 坚硬岩 but takes the values of 60.
TEST(Jgjt72, StrengthTable) {
  struct Case {
    double frk, qpr, qsir;
    const char* hardness;
  };
  const Case cases[] = {{5, 3000, 300, "软岩"},     {15, 9000, 800, "软岩"},     {30, 16000, 1200, "较软岩"},
                        {60, 32000, 2000, "较硬岩"}, {75, 32000, 2000, "坚硬岩"}, {45, 24000, 1600, "较硬岩"}};
  for (const Case& c : cases) {
    const RockResistanceLookup l = RockResistanceTable::byStrength(c.frk);
    ASSERT_TRUE(l.resistance) << c.frk;
    EXPECT_DOUBLE_EQ(l.resistance->qpr, c.qpr) << c.frk;
    EXPECT_DOUBLE_EQ(l.resistance->qsir, c.qsir) << c.frk;
    EXPECT_EQ(l.resistance->hardness, QString::fromUtf8(c.hardness));
    EXPECT_EQ(l.resistance->clamped, c.frk > 60);
  }
  // The low end is not clamped like the high one: just under 5 the lookup answers with a message.
  EXPECT_EQ(RockResistanceTable::byStrength(4.99).message, QStringLiteral("极软岩不适用"));
}

TEST(Jgjt72, ClassAndIndexTables) {
  struct Case {
    const char* weathering;
    const char* integrity;
    double kv;
    double qpr;
    const char* name;
    const char* band;
  };
  // Weathering and integrity together pick the band: 中风化 moves from (5～15] for 破碎 to (15～30] for
  // 较完整, while these 微风化 rows lie in (30～60]. kv stays 0, as byClass does not take it.
  const Case byClass[] = {{"中风化", "极破碎", 0, 3000, "极破碎", "(5～15]"},  {"中风化", "破碎", 0, 6000, "破碎", "(5～15]"},
                          {"中风化", "较完整", 0, 16000, "较完整", "(15～30]"}, {"微风化", "完整", 0, 32000, "完整", "(30～60]"},
                          {"微风化", "较破碎", 0, 9000, "较破碎", "(30～60]"}};
  for (const Case& c : byClass) {
    const RockResistanceLookup l = RockResistanceTable::byClass(QString::fromUtf8(c.weathering), QString::fromUtf8(c.integrity));
    ASSERT_TRUE(l.resistance) << c.integrity;
    EXPECT_DOUBLE_EQ(l.resistance->qpr, c.qpr);
    EXPECT_EQ(l.resistance->band, QString::fromUtf8(c.band));
  }
  EXPECT_EQ(RockResistanceTable::byClass("微风化", "破碎").message, QStringLiteral("微风化仅支持较破碎～完整"));
  EXPECT_EQ(RockResistanceTable::byClass("中风化", "完整").message, QStringLiteral("中风化仅支持极破碎～较完整"));

  // For 中风化 qpr runs linearly from 3000 at index 0 to 9000 at 0.35, so 0.15 gives 5571.43. A bound
  // belongs to the lower name: 0.15 is 极破碎, 1.1e-6 more is 破碎. 微风化 does not support 破碎, so 0.35
  // there is already 较破碎, with the same 9000.
  const Case byIndex[] = {{"中风化", "", 0.15, 3000 + 6000 * 0.15 / 0.35, "极破碎", "(5～15]"},
                          {"中风化", "", 0.1500011, 3000 + 6000 * 0.1500011 / 0.35, "破碎", "(5～15]"},
                          {"中风化", "", 0.35, 9000, "破碎", "(5～15]"},
                          {"中风化", "", 0.55, 16000, "较破碎", "(15～30]"},
                          {"中风化", "", 0.65, 16000, "较完整", "(15～30]"},
                          {"微风化", "", 0.35, 9000, "较破碎", "(30～60]"},
                          {"微风化", "", 0.9, 32000, "完整", "(30～60]"}};
  for (const Case& c : byIndex) {
    const RockResistanceLookup l = RockResistanceTable::byIndex(QString::fromUtf8(c.weathering), c.kv);
    ASSERT_TRUE(l.resistance) << c.kv;
    EXPECT_NEAR(l.resistance->qpr, c.qpr, 1e-6) << c.kv;
    EXPECT_EQ(l.resistance->integrityName, QString::fromUtf8(c.name)) << c.kv;
    EXPECT_EQ(l.resistance->band, QString::fromUtf8(c.band)) << c.kv;
  }
  EXPECT_EQ(RockResistanceTable::byIndex("中风化", 0.76).message, QStringLiteral("中风化仅支持完整性指数≤0.75"));
  // 1.5e-6 under the bound is already refused, so a tolerance in the comparison must stay narrower
  // than that.
  EXPECT_EQ(RockResistanceTable::byIndex("微风化", 0.3499985).message, QStringLiteral("微风化仅支持完整性指数≥0.35"));
}

TEST(Jgjt72, LayersModesAndVerdicts) {
  // Three layers: only the bottom layer's qpr makes Qpr.
  Jgjt72Input in = onePile(25);
  in.layers.push_back(in.layers[0]);
  in.layers.push_back(in.layers[0]);
  in.layers[0].frk = 75;  // clamped: fuchsia with its notice
  in.layers[2].frk = 45;
  Jgjt72Outcome out = ComputeJgjt72(in);
  ASSERT_FALSE(out.failure);
  EXPECT_DOUBLE_EQ(out.result.qpr, 24000 * out.result.ap / 1e6);
  // sumQsir runs down the layers, so the bottom one holds the pile's whole side resistance.
  EXPECT_DOUBLE_EQ(out.result.layers[2].sumQsir, out.result.qsr);
  EXPECT_EQ(out.result.colour, VerdictColour::Fuchsia);
  // Colour and verdict are separate: a clamped strength is fuchsia yet 合规, while the given values
  // further down are fuchsia and 超规.
  EXPECT_EQ(out.result.verdict(), QStringLiteral("合规"));
  EXPECT_EQ(out.result.message, QStringLiteral("坚硬岩按较硬岩上限取值"));
  // A passing tip factor leaves the notice standing; 1.3 replaces it by its hint.
  in.tipFactorOn = true;
  in.tipFactor = 1.1;
  EXPECT_EQ(ComputeJgjt72(in).result.message, QStringLiteral("坚硬岩按较硬岩上限取值"));
  in.tipFactor = 1.3;
  out = ComputeJgjt72(in);
  EXPECT_EQ(out.result.message, QStringLiteral("提示：极限端阻力调整系数规范建议1.1~1.2"));
  EXPECT_DOUBLE_EQ(out.result.layers[2].qprUsed, 24000 * 1.3);

  // Larger-of with given values equal to the table's takes them: fuchsia "超规".
  Jgjt72Input larger = onePile(15);
  larger.mode = CoefficientMode::Larger;
  // 15 is a table node, so the table gives exactly 9000 and 800 and this is a true tie; if the
  // table won it, the verdict would not be 超规.
  larger.layers[0].qprGiven = 9000;
  larger.layers[0].qsirGiven = 800;
  out = ComputeJgjt72(larger);
  EXPECT_EQ(out.result.verdict(), QStringLiteral("超规"));
  EXPECT_EQ(out.result.colour, VerdictColour::Fuchsia);
  // A weathering basis is red.
  Jgjt72Input weathering = onePile(0);
  // This basis does not read frk: the 0 passed above would be refused by strength.
  weathering.basis = InterpolationBasis::WeatheringClass;
  weathering.layers[0].weathering = "中风化";
  weathering.layers[0].integrity = "较完整";
  out = ComputeJgjt72(weathering);
  ASSERT_FALSE(out.failure);
  EXPECT_EQ(out.result.colour, VerdictColour::Red);
  EXPECT_EQ(out.result.layers[0].remark, QStringLiteral("中风化，岩体较完整"));
}

// Each case breaks a fresh valid pile, so no change carries over. The field names the input at
// fault for a size or the factor; a fault in a layer or in the total gives None and is told by the
// message alone.
TEST(Jgjt72, Failures) {
  struct Case {
    void (*change)(Jgjt72Input&);
    Jgjt72Field field;
    const char* message;
  };
  // A depth or factor of 0 passes its own check and is caught only by the total: with lr 0 the
  // side gives nothing, and the tip is 0 through the factor or through the given qpr left at its
  // default.
  const Case cases[] = {
      {[](Jgjt72Input& i) { i.d = 0; }, Jgjt72Field::D, "桩身直径数据有错"},
      {[](Jgjt72Input& i) { i.section = 2; i.c = 0; }, Jgjt72Field::C, "矩形短边尺寸数据有错"},
      {[](Jgjt72Input& i) { i.layers[0].lr = -1; }, Jgjt72Field::None, "第1层岩石嵌岩深度<0"},
      {[](Jgjt72Input& i) { i.layers[0].frk = 0; }, Jgjt72Field::None, "岩石单轴抗压强度值错"},
      {[](Jgjt72Input& i) { i.layers[0].frk = 4.99; }, Jgjt72Field::None, "极软岩不适用"},
      {[](Jgjt72Input& i) { i.tipFactorOn = true; i.tipFactor = -1; }, Jgjt72Field::Factor, "极限端阻力调整系数有错"},
      {[](Jgjt72Input& i) { i.basis = InterpolationBasis::WeatheringClass; }, Jgjt72Field::None, "第1层岩石风化程度未明确"},
      {[](Jgjt72Input& i) { i.basis = InterpolationBasis::WeatheringIndex; i.layers[0].kv = 1.2; }, Jgjt72Field::None,
       "第1层岩体完整性指数有错"},
      {[](Jgjt72Input& i) { i.mode = CoefficientMode::Manual; i.layers[0].qsirGiven = -1; }, Jgjt72Field::None,
       "第1层岩石侧阻qsrk<0"},
      // No capacity at all: refused rather than dividing by zero.
      {[](Jgjt72Input& i) { i.mode = CoefficientMode::Manual; i.layers[0].lr = 0; }, Jgjt72Field::None,
       "极限承载力Qu≤0，请检查嵌岩深度及端阻"},
      {[](Jgjt72Input& i) { i.tipFactorOn = true; i.tipFactor = 0; i.layers[0].lr = 0; }, Jgjt72Field::None,
       "极限承载力Qu≤0，请检查嵌岩深度及端阻"},
  };
  for (const Case& c : cases) {
    Jgjt72Input in = onePile(25);
    c.change(in);
    const Jgjt72Outcome out = ComputeJgjt72(in);
    ASSERT_TRUE(out.failure) << c.message;
    EXPECT_EQ(out.failure->field, c.field) << c.message;
    EXPECT_EQ(out.failure->message, QString::fromUtf8(c.message));
  }
}

// Values at a double's edges: what overflows is reported as not finite, its
// cause left to the window; a size next to 0 that leaves Ra shown as 0 is
// refused by the size; a value next to 0 whose capacity stays positive is computed.
TEST(Jgjt72, ValuesAtTheEdgesOfADouble) {
  struct Case {
    void (*change)(Jgjt72Input&);
    Jgjt72Field field;
    const char* message;
  };
  // The largest double is about 1.8e308, so 1e308 is a finite input whose product with π, about
  // 3.1e308, is not. The given qpr needs d 2000, as at d 1000 a tip of π/4·1e308 would still fit.
  // At the other end, 1e-300 squared is 0 in a double.
  const Case cases[] = {
      {[](Jgjt72Input& i) { i.d = 1e308; }, Jgjt72Field::NotFinite, ""},
      {[](Jgjt72Input& i) { i.section = 1; i.c = 1e308; }, Jgjt72Field::NotFinite, ""},
      {[](Jgjt72Input& i) { i.section = 2; i.c = 1e308; }, Jgjt72Field::NotFinite, ""},
      {[](Jgjt72Input& i) { i.layers[0].lr = 1e308; }, Jgjt72Field::NotFinite, ""},
      {[](Jgjt72Input& i) { i.mode = CoefficientMode::Manual; i.layers[0].qsirGiven = 1e308; }, Jgjt72Field::NotFinite, ""},
      // 1e308 kPa over π·10^6 mm² (d 2000): Qpr = π·1e308 kN.
      {[](Jgjt72Input& i) { i.d = 2000; i.mode = CoefficientMode::Manual; i.layers[0].qprGiven = 1e308; }, Jgjt72Field::NotFinite, ""},
      {[](Jgjt72Input& i) { i.tipFactorOn = true; i.tipFactor = 1e308; }, Jgjt72Field::NotFinite, ""},
      {[](Jgjt72Input& i) { i.d = 1e-300; }, Jgjt72Field::D, "桩身直径数据有错"},
      {[](Jgjt72Input& i) { i.section = 2; i.d = 2e-300; i.c = 1e-300; }, Jgjt72Field::C, "矩形短边尺寸数据有错"},
  };
  for (const Case& c : cases) {
    Jgjt72Input in = onePile(25);
    c.change(in);
    const Jgjt72Outcome out = ComputeJgjt72(in);
    ASSERT_TRUE(out.failure) << c.message;
    EXPECT_EQ(out.failure->field, c.field) << c.message;
    EXPECT_EQ(out.failure->message, QString::fromUtf8(c.message));
    for (const LayerResult& l : out.result.layers) EXPECT_TRUE(std::isfinite(l.sumQsir)) << c.message;
  }
  // lr next to 0 leaves the tip: Qu = Qpr = 10733.77 kN (frk 25, d 1000).
  Jgjt72Input in = onePile(25);
  // A side resistance of about 3.4e-297 kN vanishes in the rounding beside the tip, but lr is not
  // refused for being so small.
  in.layers[0].lr = 1e-300;
  const Jgjt72Outcome out = ComputeJgjt72(in);
  ASSERT_FALSE(out.failure);
  // 7000.0 keeps the division out of integers, where 7000·10/15 would give 4666.
  EXPECT_NEAR(out.result.qu, (9000 + 7000.0 * 10 / 15) * std::numbers::pi / 4, 1e-6);
}

// Near a double's end, by hand: one layer of frk 25 at d 1e153 gives qpr =
// 9000 + 7000·10/15 kPa over Ap = π/4·1e306 mm², Qpr = qpr·π/4·1e300 kN,
// though qpr·Ap alone leaves a double; Qsir = qsir·1.00·π·1e150 with qsir =
// 800 + 400·10/15 adds nothing beside it; Ra = Qu/2; the layer's share is
// 100·qsir·π·1e150/Qpr = 400·qsir/qpr·1e-150 %.
TEST(Jgjt72, ATipNearADoublesEndDividesFirst) {
  Jgjt72Input in = onePile(25);
  // Ap is about 7.9e305 mm² and still fits; times 13666.67 it would pass 1e310, so the 1e6 has to
  // be divided out first.
  in.d = 1e153;
  const Jgjt72Outcome out = ComputeJgjt72(in);
  ASSERT_FALSE(out.failure);
  const Jgjt72Result& r = out.result;
  const double qpr = 9000 + 7000.0 * 10 / 15, qsir = 800 + 400.0 * 10 / 15;
  // Compared as ratios, since an absolute tolerance says nothing near 1e304; 1e-15 leaves room for
  // a few roundings of about 2.2e-16.
  EXPECT_NEAR(r.qpr / (qpr * std::numbers::pi / 4 * 1e300), 1, 1e-15);
  EXPECT_NEAR(r.qu / r.qpr, 1, 1e-15);
  EXPECT_NEAR(r.ra / (qpr * std::numbers::pi / 8 * 1e300), 1, 1e-15);
  EXPECT_NEAR(r.tipShare, 100, 1e-12);
  EXPECT_NEAR(r.layers[0].share / (400 * qsir / qpr * 1e-150), 1, 1e-14);
}
