#include "calc/building/jgj94_94.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace korvane;
using namespace korvane::building;

namespace {
Jgj9494Input defaults() {
  Jgj9494Input in;
  in.d = 1000;
  in.depth = 1.0;
  in.frc = 25;
  in.factor = 0.9;
  in.gamma = 1.65;
  return in;
}
}  // namespace

// JGJ 94-94 clause 5.2.11, d 1000, hr = 1.0d, frc 25 MPa, reduction 0.90,
// γsp 1.65: ζs 0.055·0.9, ζp 0.4·0.9, Qrk 3887.72, Qpk 7068.58, Quk 10956.30,
// R 6640.18 kN, shares 35.48 % and 64.52 %.
TEST(Jgj9494, DefaultPile) {
  const Jgj9494Outcome out = ComputeJgj9494(defaults());
  ASSERT_TRUE(out.result);
  const Jgj9494Result& r = *out.result;
  EXPECT_NEAR(r.zetaS, 0.0495, 1e-12);
  EXPECT_NEAR(r.zetaP, 0.36, 1e-12);
  EXPECT_NEAR(r.qrk, 3887.72, 0.005);
  EXPECT_NEAR(r.qpk, 7068.58, 0.005);
  EXPECT_NEAR(r.quk, 10956.30, 0.005);
  EXPECT_NEAR(r.r, 6640.18, 0.005);
  EXPECT_NEAR(r.sideShare, 35.48, 0.005);
  EXPECT_NEAR(r.tipShare, 64.52, 0.005);
  EXPECT_EQ(r.message, QStringLiteral("较软岩"));
  EXPECT_FALSE(r.messageHint);
}

TEST(Jgj9494, CoefficientsByRatio) {
  struct Case {
    double ratio, zs, zp;
  };
  const Case cases[] = {{0, 0, 0.5},        {0.25, 0.0125, 0.5}, {0.5, 0.025, 0.5},   {0.75, 0.04, 0.45},
                        {1, 0.055, 0.4},    {1.5, 0.0625, 0.35}, {2.5, 0.0675, 0.25}, {3.5, 0.0635, 0.15},
                        {4.5, 0.056, 0.05}, {5, 0.05, 0},        {7, 0.05, 0}};
  for (const Case& c : cases) {
    const auto [zs, zp] = WithdrawnBuildingSocketCoefficients::at(c.ratio);
    EXPECT_NEAR(zs, c.zs, 1e-12) << c.ratio;
    EXPECT_NEAR(zp, c.zp, 1e-12) << c.ratio;
  }
}

TEST(Jgj9494, DepthBeyondFiveDiametersIsCapped) {
  Jgj9494Input in = defaults();
  in.depth = 6;
  in.reduce = false;
  const Jgj9494Result r = *ComputeJgj9494(in).result;
  EXPECT_TRUE(r.capped);
  EXPECT_DOUBLE_EQ(r.ratio, 6);
  EXPECT_DOUBLE_EQ(r.hrUsed, 5000);
  EXPECT_DOUBLE_EQ(r.zetaP, 0);
  EXPECT_DOUBLE_EQ(r.tipShare, 0);
  // Qrk = 0.05·25·π·1000·5000/1000
  EXPECT_NEAR(r.qrk, 0.05 * 25 * std::numbers::pi * 5000, 1e-6);
  in.depth = 5000;
  in.form = DepthForm::Millimetres;
  EXPECT_FALSE(ComputeJgj9494(in).result->capped);
}

TEST(Jgj9494, HintsAndFailures) {
  Jgj9494Input in = defaults();
  in.frc = 9.99;
  EXPECT_EQ(ComputeJgj9494(in).result->message, QStringLiteral("提示：frk<10MPa,宜按灌注桩计算"));
  in.frc = 10;
  EXPECT_EQ(ComputeJgj9494(in).result->message, QStringLiteral("软岩"));
  in.gamma = 1.5;
  EXPECT_EQ(ComputeJgj9494(in).result->message, QStringLiteral("提示：γcR规范值为1.7～1.8"));
  struct Case {
    void (*change)(Jgj9494Input&);
    Jgj9494Field field;
    const char* message;
  };
  const Case cases[] = {
      {[](Jgj9494Input& i) { i.d = 0; }, Jgj9494Field::D, "桩身直径数据有错"},
      {[](Jgj9494Input& i) { i.depth = -1; }, Jgj9494Field::Hr, "嵌岩深度数据有错"},
      {[](Jgj9494Input& i) { i.frc = 0; }, Jgj9494Field::Frc, "岩石单轴抗压强度有错"},
      {[](Jgj9494Input& i) { i.factor = 1.1; }, Jgj9494Field::Factor, "中风化岩石折减系数有错"},
      // A factor of 0 would leave no capacity and undefined shares.
      {[](Jgj9494Input& i) { i.factor = 0; }, Jgj9494Field::Factor, "中风化岩石折减系数有错"},
      {[](Jgj9494Input& i) { i.gamma = 1; }, Jgj9494Field::Gamma, "嵌岩段抗力分项系数有错"},
      // Capacities that a tiny or huge input leaves at 0 or beyond a double:
      // not finite, no input named.
      {[](Jgj9494Input& i) { i.d = 1e-300; }, Jgj9494Field::NotFinite, ""},
      {[](Jgj9494Input& i) { i.d = 1e200; }, Jgj9494Field::NotFinite, ""},
      {[](Jgj9494Input& i) { i.depth = 1e308; }, Jgj9494Field::NotFinite, ""},
      {[](Jgj9494Input& i) { i.frc = 1e308; }, Jgj9494Field::NotFinite, ""},
      // A depth beyond a double still gives way to a value refused later in order.
      {[](Jgj9494Input& i) { i.depth = 1e308; i.gamma = 1; }, Jgj9494Field::Gamma, "嵌岩段抗力分项系数有错"},
  };
  for (const Case& c : cases) {
    Jgj9494Input bad = defaults();
    c.change(bad);
    const Jgj9494Outcome out = ComputeJgj9494(bad);
    ASSERT_TRUE(out.failure) << c.message;
    EXPECT_EQ(out.failure->field, c.field);
    EXPECT_EQ(out.failure->message, QString::fromUtf8(c.message));
  }
  // Unticked, the factor box is not read.
  Jgj9494Input unticked = defaults();
  unticked.reduce = false;
  unticked.factor = 5;
  EXPECT_NEAR(ComputeJgj9494(unticked).result->zetaS, 0.055, 1e-12);
}

// Near a double's end, by hand: the defaults at d 1e154 (hr 1.0d) give Qrk =
// 0.0495·25·π·1e308/1000 = 1.2375π·1e305 and Qpk = π/4·1e308·0.36·25/1000 =
// 2.25π·1e305 kN, though π·d·hr and π·d·d alone leave a double; R = Quk/1.65,
// the area π/4·1e302 m², the tip's share 2.25/3.4875.
TEST(Jgj9494, ResistancesNearADoublesEndDivideFirst) {
  Jgj9494Input in = defaults();
  in.d = 1e154;
  const Jgj9494Outcome out = ComputeJgj9494(in);
  ASSERT_TRUE(out.result);
  const Jgj9494Result& r = *out.result;
  constexpr double pi = std::numbers::pi;
  EXPECT_NEAR(r.qrk / (1.2375 * pi * 1e305), 1, 1e-14);
  EXPECT_NEAR(r.qpk / (2.25 * pi * 1e305), 1, 1e-14);
  EXPECT_NEAR(r.r / (3.4875 * pi * 1e305 / 1.65), 1, 1e-14);
  EXPECT_NEAR(r.area / (pi / 4 * 1e302), 1, 1e-15);
  EXPECT_NEAR(r.tipShare, 2.25 / 3.4875 * 100, 1e-12);
}
