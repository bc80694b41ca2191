// Every place a calculator window gives a control of its book or options
// layer finds that control, and the control stands there once the user has
// opened the layer with its own buttons; the Chongqing 2024 book pages stand
// where their design puts them; a window whose place finds no control is
// refused in words, the other windows and their work staying.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <climits>
#include <string>

#include "calc/common/pending_layer.h"
#include "calc/conformance_windows.h"
#include "platform/dialogs.h"
#include "platform/form_instance.h"
#include "platform/guard.h"

namespace {

using conformance::Window;

// A rectangle as the designs write it, for comparing and reading.
std::string Place(const QRect& r) {
  return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

std::unique_ptr<korvane::CalculatorWindow> OpenShown(const char* name) {
  const auto& all = conformance::Windows();
  const auto it = std::find_if(all.begin(), all.end(), [&](const Window& w) { return QLatin1String(w.name) == name; });
  if (it == all.end()) return nullptr;
  auto w = it->open();
  w->show();
  return w;
}

// A button of the window clicked as the user clicks it: shown, enabled.
void Click(QWidget* window, const char* name) {
  auto* b = window->findChild<QPushButton*>(QLatin1String(name));
  ASSERT_NE(b, nullptr) << name;
  ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name;
  QTest::mouseClick(b, Qt::LeftButton);
}

// The layer a control stands on: the window's child that holds it.
const QWidget* LayerOf(const QWidget* window, const QWidget* control) {
  const QWidget* w = control;
  while (w && w->parentWidget() != window) w = w->parentWidget();
  return w;
}

class ControlPlaces : public ::testing::TestWithParam<Window> {
 protected:
  platform::ScriptedDialogs dialogs;
  std::unique_ptr<korvane::CalculatorWindow> w;
};

TEST_P(ControlPlaces, EveryPlaceFindsItsControlStandingThereOnceItsLayerIsShown) {
  w = GetParam().open();
  w->show();
  const korvane::CalculatorDeclaration& decl = w->calculatorDeclaration();
  // The places are design coordinates: at the design size they are the
  // controls' own geometry.
  ASSERT_EQ(w->size(), decl.designSize);
  QWidget* book = w->findChild<QWidget*>(QStringLiteral("JieGuo_DocLayer"));
  QWidget* options = w->findChild<QWidget*>(QStringLiteral("YouHuaFormLayer"));
  ASSERT_TRUE(book && options);

  QHash<QString, QList<QWidget*>> placed;
  for (const auto& [name, place] : decl.layerPlaces) {
    QList<QWidget*> found = book->findChildren<QWidget*>(name) + options->findChildren<QWidget*>(name);
    EXPECT_FALSE(found.isEmpty()) << "the place " << name.toStdString() << " names no control";
    placed.insert(name, found);
  }
  auto expectPlacesOn = [&](const QWidget* layer, const char* state) {
    ASSERT_TRUE(layer->isVisible()) << state;
    for (const auto& [name, place] : decl.layerPlaces) {
      for (const QWidget* c : placed.value(name)) {
        if (LayerOf(w.get(), c) != layer) continue;
        EXPECT_EQ(Place(c->geometry()), Place(place)) << name.toStdString() << ", " << state;
      }
    }
  };

  // The book: 计算, then the button that opens it; both pages.
  ASSERT_NO_FATAL_FAILURE(Click(w.get(), "cbt_compute"));
  ASSERT_EQ(w->calculationCount(), 1) << dialogs.texts().join('|').toStdString();
  ASSERT_NO_FATAL_FAILURE(Click(w.get(), "cbt_View"));
  expectPlacesOn(book, "book, text page");
  ASSERT_NO_FATAL_FAILURE(Click(book, "cbt_PageBook"));
  expectPlacesOn(book, "book, table page");
  ASSERT_NO_FATAL_FAILURE(Click(book, "cbt_Exit"));

  // The options layer, by ★; a window without one never shows it.
  if (w->findChild<QPushButton*>(QStringLiteral("cbt_YouHua"))) {
    ASSERT_NO_FATAL_FAILURE(Click(w.get(), "cbt_YouHua"));
    expectPlacesOn(options, "options layer");
  }
}

// Every control whose place the window's design gives, at that place, as
// the design writes it: x, y, width and height in the layer (or in the group
// box that holds the control). `any` where the design gives no number. A
// window that departs from its design on purpose says where and why.
constexpr int any = INT_MIN;
struct Box {
  int x = any, y = any, w = any, h = any;
};
struct DesignPlace {
  const char* window;  // the first word of a table name ("GZZJ2" covers "GZZJ2 ellipse")
  const char* control;
  Box design;
  Box mended = {};
  const char* why = nullptr;  // set where the window stands elsewhere on purpose
};

const DesignPlace kDesignPlaces[] = {
    // GBZJ1
    {"GBZJ1", "lb_cxm", {68, 24, 209, 33}},
    {"GBZJ1", "cbt_CopyRight", {296, 6, 21, 21}},
    {"GBZJ1", "gpb_srcs", {8, 72, 315, 241}},
    {"GBZJ1", "cbe_dd", {216, 33, 89, 32}},
    {"GBZJ1", "cbe_hr", {216, 73, 89, 32}},
    {"GBZJ1", "edt_frk", {216, 113, 89, 32}},
    {"GBZJ1", "cbe_hnt", {216, 153, 89, 32}},
    {"GBZJ1", "cbb_czgy", {96, 193, 209, 32}},
    {"GBZJ1", "gpb_scjg", {8, 328, 315, 185}},
    {"GBZJ1", "edt_kesair", {208, 31, 97, 32}},
    {"GBZJ1", "edt_ra", {208, 71, 97, 32}},
    {"GBZJ1", "edt_rc", {208, 111, 97, 32}},
    {"GBZJ1", "cbt_JingDu", {280, 10, 21, 21}},
    {"GBZJ1", "popbox_jingdu", {190, 0, 90, 32}},
    {"GBZJ1", "lb_guifan", {2, 152, 303, 25}},
    {"GBZJ1", "cbt_compute", {40, 536, 89, 33}},
    {"GBZJ1", "cbt_View", {40, 536, 89, 33}},
    {"GBZJ1", "cbt_YouHua", {150, 542, 20, 20}},
    {"GBZJ1", "cbt_tuichu", {192, 536, 89, 33}},
    {"GBZJ1", "lb_shuoming", {20, 584, 300, 33}},
    {"GBZJ1", "img_Logo", {-8, 584, 345, 33}},
    {"GBZJ1", "lb_jisuanjieguo", {68, 24, 192, 33}},
    {"GBZJ1", "cbt_PageBook", {296, 6, 21, 21}},
    {"GBZJ1", "meo_jisuanjieguo_Doc", {8, 72, 315, 449}},
    {"GBZJ1", "meo_jisuanjieguo_Xls", {8, 72, 315, 449}},
    {"GBZJ1", "cbt_sanchu", {304, 524, 16, 16}},
    {"GBZJ1", "cbt_Exit", {40, 536, 89, 33}},
    {"GBZJ1", "cbt_Save", {192, 536, 89, 33}},
    {"GBZJ1", "tcb_meoFontSize", {40, 576, 241, 32}},
    // GBZJ1_1
    {"GBZJ1_1", "Grid1_Youhuaxuanxiang", {any, any, 315, 300}},
    {"GBZJ1_1", "Grid2_Youhuajieguo", {any, any, 315, 320}},
    {"GBZJ1_1", "Grid3_Youhuasaixuan", {any, any, 315, 320}},
    // GBZJ2
    {"GBZJ2", "lb_cxm", {68, 24, 209, 33}},
    {"GBZJ2", "cbt_CopyRight", {296, 6, 21, 21}},
    {"GBZJ2", "gpb_srcs", {8, 72, 315, 255}},
    {"GBZJ2", "cbe_dd", {210, 33, 95, 32}},
    {"GBZJ2", "cbe_hr", {210, 68, 95, 32}},
    {"GBZJ2", "edt_frk", {210, 103, 95, 32}},
    {"GBZJ2", "cbe_hnt", {210, 138, 95, 32}},
    {"GBZJ2", "cbb_czgy", {96, 173, 209, 32}},
    {"GBZJ2", "gpb_scjg", {8, 331, 315, 346}},
    {"GBZJ2", "cbt_JingDu", {280, 10, 21, 21}},
    {"GBZJ2", "popbox_jingdu", {190, 0, 90, 32}},
    {"GBZJ2", "lb_guifan", {2, 315, 313, 25}},
    {"GBZJ2", "cbt_View", {40, 684, 89, 33}},
    {"GBZJ2", "cbt_YouHua", {150, 691, 20, 20}},
    {"GBZJ2", "cbt_tuichu", {192, 684, 89, 33}},
    {"GBZJ2", "lb_shuoming", {20, 724, 300, 33}},
    {"GBZJ2", "img_Logo", {0, 724, 329, 33}},
    {"GBZJ2", "lb_chezhuxishu", {8, 208, 81, 32}},
    {"GBZJ2", "cbb_chezhuxishu", {96, 208, 209, 32}},
    {"GBZJ2", "cbt_compute", {40, 684, 89, 33}},
    {"GBZJ2", "meo_jisuanjieguo_Doc", {8, 72, 315, 605}},
    {"GBZJ2", "meo_jisuanjieguo_Xls", {8, 72, 315, 605}},
    {"GBZJ2", "tcb_meoFontSize", {40, 724, any, any}},
    {"GBZJ2", "cbt_sanchu", {304, 683, any, any}},
    {"GBZJ2", "cbt_Exit", {any, 684, any, any}},
    {"GBZJ2", "cbt_Save", {any, 684, any, any}},
    {"GBZJ2", "Grid1_Youhuaxuanxiang", {8, 72, 315, 225}},
    {"GBZJ2", "Grid2_Youhuajieguo", {8, 304, 315, 335}},
    {"GBZJ2", "Grid3_Youhuasaixuan", {8, 304, 315, 335}},
    {"GBZJ2", "lb_huzhu", {any, 645, any, any}},
    {"GBZJ2", "cbt_zhangkai", {any, 645, any, any}},
    {"GBZJ2", "lb_YHxingxi", {8, 724, any, any}},
    // GBZG94
    {"GBZG94", "gpb_srcs", {4, 72, 322, 220}},
    {"GBZG94", "gpb_scjg", {4, 296, 322, 310}},
    {"GBZG94", "cbt_JingDu", {284, 10, 21, 21}},
    {"GBZG94", "cbt_View", {40, 617, 89, 33}},
    {"GBZG94", "cbt_YouHua", {150, 624, 20, 20}},
    {"GBZG94", "meo_jisuanjieguo_Xls", {4, 72, 322, 534}},
    {"GBZG94", "lb_youhuabiaoti", {24, 24, 280, 33}},
    {"GBZG94", "Grid1_Youhuaxuanxiang", {4, 72, 322, 166}},
    {"GBZG94", "Grid2_Youhuajieguo", {4, 244, 322, 330}},
    {"GBZG94", "Grid3_Youhuasaixuan", {4, 244, 322, 330}},
    {"GBZG94", "cbt_zhangkai", {278, 578, 40, 25}},
    {"GBZG94", "cbt_YHcompute", {8, 617, 70, 33}},
    {"GBZG94", "cbt_YHsaixuan", {88, 617, 70, 33}},
    {"GBZG94", "cbt_YHsave", {168, 617, 70, 33}},
    {"GBZG94", "cbt_YHfanhui", {248, 617, 70, 33}},
    {"GBZG94", "lb_YHxingxi", {8, 660, 313, 25}},
    {"GBZG94", "cbt_compute", {40, 617, 89, 33}},
    {"GBZG94", "cbt_tuichu", {192, 617, any, any}},
    {"GBZG94", "meo_jisuanjieguo_Doc", {4, 72, 322, 534}},
    // GKZJ1
    {"GKZJ1", "gpb_srcs", {4, 72, 322, 220}},
    {"GKZJ1", "gpb_scjg", {4, 296, 322, 310}},
    {"GKZJ1", "cbt_View", {40, 617, 89, 33}},
    {"GKZJ1", "Grid1_Youhuaxuanxiang", {4, 72, 322, 166}},
    {"GKZJ1", "Grid3_Youhuasaixuan", {4, 244, 322, 330}},
    {"GKZJ1", "cbt_compute", {40, 617, 89, 33}},
    {"GKZJ1", "cbt_YouHua", {150, 624, any, any}},
    {"GKZJ1", "cbt_tuichu", {192, 617, any, any}},
    {"GKZJ1", "cbt_CopyRight", {296, 6, any, any}},
    {"GKZJ1", "img_Logo", {any, 657, any, any}},
    {"GKZJ1", "lb_shuoming", {any, 657, any, any}},
    {"GKZJ1", "Grid2_Youhuajieguo", {4, 244, 322, 330}},
    {"GKZJ1", "lb_huzhu", {any, 578, any, any}},
    {"GKZJ1", "cbt_zhangkai", {any, 578, any, any}},
    {"GKZJ1", "cbt_YHcompute", {any, 617, 70, 33}},
    {"GKZJ1", "cbt_YHsaixuan", {any, 617, 70, 33}},
    {"GKZJ1", "cbt_YHsave", {any, 617, 70, 33}},
    {"GKZJ1", "cbt_YHfanhui", {any, 617, 70, 33}},
    {"GKZJ1", "lb_YHxingxi", {any, 660, any, any}},
    // GQJC1
    {"GQJC1", "lb_youhuabiaoti", {48, 2, 280, 33}},
    {"GQJC1", "Grid1_Youhuaxuanxiang", {5, 40, 370, 400}},
    {"GQJC1", "Grid2_Youhuajieguo", {5, 444, 370, 260}},
    {"GQJC1", "Grid3_Youhuasaixuan", {5, 444, 370, 260}},
    {"GQJC1", "lb_huzhu", {18, 704, 260, 25}},
    {"GQJC1", "cbt_zhangkai", {318, 704, 40, 25}},
    {"GQJC1", "cbt_YHcompute", {32, 732, 70, 33}},
    {"GQJC1", "cbt_YHsaixuan", {112, 732, 70, 33}},
    {"GQJC1", "cbt_YHsave", {192, 732, 70, 33}},
    {"GQJC1", "cbt_YHfanhui", {272, 732, 70, 33}},
    {"GQJC1", "lb_YHxingxi", {10, 770, 360, 25}},
    {"GQJC1", "StringGrid_TC1", {8, 184, 352, 100}},
    {"GQJC1", "StringGrid_YC1", {8, 286, 352, 100}},
    // CQZB1
    {"CQZB1", "lb_cxm", {0, 12, 491, 33}, {0, 10, 491, 37}, "the 24-pt title paints 37 px high"},
    {"CQZB1", "gpb_srcs", {4, 56, 483, 266}},
    {"CQZB1", "gpb_ysqdqz", {4, 325, 483, 168}},
    {"CQZB1", "gpb_tuchengchanshu", {4, 496, 320, 100}},
    {"CQZB1", "gbp_jisuanfangfa", {328, 496, 159, 100}},
    {"CQZB1", "gpb_scjg", {4, 599, 483, 343}},
    {"CQZB1", "cbt_compute", {70, 945, 89, 33}},
    {"CQZB1", "cbt_YouHua", {230, 950, 20, 20}, {229, 949, 22, 22}, "the star paints 22 px wide"},
    {"CQZB1", "cbt_tuichu", {322, 945, 89, 33}},
    {"CQZB1", "cbt_CopyRight", {458, 6, 21, 21}},
    {"CQZB1", "img_Logo", {0, 981, 483, 32}},
    {"CQZB1", "lb_shuoming", {20, 981, 443, 32}},
    {"CQZB1", "lb_jisuanjieguo", {0, 12, 483, 33}},
    {"CQZB1", "meo_jisuanjieguo_DocNew", {0, 56, 483, 839}},
    {"CQZB1", "meo_jisuanjieguo_Xls", {4, 56, 483, 839}},
    {"CQZB1", "cbt_PageBook", {458, 6, 21, 21}},
    {"CQZB1", "tcb_meoFontSize", {56, 905, 369, 32}},
    {"CQZB1", "cbt_sanchu", {472, 899, 16, 16}},
    {"CQZB1", "cbt_Exit", {70, 945, 89, 33}},
    {"CQZB1", "cbt_Save", {322, 945, 89, 33}},
    {"CQZB1", "cbt_View", {70, 945, 89, 33}},
    {"CQZB1", "meo_jisuanjieguo_chazhi_alfa", {4, 56, 483, 415}},
    {"CQZB1", "meo_jisuanjieguo_chazhi_beta", {4, 480, 483, 415}},
    {"CQZB1", "Grid1_Youhuaxuanxiang", {any, 56, 483, 480}},
    {"CQZB1", "Grid4_Saixuanxiang", {any, 376, 483, 160}},
    {"CQZB1", "Grid2_Youhuajieguo", {any, 540, 483, 370}},
    {"CQZB1", "Grid3_Youhuasaixuan", {any, 540, 483, 370}},
    // CQZB2
    {"CQZB2", "lb_cxm", {0, 12, 491, 33}, {0, 10, 491, 37}, "the 24-pt title paints 37 px high"},
    {"CQZB2", "cbt_CopyRight", {458, 6, 21, 21}},
    {"CQZB2", "gpb_srcs", {4, 56, 483, 266}},
    {"CQZB2", "gpb_ysqdqz", {4, 325, 483, 168}},
    {"CQZB2", "lb_frk_ystj", {28, 89, 313, 56}},
    {"CQZB2", "gpb_tuchengchanshu", {4, 496, 240, 100}},
    {"CQZB2", "cbt_fumozhuli", {135, 26, 95, 32}},
    {"CQZB2", "gbp_jisuanfangfa", {248, 496, 140, 100}},
    {"CQZB2", "gbp_yanjiu", {392, 496, 95, 100}},
    {"CQZB2", "gpb_scjg", {4, 599, 483, 343}},
    {"CQZB2", "cbt_JingDu", {452, 10, 21, 21}},
    {"CQZB2", "popbox_jingdu", {362, 0, 90, 32}},
    {"CQZB2", "cbt_compute", {70, 945, 89, 33}},
    {"CQZB2", "cbt_YouHua", {230, 950, 20, 20}, {229, 949, 22, 22}, "the star paints 22 px wide"},
    {"CQZB2", "img_Logo", {0, 981, 483, 32}},
    {"CQZB2", "lb_shuoming", {20, 981, 443, 32}},
    {"CQZB2", "lb_jisuanjieguo", {0, 12, 483, 33}},
    {"CQZB2", "cbt_PageBook", {458, 6, 21, 21}},
    {"CQZB2", "meo_jisuanjieguo_DocNew", {0, 56, 483, 839}},
    {"CQZB2", "meo_jisuanjieguo_Xls", {4, 56, 483, 839}},
    {"CQZB2", "meo_jisuanjieguo_chazhi_alfa", {4, 56, 483, 415}},
    {"CQZB2", "meo_jisuanjieguo_chazhi_beta", {4, 480, 483, 415}},
    {"CQZB2", "tcb_meoFontSize", {56, 905, 369, 32}},
    {"CQZB2", "cbt_sanchu", {472, 899, 16, 16}},
    {"CQZB2", "cbt_Exit", {70, 945, 89, 33}},
    {"CQZB2", "cbt_Save", {322, 945, 89, 33}},
    {"CQZB2", "cbt_View", {70, 945, 89, 33}},
    {"CQZB2", "cbt_tuichu", {322, 945, any, any}},
    // CQZJ1
    {"CQZJ1", "lb_cxm", {84, 12, 209, 33}},
    {"CQZJ1", "cbt_CopyRight", {330, 6, 21, 21}},
    {"CQZJ1", "gpb_srcs", {4, 56, 355, 233}},
    {"CQZJ1", "gpb_ysqdqz", {4, 300, 355, 145}},
    {"CQZJ1", "gpb_scjg", {4, 458, 355, 185}},
    {"CQZJ1", "cbt_compute", {56, 654, 89, 33}},
    {"CQZJ1", "cbt_tuichu", {208, 654, 89, 33}},
    {"CQZJ1", "img_Logo", {0, 696, 361, 32}},
    {"CQZJ1", "lb_shuoming", {20, 696, 300, 32}},
    {"CQZJ1", "rdb_fuk", {4, 32, 250, 25}},
    {"CQZJ1", "edt_fuk", {258, 28, 89, 32}},
    {"CQZJ1", "rdb_frk", {4, 65, 250, 25}},
    {"CQZJ1", "edt_frk", {258, 61, 89, 32}},
    {"CQZJ1", "ckb_ystj", {4, 104, 25, 25}},
    {"CQZJ1", "lb_frk_ystj", {28, 89, 313, 56}, {28, 94, 313, 50}, "at y 89 the note would lie on the frk edit"},
    {"CQZJ1", "cbt_JingDu", {324, 10, 21, 21}},
    {"CQZJ1", "popbox_jingdu", {234, 0, 90, 32}},
    {"CQZJ1", "lb_jisuanjieguo", {84, 12, 192, 33}},
    {"CQZJ1", "cbt_PageBook", {330, 6, 21, 21}},
    {"CQZJ1", "meo_jisuanjieguo_Doc", {4, 56, 355, 587}},
    {"CQZJ1", "cbt_sanchu", {344, 644, 16, 16}},
    {"CQZJ1", "cbt_Exit", {56, 654, 89, 33}},
    {"CQZJ1", "cbt_Save", {208, 654, 89, 33}},
    {"CQZJ1", "tcb_meoFontSize", {56, 696, 241, 32}},
    // GZJC1
    {"GZJC1", "lb_cxm", {68, 24, 209, 33}},
    {"GZJC1", "cbt_CopyRight", {296, 6, 21, 21}},
    {"GZJC1", "gpb_srcs", {8, 72, 315, 241}},
    {"GZJC1", "gpb_scjg", {8, 328, 315, 185}},
    {"GZJC1", "cbt_JingDu", {280, 10, 21, 21}},
    {"GZJC1", "popbox_jingdu", {190, 0, 90, 32}},
    {"GZJC1", "edt_kesair", {208, 31, 97, 32}},
    {"GZJC1", "lb_guifan", {2, 154, 313, 25}},
    {"GZJC1", "cbt_compute", {40, 536, 89, 33}},
    {"GZJC1", "cbt_tuichu", {192, 536, 89, 33}},
    {"GZJC1", "img_Logo", {0, 584, 329, 33}},
    {"GZJC1", "lb_shuoming", {20, 584, 300, 25}},
    {"GZJC1", "lb_jisuanjieguo", {68, 24, 192, 33}},
    {"GZJC1", "cbt_PageBook", {296, 6, 21, 21}},
    {"GZJC1", "meo_jisuanjieguo_Doc", {8, 72, 315, 449}},
    {"GZJC1", "meo_jisuanjieguo_Xls", {8, 72, 315, 449}},
    {"GZJC1", "cbt_sanchu", {304, 524, 16, 16}},
    {"GZJC1", "cbt_Exit", {40, 536, 89, 33}},
    {"GZJC1", "cbt_Save", {192, 536, 89, 33}},
    {"GZJC1", "tcb_meoFontSize", {40, 576, 241, 32}},
    {"GZJC1", "cbb_czgy", {96, 193, 209, 32}},
    {"GZJC1", "lb_czgy", {8, 193, 81, 32}},
    {"GZJC1", "cbt_View", {40, 536, 89, 33}},
    // GZZJ2
    {"GZZJ2", "lb_cxm", {88, 10, 209, 33}},
    {"GZZJ2", "cbt_CopyRight", {340, 6, 21, 21}},
    {"GZZJ2", "gpb_srcs", {4, 56, 362, 145}},
    {"GZZJ2", "gpb_yscs", {4, 204, 362, 334}},
    {"GZZJ2", "gpb_scjg", {4, 542, 362, 184}},
    {"GZZJ2", "cbt_compute", {40, 732, 100, 33}},
    {"GZZJ2", "cbt_YouHua", {172, 738, 20, 20}},
    {"GZZJ2", "cbt_tuichu", {224, 732, 100, 33}},
    {"GZZJ2", "img_logo", {0, 768, 370, 32}},
    {"GZZJ2", "lb_shuoming", {16, 768, 340, 33}},
    {"GZZJ2", "ckb_dixiashui", {8, 158, 310, 17}},
    {"GZZJ2", "ckb_ruanzhiyan", {8, 180, 310, 17}},
    {"GZZJ2", "cbt_kuozhanbiaoge", {316, 162, 40, 32}},
    {"GZZJ2", "StringGrid_QB2", {8, 208, 348, 116}},
    {"GZZJ2", "lb_guifan1", {8, 134, 360, 31}, {0, 134, 360, 22}, "at x 8 the 360-px line runs out of its 362-px group and onto the line below"},
    {"GZZJ2", "cbt_JingDu", {330, 10, 21, 21}},
    {"GZZJ2", "popbox_jingdu", {240, 0, 90, 32}},
    {"GZZJ2", "lb_youhuabiaoti", {48, 10, 280, 33}},
    {"GZZJ2", "Grid1_Youhuaxuanxiang", {4, 56, 362, 370}},
    {"GZZJ2", "Grid2_Youhuajieguo", {4, 430, 362, 264}},
    {"GZZJ2", "lb_huzhu", {18, 696, 260, 25}},
    {"GZZJ2", "cbt_zhangkai", {318, 696, 40, 25}},
    {"GZZJ2", "cbt_YHcompute", {32, 732, 70, 33}},
    {"GZZJ2", "cbt_YHsaixuan", {112, 732, 70, 33}},
    {"GZZJ2", "cbt_YHsave", {192, 732, 70, 33}},
    {"GZZJ2", "cbt_YHfanhui", {272, 732, 70, 33}},
    {"GZZJ2", "lb_YHxingxi", {10, 770, 360, 25}},
    {"GZZJ2", "lb_jisuanjieguo", {88, 10, 192, 33}},
    {"GZZJ2", "cbt_PageBook", {340, 6, 21, 21}},
    {"GZZJ2", "meo_jisuanjieguo_Doc", {4, 56, 362, 670}},
    {"GZZJ2", "cbt_Exit", {40, 732, 100, 33}},
    {"GZZJ2", "cbt_Save", {224, 732, 100, 33}},
    {"GZZJ2", "cbt_sanchu", {350, 728, 16, 16}},
    {"GZZJ2", "tcb_meoFontSize", {40, 768, 281, 32}},
    {"GZZJ2", "cbt_View", {40, 732, 100, 33}},
    {"GZZJ2", "Grid3_Youhuasaixuan", {4, 430, 362, 264}},
    {"GZZJ2", "meo_jisuanjieguo_Xls", {4, 56, 362, 670}},
    {"GZZJ2", "lb_jmlx", {8, 32, 200, 32}},
    {"GZZJ2", "lb_dd", {8, 67, 200, 32}},
    {"GZZJ2", "lb_tyzd", {8, 102, 200, 32}},
    {"GZZJ2", "cbb_jmlx", {266, 32, 89, 32}},
    {"GZZJ2", "cbe_dd", {266, 67, 89, 32}},
    {"GZZJ2", "cbe_tyzd", {266, 102, 89, 32}},
    {"GZZJ2", "lb_yanchengshu", {8, 28, 120, 32}},
    {"GZZJ2", "lb_qiangduquzhi", {8, 58, 120, 32}},
    {"GZZJ2", "lb_chezhuxishu", {8, 88, 120, 32}},
    {"GZZJ2", "lb_wanzhengchengdu", {8, 118, 120, 32}},
    {"GZZJ2", "cbb_yanchengshu", {130, 32, any, any}},
    {"GZZJ2", "cbb_qiangduzhi", {130, 62, any, any}},
    {"GZZJ2", "cbb_chezhuxishu", {130, 92, any, any}},
    {"GZZJ2", "cbb_wanzhengchengdu", {130, 122, any, any}},
    {"GZZJ2", "lb_kesair", {8, 32, 260, 33}},
    {"GZZJ2", "lb_ra", {8, 67, 260, 33}},
    {"GZZJ2", "lb_rc", {8, 102, 260, 33}},
    {"GZZJ2", "edt_Quk", {266, 32, 89, 32}},
    {"GZZJ2", "edt_ra", {266, 67, 89, 32}},
    {"GZZJ2", "edt_percent", {266, 102, 89, 32}},
    {"GZZJ2", "lb_guifan2", {8, 154, any, any}, {0, 154, any, any}, "centred like the line above, inside its group"},
    // GZZJ3
    {"GZZJ3", "lb_cxm", {88, 10, 209, 33}},
    {"GZZJ3", "cbt_CopyRight", {340, 6, 21, 21}},
    {"GZZJ3", "gpb_srcs", {4, 56, 362, 285}},
    {"GZZJ3", "gpb_jycs", {4, 348, 362, 105}},
    {"GZZJ3", "gpb_scjg", {4, 460, 362, 257}},
    {"GZZJ3", "cbt_compute", {40, 724, 100, 33}},
    {"GZZJ3", "cbt_YouHua", {172, 730, 20, 20}},
    {"GZZJ3", "cbt_tuichu", {224, 724, 100, 33}},
    {"GZZJ3", "img_Logo", {0, 764, 370, 32}},
    {"GZZJ3", "lb_shuoming", {16, 764, 340, 33}},
    {"GZZJ3", "lb_youhuabiaoti", {48, 10, 280, 33}},
    {"GZZJ3", "Grid1_Youhuaxuanxiang", {4, 56, 362, 440}},
    {"GZZJ3", "Grid2_Youhuajieguo", {4, 500, 362, 196}},
    {"GZZJ3", "lb_huzhu", {18, 696, 260, 25}},
    {"GZZJ3", "cbt_zhangkai", {318, 696, 40, 25}},
    {"GZZJ3", "cbt_YHcompute", {32, 724, 70, 33}},
    {"GZZJ3", "cbt_YHsaixuan", {112, 724, 70, 33}},
    {"GZZJ3", "cbt_YHsave", {192, 724, 70, 33}},
    {"GZZJ3", "cbt_YHfanhui", {272, 724, 70, 33}},
    {"GZZJ3", "lb_YHxingxi", {10, 766, 360, 25}},
    {"GZZJ3", "lb_jisuanjieguo", {88, 10, 192, 33}},
    {"GZZJ3", "cbt_PageBook", {340, 6, 21, 21}},
    {"GZZJ3", "meo_jisuanjieguo_Doc", {4, 56, 362, 661}},
    {"GZZJ3", "cbt_Exit", {40, 724, 100, 33}},
    {"GZZJ3", "cbt_Save", {224, 724, 100, 33}},
    {"GZZJ3", "cbt_sanchu", {350, 722, 16, 16}},
    {"GZZJ3", "tcb_meoFontSize", {40, 764, 281, 32}},
    {"GZZJ3", "cbt_View", {40, 724, 100, 33}},
    {"GZZJ3", "Grid3_Youhuasaixuan", {4, 500, 362, 196}},
    {"GZZJ3", "meo_jisuanjieguo_Xls", {4, 56, 362, 661}},
    // FMZL1
    {"FMZL1", "lb_jisuanjieguo", {88, 2, 192, 33}},
    {"FMZL1", "meo_jisuanjieguo_Doc", {0, 40, 369, 724}},
    {"FMZL1", "cbt_PageBook", {336, 6, 21, 21}},
    {"FMZL1", "cbt_Exit", {40, 767, 100, 33}},
    {"FMZL1", "ckb_huzhu", {152, 767, 65, 33}},
    {"FMZL1", "cbt_Save", {224, 767, 100, 33}},
    {"FMZL1", "cbt_sanchu", {350, 765, 16, 16}},
    {"FMZL1", "tcb_meoFontSize", {40, 805, 278, 32}, {40, 803, 278, 32}, "at y 805 the bar would end below the 835-px window"},
    {"FMZL1", "lb_chankaoshuju", {88, 2, 192, 33}},
    {"FMZL1", "gbp_txsl", {0, 40, 370, 268}},
    {"FMZL1", "img_Fmzlts", {10, 30, 350, 230}},
    {"FMZL1", "gpb_cksj", {0, 312, 370, 448}},
    {"FMZL1", "lb_fmzlxsbiao", {10, 24, 350, 32}},
    {"FMZL1", "Grid2_Fumozhulixishubiao", {10, 60, 350, 136}, {10, 60, 350, 127}, "the first note would run onto the second table's title"},
    {"FMZL1", "lb_fmzlxssm", {12, 198, 346, 70}, {12, 188, 346, 75}, "the first note would run onto the second table's title"},
    {"FMZL1", "lb_fmzlzxdbiao", {10, 260, 350, 32}, {10, 263, 350, 27}, "the first note would run onto the second table's title"},
    {"FMZL1", "Grid3_Fumozhulizhongxingdian", {10, 290, 350, 55}},
    {"FMZL1", "lb_fmzlzxdsm", {12, 350, 346, 90}},
    {"FMZL1", "cbt_Gfbgfanhui", {140, 767, 89, 33}},
    {"FMZL1", "lb_Jisuantushi", {88, 2, 192, 33}},
    {"FMZL1", "Img_Fmzljg", {0, 50, 370, 630}},
    {"FMZL1", "lb_shangxiabianju", {0, 688, 89, 25}},
    {"FMZL1", "ssb_shangxiabianju", {88, 688, 89, 25}},
    {"FMZL1", "lb_zuoyoubianju", {192, 688, 89, 25}},
    {"FMZL1", "ssb_zuoyoubianju", {280, 688, 89, 25}},
    {"FMZL1", "cbb_shujutushichk", {0, 720, 370, 32}},
    {"FMZL1", "cbt_Jstsfanhui", {40, 767, 100, 33}},
    {"FMZL1", "cbt_daochuPic", {224, 767, 100, 33}},
    {"FMZL1", "cbt_fmzltushi", {188, 356, 50, 24}},
    {"FMZL1", "meo_jisuanjieguo_Xls", {0, 40, 369, 724}},
    {"FMZL1", "Grid0_Fumozhulichanshu", {any, 210, 353, 144}},
    {"FMZL1", "Grid1_Fumozhulijisuan", {any, 210, 353, 144}},
    // FMZL2
    {"FMZL2", "lb_Jisuantushi", {88, 2, 192, 33}},
    {"FMZL2", "Img_Fmzljg", {0, 50, 370, 630}},
    {"FMZL2", "lb_shangxiabianju", {0, 688, 89, 25}},
    {"FMZL2", "ssb_shangxiabianju", {88, 688, 89, 25}},
    {"FMZL2", "lb_zuoyoubianju", {192, 688, 89, 25}},
    {"FMZL2", "ssb_zuoyoubianju", {280, 688, 89, 25}},
    {"FMZL2", "cbb_shujutushichk", {0, 720, 370, 32}},
    {"FMZL2", "cbt_Jstsfanhui", {40, 767, 100, 33}},
    {"FMZL2", "cbt_daochuPic", {224, 767, 100, 33}},
    {"FMZL2", "lb_shangxiabianju", {0, 688, any, any}},
    {"FMZL2", "lb_zuoyoubianju", {192, 688, any, any}},
    {"FMZL2", "cbt_Jstsfanhui", {40, 767, 100, 33}},
    // FMZL3
    {"FMZL3", "lb_Jisuantushi", {88, 2, 192, 33}},
    {"FMZL3", "Img_Fmzljg", {0, 50, 370, 694}},
    {"FMZL3", "lb_shangxiabianju", {0, 752, 89, 25}},
    {"FMZL3", "ssb_shangxiabianju", {88, 752, 89, 25}},
    {"FMZL3", "lb_zuoyoubianju", {192, 752, 89, 25}},
    {"FMZL3", "ssb_zuoyoubianju", {280, 752, 89, 25}},
    {"FMZL3", "cbb_shujutushichk", {0, 784, 370, 32}},
    {"FMZL3", "cbt_Jstsfanhui", {40, 831, 100, 33}},
    {"FMZL3", "cbt_daochuPic", {224, 831, 100, 33}},
    {"FMZL3", "tcb_meoFontSize", {40, 869, 278, 32}, {40, 867, 278, 32}, "at y 869 the bar would end below the 899-px window"},
    {"FMZL3", "meo_jisuanjieguo_Doc", {0, 40, 369, 782}},
    {"FMZL3", "meo_jisuanjieguo_Xls", {0, 40, 369, 782}},
    {"FMZL3", "cbt_chankaoshuju", {8, 384, 50, 24}},
    {"FMZL3", "cbt_edit", {68, 384, 50, 24}},
    {"FMZL3", "cbt_guochengshuju", {128, 384, 50, 24}},
    {"FMZL3", "cbt_fmzltushi", {188, 384, 50, 24}},
    {"FMZL3", "cbt_chanshudaoru", {248, 384, 50, 24}},
    {"FMZL3", "cbt_chanshudaochu", {308, 384, 50, 24}},
    {"FMZL3", "Grid0_Fumozhulichanshu", {any, 252, 353, 130}},
    {"FMZL3", "Grid1_Fumozhulijisuan", {any, 252, 353, 130}},
};

std::string Place(const Box& b) {
  auto n = [](int v) { return v == any ? QStringLiteral("_") : QString::number(v); };
  return QStringLiteral("(%1, %2) %3 x %4").arg(n(b.x), n(b.y), n(b.w), n(b.h)).toStdString();
}

// The control's rectangle with the numbers `b` leaves open taken from it.
Box AsGiven(const QRect& r, const Box& b) {
  auto pick = [](int given, int v) { return given == any ? any : v; };
  return {pick(b.x, r.x()), pick(b.y, r.y()), pick(b.w, r.width()), pick(b.h, r.height())};
}

TEST_P(ControlPlaces, EveryControlStandsWhereItsDesignPutsIt) {
  w = GetParam().open();
  w->show();
  ASSERT_EQ(w->size(), w->calculatorDeclaration().designSize);
  const QString first = QString::fromLatin1(GetParam().name).section(QLatin1Char(' '), 0, 0);
  auto expectPlaces = [&](const char* state) {
    for (const DesignPlace& p : kDesignPlaces) {
      if (first != QLatin1String(p.window)) continue;
      const QList<QWidget*> found = w->findChildren<QWidget*>(QLatin1String(p.control));
      EXPECT_FALSE(found.isEmpty()) << p.control << " is missing";
      const Box& want = p.why ? p.mended : p.design;
      for (const QWidget* c : found) {
        EXPECT_EQ(Place(AsGiven(c->geometry(), want)), Place(want))
            << p.control << ", " << state
            << (p.why ? QStringLiteral(" (designed %1: %2)").arg(QString::fromStdString(Place(p.design)), QString::fromUtf8(p.why)).toStdString()
                      : std::string());
      }
    }
  };
  expectPlaces("as opened");
  // The places hold once the layers are shown with their own buttons.
  ASSERT_NO_FATAL_FAILURE(Click(w.get(), "cbt_compute"));
  ASSERT_EQ(w->calculationCount(), 1) << dialogs.texts().join('|').toStdString();
  ASSERT_NO_FATAL_FAILURE(Click(w.get(), "cbt_View"));
  QWidget* book = w->findChild<QWidget*>(QStringLiteral("JieGuo_DocLayer"));
  ASSERT_TRUE(book && book->isVisible());
  expectPlaces("book, text page");
  ASSERT_NO_FATAL_FAILURE(Click(book, "cbt_PageBook"));
  expectPlaces("book, table page");
  ASSERT_NO_FATAL_FAILURE(Click(book, "cbt_Exit"));
  if (w->findChild<QPushButton*>(QStringLiteral("cbt_YouHua"))) {
    ASSERT_NO_FATAL_FAILURE(Click(w.get(), "cbt_YouHua"));
    expectPlaces("options layer");
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, ControlPlaces, ::testing::ValuesIn(conformance::Windows()),
                         [](const auto& info) { return conformance::TestName(info); });

// The Chongqing 2024 book, in both windows: the text page over the layer's
// whole width below the title, the table page 4 px in, each 483 × 839.
TEST(ChongqingBookPages, StandWhereTheDesignPutsThem) {
  platform::ScriptedDialogs dialogs;
  for (const char* name : {"CQZB1", "CQZB2"}) {
    SCOPED_TRACE(name);
    auto w = OpenShown(name);
    ASSERT_TRUE(w);
    ASSERT_NO_FATAL_FAILURE(Click(w.get(), "cbt_compute"));
    ASSERT_EQ(w->calculationCount(), 1) << dialogs.texts().join('|').toStdString();
    ASSERT_NO_FATAL_FAILURE(Click(w.get(), "cbt_View"));
    QWidget* book = w->findChild<QWidget*>(QStringLiteral("JieGuo_DocLayer"));
    ASSERT_TRUE(book && book->isVisible());
    EXPECT_EQ(Place(book->geometry()), "(0, 0) 491 x 1014");
    auto* text = book->findChild<QPlainTextEdit*>(QStringLiteral("meo_jisuanjieguo_DocNew"));
    auto* table = book->findChild<QPlainTextEdit*>(QStringLiteral("meo_jisuanjieguo_Xls"));
    ASSERT_TRUE(text && table);
    auto onLayer = [book](const QWidget* memo) { return QRect(memo->mapTo(book, QPoint(0, 0)), memo->size()); };
    EXPECT_TRUE(text->isVisible());
    EXPECT_FALSE(table->isVisible());
    EXPECT_EQ(Place(onLayer(text)), "(0, 56) 483 x 839");
    ASSERT_NO_FATAL_FAILURE(Click(book, "cbt_PageBook"));
    EXPECT_FALSE(text->isVisible());
    EXPECT_TRUE(table->isVisible());
    EXPECT_EQ(Place(onLayer(table)), "(4, 56) 483 x 839");
  }
}

// A calculator whose book place names its text page by a name it does not
// carry; named right, the same window opens.
bool g_misnamed = true;

class MisplacedWindow : public korvane::CalculatorWindow {
 public:
  static inline const QString kCaption = QStringLiteral("错位窗口");
  explicit MisplacedWindow(QWidget* parent = nullptr) : MisplacedWindow(korvane::PendingLayer(), parent) {}

 protected:
  void calculate() override {}
  korvane::BookEntry bookEntry(int, korvane::PrecisionMode, const QString&) override { return {}; }
  std::vector<korvane::SweepAxis> readSweepAxes() override { return {}; }
  int resultCount() const override { return 0; }
  bool evaluate(const std::uint32_t*, double*) override { return false; }
  void writeCombination(const std::uint32_t*) override {}
  ResultFileFrame resultFileFrame(const QString&, const QString&) override { return {}; }

 private:
  MisplacedWindow(QWidget* mainLayer, QWidget* parent) : CalculatorWindow(declaration(mainLayer), mainLayer, parent) {
    finishSetup();
  }
  // The main layer's controls the machinery reads, and the places.
  static korvane::CalculatorDeclaration declaration(QWidget* mainLayer) {
    for (const char* label : {"lb_shuoming", "img_Logo"}) (new QLabel(mainLayer))->setObjectName(QLatin1String(label));
    for (const char* button : {"cbt_compute", "cbt_View"}) {
      (new QPushButton(mainLayer))->setObjectName(QLatin1String(button));
    }
    (new QComboBox(mainLayer))->setObjectName(QStringLiteral("popbox_jingdu"));
    korvane::CalculatorDeclaration d;
    d.caption = kCaption;
    d.designSize = QSize(491, 1014);
    d.layerPlaces = {{QStringLiteral("cbt_PageBook"), QRect(458, 6, 21, 21)},
                     {g_misnamed ? QStringLiteral("meo_jisuanjieguo_Dok") : QStringLiteral("meo_jisuanjieguo_Doc"),
                      QRect(0, 56, 483, 839)}};
    return d;
  }
};

TEST(MisplacedControl, AWindowWhosePlaceNamesNoControlIsRefusedInWordsTheOthersStaying) {
  using Opening = platform::FormInstance<MisplacedWindow>;
  platform::ScriptedDialogs dialogs;
  // Another window with a calculation in its book.
  auto other = OpenShown("CQZB1");
  ASSERT_TRUE(other);
  ASSERT_NO_FATAL_FAILURE(Click(other.get(), "cbt_compute"));
  ASSERT_EQ(other->calculationCount(), 1);

  QWidget panel;
  auto* opener = new QPushButton(QStringLiteral("打开"), &panel);
  QObject::connect(opener, &QPushButton::clicked, platform::guard([] { Opening::Open(); }));
  panel.show();
  dialogs.clear();
  g_misnamed = true;
  QTest::mouseClick(opener, Qt::LeftButton);
  EXPECT_EQ(Opening::get(), nullptr);
  EXPECT_EQ(dialogs.texts().join(QLatin1Char('|')).toStdString(),
            "无法打开窗口“错位窗口”：找不到控件“meo_jisuanjieguo_Dok”，其他窗口及其数据保持不变");
  EXPECT_TRUE(other->isVisible());
  EXPECT_EQ(other->calculationCount(), 1);
  if (MisplacedWindow* opened = Opening::get()) {
    opened->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Named right, it opens, its page at the place.
  dialogs.clear();
  g_misnamed = false;
  QTest::mouseClick(opener, Qt::LeftButton);
  MisplacedWindow* opened = Opening::get();
  ASSERT_NE(opened, nullptr) << dialogs.texts().join('|').toStdString();
  EXPECT_TRUE(dialogs.texts().isEmpty());
  const auto* page = opened->findChild<QPlainTextEdit*>(QStringLiteral("meo_jisuanjieguo_Doc"));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Place(page->geometry()), "(0, 56) 483 x 839");
  opened->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

