#pragma once

// A per-layer string grid of a rock-socket window: a locked layer-number
// column, input columns (numbers or a pick list), and calculation columns
// that every calculation writes, also while they are hidden. Which cells take
// text is the window's to say (its layer table). Which
// columns show follows one rule table of (coefficient mode, basis, expanded).
// The layer count comes from a combo box; rows beyond it keep their cells.

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>
#include <QStyledItemDelegate>
#include <functional>
#include <vector>

class QComboBox;
class QTableView;

namespace korvane {

// What decides the columns shown: the window's coefficient mode, the basis of
// its automatic coefficients and whether the grids are expanded.
struct LayerGridState {
  int mode = 1;
  int basis = 0;
  bool expanded = false;
};

struct LayerColumn {
  enum Kind { Number, Text, PickList, Progress };
  QString name;    // the column's control name
  QString header;
  Kind kind = Number;
  int width = 70;
  QStringList pickItems = {};  // PickList only
  // Shown for a state; an empty rule means always shown.
  std::function<bool(const LayerGridState&)> shown = {};
};

class LayerGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  LayerGridModel(std::vector<LayerColumn> columns, int maxRows, QObject* parent);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  const std::vector<LayerColumn>& columns() const { return columns_; }
  // The cells that take the user's text; none until it is given.
  void setInputCells(std::function<bool(const QModelIndex&)> isInput) { isInput_ = std::move(isInput); }
  // Row count: the first column is numbered 1 … rows; cells of rows beyond
  // the count are kept for when it grows again.
  void setRows(int rows);
  int rows() const { return rows_; }
  // Rows the grid can count, each keeping its cells.
  int capacity() const { return int(cells_.size()); }
  QString cell(int row, int column) const;
  // Written by the program (defaults, calculations): no edit signal. The cell
  // is a run's while runs write (below), else the user's, as typed text is.
  void setCell(int row, int column, const QString& text);
  // Empties the given columns of the counted rows.
  void clearColumns(int firstColumn, int lastColumn);
  // Who wrote a cell: a run (true), or the user, the window's defaults and
  // the inputs a sweep or take-over writes for the user (false).
  bool runWrote(int row, int column) const;
  // While on, what the program writes is a run's.
  void setRunWriting(bool on) { runWriting_ = on; }
  // A cell put back as it was, with whose it was.
  void restoreCell(int row, int column, const QString& text, bool byRun);

 signals:
  // A user's edit of an input cell (the grid's EditingDone).
  void edited(int row, int column);

 private:
  std::vector<LayerColumn> columns_;
  bool holds(int row, int column) const {
    return row >= 0 && row < int(cells_.size()) && column >= 0 && column < int(columns_.size());
  }

  std::vector<QStringList> cells_;  // maxRows rows of all columns
  std::vector<bool> byRun_;         // row by row, as cells_
  std::function<bool(const QModelIndex&)> isInput_;
  int rows_ = 0;
  bool runWriting_ = false;
};

// A pick-list cell's editor: a closed list of the column's items. It shows
// the cell's text picked when that is an item, and no pick otherwise; left
// without a pick (passed through by Tab, say), it writes nothing, so that an
// empty cell stays empty and a filled one keeps its text.
class PickListDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  PickListDelegate(QStringList items, QObject* parent) : QStyledItemDelegate(parent), items_(std::move(items)) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

  // The same editor for a delegate that serves other columns too.
  static QWidget* CreatePickEditor(QWidget* parent, const QStringList& items);
  static void SetPickEditorData(QWidget* editor, const QModelIndex& index);
  static void SetPickModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index);

 private:
  QStringList items_;
};

// Editors and painting of a grid's cells by column kind.
class LayerGridDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  LayerGridDelegate(const LayerGridModel* model, QObject* parent)
      : QStyledItemDelegate(parent), model_(model) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  const LayerGridModel* model_;
};

// The grid: a model in a given view, its delegate, its count combo box and
// its column rules.
class RockLayerGrid : public QObject {
  Q_OBJECT
 public:
  RockLayerGrid(QTableView* view, std::vector<LayerColumn> columns, int maxRows, QObject* parent);

  LayerGridModel* model() const { return model_; }
  QTableView* view() const { return view_; }
  // The layer count is the combo's index plus `offset`.
  void attachCountCombo(QComboBox* combo, int offset);
  // Shows and hides the columns by their rules; the row count passes one row
  // more and back, which lays the grid out again.
  void applyState(const LayerGridState& state);
  const LayerGridState& state() const { return state_; }
  bool columnShown(int column) const;

 private:
  void repaintRows(int rows);

  QTableView* view_;
  LayerGridModel* model_;
  LayerGridState state_;
};

}  // namespace korvane
