// What the user is typing survives a switch to another program in the
// middle of it, in every input and grid cell of every window; a key typed
// into a grid cell is a change of that input at once, as in a plain edit.
// Everything is driven with real keys, clicks and wheel turns.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>

#include "calc/conformance_checks.h"
#include "calc/conformance_windows.h"
#include "platform/dialogs.h"
#include "tools/interpolation/interpolation_window.h"

namespace {

using conformance::Window;

void Activate(QWidget* w) {
  w->show();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

// Another program's window takes the activation and gives it back, as
// Alt+Tab and back does.
class Switching : public ::testing::Test {
 protected:
  void switchAwayAndBack(QWidget* window) {
    ASSERT_NO_FATAL_FAILURE(Activate(&elsewhere));
    ASSERT_FALSE(window->isActiveWindow());
    ASSERT_NO_FATAL_FAILURE(Activate(window));
  }

  // A text wider than the input, its last two characters selected, a switch,
  // then "9": it replaces the selection.
  void typeAcrossSwitch(QWidget* window, QWidget* input) {
    QLineEdit* e = qobject_cast<QLineEdit*>(input);
    if (auto* combo = qobject_cast<QComboBox*>(input)) e = combo->lineEdit();
    const std::string name = input->objectName().toStdString();
    QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(4, e->height() / 2));
    ASSERT_TRUE(input->hasFocus()) << name;
    QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(input, kLong);
    QTest::keyClick(input, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(input, Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_NO_FATAL_FAILURE(switchAwayAndBack(window));
    ASSERT_TRUE(input->hasFocus()) << name;
    EXPECT_EQ(e->selectedText().toStdString(), kLong.right(2).toStdString()) << name;
    QTest::keyClick(input, Qt::Key_9);
    EXPECT_EQ(e->text().toStdString(), (kLong.chopped(2) + QLatin1Char('9')).toStdString()) << name;
    QTest::keyClick(input, Qt::Key_Tab);
  }

  const QString kLong = QStringLiteral("2333.333333333333333333333333333333");
  platform::ScriptedDialogs dialogs;
  QWidget elsewhere;
};

class TypingKept : public Switching, public ::testing::WithParamInterface<Window> {};

TEST_P(TypingKept, InputsKeepCaretAndSelectionThroughASwitch) {
  const auto w = GetParam().open();
  ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
  for (QWidget* input : conformance::Inputs(w.get())) {
    if (input->isVisible()) {
      ASSERT_NO_FATAL_FAILURE(typeAcrossSwitch(w.get(), input));
    }
  }
}

TEST_F(Switching, TheInterpolationInputsKeepCaretAndSelection) {
  TChaZhi_FRM w;
  ASSERT_NO_FATAL_FAILURE(Activate(&w));
  for (const char* name : {"edt_X0Y0", "edt_X1Y1"}) {
    ASSERT_NO_FATAL_FAILURE(typeAcrossSwitch(&w, w.findChild<QLineEdit*>(QLatin1String(name))));
  }
}

// The ways to a window's grids: its main layer, the screens its buttons open.
const char* const kLayers[] = {nullptr, "cbt_YouHua", "cbt_zhengmozhuli", "cbt_fumozhuli"};

// A window with one of its layers shown, and the grids on it.
struct Shown {
  std::unique_ptr<korvane::CalculatorWindow> w;
  QList<QTableView*> grids;
};

// The grids a user types in: the window's layer tables, its screens', its
// options grid and the friction windows' layer grid.
bool TakesTyping(const Window& row, const QString& grid) {
  QStringList names = {QStringLiteral("Grid1_Youhuaxuanxiang"), QStringLiteral("Grid0_Fumozhulichanshu")};
  for (const auto& t : row.layers) names << QLatin1String(t.grid);
  for (const auto& s : row.screens) {
    for (const auto& t : s.layers) names << QLatin1String(t.grid);
  }
  return names.contains(grid);
}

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

// The first cell of `g` that opens a text editor on a double click, open.
QLineEdit* OpenEditor(QTableView* g) {
  for (int r = 0; r < g->model()->rowCount(); ++r) {
    for (int c = 0; c < g->model()->columnCount(); ++c) {
      const QModelIndex i = g->model()->index(r, c);
      if (g->isColumnHidden(c) || !(i.flags() & Qt::ItemIsEditable)) continue;
      g->scrollTo(i);
      const QPoint at = g->visualRect(i).center();
      QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
      auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      if (editor && g->isAncestorOf(editor)) return editor;
      if (QApplication::focusWidget()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
  }
  return nullptr;
}

QString CellOf(QTableView* g) { return g->currentIndex().data().toString(); }

TEST_P(TypingKept, OpenCellEditorsLastThroughASwitch) {
  int walked = 0;
  for (const char* layer : kLayers) {
    auto shown = Show(GetParam(), layer);
    if (!shown) continue;
    for (QTableView* g : shown->grids) {
      const std::string name = g->objectName().toStdString();
      QLineEdit* editor = OpenEditor(g);
      if (!editor) {
        EXPECT_FALSE(TakesTyping(GetParam(), g->objectName())) << name << ": no cell opened";
        continue;
      }
      QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(editor, Qt::Key_2);
      ASSERT_NO_FATAL_FAILURE(switchAwayAndBack(shown->w.get()));
      ASSERT_EQ(QApplication::focusWidget(), editor) << name << ": the edit ended";
      QTest::keyClick(editor, Qt::Key_5);
      QTest::keyClick(editor, Qt::Key_Return);
      EXPECT_EQ(CellOf(g).toStdString(), "25") << name;
      ++walked;
    }
  }
  if (!GetParam().layers.isEmpty() || !GetParam().screens.isEmpty()) {
    EXPECT_GT(walked, 1);
  }
}

// After 计算, a key typed into a cell takes the results away and brings 计算
// back while the cell is still open; a wheel turn over the grid leaves the
// editor open, and 计算 then computes the cell as typed. A screen's own 计算
// and total do the same.
TEST_P(TypingKept, AKeyInACellIsAChange) {
  struct Way {
    const char* layer;
    const char* compute;
    const char* total;
  };
  for (const Way& way : {Way{nullptr, "cbt_compute", nullptr}, Way{"cbt_zhengmozhuli", "cbt_ZmzlComputer", "lb_Qsk"},
                         Way{"cbt_fumozhuli", "cbt_FmzlComputer", "lb_FQgn"}}) {
    auto shown = Show(GetParam(), way.layer);
    if (!shown) continue;
    korvane::CalculatorWindow* w = shown->w.get();
    auto* compute = w->findChild<QPushButton*>(QLatin1String(way.compute));
    for (QTableView* g : shown->grids) {
      const std::string name = g->objectName().toStdString();
      if (!TakesTyping(GetParam(), g->objectName()) || g->objectName() == QLatin1String("Grid1_Youhuaxuanxiang")) continue;
      const int before = w->calculationCount();
      QTest::mouseClick(compute, Qt::LeftButton);
      ASSERT_FALSE(compute->isEnabled()) << name << ": computed " << dialogs.texts().join('|').toStdString();
      if (!way.layer) {
        ASSERT_EQ(w->calculationCount(), before + 1) << name;
      }
      auto* total = way.total ? w->findChild<QLabel*>(QLatin1String(way.total)) : nullptr;
      if (total) {
        ASSERT_FALSE(total->text().isEmpty()) << name;
      }
      QLineEdit* editor = OpenEditor(g);
      ASSERT_TRUE(editor) << name;
      const QString typed = editor->text();
      QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(editor, typed);
      EXPECT_TRUE(compute->isEnabled()) << name;
      if (total) {
        EXPECT_EQ(total->text().toStdString(), "") << name;
      }
      if (!way.layer) {
        EXPECT_TRUE(conformance::GreenResults(w).isEmpty()) << name;
      }

      const QPoint centre = g->viewport()->rect().center();
      QWheelEvent wheel(centre, g->viewport()->mapToGlobal(centre), {}, {0, -120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
      QApplication::sendEvent(g->viewport(), &wheel);
      EXPECT_EQ(QApplication::focusWidget(), editor) << name << ": the edit ended";

      const int typedAt = w->calculationCount();
      const QPointer<QLineEdit> open(editor);
      QTest::mouseClick(compute, Qt::LeftButton);
      EXPECT_TRUE(!open || !open->isVisible()) << name << ": the edit stayed open";
      EXPECT_EQ(CellOf(g).toStdString(), typed.toStdString()) << name;
      if (!way.layer) {
        EXPECT_EQ(w->calculationCount(), typedAt + 1) << name;
      }
      if (total) {
        EXPECT_FALSE(total->text().isEmpty()) << name;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Walk, TypingKept, ::testing::ValuesIn(conformance::Windows()), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
});

}  // namespace
