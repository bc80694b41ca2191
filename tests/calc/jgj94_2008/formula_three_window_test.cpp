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
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "calc/common/result_model.h"
#include "calc/jgj94_2008/selector_window.h"
#include "platform/dialogs.h"
#include "platform/form_instance.h"
#include "ui_formula_three_window.h"

using namespace korvane;

namespace {

class FormulaThreeWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir(docs()).removeRecursively();
    w = std::make_unique<TKRV_FRM_GBZJ3>();
    w->show();
  }
  void TearDown() override { QLocale::setDefault(QLocale::c()); }
  static QString docs() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }
  template <class T>
  T* find(const char* name) {
    T* c = w->findChild<T*>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  void click(const char* name) { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }
  QString message() { return find<QLabel>("lb_shuoming")->text(); }
  static QColor colour(QWidget* wdg) { return wdg->palette().color(QPalette::Text); }
  QString status() { return find<QLabel>("lb_YHxingxi")->text(); }
  QTableWidget* layers() { return ui()->StringGrid_GBZJ3; }
  QString cell(int row, int column) {
    const QTableWidgetItem* item = layers()->item(row, column);
    return item ? item->text() : QString();
  }
  void setCell(int row, int column, const QString& text) {
    if (!layers()->item(row, column)) layers()->setItem(row, column, new QTableWidgetItem);
    layers()->item(row, column)->setText(text);
  }
  void setOption(int row, int column, const QString& text) {
    find<QTableWidget>("Grid1_Youhuaxuanxiang")->item(row, column)->setText(text);
  }
  // Rows from 0, "min max step" each.
  void setOptions(const QStringList& rows) {
    for (int r = 0; r < rows.size(); ++r) {
      const QStringList cells = rows[r].split(' ');
      for (int c = 0; c < 3; ++c) setOption(r, c + 1, cells[c]);
    }
  }
  void sweep() {
    click("cbt_YouHua");
    click("cbt_YHcompute");
  }
  static QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static QStringList fixture(const char* name) {
    QStringList lines = QString::fromUtf8(read(QStringLiteral(KORVANE_TEST_DATA "/jgj94_2008/") + QLatin1String(name)))
                            .split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
  }
  Ui::FormulaThreeMainLayer* ui() { return w->ui(); }
  // Line by line, so that a failure shows the lines that differ.
  static void expectLines(const QStringList& got, const QStringList& want) {
    ASSERT_EQ(got.size(), want.size());
    for (qsizetype i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].toStdString(), want[i].toStdString()) << "line " << i;
  }

  platform::ScriptedDialogs dialogs;
  std::unique_ptr<TKRV_FRM_GBZJ3> w;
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
