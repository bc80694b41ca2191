#include "calc/transport/railway_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "calc/transport/transport_window_test.h"
#include "ui_railway_window.h"

using namespace korvane;

namespace {

class RailwayWindow : public TransportWindowTest<TKRV_FRM_TQJC1> {
 protected:
  Ui::RailwayMainLayer* ui() { return w->ui(); }
  void drivenSquare(const char* side) {
    ui()->cbb_jmlx->setCurrentIndex(2);
    ui()->cbe_dd->setCurrentText(side);
    ui()->cbe_tyzd->setCurrentText(side);
    ui()->cbb_czgy->setCurrentIndex(0);
  }
};

const QString kTextFile = QStringLiteral("嵌岩桩计算书(依据TB10093-2017)_文本.txt");
const QString kTableFile = QStringLiteral("嵌岩桩计算书(依据TB10093-2017)_表格.txt");
const QString kResultFile = QStringLiteral("嵌岩桩优化计算原始结果(依据TB10093-2017)_表格.txt");
const QString kFilteredFile = QStringLiteral("嵌岩桩优化计算筛选结果(依据TB10093-2017)_表格.txt");

}  // namespace

// TB 10093-2017 6.2.2-4 with the defaults: A = π·1000²/4, U = π·1000, hr 1000 mm,
// Pp = 25·0.4·A/1000 = 7853.98, Ps = 25·0.03·U·1000/1000 = 2356.19, [P] = 10210.18.
TEST_F(RailwayWindow, DefaultsGiveTheWorkedCapacity) {
  EXPECT_EQ(w->size(), QSize(380, 700));
  click("cbt_compute");
  EXPECT_EQ(ui()->edt_Pr->text(), "7854");
  EXPECT_EQ(ui()->edt_ra->text(), "10210");
  EXPECT_EQ(ui()->edt_percent->text(), "77%");
  EXPECT_EQ(message(), QStringLiteral("较软岩"));
  EXPECT_EQ(ui()->lb_guifan2->text(), QStringLiteral("容许承载力计算公式：6.2.2-4"));
  EXPECT_DOUBLE_EQ(w->lastC1(), 0.4);
  EXPECT_DOUBLE_EQ(w->lastC2(), 0.03);
  EXPECT_NEAR(w->lastPs(), 2356.19, 0.01);
  EXPECT_EQ(w->book().tablePage().size(), 10);
  EXPECT_TRUE(w->book().tablePage()[5].startsWith(QStringLiteral(
      "   ZH1      圆  桩     1000        -         -         -       0.79      3.14    钻(挖)孔    1.0d      25.00    一  般     0.40       7854      77%      0.03       2356      23%      10210  ")));
  EXPECT_TRUE(w->book().textPage().contains(QStringLiteral("      桩身嵌岩深度h:                     1.0d")));

  const struct {
    int mode;
    const char *pr, *ra, *percent;
  } modes[] = {{0, "7853.98", "10210.18", "76.92%"}, {3, "7850", "10210", "76%"}, {4, "7800", "10200", "76%"}};
  for (const auto& m : modes) {
    click("cbt_JingDu");
    ui()->popbox_jingdu->setCurrentIndex(m.mode);
    EXPECT_EQ(ui()->edt_Pr->text(), m.pr);
    EXPECT_EQ(ui()->edt_ra->text(), m.ra);
    EXPECT_EQ(ui()->edt_percent->text(), m.percent);
  }
  // The book rounds the share that the tens mode cuts.
  EXPECT_TRUE(w->book().tablePage()[6].contains(QStringLiteral("   76.92%   ")));
  EXPECT_TRUE(w->book().tablePage()[7].contains(QStringLiteral("   77%    ")));
}

// A driven square, side 1500: [P] = C·R·A = 0.45·25·2.25e6/1000 = 25312.5.
TEST_F(RailwayWindow, DrivenSquareBookPages) {
  drivenSquare("1500");
  EXPECT_FALSE(ui()->cbe_hr->isEnabled());
  EXPECT_EQ(ui()->cbb_ysjqdqk->currentText(), QStringLiteral("匀质无裂缝的岩石"));
  click("cbt_compute");
  EXPECT_EQ(ui()->edt_ra->text(), "25313");
  EXPECT_EQ(ui()->edt_percent->text(), "100%");
  EXPECT_EQ(ui()->lb_guifan2->text(), QStringLiteral("容许承载力计算公式：6.2.2-3"));
  EXPECT_DOUBLE_EQ(w->lastC2(), 0);
  click("cbt_View");
  click("cbt_Save");
  expectSameButTime(savedLines(kTextFile, true), transportFixture("railway_driven_square_text.txt"));
  click("cbt_PageBook");
  click("cbt_Save");
  expectSameButTime(savedLines(kTableFile, true), transportFixture("railway_driven_square_table.txt"));
}

TEST_F(RailwayWindow, SectionsSocketsAndExchange) {
  // A rectangle entered short side first is exchanged; "2.0b" is twice the short side.
  ui()->cbb_jmlx->setCurrentIndex(2);
  EXPECT_EQ(ui()->lb_dd->text(), QStringLiteral("矩形长边尺寸    a (mm)"));
  EXPECT_EQ(ui()->cbe_hr->currentText(), "1.0b");
  ui()->cbe_dd->setCurrentText("1000");
  ui()->cbe_tyzd->setCurrentText("1500");
  ui()->cbe_hr->setCurrentText("2.0b");
  click("cbt_compute");
  EXPECT_EQ(ui()->cbe_dd->currentText(), "1500");
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "1000");
  // [P] = 25·(0.4·1.5e6 + 0.03·5000·2000)/1000 = 22500
  EXPECT_EQ(ui()->edt_ra->text(), "22500");
  // A "d" on a rectangle is no multiple: the whole text does not convert.
  ui()->cbe_hr->setCurrentText("2.0d");
  click("cbt_compute");
  EXPECT_EQ(message(), QStringLiteral("嵌岩深度数据有错"));
  // A short bored socket: 0.7·C1 and no side resistance.
  ui()->cbb_jmlx->setCurrentIndex(0);
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "0");
  EXPECT_FALSE(ui()->cbe_tyzd->isEnabled());
  ui()->cbe_hr->setCurrentText("500");
  click("cbt_compute");
  EXPECT_NEAR(w->lastC1(), 0.28, 1e-12);
  EXPECT_EQ(ui()->edt_percent->text(), "100%");
  ui()->cbb_jmlx->setCurrentIndex(1);
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "500");
}

TEST_F(RailwayWindow, BadInputsStopWithTheirMessage) {
  const struct {
    int section;
    const char* field;
    const char* text;
    const char16_t* message;
  } cases[] = {
      {0, "cbe_dd", "0", u"桩身直径数据有错"},
      {1, "cbe_tyzd", "0", u"椭圆直段长度数据有错"},
      {2, "cbe_dd", "-5", u"矩形长边尺寸数据有错"},
      {2, "cbe_tyzd", "abc", u"矩形短边尺寸数据有错"},
      {0, "cbe_hr", "-1d", u"嵌岩深度数据有错"},
      {0, "cbe_hr", "1.0D", u"嵌岩深度数据有错"},
      {0, "edt_frk", "0", u"岩石单轴抗压强度值有错"},
      {0, "edt_frk", "-5", u"岩石单轴抗压强度值有错"},
      // Positive but too small to bear anything, or beyond a double: the
      // input at fault is named, never a valid one.
      {0, "cbe_dd", "1e-300", u"桩身直径数据有错"},
      {0, "cbe_dd", "1e-5", u"桩身直径数据有错"},
      {2, "cbe_tyzd", "1e-300", u"矩形短边尺寸数据有错"},
      {0, "cbe_hr", "1e308d", u"嵌岩深度数据有错"},
      {0, "cbe_hr", "1e308", u"嵌岩深度数据有错"},
      {0, "edt_frk", "1e-300", u"岩石单轴抗压强度值有错"},
      {0, "edt_frk", "1e308", u"岩石单轴抗压强度值有错"},
  };
  for (const auto& c : cases) {
    SetUp();
    ui()->cbb_jmlx->setCurrentIndex(c.section);
    QWidget* field = find<QWidget>(c.field);
    if (auto* e = qobject_cast<QLineEdit*>(field)) e->setText(c.text);
    if (auto* b = qobject_cast<QComboBox*>(field)) b->setCurrentText(c.text);
    click("cbt_compute");
    EXPECT_EQ(message(), QString::fromUtf16(c.message)) << c.field << " " << c.text;
    EXPECT_EQ(colour(field), colours::kRed) << c.field;
    for (const char* other : {"cbe_dd", "cbe_tyzd", "cbe_hr", "edt_frk"}) {
      if (QLatin1String(other) != QLatin1String(c.field)) {
        EXPECT_NE(colour(find<QWidget>(other)), colours::kRed) << other;
      }
    }
    for (QLineEdit* e : {ui()->edt_Pr, ui()->edt_ra, ui()->edt_percent}) EXPECT_TRUE(e->text().isEmpty());
    EXPECT_EQ(status(), kRunAbortedNotice);
    EXPECT_EQ(w->calculationCount(), 0);
    EXPECT_TRUE(ui()->edt_ra->text().isEmpty());
  }
  SetUp();
  ui()->cbe_hr->setCurrentText("x1d");
  click("cbt_compute");
  ASSERT_EQ(dialogs.texts().size(), 1);
  EXPECT_TRUE(dialogs.texts()[0].contains(QStringLiteral("x1")));
  // An ellipse's c beyond a double after a good ellipse: its own good text mends it.
  SetUp();
  ui()->cbb_jmlx->setCurrentIndex(1);
  ui()->cbe_tyzd->setCurrentText("500");
  click("cbt_compute");
  ASSERT_EQ(w->calculationCount(), 1) << message().toStdString();
  ui()->cbe_tyzd->setCurrentText("1e308");
  click("cbt_compute");
  EXPECT_EQ(message(), QStringLiteral("椭圆直段长度数据有错"));
  EXPECT_EQ(colour(ui()->cbe_tyzd), colours::kRed);
  EXPECT_NE(colour(ui()->cbe_dd), colours::kRed);
  EXPECT_EQ(w->calculationCount(), 1);
}

TEST_F(RailwayWindow, DeletingTheNewestKeepsTheFirst) {
  click("cbt_compute");
  const QStringList firstText = w->book().textPage();
  drivenSquare("1500");
  click("cbt_compute");
  EXPECT_EQ(w->book().tablePage().size(), 11);
  click("cbt_View");
  click("cbt_sanchu");
  EXPECT_EQ(w->book().tablePage().size(), 10);
  EXPECT_EQ(w->book().textPage().mid(0, firstText.size() - 1), firstText.mid(0, firstText.size() - 1));
  EXPECT_EQ(w->book().textPage().size(), firstText.size());
  click("cbt_sanchu");
  EXPECT_TRUE(w->book().tablePage().isEmpty());
  EXPECT_EQ(w->unsavedPages(), 0);
}

// The default options: four kinds, three sizes each, depths 1.0d-3.0d, R 35 and 40,
// both processes, conditions 1 and 2.
TEST_F(RailwayWindow, DefaultSweepMakesTheDrivenAndBoredRows) {
  sweep();
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 384);
  EXPECT_EQ(status(), QStringLiteral("计算完成，桩数：384 根"));
  EXPECT_EQ(option(11, 1), "8247");
  EXPECT_EQ(option(11, 2), "241550");
  auto row = [m](int r) {
    QStringList cells;
    for (int c = 0; c < 17; ++c) cells << m->cellText(r, c);
    return cells.join('|');
  };
  EXPECT_EQ(row(0), QStringLiteral("ZH-001|圆  桩|1000|-|12370|0|35.00|打入震沉|匀质完整|0.45|-|-|12370|100%|0|0%|"));
  EXPECT_EQ(m->cellText(1, 4), "8247");
  EXPECT_EQ(row(2), QStringLiteral("ZH-003|圆  桩|1000|-|18143|1.0d|35.00|钻(挖)孔|良好|-|0.50|0.04|13744|76%|4398|24%|"));
  EXPECT_EQ(m->cellText(3, 4), "14294");
  // At 2.0d only the bored rows follow.
  EXPECT_EQ(m->cellText(8, 5), "2.0d");
  EXPECT_EQ(m->cellText(8, 7), QStringLiteral("钻(挖)孔"));
  int driven = 0, squares = 0;
  for (int r = 0; r < 384; ++r) {
    driven += m->cellText(r, 7) == QStringLiteral("打入震沉");
    squares += m->cellText(r, 1) == QStringLiteral("方  桩");
  }
  EXPECT_EQ(driven, 96);
  EXPECT_EQ(squares, 48);
  // Rectangles are written with their multiple of b.
  EXPECT_TRUE(column(m, 5).contains(QStringLiteral("3.0b")));

  clickHeader("Grid2_Youhuajieguo", 4);
  clickHeader("Grid2_Youhuajieguo", 4);
  EXPECT_EQ(m->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("[P](kN)▼"));
  EXPECT_EQ(m->cellText(0, 4), "241550");
  clickHeader("Grid2_Youhuajieguo", 2);
  EXPECT_EQ(status(), QStringLiteral("d升序排列完成"));
  EXPECT_EQ(m->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral(" [P](kN)"));
  w->gridHeaderClick(m, 1);
  EXPECT_EQ(status(), QStringLiteral("仅支持d、[P]排序"));

  setOption(11, 1, "10000");
  setOption(11, 2, "11000");
  click("cbt_YHsaixuan");
  for (const QString& p : column(w->filteredModel(), 4)) {
    EXPECT_GE(p.toDouble(), 10000);
    EXPECT_LE(p.toDouble(), 11000);
  }
}

TEST_F(RailwayWindow, SweepOptionsAndTakeOver) {
  // Rectangles only, a 2000 and b 2500 computed as 2500 by 2000; bored only.
  setOptions({"3 3 1", "1000 1000 0", "1000 1000 0", "2000 2000 0", "2500 3000 500", "1000 1000 0", "1000 3000 1000",
              "35 35 0", "2 2 1", "3 3 1"});
  sweep();
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 6);
  EXPECT_EQ(column(m, 2), QStringList({"2500", "2500", "2500", "3000", "3000", "3000"}));
  EXPECT_EQ(column(m, 3), QStringList({"2000", "2000", "2000", "2000", "2000", "2000"}));
  EXPECT_EQ(column(m, 5), QStringList({"1000", "2000", "3000", "1000", "2000", "3000"}));
  EXPECT_EQ(column(m, 8), QStringList(6, QStringLiteral("较差")));
  EXPECT_EQ(m->cellText(0, 0), "ZH-1");

  // Taking the last row back: the section, sizes, process and condition.
  w->gridCellDblClick(m, 5);
  EXPECT_EQ(w->optimisationMode(), 0);
  EXPECT_EQ(ui()->cbb_jmlx->currentIndex(), 2);
  EXPECT_EQ(ui()->cbe_dd->currentText(), "2000");  // as the row was set up, before the exchange
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "3000");
  EXPECT_EQ(ui()->cbb_ysjqdqk->currentIndex(), 2);
  EXPECT_TRUE(ui()->edt_ra->text().isEmpty());
  EXPECT_TRUE(ui()->cbt_compute->isVisible());

  // A driven row's depth cell reads "0", and so does the depth taken over.
  SetUp();
  setOptions({"1 1 1", "1200 1200 0", "1000 1000 0", "2000 2000 0", "1000 1000 0", "1000 1000 0", "2.0d 3.0d 1.0d",
              "35 35 0", "1 2 1", "1 1 1"});
  sweep();
  m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 3);
  EXPECT_EQ(column(m, 5), QStringList({"0", "2.0d", "3.0d"}));
  w->gridCellDblClick(m, 0);
  EXPECT_EQ(ui()->cbb_czgy->currentIndex(), 0);
  EXPECT_EQ(ui()->cbe_hr->currentText(), "0");
  EXPECT_EQ(ui()->cbe_dd->currentText(), "1200");
  w->gridCellDblClick(m = w->resultModel(), 2);
  EXPECT_EQ(ui()->cbb_czgy->currentIndex(), 1);
  EXPECT_EQ(ui()->cbe_hr->currentText(), "3.0d");

  // A driven pile with condition 3 alone: nothing to compute.
  SetUp();
  setOption(8, 1, "1");
  setOption(8, 2, "1");
  setOption(9, 1, "3");
  setOption(9, 2, "3");
  sweep();
  EXPECT_EQ(w->resultModel()->rowCount(), 0);
  EXPECT_EQ(status(), QStringLiteral("调整优化项重新计算"));

  // An ellipse without its straight part ends the sweep before the grids:
  // the zero passes its row and the calculation refuses the first ellipse
  // (after the circle), named by its kind and its c, the row at fault; the
  // main layer's circle as it was.
  SetUp();
  setOptions({"1 2 1", "1000 1000 0", "0 0 0", "2000 2000 0", "1000 1000 0", "1000 1000 0", "1.0d 1.0d 0d",
              "35 35 0", "2 2 1", "1 1 1"});
  sweep();
  EXPECT_EQ(status().toStdString(), "桩身截面类型 椭圆桩、椭圆直段长度 c(mm) 0：椭圆直段长度数据有错");
  EXPECT_EQ(w->resultModel()->rowCount(), 0);
  EXPECT_EQ(message(), status());  // said whole on the main layer
  EXPECT_EQ(ui()->cbb_jmlx->currentIndex(), 0);

  SetUp();
  setOptions({"1 4 1", "1000 2000 500", "-1 2000 500"});
  sweep();
  EXPECT_EQ(status(), QStringLiteral("椭圆直段不能为负值"));
}

// Three piles, one of each process kind, sorted by [P] descending: numbered from the top.
// Every kind, process and depth form: each saved line is the line of the
// grid's own cells (rectangles swapped to the longer side, depths in b).
TEST_F(RailwayWindow, ResultFileLinesMatchTheGridRowsOfEveryKind) {
  setOptions({"1 4 1", "1000 1500 500", "800 800 0", "2000 2000 0", "2500 2500 0", "1200 1200 0", "1.0d 2.0d 1.0d",
              "35 35 0", "1 2 1", "1 3 1"});
  sweep();
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 6 * (2 + 3 + 3));  // six sizes: 2 circles, 2 ellipses, 1 rectangle, 1 square
  click("cbt_YHsave");
  const QStringList lines = savedLines(kResultFile, false);
  ASSERT_EQ(lines.size(), 5 + m->rowCount() + 4);
  for (int r = 0; r < m->rowCount(); ++r) {
    auto c = [m, r](int column) { return m->cellText(r, column); };
    const transport::RailwayFileRow row{c(1), c(2),  c(3),  c(4),  c(5),  c(6),  c(7),  c(8),
                                        c(9), c(10), c(11), c(12), c(13), c(14), c(15)};
    EXPECT_EQ(lines[5 + r], transport::RailwayResultFileLine(row, r, m->rowCount())) << r;
  }
  EXPECT_TRUE(lines.join('\n').contains(QStringLiteral("2500      2000      2.0b")));
}

TEST_F(RailwayWindow, ResultFileHasItsOwnLayout) {
  setOptions({"1 2 1", "1000 1000 0", "1000 1000 0", "2000 2000 0", "1000 1000 0", "1000 1000 0", "1.0d 1.0d 0d",
              "35 35 0", "1 2 1", "1 1 1"});
  sweep();
  ASSERT_EQ(w->resultModel()->rowCount(), 4);
  clickHeader("Grid2_Youhuajieguo", 4);
  clickHeader("Grid2_Youhuajieguo", 4);
  click("cbt_YHsave");
  expectSameButTime(savedLines(kResultFile, false), transportFixture("railway_result_file.txt"));
  setOption(11, 1, "13000");
  setOption(11, 2, "0");
  click("cbt_YHsaixuan");
  ASSERT_EQ(w->filteredModel()->rowCount(), 3);
  click("cbt_YHsave");
  const QStringList filtered = savedLines(kFilteredFile, false);
  ASSERT_EQ(filtered.size(), 12);
  EXPECT_TRUE(filtered[0].contains(QStringLiteral(" 嵌岩桩优化计算筛选结果 ")));
  EXPECT_TRUE(filtered[5].startsWith(QStringLiteral("   ZH-1  ")));
}

// Depth and strength rows that every combination would see refused are
// refused before the grids are touched: a 0 by its row as the rows are read,
// a value refused at the pile by the row with that value as the row writes
// it (every other row holds one value).
TEST_F(RailwayWindow, SweepRowsTheMainLayerRefuses) {
  const struct {
    int row;
    const char* cells;
    const char16_t* status;
  } cases[] = {
      {7, "0 30 5", u"岩石强度 R(MPa) 0.00：岩石单轴抗压强度值有错"},
      {7, "1e-300 1e-300 0", u"岩石强度 R(MPa) 0.00：岩石单轴抗压强度值有错"},
      {7, "1e308 1e308 0", u"岩石强度 R(MPa) 1E308：岩石单轴抗压强度值有错"},
      {6, "1e308d 1e308d 0d", u"嵌岩深度 h(mm) 1E308d：嵌岩深度数据有错"},
  };
  for (const auto& c : cases) {
    SetUp();
    setOptions({"1 1 1", "1000 1000 0", "1000 1000 0", "1000 1000 0", "1000 1000 0", "1000 1000 0", "1.0d 1.0d 0d",
                "25 25 0", "2 2 1", "2 2 1"});
    sweep();
    ASSERT_EQ(w->resultModel()->rowCount(), 1);
    const QStringList cells = QString::fromLatin1(c.cells).split(' ');
    for (int k = 0; k < 3; ++k) setOption(c.row, k + 1, cells[k]);
    click("cbt_YHcompute");
    EXPECT_EQ(status().toStdString(), QString::fromUtf16(c.status).toStdString()) << c.cells;
    EXPECT_EQ(w->resultModel()->rowCount(), 1);
    EXPECT_TRUE(find<QPushButton>("cbt_YHsave")->isEnabled());
  }
}
