#include "platform/reading_tab_order.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>
#include <new>
#include <vector>

namespace platform {

namespace {

const char* const kKeepsReadingOrder = "keepsReadingTabOrder";

bool HoldsItsOwnFocus(const QWidget* w) {
  return qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
         qobject_cast<const QTextEdit*>(w);
}

// The control `w` belongs to: the outermost one around it that holds its own focus.
QWidget* ControlOf(QWidget* w, const QWidget* window) {
  QWidget* control = w;
  for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
    if (HoldsItsOwnFocus(p)) control = p;
  }
  return control;
}

struct Placed {
  QWidget* control;
  QRect place;  // in the window
};

void ChainInReadingOrder(QWidget* window) {
  std::vector<Placed> shown;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    // A radio button out of Tab's way now may take its group's turn later.
    if (w->window() != window || !w->isVisible() || w->focusPolicy() == Qt::NoFocus) continue;
    QWidget* control = ControlOf(w, window);
    const bool known = std::any_of(shown.begin(), shown.end(), [&](const Placed& p) { return p.control == control; });
    if (!known) shown.push_back({control, QRect(control->mapTo(window, QPoint(0, 0)), control->size())});
  }
  std::stable_sort(shown.begin(), shown.end(), [](const Placed& a, const Placed& b) {
    return a.place.top() != b.place.top() ? a.place.top() < b.place.top() : a.place.left() < b.place.left();
  });
  // A row: the topmost control left and those beside it, each sharing at
  // least half of the lower one's height with it.
  std::vector<QWidget*> order;
  for (std::size_t start = 0; start < shown.size();) {
    const QRect first = shown[start].place;
    std::size_t end = start + 1;
    while (end < shown.size()) {
      const QRect r = shown[end].place;
      const int shared = std::min(first.bottom(), r.bottom()) - r.top() + 1;
      if (shared * 2 < std::min(first.height(), r.height())) break;
      ++end;
    }
    std::stable_sort(shown.begin() + std::ptrdiff_t(start), shown.begin() + std::ptrdiff_t(end),
                     [](const Placed& a, const Placed& b) {
                       return a.place.left() != b.place.left() ? a.place.left() < b.place.left()
                                                               : a.place.top() < b.place.top();
                     });
    for (std::size_t i = start; i < end; ++i) order.push_back(shown[i].control);
    start = end;
  }
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

class TabWatch : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Tab && key != Qt::Key_Backtab) return false;
    QWidget* window = static_cast<QWidget*>(watched)->window();
    if (window && window->property(kKeepsReadingOrder).toBool()) {
      try {
        ChainInReadingOrder(window);
      } catch (const std::bad_alloc&) {
        // Short of memory, Tab follows the chain as it last stood.
      }
    }
    return false;  // the key goes on as it came
  }
};

// Made at the start: a window's construction only marks it.
void watchTabs() { qApp->installEventFilter(new TabWatch(qApp)); }
Q_COREAPP_STARTUP_FUNCTION(watchTabs)

}  // namespace

void KeepReadingTabOrder(QWidget* window) { window->setProperty(kKeepsReadingOrder, true); }

}  // namespace platform
