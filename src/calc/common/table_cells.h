#pragma once

// Cells of a QTableWidget that may have no item: one the grid never made
// (a row a count added, a cell never typed, a refused run's restore).

#include <QString>
#include <QTableWidget>
#include <QTableWidgetItem>

namespace korvane {

// A cell's text, empty where the grid has no item for it.
inline QString CellText(const QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* item = grid->item(row, column);
  return item ? item->text() : QString();
}

// A cell's item, made (centred) where there is none.
inline QTableWidgetItem* CellItem(QTableWidget* grid, int row, int column) {
  QTableWidgetItem* item = grid->item(row, column);
  if (!item) {
    item = new QTableWidgetItem;
    item->setTextAlignment(Qt::AlignCenter);
    grid->setItem(row, column, item);
  }
  return item;
}

}  // namespace korvane
