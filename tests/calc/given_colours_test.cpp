// Every colour the window definitions give a named control, read from the
// pixels the control is painted with: one row per window, control and colour.
// A control on a screen not shown paints as it will once shown; the result
// edits are read after a calculation, where their colour never changes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "app/about_window.h"
#include "app/main_window.h"
#include "calc/chongqing2014/selector_window.h"
#include "calc/chongqing2024/selector_window.h"
#include "calc/common/about_windows.h"
#include "calc/conformance_windows.h"
#include "calc/guizhou/selector_window.h"
#include "calc/jgj94_2008/selector_window.h"
#include "friction/selector_window.h"
#include "painted_colour.h"
#include "platform/dialogs.h"
#include "platform/form_instance.h"
#include "tools/interpolation/interpolation_window.h"

namespace {

constexpr QRgb kBlueViolet = 0xFF8A2BE2, kBlue = 0xFF0000FF, kRed = 0xFFFF0000, kGreen = 0xFF008000,
               kDarkGreen = 0xFF006400, kOrangeRed = 0xFFFF4500, kBrown = 0xFFA52A2A, kWhite = 0xFFFFFFFF,
               kBlack = 0xFF000000, kGold = 0xFFFFD700, kMidnightBlue = 0xFF191970, kDarkBlue = 0xFF00008B,
               kGrey = 0xFF808080;

struct Given {
  const char* control;
  QRgb colour;
  // Clicked first: the control shows its colour once it shows a result.
  const char* after = nullptr;
};
using Rows = QList<Given>;

struct Window {
  const char* name;
  std::function<std::unique_ptr<QWidget>()> open;
  Rows rows;
};

void PrintTo(const Window& w, std::ostream* os) { *os << w.name; }

// A calculator window as the conformance table opens it.
std::function<std::unique_ptr<QWidget>()> Calculator(const char* name) {
  return [name]() -> std::unique_ptr<QWidget> {
    for (const conformance::Window& w : conformance::Windows()) {
      if (qstrcmp(w.name, name) == 0) return w.open();
    }
    return nullptr;
  };
}

template <class W>
std::unique_ptr<QWidget> Make() {
  return std::make_unique<W>();
}

// The frame every calculator shares: its title, the book screen's title and,
// with an optimisation screen, that screen's title and the ★ that opens it.
Rows Frame(bool optimisation = true) {
  Rows rows = {{"lb_cxm", kBlueViolet}, {"lb_jisuanjieguo", kBlue}};
  if (optimisation) rows += Rows{{"lb_youhuabiaoti", kBlueViolet}, {"cbt_YouHua", kRed}};
  return rows;
}

// The titles of the soil side resistance and down-drag screens.
const Rows kLayerScreens = {{"lb_ZMZLbiaoti", kBlueViolet}, {"lb_FMZLbiaoti", kBlueViolet}};
// The friction windows' reference and chart screens.
const Rows kFrictionScreens = {{"lb_chankaoshuju", kBlue}, {"lb_Jisuantushi", kBlue}};
// The load limits of the Chongqing windows.
const Rows kLoadLimits = {{"lb_Nkxianzhi", kOrangeRed}, {"lb_Nxianzhi", kOrangeRed}};

Rows Each(std::initializer_list<const char*> controls, QRgb colour, const char* after = nullptr) {
  Rows rows;
  for (const char* c : controls) rows << Given{c, colour, after};
  return rows;
}

// Result edits whose colour never changes, read once a calculation wrote them.
Rows Results(std::initializer_list<const char*> edits) { return Each(edits, kGreen, "cbt_compute"); }

// The About windows' title and links; the organisation line rests black.
Rows About() {
  return {{"lb_mokuaiming", kBlue}, {"lb_wangzhi", kBlue}, {"lb_lianxiUr", kBlue}, {"lb_danwei", kBlack}};
}

const QList<Window>& Windows() {
  static const QList<Window> windows = {
      {"GBZJ1", Calculator("GBZJ1"), Frame()},
      {"GBZJ1_1", Calculator("GBZJ1_1"), Frame() + kLayerScreens},
      {"GBZJ2", Calculator("GBZJ2"), Frame() + Rows{{"lb_raZW", kBlue}}},
      {"GBZJ3", Calculator("GBZJ3"), Frame() + Rows{{"ckb_chaoguifan", kRed}, {"lb_RaZW", kBlue}}},
      {"GBJC1", Calculator("GBJC1"), Frame()},
      {"GBKC1", Calculator("GBKC1"), Frame()},
      {"GBZG94", Calculator("GBZG94"),
       Frame() + Results({"edt_kesais", "edt_kesaip", "edt_Qrs", "edt_Qrp", "edt_Qrk", "edt_ra"})},
      {"GQJC1", Calculator("GQJC1"), Frame()},
      {"TQJC1", Calculator("TQJC1"), Frame()},
      {"GKZJ1", Calculator("GKZJ1"),
       Frame() + Results({"edt_kesais", "edt_kesaip", "edt_Qrs", "edt_Qrp", "edt_Qrk", "edt_ra"})},
      {"CQZB1", Calculator("CQZB1"), Frame() + kLayerScreens + kLoadLimits + Rows{{"lb_NxianzhiBi", kOrangeRed}}},
      {"CQZB2", Calculator("CQZB2"),
       Frame() + kLayerScreens + kLoadLimits +
           Rows{{"lb_NxianzhiBi", kOrangeRed}, {"ckb_kesai_zhxsf_Kv_chazhi", kDarkGreen}}},
      {"CQZJ1", Calculator("CQZJ1"), Frame()},
      {"CQZJ2", Calculator("CQZJ2"), Frame() + kLayerScreens + kLoadLimits},
      {"CQJC1", Calculator("CQJC1"), Frame(false) + Results({"edt_kesair", "edt_ra", "edt_rc"})},
      {"GZJC1", Calculator("GZJC1"), Frame(false) + Results({"edt_kesair", "edt_ra", "edt_rc"})},
      {"GDJC1", Calculator("GDJC1"), Frame()},
      {"GZZJ1", Calculator("GZZJ1"), Frame()},
      {"GZZJ2", Calculator("GZZJ2"), Frame()},
      {"GZZJ3", Calculator("GZZJ3"), Frame()},
      {"FMZL1", Calculator("FMZL1"), Frame() + kFrictionScreens},
      {"FMZL2", Calculator("FMZL2"), Frame() + kFrictionScreens},
      {"FMZL3", Calculator("FMZL3"), Frame() + kFrictionScreens},
      {"CopyRight", Make<TKRV_FRM_CopyRight>, About() + Rows{{"lb_yingshi", kBlue}}},
      {"CZL_CopyRight", Make<TKRV_CZL_FRM_CopyRight>, About()},
      {"FMZL_CopyRight", Make<TKRV_FMZL_FRM_CopyRight>, About()},
      {"GBZJ0", Make<TKRV_FRM_GBZJ0>,
       Each({"lb_guifan"}, kWhite) + Each({"cbt_Gongshi1", "cbt_Gongshi1_1"}, kDarkGreen) +
           Each({"cbt_Gongshi2"}, kBlue) + Each({"cbt_Gongshi3"}, kRed)},
      {"CQZB0", Make<TKRV_FRM_CQZB0>,
       {{"lb_guifanming", kWhite}, {"cbt_shuxiangchengzaili_biaozhun", kDarkGreen}, {"cbt_shuxiangchengzaili_tuozhan", kRed}}},
      {"CQZJ0", Make<TKRV_FRM_CQZJ0>, {{"lb_guifanming", kWhite}, {"cbt_Gongshi1", kDarkGreen}, {"cbt_Gongshi2", kBlue}}},
      {"GZZJ0", Make<TKRV_FRM_GZZJ0>,
       Each({"lb_guifan"}, kWhite) + Each({"cbt_Gongshi1"}, kDarkGreen) + Each({"cbt_Gongshi2"}, kBlue) +
           Each({"cbt_Gongshi3"}, kRed) + Each({"cbt_guanbi"}, kBlack)},
      // The fourth formula's button is hidden, in its colour.
      {"FMZL0", Make<TKRV_FRM_FMZL0>,
       Each({"lb_guifan"}, kWhite) + Each({"cbt_Gongshi1_DZRG", "cbt_Gongshi2_DZZD"}, kDarkGreen) +
           Each({"cbt_Gongshi3_QZGF"}, kBlue) + Each({"cbt_Gongshi4_QZYJ"}, kRed)},
      {"TKRV_FRM", Make<TKRV_FRM>,
       Each({"lb_ProgName"}, kGold) + Each({"bt_HY", "bt_DB", "bt_FZ", "bt_GJ", "bt_chengxujianjie"}, kMidnightBlue) +
           Each({"lb_ProgVer", "Lab10_shuyu", "Lab11_KRVdingyi", "Lab20_gongneng", "Lab21_gongnengmiaoshu",
                 "Lab30_chaozuo", "Lab31_chaozuomiaoshu", "Label10_liucheng", "Label20_gongneng", "Label30_shuoming"},
                kWhite) +
           Each({"Lab40_shengming", "Lab41_chaozuomiaoshu"}, kBlue) +
           Each({"Label1", "Lab50_jinshi", "Lab51_jinshimiaoshu"}, kRed) +
           Each({"Label10_liuchengTXT", "Label20_gongnengTXT", "Label30_shuomingTXT", "cbt_JS_TXT"}, kDarkBlue) +
           Each({"lb_About1", "lb_About4", "bt_jishutiaojian", "bt_shiyongshuoming", "bt_LiShiGuiJi", "cbt_JG_TXT",
                 "cbt_BQ_TXT"},
                kGrey)},
      // The brown coordinates and blue table values as given; the green results once computed.
      {"TChaZhi", Make<TChaZhi_FRM>,
       Each({"edt_X1Y0", "edt_X2Y0", "edt_XiY0", "edt_X0Y1", "edt_X0Y2", "edt_X0Yi"}, kBrown) +
           Each({"edt_X1Y1", "edt_X2Y1", "edt_X1Y2", "edt_X2Y2"}, kBlue) +
           Each({"Lb_Jieguo", "edt_XiY1", "edt_XiY2", "edt_X1Yi", "edt_X2Yi", "edt_XiYi"}, kGreen, "cbt_compute")},
  };
  return windows;
}

class GivenColours : public ::testing::TestWithParam<Window> {
 protected:
  void TearDown() override {
    // Windows the main window or a selector opened die with the test.
    delete platform::FormInstance<TKRV_FRM_CopyRight>::get();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  platform::ScriptedDialogs dialogs;
};

TEST_P(GivenColours, ArePainted) {
  const auto window = GetParam().open();
  ASSERT_NE(window, nullptr);
  window->show();
  QStringList wrong;
  for (const Given& row : GetParam().rows) {
    const QString name = QLatin1String(row.control);
    if (row.after) {
      auto* button = window->findChild<QPushButton*>(QLatin1String(row.after));
      ASSERT_NE(button, nullptr) << row.after;
      if (button->isVisible() && button->isEnabled()) QTest::mouseClick(button, Qt::LeftButton);
    }
    auto* control = window->findChild<QWidget*>(name);
    if (!control) {
      wrong << name + QStringLiteral(": no such control");
      continue;
    }
    const QColor painted = PaintedTextColour(control);
    if (painted != QColor::fromRgba(row.colour)) {
      wrong << QStringLiteral("%1: painted %2, given %3")
                   .arg(name, painted.isValid() ? painted.name(QColor::HexArgb) : QStringLiteral("nothing"),
                        QColor::fromRgba(row.colour).name(QColor::HexArgb));
    }
  }
  EXPECT_EQ(wrong.join(QLatin1Char('\n')).toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, GivenColours, ::testing::ValuesIn(Windows()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
