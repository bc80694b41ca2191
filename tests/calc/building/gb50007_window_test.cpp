/*
 * Drives the rock-socketed pile window through its widgets and checks what a user would see:
 * result edits, hint texts, colours, book pages, saved files and the optimisation grid. Main-layer
 * tests change an input, click compute and compare the displayed strings. Sweep tests fill the
 * option rows, run the grid and then sort, filter, save or take a row back to the main layer.
 * Expected figures build on the window's default inputs. Inputs, book and grid carry over from one
 * step of a test to the next, so the order of steps matters.
 */
#include "calc/building/gb50007_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "calc/window_test.h"
#include "ui_gb50007_window.h"
#include "painted_colour.h"

using namespace korvane;

namespace {

// Results are read from widgets and files rather than from the calculation's own values, so a
// wrong rounding or label fails here even when the arithmetic is right.
class GbWindow : public WindowTest<TKRV_FRM_GBJC1> {
 protected:
  static QColor colour(QWidget* wdg) { return PaintedTextColour(wdg); }
  static QColor labelColour(QWidget* wdg) { return PaintedTextColour(wdg); }
  // Asks w on every call, so the helpers follow when a test swaps another window into w, as the
  // locale test does.
  Ui::GbFoundationMainLayer* ui() { return w->ui(); }
  static QStringList buildingFixture(const char* name) {
    QStringList lines =
        QString::fromUtf8(read(QStringLiteral(KORVANE_TEST_DATA "/building/") + QLatin1String(name))).split('\n');
    // A fixture that ends in a line feed splits into one extra empty string, which would make its
    // line count one too high. One such string is removed, so further blank lines at the end still
    // count.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
  }
  // A saved page: a byte-order mark, CR LF between lines, the time line last.
  void expectPage(const QString& file, const char* fixtureName) {
    const QByteArray bytes = read(docs() + QLatin1Char('/') + file);
    // A failed ASSERT leaves only this helper; the calling test carries on with its next step.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << file.toStdString();
    QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    QStringList want = buildingFixture(fixtureName);
    // Has to come before takeLast, which needs a non-empty list. The split page has at least one
    // element, so an empty fixture stops here.
    ASSERT_EQ(lines.size(), want.size());
    // The time of the run varies, so only the beginning given by the fixture is compared. takeLast
    // also removes the line from both lists, which leaves the rest for an exact comparison.
    EXPECT_TRUE(lines.takeLast().startsWith(want.takeLast()));
    EXPECT_EQ(lines, want);
  }
  // Coefficient, rock bearing value and pile capacity, in that order; the expected lists in the
  // tests rely on it.
  QStringList results() { return {ui()->edt_Psair->text(), ui()->edt_qpaSC->text(), ui()->edt_ra->text()}; }
};

}  // namespace

TEST_F(GbWindow, DefaultPileGivesTheWorkedResultAndItsBook) {
  EXPECT_EQ(w->size(), QSize(363, 676));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("嵌岩桩承载力计算 (GB50007-2011)"));
  click("cbt_compute");
  // With ψr 0.2 and a strength of 35 MPa the bearing value is 0.2·35·1000 = 7000 kPa. Over the π/4
  // m² of d 1000 that gives 5497.79 kN, shown as 5498.
  EXPECT_EQ(results(), QStringList({"0.2000", "7000", "5498"}));
  EXPECT_EQ(message(), QStringLiteral("较硬岩,岩体较完整"));
  EXPECT_EQ(labelColour(find<QLabel>("lb_shuoming")), colours::kBlack);
  for (QLineEdit* e : {ui()->edt_Psair, ui()->edt_qpaSC, ui()->edt_ra}) EXPECT_EQ(colour(e), colours::kGreen);
  EXPECT_TRUE(ui()->cbt_View->isVisible());
  EXPECT_FALSE(ui()->cbt_compute->isVisible());

  click("cbt_View");
  click("cbt_Save");
  expectPage(QStringLiteral("嵌岩桩计算书(依据GB50007-2011)_文本.txt"), "gb50007_default_text.txt");
  click("cbt_PageBook");
  // The text page has just been saved, yet the button has to be enabled for the table page: the
  // two pages are saved one by one.
  EXPECT_TRUE(find<QPushButton>("cbt_Save")->isEnabled());
  click("cbt_Save");
  expectPage(QStringLiteral("嵌岩桩计算书(依据GB50007-2011)_表格.txt"), "gb50007_default_table.txt");
  EXPECT_EQ(w->unsavedPages(), 0);

  // Deleting the only calculation empties both pages.
  click("cbt_sanchu");
  EXPECT_EQ(w->calculationCount(), 0);
  EXPECT_TRUE(w->book().textPage().isEmpty());
  EXPECT_FALSE(find<QPushButton>("cbt_sanchu")->isEnabled());
}

// Walks one window through the sources of the bearing value: integrity class or index, manual
// coefficient, and qpa given directly. Switching the source has to enable its own input and
// disable those it does not use.
TEST_F(GbWindow, IndexClassesHintsAndQpaMode) {
  ui()->cbe_zhishu->setCurrentText("0.65");
  EXPECT_TRUE(message().isEmpty() || message() == QStringLiteral("较完整岩体，折减系数可取0.2～0.5"));
  click("cbt_compute");
  // 0.65 lies midway between 0.55 and 0.75, where ψr rises from 0.2 to 0.5, so 0.2 + 0.3·0.10/0.20
  // = 0.35.
  EXPECT_EQ(ui()->edt_Psair->text(), "0.3500");
  EXPECT_EQ(message(), QStringLiteral("较硬岩,岩体较完整"));

  ui()->edt_frk->setText("20");
  EXPECT_EQ(message(), QStringLiteral("提示：不适用于软质岩"));
  EXPECT_EQ(colour(ui()->edt_frk), colours::kFuchsia);
  // Editing an input empties the results at once, so the capacity of the previous strength does
  // not stand next to the new one.
  EXPECT_TRUE(ui()->edt_ra->text().isEmpty());
  ui()->cbe_zhishu->setCurrentIndex(2);
  EXPECT_EQ(message(), QStringLiteral("较破碎岩体，折减系数可取0.1～0.2"));
  click("cbt_compute");
  // The calculation replaces the hint of the last edit with one that covers both causes, the
  // strength of 20 and the fractured class. A hint does not stop the run: the capacity still
  // appears, in fuchsia.
  EXPECT_EQ(message(), QStringLiteral("提示 ： 不适用于软质岩、较破碎岩体"));
  EXPECT_EQ(colour(ui()->edt_ra), colours::kFuchsia);
  EXPECT_EQ(colour(ui()->cbe_zhishu), colours::kFuchsia);
  EXPECT_EQ(ui()->edt_Psair->text(), "0.1000");

  // The manual coefficient: 1 is accepted with the hint, 1.01 refused.
  ui()->rdb_rengongxishu->setChecked(true);
  EXPECT_FALSE(ui()->cbe_zhishu->isEnabled());
  EXPECT_TRUE(ui()->cbe_rengongxishu->isEnabled());
  // 0.6 exceeds the 0.5 that intact rock gets, which earns a hint but still computes. 1.01 is
  // reported on editing and then aborts the run.
  ui()->cbe_rengongxishu->setCurrentText("0.6");
  EXPECT_EQ(message(), QStringLiteral("提示：请注意折减系数的合理性"));
  click("cbt_compute");
  EXPECT_EQ(message(), QStringLiteral("提示：请注意折减系数的合理性"));
  EXPECT_EQ(ui()->edt_Psair->text(), "0.6000");
  ui()->cbe_rengongxishu->setCurrentText("1.01");
  EXPECT_EQ(message(), QStringLiteral("折减系数有错"));
  click("cbt_compute");
  EXPECT_EQ(status(), kRunAbortedNotice);
  EXPECT_TRUE(ui()->edt_ra->text().isEmpty());

  // qpa given: no ψr, edits green.
  ui()->rdb_qpa->setChecked(true);
  EXPECT_TRUE(ui()->edt_qpaSR->isEnabled());
  EXPECT_FALSE(ui()->edt_frk->isEnabled());
  EXPECT_FALSE(ui()->cbe_rengongxishu->isEnabled());
  click("cbt_compute");
  // The given value is used as it stands: 3500·π/4 = 2748.9, shown as 2749. The dash says that no
  // coefficient took part.
  EXPECT_EQ(results(), QStringList({"-", "3500", "2749"}));
  EXPECT_FALSE(ui()->edt_Psair->isEnabled());
  EXPECT_EQ(colour(ui()->edt_ra), colours::kGreen);
  const QStringList table = w->book().tablePage();
  // Counted from the end because earlier runs of this test have added rows; the newest row sits
  // just above the four closing lines.
  EXPECT_TRUE(table[table.size() - 5].endsWith(QStringLiteral("    -         -        3500      2749  "))) << table[table.size() - 5].toStdString();
}

TEST_F(GbWindow, BadRockInputsAreRefused) {
  // A strength of 0 passes the change handler with the soft-rock hint but is
  // refused by the calculation rather than listed as Ra 0.
  ui()->edt_frk->setText("0");
  EXPECT_EQ(message(), QStringLiteral("提示：不适用于软质岩"));
  click("cbt_compute");
  EXPECT_EQ(message(), QStringLiteral("岩石单轴抗压强度值有错"));
  EXPECT_EQ(colour(ui()->edt_frk), colours::kRed);
  EXPECT_TRUE(ui()->edt_ra->text().isEmpty());
  EXPECT_EQ(w->calculationCount(), 0);
  // "25.5 " reads as 25.5, never 255.
  ui()->edt_frk->setText("25.5 ");
  click("cbt_compute");
  // 0.2·25.5·1000 = 5100, where a reading of 255 would give 51000.
  EXPECT_EQ(ui()->edt_qpaSC->text(), "5100");

  // The strength goes back to 35 because the message for an index of 1.2 opens with the strength
  // class, 较硬岩. For 0.3 the refusal speaks of the rock mass alone.
  ui()->edt_frk->setText("35");
  ui()->cbe_zhishu->setCurrentText("0.3");
  click("cbt_compute");
  EXPECT_EQ(message(), QStringLiteral("破碎、极破碎岩体不适用嵌岩桩"));
  EXPECT_EQ(colour(ui()->cbe_zhishu), colours::kRed);
  ui()->cbe_zhishu->setCurrentText("1.2");
  click("cbt_compute");
  EXPECT_EQ(message(), QStringLiteral("较硬岩,岩体完整性指数有错"));

  // Neither a class nor a number: an error dialog naming it, nothing computed.
  ui()->cbe_zhishu->setCurrentText(QStringLiteral("好"));
  // Emptied first so that the count below covers this click alone.
  dialogs.clear();
  click("cbt_compute");
  ASSERT_EQ(dialogs.texts().size(), 1);
  EXPECT_TRUE(dialogs.texts()[0].contains(QStringLiteral("好")));
  EXPECT_TRUE(ui()->edt_ra->text().isEmpty());
}

TEST_F(GbWindow, SectionsRelabelAndRectanglesPutTheLongSideFirst) {
  // The section types share the second size box: straight length for the ellipse (index 1), short
  // side for the rectangle (2), and 0 and disabled for the circle (0).
  ui()->cbe_jmlx->setCurrentIndex(1);
  EXPECT_TRUE(ui()->cbe_tyzd->isEnabled());
  EXPECT_EQ(ui()->cbe_tyzd->count(), 12);
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "500");
  ui()->cbe_jmlx->setCurrentIndex(0);
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "0");
  EXPECT_EQ(ui()->cbe_tyzd->itemText(11), "1200");  // the ellipse's list stays
  EXPECT_FALSE(ui()->cbe_tyzd->isEnabled());

  ui()->cbe_jmlx->setCurrentIndex(2);
  EXPECT_EQ(ui()->lb_dd->text(), QStringLiteral("矩形长边尺寸 a (mm)"));
  EXPECT_EQ(ui()->lb_tyzd->text(), QStringLiteral("矩形短边尺寸 b (mm)"));
  ui()->cbe_tyzd->setCurrentText("-5");
  EXPECT_EQ(message(), QStringLiteral("椭圆直段长度数据有错"));
  click("cbt_compute");
  EXPECT_EQ(message(), QStringLiteral("矩形短边尺寸数据有错"));
  // The long side's box still holds 1000, so the calculation exchanges the two entries and writes
  // them back. The area 1.5·1.0 m² times 7000 gives 10500.
  ui()->cbe_tyzd->setCurrentText("1500");
  click("cbt_compute");
  EXPECT_EQ(ui()->cbe_dd->currentText(), "1500");
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "1000");
  EXPECT_EQ(ui()->edt_ra->text(), "10500");
  // a = b = 1200: a square in the table row and the summary.
  ui()->cbe_dd->setCurrentText("1200");
  ui()->cbe_tyzd->setCurrentText("1200");
  click("cbt_compute");
  // The results section names the square, while the input section keeps the chosen type,
  // rectangle. Both lines have to stand in the same page.
  const QStringList text = w->book().textPage();
  EXPECT_TRUE(text.contains(QStringLiteral("  4.1 桩身截面类型:                      方桩")));
  EXPECT_TRUE(text.contains(QStringLiteral("      桩身截面类型:                    矩形桩")));
  EXPECT_TRUE(w->book().tablePage()[6].contains(QStringLiteral(" 方  桩 ")));
}

TEST_F(GbWindow, PrecisionPopupStaysOpenAfterAFailureAndAppendsInBookMode) {
  click("cbt_JingDu");
  EXPECT_TRUE(ui()->popbox_jingdu->isVisible());
  ui()->cbe_dd->setCurrentText("0");
  // Choosing a precision runs the calculation by itself. With d at 0 that run fails, so the popup
  // stays open for another choice and no calculation is added.
  ui()->popbox_jingdu->setCurrentIndex(0);
  EXPECT_TRUE(ui()->popbox_jingdu->isVisible());
  EXPECT_EQ(w->calculationCount(), 0);
  ui()->cbe_dd->setCurrentText("1000");
  // Index 3 cuts to tens: 5497.79 becomes 5490, where rounding would give 5500.
  ui()->popbox_jingdu->setCurrentIndex(3);
  EXPECT_FALSE(ui()->popbox_jingdu->isVisible());
  EXPECT_EQ(w->calculationCount(), 1);
  EXPECT_EQ(ui()->edt_ra->text(), "5490");
  // Tens cut in the edits; the text page keeps two decimals.
  EXPECT_TRUE(w->book().textPage().contains(QStringLiteral("  4.3 单桩竖向承载力特征值Ra:         5497.79 kN")));
  EXPECT_TRUE(w->book().tablePage()[5].endsWith(QStringLiteral("   7000      5490  ")));
  click("cbt_compute");  // hidden: the view button stands in its place
  // The new strength is what gives the next click something to add: over the two clicks the count
  // rises by one.
  ui()->edt_frk->setText("40");
  click("cbt_compute");
  EXPECT_EQ(w->calculationCount(), 2);
  click("cbt_sanchu");
  EXPECT_EQ(w->calculationCount(), 1);
  EXPECT_EQ(w->book().tablePage().size(), 10);
  EXPECT_EQ(w->book().textPage().last().left(5), QStringLiteral("计算时间："));
}

TEST_F(GbWindow, DefaultSweepGivesTheTreeOfRows) {
  sweep();
  ResultGridModel* m = w->resultModel();
  // 24 sections times 19 rock combinations: three qpa values, plus two strengths with three
  // classes and five indexes each, 3 + 2·8 = 19.
  ASSERT_EQ(m->rowCount(), 456);
  EXPECT_EQ(m->cellText(0, 0), "ZH-001");
  EXPECT_EQ(m->cellText(455, 0), "ZH-456");
  // Rows 0 to 2 take qpa directly, the first being 3500·π/4 = 2749. Rows 3 to 10 share the
  // strength 35.00 and run through the three classes, then the indexes 0.40 to 0.80.
  const QStringList ra = column(m, 4).mid(0, 11);
  EXPECT_EQ(ra, QStringList({"2749", "3142", "3534", "13744", "5498", "2749", "3436", "4811", "7559", "11683", "13744"}));
  EXPECT_EQ(column(m, 5).mid(0, 4), QStringList({"3500", "4000", "4500", "35.00"}));
  // From row 2 on: a dash for the last qpa row, the class values 0.5, 0.2 and 0.1, then values
  // interpolated from the index. For 0.40 that is 0.1 + 0.1·0.05/0.20 = 0.125.
  EXPECT_EQ(column(m, 8).mid(2, 9), QStringList({"-", "0.5000", "0.2000", "0.1000", "0.1250", "0.1750", "0.2750",
                                                 "0.4250", "0.5000"}));
  EXPECT_EQ(column(m, 9).mid(3, 8),
            QStringList({"17500", "7000", "3500", "4375", "6125", "9625", "14875", "17500"}));
  // Column 6 holds 1 for an integrity class and 2 for a numeric index; column 10 holds 1 for a
  // given qpa and 2 for a strength. The take-over test picks its rows by these digits.
  EXPECT_EQ(column(m, 6).mid(2, 5), QStringList({"-", "1", "1", "1", "2"}));
  EXPECT_EQ(column(m, 7).mid(3, 4), QStringList({"完整", "较完整", "较破碎", "0.40"}));
  EXPECT_EQ(column(m, 10).mid(2, 2), QStringList({"1", "2"}));
  EXPECT_EQ(status(), QStringLiteral("计算完成，桩数：456 根"));
  // Row 13 holds the smallest and largest Ra of the grid.
  double lo = 1e300, hi = -1;
  // Taken from the displayed text, so the bounds in row 13 have to match the grid's rounding as
  // well.
  for (const QString& t : column(m, 4)) {
    lo = std::min(lo, t.toDouble());
    hi = std::max(hi, t.toDouble());
  }
  EXPECT_EQ(option(13, 1).toDouble(), lo);
  EXPECT_EQ(option(13, 2).toDouble(), hi);
  EXPECT_FALSE(find<QPushButton>("cbt_YHcompute")->isEnabled());
  EXPECT_TRUE(find<QPushButton>("cbt_YHsaixuan")->isEnabled());
  // The last square and index are left on the main layer.
  EXPECT_EQ(ui()->cbe_jmlx->currentIndex(), 2);
  EXPECT_EQ(ui()->cbe_zhishu->currentText(), "0.80");
  EXPECT_EQ(m->cellText(455, 1), QStringLiteral("方  桩"));
}

TEST_F(GbWindow, SweepRowsAreClampedAndChecked) {
  // Row 0 from 0 to 9 is clamped to every kind; row 10 from 3 to 1 is 较破碎 alone.
  setOptions({"0 9 1", "1000 1000 0", "1000 1000 0", "2000 3000 1000", "2000 3000 1000", "1000 1000 0", "2 2 1",
              "3500 3500 0", "35 35 0", "1 1 1", "3 1 1", "0.40 0.40 0"});
  sweep();
  ResultGridModel* m = w->resultModel();
  // One circle, one ellipse, two by two rectangles and one square, each with the single rock
  // combination that the other options leave.
  ASSERT_EQ(m->rowCount(), 1 + 1 + 4 + 1);
  EXPECT_EQ(column(m, 7), QStringList(7, QStringLiteral("较破碎")));
  // a 2000 with b 3000 is listed as 3000 × 2000.
  EXPECT_EQ(m->cellText(3, 2), "3000");
  EXPECT_EQ(m->cellText(3, 3), "2000");
  EXPECT_EQ(m->cellText(4, 2), "3000");
  EXPECT_EQ(m->cellText(4, 3), "2000");
  EXPECT_EQ(m->cellText(5, 3), "3000");

  setOptions({"1 1 1"});
  // A cell that was out of range is set back before the next one is broken, so that each status
  // belongs to the value under test: an index above 1, one below 0.35, then a negative straight
  // length.
  setOption(11, 2, "1.01");
  sweep();
  EXPECT_EQ(status(), QStringLiteral("岩体完整性指数不能大于1"));
  setOption(11, 1, "0.34");
  setOption(11, 2, "1.00");
  click("cbt_YHcompute");
  EXPECT_EQ(status(), QStringLiteral("程序不支持完整性指数小于0.35的岩体"));
  setOption(11, 1, "0.35");
  setOption(2, 1, "-1");
  click("cbt_YHcompute");
  EXPECT_EQ(status(), QStringLiteral("椭圆直段不能为负值"));
  EXPECT_EQ(m->rowCount(), 7);  // the rows of the last sweep stay
  setOption(2, 1, "1000");
  // A section type of 1.5 is no whole number, which raises a dialog instead of a status text.
  setOption(0, 1, "1.5");
  dialogs.clear();
  click("cbt_YHcompute");
  EXPECT_EQ(dialogs.texts().size(), 1);

  // A qpa of 0 refuses the sweep at that pile, before any row, with the
  // calculation's message; the main layer stays.
  setOptions({"1 1 1", "1000 1000 0"});
  setOptions({"1 1 1", "1000 1000 0", "1000 1000 0", "2000 2000 0", "1000 1000 0", "1000 1000 0", "1 1 1",
              "0 500 500"});
  click("cbt_YHcompute");
  EXPECT_TRUE(status().endsWith(QStringLiteral("桩端岩石承载力特征值有错"))) << status().toStdString();
  EXPECT_EQ(message(), status());  // said whole on the main layer
}

TEST_F(GbWindow, FilterSortTakeOverAndResultFile) {
  setOptions({"2 4 1", "1000 1000 0", "500 500 0", "1000 1000 0", "1500 1500 0", "1200 1200 0", "1 2 1",
              "3500 3500 0", "35 35 0", "1 2 1", "3 3 1", "0.65 0.65 0"});
  sweep();
  ResultGridModel* m = w->resultModel();
  // Ellipse, rectangle and square, each with three rock cases: qpa 3500, strength 35 with class 3,
  // and strength 35 with index 0.65.
  ASSERT_EQ(m->rowCount(), 9);
  click("cbt_YHsave");
  const QByteArray bytes = read(docs() + QStringLiteral("/嵌岩桩优化计算原始结果(依据GB50007-2011)_表格.txt"));
  // Unlike the book pages, the result file has no byte-order mark and ends its last line with CR
  // LF, hence the empty element removed below before the time line is compared.
  EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
  QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
  EXPECT_TRUE(lines.takeLast().isEmpty());
  QStringList want = buildingFixture("gb50007_result_file.txt");
  ASSERT_EQ(lines.size(), want.size());
  EXPECT_TRUE(lines.takeLast().startsWith(want.takeLast()));
  EXPECT_EQ(lines, want);

  clickHeader("Grid2_Youhuajieguo", 0);
  EXPECT_EQ(status(), QStringLiteral("仅支持d、Ra排序"));
  w->gridHeaderClick(m, 11);  // the remark column answers nothing
  EXPECT_EQ(status(), QStringLiteral("仅支持d、Ra排序"));
  // Repeated clicks on one column alternate the direction. The third returns to ascending, which
  // the arrow and the first cell checked below depend on.
  for (const char* want : {"Ra升序排列完成", "Ra降序排列完成", "Ra升序排列完成"}) {
    clickHeader("Grid2_Youhuajieguo", 4);
    EXPECT_EQ(status(), QString::fromUtf8(want));
  }
  EXPECT_TRUE(m->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString().endsWith(QStringLiteral("Ra(kN)▲")));
  EXPECT_EQ(m->cellText(0, 4), "4499");
  clickHeader("Grid2_Youhuajieguo", 2);
  EXPECT_EQ(status(), QStringLiteral("d升序排列完成"));
  EXPECT_EQ(m->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("  Ra(kN)"));
  EXPECT_EQ(m->cellText(0, 2), "1000");

  // Ra of at least 10000: the three rows by index.
  setOption(13, 1, "10000");
  setOption(13, 2, "0");
  click("cbt_YHsaixuan");
  EXPECT_EQ(status(), QStringLiteral("筛选完成，桩数：3 根"));
  ResultGridModel* f = w->filteredModel();
  EXPECT_EQ(column(f, 7), QStringList(3, QStringLiteral("0.65")));
  // A lower bound above the upper one matches no row, and an empty filter result leaves nothing to
  // save.
  setOption(13, 1, "12000");
  setOption(13, 2, "11000");
  click("cbt_YHsaixuan");
  EXPECT_EQ(status(), QStringLiteral("无满足条件桩，调整区间再筛选"));
  EXPECT_FALSE(find<QPushButton>("cbt_YHsave")->isEnabled());

  // A square row taken over: rectangle with equal sides and its index.
  setOption(13, 1, "0");
  setOption(13, 2, "0");
  click("cbt_YHsaixuan");
  // The row is searched by content because sorting has moved it. -1 means not found, and the
  // ASSERT stops the test before that is used as a row.
  int square = -1;
  for (int r = 0; r < f->rowCount(); ++r) {
    if (f->cellText(r, 1) == QStringLiteral("方  桩") && f->cellText(r, 10) == "2" && f->cellText(r, 6) == "2") square = r;
  }
  ASSERT_GE(square, 0);
  // Differs from the 3500 of the qpa rows, so the later check shows that taking over such a row
  // really writes this edit.
  ui()->edt_qpaSR->setText("4000");
  w->gridCellDblClick(f, square);
  EXPECT_EQ(w->optimisationMode(), 0);
  EXPECT_EQ(ui()->cbe_jmlx->currentIndex(), 2);
  EXPECT_EQ(ui()->cbe_dd->currentText(), "1200");
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "1200");
  EXPECT_TRUE(ui()->rdb_frk->isChecked());
  EXPECT_TRUE(ui()->rdb_zhidongzhishu->isChecked());
  EXPECT_EQ(ui()->cbe_zhishu->currentText(), "0.65");
  EXPECT_EQ(ui()->edt_frk->text(), "35.00");
  EXPECT_TRUE(ui()->edt_ra->text().isEmpty());
  // A category "1" row selects qpa and leaves frk and the integrity as they were.
  int byQpa = -1;
  for (int r = 0; r < f->rowCount(); ++r) {
    if (f->cellText(r, 1) == QStringLiteral("椭圆桩") && f->cellText(r, 10) == "1") byQpa = r;
  }
  ASSERT_GE(byQpa, 0);
  w->gridCellDblClick(f, byQpa);
  EXPECT_TRUE(ui()->rdb_qpa->isChecked());
  EXPECT_EQ(ui()->edt_qpaSR->text(), "3500");
  EXPECT_EQ(ui()->cbe_zhishu->currentText(), "0.65");
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "500");
  // The ellipse has π/4 + 1.0·0.5 = 1.2854 m², times 3500 gives 4498.9. The main layer thus
  // repeats the grid's 4499 from the values taken over.
  click("cbt_compute");
  EXPECT_EQ(ui()->edt_ra->text(), "4499");
}

TEST_F(GbWindow, TooLargeASweepIsRefusedBeforeAnythingIsBuilt) {
  sweep();
  ASSERT_EQ(w->resultModel()->rowCount(), 456);
  // 10^6 circles under 19 rock combinations each.
  setOptions({"1 1 1", "1 1000000 1"});
  // That would be 19 million piles. The refusal has to leave the 456 rows of the earlier sweep in
  // place.
  click("cbt_YHcompute");
  EXPECT_TRUE(status().startsWith(QStringLiteral("优化组合数过多")));
  EXPECT_EQ(w->resultModel()->rowCount(), 456);
}

TEST_F(GbWindow, SweepReadsBackWhatItWritesUnderAnyLocale) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // Built after the default locale has changed, since the window already in w was made before.
  // After the swap the helpers work on the new window, and the old one lives until the test ends.
  auto german = std::make_unique<TKRV_FRM_GBJC1>();
  w.swap(german);
  setOption(8, 1, "35,00");
  setOption(8, 2, "40,00");
  setOption(8, 3, "5,00");
  setOption(11, 1, "0,40");
  setOption(11, 2, "0,80");
  setOption(11, 3, "0,10");
  sweep();
  ResultGridModel* m = w->resultModel();
  const int rows = m->rowCount();
  const QStringList ra = column(m, 4).mid(0, 11);
  const QString kv = m->cellText(6, 7);
  const QString lastRa = ui()->edt_ra->text();
  // Restored before the first ASSERT: a failing one leaves the test at once and would otherwise
  // keep German as the default for the tests that follow.
  QLocale::setDefault(before);
  ASSERT_EQ(rows, 456);
  EXPECT_EQ(ra, QStringList({"2749", "3142", "3534", "13744", "5498", "2749", "3436", "4811", "7559", "11683", "13744"}));
  EXPECT_EQ(kv, "0,40");  // the index in the system's notation, read back the same way
  EXPECT_EQ(lastRa, m->cellText(455, 4));
}
