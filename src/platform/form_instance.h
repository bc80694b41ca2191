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
  static W* get() { return ref().data(); }
  static W* Open() {
    if (ref()) return nullptr;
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
