#pragma once

class QWidget;

namespace korvane {

// The inputs of `window` change only by the user's hand:
// - an editable combo holds exactly what was typed (no completion to a
//   list item), and Return never adds the typed text to its list;
// - a wheel turn over a combo, a spin box or a slider that does not have
//   the focus neither changes it nor gives it the focus; the turn goes on
//   to the widgets beneath, so that a window's own wheel handling stays.
// - a grid's open cell editor lasts through a switch of windows, and each
//   key in it is reported (CellEdits).
// Scroll bars scroll as ever. Inputs added to the window later join when it
// is shown; cell editors are left to their grids.
void HandInputOnly(QWidget* window);

}  // namespace korvane
