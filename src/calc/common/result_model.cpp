/*
 * Shows a chosen set of sweep rows as a table while holding just their numbers in rows_; cell
 * text, colours and sort keys are worked out on demand through view(), which joins a number with
 * the shared store and axes. Columns, store and axes are borrowed pointers and must outlive the
 * model. Whoever replaces the column list has to call columnsChanged() afterwards, since marks_
 * runs parallel to it.
 */
#include "calc/common/result_model.h"

#include <QBrush>
#include <algorithm>

#include "calc/common/units.h"
#include "calc/common/sweep_memory.h"
#include "platform/low_memory.h"

namespace korvane {

ResultGridModel::ResultGridModel(const QList<ResultColumn>* columns, const ResultStore* store,
                                 const std::vector<SweepAxis>* axes, QObject* parent)
    : QAbstractTableModel(parent), columns_(columns), store_(store), axes_(axes) {
  for (qsizetype i = 0; i < columns->size(); ++i) marks_ << QString();
}

int ResultGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(rows_.size());
}

int ResultGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(columns_->size());
}

// The row is a position in the grid, not a sweep number, and is not checked here, so callers pass
// 0 to rowCount() - 1. mode_ is the one handed over with the rows.
ResultRowView ResultGridModel::view(int row) const { return ResultRowView(store_, axes_, rows_[row], mode_); }

QString ResultGridModel::cellText(int row, int column) const {
  const ResultColumn& c = (*columns_)[column];
  return c.text ? c.text(view(row)) : QString();
}

QVariant ResultGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(rows_.size())) return {};
  switch (role) {
    case Qt::DisplayRole: return cellText(index.row(), index.column());
    case Qt::TextAlignmentRole:
      return (*columns_)[index.column()].centred ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
      // The colour rule is asked for each cell painted, so it should stay cheap. An empty result
      // leaves the view's own text colour.
      if (rowColour_) {
        const QColor c = rowColour_(view(index.row()));
        if (c.isValid()) return QBrush(c);
      }
      return {};
    default: return {};
  }
}

QVariant ResultGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= columns_->size()) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  const QString header = (*columns_)[section].header + marks_[section];
  if (headerPad_) return headerPad_(header);
  return PadLeftToWidth(header, QStringLiteral(" "), 8);
}

void ResultGridModel::columnsChanged() {
  // The marks are rebuilt to the new column count before the reset ends, because views then ask
  // for headers and headerData() indexes marks_ by section.
  beginResetModel();
  rows_.clear();
  marks_.clear();
  for (qsizetype i = 0; i < columns_->size(); ++i) marks_ << QString();
  emit rowsReplaced();
  endResetModel();
}

// A view that cannot take the rows in leaves the model as it was
// (std::bad_alloc), here, in the sort and in the reversal.
void ResultGridModel::setRows(std::vector<std::uint32_t> rows, PrecisionMode mode) {
  // Room is asked for before beginResetModel(), so a throw cannot leave a reset open.
  platform::EnsureRoom(ShownRowsCost(qint64(rows.size())));
  beginResetModel();
  rows_ = std::move(rows);
  mode_ = mode;
  emit rowsReplaced();
  endResetModel();
}

void ResultGridModel::clear() {
  // A view emptied needs no room.
  beginResetModel();
  rows_ = {};
  emit rowsReplaced();
  endResetModel();
}

void ResultGridModel::setMark(int column, const QString& mark) {
  marks_[column] = mark;
  emit headerDataChanged(Qt::Horizontal, column, column);
}

void ResultGridModel::clearMarks() {
  // The strings are emptied but the list keeps its length, which headerData() and setMark() index
  // without a check.
  for (QString& m : marks_) m.clear();
  if (!columns_->isEmpty()) emit headerDataChanged(Qt::Horizontal, 0, int(columns_->size()) - 1);
}

void ResultGridModel::sortAscending(int column) {
  const auto& key = (*columns_)[column].key;
  std::vector<std::pair<double, std::uint32_t>> keyed;
  keyed.reserve(rows_.size());
  // Keys are computed once per row, not in each comparison, and carry the sweep number along. Keys
  // 3, 1, 3 for rows 7, 8, 9 give the order 8, 7, 9.
  for (std::size_t i = 0; i < rows_.size(); ++i) keyed.emplace_back(key(view(int(i))), rows_[i]);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // The sort has worked on the copy so far; rows_ changes only once nothing more can run out of
  // memory.
  platform::EnsureRoom(ShownRowsCost(qint64(rows_.size())));
  beginResetModel();
  for (std::size_t i = 0; i < rows_.size(); ++i) rows_[i] = keyed[i].second;
  endResetModel();
}

// After sortAscending() this gives the descending order, with equal keys reversed too: 8, 7, 9
// becomes 9, 7, 8.
void ResultGridModel::reverse() {
  platform::EnsureRoom(ShownRowsCost(qint64(rows_.size())));
  beginResetModel();
  std::reverse(rows_.begin(), rows_.end());
  endResetModel();
}

}  // namespace korvane
