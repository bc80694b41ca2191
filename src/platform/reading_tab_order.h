#pragma once

#include <functional>
#include <initializer_list>

class QWidget;

namespace platform {

// Keeps Tab in `window` in the order the screen is read: before each Tab or
// Shift+Tab the shown controls are chained from the top down and, within a
// row, from the left, wherever a layer, a row or a control built in code put
// them. A combo, a spin box, a grid or a memo counts as one control; what Tab
// does inside it stays its own; the buttons of an exclusive group are one
// stop, where the first of them stands, and Tab or Shift+Tab into the group
// lands on its checked button. Shift+Tab walks the same chain back.
void KeepReadingTabOrder(QWidget* window);

// Within that order, `controls` are visited in the order given here, in the
// places the reading order gives them (a form that lists its own order).
void KeepGivenTabOrder(std::initializer_list<QWidget*> controls);

// The control that Tab (`forward`) or Shift+Tab reaches from `place` in the
// reading order, whether `place` is still shown or not; from the top (the
// bottom) without a place. Null where nothing takes Tab.
QWidget* ReadingStep(QWidget* window, const QWidget* place, bool forward);

// The first control in reading order within `within` (a window or a layer of
// it) that Tab could reach and `wanted` accepts, or null.
QWidget* FirstInReadingOrder(QWidget* within, const std::function<bool(const QWidget*)>& wanted);

}  // namespace platform
