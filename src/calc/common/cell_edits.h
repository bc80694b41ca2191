#pragma once

// A grid's open cell editor behaves as a plain edit of its window:
// - it stays open, caret and selection kept, while the window loses the
//   activation (another program, a dialog): only the focus really moving on
//   within the window ends the edit;
// - each key typed into it is reported at once, so that the window can take
//   away the results of the cell's old text, as a key in a plain edit does.
//   The cell itself gets the text when the edit ends, as the toolkit does it.

#include <QModelIndex>
#include <QObject>

class QAbstractItemView;
class QWidget;

namespace korvane {

class CellEdits : public QObject {
  Q_OBJECT
 public:
  // The one watcher of `view`'s cell editors, made on first use.
  static CellEdits* Of(QAbstractItemView* view);

 signals:
  // The user changed the text of the open editor of `index` (a key, a paste,
  // a pick from its list); the cell still holds its old text.
  void typed(const QModelIndex& index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit CellEdits(QAbstractItemView* view);
  void follow(QWidget* editor);

  QAbstractItemView* view_;
};

}  // namespace korvane
