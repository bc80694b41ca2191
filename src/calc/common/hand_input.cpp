#include "calc/common/hand_input.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QScrollBar>
#include <QWidget>

#include "calc/common/cell_edits.h"

namespace korvane {
namespace {

const char kJoined[] = "korvaneHandInput";

bool IsInput(const QWidget* w) {
  if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w)) return true;
  return qobject_cast<const QAbstractSlider*>(w) && !qobject_cast<const QScrollBar*>(w);
}

bool InCellEditor(const QWidget* w, const QWidget* root) {
  for (const QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget()) {
    if (qobject_cast<const QAbstractItemView*>(p)) return true;
  }
  return false;
}

class HandInput : public QObject {
 public:
  explicit HandInput(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
    join();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_) {
      if (event->type() == QEvent::Show) join();
      return false;
    }
    if (event->type() == QEvent::Wheel && !static_cast<QWidget*>(watched)->hasFocus()) {
      // Unhandled, the turn goes on to the parent (a page turn, a scroll).
      event->ignore();
      return true;
    }
    return false;
  }

 private:
  void join() {
    for (QAbstractItemView* view : window_->findChildren<QAbstractItemView*>()) {
      if (view->window() == window_) CellEdits::Of(view);
    }
    for (QWidget* w : window_->findChildren<QWidget*>()) {
      if (!IsInput(w) || w->window() != window_ || InCellEditor(w, window_)) continue;
      if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->isEditable()) {
        // Made editable again, a combo gets a new completer: checked at every show.
        if (combo->completer()) combo->setCompleter(nullptr);
        combo->setInsertPolicy(QComboBox::NoInsert);
      }
      if (w->property(kJoined).toBool()) continue;
      w->setProperty(kJoined, true);
      // A wheel would otherwise give the focus before any filter sees the turn.
      if (w->focusPolicy() == Qt::WheelFocus) w->setFocusPolicy(Qt::StrongFocus);
      w->installEventFilter(this);
    }
  }

  QWidget* window_;
};

}  // namespace

void HandInputOnly(QWidget* window) {
  if (window->property(kJoined).toBool()) return;
  window->setProperty(kJoined, true);
  new HandInput(window);
}

}  // namespace korvane
