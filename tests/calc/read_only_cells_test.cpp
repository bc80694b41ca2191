// No read-only cell of any grid takes text, whichever way the user comes to
// it: a click after a click on an input of its row, an arrow key from that
// input, a click and a typed key, F2, a double click, a paste. Every grid of
// every window, on each of its layers, expanded where it expands, every row;
// a grid whose rows follow a layer count at its largest count and after the
// count was lowered and raised again. The read-only columns as the windows'
// column lists give them; a grid the walk does not reach fails.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHash>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "activation.h"
#include "calc/conformance_windows.h"
#include "calc/read_only_cells.h"
#include "platform/dialogs.h"

namespace {

using conformance::Window;

// The buttons that show a grid's hidden columns.
const char* const kExpanders[] = {"cbt_kuozhanbiaoge", "cbt_ZhengZhankai", "cbt_fmzlzhankai"};

bool Within(const QWidget* g, const QWidget* w) { return w && (w == g || g->isAncestorOf(w)); }

QWidget* OpenEditor(QTableView* g) {
  QWidget* f = QApplication::focusWidget();
  return f != g && Within(g, f) ? f : nullptr;
}

// A click on a selected cell edits it after a pause: only then is one waited for.
bool delayedEditMayCome = false;

// The pause after which a click's delayed edit has come: once it is past,
// one more pass of the event loop runs the toolkit's timer, however late
// the machine let the wait run.
void AwaitDelayedEdit() {
  QTest::qWait(QApplication::doubleClickInterval() + 30);
  QCoreApplication::processEvents();
}

void ClickCell(QTableView* g, const QModelIndex& cell) {
  g->scrollTo(cell);
  if (g->selectionModel() && g->selectionModel()->isSelected(cell)) delayedEditMayCome = true;
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(cell).center());
}

void Settle(QTableView* g) {
  // A click's delayed edit fires after the double-click interval.
  if (delayedEditMayCome) AwaitDelayedEdit();
  delayedEditMayCome = false;
  if (QWidget* e = OpenEditor(g)) QTest::keyClick(e, Qt::Key_Escape);
}

// The way to the cell from `input`, an input cell of its row (invalid: none
// shown), beside it where `beside`; false where the route does not apply.
// Then "7" is typed and, if an editor opened, Return.
struct Route {
  const char* name;
  std::function<bool(QTableView*, const QModelIndex& input, bool beside, const QModelIndex& target)> go;
};

const QList<Route>& Routes() {
  static const QList<Route> routes = {
      {"a click on an input, then on the cell",
       [](QTableView* g, const QModelIndex& input, bool, const QModelIndex& target) {
         if (!input.isValid()) return false;
         ClickCell(g, input);
         ClickCell(g, target);
         return true;
       }},
      {"an arrow key from the input beside it",
       [](QTableView* g, const QModelIndex& input, bool beside, const QModelIndex& target) {
         if (!beside) return false;
         ClickCell(g, input);
         Settle(g);
         g->setFocus();
         const bool left = g->horizontalHeader()->visualIndex(target.column()) <
                           g->horizontalHeader()->visualIndex(input.column());
         QTest::keyClick(g, left ? Qt::Key_Left : Qt::Key_Right);
         return g->currentIndex() == target || OpenEditor(g);
       }},
      {"a click, then a key", [](QTableView* g, const QModelIndex&, bool, const QModelIndex& target) {
         ClickCell(g, target);
         return true;
       }},
      {"a click on it twice", [](QTableView* g, const QModelIndex&, bool, const QModelIndex& target) {
         ClickCell(g, target);
         AwaitDelayedEdit();
         ClickCell(g, target);
         AwaitDelayedEdit();
         delayedEditMayCome = false;  // it came before the key
         return true;
       }},
      {"F2", [](QTableView* g, const QModelIndex&, bool, const QModelIndex& target) {
         ClickCell(g, target);
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
         return true;
       }},
      {"a double click", [](QTableView* g, const QModelIndex&, bool, const QModelIndex& target) {
         g->scrollTo(target);
         delayedEditMayCome = true;
         QWidget* window = g->window();
         QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {},
                            g->viewport()->mapTo(window, g->visualRect(target).center()));
         return true;
       }},
      {"a paste", [](QTableView* g, const QModelIndex&, bool, const QModelIndex& target) {
         ClickCell(g, target);
         QApplication::clipboard()->setText(QStringLiteral("7"));
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
         return true;
       }},
  };
  return routes;
}

class ReadOnlyCells : public ::testing::TestWithParam<Window> {
 protected:
  // A click's delayed edit comes soon.
  void SetUp() override {
    interval_ = QApplication::doubleClickInterval();
    QApplication::setDoubleClickInterval(20);
  }
  void TearDown() override { QApplication::setDoubleClickInterval(interval_); }
  platform::ScriptedDialogs dialogs;
  int interval_ = 400;
};

// Row `row`'s cells of `g` shown in `columns`.
QList<QModelIndex> Shown(QTableView* g, int row, const QList<int>& columns) {
  QList<QModelIndex> out;
  if (row >= g->model()->rowCount() || g->isRowHidden(row)) return out;
  for (int c : columns) {
    if (c < g->model()->columnCount() && !g->isColumnHidden(c)) out << g->model()->index(row, c);
  }
  return out;
}

// The shown cell of `cells` next to `target` in the header's order, if any.
QModelIndex Beside(QTableView* g, const QList<QModelIndex>& cells, const QModelIndex& target) {
  const QHeaderView* h = g->horizontalHeader();
  auto shownStep = [&](int from, int step) {
    for (int v = h->visualIndex(from) + step; v >= 0 && v < h->count(); v += step) {
      if (!g->isColumnHidden(h->logicalIndex(v))) return h->logicalIndex(v);
    }
    return -1;
  };
  for (int step : {-1, 1}) {
    const int c = shownStep(target.column(), step);
    for (const QModelIndex& i : cells) {
      if (i.column() == c) return i;
    }
  }
  return {};
}

// "7" typed once the user came to `target`: no editor, no change. `queued`:
// what the key queued is done before the cell is read.
void Type(QTableView* g, const QModelIndex& target, const QString& before, int* tried, bool queued = true) {
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
  QWidget* editor = OpenEditor(g);
  EXPECT_EQ(editor, nullptr) << "an editor opened";
  if (editor) QTest::keyClick(editor, Qt::Key_Return);
  if (queued || editor) QCoreApplication::processEvents();
  EXPECT_EQ(target.data().toString().toStdString(), before.toStdString());
  ++*tried;
}

// The read-only and the input columns of `g`.
std::pair<QList<int>, QList<int>> ColumnsOf(QTableView* g, const QString& window) {
  const int columns = g->model()->columnCount();
  const QList<int> readOnly = conformance::ReadOnlyColumnsOf(window, g->objectName(), columns);
  QList<int> inputs;
  if (conformance::LayerReadOnly(window, g->objectName())) {
    for (int c = 0; c < columns; ++c) {
      if (!readOnly.contains(c)) inputs << c;
    }
  }
  return {readOnly, inputs};
}

// The ends of each run of read-only columns of row `row` tried by route
// `route`, the next end by the next route (-1: each by every route).
void TryEnds(QTableView* g, const QString& window, int row, int route, int* tried) {
  const auto [readOnly, inputs] = ColumnsOf(g, window);
  const QList<QModelIndex> shownInputs = Shown(g, row, inputs);
  const QList<QModelIndex> all = Shown(g, row, readOnly);
  const std::string name = g->objectName().toStdString() + " row " + std::to_string(row);
  const int n = int(Routes().size());
  int ends = 0;
  for (const QModelIndex& target : all) {
    const QModelIndex beside = Beside(g, shownInputs, target);
    const QModelIndex input = beside.isValid() ? beside : shownInputs.value(0);
    const bool end = !Beside(g, all, target).isValid() || beside.isValid() || target == all.first() || target == all.last();
    if (!end) continue;
    QList<int> routes;
    for (int r = 0; r < n; ++r) {
      if (route == -1 || r == (route + ends) % n) routes << r;
    }
    ++ends;
    for (int r : routes) {
      SCOPED_TRACE(name + " column " + std::to_string(target.column()) + " by " + Routes()[r].name);
      const QString before = target.data().toString();
      // Each route starts where nothing is selected: a click on a selected cell is a route of its own.
      g->selectionModel()->clear();
      delayedEditMayCome = false;
      if (!Routes()[r].go(g, input, beside.isValid(), target)) continue;
      Type(g, target, before, tried);
      // A delayed edit comes to the cell the user is on.
      if (delayedEditMayCome) AwaitDelayedEdit();
      delayedEditMayCome = false;
      if (QWidget* e = OpenEditor(g)) {
        EXPECT_FALSE(g->indexAt(e->geometry().center()) == target) << "an editor opened late";
      }
      Settle(g);
    }
    if (::testing::Test::HasFailure()) return;
  }
}

// Every shown read-only cell of `g` by a click and a key, column by column:
// a click in another row than the last one's comes to no selected cell, so
// no delayed edit is waited for.
void TryEveryCell(QTableView* g, const QString& window, int* tried) {
  const QList<int> readOnly = ColumnsOf(g, window).first;
  const int rows = g->model()->rowCount();
  for (int c : readOnly) {
    if (c >= g->model()->columnCount() || g->isColumnHidden(c)) continue;
    for (int row = 0; row < rows; ++row) {
      if (g->isRowHidden(row)) continue;
      const QModelIndex target = g->model()->index(row, c);
      SCOPED_TRACE(g->objectName().toStdString() + " row " + std::to_string(row) + " column " + std::to_string(c) +
                   " by a click, then a key");
      const QString before = target.data().toString();
      delayedEditMayCome = false;
      ClickCell(g, target);
      if (delayedEditMayCome) AwaitDelayedEdit();
      // Events are let through once a column: a repaint of the window per cell is slow.
      Type(g, target, before, tried, row == rows - 1);
      if (QWidget* e = OpenEditor(g)) QTest::keyClick(e, Qt::Key_Escape);
      if (::testing::Test::HasFailure()) return;
    }
  }
}

// How the ends of the runs of read-only columns are tried besides the click
// and key every read-only cell gets: on row 0 by every route, the first rows
// taking turns over the routes, or by none.
enum class Ends { EveryRouteOnRowZero, RoutesTakeTurns, None };

// Every shown row of `g`.
int TryRows(QTableView* g, const QString& window, Ends ends) {
  int tried = 0;
  const int rows = ends == Ends::EveryRouteOnRowZero ? 1 : ends == Ends::RoutesTakeTurns ? int(Routes().size()) : 0;
  for (int row = 0; row < g->model()->rowCount() && row < rows; ++row) {
    if (!g->isRowHidden(row)) TryEnds(g, window, row, ends == Ends::EveryRouteOnRowZero ? -1 : row, &tried);
    if (::testing::Test::HasFailure()) return tried;
  }
  TryEveryCell(g, window, &tried);
  return tried;
}

// The rows of `g` shown.
int ShownRows(QTableView* g) {
  int n = 0;
  for (int r = 0; r < g->model()->rowCount(); ++r) n += g->isRowHidden(r) ? 0 : 1;
  return n;
}

// The list box whose count a layer grid's rows follow, on the grid's own layer.
const char* CountOf(const QString& grid) {
  static const QHash<QString, const char*> counts = {
      {"StringGrid_KC1", "cbb_yanchengshu"},          {"StringGrid_GBZJ3", "cbb_yanchengshu"},
      {"StringGrid_YC1", "cbb_yanchengshu"},          {"StringGrid_QB2", "cbb_yanchengshu"},
      {"StringGrid_TC1", "cbb_tuchengshu"},           {"Grid1_Zhengmozhulijisuan", "cbb_ZhengTuchengshu"},
      {"Grid1_Fumozhulijisuan", "cbb_Tuchengshu"},    {"Grid0_Fumozhulichanshu", "cbb_TuchengshuFu"},
  };
  return counts.value(grid, nullptr);
}

// A list box stepped by the arrow keys to item `index`.
void Choose(QComboBox* box, int index) {
  box->setFocus(Qt::TabFocusReason);
  while (box->currentIndex() < index) QTest::keyClick(box, Qt::Key_Down);
  while (box->currentIndex() > index) QTest::keyClick(box, Qt::Key_Up);
  ASSERT_EQ(box->currentIndex(), index);
}

// A grid reached on a layer ("" the main one); `counted`: its rows follow a
// count, and its rows were tried at the largest count and after it was
// lowered and raised again too.
struct Reach {
  QString layer;
  QString grid;
  bool counted = false;
};

// The grids with read-only cells that the window of conformance row `row`
// shows on each of its layers, as its forms give them; a grid of no rows
// (the sweep's results before a sweep) is not listed.
QList<Reach> Expected(const QString& row) {
  const QString window = row.section(QLatin1Char(' '), 0, 0);
  static const QHash<QString, QList<Reach>> main = {
      {"GBZJ3", {{"", "StringGrid_GBZJ3", true}}},
      {"GBKC1", {{"", "StringGrid_KC1", true}}},
      {"GQJC1", {{"", "StringGrid_TC1", true}, {"", "StringGrid_YC1", true}}},
      {"GDJC1", {{"", "StringGrid_QB2", true}}},
      {"GZZJ2", {{"", "StringGrid_QB2", true}}},
      {"FMZL1", {{"", "Grid0_Fumozhulichanshu", true}}},
      {"FMZL2", {{"", "Grid0_Fumozhulichanshu", true}}},
      {"FMZL3", {{"", "Grid0_Fumozhulichanshu", true}}},
  };
  QList<Reach> out = main.value(window);
  // Every window has the sweep's options but these two.
  if (window != QLatin1String("CQJC1") && window != QLatin1String("GZJC1")) out << Reach{"cbt_YouHua", "Grid1_Youhuaxuanxiang"};
  // The side resistance and down-drag screens, with their reference tables,
  // open where the windows' boxes for them are ticked.
  if (row.endsWith(QLatin1String(" downdrag"))) {
    out << Reach{"cbt_zhengmozhuli", "Grid1_Zhengmozhulijisuan", true} << Reach{"cbt_zhengmozhuli", "Grid2_Zhengmozhulizhibiao"}
        << Reach{"cbt_fumozhuli", "Grid1_Fumozhulijisuan", true} << Reach{"cbt_fumozhuli", "Grid2_Fumozhulixishubiao"};
  }
  return out;
}

QString Key(const QString& layer, const QString& grid, const char* pass) {
  return layer + QLatin1Char(' ') + grid + QLatin1Char(' ') + QLatin1String(pass);
}

TEST_P(ReadOnlyCells, TakeNoTextByAnyRoute) {
  const QString window = QString::fromLatin1(GetParam().name);
  QStringList tried;
  for (const char* layer : conformance::kGridLayers) {
    std::unique_ptr<korvane::CalculatorWindow> w;
    ASSERT_NO_FATAL_FAILURE(conformance::OpenOnLayer(GetParam(), layer, &w));
    if (!w) continue;
    const QString layerName = QLatin1String(layer ? layer : "");
    for (const char* expander : kExpanders) {
      auto* b = w->findChild<QPushButton*>(QLatin1String(expander));
      if (b && b->isVisible() && b->isEnabled()) QTest::mouseClick(b, Qt::LeftButton);
    }
    for (QTableView* g : w->findChildren<QTableView*>()) {
      if (!g->isVisible()) continue;
      SCOPED_TRACE(layerName.toStdString() + " " + g->objectName().toStdString());
      if (TryRows(g, window, Ends::EveryRouteOnRowZero) > 0) tried << Key(layerName, g->objectName(), "opened");
      if (HasFailure()) return;
      const char* countName = CountOf(g->objectName());
      auto* count = countName ? w->findChild<QComboBox*>(QLatin1String(countName)) : nullptr;
      if (!count || !count->isVisible()) continue;
      // The largest count: every row.
      const int most = count->count() - 1;
      ASSERT_NO_FATAL_FAILURE(Choose(count, most));
      ASSERT_EQ(ShownRows(g), count->currentText().toInt());
      if (TryRows(g, window, Ends::None) > 0) tried << Key(layerName, g->objectName(), "largest");
      if (HasFailure()) return;
      // Lowered to the least and raised again: the rows that come back, by every route.
      ASSERT_NO_FATAL_FAILURE(Choose(count, 0));
      ASSERT_NO_FATAL_FAILURE(Choose(count, most));
      ASSERT_EQ(ShownRows(g), count->currentText().toInt());
      if (TryRows(g, window, Ends::RoutesTakeTurns) > 0) tried << Key(layerName, g->objectName(), "again");
      if (HasFailure()) return;
    }
  }
  QStringList expected;
  for (const Reach& r : Expected(window)) {
    expected << Key(r.layer, r.grid, "opened");
    if (r.counted) expected << Key(r.layer, r.grid, "largest") << Key(r.layer, r.grid, "again");
  }
  std::sort(tried.begin(), tried.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(tried.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, ReadOnlyCells, ::testing::ValuesIn(conformance::Windows()),
                         conformance::TestName<::testing::TestParamInfo<Window>>);

}  // namespace
