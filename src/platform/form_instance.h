#pragma once

#include <QPointer>
#include <QWidget>
#include <new>

#include "platform/low_memory.h"

namespace platform {

// One window per class: the opener creates it (without owner) only while no
// window of the class is open; closing the window releases it and clears the
// reference, so the next opening starts fresh. A click while it is open does
// nothing, and does not raise the window either.
//
// A window that memory cannot hold is refused in words, before it is built
// or shown where the room is not there: the other windows and their work stay.
// First in the constructor of a screen built within a window: the toolkit
// cannot fail cleanly where a face or picture it loads finds no room (it
// leaves what it half made behind), so the room is probed before anything
// of the screen is made, and a shortage unwinds the window from here.
inline void EnsureScreenRoom() { EnsureRoom(kWindowRoom); }

template <class W>
class FormInstance {
 public:
  // A closed window waits for the event loop to delete it; it no longer counts.
  static W* get() { return ref() && ref()->isVisible() ? ref().data() : nullptr; }
  // A window refused for memory is named by the caption its title bar
  // shows, which its class gives before it is built.
  static W* Open() { return Open(W::kCaption); }
  static W* Open(const QString& caption) {
    if (get()) return nullptr;
    W* w = nullptr;
    try {
      EnsureRoom(kWindowRoom);
      w = new W(nullptr);
      w->setAttribute(Qt::WA_DeleteOnClose);
      // Its first paint: faces, pictures and the backing store.
      EnsureRoom(kWindowRoom);
    } catch (const std::bad_alloc&) {
      // Named alike whether it failed being built or shown.
      delete w;
      RefuseWindow(caption);
      return nullptr;
    }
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
