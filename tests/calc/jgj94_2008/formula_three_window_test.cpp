#include "calc/jgj94_2008/formula_three_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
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
#include "ui_formula_three_window.h"
#include "painted_colour.h"

using namespace korvane;

namespace {

class FormulaThreeWindow : public WindowTest<TKRV_FRM_GBZJ3> {
 protected:
  void TearDown() override { QLocale::setDefault(QLocale::c()); }
  static QColor colour(QWidget* wdg) { return PaintedTextColour(wdg); }
  QTableWidget* layers() { return ui()->StringGrid_GBZJ3; }
  QString cell(int row, int column) {
    const QTableWidgetItem* item = layers()->item(row, column);
    return item ? item->text() : QString();
  }
  void setCell(int row, int column, const QString& text) {
    if (!layers()->item(row, column)) layers()->setItem(row, column, new QTableWidgetItem);
    layers()->item(row, column)->setText(text);
  }
  Ui::FormulaThreeMainLayer* ui() { return w->ui(); }
  // Line by line, so that a failure shows the lines that differ.
  static void expectLines(const QStringList& got, const QStringList& want) {
    ASSERT_EQ(got.size(), want.size());
    for (qsizetype i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].toStdString(), want[i].toStdString()) << "line " << i;
  }
};

}  // namespace

TEST_F(FormulaThreeWindow, DefaultPileGivesTheWorkedResult) {
  EXPECT_EQ(w->size(), QSize(370, 920));
  EXPECT_EQ(cell(0, 1), "1.00");
  EXPECT_EQ(cell(0, 2), "25.00");
  EXPECT_TRUE(layers()->isColumnHidden(3));
  click("cbt_compute");
  // λ 1 in the transition: ζp 0.643333, ζr 0.856667; Qrk 16820.61, Rc 0.7·14.3·π/4·10⁶/1000.
  EXPECT_EQ(ui()->edt_ddeq->text(), "1000");
  EXPECT_EQ(ui()->edt_ra->text(), "8410");
  EXPECT_EQ(ui()->edt_RaZW->text(), "8410");
  EXPECT_EQ(ui()->edt_Rc->text(), "7862");
  EXPECT_EQ(ui()->edt_percent->text(), "75%");
  EXPECT_EQ(ui()->edt_Quk->text(), "16821");
  EXPECT_EQ(ui()->edt_kersair->text(), "0.8567");
  for (QLineEdit* e : {ui()->edt_ddeq, ui()->edt_ra, ui()->edt_percent, ui()->edt_Quk}) {
    EXPECT_EQ(colour(e), colours::kGreen) << e->objectName().toStdString();
  }
  EXPECT_EQ(colour(ui()->edt_RaZW), colours::kBlue);
  EXPECT_EQ(colour(ui()->edt_Rc), colours::kGreen);
  EXPECT_EQ(w->nonCircularFlag(), 0);
  // Working columns of the layer.
  EXPECT_EQ(cell(0, 6), "1");
  EXPECT_EQ(cell(0, 7), "25.00");
  EXPECT_EQ(cell(0, 12), "1.00");
  EXPECT_EQ(cell(0, 18), "24.90%");
  EXPECT_EQ(cell(0, 20), QStringLiteral("较软岩"));
  EXPECT_TRUE(cell(0, 14).startsWith("16820.6"));
  EXPECT_EQ(w->book().tablePage().size(), 10);
  EXPECT_TRUE(ui()->cbt_View->isVisible());
  EXPECT_FALSE(ui()->cbt_compute->isVisible());

  // A change clears its own results only.
  ui()->cbb_hnt->setCurrentIndex(2);
  EXPECT_TRUE(ui()->edt_Rc->text().isEmpty());
  EXPECT_EQ(ui()->edt_ra->text(), "8410");
  EXPECT_TRUE(ui()->cbt_compute->isVisible());
  ui()->cbb_deqcheck->setCurrentIndex(1);  // a circle: no warning
  EXPECT_TRUE(message().isEmpty());
  EXPECT_TRUE(ui()->edt_ddeq->text().isEmpty());
}

TEST_F(FormulaThreeWindow, BookPagesAsSaved) {
  click("cbt_compute");
  click("cbt_View");
  click("cbt_Save");  // the text page first
  click("cbt_PageBook");
  click("cbt_Save");
  for (const auto& [file, name] :
       {std::pair{"/嵌岩桩计算书(依据JGJ94-2008)_文本.txt", "formula_three_default_text.txt"},
        std::pair{"/嵌岩桩计算书(依据JGJ94-2008)_表格.txt", "formula_three_default_table.txt"}}) {
    const QByteArray bytes = read(docs() + QString::fromUtf8(file));
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << name;
    QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    if (lines.last().isEmpty()) lines.removeLast();
    QStringList want = fixture(name);
    ASSERT_EQ(lines.size(), want.size()) << name;
    EXPECT_TRUE(lines.takeLast().startsWith(QStringLiteral("计算时间：")));
    want.removeLast();
    expectLines(lines, want);
  }
  EXPECT_EQ(w->unsavedPages(), 0);
}

TEST_F(FormulaThreeWindow, BookFollowsSectionLayersAndMode) {
  // A 1500 × 1500 rectangle is the square of the tables and a rectangle in 2.1.
  ui()->cbb_jmlx->setCurrentIndex(2);
  ui()->cbe_dd->setCurrentText("1500");
  ui()->cbe_tyzd->setCurrentText("1500");
  click("cbt_compute");
  const QStringList& table = w->book().tablePage();
  EXPECT_TRUE(table[5].contains(QStringLiteral(" 方  桩 ")));
  EXPECT_TRUE(table[5].endsWith(QStringLiteral("  超规   ")));
  const QStringList& text = w->book().textPage();
  EXPECT_TRUE(text.contains(QStringLiteral("      桩身截面类型:                    矩形桩")));
  EXPECT_TRUE(text.contains(QStringLiteral("      非圆桩等效直径算法:      按面积相等折算")));
  EXPECT_TRUE(text.contains(QStringLiteral("      综合系数法桩竖向承载力特征值判定:  超规")));
  EXPECT_TRUE(text.contains(QStringLiteral("      嵌岩深径比hr/deq:                  0.59")));  // 1000/√(4·1500²/π)
  EXPECT_EQ(text.filter(QString(50, QLatin1Char('='))).size(), 1);

  // Three layers, manual: one rule line, given coefficients, "-" above the bottom row.
  ui()->cbb_jmlx->setCurrentIndex(0);
  ui()->cbb_yanchengshu->setCurrentIndex(2);
  ui()->cbb_chezhuxishu->setCurrentIndex(0);
  for (int r = 1; r < 3; ++r) {
    setCell(r, 1, "1.00");
    setCell(r, 2, "25.00");
  }
  click("cbt_compute");
  ASSERT_EQ(w->calculationCount(), 2);
  const QStringList& t2 = w->book().textPage();
  EXPECT_EQ(t2.filter(QStringLiteral("计算时间：")).size(), 1);
  EXPECT_TRUE(t2.contains(QStringLiteral("      计算嵌岩段阻力:") + QStringLiteral("        各层岩石自身强度")));
  EXPECT_FALSE(t2.contains(QStringLiteral("      岩石强度取值:")));
  EXPECT_TRUE(t2.contains(QStringLiteral("       2     1.00    25.00   0.0000   0.0000 ")));  // empty cells
  EXPECT_TRUE(t2.contains(QStringLiteral("       1      -        -     0.0100   0.5000 ")));  // no automatic values
  EXPECT_EQ(w->book().tablePage().size(), 11);
  EXPECT_TRUE(w->book().tablePage()[6].startsWith(QStringLiteral("   ZH2   ")));
  click("cbt_View");
  click("cbt_sanchu");
  EXPECT_EQ(w->calculationCount(), 1);
  EXPECT_EQ(w->book().tablePage().size(), 10);
}

TEST_F(FormulaThreeWindow, SectionsRelabelAndRectanglesSwapAndExceed) {
  ui()->cbb_jmlx->setCurrentIndex(2);
  EXPECT_EQ(ui()->lb_dd->text(), QStringLiteral("矩形长边尺寸    a (mm)"));
  EXPECT_EQ(ui()->lb_tyzd->text(), QStringLiteral("矩形短边尺寸    b (mm)"));
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "1000");
  EXPECT_EQ(ui()->cbe_tyzd->count(), 11);
  EXPECT_TRUE(ui()->cbb_deqcheck->isEnabled());
  EXPECT_EQ(message(), QStringLiteral("规范不支持矩形桩，结果仅供研究"));
  EXPECT_EQ(colour(ui()->lb_jmlx), colours::kRed);

  ui()->cbe_dd->setCurrentText("1000");
  ui()->cbe_tyzd->setCurrentText("2000");
  click("cbt_compute");
  EXPECT_EQ(ui()->cbe_dd->currentText(), "2000");
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "1000");
  // deq by equal area: √(4·2·10⁶/π) = 1595.77.
  EXPECT_EQ(ui()->edt_ddeq->text(), "1596");
  EXPECT_EQ(w->nonCircularFlag(), 1);
  for (QLineEdit* e : {ui()->edt_ddeq, ui()->edt_ra, ui()->edt_percent, ui()->edt_Quk, ui()->edt_RaZW}) {
    EXPECT_EQ(colour(e), colours::kRed) << e->objectName().toStdString();
  }
  EXPECT_TRUE(w->book().tablePage()[5].contains(QStringLiteral("超规")));

  ui()->cbb_JmApU->setCurrentIndex(1);
  EXPECT_EQ(message(), QStringLiteral("超规选项，谨慎抉择，结果仅供研究"));
  ui()->cbb_jmlx->setCurrentIndex(0);
  EXPECT_EQ(ui()->lb_dd->text(), QStringLiteral("桩  身   直   径    d (mm)"));
  EXPECT_EQ(ui()->lb_tyzd->text(), QStringLiteral("椭圆直段长度    c (mm)"));
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "0");
  EXPECT_FALSE(ui()->cbe_tyzd->isEnabled());
  EXPECT_EQ(ui()->cbb_JmApU->currentIndex(), 0);
  EXPECT_FALSE(ui()->cbb_JmApU->isEnabled());
  EXPECT_TRUE(message().isEmpty());

  ui()->cbb_jmlx->setCurrentIndex(1);
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "500");
  ui()->cbe_tyzd->setCurrentText("0");
  click("cbt_compute");
  EXPECT_EQ(message(), QStringLiteral("椭圆直段长度数据有错"));
  EXPECT_EQ(colour(ui()->cbe_tyzd), colours::kRed);
  EXPECT_EQ(status(), kRunAbortedNotice);
}

TEST_F(FormulaThreeWindow, LayersTheirRulesAndFailures) {
  ui()->cbb_yanchengshu->setCurrentIndex(2);
  EXPECT_EQ(layers()->rowCount(), 3);
  EXPECT_EQ(cell(2, 0), "3");
  EXPECT_EQ(message(), QStringLiteral("提示：规范不支持多层基岩嵌岩桩计算，计算结果仅供研究"));
  EXPECT_TRUE(ui()->cbb_qianyanshengdu->isEnabled());
  ui()->cbb_yanchengshu->setCurrentIndex(0);
  EXPECT_FALSE(ui()->cbb_qianyanshengdu->isEnabled());
  ui()->cbb_chezhuxishu->setCurrentIndex(0);
  EXPECT_EQ(message(), QStringLiteral("提示：指定的系数需自行确定其合理性"));
  EXPECT_FALSE(ui()->ckb_chaoguifan->isEnabled());
  ui()->cbb_chezhuxishu->setCurrentIndex(1);
  EXPECT_TRUE(ui()->cbb_qianyanshengdu->isEnabled());
  EXPECT_TRUE(ui()->cbb_qiangduzhi->isEnabled());
  EXPECT_FALSE(ui()->cbb_qiangduquzhi_czljs->isEnabled());

  // 10 m over 2 m of 10 MPa, deq 1000, each layer's own length: the soft
  // limit of 8 m is shared from the bottom (6 m and 2 m) or the top (8 m and 2 m).
  ui()->cbb_yanchengshu->setCurrentIndex(1);
  setCell(0, 1, "10");
  setCell(0, 2, "10");
  setCell(1, 1, "2");
  setCell(1, 2, "10");
  click("cbt_compute");
  EXPECT_EQ(colour(ui()->edt_ra), colours::kGreen);  // total length, equal strengths
  ui()->cbb_qianyanshengdu->setCurrentIndex(1);
  click("cbt_compute");
  EXPECT_EQ(cell(0, 12), "6");
  EXPECT_EQ(cell(1, 12), "2");
  EXPECT_EQ(colour(ui()->edt_ra), colours::kRed);
  ui()->cbb_qianyanshengdu_czljs->setCurrentIndex(1);
  click("cbt_compute");
  EXPECT_EQ(cell(0, 12), "8");
  EXPECT_EQ(cell(1, 12), "2");

  // Layer checks name the layer, colour no field and leave no notice.
  setCell(1, 2, "");
  click("cbt_compute");
  EXPECT_EQ(message(), QStringLiteral("第2层岩石单轴抗压强度值错"));
  EXPECT_TRUE(status().isEmpty());
  setCell(1, 2, "10");
  setCell(0, 1, "-1");
  click("cbt_compute");
  EXPECT_EQ(message(), QStringLiteral("第1层岩石嵌岩深度<0"));
  setCell(0, 1, "1");
  setCell(1, 3, "-0.1");  // hidden in the automatic mode, still checked
  click("cbt_compute");
  EXPECT_EQ(message(), QStringLiteral("第2层岩石人工指定的侧阻系数小于0"));
  // Every length 0 with a weighted mean: an input error, not a NaN.
  setCell(1, 3, "0");
  setCell(0, 1, "0");
  setCell(1, 1, "0");
  ui()->cbb_qiangduzhi->setCurrentIndex(6);
  click("cbt_compute");
  EXPECT_EQ(message(), QStringLiteral("各层嵌岩深度总和为0，不能按加权平均值确定岩石强度"));
  EXPECT_TRUE(ui()->edt_ra->text().isEmpty());
}

TEST_F(FormulaThreeWindow, ManualCoefficientsAndPrecisionModes) {
  // One layer, ζs 0.01 and ζp 0.5 given: Qrs = 0.01·25·π·1000·1 = 785.40,
  // Qrp = 0.5·25·π/4·10⁶/1000 = 9817.48, Qrk 10602.88, Ra 5301.44,
  // p = 92.59 %; the check keeps Raz 8410.31; Rc of C35 = 0.7·16.7·785398.16/1000 = 9181.30.
  ui()->cbb_chezhuxishu->setCurrentIndex(0);
  ui()->cbb_hnt->setCurrentIndex(2);
  ui()->popbox_jingdu->setCurrentIndex(0);
  click("cbt_compute");
  EXPECT_EQ(ui()->edt_ra->text(), "5301.44");
  EXPECT_EQ(ui()->edt_percent->text(), "92.59%");
  EXPECT_EQ(ui()->edt_RaZW->text(), "8410.31");
  EXPECT_EQ(ui()->edt_Rc->text(), "9181.30");
  EXPECT_EQ(colour(ui()->edt_ra), colours::kFuchsia);
  EXPECT_EQ(colour(ui()->edt_RaZW), colours::kBlue);
  click("cbt_Exit");
  // Tens and hundreds cut down; the share is cut to a whole number.
  click("cbt_JingDu");
  ui()->popbox_jingdu->setCurrentIndex(3);
  EXPECT_EQ(ui()->edt_ra->text(), "5300");
  EXPECT_EQ(ui()->edt_RaZW->text(), "8410");
  EXPECT_EQ(ui()->edt_Rc->text(), "9180");
  EXPECT_EQ(ui()->edt_percent->text(), "92%");
  click("cbt_Exit");
  click("cbt_JingDu");
  ui()->popbox_jingdu->setCurrentIndex(4);
  EXPECT_EQ(ui()->edt_RaZW->text(), "8400");
  EXPECT_EQ(ui()->edt_Rc->text(), "9100");
  EXPECT_EQ(w->calculationCount(), 3);

  // With two layers the manual mode is red.
  ui()->cbb_yanchengshu->setCurrentIndex(1);
  setCell(1, 1, "1");
  setCell(1, 2, "25");
  setCell(1, 3, "0.01");
  setCell(1, 4, "0.5");
  click("cbt_compute");
  EXPECT_EQ(colour(ui()->edt_ra), colours::kRed);
}

TEST_F(FormulaThreeWindow, BeyondLimitOptions) {
  ui()->ckb_chaoguifan->setChecked(true);
  EXPECT_EQ(message(), QStringLiteral("超规选项，谨慎抉择，结果仅供研究"));
  EXPECT_TRUE(ui()->ckb_duanzhuzhejian->isEnabled());
  ui()->ckb_duanzhuzhejian->setChecked(true);
  EXPECT_TRUE(ui()->cbe_duanzhuzhejian->isEnabled());
  for (const char* ok : {"0", "1", "0.50"}) {
    ui()->cbe_duanzhuzhejian->setCurrentText(ok);
    EXPECT_EQ(message(), QStringLiteral("超规选项，谨慎抉择，结果仅供研究")) << ok;
  }
  for (const char* bad : {"1.01", "-0.1", "x"}) {
    ui()->cbe_duanzhuzhejian->setCurrentText(bad);
    EXPECT_EQ(message(), QStringLiteral("端阻折减系数有错")) << bad;
  }
  EXPECT_TRUE(dialogs.shown().isEmpty());
  // A factor out of range is refused by the calculation too.
  click("cbt_compute");
  EXPECT_EQ(message(), QStringLiteral("端阻折减系数有错"));
  EXPECT_TRUE(ui()->edt_ra->text().isEmpty());

  ui()->ckb_chaoguifan->setChecked(false);
  EXPECT_FALSE(ui()->ckb_duanzhuzhejian->isChecked());
  EXPECT_FALSE(ui()->ckb_duanzhuzhejian->isEnabled());
  EXPECT_FALSE(ui()->cbe_duanzhuzhejian->isEnabled());

  // A soft single layer beyond 8·deq with the box ticked is "超规" in red.
  setCell(0, 1, "9");
  setCell(0, 2, "10");
  ui()->ckb_chaoguifan->setChecked(true);
  click("cbt_compute");
  EXPECT_EQ(colour(ui()->edt_ra), colours::kRed);
  EXPECT_EQ(cell(0, 12), "9");
}

TEST_F(FormulaThreeWindow, ExpandingTheLayerGridFollowsTheMode) {
  click("cbt_kuozhanbiaoge");
  EXPECT_EQ(ui()->cbt_kuozhanbiaoge->text(), QStringLiteral("折叠"));
  EXPECT_TRUE(layers()->isColumnHidden(3));
  EXPECT_FALSE(layers()->isColumnHidden(5));
  EXPECT_FALSE(layers()->isColumnHidden(20));
  ui()->cbb_chezhuxishu->setCurrentIndex(0);
  EXPECT_FALSE(layers()->isColumnHidden(3));
  EXPECT_TRUE(layers()->isColumnHidden(5));
  EXPECT_TRUE(layers()->isColumnHidden(9));
  EXPECT_FALSE(layers()->isColumnHidden(10));
  click("cbt_kuozhanbiaoge");
  EXPECT_FALSE(layers()->isColumnHidden(4));
  EXPECT_TRUE(layers()->isColumnHidden(10));
}

TEST(FormulaThreeSelector, OpensTheWindowOnce) {
  TKRV_FRM_GBZJ0 selector;
  QTest::mouseClick(selector.findChild<QPushButton*>(QStringLiteral("cbt_Gongshi3")), Qt::LeftButton);
  TKRV_FRM_GBZJ3* first = platform::FormInstance<TKRV_FRM_GBZJ3>::get();
  ASSERT_NE(first, nullptr);
  QTest::mouseClick(selector.findChild<QPushButton*>(QStringLiteral("cbt_Gongshi3")), Qt::LeftButton);
  EXPECT_EQ(platform::FormInstance<TKRV_FRM_GBZJ3>::get(), first);
  first->close();
  EXPECT_EQ(platform::FormInstance<TKRV_FRM_GBZJ3>::get(), nullptr);
}

namespace {
// One pile of each kind at λ 1: slurry, 25 MPa, C30, deq by the short side,
// 1.0 times it deep; both area rules for the non-circular ones.
const QStringList kSevenPiles = {"1 4 1",     "1000 1000 0", "500 500 0", "1000 1000 0",
                                 "1500 1500 0", "1200 1200 0", "1.0d 1.0d 1.0d", "25 25 0",
                                 "C30 C30 5", "2 2 1",       "6 6 1",     "1 2 1"};
}  // namespace

TEST_F(FormulaThreeWindow, ResultFileAsSaved) {
  setOptions(kSevenPiles);
  sweep();
  ASSERT_EQ(w->resultModel()->rowCount(), 7);
  click("cbt_YHsave");
  const QByteArray bytes = read(docs() + QStringLiteral("/嵌岩桩优化计算原始结果(依据JGJ94-2008)_表格.txt"));
  EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
  QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
  EXPECT_TRUE(lines.takeLast().isEmpty());  // CR LF after every line
  QStringList want = fixture("formula_three_result_file.txt");
  ASSERT_EQ(lines.size(), want.size());
  EXPECT_TRUE(lines.takeLast().startsWith(QStringLiteral("计算时间：")));
  want.removeLast();
  expectLines(lines, want);
  EXPECT_FALSE(find<QPushButton>("cbt_YHsave")->isEnabled());
}

TEST_F(FormulaThreeWindow, DefaultSweepVisitsTheTreeAndPaintsExceedingRowsRed) {
  sweep();
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 1392);  // 48 circles, 576 ellipses, 576 rectangles, 192 squares
  EXPECT_EQ(status(), QStringLiteral("计算完成，桩数：1392 根"));
  EXPECT_EQ(m->cellText(0, 0), "ZH-0001");
  EXPECT_EQ(m->cellText(1391, 0), "ZH-1392");
  EXPECT_EQ(m->cellText(47, 1), QStringLiteral("圆  桩"));
  EXPECT_EQ(m->cellText(48, 1), QStringLiteral("椭圆桩"));
  EXPECT_EQ(m->cellText(623, 1), QStringLiteral("椭圆桩"));
  EXPECT_EQ(m->cellText(624, 1), QStringLiteral("矩形桩"));
  EXPECT_EQ(m->cellText(1200, 1), QStringLiteral("方  桩"));
  EXPECT_EQ(m->cellText(0, 27), QStringLiteral("合规"));
  EXPECT_EQ(m->cellText(0, 3), "-");
  EXPECT_EQ(m->cellText(0, 9), "-");
  EXPECT_EQ(m->cellText(0, 6), "2.0d");
  EXPECT_EQ(m->cellText(1391, 6), "3.0b");
  EXPECT_EQ(m->cellText(1391, 27), QStringLiteral("超规"));
  QTableView* results = find<QTableView>("Grid2_Youhuajieguo");
  EXPECT_EQ(PaintedCellTextColour(results, 0, 4), colours::kBlack);
  EXPECT_EQ(PaintedCellTextColour(results, 48, 4), colours::kRed);
  // Row 1: circle d 1000, 2.0d, 35 MPa, C25, dry method (η 1.2, ψc 0.9): hard rock at λ 2.
  EXPECT_EQ(m->cellText(0, 8), QStringLiteral("干 作 业"));
  EXPECT_EQ(m->cellText(0, 24), "0.90");
  EXPECT_EQ(m->cellText(0, 23), "C25");
  EXPECT_EQ(m->cellText(0, 7), "35.00");
  EXPECT_EQ(m->cellText(0, 11), "2.00");
  EXPECT_EQ(m->cellText(0, 26), QStringLiteral("较硬岩"));
  // Rc = 0.9·11.9·π/4·10⁶/1000 = 8411.61.
  EXPECT_EQ(m->cellText(0, 25), "8412");
  // One layer with automatic coefficients, forced for the sweep.
  EXPECT_EQ(ui()->cbb_chezhuxishu->currentIndex(), 1);
  EXPECT_EQ(layers()->rowCount(), 1);
  // The main layer holds the last pile, computed.
  EXPECT_EQ(ui()->cbb_jmlx->currentIndex(), 2);
  EXPECT_EQ(ui()->cbe_dd->currentText(), "2000");
  EXPECT_EQ(ui()->edt_Rc->text(), m->cellText(1391, 25));
  EXPECT_FALSE(find<QPushButton>("cbt_YHcompute")->isEnabled());
  // Row 13 bounds Ra: the smallest and largest of the sweep.
  double lo = 1e300, hi = -1e300;
  for (int r = 0; r < m->rowCount(); ++r) {
    lo = std::min(lo, m->cellText(r, 4).toDouble());
    hi = std::max(hi, m->cellText(r, 4).toDouble());
  }
  auto* g1 = find<QTableWidget>("Grid1_Youhuaxuanxiang");
  EXPECT_EQ(g1->item(13, 1)->text().toDouble(), lo);
  EXPECT_EQ(g1->item(13, 2)->text().toDouble(), hi);

  // Condition one bounds Ra and Raz together; row 14 got the whole range of Rc.
  const double mid = std::round((lo + hi) / 2);
  int expected = 0;
  for (int r = 0; r < m->rowCount(); ++r) {
    const double ra = m->cellText(r, 4).toDouble();
    const double raz = m->cellText(r, 5).toDouble();
    if (ra >= lo && ra <= mid && raz >= lo && raz <= mid) ++expected;
  }
  ASSERT_GT(expected, 0);
  setOption(13, 2, QString::number(mid));
  click("cbt_YHsaixuan");
  EXPECT_EQ(w->filteredModel()->rowCount(), expected);
  setOption(13, 1, "0");
  setOption(13, 2, "0");
  setOption(14, 1, "0");
  setOption(14, 2, "0");
  click("cbt_YHsaixuan");
  EXPECT_EQ(w->filteredModel()->rowCount(), 1392);
  EXPECT_EQ(PaintedCellTextColour(find<QTableView>("Grid3_Youhuasaixuan"), 1391, 0), colours::kRed);
}

TEST_F(FormulaThreeWindow, RectangleSidesNeverLeakIntoTheNextPile) {
  setOptions({"3 3 1", "1000 1000 0", "500 500 0", "1000 2500 1500", "1000 2500 1500", "1000 1000 0",
              "2.0d 2.0d 1.0d", "25 25 0", "C30 C30 5", "2 2 1", "1 1 1", "1 1 1"});
  sweep();
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 4);
  const char* sides[4][2] = {{"1000", "1000"}, {"2500", "1000"}, {"2500", "1000"}, {"2500", "2500"}};
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(m->cellText(r, 2), sides[r][0]) << r;
    EXPECT_EQ(m->cellText(r, 3), sides[r][1]) << r;
    EXPECT_EQ(m->cellText(r, 6), "2.0b") << r;
  }
  // 1000 × 2500 is 2500 × 1000 computed: the same pile, the same capacity.
  EXPECT_EQ(m->cellText(1, 4), m->cellText(2, 4));
  EXPECT_NE(m->cellText(2, 4), m->cellText(3, 4));
  // lr = 2.0 × 1000 from the shorter side: hr/deq = 2000/√(4·2.5·10⁶/π) = 1.12.
  EXPECT_EQ(m->cellText(1, 11), "1.12");
  EXPECT_EQ(m->cellText(1, 1), QStringLiteral("矩形桩"));
  EXPECT_EQ(m->cellText(3, 1), QStringLiteral("矩形桩"));  // a rectangle row with equal sides

  // Taking a row over brings its pile back, without results.
  w->gridCellDblClick(m, 1);
  EXPECT_EQ(w->optimisationMode(), 0);
  EXPECT_EQ(ui()->cbb_jmlx->currentIndex(), 2);
  EXPECT_EQ(cell(0, 1), "2.00");
  EXPECT_EQ(cell(0, 2), "25.00");
  EXPECT_TRUE(ui()->edt_ra->text().isEmpty());
  EXPECT_TRUE(ui()->edt_ddeq->text().isEmpty());
  EXPECT_TRUE(ui()->cbt_compute->isVisible());
  EXPECT_FALSE(ui()->cbt_View->isVisible());
  click("cbt_compute");
  EXPECT_EQ(ui()->edt_ra->text(), m->cellText(1, 4));
  EXPECT_EQ(ui()->cbe_dd->currentText(), "2500");
}

TEST_F(FormulaThreeWindow, SweepVerdictIsTheCalculationsOwn) {
  // Circles beyond the hard-rock limit (λ 5 > 4) with the box ticked are "超规".
  ui()->ckb_chaoguifan->setChecked(true);
  setOptions({"1 1 1", "1000 1000 0", "500 500 0", "2000 2000 0", "1000 1000 0", "1000 1000 0",
              "1.0d 5.0d 4.0d", "35 35 0", "C30 C30 5", "2 2 1", "1 1 1", "1 1 1"});
  sweep();
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 2);
  EXPECT_EQ(m->cellText(0, 27), QStringLiteral("合规"));
  EXPECT_EQ(m->cellText(1, 27), QStringLiteral("超规"));
  QTableView* results = find<QTableView>("Grid2_Youhuajieguo");
  EXPECT_EQ(PaintedCellTextColour(results, 0, 0), colours::kBlack);
  EXPECT_EQ(PaintedCellTextColour(results, 1, 0), colours::kRed);
  EXPECT_EQ(colour(ui()->edt_ra), colours::kRed);  // the last pile on the main layer agrees
}

TEST_F(FormulaThreeWindow, SortFilterAndSweepFailures) {
  setOptions(kSevenPiles);
  sweep();
  ResultGridModel* m = w->resultModel();
  w->gridHeaderClick(m, 3);
  EXPECT_EQ(status(), QStringLiteral("仅支持d、Ra、Raz、Ra/Raz、Rc排序"));
  w->gridHeaderClick(m, 22);
  EXPECT_EQ(status(), QStringLiteral("Ra/Raz升序排列完成"));
  for (int r = 1; r < m->rowCount(); ++r) {
    EXPECT_LE(m->cellText(r - 1, 22).chopped(1).toInt(), m->cellText(r, 22).chopped(1).toInt());
  }
  EXPECT_EQ(m->headerData(22, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Ra/Raz▲"));
  w->gridHeaderClick(m, 5);
  w->gridHeaderClick(m, 5);
  EXPECT_EQ(status(), QStringLiteral("Raz降序排列完成"));
  click("cbt_YHsaixuan");
  EXPECT_EQ(w->sortState(2), 0);
  ResultGridModel* f = w->filteredModel();
  ASSERT_GT(f->rowCount(), 1);
  w->gridHeaderClick(f, 2);
  EXPECT_EQ(status(), QStringLiteral("d升序排列完成"));
  for (int r = 1; r < f->rowCount(); ++r) {
    EXPECT_LE(f->cellText(r - 1, 2).toDouble(), f->cellText(r, 2).toDouble()) << r;
  }

  // A negative size row is refused whichever kinds are swept; the rows stay.
  const int kept = m->rowCount();
  setOptions({"1 1 1", "1000 1000 0", "500 500 0", "2000 2000 0", "-1 1000 0"});
  click("cbt_YHcompute");
  EXPECT_EQ(status(), QStringLiteral("矩形短边不能为负值"));
  EXPECT_EQ(m->rowCount(), kept);
  // Mixed depth notations are a conversion error before anything is computed.
  setOptions({"1 1 1", "1000 1000 0", "500 500 0", "2000 2000 0", "1000 1000 0", "1000 1000 0",
              "2.0d 3000 1.0d"});
  click("cbt_YHcompute");
  EXPECT_EQ(dialogs.shown().size(), 1);
  EXPECT_EQ(m->rowCount(), kept);
  // A grade minimum above C60 is cut to C60.
  setOptions({"1 1 1", "1000 1000 0", "500 500 0", "2000 2000 0", "1000 1000 0", "1000 1000 0",
              "2.0d 2.0d 1.0d", "35 35 0", "C65 C70 5"});
  click("cbt_YHcompute");
  ASSERT_EQ(m->rowCount(), 1);
  EXPECT_EQ(m->cellText(0, 23), "C60");
  // Sizes of kinds not swept do not count: circles alone, though the other
  // size rows hold a thousand values each.
  setOptions({"1 1 1", "1000 1000 0", "1000 2000 1", "1000 2000 1", "1000 2000 1", "1000 2000 1",
              "2.0d 2.0d 1.0d", "35 35 0", "C30 C30 5"});
  click("cbt_YHcompute");
  EXPECT_EQ(m->rowCount(), 1);
  EXPECT_EQ(status(), QStringLiteral("计算完成，桩数：1 根"));
  // A layer failure refuses the sweep before the grids are touched, the row
  // named with its one value as it writes it, the main layer as it was.
  const QString shown = message();
  setOptions({"1 1 1", "1000 1000 0", "500 500 0", "2000 2000 0", "1000 1000 0", "1000 1000 0",
              "2.0d 2.0d 1.0d", "0 0 0", "C30 C30 5"});
  click("cbt_YHcompute");
  EXPECT_EQ(m->rowCount(), 1);
  EXPECT_EQ(status().toStdString(), "岩石强度 frk(MPa) 0.00：第1层岩石单轴抗压强度值错");
  EXPECT_EQ(message(), status());  // said whole on the main layer
  EXPECT_TRUE(find<QPushButton>("cbt_YHcompute")->isEnabled());
  // One that only the pile of both last values meets is found before the
  // grids are touched: the last sweep's row stays. The size and the strength
  // rows each mend it alone, so neither is named: the pile is, by both, and
  // the main layer stays.
  setOptions({"1 1 1", "1000 1e153 0", "500 500 0", "2000 2000 0", "1000 1000 0", "1000 1000 0",
              "1.0d 1.0d 1.0d", "35 1e6 0", "C30 C30 5"});
  click("cbt_YHcompute");
  EXPECT_EQ(m->rowCount(), 1);
  EXPECT_TRUE(status().endsWith(QStringLiteral("：计算结果超出数值范围，请检查输入数据"))) << status().toStdString();
  EXPECT_EQ(message(), status());  // said whole on the main layer
}

TEST_F(FormulaThreeWindow, SweepReadsBackWhatItWritesUnderAnyLocale) {
  setOptions(kSevenPiles);
  sweep();
  const QString ra = w->resultModel()->cellText(0, 4);
  EXPECT_EQ(ra, "8410");
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  auto german = std::make_unique<TKRV_FRM_GBZJ3>();
  w.swap(german);
  setOptions(kSevenPiles);
  for (int c = 1; c <= 3; ++c) setOption(6, c, "1,0d");  // the notation of the system
  setOption(7, 1, "25,00");
  setOption(7, 2, "25,00");
  sweep();
  ASSERT_EQ(w->resultModel()->rowCount(), 7);
  EXPECT_EQ(w->resultModel()->cellText(0, 4), ra);
  EXPECT_EQ(w->resultModel()->cellText(6, 7), "25.00");  // the layer cell the calculation reads
  EXPECT_EQ(cell(0, 1), "1.20");
  EXPECT_EQ(ui()->edt_ra->text(), w->resultModel()->cellText(6, 4));
}

TEST_F(FormulaThreeWindow, PlainDepthsAndClampedCodes) {
  // Sections 0 to 5 are kinds 1 to 4; methods 0 to 2 are methods 1 and 2.
  setOptions({"0 5 1", "1000 1000 0", "500 500 0", "2000 2000 0", "1000 1000 0", "1000 1000 0",
              "2000 3000 500", "35 35 0", "C30 C30 5", "0 2 1", "1 1 1", "1 1 1"});
  sweep();
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 4 * 3 * 2);
  EXPECT_EQ(m->cellText(0, 6), "2000");
  EXPECT_EQ(m->cellText(2, 6), "2500");
  EXPECT_EQ(m->cellText(4, 6), "3000");
  EXPECT_EQ(m->cellText(1, 8), QStringLiteral("泥浆护壁"));
  EXPECT_EQ(m->cellText(23, 1), QStringLiteral("方  桩"));
  // 3000 mm over deq by equal area, √(4·10⁶/π) = 1128.38.
  EXPECT_EQ(m->cellText(23, 11), "2.66");
  EXPECT_EQ(cell(0, 1), "3.00");
  // A square taken over is a rectangle with both sides.
  w->gridCellDblClick(m, 23);
  EXPECT_EQ(ui()->cbb_jmlx->currentIndex(), 2);
  EXPECT_EQ(ui()->cbe_dd->currentText(), "1000");
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "1000");
  EXPECT_EQ(cell(0, 1), "3.00");
}

TEST_F(FormulaThreeWindow, FilteredGridKeepsTheWiderColumns) {
  auto* filtered = find<QTableView>("Grid3_Youhuasaixuan");
  for (int c : {2, 5, 22}) EXPECT_EQ(filtered->columnWidth(c), 80) << c;
  EXPECT_EQ(filtered->columnWidth(3), 70);
  EXPECT_EQ(options()->columnWidth(0), 160);
  EXPECT_EQ(options()->columnWidth(4), 550);
}

// Manual coefficients, two layers of 1 m: layer 1 frk 1e303 MPa with ζs 1,
// ζp 0 (Qrs1 = 1·1e303·π·1000·1 = π·1e306 kN, a finite load though 100 times
// it is not), layer 2 frk 25 with ζs 0.01, ζp 0.5 (Qrs2 785.40, Qrp 9817.48).
// Qrk = π·1e306: layer 1 carries 100.00 %, layer 2 0.00 %, the tip 0 %; the
// check on layer 2 stays finite (Qrkz 16820.61), and the run is booked.
TEST_F(FormulaThreeWindow, ASideResistanceNearADoublesEndHasAFiniteShare) {
  ui()->cbb_chezhuxishu->setCurrentIndex(0);
  ui()->cbb_yanchengshu->setCurrentIndex(1);
  const char* cells[2][4] = {{"1", "1e303", "1", "0"}, {"1", "25", "0.01", "0.5"}};
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 4; ++c) setCell(r, c + 1, cells[r][c]);
  }
  click("cbt_compute");
  EXPECT_EQ(w->calculationCount(), 1);
  EXPECT_EQ(cell(0, 18), "100.00%");
  EXPECT_EQ(cell(1, 18), "0.00%");
  EXPECT_EQ(ui()->edt_percent->text(), "0%");
  EXPECT_EQ(ui()->edt_RaZW->text(), "8410");
  for (const char* page : {"meo_jisuanjieguo_Doc", "meo_jisuanjieguo_Xls"}) {
    const QString all = find<QPlainTextEdit>(page)->toPlainText();
    EXPECT_FALSE(all.contains(QStringLiteral("inf"), Qt::CaseInsensitive)) << page;
    EXPECT_FALSE(all.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << page;
  }
}
