#include "friction/friction_engine.h"
#include "friction/friction_book.h"
#include "friction/friction_sweep.h"
#include "friction/neutral_point.h"

#include "calc/common/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

using namespace korvane;
using namespace korvane::friction;

namespace {

constexpr double kPi = std::numbers::pi;

// The window's defaults: round pile d = 1000, p = 10.00, Eg = -0.300,
// Ep = -1.500, water switch off, three layers.
FrictionInput defaults() {
  FrictionInput in;
  in.d = QStringLiteral("1000");
  in.c = QStringLiteral("0");
  in.p = QStringLiteral("10.00");
  in.eg = QStringLiteral("-0.300");
  in.ep = QStringLiteral("-1.500");
  in.ew = QStringLiteral("-5.000");
  in.layers = {
      {"1", "新近填土", "-6.000", "17.50", "0.20", "25.00", "11.00"},
      {"2", "粉质黏土", "-10.000", "18.50", "0.22", "35.00", "12.00"},
      {"3", "淤泥质黏土", "-15.000", "17.80", "0.25", "55.00", "11.50"},
  };
  return in;
}

}  // namespace

// JGJ 94-2008 5.4.4 by hand with the defaults. Layer 1 is cut at the pile top:
// 1-1 from -0.3 to -1.5 (σ' 10 → 31, no pile), 1-2 from -1.5 to -6
// (σ' 31 → 109.75, qsin 6.20 … 21.95 under qsik 25, mean 14.075,
// Qgin = π·4.5·14.075 = 198.98). Layer 2: σ' 109.75 → 183.75, qsin 24.145 …
// 40.425, capped at 35 from y = 10.855/(0.22·18.5) = 2.667. Layer 3:
// σ' 183.75 → 272.75, qsin 45.9375 … 68.1875, capped at 55 from
// y = 9.0625/(0.25·17.8) = 2.037. Qgn = 1428.27, ln = 13.5, qsn = 33.68.
TEST(FrictionEngine, DefaultsByHand) {
  const FrictionOutcome out = ComputeFriction(defaults());
  ASSERT_FALSE(out.failure);
  EXPECT_TRUE(out.warnings.isEmpty());
  const FrictionResult& r = out.result;
  ASSERT_EQ(r.rows.size(), 4);
  EXPECT_NEAR(r.mu, kPi, 1e-12);

  const QStringList r11 = ProcessRowTexts(r, defaults().layers, 0);
  EXPECT_EQ(r11[0], "1-1");
  EXPECT_EQ(r11[2], "-1.500");
  EXPECT_EQ(r11[32], "本层无桩");
  EXPECT_EQ(r11[33], "0");
  EXPECT_EQ(r11[15], "0.000");
  EXPECT_EQ(r11[17], "-  ");
  EXPECT_EQ(r11[27], "0.00");

  const QStringList r12 = ProcessRowTexts(r, defaults().layers, 1);
  EXPECT_EQ(r12[0], "1-2");
  EXPECT_EQ(r12[2], "-6.000");
  EXPECT_EQ(r12[7], "3.14");
  EXPECT_EQ(r12[19], "6.20");
  EXPECT_EQ(r12[20], "21.95");
  EXPECT_EQ(r12[25], "14.08");  // 14.075 rounded half away from zero
  EXPECT_NEAR(r.rows[1].cap.mean, 14.075, 1e-12);
  EXPECT_EQ(r12[31], "梯形");
  EXPECT_EQ(r12[34], "2");
  EXPECT_EQ(r12[28], "198.98");
  // Axial points every 0.45 m from -1.500 to -6.000; point 5 carries
  // π·2.25·(6.20 + 14.075)/2 = π·2.25·10.1375.
  EXPECT_EQ(r12[36], "-1.500");
  EXPECT_EQ(r12[46], "-3.750");
  EXPECT_EQ(r12[56], "-6.000");
  EXPECT_NEAR(r.rows[1].loads[5], kPi * 2.25 * 10.1375, 1e-9);
  EXPECT_EQ(r12[47].left(7), "71.6577");
  EXPECT_EQ(r12[57], "198.98");

  const QStringList r2 = ProcessRowTexts(r, defaults().layers, 2);
  EXPECT_EQ(r2[31], "梯形+矩形");
  EXPECT_EQ(r2[34], "5");
  EXPECT_EQ(r2[24], "2.667");
  EXPECT_EQ(r2[32], "负摩阻力转折");
  const QStringList r3 = ProcessRowTexts(r, defaults().layers, 3);
  EXPECT_EQ(r3[24], "2.037");
  EXPECT_EQ(r3[33], "2");
  EXPECT_EQ(r3[26], "33.68");

  // Layer 2 by hand: y = 10.855/4.07, mean over li = 4.
  const double y2 = 10.855 / 4.07;
  const double q2 = ((24.145 + 35) / 2 * y2 + 35 * (4 - y2)) / 4;
  const double y3 = 9.0625 / 4.45;
  const double q3 = ((45.9375 + 55) / 2 * y3 + 55 * (5 - y3)) / 5;
  const double qgn = kPi * (4.5 * 14.075 + 4 * q2 + 5 * q3);
  EXPECT_NEAR(r.qgn, qgn, 1e-9);
  EXPECT_NEAR(r.qgn, 1428.27, 0.005);
  EXPECT_NEAR(r.ln, 13.5, 1e-12);
  EXPECT_NEAR(r.qsn, qgn / (13.5 * kPi), 1e-9);
  EXPECT_NEAR(r.qsn, 33.68, 0.005);
  // Shares sum to 100 % and name each row's part.
  EXPECT_EQ(r11[29], "0.00%");
  EXPECT_EQ(r12[29], FormatFixed(kPi * 4.5 * 14.075 * 100 / qgn, 7, 2) + "%");
}

// Water table at -5.000 inside layer 1 with the pile top: three pieces ending
// at -1.500, -5.000 and -6.000; below the water γ' is used. By hand:
// 1-2: σ' 31 → 92.25, qsin 6.20 … 18.45; 1-3: σ' 92.25 → 103.25 (γ' 11),
// qsin 18.45 … 20.65; layer 2: σ' → 151.25 (γ' 12), qsin 22.715 … 33.275;
// layer 3: σ' → 208.75 (γ' 11.5), qsin 37.8125 … 52.1875; none reaches qsik.
TEST(FrictionEngine, WaterTableCutsTheLayerByHand) {
  FrictionInput in = defaults();
  in.water = true;
  const FrictionOutcome out = ComputeFriction(in);
  ASSERT_FALSE(out.failure);
  const FrictionResult& r = out.result;
  ASSERT_EQ(r.rows.size(), 5);
  const QStringList labels = {r.rows[0].label, r.rows[1].label, r.rows[2].label, r.rows[3].label, r.rows[4].label};
  EXPECT_EQ(labels, QStringList({"1-1", "1-2", "1-3", "2", "3"}));
  EXPECT_EQ(r.rows[1].bottomText, "-5.000");
  EXPECT_DOUBLE_EQ(r.rows[1].gammaUsed, 17.5);
  EXPECT_DOUBLE_EQ(r.rows[2].gammaUsed, 11.0);
  EXPECT_TRUE(r.rows[2].belowWater);
  EXPECT_FALSE(r.rows[3].belowWater);
  EXPECT_EQ(ProcessRowTexts(r, in.layers, 2)[32], "水位之下");
  const double qgn = kPi * (3.5 * (6.2 + 18.45) / 2 + 1 * (18.45 + 20.65) / 2 + 4 * (22.715 + 33.275) / 2 +
                            5 * (37.8125 + 52.1875) / 2);
  EXPECT_NEAR(r.qgn, qgn, 1e-9);
  EXPECT_NEAR(r.ln, 13.5, 1e-12);
}

// Ew above Ep in one layer: "-2" lies below the water and above the pile top.
TEST(FrictionEngine, WaterAbovePileTopInOneLayer) {
  FrictionInput in = defaults();
  in.water = true;
  in.ew = QStringLiteral("-1.000");
  const FrictionOutcome out = ComputeFriction(in);
  ASSERT_FALSE(out.failure);
  EXPECT_EQ(out.result.rows[1].bottomText, "-1.500");
  EXPECT_EQ(ProcessRowTexts(out.result, in.layers, 1)[32], "水位之下,本层无桩");
  EXPECT_EQ(out.result.rows[2].label, "1-3");
}

TEST(FrictionEngine, WaterAboveGroundWarnsAndUsesBuoyantWeightEverywhere) {
  FrictionInput in = defaults();
  in.water = true;
  in.ew = QStringLiteral("0.000");
  const FrictionOutcome out = ComputeFriction(in);
  ASSERT_FALSE(out.failure);
  EXPECT_EQ(out.warnings, QStringList({"请注意地下水位高于地面标高"}));
  for (const ProcessRow& row : out.result.rows) {
    EXPECT_FALSE(row.belowWater);
    EXPECT_LT(row.gammaUsed, 12.5);
  }
}

// Pile top above the ground: no cut, the pile runs from the ground down.
TEST(FrictionEngine, PileTopAboveGroundStartsAtTheGround) {
  FrictionInput in = defaults();
  in.ep = QStringLiteral("0.500");
  const FrictionOutcome out = ComputeFriction(in);
  ASSERT_FALSE(out.failure);
  EXPECT_EQ(out.result.rows.size(), 3);
  EXPECT_NEAR(out.result.ln, 14.7, 1e-12);
  EXPECT_NEAR(out.result.rows[0].qTop, 0.2 * 10, 1e-12);
}

// Pile top below the neutral point: nothing pulls; no division by zero.
TEST(FrictionEngine, PileTopBelowLastBottomGivesZero) {
  FrictionInput in = defaults();
  in.ep = QStringLiteral("-20.000");
  const FrictionOutcome out = ComputeFriction(in);
  ASSERT_FALSE(out.failure);
  const FrictionResult& r = out.result;
  EXPECT_EQ(r.qgn, 0);
  EXPECT_EQ(r.ln, 0);
  EXPECT_EQ(r.qsn, 0);
  const QStringList last = ProcessRowTexts(r, in.layers, int(r.rows.size()) - 1);
  EXPECT_EQ(last[33], "2");
  EXPECT_EQ(last[37], "0");
  EXPECT_EQ(last[55], "0");
  EXPECT_EQ(last[57], "0.00");
  EXPECT_EQ(last[29], "-  ");
  EXPECT_EQ(last[30], "0");
}

TEST(FrictionEngine, ShapesAtTheEdges) {
  struct Case {
    const char* p;
    const char* eg;
    const char* xi;
    const char* qsik;
    FrictionShape shape;
  };
  // Eg = Ep with p = 0: the friction starts at 0.
  const Case cases[] = {
      {"0", "-1.500", "0.20", "1000", FrictionShape::Triangle},
      {"0", "-1.500", "0.20", "10", FrictionShape::TriangleThenRectangle},
      {"0", "-1.500", "0.20", "0", FrictionShape::Rectangle},
      {"10", "-1.500", "0.00", "25", FrictionShape::Triangle},
      {"10", "-1.500", "0.00", "0", FrictionShape::Rectangle},
      {"10", "-1.500", "0.20", "0", FrictionShape::Rectangle},
  };
  for (const Case& c : cases) {
    FrictionInput in = defaults();
    in.p = c.p;
    in.eg = c.eg;
    in.layers[0].xi = c.xi;
    in.layers[0].qsik = c.qsik;
    const FrictionOutcome out = ComputeFriction(in);
    ASSERT_FALSE(out.failure);
    EXPECT_EQ(out.result.rows[0].cap.shape, c.shape) << c.p << " " << c.xi << " " << c.qsik;
  }
}

TEST(FrictionEngine, RectangleTypedShortSideFirstIsSwapped) {
  FrictionInput in = defaults();
  in.section = Section::Rectangle;
  in.d = "1000";
  in.c = "1500";
  const FrictionOutcome out = ComputeFriction(in);
  ASSERT_FALSE(out.failure);
  EXPECT_TRUE(out.result.swapped);
  EXPECT_EQ(out.result.d, 1500);
  EXPECT_EQ(out.result.c, 1000);
  EXPECT_DOUBLE_EQ(out.result.mu, 5.0);
  EXPECT_EQ(SectionKindText(Section::Rectangle, 1500, 1500), "方  桩");
}

TEST(FrictionEngine, FailuresNameTheirFieldOrLayer) {
  struct Case {
    std::function<void(FrictionInput&)> change;
    Field field;
    int layer;
    int column;
    QString message;
    int processRows;
  };
  const Case cases[] = {
      {[](FrictionInput& in) { in.d = "0"; }, Field::D, -1, -1, "桩身直径数据有错", 0},
      {[](FrictionInput& in) { in.section = Section::Ellipse; }, Field::C, -1, -1, "椭圆直段长度数据有错", 0},
      {[](FrictionInput& in) { in.section = Section::Rectangle; in.d = "-1"; }, Field::D, -1, -1,
       "矩形长边尺寸数据有错", 0},
      {[](FrictionInput& in) { in.section = Section::Rectangle; }, Field::C, -1, -1, "矩形短边尺寸数据有错", 0},
      {[](FrictionInput& in) { in.layers[0].bottom = "0.000"; }, Field::Layer, 0, kLayerBottom,
       "第1层层底标高高于地面标高", 0},
      {[](FrictionInput& in) { in.layers[1].gamma = "abc"; }, Field::Layer, 1, kLayerGamma, "第2层土重度数据有错",
       0},
      {[](FrictionInput& in) { in.layers[2].qsik = ""; }, Field::Layer, 2, kLayerQsik, "第3层土侧阻力数据有错", 0},
      // Rising bottoms below the ground pass the first check and stop at the row.
      {[](FrictionInput& in) { in.layers[1].bottom = "-5.000"; }, Field::Layer, 1, kLayerBottom,
       "第2层层底标高高于上一层底标高", 2},
  };
  for (const Case& c : cases) {
    FrictionInput in = defaults();
    c.change(in);
    const FrictionOutcome out = ComputeFriction(in);
    ASSERT_TRUE(out.failure) << c.message.toStdString();
    EXPECT_EQ(out.failure->field, c.field);
    EXPECT_EQ(out.failure->layer, c.layer);
    EXPECT_EQ(out.failure->column, c.column);
    EXPECT_EQ(out.failure->message, c.message);
    EXPECT_EQ(out.failure->processRows, c.processRows);
  }
}

// Warnings come in order (load, then the table check, then the rows) and
// the values go on corrected.
TEST(FrictionEngine, WarningsInOrderAndCorrections) {
  FrictionInput in = defaults();
  in.p = "-5";
  in.layers[1].xi = "-0.1";
  in.layers[2].qsik = "-3";
  const FrictionOutcome out = ComputeFriction(in);
  ASSERT_FALSE(out.failure);
  EXPECT_TRUE(out.loadClamped);
  EXPECT_EQ(out.warnings, QStringList({"地面大面积荷载p<0,取0计算", "第2层土负摩阻力系数小于0,取0计算",
                                       "第3层土侧阻力值小于0,取0计算", "第2层土负摩阻力系数小于0,取0计算",
                                       "第3层土侧阻力值小于0,取0计算"}));
  EXPECT_EQ(out.result.p, 0);
  EXPECT_EQ(out.result.rows[2].q, 0);
  EXPECT_EQ(out.result.rows[3].q, 0);
}

// A pile top with more than three decimals cuts at the level as typed, which
// the cut row writes whole; the first row with pile runs from there.
TEST(FrictionEngine, CutAtTheLevelAsTyped) {
  FrictionInput in = defaults();
  in.ep = "-1.50049";
  const FrictionOutcome out = ComputeFriction(in);
  ASSERT_FALSE(out.failure);
  EXPECT_EQ(out.result.rows[0].bottomText, "-1.50049");
  EXPECT_EQ(out.result.rows[0].bottom, -1.50049);
  EXPECT_NEAR(out.result.rows[1].li, 6 - 1.50049, 1e-12);
  EXPECT_NEAR(out.result.rows[1].dz, 6 - 1.50049, 1e-12);
}

// The neutral point's text for the charts, as the rows write it: a typed
// level as typed, one worked out from a ratio to the millimetre. Ratio 0.7
// under a pile top -1.5004: En = -1.5004 − 0.7·13.4996 = -10.95012; 0.99999
// over a foot -15.00005: En = -1.5 − 0.99999·13.50005 = -14.9999149995; 1.0
// the foot itself; 0 the top of the pile-side soil, the pile top, or the
// ground where the pile top stands above it.
TEST(FrictionEngine, NeutralPointWrittenAsItsRowsWriteIt) {
  struct Case {
    const char* ratio;  // none: the point given, the last bottom
    const char* eg;
    const char* ep;
    const char* foot;
    const char* text;
  };
  const Case cases[] = {
      {nullptr, "-0.300", "-1.500", "-15.0015", "-15.0015"},
      {"0.7", "-0.300", "-1.5004", "-15.000", "-10.950"},
      {"0.99999", "-0.300", "-1.500", "-15.00005", "-15.000"},
      {"1.0", "-0.300", "-1.500", "-15.00005", "-15.00005"},
      {"0", "-0.300", "-1.5004", "-15.000", "-1.5004"},
      {"0", "-0.3004", "0.500", "-15.000", "-0.3004"},
  };
  for (const Case& c : cases) {
    FrictionInput in = defaults();
    in.eg = QString::fromUtf8(c.eg);
    in.ep = QString::fromUtf8(c.ep);
    in.layers[2].bottom = QString::fromUtf8(c.foot);
    if (c.ratio) in = BearingStratumNeutralPoint(QString::fromUtf8(c.ratio)).aboveNeutralPoint(in);
    const FrictionOutcome out = ComputeFriction(in);
    ASSERT_FALSE(out.failure) << c.text;
    EXPECT_EQ(NeutralPointText(out.result).toStdString(), c.text) << (c.ratio ? c.ratio : "given");
  }
}

// The sweep's totals come from the same steps as the full calculation.
TEST(FrictionEngine, TotalsMatchTheFullCalculation) {
  const std::function<void(FrictionInput&)> changes[] = {
      [](FrictionInput&) {},
      [](FrictionInput& in) { in.water = true; },
      [](FrictionInput& in) { in.water = true, in.ew = "-1.000"; },
      [](FrictionInput& in) { in.ep = "0.500"; },
      [](FrictionInput& in) { in.section = Section::Rectangle, in.d = "1000", in.c = "1500"; },
      [](FrictionInput& in) { in.section = Section::Ellipse, in.c = "500", in.p = "-3"; },
      [](FrictionInput& in) { in.layers[1].xi = "-0.2", in.layers[2].qsik = "0"; },
      [](FrictionInput& in) { in.layers[1].bottom = "-5.000"; },  // fails
      [](FrictionInput& in) { in.d = "0"; },                      // fails
  };
  FrictionWorkspace scratch;
  for (const auto& change : changes) {
    FrictionInput in = defaults();
    change(in);
    const FrictionOutcome full = ComputeFriction(in);
    FrictionNumbers n;
    n.section = in.section;
    n.d = ReadLenient(in.d);
    n.c = ReadLenient(in.c);
    n.p = ReadLenient(in.p);
    n.eg = ReadLenient(in.eg);
    n.ep = ReadLenient(in.ep);
    n.water = in.water;
    n.ew = in.water ? ReadLenient(in.ew) : 0;
    for (const LayerCells& c : in.layers) {
      n.layers.push_back({ReadLenient(c.bottom), ReadLenient(c.gamma), ReadLenient(c.xi), ReadLenient(c.qsik),
                          ReadLenient(c.buoyant)});
    }
    const FrictionTotals t = ComputeFrictionTotals(n, scratch);
    ASSERT_EQ(t.ok, !full.failure);
    if (!t.ok) continue;
    EXPECT_EQ(t.qgn, full.result.qgn);
    EXPECT_EQ(t.ln, full.result.ln);
    EXPECT_EQ(t.qsn, full.result.qsn);
    EXPECT_EQ(t.mu, full.result.mu);
  }
}

// The quick writer of the result file agrees with FormatFixed everywhere,
// halves and the exponent form included.
// A square is a rectangle with equal sides: "方  桩" in the rows, "矩形桩" in
// the block; the water switch off prints "不考虑" and "-" for Ew.
TEST(FrictionBook, SquarePileAndWaterOff) {
  FrictionInput in = defaults();
  in.section = Section::Rectangle;
  in.d = "1200";
  in.c = "1200";
  const FrictionOutcome out = ComputeFriction(in);
  ASSERT_FALSE(out.failure);
  const BookEntry e = FrictionBookEntry({Section::Rectangle, "1200", "1200", false, in.layers, in.eg, in.ep, in.ew},
                                        out.result, 2, PrecisionMode::TwoDecimals, "t");
  EXPECT_TRUE(e.tableRow.startsWith("   ZH2      方  桩       -         -       1200      1200      4.80"))
      << e.tableRow.toStdString();
  EXPECT_TRUE(e.textBlock.contains("      桩身截面类型:                                       矩形桩"));
  EXPECT_TRUE(e.textBlock.contains("      地下水位Ew:                                         不考虑"));
  EXPECT_TRUE(e.textBlock.contains("      基 桩   桩身截面   矩形长边   矩形短边   中性点深   负摩阻力   下拉荷载"));
  const QString summary = e.textBlock[e.textBlock.size() - 3];
  EXPECT_TRUE(summary.startsWith("       ZH2     方  桩      1200       1200      13.500")) << summary.toStdString();
  // Two decimals: fields of 8 with two blanks after qsn and one after Qgn.
  EXPECT_TRUE(e.tableRow.endsWith(FormatFixed(out.result.qgn, 10, 2).rightJustified(8) + " "));
}

// A surface load at a double's edge overflows the stresses of the first row
// (their mean first): not finite, no input named, no row written. A weight of
// 1e307 kN/m³ in layer 1 under a load of 4e307 carries σ' to 5.2e307 (1-1)
// and 9.7e307 (1-2); layer 2's top and bottom then add up beyond a double:
// not finite too, not layer 2's fault. One load next to 0 is a load like any other.
TEST(FrictionEngine, StressesBeyondADoubleAreNotFinite) {
  FrictionInput in = defaults();
  in.p = QStringLiteral("1e308");
  const FrictionOutcome out = ComputeFriction(in);
  ASSERT_TRUE(out.failure);
  EXPECT_EQ(out.failure->field, Field::NotFinite);
  EXPECT_EQ(out.failure->processRows, 0);
  EXPECT_TRUE(out.result.rows.isEmpty());
  FrictionInput heavy = defaults();
  heavy.layers[0].gamma = QStringLiteral("1e307");
  heavy.p = QStringLiteral("4e307");
  const FrictionOutcome both = ComputeFriction(heavy);
  ASSERT_TRUE(both.failure);
  EXPECT_EQ(both.failure->field, Field::NotFinite);
  EXPECT_EQ(both.failure->processRows, 2);
  in.p = QStringLiteral("1e-300");
  const FrictionOutcome tiny = ComputeFriction(in);
  ASSERT_FALSE(tiny.failure);
  EXPECT_TRUE(std::isfinite(tiny.result.qgn) && tiny.result.qgn > 0);
}

// Layer 1 under a load of 1e307 reaches its qsik of 1e306 along the whole
// pile part 1-2 (ξ·σ' = 0.2·1e307): Qg = π·4.5·1e306 = 1.41e307, a finite
// total, though 100 times it is not. Its share is 100.00 %, the others' 0.00 %,
// and no cell shows a number that is not finite.
TEST(FrictionEngine, ALayerNearADoublesEndHasAFiniteShare) {
  FrictionInput in = defaults();
  in.p = QStringLiteral("1e307");
  in.layers[0].qsik = QStringLiteral("1e306");
  const FrictionOutcome out = ComputeFriction(in);
  ASSERT_FALSE(out.failure);
  const FrictionResult& r = out.result;
  ASSERT_EQ(r.rows.size(), 4);
  EXPECT_NEAR(r.qgn / (kPi * 4.5e306), 1, 1e-12);
  const QString shares[] = {"0.00%", "100.00%", "0.00%", "0.00%"};
  for (int row = 0; row < 4; ++row) {
    const QStringList cells = ProcessRowTexts(r, in.layers, row);
    EXPECT_EQ(cells[29], shares[row]) << row;
    for (const QString& cell : cells) {
      EXPECT_FALSE(cell.contains(QLatin1String("inf"), Qt::CaseInsensitive) ||
                   cell.contains(QLatin1String("nan"), Qt::CaseInsensitive))
          << row << " " << cell.toStdString();
    }
  }
}

// A pile top far down cuts its layer at a level whose thousandths cannot
// scale up: ground 0, pile top -1e306, one layer to -2e306 (γ 18, ξ 0.2,
// qsik 25). 1-1 carries no pile; on 1-2 ξ·σ' ≥ 0.2·18·1e306 lies far above
// qsik, so qsin = 25 over li = 1e306: Qgn = π·1e306·25 = 7.854e307, qsn 25.
TEST(FrictionEngine, ACutLevelNearADoublesEndStaysFinite) {
  FrictionInput in = defaults();
  in.p = QStringLiteral("0");
  in.eg = QStringLiteral("0");
  in.ep = QStringLiteral("-1e306");
  in.layers = {{"1", "黏土", "-2e306", "18", "0.2", "25", "8"}};
  const FrictionOutcome out = ComputeFriction(in);
  ASSERT_FALSE(out.failure);
  const FrictionResult& r = out.result;
  ASSERT_EQ(r.rows.size(), 2);
  EXPECT_EQ(r.rows[0].bottom, -1e306);
  EXPECT_DOUBLE_EQ(r.rows[1].li, 1e306);
  EXPECT_DOUBLE_EQ(r.ln, 1e306);
  EXPECT_DOUBLE_EQ(r.qgn, kPi * 25e306);
  EXPECT_DOUBLE_EQ(r.qsn, 25);
}
