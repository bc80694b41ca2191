#include "friction/bearing_stratum.h"
#include "friction/friction_engine.h"
#include "friction/neutral_point.h"

#include "calc/common/number_text.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace korvane;
using namespace korvane::friction;

namespace {

constexpr double kPi = std::numbers::pi;

// The window's defaults with the neutral point from the bearing stratum:
// round pile d = 1000, p = 10.00, Eg = -0.300, Ep = -1.500, three layers.
FrictionInput stratumInput(const QString& ratio) {
  FrictionInput in;
  in.d = QStringLiteral("1000");
  in.c = QStringLiteral("0");
  in.p = QStringLiteral("10.00");
  in.eg = QStringLiteral("-0.300");
  in.ep = QStringLiteral("-1.500");
  in.ew = QStringLiteral("-4.000");
  in.layers = {
      {"1", "新近填土", "-6.000", "17.50", "0.20", "25.00", "11.00"},
      {"2", "粉质黏土", "-10.000", "18.50", "0.22", "35.00", "12.00"},
      {"3", "淤泥质黏土", "-15.000", "17.80", "0.25", "55.00", "11.50"},
  };
  return BearingStratumNeutralPoint(ratio).aboveNeutralPoint(in);
}

QStringList cells(const FrictionResult& r, const FrictionInput& in, int row) {
  return ProcessRowTexts(r, in.layers, row);
}

}  // namespace

// Ratio 1.0 (基岩): En = -1.5 - 13.5 = -15.000, the last layer's bottom, so
// nothing is cut there and layer 3 is the neutral-point row. The numbers are
// those of the given point worked by hand: 198.98 + 394.35 + 834.95.
TEST(BearingStratum, DefaultsByHand) {
  const FrictionInput in = stratumInput("1.0");
  const FrictionOutcome out = ComputeFriction(in);
  ASSERT_FALSE(out.failure);
  const FrictionResult& r = out.result;
  ASSERT_EQ(r.rows.size(), 4);
  EXPECT_DOUBLE_EQ(r.en, -15.0);
  EXPECT_NEAR(r.l0, 13.5, 1e-12);
  EXPECT_NEAR(r.ln, 13.5, 1e-12);
  EXPECT_NEAR(r.qgn, 1428.27, 0.005);
  EXPECT_NEAR(r.qsn, 1428.27 / (13.5 * kPi), 0.001);

  const QStringList r11 = cells(r, in, 0);
  EXPECT_EQ(r11[32], "本层无桩");
  EXPECT_EQ(r11[33], "0");
  EXPECT_EQ(r11[26], "0.00");
  EXPECT_EQ(r11[28], "-  ");
  EXPECT_EQ(r11[29], "0.00%");
  EXPECT_EQ(r11[57], "0.00");
  const QStringList r12 = cells(r, in, 1);
  EXPECT_EQ(r12[27], "198.98");
  EXPECT_EQ(r12[29], "13.93%");
  EXPECT_EQ(r12[33], "1");
  EXPECT_EQ(r12[26], "14.08");  // running mean = qsin of the first pile row
  const QStringList r2 = cells(r, in, 2);
  EXPECT_EQ(r2[24], "2.667");
  EXPECT_EQ(r2[27], "394.35");
  EXPECT_EQ(r2[29], "27.61%");
  const QStringList r3 = cells(r, in, 3);
  EXPECT_EQ(r3[24], "2.037");
  EXPECT_EQ(r3[27], "834.95");
  EXPECT_EQ(r3[28], "1428.27");
  EXPECT_EQ(r3[29], "58.46%");
  EXPECT_EQ(r3[33], "2");
  EXPECT_EQ(r3[32], "中性点,负摩阻力转折");
  EXPECT_EQ(r3[18], "13.500");
  EXPECT_EQ(r3[35], "13.500");
  EXPECT_EQ(r3[26], "33.68");
  EXPECT_EQ(r3[57], "1428.27");
}

// Water at -4.000: layer 1 gives "1-1" to the pile top, "1-2" to the water
// and "1-3" below it with γ' 11.00.
TEST(BearingStratum, WaterCutsTheFirstLayer) {
  FrictionInput in = stratumInput("1.0");
  in.water = true;
  const FrictionOutcome out = ComputeFriction(in);
  ASSERT_FALSE(out.failure);
  const FrictionResult& r = out.result;
  ASSERT_EQ(r.rows.size(), 5);
  EXPECT_EQ(r.rows[1].label, "1-2");
  EXPECT_EQ(r.rows[1].bottomText, "-4.000");
  EXPECT_EQ(r.rows[2].label, "1-3");
  EXPECT_EQ(r.rows[2].bottomText, "-6.000");
  const QStringList r13 = cells(r, in, 2);
  EXPECT_EQ(r13[32], "水位之下");
  EXPECT_EQ(r13[10], "11.00");
  EXPECT_EQ(cells(r, in, 3)[10], "12.00");
}

// Ratio 0.5: l0 = 13.5, ln = 6.75, En = -8.250 inside layer 2. By hand the
// part of layer 2 above it: σ' 109.75 → 151.375, qsin 24.145 … 33.3025,
// under qsik 35. Below En: li = Δz, no friction, marker 3.
TEST(BearingStratum, NeutralPointCutsALayer) {
  const FrictionInput in = stratumInput("0.5");
  const FrictionOutcome out = ComputeFriction(in);
  ASSERT_FALSE(out.failure);
  const FrictionResult& r = out.result;
  ASSERT_EQ(r.rows.size(), 5);
  EXPECT_DOUBLE_EQ(r.en, -8.25);
  EXPECT_EQ(r.rows[2].label, "2-1");
  EXPECT_EQ(r.rows[2].bottomText, "-8.250");
  EXPECT_EQ(r.rows[3].label, "2-2");
  EXPECT_EQ(r.rows[3].bottomText, "-10.000");
  const double qgn = kPi * (4.5 * (6.2 + 21.95) / 2 + 2.25 * (24.145 + 33.3025) / 2);
  EXPECT_NEAR(r.qgn, qgn, 1e-9);
  EXPECT_NEAR(r.l0, 13.5, 1e-12);
  EXPECT_NEAR(r.ln, 6.75, 1e-12);
  EXPECT_NEAR(r.qsn, qgn / (kPi * 6.75), 1e-9);

  const QStringList at = cells(r, in, 2);
  EXPECT_EQ(at[33], "2");
  EXPECT_EQ(at[32], "中性点");
  for (int row : {3, 4}) {
    const QStringList c = cells(r, in, row);
    EXPECT_EQ(c[33], "3");
    EXPECT_EQ(c[32], "中性点之下");
    EXPECT_EQ(c[27], "0.00");
    EXPECT_EQ(c[17], "-  ");
    EXPECT_EQ(c[18], "-  ");
    EXPECT_EQ(c[24], "0.00");
    EXPECT_EQ(c[35], "6.750");
    EXPECT_EQ(c[37], "0.00");
    EXPECT_EQ(c[57], "0.00");
    EXPECT_EQ(c[28], FormatFixed(qgn, 10, 2));
  }
  EXPECT_EQ(cells(r, in, 4)[16], "13.500");

  // The sweep's totals run the same arithmetic.
  FrictionNumbers n;
  n.d = 1000;
  n.p = 10;
  n.eg = -0.3;
  n.ep = -1.5;
  n.layers = {{-6, 17.5, 0.2, 25, 11}, {-10, 18.5, 0.22, 35, 12}, {-15, 17.8, 0.25, 55, 11.5}};
  n.ratio = 0.5;
  FrictionWorkspace scratch;
  const FrictionTotals t = ComputeFrictionTotals(n, scratch);
  ASSERT_TRUE(t.ok);
  EXPECT_DOUBLE_EQ(t.qgn, r.qgn);
  EXPECT_DOUBLE_EQ(t.ln, r.ln);
}

// Ratio 0 ("取 ln=0") and a bearing stratum above the pile top: no friction,
// every value defined, no cell divides 0 by 0.
TEST(BearingStratum, NoPileAboveTheNeutralPointLeavesEverythingDefined) {
  FrictionInput zero = stratumInput("0");
  FrictionInput high = stratumInput("1.0");
  high.layers = {{"1", "新近填土", "-1.000", "17.50", "0.20", "25.00", "11.00"}};
  for (const FrictionInput& in : {zero, high}) {
    const FrictionOutcome out = ComputeFriction(in);
    ASSERT_FALSE(out.failure);
    const FrictionResult& r = out.result;
    EXPECT_EQ(r.qgn, 0);
    EXPECT_EQ(r.ln, 0);
    EXPECT_EQ(r.qsn, 0);
    for (int i = 0; i < r.rows.size(); ++i) {
      const QStringList c = cells(r, in, i);
      for (const QString& text : c) EXPECT_FALSE(text.contains("nan", Qt::CaseInsensitive)) << i;
      EXPECT_EQ(c[29], "-  ");
      if (r.rows[i].pile) {
        EXPECT_EQ(c[26], "-  ");
      }
    }
  }
  const FrictionResult r = ComputeFriction(zero).result;
  ASSERT_EQ(r.rows.size(), 4);
  EXPECT_EQ(r.rows[0].marker, 0);
  EXPECT_EQ(r.rows[1].marker, 3);
  EXPECT_NEAR(r.l0, 13.5, 1e-12);
}

// Above the neutral point a layer with ξn 0 carries the load from above and
// is not "below the neutral point".
TEST(BearingStratum, ZeroXiAboveTheNeutralPointCarriesTheLoadAbove) {
  FrictionInput in = stratumInput("1.0");
  in.layers[1].xi = "0";
  const FrictionResult r = ComputeFriction(in).result;
  ASSERT_EQ(r.rows.size(), 4);
  EXPECT_EQ(r.rows[2].marker, 1);
  EXPECT_EQ(r.rows[2].cap.shape, FrictionShape::None);
  EXPECT_EQ(cells(r, in, 2)[32], "");
  EXPECT_DOUBLE_EQ(r.rows[2].loads[4], r.rows[1].qSum);
}

TEST(BearingStratum, RatioOutsideZeroToOneFails) {
  for (const char* bad : {"1.2", "-0.1", "abc", ""}) {
    const FrictionOutcome out = ComputeFriction(stratumInput(bad));
    ASSERT_TRUE(out.failure) << bad;
    EXPECT_EQ(out.failure->field, Field::Ratio);
    EXPECT_EQ(out.failure->message, "中性点深度比有错");
  }
  for (const char* good : {"0", "1"}) EXPECT_FALSE(ComputeFriction(stratumInput(good)).failure) << good;
  // The pile is checked first.
  FrictionInput in = stratumInput("abc");
  in.d = "0";
  EXPECT_EQ(ComputeFriction(in).failure->field, Field::D);
}

TEST(BearingStratum, RatioTableAndHints) {
  EXPECT_EQ(QString::fromUtf16(kBearingStrata[2].ratio), "0.7");
  EXPECT_EQ(QString::fromUtf16(kBearingStrata[5].stratum), "基岩");
  struct Case {
    int item;
    double ratio;
    const char* hint;  // empty: none
  } cases[] = {
      {0, 0.5, ""},   {1, 0.6, ""},  {0, 0.7, "提示：规范取值0.5～0.6，请注意校核"},
      {2, 0.75, ""},  {2, 0.9, "提示：规范取值0.7～0.8，请注意校核"},
      {3, 0.9, ""},   {4, 0.95, "提示：规范取值0.9，请注意校核"},
      {5, 1.0, ""},   {5, 0.99999, "提示：规范取值1.0，请注意校核"},
      {-1, 0.1, ""},
  };
  for (const Case& c : cases) {
    const auto hint = BearingStratumHint(c.item, c.ratio);
    EXPECT_EQ(hint.value_or(QString()), QString::fromUtf8(c.hint)) << c.item << ' ' << c.ratio;
  }
}

// The ratio field's own check on change: errors before hints, hints only for
// a ratio typed by hand.
TEST(BearingStratum, RatioFieldCheck) {
  struct Case {
    const char* text;
    bool manual;
    int item;
    NeutralRatioCheck::Verdict verdict;
    const char* message;
  } cases[] = {
      {"1.2", false, 5, NeutralRatioCheck::Error, "中性点深度比有错"},
      {"abc", true, 5, NeutralRatioCheck::Error, "中性点深度比有错"},
      {"-0.1", true, 0, NeutralRatioCheck::Error, "中性点深度比有错"},
      {"0", false, 5, NeutralRatioCheck::Fine, ""},
      {"1", false, 0, NeutralRatioCheck::Fine, ""},
      {"0.9", true, 5, NeutralRatioCheck::Hint, "提示：规范取值1.0，请注意校核"},
      {"0.5", true, 0, NeutralRatioCheck::Fine, ""},
      {"0.6", true, 0, NeutralRatioCheck::Fine, ""},
      {"0.61", true, 0, NeutralRatioCheck::Hint, "提示：规范取值0.5～0.6，请注意校核"},
      {"0.61", false, 0, NeutralRatioCheck::Fine, ""},
      {"0.3", true, -1, NeutralRatioCheck::Fine, ""},
  };
  for (const Case& c : cases) {
    const NeutralRatioCheck check = CheckNeutralRatio(QString::fromUtf8(c.text), c.manual, c.item);
    EXPECT_EQ(check.verdict, c.verdict) << c.text << ' ' << c.item;
    EXPECT_EQ(check.message, QString::fromUtf8(c.message)) << c.text << ' ' << c.item;
  }
}
