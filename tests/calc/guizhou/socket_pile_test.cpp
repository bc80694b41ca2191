#include "calc/guizhou/socket_pile.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calc/common/number_text.h"

using namespace korvane;
using namespace korvane::guizhou;

namespace {

// A pile as the window reads it: the depth with the section's letter.
SocketPileInput pile(PileSection s, double d, double c, const char* hr, const char* integrity, double frk,
                     int method = 1, int grade = 1, DeqMethod deq = DeqMethod::Area) {
  SocketPileInput in;
  in.section = s;
  in.d = d;
  in.c = c;
  in.depth = ReadSocketDepth(QString::fromUtf8(hr), s == PileSection::Rectangle ? QLatin1Char('b') : QLatin1Char('d'));
  in.integrity = *ReadIntegrity(QString::fromUtf8(integrity));
  in.frk = frk;
  in.method = method;
  in.grade = grade;
  in.deqMethod = deq;
  return in;
}

SocketPileResult ok(const SocketPileInput& in) {
  const SocketPileOutcome out = ComputeSocketPile(in);
  EXPECT_TRUE(out.result.has_value()) << (out.failure ? out.failure->message.toStdString() : "");
  return out.result.value_or(SocketPileResult{});
}

QString refused(const SocketPileInput& in) {
  const SocketPileOutcome out = ComputeSocketPile(in);
  EXPECT_FALSE(out.result.has_value());
  return out.failure ? out.failure->message : QString();
}

}  // namespace

// DBJ 52/T088-2018 5.3.3: the window's defaults, worked by hand. λ 1 in the
// middle band: 0.92 (soft) to 0.72 (hard) at 25 MPa gives 0.786667;
// Qrk = 0.786667·25·π/4·10⁶/1000 = 15446.16, Ra = Qrk/2; Rc = 0.6·14.3·Ap.
TEST(GuizhouSocketPile, DefaultPile) {
  const SocketPileResult r = ok(pile(PileSection::Circle, 1000, 0, "1.0d", "较完整", 25));
  EXPECT_EQ(r.deq, 1000);
  EXPECT_EQ(r.lambda, 1);
  EXPECT_EQ(FormatFixed(r.zeta, 7, 4), "0.7867");
  EXPECT_EQ(FormatFixed(r.qrk, 10, 2), "15446.16");
  EXPECT_EQ(FormatFixed(r.ra, 10, 2), "7723.08");
  EXPECT_EQ(FormatFixed(r.rc, 10, 2), "6738.72");
  EXPECT_EQ(IntegrityMessage(25, r), "较软岩,岩体较完整");
  EXPECT_FALSE(r.exceeds);
}

// Soft rock, 完整, λ 2: 1.18 × 1.15 for dry work; ψc 0.8 below C40, 0.6 from it.
TEST(GuizhouSocketPile, DryWorkedSoftRock) {
  SocketPileInput in = pile(PileSection::Circle, 1000, 0, "2.0d", "完整", 10, 0, 0);
  SocketPileResult r = ok(in);
  EXPECT_NEAR(r.zeta, 1.357, 1e-12);
  EXPECT_EQ(FormatFixed(r.ra, 10, 0), "5329");
  EXPECT_EQ(FormatFixed(r.rc, 10, 0), "7477");
  EXPECT_EQ(r.psiC, 0.8);
  in.grade = 3;
  EXPECT_EQ(ok(in).psiC, 0.6);
  in.grade = 7;
  r = ok(in);
  EXPECT_EQ(r.fc, 27.5);
  EXPECT_EQ(r.psiC, 0.6);
}

TEST(GuizhouSocketPile, TableLookUpByBandAndClass) {
  struct Case {
    double frk, lambda;
    Integrity integrity;
    double kv, want;
  };
  const Case cases[] = {
      {40, 3, Integrity::FracturedByKv, 0.45, 0.675},   // hard, midway between 0.87 and 0.48
      {10, 2, Integrity::FracturedByKv, 0.45, 0.84},    // soft, midway between 1.08 and 0.60
      {10, 6, Integrity::FracturedByKv, 0.55, 1.45},    // the 较完整 value at Kv 0.55
      {10, 7, Integrity::FracturedByKv, 0.55, 1.45},    // and beyond the table
      {10, 7, Integrity::FracturedByKv, 0.35, 0.71},
      {10, 7, Integrity::Intact, 0, 1.63},
      {40, 5, Integrity::Intact, 0, 1.04},
      {20, 5, Integrity::Intact, 0, 1.48 + (1.04 - 1.48) * 5 / 15},  // middle band holds the soft λ-4 value
      {15, 1, Integrity::FairlyIntact, 0, 0.92},        // 15 MPa is soft
      {30, 1, Integrity::FairlyIntact, 0, 0.72},        // 30 MPa reads the hard column through the band
      {30.01, 5, Integrity::FairlyIntact, 0, 0.92},     // hard, capped
      {10, 1.25, Integrity::Intact, 0, (0.95 + 1.065) / 2},
      {10, 0, Integrity::Fractured, 0, 0.0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(IntegritySocketCoefficient(c.frk, c.lambda, c.integrity, c.kv), c.want, 1e-12)
        << c.frk << " " << c.lambda << " " << int(c.integrity) << " " << c.kv;
  }
}

TEST(GuizhouSocketPile, IntegrityIndexBounds) {
  struct Case {
    const char* kv;
    const char* message;  // of the line, or of the refusal
  };
  const Case cases[] = {
      {"0.75", "较硬岩,岩体较完整"},     {"0.7500011", "较硬岩,岩体完整"}, {"0.55", "较硬岩,岩体较破碎"},
      {"0.35", "较硬岩,岩体较破碎"},     {"1", "较硬岩,岩体完整"},
      {"0.3499", "破碎、极破碎岩体不适用嵌岩桩"}, {"0", "较硬岩,岩体完整性指数有错"},
      {"1.01", "较硬岩,岩体完整性指数有错"},
  };
  for (const Case& c : cases) {
    const SocketPileOutcome out = ComputeSocketPile(pile(PileSection::Circle, 1000, 0, "2.0d", c.kv, 40));
    const QString got = out.result ? IntegrityMessage(40, *out.result) : out.failure->message;
    EXPECT_EQ(got, QString::fromUtf8(c.message)) << c.kv;
  }
  // Without a rock class the index message starts with the comma alone.
  EXPECT_EQ(refused(pile(PileSection::Circle, 1000, 0, "2.0d", "1.5", 0)), ",岩体完整性指数有错");
  EXPECT_EQ(refused(pile(PileSection::Circle, 1000, 0, "2.0d", "完整", 0)), "岩石单轴抗压强度值有错");
  EXPECT_FALSE(ReadIntegrity(QStringLiteral("破碎")).has_value());
}

TEST(GuizhouSocketPile, SizesDepthsAndBrokenRock) {
  EXPECT_EQ(refused(pile(PileSection::Circle, 0, 0, "1.0d", "完整", 25)), "桩身直径数据有错");
  EXPECT_EQ(refused(pile(PileSection::Ellipse, 1000, 0, "1.0d", "完整", 25)), "椭圆直段长度数据有错");
  EXPECT_EQ(refused(pile(PileSection::Rectangle, 0, 1000, "1.0b", "完整", 25)), "矩形长边尺寸数据有错");
  EXPECT_EQ(refused(pile(PileSection::Rectangle, 1000, 0, "1.0b", "完整", 25)), "矩形短边尺寸数据有错");
  // Sides too small to bear anything: the smaller as typed, of equal sides the first.
  EXPECT_EQ(refused(pile(PileSection::Rectangle, 1e-300, 1000, "1000", "完整", 25)), "矩形长边尺寸数据有错");
  EXPECT_EQ(refused(pile(PileSection::Rectangle, 1000, 1e-300, "1000", "完整", 25)), "矩形短边尺寸数据有错");
  EXPECT_EQ(refused(pile(PileSection::Rectangle, 1e-300, 1e-300, "1000", "完整", 25)), "矩形长边尺寸数据有错");
  for (const char* hr : {"1.0b", "1.0D", "d", "xd", "-1", "-1.0d"}) {
    EXPECT_EQ(refused(pile(PileSection::Circle, 1000, 0, hr, "完整", 25)), "嵌岩深度数据有错") << hr;
  }
  EXPECT_EQ(refused(pile(PileSection::Rectangle, 1000, 1000, "1.0d", "完整", 25)), "嵌岩深度数据有错");
  EXPECT_EQ(ok(pile(PileSection::Circle, 1000, 0, "1.5dm", "完整", 25)).hr, 1500);
  EXPECT_EQ(ok(pile(PileSection::Circle, 1000, 0, "0", "完整", 25)).zeta, 0.60 + (0.45 - 0.60) * 10 / 15);

  // A rectangle typed short side first is ordered; "1.0b" is the short side.
  SocketPileResult r = ok(pile(PileSection::Rectangle, 1000, 2000, "1.0b", "完整", 25));
  EXPECT_TRUE(r.swapped);
  EXPECT_EQ(r.d, 2000);
  EXPECT_EQ(r.c, 1000);
  EXPECT_EQ(r.hr, 1000);

  EXPECT_EQ(refused(pile(PileSection::Circle, 1000, 0, "999", "较破碎", 25)), "较破碎岩体上嵌入深度小于1m");
  EXPECT_EQ(refused(pile(PileSection::Circle, 1500, 0, "1200", "较破碎", 25)), "较破碎岩体上嵌入深度小于1倍桩径");
  // hr/d = 1 but λ ≈ 0.78: computed, with the hint.
  r = ok(pile(PileSection::Ellipse, 1000, 500, "1.0d", "较破碎", 25));
  EXPECT_TRUE(r.brokenHint);
  EXPECT_FALSE(ok(pile(PileSection::Circle, 1650, 0, "1.0d", "较破碎", 25)).brokenHint);
  EXPECT_TRUE(ok(pile(PileSection::Rectangle, 2000, 1000, "1.0b", "较破碎", 25)).brokenHint);
}

// An ellipse of d 1000 and c 500: Ap = π/4·10⁶ + 5·10⁵ = 1 285 398 mm²,
// μ = 1000π + 1000 = 4141.6 mm, and deq by each of the eight methods.
TEST(GuizhouSocketPile, EquivalentDiameters) {
  const char* want[] = {"1279", "1318", "1546", "1063", "1500", "1000", "1546", "1063"};
  for (int m = 0; m < 8; ++m) {
    const SocketPileResult r = ok(pile(PileSection::Ellipse, 1000, 500, "2.0d", "完整", 25, 1, 1, DeqMethod(m)));
    EXPECT_EQ(FormatFixed(r.deq, 7, 0), want[m]) << m;
    EXPECT_EQ(r.exceeds, m != 0);
    EXPECT_EQ(FormatFixed(r.area, 10, 0), "1285398");
    EXPECT_EQ(FormatFixed(r.perimeter, 10, 1), "4141.6");
  }
  EXPECT_EQ(FormatFixed(ok(pile(PileSection::Rectangle, 1000, 2000, "2.0b", "完整", 25, 1, 1, DeqMethod::MaxGyration)).deq, 7, 0), "2309");
  EXPECT_EQ(FormatFixed(ok(pile(PileSection::Rectangle, 1000, 2000, "2.0b", "完整", 25, 1, 1, DeqMethod::MinGyration)).deq, 7, 0), "1155");
  // A circle ignores the method and is never beyond the code.
  EXPECT_FALSE(ok(pile(PileSection::Circle, 1000, 0, "2.0d", "完整", 25, 1, 1, DeqMethod::Perimeter)).exceeds);
}

// Near a double's end, by hand: the defaults at d 1e154 (ζ 0.786667) give Qrk
// = ζ·25·π/4·1e308/1000 = 6.25π·ζ·1e305 kN, though π·d·d and ζ·frk·Ap alone
// leave a double; Rc = 0.6·14.3·π/4·1e305 kN. An ellipse of d 1.1e154, c
// 5.5e153 by the area's diameter: deq = d·√(1 + 2/π), though 4·A alone leaves a
// double.
TEST(GuizhouSocketPile, ACapacityNearADoublesEndDividesFirst) {
  constexpr double pi = 3.14159265358979323846;
  const SocketPileResult r = ok(pile(PileSection::Circle, 1e154, 0, "1.0d", "较完整", 25));
  const double zeta = 0.92 + (0.72 - 0.92) * 10 / 15;
  EXPECT_NEAR(r.qrk / (6.25 * pi * zeta * 1e305), 1, 1e-14);
  EXPECT_NEAR(r.ra / (3.125 * pi * zeta * 1e305), 1, 1e-14);
  EXPECT_NEAR(r.rc / (0.6 * 14.3 * pi / 4 * 1e305), 1, 1e-14);
  const SocketPileResult e = ok(pile(PileSection::Ellipse, 1.1e154, 5.5e153, "1.0d", "较完整", 25));
  EXPECT_NEAR(e.deq / (1.1e154 * std::sqrt(1 + 2 / pi)), 1, 1e-15);
}
