#include "calc/common/cell_edits.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QChildEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableView>
#include <QTableWidget>

#include "calc/common/hand_input.h"
#include "calc/common/rock_layer_grid.h"

namespace korvane {
namespace {

const char kFollowed[] = "korvaneCellEditorFollowed";

// 1 for Tab, -1 for Shift+Tab, 0 for any other event.
int TabStep(const QEvent* event) {
  if (event->type() != QEvent::KeyPress) return 0;
  const auto* key = static_cast<const QKeyEvent*>(event);
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return 0;
  if (key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier))) return -1;
  return key->key() == Qt::Key_Tab ? 1 : 0;
}

}  // namespace

CellEdits* CellEdits::Of(QAbstractItemView* view) {
  if (auto* edits = view->findChild<CellEdits*>(QString(), Qt::FindDirectChildrenOnly)) return edits;
  return new CellEdits(view);
}

CellEdits::CellEdits(QAbstractItemView* view) : QObject(view), view_(view) {
  view->viewport()->installEventFilter(this);
  view->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this, &CellEdits::focusMoved);
}

void CellEdits::setInputCells(std::function<bool(const QModelIndex&)> isInput) {
  isInput_ = std::move(isInput);
  if (auto* layers = qobject_cast<LayerGridModel*>(view_->model())) {
    layers->setInputCells(isInput_);
    return;
  }
  auto* table = qobject_cast<QTableWidget*>(view_);
  if (!table) return;
  QAbstractItemModel* model = table->model();
  if (!flagsKept_) {
    flagsKept_ = true;
    auto all = [this, model] { keepFlags(0, model->rowCount() - 1, 0, model->columnCount() - 1); };
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this, model](const QModelIndex&, int first, int last) { keepFlags(first, last, 0, model->columnCount() - 1); });
    connect(model, &QAbstractItemModel::columnsInserted, this,
            [this, model](const QModelIndex&, int first, int last) { keepFlags(0, model->rowCount() - 1, first, last); });
    connect(model, &QAbstractItemModel::modelReset, this, all);
    // An item set in place of another comes with its own flags.
    connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
      keepFlags(from.row(), to.row(), from.column(), to.column());
    });
  }
  keepFlags(0, model->rowCount() - 1, 0, model->columnCount() - 1);
}

void CellEdits::keepFlags(int firstRow, int lastRow, int firstColumn, int lastColumn) {
  auto* table = qobject_cast<QTableWidget*>(view_);
  if (!table || !isInput_) return;
  QAbstractItemModel* model = table->model();
  // Flags are no edit: neither the view nor the window's edit handlers hear of them.
  const QSignalBlocker quiet(model);
  for (int r = std::max(0, firstRow); r <= lastRow && r < table->rowCount(); ++r) {
    for (int c = std::max(0, firstColumn); c <= lastColumn && c < table->columnCount(); ++c) {
      const bool input = isInput_(model->index(r, c));
      QTableWidgetItem* item = table->item(r, c);
      if (!item) {
        // A cell without an item takes text.
        if (input) continue;
        item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignCenter);
        table->setItem(r, c, item);
      }
      const Qt::ItemFlags flags = input ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable;
      if (flags != item->flags()) item->setFlags(flags);
    }
  }
}

bool CellEdits::isInputCell(const QModelIndex& index) const {
  if (!index.isValid() || index.model() != view_->model() || !(index.flags() & Qt::ItemIsEnabled)) return false;
  if (const auto* table = qobject_cast<const QTableView*>(view_)) {
    if (table->isColumnHidden(index.column()) || table->isRowHidden(index.row())) return false;
  }
  if (isInput_) return isInput_(index);
  return (index.flags() & Qt::ItemIsEditable) && view_->editTriggers() != QAbstractItemView::NoEditTriggers;
}

QModelIndex CellEdits::nextInput(const QModelIndex& from, bool forward) const {
  const QAbstractItemModel* model = view_->model();
  if (!model || (!isInput_ && view_->editTriggers() == QAbstractItemView::NoEditTriggers)) return {};
  const auto* table = qobject_cast<const QTableView*>(view_);
  const int rows = model->rowCount(view_->rootIndex());
  const int columns = model->columnCount(view_->rootIndex());
  // Cells in reading order: rows down, columns as the header shows them.
  auto logical = [table](int visual) { return table ? table->horizontalHeader()->logicalIndex(visual) : visual; };
  auto visual = [table](int column) { return table ? table->horizontalHeader()->visualIndex(column) : column; };
  const qint64 cells = qint64(rows) * columns;
  qint64 at = from.isValid() ? qint64(from.row()) * columns + visual(from.column()) : (forward ? -1 : cells);
  for (at += forward ? 1 : -1; at >= 0 && at < cells; at += forward ? 1 : -1) {
    const QModelIndex cell = model->index(int(at / columns), logical(int(at % columns)), view_->rootIndex());
    if (isInputCell(cell)) return cell;
  }
  return {};
}

void CellEdits::end(QWidget* editor, const QModelIndex& at) {
  if (QAbstractItemDelegate* delegate = view_->itemDelegateForIndex(at)) {
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

void CellEdits::focusMoved(QWidget* old, QWidget* now) {
  // Within the window the delegate ends an edit the focus leaves; only the
  // window coming back bypasses it.
  if (!now || now->window() != view_->window() || (old && old->window() == now->window())) return;
  for (QWidget* editor : view_->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // A widget the window put in a cell (a share's bar) takes no focus and is no edit.
    if (!editor->isVisible() || editor->focusPolicy() == Qt::NoFocus || editor == now || editor->isAncestorOf(now)) {
      continue;
    }
    QModelIndex at = view_->indexAt(editor->geometry().center());
    if (!at.isValid()) at = view_->currentIndex();
    end(editor, at);
  }
}

bool CellEdits::tab(QWidget* editor, const QModelIndex& at, bool forward) {
  const QModelIndex next = nextInput(at, forward);
  if (editor) end(editor, at);
  if (!next.isValid()) {
    leave(forward);
    return true;
  }
  view_->setCurrentIndex(next);
  // From an editor, the next cell's editor opens (unless moving there opened it).
  if (editor) {
    const QWidget* focus = view_->window()->focusWidget();
    if (!focus || focus == view_ || !view_->isAncestorOf(focus)) view_->edit(next);
  }
  return true;
}

void CellEdits::leave(bool forward) {
  // The toolkit's own walk of the window's controls, from the grid on.
  leaving_ = true;
  const bool walksCells = view_->tabKeyNavigation();
  view_->setTabKeyNavigation(false);
  QKeyEvent key(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
  QCoreApplication::sendEvent(view_, &key);
  view_->setTabKeyNavigation(walksCells);
  leaving_ = false;
}

bool CellEdits::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_) {
    if (event->type() == QEvent::FocusOut) {
      const QWidget* now = QApplication::focusWidget();
      if (now && now->window() == view_->window() && now != view_ && !view_->isAncestorOf(now)) {
        // A click on the selected cell opens its editor after the
        // double-click time, wherever the focus has gone meanwhile. The
        // view drops that pending edit when its current cell changes:
        // told so without a change (and without an edit on a change), it
        // drops it and nothing else.
        const QModelIndex current = view_->currentIndex();
        if (current.isValid()) {
          const QAbstractItemView::EditTriggers triggers = view_->editTriggers();
          view_->setEditTriggers(triggers & ~QAbstractItemView::CurrentChanged);
          QMetaObject::invokeMethod(view_, "currentChanged", Qt::DirectConnection, Q_ARG(QModelIndex, current),
                                    Q_ARG(QModelIndex, current));
          view_->setEditTriggers(triggers);
        }
      }
    }
    if (leaving_) return false;
    if (const int step = TabStep(event)) return tab(nullptr, view_->currentIndex(), step > 0);
    if (event->type() == QEvent::FocusIn) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
        const QModelIndex first = nextInput({}, reason == Qt::TabFocusReason);
        if (first.isValid()) view_->setCurrentIndex(first);
      }
    }
    return false;
  }
  if (watched == view_->viewport()) {
    if (event->type() == QEvent::ChildAdded) {
      QObject* child = static_cast<QChildEvent*>(event)->child();
      if (child->isWidgetType()) child->installEventFilter(this);
    }
    return false;
  }
  auto* editor = static_cast<QWidget*>(watched);
  if (const int step = TabStep(event)) {
    QModelIndex at = view_->indexAt(editor->geometry().center());
    if (!at.isValid()) at = view_->currentIndex();
    return tab(editor, at, step > 0);
  }
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::FocusIn:
      // The view gives its delegate's filter to an editor after it is made
      // and again after every commit: this one must see events before it.
      editor->installEventFilter(this);
      follow(editor);
      break;
    case QEvent::FocusOut:
      if (static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason) {
        // The delegate would end the edit here. The editor itself still
        // hears that its window went inactive, as a plain edit does.
        static_cast<QObject*>(editor)->event(event);
        return true;
      }
      break;
    default:
      break;
  }
  return false;
}

void CellEdits::follow(QWidget* editor) {
  if (editor->property(kFollowed).toBool()) return;
  editor->setProperty(kFollowed, true);
  auto report = [this, editor] {
    const QModelIndex index = view_->indexAt(editor->geometry().center());
    if (index.isValid()) emit typed(index);
  };
  auto* combo = qobject_cast<QComboBox*>(editor);
  if (auto* line = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(editor)) {
    connect(line, &QLineEdit::textEdited, this, report);
    KeepInsertsWhole(line);
  }
  if (combo) connect(combo, &QComboBox::activated, this, report);
}

}  // namespace korvane
