#pragma once

// A result grid of the optimisation screen: rows of one sweep, in the order
// shown (all rows, or those a filter kept), formatted only when painted.

#include <QAbstractTableModel>
#include <QColor>
#include <cstdint>
#include <functional>
#include <vector>

#include "calc/common/calculator_window.h"

namespace korvane {

class ResultGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  ResultGridModel(const QList<ResultColumn>* columns, const ResultStore* store,
                  const std::vector<SweepAxis>* axes, QObject* parent);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  void setRows(std::vector<std::uint32_t> rows, PrecisionMode mode);
  // The column list was replaced: no rows, no marks.
  void columnsChanged();
  void clear();
  const std::vector<std::uint32_t>& rows() const { return rows_; }
  ResultRowView view(int row) const;
  QString cellText(int row, int column) const;

  // "▲", "▼" or nothing after a column's header.
  void setMark(int column, const QString& mark);
  QString mark(int column) const { return marks_.value(column); }
  void clearMarks();
  // Stable ascending sort by the column's numeric value; reverse of the order.
  void sortAscending(int column);
  void reverse();
  // Painting of whole rows (e.g. red for a verdict); invalid colour = default.
  void setRowColour(std::function<QColor(const ResultRowView&)> colour) { rowColour_ = std::move(colour); }
  // A header (name and mark) as shown; by default left-padded to 8 display
  // columns, ideographs counting two.
  void setHeaderPad(std::function<QString(const QString&)> pad) { headerPad_ = std::move(pad); }

 signals:
  // Other rows in place of the shown ones (a sweep, a filter, emptied), not
  // the same rows in another order; sent inside the reset.
  void rowsReplaced();

 private:
  const QList<ResultColumn>* columns_;
  const ResultStore* store_;
  const std::vector<SweepAxis>* axes_;
  std::vector<std::uint32_t> rows_;
  PrecisionMode mode_ = PrecisionMode::Units;
  QStringList marks_;
  std::function<QColor(const ResultRowView&)> rowColour_;
  std::function<QString(const QString&)> headerPad_;
};

}  // namespace korvane
