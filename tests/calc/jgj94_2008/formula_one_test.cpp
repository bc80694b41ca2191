#include "calc/jgj94_2008/formula_one.h"
#include "calc/jgj94_2008/formula_one_downdrag.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace korvane;
using namespace korvane::jgj94;

namespace {
FormulaOneInput input(double d, const QString& hr, double frk, int grade = 1, int method = 1) {
  return {d, ReadSocketDepth(hr), frk, grade, method};
}
constexpr double pi = std::numbers::pi;
}  // namespace

TEST(FormulaOne, DefaultPile) {
  // d 1000, hr 1.0d, frk 25 (between soft and hard), C30, slurry-supported.
  const auto out = ComputeFormulaOne(input(1000, "1.0d", 25));
  ASSERT_TRUE(out.result);
  const FormulaOneResult& r = *out.result;
  const double zeta = 0.95 + (0.81 - 0.95) / 15 * 10;  // both columns at row 2, then 25 MPa between 15 and 30
  EXPECT_NEAR(r.zetaR, zeta, 1e-12);
  const double area = pi * 1000 * 1000 / 4;
  EXPECT_NEAR(r.qrk, area * zeta * 25 / 1000, 1e-9);
  EXPECT_NEAR(r.ra, 8410.305333, 1e-6);
  EXPECT_NEAR(r.rc, area * 0.7 * 14.3 / 1000, 1e-9);
  EXPECT_NEAR(r.rc, 7861.835616, 1e-6);
  EXPECT_FALSE(r.bound);
  EXPECT_NEAR(r.ap, 0.785398, 1e-6);
  EXPECT_NEAR(r.mu, pi, 1e-12);
}

TEST(FormulaOne, SocketCoefficientAcrossTheTable) {
  struct Case { double frk; double lambda; double zeta; bool bound; double lambdaUsed; };
  const Case cases[] = {
      {10, 0, 0.60, false, 0},
      {40, 0, 0.45, false, 0},
      {20, 0, 0.60 + (0.45 - 0.60) / 15 * 5, false, 0},
      {20, 2, 1.18 + (0.90 - 1.18) / 15 * 5, false, 2},     // 1.0867 with factor 1
      {10, 8, 1.70, false, 8},
      {10, 8.01, 1.70, true, 8},
      {40, 4, 1.04, false, 4},
      {40, 4.2, 1.04, true, 4},
      {20, 4, 1.48 + (1.04 - 1.48) / 15 * 5, false, 4},
      {20, 4.5, 1.48 + (1.04 - 1.48) / 15 * 5, true, 4},     // 1.3333
      {15, 1.25, 0.95 + (1.065 - 0.95) * 0.5, false, 1.25},  // 15 MPa is soft
      {30, 1.0, 0.81, false, 1.0},                            // 30 MPa: the band gives the hard column
      {30.001, 1.0, 0.81, false, 1.0},
      {60, 0.75, 0.65 + (0.81 - 0.65) * 0.5, false, 0.75},
  };
  for (const Case& c : cases) {
    bool bound = false;
    double used = 0;
    EXPECT_NEAR(SocketCoefficient(c.frk, c.lambda, &bound, &used), c.zeta, 1e-12) << c.frk << " " << c.lambda;
    EXPECT_EQ(bound, c.bound) << c.frk << " " << c.lambda;
    EXPECT_DOUBLE_EQ(used, c.lambdaUsed);
  }
}

TEST(FormulaOne, MethodsAndGrades) {
  // Dry-worked: factor 1.2, ψc 0.9; C60 fc 27.5.
  const auto out = ComputeFormulaOne(input(1200, "1800", 10, 7, 0));
  ASSERT_TRUE(out.result);
  const double zeta = 0.95 + (1.065 - 0.95) * 1.0;  // λ 1.5 → row 3 soft
  EXPECT_NEAR(out.result->zetaR, 1.2 * zeta, 1e-12);
  EXPECT_NEAR(out.result->rc, pi * 1200 * 1200 / 4 * 0.9 * 27.5 / 1000, 1e-9);
  EXPECT_NEAR(out.result->hr, 1800, 0);
  const auto bound = ComputeFormulaOne(input(1000, "9.0d", 10));
  ASSERT_TRUE(bound.result);
  EXPECT_TRUE(bound.result->bound);
  EXPECT_DOUBLE_EQ(bound.result->hru, 8000);
  EXPECT_DOUBLE_EQ(bound.result->lambda, 9);
}

TEST(FormulaOne, ValidationInOrder) {
  struct Case { double d; const char* hr; double frk; Field field; const char16_t* message; };
  const Case cases[] = {
      {0, "x", 0, Field::Diameter, u"桩身直径数据有错"},
      {-5, "1.0d", 25, Field::Diameter, u"桩身直径数据有错"},
      {1000, "d", 0, Field::SocketDepth, u"嵌岩深度数据有错"},
      {1000, "ad", 25, Field::SocketDepth, u"嵌岩深度数据有错"},
      {1000, "2.0D", 25, Field::SocketDepth, u"嵌岩深度数据有错"},
      {1000, "-1.0d", 25, Field::SocketDepth, u"嵌岩深度数据有错"},
      {1000, "-100", 25, Field::SocketDepth, u"嵌岩深度数据有错"},
      {1000, "1.0d", 0, Field::RockStrength, u"岩石单轴抗压强度值有错"},
      {1000, "1.0d", -3, Field::RockStrength, u"岩石单轴抗压强度值有错"},
      // Values accepted whose results leave a double: not finite, no input named.
      // π·d²/4 underflows to 0; hr/d = 1500/1e-300 overflows.
      {1e-300, "1.0d", 25, Field::NotFinite, u""},
      {1e-300, "1500", 25, Field::NotFinite, u""},
      // hr = 1e308·1000 mm; π·d²/4 = 7.9e399 mm²; 7.9e5·ζr·1e308 N.
      {1000, "1e308d", 25, Field::NotFinite, u""},
      {1e200, "1.0d", 25, Field::NotFinite, u""},
      {1000, "1.0d", 1e308, Field::NotFinite, u""},
      // Each computes alone (Ra ≈ 2.6e304 and 5.4e8 kN), together 7.9e305·1e10 overflows.
      {1e153, "1.0d", 1e10, Field::NotFinite, u""},
  };
  for (const Case& c : cases) {
    const auto out = ComputeFormulaOne(input(c.d, c.hr, c.frk));
    ASSERT_TRUE(out.failure) << c.hr;
    EXPECT_EQ(out.failure->field, c.field) << c.hr;
    EXPECT_EQ(out.failure->message, QString::fromUtf16(c.message));
  }
}

TEST(FormulaOne, SocketDepthTexts) {
  EXPECT_EQ(ReadSocketDepth("3.0d5")->value, 3.0);  // text after the "d" is ignored
  EXPECT_EQ(ReadSocketDepth("0d")->value, 0.0);
  EXPECT_EQ(ReadSocketDepth("0")->form, DepthForm::Millimetres);
  EXPECT_EQ(ReadSocketDepth("1.5d")->form, DepthForm::MultipleOfD);
  EXPECT_FALSE(ReadSocketDepth(""));
  const auto zero = ComputeFormulaOne(input(1000, "0", 40));
  ASSERT_TRUE(zero.result);
  EXPECT_DOUBLE_EQ(zero.result->zetaR, 0.45);
}

TEST(FormulaOne, RockClasses) {
  EXPECT_EQ(RockHardnessClass(5), "极软岩");
  EXPECT_EQ(RockHardnessClass(15), "软岩");
  EXPECT_EQ(RockHardnessClass(25), "较软岩");
  EXPECT_EQ(RockHardnessClass(60), "较硬岩");
  EXPECT_EQ(RockHardnessClass(60.5), "坚硬岩");
}

// A small pile or rock is computed; one whose capacity every precision shows
// as 0 (Ra < 0.005 kN) is refused as not finite: the engine names no input.
TEST(FormulaOne, TinyInputsLeavingNoCapacityAreRefused) {
  const auto small = ComputeFormulaOne(input(100, "1.0d", 0.5));
  ASSERT_TRUE(small.result);
  EXPECT_GE(small.result->ra, 0.005);
  struct Case {
    double d, frk;
  };
  // Ra = π·1000²/4·ζr·frk/2000 ≈ 0.0039·ζr kN for frk = 1e-8 MPa.
  for (const Case& c : {Case{1e-100, 25.0}, Case{1000.0, 1e-300}, Case{1000.0, 1e-8}}) {
    const auto out = ComputeFormulaOne(input(c.d, "1.0d", c.frk));
    ASSERT_TRUE(out.failure) << c.d << " " << c.frk;
    EXPECT_EQ(out.failure->field, Field::NotFinite) << c.d << " " << c.frk;
  }
}

// The share of Ra left after the down-drag, for Ra near a double's end (a rock
// strength of 1e304 MPa is a finite field value): 100·(Ra−Qgn)/Ra, never INF.
TEST(FormulaOneDowndrag, NetShareStaysFiniteForAHugeRa) {
  struct Case { double ra, qgn, ratio; };
  const Case cases[] = {
      {0x1p1022, 0, 100},
      {0x1p1020, 0x1p1019, 50},
      {0x1p1023, 0x1p1023, 0},
      {800, 200, 75},
  };
  for (const Case& c : cases) EXPECT_EQ(CombineWithLayersTotals(c.ra, c.qgn).ratio, c.ratio) << c.ra;
}

// Near a double's end, by hand: d 1e154, hr 1.0d, frk 25 gives Ap = π/4·1e308
// mm² (π·d·d alone leaves a double) and Qrk = Ap·ζr·frk/1000 =
// 6.25π·ζr·1e305 kN (Ap·ζr·frk alone leaves one too); Rc = Ap·0.7·14.3/1000
// = 2.5025π·1e305 kN; Ap shown as π/4·1e302 m².
TEST(FormulaOne, ACapacityNearADoublesEndDividesFirst) {
  const auto out = ComputeFormulaOne(input(1e154, "1.0d", 25));
  ASSERT_TRUE(out.result);
  const FormulaOneResult& r = *out.result;
  const double zeta = 0.95 + (0.81 - 0.95) / 15 * 10;
  EXPECT_NEAR(r.qrk / (6.25 * pi * zeta * 1e305), 1, 1e-14);
  EXPECT_NEAR(r.ra / (3.125 * pi * zeta * 1e305), 1, 1e-14);
  EXPECT_NEAR(r.rc / (2.5025 * pi * 1e305), 1, 1e-14);
  EXPECT_NEAR(r.ap / (pi / 4 * 1e302), 1, 1e-15);
}
