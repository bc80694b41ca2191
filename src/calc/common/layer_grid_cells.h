#pragma once

// A layer grid's cells read and written alike, whether a table widget or a
// layer model holds them.

#include <QAbstractItemView>
#include <QSignalBlocker>
#include <QString>
#include <QTableWidget>

#include "calc/common/kept_rows.h"
#include "calc/common/rock_layer_grid.h"

namespace korvane {

// A layer grid's cells, whichever kind of grid holds them.
struct GridCells {
  QAbstractItemView* view = nullptr;
  QTableWidget* table = nullptr;
  LayerGridModel* layers = nullptr;
  explicit GridCells(QAbstractItemView* v) : view(v) {
    table = qobject_cast<QTableWidget*>(v);
    if (!table && v) layers = qobject_cast<LayerGridModel*>(v->model());
  }
  bool valid() const { return table || layers; }
  int rows() const { return table ? table->rowCount() : layers ? layers->rows() : 0; }
  // With the rows a smaller count keeps aside for a later larger one.
  int keptRows() const { return layers ? layers->capacity() : table ? RowsWithKept(table) : 0; }
  int columns() const { return table ? table->columnCount() : layers ? layers->columnCount() : 0; }
  QString text(int r, int c) const { return table ? TextWithKept(table, r, c) : layers->cell(r, c); }
  // A cell a run wrote; a table widget's cells know no writer.
  bool runWrote(int r, int c) const { return !layers || layers->runWrote(r, c); }
  // Written as the program writes it: no edit handler runs.
  void setText(int r, int c, const QString& t) const {
    if (layers) {
      layers->setCell(r, c, t);
      return;
    }
    const QSignalBlocker quiet(table);
    if (QTableWidgetItem* item = table->item(r, c)) {
      item->setText(t);
    } else {
      table->setItem(r, c, new QTableWidgetItem(t));
    }
  }
  QString header(int c) const {
    return view->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().simplified();
  }
};

}  // namespace korvane
