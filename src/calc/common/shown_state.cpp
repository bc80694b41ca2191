/*
 * Records how widgets and grids look and puts them back later, wholly or in part. capture() walks
 * each root with its descendants and stores texts, selections, states and cells. restore() writes
 * them back with each widget's signals blocked, while restoreThroughHandlers() first lets
 * selection changes run their handlers and then calls restore() to settle what those handlers
 * altered. dropRunResults() and restoreGrids() are the partial ways back, for clearing results and
 * for resetting cells. Writes are mostly guarded by a comparison, so unchanged controls are left
 * alone.
 */
#include "calc/common/shown_state.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>

#include "calc/common/rock_layer_grid.h"

namespace korvane {

bool ShowsNonFinite(const QString& text) {
  // Only letters on either side rule a match out, so "-inf" and "= NaN" count while "info" does
  // not. Static, so the pattern is built once.
  static const QRegularExpression word(QStringLiteral("(?<![A-Za-z])(inf|nan)(?![A-Za-z])"),
                                       QRegularExpression::CaseInsensitiveOption);
  return text.contains(word);
}

bool ShowsNonFinite(const QStringList& lines) {
  return std::any_of(lines.begin(), lines.end(), [](const QString& l) { return ShowsNonFinite(l); });
}

ShownState ShownState::capture(const QList<QWidget*>& roots) {
  ShownState s;
  for (QWidget* root : roots) {
    QList<QWidget*> all = root->findChildren<QWidget*>();
    all.prepend(root);
    for (QWidget* w : all) {
      // isHidden() and WA_ForceDisabled are the widget's own settings. isVisible() and isEnabled()
      // also reflect the parents, and restoring from them would hide or disable a child for its
      // parent's state.
      Widget x{w, w->palette(), w->isHidden(), w->testAttribute(Qt::WA_ForceDisabled), {}};
      if (auto* e = qobject_cast<QLineEdit*>(w)) x.text = e->text();
      if (auto* l = qobject_cast<QLabel*>(w)) x.text = l->text();
      if (auto* c = qobject_cast<QComboBox*>(w)) {
        x.text = c->currentText();
        x.index = c->currentIndex();
      }
      if (auto* b = qobject_cast<QAbstractButton*>(w)) x.checked = b->isChecked();
      s.widgets.push_back(std::move(x));
      if (auto* t = qobject_cast<QTableWidget*>(w)) {
        Table tb{t, t->rowCount(), t->columnCount(), {}};
        tb.cells.reserve(std::size_t(tb.rows * tb.columns));
        for (int r = 0; r < tb.rows; ++r) {
          for (int c = 0; c < tb.columns; ++c) {
            const QTableWidgetItem* item = t->item(r, c);
            // An absent item is kept apart from an empty one, so that restoring can remove items
            // added since.
            tb.cells.push_back(item ? Cell{true, item->data(Qt::DisplayRole), item->data(Qt::ForegroundRole),
                                           item->data(Qt::BackgroundRole)}
                                    : Cell{});
          }
        }
        // QTableWidget is itself an item view, so it is tested first; this branch takes only views
        // on a LayerGridModel.
        s.tables.push_back(std::move(tb));
      } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
        if (auto* m = qobject_cast<LayerGridModel*>(v->model())) {
          Layers ly{m, m->rows(), {}, {}};
          for (int r = 0; r < ly.rows; ++r) {
            for (int c = 0; c < m->columnCount(); ++c) {
              ly.cells.push_back(m->cell(r, c));
              ly.byRun.push_back(m->runWrote(r, c));
            }
          }
          s.layers.push_back(std::move(ly));
        }
      }
    }
  }
  return s;
}

void ShownState::restoreGrids(bool keepRunOutputs) const {
  for (const Table& tb : tables) {
    QTableWidget* t = tb.table;
    // Cells are stored row by row, cell (r, c) at r·columns + c: with 5 columns, row 2 column 3 is
    // 13. A table of another shape would match them wrongly and is left as it is.
    if (!t || t->rowCount() != tb.rows || t->columnCount() != tb.columns) continue;
    const QSignalBlocker quiet(t);
    const QList<int> kept = keepRunOutputs ? runOutputs.value(t) : QList<int>{};
    for (int r = 0; r < tb.rows; ++r) {
      for (int c = 0; c < tb.columns; ++c) {
        const Cell& was = tb.cells[std::size_t(r * tb.columns + c)];
        QTableWidgetItem* item = t->item(r, c);
        // A kept column holds on to its present results, except that a cell showing inf or nan is
        // emptied.
        if (kept.contains(c)) {
          if (item && ShowsNonFinite(item->text())) item->setText(QString());
          continue;
        }
        if (!was.present) {
          // takeItem() hands ownership to the caller, so the item must be deleted here.
          if (item) delete t->takeItem(r, c);
          continue;
        }
        if (!item) {
          item = new QTableWidgetItem;
          t->setItem(r, c, item);
        }
        if (item->data(Qt::DisplayRole) != was.display) item->setData(Qt::DisplayRole, was.display);
        if (item->data(Qt::ForegroundRole) != was.foreground) item->setData(Qt::ForegroundRole, was.foreground);
        if (item->data(Qt::BackgroundRole) != was.background) item->setData(Qt::BackgroundRole, was.background);
      }
    }
  }
  for (const Layers& ly : layers) {
    LayerGridModel* m = ly.model;
    if (!m || m->rows() != ly.rows) continue;
    const int columns = m->columnCount();
    const QList<int> kept = keepRunOutputs ? runOutputs.value(m) : QList<int>{};
    for (int r = 0; r < ly.rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        const std::size_t at = std::size_t(r * columns + c);
        const QString& was = ly.cells[at];
        const bool wasRun = ly.byRun[at];
        if (kept.contains(c)) {
          if (ShowsNonFinite(m->cell(r, c))) m->restoreCell(r, c, QString(), true);
          continue;
        }
        // The run mark is compared as well as the text: a cell with the same text but written by
        // the other side still has to be restored.
        if (m->cell(r, c) != was || m->runWrote(r, c) != wasRun) m->restoreCell(r, c, was, wasRun);
      }
    }
  }
}

void ShownState::dropRunResults() const {
  for (const Widget& x : widgets) {
    // A read-only edit that changed since the capture is emptied, not given its old text; edits
    // open to typing are left alone.
    if (auto* e = qobject_cast<QLineEdit*>(x.w.data()); e && e->isReadOnly() && !e->text().isEmpty() && e->text() != x.text) {
      e->clear();
    }
    if (auto* l = qobject_cast<QLabel*>(x.w.data()); l && ShowsNonFinite(l->text())) {
      // If the captured text itself showed inf or nan, the label is blanked, since going back
      // would show it again.
      l->setText(ShowsNonFinite(x.text) ? QString() : x.text);
    }
  }
}

void ShownState::restoreThroughHandlers() const {
  for (const Widget& x : widgets) {
    // No blocker here: the handlers must run so that whatever depends on the selection follows it.
    if (auto* c = qobject_cast<QComboBox*>(x.w.data()); c && c->currentIndex() != x.index) c->setCurrentIndex(x.index);
    if (auto* b = qobject_cast<QAbstractButton*>(x.w.data()); b && b->isCheckable() && b->isChecked() != x.checked) {
      b->setChecked(x.checked);
    }
  }
  restore();
}

void ShownState::restore() const {
  for (const Widget& x : widgets) {
    QWidget* w = x.w;
    if (!w) continue;
    const QSignalBlocker quiet(w);
    if (auto* c = qobject_cast<QComboBox*>(w)) {
      if (c->currentIndex() != x.index) c->setCurrentIndex(x.index);
      // The text comes after the index, because selecting an item overwrites the edit; a typed
      // text that differs from the item would be lost the other way round.
      if (c->isEditable() && c->currentText() != x.text) c->setEditText(x.text);
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
      // A box's own edit follows its box.
      if (!qobject_cast<QComboBox*>(e->parentWidget()) && e->text() != x.text) e->setText(x.text);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
      if (l->text() != x.text) l->setText(x.text);
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable() && b->isChecked() != x.checked) {
      b->setChecked(x.checked);
    }
    if (w->palette() != x.palette) w->setPalette(x.palette);
    if (w->testAttribute(Qt::WA_ForceDisabled) != x.disabled) w->setEnabled(!x.disabled);
    if (w->isHidden() != x.hidden) w->setVisible(!x.hidden);
  }
  restoreGrids();
}

}  // namespace korvane
