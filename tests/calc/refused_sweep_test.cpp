// A sweep refused before its first pile changes nothing on the main layer:
// the section, sizes, counts, modes, basis, rock rows and colours the user
// set stay as they were, whichever row is refused and however the refusal
// was found (a row read, the trial of the rows' ends). Every window with a
// sweep, every kind of refusal: the main layer and its screens, message line
// included, and the earlier rows stay, and the status line says in red why.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "activation.h"
#include "calc/building/gb50007_window.h"
#include "calc/building/jgjt72_window.h"
#include "calc/chongqing2014/formula_one_window.h"
#include "calc/chongqing2014/formula_two_window.h"
#include "calc/chongqing2024/socketed_pile_window.h"
#include "calc/guizhou/formula_one_window.h"
#include "calc/guizhou/formula_three_window.h"
#include "calc/guizhou/formula_two_window.h"
#include "calc/jgj94_2008/formula_three_window.h"
#include "friction/group_window.h"
#include "calc/local_foundation/guangdong_window.h"
#include "calc/transport/highway_window.h"
#include "calc/transport/railway_window.h"
#include "calc/common/search_moments.h"
#include "calc/conformance_windows.h"
#include "calc/left_shown.h"
#include "calc/user_hand.h"
#include "painted_colour.h"
#include "platform/low_memory.h"
#include "platform/memory_edge.h"

using namespace korvane;
using korvane::test::ExpectSame;
using korvane::test::Hand;
using korvane::test::LeftShown;
using korvane::test::Open;

namespace {

// One step of the user's hand on the main layer.
struct Step {
  enum Kind { Choose, Type, Cell };
  Kind kind;
  const char* name;
  int index = 0;  // Choose: the item; Cell: the row
  int column = 0;
  const char* text = "";
};

Step Pick(const char* name, int index) { return {Step::Choose, name, index}; }
Step Typed(const char* name, const char* text) { return {Step::Type, name, 0, 0, text}; }
Step InCell(const char* grid, int row, int column, const char* text) { return {Step::Cell, grid, row, column, text}; }

// A rectangle 1500 × 1200, unlike every window's opening circle.
const std::vector<Step> kRectangle = {Pick("cbb_jmlx", 2), Typed("cbe_dd", "1500"), Typed("cbe_tyzd", "1200")};

// Two rock layers of the user's own.
std::vector<Step> RockLayers(const char* grid) {
  return {InCell(grid, 0, 1, "2.50"), InCell(grid, 0, 5, "33"),  Pick("cbb_yanchengshu", 1),
          InCell(grid, 1, 1, "1.20"), InCell(grid, 1, 5, "45")};
}

struct Case {
  const char* what;
  std::function<std::unique_ptr<CalculatorWindow>()> open;
  std::vector<Step> steps;  // after the rectangle
  // The rows after the sizes the first ellipse and the first circle read at
  // their first values, as the window's options grid opens.
  const char* ellipseRows;
  const char* circleRows = nullptr;  // none: the ellipse's
};

std::vector<Case> Cases() {
  std::vector<Step> highway = RockLayers("StringGrid_YC1");
  highway.insert(highway.end(), {Pick("cbb_chazhiyiju", 1), Pick("cbb_chezhuxishu", 0)});
  // Then the given resistances, typed as the user's own.
  std::vector<Step> given = RockLayers("StringGrid_QB2");
  given.insert(given.end(), {Pick("cbb_wanzhengchengdu", 1), Pick("cbb_chezhuxishu", 0), Pick("cbb_qiangduzhi", 0),
                             InCell("StringGrid_QB2", 0, 10, "9000"), InCell("StringGrid_QB2", 0, 11, "900")});
  const std::vector<Step> socket = {Typed("cbe_hr", "2500"), Typed("edt_frk", "33"), Typed("cbe_yswzcd", "0.80"),
                                    Pick("cbb_hnt", 3), Pick("cbb_czgy", 2)};
  const char* layered = "嵌岩深度 hr(mm) 1.0d、岩石强度 frk(MPa) 35.00、岩层风化程度 微风化、自动插值依据 岩体完整程度、岩体完整程度 完整";
  const char* guizhou = "嵌岩深度 hr(mm) 1.0d、岩石强度 frk(MPa) 35.00、自动插值依据 岩体完整程度、岩体完整程度 完整、混凝土强度等级 C25、"
                        "成桩工艺 干 作 业";
  // The research window: sockets from 2.0d, and an ellipse's equivalent diameter by area.
  const char* research = "嵌岩深度 hr(mm) 2.0d、岩石强度 frk(MPa) 35.00、自动插值依据 岩体完整程度、岩体完整程度 完整、混凝土强度等级 C25、"
                         "成桩工艺 干 作 业";
  const char* researchEllipse = "嵌岩深度 hr(mm) 2.0d、岩石强度 frk(MPa) 35.00、自动插值依据 岩体完整程度、岩体完整程度 完整、"
                                "混凝土强度等级 C25、成桩工艺 干 作 业、等效直径算法 面积相等";
  return {
      {"GQJC1", Open<TKRV_FRM_GQJC1>(), highway,
       "嵌岩厚度 h(mm) 1.0d、岩石强度 frk(MPa) 35.00、岩层风化程度 微风化、自动插值依据 岩体完整程度、岩体完整程度 完整"},
      // A driven pile first, under its condition 匀质完整.
      {"TQJC1", Open<TKRV_FRM_TQJC1>(), {Typed("cbe_hr", "2500"), Typed("edt_frk", "33"), Pick("cbb_czgy", 1), Pick("cbb_ysjqdqk", 2)},
       "嵌岩深度 h(mm) 1.0d、岩石强度 R(MPa) 35.00、成桩工艺 打入震沉、岩层层开裂(破碎)情况 匀质完整"},
      {"GDJC1", Open<TKRV_FRM_GDJC1>(), given,
       "嵌岩深度 hr(mm) 1.0d、岩石强度 frk(MPa) 35.00、自动插值依据 岩体完整程度、岩体完整程度 完整"},
      {"GZZJ1", Open<TKRV_FRM_GZZJ1>(), socket, guizhou},
      {"GZZJ2", Open<TKRV_FRM_GZZJ2>(), given, layered},
      {"GZZJ3", Open<TKRV_FRM_GZZJ3>(), socket, researchEllipse, research},
  };
}

void Do(Hand& h, const Step& s) {
  switch (s.kind) {
    case Step::Choose: ASSERT_NO_FATAL_FAILURE(h.choose(QLatin1String(s.name), s.index)); break;
    case Step::Type: ASSERT_NO_FATAL_FAILURE(h.typeField(QLatin1String(s.name), QString::fromUtf8(s.text))); break;
    case Step::Cell:
      ASSERT_NO_FATAL_FAILURE(h.typeCell(QLatin1String(s.name), s.index, s.column, QString::fromUtf8(s.text)));
      break;
  }
}

// Options rows typed by hand: {row, column, text}, and the refused pile's
// kind and sizes, its other rows (the case's), then the reason.
struct Refusal {
  const char* what;
  std::vector<std::tuple<int, int, const char*>> cells;
  const char* sizes;
  bool ellipse;
  const char* reason;
};

// An ellipse's c of 0 and a d of 0 pass the rows' checks: the first pile
// that uses one is refused by the calculation, after every circle (c) or at
// once (d), at every other row's first value.
const Refusal kRefusals[] = {
    {"c minimum 0", {{2, 1, "0"}}, "桩身截面类型 椭圆桩、桩身直径 d(mm) 1000、椭圆直段长度 c(mm) 0、", true, "：椭圆直段长度数据有错"},
    {"d minimum 0", {{2, 1, "1000"}, {1, 1, "0"}}, "桩身截面类型 圆  桩、桩身直径 d(mm) 0、", false, "：桩身直径数据有错"},
};

TEST(RefusedSweep, ARefusalBeforeTheFirstPileLeavesTheMainLayerAsTheUserSetIt) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    Hand h;
    h.w = c.open();
    ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
    const std::vector<std::string> opening = LeftShown(h.w.get());
    for (const Step& s : kRectangle) ASSERT_NO_FATAL_FAILURE(Do(h, s));
    for (const Step& s : c.steps) ASSERT_NO_FATAL_FAILURE(Do(h, s));
    const std::vector<std::string> set = LeftShown(h.w.get());
    ASSERT_NE(set, opening);
    for (const Refusal& refusal : kRefusals) {
      SCOPED_TRACE(refusal.what);
      QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
      for (const auto& [row, column, text] : refusal.cells) {
        ASSERT_NO_FATAL_FAILURE(h.typeCell(QStringLiteral("Grid1_Youhuaxuanxiang"), row, column, QString::fromUtf8(text)));
      }
      QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
      const std::string rows = refusal.ellipse || !c.circleRows ? c.ellipseRows : c.circleRows;
      const std::string whole = refusal.sizes + rows + refusal.reason;
      EXPECT_EQ(SaidWhole(h.w.get()).toStdString(), whole);
      EXPECT_EQ(h.w->resultModel()->rowCount(), 0);
      QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHfanhui")), Qt::LeftButton);
      // The main layer says the refusal whole on its message line; the rest stands as the user set it.
      EXPECT_EQ(h.message().toStdString(), whole);
      ExpectSame(korvane::test::WithoutMessageLine(set), korvane::test::WithoutMessageLine(LeftShown(h.w.get())));
    }
  }
}

// ---- the pile a refusal names ----

// Options cells typed by keys: {row, column, text}.
using OptionCells = std::vector<std::tuple<int, int, const char*>>;

// A row typed to one value, minimum and maximum alike.
OptionCells Only(int row, const char* value) { return {{row, 1, value}, {row, 2, value}}; }
OptionCells operator+(OptionCells a, const OptionCells& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct NamedPile {
  const char* what;
  std::function<std::unique_ptr<CalculatorWindow>()> open;
  OptionCells cells;
  const char* status;
};

// Rows 6 to 11 of the Chongqing 2014 windows at one value each but the
// grade (C25, C30): a socket of 2.0d, rock strength by frk 35 MPa (the fuk
// row, swept 35 to 40, runs under fuk alone), method 1.
const OptionCells kChongqingOneEach = Only(6, "2.0d") + Only(7, "1") + Only(8, "35.00") + Only(11, "1");
// The Guizhou windows: a circle of d 950 in rock by class (完整, 较完整,
// 较破碎), frk 35, method 1; the grade swept C25, C30. Broken rock needs a
// socket of 1 m: 0.9d = 855 mm is refused under 较破碎 alone, 1.1d = 1045 mm
// computes.
const OptionCells kGuizhouOneEach = Only(0, "1") + Only(1, "950") + Only(7, "35.00") + Only(8, "1") +
                              OptionCells{{9, 1, "1"}, {9, 2, "3"}, {9, 3, "1"}} + Only(12, "1");
// The group: sax = say = 1800 mm, one bottom and one water level; p swept
// 10, 15. A pile needs sax > d: d 2000 is refused (1800 <= 2000), d 1500 computes.
const OptionCells kGroup1800 = OptionCells{{2, 1, "1800"}, {2, 2, "1800"}, {2, 3, "0"}, {3, 1, "1800"}, {3, 2, "1800"}, {3, 3, "0"}} +
                         Only(5, "-15.000") + Only(6, "-2.000");
// Sections 2 and 3 (ellipse, rectangle) with a c and a b of 0, each row from 0.
const OptionCells kZeroCAndB = OptionCells{{0, 1, "2"}, {0, 2, "3"}, {0, 3, "1"}, {2, 1, "0"}, {2, 2, "1000"}, {2, 3, "1000"},
                               {4, 1, "0"}, {4, 2, "1000"}, {4, 3, "1000"}};

// Worked by hand from the rows: the piles in the sweep's order (the section
// kind outermost, each kind over its own sizes, then the rows down the
// grid), the first the calculation refuses, and every row it reads that
// holds several values, each value as its row writes it, and the row at
// fault among them.
std::vector<NamedPile> NamedPiles() {
  const char* ellipseStatus = "桩身截面类型 椭圆桩、桩身直径 d(mm) 1000.4、椭圆直段长度 c(mm) 2000.9、"
                              "混凝土强度等级 C25：超出范围，限制条件0.2≤c/d≤2.0";
  // d 1000.4 … 1000.6 and c 2000.7 … 2001.1 by 0.1: every circle computes;
  // the ellipse of d 1000.4 keeps c/d <= 2.0 to c 2000.8 (exactly 2.0) and
  // breaks it at 2000.9, in the middle of the sweep. The fuk row is not the pile's.
  const OptionCells ellipse = kChongqingOneEach + OptionCells{{0, 1, "1"}, {0, 2, "2"}, {0, 3, "1"}, {1, 1, "1000.4"},
                                                  {1, 2, "1000.6"}, {1, 3, "0.1"}, {2, 1, "2000.7"},
                                                  {2, 2, "2001.1"}, {2, 3, "0.1"}};
  // Sections 2 and 3: the ellipse d 1000, c 1000 computes; a rectangle needs
  // 0.5 <= b/a <= 1.0: a 2000 with b 1000 computes, a 2500 (0.4) is refused.
  // The b row, typed down from 1500 (1500/2500 = 0.6 computes), is the row
  // at fault: named with its one value.
  const OptionCells rectangle = kChongqingOneEach + OptionCells{{0, 1, "2"}, {0, 2, "3"}, {0, 3, "1"}, {3, 1, "2000"},
                                                    {3, 2, "3000"}, {3, 3, "500"}} +
                          Only(1, "1000") + Only(2, "1000") + Only(4, "1000");
  const char* rectangleStatus = "桩身截面类型 矩形桩、矩形桩长边尺寸 a(mm) 2500、矩形桩短边尺寸 b(mm) 1000、混凝土强度等级 C25："
                                "超出范围，限制条件0.5≤b/a≤1.0";
  // Rectangles alone from a 2500: the very first pile is refused.
  const OptionCells firstRectangle = kChongqingOneEach + Only(0, "3") + OptionCells{{3, 1, "2500"}, {3, 2, "3000"}, {3, 3, "500"}} +
                               Only(4, "1000");
  // A circle of d 1000, then ellipses of c 1000, 1550, 2100: the last pile,
  // c/d = 2.1, is the one refused; the grade at C25 alone.
  const OptionCells lastEllipse = kChongqingOneEach + Only(10, "C25") + OptionCells{{0, 1, "1"}, {0, 2, "2"}, {0, 3, "1"}} +
                            Only(1, "1000") + OptionCells{{2, 1, "1000"}, {2, 2, "2100"}, {2, 3, "550"}};
  const char* lastStatus = "桩身截面类型 椭圆桩、椭圆直段长度 c(mm) 2100：超出范围，限制条件0.2≤c/d≤2.0";
  // The socket 0.9d, 1.0d, 1.1d of d 950 under classes 1 to 3: 0.9d with
  // 完整 and 较完整 computes, with 较破碎 it is refused (855 mm < 1 m).
  const OptionCells guizhouInD = kGuizhouOneEach + OptionCells{{6, 1, "0.9d"}, {6, 2, "1.1d"}, {6, 3, "0.1d"}};
  const OptionCells guizhouInMm = kGuizhouOneEach + OptionCells{{6, 1, "855"}, {6, 2, "1045"}, {6, 3, "190"}};
  const char* guizhouStatusInD = "嵌岩深度 hr(mm) 0.9d、岩体完整程度 较破碎、混凝土强度等级 C25：较破碎岩体上嵌入深度小于1m";
  const char* guizhouStatusInMm = "嵌岩深度 hr(mm) 855、岩体完整程度 较破碎、混凝土强度等级 C25：较破碎岩体上嵌入深度小于1m";
  const char* groupStatus = "桩身直径 d(mm) 2000、桩纵向中心距 sax(mm) 1800、地面大面积荷载 p(kN/m2) 10.00：桩纵向中心距数据不合理";
  return {
      {"GZZJ1 socket in multiples, in the middle", Open<TKRV_FRM_GZZJ1>(), guizhouInD, guizhouStatusInD},
      {"GZZJ1 socket in mm, in the middle", Open<TKRV_FRM_GZZJ1>(), guizhouInMm, guizhouStatusInMm},
      {"GZZJ3 socket in multiples, in the middle", Open<TKRV_FRM_GZZJ3>(), guizhouInD, guizhouStatusInD},
      {"CQZJ1 ellipse in the middle", Open<TKRV_FRM_CQZJ1>(), ellipse, ellipseStatus},
      {"CQZJ2 ellipse in the middle", Open<TKRV_FRM_CQZJ2>(), ellipse, ellipseStatus},
      {"CQZJ1 rectangle in the middle", Open<TKRV_FRM_CQZJ1>(), rectangle, rectangleStatus},
      {"CQZJ2 rectangle in the middle", Open<TKRV_FRM_CQZJ2>(), rectangle, rectangleStatus},
      {"CQZJ1 rectangle first", Open<TKRV_FRM_CQZJ1>(), firstRectangle,
       "矩形桩长边尺寸 a(mm) 2500、矩形桩短边尺寸 b(mm) 1000、混凝土强度等级 C25：超出范围，限制条件0.5≤b/a≤1.0"},
      {"CQZJ1 ellipse last", Open<TKRV_FRM_CQZJ1>(), lastEllipse, lastStatus},
      {"CQZJ2 ellipse last", Open<TKRV_FRM_CQZJ2>(), lastEllipse, lastStatus},
      // d 1000, 1500, 2000, 2500: d 2000 in the middle; from 2000 the first pile.
      {"FMZL3 d in the middle", Open<TKRV_FRM_FMZL3>(), kGroup1800 + OptionCells{{1, 1, "1000"}, {1, 2, "2500"}, {1, 3, "500"}},
       groupStatus},
      {"FMZL3 d first", Open<TKRV_FRM_FMZL3>(), kGroup1800 + OptionCells{{1, 1, "2000"}, {1, 2, "2500"}, {1, 3, "500"}},
       groupStatus},
      // The ellipse with c 0 comes before any rectangle: its zero is met
      // first, by the calculation, beside every other row's first value.
      {"GBKC1 c and b of 0", Open<TKRV_FRM_GBKC1>(), kZeroCAndB,
       "桩身截面类型 椭圆桩、桩身直径 d(mm) 1000、椭圆直段长度 c(mm) 0、嵌岩深度 hr(mm) 1.0d、岩石强度 frk(MPa) 35.00：椭圆直段长度数据有错"},
      {"GBJC1 c and b of 0", Open<TKRV_FRM_GBJC1>(), kZeroCAndB,
       "桩身截面类型 椭圆桩、桩身直径 d(mm) 1000、椭圆直段长度 c(mm) 0、岩石强度类型 桩端岩石承载力特征值(qpa)、"
       "承载力特征值 qpa(kPa) 3500：椭圆直段长度数据有错"},
      {"GBZJ3 c and b of 0", Open<TKRV_FRM_GBZJ3>(), kZeroCAndB,
       "桩身截面类型 椭圆桩、桩身直径 d(mm) 1000、椭圆直段长度 c(mm) 0、嵌岩深度 hr(mm) 2.0d、岩石强度 frk(MPa) 35.00、"
       "混凝土强度等级 C25、成桩工艺 干 作 业、等效直径算法 面积相等、截面面积周长 原始截面：椭圆直段长度数据有错"},
      {"GBKC1 a negative socket in mm", Open<TKRV_FRM_GBKC1>(), OptionCells{{6, 1, "-0.5"}, {6, 2, "1000"}, {6, 3, "500"}},
       "嵌岩深度 hr(mm) -0.5：第1层岩石嵌岩深度<0"},
      {"GBKC1 a negative socket in multiples", Open<TKRV_FRM_GBKC1>(), OptionCells{{6, 1, "1.0d"}, {6, 2, "-0.0001d"}, {6, 3, "1.0d"}},
       "嵌岩深度 hr(mm) -0.0001d：第1层岩石嵌岩深度<0"},
  };
}

// Types the pile's rows on a new window, sweeps, and expects the refusal named.
void ExpectNamed(const NamedPile& c) {
  const QString options = QStringLiteral("Grid1_Youhuaxuanxiang");
  SCOPED_TRACE(c.what);
  Hand h;
  h.w = c.open();
  h.w->show();
  ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
  for (const auto& [row, column, text] : c.cells) {
    ASSERT_NO_FATAL_FAILURE(h.typeCell(options, row, column, QString::fromUtf8(text)));
  }
  auto* compute = h.find<QPushButton>(QStringLiteral("cbt_YHcompute"));
  ASSERT_TRUE(compute->isVisible() && compute->isEnabled());
  QTest::mouseClick(compute, Qt::LeftButton);
  auto* status = h.find<QLabel>(QStringLiteral("lb_YHxingxi"));
  EXPECT_EQ(SaidWhole(h.w.get()).toStdString(), c.status);
  EXPECT_EQ(PaintedTextColour(status), QColor(Qt::red));
  EXPECT_EQ(h.w->resultModel()->rowCount(), 0);
}

TEST(RefusedSweep, NamesTheFirstFailingPileWithEveryRowItReads) {
  for (const NamedPile& c : NamedPiles()) ASSERT_NO_FATAL_FAILURE(ExpectNamed(c));
}

// A zero size, a negative depth and a strength of 0 pass the rows' checks
// (only a negative size is a row's to refuse): the calculation refuses the
// first pile that uses one, with its own reason, named with the value. Rows
// of codes are named by the item their result column (or, where it shows the
// code, their list) shows. Worked by hand from each window's rows and checks.
std::vector<NamedPile> ZeroSizePiles() {
  // Ellipses of d 1000 alone, the c row typed down to 0 from its 1000 … 2000.
  const OptionCells zeroC = Only(0, "2") + Only(1, "1000") + Only(2, "0");
  // The Chongqing 2014 ellipse of c 0 then 1000: the first is refused; rows
  // of one value each but the c row and the grade (C25, C30).
  const OptionCells chongqingZeroC = kChongqingOneEach + Only(0, "2") + Only(1, "1000") +
                                     OptionCells{{2, 1, "0"}, {2, 2, "1000"}, {2, 3, "1000"}};
  // A circle of d 1000 in a socket of -500 mm, rock by frk 35 (the fuk row
  // runs under fuk alone), method 1 and 2 (circles by frk), grade C25.
  const OptionCells chongqingNegativeHr = Only(0, "1") + Only(1, "1000") + OptionCells{{6, 1, "-500"}, {6, 2, "-500"}, {6, 3, "0"}} +
                                          Only(8, "35.00") + Only(10, "C25");
  // Circles of d 1000 by frk 0, 5, …, 35: the first is refused; every other
  // row at its opening values (hr 2.0d, 3.0d; classes 1 to 3; grade C25, C30;
  // methods 1 and 2 for a circle by frk).
  const OptionCells chongqing2024ZeroFrk = Only(0, "1") + Only(1, "1000") + OptionCells{{9, 1, "0"}, {9, 2, "35.00"}, {9, 3, "5.00"}};
  // Circles, ellipses and rectangles of one size each compute; the squares
  // come last, their side typed down to 0: the first square is refused, as
  // a rectangle of sides 0.
  const OptionCells squares = OptionCells{{0, 1, "1"}, {0, 2, "4"}, {0, 3, "1"}} + Only(1, "1000") + Only(2, "1000") +
                              Only(3, "2000") + Only(4, "1000") + Only(5, "0");
  // A circle of d 0 then 1000: driven first, under its conditions 匀质完整 and 裂缝风化.
  const OptionCells railwayZeroD = Only(0, "1") + OptionCells{{1, 1, "0"}, {1, 2, "1000"}, {1, 3, "1000"}} +
                                   Only(6, "1.0d") + Only(7, "35.00");
  // The Guizhou circle of d 0 under methods 1 and 2 (干 作 业, 泥浆护壁).
  const OptionCells guizhouZeroD = kGuizhouOneEach + Only(1, "0") + OptionCells{{12, 2, "2"}};
  return {
      {"GQJC1 an ellipse of c 0", Open<TKRV_FRM_GQJC1>(), zeroC,
       "椭圆直段长度 c(mm) 0、嵌岩厚度 h(mm) 1.0d、岩石强度 frk(MPa) 35.00、岩层风化程度 微风化、"
       "自动插值依据 岩体完整程度、岩体完整程度 完整：椭圆直段长度数据有错"},
      {"GBJC1 an ellipse of c 0", Open<TKRV_FRM_GBJC1>(), zeroC,
       "椭圆直段长度 c(mm) 0、岩石强度类型 桩端岩石承载力特征值(qpa)、承载力特征值 qpa(kPa) 3500：椭圆直段长度数据有错"},
      {"CQZJ1 an ellipse of c 0", Open<TKRV_FRM_CQZJ1>(), chongqingZeroC,
       "椭圆直段长度 c(mm) 0、混凝土强度等级 C25：椭圆直段长度数据有错"},
      {"CQZJ2 a socket of -500 mm", Open<TKRV_FRM_CQZJ2>(), chongqingNegativeHr,
       "嵌岩深度 hr(mm) -500、岩石强度类型 岩石单轴抗压强度(frk)、成桩工艺 干 作 业：嵌岩深度数据有错"},
      {"CQZB1 frk 0", Open<TKRV_FRM_CQZB1>(), chongqing2024ZeroFrk,
       "嵌岩深度 hr(mm) 2.0d、岩体完整程度 完整、单轴抗压强度 frk(MPa) 0.00、混凝土强度等级 C25、承载力计算方法 综合系数："
       "岩石单轴抗压强度值有错"},
      {"GBZJ3 squares of side 0 after the other kinds", Open<TKRV_FRM_GBZJ3>(), squares,
       "桩身截面类型 方  桩、方桩边长 a(mm) 0、嵌岩深度 hr(mm) 2.0d、岩石强度 frk(MPa) 35.00、混凝土强度等级 C25、"
       "成桩工艺 干 作 业、等效直径算法 面积相等、截面面积周长 原始截面：矩形长边尺寸数据有错"},
      {"TQJC1 a circle of d 0", Open<TKRV_FRM_TQJC1>(), railwayZeroD,
       "桩身直径 d(mm) 0、成桩工艺 打入震沉、岩层层开裂(破碎)情况 匀质完整：桩身直径数据有错"},
      {"GZZJ1 a circle of d 0", Open<TKRV_FRM_GZZJ1>(), guizhouZeroD,
       "桩身直径 d(mm) 0、嵌岩深度 hr(mm) 1.0d、岩体完整程度 完整、混凝土强度等级 C25、成桩工艺 干 作 业：桩身直径数据有错"},
      // The group: a pile of d 0 then 1000 beside spacings of 1800 mm, p 10 and 15.
      {"FMZL3 a pile of d 0", Open<TKRV_FRM_FMZL3>(), kGroup1800 + OptionCells{{1, 1, "0"}, {1, 2, "1000"}, {1, 3, "1000"}},
       "桩身直径 d(mm) 0、地面大面积荷载 p(kN/m2) 10.00：桩身直径数据有错"},
      // More than 64 depths: the row is named with the decimals it is written with.
      {"GBKC1 c 0 beside a long row written 1.20d", Open<TKRV_FRM_GBKC1>(),
       zeroC + OptionCells{{6, 1, "1.20d"}, {6, 2, "2.00d"}, {6, 3, "0.01d"}} + Only(7, "35.00"),
       "椭圆直段长度 c(mm) 0、嵌岩深度 hr(mm) 1.20d：椭圆直段长度数据有错"},
      {"GBKC1 c 0 beside a long row written 1.0000d", Open<TKRV_FRM_GBKC1>(),
       zeroC + OptionCells{{6, 1, "1.0000d"}, {6, 2, "2.0000d"}, {6, 3, "0.0100d"}} + Only(7, "35.00"),
       "椭圆直段长度 c(mm) 0、嵌岩深度 hr(mm) 1.0000d：椭圆直段长度数据有错"},
  };
}

TEST(RefusedSweep, NamesAZeroSizeAtTheFirstPileThatUsesIt) {
  for (const NamedPile& c : ZeroSizePiles()) ASSERT_NO_FATAL_FAILURE(ExpectNamed(c));
}

// A socket of 1E306 times d: d 100 makes 1E305 m, which the calculation
// refuses for its range; d 200 makes 2E308 mm, beyond a double. The first
// pile the sweep meets is named, whatever its refusal: d 100's. One value a
// row elsewhere (rock by frk 35, 微风化, class 1).
TEST(RefusedSweep, NamesTheFirstPileBeforeAnOverflowingOne) {
  const OptionCells rock = Only(6, "1E306d") + Only(7, "35.00") + Only(8, "1") + Only(9, "1") + Only(10, "1");
  const OptionCells dRising = OptionCells{{1, 1, "100"}, {1, 2, "200"}, {1, 3, "100"}};
  // Guangdong (no weathering row: basis 8, class 9): ellipses of d 100 and
  // 200, c 0 and 500; the first, d 100 with c 0, is refused for its c.
  const OptionCells guangdong = Only(0, "2") + dRising + OptionCells{{2, 1, "0"}, {2, 2, "500"}, {2, 3, "500"}} +
                                Only(6, "1E306d") + Only(7, "35.00") + Only(8, "1") + Only(9, "1");
  const std::vector<NamedPile> piles = {
      {"GZZJ2 d 100 alone", Open<TKRV_FRM_GZZJ2>(), Only(0, "1") + Only(1, "100") + rock,
       "嵌岩深度 hr(mm) 1E306d：第1层嵌岩 lri(m)数据超出计算范围"},
      {"GZZJ2 d 100 and 200", Open<TKRV_FRM_GZZJ2>(), Only(0, "1") + dRising + rock,
       "桩身直径 d(mm) 100、嵌岩深度 hr(mm) 1E306d：第1层嵌岩 lri(m)数据超出计算范围"},
      {"GDJC1 c 0 before the overflow", Open<TKRV_FRM_GDJC1>(), guangdong,
       "桩身直径 d(mm) 100、椭圆直段长度 c(mm) 0：椭圆直段长度数据有错"},
  };
  for (const NamedPile& c : piles) ASSERT_NO_FATAL_FAILURE(ExpectNamed(c));
}

// The pile-group window shown, on its options layer.
void OpenGroupOptions(Hand& h) {
  h.w = Open<TKRV_FRM_FMZL3>()();
  h.w->show();
  ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
}

// A search for the first refused pile that takes longer than a moment says
// how far it is on the status line (the progress bar stays hidden): d
// 1000.0002 to 1004 by 0.0002 (20,000 piles) with sax = say = 1003.2 mm is
// first refused at d 1003.2, the 16,000th pile (80 %). The status says why
// once the pile is found. The moment is none here, on any machine.
TEST(RefusedSweep, ALongSearchShowsThatItIsWorking) {
  const SearchMomentsScope moments(0, 0);
  Hand h;
  ASSERT_NO_FATAL_FAILURE(OpenGroupOptions(h));
  const OptionCells cells = OptionCells{{1, 1, "1000.0002"}, {1, 2, "1004"},   {1, 3, "0.0002"},
                                        {2, 1, "1003.2"},    {2, 2, "1003.2"}, {2, 3, "0"},
                                        {3, 1, "1003.2"},    {3, 2, "1003.2"}, {3, 3, "0"}} +
                            Only(4, "10.00") + Only(5, "-15.000") + Only(6, "-2.000");
  for (const auto& [row, column, text] : cells) {
    ASSERT_NO_FATAL_FAILURE(h.typeCell(QStringLiteral("Grid1_Youhuaxuanxiang"), row, column, QString::fromUtf8(text)));
  }
  auto* bar = h.find<QProgressBar>(QStringLiteral("pb_YH_jingdu"));
  auto* status = h.find<QLabel>(QStringLiteral("lb_YHxingxi"));
  std::vector<int> shown;
  bool barShown = false;
  QTimer look;
  look.setInterval(0);
  QObject::connect(&look, &QTimer::timeout, [&] {
    barShown = barShown || bar->isVisible();
    const QString says = status->text();
    const QString prefix = QStringLiteral("正在查找中止位置 ");
    if (!says.startsWith(prefix) || !says.endsWith(QStringLiteral(" %"))) return;
    shown.push_back(says.mid(prefix.size(), says.size() - prefix.size() - 2).toInt());
    EXPECT_EQ(PaintedTextColour(status), QColor(Qt::black));
  });
  look.start();
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
  look.stop();
  EXPECT_EQ(status->text().toStdString(), "桩身直径 d(mm) 1003.2、桩纵向中心距 sax(mm) 1003.2：桩纵向中心距数据不合理");
  ASSERT_FALSE(shown.empty());
  // Rising, never past the share of the piles up to d 1003.2 (16,000 of 20,000: 80 %).
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_GT(shown.back(), 0);
  EXPECT_LE(shown.back(), 80);
  EXPECT_FALSE(barShown);
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(bar->value(), 0);
}

// From the click on, the earlier sweep's "计算完成" is out of sight, also
// where nothing repaints the window until the refusal is said (a machine
// fast enough that the search never waits a moment): two piles of d 1000
// and 1001 (sax = say = 1800 mm) complete; then d 1000.0002 to 1004 by
// 0.0002 with sax = say = 1003.2 mm is refused. The status line on the
// screen is looked at each time the options grid changes while the refusal
// is worked out (its long d row is narrowed to the pile's own value).
TEST(RefusedSweep, AnEarlierSuccessLeavesTheScreenAtTheClick) {
  const SearchMomentsScope moments(24 * 3600 * 1000, 0);
  Hand h;
  ASSERT_NO_FATAL_FAILURE(OpenGroupOptions(h));
  const QString options = QStringLiteral("Grid1_Youhuaxuanxiang");
  const auto type = [&](const OptionCells& cells) {
    for (const auto& [row, column, text] : cells) h.typeCell(options, row, column, QString::fromUtf8(text));
  };
  const OptionCells others = Only(4, "10.00") + Only(5, "-15.000") + Only(6, "-2.000");
  const OptionCells noStep = {{2, 3, "0"}, {3, 3, "0"}};
  ASSERT_NO_FATAL_FAILURE(
      type(OptionCells{{1, 1, "1000"}, {1, 2, "1001"}, {1, 3, "1"}} + Only(2, "1800") + Only(3, "1800") + noStep + others));
  auto* compute = h.find<QPushButton>(QStringLiteral("cbt_YHcompute"));
  auto* status = h.find<QLabel>(QStringLiteral("lb_YHxingxi"));
  QTest::mouseClick(compute, Qt::LeftButton);
  ASSERT_EQ(status->text().toStdString(), "计算完成，桩数：2 根");
  ASSERT_NO_FATAL_FAILURE(type(OptionCells{{1, 1, "1000.0002"}, {1, 2, "1004"}, {1, 3, "0.0002"}} + Only(2, "1003.2") +
                               Only(3, "1003.2")));
  // The status line as the screen shows it.
  QScreen* screen = h.w->screen();
  const auto onScreen = [&] {
    const QRect at(status->mapToGlobal(QPoint(0, 0)), status->size());
    return screen->grabWindow(0, at.x(), at.y(), at.width(), at.height()).toImage();
  };
  QCoreApplication::processEvents();
  const QImage success = onScreen();
  int looks = 0;
  bool successInSight = false;
  const QMetaObject::Connection looking =
      QObject::connect(h.grid(options)->model(), &QAbstractItemModel::dataChanged, [&] {
        ++looks;
        successInSight = successInSight || onScreen() == success;
      });
  ASSERT_TRUE(compute->isEnabled());
  QTest::mouseClick(compute, Qt::LeftButton);
  QObject::disconnect(looking);
  EXPECT_EQ(status->text().toStdString(), "桩身直径 d(mm) 1003.2、桩纵向中心距 sax(mm) 1003.2：桩纵向中心距数据不合理");
  EXPECT_GT(looks, 0);
  EXPECT_FALSE(successInSight);
}

// ---- every window with a sweep, every refusal before its first row ----

// One refusal: options cells typed by keys (row, column, text), the room
// probe that fails (0: none) and what the status line must say.
struct OptionCell {
  int row, column;
  QString text;
};
struct RefusedBy {
  std::string what;
  std::vector<OptionCell> cells;
  int failingProbe = 0;
  enum Says { Exactly, StartsWith, EndsWith, TheBox, OneOf, NamesAPile, OneOfOrPile } says = Exactly;
  QString text = {};       // NamesAPile: the row and value the pile must be named by
  QStringList texts = {};  // OneOf: the texts; NamesAPile: the rows' names
  QStringList orTexts = {};  // OneOfOrPile: the texts, else the pile named as NamesAPile asks and this reason
};

// "row value、row value：reason": every part a row of the grid (`rows`, each
// with its trailing blank) with the pile's value there, `refused` among them
// (or with its value in multiples, "d" after it).
void ExpectPileNamed(const QString& says, const QString& refused, const QStringList& rows) {
  const QString pile = says.section(QStringLiteral("："), 0, 0);
  EXPECT_GT(says.section(QStringLiteral("："), 1).size(), 0) << says.toStdString();
  const QStringList parts = pile.split(QStringLiteral("、"));
  EXPECT_TRUE(parts.contains(refused) || parts.contains(refused + QLatin1Char('d'))) << says.toStdString();
  for (const QString& part : parts) {
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const QString& row) {
      return part.startsWith(row) && !part.mid(row.size()).trimmed().isEmpty();
    })) << says.toStdString();
  }
}

// Rows that only fail together, worked by hand from each window's checks.
// An ellipse of c/d = 500/3000 = 0.167 is below 0.2: d 3000 with c 500 is the
// one pile refused; d 1000 or 2000 (c/d ≥ 0.25), or c from 1000 (1000/3000 =
// 0.33), computes. A group pile needs sax > d: 1800 > 1500, not 2000. The
// pile is named with every other row it reads at its first value: the
// Chongqing 2014 rows hr 2.0d, 3.0d, the rock strength by frk (1, 2; the fuk
// row runs under 2 alone), frk 35, 40 and the grade C25, C30 (the method runs
// for circles alone); the 2024 rows hr, the integrity 1 to 3, frk 25 to 35
// (the strength type holds frk alone) and the grade; the group's p 10, 15,
// bottom -15, -20 and water level -2, -3.
std::vector<RefusedBy> TogetherIn(const std::string& window) {
  const bool of2024 = window == "CQZB1" || window == "CQZB2";
  const QString rows = of2024 ? QStringLiteral("嵌岩深度 hr(mm) 2.0d、%1 完整、单轴抗压强度 frk(MPa) 25.00、混凝土强度等级 C25")
                                    .arg(window == "CQZB1" ? QStringLiteral("岩体完整程度") : QStringLiteral("岩体完整程度或指数Kv"))
                              : QStringLiteral("嵌岩深度 hr(mm) 2.0d、岩石强度类型 岩石单轴抗压强度(frk)、单轴抗压强度 frk(MPa) 35.00、混凝土强度等级 C25");
  const RefusedBy ellipse{"an ellipse's d and c together",
                          {{0, 1, "2"}, {0, 2, "2"}, {1, 1, "1000"}, {1, 2, "3000"}, {1, 3, "1000"},
                           {2, 1, "500"}, {2, 2, "2000"}, {2, 3, "500"}},
                          0, RefusedBy::Exactly,
                          QStringLiteral("桩身直径 d(mm) 3000、椭圆直段长度 c(mm) 500、") + rows +
                              QStringLiteral("：超出范围，限制条件0.2≤c/d≤2.0")};
  if (of2024 || window == "CQZJ1" || window == "CQZJ2") return {ellipse};
  if (window == "FMZL3") {
    return {{"a group's d and spacings together",
             {{1, 1, "1000"}, {1, 2, "2000"}, {1, 3, "500"}, {2, 1, "1800"}, {2, 2, "1800"}, {2, 3, "0"},
              {3, 1, "1800"}, {3, 2, "1800"}, {3, 3, "0"}},
             0, RefusedBy::Exactly,
             QStringLiteral("桩身直径 d(mm) 2000、桩纵向中心距 sax(mm) 1800、地面大面积荷载 p(kN/m2) 10.00、最下层土体底标高 Ei(m) -15.000、"
                            "地下水位 Ew(m) -2.000：桩纵向中心距数据不合理")}};
  }
  return {};
}

class RefusedBeforeItsFirstRow : public ::testing::TestWithParam<conformance::Window> {};

TEST_P(RefusedBeforeItsFirstRow, ChangesNothingAndSaysWhy) {
  const conformance::Window& param = GetParam();
  Hand h;
  h.w = param.open();
  h.w->show();
  ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
  const QString options = QStringLiteral("Grid1_Youhuaxuanxiang");
  auto click = [&h](const char* button) {
    auto* b = h.find<QPushButton>(QLatin1String(button));
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << button;
    QTest::mouseClick(b, Qt::LeftButton);
  };
  auto status = [&h] { return h.find<QLabel>(QStringLiteral("lb_YHxingxi"))->text(); };

  // The earlier rows, sorted by a click on a header.
  ASSERT_NO_FATAL_FAILURE(click("cbt_YouHua"));
  ASSERT_NO_FATAL_FAILURE(click("cbt_YHcompute"));
  ASSERT_GT(h.w->resultModel()->rowCount(), 0) << status().toStdString();
  const QList<korvane::SortColumn>& sorts = h.w->calculatorDeclaration().sortColumns;
  ASSERT_FALSE(sorts.isEmpty());
  QHeaderView* header = h.find<QTableView>(QStringLiteral("Grid2_Youhuajieguo"))->horizontalHeader();
  const int sorted = sorts.first().column;
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(sorted) + header->sectionSize(sorted) / 2, header->height() / 2));
  const memory_edge::SweepScreen rows = memory_edge::SweepScreen::of(*h.w);

  // Then a 计算 refused on the main layer (a size of 0, of the last pile's
  // section): its red message and field stand.
  ASSERT_NO_FATAL_FAILURE(click("cbt_YHfanhui"));
  ASSERT_NO_FATAL_FAILURE(h.typeField(QLatin1String(param.fields.first().name), QStringLiteral("0")));
  ASSERT_NO_FATAL_FAILURE(click("cbt_compute"));
  ASSERT_FALSE(h.message().isEmpty());
  ASSERT_EQ(PaintedTextColour(h.find<QLabel>(QStringLiteral("lb_shuoming"))), QColor(Qt::red)) << h.message().toStdString();
  std::vector<std::string> left = LeftShown(h.w.get());
  ASSERT_NO_FATAL_FAILURE(click("cbt_YouHua"));

  // The rows a refusal types into: the window's range row and its d row.
  const int range = param.sweep.rangeRow;
  auto rowName = [&](int row) { return h.cell(options, row, 0).trimmed(); };
  int dRow = -1;
  for (int r = 0; r < 3 && dRow < 0; ++r) {
    if (rowName(r).startsWith(QStringLiteral("桩身直径"))) dRow = r;
  }
  ASSERT_GE(dRow, 0);
  QStringList rowNames;
  for (int r = 0; r < h.grid(options)->model()->rowCount(); ++r) {
    if (!rowName(r).isEmpty()) rowNames << rowName(r) + QLatin1Char(' ');
  }
  std::vector<RefusedBy> refusals = {
      {"a negative minimum", {{range, 1, "-1"}}, 0, RefusedBy::EndsWith, QStringLiteral("不能为负值")},
      // The main layer's message for a d of 0 named by the row's check, by the
      // pile with its d, or the sweep's own.
      {"a size of 0", {{dRow, 1, "0"}}, 0, RefusedBy::OneOfOrPile, rowName(dRow) + QStringLiteral(" 0"), rowNames,
       {rowName(dRow) + QStringLiteral("：桩身直径数据有错"), QStringLiteral("桩径不能为0")}},
      {"too many combinations", {{range, 1, "0"}, {range, 2, "1e15"}, {range, 3, "1"}}, 0, RefusedBy::StartsWith,
       QStringLiteral("优化组合数过多")},
      {"a cell that is no number", {{range, 2, "abc"}}, 0, RefusedBy::TheBox, QStringLiteral("“abc”")},
      {"no memory", {}, 1, RefusedBy::StartsWith, QStringLiteral("内存不足，无法容纳")},
      // Named by the pile: its value 1e308 of the row (written 1E308, a
      // depth in multiples 1E308d), beside the other rows it reads, or by that
      // row and value as the row is read.
      {"the trial of the rows' ends", {{range, 2, "1e308"}, {range, 3, "1e308"}}, 0, RefusedBy::NamesAPile,
       rowName(range) + QStringLiteral(" 1E308"), rowNames},
  };
  for (const RefusedBy& r : TogetherIn(param.name)) refusals.push_back(r);

  for (const RefusedBy& refusal : refusals) {
    SCOPED_TRACE(refusal.what);
    std::vector<OptionCell> kept;
    for (const OptionCell& c : refusal.cells) {
      kept.push_back({c.row, c.column, h.cell(options, c.row, c.column)});
      ASSERT_NO_FATAL_FAILURE(h.typeCell(options, c.row, c.column, c.text));
    }
    h.dialogs.clear();
    h.find<QPushButton>(QStringLiteral("cbt_YHcompute"))->setEnabled(true);  // as an edit of a cell does
    platform::FailRoomProbeAt(refusal.failingProbe);
    ASSERT_NO_FATAL_FAILURE(click("cbt_YHcompute"));
    platform::FailRoomProbeAt(0);

    // Why, in red; the earlier rows, their sort and buttons as they were.
    const QString says = SaidWhole(h.w.get());
    switch (refusal.says) {
      case RefusedBy::Exactly: EXPECT_EQ(says.toStdString(), refusal.text.toStdString()); break;
      case RefusedBy::StartsWith: EXPECT_TRUE(says.startsWith(refusal.text)) << says.toStdString(); break;
      case RefusedBy::EndsWith: EXPECT_TRUE(says.endsWith(refusal.text)) << says.toStdString(); break;
      case RefusedBy::OneOf: EXPECT_TRUE(refusal.texts.contains(says)) << says.toStdString(); break;
      case RefusedBy::NamesAPile: ExpectPileNamed(says, refusal.text, refusal.texts); break;
      case RefusedBy::OneOfOrPile:
        if (refusal.orTexts.contains(says)) break;
        ExpectPileNamed(says, refusal.text, refusal.texts);
        EXPECT_TRUE(says.endsWith(QStringLiteral("：桩身直径数据有错"))) << says.toStdString();
        break;
      case RefusedBy::TheBox:
        ASSERT_EQ(h.dialogs.texts().size(), 1) << says.toStdString();
        EXPECT_EQ(says, h.dialogs.texts().first());
        EXPECT_TRUE(says.contains(refusal.text)) << says.toStdString();
        break;
    }
    EXPECT_NE(says, korvane::kRunAbortedNotice);
    EXPECT_EQ(PaintedTextColour(h.find<QLabel>(QStringLiteral("lb_YHxingxi"))), QColor(Qt::red)) << says.toStdString();
    EXPECT_TRUE(memory_edge::SweepScreen::of(*h.w) == rows) << says.toStdString();

    // The main layer and the screens as the user left them; a refused pile
    // is said whole, in red, on the main layer's message line: where it
    // changed, it says the refusal whole.
    ASSERT_NO_FATAL_FAILURE(click("cbt_YHfanhui"));
    if (h.message() == says && LeftShown(h.w.get()) != left) {
      EXPECT_EQ(PaintedTextColour(h.find<QLabel>(QStringLiteral("lb_shuoming"))), QColor(Qt::red));
      // The message names the refused pile now: the field the earlier 计算
      // turned red is black again, unless the pile was refused in that row
      // (a size of d typed into d's row), where its colour is left open.
      const std::string red = param.fields.first().name + std::string(" ");
      const bool inItsRow = std::string(param.fields.first().name) == "cbe_dd" &&
                            std::any_of(refusal.cells.begin(), refusal.cells.end(),
                                        [&](const OptionCell& c) { return c.row == dRow; });
      std::vector<std::string> expected = korvane::test::WithoutMessageLine(left), now = korvane::test::WithoutMessageLine(LeftShown(h.w.get()));
      for (std::vector<std::string>* lines : {&expected, &now}) {
        for (std::string& line : *lines) {
          if (line.rfind(red, 0) != 0) continue;
          const std::size_t at = line.find(" painted #ffff0000");
          if (lines == &expected && at != std::string::npos && !inItsRow) line.replace(at, 18, " painted #ff000000");
          if (inItsRow) line = line.substr(0, line.find(" painted "));
        }
      }
      ExpectSame(expected, now);
      left = LeftShown(h.w.get());  // the next refusal leaves this message as it stands
    } else {
      ExpectSame(left, LeftShown(h.w.get()));
    }
    ASSERT_NO_FATAL_FAILURE(click("cbt_YouHua"));
    for (auto c = kept.rbegin(); c != kept.rend(); ++c) {
      ASSERT_NO_FATAL_FAILURE(h.typeCell(options, c->row, c->column, c->text));
    }
  }
}

std::vector<conformance::Window> SweepWindows() {
  std::vector<conformance::Window> out;
  for (const conformance::Window& w : conformance::Windows()) {
    if (w.sweep.rangeRow >= 0) out.push_back(w);
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(EveryWindowWithASweep, RefusedBeforeItsFirstRow, ::testing::ValuesIn(SweepWindows()),
                         conformance::TestName<::testing::TestParamInfo<conformance::Window>>);

}  // namespace
