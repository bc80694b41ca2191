// A group sweep whose rows give no pile that computes (spacings not beyond
// every swept d) writes no row: the main layer, its charts and the earlier
// rows stay as they were, and the status line names the pile and its reason.

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "activation.h"
#include "calc/chongqing2014/formula_one_window.h"
#include "calc/left_shown.h"
#include "calc/user_hand.h"
#include "friction/chart_screen.h"
#include "friction/group_window.h"
#include "painted_colour.h"
#include "platform/memory_edge.h"

namespace {

using korvane::test::Hand;
using korvane::test::Open;

// A click on a button, which must be shown and usable.
void Click(Hand& h, const char* button) {
  auto* b = h.find<QPushButton>(QLatin1String(button));
  ASSERT_TRUE(b->isVisible() && b->isEnabled()) << button;
  QTest::mouseClick(b, Qt::LeftButton);
}
QLabel* Status(Hand& h) { return h.find<QLabel>(QStringLiteral("lb_YHxingxi")); }

TEST(FrictionRefusedSweep, SpacingsNoSweptPileTakesChangeNothingAndNameThePile) {
  Hand h;
  auto* group = new TKRV_FRM_FMZL3;
  h.w.reset(group);
  h.w->show();
  ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
  auto click = [&h](const char* button) { Click(h, button); };
  auto status = [&h] { return Status(h); };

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
  const std::string whole =
      "桩身直径 d(mm) 2000、桩纵向中心距 sax(mm) 1800、地面大面积荷载 p(kN/m2) 10.00、最下层土体底标高 Ei(m) -15.000、地下水位 Ew(m) -2.000："
      "桩纵向中心距数据不合理";
  EXPECT_EQ(SaidWhole(h.w.get()).toStdString(), whole);
  EXPECT_EQ(PaintedTextColour(status()), QColor(Qt::red));
  EXPECT_TRUE(memory_edge::SweepScreen::of(*h.w) == rows);

  // The main layer as the user left it, its message line saying the pile and why.
  ASSERT_NO_FATAL_FAILURE(click("cbt_YHfanhui"));
  EXPECT_EQ(h.message().toStdString(), whole);
  korvane::test::ExpectSame(korvane::test::WithoutMessageLine(left), korvane::test::WithoutMessageLine(korvane::test::LeftShown(h.w.get())));
  EXPECT_TRUE(chart() == charts);
}

// A refusal before the first row names the first pile the sweep would stop
// at, each row with the pile's value there: the rows whose other values let
// it compute, and the row at fault (changed since the last sweep that passed,
// its texts of then mending the pile), whichever of these holds several
// values or one.
TEST(FrictionRefusedSweep, TheStatusNamesTheFirstFailingPileWithItsValues) {
  using Cells = std::vector<std::tuple<int, int, const char*>>;
  struct Case {
    const char* what;
    std::function<std::unique_ptr<korvane::CalculatorWindow>()> open;
    bool sweptFirst;  // the default rows swept once (then typed over), else none
    Cells passing;    // typed before that first sweep
    Cells typed;
    const char* status;
  };
  // A group pile needs sax > d and say > d, sax tried first. With 1800 mm
  // both: d 1000 and 1500 compute, d 2000 (1800 <= 2000) is the first pile
  // refused, though the trial meets d 2500 first; the d row's other values
  // compute, the spacings hold one value: sax, the input turned red, is
  // named with it. With sax 3000: 3000 > every d,
  // say 1800 <= 2000 refuses d 2000, and the say row, changed from 2.0d to
  // 3.0d (4000 mm beside d 2000), is the row at fault.
  const Cells spacings1800 = {{2, 1, "1800"}, {2, 2, "1800"}, {2, 3, "0"}, {3, 1, "1800"}, {3, 2, "1800"}, {3, 3, "0"}};
  Cells to2500 = {{1, 1, "1000"}, {1, 2, "2500"}, {1, 3, "500"}};
  to2500.insert(to2500.end(), spacings1800.begin(), spacings1800.end());
  const Cells sax3000 = {{1, 1, "1000"}, {1, 2, "2000"}, {1, 3, "500"}, {2, 1, "3000"}, {2, 2, "3000"},
                         {2, 3, "0"},    {3, 1, "1800"}, {3, 2, "1800"}, {3, 3, "0"}};
  Cells sax3000To2500 = sax3000;
  sax3000To2500[1] = {1, 2, "2500"};
  // An ellipse needs 0.2 <= c/d <= 2.0: c 500 computes beside d 1000 (0.5)
  // and 2000 (0.25); d 3000 (0.167) is the first refused, d 4000 (0.125) the
  // trial's. After a sweep of d 1000 to 2000 passed, the d row is at fault;
  // c's input is the one the calculation turns red: its row is named too.
  const Cells ellipse = {{0, 1, "2"}, {0, 2, "2"}, {2, 1, "500"}, {2, 2, "500"}, {2, 3, "0"}};
  Cells ellipseTo2000 = ellipse;
  ellipseTo2000.insert(ellipseTo2000.end(), {{1, 1, "1000"}, {1, 2, "2000"}, {1, 3, "1000"}});
  Cells ellipseTo4000 = ellipse;
  ellipseTo4000.insert(ellipseTo4000.end(), {{1, 1, "1000"}, {1, 2, "4000"}, {1, 3, "1000"}});
  const char* cToD = "桩身直径 d(mm) 3000、椭圆直段长度 c(mm) 500、嵌岩深度 hr(mm) 2.0d、岩石强度类型 岩石单轴抗压强度(frk)、单轴抗压强度 frk(MPa) 35.00、混凝土强度等级 C25："
                     "超出范围，限制条件0.2≤c/d≤2.0";
  const Case cases[] = {
      {"FMZL3 d 1000 to 2500, spacings 1800", Open<TKRV_FRM_FMZL3>(), false, {}, to2500,
       "桩身直径 d(mm) 2000、桩纵向中心距 sax(mm) 1800、地面大面积荷载 p(kN/m2) 10.00、最下层土体底标高 Ei(m) -15.000、地下水位 Ew(m) -2.000："
       "桩纵向中心距数据不合理"},
      {"FMZL3 d 1000 to 2500 after the default sweep", Open<TKRV_FRM_FMZL3>(), true, {}, to2500,
       "桩身直径 d(mm) 2000、桩纵向中心距 sax(mm) 1800、地面大面积荷载 p(kN/m2) 10.00、最下层土体底标高 Ei(m) -15.000、地下水位 Ew(m) -2.000："
       "桩纵向中心距数据不合理"},
      {"FMZL3 sax 3000, say 1800", Open<TKRV_FRM_FMZL3>(), true, {}, sax3000,
       "桩身直径 d(mm) 2000、桩横向中心距 say(mm) 1800、地面大面积荷载 p(kN/m2) 10.00、最下层土体底标高 Ei(m) -15.000、"
       "地下水位 Ew(m) -2.000：桩横向中心距数据不合理"},
      {"FMZL3 sax 3000, say 1800, d to 2500", Open<TKRV_FRM_FMZL3>(), true, {}, sax3000To2500,
       "桩身直径 d(mm) 2000、桩横向中心距 say(mm) 1800、地面大面积荷载 p(kN/m2) 10.00、最下层土体底标高 Ei(m) -15.000、"
       "地下水位 Ew(m) -2.000：桩横向中心距数据不合理"},
      {"CQZJ1 ellipse d 1000 to 4000", Open<TKRV_FRM_CQZJ1>(), false, {}, ellipseTo4000, cToD},
      {"CQZJ1 ellipse d to 4000 after d to 2000", Open<TKRV_FRM_CQZJ1>(), true, ellipseTo2000,
       {{1, 2, "4000"}}, cToD},
  };
  const QString options = QStringLiteral("Grid1_Youhuaxuanxiang");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hand h;
    h.w = c.open();
    h.w->show();
    ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
    auto click = [&h](const char* button) { Click(h, button); };
    auto status = [&h] { return Status(h); };
    ASSERT_NO_FATAL_FAILURE(click("cbt_YouHua"));
    for (const auto& [row, column, text] : c.passing) {
      ASSERT_NO_FATAL_FAILURE(h.typeCell(options, row, column, QString::fromUtf8(text)));
    }
    int rows = 0;
    if (c.sweptFirst) {
      ASSERT_NO_FATAL_FAILURE(click("cbt_YHcompute"));
      rows = h.w->resultModel()->rowCount();
      ASSERT_GT(rows, 0) << status()->text().toStdString();
    }
    for (const auto& [row, column, text] : c.typed) {
      ASSERT_NO_FATAL_FAILURE(h.typeCell(options, row, column, QString::fromUtf8(text)));
    }
    ASSERT_NO_FATAL_FAILURE(click("cbt_YHcompute"));
    EXPECT_EQ(SaidWhole(h.w.get()).toStdString(), c.status);
    EXPECT_EQ(PaintedTextColour(status()), QColor(Qt::red));
    EXPECT_EQ(h.w->resultModel()->rowCount(), rows);
  }
}

}  // namespace
