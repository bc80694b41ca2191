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

Rows Results(std::initializer_list<const char*> edits) {
  Rows rows;
  for (const char* e : edits) rows << Given{e, kGreen, "cbt_compute"};
  return rows;
}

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
       {{"lb_guifan", kWhite},
        {"cbt_Gongshi1", kDarkGreen},
        {"cbt_Gongshi1_1", kDarkGreen},
        {"cbt_Gongshi2", kBlue},
        {"cbt_Gongshi3", kRed}}},
      {"CQZB0", Make<TKRV_FRM_CQZB0>,
       {{"lb_guifanming", kWhite}, {"cbt_shuxiangchengzaili_biaozhun", kDarkGreen}, {"cbt_shuxiangchengzaili_tuozhan", kRed}}},
      {"CQZJ0", Make<TKRV_FRM_CQZJ0>, {{"lb_guifanming", kWhite}, {"cbt_Gongshi1", kDarkGreen}, {"cbt_Gongshi2", kBlue}}},
      {"GZZJ0", Make<TKRV_FRM_GZZJ0>,
       {{"lb_guifan", kWhite},
        {"cbt_Gongshi1", kDarkGreen},
        {"cbt_Gongshi2", kBlue},
        {"cbt_Gongshi3", kRed},
        {"cbt_guanbi", kBlack}}},
      {"FMZL0", Make<TKRV_FRM_FMZL0>,
       {{"lb_guifan", kWhite},
        {"cbt_Gongshi1_DZRG", kDarkGreen},
        {"cbt_Gongshi2_DZZD", kDarkGreen},
        {"cbt_Gongshi3_QZGF", kBlue},
        {"cbt_Gongshi4_QZYJ", kRed}}},
      {"TKRV_FRM", Make<TKRV_FRM>,
       {{"lb_ProgName", kGold},
        {"lb_ProgVer", kWhite},
        {"bt_HY", kMidnightBlue},
        {"bt_DB", kMidnightBlue},
        {"bt_FZ", kMidnightBlue},
        {"bt_GJ", kMidnightBlue},
        {"Label1", kRed},
        {"lb_About1", kGrey},
        {"lb_About4", kGrey},
        {"bt_chengxujianjie", kMidnightBlue},
        {"bt_jishutiaojian", kGrey},
        {"bt_shiyongshuoming", kGrey},
        {"bt_LiShiGuiJi", kGrey},
        {"Lab10_shuyu", kWhite},
        {"Lab11_KRVdingyi", kWhite},
        {"Lab20_gongneng", kWhite},
        {"Lab21_gongnengmiaoshu", kWhite},
        {"Lab30_chaozuo", kWhite},
        {"Lab31_chaozuomiaoshu", kWhite},
        {"Lab40_shengming", kBlue},
        {"Lab41_chaozuomiaoshu", kBlue},
        {"Lab50_jinshi", kRed},
        {"Lab51_jinshimiaoshu", kRed},
        {"Label10_liucheng", kWhite},
        {"Label20_gongneng", kWhite},
        {"Label30_shuoming", kWhite},
        {"Label10_liuchengTXT", kDarkBlue},
        {"Label20_gongnengTXT", kDarkBlue},
        {"Label30_shuomingTXT", kDarkBlue},
        {"cbt_JS_TXT", kDarkBlue},
        {"cbt_JG_TXT", kGrey},
        {"cbt_BQ_TXT", kGrey}}},
      {"TChaZhi", Make<TChaZhi_FRM>,
       {{"edt_X1Y0", kBrown},
        {"edt_X2Y0", kBrown},
        {"edt_XiY0", kBrown},
        {"edt_X0Y1", kBrown},
        {"edt_X0Y2", kBrown},
        {"edt_X0Yi", kBrown},
        {"edt_X1Y1", kBlue},
        {"edt_X2Y1", kBlue},
        {"edt_X1Y2", kBlue},
        {"edt_X2Y2", kBlue},
        {"Lb_Jieguo", kGreen, "cbt_compute"},
        {"edt_XiY1", kGreen, "cbt_compute"},
        {"edt_XiY2", kGreen, "cbt_compute"},
        {"edt_X1Yi", kGreen, "cbt_compute"},
        {"edt_X2Yi", kGreen, "cbt_compute"},
        {"edt_XiYi", kGreen, "cbt_compute"}}},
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
