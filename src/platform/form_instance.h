#pragma once

#include <QPointer>
#include <QWidget>

namespace platform {

// One window per class: the opener creates it (without owner) only while no
// window of the class is open; closing the window releases it and clears the
// reference, so the next opening starts fresh. A click while it is open does
// nothing, and does not raise the window either.
template <class W>
class FormInstance {
 public:
  // A closed window waits for the event loop to delete it; it no longer counts.
  static W* get() { return ref() && ref()->isVisible() ? ref().data() : nullptr; }
  static W* Open() {
    if (get()) return nullptr;
    W* w = new W(nullptr);
    w->setAttribute(Qt::WA_DeleteOnClose);
    ref() = w;
    w->show();
    return w;
  }

 private:
  static QPointer<W>& ref() {
    static QPointer<W> instance;
    return instance;
  }
};

}  // namespace platform
