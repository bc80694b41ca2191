#include "calc/chongqing2024/socketed_pile_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTest>
#include <functional>
#include <memory>

#include "calc/chongqing2024/selector_window.h"
#include "calc/chongqing2024/texts.h"
#include "calc/common/downdrag_screen.h"
#include "calc/common/failures.h"
#include "calc/common/filter_criteria_grid.h"
#include "calc/common/side_resistance_screen.h"
#include "calc/user_hand.h"
#include "calc/window_test.h"
#include "platform/form_instance.h"
#include "ui_chongqing2024_selector_window.h"
#include "ui_chongqing2024_window.h"
#include "ui_side_resistance_screen.h"
#include "painted_colour.h"

using namespace korvane;

namespace {

class Cq2024Window : public WindowTest<TKRV_FRM_CQZB1> {
 protected:
  static QColor colour(QWidget* wdg) { return PaintedTextColour(wdg); }
  Ui::Chongqing2024MainLayer* ui() { return w->ui(); }
  QStringList results() {
    QStringList out;
    for (QLineEdit* e : {ui()->edt_kesair, ui()->edt_ra, ui()->edt_Qgn, ui()->edt_rc, ui()->edt_Nkxianzhi,
                         ui()->edt_Nxianzhi, ui()->edt_NxianzhiBi}) {
      out << e->text();
    }
    return out;
  }
};

}  // namespace

// Clause 4.3.14 by hand for the defaults: frk 25 lies between the soft and
// hard columns, ζr = 0.95 + (0.81 − 0.95)·10/15 = 0.8567 at hr/d 1;
// Ra = ζr·frk·πd²/4/2 = 8410.31, Rc = 0.70·14.3·πd²/4 = 7861.84.
TEST_F(Cq2024Window, DefaultsComputeTheWorkedPile) {
  EXPECT_EQ(w->size(), QSize(491, 1014));
  EXPECT_EQ(ui()->cbe_dd->currentText(), "1000");
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "0");
  EXPECT_FALSE(ui()->cbe_tyzd->isEnabled());
  EXPECT_EQ(ui()->cbb_hnt->currentText(), "C30");
  EXPECT_EQ(ui()->cbe_czgyxs->currentText(), "0.70");
  EXPECT_EQ(ui()->cbb_yswzcd->currentText(), QStringLiteral("较完整"));
  EXPECT_FALSE(ui()->edt_fuk->isEnabled());
  click("cbt_compute");
  EXPECT_EQ(results(), (QStringList{"0.8567", "8410", "0", "7862", "8410", "7862", "107%"}));
  EXPECT_EQ(ui()->edt_K->text(), "2");
  EXPECT_EQ(message(), QStringLiteral("较软岩,岩体较完整"));
  EXPECT_EQ(ui()->edt_frk_ysydsx->text(), QStringLiteral("软质岩"));
  EXPECT_EQ(w->betaMemo()->toPlainText().split('\n').size(), 12);
  EXPECT_TRUE(w->alphaMemo()->toPlainText().isEmpty());
  EXPECT_EQ(w->calculationCount(), 1);
  EXPECT_TRUE(ui()->cbt_View->isVisible());

  // The precision popup recomputes in its mode.
  click("cbt_JingDu");
  find<QComboBox>("popbox_jingdu")->setCurrentIndex(0);
  EXPECT_EQ(ui()->edt_ra->text(), "8410.31");
  EXPECT_EQ(ui()->edt_NxianzhiBi->text(), "106.98%");
}

TEST_F(Cq2024Window, StateTableBySectionRockMethodAndCraft) {
  ui()->cbb_czgy->setCurrentIndex(2);
  EXPECT_TRUE(ui()->edt_kesaitzxs->isVisible());
  EXPECT_EQ(ui()->edt_kesaitzxs->text(), "1.2");
  ui()->cbb_czgy->setCurrentIndex(1);
  EXPECT_FALSE(ui()->edt_kesaitzxs->isVisible());

  // Empirical on a circle: no craft without a clean base, η may be ticked.
  ui()->rdb_jingyanxishufa->setChecked(true);
  EXPECT_EQ(ui()->cbb_czgy->currentText(), QStringLiteral("干作业成孔(清底干净)"));
  EXPECT_TRUE(ui()->ckb_djtjxs->isEnabled());
  EXPECT_EQ(ui()->lb_tiaowen->text(), QStringLiteral("单桩竖向承载力计算依据: 第 4.3.15 条"));
  ui()->cbb_czgy->setCurrentIndex(0);
  EXPECT_EQ(ui()->cbb_czgy->currentText(), QStringLiteral("干作业成孔(清底干净)"));

  // fuk keeps 后注浆工艺 in the short list.
  ui()->cbb_czgy->setCurrentIndex(3);
  ui()->rdb_fuk->setChecked(true);
  EXPECT_EQ(ui()->cbb_czgy->count(), 2);
  EXPECT_EQ(ui()->cbb_czgy->currentText(), QStringLiteral("后注浆工艺"));
  EXPECT_FALSE(ui()->rdb_zhonghexishufa->isEnabled());
  EXPECT_FALSE(ui()->ckb_djtjxs->isEnabled());
  EXPECT_TRUE(ui()->edt_fuk->isEnabled());
  EXPECT_TRUE(ui()->cbb_ysyd_fuk->isVisible());
  EXPECT_EQ(ui()->lb_tiaowen->text(), QStringLiteral("单桩竖向承载力计算依据: 第 4.3.16 条"));
  // Back to frk on a circle: the method and craft stay, combined is offered again.
  ui()->rdb_frk->setChecked(true);
  EXPECT_TRUE(ui()->rdb_jingyanxishufa->isChecked());
  EXPECT_TRUE(ui()->rdb_zhonghexishufa->isEnabled());
  EXPECT_EQ(ui()->cbb_czgy->currentText(), QStringLiteral("后注浆工艺"));

  ui()->cbb_jmlx->setCurrentIndex(1);
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "500");
  EXPECT_EQ(ui()->cbe_hr->currentText(), "1.0d");
  EXPECT_TRUE(ui()->rdb_jingyanxishufa->isChecked());
  EXPECT_EQ(ui()->cbb_czgy->currentText(), QStringLiteral("干作业成孔(清底干净)"));
  ui()->cbb_jmlx->setCurrentIndex(2);
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "1000");
  EXPECT_EQ(ui()->cbe_hr->currentText(), "1.0b");
  EXPECT_EQ(ui()->lb_dd->text(), QStringLiteral("矩形长边尺寸  a (mm)"));
  ui()->cbb_jmlx->setCurrentIndex(0);
  EXPECT_TRUE(ui()->rdb_zhonghexishufa->isChecked());
  EXPECT_EQ(ui()->cbb_czgy->currentText(), QStringLiteral("机械成孔"));
}

TEST_F(Cq2024Window, FailuresShowTheirFieldAndNotice) {
  struct Case { const char* what; std::function<void(Ui::Chongqing2024MainLayer*)> edit; const char* field; const char16_t* message; };
  const Case cases[] = {
      {"d", [](auto* u) { u->cbe_dd->setEditText("abc"); }, "cbe_dd", u"桩身直径数据有错"},
      {"depth d", [](auto* u) { u->cbe_hr->setEditText("d"); }, "cbe_hr", u"嵌岩深度数据有错"},
      {"frk", [](auto* u) { u->edt_frk->setText("0"); }, "edt_frk", u"岩石单轴抗压强度值有错"},
      {"psiC", [](auto* u) { u->cbe_czgyxs->setEditText("0"); }, "cbe_czgyxs", u"成桩工艺系数值有错"},
  };
  for (const Case& c : cases) {
    w = std::make_unique<TKRV_FRM_CQZB1>();
    w->show();
    c.edit(ui());
    click("cbt_compute");
    EXPECT_EQ(message(), QString::fromUtf16(c.message)) << c.what;
    EXPECT_EQ(colour(find<QWidget>(c.field)), colours::kRed) << c.what;
    EXPECT_EQ(status(), kRunAbortedNotice) << c.what;
    EXPECT_TRUE(ui()->edt_ra->text().isEmpty()) << c.what;
    EXPECT_EQ(w->calculationCount(), 0) << c.what;
  }
}

TEST_F(Cq2024Window, RectangleSidesAndLayerPerimeter) {
  ui()->cbb_jmlx->setCurrentIndex(2);
  ui()->cbe_dd->setEditText("1500");
  ui()->cbe_tyzd->setEditText("2000");
  ui()->ckb_zhengmozhuli->setChecked(true);
  click("cbt_compute");
  EXPECT_EQ(ui()->cbe_dd->currentText(), "2000");
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "1500");
  // μ = 2(2 + 1.5) = 7 m; one layer of 10 m at 40 kPa gives 2800 kN.
  EXPECT_EQ(w->sideScreen()->ui()->lb_Qsk->text(), "Qsk=2800.00kN");
  EXPECT_EQ(ui()->edt_Qsk->text(), "2800");
}

TEST(Cq2024Selector, FirstButtonOpensTheStandardCalculator) {
  platform::ScriptedDialogs dialogs;
  auto* selector = platform::FormInstance<TKRV_FRM_CQZB0>::Open();
  ASSERT_NE(selector, nullptr);
  EXPECT_EQ(selector->ui()->lb_guifanming->text(), QStringLiteral("重庆桩基标准"));
  EXPECT_TRUE(selector->ui()->cbt_shuxiangchengzaili_biaozhun->text().startsWith(QStringLiteral("竖向承载力\r\n")));
  QTest::mouseClick(selector->ui()->cbt_shuxiangchengzaili_biaozhun, Qt::LeftButton);
  EXPECT_EQ(dialogs.texts(), QStringList{cq2024::kWarningStandard});
  EXPECT_EQ(platform::FormInstance<TKRV_FRM_CQZB2>::get(), nullptr);
  TKRV_FRM_CQZB1* calc = platform::FormInstance<TKRV_FRM_CQZB1>::get();
  ASSERT_NE(calc, nullptr);
  calc->close();
  selector->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Both layer screens carry a name column with its checks; down-drag remarks
// say where qsik caps the friction (the default layer by hand: 604.23 kN).
TEST_F(Cq2024Window, LayerScreensNamesAndRemarks) {
  SideResistanceScreen* side = w->sideScreen();
  QTableWidget* g = side->ui()->Grid1_Zhengmozhulijisuan;
  EXPECT_EQ(g->item(0, 1)->text(), QStringLiteral("正摩阻土层 1"));
  EXPECT_EQ(g->item(0, 2)->text(), "10.000");
  side->ui()->cbb_ZhengTuchengshu->setCurrentIndex(2);
  EXPECT_EQ(g->item(2, 1)->text(), QStringLiteral("正摩阻土层 3"));
  g->item(1, 1)->setText(QStringLiteral("七个汉字的名称"));
  EXPECT_EQ(dialogs.texts().last(), QStringLiteral("土层名称最多6个汉字"));
  g->item(1, 1)->setText(QStringLiteral("abcdefgh三个字"));
  EXPECT_EQ(dialogs.texts().last(), QStringLiteral("土层名称字符超长"));

  DowndragScreen* drag = w->downdragScreen();
  ui()->ckb_fumozhuli->setChecked(true);
  click("cbt_compute");
  QTableWidget* d = drag->findChild<QTableWidget*>("Grid1_Fumozhulijisuan");
  EXPECT_EQ(d->item(0, kDragName)->text(), QStringLiteral("负摩阻土层 1"));
  EXPECT_EQ(d->item(0, kDragSum)->text(), "604.23");
  EXPECT_EQ(d->item(0, kDragRemark)->text(), QStringLiteral("qsin≥qsik处，取qsik"));
  EXPECT_EQ(ui()->edt_Qgn->text(), "604");
  // [Nk] = min(1.5·Ra − Qgn, Ra) = Ra; [N] = Rc − 1.3·604.23.
  EXPECT_EQ(ui()->edt_Nkxianzhi->text(), "8410");
  EXPECT_EQ(ui()->edt_Nxianzhi->text(), "7076");

  // A bad layer is refused, naming it.
  d->item(0, kDragWeight)->setText("x");
  EXPECT_THROW(w->cbt_computeClick(), SilentAbort);
  EXPECT_EQ(message(), QStringLiteral("第1层土重度数据有错"));
  EXPECT_TRUE(ui()->edt_ra->text().isEmpty());
}

// The standard's notes under the reference tables keep their line breaks and
// fit: the screens take the window's width.
TEST_F(Cq2024Window, LayerScreenNotesShowEveryLine) {
  ExpectEveryLineShown(w->sideScreen()->ui()->lb_Zmzlzsm, 5);
  ExpectEveryLineShown(w->downdragScreen()->findChild<QLabel*>("lb_fmzlxssm"), 4);
  EXPECT_EQ(w->sideScreen()->width(), w->width());
}

namespace {

// The pages of a book but their time lines, which say when the test ran.
QStringList withoutTime(QStringList lines) {
  lines.removeIf([](const QString& l) { return l.startsWith(QStringLiteral("计算时间：")); });
  return lines;
}

QStringList cqFixture(const char* name) {
  QFile f(QStringLiteral(KORVANE_TEST_DATA "/chongqing2024/") + QLatin1String(name));
  if (!f.open(QIODevice::ReadOnly)) return {};
  QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

}  // namespace

// Both pages line for line, the three sections and routes: a combined circle
// with both layer tables (Ra = (1256.64 + 16820.61)/2 = 9038.63 kN,
// [N] = 7861.84 − 1.3·604.23 = 7076.34 kN); a fuk rectangle 2000 × 1500 at
// 2.4b on 完整 硬质岩 (β 1.5972, Qrk = 1.5972·24·3.0 m² = 114998.40 kN,
// βs = β/1.1 − 1); an empirical ellipse 1000 + 700 at 2.4d, frk 20, η 1.6.
TEST_F(Cq2024Window, BookPagesOfThreeSections) {
  struct Case { const char* name; std::function<void(Ui::Chongqing2024MainLayer*)> set; };
  const Case cases[] = {
      {"circle_combined", [](auto* u) {
         u->ckb_fumozhuli->setChecked(true);
         u->ckb_zhengmozhuli->setChecked(true);
       }},
      {"rectangle_fuk", [](auto* u) {
         u->cbb_jmlx->setCurrentIndex(2);
         u->cbe_dd->setEditText("1500");
         u->cbe_tyzd->setEditText("2000");
         u->cbe_hr->setEditText("2.4b");
         u->rdb_fuk->setChecked(true);
         u->cbb_yswzcd->setCurrentIndex(0);
         u->popbox_jingdu->setCurrentIndex(0);
       }},
      {"ellipse_empirical", [](auto* u) {
         u->cbb_jmlx->setCurrentIndex(1);
         u->cbe_tyzd->setEditText("700");
         u->cbe_hr->setEditText("2.4d");
         u->edt_frk->setText("20");
         u->cbb_yswzcd->setCurrentIndex(0);
         u->ckb_djtjxs->setChecked(true);
         u->edt_djtjxs->setText("1.6");
         u->popbox_jingdu->setCurrentIndex(3);
       }},
  };
  for (const Case& c : cases) {
    w = std::make_unique<TKRV_FRM_CQZB1>();
    w->show();
    c.set(ui());
    click("cbt_compute");
    ASSERT_EQ(w->calculationCount(), 1) << c.name;
    EXPECT_EQ(withoutTime(w->book().textPage()), cqFixture((std::string(c.name) + "_text.txt").c_str())) << c.name;
    EXPECT_EQ(withoutTime(w->book().tablePage()), cqFixture((std::string(c.name) + "_table.txt").c_str())) << c.name;
    EXPECT_TRUE(w->book().textPage().last().startsWith(QStringLiteral("计算时间：")));
  }
}

// Deleting the newest pile stops at the entry closed by 79 "="; saving writes
// the page under this code's name.
TEST_F(Cq2024Window, BookDeleteAndSave) {
  click("cbt_compute");
  const QStringList one = w->book().textPage();
  ui()->cbe_dd->setEditText("1200");
  click("cbt_compute");
  EXPECT_EQ(w->calculationCount(), 2);
  EXPECT_EQ(w->book().tablePage().size(), 11);
  EXPECT_EQ(w->book().textPage().count(QString(79, '=')), 2);
  EXPECT_EQ(w->book().textPage().filter(QStringLiteral("计算时间：")).size(), 1);
  click("cbt_View");
  click("cbt_sanchu");
  EXPECT_EQ(w->calculationCount(), 1);
  EXPECT_EQ(w->book().textPage().mid(0, one.size() - 1), one.mid(0, one.size() - 1));
  EXPECT_EQ(w->book().tablePage().size(), 10);
  click("cbt_Save");
  EXPECT_FALSE(read(docs() + "/" + cq2024::kTextPageFile).isEmpty());
  EXPECT_EQ(w->unsavedPages(), 2);
  EXPECT_NE(w->findChild<QPlainTextEdit*>("meo_jisuanjieguo_DocNew"), nullptr);
}

// The default sweep: 3 diameters × 2 depths × 3 frk × 2 grades × 3
// integrities × 2 methods. The first pile: ζr at hr/d 2 between the columns by
// frk 25, 1.18 − 0.28·10/15 = 0.9933, Ra = 0.9933·25·πd²/4/2 = 9752, Rc =
// 0.70·11.9·πd²/4 = 6542; the second by ɑβ = 1.4333·1.742 = 2.4969.
TEST_F(Cq2024Window, DefaultSweepNumbersTheRowsAndSorts) {
  sweep();
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 216);
  EXPECT_EQ(m->cellText(0, 0), "ZH-001");
  EXPECT_EQ(m->cellText(215, 0), "ZH-216");
  EXPECT_EQ(status(), QStringLiteral("计算完成，桩数：216 根"));
  QStringList first;
  for (int c = 0; c < 16; ++c) first << m->cellText(0, c);
  EXPECT_EQ(first, (QStringList{"ZH-001", QStringLiteral("圆  桩"), "1000", "-", "9752", "6542", "2.0d", "frk",
                                QStringLiteral("完  整"), "25.00", QStringLiteral("软质岩"), "C25",
                                QStringLiteral("机械成孔"), "0.70", QStringLiteral("综合系数"), "0.9933"}));
  EXPECT_EQ(m->cellText(1, 14), QStringLiteral("经验系数"));
  EXPECT_EQ(m->cellText(1, 12), QStringLiteral("干 作 业"));
  EXPECT_EQ(m->cellText(1, 15), "2.4969");
  EXPECT_EQ(m->headerData(15, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("ζr(β|ɑβ)"));

  // Sorting: the header mark is the grid's state; column 1 refuses, others are silent.
  clickHeader("Grid2_Youhuajieguo", 4);
  EXPECT_EQ(status(), QStringLiteral("升序排列完成"));
  EXPECT_TRUE(m->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString().endsWith(QStringLiteral("▲")));
  EXPECT_LE(m->cellText(0, 4).toDouble(), m->cellText(215, 4).toDouble());
  clickHeader("Grid2_Youhuajieguo", 4);
  EXPECT_EQ(status(), QStringLiteral("降序排列完成"));
  EXPECT_GE(m->cellText(0, 4).toDouble(), m->cellText(215, 4).toDouble());
  clickHeader("Grid2_Youhuajieguo", 1);
  EXPECT_EQ(status(), QStringLiteral("本列不支持排序"));

  // A row taken over fills the main layer and computes to the same Ra.
  const QString ra = m->cellText(0, 4);
  w->gridCellDblClick(m, 0);
  click("cbt_compute");
  EXPECT_EQ(ui()->edt_ra->text(), ra);
}

// A rectangle swept with its long side in the short-side row: the row shows
// the pile computed (longer side first), and its take-over writes it so.
TEST_F(Cq2024Window, TakeOverOfAnExchangedRectangleWritesTheSidesAsTheRowShows) {
  click("cbt_YouHua");
  setOptions({"3 3 1", "1000 1000 0", "500 500 0", "1500 1500 0", "2000 2000 0", "1000 1000 0", "2.0d 2.0d 1.0d",
              "1 1 1", "1 1 0", "25 25 0", "10 10 0", "1 1 1", "C30 C30 5", "2 2 1"});
  click("cbt_YHcompute");
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 1) << status().toStdString();
  EXPECT_EQ(m->cellText(0, 2), "2000");
  EXPECT_EQ(m->cellText(0, 3), "1500");
  w->gridCellDblClick(m, 0);
  EXPECT_EQ(ui()->cbe_dd->currentText(), "2000");
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "1500");
}

TEST_F(Cq2024Window, SweepOfAllSectionsAndBothStrengths) {
  click("cbt_YouHua");
  setOptions({"1 4 1", "1000 1000 0", "500 500 0", "2000 2000 0", "1500 1500 0", "1000 1000 0", "2.0d 2.0d 1.0d",
              "1 2 1", "2 2 0", "25 25 0", "10 10 0", "1 2 1", "C30 C30 5", "1 2 1"});
  click("cbt_YHcompute");
  ResultGridModel* m = w->resultModel();
  // Circle: frk × 2 methods + fuk × 2 hardness; the others: frk once + fuk × 2.
  ASSERT_EQ(m->rowCount(), 4 + 3 + 3 + 3) << status().toStdString() << message().toStdString();
  EXPECT_EQ(m->cellText(4, 1), QStringLiteral("椭圆桩"));
  EXPECT_EQ(m->cellText(7, 2), "2000");
  EXPECT_EQ(m->cellText(7, 3), "1500");
  EXPECT_EQ(m->cellText(10, 1), QStringLiteral("方  桩"));
  EXPECT_EQ(m->cellText(2, 7), "fuk");
  EXPECT_EQ(m->cellText(2, 10), QStringLiteral("软质岩"));
  EXPECT_EQ(m->cellText(3, 10), QStringLiteral("硬质岩"));
}

// The filter grid is preset by the sweep; only rows with a flag above 0 bound.
TEST_F(Cq2024Window, FilterGridWithFlagsAndPercentBounds) {
  sweep();
  FilterCriteriaGrid* f = w->filterCriteriaGrid();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(f->objectName(), "Grid4_Saixuanxiang");
  ResultGridModel* m = w->resultModel();
  double lo = 1e300, hi = 0;
  for (int r = 0; r < m->rowCount(); ++r) {
    lo = std::min(lo, m->cellText(r, 4).toDouble());
    hi = std::max(hi, m->cellText(r, 4).toDouble());
  }
  EXPECT_EQ(f->item(0, 1)->text().toDouble(), lo);
  EXPECT_EQ(f->item(0, 2)->text().toDouble(), hi);
  EXPECT_TRUE(f->item(4, 1)->text().endsWith('%'));

  f->item(0, 1)->setText("12000");
  f->item(0, 2)->setText("14000");
  int expected = 0;
  for (int r = 0; r < m->rowCount(); ++r) {
    const double ra = m->cellText(r, 4).toDouble();
    expected += ra >= 12000 && ra <= 14000;
  }
  ASSERT_GT(expected, 0);
  click("cbt_YHsaixuan");
  ResultGridModel* fm = w->filteredModel();
  EXPECT_EQ(fm->rowCount(), expected);
  EXPECT_EQ(status(), QStringLiteral("筛选完成，桩数：%1 根").arg(expected));
  EXPECT_TRUE(fm->cellText(0, 0).startsWith("ZH-"));

  // Filtered and result grids keep their own sort states.
  clickHeader("Grid3_Youhuasaixuan", 5);
  EXPECT_TRUE(fm->headerData(5, Qt::Horizontal, Qt::DisplayRole).toString().endsWith(QStringLiteral("▲")));
  EXPECT_FALSE(m->headerData(5, Qt::Horizontal, Qt::DisplayRole).toString().endsWith(QStringLiteral("▲")));

  // Nothing in range: the message, filter and save disabled.
  f->item(0, 1)->setText("1");
  f->item(0, 2)->setText("2");
  click("cbt_YHsaixuan");
  EXPECT_EQ(fm->rowCount(), 0);
  EXPECT_EQ(status(), QStringLiteral("无满足条件桩，调整区间再筛选"));
  // A row whose flag is 0 bounds nothing.
  f->item(0, 3)->setText("0");
  click("cbt_YHsaixuan");
  EXPECT_EQ(fm->rowCount(), 216);
}

// Saved result files: the four sections with the narrow appendix, and a
// circle on frk and fuk with both layer tables in the wide appendix.
TEST_F(Cq2024Window, ResultFilesWithBothAppendices) {
  struct Case { const char* fixture; QStringList rows; const char* drag; const char* side; int count; };
  const Case cases[] = {
      {"result_file_narrow.txt",
       {"1 4 1", "1000 1000 0", "500 500 0", "2000 2000 0", "1500 1500 0", "1200 1200 0", "2.0d 2.0d 1.0d", "1 1 1",
        "2 2 0", "25 25 0", "10 10 0", "1 1 1", "C30 C30 5", "1 2 1"},
       "0", "0", 5},
      {"result_file_wide.txt",
       {"1 1 1", "1000 1000 0", "500 500 0", "2000 2000 0", "1500 1500 0", "1200 1200 0", "2.0d 2.0d 1.0d", "1 2 1",
        "1 1 0", "25 25 0", "10 10 0", "1 2 1", "C30 C30 5", "1 2 1"},
       "1", "1", 4},
  };
  for (const Case& c : cases) {
    QDir(docs()).removeRecursively();
    w = std::make_unique<TKRV_FRM_CQZB1>();
    w->show();
    click("cbt_YouHua");
    setOptions(c.rows);
    setOption(14, 1, c.drag);
    setOption(15, 1, c.side);
    click("cbt_YHcompute");
    ASSERT_EQ(w->resultModel()->rowCount(), c.count) << c.fixture;
    click("cbt_YHsave");
    const QByteArray bytes = read(docs() + "/" + cq2024::kResultGridFile);
    QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(lines.takeLast().isEmpty());  // CR LF after every line
    QStringList want = cqFixture(c.fixture);
    ASSERT_EQ(lines.size(), want.size()) << c.fixture;
    for (int i = 0; i < lines.size(); ++i) {
      if (want[i].startsWith(QStringLiteral("计算时间："))) {
        EXPECT_TRUE(lines[i].startsWith(QStringLiteral("计算时间："))) << c.fixture;
        continue;
      }
      EXPECT_EQ(lines[i].toStdString(), want[i].toStdString()) << c.fixture << " line " << i;
    }
    EXPECT_FALSE(find<QPushButton>("cbt_YHsave")->isEnabled());
  }
}

// Row 18 sets ψc before the first pile; an integrity below 0.8 is taken as 完整.
TEST_F(Cq2024Window, SweepPsiCRowAndLowIntegrity) {
  click("cbt_YouHua");
  setOption(1, 3, "0");
  setOption(1, 2, "1000");
  setOption(8, 1, "0.5");
  setOption(8, 2, "0.5");
  setOption(18, 1, "0.80");
  click("cbt_YHcompute");
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 2 * 3 * 2 * 2);
  EXPECT_EQ(ui()->cbe_czgyxs->currentText(), "0.80");
  EXPECT_EQ(m->cellText(0, 13), "0.80");
  EXPECT_EQ(m->cellText(0, 8), QStringLiteral("完  整"));
  // Rc = 0.80·11.9·πd²/4 = 7476.99 for d 1000, C25.
  EXPECT_EQ(m->cellText(0, 5), "7477");
}

// "返回" shows the main buttons as the book stands; "展开"/"折叠" also switch
// the note columns of the options and filter grids.
TEST_F(Cq2024Window, ReturnButtonsAndExpandedNotes) {
  auto* compute = find<QPushButton>("cbt_compute");
  auto* view = find<QPushButton>("cbt_View");
  click("cbt_YouHua");
  click("cbt_YHfanhui");
  EXPECT_FALSE(compute->isHidden());
  EXPECT_TRUE(compute->isEnabled());
  EXPECT_TRUE(view->isHidden());
  click("cbt_compute");
  click("cbt_YouHua");
  click("cbt_YHfanhui");
  EXPECT_FALSE(view->isHidden());
  EXPECT_TRUE(compute->isHidden());

  click("cbt_YouHua");
  sweep();
  auto* options = find<QTableWidget>("Grid1_Youhuaxuanxiang");
  auto* filter = find<QTableWidget>("Grid4_Saixuanxiang");
  auto* expand = find<QPushButton>("cbt_zhangkai");
  EXPECT_FALSE(options->isColumnHidden(4));
  EXPECT_FALSE(filter->isColumnHidden(4));
  EXPECT_EQ(expand->text(), QStringLiteral("展开"));
  click("cbt_zhangkai");
  EXPECT_EQ(expand->text(), QStringLiteral("折叠"));
  EXPECT_FALSE(options->isColumnHidden(4));
  EXPECT_FALSE(filter->isColumnHidden(4));
  click("cbt_zhangkai");
  EXPECT_EQ(expand->text(), QStringLiteral("展开"));
  EXPECT_TRUE(options->isColumnHidden(4));
  EXPECT_TRUE(filter->isColumnHidden(4));
}

// Every options row meets its main-layer field's check before the grids are
// touched: a refused sweep names its row and keeps the 216 unsaved rows, the
// main layer's ψc and switches as they were. A value the checks pass but no
// pile computes with is found by the trial of the sweep's extreme piles: the
// first pile it stops is named by every row of several values it reads (the
// circles of d 1000, hr 2.0d, integrity 1, frk 25.00, C25, method 1 at their
// first), the row at fault among them, and the main layer stays as it was;
// two that each mend name none, and the main layer shows the failing pile
// with its reason.
TEST_F(Cq2024Window, RefusedOptionsRowsNameTheirRowAndKeepTheRows) {
  struct Cell { int row, column; const char* text; };
  struct Case { QList<Cell> cells; const char16_t* status; const char16_t* dialog; bool trial = false; };
  // A coefficient refused by its row is named with the value at fault, as typed.
  // The switch at fault named with its cell.
  const char16_t* psiPile = u"桩身直径 d(mm) 1000、嵌岩深度 hr(mm) 2.0d、岩体完整程度 完整、单轴抗压强度 frk(MPa) 25.00、混凝土强度等级 C25、承载力计算方法 综合系数、成桩工艺系数ψc 1e308：成桩工艺系数值有错";
  const Case cases[] = {
      {{{18, 1, "1e308"}}, psiPile, nullptr, true},
      {{{18, 1, "1e-300"}}, u"桩身直径 d(mm) 1000、嵌岩深度 hr(mm) 2.0d、岩体完整程度 完整、单轴抗压强度 frk(MPa) 25.00、混凝土强度等级 C25、承载力计算方法 综合系数、成桩工艺系数ψc 1e-300：成桩工艺系数值有错", nullptr, true},  // Rc would show 0
      {{{18, 1, "0"}}, u"成桩工艺系数ψc 0：成桩工艺系数值有错", nullptr},
      {{{18, 1, "-0"}}, u"成桩工艺系数ψc -0：成桩工艺系数值有错", nullptr},
      {{{18, 1, "-1"}}, u"成桩工艺系数ψc -1：成桩工艺系数值有错", nullptr},
      {{{18, 1, "abc"}}, nullptr, u"成桩工艺系数ψc：“abc”不是有效的数值"},
      {{{18, 1, ""}}, nullptr, u"成桩工艺系数ψc：“”不是有效的数值"},
      {{{16, 1, "1"}, {17, 1, "-5"}}, u"地基条件系数η -5：地基条件系数有错", nullptr},
      {{{16, 1, "1"}, {17, 1, "0"}}, u"地基条件系数η 0：地基条件系数有错", nullptr},
      // Refused before any row: η enters the empirical method (code 2) alone;
      // the first pile of it, method 1 beside it computes.
      {{{16, 1, "1"}, {17, 1, "1e308"}},
       u"桩身直径 d(mm) 1000、嵌岩深度 hr(mm) 2.0d、岩体完整程度 完整、单轴抗压强度 frk(MPa) 25.00、混凝土强度等级 C25、承载力计算方法 经验系数："
       u"地基条件系数有错", nullptr, true},
      {{{16, 1, "1"}, {17, 1, "abc"}}, nullptr, u"地基条件系数η：“abc”不是有效的数值"},
      // Sizes and strengths of 0 pass their rows: refused at the first pile that uses them.
      {{{1, 1, "0"}},
       u"桩身直径 d(mm) 0、嵌岩深度 hr(mm) 2.0d、岩体完整程度 完整、单轴抗压强度 frk(MPa) 25.00、混凝土强度等级 C25、承载力计算方法 综合系数："
       u"桩身直径数据有错", nullptr, true},
      {{{1, 1, "1e308"}, {1, 2, "1e308"}},
       u"桩身直径 d(mm) 1E308、嵌岩深度 hr(mm) 2.0d、岩体完整程度 完整、单轴抗压强度 frk(MPa) 25.00、混凝土强度等级 C25、承载力计算方法 综合系数："
       u"桩身直径数据有错", nullptr, true},
      {{{1, 1, "1e-300"}, {1, 2, "1e-300"}},
       u"桩身直径 d(mm) 1E-300、嵌岩深度 hr(mm) 2.0d、岩体完整程度 完整、单轴抗压强度 frk(MPa) 25.00、混凝土强度等级 C25、承载力计算方法 综合系数："
       u"桩身直径数据有错", nullptr, true},
      {{{1, 1, "-1"}}, u"桩径不能为负值", nullptr},
      {{{6, 1, "1e308d"}, {6, 2, "1e308d"}},
       u"桩身直径 d(mm) 1000、嵌岩深度 hr(mm) 1E308d、岩体完整程度 完整、单轴抗压强度 frk(MPa) 25.00、混凝土强度等级 C25、承载力计算方法 综合系数："
       u"嵌岩深度数据有错", nullptr, true},
      {{{9, 1, "0"}},
       u"桩身直径 d(mm) 1000、嵌岩深度 hr(mm) 2.0d、岩体完整程度 完整、单轴抗压强度 frk(MPa) 0.00、混凝土强度等级 C25、承载力计算方法 综合系数："
       u"岩石单轴抗压强度值有错", nullptr, true},
      // Refused in the trial, where the row's other values compute: named with
      // the pile's frk as the sweep writes it into the field, two decimals.
      {{{9, 1, "1e-300"}},
       u"桩身直径 d(mm) 1000、嵌岩深度 hr(mm) 2.0d、岩体完整程度 完整、单轴抗压强度 frk(MPa) 0.00、混凝土强度等级 C25、承载力计算方法 综合系数："
       u"岩石单轴抗压强度值有错", nullptr},
      {{{9, 1, "1e308"}, {9, 2, "1e308"}},
       u"桩身直径 d(mm) 1000、嵌岩深度 hr(mm) 2.0d、岩体完整程度 完整、单轴抗压强度 frk(MPa) 1E308、混凝土强度等级 C25、承载力计算方法 综合系数："
       u"岩石单轴抗压强度值有错", nullptr, true},
      // By fuk alone, -0 written 0.00: the strength and fuk rows each mend it, so neither is blamed.
      {{{7, 1, "2"}, {7, 2, "2"}, {10, 1, "-0"}},
       u"桩身直径 d(mm) 1000、嵌岩深度 hr(mm) 2.0d、岩体完整程度 完整、地基极限承载力 fuk(MPa) 0.00、岩石坚硬程度属性 软质岩、"
       u"混凝土强度等级 C25：桩端地基极限承载力值有错", nullptr, true},
      {{{14, 1, "abc"}}, nullptr, u"负摩阻力是否考虑：“abc”不是有效的数值"},
      {{{1, 3, "1e-300"}}, nullptr, nullptr},  // too many combinations: its own message
  };
  sweep();
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 216);
  const QString firstRa = m->cellText(0, 4);
  for (const Case& c : cases) {
    QStringList saved;
    for (int r = 0; r < options()->rowCount(); ++r) {
      for (int col = 1; col <= 3; ++col) saved << option(r, col);
    }
    for (const Cell& cell : c.cells) setOption(cell.row, cell.column, QString::fromLatin1(cell.text));
    const QString label = c.cells.first().text;
    dialogs.clear();
    ui()->cbe_czgyxs->setEditText("0.75");
    const bool etaTicked = ui()->ckb_djtjxs->isChecked();
    click("cbt_YHcompute");
    if (c.status) {
      EXPECT_EQ(status().toStdString(), QString::fromUtf16(c.status).toStdString()) << label.toStdString();
      EXPECT_EQ(PaintedTextColour(find<QLabel>("lb_YHxingxi")), colours::kRed) << label.toStdString();
      EXPECT_TRUE(dialogs.shown().isEmpty()) << label.toStdString();
    }
    if (c.dialog) {
      ASSERT_EQ(dialogs.shown().size(), 1) << label.toStdString();
      EXPECT_EQ(dialogs.shown().first().text, QString::fromUtf16(c.dialog)) << label.toStdString();
    }
    if (!c.status && !c.dialog) {
      EXPECT_FALSE(status().isEmpty()) << label.toStdString();
    }
    EXPECT_EQ(m->rowCount(), 216) << label.toStdString();
    EXPECT_EQ(m->cellText(0, 4), firstRa) << label.toStdString();
    if (c.trial) {
      EXPECT_EQ(w->calculationCount(), 0) << label.toStdString();
    }
    if (status() == kRunAbortedNotice) {
      EXPECT_EQ(ui()->cbe_czgyxs->currentText(), option(18, 1)) << label.toStdString();
      EXPECT_FALSE(message().isEmpty()) << label.toStdString();
    } else {
      EXPECT_EQ(ui()->cbe_czgyxs->currentText(), "0.75") << label.toStdString();
      EXPECT_EQ(ui()->ckb_djtjxs->isChecked(), etaTicked) << label.toStdString();
    }
    int i = 0;
    for (int r = 0; r < options()->rowCount(); ++r) {
      for (int col = 1; col <= 3; ++col) setOption(r, col, saved[i++]);
    }
  }
  // A tiny ψc whose Rc stays visible is computed as it is: Rc = 1e-4·11.9·πd²/4 = 0.93 kN at d 1000.
  setOption(18, 1, "0.0001");
  click("cbt_YHcompute");
  ASSERT_EQ(m->rowCount(), 216) << status().toStdString();
  EXPECT_EQ(m->cellText(0, 5), "1");
  for (int r = 0; r < m->rowCount(); ++r) {
    for (int col = 0; col < 26; ++col) {
      EXPECT_FALSE(m->cellText(r, col).contains(QRegularExpression("inf|nan|E\\d", QRegularExpression::CaseInsensitiveOption)))
          << r << " " << col << " " << m->cellText(r, col).toStdString();
    }
  }
}

// The main layer refuses a tiny input that makes a capacity show 0, naming it.
TEST_F(Cq2024Window, VanishingCapacityNamesItsField) {
  ui()->cbe_czgyxs->setEditText("1e-300");
  click("cbt_compute");
  EXPECT_EQ(message(), QStringLiteral("成桩工艺系数值有错"));
  EXPECT_EQ(colour(ui()->cbe_czgyxs), colours::kRed);
  EXPECT_EQ(colour(ui()->cbe_dd), colours::kBlack);
  EXPECT_TRUE(ui()->edt_rc->text().isEmpty());
  EXPECT_TRUE(ui()->edt_NxianzhiBi->text().isEmpty());
  EXPECT_EQ(w->calculationCount(), 0);
}

// Filter bounds that are no number are named by their row, as options rows are.
TEST_F(Cq2024Window, FilterBoundDialogNamesItsRow) {
  sweep();
  FilterCriteriaGrid* f = w->filterCriteriaGrid();
  f->item(1, 2)->setText("abc");
  click("cbt_YHsaixuan");
  ASSERT_EQ(dialogs.shown().size(), 1);
  EXPECT_EQ(dialogs.shown().first().text, QStringLiteral("筛选 Rc(kN)：“abc”不是有效的数值"));
}

// A row taken over brings back the screens' switches it was computed with
// (its columns 26 and 27), whatever the boxes were since. ZH-001 of the default
// sweep with both switches: d 1000, hr 2.0d, frk 25, C25, 完整, combined.
// ζr = 1.18 − 0.28·10/15 = 0.99333, Qrk = ζr·25·πd²/4 = 19504.05 kN; the
// default side layer Qsk = π·1·10·40 = 1256.64; Ra = (Qrk + Qsk)/2 = 10380.35.
// Rc = 0.70·11.9·πd²/4 = 6542.37; the default down-drag layer Qgn = 604.23,
// [N] = Rc − 1.3·Qgn = 5756.87, [Nk] = Min(Ra, 1.5·Ra − Qgn) = Ra.
// Without the switches it would be Ra 9752, Qgn 0, [N] 6542.
TEST(Cq2024TakeOver, TheRowsLayerSwitchesComeBackWithIt) {
  using korvane::test::Hand;
  const std::pair<const char*, std::function<std::unique_ptr<CalculatorWindow>()>> windows[] = {
      {"CQZB1", korvane::test::Open<TKRV_FRM_CQZB1>()}, {"CQZB2", korvane::test::Open<TKRV_FRM_CQZB2>()}};
  for (const auto& [name, open] : windows) {
    SCOPED_TRACE(name);
    Hand h;
    h.w = open();
    h.w->show();
    auto click = [&](const char* control) {
      QTest::mouseClick(h.find<QAbstractButton>(QLatin1String(control)), Qt::LeftButton);
    };
    auto* drag = h.find<QCheckBox>(QStringLiteral("ckb_fumozhuli"));
    auto* side = h.find<QCheckBox>(QStringLiteral("ckb_zhengmozhuli"));
    click("cbt_YouHua");
    ASSERT_NO_FATAL_FAILURE(h.typeCell(QStringLiteral("Grid1_Youhuaxuanxiang"), 14, 1, QStringLiteral("1")));
    ASSERT_NO_FATAL_FAILURE(h.typeCell(QStringLiteral("Grid1_Youhuaxuanxiang"), 15, 1, QStringLiteral("1")));
    click("cbt_YHcompute");
    ResultGridModel* m = h.w->resultModel();
    ASSERT_EQ(m->rowCount(), 216);
    EXPECT_EQ(m->cellText(0, 0), "ZH-001");
    EXPECT_EQ(m->cellText(0, 2), "1000");
    EXPECT_EQ(m->cellText(0, 4), "10380");
    EXPECT_EQ(m->cellText(0, 20), "604");
    EXPECT_EQ(m->cellText(0, 23), "5757");
    EXPECT_EQ(m->cellText(0, 26) + "|" + m->cellText(0, 27), "1|1");
    click("cbt_YHfanhui");
    ASSERT_TRUE(drag->isChecked() && side->isChecked());
    click("ckb_fumozhuli");
    click("ckb_zhengmozhuli");
    ASSERT_FALSE(drag->isChecked() || side->isChecked());

    click("cbt_YouHua");
    ASSERT_NO_FATAL_FAILURE(korvane::test::TakeOverFirstRow(h));
    EXPECT_TRUE(drag->isChecked());
    EXPECT_TRUE(side->isChecked());
    EXPECT_TRUE(h.find<QPushButton>(QStringLiteral("cbt_fumozhuli"))->isEnabled());
    EXPECT_TRUE(h.find<QPushButton>(QStringLiteral("cbt_zhengmozhuli"))->isEnabled());
    ASSERT_NO_FATAL_FAILURE(h.compute());
    ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
    EXPECT_EQ(h.find<QLineEdit>(QStringLiteral("edt_ra"))->text().toStdString(), "10380");
    EXPECT_EQ(h.find<QLineEdit>(QStringLiteral("edt_Qgn"))->text().toStdString(), "604");
    EXPECT_EQ(h.find<QLineEdit>(QStringLiteral("edt_Nkxianzhi"))->text().toStdString(), "10380");
    EXPECT_EQ(h.find<QLineEdit>(QStringLiteral("edt_Nxianzhi"))->text().toStdString(), "5757");
    // The book holds the pile with both tables.
    const QString text = h.w->book().textPage().join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("土的总极限侧阻力标准值Qsk: +1256.64 kN"))));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("桩侧土体引起的下拉荷载Qgn: +604.23 kN"))));
  }
}

// The precision popup, opened by ≈, covers no control and no text of the
// result group: not the standard's line, nor a result.
TEST(Cq2024PrecisionPopup, OpenCoversNoTextOfTheResults) {
  const std::pair<const char*, std::function<std::unique_ptr<CalculatorWindow>()>> windows[] = {
      {"CQZB1", korvane::test::Open<TKRV_FRM_CQZB1>()}, {"CQZB2", korvane::test::Open<TKRV_FRM_CQZB2>()}};
  for (const auto& [name, open] : windows) {
    SCOPED_TRACE(name);
    korvane::test::Hand h;
    h.w = open();
    h.w->show();
    ASSERT_NO_FATAL_FAILURE(h.compute());
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_JingDu")), Qt::LeftButton);
    auto* popup = h.find<QComboBox>(QStringLiteral("popbox_jingdu"));
    ASSERT_TRUE(popup->isVisible());
    const QRect shown(popup->mapTo(h.w.get(), QPoint(0, 0)), popup->size());
    auto* group = h.find<QWidget>(QStringLiteral("gpb_scjg"));
    ASSERT_EQ(popup->parentWidget(), group);
    int texts = 0;
    for (QWidget* c : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (c == popup || !c->isVisible()) continue;
      QRect covered(c->mapTo(h.w.get(), QPoint(0, 0)), c->size());
      if (auto* label = qobject_cast<QLabel*>(c)) {
        // The text as drawn: its extent placed by the label's alignment.
        const QSize extent = label->fontMetrics().size(0, label->text());
        const QRect text = QStyle::alignedRect(label->layoutDirection(), label->alignment(), extent, label->contentsRect());
        covered = text.translated(covered.topLeft());
        ++texts;
      }
      EXPECT_FALSE(shown.intersects(covered))
          << c->objectName().toStdString() << " at " << covered.x() << "," << covered.y() << " " << covered.width()
          << "x" << covered.height() << " under the popup at " << shown.x() << "," << shown.y() << " "
          << shown.width() << "x" << shown.height();
    }
    EXPECT_GE(texts, 10);  // the seven result labels and the three lines
  }
}

// A rectangle refused after its sides were exchanged (a 400, b 1000: b/a 0.4)
// shows the sides it refused, the long side first, each input holding the
// other's text as typed: "0400" and "400.00000000000000001" are not written
// back as their double's "400".
TEST(Cq2024RefusedExchange, TheShortSideKeepsItsTextAsTyped) {
  using korvane::test::Hand;
  const std::function<std::unique_ptr<CalculatorWindow>()> windows[] = {
      [] { return std::unique_ptr<CalculatorWindow>(new TKRV_FRM_CQZB1); },
      [] { return std::unique_ptr<CalculatorWindow>(new TKRV_FRM_CQZB2); }};
  for (const auto& open : windows) {
    for (const QString typed : {QStringLiteral("0400"), QStringLiteral("400.00000000000000001")}) {
      SCOPED_TRACE(typed.toStdString());
      Hand h;
      h.w = open();
      h.w->show();
      ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_jmlx"), 2));
      ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_dd"), typed));
      ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_tyzd"), QStringLiteral("1000")));
      ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_hr"), QStringLiteral("1000")));
      QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_compute")), Qt::LeftButton);
      EXPECT_EQ(h.w->calculationCount(), 0);
      EXPECT_EQ(h.message().toStdString(), "超出范围，限制条件0.5≤b/a≤1.0");
      EXPECT_EQ(h.find<QComboBox>(QStringLiteral("cbe_dd"))->currentText().toStdString(), "1000");
      EXPECT_EQ(h.find<QComboBox>(QStringLiteral("cbe_tyzd"))->currentText(), typed);
    }
  }
}
