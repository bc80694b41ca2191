#pragma once

// The user's hand on a calculator window: clicks into edits and cells, keys
// typed there, list boxes stepped by the arrow keys, and 计算.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "activation.h"
#include "calc/common/calculator_window.h"
#include "calc/window_test.h"
#include "platform/dialogs.h"

namespace korvane::test {

struct Hand : HeldWindow {
  QAbstractItemView* grid(const QString& name) const { return find<QAbstractItemView>(name); }
  QString cell(const QString& name, int row, int column) const {
    const QAbstractItemModel* m = grid(name)->model();
    return m->index(row, column).data().toString();
  }
  // Clicked, F2: the cell's editor takes the focus.
  void openCell(const QString& name, int row, int column) {
    QAbstractItemView* g = grid(name);
    ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
    const QModelIndex at = g->model()->index(row, column);
    g->scrollTo(at);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(at).center());
    QTest::keyClick(g->viewport(), Qt::Key_F2);
  }
  // Clicked, F2, the text replaced by keys, Return.
  void typeCell(const QString& name, int row, int column, const QString& text) {
    ASSERT_NO_FATAL_FAILURE(openCell(name, row, column));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << name.toStdString() << " row " << row << " column " << column;
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(cell(name, row, column), text);
  }
  // A list cell opened, stepped down to `item` by the arrow keys, Return.
  void pickCell(const QString& name, int row, int column, const QString& item) {
    ASSERT_NO_FATAL_FAILURE(openCell(name, row, column));
    auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(list, nullptr) << name.toStdString() << " row " << row << " column " << column;
    const int index = list->findText(item);
    ASSERT_GE(index, 0) << item.toStdString();
    while (list->currentIndex() < index) QTest::keyClick(list, Qt::Key_Down);
    while (list->currentIndex() > index) QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(cell(name, row, column), item);
  }
  // An edit or a combo's edit: clicked, its text replaced by keys.
  void typeField(const QString& name, const QString& text) {
    ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
    QWidget* f = find(name);
    if (auto* c = qobject_cast<QComboBox*>(f)) f = c->lineEdit();
    QTest::mouseClick(f, Qt::LeftButton);
    QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(f, text);
    QTest::keyClick(f, Qt::Key_Tab);
  }
  // A list box stepped to an item by the arrow keys.
  void choose(const QString& name, int index) {
    ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
    auto* c = find<QComboBox>(name);
    c->setFocus(Qt::TabFocusReason);
    while (c->currentIndex() < index) QTest::keyClick(c, Qt::Key_Down);
    while (c->currentIndex() > index) QTest::keyClick(c, Qt::Key_Up);
    ASSERT_EQ(c->currentIndex(), index);
  }
  void compute() {
    auto* b = find<QPushButton>(QStringLiteral("cbt_compute"));
    ASSERT_TRUE(b->isVisible() && b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton);
  }
};

// A window opened, shown and its inputs computed once, as the good run before a case.
inline void OpenComputed(Hand& h, const std::function<std::unique_ptr<korvane::CalculatorWindow>()>& open) {
  h.w = open();
  h.w->show();
  ASSERT_NO_FATAL_FAILURE(h.compute());
  ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
}

// A double click on row `row` (0 first) of the sweep's results shown: that
// pile taken over into the main inputs, the results left.
inline void TakeOverFirstRow(Hand& h, int row = 0) {
  auto* results = h.find<QTableView>(QStringLiteral("Grid2_Youhuajieguo"));
  ASSERT_GT(results->model()->rowCount(), row);
  const QModelIndex first = results->model()->index(row, 1);
  results->scrollTo(first);
  QWidget* window = results->window();
  QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {},
                     results->viewport()->mapTo(window, results->visualRect(first).center()));
  ASSERT_FALSE(results->isVisible()) << "no take-over";
}

// The texts of row `row` (0 first) of the sweep's results, trimmed.
inline QStringList ResultRow(const Hand& h, int row) {
  const QAbstractItemModel* m = h.find<QTableView>(QStringLiteral("Grid2_Youhuajieguo"))->model();
  QStringList texts;
  for (int k = 0; k < m->columnCount(); ++k) texts << m->index(row, k).data().toString().trimmed();
  return texts;
}

// A result row reads now as the sweep wrote it: no column follows the inputs typed since.
inline void ExpectRowAsSwept(const QStringList& now, const QStringList& swept) {
  EXPECT_EQ(now.size(), swept.size()) << "columns";
  for (qsizetype k = 0; k < std::min(now.size(), swept.size()); ++k) {
    EXPECT_EQ(now[k].toStdString(), swept[k].toStdString()) << "column " << k << " changed with the inputs typed since the sweep";
  }
}

// A window of class W, opened anew for each case of a table.
template <class W>
std::function<std::unique_ptr<korvane::CalculatorWindow>()> Open() {
  return [] { return std::unique_ptr<korvane::CalculatorWindow>(new W); };
}

// An output cell a refused run wrote before the failure, with its value worked by hand.
struct Kept {
  int row, column;
  double value;
  const char* text = nullptr;  // a text cell
};

}  // namespace korvane::test
