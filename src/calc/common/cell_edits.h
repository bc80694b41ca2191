#pragma once

// A grid's cell editor behaves as a plain edit of the window:
// - it stays open, caret and selection kept, while its window loses
//   activation (a switch to another program, a dialog): only the focus
//   really moving on within the window ends the edit;
// - each key typed into it reaches the grid's model at once, so that the
//   grid's change handlers run as for a key in a plain edit and the cell
//   holds what its editor shows; Escape takes the typed text back.

#include <QModelIndex>
#include <QObject>
#include <QPointer>

class QAbstractItemView;
class QWidget;

namespace korvane {

class CellEdits : public QObject {
  Q_OBJECT
 public:
  // The one watcher of `view`'s cell editors, made on first use.
  static CellEdits* Of(QAbstractItemView* view);

  // A key's text is being written into the model: a change reported now is
  // a key within an edit that goes on, not its end.
  bool typing() const { return typing_; }

 signals:
  // An edit in which the user typed has ended (its text already in the model).
  void typedEditEnded(const QModelIndex& index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit CellEdits(QAbstractItemView* view);
  void follow(QWidget* editor);
  void commit(QWidget* editor);

  QAbstractItemView* view_;
  bool typing_ = false;
  // The cell of the open editor, and whether a key reached it.
  QPointer<QWidget> editor_;
  QPersistentModelIndex index_;
  bool typed_ = false;
  QString original_;
};

}  // namespace korvane
