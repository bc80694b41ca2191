#pragma once

class QLabel;
class QString;
class QWidget;

namespace korvane {

// The smallest size a shrunk text is still read at, in pixels.
inline constexpr double kSmallestReadablePixels = 10;

// Every line edit and one-line label of `window` shows its text whole, so
// that a number never reads as another:
// - a read-only edit or a label too narrow for its text draws it in a font
//   just small enough to fit, down to kSmallestReadablePixels; where even
//   that cannot hold it, the start is kept and an ellipsis stands for the
//   rest;
// - every edit, a combo's edit and a read-only one included, shows the
//   start of its text whenever the user is not working in it: once the focus
//   leaves it, and after the program writes its text or gives it the focus,
//   focused or not. Until a key or a click of the user's reaches it, an edit
//   holding more than it can show ends in an ellipsis.
// The fitting runs before a new text is first painted and when a size or a
// font (a rescale) changes, not on every paint. Edits and labels added to
// the window later join when it is shown. Text colours stay the widgets' own
// palettes.
void ShowWhole(QWidget* window);

// A message line: a text that one line cannot hold even at the smallest
// readable size is wrapped at the breaks between words and ideographs into
// the lines the label's height holds, at the largest size from the given one
// down that lets them. Lines stand 1.2 em apart (the usual single spacing)
// rather than at the CJK face's own line height of nearly 1.45 em, so that a
// one-line label's height holds two lines of a readable size; where 1.2 em
// cannot hold the lines at a readable size, they stand closer, and never so
// close that a blank row of pixels is not left between one line's glyphs and
// the next's. More lines than even that holds scroll at the smallest
// readable size beside a thin scroll bar, opened at their end: only whole
// lines stand in sight, as many as the height holds, and they scroll by
// whole lines, by the wheel and, the label then taking Tab, by Home, End,
// PgUp, PgDn and the arrows. Only a piece no line can hold is cut as above.
// The label's own word wrap is turned off: these lines take its place.
// Called before ShowWhole.
void WrapWhenLong(QLabel* line);

// Whether `label` would show `text` whole and readable, as ShowWhole (and
// WrapWhenLong, where the label wraps) lays it out at the label's size now.
bool ShowsWhole(QLabel* label, const QString& text);

// How many lines of `text` `label` shows at once at its size now: all of
// them where it holds them, the whole lines in sight where they scroll.
int LinesInSight(QLabel* label, const QString& text);

}  // namespace korvane
