/*
 * Checks ComputeChongqing2016, and the book entry made from its result, against figures worked out
 * beforehand. The two builders turn a few arguments into a full input, sending the depth text
 * through ReadSocketDepth, so its parsing is exercised along with the formulas. An outcome holds
 * either a result or a failure naming a field and a message, and the tables of cases compare one
 * or the other. Results are in mm, mm² and kN, and a tolerance of 0.005 matches hand values given
 * to two decimals. The last tests push the same inputs to the ends of a double's range.
 */
#include "calc/local_foundation/chongqing2016.h"

#include <gtest/gtest.h>

#include <numbers>

#include "calc/common/units.h"
#include "calc/local_foundation/chongqing2016_book.h"

using namespace korvane;
using namespace korvane::local;

namespace {
constexpr double pi = std::numbers::pi;

// Section and rock input mode are left at ChongqingInput's own defaults, so these tests also
// depend on those being the circle and the frk mode. Method 1 is the slurry-supported pile; 0 and
// 2 choose other factors.
ChongqingInput circleFrk(const QString& hr, double frk, int method = 1, double d = 1000) {
  ChongqingInput in;
  in.first = d;
  in.depth = ReadSocketDepth(hr);
  in.frk = frk;
  in.method = method;
  return in;
}

// The letter a depth may carry follows the section: b, the short side, for a rectangle, and d for
// the circle and the ellipse. A text with the other letter, such as 2.0b for an ellipse, comes out
// as a socket depth failure. A circle has no second size and passes 0.
ChongqingInput fukPile(PileSection section, double first, double second, const QString& hr, double fuk = 24) {
  ChongqingInput in;
  in.section = section;
  in.mode = RockInputMode::Fuk;
  in.first = first;
  in.second = second;
  in.depth = ReadSocketDepth(hr, section == PileSection::Rectangle ? QLatin1Char('b') : QLatin1Char('d'));
  in.fuk = fuk;
  in.method = 0;
  return in;
}
}  // namespace

// DBJ 50-047-2016 clause 8.7.8-6 with the window's defaults: d 1000, hr 1.0d,
// frk 25, slurry-supported, C30.
TEST(Chongqing2016, CircleByFrkDefaults) {
  const auto out = ComputeChongqing2016(circleFrk("1.0d", 25));
  ASSERT_TRUE(out.result);
  const ChongqingResult& r = *out.result;
  // Strength 25 lies 10/15 of the way from 15 to 30, so ζr = 0.95 - 0.14·10/15 = 0.8567. Then Qrk
  // = 785398.16·0.8567·25/1000 = 16820.61 kN, and Ra is half of it, as K is 2. Rc =
  // 785398.16·0.7·14.3/1000 = 7861.84 kN does not depend on the rock.
  EXPECT_NEAR(r.coefficient, 0.95 + (0.81 - 0.95) * 10 / 15, 1e-12);
  EXPECT_NEAR(r.qrk, 16820.61, 0.005);
  EXPECT_NEAR(r.ra, 8410.31, 0.005);
  EXPECT_NEAR(r.rc, 7861.84, 0.005);
  EXPECT_DOUBLE_EQ(r.k, 2);
  EXPECT_NEAR(r.ap, pi * 1e6 / 4, 1e-6);  // mm²
  EXPECT_NEAR(r.mu, pi * 1000, 1e-9);     // mm
  EXPECT_FALSE(r.capped);
}

TEST(Chongqing2016, CircleByFrkMethodsAndBounds) {
  // A ra or rc of -1 means that value is not compared. The used ratio is hr/d after the cap, and
  // the cap depends on the rock: 5.0d at frk 25 is cut to 4, while 6.0d at frk 15 stays whole and
  // 9.0d at frk 12 is cut to 8. Exactly 8.0d is not reported as capped. Method 0 raises the
  // coefficient by 1.2, as in 1.70·1.2 for the 9.0d case.
  struct Case { const char* hr; double frk; int method; double zetaR; double ra; double rc; bool capped; double used; };
  const Case cases[] = {
      {"2.0d", 10, 0, 1.416, 5560.62, -1, false, 2},
      {"3.0d", 45, 2, 1.2, 21205.75, 8984.95, false, 3},
      {"5.0d", 25, 1, 1.48 + (1.04 - 1.48) * 10 / 15, -1, -1, true, 4},
      {"9.0d", 12, 0, 1.70 * 1.2, -1, -1, true, 8},
      {"8.0d", 12, 1, 1.70, -1, -1, false, 8},
      {"6.0d", 15, 1, 1.63, -1, -1, false, 6},
      {"0", 40, 1, 0.45, -1, -1, false, 0},
  };
  for (const Case& c : cases) {
    const auto out = ComputeChongqing2016(circleFrk(c.hr, c.frk, c.method));
    ASSERT_TRUE(out.result) << c.hr;
    EXPECT_NEAR(out.result->coefficient, c.zetaR, 1e-12) << c.hr << " " << c.frk;
    if (c.ra > 0) {
      EXPECT_NEAR(out.result->ra, c.ra, 0.005) << c.hr;
    }
    if (c.rc > 0) {
      EXPECT_NEAR(out.result->rc, c.rc, 0.005) << c.hr;
    }
    EXPECT_EQ(out.result->capped, c.capped) << c.hr;
    EXPECT_DOUBLE_EQ(out.result->ratioUsed, c.used) << c.hr;
  }
  // 1.5d with d 1200 is 1800 mm; text after the letter is ignored.
  EXPECT_DOUBLE_EQ(ComputeChongqing2016(circleFrk("1.5dx", 25, 1, 1200)).result->hr, 1800);
}

TEST(Chongqing2016, ChecksRunInOrderPerSection) {
  struct Case { ChongqingInput in; ChongqingField field; const char16_t* message; };
  // Diameter, depth and strength are all wrong here, yet one failure comes back, the diameter's.
  // This pins the diameter check ahead of the other two.
  ChongqingInput bothBad = circleFrk("abc", 0, 1, 0);
  ChongqingInput frkZero = circleFrk("1.0d", 0);
  // The shape cases sit just outside the limits: 2001/1000 = 2.001 and 199/1000 = 0.199 for the
  // ellipse, 1000/2500 = 0.4 for the rectangle. The limits themselves, c/d of 0.2 and 2.0, are
  // computed in EllipseAndRectangleByFuk.
  const Case cases[] = {
      {bothBad, ChongqingField::First, u"桩身直径数据有错"},
      {circleFrk("-1d", 25), ChongqingField::SocketDepth, u"嵌岩深度数据有错"},
      {circleFrk("1.0D", 25), ChongqingField::SocketDepth, u"嵌岩深度数据有错"},
      {frkZero, ChongqingField::RockStrength, u"岩石单轴抗压强度值有错"},
      {fukPile(PileSection::Circle, 1000, 0, "1.0d", 0), ChongqingField::EndBearing, u"桩端地基极限承载力值有错"},
      {fukPile(PileSection::Ellipse, 1000, 0, "1.0d"), ChongqingField::Second, u"椭圆直段长度数据有错"},
      {fukPile(PileSection::Ellipse, 1000, 2001, "1.0d"), ChongqingField::ShapeRatio, u"超出范围，限制条件0.2≤c/d≤2.0"},
      {fukPile(PileSection::Ellipse, 1000, 199, "1.0d"), ChongqingField::ShapeRatio, u"超出范围，限制条件0.2≤c/d≤2.0"},
      {fukPile(PileSection::Ellipse, 1000, 500, "2.0b"), ChongqingField::SocketDepth, u"嵌岩深度数据有错"},
      {fukPile(PileSection::Ellipse, 1000, 500, "1.0d", 0), ChongqingField::EndBearing, u"桩端地基极限承载力值有错"},
      {fukPile(PileSection::Rectangle, 0, 1000, "1.0b"), ChongqingField::First, u"矩形长边尺寸数据有错"},
      {fukPile(PileSection::Rectangle, 1000, -1, "1.0b"), ChongqingField::Second, u"矩形短边尺寸数据有错"},
      {fukPile(PileSection::Rectangle, 2500, 1000, "1.0b"), ChongqingField::ShapeRatio, u"超出范围，限制条件0.5≤b/a≤1.0"},
      {fukPile(PileSection::Rectangle, 2000, 1000, "2.0d"), ChongqingField::SocketDepth, u"嵌岩深度数据有错"},
  };
  for (const Case& c : cases) {
    const auto out = ComputeChongqing2016(c.in);
    // The cases have no names, so the expected message is printed to tell which one failed.
    ASSERT_TRUE(out.failure) << QString::fromUtf16(c.message).toStdString();
    EXPECT_EQ(out.failure->field, c.field) << QString::fromUtf16(c.message).toStdString();
    EXPECT_EQ(out.failure->message, QString::fromUtf16(c.message));
  }
}

TEST(Chongqing2016, RectangleSidesGoInOrder) {
  TypedNumber a = 1000, b = 2000;
  // The sides are exchanged in place and the return value says whether that happened. A second
  // call finds the longer side already first and returns false.
  EXPECT_TRUE(OrderRectangleSides(a, b));
  EXPECT_EQ(a.value(), 2000);
  EXPECT_EQ(b.value(), 1000);
  EXPECT_FALSE(OrderRectangleSides(a, b));
  TypedNumber s1 = 1000, s2 = 1000;  // equal sides count as exchanged, as the window writes both back
  EXPECT_TRUE(OrderRectangleSides(s1, s2));
}

TEST(Chongqing2016Book, CircleByFrkBlockAndRowWidths) {
  const auto out = ComputeChongqing2016(circleFrk("1.0d", 25));
  ChongqingBookInputs in;
  in.firstText = "1000";
  in.secondText = "0";
  in.hrText = "1.0d";
  in.frk = 25;
  in.methodText = QStringLiteral("泥浆护壁成桩");
  // Precision changes the digits printed, but the columns must stay aligned, so the row keeps one
  // width in all five modes.
  for (int m = 0; m <= 4; ++m) {
    const BookEntry e = ChongqingBookEntry(in, *out.result, 1, PrecisionMode(m), "t");
    EXPECT_EQ(DisplayWidth(e.tableRow), 220) << m;
    EXPECT_EQ(e.textBlock.size(), 52);
    EXPECT_EQ(e.tableHeader.size(), 5);
    EXPECT_EQ(e.tableFooter.size(), 3);
  }
  const BookEntry e = ChongqingBookEntry(in, *out.result, 1, PrecisionMode::Units, "t");
  EXPECT_EQ(e.textBlock[6], QStringLiteral("      桩身嵌岩深度hr:                    1.0d"));  // no unit for a multiple
  EXPECT_TRUE(e.textBlock.contains(QStringLiteral("      安全系数K:                         2.00")));
  // Ra is 8410.31 kN, which this precision prints as 8410 beside a K of 2.00.
  EXPECT_TRUE(e.tableRow.contains(QStringLiteral("  2.00       8410   ")));
}

// Clause 8.7.8-4/5: the embedment coefficient by hr/d on the circle's β row.
TEST(Chongqing2016, CircleByFukBands) {
  const auto defaults = ComputeChongqing2016(fukPile(PileSection::Circle, 1000, 0, "1.0d"));
  ASSERT_TRUE(defaults.result);
  // Here the coefficient is 1.2·β, and K is 3 instead of the 2 used by frk: Ra =
  // 785398.16·1.326·24/1000/3 = 8331.50 kN.
  EXPECT_NEAR(defaults.result->coefficient, 1.326, 1e-12);
  EXPECT_NEAR(defaults.result->ra, 8331.50, 0.005);
  EXPECT_NEAR(defaults.result->rc, 10108.07, 0.005);  // ψc 0.9
  EXPECT_DOUBLE_EQ(defaults.result->k, 3);
  struct Case { const char* hr; double coefficient; bool capped; double used; };
  // A depth without a letter is in mm, so 490 is a ratio of 0.49. The coefficient steps from 1 to
  // 1.2 at exactly 0.5 and is still 1.2 at 0.99; from 1.0 on β takes part. A ratio of exactly 5
  // already counts as capped, unlike 8.0d by frk.
  const Case cases[] = {{"490", 1, false, 0.49},  {"500", 1.2, false, 0.5},  {"990", 1.2, false, 0.99},
                        {"2.5d", 1.515, false, 2.5}, {"5.0d", 1.83, true, 5}, {"6.0d", 1.83, true, 5},
                        {"0", 1, false, 0}};
  for (const Case& c : cases) {
    const auto out = ComputeChongqing2016(fukPile(PileSection::Circle, 1000, 0, c.hr));
    ASSERT_TRUE(out.result) << c.hr;
    EXPECT_NEAR(out.result->coefficient, c.coefficient, 1e-12) << c.hr;
    EXPECT_EQ(out.result->capped, c.capped) << c.hr;
    EXPECT_DOUBLE_EQ(out.result->ratioUsed, c.used) << c.hr;
  }
}

TEST(Chongqing2016, EllipseAndRectangleByFuk) {
  // Each eta is 1.2 times its beta, such as 1.2·1.0885 = 1.3062. A qrk of -1 skips the three
  // capacities of that case.
  struct Case { PileSection section; double first, second; const char* hr; double beta, eta, qrk, ra, rc; bool capped; };
  // A circle of 1000 with a straight part 1000 wide and 500 long between its halves. The two
  // straight edges add 2·500 = 1000 mm to the circle's perimeter.
  const double ellipseArea = pi * 1e6 / 4 + 1000 * 500;
  const Case cases[] = {
      // halfway between the c/d 0.4 and 0.6 columns of row 1
      {PileSection::Ellipse, 1000, 500, "1.0d", 1.0885, 1.3062, 40295.69, 13431.90, 16543.07, false},
      {PileSection::Ellipse, 1000, 2000, "3000", 1.201, 1.4412, -1, -1, -1, false},  // last column alone
      {PileSection::Ellipse, 1000, 200, "1.0d", 1.094, 1.3128, -1, -1, -1, false},   // first column
      {PileSection::Rectangle, 1000, 1000, "1.0b", 1.100, 1.32, 31680, 10560, 12870, false},
      {PileSection::Rectangle, 1000, 1000, "4.5b", 1.45, 1.74, -1, -1, -1, false},
      {PileSection::Rectangle, 1000, 1000, "6.0b", 1.5, 1.8, 43200, 14400, 12870, true},
  };
  for (const Case& c : cases) {
    const auto out = ComputeChongqing2016(fukPile(c.section, c.first, c.second, c.hr));
    ASSERT_TRUE(out.result) << c.hr;
    const ChongqingResult& r = *out.result;
    EXPECT_NEAR(r.beta, c.beta, 1e-12) << c.hr;
    EXPECT_NEAR(r.coefficient, c.eta, 1e-12) << c.hr;
    if (c.qrk > 0) {
      EXPECT_NEAR(r.qrk, c.qrk, 0.005) << c.hr;
      EXPECT_NEAR(r.ra, c.ra, 0.005) << c.hr;
      EXPECT_NEAR(r.rc, c.rc, 0.005) << c.hr;
    }
    EXPECT_EQ(r.capped, c.capped) << c.hr;
  }
  const auto e = ComputeChongqing2016(fukPile(PileSection::Ellipse, 1000, 500, "1.0d"));
  EXPECT_NEAR(e.result->ap, ellipseArea, 1e-6);
  EXPECT_NEAR(e.result->mu, pi * 1000 + 1000, 1e-9);
  EXPECT_DOUBLE_EQ(e.result->shapeRatio, 0.5);
  // The rectangle's depth multiplies the short side: 1.0b of 2000 × 1000 is 1000 mm.
  const auto r = ComputeChongqing2016(fukPile(PileSection::Rectangle, 2000, 1000, "1.0b"));
  EXPECT_DOUBLE_EQ(r.result->hr, 1000);
  EXPECT_DOUBLE_EQ(r.result->ratio, 1);
  EXPECT_DOUBLE_EQ(r.result->shapeRatio, 0.5);
  // The perimeter is 2·(2000 + 1000) mm.
  EXPECT_DOUBLE_EQ(r.result->mu, 6000);
}

// Values at a double's edges: a size or strength that leaves a capacity shown
// as 0 is refused by its own field; one that overflows it is reported as not
// finite, the input at fault left to the window.
TEST(Chongqing2016, ValuesAtTheEdgesOfADoubleAreRefusedOrNotFinite) {
  struct Case {
    ChongqingInput in;
    ChongqingField field;
    const char16_t* message;
  };
  // A diameter of 1e-300 squares to 0 and one of 1e308 to infinity. The rectangles keep b/a at
  // 0.75 and 0.8, within 0.5 to 1.0, so that they pass the shape check and fail on their area
  // instead.
  const Case cases[] = {
      {circleFrk("1.0d", 25, 1, 1e-300), ChongqingField::First, u"桩身直径数据有错"},
      {circleFrk("1.0d", 25, 1, 1e308), ChongqingField::NotFinite, u""},
      {circleFrk("1.0d", 1e-300), ChongqingField::RockStrength, u"岩石单轴抗压强度值有错"},
      {circleFrk("1.0d", 1e308), ChongqingField::NotFinite, u""},
      {fukPile(PileSection::Circle, 1000, 0, "1.0d", 1e-300), ChongqingField::EndBearing, u"桩端地基极限承载力值有错"},
      {fukPile(PileSection::Rectangle, 2e-300, 1.5e-300, "1.0b"), ChongqingField::Second, u"矩形短边尺寸数据有错"},
      {fukPile(PileSection::Rectangle, 1e308, 0.8e308, "1.0b"), ChongqingField::NotFinite, u""},
  };
  for (const Case& c : cases) {
    const ChongqingOutcome out = ComputeChongqing2016(c.in);
    ASSERT_TRUE(out.failure) << QString::fromUtf16(c.message).toStdString();
    EXPECT_EQ(out.failure->field, c.field) << QString::fromUtf16(c.message).toStdString();
    EXPECT_EQ(out.failure->message, QString::fromUtf16(c.message));
  }
  // A socket next to 0 is a socket of ratio 0: computed.
  EXPECT_TRUE(ComputeChongqing2016(circleFrk("1e-300", 25)).result);
}

// Near a double's end, by hand: d 1e154, hr 1.0d, frk 25: Ap = π/4·1e308 mm²
// (π·d·d alone leaves a double), Qrk = Ap·ζr·25/1000 = 6.25π·ζr·1e305 kN, Ra
// = Qrk/2, Rc = Ap·0.7·14.3/1000 = 2.5025π·1e305 kN. In fuk mode a square of
// 1.3e154 (A = 1.69e308 mm²) gives Qrk = A·βr·24/1000.
TEST(Chongqing2016, ACapacityNearADoublesEndDividesFirst) {
  const auto out = ComputeChongqing2016(circleFrk("1.0d", 25, 1, 1e154));
  ASSERT_TRUE(out.result);
  const ChongqingResult& r = *out.result;
  const double zetaR = 0.95 + (0.81 - 0.95) * 10 / 15;
  // Quotients are compared with 1 because a fixed tolerance means nothing for values of this size.
  EXPECT_NEAR(r.ap / (pi / 4 * 1e308), 1, 1e-15);
  EXPECT_NEAR(r.qrk / (6.25 * pi * zetaR * 1e305), 1, 1e-14);
  EXPECT_NEAR(r.ra / (3.125 * pi * zetaR * 1e305), 1, 1e-14);
  EXPECT_NEAR(r.rc / (2.5025 * pi * 1e305), 1, 1e-14);
  // The area of 1.69e308 mm² still fits a double, but multiplying it by 24 before dividing by 1000
  // would overflow.
  const auto square = ComputeChongqing2016(fukPile(PileSection::Rectangle, 1.3e154, 1.3e154, "1.0b"));
  ASSERT_TRUE(square.result);
  EXPECT_NEAR(square.result->qrk / (1.69e305 * square.result->coefficient * 24), 1, 1e-14);
}
