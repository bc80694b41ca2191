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
