/*
 * Drives the calculator's window as a user would, through combos, cell texts, clicks and double
 * clicks, and reads back what it shows: results, colours, messages, the layer grid, the saved
 * books and the sweep's rows. The fixture adds short ways into the layer grid and a comparison of
 * saved pages with stored ones; the window itself, the clicks and the scripted dialogs come from
 * its base. Steps within a test build on the state left by earlier ones, so their order matters: a
 * calculation comes before its book, a sweep before its rows are sorted, filtered or taken over.
 */
#include "calc/building/jgjt72_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "calc/window_test.h"
#include "ui_jgjt72_window.h"
#include "painted_colour.h"

using namespace korvane;

namespace {

class Jgjt72Window : public WindowTest<TKRV_FRM_GBKC1> {
 protected:
  static QColor colour(QWidget* wdg) { return PaintedTextColour(wdg); }
  Ui::Jgjt72MainLayer* ui() { return w->ui(); }
  QTableWidget* grid() { return ui()->StringGrid_KC1; }
  // Columns the tests rely on: 0 layer number, 1 socket depth, 2 weathering, 3 integrity class, 4
  // integrity index, 5 frk, 6 and 7 the given qpr and qsir, 8 the table's qpr with the tip factor,
  // 10 and 11 the qpr and qsir used, 12 Qu, 13 Qpr, 14 the summed side resistance, 16 the layer's
  // share, 18 the remark. A cell without an item reads as empty.
  QString cell(int row, int column) {
    const QTableWidgetItem* item = grid()->item(row, column);
    return item ? item->text() : QString();
  }
  void setCell(int row, int column, const QString& text) {
    // A table widget has no item in a cell until one is set; the grid then owns it.
    if (!grid()->item(row, column)) grid()->setItem(row, column, new QTableWidgetItem);
    grid()->item(row, column)->setText(text);
  }
  QList<int> shownColumns() {
    QList<int> out;
    for (int c = 0; c < 20; ++c) {
      if (!grid()->isColumnHidden(c)) out << c;
    }
    return out;
  }
  static QStringList buildingFixture(const char* name) {
    QStringList lines =
        QString::fromUtf8(read(QStringLiteral(KORVANE_TEST_DATA "/building/") + QLatin1String(name))).split('\n');
    // The newline ending a stored file leaves an empty piece after the split, which is no line of
    // the page.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
  }
  // A saved page must start with the UTF-8 byte order mark and break its lines by CRLF, while the
  // stored one uses LF. The last line need only begin with the stored text; the others must match
  // whole. A failed ASSERT leaves this helper, not the test that called it.
  void expectPage(const QString& file, const char* fixtureName) {
    const QByteArray bytes = read(docs() + QLatin1Char('/') + file);
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << file.toStdString();
    QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    QStringList want = buildingFixture(fixtureName);
    ASSERT_EQ(lines.size(), want.size());
    EXPECT_TRUE(lines.takeLast().startsWith(want.takeLast()));
    EXPECT_EQ(lines, want);
  }
  QStringList results() { return {ui()->edt_Quk->text(), ui()->edt_ra->text(), ui()->edt_percent->text()}; }
};

}  // namespace

TEST_F(Jgjt72Window, DefaultPileGivesTheWorkedResultAndItsBook) {
  EXPECT_EQ(w->size(), QSize(380, 800));
  EXPECT_EQ(shownColumns(), QList<int>({0, 1, 5}));
  click("cbt_compute");
  // The window rounds the worked values 14084.81, 7042.40 and 76.21 % to whole numbers.
  EXPECT_EQ(results(), QStringList({"14085", "7042", "76%"}));
  EXPECT_EQ(colour(ui()->edt_ra), colours::kGreen);
  EXPECT_NEAR(cell(0, 12).toDouble(), cell(0, 14).toDouble() + cell(0, 13).toDouble(), 1e-6);
  EXPECT_EQ(cell(0, 18), QStringLiteral("较软岩"));
  EXPECT_EQ(cell(0, 16), "23.79%");
  click("cbt_View");
  click("cbt_Save");
  expectPage(QStringLiteral("嵌岩桩计算书(依据JGJT72-2017)_文本.txt"), "jgjt72_default_text.txt");
  // Save writes the page on show, so the same click now gives the table page under its own file
  // name.
  click("cbt_PageBook");
  click("cbt_Save");
  expectPage(QStringLiteral("嵌岩桩计算书(依据JGJT72-2017)_表格.txt"), "jgjt72_default_table.txt");
}

TEST_F(Jgjt72Window, ManualModeBookAndVerdict) {
  ui()->cbb_chezhuduanzhuquzhi->setCurrentIndex(0);
  EXPECT_EQ(message(), QStringLiteral("提示：指定的值需自行确定其合理性"));
  EXPECT_FALSE(ui()->ckb_duanzhuxishu->isEnabled());
  EXPECT_EQ(shownColumns(), QList<int>({0, 1, 6, 7}));
  click("cbt_compute");
  EXPECT_EQ(colour(ui()->edt_ra), colours::kFuchsia);
  EXPECT_EQ(cell(0, 19), "-");
  // Manual mode takes nothing from the table, so the table's column stays empty.
  EXPECT_TRUE(cell(0, 8).isEmpty());
  click("cbt_View");
  click("cbt_Save");
  expectPage(QStringLiteral("嵌岩桩计算书(依据JGJT72-2017)_文本.txt"), "jgjt72_manual_text.txt");
}

TEST_F(Jgjt72Window, LayerColumnsFollowModeBasisAndExpansion) {
  struct Case {
    int mode, basis;
    bool expanded;
    QList<int> shown;
  };
  // Mode 0 shows the given values, mode 1 the columns of the basis, modes 2 and 3 both. Basis 0
  // needs frk, 1 the weathering and class, 2 the weathering and index. Expanding adds 10 to 18,
  // and in mode 1 also the table's own 8 and 9.
  const Case cases[] = {
      {1, 0, false, {0, 1, 5}},
      {1, 1, false, {0, 1, 2, 3}},
      {1, 2, false, {0, 1, 2, 4}},
      {2, 0, false, {0, 1, 5, 6, 7}},
      {3, 2, false, {0, 1, 2, 4, 6, 7}},
      {0, 0, true, {0, 1, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
      {1, 1, true, {0, 1, 2, 3, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
  };
  // The basis combo opens only by a double click on its label.
  EXPECT_FALSE(ui()->cbb_chazhiyiju->isEnabled());
  QTest::mouseDClick(ui()->lb_chazhiyiju, Qt::LeftButton);
  EXPECT_TRUE(ui()->cbb_chazhiyiju->isEnabled());
  for (const Case& c : cases) {
    // The button toggles and its text tells the state: 折叠 means expanded, so it is clicked only
    // where the case differs.
    const bool expanded = ui()->cbt_kuozhanbiaoge->text() == QStringLiteral("折叠");
    if (expanded != c.expanded) click("cbt_kuozhanbiaoge");
    ui()->cbb_chezhuduanzhuquzhi->setCurrentIndex(c.mode);
    ui()->cbb_chazhiyiju->setCurrentIndex(c.basis);
    EXPECT_EQ(shownColumns(), c.shown) << c.mode << c.basis << c.expanded;
  }
  w->SetRockLayerColumnsVisible(2);
  EXPECT_EQ(shownColumns(), cases[6].shown);
  const bool before = ui()->cbb_chazhiyiju->isEnabled();
  QTest::mouseDClick(ui()->lb_chazhiyiju, Qt::LeftButton);
  EXPECT_NE(ui()->cbb_chazhiyiju->isEnabled(), before);
}

TEST_F(Jgjt72Window, HintsClampsAndRefusals) {
  // frk above 60: taken at the table's bound, fuchsia with its notice, which
  // a passing tip factor leaves standing.
  setCell(0, 5, "75");
  ui()->ckb_duanzhuxishu->setChecked(true);
  EXPECT_TRUE(ui()->cbe_duanzhuxishu->isEnabled());
  click("cbt_compute");
  EXPECT_EQ(message(), QStringLiteral("坚硬岩按较硬岩上限取值"));
  EXPECT_EQ(colour(ui()->edt_ra), colours::kFuchsia);
  // The factor field starts at 1.1, which gives 32000·1.1 = 35200.
  EXPECT_EQ(cell(0, 8).toDouble(), 32000 * 1.1);
  ui()->cbe_duanzhuxishu->setEditText("1.3");
  EXPECT_EQ(message(), QStringLiteral("提示：极限端阻力调整系数规范建议1.1~1.2"));
  click("cbt_compute");
  EXPECT_EQ(message(), QStringLiteral("提示：极限端阻力调整系数规范建议1.1~1.2"));

  // No capacity at all is refused rather than divided by.
  ui()->ckb_duanzhuxishu->setChecked(false);
  ui()->cbb_chezhuduanzhuquzhi->setCurrentIndex(0);
  // Depth 0 removes the side resistance whatever qsir is given, and the given qpr of 0 removes the
  // tip.
  setCell(0, 1, "0");
  setCell(0, 6, "0");
  click("cbt_compute");
  EXPECT_EQ(message(), QStringLiteral("极限承载力Qu≤0，请检查嵌岩深度及端阻"));
  EXPECT_EQ(status(), kRunAbortedNotice);
  EXPECT_TRUE(ui()->edt_ra->text().isEmpty());
  // The two runs with factors 1.1 and 1.3 count; the refused one does not.
  EXPECT_EQ(w->calculationCount(), 2);

  // A cell that is no number is named, and nothing is computed.
  ui()->cbb_chezhuduanzhuquzhi->setCurrentIndex(1);
  setCell(0, 1, "1.00");
  // The second digit is full-width, so the text looks like 25 but is refused as a number.
  setCell(0, 5, "2５");
  dialogs.clear();
  click("cbt_compute");
  ASSERT_EQ(dialogs.texts().size(), 1);
  EXPECT_TRUE(dialogs.texts()[0].contains(QStringLiteral("2５")));
  // Nor does an output of the run before stay beside the refused text.
  EXPECT_EQ(cell(0, 10), QString());
  setCell(0, 5, "4.99");
  click("cbt_compute");
  EXPECT_EQ(message(), QStringLiteral("极软岩不适用"));
  // A rectangle typed short side first: the fields exchange before the results.
  setCell(0, 5, "25");
  ui()->cbb_jmlx->setCurrentIndex(2);
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "1000");
  ui()->cbe_tyzd->setCurrentText("1500");
  click("cbt_compute");
  EXPECT_EQ(ui()->cbe_dd->currentText(), "1500");
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "1000");
  // Three layers: only the bottom one makes Qpr.
  ui()->cbb_yanchengshu->setCurrentIndex(2);
  EXPECT_EQ(cell(2, 0), "3");
  for (int r = 1; r < 3; ++r) {
    setCell(r, 1, "1.00");
    setCell(r, 5, r == 2 ? "45" : "25");
  }
  click("cbt_compute");
  EXPECT_TRUE(cell(0, 12).isEmpty());
  // Only the bottom row carries the totals: 24000 kPa over 1.0·1.5 m² is 36000 kN, with the tip
  // factor switched off above.
  EXPECT_EQ(cell(2, 13).toDouble(), 24000 * 1.5);
}

TEST_F(Jgjt72Window, DefaultSweepFilterSortTakeOverAndResultFile) {
  sweep();
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 144);
  EXPECT_EQ(m->cellText(0, 0), "ZH-001");
  EXPECT_EQ(m->cellText(143, 0), "ZH-144");
  EXPECT_EQ(status(), QStringLiteral("计算完成，桩数：144 根"));
  EXPECT_EQ(column(m, 1).count(QStringLiteral("圆  桩")), 18);
  EXPECT_EQ(column(m, 1).count(QStringLiteral("椭圆桩")), 54);
  EXPECT_EQ(column(m, 1).count(QStringLiteral("矩形桩")), 54);
  EXPECT_EQ(column(m, 1).count(QStringLiteral("方  桩")), 18);
  // The strength varies fastest: rows 0 and 1 share the 1.00 m socket, with 35 and 40 MPa.
  EXPECT_EQ(column(m, 5).mid(0, 6), QStringList({"1.00", "1.00", "2.00", "2.00", "3.00", "3.00"}));
  EXPECT_EQ(column(m, 6).mid(0, 2), QStringList({"35.00", "40.00"}));
  // The forced settings stay: one layer, automatic, by strength.
  EXPECT_EQ(ui()->cbb_yanchengshu->currentIndex(), 0);
  EXPECT_EQ(ui()->cbb_chezhuduanzhuquzhi->currentIndex(), 1);
  // a 2000 b 2000: a rectangle of equal sides.
  EXPECT_EQ(m->cellText(84, 1), QStringLiteral("矩形桩"));
  EXPECT_EQ(m->cellText(84, 2), "2000");
  EXPECT_EQ(m->cellText(84, 3), "2000");

  // Rectangles, a 1500 b 800, socket 2.0d: 1.60 m from the shorter side.
  click("cbt_YouHua");
  // Each entry is a start, an end and a step, so equal ends give a single value and the sweep a
  // single pile. The socket is 2.0·0.80 = 1.60 m; the longer side would give 3.00 m.
  setOptions({"3 3 1", "1000 1000 0", "1000 1000 0", "1500 1500 0", "800 800 0", "1000 1000 0", "2.0d 2.0d 1.0d",
              "35 35 0"});
  click("cbt_YHcompute");
  ASSERT_EQ(m->rowCount(), 1);
  EXPECT_EQ(m->cellText(0, 0), "ZH-1");
  EXPECT_EQ(m->cellText(0, 5), "1.60");
  // With one pile the lower and upper Ra limits of the filter coincide.
  EXPECT_EQ(option(9, 1), option(9, 2));

  setOptions({"1 4 1", "1000 1000 0", "500 500 0", "1000 1000 0", "1500 1500 0", "1200 1200 0", "1.0d 1.0d 1.0d",
              "25 25 5"});
  click("cbt_YHcompute");
  ASSERT_EQ(m->rowCount(), 4);
  click("cbt_YHsave");
  const QByteArray bytes = read(docs() + QStringLiteral("/嵌岩桩优化计算原始结果(依据JGJT72-2017)_表格.txt"));
  QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
  // Unlike the book's pages, this file ends with a line break, which leaves an empty last piece.
  EXPECT_TRUE(lines.takeLast().isEmpty());
  QStringList want = buildingFixture("jgjt72_result_file.txt");
  ASSERT_EQ(lines.size(), want.size());
  EXPECT_TRUE(lines.takeLast().startsWith(want.takeLast()));
  EXPECT_EQ(lines, want);

  clickHeader("Grid2_Youhuajieguo", 1);
  EXPECT_EQ(status(), QStringLiteral("仅支持d、Ra排序"));
  clickHeader("Grid2_Youhuajieguo", 4);
  EXPECT_EQ(status(), QStringLiteral("Ra升序排列完成"));
  EXPECT_EQ(m->cellText(0, 4), "7042");
  setOption(9, 1, "12000");
  // An upper limit of 0 does not bound. The rectangle stays with Ra = (5333.33 + 20500)/2 =
  // 12916.67 kN and the square with (6144 + 19680)/2 = 12912 kN; the circle and the ellipse are
  // below 12000.
  setOption(9, 2, "0");
  click("cbt_YHsaixuan");
  EXPECT_EQ(status(), QStringLiteral("筛选完成，桩数：2 根"));

  // A square row taken over: a rectangle of equal sides, one layer with the row's socket and strength.
  ui()->cbb_yanchengshu->setCurrentIndex(2);
  // Sorting and filtering have moved the rows, so the square is found by its name.
  int square = -1;
  for (int r = 0; r < m->rowCount(); ++r) {
    if (m->cellText(r, 1) == QStringLiteral("方  桩")) square = r;
  }
  ASSERT_GE(square, 0);
  w->gridCellDblClick(m, square);
  EXPECT_EQ(w->optimisationMode(), 0);
  EXPECT_EQ(ui()->cbb_jmlx->currentIndex(), 2);
  EXPECT_EQ(ui()->cbe_dd->currentText(), "1200");
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "1200");
  EXPECT_EQ(grid()->rowCount(), 1);
  EXPECT_EQ(cell(0, 1), "1.20");
  EXPECT_EQ(cell(0, 5), "25.00");
  // Taking a row over fills in the inputs only; results wait for a new calculation.
  EXPECT_TRUE(ui()->edt_ra->text().isEmpty());

  // A strength below 5 MPa at the row's start ends the sweep before the grids,
  // the pile named by it (frk 6 computes), the main layer as it was.
  click("cbt_YouHua");
  const int rows = m->rowCount();
  const QString shown = message();
  setOptions({"1 1 1", "1000 1000 0", "500 500 0", "1000 1000 0", "1500 1500 0", "1200 1200 0", "1.0d 1.0d 1.0d",
              "3 6 3"});
  click("cbt_YHcompute");
  EXPECT_EQ(m->rowCount(), rows);
  EXPECT_EQ(status().toStdString(), "岩石强度 frk(MPa) 3.00：极软岩不适用");
  EXPECT_EQ(message(), status());  // said whole on the main layer
}

TEST_F(Jgjt72Window, WeatheringBasesAreBeyondTheCodeAndShowTheirBands) {
  QTest::mouseDClick(ui()->lb_chazhiyiju, Qt::LeftButton);
  ui()->cbb_chazhiyiju->setCurrentIndex(2);  // weathering and index
  ui()->cbb_yanchengshu->setCurrentIndex(1);
  // Column 3 stays empty because this basis reads the index in column 4; no frk is set for this
  // layer either.
  const QString second[] = {"2", "1.00", "微风化", "", "0.80"};
  for (int c = 0; c < 5; ++c) setCell(1, c, second[c]);
  click("cbt_compute");
  EXPECT_EQ(colour(ui()->edt_ra), colours::kRed);
  EXPECT_EQ(cell(0, 18), QStringLiteral("中风化，岩体较完整"));
  EXPECT_EQ(cell(1, 18), QStringLiteral("微风化，岩体完整"));
  EXPECT_EQ(cell(1, 10).toDouble(), 32000);
  const QStringList text = w->book().textPage();
  EXPECT_TRUE(text.contains(QStringLiteral("       1    1.00    中风化    0.65   (15～30]")));
  EXPECT_TRUE(text.contains(QStringLiteral("       2    1.00    微风化    0.80   (30～60]")));
  EXPECT_TRUE(w->book().tablePage()[5].endsWith(QStringLiteral("  超规   ")));
  // A failed calculation keeps the precision popup open.
  click("cbt_JingDu");
  setCell(1, 2, QStringLiteral("强风化"));
  // Choosing a precision recalculates at once, without a click on compute, and so meets the
  // weathering just spoiled in layer 2.
  ui()->popbox_jingdu->setCurrentIndex(0);
  EXPECT_EQ(message(), QStringLiteral("第2层岩石风化程度未明确"));
  EXPECT_TRUE(ui()->popbox_jingdu->isVisible());
}

TEST_F(Jgjt72Window, LargerOfModeListsBothValuesAndKeepsTheTableWhenItIsLarger) {
  ui()->cbb_chezhuduanzhuquzhi->setCurrentIndex(2);
  ui()->ckb_duanzhuxishu->setChecked(true);
  click("cbt_compute");
  // The given 9000/800 are below the table's 13666.67·1.1/1066.67: the table
  // holds. Qu = 3351.03 + 15033.33·π/4 = 15158.18 kN.
  EXPECT_EQ(results(), QStringList({"15158", "7579", "78%"}));
  EXPECT_EQ(colour(ui()->edt_ra), colours::kGreen);
  const QStringList text = w->book().textPage();
  EXPECT_TRUE(text.contains(QStringLiteral("       1    1.00    25.00     800.00  9000.00")));
  EXPECT_TRUE(text.contains(QStringLiteral("      极限端阻力值调整系数:               1.1")));
  // 1100 exceeds the table's 1066.67, so this given qsir is taken, while the given qpr of 9000
  // still loses to 15033.33. One given value in use is enough to turn the result fuchsia.
  setCell(0, 7, "1100");
  click("cbt_compute");
  EXPECT_EQ(colour(ui()->edt_ra), colours::kFuchsia);
  EXPECT_EQ(cell(0, 11), "1100");
}
