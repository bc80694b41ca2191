// Sweep rows typed with 17 significant digits are the values typed: the
// group window's one-pile sweep of the load, the last layer's bottom and the
// water level writes each as typed, computes the main layer's Qgn from them,
// takes them back into the inputs as typed, and a refusal names them so.
// Driven with real keys and clicks.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <tuple>
#include <vector>

#include "calc/user_hand.h"
#include "calc/window_test.h"
#include "friction/group_window.h"

namespace {

using korvane::test::Hand;
using korvane::test::ResultRow;

const QString kOptions = QStringLiteral("Grid1_Youhuaxuanxiang");
const QString kSoil = QStringLiteral("Grid0_Fumozhulichanshu");
const QString kP = QStringLiteral("10.123456789012345");
const QString kBottom = QStringLiteral("-15.123456789012345");
const QString kEw = QStringLiteral("-2.1234567890123456");

// The group window with the water level considered and the three values
// typed on the main layer, the rest as it opens (outer pile, d 1000, sax
// and say 3.0d, three layers, Eg -0.300, Ec -1.500, the stratum 基岩).
void OpenTyped(Hand& h) {
  h.w = std::make_unique<TKRV_FRM_FMZL3>();
  h.w->show();
  auto* water = h.find<QCheckBox>(QStringLiteral("ckb_Dixiashuiwei"));
  if (!water->isChecked()) QTest::mouseClick(water, Qt::LeftButton, {}, QPoint(4, water->height() / 2));
  ASSERT_TRUE(water->isChecked());
  ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_Junbuhezai"), kP));
  ASSERT_NO_FATAL_FAILURE(h.typeCell(kSoil, 2, 2, kBottom));
  ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_Dixiashuiwei"), kEw));
}

void TypeOptions(Hand& h, const std::vector<std::tuple<int, int, QString>>& cells) {
  for (const auto& [row, column, text] : cells) ASSERT_NO_FATAL_FAILURE(h.typeCell(kOptions, row, column, text));
}

QString Qgn(Hand& h) { return h.find<QLineEdit>(QStringLiteral("edt_Qgn"))->text(); }

// Qgn of these inputs, worked by hand on the decimals typed, is 1121.5154 kN
// (the main layer's; a sweep of the values cut to the rows' decimals, 10.12,
// -15.123 and -2.123, gives 1121.39). The one-pile sweep of the same values
// must be that pile.
TEST(TypedRows, AOnePileSweepIsTheMainLayersPile) {
  Hand h;
  ASSERT_NO_FATAL_FAILURE(OpenTyped(h));
  ASSERT_NO_FATAL_FAILURE(h.compute());
  ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
  EXPECT_NEAR(TKRV_FRM_FMZL3::LastQgn, 1121.5154, 5e-5);
  const QString qgn = Qgn(h);
  const double mainQgn = TKRV_FRM_FMZL3::LastQgn;

  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
  const QString d = h.find<QComboBox>(QStringLiteral("cbe_dd"))->currentText();
  const QString sax = h.find<QComboBox>(QStringLiteral("cbe_sax"))->currentText();
  const QString say = h.find<QComboBox>(QStringLiteral("cbe_say"))->currentText();
  ASSERT_NO_FATAL_FAILURE(TypeOptions(h, {{0, 1, "1"},      {1, 1, d},       {1, 2, d},       {2, 1, sax},
                                          {2, 2, sax},      {3, 1, say},     {3, 2, say},     {4, 1, kP},
                                          {4, 2, kP},       {5, 1, kBottom}, {5, 2, kBottom}, {6, 1, kEw},
                                          {6, 2, kEw},      {7, 1, "1"}}));
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
  ASSERT_EQ(h.w->resultModel()->rowCount(), 1) << h.find<QLabel>(QStringLiteral("lb_YHxingxi"))->text().toStdString();
  const QStringList row = ResultRow(h, 0);
  // p, Ew and the third layer's bottom as typed; Qgn as the main layer shows it.
  EXPECT_EQ(row.value(15).toStdString(), kP.toStdString());
  EXPECT_EQ(row.value(19).toStdString(), kEw.toStdString());
  EXPECT_EQ(row.value(27 + 7 * 2 + 2).toStdString(), kBottom.toStdString());
  EXPECT_EQ(row.value(4).toStdString(), qgn.toStdString());

  // Taken back, the inputs hold the texts typed and 计算 gives the same Qgn.
  ASSERT_NO_FATAL_FAILURE(korvane::test::TakeOverFirstRow(h));
  EXPECT_EQ(h.find<QComboBox>(QStringLiteral("cbe_Junbuhezai"))->currentText().toStdString(), kP.toStdString());
  EXPECT_EQ(h.find<QComboBox>(QStringLiteral("cbe_Dixiashuiwei"))->currentText().toStdString(), kEw.toStdString());
  EXPECT_EQ(h.cell(kSoil, 2, 2).toStdString(), kBottom.toStdString());
  ASSERT_NO_FATAL_FAILURE(h.compute());
  EXPECT_EQ(h.w->calculationCount(), 2) << h.message().toStdString();
  EXPECT_EQ(TKRV_FRM_FMZL3::LastQgn, mainQgn);
  EXPECT_EQ(Qgn(h).toStdString(), qgn.toStdString());
}

// A pile refused before the first row (sax 1800 not beyond d 2000) is named
// with the values of its rows as typed.
TEST(TypedRows, ARefusalNamesTheValuesTyped) {
  Hand h;
  ASSERT_NO_FATAL_FAILURE(OpenTyped(h));
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
  ASSERT_NO_FATAL_FAILURE(TypeOptions(h, {{1, 1, "1000"}, {1, 2, "2000"}, {1, 3, "500"}, {2, 1, "1800"},
                                          {2, 2, "1800"}, {2, 3, "0"},    {3, 1, "1800"}, {3, 2, "1800"},
                                          {3, 3, "0"},    {4, 1, kP},     {4, 2, "15"},   {4, 3, "5"},
                                          {5, 1, kBottom}, {5, 2, "-20"}, {5, 3, "-5"},   {6, 1, kEw},
                                          {6, 2, "-3"},   {6, 3, "-1"}}));
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
  EXPECT_EQ(h.w->resultModel()->rowCount(), 0);
  EXPECT_EQ(SaidWhole(h.w.get()).toStdString(),
            "桩身直径 d(mm) 2000、桩纵向中心距 sax(mm) 1800、地面大面积荷载 p(kN/m2) 10.123456789012345、最下层土体底标高 Ei(m) -15.123456789012345、"
            "地下水位 Ew(m) -2.1234567890123456：桩纵向中心距数据不合理");
}

}  // namespace
