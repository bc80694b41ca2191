#include "calc/local_foundation/guizhou.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace korvane;
using namespace korvane::local;

namespace {
GuizhouInput input(double d, const QString& hr, double frk, int grade = 1, int method = 1) {
  return {d, ReadSocketDepth(hr), frk, grade, method};
}
constexpr double pi = std::numbers::pi;
}  // namespace

// DBJ 52/T045-2018 clause 8.5.9-3 with the window's defaults: d 1000, hr 1.0d,
// frk 25 (between the soft and hard columns), C30, slurry-supported.
TEST(Guizhou, DefaultPile) {
  const auto out = ComputeGuizhou(input(1000, "1.0d", 25));
  ASSERT_TRUE(out.result);
  const GuizhouResult& r = *out.result;
  EXPECT_NEAR(r.zetaR, 0.95 + (0.81 - 0.95) * 10 / 15, 1e-12);
  EXPECT_NEAR(r.qrk, 16820.61, 0.005);
  EXPECT_DOUBLE_EQ(r.quk, r.qrk);
  EXPECT_NEAR(r.ra, 8410.31, 0.005);
  EXPECT_NEAR(r.rc, 7861.84, 0.005);
  EXPECT_FALSE(r.capped);
  EXPECT_DOUBLE_EQ(r.ratio, 1.0);
  EXPECT_NEAR(r.ap, pi / 4, 1e-12);
  EXPECT_NEAR(r.mu, pi, 1e-12);
  EXPECT_DOUBLE_EQ(r.psiC, 0.7);
  EXPECT_DOUBLE_EQ(r.fc, 14.3);
}

// The code's own method factors: dry-worked 1.2 with ψc 0.7 (not 0.9), underwater 1.0 with 0.6.
TEST(Guizhou, MethodFactorsAreTheCodesOwn) {
  struct Case { double d; const char* hr; double frk; int grade; int method; double zetaR; double ra; double rc; };
  const Case cases[] = {
      {1000, "1.0d", 25, 1, 0, 1.028, 10092.37, 7861.84},
      {1000, "1.0d", 25, 1, 2, 1.028, 10092.37, 7861.84},
      {1000, "6.0d", 40, 1, 0, 1.04 * 1.2, pi * 1e6 / 4 * 1.248 * 40 / 2000, 7861.84},
      {1500, "1.0d", 25, 7, 3, 0.856667, pi * 1500 * 1500 / 4 * 0.856667 * 25 / 2000, 29157.91},
  };
  for (const Case& c : cases) {
    const auto out = ComputeGuizhou(input(c.d, c.hr, c.frk, c.grade, c.method));
    ASSERT_TRUE(out.result) << c.method;
    EXPECT_NEAR(out.result->zetaR, c.zetaR, 1e-6) << c.method;
    EXPECT_NEAR(out.result->ra, c.ra, 0.01) << c.method;
    EXPECT_NEAR(out.result->rc, c.rc, 0.005) << c.method;
  }
}

TEST(Guizhou, TableBoundsAndCapping) {
  struct Case { double d; const char* hr; double frk; double zetaR; bool capped; double ratio; double used; };
  const Case cases[] = {
      {1000, "5.0d", 20, 1.48 - 0.44 * 5 / 15, true, 5, 4},
      {1200, "9000", 10, 1.68, false, 7.5, 7.5},
      {1200, "9700", 10, 1.70, true, 9700.0 / 1200, 8},
      {1000, "8.0d", 10, 1.70, false, 8, 8},
      {1000, "4.0d", 40, 1.04, false, 4, 4},
      {1000, "0d", 10, 0.60, false, 0, 0},
      {1000, "0", 40, 0.45, false, 0, 0},
      {1000, "1.0d", 15, 0.95, false, 1, 1},  // 15 MPa takes the soft column
      {1000, "1.0d", 30, 0.81, false, 1, 1},  // 30 MPa: the medium rule, equal to the hard column
  };
  for (const Case& c : cases) {
    const auto out = ComputeGuizhou(input(c.d, c.hr, c.frk));
    ASSERT_TRUE(out.result) << c.hr;
    EXPECT_NEAR(out.result->zetaR, c.zetaR, 1e-12) << c.hr << " " << c.frk;
    EXPECT_EQ(out.result->capped, c.capped) << c.hr;
    EXPECT_NEAR(out.result->ratio, c.ratio, 1e-12) << c.hr;
    EXPECT_NEAR(out.result->ratioUsed, c.used, 1e-12) << c.hr;
  }
  // frk 20, 5.0d: Ra of the code's worked case.
  EXPECT_NEAR(ComputeGuizhou(input(1000, "5.0d", 20)).result->ra, 10471.98, 0.005);
}

TEST(Guizhou, FirstFailingCheckIsReported) {
  struct Case { double d; const char* hr; double frk; GuizhouField field; const char16_t* message; };
  const Case cases[] = {
      {0, "abc", 0, GuizhouField::Diameter, u"桩身直径数据有错"},
      {-5, "1.0d", 25, GuizhouField::Diameter, u"桩身直径数据有错"},
      {1000, "-1d", 25, GuizhouField::SocketDepth, u"嵌岩深度数据有错"},
      {1000, "-500", 25, GuizhouField::SocketDepth, u"嵌岩深度数据有错"},
      {1000, "xd", 25, GuizhouField::SocketDepth, u"嵌岩深度数据有错"},
      {1000, "1.0D", 25, GuizhouField::SocketDepth, u"嵌岩深度数据有错"},
      {1000, "", 25, GuizhouField::SocketDepth, u"嵌岩深度数据有错"},
      {1000, "1.0d", 0, GuizhouField::RockStrength, u"岩石单轴抗压强度值有错"},
      {1000, "1.0d", -3, GuizhouField::RockStrength, u"岩石单轴抗压强度值有错"},
  };
  for (const Case& c : cases) {
    const auto out = ComputeGuizhou(input(c.d, c.hr, c.frk));
    ASSERT_TRUE(out.failure) << c.hr;
    EXPECT_FALSE(out.result);
    EXPECT_EQ(out.failure->field, c.field) << c.d << " " << c.hr << " " << c.frk;
    EXPECT_EQ(out.failure->message, QString::fromUtf16(c.message));
  }
}

// Values at a double's edges: a diameter or strength that leaves a capacity
// shown as 0 is refused by its own field; one that overflows it is reported as
// not finite, the input at fault left to the window.
TEST(Guizhou, ValuesAtTheEdgesOfADoubleAreRefusedOrNotFinite) {
  struct Case { double d; double frk; GuizhouField field; const char16_t* message; };
  const Case cases[] = {
      {1e-300, 25, GuizhouField::Diameter, u"桩身直径数据有错"},
      {1e308, 25, GuizhouField::NotFinite, u""},
      {1000, 1e-300, GuizhouField::RockStrength, u"岩石单轴抗压强度值有错"},
      {1000, 1e308, GuizhouField::NotFinite, u""},
  };
  for (const Case& c : cases) {
    const auto out = ComputeGuizhou(input(c.d, "1.0d", c.frk));
    ASSERT_TRUE(out.failure) << c.d << " " << c.frk;
    EXPECT_EQ(out.failure->field, c.field) << c.d << " " << c.frk;
    EXPECT_EQ(out.failure->message, QString::fromUtf16(c.message));
  }
  // A socket next to 0 is a socket of ratio 0: computed.
  EXPECT_TRUE(ComputeGuizhou(input(1000, "1e-300", 25)).result);
}

// Near a double's end, by hand: d 1e154, hr 1.0d, frk 25: Ap = π/4·1e308 mm²
// (π·d·d alone leaves a double), Qrk = Ap·ζr·25/1000 = 6.25π·ζr·1e305 kN
// (Ap·ζr·frk alone leaves one too), Rc = Ap·0.7·14.3/1000 = 2.5025π·1e305 kN.
TEST(Guizhou, ACapacityNearADoublesEndDividesFirst) {
  const auto out = ComputeGuizhou(input(1e154, "1.0d", 25));
  ASSERT_TRUE(out.result);
  const double zetaR = 0.95 + (0.81 - 0.95) * 10 / 15;
  EXPECT_NEAR(out.result->qrk / (6.25 * pi * zetaR * 1e305), 1, 1e-14);
  EXPECT_NEAR(out.result->rc / (2.5025 * pi * 1e305), 1, 1e-14);
  EXPECT_NEAR(out.result->ap / (pi / 4 * 1e302), 1, 1e-15);
}
