// No read-only cell of any grid takes text, whichever way the user comes to
// it: a click after a click on an input of its row, an arrow key from that
// input, a click and a typed key, F2, a double click, a paste. Every grid of
// every window, on each of its layers, expanded where it expands; the
// read-only columns as the windows' column lists give them.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>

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

void ClickCell(QTableView* g, const QModelIndex& cell) {
  g->scrollTo(cell);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(cell).center());
}

void Settle(QTableView* g) {
  // A click's delayed edit fires after the double-click interval.
  QTest::qWait(QApplication::doubleClickInterval() + 50);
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
         QTest::qWait(QApplication::doubleClickInterval() + 50);
         ClickCell(g, target);
         QTest::qWait(QApplication::doubleClickInterval() + 50);
         return true;
       }},
      {"F2", [](QTableView* g, const QModelIndex&, bool, const QModelIndex& target) {
         ClickCell(g, target);
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
         return true;
       }},
      {"a double click", [](QTableView* g, const QModelIndex&, bool, const QModelIndex& target) {
         g->scrollTo(target);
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
  // Clicks apart by this much are two clicks, and a click's delayed edit comes soon.
  void SetUp() override {
    interval_ = QApplication::doubleClickInterval();
    QApplication::setDoubleClickInterval(60);
  }
  void TearDown() override { QApplication::setDoubleClickInterval(interval_); }
  platform::ScriptedDialogs dialogs;
  int interval_ = 400;
};

// Row 0's cells of `g` shown in `columns`.
QList<QModelIndex> Shown(QTableView* g, const QList<int>& columns) {
  QList<QModelIndex> out;
  if (g->model()->rowCount() == 0 || g->isRowHidden(0)) return out;
  for (int c : columns) {
    if (c < g->model()->columnCount() && !g->isColumnHidden(c)) out << g->model()->index(0, c);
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

void TryGrid(QTableView* g, const QString& row, int* tried) {
  const int columns = g->model()->columnCount();
  const QList<int> readOnly = conformance::ReadOnlyColumnsOf(row, g->objectName(), columns);
  QList<int> inputs;
  if (conformance::LayerReadOnly(row, g->objectName())) {
    for (int c = 0; c < columns; ++c) {
      if (!readOnly.contains(c)) inputs << c;
    }
  }
  const QList<QModelIndex> shownInputs = Shown(g, inputs);
  const std::string name = g->objectName().toStdString();
  // Every route to the ends of each run of read-only columns; to the cells
  // between them, a click and a key.
  const QList<QModelIndex> all = Shown(g, readOnly);
  for (const QModelIndex& target : all) {
    const QModelIndex beside = Beside(g, shownInputs, target);
    const QModelIndex input = beside.isValid() ? beside : shownInputs.value(0);
    const bool end = !Beside(g, all, target).isValid() || beside.isValid() || target == all.first() || target == all.last();
    for (const Route& route : Routes()) {
      if (!end && &route != &Routes()[2]) continue;
      SCOPED_TRACE(name + " column " + std::to_string(target.column()) + " by " + route.name);
      const QString before = target.data().toString();
      if (!route.go(g, input, beside.isValid(), target)) continue;
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
      QWidget* editor = OpenEditor(g);
      EXPECT_EQ(editor, nullptr) << "an editor opened";
      if (editor) QTest::keyClick(editor, Qt::Key_Return);
      QCoreApplication::processEvents();
      EXPECT_EQ(target.data().toString().toStdString(), before.toStdString());
      Settle(g);
      ++*tried;
    }
    if (::testing::Test::HasFailure()) return;
  }
}

TEST_P(ReadOnlyCells, TakeNoTextByAnyRoute) {
  int tried = 0;
  for (const char* layer : conformance::kGridLayers) {
    std::unique_ptr<korvane::CalculatorWindow> w;
    ASSERT_NO_FATAL_FAILURE(conformance::OpenOnLayer(GetParam(), layer, &w));
    if (!w) continue;
    for (const char* expander : kExpanders) {
      auto* b = w->findChild<QPushButton*>(QLatin1String(expander));
      if (b && b->isVisible() && b->isEnabled()) QTest::mouseClick(b, Qt::LeftButton);
    }
    for (QTableView* g : w->findChildren<QTableView*>()) {
      if (!g->isVisible()) continue;
      ASSERT_NO_FATAL_FAILURE(TryGrid(g, QString::fromLatin1(GetParam().name), &tried));
      if (HasFailure()) return;
    }
  }
  // A window with a layer grid listed tried its cells.
  for (const conformance::ReadOnlyColumns& r : conformance::ReadOnlyTable()) {
    if (QString::fromLatin1(GetParam().name).section(QLatin1Char(' '), 0, 0) == QLatin1String(r.window)) {
      EXPECT_GT(tried, 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, ReadOnlyCells, ::testing::ValuesIn(conformance::Windows()),
                         conformance::TestName<::testing::TestParamInfo<Window>>);

}  // namespace
