#pragma once

namespace platform {

// Return and Enter press the focused push button of every window as Space
// does: down on the press, clicked on the release, once however long the key
// is held. A dialog's buttons (a message box's) keep the dialog's own rule,
// its default button; Return in an edit, a list or a grid stays theirs.
// The focus moves only by the user's hand (focus_place.h) from then on too.
// Called once, when the application has been made.
void PressFocusedButtonsOnReturn();

}  // namespace platform
