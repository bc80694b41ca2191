#pragma once

// Every grid whose rows follow a count box, each with a layer the user types
// in its last row under a count, and the user's hand on them: cells typed
// (ideographs through the input method), buttons clicked, a count picked
// from its open list by clicks.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMouseEvent>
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

namespace korvane::test::counted {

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

  // The rows the grid counts under item `item` of its count box.
  int rowsAt(int item) const { return item + row + 1 - high; }
  // The first column typed with plain keys.
  int keyedColumn() const {
    for (const auto& [column, text] : typed) {
      bool ascii = true;
      for (QChar ch : text) ascii = ascii && ch.unicode() < 0x80;
      if (ascii) return column;
    }
    return -1;
  }
};

// The name column takes ideographs from the input method, committed whole.
inline void TypeName(Hand& h, const QString& grid, int row, int column, const QString& name) {
  ASSERT_NO_FATAL_FAILURE(h.openCell(grid, row, column));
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

inline void Type(Hand& h, const QString& grid, int row, const Cells& cells) {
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

inline void Click(Hand& h, const QString& name) { QTest::mouseClick(h.find<QAbstractButton>(name), Qt::LeftButton); }

// Item `index` of a list box picked as a user picks it: the box clicked
// open, the item clicked in its list.
inline void PickByClicks(Hand& h, const QString& name, int index) {
  ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
  auto* box = h.find<QComboBox>(name);
  QTest::mouseClick(box, Qt::LeftButton);
  QAbstractItemView* list = box->view();
  ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }, 2000)) << name.toStdString();
  const QModelIndex at = list->model()->index(index, box->modelColumn(), list->rootIndex());
  list->scrollTo(at);
  // The pointer moves over to the item, then clicks: the list takes no
  // release that follows the press that opened it before the pointer moved.
  const QPoint centre = list->visualRect(at).intersected(list->viewport()->rect()).center();
  QMouseEvent move(QEvent::MouseMove, centre, list->viewport()->mapToGlobal(centre), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(list->viewport(), &move);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
  ASSERT_TRUE(QTest::qWaitFor([list] { return !list->isVisible(); }, 2000)) << name.toStdString();
  ASSERT_EQ(box->currentIndex(), index) << name.toStdString();
  // The closed list gives the activation back to the window, as a desktop does.
  ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
}

inline const QString kRock = QStringLiteral("cbb_yanchengshu");
inline const QString kSoil = QStringLiteral("cbb_TuchengshuFu");
inline const QString kSide = QStringLiteral("cbb_ZhengTuchengshu");
inline const QString kDrag = QStringLiteral("cbb_Tuchengshu");
inline const QString kSideGrid = QStringLiteral("Grid1_Zhengmozhulijisuan");
inline const QString kDragGrid = QStringLiteral("Grid1_Fumozhulijisuan");
inline const QStringList kToSide = {"ckb_zhengmozhuli", "cbt_zhengmozhuli"};
inline const QStringList kToDrag = {"ckb_fumozhuli", "cbt_fumozhuli"};

inline QList<int> Range(int first, int last) {
  QList<int> out;
  for (int c = first; c <= last; ++c) out << c;
  return out;
}

// Layer 2 of a rock grid: a socket of 1.234 m in rock of 31.250 MPa.
inline const Cells kRockLayer = {{1, "1.234"}, {2, "31.250"}};
// Layer 3 of a friction window's soil table: its name, bottom level, γ and
// qsik typed; ξn and the buoyant weight as the window's defaults give them.
inline const Cells kSoilLayer = {{1, QStringLiteral("粉砂")}, {2, "-17.125"}, {3, "19.125"}, {5, "61.250"}};
inline const Cells kSoilDefaults = {{4, "0.25"}, {6, "11.50"}};
// Layer 2 of a side-resistance screen (thickness, qsik) and of a down-drag screen (bottom, γ, qsik).
inline Cells SideLayer(int first) { return {{first, "2.125"}, {first + 1, "61.250"}}; }
inline const Cells kDragLayer = {{2, "-17.125"}, {3, "19.125"}, {5, "61.250"}};

inline const Case kCases[] = {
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

// The window of a case opened and shown, its grid brought into view.
inline void OpenAtGrid(Hand& h, const Case& c) {
  h.w = c.open();
  ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
  for (const QString& b : c.toGrid) Click(h, b);
  ASSERT_TRUE(h.grid(c.grid)->isVisible());
}

// The case's layer typed in its row under the higher count, and computed
// once where 计算 reads the grid and `compute` asks for it.
inline void TypeTheLayer(Hand& h, const Case& c, bool compute = true) {
  ASSERT_NO_FATAL_FAILURE(OpenAtGrid(h, c));
  ASSERT_NO_FATAL_FAILURE(h.choose(c.count, c.high));
  ASSERT_NO_FATAL_FAILURE(Type(h, c.grid, c.row, c.typed));
  if (compute && c.computes) {
    ASSERT_NO_FATAL_FAILURE(h.compute());
    ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
  }
}

}  // namespace korvane::test::counted
