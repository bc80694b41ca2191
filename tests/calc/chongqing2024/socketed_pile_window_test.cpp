#include "calc/chongqing2024/socketed_pile_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "calc/chongqing2024/selector_window.h"
#include "calc/chongqing2024/texts.h"
#include "calc/common/downdrag_screen.h"
#include "calc/common/failures.h"
#include "calc/common/side_resistance_screen.h"
#include "calc/window_test.h"
#include "platform/form_instance.h"
#include "ui_chongqing2024_selector_window.h"
#include "ui_chongqing2024_window.h"
#include "ui_side_resistance_screen.h"

using namespace korvane;

namespace {

class Cq2024Window : public WindowTest<TKRV_FRM_CQZB1> {
 protected:
  static QColor colour(QWidget* wdg) { return wdg->palette().color(QPalette::Text); }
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

TEST(Cq2024Selector, WarningsOpenTheStandardCalculatorOnly) {
  platform::ScriptedDialogs dialogs;
  auto* selector = platform::FormInstance<TKRV_FRM_CQZB0>::Open();
  ASSERT_NE(selector, nullptr);
  EXPECT_EQ(selector->ui()->lb_guifanming->text(), QStringLiteral("重庆桩基标准"));
  EXPECT_TRUE(selector->ui()->cbt_shuxiangchengzaili_biaozhun->text().startsWith(QStringLiteral("竖向承载力\r\n")));
  QTest::mouseClick(selector->ui()->cbt_shuxiangchengzaili_tuozhan, Qt::LeftButton);
  EXPECT_EQ(dialogs.texts(), QStringList{cq2024::kWarningExtended});
  EXPECT_EQ(platform::FormInstance<TKRV_FRM_CQZB1>::get(), nullptr);
  QTest::mouseClick(selector->ui()->cbt_shuxiangchengzaili_biaozhun, Qt::LeftButton);
  EXPECT_EQ(dialogs.texts().last(), cq2024::kWarningStandard);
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
