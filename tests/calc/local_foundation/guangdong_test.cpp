#include "calc/local_foundation/guangdong.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace korvane;
using namespace korvane::local;

namespace {
constexpr double pi = std::numbers::pi;

// The window's defaults: circle d 1000, one layer lr 1.00, frk 25, 较完整,
// automatic coefficients by class, drilled (0.70), soft rock exposed.
GuangdongInput defaults() {
  GuangdongInput in;
  in.first = 1000;
  GuangdongLayerInput l;
  l.lr = 1.0;
  l.integrityClass = QStringLiteral("较完整");
  l.kv = 0.75;
  l.frk = 25;
  l.c1 = 0.5;
  l.c2 = 0.04;
  l.qpa = 8400;
  l.qra = 840;
  in.layers = {l};
  return in;
}
}  // namespace

// DBJ 15-31-2016 clause 10.2.4 with the window's defaults.
TEST(Guangdong, DefaultPile) {
  const auto out = ComputeGuangdong(defaults());
  ASSERT_TRUE(out.result);
  const GuangdongResult& r = *out.result;
  const GuangdongLayerResult& l = r.layers[0];
  EXPECT_NEAR(l.c1, 0.6 * 0.7 * 0.8, 1e-12);
  EXPECT_NEAR(l.c2, 0.06 * 0.7 * 0.8, 1e-12);
  EXPECT_NEAR(l.qpa, 8400, 1e-9);
  EXPECT_NEAR(l.qra, 840, 1e-9);
  EXPECT_NEAR(r.u, 3141.59, 0.005);
  EXPECT_NEAR(r.ap, 785398.16, 0.005);
  EXPECT_NEAR(l.rria, 2638.94, 0.005);
  EXPECT_NEAR(r.rpa, 6597.34, 0.005);
  EXPECT_NEAR(r.ra, 9236.28, 0.005);
  EXPECT_NEAR(r.endShare, 71.43, 0.005);
  EXPECT_EQ(l.remark, QStringLiteral("较软岩,岩体较完整"));
  EXPECT_EQ(l.rockClass, QStringLiteral("较软岩"));
  EXPECT_EQ(r.verdict(), QStringLiteral("合规"));
  EXPECT_EQ(r.clauseLine, QStringLiteral("单桩竖向承载力特征值计算依据：第10.2.4条"));
}

TEST(Guangdong, ShortSocketHasNoSideResistanceUnderFrk) {
  GuangdongInput in = defaults();
  in.layers[0].lr = 0.4;
  auto out = ComputeGuangdong(in);
  ASSERT_TRUE(out.result);
  EXPECT_EQ(out.result->layers[0].qra, 0);
  EXPECT_EQ(out.result->layers[0].c2, 0);
  EXPECT_DOUBLE_EQ(out.result->ra, out.result->rpa);
  EXPECT_DOUBLE_EQ(out.result->endShare, 100);
  EXPECT_EQ(out.result->message.text, QStringLiteral("桩身嵌岩深度<0.5m，不计侧阻力"));
  // Two layers of 0.3 m: the total counts, both keep their side resistance.
  in.layers = {defaults().layers[0], defaults().layers[0]};
  in.layers[0].lr = in.layers[1].lr = 0.3;
  out = ComputeGuangdong(in);
  EXPECT_GT(out.result->layers[0].qra, 0);
  // Given values: counted whatever the length.
  in = defaults();
  in.basis = StrengthBasis::Given;
  in.layers[0].lr = 0.4;
  out = ComputeGuangdong(in);
  EXPECT_NEAR(out.result->layers[0].rria, 840 * 0.4 * pi * 1000 / 1000, 1e-9);
  EXPECT_EQ(out.result->clauseLine, QStringLiteral("单桩竖向承载力特征值计算依据：第10.2.5条"));
}

TEST(Guangdong, CoefficientsByIntegrityIndex) {
  struct Case { double kv; double c1; double c2; const char16_t* name; };
  const Case cases[] = {{0.75, 0.6, 0.06, u"岩体较完整"}, {0.76, 0.6, 0.06, u"岩体完整"}, {0.65, 0.55, 0.055, u"岩体较完整"},
                        {0.45, 0.45, 0.045, u"岩体较破碎"}, {0.35, 0.4, 0.04, u"岩体破碎"}, {0.1, 0.4, 0.04, u"岩体极破碎"},
                        {1.0, 0.6, 0.06, u"岩体完整"}};
  for (const Case& c : cases) {
    GuangdongInput in = defaults();
    in.interpolation = InterpolationBasis::IntegrityIndex;
    in.drilled = false;
    in.softRockExposed = false;
    in.layers[0].kv = c.kv;
    const auto out = ComputeGuangdong(in);
    ASSERT_TRUE(out.result) << c.kv;
    EXPECT_NEAR(out.result->layers[0].c1Interpolated, c.c1, 1e-12) << c.kv;
    EXPECT_NEAR(out.result->layers[0].c2Interpolated, c.c2, 1e-12) << c.kv;
    EXPECT_EQ(out.result->layers[0].remark, QStringLiteral("较软岩,") + QString::fromUtf16(c.name)) << c.kv;
  }
}

TEST(Guangdong, ManualAndComparedCoefficientsGiveTheVerdict) {
  GuangdongInput in = defaults();
  in.mode = CoefficientMode::User;
  in.layers[0].c1 = 0.39;
  auto out = ComputeGuangdong(in);
  ASSERT_TRUE(out.result);
  EXPECT_EQ(out.result->verdict(), QStringLiteral("超规"));
  EXPECT_EQ(out.result->message.text, QStringLiteral("提示：第1层岩石端阻系数C1不在规范建议值0.4～0.6之内"));
  in.layers[0].c1 = 0.4;  // the bounds belong to the advised range
  in.layers[0].c2 = 0.06;
  out = ComputeGuangdong(in);
  EXPECT_TRUE(out.result->message.text.isEmpty());
  in.layers[0].c1 = 1.01;
  EXPECT_EQ(ComputeGuangdong(in).failure->message, QStringLiteral("第1层岩石端阻系数C1有错"));

  // Larger mode: a tie adopts the user's value.
  in = defaults();
  in.mode = CoefficientMode::Larger;
  in.drilled = false;
  in.softRockExposed = false;
  in.layers[0].c1 = 0.6;
  in.layers[0].c2 = 0.05;
  out = ComputeGuangdong(in);
  EXPECT_EQ(out.result->manualCount, 1);
  EXPECT_EQ(out.result->verdict(), QStringLiteral("超规"));
  in.mode = CoefficientMode::Smaller;
  out = ComputeGuangdong(in);
  EXPECT_EQ(out.result->manualCount, 2);
  EXPECT_DOUBLE_EQ(out.result->layers[0].c2, 0.05);
}

TEST(Guangdong, AbortsNameTheLayer) {
  struct Case { void (*change)(GuangdongInput&); const char16_t* message; };
  const Case cases[] = {
      {[](GuangdongInput& in) { in.first = 0; }, u"桩身直径数据有错"},
      {[](GuangdongInput& in) { in.layers.push_back(in.layers[0]); in.layers[1].lr = -1; }, u"第2层岩石嵌岩深度<0"},
      {[](GuangdongInput& in) { in.layers[0].frk = 0; }, u"岩石单轴抗压强度值错"},
      {[](GuangdongInput& in) { in.layers[0].integrityClass = "x"; }, u"第1层岩体完整程度未明确"},
      {[](GuangdongInput& in) { in.reduction = 1.5; in.drilled = false; }, u"钻冲孔桩折减系数有错"},
      {[](GuangdongInput& in) { in.reduction = 0; }, u"钻冲孔桩折减系数有错"},
      {[](GuangdongInput& in) { in.basis = StrengthBasis::Given; in.layers[0].qra = -1; }, u"第1层岩石侧阻qsrk<0"},
      {[](GuangdongInput& in) { in.section = PileSection::Rectangle; in.second = 0; }, u"矩形短边尺寸数据有错"},
  };
  for (const Case& c : cases) {
    GuangdongInput in = defaults();
    c.change(in);
    const auto out = ComputeGuangdong(in);
    ASSERT_TRUE(out.failure) << QString::fromUtf16(c.message).toStdString();
    EXPECT_EQ(out.failure->message, QString::fromUtf16(c.message));
  }
  // An abort in layer 2 keeps layer 1's values.
  GuangdongInput in = defaults();
  in.layers.push_back(in.layers[0]);
  in.layers[1].integrityClass = "x";
  EXPECT_EQ(ComputeGuangdong(in).failure->layersDone.size(), 1u);
}

TEST(Guangdong, ZeroCapacityIsRefusedWithItsCause) {
  GuangdongInput in = defaults();
  in.basis = StrengthBasis::Given;
  in.layers[0].qpa = 0;
  in.layers[0].qra = 0;
  const auto out = ComputeGuangdong(in);
  ASSERT_TRUE(out.failure);
  EXPECT_TRUE(out.failure->message.contains(QStringLiteral("Ra")));
}

TEST(Guangdong, EmptyLengthIsTakenAsZeroAndANegativeOneWritesNothing) {
  GuangdongInput in = defaults();
  in.layers.push_back(in.layers[0]);
  in.layers[0].lr = 0;
  const auto out = ComputeGuangdong(in);
  ASSERT_TRUE(out.result);
  EXPECT_TRUE(out.result->layers[0].lrImplied);
  EXPECT_FALSE(out.result->layers[1].lrImplied);
  in.layers[1].lr = -1;
  const auto bad = ComputeGuangdong(in);
  ASSERT_TRUE(bad.failure);
  EXPECT_EQ(bad.failure->message, QStringLiteral("第2层岩石嵌岩深度<0"));
  EXPECT_TRUE(bad.failure->layersDone.empty());
}

// Values next to 0 that leave a capacity shown as 0: the drilled pile's
// factor (it zeroes every interpolated coefficient), and a rectangle's short
// side (the tip's Rpa is 0 while the sides still bear), each by its own field.
TEST(Guangdong, TinyValuesThatZeroACapacityAreNamed) {
  GuangdongInput in = defaults();
  in.reduction = 1e-300;
  auto out = ComputeGuangdong(in);
  ASSERT_TRUE(out.failure);
  EXPECT_EQ(out.failure->field, GuangdongField::Reduction);
  EXPECT_EQ(out.failure->message, QStringLiteral("钻冲孔桩折减系数有错"));
  // Not drilled, the factor is not used: the pile computes.
  in.drilled = false;
  EXPECT_TRUE(ComputeGuangdong(in).result);

  in = defaults();
  in.section = PileSection::Rectangle;
  in.first = 1000;
  in.second = 1e-300;
  out = ComputeGuangdong(in);
  ASSERT_TRUE(out.failure);
  EXPECT_EQ(out.failure->field, GuangdongField::Second);
  EXPECT_EQ(out.failure->message, QStringLiteral("矩形短边尺寸数据有错"));
  // A short side that still bears at the tip: ap = 1000 mm²,
  // Rpa = 0.6·0.7·0.8·25000 kPa · 0.001 m² = 8.4 kN.
  in.second = 1;
  out = ComputeGuangdong(in);
  ASSERT_TRUE(out.result);
  EXPECT_NEAR(out.result->rpa, 8.4, 1e-9);
}

// Near a double's end, by hand: the defaults at d 1e153 give Rpa =
// qpa·Ap/10^6 = 8400·π/4·1e300 = 2100π·1e300 kN, though qpa·Ap alone leaves a
// double; Rria = 840·1.00·π·1e150 adds nothing beside it; its share is
// 100·840/2100·1e-150 %, the tip's 100 %.
TEST(Guangdong, ATipNearADoublesEndDividesFirst) {
  GuangdongInput in = defaults();
  in.first = 1e153;
  const auto out = ComputeGuangdong(in);
  ASSERT_TRUE(out.result);
  const GuangdongResult& r = *out.result;
  EXPECT_NEAR(r.rpa / (2100 * pi * 1e300), 1, 1e-15);
  EXPECT_NEAR(r.ra / r.rpa, 1, 1e-15);
  EXPECT_NEAR(r.endShare, 100, 1e-12);
  EXPECT_NEAR(r.layers[0].share / (40 * 1e-150), 1, 1e-14);
}
