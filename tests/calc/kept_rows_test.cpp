// A layer count lowered and raised again gives back the layer as the user
// left it: every cell typed, the layer numbers 1 … n, and none of a run's
// outputs of another count. Driven with real clicks and keys, on every grid
// whose rows follow a count box.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>

#include "calc/counted_grids.h"

using namespace korvane;
using namespace korvane::test::counted;
using korvane::test::Hand;
using korvane::test::Open;

namespace {

TEST(KeptRows, ALayerCountLoweredAndRaisedAgainGivesTheTypedLayerBack) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Hand h;
    ASSERT_NO_FATAL_FAILURE(TypeTheLayer(h, c));
    if (!c.outputs.isEmpty()) {
      // The run wrote the row's outputs: none of them may come back with it.
      bool written = false;
      for (int col : c.outputs) written = written || !h.cell(c.grid, c.row, col).isEmpty();
      ASSERT_TRUE(written);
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

// The layers the grid shows: the rows it counts, not those it only hides.
int ShownRows(Hand& h, const QString& grid) {
  auto* view = qobject_cast<QTableView*>(h.grid(grid));
  int shown = 0;
  for (int r = 0; r < view->model()->rowCount(); ++r) shown += view->isRowHidden(r) ? 0 : 1;
  return shown;
}

// A count changed by several layers at once (Home, End, a pick from its list
// several items away): every layer between comes back as typed, each its own
// text, and the rows never typed come empty, all numbered 1 … n.
TEST(KeptRows, ACountChangedBySeveralLayersGivesEveryLayerBack) {
  const QStringList layers = {"1.5", "2.5", "3.5", "4.5"};  // typed in layers 2 to 5
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Hand h;
    ASSERT_NO_FATAL_FAILURE(OpenAtGrid(h, c));
    auto* box = h.find<QComboBox>(c.count);
    const int column = c.keyedColumn();
    const int first = c.rowsAt(0);
    auto expectLayers = [&](int rows) {
      ASSERT_EQ(ShownRows(h, c.grid), rows);
      for (int r = 0; r < rows; ++r) {
        EXPECT_EQ(h.cell(c.grid, r, 0), QString::number(r + 1)) << "row " << r;
        const QString typed = r >= 1 && r <= layers.size() ? layers[r - 1] : QString();
        if (r >= 1) {
          EXPECT_EQ(h.cell(c.grid, r, column), typed) << "row " << r;
        }
      }
    };
    ASSERT_NO_FATAL_FAILURE(PickByClicks(h, c.count, 5 - first));
    for (int r = 1; r <= layers.size(); ++r) ASSERT_NO_FATAL_FAILURE(h.typeCell(c.grid, r, column, layers[r - 1]));

    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Home);
    ASSERT_EQ(ShownRows(h, c.grid), first);
    ASSERT_NO_FATAL_FAILURE(PickByClicks(h, c.count, 5 - first));
    ASSERT_NO_FATAL_FAILURE(expectLayers(5));

    ASSERT_NO_FATAL_FAILURE(PickByClicks(h, c.count, 2 - first));
    ASSERT_NO_FATAL_FAILURE(expectLayers(2));
    QTest::keyClick(box, Qt::Key_End);
    ASSERT_NO_FATAL_FAILURE(expectLayers(c.rowsAt(box->count() - 1)));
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
