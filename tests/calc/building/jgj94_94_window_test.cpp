/*
 * Exercises the JGJ 94-94 socketed pile window from typed input to displayed text, book pages,
 * saved files and sweep grid. The stress is on what the window adds to the calculation: cutting to
 * a precision, percent labels, depths typed as a multiple of d or in millimetres, the tick box for
 * the reduction, and the choice between hint, refusal and dialog. Main-layer tests change widgets
 * and click compute; sweep tests fill option rows, run them and read the grid cells as text. Later
 * steps of a test build on the state left by earlier ones.
 */
#include "calc/building/jgj94_94_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "calc/window_test.h"
#include "ui_jgj94_94_window.h"
#include "painted_colour.h"

using namespace korvane;

namespace {

class Jgj9494Window : public WindowTest<TKRV_FRM_GBZG94> {
 protected:
  static QColor colour(QWidget* wdg) { return PaintedTextColour(wdg); }
  Ui::Jgj9494MainLayer* ui() { return w->ui(); }
  static QStringList buildingFixture(const char* name) {
    QStringList lines =
        QString::fromUtf8(read(QStringLiteral(KORVANE_TEST_DATA "/building/") + QLatin1String(name))).split('\n');
    // Otherwise the fixture's closing line feed would count as one line more than the page has.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
  }
  void expectPage(const QString& file, const char* fixtureName) {
    const QByteArray bytes = read(docs() + QLatin1Char('/') + file);
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << file.toStdString();
    QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    QStringList want = buildingFixture(fixtureName);
    // Guards the takeLast calls, which need non-empty lists. A failure ends only this helper, not
    // the calling test.
    ASSERT_EQ(lines.size(), want.size());
    EXPECT_TRUE(lines.takeLast().startsWith(want.takeLast()));
    EXPECT_EQ(lines, want);
  }
  // Side and tip coefficients, then side, tip and total resistance, then the design capacity.
  // edt_Qrk holds the total, although the label beside the side resistance also writes Qrk.
  QStringList results() {
    return {ui()->edt_kesais->text(), ui()->edt_kesaip->text(), ui()->edt_Qrs->text(),
            ui()->edt_Qrp->text(),    ui()->edt_Qrk->text(),    ui()->edt_ra->text()};
  }
};

}  // namespace

TEST_F(Jgj9494Window, DefaultPileGivesTheWorkedResultAndItsBook) {
  EXPECT_EQ(w->size(), QSize(330, 692));
  EXPECT_EQ(w->findChild<QPushButton*>("cbt_CopyRight"), nullptr);
  click("cbt_compute");
  // The total comes from the unrounded parts, 3887.72 + 7068.58 = 10956.30, so it shows 10956
  // although the displayed parts add up to 10957.
  EXPECT_EQ(results(), QStringList({"0.0495", "0.3600", "3888", "7069", "10956", "6640"}));
  EXPECT_EQ(message(), QStringLiteral("较软岩"));
  EXPECT_EQ(ui()->lb_Qrs->text(), QStringLiteral("侧阻力Qrk(kN) [ 35% ]"));
  EXPECT_EQ(ui()->lb_Qrp->text(), QStringLiteral("端阻力Qpk(kN) [ 65% ]"));
  EXPECT_EQ(colour(ui()->edt_ra), colours::kGreen);
  click("cbt_View");
  click("cbt_Save");
  expectPage(QStringLiteral("嵌岩桩计算书(依据JGJ94-94)_文本.txt"), "jgj94_94_default_text.txt");
  click("cbt_PageBook");
  click("cbt_Save");
  expectPage(QStringLiteral("嵌岩桩计算书(依据JGJ94-94)_表格.txt"), "jgj94_94_default_table.txt");
  EXPECT_EQ(w->unsavedPages(), 0);
}

TEST_F(Jgj9494Window, DepthsModesAndHints) {
  // Tens are cut, not rounded; the shares keep whole percents.
  ui()->popbox_jingdu->setCurrentIndex(3);
  click("cbt_compute");
  // 3887.72 becomes 3880, where rounding to tens would give 3890.
  EXPECT_EQ(ui()->edt_Qrs->text(), "3880");
  EXPECT_EQ(ui()->lb_Qrs->text(), QStringLiteral("侧阻力Qrk(kN) [ 35% ]"));
  EXPECT_TRUE(w->book().tablePage()[5].contains(QStringLiteral("   3880   ")));

  // 6.0d is capped at five diameters; the row keeps what was typed.
  ui()->cbe_hr->setCurrentText("6.0d");
  EXPECT_TRUE(ui()->edt_ra->text().isEmpty());
  click("cbt_compute");
  // At five diameters ζs is 0.05 and ζp is 0. The reduction of 0.9 turns the first into 0.0450,
  // and the tip carries nothing.
  EXPECT_EQ(ui()->edt_kesais->text(), "0.0450");
  EXPECT_EQ(ui()->edt_Qrp->text(), "0");
  QStringList text = w->book().textPage();
  EXPECT_TRUE(text.contains(QStringLiteral("      计算承载力采用的嵌岩深径比:        5.00")));
  EXPECT_TRUE(text.contains(QStringLiteral("  4.4 嵌岩段侧阻力计算采用嵌岩深度:      5000 mm")));
  EXPECT_TRUE(w->book().tablePage()[6].contains(QStringLiteral("6.0d")));

  // Unticked: no reduction, the factor box shows 1.00.
  ui()->cbe_hr->setCurrentText("1500");
  ui()->ckb_zhongfenghua->setChecked(false);
  EXPECT_EQ(ui()->cbe_zhongfenghua->currentText(), "1.00");
  ui()->popbox_jingdu->setCurrentIndex(0);
  click("cbt_compute");
  // A depth without a trailing d is in millimetres: 1500/1000 = 1.5 gives ζs 0.0625, left
  // unreduced.
  EXPECT_EQ(ui()->edt_kesais->text(), "0.0625");  // hr/d 1.5
  EXPECT_TRUE(w->book().textPage().contains(QStringLiteral("      嵌入中等风化岩石:                    否")));
  EXPECT_TRUE(w->book().textPage().contains(QStringLiteral("      桩身嵌岩深度hr:                    1500 mm")));

  // 9.99 and 10 lie on either side of the limit. Only a strength below 10 gets the hint and its
  // colour; 10 itself is plain soft rock in black.
  ui()->edt_frk->setText("9.99");
  click("cbt_compute");
  EXPECT_EQ(message(), QStringLiteral("提示：frk<10MPa,宜按灌注桩计算"));
  EXPECT_EQ(colour(ui()->edt_frk), colours::kFuchsia);
  ui()->edt_frk->setText("10");
  click("cbt_compute");
  EXPECT_EQ(message(), QStringLiteral("软岩"));
  EXPECT_EQ(colour(ui()->edt_frk), colours::kBlack);
}

TEST_F(Jgj9494Window, BadInputsAreRefused) {
  ui()->cbe_hr->setCurrentText("abc");
  click("cbt_compute");
  EXPECT_EQ(message(), QStringLiteral("嵌岩深度数据有错"));
  EXPECT_EQ(colour(ui()->cbe_hr), colours::kRed);
  EXPECT_EQ(status(), kRunAbortedNotice);
  dialogs.clear();
  // The trailing d marks a multiple of the diameter, so the part before it is converted as a
  // number and fails with a dialog. Without the d, abc was refused above as a bad depth with a red
  // message.
  ui()->cbe_hr->setCurrentText("abcd");
  click("cbt_compute");
  ASSERT_EQ(dialogs.texts().size(), 1);
  EXPECT_TRUE(dialogs.texts()[0].contains("abc"));
  ui()->cbe_hr->setCurrentText("1.0d");
  ui()->edt_frk->setText("0");
  click("cbt_compute");
  EXPECT_EQ(message(), QStringLiteral("岩石单轴抗压强度有错"));
  ui()->edt_frk->setText("25");
  // An edit to 0 leaves the message empty, and the refusal waits for compute. The γ box answers an
  // edit to 1.5 with a hint at once, while its value of 1 is refused by the calculation.
  ui()->cbe_zhongfenghua->setEditText("0");
  EXPECT_EQ(message(), QString());
  click("cbt_compute");
  EXPECT_EQ(message(), QStringLiteral("中风化岩石折减系数有错"));
  EXPECT_TRUE(ui()->edt_ra->text().isEmpty());
  ui()->cbe_zhongfenghua->setEditText("0.90");
  ui()->cbe_Gamacr->setEditText("1.5");
  EXPECT_EQ(message(), QStringLiteral("提示：γcR规范值为1.7～1.8"));
  ui()->cbe_Gamacr->setEditText("1");
  click("cbt_compute");
  EXPECT_EQ(message(), QStringLiteral("嵌岩段抗力分项系数有错"));
  EXPECT_EQ(w->calculationCount(), 0);
}

TEST_F(Jgj9494Window, DefaultSweepAndItsGrid) {
  sweep();
  ResultGridModel* m = w->resultModel();
  // Three diameters, three depths and three strengths. The strength varies fastest, then the
  // depth, so the diameter first changes at row 9.
  ASSERT_EQ(m->rowCount(), 27);
  EXPECT_EQ(m->cellText(0, 0), "ZH-01");
  EXPECT_EQ(m->cellText(26, 0), "ZH-27");
  EXPECT_EQ(column(m, 1).mid(0, 10), QStringList({"1000", "1000", "1000", "1000", "1000", "1000", "1000", "1000", "1000",
                                                  "1500"}));
  EXPECT_EQ(column(m, 3).mid(0, 4), QStringList({"1.0d", "1.0d", "1.0d", "2.0d"}));
  EXPECT_EQ(column(m, 4).mid(0, 4), QStringList({"30.00", "40.00", "50.00", "30.00"}));
  // d 1000, 1.0d, frc 30: Quk = 0.0495·30·π·1000 + π/4·0.36·30·1000, R = Quk/1.65.
  EXPECT_EQ(m->cellText(0, 2), "7968");
  // The same shares as for the default strength of 25: the strength scales side and tip alike and
  // drops out of the ratio.
  EXPECT_EQ(m->cellText(0, 10), "35%");
  EXPECT_EQ(m->cellText(0, 13), "65%");
  EXPECT_EQ(m->cellText(0, 7), "1.00");
  EXPECT_EQ(m->cellText(0, 5), QStringLiteral("是"));
  EXPECT_EQ(m->cellText(0, 6), "0.90");
  EXPECT_EQ(m->cellText(0, 15), "1.65");
  EXPECT_EQ(status(), QStringLiteral("计算完成，桩数：27 根"));
  // The sweep presets the lower filter bound with the smallest capacity, here that of the first
  // row.
  EXPECT_EQ(option(4, 1), "7968");
  // The main layer is left with the last combination of the sweep.
  EXPECT_EQ(ui()->cbe_dd->currentText(), "2000");
  EXPECT_EQ(ui()->cbe_hr->currentText(), "3.0d");
  EXPECT_EQ(ui()->edt_frk->text(), "50.00");
}

TEST_F(Jgj9494Window, SharesUnderTensComeFromTheComputedForces) {
  // Index 4 cuts to whole hundreds. Shares taken from the cut forces would come out as 0 % and 100
  // %.
  ui()->popbox_jingdu->setCurrentIndex(4);
  click("cbt_YouHua");
  setOptions({"1000 1000 0", "0.5d 0.5d 0d", "1.00 1.00 0"});
  click("cbt_YHcompute");
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 1);
  // Qrk 0.0225·1·π·500 = 35.3 kN cuts to 0 and Qpk π/4·0.45·1000 = 353.4 to 300,
  // yet the shares are 9 % and 91 %.
  EXPECT_EQ(m->cellText(0, 9), "0");
  EXPECT_EQ(m->cellText(0, 12), "300");
  EXPECT_EQ(m->cellText(0, 10), "9%");
  EXPECT_EQ(m->cellText(0, 13), "91%");
}

TEST_F(Jgj9494Window, MillimetreDepthsFilterSortTakeOverAndResultFile) {
  click("cbt_YouHua");
  setOptions({"1000 1500 500", "1.0d 6.0d 5.0d", "30 30 0"});
  click("cbt_YHcompute");
  ResultGridModel* m = w->resultModel();
  // Two diameters times two depths, as 1.0d to 6.0d in steps of 5.0d gives just the two ends.
  ASSERT_EQ(m->rowCount(), 4);
  click("cbt_YHsave");
  const QByteArray bytes = read(docs() + QStringLiteral("/嵌岩桩优化计算原始结果(依据JGJ94-94)_表格.txt"));
  QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
  EXPECT_TRUE(lines.takeLast().isEmpty());
  QStringList want = buildingFixture("jgj94_94_result_file.txt");
  ASSERT_EQ(lines.size(), want.size());
  EXPECT_TRUE(lines.takeLast().startsWith(want.takeLast()));
  EXPECT_EQ(lines, want);

  for (const char* msg : {"R升序排列完成", "R降序排列完成"}) {
    clickHeader("Grid2_Youhuajieguo", 2);
    EXPECT_EQ(status(), QString::fromUtf8(msg));
  }
  // After the second click the largest capacity leads: d 1500 at 6.0d, capped at 5·1500 = 7500 mm,
  // gives 0.045·30·π·1500·7500/1000 = 47713, and over 1.65 that is 28917.
  EXPECT_EQ(m->cellText(0, 2), "28917");
  w->gridHeaderClick(m, 3);
  EXPECT_EQ(status(), QStringLiteral("仅支持d、R排序"));
  // The capacities are about 7968, 12852, 17930 and 28917, so two of the four fall within these
  // bounds.
  setOption(4, 1, "12000");
  setOption(4, 2, "20000");
  click("cbt_YHsaixuan");
  EXPECT_EQ(status(), QStringLiteral("筛选完成，桩数：2 根"));

  // In millimetres the ratio column shows hr/d.
  setOptions({"1000 1000 0", "1000 6000 5000", "30 30 0"});
  click("cbt_YHcompute");
  ASSERT_EQ(m->rowCount(), 2);
  EXPECT_EQ(m->cellText(1, 3), "6000");
  EXPECT_EQ(m->cellText(1, 7), "6.00");
  // The ratio is shown uncapped, but the capacity uses 5000 mm: 0.045·30·π·1000·5000/1000 = 21206,
  // over 1.65 gives 12852.
  EXPECT_EQ(m->cellText(1, 2), "12852");

  // A row computed unticked, taken over while the box is ticked.
  ui()->ckb_zhongfenghua->setChecked(false);
  setOptions({"1000 1000 0", "2.0d 2.0d 0d", "40 40 0"});
  click("cbt_YHcompute");
  ui()->ckb_zhongfenghua->setChecked(true);
  // The tick has to come from the row, not from the box as it stands: with the reduction left on,
  // the next run would give a lower capacity than the row shows.
  w->gridCellDblClick(m, 0);
  EXPECT_FALSE(ui()->ckb_zhongfenghua->isChecked());
  EXPECT_EQ(ui()->cbe_zhongfenghua->currentText(), "1.00");
  EXPECT_EQ(ui()->cbe_hr->currentText(), "2.0d");
  EXPECT_EQ(ui()->edt_frk->text(), "40.00");
  EXPECT_TRUE(ui()->cbt_compute->isVisible());
  EXPECT_TRUE(ui()->edt_ra->text().isEmpty());
  EXPECT_EQ(w->optimisationMode(), 0);

  // Rows of a different notation stop the sweep with a conversion error.
  setOptions({"1000 1000 0", "1.0d 3000 1.0d", "30 30 0"});
  dialogs.clear();
  click("cbt_YHcompute");
  EXPECT_EQ(dialogs.texts().size(), 1);
  // -1 converts to a number without trouble, so it is the range check that refuses it, with a
  // status text.
  setOptions({"1000 1000 0", "1.0d 2.0d 1.0d", "-1 30 0"});
  click("cbt_YHcompute");
  EXPECT_EQ(status(), QStringLiteral("岩石单轴抗压强度不能为负值"));
}
