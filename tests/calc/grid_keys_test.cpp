// The grids by the keyboard, as a user walks them: a pick-list cell offers
// its column's items and writes only what is picked; Tab and Shift+Tab walk
// a grid's input cells and leave it past the last or the first, so that every
// input and 计算 are reached by the keyboard alone. Driven with real keys and
// clicks.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <optional>
#include <memory>

#include "calc/common/filter_criteria_grid.h"
#include "calc/conformance_windows.h"
#include "calc/read_only_cells.h"
#include "platform/dialogs.h"
#include "ui_jgjt72_window.h"
#include "activation.h"

namespace {

using conformance::Window;

QStringList Items(const QComboBox* c) {
  QStringList out;
  for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
  return out;
}

bool Within(const QWidget* g, const QWidget* w) { return w && (w == g || g->isAncestorOf(w)); }

void ClickCell(QTableView* g, const QModelIndex& cell) {
  g->scrollTo(cell);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(cell).center());
}

// The open editor of grid `g`: the focused widget within it, other than the grid.
QWidget* OpenEditor(QTableView* g) {
  QWidget* f = QApplication::focusWidget();
  return f != g && Within(g, f) ? f : nullptr;
}

// The open pick list of grid `g`, its items shown or not.
QComboBox* OpenPickList(QTableView* g) {
  for (QComboBox* c : g->viewport()->findChildren<QComboBox*>()) {
    if (c->isVisible()) return c;
  }
  return nullptr;
}

// A double click as the window system gives it: press, release, press
// (a double click), release, each to the widget under the pointer.
void DoubleClickCell(QTableView* g, const QModelIndex& cell) {
  g->scrollTo(cell);
  QWidget* window = g->window();
  QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {},
                     g->viewport()->mapTo(window, g->visualRect(cell).center()));
}

// Picks `item` of the open pick list as a user does: the list shown (by
// Alt+Down unless the click that opened the editor showed it), the item clicked.
void Pick(QComboBox* list, const QString& item) {
  QAbstractItemView* popup = list->view();
  if (!popup->isVisible()) QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([popup] { return popup->isVisible(); }, 2000));
  const int row = list->findText(item);
  ASSERT_GE(row, 0) << item.toStdString();
  const QModelIndex at = popup->model()->index(row, list->modelColumn(), popup->rootIndex());
  popup->scrollTo(at);
  QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, popup->visualRect(at).center());
  ASSERT_TRUE(QTest::qWaitFor([popup] { return !popup->isVisible(); }, 2000));
}

QString Message(QWidget* w) { return w->findChild<QLabel*>(QStringLiteral("lb_shuoming"))->text(); }

void Tab(bool forward = true) { QTest::keyClick(QApplication::focusWidget(), forward ? Qt::Key_Tab : Qt::Key_Backtab); }

// ---- the pick lists of the JGJ/T 72 rock grid ----

// Weathering and integrity by double click and Tab, each list exactly its
// column's items; the picks are what 计算 computes. 微风化, 完整 (beyond the
// code): qpr 32000 kPa, qsir 2000 kPa; d 1000, lr 1 m:
// Qsr = 2000·π·1·1 = 6283.19 kN, Qpr = 32000·π/4 = 25132.74 kN,
// Qu = 31415.93 kN, Ra = Qu/2 = 15707.96, the tip 80 % of Qu.
TEST(GridPickLists, RockGridOfJgjt72PicksFromItsLists) {
  platform::ScriptedDialogs dialogs;
  TKRV_FRM_GBKC1 w;
  ASSERT_NO_FATAL_FAILURE(Activate(&w));
  Ui::Jgjt72MainLayer* ui = w.ui();
  QTest::mouseDClick(ui->lb_chazhiyiju, Qt::LeftButton);
  ui->cbb_chazhiyiju->setFocus();
  QTest::keyClick(ui->cbb_chazhiyiju, Qt::Key_Down);
  ASSERT_EQ(ui->cbb_chazhiyiju->currentIndex(), 1);  // weathering and integrity class
  QTableView* g = ui->StringGrid_KC1;
  ASSERT_FALSE(g->isColumnHidden(2));
  ASSERT_FALSE(g->isColumnHidden(3));

  const QModelIndex weathering = g->model()->index(0, 2);
  DoubleClickCell(g, weathering);
  QComboBox* list = OpenPickList(g);
  ASSERT_TRUE(list) << "a double click opened no pick list";
  EXPECT_EQ(Items(list), QStringList({"微风化", "中风化"}));
  EXPECT_EQ(list->currentText(), QStringLiteral("中风化"));
  ASSERT_NO_FATAL_FAILURE(Pick(list, QStringLiteral("微风化")));
  Tab();
  list = OpenPickList(g);
  ASSERT_TRUE(list) << "Tab opened no pick list on the integrity";
  EXPECT_EQ(Items(list), QStringList({"完整", "较完整", "较破碎", "破碎", "极破碎"}));
  ASSERT_NO_FATAL_FAILURE(Pick(list, QStringLiteral("完整")));
  QTest::keyClick(list, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(weathering.data().toString(), QStringLiteral("微风化"));
  EXPECT_EQ(g->model()->index(0, 3).data().toString(), QStringLiteral("完整"));

  QTest::mouseClick(ui->cbt_compute, Qt::LeftButton);
  EXPECT_EQ(QStringList({ui->edt_Quk->text(), ui->edt_ra->text(), ui->edt_percent->text()}),
            QStringList({"31416", "15708", "80%"}))
      << Message(&w).toStdString();
}

// ---- a pick cell passed through ----

struct PassThrough {
  const char* name;
  std::function<std::unique_ptr<korvane::CalculatorWindow>()> open;
  const char* grid;
  QList<int> picks;          // the pick columns shown
  QHash<int, QString> typed;  // row 2's numbers, by column
  int last;                   // the last column walked
  const char* refusal;        // 计算 with row 2's picks empty
};

// Row 2 of two layers walked by Tab from its first cell, its numbers typed
// and its pick cells passed by: they stay empty and 计算 refuses the layer.
// Row 1 walked the same way keeps its picks.
class PickCells : public ::testing::TestWithParam<PassThrough> {
 protected:
  platform::ScriptedDialogs dialogs;
};

void PrintTo(const PassThrough& p, std::ostream* os) { *os << p.name; }

// Walks row `row` from column 1 to `last` by Tab, typing `typed`, and ends
// the last edit with Return; each of the `picks` columns opens its pick list.
void WalkRow(QTableView* g, int row, const QList<int>& picks, const QHash<int, QString>& typed, int last) {
  ClickCell(g, g->model()->index(row, 1));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
  for (int presses = 0; presses < 20; ++presses) {
    const QModelIndex at = g->currentIndex();
    ASSERT_EQ(at.row(), row);
    QWidget* editor = OpenEditor(g);
    ASSERT_TRUE(editor) << "no editor open in column " << at.column();
    if (picks.contains(at.column())) {
      ASSERT_TRUE(qobject_cast<QComboBox*>(editor)) << "no pick list in column " << at.column();
    }
    if (typed.contains(at.column())) {
      auto* line = qobject_cast<QLineEdit*>(editor);
      ASSERT_TRUE(line) << at.column();
      QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(line, typed[at.column()]);
    }
    if (at.column() >= last) {
      QTest::keyClick(editor, Qt::Key_Return);
      QCoreApplication::processEvents();
      return;
    }
    Tab();
  }
  FAIL() << "the walk never reached column " << last;
}

TEST_P(PickCells, PassedThroughTheyWriteNothing) {
  const PassThrough& p = GetParam();
  std::unique_ptr<korvane::CalculatorWindow> w = p.open();
  ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
  w->findChild<QComboBox*>(QStringLiteral("cbb_yanchengshu"))->setCurrentIndex(1);
  auto* g = w->findChild<QTableView*>(QLatin1String(p.grid));
  ASSERT_TRUE(g);
  for (int c : p.picks) ASSERT_FALSE(g->isColumnHidden(c)) << c;
  QStringList first;
  for (int c : p.picks) first << g->model()->index(0, c).data().toString();

  ASSERT_NO_FATAL_FAILURE(WalkRow(g, 1, p.picks, p.typed, p.last));
  ASSERT_NO_FATAL_FAILURE(WalkRow(g, 0, p.picks, {}, p.last));
  for (int i = 0; i < p.picks.size(); ++i) {
    EXPECT_EQ(g->model()->index(1, p.picks[i]).data().toString().toStdString(), "") << p.picks[i];
    EXPECT_EQ(g->model()->index(0, p.picks[i]).data().toString(), first[i]) << p.picks[i];
  }
  QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cbt_compute")), Qt::LeftButton);
  EXPECT_EQ(Message(w.get()).toStdString(), p.refusal);
}

const QList<PassThrough>& PassThroughs() {
  using namespace conformance;
  static const QList<PassThrough> rows = {
      // The weathering is read first and no longer taken as 微风化 when empty.
      {"GQJC1", Open<TKRV_FRM_GQJC1>(), "StringGrid_YC1", {2, 3}, {{1, "1"}, {5, "30"}}, 5, "第2层岩石风化程度未明确"},
      {"GDJC1", Open<TKRV_FRM_GDJC1>(), "StringGrid_QB2", {3}, {{1, "1"}, {5, "30"}}, 5, "第2层岩体完整程度未明确"},
      {"GZZJ2", Open<TKRV_FRM_GZZJ2>(), "StringGrid_QB2", {2, 3}, {{1, "1"}, {5, "30"}}, 5, "第2层岩石风化程度未明确"},
      {"GBKC1", Open<TKRV_FRM_GBKC1>({"cbb_chazhiyiju=1"}), "StringGrid_KC1", {2, 3}, {{1, "1"}}, 3,
       "第2层岩石风化程度未明确"},
  };
  return rows;
}

INSTANTIATE_TEST_SUITE_P(EveryPickGrid, PickCells, ::testing::ValuesIn(PassThroughs()),
                         conformance::TestName<::testing::TestParamInfo<PassThrough>>);

// ---- out of every grid by Tab ----

// The shown cells of `g` a user types into, in reading order: the
// editable-flagged ones, or those of a layer grid whose columns `row`'s
// window lists as inputs.
QList<QModelIndex> InputCells(QTableView* g, const QString& row = {}) {
  const std::optional<QList<int>> readOnly = conformance::LayerReadOnly(row, g->objectName());
  QList<QModelIndex> out;
  for (int r = 0; r < g->model()->rowCount(); ++r) {
    if (g->isRowHidden(r)) continue;
    for (int v = 0; v < g->model()->columnCount(); ++v) {
      const int c = g->horizontalHeader()->logicalIndex(v);
      const QModelIndex i = g->model()->index(r, c);
      const bool input = readOnly ? !readOnly->contains(c) : bool(i.flags() & Qt::ItemIsEditable);
      if (!g->isColumnHidden(c) && input) out << i;
    }
  }
  return out;
}

// Tab (Shift+Tab) from `from` until the focus leaves `g`: the widget it
// reaches, within `limit` presses, landing on none but `inputs` (where given).
QWidget* TabOut(QTableView* g, const QModelIndex& from, bool forward, int limit, const QList<QModelIndex>& inputs = {}) {
  ClickCell(g, from);
  if (!Within(g, QApplication::focusWidget())) return nullptr;
  for (int presses = 0; presses < limit; ++presses) {
    Tab(forward);
    QWidget* f = QApplication::focusWidget();
    if (!Within(g, f)) return f;
    if (!inputs.isEmpty()) {
      const QModelIndex at = g->currentIndex();
      EXPECT_TRUE(inputs.contains(at)) << g->objectName().toStdString() << ": Tab landed on row " << at.row()
                                       << " column " << at.column() << ", no input";
    }
  }
  return nullptr;
}

// From the first editable cell, Tab leaves every input grid within a press
// per cell and one more; from the last, Shift+Tab leaves it the other way;
// on the main layer, Tab goes on to 计算.
class GridKeys : public ::testing::TestWithParam<Window> {
 protected:
  platform::ScriptedDialogs dialogs;
};

void WalkGrids(korvane::CalculatorWindow* w, const QString& row, const char* layer, int* walked) {
  for (QTableView* g : w->findChildren<QTableView*>()) {
    if (!g->isVisible()) continue;
    const QList<QModelIndex> cells = InputCells(g, row);
    const std::string name = g->objectName().toStdString();
    // A layer grid flags its inputs, and only them, as taking text.
    if (conformance::LayerReadOnly(row, g->objectName())) {
      for (int r = 0; r < g->model()->rowCount(); ++r) {
        for (int c = 0; c < g->model()->columnCount(); ++c) {
          const QModelIndex i = g->model()->index(r, c);
          if (g->isRowHidden(r) || g->isColumnHidden(c)) continue;
          EXPECT_EQ(bool(i.flags() & Qt::ItemIsEditable), cells.contains(i)) << name << " row " << r << " column " << c;
        }
      }
    }
    if (cells.isEmpty()) continue;
    const int limit = int(cells.size()) + 1;
    QWidget* after = TabOut(g, cells.first(), true, limit, cells);
    ASSERT_TRUE(after) << name << ": Tab stays in the grid after " << limit << " presses";
    QWidget* before = TabOut(g, cells.last(), false, limit, cells);
    ASSERT_TRUE(before) << name << ": Shift+Tab stays in the grid after " << limit << " presses";
    EXPECT_NE(after, before) << name << ": Tab and Shift+Tab leave for the same control";
    ++*walked;
    if (layer) continue;
    auto* compute = w->findChild<QPushButton*>(QStringLiteral("cbt_compute"));
    if (!compute || !compute->isVisible() || !compute->isEnabled()) continue;
    ASSERT_TRUE(TabOut(g, cells.first(), true, limit));
    for (int presses = 0; presses < 300 && !compute->hasFocus(); ++presses) Tab();
    EXPECT_TRUE(compute->hasFocus()) << name << ": Tab from the grid never reaches 计算";
  }
}

TEST_P(GridKeys, TabLeavesEveryInputGridBothWays) {
  int walked = 0;
  bool options = false;
  for (const char* layer : conformance::kGridLayers) {
    std::unique_ptr<korvane::CalculatorWindow> w;
    ASSERT_NO_FATAL_FAILURE(conformance::OpenOnLayer(GetParam(), layer, &w));
    if (!w) continue;
    options = options || (layer && QLatin1String(layer) == QLatin1String("cbt_YouHua"));
    ASSERT_NO_FATAL_FAILURE(WalkGrids(w.get(), QString::fromLatin1(GetParam().name), layer, &walked));
  }
  if (options) {
    EXPECT_GE(walked, 1) << "the options grid at least";
  }
  // walked 0: the window has no input grid on any layer, so none can hold the focus.
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, GridKeys, ::testing::ValuesIn(conformance::Windows()),
                         conformance::TestName<::testing::TestParamInfo<Window>>);

// The filter grid shown after a sweep is left by Tab both ways too.
TEST(GridKeysAfterASweep, TheFilterCriteriaGridIsLeftByTab) {
  platform::ScriptedDialogs dialogs;
  TKRV_FRM_CQZB1 w;
  ASSERT_NO_FATAL_FAILURE(Activate(&w));
  QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
  QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
  auto* criteria = w.findChild<korvane::FilterCriteriaGrid*>();
  ASSERT_TRUE(criteria);
  ASSERT_TRUE(QTest::qWaitFor([criteria] { return criteria->isVisible(); }, 20000))
      << w.findChild<QLabel*>(QStringLiteral("lb_YHxingxi"))->text().toStdString();
  const QList<QModelIndex> cells = InputCells(criteria);
  ASSERT_FALSE(cells.isEmpty());
  const int limit = int(cells.size()) + 1;
  EXPECT_TRUE(TabOut(criteria, cells.first(), true, limit));
  EXPECT_TRUE(TabOut(criteria, cells.last(), false, limit));
}

}  // namespace
