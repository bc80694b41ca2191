// A grid cell being typed in is an input like any other: its editor stays
// open through a switch to another program, and its first key takes away
// the results of the cell's old text, so that 计算, 筛选 and the screens'
// own 计算 are there to be clicked. Driven with real keys, clicks, wheel
// turns and window activations.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <optional>

#include "calc/conformance_checks.h"
#include "calc/conformance_windows.h"
#include "calc/building/jgj94_94_window.h"
#include "calc/jgj94_2008/formula_one_downdrag_window.h"
#include "friction/single_pile_window.h"
#include "calc/common/result_model.h"
#include "platform/dialogs.h"
#include "activation.h"

namespace {

using conformance::Window;

// The ways to a window's grids: its main layer, the screens its buttons open.
const char* const kLayers[] = {nullptr, "cbt_YouHua", "cbt_zhengmozhuli", "cbt_fumozhuli"};

// A window with one of its layers shown, and the grids on it.
struct Shown {
  std::unique_ptr<korvane::CalculatorWindow> w;
  QList<QTableView*> grids;
};

std::optional<Shown> Show(const Window& row, const char* layer) {
  Shown s{row.open(), {}};
  Activate(s.w.get());
  if (layer) {
    auto* b = s.w->findChild<QPushButton*>(QLatin1String(layer));
    if (!b || !b->isVisible() || !b->isEnabled()) return std::nullopt;
    QTest::mouseClick(b, Qt::LeftButton);
  }
  for (QTableView* g : s.w->findChildren<QTableView*>()) {
    if (g->isVisible()) s.grids << g;
  }
  return s;
}

// Opens the editor of `cell` as a user does: a click on it, then F2.
QLineEdit* OpenEditor(QTableView* g, const QModelIndex& cell) {
  g->scrollTo(cell);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(cell).center());
  QTest::keyClick(g, Qt::Key_F2);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  if (editor && g->isAncestorOf(editor)) return editor;
  if (QApplication::focusWidget()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  return nullptr;
}

// The first shown cell of `g` that opens a text editor, open. Keys type
// Latin text only: a cell holding Chinese (a layer's name) is passed by.
QLineEdit* OpenFirstEditor(QTableView* g, QModelIndex* opened = nullptr) {
  static const QRegularExpression latin(QStringLiteral("^[ -~]*$"));
  for (int r = 0; r < g->model()->rowCount(); ++r) {
    for (int c = 0; c < g->model()->columnCount(); ++c) {
      const QModelIndex i = g->model()->index(r, c);
      if (g->isColumnHidden(c) || g->isRowHidden(r) || !(i.flags() & Qt::ItemIsEditable)) continue;
      if (!latin.match(i.data(Qt::EditRole).toString()).hasMatch()) continue;
      if (QLineEdit* editor = OpenEditor(g, i)) {
        if (opened) *opened = i;
        return editor;
      }
    }
  }
  return nullptr;
}

// `text` with its last digit changed (9 goes down, any other up): another
// number written the same way.
QString AnotherNumber(QString text) {
  for (qsizetype i = text.size() - 1; i >= 0; --i) {
    if (!text[i].isDigit()) continue;
    const int digit = text[i].digitValue();
    text[i] = QChar(u'0' + (digit == 9 ? 8 : digit + 1));
    break;
  }
  return text;
}

// The results a window shows: its read-only edits that hold a text.
int ShownResults(QWidget* window) {
  int shown = 0;
  for (const QLineEdit* e : window->findChildren<QLineEdit*>()) shown += e->isReadOnly() && !e->text().isEmpty();
  return shown;
}

class CellTyping : public ::testing::TestWithParam<Window>, public OtherProgram {
 protected:
  // The editor's own right-click menu, opened as the window system
  // delivers the click, then closed unused.
  static void rightClickMenu(QWidget* editor) {
    QWidget* window = editor->window();
    bool opened = false;
    QTimer::singleShot(0, [&opened] {
      if (QWidget* menu = QApplication::activePopupWidget()) {
        opened = true;
        menu->close();
      }
    });
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, editor->mapTo(window, editor->rect().center()));
    ASSERT_TRUE(QTest::qWaitFor([&opened] { return opened; }, 2000));
  }

  platform::ScriptedDialogs dialogs;
};

// "2" typed into a cell, its right-click menu opened and closed, a switch
// away and back, then "5": the cell is "25".
TEST_P(CellTyping, OpenEditorsLastThroughASwitch) {
  int walked = 0;
  for (const char* layer : kLayers) {
    auto shown = Show(GetParam(), layer);
    if (!shown) continue;
    for (QTableView* g : shown->grids) {
      const std::string name = g->objectName().toStdString();
      QModelIndex cell;
      QLineEdit* editor = OpenFirstEditor(g, &cell);
      if (!editor) continue;
      QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(editor, Qt::Key_2);
      ASSERT_NO_FATAL_FAILURE(rightClickMenu(editor));
      // Offscreen, the activation stays with the closed menu until the switch.
      ASSERT_TRUE(editor->isVisible()) << name << ": the menu ended the edit";
      ASSERT_NO_FATAL_FAILURE(switchAwayAndBack(shown->w.get()));
      ASSERT_EQ(QApplication::focusWidget(), editor) << name << ": the edit ended";
      QTest::keyClick(editor, Qt::Key_5);
      QTest::keyClick(editor, Qt::Key_Return);
      QCoreApplication::processEvents();
      EXPECT_EQ(cell.data().toString().toStdString(), "25") << name;
      ++walked;
    }
  }
  if (!GetParam().layers.isEmpty() || !GetParam().screens.isEmpty()) {
    EXPECT_GE(walked, 2) << "a layer grid and the options grid at least";
  }
}

// After a calculation, the first key typed into a cell takes the results
// away and brings back the 计算 that uses it, while the cell is still open; a
// wheel turn over the grid leaves the editor open; a click on 计算 then
// computes the cell as typed.
TEST_P(CellTyping, AKeyInACellIsAChange) {
  struct Way {
    const char* layer;
    const char* compute;
    const char* total;
  };
  int walked = 0;
  for (const Way& way : {Way{nullptr, "cbt_compute", nullptr}, Way{"cbt_zhengmozhuli", "cbt_ZmzlComputer", "lb_Qsk"},
                         Way{"cbt_fumozhuli", "cbt_FmzlComputer", "lb_FQgn"}}) {
    // The tables this 计算 reads, as the conformance walk declares them.
    QList<conformance::LayerTable> tables = GetParam().layers;
    if (way.layer) {
      tables.clear();
      for (const conformance::Screen& screen : GetParam().screens) {
        if (QLatin1String(screen.compute) == QLatin1String(way.compute)) tables = screen.layers;
      }
    }
    if (tables.isEmpty()) continue;
    auto shown = Show(GetParam(), way.layer);
    ASSERT_TRUE(shown) << way.layer;
    korvane::CalculatorWindow* w = shown->w.get();
    auto* compute = w->findChild<QPushButton*>(QLatin1String(way.compute));
    auto* total = way.total ? w->findChild<QLabel*>(QLatin1String(way.total)) : nullptr;
    for (const conformance::LayerTable& table : tables) {
      auto* g = w->findChild<QTableView*>(QLatin1String(table.grid));
      ASSERT_TRUE(g && g->isVisible()) << table.grid;
      const std::string name = table.grid;
      // Computed, unless the last table's walk has just done it.
      if (compute->isEnabled()) {
        const int before = w->calculationCount();
        QTest::mouseClick(compute, Qt::LeftButton);
        ASSERT_FALSE(compute->isEnabled()) << name << ": not computed " << dialogs.texts().join('|').toStdString();
        if (!way.layer) {
          ASSERT_EQ(w->calculationCount(), before + 1) << name;
        }
      }
      if (total) {
        ASSERT_FALSE(total->text().isEmpty()) << name;
      }
      const int shown = ShownResults(w);
      // A number the calculation reads: the first layer's first such column.
      const QModelIndex cell = g->model()->index(0, table.columns.first().column);
      QLineEdit* editor = OpenEditor(g, cell);
      ASSERT_TRUE(editor) << name;
      // Another number in the cell's own form (its last digit changed), so that
      // the computed cell shows whether the typed text reached it.
      const QString typed = AnotherNumber(editor->text());
      ASSERT_NE(typed, editor->text()) << name;
      QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(editor, typed);
      EXPECT_TRUE(compute->isEnabled()) << name;
      if (total) {
        EXPECT_EQ(total->text().toStdString(), "") << name;
      }
      if (!way.layer) {
        // Results the layers take no part in (an equivalent diameter) may stay.
        EXPECT_LT(ShownResults(w), shown) << name;
      }

      const QPoint centre = g->viewport()->rect().center();
      QWheelEvent wheel(centre, g->viewport()->mapToGlobal(centre), {}, {0, -120}, Qt::NoButton, {}, Qt::NoScrollPhase,
                        false);
      QApplication::sendEvent(g->viewport(), &wheel);
      EXPECT_EQ(QApplication::focusWidget(), editor) << name << ": the edit ended";

      const int typedAt = w->calculationCount();
      const QPointer<QLineEdit> open(editor);
      QTest::mouseClick(compute, Qt::LeftButton);
      EXPECT_TRUE(!open || !open->isVisible()) << name << ": the edit stayed open";
      EXPECT_EQ(cell.data().toString().toStdString(), typed.toStdString()) << name;
      if (!way.layer) {
        EXPECT_EQ(w->calculationCount(), typedAt + 1) << name;
      }
      if (total) {
        EXPECT_FALSE(total->text().isEmpty()) << name;
      }
      ++walked;
    }
  }
  if (!GetParam().layers.isEmpty() || !GetParam().screens.isEmpty()) {
    EXPECT_GE(walked, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(CellWalk, CellTyping, ::testing::ValuesIn(conformance::Windows()),
                         conformance::TestName<::testing::TestParamInfo<Window>>);

}  // namespace

namespace {

// Types `text` into a cell as a user does: a click, F2, the keys, and Return
// unless the edit is to stay open.
QLineEdit* TypeCell(QTableView* g, int row, int column, const QString& text, bool confirm = true) {
  QLineEdit* editor = OpenEditor(g, g->model()->index(row, column));
  if (!editor) return nullptr;
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(editor, text);
  if (confirm) QTest::keyClick(editor, Qt::Key_Return);
  return editor;
}

class TypedCells : public ::testing::Test {
 protected:
  platform::ScriptedDialogs dialogs;
};

// After a filter, a bound typed into its cell and left open is what the
// next 筛选 filters by.
TEST_F(TypedCells, AFilterBoundStillOpenIsFilteredBy) {
  TKRV_FRM_GBZG94 w;
  ASSERT_NO_FATAL_FAILURE(Activate(&w));
  auto button = [&w](const char* name) { return w.findChild<QPushButton*>(QLatin1String(name)); };
  auto* options = w.findChild<QTableView*>(QStringLiteral("Grid1_Youhuaxuanxiang"));
  auto* status = w.findChild<QLabel*>(QStringLiteral("lb_YHxingxi"));
  QTest::mouseClick(button("cbt_YouHua"), Qt::LeftButton);
  const char* rows[] = {"1000 1500 500", "1.0d 6.0d 5.0d", "30 30 0"};
  for (int r = 0; r < 3; ++r) {
    const QStringList cells = QString::fromLatin1(rows[r]).split(QLatin1Char(' '));
    for (int c = 0; c < 3; ++c) ASSERT_TRUE(TypeCell(options, r, c + 1, cells[c]));
  }
  QTest::mouseClick(button("cbt_YHcompute"), Qt::LeftButton);
  ASSERT_EQ(w.resultModel()->rowCount(), 4);
  // R: 7968, 12852, 17928 and 28917 kN; two of them lie in 12000 … 20000.
  ASSERT_TRUE(TypeCell(options, 4, 1, QStringLiteral("12000")));
  ASSERT_TRUE(TypeCell(options, 4, 2, QStringLiteral("20000")));
  QTest::mouseClick(button("cbt_YHsaixuan"), Qt::LeftButton);
  ASSERT_EQ(status->text(), QStringLiteral("筛选完成，桩数：2 根"));
  QLineEdit* editor = TypeCell(options, 4, 2, QStringLiteral("15000"), false);
  ASSERT_TRUE(editor);
  EXPECT_TRUE(button("cbt_YHsaixuan")->isEnabled());
  QTest::mouseClick(button("cbt_YHsaixuan"), Qt::LeftButton);
  EXPECT_EQ(options->model()->index(4, 2).data().toString(), QStringLiteral("15000"));
  EXPECT_EQ(status->text(), QStringLiteral("筛选完成，桩数：1 根"));
}

// The side resistance screen: qsik 60 typed over 40 and left open takes the
// old total away; its 计算 then totals the 60.
TEST_F(TypedCells, AQsikStillOpenIsTotalled) {
  TKRV_FRM_GBZJ1_1 w;
  ASSERT_NO_FATAL_FAILURE(Activate(&w));
  auto button = [&w](const char* name) { return w.findChild<QPushButton*>(QLatin1String(name)); };
  QTest::mouseClick(w.findChild<QCheckBox*>(QStringLiteral("ckb_zhengmozhuli")), Qt::LeftButton);
  QTest::mouseClick(button("cbt_zhengmozhuli"), Qt::LeftButton);
  auto* grid = w.findChild<QTableView*>(QStringLiteral("Grid1_Zhengmozhulijisuan"));
  auto* total = w.findChild<QLabel*>(QStringLiteral("lb_Qsk"));
  QTest::mouseClick(button("cbt_ZmzlComputer"), Qt::LeftButton);
  // One layer of 10 m, qsik 40 kPa, d 1 m: π · 1 · 10 · 40.
  ASSERT_EQ(total->text(), QStringLiteral("Qsk=1256.64kN"));
  ASSERT_EQ(grid->model()->index(0, 2).data().toString(), QStringLiteral("40.00"));
  ASSERT_TRUE(TypeCell(grid, 0, 2, QStringLiteral("60"), false));
  EXPECT_EQ(total->text(), QString());
  EXPECT_TRUE(button("cbt_ZmzlComputer")->isEnabled());
  QTest::mouseClick(button("cbt_ZmzlComputer"), Qt::LeftButton);
  EXPECT_EQ(total->text(), QStringLiteral("Qsk=1884.96kN"));  // π · 1 · 10 · 60
}

// The down-drag windows' soil table: a key in a cell takes away the results
// of the table as it was and brings 计算 back.
TEST_F(TypedCells, ASoilCellStillOpenTakesTheFrictionResultsAway) {
  TKRV_FRM_FMZL1 w;
  ASSERT_NO_FATAL_FAILURE(Activate(&w));
  auto* compute = w.findChild<QPushButton*>(QStringLiteral("cbt_compute"));
  auto* qgn = w.findChild<QLineEdit*>(QStringLiteral("edt_Qgn"));
  QTest::mouseClick(compute, Qt::LeftButton);
  ASSERT_FALSE(qgn->text().isEmpty());
  ASSERT_FALSE(compute->isEnabled());
  auto* soil = w.findChild<QTableView*>(QStringLiteral("Grid0_Fumozhulichanshu"));
  QModelIndex cell;
  QLineEdit* editor = OpenFirstEditor(soil, &cell);
  ASSERT_TRUE(editor);
  const QString typed = editor->text();
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(editor, typed);
  EXPECT_EQ(qgn->text(), QString());
  EXPECT_TRUE(compute->isEnabled());
  QTest::mouseClick(compute, Qt::LeftButton);
  EXPECT_FALSE(qgn->text().isEmpty());
}

}  // namespace
