#pragma once

// What a calculator window shows beside its sweep's own layer and its book,
// for a test to compare before and after an action that must leave it alone.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "painted_colour.h"

namespace korvane::test {

// A colour by its hue, each channel none, half or full: the shade a focus
// frame lends the current cell's strokes aside, black stays black and red red.
inline QString Hue(const QColor& c) {
  if (!c.isValid()) return QStringLiteral("(none)");
  auto level = [](int v) { return v < 0x40 ? 0 : v < 0xC0 ? 0x80 : 0xFF; };
  return QColor(level(c.red()), level(c.green()), level(c.blue())).name();
}

// What the window shows beside the sweep's own layer and the book: the main
// layer and the screens, each control a line, as it reads and is painted.
inline std::vector<std::string> LeftShown(QWidget* window) {
  std::vector<std::string> out;
  auto add = [&out](QWidget* w, const QString& what) {
    out.push_back((w->objectName() + QLatin1Char(' ') + what + (w->isHidden() ? QStringLiteral(" hidden") : QString()))
                      .toStdString());
  };
  auto painted = [](QWidget* w) { return QStringLiteral(" painted ") + PaintedTextColour(w).name(QColor::HexArgb); };
  for (QWidget* layer : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (layer->findChild<QWidget*>(QStringLiteral("lb_YHxingxi")) ||
        layer->findChild<QWidget*>(QStringLiteral("lb_jisuanjieguo"))) {
      continue;
    }
    for (QComboBox* c : layer->findChildren<QComboBox*>()) {
      add(c, QStringLiteral("item %1 \"%2\"").arg(c->currentIndex()).arg(c->currentText()) +
                 (c->isEnabled() ? QString() : QStringLiteral(" disabled")) + painted(c));
    }
    for (QLineEdit* e : layer->findChildren<QLineEdit*>()) {
      if (!qobject_cast<QComboBox*>(e->parentWidget()) && !e->objectName().isEmpty()) {
        add(e, QLatin1Char('"') + e->text() + QLatin1Char('"') + painted(e));
      }
    }
    for (QAbstractButton* b : layer->findChildren<QAbstractButton*>()) {
      add(b, b->text() + (b->isCheckable() ? (b->isChecked() ? QStringLiteral(" ticked") : QStringLiteral(" clear")) : QString()) +
                 (b->isEnabled() ? QString() : QStringLiteral(" disabled")));
    }
    for (QLabel* l : layer->findChildren<QLabel*>()) {
      add(l, QStringLiteral("says \"%1\"").arg(l->text()) + (l->text().isEmpty() ? QString() : painted(l)));
    }
    for (QTableView* v : layer->findChildren<QTableView*>()) {
      const QAbstractItemModel* m = v->model();
      add(v, QStringLiteral("%1 rows").arg(m->rowCount()));
      // Each cell as it reads and is painted in its own colour, not a
      // selection's; the view scrolled and selected again as it stood.
      const int across = v->horizontalScrollBar()->value(), down = v->verticalScrollBar()->value();
      QItemSelectionModel* picked = v->selectionModel();
      const QItemSelection selected = picked ? picked->selection() : QItemSelection();
      if (picked) picked->select(QItemSelection(), QItemSelectionModel::Clear);
      for (int c = 0; c < m->columnCount(); ++c) {
        if (v->isColumnHidden(c)) continue;
        for (int r = 0; r < m->rowCount(); ++r) {
          const QString text = m->index(r, c).data().toString();
          const QString colour = text.trimmed().isEmpty() ? QString() : QStringLiteral(" painted ") + Hue(PaintedCellTextColour(v, r, c));
          add(v, QStringLiteral("row %1 column %2 \"%3\"").arg(r + 1).arg(c).arg(text) + colour);
        }
      }
      if (picked) picked->select(selected, QItemSelectionModel::ClearAndSelect);
      v->horizontalScrollBar()->setValue(across);
      v->verticalScrollBar()->setValue(down);
    }
  }
  return out;
}

// `shown` without the main layer's message line and the logo it takes the
// place of: what a refusal that says itself there leaves as the user left it.
inline std::vector<std::string> WithoutMessageLine(std::vector<std::string> shown) {
  std::erase_if(shown, [](const std::string& line) {
    return line.rfind("lb_shuoming ", 0) == 0 || line.rfind("img_Logo ", 0) == 0 || line.rfind("img_logo ", 0) == 0;
  });
  return shown;
}


// Lines of `was` gone from `now`, and lines new in it.
inline void ExpectSame(const std::vector<std::string>& was, const std::vector<std::string>& now) {
  for (const std::string& line : was) {
    if (std::find(now.begin(), now.end(), line) == now.end()) ADD_FAILURE() << "was: " << line;
  }
  for (const std::string& line : now) {
    if (std::find(was.begin(), was.end(), line) == was.end()) ADD_FAILURE() << "now: " << line;
  }
}

}  // namespace korvane::test
