// A window's font size is one quantity: that many pixels of the design space,
// whatever control shows it. Every window, at its defaults, paints its titles,
// results and the other controls its design sizes at exactly those pixels.

#include <gtest/gtest.h>

#include <QDir>
#include <QFontInfo>
#include <QHash>
#include <QWidget>
#include <functional>
#include <memory>

#include "calc/chongqing2014/selector_window.h"
#include "calc/chongqing2024/selector_window.h"
#include "calc/conformance_windows.h"
#include "calc/guizhou/selector_window.h"
#include "calc/jgj94_2008/selector_window.h"
#include "friction/selector_window.h"
#include "platform/dialogs.h"
#include "platform/scaled_layer.h"
#include "tools/interpolation/interpolation_window.h"

namespace {

using conformance::Window;

struct Size {
  const char* control;
  int pixels;
};
using Sizes = QList<Size>;

Sizes Each(std::initializer_list<const char*> controls, int pixels) {
  Sizes out;
  for (const char* c : controls) out << Size{c, pixels};
  return out;
}

// The screen titles of a calculator: main layer, book and optimisation.
const Sizes kTitles = Each({"lb_cxm", "lb_jisuanjieguo", "lb_youhuabiaoti"}, 24);
// The small red star that opens the optimisation screen.
const Sizes kStar = {{"cbt_YouHua", 14}};
// Result edits.
Sizes Results(std::initializer_list<const char*> edits) { return Each(edits, 18); }

// The soil side resistance and down-drag screens: titles, and the reference
// tables' captions, grids and notes.
const Sizes kLayerScreenReference = Each({"lb_Zmzlzbiao", "Grid2_Zhengmozhulizhibiao", "lb_Zmzlzsm", "lb_fmzlxsbiao",
                                          "Grid2_Fumozhulixishubiao", "lb_fmzlxssm"},
                                         10);

// The friction windows: their titles, results, reference screen and chart screen.
Sizes Friction(std::initializer_list<const char*> results) {
  return kTitles + Results(results) + Each({"lb_chankaoshuju", "lb_Jisuantushi"}, 24) +
         Each({"lb_fmzlxsbiao", "lb_fmzlzxdbiao"}, 14) +
         Each({"Grid2_Fumozhulixishubiao", "lb_fmzlxssm", "Grid3_Fumozhulizhongxingdian", "lb_fmzlzxdsm"}, 10);
}

// Every calculator by the name of its window class, as the conformance table
// names its states ("GBZJ3 ellipse" is GBZJ3).
const QHash<QString, Sizes>& CalculatorSizes() {
  static const QHash<QString, Sizes> sizes = {
      {"GBZJ1", kTitles + kStar + Results({"edt_kesair", "edt_ra", "edt_rc"})},
      {"GBZJ1_1", kTitles + kStar +
                      Results({"edt_kesair", "edt_ra", "edt_Qgn", "edt_Rajin", "edt_RajinPercent", "edt_rc"}) +
                      Sizes{{"ckb_fumozhuli", 16}, {"ckb_zhengmozhuli", 14}} + kLayerScreenReference},
      {"GBZJ2",
       kTitles + kStar +
           Results({"edt_kesais", "edt_kesaip", "edt_Qrs", "edt_Qrp", "edt_Qrk", "edt_ra", "edt_raZW", "edt_rc"})},
      // 22 drawn at 0.8: 17.6, the nearest whole pixel.
      {"GBZJ3", kTitles + kStar +
                    Results({"edt_ddeq", "edt_ra", "edt_percent", "edt_RaZW", "edt_Rc", "edt_Quk", "edt_kersair"})},
      {"GBJC1", kTitles + kStar + Results({"edt_Psair", "edt_qpaSC", "edt_ra"})},
      {"GBKC1", kTitles + kStar + Results({"edt_Quk", "edt_ra", "edt_percent"})},
      {"GBZG94", kTitles + kStar + Results({"edt_kesais", "edt_kesaip", "edt_Qrs", "edt_Qrp", "edt_Qrk", "edt_ra"})},
      {"GQJC1", kTitles + kStar + Results({"edt_ra", "edt_percent"})},
      {"TQJC1", kTitles + kStar + Results({"edt_ra", "edt_Pr", "edt_percent"})},
      {"GKZJ1", kTitles + kStar + Results({"edt_kesais", "edt_kesaip", "edt_Qrs", "edt_Qrp", "edt_Qrk", "edt_ra"})},
      {"CQZB1",
       kTitles + kStar + Sizes{{"lb_ZMZLbiaoti", 24}} +
           Results({"edt_kesair", "edt_ra", "edt_Qgn", "edt_rc", "edt_Nkxianzhi", "edt_Nxianzhi", "edt_NxianzhiBi"}) +
           Sizes{{"ckb_djtjxs", 16}, {"ckb_fumozhuli", 16}, {"ckb_zhengmozhuli", 14}}},
      {"CQZB2",
       kTitles + kStar +
           Results({"edt_kesair", "edt_ra", "edt_Qgn", "edt_rc", "edt_Nkxianzhi", "edt_Nxianzhi", "edt_NxianzhiBi"}) +
           Each({"ckb_kesai_zhxsf_Kv_chazhi", "ckb_alfa_jyxsf_Kv_chazhi", "ckb_beta_jyxsf_Kv_chazhi",
                 "ckb_kesai_fjxsf_frk_chazhi", "ckb_beta_jyxsf_frk_chazhi"},
                16)},
      {"CQZJ1", kTitles + kStar + Results({"edt_kesair", "edt_ra", "edt_rc"})},
      {"CQZJ2", kTitles + Results({"edt_kesair", "edt_ra", "edt_rc", "edt_Qgn", "edt_Nkxianzhi", "edt_Nxianzhi"}) +
                    Each({"lb_ZMZLbiaoti", "lb_FMZLbiaoti"}, 24) + kLayerScreenReference},
      {"CQJC1", Each({"lb_cxm", "lb_jisuanjieguo"}, 24) + Results({"edt_kesair", "edt_ra", "edt_rc"})},
      {"GZJC1", Each({"lb_cxm", "lb_jisuanjieguo"}, 24) + Results({"edt_kesair", "edt_ra", "edt_rc"})},
      {"GDJC1", kTitles + kStar + Results({"edt_ra", "edt_percent", "edt_Quk"})},
      {"GZZJ1", kTitles + Results({"edt_ddeq", "edt_sjbeq", "edt_kesair", "edt_ra", "edt_rc"})},
      {"GZZJ2", kTitles + kStar + Results({"edt_Quk", "edt_ra", "edt_percent"})},
      {"GZZJ3", kTitles + kStar + Results({"edt_ddeq", "edt_sjbeq", "edt_kesair", "edt_ra", "edt_rc"})},
      {"FMZL1", Friction({"edt_ln", "edt_Zhangceyinglipingjun", "edt_Qgn"})},
      {"FMZL2", Friction({"edt_ln", "edt_Zhangceyinglipingjun", "edt_Qgn"})},
      {"FMZL3", Friction({"edt_ln", "edt_Zhangceyinglipingjun", "edt_Yitan", "edt_Qgn"})},
  };
  return sizes;
}

// Each control of `sizes` in `window` not painted at its size, shown as the
// user first sees it.
QStringList OffSize(QWidget* window, const Sizes& sizes) {
  window->show();
  window->grab();  // painted: a text that fits is never shrunk
  QStringList faults;
  for (const Size& s : sizes) {
    const QWidget* c = window->findChild<QWidget*>(QLatin1String(s.control));
    if (!c) {
      faults << QStringLiteral("%1: no such control").arg(QLatin1String(s.control));
    } else if (const int painted = QFontInfo(c->font()).pixelSize(); painted != s.pixels) {
      faults << QStringLiteral("%1: %2 px, not %3").arg(QLatin1String(s.control)).arg(painted).arg(s.pixels);
    }
  }
  return faults;
}

class FontSizes : public ::testing::TestWithParam<Window> {
 protected:
  platform::ScriptedDialogs dialogs;
};

TEST_P(FontSizes, AreDesignPixels) {
  const QString window = QString::fromLatin1(GetParam().name).section(QLatin1Char(' '), 0, 0);
  ASSERT_TRUE(CalculatorSizes().contains(window)) << "a window of the table without its sizes";
  const auto w = GetParam().open();
  EXPECT_EQ(OffSize(w.get(), CalculatorSizes()[window]).join(QLatin1Char('\n')).toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, FontSizes, ::testing::ValuesIn(conformance::Windows()), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
});

// The layer reads a size a form gives in points, one set in pixels and one
// inherited alike, as design pixels, and scales them all with the window; a
// size the program gives later is kept through a rescale too.
TEST(FontSizes, TheLayerReadsEverySizeAsDesignPixels) {
  QWidget root;
  root.resize(100, 100);
  root.show();
  QWidget group(&root);
  QFont declared = group.font();
  declared.setPointSize(16);  // as a form declares it
  group.setFont(declared);
  QWidget inner(&group);
  QWidget coded(&root);
  QFont pixels = coded.font();
  pixels.setPixelSize(10);
  coded.setFont(pixels);
  QWidget later(&root);
  platform::ScaledLayer::Attach(&root, QSize(100, 100));
  platform::ScaledLayer::SetFontSize(&later, 24);
  const auto px = [](const QWidget& w) { return QFontInfo(w.font()).pixelSize(); };
  EXPECT_EQ(px(group), 16);
  EXPECT_EQ(px(inner), 16);
  EXPECT_EQ(px(coded), 10);
  EXPECT_EQ(px(later), 24);
  root.resize(200, 300);  // the smaller factor, 2
  EXPECT_EQ(px(group), 32);
  EXPECT_EQ(px(inner), 32);
  EXPECT_EQ(px(coded), 20);
  EXPECT_EQ(px(later), 48);
}

struct Other {
  const char* name;
  std::function<std::unique_ptr<QWidget>()> open;
  Sizes sizes;
};

template <class W>
std::unique_ptr<QWidget> Make() {
  return std::make_unique<W>();
}

// The windows outside the calculators: the selectors and the interpolation tool.
TEST(FontSizes, OtherWindowsAreDesignPixels) {
  platform::ScriptedDialogs dialogs;
  const QList<Other> windows = {
      {"GBZJ0", Make<TKRV_FRM_GBZJ0>,
       Sizes{{"lb_guifan", 24}, {"cbt_guanbi", 24}} +
           Each({"cbt_Gongshi1", "cbt_Gongshi1_1", "cbt_Gongshi2", "cbt_Gongshi3"}, 16)},
      {"CQZB0",
       Make<TKRV_FRM_CQZB0>,
       {{"lb_guifanming", 24},
        {"cbt_shuxiangchengzaili_biaozhun", 18},
        {"cbt_shuxiangchengzaili_tuozhan", 18},
        {"cbt_tuichu", 20}}},
      {"CQZJ0",
       Make<TKRV_FRM_CQZJ0>,
       {{"lb_guifanming", 24}, {"cbt_Gongshi1", 18}, {"cbt_Gongshi2", 18}, {"cbt_guanbi", 20}}},
      {"GZZJ0", Make<TKRV_FRM_GZZJ0>,
       Sizes{{"lb_guifan", 24}, {"cbt_guanbi", 24}} + Each({"cbt_Gongshi1", "cbt_Gongshi2", "cbt_Gongshi3"}, 16)},
      {"FMZL0", Make<TKRV_FRM_FMZL0>,
       Sizes{{"lb_guifan", 24}, {"cbt_guanbi", 24}} +
           Each({"cbt_Gongshi1_DZRG", "cbt_Gongshi2_DZZD", "cbt_Gongshi3_QZGF", "cbt_Gongshi4_QZYJ"}, 16)},
      {"TChaZhi", Make<TChaZhi_FRM>,
       Each({"Lb_Biaoti", "Lb_Jieguo"}, 28) +
           Each({"Lb_X0", "Lb_X1", "Lb_X2", "Lb_Xi", "Lb_Y0", "Lb_Y1", "Lb_Y2", "Lb_Yi"}, 14) +
           Each({"gbp_chazhineixing", "gpb_jingdu", "spb_Brown", "spb_Blue", "spb_Green"}, 16) +
           Each({"rd_Yiwei_x", "rd_Yiwei_y", "rd_erwei_xy", "cbt_compute", "cbt_View", "cbt_Close", "cbt_Save",
                 "cbt_fanhui"},
                18)},
  };
  for (const Other& o : windows) {
    const auto w = o.open();
    EXPECT_EQ(OffSize(w.get(), o.sizes).join(QLatin1Char('\n')).toStdString(), "") << o.name;
    // KORVANE_GRAB_DIR keeps a picture of each window, to look at.
    if (const QString dir = qEnvironmentVariable("KORVANE_GRAB_DIR"); !dir.isEmpty()) {
      QDir().mkpath(dir);
      w->grab().save(QStringLiteral("%1/%2.png").arg(dir, QLatin1String(o.name)));
    }
  }
}

}  // namespace
