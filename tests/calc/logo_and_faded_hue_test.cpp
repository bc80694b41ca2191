// What the user sees at the foot of every window and in its disabled
// coloured controls, read from the painted window: the logo strip's pink
// radial gradient around a picture, and a disabled control that keeps its
// hue, faded, where the toolkit would paint grey.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "calc/conformance_windows.h"
#include "painted_colour.h"
#include "platform/dialogs.h"
#include "tools/interpolation/interpolation_window.h"
#include "activation.h"

namespace {

QLabel* Strip(QWidget* window) {
  for (const char* name : {"img_Logo", "img_logo"}) {
    if (auto* strip = window->findChild<QLabel*>(QLatin1String(name))) return strip;
  }
  return nullptr;
}

// Pink #F5BDBD at the strip's centre, white at its edges: on the middle row,
// a fraction t of the way out to a side edge, the colour is
// (245 + 10t, 189 + 66t, 189 + 66t). Read within a unit of these, a centre
// colour a few units off shows (at t 0.6 a centre 3 off is 1.2 off).
constexpr double kFractions[] = {0.6, 0.8};
constexpr double kTolerance = 1.0;

// The strip as the window paints it, read from the window's picture.
void ExpectLogoStrip(QWidget* window) {
  QLabel* strip = Strip(window);
  ASSERT_NE(strip, nullptr);
  ASSERT_TRUE(strip->isVisible());
  const QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRect place(strip->mapTo(window, QPoint()), strip->size());
  const QRect seen = place & window->rect();
  const double cx = place.x() + place.width() / 2.0, halfWidth = place.width() / 2.0;
  const int y = place.y() + place.height() / 2;
  for (const double t : kFractions) {
    for (int side : {-1, 1}) {
      const QColor c = image.pixelColor(int(cx + side * t * halfWidth), y);
      EXPECT_NEAR(c.red(), 245 + 10 * t, kTolerance) << "t " << t * side;
      EXPECT_NEAR(c.green(), 189 + 66 * t, kTolerance) << "t " << t * side;
      EXPECT_NEAR(c.blue(), 189 + 66 * t, kTolerance) << "t " << t * side;
    }
  }
  for (const QPoint corner : {seen.topLeft(), seen.topRight(), seen.bottomLeft(), seen.bottomRight()}) {
    const QColor c = image.pixelColor(corner);
    EXPECT_GE(std::min({c.red(), c.green(), c.blue()}), 250) << "corner " << corner.x() << "," << corner.y();
  }
  // The picture: ink bluer than any shade of pink to white, in the middle third.
  int ink = 0;
  for (int x = place.x() + place.width() / 3; x < place.x() + 2 * place.width() / 3; ++x) {
    for (int yy = seen.top(); yy <= seen.bottom(); ++yy) {
      const QColor c = image.pixelColor(x, yy);
      if (c.blue() - c.red() > 80) ++ink;
    }
  }
  EXPECT_GT(ink, 50) << "no picture on the strip";
}

// One state of each window: the strip is the window's, not the state's.
QList<conformance::Window> EveryWindow() {
  QList<conformance::Window> windows;
  for (const conformance::Window& w : conformance::Windows()) {
    if (!QLatin1String(w.name).contains(QLatin1Char(' '))) windows << w;
  }
  return windows;
}

class LogoStrip : public ::testing::TestWithParam<conformance::Window> {};

TEST_P(LogoStrip, IsAPictureOnAPinkRadialGradient) {
  platform::ScriptedDialogs dialogs;
  const auto w = GetParam().open();
  ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
  ExpectLogoStrip(w.get());
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, LogoStrip, ::testing::ValuesIn(EveryWindow()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LogoStripOfTheInterpolationTool, IsThatOfTheCalculators) {
  TChaZhi_FRM w;
  ASSERT_NO_FATAL_FAILURE(Activate(&w));
  ExpectLogoStrip(&w);
}

// A control its window colours that starts disabled, and the buttons the user
// clicks to enable it.
struct Coloured {
  const char* window;
  std::function<std::unique_ptr<korvane::CalculatorWindow>()> open;
  const char* control;
  QColor hue;
  QStringList enabledBy;
};

void PrintTo(const Coloured& c, std::ostream* os) { *os << c.window << " " << c.control; }

const QColor kRed(255, 0, 0), kDarkGreen(0, 100, 0), kDarkRed(139, 0, 0);

const Coloured kColoured[] = {
    {"GBZJ3", conformance::Open<TKRV_FRM_GBZJ3>(), "ckb_duanzhuzhejian", kRed, {"ckb_chaoguifan"}},
    {"GBZJ3", conformance::Open<TKRV_FRM_GBZJ3>(), "cbe_duanzhuzhejian", kRed, {"ckb_chaoguifan", "ckb_duanzhuzhejian"}},
    {"CQZB2", conformance::Open<TKRV_FRM_CQZB2>(), "ckb_kesai_fjxsf_frk_chazhi", kDarkGreen, {"rdb_fengjie"}},
    {"CQZB2", conformance::Open<TKRV_FRM_CQZB2>(), "ckb_beta_jyxsf_Kv_chazhi", kDarkRed, {"rdb_fuk"}},
};

// A click on a check or radio button's indicator.
void ClickIndicator(QAbstractButton* b) {
  QStyleOptionButton o;
  o.initFrom(b);
  const auto element = b->inherits("QCheckBox") ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator;
  QTest::mouseClick(b, Qt::LeftButton, {}, b->style()->subElementRect(element, &o, b).center());
}

class DisabledControl : public ::testing::TestWithParam<Coloured> {};

// Disabled, the text is the control's hue, lighter and still coloured (the
// toolkit's grey has no hue); enabled, it is the hue itself.
TEST_P(DisabledControl, KeepsItsHueFaded) {
  const Coloured& c = GetParam();
  platform::ScriptedDialogs dialogs;
  const auto w = c.open();
  ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
  auto* control = w->findChild<QWidget*>(QLatin1String(c.control));
  ASSERT_NE(control, nullptr);
  ASSERT_FALSE(control->isEnabled());
  const QColor disabled = PaintedTextColour(control);
  ASSERT_TRUE(disabled.isValid());
  EXPECT_NEAR(disabled.hsvHue(), c.hue.hsvHue(), 10) << disabled.name().toStdString();
  EXPECT_GE(disabled.hsvSaturationF(), 0.2) << disabled.name().toStdString();
  EXPECT_GT(disabled.lightness(), c.hue.lightness() + 30) << disabled.name().toStdString();

  for (const QString& name : c.enabledBy) ClickIndicator(w->findChild<QAbstractButton*>(name));
  ASSERT_TRUE(control->isEnabled());
  const QColor enabled = PaintedTextColour(control);
  EXPECT_EQ(enabled, c.hue);
  EXPECT_NE(enabled, disabled);
}

INSTANTIATE_TEST_SUITE_P(PartColours, DisabledControl, ::testing::ValuesIn(kColoured),
                         [](const auto& info) { return std::string(info.param.window) + "_" + info.param.control; });

}  // namespace
