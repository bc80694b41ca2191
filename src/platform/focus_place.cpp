#include "platform/focus_place.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QAbstractSpinBox>
#include <QTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include "platform/reading_tab_order.h"

namespace platform {

namespace {

// Windows of the program's own; a dialog's buttons and its default keep
// the dialog's rule, popups and tips hold no place.
bool Kept(const QWidget* window) {
  if (!window || !window->isWindow() || qobject_cast<const QDialog*>(window)) return false;
  return window->windowType() == Qt::Window || window->windowType() == Qt::Dialog;
}

// What a window or a layer opens on: a control that takes a value, not a
// button that acts, a field that only shows a result, or a memo (a report,
// however open to edits).
bool IsInput(const QWidget* w) {
  if (qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w)) return false;
  if (qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w)) return false;
  if (const auto* e = qobject_cast<const QLineEdit*>(w)) return !e->isReadOnly();
  if (const auto* s = qobject_cast<const QAbstractSpinBox*>(w)) return !s->isReadOnly();
  return true;
}

bool Usable(const QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

class NextStep : public QObject {
 public:
  NextStep(QWidget* from, QWidget* next) : QObject(from), next(next) {}
  QPointer<QWidget> next;
};

// The helper objects carry no meta-object of their own: found by their C++ type.
template <class T>
T* ChildOf(const QObject* parent) {
  for (QObject* child : parent->children()) {
    if (auto* t = dynamic_cast<T*>(child)) return t;
  }
  return nullptr;
}

QWidget* NextStepOf(const QWidget* from) {
  const auto* step = ChildOf<NextStep>(from);
  return step ? step->next.data() : nullptr;
}

// What a window remembers of its focus.
class Memory : public QObject {
 public:
  using QObject::QObject;
  static Memory* Of(QWidget* window) {
    if (auto* m = ChildOf<Memory>(window)) return m;
    return new Memory(window);
  }
  QPointer<QWidget> place;             // where the focus was when its control went
  QList<QPointer<QWidget>> openers;    // controls that left for a layer shown now or before
  QList<QPointer<QWidget>> shown;      // shown since the last settling
  QPointer<QWidget> leftAt;            // the focus when the window was left
  bool settling = false;
  bool opened = false;
  bool cleared = false;                // the focus went nowhere with its control
};

class FocusPlace : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Hide:
      case QEvent::Show:
      case QEvent::FocusAboutToChange:
      case QEvent::FocusIn:
      case QEvent::FocusOut:
      case QEvent::KeyPress:
      case QEvent::EnabledChange:
      case QEvent::WindowDeactivate:
        break;
      default:
        return false;
    }
    if (!watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    QWidget* window = w->window();
    if (!Kept(window)) return false;
    switch (event->type()) {
      case QEvent::Hide:
        if (w != window && !event->spontaneous() && window->isVisible()) hidden(w, window);
        return false;
      case QEvent::Show:
        if (!event->spontaneous() && window->isVisible()) shown(w, window);
        return false;
      case QEvent::FocusAboutToChange:
        if (parking_) return w == eaten_;
        aboutToLose(w, static_cast<QFocusEvent*>(event)->reason());
        return false;
      case QEvent::FocusIn:
        return focusIn(w, window);
      case QEvent::FocusOut:
        if (parking_) return w == eaten_;
        lost(w, window, static_cast<QFocusEvent*>(event)->reason());
        return false;
      case QEvent::KeyPress:
        return w == window && QApplication::focusWidget() == window && tab(window, static_cast<QKeyEvent*>(event));
      case QEvent::EnabledChange:
        if (w != window && !w->isEnabled()) disabledAway(w, window);
        return false;
      case QEvent::WindowDeactivate:
        if (w == window) Memory::Of(window)->leftAt = window->focusWidget();
        return false;
      default:
        return false;
    }
  }

 private:
  // The window takes the focus in place of `place`, without handing it on.
  void park(QWidget* window, QWidget* place) {
    Memory* m = Memory::Of(window);
    m->place = place;
    m->cleared = false;
    parking_ = true;
    window->setFocus(Qt::OtherFocusReason);
    parking_ = false;
    eaten_ = nullptr;
    settleLater(window, m);
  }

  // A layer or a control hidden with the focus in it: the toolkit would hand
  // the focus on right after this event; the window holds it first.
  void hidden(QWidget* w, QWidget* window) {
    QWidget* focus = window->focusWidget();
    if (focus && focus != window && (focus == w || w->isAncestorOf(focus))) park(window, focus);
  }

  // A control being disabled with the focus: the toolkit hands the focus on
  // as a Tab would, and that move is taken back when it arrives.
  void aboutToLose(QWidget* w, Qt::FocusReason reason) {
    const bool handedOn = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
    losing_ = handedOn && !w->isWindow() && (!w->isEnabled() || !w->isVisible()) ? w : nullptr;
    // The hand-over arrives within this call or not at all.
    if (losing_) QTimer::singleShot(0, this, [this] { losing_ = nullptr; });
  }

  bool focusIn(QWidget* w, QWidget* window) {
    if (parking_) return w != window;
    QPointer<QWidget> from = losing_;
    losing_ = nullptr;
    if (!from || from == w || from->window() != window) return false;
    if (w == window) {
      // Nothing took it: the window holds it already.
      Memory::Of(window)->place = from;
      return false;
    }
    // Never delivered: the control the toolkit chose never takes the focus.
    eaten_ = w;
    park(window, from);
    return true;
  }

  // A control whose container was disabled clears the focus instead.
  void lost(QWidget* w, QWidget* window, Qt::FocusReason reason) {
    if (w == window || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
    if (QApplication::focusWidget() || !window->isVisible() || (w->isEnabled() && w->isVisible())) return;
    Memory* m = Memory::Of(window);
    m->place = w;
    m->cleared = true;
    settleLater(window, m);
  }

  // Disabled while the window was not active: the toolkit moved the focus
  // without a word, to be found there when the window comes back.
  void disabledAway(QWidget* w, QWidget* window) {
    if (window->isActiveWindow()) return;
    Memory* m = ChildOf<Memory>(window);
    if (m && m->leftAt == w && window->focusWidget() != w) park(window, w);
  }

  void shown(QWidget* w, QWidget* window) {
    Memory* m = Memory::Of(window);
    if (w != window) {
      m->shown << w;
      settleLater(window, m);
      return;
    }
    if (m->opened) return;
    m->opened = true;
    if (QWidget* first = FirstInReadingOrder(window, IsInput)) {
      EnterControl(first);
    } else {
      park(window, nullptr);
    }
  }

  // Tab and Shift+Tab from the window holding the focus go on from its place.
  bool tab(QWidget* window, const QKeyEvent* key) {
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    const bool back = key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
    if (!back && key->key() != Qt::Key_Tab) return false;
    Memory* m = Memory::Of(window);
    if (QWidget* to = ReadingStep(window, m->place, !back)) to->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
  }

  void settleLater(QWidget* window, Memory* m) {
    if (m->settling) return;
    m->settling = true;
    QPointer<QWidget> held = window;
    QTimer::singleShot(0, m, [this, held, m] {
      m->settling = false;
      if (held) settle(held, m);
    });
  }

  // Once the handler that moved things is done: the focus held by the
  // window goes where the window's new state names, or stays.
  void settle(QWidget* window, Memory* m) {
    QList<QWidget*> roots;
    for (const QPointer<QWidget>& s : std::as_const(m->shown)) {
      if (!s || !s->isVisible()) continue;
      bool inner = false;
      for (const QPointer<QWidget>& t : std::as_const(m->shown)) inner = inner || (t && t != s && t->isAncestorOf(s));
      if (!inner) roots << s;
    }
    m->shown.clear();
    if (m->cleared) {
      m->cleared = false;
      if (window->isActiveWindow() && !QApplication::focusWidget()) park(window, m->place);
      return;
    }
    QWidget* place = m->place;
    if (window->focusWidget() != window || !place) return;
    if (QWidget* next = NextStepOf(place); Usable(next)) {
      EnterControl(next);
      return;
    }
    if (Usable(place)) {
      EnterControl(place);
      return;
    }
    if (place->isVisible()) return;
    auto within = [&](const QWidget* w) {
      for (const QWidget* r : std::as_const(roots)) {
        if (r == w || r->isAncestorOf(w)) return true;
      }
      return false;
    };
    m->openers.removeAll(nullptr);
    // Back on a layer: the control that left it.
    for (qsizetype i = m->openers.size() - 1; i >= 0; --i) {
      QWidget* opener = m->openers[i];
      if (!Usable(opener) || !within(opener)) continue;
      m->openers.removeAt(i);
      EnterControl(opener);
      return;
    }
    // A layer shown in its stead opens on its first input. A layer holds
    // controls without being one; a message shown is none.
    for (QWidget* root : std::as_const(roots)) {
      if (root == window || root->focusPolicy() != Qt::NoFocus) continue;
      if (!FirstInReadingOrder(root, [](const QWidget*) { return true; })) continue;
      if (!m->openers.contains(place)) m->openers << place;
      if (QWidget* first = FirstInReadingOrder(root, IsInput)) {
        EnterControl(first);
      } else {
        m->place = nullptr;
      }
      return;
    }
  }

  QPointer<QWidget> losing_;
  QPointer<QWidget> eaten_;
  bool parking_ = false;
};

}  // namespace

void KeepFocusPlace() { qApp->installEventFilter(new FocusPlace(qApp)); }

void EnterControl(QWidget* control) {
  control->setFocus(Qt::OtherFocusReason);
  // The toolkit selects only for Tab; a focus reason faked as Tab would read
  // as a control handing the focus on.
  if (auto* e = qobject_cast<QLineEdit*>(control)) {
    e->selectAll();
  } else if (auto* c = qobject_cast<QComboBox*>(control); c && c->lineEdit()) {
    c->lineEdit()->selectAll();
  }
}

void NameNextStep(QWidget* from, QWidget* next) { new NextStep(from, next); }

}  // namespace platform
