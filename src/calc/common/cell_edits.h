#pragma once

// A grid's open cell editor behaves as a plain edit of its window:
// - it stays open, caret and selection kept, while the window loses the
//   activation (another program, a dialog): only the focus really moving on
//   within the window ends the edit;
// - each key typed into it is reported at once, so that the window can take
//   away the results of the cell's old text, as a key in a plain edit does.
//   The cell itself gets the text when the edit ends, as the toolkit does it;
// - Tab and Shift+Tab walk the grid's input cells (an open editor ends and the
//   next cell's opens, as the toolkit does it) and, past the last or the
//   first, go on to the window's next or previous control instead of coming
//   round again; a grid entered by Tab starts at its first input cell, by
//   Shift+Tab at its last. A grid without input cells is passed by Tab.
// - an edit never outlives the focus leaving its grid: a click on the
//   selected cell that would open its editor a moment later is dropped when
//   the focus goes on first, and an editor kept open while the window was
//   inactive ends when the window comes back with the focus elsewhere. So an
//   open editor always holds the focus, and Tab never stops at one apart
//   from its grid.

#include <QModelIndex>
#include <QObject>
#include <functional>

class QAbstractItemView;
class QWidget;

namespace korvane {

class CellEdits : public QObject {
  Q_OBJECT
 public:
  // The one watcher of `view`'s cell editors, made on first use.
  static CellEdits* Of(QAbstractItemView* view);

  // Which cells are inputs: the only cells that take text, by any route (a
  // click, a key, F2, a paste, a double click), for their flags say so. A
  // table widget's items are kept flagged so as they come and go; a layer
  // grid model asks `isInput` itself. Without it, a cell is an input when it
  // is editable in a grid that edits.
  void setInputCells(std::function<bool(const QModelIndex&)> isInput);

 signals:
  // The user changed the text of the open editor of `index` (a key, a paste,
  // a pick from its list); the cell still holds its old text.
  void typed(const QModelIndex& index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit CellEdits(QAbstractItemView* view);
  void follow(QWidget* editor);
  // A shown, enabled cell the user types or picks into.
  bool isInputCell(const QModelIndex& index) const;
  // The input cell after (before) `from` in reading order; from an invalid
  // index, the first (last) one; invalid past the end.
  QModelIndex nextInput(const QModelIndex& from, bool forward) const;
  // A Tab or Shift+Tab in the view or in an editor of `at`; true when handled.
  bool tab(QWidget* editor, const QModelIndex& at, bool forward);
  // Gives the focus to the control after (before) the grid.
  void leave(bool forward);
  // Ends an open editor as the delegate ends it on Tab: its text committed.
  void end(QWidget* editor, const QModelIndex& at);
  // The focus went from `old` to `now`: editors of this grid that do not
  // hold it end when the window came back with it elsewhere.
  void focusMoved(QWidget* old, QWidget* now);

  // Flags the items of the cells in the given rows and columns of a table
  // widget as `isInput_` says, making the missing ones of cells that are no input.
  void keepFlags(int firstRow, int lastRow, int firstColumn, int lastColumn);

  QAbstractItemView* view_;
  std::function<bool(const QModelIndex&)> isInput_;
  bool flagsKept_ = false;
  bool leaving_ = false;
};

}  // namespace korvane
