// The research mode of the DBJ 50/T-200-2024 engine: integrity typed as Kv,
// the split method (ζs) and the five interpolations beyond the standard.
// Expected values are the code's tables worked by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "calc/chongqing2024/socketed_pile.h"

using namespace korvane;
using namespace korvane::cq2024;

namespace {

// Defaults are the worked round pile, so a test sets just the fields it varies.
// InterpolationBlocks fills the struct by position, so moving or inserting a field shifts the
// values there, and swapped doubles such as d and c would still compile.
struct Pile {
  Section section = Section::Circle;
  // Both are in mm. c stays 0 for a circle; a rectangle's depth ratio is taken over c and an
  // ellipse's over d, so hr 7000 on a 1500 by 1000 rectangle is 7.00 while hr 2500 on a 1000 by
  // 500 ellipse is 2.50.
  double d = 1000, c = 0;
  // Kept as typed text so that the engine's own parsing is exercised: a bare number is mm. The
  // pointer is borrowed, so the text must live until input() has built its QString.
  const char* depth = "2000";
  // In MPa. The value picks the rock band: up to 15 the soft column, above 30 the hard one, and
  // 较软岩 between them, where a coefficient may be interpolated by frk.
  double frk = 10;
  const char* integrity = "完整";  // a class name, else a Kv text
  Method method = Method::Empirical;
  ResearchFlags research{};
};

SocketedPileInput input(const Pile& p) {
  SocketedPileInput in;
  in.section = p.section;
  in.d = p.d;
  in.c = p.c;
  in.depth = QString::fromLatin1(p.depth);
  in.frk = p.frk;
  const QString word = QString::fromUtf8(p.integrity);
  // The class names are matched exactly and anything else goes on as Kv text. A misspelt class
  // name is therefore not caught here; it reaches the engine as a Kv that can't be read.
  if (word == QStringLiteral("完整")) in.integrity = Integrity::Intact;
  else if (word == QStringLiteral("较完整")) in.integrity = Integrity::FairlyIntact;
  else if (word == QStringLiteral("较破碎")) in.integrity = Integrity::Fractured;
  else in.kvText = word;
  in.method = p.method;
  in.research = p.research;
  in.craft = QString::fromUtf16(kCraftNames[0]);
  in.psiC = 0.7;
  in.grade = 1;
  return in;
}

// Runs the engine in research mode for a pile that must succeed. Tests that expect a failure call
// CalculateSocketedPile themselves, since a failure here counts as a test failure.
SocketedPileResult run(const Pile& p, bool report = false) {
  SocketedPileOptions o;
  o.research = true;
  // Number tables do without the report texts. A test that reads memo lines or words from the
  // result has to pass report = true.
  o.skipReport = !report;
  const SocketedPileOutcome out = CalculateSocketedPile(input(p), o);
  // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and can't be used
  // in a function that returns a result. The engine's message goes into the log, and the default
  // result below lets the caller go on.
  EXPECT_TRUE(out.result) << (out.failure ? out.failure->message.toStdString() : std::string());
  return out.result.value_or(SocketedPileResult{});
}

// Names the five switches in the order ResearchFlags is filled. All are bool, so two swapped
// arguments compile and turn on the wrong interpolation.
ResearchFlags flags(bool zetaKv, bool zetaSFrk, bool alphaKv, bool betaKv, bool betaFrk) {
  return {zetaKv, zetaSFrk, alphaKv, betaKv, betaFrk};
}
const ResearchFlags kAll = flags(true, true, true, true, true);

}  // namespace

// The worked round pile: d 1000, hr 2000, frk 10, 完整, ψc 0.70, C30.
TEST(Cq2024Research, CombinedAndSplitWorkedPile) {
  Pile p;
  p.method = Method::Combined;
  const SocketedPileResult c = run(p);
  // Under Combined the coefficient is ζr, here the soft rock value at hr/d = 2000/1000 = 2.
  EXPECT_DOUBLE_EQ(c.coefficient, 1.18);
  EXPECT_NEAR(c.qrk, 9267.70, 0.005);  // 1.18·10·π·1000²/4 /1000
  EXPECT_NEAR(c.ra, 4633.85, 0.005);
  EXPECT_NEAR(c.rc, 7861.84, 0.005);   // 0.7·14.3·785398.16/1000
  // The ratio is Ra over Rc, about 0.589 here.
  EXPECT_NEAR(*c.ratio, 4633.85 / 7861.84, 1e-6);
  EXPECT_FALSE(ResultRestsOnResearch(c));

  // Splitting leaves the total alone: Qrk still comes from ζr, ζs gives the side share Qrs, and
  // Qrp is what remains, 9267.70 − 3518.58 = 5749.12 kN.
  p.method = Method::Split;
  const SocketedPileResult s = run(p);
  // The coefficient field changes meaning with the method: it is ζs under Split, while ζr stays
  // readable in zetaR.
  EXPECT_DOUBLE_EQ(s.coefficient, 0.056);
  EXPECT_DOUBLE_EQ(s.zetaR, 1.18);
  EXPECT_NEAR(s.qrs, 3518.58, 0.005);  // 0.056·10·π·1000·2000/1000
  // The tolerance is wider because both operands are rounded: the unrounded difference is
  // 5749.1146, which is 0.0054 away from 5749.12 and would miss a limit of 0.005.
  EXPECT_NEAR(s.qrp, 9267.70 - 3518.58, 0.01);
  EXPECT_NEAR(s.qrk, 9267.70, 0.005);
  // For a round pile the share reduces to 4·ζs·(hr/d)/ζr = 4·0.056·2/1.18 = 0.37966, free of frk
  // and d.
  EXPECT_NEAR(*s.qrsShare, 0.37966, 0.00001);
  EXPECT_NEAR(s.ra, 4633.85, 0.005);
  // k is the divisor from Qrk to Ra: 9267.70/2 = 4633.85.
  EXPECT_EQ(s.k, 2);
  EXPECT_EQ(s.psi, 1.5);

  // The craft factor scales ζs as it scales ζr, and is refused at 0 as there.
  {
    SocketedPileInput zero = input(p);
    zero.craft = QString::fromUtf16(kCraftNames[3]);
    zero.zetaFactor = 0;
    const SocketedPileOutcome refused = CalculateSocketedPile(zero);
    ASSERT_TRUE(refused.failure);
    EXPECT_EQ(refused.failure->field, InputField::ZetaFactor);
  }
  SocketedPileInput in = input(p);
  in.craft = QString::fromUtf16(kCraftNames[2]);
  // ζs becomes 0.056·1.2 = 0.0672, and Qrs grows in proportion to about 4222.30 kN.
  in.zetaFactor = 1.2;
  const SocketedPileResult f = *CalculateSocketedPile(in).result;
  EXPECT_NEAR(f.coefficient, 0.0672, 1e-12);
  // Scaling the rounded 3518.58 by 1.2 scales its rounding error too, up to 0.006, hence 0.01 here
  // and not 0.005.
  EXPECT_NEAR(f.qrs, 3518.58 * 1.2, 0.01);
}

// Checks one coefficient per row, ζr through Combined or ζs through Split, together with the
// interpolations that took part and the depth ratio left after capping.
TEST(Cq2024Research, ZetaRAndZetaSByBandPartAndOption) {
  struct Case {
    double frk;
    const char* integrity;
    double d;
    const char* depth;
    // True reads ζs through Split, false reads ζr through Combined.
    bool side;
    ResearchFlags research;
    double zeta;
    // What the engine must report as applied, which can be less than the row requests: hr 800 on d
    // 2000 asks for ζs-frk, but ζs is 0 there and nothing is interpolated.
    bool zetaKv, zetaSFrk;
    // The ratio after the bound. hr 6000 on d 1000 is 6, cut to 4 for ζr in the 较软岩 band; hr 10000
    // is 10, cut to 8 for ζs.
    double adoptedRatio;
  };
  const ResearchFlags none{};
  const ResearchFlags zKv = flags(true, false, false, false, false);
  const ResearchFlags sFrk = flags(false, true, false, false, false);
  // The sums in the rows show the interpolation. frk 16 lies 1/15 of the way from 15 to 30, so ζr
  // at 4 is 1.48 − (1.48 − 1.04)/15. Kv 0.45 is halfway between 0.35 and 0.55, so ζr at 2 is (0.60
  // + 1.18)/2 = 0.89. At Kv 0.55 the result equals the better column, 1.18, and still counts as
  // interpolated. Without ζ-Kv, a Kv of 0.45 takes the broken column, 0.60.
  const Case cases[] = {
      // ζr, 完整/较完整 rock: constants at hr/d 0 (0.45 for hard rock), rows, cap at 4 in the 较软岩 band.
      {10, "完整", 1000, "0", false, none, 0.60, false, false, 0},
      {10, "完整", 1000, "250", false, none, 0.70, false, false, 0.25},
      {10, "完整", 1000, "750", false, none, 0.875, false, false, 0.75},
      {40, "较完整", 1000, "0", false, none, 0.45, false, false, 0},
      {40, "较完整", 1000, "250", false, none, 0.55, false, false, 0.25},
      {22.5, "完整", 1000, "0", false, none, 0.525, false, false, 0},
      {16, "完整", 1000, "6000", false, none, 1.48 - 0.44 / 15, false, false, 4},
      // 较破碎 rock: the broken column, or by Kv between 0.55 and 0.35 under ζ-Kv.
      {10, "较破碎", 2000, "1500", false, none, 0.50, false, false, 0.75},
      {22.5, "较破碎", 2000, "1500", false, none, 0.43, false, false, 0.75},
      {10, "0.45", 1000, "2000", false, zKv, 0.89, true, false, 2},
      {10, "0.45", 2000, "1000", false, zKv, 0.625, true, false, 0.5},
      {10, "0.45", 1000, "2000", false, none, 0.60, false, false, 2},
      {10, "0.55", 1000, "2000", false, zKv, 1.18, true, false, 2},
      // ζs: short sockets and shallow ratios give 0; 较软岩 by frk only under ζs-frk.
      {10, "完整", 1000, "400", true, none, 0, false, false, 0.4},
      {10, "完整", 2000, "800", true, sFrk, 0, false, false, 0.4},
      {10, "完整", 1000, "500", true, none, 0.052, false, false, 0.5},
      {10, "完整", 1000, "1500", true, none, 0.056, false, false, 1.5},
      {10, "完整", 1000, "2500", true, none, 0.055, false, false, 2.5},
      {10, "完整", 1000, "10000", true, none, 0.040, false, false, 8},
      {22.5, "完整", 1000, "2000", true, none, 0.056, false, false, 2},
      {22.5, "完整", 1000, "2000", true, sFrk, 0.053, false, true, 2},
      {40, "较破碎", 1000, "3000", true, none, 0.022, false, false, 3},
      {10, "0.45", 2000, "1000", true, zKv, 0.0385, true, false, 0.5},
      {20, "0.45", 1000, "1000", true, flags(true, true, false, false, false), 0.0425 - 0.004 / 3, true, true, 1},
  };
  for (const Case& c : cases) {
    Pile p;
    p.frk = c.frk;
    p.integrity = c.integrity;
    p.d = c.d;
    p.depth = c.depth;
    p.method = c.side ? Method::Split : Method::Combined;
    p.research = c.research;
    const SocketedPileResult r = run(p);
    SCOPED_TRACE(std::string(c.integrity) + " frk " + std::to_string(c.frk) + " hr " + c.depth);
    // The expected values are exact arithmetic on table entries, so the tolerance only has to
    // absorb floating-point noise.
    EXPECT_NEAR(c.side ? r.zetaS : r.zetaR, c.zeta, 1e-12);
    EXPECT_EQ(r.researchApplied.zetaKv, c.zetaKv);
    EXPECT_EQ(r.researchApplied.zetaSFrk, c.zetaSFrk);
    EXPECT_DOUBLE_EQ(r.adoptedDepthRatio, c.adoptedRatio);
    // The rows request no more than the two ζ options, so these two flags decide whether the
    // result rests on research.
    EXPECT_EQ(ResultRestsOnResearch(r), c.zetaKv || c.zetaSFrk);
  }
}

// ζs reads its own bound: with 较软岩 rock ζr stops at 4 and sets the depth
// that Qrs uses; ζs at 6 from the soft column keeps it, at 9 it sets 8·d.
TEST(Cq2024Research, SplitAdoptedDepth) {
  Pile p;
  // 20 MPa is in the 较软岩 band, where ζr stops at hr/d 4; with ζs-frk off, ζs is read from the soft
  // column, whose bound is 8.
  p.frk = 20;
  p.method = Method::Split;
  p.depth = "6000";
  SocketedPileResult r = run(p);
  // ζs is read at the real ratio 6, although the depth multiplied into Qrs is cut to 4·d.
  EXPECT_DOUBLE_EQ(r.zetaS, 0.045);
  EXPECT_DOUBLE_EQ(r.adoptedDepth, 4000);
  // MPa times mm² gives N, and the division by 1000 gives kN: 0.045·20·π·1000·4000/1000 is about
  // 11309.7 kN.
  EXPECT_NEAR(r.qrs, 0.045 * 20 * M_PI * 1000 * 4000 / 1000, 1e-6);
  // A ratio of 9 passes the ζs bound as well, so ζs is read at 8 and its 8·d replaces the 4·d set
  // by ζr.
  p.depth = "9000";
  r = run(p);
  EXPECT_DOUBLE_EQ(r.zetaS, 0.040);
  EXPECT_DOUBLE_EQ(r.adoptedDepth, 8000);
  EXPECT_DOUBLE_EQ(r.adoptedDepthRatio, 8);
  EXPECT_TRUE(r.boundAdopted);
}

// Covers β for the three sections, with the β options off, alone and together, and checks that an
// option is reported just where it changed how β was found.
TEST(Cq2024Research, BetaByVariantSectionAndOption) {
  struct Case {
    Section section;
    double c;
    double frk;
    const char* integrity;
    const char* depth;
    ResearchFlags research;
    double beta;
    bool betaKv, betaFrk;
  };
  const ResearchFlags none{};
  const ResearchFlags bKv = flags(false, false, false, true, false);
  const ResearchFlags bFrk = flags(false, false, false, false, true);
  const ResearchFlags both = flags(false, false, false, true, true);
  // Round pile at 2.5, soft rock: 1.818 for 较完整 and 1.515 for 较破碎, so Kv 0.45 gives their mean,
  // 1.6665. With frk 20 the 较完整 value first drops a third of the way to the hard 1.6665, giving
  // 1.7675, and the Kv mean is then (1.7675 + 1.515)/2 = 1.64125. frk 15 still belongs to the soft
  // band and is not interpolated; frk 30 is interpolated, though it lands on the hard value.
  const Case cases[] = {
      // Round piles.
      {Section::Circle, 0, 10, "较完整", "2500", none, 1.818, false, false},
      {Section::Circle, 0, 10, "0.45", "2500", bKv, 1.6665, true, false},
      {Section::Circle, 0, 10, "0.45", "2000", bKv, 1.597, true, false},
      {Section::Circle, 0, 10, "0.45", "2500", none, 1.515, false, false},
      {Section::Circle, 0, 20, "完整", "2500", bFrk, 1.7675, false, true},
      {Section::Circle, 0, 15, "完整", "2500", bFrk, 1.818, false, false},
      {Section::Circle, 0, 30, "完整", "2500", bFrk, 1.6665, false, true},
      {Section::Circle, 0, 20, "0.45", "2500", both, 1.64125, true, true},
      {Section::Circle, 0, 20, "0.45", "1000", both, 1.326, false, false},  // cleared at ratio 1
      {Section::Circle, 0, 10, "完整", "5500", none, 2.3365, false, false},
      {Section::Circle, 0, 40, "完整", "5500", none, 2.013, false, false},
      {Section::Circle, 0, 10, "完整", "7000", none, 2.477, false, false},
      {Section::Circle, 0, 10, "0.45", "7000", bKv, (2.196 + 1.830) / 2, true, false},
      {Section::Circle, 0, 10, "完整", "500", bFrk, 1.2, false, false},
      // Elliptical piles (c/d in the second field).
      {Section::Ellipse, 500, 40, "完整", "2500", none, 1.5985, false, false},
      {Section::Ellipse, 500, 40, "0.45", "2500", bKv, 1.526, true, false},
      {Section::Ellipse, 800, 10, "0.45", "3000", bKv, 1.630, true, false},
      {Section::Ellipse, 800, 10, "0.45", "3000", none, 1.482, false, false},
      {Section::Ellipse, 400, 22.5, "完整", "2000", bFrk, 1.62, false, true},
      {Section::Ellipse, 1000, 40, "0.45", "3000", both, 1.545, true, false},
      {Section::Ellipse, 1300, 10, "较破碎", "3500", none, 1.503, false, false},
      {Section::Ellipse, 1000, 40, "完整", "6000", none, 1.818, false, false},
      {Section::Ellipse, 1100, 10, "完整", "6000", none, 1.974, false, false},
      {Section::Ellipse, 200, 20, "0.45", "1000", both, 1.313, false, false},
      // Rectangles (the short side in the second field; square at b/a 1).
      {Section::Rectangle, 1000, 40, "完整", "4000", none, 1.848, false, false},
      {Section::Rectangle, 1000, 20, "完整", "4000", bFrk, 2.016 + (1.848 - 2.016) / 3, false, true},
      {Section::Rectangle, 700, 40, "0.45", "2100", bKv, (1.657 + 1.506) / 2, true, false},
  };
  for (const Case& c : cases) {
    Pile p;
    p.section = c.section;
    p.c = c.c;
    p.frk = c.frk;
    p.integrity = c.integrity;
    p.depth = c.depth;
    p.research = c.research;
    const SocketedPileResult r = run(p, true);
    SCOPED_TRACE(std::string(c.integrity) + " frk " + std::to_string(c.frk) + " hr " + c.depth + " c " +
                 std::to_string(c.c));
    // Half a unit in the fourth decimal, the precision to which the report tables print β.
    EXPECT_NEAR(r.beta, c.beta, 5e-5);
    // A requested option may stay unapplied: the ellipse with frk 40 asks for both, but 40 lies
    // above the 较软岩 band, so Kv alone is reported.
    EXPECT_EQ(r.researchApplied.betaKv, c.betaKv);
    EXPECT_EQ(r.researchApplied.betaFrk, c.betaFrk);
    EXPECT_EQ(ResultRestsOnResearch(r), c.betaKv || c.betaFrk);
  }
}

// ɑ between 15 and 30 MPa is interpolated by frk without any option; ɑ-Kv adds the interpolation
// by Kv.
TEST(Cq2024Research, AlphaByBandAndKv) {
  struct Case {
    double frk;
    const char* integrity;
    bool alphaKv;
    double alpha;
  };
  // For frk 20 and Kv 0.65, Kv comes first: soft (1.7 + 1.5)/2 = 1.6 and hard (1.3 + 1.1)/2 = 1.2.
  // A third of the way from soft to hard is then 1.6 − 0.4/3 = 1.4667. With the option off, Kv
  // 0.65 counts as 较完整 and gives the plain 1.5.
  const Case cases[] = {
      {15, "完整", false, 1.7},        {30, "完整", false, 1.3},
      {20, "完整", false, 1.7 - 0.4 / 3},  // 1.5667
      {10, "0.65", true, 1.6},         {10, "0.65", false, 1.5},
      {40, "0.45", true, 0.9},         {40, "0.45", false, 0.7},
      {20, "0.65", true, 1.4666666666666667}, {20, "0.45", true, 1.1666666666666667},
      {10, "0.80", true, 1.7},         {10, "较完整", true, 1.5},
  };
  for (const Case& c : cases) {
    Pile p;
    p.frk = c.frk;
    p.integrity = c.integrity;
    p.research.alphaKv = c.alphaKv;
    const SocketedPileResult r = run(p);
    SCOPED_TRACE(std::string(c.integrity) + " frk " + std::to_string(c.frk));
    EXPECT_NEAR(r.alphaMin, c.alpha, 1e-12);
    // Of the rows with the option on, Kv 0.80 is 完整 and takes that column as it stands, and a
    // class name carries no number to interpolate. The Kv texts are spelled out here, so a new row
    // with another interpolated Kv must be added to this condition.
    const bool interpolated = c.alphaKv && (QString::fromUtf8(c.integrity) == QStringLiteral("0.65") ||
                                            QString::fromUtf8(c.integrity) == QStringLiteral("0.45"));
    EXPECT_EQ(r.researchApplied.alphaKv, interpolated);
  }
}

TEST(Cq2024Research, KvClassesAndFailures) {
  struct Case {
    const char* text;
    const char* line;     // the integrity line, or empty for a failure
    const char* message;  // the failure's message
  };
  // The class intervals are open below and closed above: 0.75 is still 较完整, 0.55 is 较破碎, and 0.35
  // is already refused. 0.7500011 is classed by its full value as 完整, although the line prints it
  // rounded to 0.75.
  const Case cases[] = {
      {"0.75", "岩石完整性指数Kv=0.75∈(0.55,0.75],岩体完整程度为较完整", ""},
      {"0.7500011", "岩石完整性指数Kv=0.75∈(0.75,1.00],岩体完整程度为完整", ""},
      {"0.55", "岩石完整性指数Kv=0.55∈(0.35,0.55],岩体完整程度为较破碎", ""},
      {"0.35", "", "破碎、极破碎岩体不适用嵌岩桩"},
      {"0", "", "软岩,岩体完整性指数有错"},
      {"1.2", "", "软岩,岩体完整性指数有错"},
      {"abc", "", "软岩,岩体完整性指数有错"},
  };
  for (const Case& c : cases) {
    Pile p;
    p.integrity = c.text;
    SocketedPileOptions o;
    o.research = true;
    const SocketedPileOutcome out = CalculateSocketedPile(input(p), o);
    SCOPED_TRACE(c.text);
    // An empty expected line marks a row that must fail.
    if (*c.line) {
      ASSERT_TRUE(out.result);
      EXPECT_EQ(out.result->integrityLine.toStdString(), c.line);
    } else {
      ASSERT_TRUE(out.failure);
      EXPECT_EQ(out.failure->field, InputField::Integrity);
      EXPECT_EQ(out.failure->message.toStdString(), c.message);
      EXPECT_TRUE(out.failure->notice);
    }
  }
  // A sweep makes no texts but still names the strength in the failure.
  {
    Pile bad;
    bad.integrity = "1.5";
    SocketedPileOptions sweep;
    sweep.research = true;
    // Without report texts, the failure message must still start with the strength word, 软岩 for
    // frk 10.
    sweep.skipReport = true;
    const SocketedPileOutcome out = CalculateSocketedPile(input(bad), sweep);
    ASSERT_TRUE(out.failure);
    EXPECT_EQ(out.failure->message.toStdString(), "软岩,岩体完整性指数有错");
  }
  // The Kv class names the integrity word; the 较破碎 band checks the socket as 较破碎 does.
  Pile p;
  p.integrity = "0.45";
  // 800 mm is under the 1 m that 较破碎 rock requires, so the run stops before any coefficient is
  // returned; 2000 below passes the same check.
  p.depth = "800";
  SocketedPileOptions o;
  o.research = true;
  const SocketedPileOutcome shallow = CalculateSocketedPile(input(p), o);
  ASSERT_TRUE(shallow.failure);
  EXPECT_EQ(shallow.failure->message.toStdString(), "较破碎岩体上嵌入深度小于1m");
  p.depth = "2000";
  const SocketedPileResult r = run(p, true);
  // The word and the code tell a class reached through Kv from one picked by name, while the
  // message keeps the plain class, 较破碎.
  EXPECT_EQ(r.integrity.toStdString(), "较破碎插值");
  EXPECT_EQ(r.integrityCode, IntegrityCode::KvFractured);
  EXPECT_EQ(r.message.toStdString(), "软岩,岩体较破碎");
}

// The socket depth as typed: every unreadable or negative form stops the run
// on the depth field with its notice, the same for every section.
TEST(Cq2024Research, SocketDepthFailures) {
  for (Section s : {Section::Circle, Section::Ellipse, Section::Rectangle}) {
    // In order: a negative multiple, a negative length, no number, a suffix without a number, a
    // letter before the number, and an unknown suffix.
    for (const char* depth : {"-1.0d", "-5", "abc", "d", "x1d", "2.0e"}) {
      Pile p;
      p.section = s;
      p.c = s == Section::Circle ? 0 : 800;
      QByteArray text(depth);
      // A rectangle's multiples are typed in b. Left as d, "-1.0d" could be refused for its unit
      // and would not test the sign.
      if (s == Section::Rectangle) text.replace('d', 'b');
      // constData points into text, which must stay unchanged until input(p) below has read it.
      p.depth = text.constData();
      SocketedPileOptions o;
      o.research = true;
      const SocketedPileOutcome out = CalculateSocketedPile(input(p), o);
      SCOPED_TRACE(std::string(depth) + " section " + std::to_string(int(s)));
      ASSERT_TRUE(out.failure);
      EXPECT_EQ(out.failure->field, InputField::Depth);
      EXPECT_EQ(out.failure->message.toStdString(), "嵌岩深度数据有错");
      EXPECT_TRUE(out.failure->notice);
    }
  }
  // A circle's depth in "b" is no multiple: it is no length either.
  Pile p;
  p.depth = "2.0b";
  EXPECT_TRUE(CalculateSocketedPile(input(p)).failure);
  // Zero is a valid depth, unlike the negative and unreadable ones; ζr has its own constants for
  // hr/d 0.
  p.depth = "0";
  EXPECT_TRUE(CalculateSocketedPile(input(p)).result);
}

// Report tables of the research interpolations, line for line as the code's
// layout rules compose them (values worked by hand above).
TEST(Cq2024Research, InterpolationBlocks) {
  // Each case compares a whole memo block character by character, so spaces, rules and line order
  // are part of what is checked.
  struct Case {
    const char* what;
    Pile pile;
    // Picks the memo to compare. The ζr and β tables are read from betaLines; the ζs note and the
    // ɑ table come from alphaLines.
    bool alphaMemo;
    std::vector<const char16_t*> lines;
  };
  // In the capped ζr block, the Kv means at ratio 4 are (1.48 + 0.71)/2 = 1.095 soft and (1.04 +
  // 0.52)/2 = 0.78 hard, and frk 20 gives 1.095 − 0.315/3 = 0.99. In the rectangle, b/a =
  // 1000/1500 lies two thirds of the way from 0.60 to 0.70, so 2.016 + 0.036·2/3 = 2.040. The
  // capped ζr column is headed with the bound, 4.00, while the capped β column keeps the real 7.00
  // and leaves the bound to the note.
  const std::vector<Case> cases = {
      {"ζr of 较破碎 rock by Kv, soft band, on a row",
       {Section::Circle, 1000, 0, "2000", 10, "0.45", Method::Combined, flags(true, false, false, false, false)},
       false,
       {
           u"ZH1   ",
           u"岩石完整性指数Kv=0.45∈(0.35,0.55],岩体完整程度为较破碎",
           u"                  ζr线性插值计算                  ",
           u"---------------------------------------------------",
           u"             嵌岩深径比 hr/d            |   2.00   ",
           u"----------------------------------------|----------",
           u"                   |  较完整 (0.55)     |  1.1800  ",
           u"        软岩       |--------------------|----------",
           u"                   |  较破碎 (0.35)     |  0.6000  ",
           u"    (frk=10MPa)    |--------------------|----------",
           u"                   |  较破碎 (Kv=0.45)  |  0.8900  ",
           u"---------------------------------------------------",
           u" (▲标准未明确较破碎岩采用Kv插值，计算结果仅供研究)",
       }},
      {"ζr by Kv and frk, capped at 4",
       {Section::Circle, 1000, 0, "6000", 20, "0.45", Method::Combined, flags(true, false, false, false, false)},
       false,
       {
           u"ZH1   ",
           u"岩石完整性指数Kv=0.45∈(0.35,0.55],岩体完整程度为较破碎",
           u"                  ζr线性插值计算                  ",
           u"---------------------------------------------------",
           u"             嵌岩深径比 hr/d            |   4.00   ",
           u"----------------------------------------|----------",
           u"                   |  较完整 (0.55)     |  1.4800  ",
           u"   极软岩、软岩    |--------------------|----------",
           u"                   |  较破碎 (0.35)     |  0.7100  ",
           u"   (frk≤15MPa)    |--------------------|----------",
           u"                   |  较破碎 (Kv=0.45)  |  1.0950  ",
           u"-------------------|--------------------|----------",
           u"                   |  较完整 (0.55)     |  1.0400  ",
           u"  较硬岩、坚硬岩   |--------------------|----------",
           u"                   |  较破碎 (0.35)     |  0.5200  ",
           u"    (frk>30MPa)    |--------------------|----------",
           u"                   |  较破碎 (Kv=0.45)  |  0.7800  ",
           u"-------------------|--------------------|----------",
           u"   较软岩 (20MPa)  |  较破碎 (Kv=0.45)  |  0.9900  ",
           u"---------------------------------------------------",
           u" (注：嵌岩深径比hr/d>4,ζr按边界深径比4取值)",
           u" (▲标准未明确较破碎岩采用Kv插值，计算结果仅供研究)",
       }},
      {"ζs of a socket shorter than 0.5 m",
       {Section::Circle, 1000, 0, "400", 10, "完整", Method::Split, {}},
       true,
       {
           u"ZH1   ",
           u"岩体完整程度为完整",
           u"嵌岩深度 hr=0.400m<0.500m，ζs取0.00",
       }},
      {"round β by frk band and Kv between rows",
       {Section::Circle, 1000, 0, "2500", 20, "0.45", Method::Empirical, flags(false, false, true, true, true)},
       false,
       {
           u"ZH1   ",
           u"岩石完整性指数Kv=0.45∈(0.35,0.55],岩体完整程度为较破碎",
           u"                              β线性插值计算                             ",
           u"-------------------------------------------------------------------------",
           u"             嵌岩深径比 hr/d            |   2.00   |   3.00   |   2.50   ",
           u"----------------------------------------|----------|----------|----------",
           u" 极软岩、软岩(frk≤15MPa)| 较完整(0.55) |  1.7420  |  1.8940  |  1.8180  ",
           u"-------------------------|--------------|----------|----------|----------",
           u"较硬岩、坚硬岩(frk>30MPa)| 较完整(0.55) |  1.5970  |  1.7360  |  1.6665  ",
           u"-------------------------|--------------|----------|----------|----------",
           u"    较软岩(frk=20MPa)    | 较完整(0.55) |  1.6937  |  1.8413  |  1.7675  ",
           u"-------------------------|--------------|----------|----------|----------",
           u"    较软岩(frk=20MPa)    | 较破碎(0.35) |  1.4520  |  1.5780  |  1.5150  ",
           u"-------------------------|--------------|----------|----------|----------",
           u"    较软岩(frk=20MPa)    | 较破碎(0.45) |  1.5728  |  1.7097  |  1.6413  ",
           u"-------------------------------------------------------------------------",
           u" (▲标准未明确较软岩采用 frk插值，计算结果仅供研究)",
           u" (▲标准未明确较破碎岩采用Kv插值，计算结果仅供研究)",
       }},
      {"elliptical β by Kv between rows and columns",
       {Section::Ellipse, 1000, 500, "2500", 40, "0.45", Method::Empirical, flags(false, false, true, true, false)},
       false,
       {
           u"ZH1   ",
           u"岩石完整性指数Kv=0.45∈(0.35,0.55],岩体完整程度为较破碎",
           u"                              β线性插值计算                             ",
           u"-------------------------------------------------------------------------",
           u"             嵌岩深径比 hr/d            |   2.00   |   3.00   |   2.50   ",
           u"----------------------------------------|----------|----------|----------",
           u"          |              |  c/d = 0.40  |  1.5490  |  1.6640  |  1.6065  ",
           u"          |              |--------------|----------|----------|----------",
           u"  硬质岩  | 较完整(0.55) |  c/d = 0.60  |  1.5360  |  1.6450  |  1.5905  ",
           u"          |              |--------------|----------|----------|----------",
           u"          |              |  c/d = 0.50  |  1.5425  |  1.6545  |  1.5985  ",
           u"----------|--------------|--------------|----------|----------|----------",
           u"          |              |  c/d = 0.40  |  1.4090  |  1.5130  |  1.4610  ",
           u"          |              |--------------|----------|----------|----------",
           u"  硬质岩  | 较破碎(0.35) |  c/d = 0.60  |  1.3970  |  1.4950  |  1.4460  ",
           u"          |              |--------------|----------|----------|----------",
           u"          |              |  c/d = 0.50  |  1.4030  |  1.5040  |  1.4535  ",
           u"----------|--------------|--------------|----------|----------|----------",
           u"  硬质岩  | 较破碎(0.45) |  c/d = 0.50  |  1.4728  |  1.5793  |  1.5260  ",
           u"-------------------------------------------------------------------------",
           u" (▲标准未明确较破碎岩采用Kv插值，计算结果仅供研究)",
       }},
      {"rectangular β by Kv, capped, between columns",
       {Section::Rectangle, 1500, 1000, "7000", 10, "0.45", Method::Empirical, flags(false, false, false, true, false)},
       false,
       {
           u"ZH1   ",
           u"岩石完整性指数Kv=0.45∈(0.35,0.55],岩体完整程度为较破碎",
           u"                   β线性插值计算                  ",
           u"---------------------------------------------------",
           u"             嵌岩深宽比 hr/b            |   7.00   ",
           u"----------------------------------------|----------",
           u"          |              |  b/a = 0.60  |  2.0160  ",
           u"          |              |--------------|----------",
           u"  软质岩  | 较完整(0.55) |  b/a = 0.70  |  2.0520  ",
           u"          |              |--------------|----------",
           u"          |              |  b/a = 0.67  |  2.0400  ",
           u"----------|--------------|--------------|----------",
           u"          |              |  b/a = 0.60  |  1.6800  ",
           u"          |              |--------------|----------",
           u"  软质岩  | 较破碎(0.35) |  b/a = 0.70  |  1.7100  ",
           u"          |              |--------------|----------",
           u"          |              |  b/a = 0.67  |  1.7000  ",
           u"----------|--------------|--------------|----------",
           u"  软质岩  | 较破碎(0.45) |  b/a = 0.67  |  1.8700  ",
           u"---------------------------------------------------",
           u" (注：嵌岩深宽比hr/b>5,β按边界深宽比5取值)",
           u" (▲标准未明确较破碎岩采用Kv插值，计算结果仅供研究)",
       }},
      {"elliptical β by frk band on a row and a column",
       {Section::Ellipse, 1000, 1000, "3000", 22.5, "完整", Method::Empirical, flags(false, false, false, false, true)},
       false,
       {
           u"ZH1   ",
           u"岩体完整程度为完整",
           u"                   β线性插值计算                  ",
           u"---------------------------------------------------",
           u"             嵌岩深径比 hr/d            |   3.00   ",
           u"----------------------------------------|----------",
           u"   极软岩、软岩   |  完整  | c/d = 1.00 |  1.7650  ",
           u"------------------|--------|------------|----------",
           u"  较硬岩、坚硬岩  |  完整  | c/d = 1.00 |  1.6190  ",
           u"------------------|--------|------------|----------",
           u"  较软岩(22.5MPa) |  完整  | c/d = 1.00 |  1.6920  ",
           u"---------------------------------------------------",
           u" (▲标准未明确较软岩采用 frk插值，计算结果仅供研究)",
       }},
      {"ɑ of a 较完整 Kv",
       {Section::Circle, 1000, 0, "3000", 40, "0.65", Method::Empirical, flags(false, false, true, false, false)},
       true,
       {
           u"ZH1   ",
           u"岩石完整性指数Kv=0.65∈(0.55,0.75],岩体完整程度为较完整",
           u"                              ɑ线性插值计算                             ",
           u"-------------------------------------------------------------------------",
           u"              岩体完整程度              |   完整   |  较完整  |  较完整  ",
           u"             (完整性指数Kv)             |  (0.75)  |  (0.55)  |  (0.65)  ",
           u"----------------------------------------|----------|----------|----------",
           u"           较硬岩 (frk=40MPa)           |  1.3000  |  1.1000  |  1.2000  ",
           u"-------------------------------------------------------------------------",
           u" (▲标准未明确较完整岩采用Kv插值，计算结果仅供研究)",
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SocketedPileResult r = run(c.pile, true);
    const QStringList& memo = c.alphaMemo ? r.alphaLines : r.betaLines;
    // Must be ASSERT: the loop below indexes c.lines by the memo's size, so a longer memo would
    // read past its end.
    ASSERT_EQ(memo.size(), qsizetype(c.lines.size()));
    for (int i = 0; i < memo.size(); ++i) EXPECT_EQ(memo[i].toStdString(), QString::fromUtf16(c.lines[i]).toStdString()) << "line " << i;
  }
}

// With every option off the research window computes what the standard one
// does, but for the one constant its own table gives (hard rock, hr/d 0).
TEST(Cq2024Research, OptionsOffGiveTheStandardNumbers) {
  // Counts the pairs that reach the equality checks, since failed runs and the hard rock exception
  // are skipped. The loops make 3·2·6·3·8 = 864 combinations.
  int compared = 0;
  for (Section s : {Section::Circle, Section::Ellipse, Section::Rectangle}) {
    for (Method m : {Method::Combined, Method::Empirical}) {
      for (double frk : {3.0, 15.0, 22.5, 30.0, 45.0, 70.0}) {
        for (const char* integrity : {"完整", "较完整", "较破碎"}) {
          for (const char* depth : {"0", "250", "1000", "1750", "3000", "4600", "5500", "9000"}) {
            Pile p;
            p.section = s;
            p.c = s == Section::Circle ? 0 : 700;
            p.frk = frk;
            p.integrity = integrity;
            p.depth = depth;
            p.method = m;
            const SocketedPileInput in = input(p);
            SocketedPileOptions standard, research;
            research.research = true;
            const SocketedPileOutcome a = CalculateSocketedPile(in, standard);
            const SocketedPileOutcome b = CalculateSocketedPile(in, research);
            // Both modes must accept or refuse the same input; a pair refused by both has no
            // numbers to compare and is passed over.
            ASSERT_EQ(a.result.has_value(), b.result.has_value());
            if (!a.result) continue;
            // The differing constant sits at hr/d 0 but feeds the interpolation up to the 0.5 row,
            // so hr 250 on d 1000 differs as well. 较破碎 rock has its own column, and frk 22.5 and
            // 30 stay under the equality checks.
            const bool hardAtZero = m == Method::Combined && frk > 30 && a.result->depthRatio < 0.5 &&
                                    std::string(integrity) != "较破碎";
            if (hardAtZero) {
              // Research mode starts from the lower constant, 0.45, so its ζr has to come out
              // smaller than the standard one.
              EXPECT_LT(b.result->zetaR, a.result->zetaR);
              continue;
            }
            SCOPED_TRACE(std::string(integrity) + " frk " + std::to_string(frk) + " hr " + depth);
            // Exact equality of doubles is intended: a change that merely reorders the arithmetic
            // in one mode can break these lines.
            EXPECT_EQ(a.result->coefficient, b.result->coefficient);
            EXPECT_EQ(a.result->ra, b.result->ra);
            EXPECT_EQ(a.result->epsilon, b.result->epsilon);
            EXPECT_EQ(a.result->adoptedDepthRatio, b.result->adoptedDepthRatio);
            EXPECT_FALSE(b.result->researchApplied.any());
            ++compared;
          }
        }
      }
    }
  }
  // Guards against a sweep that passes because nearly all its pairs were skipped.
  EXPECT_GT(compared, 400);
}
