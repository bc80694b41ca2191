/*
 * Keeps a table of text cells per rock layer and connects it to a table view with editors, a
 * layer-count combo box and rules for hiding columns. Storage is allocated once for the largest
 * row count, and rows_ only says how many rows the view sees. User edits go from the delegate
 * through setData(), program writes through setCell(); both end in restoreCell(), which stores the
 * text together with who wrote it. RockLayerGrid owns the model and delegate and drives the row
 * count and column visibility.
 */
#include "calc/common/rock_layer_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QTableView>

#include "calc/common/number_text.h"
#include "platform/guard.h"

namespace korvane {

LayerGridModel::LayerGridModel(std::vector<LayerColumn> columns, int maxRows, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)) {
  // At least one row is allocated, and every cell exists from the start, so later code can index
  // any row up to the capacity.
  cells_.assign(std::size_t(std::max(maxRows, 1)), QStringList());
  for (QStringList& row : cells_) {
    for (std::size_t c = 0; c < columns_.size(); ++c) row << QString();
  }
  // One flat list, indexed by row * columns + column: with 3 columns, row 2, column 1 is entry 7.
  byRun_.assign(cells_.size() * columns_.size(), false);
}

int LayerGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int LayerGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(columns_.size());
}

QVariant LayerGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole || role == Qt::EditRole) return cell(index.row(), index.column());
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  return {};
}

QVariant LayerGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < int(columns_.size())) {
    return columns_[std::size_t(section)].header;
  }
  return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags LayerGridModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  // Without a rule from setInputCells() no cell is editable.
  if (index.isValid() && isInput_ && isInput_(index)) f |= Qt::ItemIsEditable;
  return f;
}

bool LayerGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // The flags are checked again because setData() can be called directly, without a view having
  // asked for them.
  if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
  // Passes false rather than runWriting_: what comes in through an editor is the user's even while
  // runs write.
  restoreCell(index.row(), index.column(), value.toString(), false);
  emit edited(index.row(), index.column());
  return true;
}

void LayerGridModel::setRows(int rows) {
  rows = std::clamp(rows, 0, int(cells_.size()));
  // An unchanged count causes no reset, which is why repaintRows() and applyState() go through a
  // different count first.
  if (rows == rows_) return;
  beginResetModel();
  rows_ = rows;
  // Only column 0 is rewritten. Going from 5 rows to 3 and back shows the old texts of rows 4 and
  // 5 again.
  for (int r = 0; r < rows_; ++r) cells_[std::size_t(r)][0] = QString::number(r + 1);
  endResetModel();
}

QString LayerGridModel::cell(int row, int column) const {
  // Checked against the capacity, not the shown count, so cells of rows beyond the count can still
  // be read and, through restoreCell(), written.
  if (!holds(row, column)) return {};
  return cells_[std::size_t(row)][column];
}

void LayerGridModel::setCell(int row, int column, const QString& text) { restoreCell(row, column, text, runWriting_); }

void LayerGridModel::restoreCell(int row, int column, const QString& text, bool byRun) {
  if (!holds(row, column)) return;
  cells_[std::size_t(row)][column] = text;
  byRun_[std::size_t(row) * columns_.size() + std::size_t(column)] = byRun;
  // A row beyond the count has no valid index to report, so its change is stored silently and
  // appears when the count grows.
  if (row < rows_) emit dataChanged(index(row, column), index(row, column));
}

bool LayerGridModel::runWrote(int row, int column) const {
  return holds(row, column) && byRun_[std::size_t(row) * columns_.size() + std::size_t(column)];
}

void LayerGridModel::clearColumns(int firstColumn, int lastColumn) {
  for (int r = 0; r < rows_; ++r) {
    for (int c = firstColumn; c <= lastColumn && c < int(columns_.size()); ++c) {
      cells_[std::size_t(r)][c].clear();
      // An emptied cell also changes hands: it belongs to a run if runs are writing, else to the
      // user.
      byRun_[std::size_t(r) * columns_.size() + std::size_t(c)] = runWriting_;
    }
  }
  // One signal covers the whole block, its right edge cut to the last column as in the loop above.
  if (rows_ > 0) emit dataChanged(index(0, firstColumn), index(rows_ - 1, std::min(lastColumn, columnCount() - 1)));
}

// ---- pick list ----

QWidget* PickListDelegate::CreatePickEditor(QWidget* parent, const QStringList& items) {
  auto* combo = new QComboBox(parent);
  combo->addItems(items);
  // Adding items to an empty combo box selects the first one; this undoes that, so that an
  // untouched editor writes nothing.
  combo->setCurrentIndex(-1);
  return combo;
}

void PickListDelegate::SetPickEditorData(QWidget* editor, const QModelIndex& index) {
  auto* combo = static_cast<QComboBox*>(editor);
  // A text that is no item (an empty cell) shows no pick rather than the first item.
  combo->setCurrentIndex(combo->findText(index.data(Qt::EditRole).toString(), Qt::MatchExactly));
}

void PickListDelegate::SetPickModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) {
  auto* combo = static_cast<QComboBox*>(editor);
  if (combo->currentIndex() < 0) return;
  const QString picked = combo->currentText();
  // Picking the text already there is no edit: edited() is not sent, and a cell written by a run
  // stays marked as such.
  if (picked == index.data(Qt::EditRole).toString()) return;
  model->setData(index, picked, Qt::EditRole);
}

QWidget* PickListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
  return CreatePickEditor(parent, items_);
}

void PickListDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  SetPickEditorData(editor, index);
}

void PickListDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  SetPickModelData(editor, model, index);
}

// ---- delegate ----

QWidget* LayerGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
  // The column's kind comes from model_, so the delegate must serve a view that shows that same
  // model.
  const LayerColumn& c = model_->columns()[std::size_t(index.column())];
  if (c.kind == LayerColumn::PickList) return PickListDelegate::CreatePickEditor(parent, c.pickItems);
  if (c.kind == LayerColumn::Number) {
    auto* edit = new QLineEdit(parent);
    edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    edit->setAlignment(Qt::AlignCenter);
    return edit;
  }
  return QStyledItemDelegate::createEditor(parent, option, index);
}

void LayerGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  // The editor's type tells the pick list apart, since createEditor() makes a combo box for that
  // kind.
  if (qobject_cast<QComboBox*>(editor)) {
    PickListDelegate::SetPickEditorData(editor, index);
    return;
  }
  QStyledItemDelegate::setEditorData(editor, index);
}

void LayerGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  if (qobject_cast<QComboBox*>(editor)) {
    PickListDelegate::SetPickModelData(editor, model, index);
    return;
  }
  QStyledItemDelegate::setModelData(editor, model, index);
}

void LayerGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const LayerColumn& c = model_->columns()[std::size_t(index.column())];
  if (c.kind != LayerColumn::Progress) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  // A share in per cent as a bar; an empty or unreadable cell draws nothing.
  const auto value = ReadLocaleNumber(index.data().toString());
  if (!value) return;
  const QRect r = option.rect.adjusted(2, 3, -2, -3);
  painter->save();
  painter->setPen(Qt::gray);
  painter->drawRect(r);
  // drawRect() puts the right and bottom lines just outside the rectangle's own size, so only the
  // left and top edges need moving for the bar to sit inside the frame.
  QRect bar = r.adjusted(1, 1, 0, 0);
  // In a cell 70 pixels wide the frame is 66 and the full bar 65, so 40 per cent draws 26. Shares
  // outside 0 to 100 are clamped and cannot leave the cell.
  bar.setWidth(int(bar.width() * std::clamp(*value, 0.0, 100.0) / 100.0));
  painter->fillRect(bar, QColor(0xFF32CD32u));
  painter->restore();
}

// ---- grid ----

RockLayerGrid::RockLayerGrid(QTableView* view, std::vector<LayerColumn> columns, int maxRows, QObject* parent)
    : QObject(parent), view_(view) {
  // The view takes ownership of neither the model nor the delegate, so both get this object as
  // parent.
  model_ = new LayerGridModel(std::move(columns), maxRows, this);
  view_->setModel(model_);
  view_->setItemDelegate(new LayerGridDelegate(model_, this));
  view_->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked |
                         QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->verticalHeader()->hide();
  view_->verticalHeader()->setDefaultSectionSize(24);
  view_->setShowGrid(true);
  // Widths can be set only after setModel(), as the header has no sections before. The columns
  // argument has been moved from by now, hence the read from the model.
  for (int c = 0; c < model_->columnCount(); ++c) view_->setColumnWidth(c, model_->columns()[std::size_t(c)].width);
}

void RockLayerGrid::attachCountCombo(QComboBox* combo, int offset) {
  // A combo box without a selection has index -1 and counts as index 0. With an offset of 1, index
  // 2 gives 3 layers.
  auto apply = [this, combo, offset] { repaintRows(std::max(0, combo->currentIndex()) + offset); };
  // Called once by hand, since the signal reports only later changes of the index.
  apply();
  connect(combo, &QComboBox::currentIndexChanged, this, platform::guard(apply));
}

// Below the capacity, the detour over one row more makes setRows() reset the model even when the
// count is the same.
void RockLayerGrid::repaintRows(int rows) {
  model_->setRows(rows + 1);
  model_->setRows(rows);
}

bool RockLayerGrid::columnShown(int column) const {
  const auto& rule = model_->columns()[std::size_t(column)].shown;
  return !rule || rule(state_);
}

void RockLayerGrid::applyState(const LayerGridState& state) {
  // Stored first, because columnShown() reads state_ in the loop below.
  state_ = state;
  const int rows = model_->rows();
  model_->setRows(rows + 1);
  // Hiding touches the view alone; the cells stay in the model, where calculations can go on
  // writing them.
  for (int c = 0; c < model_->columnCount(); ++c) view_->setColumnHidden(c, !columnShown(c));
  model_->setRows(rows);
}

}  // namespace korvane
