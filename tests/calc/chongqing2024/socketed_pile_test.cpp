/*
 * Checks the socketed pile calculation against values worked by hand and against the exact lines
 * of its report. Two builders fill an input that the calculation accepts, a test changes the few
 * fields it is about, and a runner hands the input to CalculateSocketedPile and unwraps the
 * result; the refusal tests call the calculation directly and read the failure instead. Tables of
 * cases cover the coefficients ζr, β and ɑmin with their interpolation and depth bounds, followed
 * by capacities, refused fields and numbers near the ends of a double. Each case starts from a
 * freshly built input or a copy, so no test depends on another.
 */
#include "calc/chongqing2024/socketed_pile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

using namespace korvane;
using namespace korvane::cq2024;

namespace {

// Gives an input that passes the checks as it stands, so a test states only what it varies. A
// depth such as "2.0d" is a multiple of the diameter, while a plain "2500" is in millimetres: at
// the default d of 1000 that is hr/d 2.5. The zetaFactor of 1.2 is filled in although the first
// craft does not apply it; a test has to switch the craft to see its effect.
SocketedPileInput circle(double frk, const char* depth, Integrity integrity = Integrity::Intact,
                         Method method = Method::Combined, double d = 1000) {
  SocketedPileInput in;
  in.section = Section::Circle;
  in.d = d;
  in.depth = QString::fromLatin1(depth);
  in.frk = frk;
  in.fuk = 10;
  in.integrity = integrity;
  in.method = method;
  in.craft = QString::fromUtf16(kCraftNames[0]);
  in.zetaFactor = 1.2;
  in.psiC = 0.7;
  return in;
}

// Starts from the circle and overrides it, so psiC and the other defaults are shared. For a
// rectangle, a and b are the sides and land in d and c; for an ellipse they are d and the straight
// length c. The rock is given by fuk, so the hardness comes from the argument h, not from the frk
// of 10 left over from the circle.
SocketedPileInput shaped(Section s, double a, double b, const char* depth, Hardness h, Integrity integrity) {
  SocketedPileInput in = circle(10, depth, integrity, Method::Empirical);
  in.section = s;
  in.d = a;
  in.c = b;
  in.rock = RockMode::Fuk;
  in.fuk = 10;
  in.fukHardness = h;
  in.craft = QString::fromUtf16(kCraftNames[2]);
  return in;
}

// Line by line, so that a failure shows the texts.
void expectLines(const QStringList& actual, const QStringList& expected) {
  // The size check must come first because the loop indexes both lists by the length of the actual
  // one. A fatal assertion leaves only this helper, so the calling test still goes on to its next
  // statement.
  ASSERT_EQ(actual.size(), expected.size());
  for (int i = 0; i < actual.size(); ++i) EXPECT_EQ(actual[i].toStdString(), expected[i].toStdString()) << "line " << i;
}

// A function that returns a value cannot use a fatal assertion, so a refused input is reported
// here with its message and a default result goes back. The comparisons that follow in the test
// then fail too; the first message is the one to read.
SocketedPileResult run(const SocketedPileInput& in) {
  const SocketedPileOutcome o = CalculateSocketedPile(in);
  EXPECT_TRUE(o.result) << (o.failure ? o.failure->message.toStdString() : std::string());
  return o.result.value_or(SocketedPileResult{});
}

}  // namespace

// DBJ 50/T-200-2024 table 4.3.14 (ζr), by hand: between the soft and hard
// columns by frk, along hr/d between rows, the fixed 0.60/0.45 at hr/d 0.
TEST(Cq2024Zeta, CoefficientsByBandAndDepth) {
  // bound says whether the depth ratio was cut to the end of the table, and adopted is the ratio
  // after that cut. The end depends on the rock: soft rock runs to 8, hard rock to 4, and rock
  // between the two stops at 4 as well. For frk 20 at 5000 mm the row for 4 gives 1.48 soft and
  // 1.04 hard, so ζr = 1.48 − 0.44·5/15 = 1.3333.
  struct Case { double frk; Integrity integ; const char* depth; double zeta; bool bound; double adopted; };
  const Case cases[] = {
      {10, Integrity::Intact, "0", 0.60, false, 0},
      {10, Integrity::Intact, "250", 0.70, false, 0.25},
      {10, Integrity::Intact, "2500", 1.265, false, 2.5},
      {10, Integrity::Intact, "3000", 1.35, false, 3},
      {10, Integrity::Intact, "8000", 1.70, false, 8},
      {10, Integrity::Intact, "9300", 1.70, true, 8},
      {40, Integrity::FairlyIntact, "250", 0.625, false, 0.25},
      {40, Integrity::Intact, "4500", 1.04, true, 4},
      {20, Integrity::Intact, "0", 0.55, false, 0},
      {22.5, Integrity::Intact, "1000", 0.88, false, 1},
      {20, Integrity::Intact, "250", 0.65, false, 0.25},
      {25, Integrity::Intact, "2500", 1.0550, false, 2.5},
      {20, Integrity::Intact, "5000", 1.333333, true, 4},
      {10, Integrity::Fractured, "4200", 0.71, true, 4},
      {30, Integrity::Intact, "1000", 0.81, false, 1},
  };
  for (const Case& c : cases) {
    const SocketedPileResult r = run(circle(c.frk, c.depth, c.integ));
    EXPECT_NEAR(r.zetaR, c.zeta, 1e-6) << c.frk << " " << c.depth;
    EXPECT_EQ(r.boundAdopted, c.bound);
    EXPECT_DOUBLE_EQ(r.adoptedDepthRatio, c.adopted);
  }
  // 较破碎, frk 20, hr/d 0.75 (d 2000, so that hr passes 1 m): s 0.50, h 0.36, ζr 0.4533.
  SocketedPileInput f = circle(20, "0.75d", Integrity::Fractured, Method::Combined, 2000);
  // frk 20 lies a third of the way from 15 to 30, so ζr = 0.50 − 0.14/3 = 0.4533.
  EXPECT_NEAR(run(f).zetaR, 0.453333, 1e-6);
}

// With the combined method betaLines carries the ζr table instead of a β table. For frk 25 the
// rock row lies two thirds of the way from the soft to the hard row: 1.18 − 0.28·2/3 = 0.9933 at
// hr/d 2 and 1.35 − 0.35·2/3 = 1.1167 at 3. Their mean is the 1.0550 of the last column.
TEST(Cq2024Zeta, TransitionReportTable) {
  const SocketedPileResult r = run(circle(25, "2.5d"));
  expectLines(r.betaLines, (QStringList{
                             "ZH1   ",
                             "岩体完整程度为完整",
                             "                             ζr线性插值计算                             ",
                             QString(73, '-'),
                             "             嵌岩深径比 hr/d            |   2.00   |   3.00   |   2.50   ",
                             "----------------------------------------|----------|----------|----------",
                             "  极软岩、软岩 (frk≤15MPa)  |   完整   |  1.1800  |  1.3500  |  1.2650  ",
                             "-----------------------------|----------|----------|----------|----------",
                             "  较硬岩、坚硬岩 (frk>30MPa) |   完整   |  0.9000  |  1.0000  |  0.9500  ",
                             "-----------------------------|----------|----------|----------|----------",
                             "      较软岩 (frk=25MPa)     |   完整   |  0.9933  |  1.1167  |  1.0550  ",
                             QString(73, '-'),
                         }));
  const SocketedPileResult b = run(circle(10, "9300"));
  // At a depth on or beyond the last row there is nothing to interpolate along hr/d, so one depth
  // column is left. Soft rock also needs no transition rows, which brings the block down to 8
  // lines, and the note on the adopted bound makes the ninth.
  EXPECT_EQ(b.betaLines.size(), 9);
  EXPECT_EQ(b.betaLines[4], "             嵌岩深径比 hr/d            |   8.00   ");
  EXPECT_EQ(b.betaLines.last(), "  (注：嵌岩深径比hr/d>8,ζr按边界深径比8取值)");
}

// Clause 4.3.14: Qrk = ζr'·frk·Ap, Ra = (Qsk + Qrk)/2.
TEST(Cq2024Capacity, CombinedRaAndLoadLimits) {
  // The arguments are an aggregate filled by position, so a new or reordered member would shift
  // these values without an error wherever the types still convert. Qrk = 1.18·25·785398/1000 =
  // 23169.25 kN, and Ra is half of it since the side resistance is 0.
  const Capacity c = ComputeCapacity({Method::Combined, RockMode::Frk, 1.18, 25, M_PI * 1000 * 1000 / 4, 0, 0,
                                      false, 1.5, 0.7, 1});
  EXPECT_NEAR(c.qrk, 23169.25, 0.005);
  EXPECT_NEAR(c.ra, 11584.62, 0.005);
  EXPECT_EQ(c.k, 2);
  EXPECT_DOUBLE_EQ(c.nk, c.ra);
  EXPECT_NEAR(*c.ratio, c.ra / c.rc, 1e-12);

  // Down-drag: Ra 1000, Ψ 1.5, Rc 5000 (ψc·fc·Ap = 5000).
  auto limits = [](double qgn) {
    // The numbers are chosen to come out round: 1·2000·1000/1000 gives Qrk 2000 and Ra 1000, and
    // dividing 5000 by the 11.9 of the first concrete grade makes Rc exactly 5000.
    return ComputeCapacity({Method::Combined, RockMode::Frk, 1, 2000, 1000, 0, qgn, true, 1.5, 5000.0 / 11.9, 0});
  };
  // Nk is Ψ·Ra − Qgn but no more than Ra: 1500 − 300 = 1200 is held at 1000, while 1500 − 600 =
  // 900 stands. N is Rc − 1.3·Qgn, here 5000 − 390 = 4610 and below 5000 − 780 = 4220. A drag of
  // 5000/1.3 therefore brings N to 0.
  EXPECT_NEAR(limits(300).nk, 1000, 1e-9);
  EXPECT_NEAR(limits(300).n, 4610, 1e-9);
  EXPECT_NEAR(limits(600).nk, 900, 1e-9);
  EXPECT_NEAR(limits(600).n, 4220, 1e-9);
  // [N] of exactly 0 gives no ratio rather than an infinity.
  EXPECT_FALSE(limits(5000 / 1.3).ratio);
}

// The coefficient includes the craft's factor: 1.18·1.2 = 1.416 with the fourth craft and the bare
// 1.18 with the first, although zetaFactor is 1.2 in both runs.
TEST(Cq2024Capacity, CraftFactorEtaAndWarnings) {
  SocketedPileInput in = circle(10, "2.0d");
  in.craft = QString::fromUtf16(kCraftNames[3]);
  EXPECT_NEAR(run(in).coefficient, 1.416, 1e-12);
  in.craft = QString::fromUtf16(kCraftNames[0]);
  EXPECT_NEAR(run(in).coefficient, 1.18, 1e-12);

  // ɑ = max(ɑmin, η): frk 20 on 较完整 rock gives ɑmin 1.3667.
  SocketedPileInput e = circle(20, "2.0d", Integrity::FairlyIntact, Method::Empirical);
  e.etaTicked = true;
  e.eta = 1.6;
  EXPECT_DOUBLE_EQ(run(e).alpha, 1.6);
  e.eta = 1.2;
  EXPECT_NEAR(run(e).alpha, 1.366667, 1e-6);
  EXPECT_EQ(run(e).methodText, "较完整岩石+frk+hr/d>0.5+经验系数法");
  EXPECT_EQ(run(e).psi, 1.25);

  // The pile has a capacity of only a few thousand kN, and a layer that reaches down to −60 drags
  // on it with far more. The warning about the limits then takes the place of the plain rock
  // message that the last check of this test expects from an input without down-drag.
  SocketedPileInput drag = circle(10, "2.0d");
  drag.downdrag = DowndragInput{0, 0, "10", "-0.300", "-0.900", {{"", "-60", "17", "1", "1000"}}};
  const SocketedPileResult w = run(drag);
  EXPECT_TRUE(w.messageRed);
  EXPECT_EQ(w.message, "下拉荷载太大，引发竖向荷载限值异常");
  EXPECT_EQ(run(circle(20, "2.0d", Integrity::FairlyIntact)).message, "较软岩,岩体较完整");
}

// Table 4.3.15 (circular β), the block blank for blank.
TEST(Cq2024Beta, CircularBlockAndBounds) {
  // β at hr/d 2.5 is the mean of its neighbours, (1.742 + 1.894)/2 = 1.818. With the rock given by
  // fuk no ɑ table is looked up: its lines stay empty and ɑmin keeps the neutral value 1.
  SocketedPileInput in = circle(10, "2.5d", Integrity::Intact, Method::Empirical);
  in.rock = RockMode::Fuk;
  in.fukHardness = Hardness::Soft;
  const SocketedPileResult r = run(in);
  EXPECT_NEAR(r.beta, 1.818, 1e-12);
  expectLines(r.betaLines, (QStringList{
                             "ZH1   ",
                             "岩体完整程度为完整",
                             "                              β线性插值计算                             ",
                             "-------------------------------------------------------------------------",
                             "             嵌岩深径比 hr/d            |   2.00   |   3.00   |   2.50   ",
                             "----------------------------------------|----------|----------|----------",
                             "    β    |    软质岩    |     完整     |  1.7420  |  1.8940  |  1.8180  ",
                             "-------------------------------------------------------------------------",
                         }));
  EXPECT_TRUE(r.alphaLines.isEmpty());
  EXPECT_DOUBLE_EQ(r.alphaMin, 1.0);

  // The last depth of the table differs by column: soft intact rock is cut at 6, while the fairly
  // intact hard and the fractured soft columns are cut at 5. At the shallow end β jumps instead of
  // being interpolated: on intact hard rock 0.5d gives 1.2 and 0.499d gives 1.0. A cut depth adds
  // the note, hence 9 lines instead of 8.
  struct Case { Hardness h; Integrity i; const char* depth; double beta; bool bound; double adopted; int lines; };
  const Case cases[] = {
      {Hardness::Hard, Integrity::Intact, "3.0d", 1.736, false, 3, 8},
      {Hardness::Hard, Integrity::FairlyIntact, "3.3d", 1.7774, false, 3.3, 8},
      {Hardness::Soft, Integrity::Intact, "5.5d", 2.3365, false, 5.5, 8},
      {Hardness::Soft, Integrity::Intact, "6.0d", 2.477, false, 6, 8},
      {Hardness::Soft, Integrity::Intact, "7.0d", 2.477, true, 6, 9},
      {Hardness::Hard, Integrity::FairlyIntact, "5.2d", 2.013, true, 5, 9},
      {Hardness::Hard, Integrity::Fractured, "4.2d", 1.7292, false, 4.2, 8},
      {Hardness::Soft, Integrity::Fractured, "8.0d", 1.830, true, 5, 9},
      {Hardness::Hard, Integrity::Intact, "0.5d", 1.2, false, 0.5, 8},
      {Hardness::Hard, Integrity::Intact, "0.499d", 1.0, false, 0.499, 8},
      {Hardness::Hard, Integrity::Fractured, "0.99d", 1.0, false, 0.99, 8},
  };
  for (const Case& c : cases) {
    SocketedPileInput x = in;
    x.fukHardness = c.h;
    x.integrity = c.i;
    x.depth = QString::fromLatin1(c.depth);
    // Fractured rock needs a depth of at least 1 m. The case of 0.99d would be refused at d 1000,
    // where it is 990 mm, but at d 2000 it is 1980 mm and reaches the table.
    x.d = 2000;
    const SocketedPileResult b = run(x);
    EXPECT_NEAR(b.beta, c.beta, 1e-9) << c.depth;
    EXPECT_EQ(b.boundAdopted, c.bound) << c.depth;
    EXPECT_DOUBLE_EQ(b.adoptedDepthRatio, c.adopted) << c.depth;
    EXPECT_EQ(b.betaLines.size(), c.lines) << c.depth;
  }
  // frk 45 (硬质岩) on the frk route and soft fuk: 1.597 and 1.742.
  SocketedPileInput h = circle(45, "2.0d", Integrity::Intact, Method::Empirical);
  EXPECT_NEAR(run(h).beta, 1.597, 1e-12);
  EXPECT_EQ(run(h).alphaLines.size(), 8);
}

// Table 4.3.15 (rectangular β): hr/b 2.4, b/a 0.75 interpolates both ways.
TEST(Cq2024Beta, RectangularBothWays) {
  // The depth counts in the short side, so "2.4b" lies between the columns 2 and 3. Each b/a row
  // is interpolated along the depth first: 1.5440 + 0.4·0.1130 = 1.5892 and 1.5580 + 0.4·0.1180 =
  // 1.6052. The pile's 0.75 is halfway between the two rows, which gives 1.5972.
  const SocketedPileResult r = run(shaped(Section::Rectangle, 2000, 1500, "2.4b", Hardness::Hard, Integrity::Intact));
  EXPECT_NEAR(r.beta, 1.5972, 1e-9);
  EXPECT_DOUBLE_EQ(r.epsilon, 1.1);
  ASSERT_EQ(r.betaLines.size(), 12);
  expectLines(r.betaLines.mid(6, 5),
            (QStringList{"          |          |    b/a = 0.70    |  1.5440  |  1.6570  |  1.5892  ",
                         "          |          |------------------|----------|----------|----------",
                         "  硬质岩  |   完整   |    b/a = 0.80    |  1.5580  |  1.6760  |  1.6052  ",
                         "          |          |------------------|----------|----------|----------",
                         "          |          |    b/a = 0.75    |  1.5510  |  1.6665  |  1.5972  "}));
  // βs = β/ε − 1, Qck = βs·fuk·Ap.
  EXPECT_NEAR(r.betaS, 1.5972 / 1.1 - 1, 1e-9);
  // In numbers, βs = 1.5972/1.1 − 1 = 0.452 and Qck = 0.452·10·3000000/1000 = 13560 kN.
  EXPECT_NEAR(r.qck, r.betaS * 10 * 3e6 / 1000, 1e-6);

  // The line count shows which path was taken: 8 lines with a single b/a row, 12 when a second row
  // and the interpolated one are added with their rules, and one more for the note on a cut depth,
  // so 9 or 13.
  struct Case { double a, b; const char* depth; Hardness h; Integrity i; double beta; double eps; int lines; };
  const Case cases[] = {
      {1000, 1000, "3000", Hardness::Hard, Integrity::Intact, 1.716, 1.1, 8},
      {1250, 1000, "2.0b", Hardness::Hard, Integrity::Intact, 1.558, 1.1, 8},
      {1000, 700, "2.0b", Hardness::Soft, Integrity::Intact, 1.685, 1.2, 12},
      {1250, 1000, "2.5b", Hardness::Soft, Integrity::FairlyIntact, 1.764, 1.2, 8},
      {1000, 600, "5.0b", Hardness::Soft, Integrity::Intact, 2.016, 1.2, 12},
      {1250, 1000, "6.0b", Hardness::Hard, Integrity::Intact, 1.914, 1.1, 9},
      {2000, 1500, "6.0b", Hardness::Soft, Integrity::Fractured, 1.725, 1.0, 13},
      {1000, 1000, "0.49b", Hardness::Soft, Integrity::FairlyIntact, 1.0, 1.0, 8},
      {1000, 1000, "0.5b", Hardness::Soft, Integrity::FairlyIntact, 1.2, 1.0, 8},
      {2000, 1000, "1.0b", Hardness::Hard, Integrity::Fractured, 1.290, 1.0, 8},
  };
  for (const Case& c : cases) {
    const SocketedPileResult b = run(shaped(Section::Rectangle, c.a, c.b, c.depth, c.h, c.i));
    EXPECT_NEAR(b.beta, c.beta, 1e-9) << c.a << "x" << c.b << " " << c.depth;
    EXPECT_DOUBLE_EQ(b.epsilon, c.eps) << c.depth;
    EXPECT_EQ(b.betaLines.size(), c.lines) << c.depth;
  }
  // Both the depth of 2.0b and the ratio 0.80 fall on table entries, so the table row is itself
  // the result and carries a single value.
  const SocketedPileResult exact = run(shaped(Section::Rectangle, 1250, 1000, "2.0b", Hardness::Hard, Integrity::Intact));
  EXPECT_EQ(exact.betaLines[6], "  硬质岩  |   完整   |    b/a = 0.80    |  1.5580  ");
}

// Table 4.3.15 (elliptical β).
TEST(Cq2024Beta, Elliptical) {
  // Unlike the b of a rectangle, the straight length c may exceed d, so the ratio c/d runs past 1
  // here and the sizes are not exchanged. The line counts follow the same pattern as for the
  // rectangle: 8 or 12, plus one for a cut depth.
  struct Case { double d, c; const char* depth; Hardness h; Integrity i; double beta; int lines; bool bound; };
  const Case cases[] = {
      {1000, 400, "2.0d", Hardness::Hard, Integrity::Intact, 1.549, 8, false},
      {1000, 500, "3.0d", Hardness::Soft, Integrity::FairlyIntact, 1.805, 12, false},
      {1000, 1000, "2.5d", Hardness::Hard, Integrity::Intact, 1.569, 8, false},
      {1000, 700, "2.4d", Hardness::Soft, Integrity::Intact, 1.717, 12, false},
      {1000, 600, "2.0d", Hardness::Soft, Integrity::Intact, 1.676, 12, false},
      {1000, 1200, "2.0d", Hardness::Soft, Integrity::Fractured, 1.375, 12, false},
      {1000, 2000, "5.0d", Hardness::Soft, Integrity::Intact, 1.924, 8, false},
      {1000, 800, "6.0d", Hardness::Hard, Integrity::FairlyIntact, 1.837, 9, true},
      {1000, 500, "7.0d", Hardness::Hard, Integrity::Fractured, 1.707, 13, true},
      {1000, 1500, "0.6d", Hardness::Hard, Integrity::Intact, 1.2, 8, false},
  };
  for (const Case& c : cases) {
    const SocketedPileResult b = run(shaped(Section::Ellipse, c.d, c.c, c.depth, c.h, c.i));
    EXPECT_NEAR(b.beta, c.beta, 1e-9) << c.c << " " << c.depth;
    EXPECT_EQ(b.betaLines.size(), c.lines) << c.c << " " << c.depth;
    EXPECT_EQ(b.boundAdopted, c.bound);
  }
  const SocketedPileResult both = run(shaped(Section::Ellipse, 1000, 700, "2.4d", Hardness::Soft, Integrity::Intact));
  EXPECT_EQ(both.betaLines[10], "          |          |    c/d = 0.70    |  1.6710  |  1.7860  |  1.7170  ");
}

// Table 4.3.15 (ɑmin) by frk band.
TEST(Cq2024Alpha, LookUpAndInterpolation) {
  // The bands are closed at their upper end: frk 15 is still soft rock and is looked up directly
  // in 8 lines, whereas 30 still counts as the transition band and prints all 12 although its
  // value equals the hard column. Between them the value is linear: for frk 20 on fairly intact
  // rock, 1.5 − (1.5 − 1.1)·5/15 = 1.3667. last is the start of the pile's own row, the one before
  // the closing rule.
  struct Case { double frk; Integrity i; double alpha; int lines; const char* last; };
  const Case cases[] = {
      {15, Integrity::Intact, 1.7, 8, "软岩 (frk=15MPa)"},
      {30, Integrity::Fractured, 0.7, 12, "较软岩 (frk=30MPa)"},
      {45, Integrity::FairlyIntact, 1.1, 8, "较硬岩 (frk=45MPa)"},
      {20, Integrity::FairlyIntact, 1.366667, 12, "较软岩 (frk=20MPa)"},
      {22.5, Integrity::Intact, 1.5, 12, "较软岩 (frk=22.5MPa)"},
      {3, Integrity::Fractured, 1.1, 8, "极软岩 (frk=3MPa)"},
  };
  for (const Case& c : cases) {
    const SocketedPileResult r = run(circle(c.frk, "2.0d", c.i, Method::Empirical));
    EXPECT_NEAR(r.alphaMin, c.alpha, 1e-6) << c.frk;
    ASSERT_EQ(r.alphaLines.size(), c.lines) << c.frk;
    EXPECT_TRUE(r.alphaLines[c.lines - 2].trimmed().startsWith(QString::fromUtf8(c.last))) << c.frk;
  }
  const SocketedPileResult r = run(circle(20, "2.0d", Integrity::FairlyIntact, Method::Empirical));
  expectLines(r.alphaLines.mid(2, 6),
            (QStringList{"                   α线性插值计算                  ", QString(51, '-'),
                         "              岩体完整程度              |  较完整  ",
                         "----------------------------------------|----------",
                         "        极软岩、软岩 (frk≤15MPa)       |  1.5000  ",
                         "----------------------------------------|----------"}));
}

// Sides entered as 1500 by 2000 are exchanged before the depth is read. "2.0b" therefore means
// twice the short side after the exchange, 3000 mm, and not 4000.
TEST(Cq2024Frame, RectangleSidesExchangeAndDepthRule) {
  const SocketedPileResult r = run(shaped(Section::Rectangle, 1500, 2000, "2.0b", Hardness::Soft, Integrity::Intact));
  EXPECT_TRUE(r.swapped);
  EXPECT_EQ(r.d, 2000);
  EXPECT_EQ(r.c, 1500);
  EXPECT_EQ(r.hr, 3000);
  EXPECT_DOUBLE_EQ(r.shapeRatio, 0.75);
  EXPECT_EQ(r.ap, 3e6);
  EXPECT_EQ(r.u, 7000);
  // Text after the d is not read, so "2.5d3" is 2.5 times the diameter. A depth of zero is
  // accepted; only a negative or unreadable one is refused.
  EXPECT_EQ(run(circle(10, "2.5d3")).hr, 2500);
  EXPECT_EQ(run(circle(10, "0d")).hr, 0);
  // Messages by the rock class, closed at the upper bound.
  EXPECT_EQ(run(circle(5, "1.0d")).rockClass, "极软岩");
  EXPECT_EQ(run(circle(60, "1.0d")).rockClass, "较硬岩");
  EXPECT_EQ(run(circle(60.01, "1.0d")).rockClass, "坚硬岩");
}

// Every refused input names its field; the route gives no capacity.
TEST(Cq2024Frame, FailuresNameTheField) {
  // Each edit spoils an input that would otherwise pass, so the named field can only come from
  // that edit. The rectangles also set the depth to "1.0b", because the default "2.0d" is itself
  // refused on a rectangle. The order of the checks shows in the fractured case 0.4d at d 2000:
  // its 800 mm also miss the 1 m, but the rule of half a diameter is reported. Layers are counted
  // from 1 in the message.
  struct Case { const char* what; std::function<void(SocketedPileInput&)> edit; InputField field; const char16_t* message; };
  const Case cases[] = {
      {"d 0", [](SocketedPileInput& i) { i.d = 0; }, InputField::Diameter, u"桩身直径数据有错"},
      {"ellipse c 0", [](SocketedPileInput& i) { i.section = Section::Ellipse; i.c = 0; }, InputField::SecondSize, u"椭圆直段长度数据有错"},
      {"ellipse c/d", [](SocketedPileInput& i) { i.section = Section::Ellipse; i.c = 190; }, InputField::SecondSize, u"超出范围，限制条件0.2≤c/d≤2.0"},
      {"rect a", [](SocketedPileInput& i) { i.section = Section::Rectangle; i.d = 0; i.c = 1000; i.depth = "1.0b"; }, InputField::Diameter, u"矩形长边尺寸数据有错"},
      {"rect b", [](SocketedPileInput& i) { i.section = Section::Rectangle; i.c = -1; i.depth = "1.0b"; }, InputField::SecondSize, u"矩形短边尺寸数据有错"},
      {"rect b/a", [](SocketedPileInput& i) { i.section = Section::Rectangle; i.d = 3000; i.c = 1400; i.depth = "1.0b"; }, InputField::SecondSize, u"超出范围，限制条件0.5≤b/a≤1.0"},
      {"2.0d on a rectangle", [](SocketedPileInput& i) { i.section = Section::Rectangle; i.c = 800; }, InputField::Depth, u"嵌岩深度数据有错"},
      {"2.0b on a circle", [](SocketedPileInput& i) { i.depth = "2.0b"; }, InputField::Depth, u"嵌岩深度数据有错"},
      {"2.0D", [](SocketedPileInput& i) { i.depth = "2.0D"; }, InputField::Depth, u"嵌岩深度数据有错"},
      {"d alone", [](SocketedPileInput& i) { i.depth = "d"; }, InputField::Depth, u"嵌岩深度数据有错"},
      {"x.5d", [](SocketedPileInput& i) { i.depth = "x.5d"; }, InputField::Depth, u"嵌岩深度数据有错"},
      {"-1d", [](SocketedPileInput& i) { i.depth = "-1d"; }, InputField::Depth, u"嵌岩深度数据有错"},
      {"empty depth", [](SocketedPileInput& i) { i.depth = ""; }, InputField::Depth, u"嵌岩深度数据有错"},
      {"fractured 0.4d", [](SocketedPileInput& i) { i.integrity = Integrity::Fractured; i.d = 2000; i.depth = "0.4d"; }, InputField::Depth, u"较破碎岩体上嵌入深度小于0.5倍桩径"},
      {"fractured 0.8d", [](SocketedPileInput& i) { i.integrity = Integrity::Fractured; i.depth = "0.8d"; }, InputField::Depth, u"较破碎岩体上嵌入深度小于1m"},
      {"frk 0 combined", [](SocketedPileInput& i) { i.frk = 0; }, InputField::Frk, u"岩石单轴抗压强度值有错"},
      {"frk 0 empirical", [](SocketedPileInput& i) { i.frk = 0; i.method = Method::Empirical; }, InputField::Frk, u"岩石单轴抗压强度值有错"},
      {"fuk 0", [](SocketedPileInput& i) { i.rock = RockMode::Fuk; i.method = Method::Empirical; i.fuk = 0; }, InputField::Fuk, u"桩端地基极限承载力值有错"},
      {"psiC 0", [](SocketedPileInput& i) { i.psiC = 0; }, InputField::PsiC, u"成桩工艺系数值有错"},
      {"zeta factor 0", [](SocketedPileInput& i) { i.craft = QString::fromUtf16(kCraftNames[3]); i.zetaFactor = 0; }, InputField::ZetaFactor, u"综合系数的调整系数值有错"},
      {"eta 0", [](SocketedPileInput& i) { i.method = Method::Empirical; i.etaTicked = true; i.eta = 0; }, InputField::Eta, u"地基条件系数有错"},
      {"bad layer", [](SocketedPileInput& i) { i.side = SideResistanceInput{0, 0, {{"10", "40"}, {"x", "40"}}}; }, InputField::SideLayers, u"第2层土厚度数据有错"},
  };
  for (const Case& c : cases) {
    SocketedPileInput in = circle(10, "2.0d");
    c.edit(in);
    const SocketedPileOutcome o = CalculateSocketedPile(in);
    ASSERT_TRUE(o.failure) << c.what;
    EXPECT_FALSE(o.result) << c.what;
    EXPECT_EQ(o.failure->field, c.field) << c.what;
    EXPECT_EQ(o.failure->message, QString::fromUtf16(c.message)) << c.what;
    EXPECT_TRUE(o.failure->notice) << c.what;
  }
  // A zeta factor that does not apply, or an unticked η, is not read.
  SocketedPileInput ok = circle(10, "2.0d");
  ok.zetaFactor = 0;
  ok.eta = -1;
  EXPECT_TRUE(CalculateSocketedPile(ok).result);
}

// Layer tables run on the section's perimeter; their totals enter as shown.
TEST(Cq2024Frame, LayerTablesOnTheSectionPerimeter) {
  SocketedPileInput in = shaped(Section::Rectangle, 2000, 1000, "2.0b", Hardness::Soft, Integrity::Intact);
  in.side = SideResistanceInput{0, 0, {{"10", "40"}}};
  const SocketedPileResult r = run(in);
  // The perimeter is 2·(2 + 1) = 6 m, so Qsk = 6·10·40 = 2400 kN. For the circle below, π·10·40 =
  // 1256.637 enters the calculation already rounded to 1256.64.
  EXPECT_DOUBLE_EQ(r.qsk, 6.0 * 10 * 40);
  SocketedPileInput c = circle(10, "2.0d");
  c.side = SideResistanceInput{0, 0, {{"10.000", "40.00"}}};
  EXPECT_DOUBLE_EQ(run(c).qsk, 1256.64);
}

TEST(Cq2024Frame, SweepSkipsTheReport) {
  SocketedPileOptions o;
  o.skipReport = true;
  const SocketedPileOutcome out = CalculateSocketedPile(circle(25, "2.5d"), o);
  ASSERT_TRUE(out.result);
  EXPECT_TRUE(out.result->betaLines.isEmpty());
  EXPECT_NEAR(out.result->zetaR, 1.055, 1e-12);
}

// Without texts the sweep still takes the soft or hard column by the rock.
TEST(Cq2024Frame, SweepTakesTheHardnessColumnWithoutTexts) {
  SocketedPileOptions o;
  o.skipReport = true;
  SocketedPileInput softFrk = circle(20, "2.0d", Integrity::Intact, Method::Empirical);
  SocketedPileInput hardFrk = circle(40, "2.0d", Integrity::Intact, Method::Empirical);
  // The first two rows take the column from frk, the others from the hardness given with fuk.
  // Checking that the hardness text is empty proves that the choice of column does not go through
  // the text, which a sweep leaves out.
  const struct {
    SocketedPileInput in;
    double beta;
  } cases[] = {
      {softFrk, 1.742},
      {hardFrk, 1.597},
      {shaped(Section::Rectangle, 2000, 1000, "2.0b", Hardness::Soft, Integrity::Intact), 1.656},
      {shaped(Section::Rectangle, 2000, 1000, "2.0b", Hardness::Hard, Integrity::Intact), 1.518},
      {shaped(Section::Ellipse, 1000, 200, "2.0d", Hardness::Soft, Integrity::Intact), 1.711},
  };
  for (const auto& c : cases) {
    const SocketedPileOutcome out = CalculateSocketedPile(c.in, o);
    ASSERT_TRUE(out.result);
    EXPECT_DOUBLE_EQ(out.result->beta, c.beta);
    EXPECT_TRUE(out.result->hardness.isEmpty());
  }
}

// A tiny positive input that makes Ra or Rc show 0 at two decimals, or a
// value beyond a double, is no result: the engine names no input (the window
// names the one that changed); one whose capacities stay visible is computed.
TEST(Cq2024Frame, NoResultNamesNoInput) {
  // These values are positive or well formed, so they pass the checks that refuse a plain 0 and
  // fail only once the capacities have been formed. No single field can be blamed at that point,
  // which is why the failure carries InputField::None and one common message.
  struct Case { const char* what; std::function<void(SocketedPileInput&)> edit; };
  const Case cases[] = {
      {"psiC 1e-300", [](SocketedPileInput& i) { i.psiC = 1e-300; }},
      {"d 1e-300", [](SocketedPileInput& i) { i.d = 1e-300; }},
      {"frk 1e-300", [](SocketedPileInput& i) { i.frk = 1e-300; }},
      {"fuk 1e-300", [](SocketedPileInput& i) { i.rock = RockMode::Fuk; i.method = Method::Empirical; i.fuk = 1e-300; }},
      {"rectangle 1e-200", [](SocketedPileInput& i) { i.section = Section::Rectangle; i.d = i.c = 1e-200; i.depth = "1.0b"; i.method = Method::Empirical; }},
      {"zeta factor 1e-300", [](SocketedPileInput& i) { i.craft = QString::fromUtf16(kCraftNames[3]); i.zetaFactor = 1e-300; }},
      {"1e308d", [](SocketedPileInput& i) { i.depth = "1e308d"; }},
      // Rc = 1e-6·11.9·π·1000²/4/1000 = 0.0093 kN beside Ra = 0.45·frk·Ap/1000
      // = 3.5e304 kN: Nk/N = 3.8e306 is finite, its percentage is not.
      {"psiC 1e-6 with frk 1e302", [](SocketedPileInput& i) { i.psiC = 1e-6; i.frk = 1e302; }},
      // Ap = π/4·1e306 mm², Qrk = Ap·ζr·1e10/1000 beyond a double.
      {"d 1e153 with frk 1e10", [](SocketedPileInput& i) { i.d = 1e153; i.frk = 1e10; }},
      // The mean stress (1e308 + 1e308 + 17·59.7)/2 of the down-drag table.
      {"down-drag load 1e308", [](SocketedPileInput& i) {
         i.downdrag = DowndragInput{0, 0, "1e308", "-0.300", "-0.900", {{"", "-60", "17", "1", "1000"}}};
       }},
  };
  for (const Case& c : cases) {
    SocketedPileInput in = circle(10, "2.0d");
    c.edit(in);
    const SocketedPileOutcome o = CalculateSocketedPile(in);
    ASSERT_TRUE(o.failure) << c.what;
    EXPECT_EQ(o.failure->field, InputField::None) << c.what;
    EXPECT_EQ(o.failure->message, QStringLiteral("计算结果超出数值范围，请检查输入数据")) << c.what;
  }
  // Rc = 1e-6·11.9·π·1000²/4/1000 = 0.0093 kN shows 0.01: left as computed.
  SocketedPileInput small = circle(10, "2.0d");
  small.psiC = 1e-6;
  const SocketedPileResult r = run(small);
  EXPECT_NEAR(r.rc, 1e-6 * 11.9 * std::numbers::pi / 4 * 1000, 1e-9);
  // The ratio is large but still a number: Ra 4633.85 over Rc 0.0093 is about 4.96e5, so the pile
  // keeps its result.
  ASSERT_TRUE(r.ratio);
  EXPECT_TRUE(std::isfinite(*r.ratio));
  // A combination the code refuses keeps its own message.
  SocketedPileInput fractured = circle(10, "0.8d", Integrity::Fractured);
  EXPECT_EQ(CalculateSocketedPile(fractured).failure->field, InputField::Depth);
}

// A section near a double's end, by hand: Ap = π/4·1e306 mm², hard rock at
// 1.0d gives ζr 0.81 and the mechanical craft 1.0; Qrk = Ap/1000·ζr·frk,
// Ra = Qrk/2, Rc = Ap/1000·ψc·fc = Ap/1000·0.7·11.9 (C25). Formed as
// ζr·frk·Ap first, the product leaves a double though Qrk does not.
TEST(Cq2024Capacity, ACapacityNearADoublesEndDividesTheAreaFirst) {
  const double ap = M_PI / 4 * 1e303;  // m²·1000, in kN per MPa
  // 283 is the first whole frk at which the undivided product fails: 0.81·283·7.854e305 is about
  // 1.8004e308, just past the largest double of about 1.7977e308, while 282 would still fit. 1000
  // lies well beyond it.
  for (double frk : {1000.0, 283.0}) {
    const SocketedPileResult r = run(circle(frk, "1.0d", Integrity::Intact, Method::Combined, 1e153));
    EXPECT_NEAR(r.coefficient, 0.81, 1e-12) << frk;
    // At this size an absolute tolerance would mean nothing, so the quotient is compared with 1.
    EXPECT_NEAR(r.qrk / (ap * 0.81 * frk), 1, 1e-14) << frk;
    EXPECT_NEAR(r.ra / (ap * 0.81 * frk / 2), 1, 1e-14) << frk;
    EXPECT_NEAR(r.rc / (ap * 0.7 * 11.9), 1, 1e-14) << frk;
  }
  // The split method divides its side share alike: Qrs = u/1000·hr·ζs·frk
  // stays finite where u·hr·ζs·frk would not.
  SocketedPileInput split = circle(1000, "1.0d", Integrity::Intact, Method::Split, 1e153);
  const SocketedPileResult s = run(split);
  EXPECT_TRUE(std::isfinite(s.qrs));
  // M_PI·1e150 is the perimeter divided by 1000. The adjusted ζs is taken from the result itself,
  // so this checks the order of the products and not the value of the coefficient.
  EXPECT_NEAR(s.qrs / (M_PI * 1e150 * 1e153 * s.zetaSAdjusted * 1000), 1, 1e-14);
}

// π/4 before the squares: at d 1e154 the area π/4·1e308 mm² is a double
// though π·d·d is not; Qrk = Ap/1000·0.81·frk, Rc = Ap/1000·0.7·11.9.
TEST(Cq2024Capacity, AnAreaNearADoublesEndTakesAQuarterOfPiFirst) {
  const double ap = M_PI / 4 * 1e305;  // m²·1000
  const SocketedPileResult r = run(circle(283, "1.0d", Integrity::Intact, Method::Combined, 1e154));
  EXPECT_NEAR(r.ap / (M_PI / 4 * 1e308), 1, 1e-15);
  EXPECT_NEAR(r.qrk / (ap * 0.81 * 283), 1, 1e-14);
  EXPECT_NEAR(r.rc / (ap * 0.7 * 11.9), 1, 1e-14);
  // The ellipse is the circle of diameter d plus a straight part of d·c = 1e154·3e153 = 3e307 mm².
  // The comparison is exact, so the area has to be formed as this same sum of the two parts.
  EXPECT_EQ(SectionArea(Section::Ellipse, 1e154, 3e153), r.ap + 3e307);
}
