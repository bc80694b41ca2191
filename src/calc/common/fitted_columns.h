#pragma once

class QTableView;
class QWidget;

namespace korvane {

// Every grid under `root` (its result and options grids) shows each cell and
// header whole: a shown column is at least as wide as the widest text it
// shows (a header in the bold face a selected row gives it, with its sort
// mark), and never narrower than the width the program or the user last gave
// it (the declared width is the least; a drag stops at the widest text). A
// cell being typed in counts with the text in its editor, key by key.
//
// A sweep may hold a million rows, formatted only when shown, so a large
// grid is measured where its texts are shown: the rows on screen (again after
// every scroll, resize, sort, filter or new rows) and its last row, whose
// running or pile number is the longest by construction. Until its rows are
// replaced such a column only grows, so that scrolling never narrows it. A
// small grid (an options grid, a short sweep) is measured whole.
void FitColumnsToText(QWidget* root);
// The same for one grid alone (a window's process grid beside its input grids).
void FitGridColumnsToText(QTableView* view);

}  // namespace korvane
