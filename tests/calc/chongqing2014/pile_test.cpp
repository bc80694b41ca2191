/*
 * Checks the Chongqing 2014 pile engine against hand-worked capacities, failure reports, load
 * limits and results near the ends of the double range. Small builders turn a few numbers into a
 * PileInput, ComputePile runs it, and the tests read either the result or the failure from the
 * PileOutcome. The expected numbers are tied to the section, the rock mode, the method and the
 * grade set by the builders, so changing a builder's default shifts many tables at once. Each test
 * builds its own inputs and shares no state with the others.
 */
#include "calc/chongqing2014/pile.h"

#include <gtest/gtest.h>

#include <numbers>

#include "calc/common/number_text.h"
#include "calc/common/precision.h"

using namespace korvane;
using namespace korvane::cq2014;

namespace {
constexpr double pi = std::numbers::pi;

// The defaults matter to the expected numbers: grade 1 goes with 14.3 in Rc and method 1 with 0.7,
// so d 1000 gives 785.398·0.7·14.3 = 7861.84. The fuk value of 24 is filled in even though the
// mode stays as PileInput sets it.
PileInput circle(double d, const QString& hr, double frk, int method = 1, int grade = 1) {
  PileInput in;
  in.section = Section::Circle;
  in.first = d;
  in.depthText = hr;
  in.frk = frk;
  in.fuk = 24;
  in.method = method;
  in.grade = grade;
  return in;
}
// Wraps a finished input, so frk keeps whatever the inner builder gave it. Setting method to 0
// moves the expected Rc from factor 0.7 to 0.9: 785.398·0.9·14.3 = 10108.07 for d 1000.
PileInput fuk(PileInput in, double v = 24) {
  in.mode = RockMode::Fuk;
  in.fuk = v;
  in.method = 0;
  return in;
}
// Starts from circle with method 0, so its Rc rows use 0.9·14.3: an area of 1785398 mm² gives
// 22978.07.
PileInput ellipse(double d, double c, const QString& hr, double frk, bool slope) {
  PileInput in = circle(d, hr, frk, 0);
  in.section = Section::Ellipse;
  in.second = c;
  in.slope = slope;
  return in;
}
PileInput rectangle(double a, double b, const QString& hr, double frk, bool slope) {
  PileInput in = ellipse(a, b, hr, frk, slope);
  in.section = Section::Rectangle;
  return in;
}
// The failure check is non-fatal, so an unexpected failure is reported with its message and a
// default PileResult is returned. The caller's comparisons then run without reading an empty
// optional.
PileResult ok(const PileInput& in) {
  const PileOutcome out = ComputePile(in);
  EXPECT_FALSE(out.failure) << (out.failure ? out.failure->message.toStdString() : "");
  return out.result.value_or(PileResult{});
}
}  // namespace

// Clause 5.3.7 defaults: d 1000, 1.0d, frk 25, slurry-supported, C30.
TEST(Chongqing2014Pile, CircleDefaults) {
  const PileResult r = ok(circle(1000, "1.0d", 25));
  // frk 25 lies ten fifteenths of the way from 15 to 30, so the value falls from 0.95 towards 0.81
  // and comes to 0.856667.
  EXPECT_NEAR(r.zetaR, 0.95 + (0.81 - 0.95) * 10 / 15, 1e-12);
  EXPECT_EQ(FormatFixed(r.coefficient(), 7, 4), "0.8567");
  EXPECT_NEAR(r.qrk, 16820.61, 0.005);
  EXPECT_EQ(r.k, 2);
  EXPECT_EQ(FormatByMode(r.ra, PrecisionMode::TwoDecimals, 7), "8410.31");
  EXPECT_EQ(FormatByMode(r.ra, PrecisionMode::Units, 7), "8410");
  EXPECT_EQ(FormatByMode(r.ra, PrecisionMode::Tens, 7), "8410");
  EXPECT_EQ(FormatByMode(r.ra, PrecisionMode::Hundreds, 7), "8400");
  EXPECT_EQ(FormatByMode(r.rc, PrecisionMode::TwoDecimals, 7), "7861.84");
  EXPECT_EQ(FormatByMode(r.rc, PrecisionMode::Units, 7), "7862");
  EXPECT_EQ(FormatByMode(r.rc, PrecisionMode::Tens, 7), "7860");
  // The units mode rounds 7861.84 up to 7862, but the hundreds mode cuts it to 7800 where rounding
  // would give 7900.
  EXPECT_EQ(FormatByMode(r.rc, PrecisionMode::Hundreds, 7), "7800");
  EXPECT_EQ(r.rockClass, "较软岩");
  EXPECT_NEAR(r.u, pi * 1000, 1e-9);
}

TEST(Chongqing2014Pile, CircleCases) {
  struct Case {
    PileInput in;
    // A negative ra or rc marks a figure the row does not check; the loop compares only positive
    // ones. The column used is the depth ratio after the cap.
    double coefficient, ra, rc, used;
    bool capped;
  };
  // The cap moves with the rock: frk 10 allows a ratio of 8, frk 20 allows 4 and the fuk mode
  // allows 5. A depth of exactly 8000 on d 1000 sits on the limit and is not flagged, while 9000
  // is worked as 8 and flagged.
  const Case cases[] = {
      {circle(1000, "2500", 10, 0), 1.518, 5961.17, -1, 2.5, false},
      {circle(1200, "3000", 40, 2, 3), 1.14, 25786.19, 17281.27, 2.5, false},
      {circle(1000, "9000", 10, 1), 1.70, -1, -1, 8, true},
      {circle(1000, "8000", 10, 1), 1.70, -1, -1, 8, false},
      {circle(1000, "5.0d", 20, 1), 1.48 - 0.44 * 5 / 15, -1, -1, 4, true},
      {circle(1000, "0", 25, 1), 0.5, -1, -1, 0, false},
      {fuk(circle(1000, "300", 0)), 1, 6283.19, 10108.07, 0.3, false},
      {fuk(circle(1000, "700", 0)), 1.2, -1, 10108.07, 0.7, false},
      {fuk(circle(1000, "1.0d", 0)), 1.326, 8331.50, 10108.07, 1, false},
      {fuk(circle(1000, "6000", 0)), 1.83, 11498.23, 10108.07, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in.depthText.toStdString());
    const PileResult r = ok(c.in);
    EXPECT_NEAR(r.coefficient(), c.coefficient, 1e-4);
    if (c.ra > 0) { EXPECT_NEAR(r.ra, c.ra, 0.005); }
    if (c.rc > 0) { EXPECT_NEAR(r.rc, c.rc, 0.005); }
    EXPECT_NEAR(r.ratioUsed, c.used, 1e-9);
    EXPECT_EQ(r.capped, c.capped);
    // The divisor depends on the mode for a circle: 2 by frk and 3 by fuk. With fuk 24 and a depth
    // of 300, Ra = 785.398·1·24/3 = 6283.19.
    EXPECT_EQ(r.k, c.in.mode == RockMode::Frk ? 2 : 3);
  }
}

TEST(Chongqing2014Pile, EllipseCases) {
  struct Case {
    PileInput in;
    double beta, coefficient, ra, rc;
    bool capped;
  };
  // The coefficient is β times the slope factor times 1.2: 1.075·1.1·1.2 = 1.419 at frk 25. The
  // 1.2 is absent at depth 300 and present at 700. In the fuk mode the slope flag has no effect,
  // so 1.075·1.2 = 1.29 even with it on.
  const Case cases[] = {
      {ellipse(1000, 1000, "1.0d", 25, true), 1.075, 1.419, 21112.33, 22978.07, false},
      {ellipse(1000, 1000, "1.0d", 25, false), 1.075, 1.29, 19193.03, 22978.07, false},
      {ellipse(1000, 1000, "1.0d", 10, true), 1.075, 1.548, 9212.65, 22978.07, false},
      {ellipse(1000, 1000, "300", 25, true), 1, 1.1, -1, -1, false},
      {ellipse(1000, 1000, "700", 25, true), 1, 1.32, -1, -1, false},
      {ellipse(1000, 1000, "6000", 40, true), 1.377, 1.81764, 43269.48, -1, true},
      {ellipse(1000, 1000, "6000", 10, true), 1.377, 1.98288, 11800.77, -1, true},
      {fuk(ellipse(1000, 1000, "1.0d", 0, true)), 1.075, 1.29, 18425.31, -1, false},
      {fuk(ellipse(1000, 2000, "2500", 0, false)), 1.1675, 1.401, 31218.74, 35848.07, false},
      {fuk(ellipse(1000, 200, "1500", 0, false)), 1.141, 1.3692, 10793.66, -1, false},
      // Formula two's example: d 1000, c 500, 2.0d, frk 25, no slope box.
      {ellipse(1000, 500, "2.0d", 25, false), 1.177, 1.4124, 15129.14, 16543.07, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in.depthText.toStdString());
    const PileResult r = ok(c.in);
    EXPECT_NEAR(r.beta, c.beta, 1e-9);
    EXPECT_NEAR(r.coefficient(), c.coefficient, 1e-9);
    if (c.ra > 0) { EXPECT_NEAR(r.ra, c.ra, 0.005); }
    if (c.rc > 0) { EXPECT_NEAR(r.rc, c.rc, 0.005); }
    EXPECT_EQ(r.capped, c.capped);
    // Unlike the circle, an ellipse divides by 3 in both rock modes.
    EXPECT_EQ(r.k, 3);
  }
  const PileResult e = ok(ellipse(1000, 1000, "1.0d", 25, true));
  // The area is the circle plus the straight part, π/4·1000² + 1000·1000, and the perimeter is
  // π·1000 + 2·1000.
  EXPECT_NEAR(e.ap, 1785398.16, 0.01);
  EXPECT_NEAR(e.u, 5141.593, 0.001);
  EXPECT_NEAR(e.qrk, 63337.00, 0.005);
}

TEST(Chongqing2014Pile, RectangleCases) {
  struct Case {
    PileInput in;
    double a, b, beta, coefficient, ra, rc;
    bool swapped, capped;
  };
  // Sides given as 800 and 1000 come back as a 1000 and b 800 with swapped set, and give the same
  // capacities as 1000 and 800. Equal sides are also expected to report swapped.
  const Case cases[] = {
      {rectangle(800, 1000, "2.0b", 25, true), 1000, 800, 1.18, 1.5576, 10384.00, 10296.00, true, false},
      {rectangle(800, 1000, "2.0b", 25, false), 1000, 800, 1.18, 1.416, 9440.00, 10296.00, true, false},
      {rectangle(1000, 800, "2.0b", 25, true), 1000, 800, 1.18, 1.5576, 10384.00, 10296.00, false, false},
      {fuk(rectangle(1000, 1000, "6.0b", 0, false)), 1000, 1000, 1.5, 1.8, 14400.00, 12870.00, true, true},
      {fuk(rectangle(1000, 1000, "3000", 0, false)), 1000, 1000, 1.3, 1.56, -1, -1, true, false},
      {rectangle(1000, 1000, "3000", 40, true), 1000, 1000, 1.3, 1.716, 22880.00, -1, true, false},
      {fuk(rectangle(1000, 1000, "4.5b", 0, false)), 1000, 1000, 1.45, 1.74, -1, -1, true, false},
      {fuk(rectangle(1200, 900, "2700", 0, false)), 1200, 900, 1.2625, 1.515, 13089.60, 13899.60, false, false},
      {fuk(rectangle(2000, 1000, "1.0b", 0, false)), 2000, 1000, 1.075, 1.29, 20640.00, -1, false, false},
      {rectangle(1000, 1000, "400", 10, true), 1000, 1000, 1, 1.2, 4000.00, -1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in.depthText.toStdString());
    const PileResult r = ok(c.in);
    EXPECT_EQ(r.a, c.a);
    EXPECT_EQ(r.b, c.b);
    EXPECT_EQ(r.swapped, c.swapped);
    EXPECT_NEAR(r.beta, c.beta, 1e-9);
    EXPECT_NEAR(r.coefficient(), c.coefficient, 1e-9);
    if (c.ra > 0) { EXPECT_NEAR(r.ra, c.ra, 0.005); }
    if (c.rc > 0) { EXPECT_NEAR(r.rc, c.rc, 0.005); }
    EXPECT_EQ(r.capped, c.capped);
  }
  const PileResult r = ok(rectangle(800, 1000, "2.0b", 25, true));
  // The multiplier applies to the shorter side after the sides are ordered: 2.0·800 = 1600, not
  // 2.0·1000.
  EXPECT_EQ(r.hr, 1600);
  EXPECT_EQ(r.ap, 800000);
  EXPECT_EQ(r.u, 3600);
  EXPECT_NEAR(r.qrk, 31152.00, 0.005);
}

TEST(Chongqing2014Pile, FailuresInOrder) {
  struct Case {
    PileInput in;
    Field field;
    const char* message;
  };
  PileInput letters = circle(0, "1.0d", 25);
  // Some rows break two rules at once to fix the order of the checks. A straight part of 190 on d
  // 1000 is out of range at 0.19, yet a depth of -1 is reported first. The depth suffix must suit
  // the section: b fails for a circle and d fails for a rectangle.
  const Case cases[] = {
      {letters, Field::First, "桩身直径数据有错"},
      {circle(1000, "-500", 25), Field::SocketDepth, "嵌岩深度数据有错"},
      {circle(1000, "-1.0d", 25), Field::SocketDepth, "嵌岩深度数据有错"},
      // An unreadable multiplier is reported like a negative one.
      {circle(1000, "d", 25), Field::SocketDepth, "嵌岩深度数据有错"},
      {circle(1000, "xd", 25), Field::SocketDepth, "嵌岩深度数据有错"},
      {circle(1000, "2.0b", 25), Field::SocketDepth, "嵌岩深度数据有错"},
      {circle(1000, "1.0d", 0), Field::Frk, "岩石单轴抗压强度值有错"},
      {fuk(circle(1000, "1.0d", 25), 0), Field::Fuk, "桩端地基极限承载力值有错"},
      {ellipse(1000, 0, "1.0d", 25, false), Field::Second, "椭圆直段长度数据有错"},
      {ellipse(1000, 2010, "1.0d", 25, false), Field::SectionRatio, "超出范围，限制条件0.2≤c/d≤2.0"},
      {ellipse(1000, 190, "-1", 25, false), Field::SocketDepth, "嵌岩深度数据有错"},
      {ellipse(1000, 190, "1.0d", 25, false), Field::SectionRatio, "超出范围，限制条件0.2≤c/d≤2.0"},
      {rectangle(0, 800, "1.0b", 25, false), Field::First, "矩形长边尺寸数据有错"},
      {rectangle(1000, -800, "1.0b", 25, false), Field::Second, "矩形短边尺寸数据有错"},
      {rectangle(2100, 1000, "1.0b", 25, false), Field::SectionRatio, "超出范围，限制条件0.5≤b/a≤1.0"},
      {rectangle(1000, 1000, "1.0d", 25, false), Field::SocketDepth, "嵌岩深度数据有错"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const PileOutcome out = ComputePile(c.in);
    // This must be fatal because the lines below read through the failure.
    ASSERT_TRUE(out.failure);
    EXPECT_FALSE(out.result);
    EXPECT_EQ(out.failure->field, c.field);
    EXPECT_EQ(out.failure->message, QString::fromUtf8(c.message));
  }
  // The sides are ordered before the depth is read, and stay ordered on a failure.
  const PileOutcome out = ComputePile(rectangle(800, 1000, "-1b", 25, false));
  // The ordered sides are read from the outcome itself, since a failed calculation has no result
  // to hold them.
  EXPECT_TRUE(out.swapped);
  EXPECT_EQ(out.a, 1000);
  EXPECT_EQ(out.b, 800);
}

// A capacity that shows as 0, or a value beyond a double, is no result: the
// engine names no input (the window names the one that changed); a tiny value
// whose capacity stays positive is computed.
TEST(Chongqing2014Pile, NoResultNamesNoInput) {
  PileInput square = rectangle(1e-150, 1e-150, "1.0b", 25, false);  // Ap = 1e-300 mm²
  PileInput wide = circle(1e153, "1.0d", 1e10);  // Ap·ζr·frk/1000 ≈ 7.9e305·1e7
  // The inputs reach the message by different routes. The square of a diameter of 1e-300
  // underflows to 0, while a frk of 1e-300 leaves a capacity that is still a positive double but
  // far too small to show. At the other end, 1e308 is itself a double, and only its product with
  // the diameter overflows.
  const PileInput cases[] = {
      circle(1e-300, "1.0d", 25),
      circle(1000, "1.0d", 1e-300),
      fuk(ellipse(1000, 500, "1.0d", 25, false), 1e-300),
      rectangle(1000, 800, "1.0b", 1e-300, false),
      square,
      wide,
      circle(1000, "1e308d", 25),  // hr = 1e311 mm
  };
  for (const PileInput& in : cases) {
    SCOPED_TRACE(in.first);
    const PileOutcome out = ComputePile(in);
    ASSERT_TRUE(out.failure);
    EXPECT_FALSE(out.result);
    EXPECT_EQ(out.failure->field, Field::None);
    EXPECT_EQ(out.failure->message, QStringLiteral("计算结果超出数值范围，请检查输入数据"));
  }
  // frk 0.001: Qrk = 785398·ζr·0.001/1000 stays above 0.
  EXPECT_GT(ok(circle(1000, "1.0d", 0.001)).ra, 0.005);
  // Formula two with the soil on: Ra = (1256.64 + ~0)/2 comes from the soil.
  PileInput side = circle(1000, "1.0d", 1e-300);
  side.qsk = 1256.64;
  side.sideFollows = true;
  EXPECT_NEAR(ok(side).ra, 628.32, 1e-9);
}

TEST(Chongqing2014Pile, FormulaTwoSideResistanceAndLimits) {
  PileInput in = circle(1000, "1.0d", 25);
  in.qsk = 1256.64;
  const PileResult r = ok(in);
  // The side resistance is divided by the same 2 as the tip: 1256.64/2 = 628.32.
  EXPECT_NEAR(r.ra - ok(circle(1000, "1.0d", 25)).ra, 628.32, 1e-9);
  EXPECT_EQ(r.limits.nk, r.ra);
  EXPECT_EQ(r.limits.n, r.rc);
  EXPECT_EQ(r.limits.state, LimitState::Normal);

  struct Case {
    double ra, rc, qgn, nk, n;
    LimitState state;
  };
  // For ra 1000 the rows follow nk = 1500 − qgn, held to at most 1000: a qgn of 600 gives 900. In
  // each row n = rc − 1.2·qgn, so 2000 − 720 = 1280. A limit is abnormal only below 0; the last
  // row has n exactly 0 and stays Normal.
  const Case cases[] = {
      {1000, 2000, 500, 1000, 1400, LimitState::Normal},
      {1000, 2000, 600, 900, 1280, LimitState::Normal},
      {1000, 2000, 1600, -100, 80, LimitState::NkAbnormal},
      {1000, 1000, 900, 600, -80, LimitState::NAbnormal},
      {1000, 1000, 1600, -100, -920, LimitState::BothAbnormal},
      {1000, 1200, 1000, 500, 0, LimitState::Normal},
  };
  for (const Case& c : cases) {
    const LoadLimits l = VerticalLoadLimits(c.ra, c.rc, c.qgn);
    EXPECT_NEAR(l.nk, c.nk, 1e-9);
    EXPECT_NEAR(l.n, c.n, 1e-9);
    EXPECT_EQ(l.state, c.state);
  }
  EXPECT_EQ(LimitStateText(LimitState::NkAbnormal), "[Nk]异常");
  // Negative values are cut towards zero; rounding down would give -1240 and -1300.
  EXPECT_EQ(FormatByMode(-1234.5, PrecisionMode::Tens, 7), "-1230");
  EXPECT_EQ(FormatByMode(-1234.5, PrecisionMode::Hundreds, 7), "-1200");
}

TEST(Chongqing2014Pile, SlopeFactor) {
  // A strength of 15 still belongs to the higher factor, and with the slope off the factor is 1.0
  // at either strength.
  EXPECT_EQ(SlopeFactorAlpha0(true, 15), 1.2);
  EXPECT_EQ(SlopeFactorAlpha0(true, 15.01), 1.1);
  EXPECT_EQ(SlopeFactorAlpha0(false, 10), 1.0);
  EXPECT_EQ(SlopeFactorAlpha0(false, 20), 1.0);
}

// A section near a double's end, by hand: Ap = π/4·(1e153)² = π/4·1e306 mm²,
// hard rock at 1.0d gives ζ 0.81, slurry-supported 1.0, so ζr = 0.81;
// Qrk = Ap/1000·ζr·frk and Ra = Qrk/2, Rc = Ap/1000·0.7·14.3 (C30). Formed as
// ζr·frk·Ap first, the product leaves a double (6.4e308 at frk 1000, 1.8e308
// at frk 283) though Qrk does not.
TEST(Chongqing2014Pile, ACapacityNearADoublesEndDividesTheAreaFirst) {
  struct Case { double frk, qrk; };
  const double ap = pi / 4 * 1e303;  // m²·1000, in kN per MPa
  const Case cases[] = {{1000, ap * 0.81 * 1000}, {283, ap * 0.81 * 283}};
  for (const Case& c : cases) {
    const PileResult r = ok(circle(1e153, "1.0d", c.frk));
    EXPECT_NEAR(r.zetaR, 0.81, 1e-12) << c.frk;
    // The check is on the quotient because an absolute tolerance means nothing for values near
    // 1e305.
    EXPECT_NEAR(r.qrk / c.qrk, 1, 1e-14) << c.frk;
    EXPECT_NEAR(r.ra / (c.qrk / 2), 1, 1e-14) << c.frk;
    EXPECT_NEAR(r.rc / (ap * 0.7 * 14.3), 1, 1e-14) << c.frk;
  }
  // π·1.0125e305 and π·2.8654e304, as the result edits show them.
  EXPECT_EQ(FormatByMode(ok(circle(1e153, "1.0d", 1000)).ra, PrecisionMode::Units, 7), "3.180863E305");
  EXPECT_EQ(FormatByMode(ok(circle(1e153, "1.0d", 283)).ra, PrecisionMode::Units, 7), "9.001841E304");
}

// π/4 before the squares: at d 1e154 the area π/4·1e308 mm² is a double
// though π·d·d is not; Qrk = Ap/1000·0.81·283, Ra = Qrk/2, Rc = Ap/1000·0.7·14.3.
TEST(Chongqing2014Pile, AnAreaNearADoublesEndTakesAQuarterOfPiFirst) {
  const double ap = pi / 4 * 1e305;  // m²·1000
  // The division by 1000 must also come before the other factors here: 7.85e307·0.81·283 would
  // overflow, while Qrk itself is about 1.8e307.
  const PileResult r = ok(circle(1e154, "1.0d", 283));
  EXPECT_NEAR(r.ap / (pi / 4 * 1e308), 1, 1e-15);
  EXPECT_NEAR(r.qrk / (ap * 0.81 * 283), 1, 1e-14);
  EXPECT_NEAR(r.ra / (ap * 0.81 * 283 / 2), 1, 1e-14);
  EXPECT_NEAR(r.rc / (ap * 0.7 * 14.3), 1, 1e-14);
}
