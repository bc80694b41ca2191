/*
 * Drives the calculator window for rock-socketed piles to JTS 167-4-2012 through its own widgets
 * and compares the figures, messages, colours, book pages and saved files with values worked by
 * hand or kept as fixtures. A single calculation goes from the input fields through cbt_compute,
 * or a pick in the precision popup, to the result fields and the book. A sweep goes from the
 * option rows to a result grid, which can be sorted, filtered, saved or taken back into the input
 * fields, and it books nothing. Tests that run several scenarios call SetUp again between them,
 * because inputs, book and grids otherwise carry over.
 */
#include "calc/transport/port_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "calc/transport/transport_window_test.h"
#include "ui_port_window.h"

using namespace korvane;

namespace {

class PortWindow : public TransportWindowTest<TKRV_FRM_GKZJ1> {
 protected:
  Ui::PortMainLayer* ui() { return w->ui(); }
  // Picking an entry runs the calculation by itself, so callers read the results without clicking
  // cbt_compute. The button is clicked first each time because the popup closes after a successful
  // run.
  void setMode(int mode) {
    click("cbt_JingDu");
    ui()->popbox_jingdu->setCurrentIndex(mode);
  }
};

const QString kTextFile = QStringLiteral("嵌岩桩计算书(依据JTS167-4-2012)_文本.txt");
const QString kTableFile = QStringLiteral("嵌岩桩计算书(依据JTS167-4-2012)_表格.txt");
const QString kResultFile = QStringLiteral("嵌岩桩优化计算原始结果(依据JTS167-4-2012)_表格.txt");
const QString kFilteredFile = QStringLiteral("嵌岩桩优化计算筛选结果(依据JTS167-4-2012)_表格.txt");

}  // namespace

// JTS 167-4-2012 4.2.4.4 with the window's defaults: ζs = 0.070·0.7, ζp = 0.72·0.7,
// Qcs = ζs·25·π·1000, Qcp = π·1000²/4·ζp·25/1000, Qcd = (Qcs + Qcp)/1.80.
TEST_F(PortWindow, DefaultsGiveTheWorkedDesignValueAndBook) {
  EXPECT_EQ(w->size(), QSize(330, 692));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("嵌岩桩承载力计算 (JTS167-4-2012)"));
  click("cbt_compute");
  EXPECT_EQ(ui()->edt_kesais->text(), "0.0490");
  EXPECT_EQ(ui()->edt_kesaip->text(), "0.5040");
  // With the common factor π taken out, Qcs = 1225π = 3848.45 and Qcp = 3150π = 9896.02, so Qck =
  // 4375π = 13744.47 and Qcd = 4375π/1.80 = 7635.82. The shares are exactly 28% and 72%.
  EXPECT_EQ(ui()->edt_Qrs->text(), "3848");
  EXPECT_EQ(ui()->edt_Qrp->text(), "9896");
  EXPECT_EQ(ui()->edt_Qrk->text(), "13744");
  EXPECT_EQ(ui()->edt_ra->text(), "7636");
  EXPECT_EQ(ui()->lb_Qrs->text(), QStringLiteral("侧阻力Qcs(kN) [ 28% ]"));
  EXPECT_EQ(ui()->lb_Qrp->text(), QStringLiteral("端阻力Qcp(kN) [ 72% ]"));
  EXPECT_EQ(message(), QStringLiteral("较软岩"));
  // Black marks a plain rock class; the other tests expect red for a refusal and fuchsia for a
  // hint.
  EXPECT_EQ(colour(find<QLabel>("lb_shuoming")), colours::kBlack);
  EXPECT_EQ(colour(ui()->edt_ra), colours::kGreen);
  EXPECT_TRUE(ui()->cbt_View->isVisible());
  EXPECT_FALSE(ui()->cbt_compute->isVisible());
  // One run leaves 3 here, and saving both the text page and the table page brings it back to 0 at
  // the end of the test.
  EXPECT_EQ(w->unsavedPages(), 3);

  // cbt_Save writes the page on view: the text page after cbt_View, the table after cbt_PageBook.
  // Swapping the clicks would look for a file not yet written.
  click("cbt_View");
  click("cbt_Save");
  expectSameButTime(savedLines(kTextFile, true), transportFixture("port_default_text.txt"));
  click("cbt_PageBook");
  click("cbt_Save");
  expectSameButTime(savedLines(kTableFile, true), transportFixture("port_default_table.txt"));
  EXPECT_EQ(w->unsavedPages(), 0);
}

// hr 6.0d with the reduction unticked: the depth is capped at 5d, ζ of hr/d = 5.
TEST_F(PortWindow, DeepSocketCappedAtFiveDiameters) {
  ui()->ckb_zhongfenghua->setChecked(false);
  EXPECT_FALSE(ui()->cbe_zhongfenghua->isEnabled());
  // With d at 1000 mm this is a depth of 6000 mm, of which the side resistance may use only 5000
  // mm.
  ui()->cbe_hr->setCurrentText("6.0d");
  click("cbt_compute");
  // Without the reduction the factor is 1.00, so the table values 0.07 and 0.12 appear unreduced.
  EXPECT_EQ(ui()->edt_kesais->text(), "0.0700");
  EXPECT_EQ(ui()->edt_kesaip->text(), "0.1200");
  const QStringList text = w->book().textPage();
  // QStringList::contains matches whole lines, so the padding inside these strings is part of the
  // check. The ratio used reads 5.00, while the ratio entered is still reported as 6.00 below.
  EXPECT_TRUE(text.contains(QStringLiteral("      计算承载力采用的嵌岩深径比:        5.00")));
  EXPECT_TRUE(text.contains(QStringLiteral("  4.4 嵌岩段侧阻力计算采用嵌岩深度:      5000 mm")));
  EXPECT_TRUE(text.contains(QStringLiteral("      嵌入中等风化岩石:                    否")));
  EXPECT_TRUE(text.contains(QStringLiteral("      岩石侧阻端阻计算系数折减:          1.00")));
  EXPECT_TRUE(text.contains(QStringLiteral("  4.3 嵌岩深径比hr/d:                    6.00")));
  click("cbt_View");
  click("cbt_Save");
  expectSameButTime(savedLines(kTextFile, true), transportFixture("port_capped_text.txt"));
  click("cbt_PageBook");
  click("cbt_Save");
  expectSameButTime(savedLines(kTableFile, true), transportFixture("port_capped_table.txt"));
}

TEST_F(PortWindow, PrecisionModesRoundOrCut) {
  // Qcd 7635.82: tens cut to 7630, hundreds to 7600; ζ keeps four decimals.
  const struct {
    // Index into the popup: 0 gives two decimals, 1 gives one, 3 cuts to tens and 4 to hundreds.
    // Rounding to tens would give 7640 instead of 7630.
    int mode;
    const char *ra, *zeta, *side;
  } cases[] = {{0, "7635.82", "0.0490", "侧阻力Qcs(kN) [ 28.00% ]"},
               {1, "7635.8", "0.0490", "侧阻力Qcs(kN) [ 28.0% ]"},
               {3, "7630", "0.0490", "侧阻力Qcs(kN) [ 28% ]"},
               {4, "7600", "0.0490", "侧阻力Qcs(kN) [ 28% ]"}};
  // The window is kept across the modes on purpose, so the four runs add up in the calculation
  // count.
  for (const auto& c : cases) {
    setMode(c.mode);
    EXPECT_EQ(ui()->edt_ra->text(), c.ra);
    EXPECT_EQ(ui()->edt_kesais->text(), c.zeta);
    EXPECT_EQ(ui()->lb_Qrs->text(), QString::fromUtf8(c.side));
  }
  // Each run from the popup booked a pile; the popup closes after each.
  EXPECT_EQ(w->calculationCount(), 4);
  EXPECT_FALSE(ui()->popbox_jingdu->isVisible());
}

TEST_F(PortWindow, BadInputsStopWithTheirMessage) {
  const struct {
    const char* field;
    const char* text;
    const char16_t* message;
    // Whether the field itself turns red. A depth below one diameter is a readable number, so only
    // the message line is red for it.
    bool red;
  } cases[] = {
      {"cbe_dd", "0", u"桩身直径数据有错", true},
      {"cbe_hr", "-1d", u"嵌岩深度数据有错", true},
      {"cbe_hr", "-500", u"嵌岩深度数据有错", true},
      {"cbe_hr", "0.5d", u"嵌岩深度小于1倍桩径", false},
      {"cbe_hr", "500", u"嵌岩深度小于1倍桩径", false},
      {"edt_frk", "0", u"岩石单轴抗压强度有错", true},
      {"cbe_zhongfenghua", "1.2", u"中风化岩石折减系数有错", true},
      {"cbe_zhongfenghua", "0", u"中风化岩石折减系数有错", true},
      {"cbe_zhongfenghua", "abc", u"中风化岩石折减系数有错", true},
      {"cbe_Gamacr", "1.00", u"嵌岩段抗力分项系数有错", true},
  };
  for (const auto& c : cases) {
    // Every row starts from the opening values; otherwise the zero diameter of the first row would
    // still stand while the next one is tried.
    SetUp();
    QWidget* field = find<QWidget>(c.field);
    // A field is either a line edit or a combo box, so one of the two casts yields null and is
    // skipped. A field of another kind would keep its default and the row would test nothing.
    if (auto* e = qobject_cast<QLineEdit*>(field)) e->setText(c.text);
    if (auto* b = qobject_cast<QComboBox*>(field)) b->setCurrentText(c.text);
    click("cbt_compute");
    EXPECT_EQ(message(), QString::fromUtf16(c.message)) << c.field << " " << c.text;
    EXPECT_EQ(colour(find<QLabel>("lb_shuoming")), colours::kRed);
    // Comparing two booleans also proves that the field is not red where the table says false.
    EXPECT_EQ(colour(field) == colours::kRed, c.red) << c.field << " " << c.text;
    EXPECT_EQ(status(), kRunAbortedNotice);
    EXPECT_EQ(w->calculationCount(), 0);
    EXPECT_TRUE(ui()->edt_ra->text().isEmpty());
  }
  // A multiple that is no number is the user's to see, and nothing is booked.
  SetUp();
  // The "d" is taken off as the multiple's suffix and the remaining "x1" fails to convert, which
  // raises a dialog instead of a message on the main layer.
  ui()->cbe_hr->setCurrentText("x1d");
  click("cbt_compute");
  // ASSERT rather than EXPECT, since the next line indexes the first dialog.
  ASSERT_EQ(dialogs.texts().size(), 1);
  EXPECT_TRUE(dialogs.texts()[0].contains(QStringLiteral("x1")));
  EXPECT_EQ(w->calculationCount(), 0);
}

TEST_F(PortWindow, HintsLetTheCalculationGoOn) {
  ui()->edt_frk->setText("8");
  click("cbt_compute");
  EXPECT_EQ(message(), QStringLiteral("提示：frk<10MPa,宜按灌注桩计算"));
  EXPECT_EQ(colour(ui()->edt_frk), colours::kFuchsia);
  EXPECT_EQ(w->calculationCount(), 1);
  // Just above 60, which makes the rock 坚硬岩 in the last run below.
  ui()->edt_frk->setText("60.01");
  ui()->cbe_Gamacr->setCurrentText("1.65");
  // The hint appears on the edit itself, before any run, and the run that follows keeps it in
  // place of the rock class.
  EXPECT_EQ(message(), QStringLiteral("提示：γcR规范值为1.7～1.8"));
  EXPECT_EQ(colour(ui()->cbe_Gamacr), colours::kFuchsia);
  click("cbt_compute");
  EXPECT_EQ(message(), QStringLiteral("提示：γcR规范值为1.7～1.8"));
  ui()->cbe_Gamacr->setCurrentText("2.50");
  click("cbt_compute");
  EXPECT_EQ(message(), QStringLiteral("坚硬岩"));
  EXPECT_EQ(colour(ui()->cbe_Gamacr), colours::kBlack);
  // frk changes keep ζs and ζp; γcR changes clear Qcd only.
  ui()->cbe_Gamacr->setCurrentText("1.75");
  // γcR only divides Qck in the last step, so Qck stays valid. frk enters both resistances, so
  // changing it clears Qcs and takes the share off its label.
  EXPECT_TRUE(ui()->edt_ra->text().isEmpty());
  EXPECT_FALSE(ui()->edt_Qrk->text().isEmpty());
  ui()->edt_frk->setText("30");
  EXPECT_FALSE(ui()->edt_kesais->text().isEmpty());
  EXPECT_TRUE(ui()->edt_Qrs->text().isEmpty());
  EXPECT_EQ(ui()->lb_Qrs->text(), QStringLiteral("侧阻力Qcs(kN)"));
}

TEST_F(PortWindow, DeletingKeepsTheNewestTimeLines) {
  click("cbt_compute");
  ui()->edt_frk->setText("30");
  click("cbt_compute");
  EXPECT_EQ(w->book().tablePage().size(), 11);  // header 5, two rows, footer 3, time
  // Two calculations of n lines each share one time line, giving 2n + 1. After one deletion n + 1
  // remain, and index n − 1 is the closing rule of the first calculation. With n = 40: 81 lines,
  // then 41, with the rule at index 39.
  const int textLines = int(w->book().textPage().size());
  click("cbt_View");
  click("cbt_sanchu");
  EXPECT_EQ(w->calculationCount(), 1);
  EXPECT_EQ(w->book().tablePage().size(), 10);
  EXPECT_EQ(w->book().textPage().size(), (textLines - 1) / 2 + 1);
  EXPECT_EQ(w->book().textPage()[textLines / 2 - 1], QString(50, QLatin1Char('=')));
  click("cbt_sanchu");
  EXPECT_EQ(w->calculationCount(), 0);
  // Deleting the last calculation takes the time line with it, leaving no lines on the page.
  EXPECT_TRUE(w->book().textPage().isEmpty());
  EXPECT_FALSE(find<QPushButton>("cbt_sanchu")->isEnabled());
}

// The default options: d 1000-2000 step 500, hr 1.0d-3.0d step 1.0d, frk 30-50 step 10.
TEST_F(PortWindow, DefaultSweepFilterSortAndTakeOver) {
  sweep();
  ResultGridModel* m = w->resultModel();
  // Three diameters by three depths by three strengths. The pile numbers are padded to the width
  // of this count, hence ZH-01.
  ASSERT_EQ(m->rowCount(), 27);
  QStringList first;
  for (int c = 0; c < 17; ++c) first << m->cellText(0, c);
  // Worked for d 1000, hr 1.0d, frk 30: Qcs = 1470π = 4618, Qcp = 3780π = 11875, and their sum
  // 16493 over 1.80 is 9163. The trailing bar comes from the empty last column.
  EXPECT_EQ(first.join('|'), QStringLiteral("ZH-01|1000|9163|1.0d|30.00|是|0.70|1.00|0.0490|4618|28%|0.5040|11875|"
                                            "72%|16493|1.80|"));
  EXPECT_EQ(m->cellText(26, 0), "ZH-27");
  EXPECT_EQ(status(), QStringLiteral("计算完成，桩数：27 根"));
  // The sweep fills the filter row with the smallest and largest Qcd it found.
  EXPECT_EQ(option(4, 1), "9163");
  EXPECT_EQ(option(4, 2), "90164");
  EXPECT_EQ(w->calculationCount(), 0);  // the sweep books nothing

  // Sorting: Qcd up, down, up; other columns refused.
  clickHeader("Grid2_Youhuajieguo", 2);
  EXPECT_EQ(status(), QStringLiteral("Qcd升序排列完成"));
  EXPECT_EQ(m->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Qcd(kN)▲"));
  clickHeader("Grid2_Youhuajieguo", 2);
  EXPECT_EQ(status(), QStringLiteral("Qcd降序排列完成"));
  EXPECT_EQ(m->cellText(0, 2), "90164");
  EXPECT_EQ(m->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Qcd(kN)▼"));
  clickHeader("Grid2_Youhuajieguo", 2);
  EXPECT_EQ(m->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Qcd(kN)▲"));
  // Column 4 holds frk, which is not sortable.
  w->gridHeaderClick(w->resultModel(), 4);
  EXPECT_EQ(status(), QStringLiteral("仅支持d、Qcd排序"));

  // Filter on Qcd.
  setOption(4, 1, "10000");
  setOption(4, 2, "15000");
  click("cbt_YHsaixuan");
  // The grid was last sorted upwards, and the filtered rows stand in that order. Index 2, taken
  // back below, is therefore the pile with Qcd 13525.
  EXPECT_EQ(column(w->filteredModel(), 2), QStringList({"11985", "12217", "13525"}));
  EXPECT_EQ(status(), QStringLiteral("筛选完成，桩数：3 根"));

  // A row taken back: d, hr, frk and the reduction, nothing computed.
  ui()->ckb_zhongfenghua->setChecked(true);
  w->gridCellDblClick(w->filteredModel(), 2);
  EXPECT_EQ(w->optimisationMode(), 0);
  EXPECT_EQ(ui()->cbe_dd->currentText(), "1000");
  EXPECT_EQ(ui()->cbe_hr->currentText(), "3.0d");
  EXPECT_EQ(ui()->edt_frk->text(), "30.00");
  EXPECT_TRUE(ui()->edt_ra->text().isEmpty());
  EXPECT_TRUE(ui()->cbt_compute->isVisible());
}

TEST_F(PortWindow, SweepRowsInMillimetresAndRefusals) {
  // hr 1000-3000 step 1000 mm: hr/d follows each d.
  setOptions({"1000 2000 1000", "1000 3000 1000", "30 30 0"});
  const QString d = ui()->cbe_dd->currentText();
  sweep();
  ResultGridModel* m = w->resultModel();
  // hr 1000 mm on d 2000 is half a diameter: refused before the grids, the
  // pile named (d 1000 takes hr 1000, d 2000 takes hr 2000), the main layer
  // as it was.
  EXPECT_EQ(m->rowCount(), 0);
  EXPECT_EQ(status().toStdString(), "桩身直径 d(mm) 2000、嵌岩深度 hr(mm) 1000：嵌岩深度小于1倍桩径");
  EXPECT_EQ(message(), status());  // said whole on the main layer
  EXPECT_EQ(ui()->cbe_dd->currentText(), d);

  SetUp();
  setOptions({"1000 2000 1000", "2000 3000 1000", "30 30 0"});
  sweep();
  // The depth varies fastest: 2000/1000, 3000/1000, then 2000/2000 and 3000/2000.
  EXPECT_EQ(column(w->resultModel(), 7), QStringList({"2.00", "3.00", "1.00", "1.50"}));

  SetUp();
  setOptions({"-1000 2000 500"});
  sweep();
  EXPECT_EQ(status(), QStringLiteral("桩径不能为负值"));
  EXPECT_EQ(w->resultModel()->rowCount(), 0);

  // A maximum without "d" beside a minimum with one does not convert.
  SetUp();
  setOptions({"1000 2000 500", "1.0d 3000 1.0d"});
  sweep();
  ASSERT_EQ(dialogs.texts().size(), 1);
  EXPECT_TRUE(dialogs.texts()[0].contains(QStringLiteral("3000")));
  EXPECT_EQ(w->resultModel()->rowCount(), 0);

  // A step finer than 0.1d reaches the compute as typed, and hr/d lists it so.
  SetUp();
  setOptions({"1000 1000 0", "1.0d 1.1d 0.05d", "30 30 0"});
  sweep();
  // The finer step brings a second decimal into every depth cell, where the default sweep writes
  // 1.0d.
  EXPECT_EQ(column(w->resultModel(), 3), QStringList({"1.00d", "1.05d", "1.10d"}));
  EXPECT_EQ(column(w->resultModel(), 7), QStringList({"1.00", "1.05", "1.10"}));
}

// Shares of a Qck that shows as 0 in tens have no value.
TEST_F(PortWindow, ShareOfAZeroShownCapacityIsADash) {
  click("cbt_JingDu");
  ui()->popbox_jingdu->setCurrentIndex(3);
  // Qcs = 0.049·1·π·10·10/1000 = 0.015 kN and Qcp = 0.040 kN, so Qck is about 0.055 kN and shows
  // as 0 when cut to tens.
  setOptions({"10 10 0", "1.0d 1.0d 0d", "1 1 0"});
  sweep();
  ASSERT_EQ(w->resultModel()->rowCount(), 1);
  EXPECT_EQ(w->resultModel()->cellText(0, 14), "0");
  EXPECT_EQ(w->resultModel()->cellText(0, 10), "-");
  EXPECT_EQ(w->resultModel()->cellText(0, 13), "-");
}

// A small sweep sorted by Qcd descending: the file numbers its lines from the top.
TEST_F(PortWindow, ResultFilesAreNumberedInFileOrder) {
  setOptions({"1000 1500 500", "1.0d 2.0d 1.0d", "30 30 0"});
  sweep();
  // The first click sorts upwards, the second downwards.
  clickHeader("Grid2_Youhuajieguo", 2);
  clickHeader("Grid2_Youhuajieguo", 2);
  click("cbt_YHsave");
  expectSameButTime(savedLines(kResultFile, false), transportFixture("port_result_file.txt"));
  EXPECT_FALSE(find<QPushButton>("cbt_YHsave")->isEnabled());
  // A maximum of 0 sets no upper limit, so all four rows pass.
  setOption(4, 1, "0");
  setOption(4, 2, "0");
  click("cbt_YHsaixuan");
  EXPECT_EQ(w->filteredModel()->rowCount(), 4);
  click("cbt_YHsave");
  const QStringList filtered = savedLines(kFilteredFile, false);
  // Five heading lines, four piles and four closing lines; index 5 is thus the first pile,
  // numbered afresh as ZH-1.
  ASSERT_EQ(filtered.size(), 13);
  EXPECT_TRUE(filtered[0].contains(QStringLiteral(" 嵌岩桩优化计算筛选结果 ")));
  EXPECT_TRUE(filtered[5].startsWith(QStringLiteral("   ZH-1   ")));
}

// The popup closes only after a calculation in book mode has succeeded.
TEST_F(PortWindow, PrecisionPopupStaysOpenAfterAFailure) {
  ui()->edt_frk->setText("0");
  click("cbt_JingDu");
  ui()->popbox_jingdu->setCurrentIndex(0);
  EXPECT_EQ(message(), QStringLiteral("岩石单轴抗压强度有错"));
  EXPECT_TRUE(ui()->popbox_jingdu->isVisible());
  // The popup is still open from the failed run, so the next pick needs no click on cbt_JingDu.
  ui()->edt_frk->setText("25");
  ui()->popbox_jingdu->setCurrentIndex(1);
  EXPECT_EQ(ui()->edt_ra->text(), "7635.8");
  EXPECT_FALSE(ui()->popbox_jingdu->isVisible());
}
