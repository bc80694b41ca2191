#include "calc/common/cell_edits.h"

#include <QAbstractItemView>
#include <QChildEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopeGuard>

namespace korvane {
namespace {

const char kFollowed[] = "korvaneCellEditorFollowed";

QLineEdit* LineEditOf(QWidget* editor) {
  if (auto* combo = qobject_cast<QComboBox*>(editor)) return combo->lineEdit();
  return qobject_cast<QLineEdit*>(editor);
}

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
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished) {
      QObject* child = static_cast<QChildEvent*>(event)->child();
      if (child->isWidgetType()) child->installEventFilter(this);
    }
    return false;
  }
  auto* editor = static_cast<QWidget*>(watched);
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::FocusIn:
      // The view puts its delegate's filter on an editor before showing it,
      // and again after each commit: this one goes before it.
      editor->installEventFilter(this);
      if (event->type() == QEvent::Show) follow(editor);
      break;
    case QEvent::FocusOut:
      if (static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason) {
        // The delegate would end the edit; the editor itself hears that its
        // window went inactive, as a plain edit does.
        static_cast<QObject*>(editor)->event(event);
        return true;
      }
      break;
    case QEvent::KeyPress:
      // Escape takes the edit back, as the cell was before its first key.
      if (editor == editor_ && typed_ && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        if (QLineEdit* line = LineEditOf(editor); line && line->text() != original_) {
          line->setText(original_);
          commit(editor);
        }
        typed_ = false;
      }
      break;
    case QEvent::Hide:
      // Hidden by the view (not with its grid): the edit has ended.
      if (editor == editor_ && editor->isHidden() && typed_) {
        typed_ = false;
        emit typedEditEnded(index_);
      }
      break;
    default:
      break;
  }
  return false;
}

void CellEdits::follow(QWidget* editor) {
  if (editor != editor_) {
    editor_ = editor;
    index_ = view_->indexAt(editor->geometry().topLeft() + QPoint(2, editor->height() / 2));
    typed_ = false;
    const QLineEdit* line = LineEditOf(editor);
    original_ = line ? line->text() : QString();
  }
  if (editor->property(kFollowed).toBool()) return;
  editor->setProperty(kFollowed, true);
  if (QLineEdit* line = LineEditOf(editor)) {
    connect(line, &QLineEdit::textEdited, this, [this, editor] { commit(editor); });
  } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    connect(combo, &QComboBox::activated, this, [this, editor] { commit(editor); });
  }
}

void CellEdits::commit(QWidget* editor) {
  typed_ = true;
  QLineEdit* line = LineEditOf(editor);
  const QString text = line ? line->text() : QString();
  const int cursor = line ? line->cursorPosition() : 0;
  const int start = line ? line->selectionStart() : -1;
  const int length = line ? line->selectionLength() : 0;
  {
    typing_ = true;
    const auto done = qScopeGuard([this] { typing_ = false; });
    QMetaObject::invokeMethod(view_, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, editor));
  }
  editor->installEventFilter(this);
  // The view writes the cell back into its open editor, which puts the
  // caret at the end: the user keeps his place.
  if (!line || line->text() != text) return;
  if (start < 0) {
    line->setCursorPosition(cursor);
  } else if (cursor == start) {
    line->setSelection(start + length, -length);
  } else {
    line->setSelection(start, length);
  }
}

}  // namespace korvane
