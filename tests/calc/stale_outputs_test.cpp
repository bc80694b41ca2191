// No results of another pile beside the inputs: whatever changes the inputs
// without a run (a layer count changed, a sweep's row taken over) leaves no
// output of the last run in a layer grid, in every window with layer tables.
// Driven with real keys and clicks.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "calc/conformance_windows.h"
#include "calc/user_hand.h"

namespace {

using korvane::test::Hand;
using korvane::test::OpenComputed;

// A grid's count box and its output columns as the Parts' column lists give
// them (a screen's: every column after its inputs).
struct GridKind {
  const char* grid;
  const char* count;
  QList<int> outputs;
};

QList<int> From(int first, int last) {
  QList<int> out;
  for (int c = first; c <= last; ++c) out << c;
  return out;
}

const QList<GridKind>& Kinds() {
  static const QList<GridKind> kinds = {
      {"StringGrid_KC1", "cbb_yanchengshu", From(8, 19)},
      {"StringGrid_GBZJ3", "cbb_yanchengshu", From(5, 20)},
      {"StringGrid_YC1", "cbb_yanchengshu", From(8, 21)},
      {"StringGrid_TC1", "cbb_tuchengshu", From(3, 8)},
      {"StringGrid_QB2", "cbb_yanchengshu", QList<int>{8, 9} + From(12, 21)},
      {"Grid1_Zhengmozhulijisuan", "cbb_ZhengTuchengshu", {}},
      {"Grid1_Fumozhulijisuan", "cbb_Tuchengshu", {}},
  };
  return kinds;
}

const GridKind* KindOf(const char* grid) {
  for (const GridKind& k : Kinds()) {
    if (QLatin1String(k.grid) == QLatin1String(grid)) return &k;
  }
  return nullptr;
}

struct Table {
  const GridKind* kind;
  QList<int> outputs;
};

// The layer tables a window's 计算 writes: its own grids and its screens'.
QList<Table> TablesOf(const conformance::Window& w, bool screens) {
  QList<Table> out;
  for (const conformance::LayerTable& t : w.layers) {
    if (const GridKind* k = KindOf(t.grid)) out.append({k, k->outputs});
  }
  if (!screens) return out;
  for (const conformance::Screen& s : w.screens) {
    for (const conformance::LayerTable& t : s.layers) {
      int last = 0;
      for (const conformance::Column& c : t.columns) last = std::max(last, c.column);
      if (const GridKind* k = KindOf(t.grid)) out.append({k, From(last + 1, 1000)});
    }
  }
  return out;
}

// Output cells of `t` in rows 0 … rows−1 that hold text.
QStringList Written(Hand& h, const Table& t) {
  QStringList out;
  const QAbstractItemModel* m = h.grid(QLatin1String(t.kind->grid))->model();
  for (int r = 0; r < m->rowCount(); ++r) {
    for (int c : t.outputs) {
      if (c >= m->columnCount()) break;
      const QString text = m->index(r, c).data().toString();
      if (!text.isEmpty()) out << QStringLiteral("row %1 column %2 \"%3\"").arg(r + 1).arg(c).arg(text);
    }
  }
  return out;
}

TEST(StaleOutputs, ALayerCountChangedEmptiesTheLastRunsOutputs) {
  int tables = 0;
  for (const conformance::Window& w : conformance::Windows()) {
    for (const Table& t : TablesOf(w, true)) {
      SCOPED_TRACE(std::string(w.name) + " " + t.kind->grid);
      Hand h;
      ASSERT_NO_FATAL_FAILURE(OpenComputed(h, w.open));
      ASSERT_FALSE(Written(h, t).isEmpty()) << "the good run wrote nothing";
      // One layer more: the run's totals and shares belong to the count it had.
      auto* count = h.find<QComboBox>(QLatin1String(t.kind->count));
      ASSERT_NO_FATAL_FAILURE(h.choose(QLatin1String(t.kind->count), count->currentIndex() + 1));
      EXPECT_EQ(Written(h, t).join(QLatin1String("; ")).toStdString(), "");
      // And back: nothing of the larger count's (empty) run or the first one returns.
      ASSERT_NO_FATAL_FAILURE(h.choose(QLatin1String(t.kind->count), count->currentIndex() - 1));
      EXPECT_EQ(Written(h, t).join(QLatin1String("; ")).toStdString(), "");
      ++tables;
    }
  }
  EXPECT_GE(tables, 10);
}

TEST(StaleOutputs, ARowTakenOverEmptiesTheLastRunsOutputs) {
  int tables = 0;
  for (const conformance::Window& w : conformance::Windows()) {
    const QList<Table> own = TablesOf(w, false);
    if (own.isEmpty() || w.sweep.rangeRow < 0) continue;
    SCOPED_TRACE(w.name);
    Hand h;
    ASSERT_NO_FATAL_FAILURE(OpenComputed(h, w.open));
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
    auto* results = h.find<QTableView>(QStringLiteral("Grid2_Youhuajieguo"));
    ASSERT_GT(results->model()->rowCount(), 1);
    // The sweep's last pile is on the main layer with its outputs (a table the
    // sweep leaves out, as the overburden, has none).
    bool written = false;
    for (const Table& t : own) written = written || !Written(h, t).isEmpty();
    ASSERT_TRUE(written);
    // The first pile taken over by a double click on its row.
    const QModelIndex first = results->model()->index(0, 1);
    results->scrollTo(first);
    QWidget* window = results->window();
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {},
                       results->viewport()->mapTo(window, results->visualRect(first).center()));
    ASSERT_FALSE(results->isVisible()) << "no take-over";
    for (const Table& t : own) {
      EXPECT_EQ(Written(h, t).join(QLatin1String("; ")).toStdString(), "") << t.kind->grid;
      ++tables;
    }
  }
  EXPECT_GE(tables, 5);
}

}  // namespace
