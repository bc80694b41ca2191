/*
 * Drives the formula-two calculator through its widgets and checks the texts, colours, row counts
 * and saved files that come out. A test sets inputs on the form, runs cbt_compute or a sweep, then
 * reads the outcome from the form, the calculation book or the result model. Steps within a test
 * build on one another, because inputs, the booked count, the open popup and the sort order carry
 * over from one action to the next. The last test works without the fixture and reaches the window
 * through its selector.
 */
#include "calc/jgj94_2008/formula_two_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "calc/window_test.h"
#include "calc/common/result_model.h"
#include "calc/jgj94_2008/selector_window.h"
#include "platform/dialogs.h"
#include "platform/form_instance.h"
#include "ui_formula_two_window.h"
#include "painted_colour.h"

using namespace korvane;

namespace {

class FormulaTwoWindow : public WindowTest<TKRV_FRM_GBZJ2> {
 protected:
  static QColor colour(QWidget* wdg) { return PaintedTextColour(wdg); }
  Ui::FormulaTwoMainLayer* ui() { return w->ui(); }
};

}  // namespace

TEST_F(FormulaTwoWindow, DefaultInputsGiveTheWorkedResult) {
  EXPECT_EQ(w->size(), QSize(331, 761));
  click("cbt_compute");
  // For d 1000, hr 1.0d and frk 25, Qrs = 0.05333·25·π·1000·1000/1000 = 4188.8 and Qrp =
  // 0.64333·25·π/4·10⁶/1000 = 12631.8. Ra is half of the unrounded sum, 16820.6/2 = 8410.3, not
  // half of the 16821 on display.
  EXPECT_EQ(ui()->edt_kesais->text(), "0.0533");
  EXPECT_EQ(ui()->edt_kesaip->text(), "0.6433");
  EXPECT_EQ(ui()->edt_Qrs->text(), "4189");
  EXPECT_EQ(ui()->edt_Qrp->text(), "12632");
  EXPECT_EQ(ui()->edt_Qrk->text(), "16821");
  EXPECT_EQ(ui()->edt_ra->text(), "8410");
  // Equal to Ra here because ζs = (ζr − ζp)/(4λ), which makes Qrs + Qrp the same as the resistance
  // taken from ζr directly.
  EXPECT_EQ(ui()->edt_raZW->text(), "8410");
  EXPECT_EQ(ui()->edt_rc->text(), "7862");
  EXPECT_EQ(ui()->lb_Qrs->text(), QStringLiteral("侧阻力Qrs(kN)[25%]"));
  EXPECT_EQ(ui()->lb_Qrp->text(), QStringLiteral("端阻力Qrp(kN)[75%]"));
  EXPECT_EQ(message(), QStringLiteral("较软岩"));
  EXPECT_EQ(colour(ui()->edt_ra), colours::kGreen);
  EXPECT_EQ(colour(ui()->edt_raZW), colours::kBlue);
  EXPECT_EQ(w->book().tablePage().size(), 10);
  // The count holds while the depth ratio is inside the table; beyond it the page gains one line.
  EXPECT_EQ(w->book().textPage().size(), 68);
  EXPECT_TRUE(ui()->cbt_View->isVisible());

  // The table page as saved: byte for byte but the time, which is now.
  click("cbt_View");
  click("cbt_PageBook");
  click("cbt_Save");
  const QByteArray bytes = read(docs() + QStringLiteral("/嵌岩桩计算书(依据JGJ94-2008)_表格.txt"));
  ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
  QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
  QStringList want = fixture("formula_two_default_table.txt");
  // Sizes are compared while both lists still end in their time line, so the two removals below
  // drop matching lines and the rest can be compared whole.
  ASSERT_EQ(lines.size(), want.size());
  EXPECT_TRUE(lines.takeLast().startsWith(QStringLiteral("计算时间：")));
  want.removeLast();
  EXPECT_EQ(lines, want);
}

TEST_F(FormulaTwoWindow, SideOptionAndModesShowTheirValues) {
  ui()->cbe_hr->setCurrentText("2.0d");
  click("cbt_compute");
  // At λ 2 the combined option gives ζs = 0.05208 and the table 0.052, so four decimals are enough
  // to tell the options apart.
  EXPECT_EQ(ui()->edt_kesais->text(), "0.0521");
  EXPECT_EQ(ui()->edt_ra->text(), "9752");
  EXPECT_EQ(ui()->lb_Qrs->text(), QStringLiteral("侧阻力Qrs(kN)[42%]"));
  EXPECT_EQ(ui()->lb_Qrp->text(), QStringLiteral("端阻力Qrp(kN)[58%]"));

  // The option empties ζs, Qrs, Qrk and Ra only.
  ui()->cbb_chezhuxishu->setCurrentIndex(1);
  EXPECT_TRUE(ui()->edt_kesais->text().isEmpty());
  EXPECT_TRUE(ui()->edt_ra->text().isEmpty());
  // ζp, the ζr-based check and Rc do not depend on where ζs comes from, so their values stay
  // valid.
  EXPECT_EQ(ui()->edt_kesaip->text(), "0.5767");
  EXPECT_EQ(ui()->edt_raZW->text(), "9752");
  EXPECT_EQ(ui()->edt_rc->text(), "7862");
  // This caption has a space before Qrp, while the one left by a diameter change at the end of
  // this test has none; both are compared as exact text.
  EXPECT_EQ(ui()->lb_Qrp->text(), QStringLiteral("端阻力 Qrp(kN)"));
  click("cbt_compute");
  EXPECT_EQ(ui()->edt_kesais->text(), "0.0520");
  EXPECT_EQ(ui()->edt_Qrs->text(), "8168");
  EXPECT_EQ(ui()->edt_Qrk->text(), "19491");
  EXPECT_EQ(ui()->edt_ra->text(), "9745");
  // The check stays at 9752 because it comes from ζr; with the table's ζs, Ra is (8168.14 +
  // 11322.82)/2 = 9745.48, so the two now differ.
  EXPECT_EQ(ui()->edt_raZW->text(), "9752");

  // The grade empties Rc alone; the shares stay in the labels.
  ui()->cbe_hnt->setCurrentIndex(2);
  EXPECT_TRUE(ui()->edt_rc->text().isEmpty());
  EXPECT_EQ(ui()->edt_ra->text(), "9745");
  EXPECT_EQ(ui()->lb_Qrs->text(), QStringLiteral("侧阻力Qrs(kN)[42%]"));

  // One decimal: forces and shares with one decimal, coefficients with four.
  ui()->popbox_jingdu->setCurrentIndex(1);
  click("cbt_compute");
  EXPECT_EQ(ui()->edt_ra->text(), "9745.5");
  EXPECT_EQ(ui()->edt_kesais->text(), "0.0520");
  EXPECT_EQ(ui()->lb_Qrs->text(), QStringLiteral("侧阻力Qrs(kN)[41.9%]"));
  ui()->cbe_dd->setCurrentText("1100");
  EXPECT_EQ(ui()->lb_Qrs->text(), QStringLiteral("侧阻力Qrs(kN)"));
  EXPECT_EQ(ui()->lb_Qrp->text(), QStringLiteral("端阻力Qrp(kN)"));
}

TEST_F(FormulaTwoWindow, BeyondTheTableIsFuchsiaAndFailuresKeepThePopupOpen) {
  ui()->cbe_dd->setCurrentText("1200");
  ui()->cbe_hr->setCurrentText("12000");
  ui()->edt_frk->setText("10");
  // hr/d = 12000/1200 = 10, past the limit of 8 that applies to rock of 10 MPa.
  click("cbt_compute");
  EXPECT_EQ(message(), QStringLiteral("深径比超界，结果取边界值"));
  for (QLineEdit* e : {ui()->edt_kesais, ui()->edt_kesaip, ui()->edt_Qrs, ui()->edt_Qrp, ui()->edt_Qrk, ui()->edt_ra,
                       ui()->edt_raZW}) {
    EXPECT_EQ(colour(e), colours::kFuchsia) << e->objectName().toStdString();
  }
  // Rc comes from the section and the concrete, so the bounded depth ratio does not touch it.
  EXPECT_EQ(colour(ui()->edt_rc), colours::kGreen);
  EXPECT_EQ(w->book().textPage().size(), 69);  // the line of the ratio used

  // A refused calculation leaves the open popup open; a good one in book mode closes it.
  click("cbt_JingDu");
  // Without this check the popup might never have opened, and the final test that it is closed
  // would prove nothing.
  ASSERT_TRUE(ui()->popbox_jingdu->isVisible());
  ui()->edt_frk->setText("0");
  // The edit has already cleared the earlier message, so the text checked after the click belongs
  // to the refused run.
  EXPECT_TRUE(message().isEmpty());
  click("cbt_compute");
  EXPECT_EQ(message(), QStringLiteral("岩石单轴抗压强度值有错"));
  EXPECT_EQ(colour(ui()->edt_frk), colours::kRed);
  EXPECT_EQ(status(), kRunAbortedNotice);
  EXPECT_TRUE(ui()->popbox_jingdu->isVisible());
  ui()->edt_frk->setText("25");
  ui()->popbox_jingdu->setCurrentIndex(0);  // choosing an item computes
  EXPECT_FALSE(ui()->popbox_jingdu->isVisible());
  // The bounded run and the one started by the popup count; the refused run does not.
  EXPECT_EQ(w->calculationCount(), 2);
}

TEST_F(FormulaTwoWindow, SweepRecordsTheOptionAndTakesItBack) {
  ui()->cbb_chezhuxishu->setCurrentIndex(1);
  sweep();
  ResultGridModel* m = w->resultModel();
  // 3 diameters × 3 depths × 3 strengths × 2 grades × 3 methods = 162.
  ASSERT_EQ(m->rowCount(), 162);
  EXPECT_EQ(m->columnCount(), 19);
  EXPECT_EQ(m->cellText(0, 18), "1");
  EXPECT_TRUE(find<QTableView>("Grid2_Youhuajieguo")->isColumnHidden(18));
  EXPECT_EQ(status(), QStringLiteral("计算完成，桩数：162 根"));

  // Row 2: d 1000, 1.0d, 30 MPa, C25, slurry. λ 1 in the hard column: ζp 0.60, ζr 0.81, ζs table 0.052.
  EXPECT_EQ(m->cellText(1, 6), QStringLiteral("泥浆护壁"));
  // The method changes fastest, so the second row is the second method, whose coefficients are the
  // table's own without the dry method's factor 1.2.
  EXPECT_EQ(m->cellText(1, 8), "0.0520");
  EXPECT_EQ(m->cellText(1, 11), "0.6000");
  EXPECT_EQ(m->cellText(1, 9), "4901");    // 0.052·30·π·1000·1000/1000
  EXPECT_EQ(m->cellText(1, 12), "14137");  // π/4·10⁶·0.6·30/1000
  EXPECT_EQ(m->cellText(1, 14), "19038");
  // 4901/19038 = 25.7 %, and the tip has the remaining 74.3 %.
  EXPECT_EQ(m->cellText(1, 10), "26%");
  EXPECT_EQ(m->cellText(1, 13), "74%");
  EXPECT_EQ(m->cellText(1, 15), "C25");

  click("cbt_zhangkai");
  EXPECT_FALSE(find<QTableView>("Grid2_Youhuajieguo")->isColumnHidden(17));
  // Column 18 carries the side option of the row and stays hidden even when the grid is expanded.
  EXPECT_TRUE(find<QTableView>("Grid2_Youhuajieguo")->isColumnHidden(18));

  // Moved off the swept option first, so that the 1 found after the double click can come from the
  // row alone.
  ui()->cbb_chezhuxishu->setCurrentIndex(0);
  w->gridCellDblClick(m, 1);
  EXPECT_EQ(ui()->cbb_chezhuxishu->currentIndex(), 1);
  EXPECT_EQ(ui()->cbe_hr->currentText(), "1.0d");
  EXPECT_EQ(ui()->edt_frk->text(), "30.00");
  EXPECT_EQ(ui()->cbe_hnt->currentIndex(), 0);
  EXPECT_EQ(w->optimisationMode(), 0);
  // A take-over fills the inputs without computing, so the results are empty.
  EXPECT_TRUE(ui()->edt_ra->text().isEmpty());
}

TEST_F(FormulaTwoWindow, FilterSortAndResultFile) {
  setOptions({"1000 1000 0", "1.0d 2.0d 1.0d", "25 25 0", "C30 C30 5", "0 2 1"});
  // A method minimum of 0 is the first method: 1 to 2 gives two methods.
  sweep();
  // Equal ends with step 0 give a single value: 1 diameter × 2 depths × 1 strength × 1 grade × 2
  // methods = 4.
  ASSERT_EQ(w->resultModel()->rowCount(), 4);
  EXPECT_EQ(w->resultModel()->cellText(0, 6), QStringLiteral("干 作 业"));

  setOptions({"1000 1000 0", "1.0d 2.0d 1.0d", "25 25 0", "C30 C30 5", "2 2 1"});
  sweep();
  ASSERT_EQ(w->resultModel()->rowCount(), 2);
  auto* header = find<QTableView>("Grid2_Youhuajieguo")->horizontalHeader();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(0) + header->sectionSize(0) / 2, header->height() / 2));
  EXPECT_EQ(status(), QStringLiteral("仅支持d、Ra、Rc排序"));
  w->gridHeaderClick(w->resultModel(), 2);
  // The first click sorts ascending, the second descending, and a third restores the sweep's
  // order.
  w->gridHeaderClick(w->resultModel(), 2);
  EXPECT_EQ(status(), QStringLiteral("Ra降序排列完成"));
  EXPECT_EQ(w->resultModel()->cellText(0, 2), "9752");
  w->gridHeaderClick(w->resultModel(), 2);  // back to the sweep's order for the file

  click("cbt_YHsave");
  const QByteArray bytes = read(docs() + QStringLiteral("/嵌岩桩优化计算原始结果(依据JGJ94-2008)_表格.txt"));
  EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
  QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 12);
  // The file ends in a line break, so the split leaves an empty last piece that must go before the
  // time line can be taken.
  EXPECT_TRUE(lines.takeLast().isEmpty());
  EXPECT_TRUE(lines.takeLast().startsWith(QStringLiteral("计算时间：")));
  EXPECT_EQ(lines, fixture("formula_two_result_file.txt"));
  EXPECT_FALSE(find<QPushButton>("cbt_YHsave")->isEnabled());

  // Ra 9752 alone passes 9000…10000.
  setOption(6, 1, "9000");
  setOption(6, 2, "10000");
  click("cbt_YHsaixuan");
  // The 1.0d pile has Ra 8410 and falls below the minimum of 9000.
  EXPECT_EQ(status(), QStringLiteral("筛选完成，桩数：1 根"));
  ASSERT_EQ(w->filteredModel()->rowCount(), 1);
  EXPECT_EQ(w->filteredModel()->cellText(0, 4), "2.0d");
}

TEST(FormulaTwoSelector, OpensTheWindowOnce) {
  TKRV_FRM_GBZJ0 selector;
  QTest::mouseClick(selector.findChild<QPushButton*>(QStringLiteral("cbt_Gongshi2")), Qt::LeftButton);
  TKRV_FRM_GBZJ2* first = platform::FormInstance<TKRV_FRM_GBZJ2>::get();
  ASSERT_NE(first, nullptr);
  QTest::mouseClick(selector.findChild<QPushButton*>(QStringLiteral("cbt_Gongshi2")), Qt::LeftButton);
  EXPECT_EQ(platform::FormInstance<TKRV_FRM_GBZJ2>::get(), first);
  first->close();
  // No events are processed after the close, so the instance must be given up during the close
  // itself and not at a later deferred deletion.
  EXPECT_EQ(platform::FormInstance<TKRV_FRM_GBZJ2>::get(), nullptr);
}
