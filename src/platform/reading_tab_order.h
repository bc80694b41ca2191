#pragma once

class QWidget;

namespace platform {

// Keeps Tab in `window` in the order the screen is read: before each Tab or
// Shift+Tab the shown controls are chained from the top down and, within a
// row, from the left, wherever a layer, a row or a control built in code put
// them. A combo, a spin box, a grid or a memo counts as one control; what Tab
// does inside it stays its own.
void KeepReadingTabOrder(QWidget* window);

}  // namespace platform
