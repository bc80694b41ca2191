#include "platform/reading_tab_order.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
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
const char* const kGivenTabPlace = "givenTabPlace";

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

// The exclusive group `w` takes its turn in, or null.
const QObject* ExclusiveGroupOf(const QWidget* w) {
  const auto* b = qobject_cast<const QAbstractButton*>(w);
  if (!b || !b->isCheckable()) return nullptr;
  if (const QButtonGroup* group = b->group()) return group->exclusive() ? group : nullptr;
  return b->autoExclusive() ? b->parentWidget() : nullptr;
}

// The toolkit chains a control together with the child that hands its focus
// to it (a combo's edit), as if that child came right after it. A child made
// after the form was built (a combo made editable in code) stands elsewhere:
// chaining the control then drags everything in between along, and
// Shift+Tab stops at the child where it stands and goes round the top of the
// window for ever. Each such child is first brought next to its control; the
// toolkit moves it alone only while the hand-over is lifted.
void KeepInnerFocusNext(QWidget* control) {
  for (QObject* o : control->children()) {
    auto* inner = qobject_cast<QWidget*>(o);
    if (!inner || inner->focusProxy() != control || control->nextInFocusChain() == inner) continue;
    if (inner->focusPolicy() == Qt::NoFocus) continue;
    inner->setFocusProxy(nullptr);
    QWidget::setTabOrder(control, inner);
    inner->setFocusProxy(control);
  }
}

// The shown controls of `window` in reading order, and `place` where it
// stands whether shown or not.
std::vector<QWidget*> ReadingOrder(QWidget* window, const QWidget* place) {
  std::vector<Placed> shown;
  auto add = [&](QWidget* w) {
    QWidget* control = ControlOf(w, window);
    const bool known = std::any_of(shown.begin(), shown.end(), [&](const Placed& p) { return p.control == control; });
    if (!known) shown.push_back({control, QRect(control->mapTo(window, QPoint(0, 0)), control->size())});
  };
  // First, so that a control shown where it stood comes right after it.
  if (place && place->window() == window) add(const_cast<QWidget*>(place));
  for (QWidget* w : window->findChildren<QWidget*>()) {
    // A radio button out of Tab's way now may take its group's turn later.
    if (w->window() != window || w->focusPolicy() == Qt::NoFocus || !w->isVisible()) continue;
    add(w);
  }
  std::stable_sort(shown.begin(), shown.end(), [](const Placed& a, const Placed& b) {
    return a.place.top() != b.place.top() ? a.place.top() < b.place.top() : a.place.left() < b.place.left();
  });
  // A row: the topmost control left and those beside it, each sharing at
  // least half of the lower one's height with it.
  std::vector<QWidget*> reading;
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
    for (std::size_t i = start; i < end; ++i) reading.push_back(shown[i].control);
    start = end;
  }

  // The buttons of an exclusive group stand together where the first of
  // them that can be used stands, so that Shift+Tab meets the group where
  // Tab met it.
  std::vector<QWidget*> order;
  order.reserve(reading.size());
  auto firstOfGroup = [&](const QObject* group) {
    QWidget* first = nullptr;
    for (QWidget* w : reading) {
      if (ExclusiveGroupOf(w) != group) continue;
      if (w->isEnabled()) return w;
      if (!first) first = w;
    }
    return first;
  };
  for (QWidget* w : reading) {
    const QObject* group = ExclusiveGroupOf(w);
    if (!group) {
      order.push_back(w);
    } else if (firstOfGroup(group) == w) {
      for (QWidget* member : reading) {
        if (ExclusiveGroupOf(member) == group) order.push_back(member);
      }
    }
  }
  // Controls whose order the window gives take the places they hold among
  // themselves in that order.
  std::vector<std::size_t> places;
  std::vector<QWidget*> given;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (order[i]->property(kGivenTabPlace).toInt() > 0) {
      places.push_back(i);
      given.push_back(order[i]);
    }
  }
  std::stable_sort(given.begin(), given.end(), [](const QWidget* a, const QWidget* b) {
    return a->property(kGivenTabPlace).toInt() < b->property(kGivenTabPlace).toInt();
  });
  for (std::size_t i = 0; i < places.size(); ++i) order[places[i]] = given[i];
  return order;
}

// Of an exclusive group, the one button Tab stops at, as on Windows: the
// one the user stands on (`at`), else the checked one, else the first usable
// one. The others are no stops: Tab into the group lands on its choice, and
// Tab from within it leaves it.
const QWidget* GroupStop(const QObject* group, const std::vector<QWidget*>& order, const QWidget* at) {
  const QWidget* first = nullptr;
  const QWidget* checked = nullptr;
  for (const QWidget* member : order) {
    if (ExclusiveGroupOf(member) != group || !member->isVisible() || !member->isEnabled()) continue;
    if (member == at) return member;
    if (!checked && static_cast<const QAbstractButton*>(member)->isChecked()) checked = member;
    if (!first) first = member;
  }
  return checked ? checked : first;
}

// Where Tab stops: a control that takes Tab, and of an exclusive group its
// stop. A group's buttons gain and lose Tab by this rule (and by the
// toolkit's own, which follows the focus): for them it counts only that they
// take the focus at all.
bool IsTabStop(const QWidget* w, const std::vector<QWidget*>& order, const QWidget* at) {
  if (!w->isVisible() || !w->isEnabled()) return false;
  const QObject* group = ExclusiveGroupOf(w);
  if (!group) return bool(w->focusPolicy() & Qt::TabFocus);
  return w->focusPolicy() != Qt::NoFocus && GroupStop(group, order, at) == w;
}

// Tab stops only at each group's stop, however the toolkit moves (Tab and
// Shift+Tab from any control, a grid's last cell, a spin box's edit): it
// passes over a control that does not take Tab.
void KeepGroupStops(const std::vector<QWidget*>& order, const QWidget* at) {
  for (QWidget* w : order) {
    if (!ExclusiveGroupOf(w) || w->focusPolicy() == Qt::NoFocus) continue;
    const bool stop = IsTabStop(w, order, at);
    const Qt::FocusPolicy policy = w->focusPolicy();
    const auto wanted = Qt::FocusPolicy(stop ? policy | Qt::TabFocus : policy & ~Qt::TabFocus);
    if (wanted != policy) w->setFocusPolicy(wanted);
  }
}

// Before a Tab from `at`: the chain in reading order, and each group's stop.
void ChainInReadingOrder(QWidget* window, const QWidget* at) {
  const std::vector<QWidget*> order = ReadingOrder(window, nullptr);
  for (QWidget* control : order) KeepInnerFocusNext(control);
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
  KeepGroupStops(order, at);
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
        ChainInReadingOrder(window, window->focusWidget());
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

QWidget* ReadingStep(QWidget* window, const QWidget* place, bool forward) {
  const std::vector<QWidget*> order = ReadingOrder(window, place);
  const auto n = std::ptrdiff_t(order.size());
  if (n == 0) return nullptr;
  std::ptrdiff_t at = place ? std::find(order.begin(), order.end(), ControlOf(const_cast<QWidget*>(place), window)) - order.begin() : n;
  if (at == n) at = forward ? -1 : n;
  for (std::ptrdiff_t k = 1; k <= n; ++k) {
    const std::ptrdiff_t i = ((forward ? at + k : at - k) % n + n) % n;
    if (i != at && IsTabStop(order[std::size_t(i)], order, place)) return order[std::size_t(i)];
  }
  return nullptr;
}

QWidget* FirstInReadingOrder(QWidget* within, const std::function<bool(const QWidget*)>& wanted) {
  QWidget* window = within->window();
  const std::vector<QWidget*> order = ReadingOrder(window, nullptr);
  for (QWidget* w : order) {
    if ((within == window || within->isAncestorOf(w)) && wanted(w) && IsTabStop(w, order, nullptr)) return w;
  }
  return nullptr;
}

void KeepGivenTabOrder(std::initializer_list<QWidget*> controls) {
  int place = 0;
  for (QWidget* control : controls) control->setProperty(kGivenTabPlace, ++place);
}

}  // namespace platform
