// A layer count lowered and raised again gives back the layer as the user
// left it: every cell typed, the layer numbers 1 … n, and none of a run's
// outputs of another count. Driven with real clicks and keys, on every grid
// whose rows follow a count box.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "calc/building/jgjt72_window.h"
#include "calc/chongqing2014/formula_two_window.h"
#include "calc/chongqing2024/socketed_pile_window.h"
#include "calc/guizhou/formula_two_window.h"
#include "calc/jgj94_2008/formula_one_downdrag_window.h"
#include "calc/jgj94_2008/formula_three_window.h"
#include "calc/local_foundation/guangdong_window.h"
#include "calc/transport/highway_window.h"
#include "calc/user_hand.h"
#include "friction/group_window.h"
#include "friction/single_pile_window.h"
#include "friction/stratum_window.h"

using namespace korvane;
using korvane::test::Hand;
using korvane::test::Open;

namespace {

using Cells = QList<std::pair<int, QString>>;

struct Case {
  const char* what;
  std::function<std::unique_ptr<CalculatorWindow>()> open;
  QStringList toGrid;  // check boxes ticked and buttons clicked to bring the grid into view
  QString grid, count;
  int high, low;  // items of the count box: the one the row counts under, a lower one
  int row;        // the row typed, the last under `high`
  Cells typed;
  Cells before = {};        // cells of the row the user left as the window wrote them
  QList<int> outputs = {};  // the run's columns, empty in the row that comes back
  bool computes = false;  // 计算 reads the grid: before the count falls, and after it rises again
};

// The name column takes ideographs from the input method, committed whole.
void TypeName(Hand& h, const QString& grid, int row, int column, const QString& name) {
  QAbstractItemView* g = h.grid(grid);
  ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
  const QModelIndex at = g->model()->index(row, column);
  g->scrollTo(at);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(at).center());
  QTest::keyClick(g->viewport(), Qt::Key_F2);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QInputMethodEvent commit;
  commit.setCommitString(name);
  QApplication::sendEvent(editor, &commit);
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();
  ASSERT_EQ(h.cell(grid, row, column), name);
}

void Type(Hand& h, const QString& grid, int row, const Cells& cells) {
  for (const auto& [column, text] : cells) {
    bool ascii = true;
    for (QChar ch : text) ascii = ascii && ch.unicode() < 0x80;
    if (ascii) {
      ASSERT_NO_FATAL_FAILURE(h.typeCell(grid, row, column, text)) << "column " << column;
    } else {
      ASSERT_NO_FATAL_FAILURE(TypeName(h, grid, row, column, text)) << "column " << column;
    }
  }
}

void Click(Hand& h, const QString& name) { QTest::mouseClick(h.find<QAbstractButton>(name), Qt::LeftButton); }

const QString kRock = QStringLiteral("cbb_yanchengshu");
const QString kSoil = QStringLiteral("cbb_TuchengshuFu");
const QString kSide = QStringLiteral("cbb_ZhengTuchengshu");
const QString kDrag = QStringLiteral("cbb_Tuchengshu");
const QString kSideGrid = QStringLiteral("Grid1_Zhengmozhulijisuan");
const QString kDragGrid = QStringLiteral("Grid1_Fumozhulijisuan");
const QStringList kToSide = {"ckb_zhengmozhuli", "cbt_zhengmozhuli"};
const QStringList kToDrag = {"ckb_fumozhuli", "cbt_fumozhuli"};

QList<int> Range(int first, int last) {
  QList<int> out;
  for (int c = first; c <= last; ++c) out << c;
  return out;
}

// Layer 2 of a rock grid: a socket of 1.234 m in rock of 31.250 MPa.
const Cells kRockLayer = {{1, "1.234"}, {2, "31.250"}};
// Layer 3 of a friction window's soil table: its name, bottom level, γ and
// qsik typed; ξn and the buoyant weight as the window's defaults give them.
const Cells kSoilLayer = {{1, QStringLiteral("粉砂")}, {2, "-17.125"}, {3, "19.125"}, {5, "61.250"}};
const Cells kSoilDefaults = {{4, "0.25"}, {6, "11.50"}};
// Layer 2 of a side-resistance screen (thickness, qsik) and of a down-drag screen (bottom, γ, qsik).
Cells SideLayer(int first) { return {{first, "2.125"}, {first + 1, "61.250"}}; }
const Cells kDragLayer = {{2, "-17.125"}, {3, "19.125"}, {5, "61.250"}};

const Case kCases[] = {
    // Grids that lost the row before.
    {"GBKC1", Open<TKRV_FRM_GBKC1>(), {}, "StringGrid_KC1", kRock, 1, 0, 1, {{1, "1.234"}, {5, "31.250"}}, {}, Range(8, 18), true},
    {"GBZJ3", Open<TKRV_FRM_GBZJ3>(), {}, "StringGrid_GBZJ3", kRock, 1, 0, 1, kRockLayer, {}, Range(5, 20), true},
    {"FMZL1", Open<TKRV_FRM_FMZL1>(), {}, "Grid0_Fumozhulichanshu", kSoil, 2, 1, 2, kSoilLayer, kSoilDefaults, {}, true},
    {"FMZL2", Open<TKRV_FRM_FMZL2>(), {}, "Grid0_Fumozhulichanshu", kSoil, 2, 1, 2, kSoilLayer, kSoilDefaults, {}, true},
    {"FMZL3", Open<TKRV_FRM_FMZL3>(), {}, "Grid0_Fumozhulichanshu", kSoil, 2, 1, 2, kSoilLayer, kSoilDefaults, {}, true},
    // Grids that kept it already, so that they go on keeping it.
    {"GQJC1 rock", Open<TKRV_FRM_GQJC1>(), {}, "StringGrid_YC1", kRock, 1, 0, 1, {{1, "1.234"}, {5, "31.250"}}},
    {"GQJC1 soil", Open<TKRV_FRM_GQJC1>(), {}, "StringGrid_TC1", "cbb_tuchengshu", 2, 1, 1, {{1, "2.125"}, {2, "61.250"}}},
    {"GDJC1", Open<TKRV_FRM_GDJC1>(), {}, "StringGrid_QB2", kRock, 1, 0, 1, {{1, "1.234"}, {5, "31.250"}}},
    {"GZZJ2", Open<TKRV_FRM_GZZJ2>(), {}, "StringGrid_QB2", kRock, 1, 0, 1, {{1, "1.234"}, {5, "31.250"}}},
    {"GBZJ1_1 side", Open<TKRV_FRM_GBZJ1_1>(), kToSide, kSideGrid, kSide, 1, 0, 1, SideLayer(1)},
    {"GBZJ1_1 down-drag", Open<TKRV_FRM_GBZJ1_1>(), kToDrag, kDragGrid, kDrag, 1, 0, 1, kDragLayer},
    {"CQZJ2 side", Open<TKRV_FRM_CQZJ2>(), kToSide, kSideGrid, kSide, 1, 0, 1, SideLayer(1)},
    {"CQZJ2 down-drag", Open<TKRV_FRM_CQZJ2>(), kToDrag, kDragGrid, kDrag, 1, 0, 1, kDragLayer},
    {"CQZB1 side", Open<TKRV_FRM_CQZB1>(), kToSide, kSideGrid, kSide, 1, 0, 1, SideLayer(2)},
    {"CQZB1 down-drag", Open<TKRV_FRM_CQZB1>(), kToDrag, kDragGrid, kDrag, 1, 0, 1, kDragLayer},
    {"CQZB2 side", Open<TKRV_FRM_CQZB2>(), kToSide, kSideGrid, kSide, 1, 0, 1, SideLayer(2)},
    {"CQZB2 down-drag", Open<TKRV_FRM_CQZB2>(), kToDrag, kDragGrid, kDrag, 1, 0, 1, kDragLayer},
};

TEST(KeptRows, ALayerCountLoweredAndRaisedAgainGivesTheTypedLayerBack) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Hand h;
    h.w = c.open();
    ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
    for (const QString& b : c.toGrid) Click(h, b);
    ASSERT_TRUE(h.grid(c.grid)->isVisible());
    ASSERT_NO_FATAL_FAILURE(h.choose(c.count, c.high));
    ASSERT_NO_FATAL_FAILURE(Type(h, c.grid, c.row, c.typed));
    if (c.computes) {
      ASSERT_NO_FATAL_FAILURE(h.compute());
      ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
      if (!c.outputs.isEmpty()) {
        // The run wrote the row's outputs: none of them may come back with it.
        bool written = false;
        for (int col : c.outputs) written = written || !h.cell(c.grid, c.row, col).isEmpty();
        ASSERT_TRUE(written);
      }
    }
    ASSERT_NO_FATAL_FAILURE(h.choose(c.count, c.low));
    ASSERT_NO_FATAL_FAILURE(h.choose(c.count, c.high));

    const QAbstractItemModel* m = h.grid(c.grid)->model();
    ASSERT_EQ(m->rowCount(), c.row + 1);
    for (int r = 0; r <= c.row; ++r) EXPECT_EQ(h.cell(c.grid, r, 0), QString::number(r + 1)) << "row " << r;
    for (const auto& [column, text] : c.typed + c.before) {
      EXPECT_EQ(h.cell(c.grid, c.row, column), text) << "column " << column;
    }
    for (int column : c.outputs) EXPECT_EQ(h.cell(c.grid, c.row, column), QString()) << "column " << column;
    if (c.computes) {
      // The layer counts as typed: 计算 reads it, nothing refused.
      h.dialogs.clear();
      ASSERT_NO_FATAL_FAILURE(h.compute());
      EXPECT_EQ(h.w->calculationCount(), 2) << h.message().toStdString();
      EXPECT_EQ(h.dialogs.texts(), QStringList());
    }
  }
}

// A sweep computes one layer: it sets the count to one, and the layers
// below it wait as typed for the count to come back.
TEST(KeptRows, ASweepOfOneLayerLeavesTheOthersAsTyped) {
  const struct {
    const char* what;
    std::function<std::unique_ptr<CalculatorWindow>()> open;
    QString grid;
    Cells typed;
  } cases[] = {
      {"GBKC1", Open<TKRV_FRM_GBKC1>(), "StringGrid_KC1", {{1, "1.234"}, {5, "31.250"}}},
      {"GBZJ3", Open<TKRV_FRM_GBZJ3>(), "StringGrid_GBZJ3", kRockLayer},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Hand h;
    h.w = c.open();
    ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
    ASSERT_NO_FATAL_FAILURE(h.choose(kRock, 1));
    ASSERT_NO_FATAL_FAILURE(Type(h, c.grid, 1, c.typed));
    Click(h, "cbt_YouHua");
    Click(h, "cbt_YHcompute");
    ASSERT_GT(h.w->resultModel()->rowCount(), 0) << h.find<QLabel>("lb_YHxingxi")->text().toStdString();
    Click(h, "cbt_YHfanhui");
    ASSERT_EQ(h.find<QComboBox>(kRock)->currentIndex(), 0);
    ASSERT_NO_FATAL_FAILURE(h.choose(kRock, 1));
    EXPECT_EQ(h.cell(c.grid, 1, 0), "2");
    for (const auto& [column, text] : c.typed) EXPECT_EQ(h.cell(c.grid, 1, column), text) << "column " << column;
  }
}

}  // namespace
