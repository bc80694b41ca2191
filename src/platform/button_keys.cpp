#include "platform/button_keys.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

#include "platform/focus_place.h"

namespace platform {

namespace {

// A push button outside a dialog ignores Return unless it is a default
// button; one that takes Return itself, or whose dialog does, is left alone.
QPushButton* ButtonWithoutReturn(QObject* watched) {
  auto* button = qobject_cast<QPushButton*>(watched);
  if (!button || !button->hasFocus() || button->autoDefault() || button->isDefault()) return nullptr;
  // Never a button the user cannot see or use.
  if (!button->isVisible() || !button->isEnabled()) return nullptr;
  if (qobject_cast<QDialog*>(button->window())) return nullptr;
  return button;
}

bool IsReturn(const QKeyEvent* key) {
  if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
  return (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

class ReturnAsSpace : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!IsReturn(key)) return false;
    QPushButton* button = ButtonWithoutReturn(watched);
    if (!button) return false;
    // The button's own Space: its pressed look, its auto-repeat and a focus
    // lost between press and release all stay as Space has them.
    QKeyEvent space(event->type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), key->isAutoRepeat(),
                    key->count());
    QCoreApplication::sendEvent(button, &space);
    return true;
  }
};

}  // namespace

void PressFocusedButtonsOnReturn() {
  static QPointer<ReturnAsSpace> filter;
  if (filter) return;
  filter = new ReturnAsSpace(qApp);
  qApp->installEventFilter(filter);
  // A press that takes its button away leaves the focus where it was.
  KeepFocusPlace();
}

}  // namespace platform
