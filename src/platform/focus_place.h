#pragma once

class QWidget;

namespace platform {

// The focus moves only by the user's hand. A control that loses the focus
// because it was disabled or hidden (itself or its layer) keeps its place:
// the window holds the focus there, Return and Space press nothing, and Tab
// and Shift+Tab go on from that place. A layer shown in place of the one left
// takes the focus on its first input, and coming back the focus returns to
// the control that left for it; a window opens on its first input. Dialogs
// keep their own rule. Made once, by PressFocusedButtonsOnReturn.
void KeepFocusPlace();

// Puts the focus in `control` as Tab puts it there: an edit's or a combo's
// whole text selected, so that what the user types first replaces it. Every
// focus the program moves by itself goes through here.
void EnterControl(QWidget* control);

// When `from` gives the focus up, `next` takes it as soon as it can be used:
// the next step the window offers.
void NameNextStep(QWidget* from, QWidget* next);

}  // namespace platform
