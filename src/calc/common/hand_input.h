#pragma once

class QLineEdit;
class QWidget;

namespace korvane {

// The inputs of `window` change only by the user's hand:
// - an editable combo holds exactly what was typed (no completion to a
//   list item), and Return never adds the typed text to its list;
// - a wheel turn over a combo, a spin box or a slider that does not have
//   the focus neither changes it nor gives it the focus; the turn goes on
//   to the widgets beneath, so that a window's own wheel handling stays.
// - a grid's open cell editor lasts through a switch of windows, and each
//   key in it is reported (CellEdits);
// - a text pasted, dropped or typed into an edit is taken whole or not at
//   all, and never with half a character in it (KeepInsertsWhole), cell
//   editors included.
// Scroll bars scroll as ever. Inputs added to the window later join when it
// is shown; cell editors are left to their grids.
void HandInputOnly(QWidget* window);

// What goes into `edit` goes in whole: a paste (keys, its menu, the middle
// button) or a drop, a typed or a composed text that would pass the edit's
// maxLength is refused in words and changes nothing; the toolkit would cut
// it to the limit, even inside a character, or inside a pair of surrogates
// its tables do not know. The words count characters as a person does, and
// name the places a character of more than one unit takes. A text holding a
// surrogate out of its pair (half a character) is refused so too, at any
// length. A combo's edit is
// watched on the combo too, which hands its keys and menu on past any filter
// of the edit's.
void KeepInsertsWhole(QLineEdit* edit);

}  // namespace korvane
