// A sweep's row is the pile it names: each swept value is the number the
// user would type for it, the minimum plus k steps as a decimal, never a sum
// of steps that drifted (1.1 + 0.15 + 0.15 + 0.15 comes out below 1.55 and
// shows as 1.5). Every row of a small sweep is taken over by a double click
// and 计算 must give the row's own figures to their last digit.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>

#include "calc/common/sweep.h"
#include "calc/conformance_windows.h"
#include "calc/options_typing.h"
#include "calc/user_hand.h"
#include "friction/friction_sweep.h"

namespace {

using korvane::CalculatorWindow;
using korvane::test::Hand;
using korvane::test::Row;
using korvane::test::Typed;
using korvane::test::TypeOptions;

const QString kOptions = QStringLiteral("Grid1_Youhuaxuanxiang");

// A column of the result grid and what each row must show in it.
struct Shown {
  int column;
  QStringList rows;
};

// A result edit and the column that shows the same figure.
struct Figure {
  const char* edit;
  int column;
};

struct Case {
  const char* name;
  std::function<std::unique_ptr<CalculatorWindow>()> open;
  QList<Typed> options;
  QList<Shown> shown;
  QList<Figure> figures;
};

std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

// Each value is the double its decimal reads as, whatever the row's length:
// the expected lists are the typed decimals themselves.
TEST(SweptValues, AreTheDecimalsTypedForThem) {
  struct Case {
    double a, b, s;
    std::vector<double> values;
  };
  const Case rising[] = {
      {0.1, 0.6, 0.1, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6}},
      {1000, 1000.5, 0.1, {1000, 1000.1, 1000.2, 1000.3, 1000.4, 1000.5}},
      {0.45, 0.70, 0.10, {0.45, 0.55, 0.65, 0.70}},  // (0.70 − 0.45)/0.10 + 0.5 = 3
      {25.5, 26, 0.1, {25.5, 25.6, 25.7, 25.8, 25.9, 26}},
  };
  for (const Case& c : rising) EXPECT_EQ(korvane::SweepRangeValues(c.a, c.b, c.s), c.values) << c.a << " by " << c.s;
  const Case falling[] = {
      {-1.5, -2, -0.1, {-1.5, -1.6, -1.7, -1.8, -1.9, -2}},
      {-2, -5.0015, -1.0005, {-2, -3.0005, -4.001, -5.0015}},
  };
  for (const Case& c : falling) EXPECT_EQ(korvane::friction::SignedSweepRange(c.a, c.b, c.s), c.values) << c.a << " by " << c.s;
}

// Sweeps by real clicks, checks the named columns, then takes over each row
// and computes it.
void SweepAndTakeOverEveryRow(const Case& c) {
  Hand h;
  h.w = c.open();
  h.w->show();
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
  ASSERT_NO_FATAL_FAILURE(TypeOptions(h, c.options));
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
  auto* grid = h.find<QTableView>(QStringLiteral("Grid2_Youhuajieguo"));
  const int rows = grid->model()->rowCount();
  ASSERT_EQ(rows, c.shown.first().rows.size()) << h.find<QLabel>(QStringLiteral("lb_YHxingxi"))->text().toStdString();
  for (const Shown& s : c.shown) {
    QStringList got;
    for (int r = 0; r < rows; ++r) got << grid->model()->index(r, s.column).data().toString().trimmed();
    EXPECT_EQ(got.join(QLatin1Char(' ')).toStdString(), s.rows.join(QLatin1Char(' ')).toStdString()) << "column " << s.column;
  }
  for (int r = 0; r < rows; ++r) {
    const QStringList row = Row(grid->model(), r);
    SCOPED_TRACE(row.join(QLatin1Char('|')).toStdString());
    ASSERT_NO_FATAL_FAILURE(korvane::test::TakeOverFirstRow(h, r));
    ASSERT_NO_FATAL_FAILURE(h.compute());
    EXPECT_EQ(h.w->calculationCount(), r + 1) << h.message().toStdString();
    for (const Figure& f : c.figures) {
      EXPECT_EQ(h.find<QLineEdit>(QLatin1String(f.edit))->text().toStdString(), row[f.column].trimmed().toStdString())
          << f.edit << " against column " << f.column;
    }
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
  }
}

class TakenOverRow : public ::testing::TestWithParam<Case> {};

TEST_P(TakenOverRow, IsThePileItNamesToItsLastDigit) { SweepAndTakeOverEveryRow(GetParam()); }

using conformance::Open;

// The swept values, min + k·step as decimals, written with the decimals the
// row's values need (at least the notation's own: one for a multiple, two for
// Kv, frk and p, three for a level), so each reads back as itself:
//   1.10 1.25 1.40 1.55 (d)      → 1.10d 1.25d 1.40d 1.55d
//   0.45 0.525 0.60 0.675 (Kv)   → 0.450 0.525 0.600 0.675
//   0.60 0.665 0.73 0.795 (Kv)   → 0.600 0.665 0.730 0.795
//   1.00 1.235 1.47 1.705 (d), over d 1000 → lr 1.00 1.235 1.47 1.705 m
//   -2 −1.0005·k (Ew)            → -2.0000 -3.0005 -4.0010 -5.0015
//   10 + 1.005·k (p)             → 10.000 11.005 12.010 13.015
const QStringList kDepths = {"1.10d", "1.25d", "1.40d", "1.55d"};
const Typed kDepthRow1 = {1, "1.1d 1.55d 0.15d"}, kDepthRow6 = {6, "1.1d 1.55d 0.15d"};
const QStringList kLengths = {"1.00", "1.235", "1.47", "1.705"};
const Typed kLengthRow6 = {6, "1.00d 1.705d 0.235d"};
const QStringList kLevels = {"-2.0000", "-3.0005", "-4.0010", "-5.0015"};
const QStringList kIndices = {"0.450", "0.525", "0.600", "0.675"};
// 1.0d to 1.25d by 0.1d: 1.0 1.1 1.2, then 1.3 cut to the maximum 1.25.
const Typed kCutRow1 = {1, "1.0d 1.25d 0.1d"}, kCutRow6 = {6, "1.0d 1.25d 0.1d"};
const QStringList kCut = {"1.00d", "1.10d", "1.20d", "1.25d"};
const QStringList kCutRatios = {"1.00", "1.10", "1.20", "1.25"};
// A circle of d 1000 alone (rows 0 and 1 of the section windows).
const QList<Typed> kCircle = {{0, "1 1 1"}, {1, "1000 1000 500"}};

QStringList Times(const QStringList& values, int each) {
  QStringList out;
  for (const QString& v : values) {
    for (int k = 0; k < each; ++k) out << v;
  }
  return out;
}
QStringList Cycled(const QStringList& values, int times) {
  QStringList out;
  for (int k = 0; k < times; ++k) out += values;
  return out;
}

const QList<Case>& Cases() {
  const QList<Typed> pile = {{0, "1000 1000 500"}, kDepthRow1, {2, "30.00 30.00 10.00"}, {3, "C25 C25 5"}, {4, "1 1 1"}};
  const QList<Typed> code94 = {{0, "1000 1000 500"}, kDepthRow1, {2, "30.00 30.00 10.00"}};
  static const QList<Case> cases = {
      {"GBZJ1", Open<TKRV_FRM_GBZJ1>(), pile, {{4, kDepths}}, {{"edt_ra", 2}, {"edt_rc", 3}}},
      {"GBZJ1_1", Open<TKRV_FRM_GBZJ1_1>(), pile, {{4, kDepths}}, {{"edt_ra", 2}, {"edt_rc", 3}, {"edt_Qgn", 11}, {"edt_Rajin", 12}}},
      {"GBZJ2", Open<TKRV_FRM_GBZJ2>(), pile, {{4, kDepths}}, {{"edt_ra", 2}, {"edt_rc", 3}}},
      {"GBZJ3", Open<TKRV_FRM_GBZJ3>(),
       kCircle + QList<Typed>{kLengthRow6, {7, "35.00 35.00 5.00"}, {8, "C25 C25 5"}, {9, "1 1 1"}, {10, "1 1 1"}, {11, "1 1 1"}},
       {{6, {"1.000d", "1.235d", "1.470d", "1.705d"}}, {11, {"1.000", "1.235", "1.470", "1.705"}}},
       {{"edt_ra", 4}, {"edt_Rc", 25}}},
      {"GBJC1", Open<TKRV_FRM_GBJC1>(),
       kCircle + QList<Typed>{{6, "2 2 1"}, {8, "35.00 35.00 5.00"}, {9, "2 2 1"}, {11, "0.45 0.675 0.075"}},
       {{7, kIndices}}, {{"edt_ra", 4}}},
      // (0.70 − 0.45)/0.10 + 0.5 = 3 exactly: four values, the last lowered to the maximum.
      {"GBJC1 count", Open<TKRV_FRM_GBJC1>(),
       kCircle + QList<Typed>{{6, "2 2 1"}, {8, "35.00 35.00 5.00"}, {9, "2 2 1"}, {11, "0.45 0.70 0.10"}},
       {{7, {"0.45", "0.55", "0.65", "0.70"}}}, {{"edt_ra", 4}}},
      {"GBKC1", Open<TKRV_FRM_GBKC1>(), kCircle + QList<Typed>{kLengthRow6, {7, "35.00 35.00 5.00"}}, {{5, kLengths}},
       {{"edt_ra", 4}}},
      {"GBZG94", Open<TKRV_FRM_GBZG94>(), code94, {{3, kDepths}}, {{"edt_ra", 2}}},
      {"GQJC1", Open<TKRV_FRM_GQJC1>(),
       kCircle + QList<Typed>{kLengthRow6, {7, "35.00 35.00 5.00"}, {8, "1 1 1"}, {9, "2 2 1"}, {11, "0.45 0.675 0.075"}},
       {{5, Times(kLengths, 4)}, {9, Cycled(kIndices, 4)}}, {{"edt_ra", 4}}},
      {"TQJC1", Open<TKRV_FRM_TQJC1>(),
       kCircle + QList<Typed>{kDepthRow6, {7, "35.00 35.00 5.00"}, {8, "2 2 1"}, {9, "1 1 1"}}, {{5, kDepths}},
       {{"edt_ra", 4}}},
      {"GKZJ1", Open<TKRV_FRM_GKZJ1>(), code94, {{3, kDepths}}, {{"edt_ra", 2}}},
      {"CQZB1", Open<TKRV_FRM_CQZB1>(),
       kCircle + QList<Typed>{kDepthRow6, {8, "1 1 1"}, {9, "25.00 25.00 5.00"}, {12, "C25 C25 5"}, {13, "1 1 1"}},
       {{6, kDepths}}, {{"edt_ra", 4}, {"edt_rc", 5}, {"edt_Nkxianzhi", 21}, {"edt_Nxianzhi", 23}}},
      // Kv by the empirical method, every research row on.
      {"CQZB2", Open<TKRV_FRM_CQZB2>(),
       kCircle + QList<Typed>{kDepthRow6, {8, "0.45 0.675 0.075"}, {9, "25.00 25.00 5.00"}, {12, "C25 C25 5"}, {13, "2 2 1"},
                              {19, "1"}, {20, "1"}, {21, "1"}, {22, "1"}},
       {{6, Times(kDepths, 4)}, {8, Cycled(kIndices, 4)}},
       {{"edt_ra", 4}, {"edt_rc", 5}, {"edt_kesair", 15}, {"edt_Qck", 16}, {"edt_Quk", 18}, {"edt_Nkxianzhi", 21}}},
      {"CQZJ1", Open<TKRV_FRM_CQZJ1>(),
       kCircle + QList<Typed>{kDepthRow6, {7, "1 1 1"}, {8, "35.00 35.00 5.00"}, {10, "C25 C25 5"}, {11, "1 1 1"}},
       {{6, kDepths}}, {{"edt_ra", 4}, {"edt_rc", 5}}},
      {"CQZJ2", Open<TKRV_FRM_CQZJ2>(),
       kCircle + QList<Typed>{kDepthRow6, {7, "1 1 1"}, {8, "35.00 35.00 5.00"}, {10, "C25 C25 5"}, {11, "1 1 1"}},
       {{6, kDepths}}, {{"edt_ra", 4}, {"edt_rc", 5}, {"edt_Qgn", 12}, {"edt_Nxianzhi", 15}}},
      {"GDJC1", Open<TKRV_FRM_GDJC1>(),
       kCircle + QList<Typed>{kLengthRow6, {7, "35.00 35.00 5.00"}, {8, "2 2 1"}, {10, "0.45 0.675 0.075"}},
       {{5, Times(kLengths, 4)}, {9, Cycled(kIndices, 4)}}, {{"edt_ra", 4}}},
      {"GZZJ1", Open<TKRV_FRM_GZZJ1>(),
       kCircle + QList<Typed>{kDepthRow6, {7, "35.00 35.00 5.00"}, {8, "2 2 1"}, {10, "0.45 0.675 0.075"}, {11, "C25 C25 5"},
                              {12, "1 1 1"}},
       {{6, Times(kDepths, 4)}, {9, Cycled(kIndices, 4)}}, {{"edt_ra", 4}, {"edt_rc", 5}}},
      {"GZZJ2", Open<TKRV_FRM_GZZJ2>(),
       kCircle + QList<Typed>{kLengthRow6, {7, "35.00 35.00 5.00"}, {8, "1 1 1"}, {9, "2 2 1"}, {11, "0.45 0.675 0.075"}},
       {{5, Times(kLengths, 4)}, {9, Cycled(kIndices, 4)}}, {{"edt_ra", 4}}},
      {"GZZJ3", Open<TKRV_FRM_GZZJ3>(),
       kCircle + QList<Typed>{kDepthRow6, {7, "35.00 35.00 5.00"}, {8, "2 2 1"}, {10, "0.60 0.795 0.065"}, {11, "C25 C25 5"},
                              {12, "1 1 1"}, {13, "1 1 1"}},
       {{6, Times(kDepths, 4)}, {9, Cycled({"0.600", "0.665", "0.730", "0.795"}, 4)}}, {{"edt_ra", 4}, {"edt_rc", 5}}},
      {"FMZL1", Open<TKRV_FRM_FMZL1>(),
       {{0, "1 1 1"}, {1, "1000 1000 1000"}, {6, "10.00 10.00 5.00"}, {7, "-15.000 -15.000 -5.000"},
        {8, "-2.000 -5.0015 -1.0005"}, {9, "1"}},
       {{16, kLevels}}, {{"edt_Qgn", 4}, {"edt_ln", 10}}},
      {"FMZL2", Open<TKRV_FRM_FMZL2>(),
       {{0, "1 1 1"}, {1, "1000 1000 1000"}, {6, "10.00 10.00 5.00"}, {7, "-15.000 -15.000 -5.000"},
        {8, "-2.000 -5.0015 -1.0005"}, {9, "1"}},
       {{16, kLevels}}, {{"edt_Qgn", 4}, {"edt_ln", 10}}},
      {"FMZL3", Open<TKRV_FRM_FMZL3>(),
       {{1, "1000 1000 1000"}, {2, "2.0d 2.0d 1.0d"}, {3, "2.0d 2.0d 1.0d"}, {4, "10.00 13.015 1.005"},
        {5, "-15.000 -15.000 -5.000"}, {6, "-2.000 -2.000 -1.000"}, {7, "1"}},
       {{15, {"10.000", "11.005", "12.010", "13.015"}}}, {{"edt_Qgn", 4}, {"edt_ln", 10}}},
      // The water level, with the spacings in multiples: 1.25d is written and computed as such.
      {"FMZL3 water", Open<TKRV_FRM_FMZL3>(),
       {{1, "1000 1000 1000"}, {2, "1.25d 1.25d 1.0d"}, {3, "2.0d 2.0d 1.0d"}, {4, "10.00 10.00 5.00"},
        {5, "-15.000 -15.000 -5.000"}, {6, "-2.000 -5.0015 -1.0005"}, {7, "1"}},
       {{19, kLevels}, {13, {"1.25d", "1.25d", "1.25d", "1.25d"}}}, {{"edt_Qgn", 4}, {"edt_ln", 10}, {"edt_Yitan", 3}}},
      // ---- values cut to a maximum of more decimals, and plain values of more ----
      // hr 1.0d to 1.25d by 0.1d at d 1000, frk 30, the reduction 0.70 ticked, γcR 1.80:
      //   ζs = 0.7·(0.070 + (0.096 − 0.070)·(m − 1)), ζp = 0.7·(0.72 − 0.18·(m − 1));
      //   Qcd = (ζs·30·π·1000·1000m/1000 + π·1000²/4·ζp·30/1000)/1.8:
      //   m 1.0: (4618.14 + 11875.22)/1.8 = 9162.98 → 9163;  1.1: (5268.64 + 11578.34)/1.8 = 9359.43 → 9359;
      //   1.2: (5953.44 + 11281.46)/1.8 = 9574.95 → 9575;  1.25: (6308.71 + 11133.02)/1.8 = 9689.85 → 9690,
      //   what the sweep of 1000 to 1250 mm gives for 1250 (1.3d would give 9810).
      {"GKZJ1 cut", Open<TKRV_FRM_GKZJ1>(), {{0, "1000 1000 500"}, kCutRow1, {2, "30.00 30.00 10.00"}},
       {{3, kCut}, {7, kCutRatios}, {2, {"9163", "9359", "9575", "9690"}}}, {{"edt_ra", 2}}},
      // hr 1.0d to 2.0d by 0.45d: trunc(1/0.45 + 0.5) + 1 = 3 values 1.00, 1.45, 1.90; d 1000, frc 25,
      // the reduction 0.90 ticked, γsp 1.65; between hr/d 1 and 2:
      //   ζp = 0.9·(0.4 − 0.1·(m − 1)): 0.3600, 0.9·0.355 = 0.3195, 0.9·0.31 = 0.2790;
      //   ζs = 0.9·(0.055 + 0.015·(m − 1)): 0.0495, 0.055575, 0.06165;
      //   R = (ζs·25·π·1000·1000m/1000 + π·1000²/4·ζp·25/1000)/1.65:
      //   (3887.72 + 7068.58)/1.65 = 6640.18 → 6640; (6329.03 + 6273.37)/1.65 = 7637.82 → 7638;
      //   (9199.76 + 5478.15)/1.65 = 8895.71 → 8896 (at 1.4d it would be 7514).
      {"GBZG94 step", Open<TKRV_FRM_GBZG94>(), {{0, "1000 1000 500"}, {1, "1.0d 2.0d 0.45d"}, {2, "25.00 25.00 10.00"}},
       {{3, {"1.00d", "1.45d", "1.90d"}}, {7, {"1.00", "1.45", "1.90"}}, {11, {"0.3600", "0.3195", "0.2790"}},
        {2, {"6640", "7638", "8896"}}},
       {{"edt_ra", 2}}},
      {"GBZJ1 cut", Open<TKRV_FRM_GBZJ1>(), {{0, "1000 1000 500"}, kCutRow1, {2, "30.00 30.00 10.00"}, {3, "C25 C25 5"}, {4, "1 1 1"}},
       {{4, kCut}, {8, kCutRatios}}, {{"edt_ra", 2}, {"edt_rc", 3}}},
      // frk typed with three decimals: 30.005 30.010 30.015, three distinct piles.
      {"GBZJ1 frk", Open<TKRV_FRM_GBZJ1>(),
       {{0, "1000 1000 500"}, {1, "1.0d 1.0d 1.0d"}, {2, "30.005 30.015 0.005"}, {3, "C25 C25 5"}, {4, "1 1 1"}},
       {{5, {"30.005", "30.010", "30.015"}}}, {{"edt_ra", 2}, {"edt_rc", 3}}},
      {"GBZJ2 cut", Open<TKRV_FRM_GBZJ2>(), {{0, "1000 1000 500"}, kCutRow1, {2, "30.00 30.00 10.00"}, {3, "C25 C25 5"}, {4, "1 1 1"}},
       {{4, kCut}, {7, kCutRatios}}, {{"edt_ra", 2}, {"edt_rc", 3}}},
      {"TQJC1 cut", Open<TKRV_FRM_TQJC1>(),
       kCircle + QList<Typed>{kCutRow6, {7, "35.00 35.00 5.00"}, {8, "2 2 1"}, {9, "1 1 1"}}, {{5, kCut}},
       {{"edt_ra", 4}}},
      {"GZZJ1 cut", Open<TKRV_FRM_GZZJ1>(),
       kCircle + QList<Typed>{kCutRow6, {7, "35.00 35.00 5.00"}, {8, "1 1 1"}, {9, "1 1 1"}, {11, "C25 C25 5"}, {12, "1 1 1"}},
       {{6, kCut}, {13, kCutRatios}}, {{"edt_ra", 4}, {"edt_rc", 5}}},
      {"GZZJ3 cut", Open<TKRV_FRM_GZZJ3>(),
       kCircle + QList<Typed>{kCutRow6, {7, "35.00 35.00 5.00"}, {8, "1 1 1"}, {9, "1 1 1"}, {11, "C25 C25 5"}, {12, "1 1 1"},
                              {13, "1 1 1"}},
       {{6, kCut}, {13, kCutRatios}}, {{"edt_ra", 4}, {"edt_rc", 5}}},
      // Kv 0.35 to 0.36 by 0.005 on frk 35, d 1000: ψr = 0.1 + (Kv − 0.35)/0.20·0.1 in 较破碎;
      // Ra = ψr·35000·π·1²/4: 0.1000 → 2748.89 → 2749; 0.1025 → 2817.62 → 2818; 0.1050 → 2886.34 → 2886.
      {"GBJC1 index", Open<TKRV_FRM_GBJC1>(),
       kCircle + QList<Typed>{{6, "2 2 1"}, {8, "35.00 35.00 5.00"}, {9, "2 2 1"}, {11, "0.35 0.36 0.005"}},
       {{7, {"0.350", "0.355", "0.360"}}, {4, {"2749", "2818", "2886"}}}, {{"edt_ra", 4}}},
      // frk 35.005 and 35.010 in 完整 (ψr 0.5), d 1000: Ra = 0.5·frk·1000·π/4:
      // 17502.5·0.785398 = 13746.43 → 13746; 17505·0.785398 = 13748.39 → 13748, two piles.
      {"GBJC1 frk", Open<TKRV_FRM_GBJC1>(),
       kCircle + QList<Typed>{{6, "2 2 1"}, {8, "35.005 35.010 0.005"}, {9, "1 1 1"}, {10, "1 1 1"}},
       {{5, {"35.005", "35.010"}}, {4, {"13746", "13748"}}}, {{"edt_ra", 4}}},
      // Spacings in multiples of d: from 2.05d by 0.1d, the start itself first.
      {"FMZL3 spacing", Open<TKRV_FRM_FMZL3>(),
       {{1, "1000 1000 1000"}, {2, "2.05d 2.25d 0.1d"}, {3, "2.0d 2.0d 1.0d"}, {4, "10.00 10.00 5.00"},
        {5, "-15.000 -15.000 -5.000"}, {6, "-2.000 -2.000 -1.000"}, {7, "1"}},
       {{13, {"2.05d", "2.15d", "2.25d"}}}, {{"edt_Qgn", 4}, {"edt_ln", 10}}},
      // By 0.05d: five distinct spacings.
      {"FMZL3 fine spacing", Open<TKRV_FRM_FMZL3>(),
       {{1, "1000 1000 1000"}, {2, "2.0d 2.0d 1.0d"}, {3, "2.0d 2.2d 0.05d"}, {4, "10.00 10.00 5.00"},
        {5, "-15.000 -15.000 -5.000"}, {6, "-2.000 -2.000 -1.000"}, {7, "1"}},
       {{14, {"2.00d", "2.05d", "2.10d", "2.15d", "2.20d"}}}, {{"edt_Qgn", 4}, {"edt_ln", 10}}},
      // 2.0d to 2.45d by 0.3d: trunc(0.45/0.3 + 0.5) + 1 = 3 values, the last 2.6 cut to 2.45.
      {"FMZL3 cut spacing", Open<TKRV_FRM_FMZL3>(),
       {{1, "1000 1000 1000"}, {2, "2.0d 2.45d 0.3d"}, {3, "2.0d 2.0d 1.0d"}, {4, "10.00 10.00 5.00"},
        {5, "-15.000 -15.000 -5.000"}, {6, "-2.000 -2.000 -1.000"}, {7, "1"}},
       {{13, {"2.00d", "2.30d", "2.45d"}}}, {{"edt_Qgn", 4}, {"edt_ln", 10}}},
  };
  return cases;
}

// A swept Kv is the pile's own Kv: β interpolated by it comes out as for a
// typed 0.40, in the row and in 计算 alike.
TEST(TakenOverKv, GivesTheFiguresOfTheTypedIndex) {
  const QList<Case> cases = {
      // fuk 10 on 硬质岩, hr 2.0d (hr/d = 2, on row 2), Kv 0.40 in 较破碎, β-Kv on:
      // β = 1.452 + (0.40 − 0.35)/(0.55 − 0.35)·(1.597 − 1.452) = 1.48825 → 1.4883.
      {"fuk", Open<TKRV_FRM_CQZB2>(),
       kCircle + QList<Typed>{{6, "2.0d 2.0d 1.0d"}, {7, "2 2 1"}, {8, "0.40 0.40 0.10"}, {10, "10.00 10.00 5.00"},
                              {11, "2 2 1"}, {12, "C25 C25 5"}, {21, "1"}},
       {{15, {"1.4883"}}}, {{"edt_kesair", 15}}},
      // A rectangle 2000 × 1500 (b/a 0.75, between columns 0.7 and 0.8), hr 2.0b
      // (hr/b = 2, on row 2), frk 25 (较软岩, between 15 and 30), Kv 0.40, empirical,
      // ɑ-Kv, β-Kv and β-frk on, η 1.3 considered:
      //   S 1.685/1.699 → 1.692, H 1.544/1.558 → 1.551, F 1.404/1.416 → 1.410;
      //   G = 1.692 + (1.551 − 1.692)·(25 − 15)/(30 − 15) = 1.598;
      //   β = 1.598 + (1.410 − 1.598)·(0.40 − 0.55)/(0.35 − 0.55) = 1.457;
      //   ɑmin: 较完整 1.5 + (1.1 − 1.5)·2/3 = 1.2333, 较破碎 1.1 + (0.7 − 1.1)·2/3 = 0.8333,
      //   by Kv 1.2333 + (0.8333 − 1.2333)·0.75 = 0.9333 < η, so ɑ = 1.3;
      //   Qrk = 1.3 · 1.457 · 25 · 2000 · 1500 / 1000 = 142057.5 → 142058, Quk = Qrk (no soil).
      {"rectangle", Open<TKRV_FRM_CQZB2>(),
       {{0, "3 3 1"}, {3, "2000 2000 500"}, {4, "1500 1500 500"}, {6, "2.0d 2.0d 1.0d"}, {7, "1 1 1"},
        {8, "0.40 0.40 0.10"}, {9, "25.00 25.00 5.00"}, {12, "C25 C25 5"}, {16, "1"}, {17, "1.3"}, {20, "1"}, {21, "1"},
        {22, "1"}},
       {{16, {"142058"}}, {18, {"142058"}}}, {{"edt_Qck", 16}, {"edt_Quk", 18}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SweepAndTakeOverEveryRow(c);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWindowWithASweep, TakenOverRow, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return conformance::TestName(info); });

// ---- starts typed with 17 significant digits ----

// Whether an input of the window (an edit, a list's edit, a layer cell) holds `text`.
bool AnInputHolds(const QWidget* window, const QString& text) {
  for (const QLineEdit* e : window->findChildren<QLineEdit*>()) {
    if (e->text() == text) return true;
  }
  // The grids of inputs: all but the options and the two result grids.
  const QStringList sweepGrids = {kOptions, QStringLiteral("Grid2_Youhuajieguo"), QStringLiteral("Grid3_Youhuasaixuan")};
  for (const QTableView* g : window->findChildren<QTableView*>()) {
    if (sweepGrids.contains(g->objectName())) continue;
    const QAbstractItemModel* m = g->model();
    for (int r = 0; r < m->rowCount(); ++r) {
      for (int c = 0; c < m->columnCount(); ++c) {
        if (m->index(r, c).data().toString() == text) return true;
      }
    }
  }
  return false;
}

// A one-pile sweep whose rows hold `typed`, each the start (and end) of a row.
struct TypedStart {
  const char* name;
  std::function<std::unique_ptr<CalculatorWindow>()> open;
  QList<Typed> options;
  QStringList typed;
  QList<Figure> figures;
};

std::ostream& operator<<(std::ostream& out, const TypedStart& c) { return out << c.name; }

class TypedStartRow : public ::testing::TestWithParam<TypedStart> {};

// The row lists each value as typed, every digit (never cut to the row's
// decimals: "35.12"), a double click writes it into its input as typed, and
// 计算 gives the row's own figures: the pile computed is the one typed.
TEST_P(TypedStartRow, IsThePileTypedEveryDigit) {
  const TypedStart& c = GetParam();
  Hand h;
  h.w = c.open();
  h.w->show();
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
  ASSERT_NO_FATAL_FAILURE(TypeOptions(h, c.options));
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
  auto* grid = h.find<QTableView>(QStringLiteral("Grid2_Youhuajieguo"));
  ASSERT_EQ(grid->model()->rowCount(), 1) << h.find<QLabel>(QStringLiteral("lb_YHxingxi"))->text().toStdString();
  const QStringList row = Row(grid->model(), 0);
  QStringList trimmed;
  for (const QString& cell : row) trimmed << cell.trimmed();
  SCOPED_TRACE(trimmed.join(QLatin1Char('|')).toStdString());
  for (const QString& t : c.typed) EXPECT_TRUE(trimmed.contains(t)) << t.toStdString() << " listed";
  ASSERT_NO_FATAL_FAILURE(korvane::test::TakeOverFirstRow(h, 0));
  for (const QString& t : c.typed) EXPECT_TRUE(AnInputHolds(h.w.get(), t)) << t.toStdString() << " taken back";
  ASSERT_NO_FATAL_FAILURE(h.compute());
  EXPECT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
  for (const Figure& f : c.figures) {
    EXPECT_EQ(h.find<QLineEdit>(QLatin1String(f.edit))->text().toStdString(), trimmed[f.column].toStdString())
        << f.edit << " against column " << f.column;
  }
}

// 35.123456789012345 reads as the double written 35.123456789012344; the
// rows' decimals would cut it to 35.12. A rectangle of 1500 by
// 2000.0000000000004 (the double written …05) is written longer side first;
// a size of 999.99999999999999 is the double 1000.
const QString kFrk17 = QStringLiteral("35.123456789012345");
const char* const kFrkRow = "35.123456789012345 35.123456789012345 5.00";

const QList<TypedStart>& TypedStarts() {
  const QList<Typed> circle = {{0, "1 1 1"}, {1, "1000 1000 500"}};
  const Typed depth1 = {1, "1.0d 1.0d 1.0d"}, depth6 = {6, "1.0d 1.0d 1.0d"};
  const QList<Typed> pile = {{0, "1000 1000 500"}, depth1, {2, kFrkRow}, {3, "C25 C25 5"}, {4, "1 1 1"}};
  const QList<Typed> code94 = {{0, "1000 1000 500"}, depth1, {2, kFrkRow}};
  const QList<Typed> friction = {{0, "1 1 1"}, {1, "1000 1000 1000"}, {6, "10.123456789012345 10.123456789012345 5.00"},
                                 {7, "-15.000 -15.000 -5.000"}, {8, "-2.1234567890123456 -2.1234567890123456 -1.000"},
                                 {9, "1"}};
  static const QList<TypedStart> cases = {
      {"GBZJ1", Open<TKRV_FRM_GBZJ1>(), pile, {kFrk17}, {{"edt_ra", 2}, {"edt_rc", 3}}},
      {"GBZJ1_1", Open<TKRV_FRM_GBZJ1_1>(), pile, {kFrk17}, {{"edt_ra", 2}, {"edt_rc", 3}}},
      {"GBZJ2", Open<TKRV_FRM_GBZJ2>(), pile, {kFrk17}, {{"edt_ra", 2}, {"edt_rc", 3}}},
      {"GBZJ3", Open<TKRV_FRM_GBZJ3>(),
       circle + QList<Typed>{depth6, {7, kFrkRow}, {8, "C25 C25 5"}, {9, "1 1 1"}, {10, "1 1 1"}, {11, "1 1 1"}}, {kFrk17},
       {{"edt_ra", 4}, {"edt_Rc", 25}}},
      {"GBJC1", Open<TKRV_FRM_GBJC1>(), circle + QList<Typed>{{6, "2 2 1"}, {8, kFrkRow}, {9, "1 1 1"}, {10, "1 1 1"}},
       {kFrk17}, {{"edt_ra", 4}}},
      {"GBKC1", Open<TKRV_FRM_GBKC1>(), circle + QList<Typed>{depth6, {7, kFrkRow}}, {kFrk17}, {{"edt_ra", 4}}},
      {"GBZG94", Open<TKRV_FRM_GBZG94>(), code94, {kFrk17}, {{"edt_ra", 2}}},
      {"GQJC1", Open<TKRV_FRM_GQJC1>(),
       circle + QList<Typed>{depth6, {7, kFrkRow}, {8, "1 1 1"}, {9, "2 2 1"}, {11, "0.45 0.45 0.075"}}, {kFrk17},
       {{"edt_ra", 4}}},
      {"TQJC1", Open<TKRV_FRM_TQJC1>(), circle + QList<Typed>{depth6, {7, kFrkRow}, {8, "2 2 1"}, {9, "1 1 1"}}, {kFrk17},
       {{"edt_ra", 4}}},
      {"GKZJ1", Open<TKRV_FRM_GKZJ1>(), code94, {kFrk17}, {{"edt_ra", 2}}},
      {"CQZB1", Open<TKRV_FRM_CQZB1>(),
       circle + QList<Typed>{depth6, {8, "1 1 1"}, {9, kFrkRow}, {12, "C25 C25 5"}, {13, "1 1 1"}}, {kFrk17},
       {{"edt_ra", 4}, {"edt_rc", 5}}},
      {"CQZB1 rectangle", Open<TKRV_FRM_CQZB1>(),
       {{0, "3 3 1"}, {3, "1500 1500 500"}, {4, "2000.0000000000004 2000.0000000000004 500"}, depth6, {8, "1 1 1"},
        {9, "35.00 35.00 5.00"}, {12, "C25 C25 5"}, {13, "2 2 1"}},
       {"2000.0000000000004"}, {{"edt_ra", 4}, {"edt_rc", 5}}},
      {"CQZB2", Open<TKRV_FRM_CQZB2>(),
       circle + QList<Typed>{depth6, {8, "0.45 0.45 0.075"}, {9, kFrkRow}, {12, "C25 C25 5"}, {13, "2 2 1"}}, {kFrk17},
       {{"edt_ra", 4}, {"edt_rc", 5}}},
      {"CQZJ1", Open<TKRV_FRM_CQZJ1>(),
       circle + QList<Typed>{depth6, {7, "1 1 1"}, {8, kFrkRow}, {10, "C25 C25 5"}, {11, "1 1 1"}}, {kFrk17},
       {{"edt_ra", 4}, {"edt_rc", 5}}},
      {"CQZJ2", Open<TKRV_FRM_CQZJ2>(),
       circle + QList<Typed>{depth6, {7, "1 1 1"}, {8, kFrkRow}, {10, "C25 C25 5"}, {11, "1 1 1"}}, {kFrk17},
       {{"edt_ra", 4}, {"edt_rc", 5}}},
      {"GDJC1", Open<TKRV_FRM_GDJC1>(), circle + QList<Typed>{depth6, {7, kFrkRow}, {8, "2 2 1"}, {10, "0.45 0.45 0.075"}},
       {kFrk17}, {{"edt_ra", 4}}},
      {"GZZJ1", Open<TKRV_FRM_GZZJ1>(),
       circle + QList<Typed>{depth6, {7, kFrkRow}, {8, "2 2 1"}, {10, "0.45 0.45 0.075"}, {11, "C25 C25 5"}, {12, "1 1 1"}},
       {kFrk17}, {{"edt_ra", 4}, {"edt_rc", 5}}},
      {"GZZJ2", Open<TKRV_FRM_GZZJ2>(),
       circle + QList<Typed>{depth6, {7, kFrkRow}, {8, "1 1 1"}, {9, "2 2 1"}, {11, "0.45 0.45 0.075"}}, {kFrk17},
       {{"edt_ra", 4}}},
      {"GZZJ3", Open<TKRV_FRM_GZZJ3>(),
       circle + QList<Typed>{depth6, {7, kFrkRow}, {8, "2 2 1"}, {10, "0.60 0.60 0.065"}, {11, "C25 C25 5"}, {12, "1 1 1"},
                             {13, "1 1 1"}},
       {kFrk17}, {{"edt_ra", 4}, {"edt_rc", 5}}},
      {"FMZL1", Open<TKRV_FRM_FMZL1>(), friction, {"10.123456789012345", "-2.1234567890123456"},
       {{"edt_Qgn", 4}, {"edt_ln", 10}}},
      {"FMZL1 size", Open<TKRV_FRM_FMZL1>(),
       {{0, "1 1 1"}, {1, "999.99999999999999 999.99999999999999 1000"}, {6, "10.00 10.00 5.00"},
        {7, "-15.000 -15.000 -5.000"}, {8, "-2.000 -2.000 -1.000"}, {9, "1"}},
       {"999.99999999999999"}, {{"edt_Qgn", 4}, {"edt_ln", 10}}},
      {"FMZL2", Open<TKRV_FRM_FMZL2>(), friction, {"10.123456789012345", "-2.1234567890123456"},
       {{"edt_Qgn", 4}, {"edt_ln", 10}}},
      {"FMZL3", Open<TKRV_FRM_FMZL3>(),
       {{1, "1000 1000 1000"}, {2, "2.0d 2.0d 1.0d"}, {3, "2.0d 2.0d 1.0d"},
        {4, "10.123456789012345 10.123456789012345 5.00"}, {5, "-15.123456789012345 -15.123456789012345 -5.000"},
        {6, "-2.000 -2.000 -1.000"}, {7, "1"}},
       {"10.123456789012345", "-15.123456789012345"}, {{"edt_Qgn", 4}, {"edt_ln", 10}}},
  };
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryWindowWithASweep, TypedStartRow, ::testing::ValuesIn(TypedStarts()),
                         [](const auto& info) { return conformance::TestName(info); });

// ---- rows of many digits, and rows whose values have more than their cells ----

// A sweep whose rows hold `piles`, one a pile in order, each a value of a row
// as typed: every digit listed, written into its input and computed.
struct LongRow {
  const char* name;
  std::function<std::unique_ptr<CalculatorWindow>()> open;
  QList<Typed> options;
  QStringList piles;
  QList<Figure> figures;
};

std::ostream& operator<<(std::ostream& out, const LongRow& c) { return out << c.name; }

class LongTypedRow : public ::testing::TestWithParam<LongRow> {};

TEST_P(LongTypedRow, NamesWritesAndComputesEachValueAsTyped) {
  const LongRow& c = GetParam();
  Hand h;
  h.w = c.open();
  h.w->show();
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
  ASSERT_NO_FATAL_FAILURE(TypeOptions(h, c.options));
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
  auto* grid = h.find<QTableView>(QStringLiteral("Grid2_Youhuajieguo"));
  ASSERT_EQ(grid->model()->rowCount(), c.piles.size()) << h.find<QLabel>(QStringLiteral("lb_YHxingxi"))->text().toStdString();
  for (int r = 0; r < c.piles.size(); ++r) {
    QStringList row;
    for (const QString& cell : Row(grid->model(), r)) row << cell.trimmed();
    SCOPED_TRACE(row.join(QLatin1Char('|')).toStdString());
    EXPECT_TRUE(row.contains(c.piles[r])) << c.piles[r].toStdString() << " listed";
    ASSERT_NO_FATAL_FAILURE(korvane::test::TakeOverFirstRow(h, r));
    EXPECT_TRUE(AnInputHolds(h.w.get(), c.piles[r])) << c.piles[r].toStdString() << " taken back";
    ASSERT_NO_FATAL_FAILURE(h.compute());
    EXPECT_EQ(h.w->calculationCount(), r + 1) << h.message().toStdString();
    for (const Figure& f : c.figures) {
      EXPECT_EQ(h.find<QLineEdit>(QLatin1String(f.edit))->text().toStdString(), row[f.column].toStdString())
          << f.edit << " against column " << f.column;
    }
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
  }
}

// The d rows: 1000.000000000001 is a double's own shortest text (16 digits,
// one past the general form's 15, which write it "1000"); from 1000 by
// 0.000000000001 each value has 16 digits though no cell has; 10^-33 and
// 10^-36 steps give rows of 34 and 40 digits, past 128-bit cells at their
// common scale (10^33·1000); from 1000 by 10^-28 the cells reach 10^31 there.
const QList<LongRow>& LongRows() {
  const QList<Typed> gbjc1 = {{0, "1 1 1"}, {6, "2 2 1"}, {8, "35.00 35.00 5.00"}, {9, "1 1 1"}, {10, "1 1 1"}};
  const QList<Typed> cqzb1 = {{0, "1 1 1"}, {6, "1.0d 1.0d 1.0d"}, {8, "1 1 1"}, {9, "35.00 35.00 5.00"},
                              {12, "C25 C25 5"}, {13, "1 1 1"}};
  const QList<Typed> fmzl1 = {{0, "1 1 1"}, {6, "10.00 10.00 5.00"}, {7, "-15.000 -15.000 -5.000"},
                              {8, "-2.000 -2.000 -1.000"}, {9, "1"}};
  const QList<Typed> fmzl3 = {{2, "2.0d 2.0d 1.0d"}, {3, "2.0d 2.0d 1.0d"}, {4, "10.00 10.00 5.00"},
                              {5, "-15.000 -15.000 -5.000"}, {6, "-2.000 -2.000 -1.000"}, {7, "1"}};
  const QList<Figure> ra = {{"edt_ra", 4}}, rarc = {{"edt_ra", 4}, {"edt_rc", 5}}, qgn = {{"edt_Qgn", 4}, {"edt_ln", 10}};
  auto with = [](QList<Typed> rows, Typed d) { return rows << d; };
  static const QList<LongRow> cases = {
      {"GBJC1 16 digits", Open<TKRV_FRM_GBJC1>(), with(gbjc1, {1, "1000.000000000001 1000.000000000001 500"}),
       {"1000.000000000001"}, ra},
      {"GBJC1 16 digit values", Open<TKRV_FRM_GBJC1>(), with(gbjc1, {1, "1000 1000.000000000003 0.000000000001"}),
       {"1000", "1000.000000000001", "1000.000000000002", "1000.000000000003"}, ra},
      {"CQZB1 16 digits", Open<TKRV_FRM_CQZB1>(), with(cqzb1, {1, "1000.000000000001 1000.000000000001 500"}),
       {"1000.000000000001"}, rarc},
      {"FMZL1 16 digits", Open<TKRV_FRM_FMZL1>(), with(fmzl1, {1, "1000.000000000001 1000.000000000001 1000"}),
       {"1000.000000000001"}, qgn},
      {"CQZB1 35 digits", Open<TKRV_FRM_CQZB1>(),
       with(cqzb1, {1, "1000.0000000000000000000000000000001 1000.0000000000000000000000000000001 500"}),
       {"1000.0000000000000000000000000000001"}, rarc},
      {"FMZL3 34 digits", Open<TKRV_FRM_FMZL3>(),
       with(fmzl3, {1, "1000.000000000000000000000000000001 1000.000000000000000000000000000003 "
                       "0.000000000000000000000000000001"}),
       {"1000.000000000000000000000000000001", "1000.000000000000000000000000000002",
        "1000.000000000000000000000000000003"},
       qgn},
      {"FMZL3 40 digits", Open<TKRV_FRM_FMZL3>(),
       with(fmzl3, {1, "1000.000000000000000000000000000000000001 1000.000000000000000000000000000000000002 "
                       "0.000000000000000000000000000000000001"}),
       {"1000.000000000000000000000000000000000001", "1000.000000000000000000000000000000000002"}, qgn},
      {"FMZL3 cells past 10^30", Open<TKRV_FRM_FMZL3>(),
       with(fmzl3, {1, "1000 1000.0000000000000000000000000003 0.0000000000000000000000000001"}),
       {"1000", "1000.0000000000000000000000000001", "1000.0000000000000000000000000002",
        "1000.0000000000000000000000000003"},
       qgn},
  };
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryWindowWithASweep, LongTypedRow, ::testing::ValuesIn(LongRows()),
                         [](const auto& info) { return conformance::TestName(info); });

}  // namespace

namespace {

// A bound is met on the row's digits as typed, in the sweep as on the main
// layer: b 999.99999999999999 (the double 1000) over a 2000 is below 0.5,
// c 199.99999999999999 over d 1000 below 0.2, so the sweep's one pile is
// refused for its ratio, not listed.
TEST(TypedBoundRow, ARatioBelowItsBoundInTheDigitsTypedIsRefused) {
  const Typed depth6 = {6, "1.0d 1.0d 1.0d"};
  const struct {
    const char* name;
    std::function<std::unique_ptr<CalculatorWindow>()> open;
    QList<Typed> options;
    const char* reason;
  } cases[] = {
      {"CQZB1 b/a", Open<TKRV_FRM_CQZB1>(),
       {{0, "3 3 1"}, {3, "2000 2000 500"}, {4, "999.99999999999999 999.99999999999999 500"}, depth6, {8, "1 1 1"},
        {9, "35.00 35.00 5.00"}, {12, "C25 C25 5"}, {13, "2 2 1"}},
       "0.5≤b/a≤1.0"},
      {"CQZB1 c/d", Open<TKRV_FRM_CQZB1>(),
       {{0, "2 2 1"}, {1, "1000 1000 500"}, {2, "199.99999999999999 199.99999999999999 500"}, depth6, {8, "1 1 1"},
        {9, "35.00 35.00 5.00"}, {12, "C25 C25 5"}, {13, "2 2 1"}},
       "0.2≤c/d≤2.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Hand h;
    h.w = c.open();
    h.w->show();
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(TypeOptions(h, c.options));
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
    const QString status = h.find<QLabel>(QStringLiteral("lb_YHxingxi"))->text();
    EXPECT_EQ(h.find<QTableView>(QStringLiteral("Grid2_Youhuajieguo"))->model()->rowCount(), 0) << status.toStdString();
    EXPECT_TRUE(status.contains(QString::fromUtf8(c.reason)) || h.message().contains(QString::fromUtf8(c.reason)))
        << status.toStdString() << " / " << h.message().toStdString();
  }
}

}  // namespace

namespace {

using conformance::Open;

// A socket swept in multiples of d and typed with digits its double loses
// goes back into the layer whole, and the main layer decides Σlr against
// 0.5 m on it as the sweep did: 0.49999999999999999d of d 1000 mm is
// 0.49999999999999999 m, short of 0.5 m, so no side resistance counts.
//   GZZJ2 (frk 40, C1 0.595): qpk = 0.595·40·1000 = 23800 kPa,
//     Qpk = 23800·π·1²/4 = 5950π, Ra = 5950π/2 = 2975π = 9346.24 (at 0.5 m 11749.56);
//   GDJC1 (frk 25): Ra = Rpa = 2100π = 6597.34 (at 0.5 m 2520π = 7916.81).
TEST(TypedSweptLength, GoesBackWholeAndIsComputedAsTheSweepListedIt) {
  const struct {
    const char* name;
    std::function<std::unique_ptr<CalculatorWindow>()> open;
    QList<Typed> options;
    const char* ra;
  } cases[] = {
      {"GZZJ2", Open<TKRV_FRM_GZZJ2>(),
       {{0, "1 1 1"}, {1, "1000 1000 500"}, {6, "0.49999999999999999d 0.49999999999999999d 1.0d"}, {7, "40 40 5"},
        {8, "2 2 1"}, {9, "1 1 1"}, {10, "2 2 1"}},
       "9346"},
      {"GDJC1", Open<TKRV_FRM_GDJC1>(),
       {{0, "1 1 1"}, {1, "1000 1000 500"}, {6, "0.49999999999999999d 0.49999999999999999d 1.0d"}, {7, "25 25 5"},
        {8, "1 1 1"}, {9, "2 2 1"}},
       "6597"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Hand h;
    h.w = c.open();
    h.w->show();
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(TypeOptions(h, c.options));
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
    auto* grid = h.find<QTableView>(QStringLiteral("Grid2_Youhuajieguo"));
    ASSERT_EQ(grid->model()->rowCount(), 1) << h.find<QLabel>(QStringLiteral("lb_YHxingxi"))->text().toStdString();
    const QString listed = Row(grid->model(), 0)[4].trimmed();
    EXPECT_TRUE(listed.startsWith(QLatin1String(c.ra))) << listed.toStdString();
    ASSERT_NO_FATAL_FAILURE(korvane::test::TakeOverFirstRow(h, 0));
    EXPECT_EQ(h.cell(QStringLiteral("StringGrid_QB2"), 0, 1).toStdString(), "0.49999999999999999");
    ASSERT_NO_FATAL_FAILURE(h.compute());
    EXPECT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
    EXPECT_EQ(h.find<QLineEdit>(QStringLiteral("edt_ra"))->text().toStdString(), listed.toStdString());
  }
}

}  // namespace
