#include "calc/common/cell_edits.h"

#include <QAbstractItemView>
#include <QChildEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>

namespace korvane {
namespace {

const char kFollowed[] = "korvaneCellEditorFollowed";

}  // namespace

CellEdits* CellEdits::Of(QAbstractItemView* view) {
  if (auto* edits = view->findChild<CellEdits*>(QString(), Qt::FindDirectChildrenOnly)) return edits;
  return new CellEdits(view);
}

CellEdits::CellEdits(QAbstractItemView* view) : QObject(view), view_(view) {
  view->viewport()->installEventFilter(this);
}

bool CellEdits::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_->viewport()) {
    if (event->type() == QEvent::ChildAdded) {
      QObject* child = static_cast<QChildEvent*>(event)->child();
      if (child->isWidgetType()) child->installEventFilter(this);
    }
    return false;
  }
  auto* editor = static_cast<QWidget*>(watched);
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
  }
  if (combo) connect(combo, &QComboBox::activated, this, report);
}

}  // namespace korvane
