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
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "activation.h"
#include "calc/guizhou/formula_one_window.h"
#include "calc/guizhou/formula_three_window.h"
#include "calc/guizhou/formula_two_window.h"
#include "calc/local_foundation/guangdong_window.h"
#include "calc/transport/highway_window.h"
#include "calc/transport/railway_window.h"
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
  return {
      {"GQJC1", Open<TKRV_FRM_GQJC1>(), highway},
      {"TQJC1", Open<TKRV_FRM_TQJC1>(), {Typed("cbe_hr", "2500"), Typed("edt_frk", "33"), Pick("cbb_czgy", 1), Pick("cbb_ysjqdqk", 2)}},
      {"GDJC1", Open<TKRV_FRM_GDJC1>(), given},
      {"GZZJ1", Open<TKRV_FRM_GZZJ1>(), socket},
      {"GZZJ2", Open<TKRV_FRM_GZZJ2>(), given},
      {"GZZJ3", Open<TKRV_FRM_GZZJ3>(), socket},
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

// Options rows typed by hand: {row, column, text}.
struct Refusal {
  const char* what;
  std::vector<std::tuple<int, int, const char*>> cells;
  const char* status;
};

// Refused in the trial of the rows' ends (an ellipse's c of 0, which the main
// layer refuses), and as the rows are read (a d of 0). The ellipse of c 0 is
// named by its kind (a circle of the kinds 1 to 4 computes) and its c.
const Refusal kRefusals[] = {
    {"c minimum 0", {{2, 1, "0"}}, "桩身截面类型 椭圆桩、椭圆直段长度 c(mm) 0：椭圆直段长度数据有错"},
    {"d minimum 0", {{2, 1, "1000"}, {1, 1, "0"}}, "桩径不能为0"},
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
      EXPECT_EQ(h.find<QLabel>(QStringLiteral("lb_YHxingxi"))->text().toStdString(), refusal.status);
      EXPECT_EQ(h.w->resultModel()->rowCount(), 0);
      QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHfanhui")), Qt::LeftButton);
      const std::vector<std::string> after = LeftShown(h.w.get());
      ExpectSame(set, after);
    }
  }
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
  enum Says { Exactly, StartsWith, EndsWith, TheBox, OneOf, NamesAPile } says = Exactly;
  QString text = {};       // NamesAPile: the row and value the pile must be named by
  QStringList texts = {};  // OneOf: the texts; NamesAPile: the rows' names
};

// Rows that only fail together, worked by hand from each window's checks.
// An ellipse of c/d = 500/3000 = 0.167 is below 0.2: d 3000 with c 500 is the
// one pile refused; d 1000 or 2000 (c/d ≥ 0.25), or c from 1000 (1000/3000 =
// 0.33), computes. A group pile needs sax > d: 1800 > 1500, not 2000.
std::vector<RefusedBy> TogetherIn(const std::string& window) {
  const RefusedBy ellipse{"an ellipse's d and c together",
                          {{0, 1, "2"}, {0, 2, "2"}, {1, 1, "1000"}, {1, 2, "3000"}, {1, 3, "1000"},
                           {2, 1, "500"}, {2, 2, "2000"}, {2, 3, "500"}},
                          0, RefusedBy::Exactly,
                          QStringLiteral("桩身直径 d(mm) 3000、椭圆直段长度 c(mm) 500：超出范围，限制条件0.2≤c/d≤2.0")};
  if (window == "CQZB1" || window == "CQZB2" || window == "CQZJ1" || window == "CQZJ2") return {ellipse};
  if (window == "FMZL3") {
    return {{"a group's d and spacings together",
             {{1, 1, "1000"}, {1, 2, "2000"}, {1, 3, "500"}, {2, 1, "1800"}, {2, 2, "1800"}, {2, 3, "0"},
              {3, 1, "1800"}, {3, 2, "1800"}, {3, 3, "0"}},
             0, RefusedBy::Exactly, QStringLiteral("桩身直径 d(mm) 2000：桩纵向中心距数据不合理")}};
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
  const std::vector<std::string> left = LeftShown(h.w.get());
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
      // pile's d, or the sweep's own.
      {"a size of 0", {{dRow, 1, "0"}}, 0, RefusedBy::OneOf, {},
       {rowName(dRow) + QStringLiteral("：桩身直径数据有错"), rowName(dRow) + QStringLiteral(" 0：桩身直径数据有错"),
        QStringLiteral("桩径不能为0")}},
      {"too many combinations", {{range, 1, "0"}, {range, 2, "1e15"}, {range, 3, "1"}}, 0, RefusedBy::StartsWith,
       QStringLiteral("优化组合数过多")},
      {"a cell that is no number", {{range, 2, "abc"}}, 0, RefusedBy::TheBox, QStringLiteral("“abc”")},
      {"no memory", {}, 1, RefusedBy::StartsWith, QStringLiteral("内存不足，无法容纳")},
      // Named by the row its values meet as it is read (a depth in multiples
      // of d), or by the pile: its value 1e308 of the row (written 1E308),
      // beside the other rows it is named by (its kind, where another computes).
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
    const QString says = status();
    switch (refusal.says) {
      case RefusedBy::Exactly: EXPECT_EQ(says.toStdString(), refusal.text.toStdString()); break;
      case RefusedBy::StartsWith: EXPECT_TRUE(says.startsWith(refusal.text)) << says.toStdString(); break;
      case RefusedBy::EndsWith: EXPECT_TRUE(says.endsWith(refusal.text)) << says.toStdString(); break;
      case RefusedBy::OneOf: EXPECT_TRUE(refusal.texts.contains(says)) << says.toStdString(); break;
      case RefusedBy::NamesAPile: {
        // "row value、row value：reason", every part a row of the grid, or
        // "row：reason" from the check of another row as it is read.
        const QString pile = says.section(QStringLiteral("："), 0, 0);
        EXPECT_GT(says.section(QStringLiteral("："), 1).size(), 0) << says.toStdString();
        if (!refusal.text.startsWith(pile + QLatin1Char(' ')) && refusal.texts.contains(pile + QLatin1Char(' '))) break;
        EXPECT_TRUE(pile.split(QStringLiteral("、")).contains(refusal.text)) << says.toStdString();
        for (const QString& part : pile.split(QStringLiteral("、"))) {
          EXPECT_TRUE(std::any_of(refusal.texts.begin(), refusal.texts.end(), [&](const QString& row) { return part.startsWith(row); }))
              << says.toStdString();
        }
        break;
      }
      case RefusedBy::TheBox:
        ASSERT_EQ(h.dialogs.texts().size(), 1) << says.toStdString();
        EXPECT_EQ(says, h.dialogs.texts().first());
        EXPECT_TRUE(says.contains(refusal.text)) << says.toStdString();
        break;
    }
    EXPECT_NE(says, korvane::kRunAbortedNotice);
    EXPECT_EQ(PaintedTextColour(h.find<QLabel>(QStringLiteral("lb_YHxingxi"))), QColor(Qt::red)) << says.toStdString();
    EXPECT_TRUE(memory_edge::SweepScreen::of(*h.w) == rows) << says.toStdString();

    // The main layer and the screens as the user left them.
    ASSERT_NO_FATAL_FAILURE(click("cbt_YHfanhui"));
    ExpectSame(left, LeftShown(h.w.get()));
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
