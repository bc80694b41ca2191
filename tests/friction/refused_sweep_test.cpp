// A group sweep whose rows give no pile that computes (spacings not beyond
// every swept d) writes no row: the main layer, its charts and the earlier
// rows stay as they were, and the status line names the pile and its reason.

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "activation.h"
#include "calc/left_shown.h"
#include "calc/user_hand.h"
#include "friction/chart_screen.h"
#include "friction/group_window.h"
#include "painted_colour.h"
#include "platform/memory_edge.h"

namespace {

using korvane::test::Hand;

TEST(FrictionRefusedSweep, SpacingsNoSweptPileTakesChangeNothingAndNameThePile) {
  Hand h;
  auto* group = new TKRV_FRM_FMZL3;
  h.w.reset(group);
  h.w->show();
  ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
  auto click = [&h](const char* button) {
    auto* b = h.find<QPushButton>(QLatin1String(button));
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << button;
    QTest::mouseClick(b, Qt::LeftButton);
  };
  auto status = [&h] { return h.find<QLabel>(QStringLiteral("lb_YHxingxi")); };

  // The default sweep: 1 category × d 1000, 2000 × sax 2.0d, 3.0d × say the
  // same × p 10, 15 × bottom -15, -20 × Ew -2, -3 = 2^6 = 64 rows; the main
  // layer is left with the last pile, computed again there for its charts.
  ASSERT_NO_FATAL_FAILURE(click("cbt_YouHua"));
  ASSERT_NO_FATAL_FAILURE(click("cbt_YHcompute"));
  ASSERT_EQ(h.w->resultModel()->rowCount(), 64) << status()->text().toStdString();
  const memory_edge::SweepScreen rows = memory_edge::SweepScreen::of(*h.w);
  ASSERT_NO_FATAL_FAILURE(click("cbt_YHfanhui"));
  ASSERT_NO_FATAL_FAILURE(click("cbt_compute"));
  auto chart = [&]() -> QImage {
    click("cbt_fmzltushi");
    const QImage picture = group->chartScreen()->render();
    QTest::mouseClick(group->chartScreen()->findChild<QPushButton*>(QStringLiteral("cbt_Jstsfanhui")), Qt::LeftButton);
    return picture;
  };
  const QImage charts = chart();
  const std::vector<std::string> left = korvane::test::LeftShown(h.w.get());

  // d 1000, 1500, 2000 with sax = say = 1800 mm: a pile needs sax > d, so
  // d 2000 (1800 ≤ 2000) is refused and d 1500 (1800 > 1500) computes.
  ASSERT_NO_FATAL_FAILURE(click("cbt_YouHua"));
  const QString options = QStringLiteral("Grid1_Youhuaxuanxiang");
  const std::vector<std::tuple<int, int, const char*>> cells = {
      {1, 1, "1000"}, {1, 2, "2000"}, {1, 3, "500"}, {2, 1, "1800"}, {2, 2, "1800"},
      {2, 3, "0"},    {3, 1, "1800"}, {3, 2, "1800"}, {3, 3, "0"}};
  for (const auto& [row, column, text] : cells) {
    ASSERT_NO_FATAL_FAILURE(h.typeCell(options, row, column, QString::fromUtf8(text)));
  }
  ASSERT_NO_FATAL_FAILURE(click("cbt_YHcompute"));
  EXPECT_EQ(status()->text().toStdString(), "桩身直径 d(mm) 2000：桩纵向中心距数据不合理");
  EXPECT_EQ(PaintedTextColour(status()), QColor(Qt::red));
  EXPECT_TRUE(memory_edge::SweepScreen::of(*h.w) == rows);

  ASSERT_NO_FATAL_FAILURE(click("cbt_YHfanhui"));
  korvane::test::ExpectSame(left, korvane::test::LeftShown(h.w.get()));
  EXPECT_TRUE(chart() == charts);
}

}  // namespace
