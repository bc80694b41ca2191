#pragma once

// The rows of a layer grid that a lower count leaves out, kept aside whole
// (texts, flags, colours) for when the count grows again. The grid itself
// holds exactly the counted rows, so whatever reads it sees only those.

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

class QTableWidget;
class QTableWidgetItem;

namespace korvane {

// Sets `grid`'s row count to `count`: rows beyond it are taken out and kept;
// a row coming back gets the cells it had. Written by the program: the grid
// sends no edit signal and opens no cell editor, wherever its current cell
// was. Column 0 is the caller's to number.
void SetCountedRows(QTableWidget* grid, int count);

// How many rows `grid` holds with the ones kept aside beyond its count, and
// the text of any of them (empty where nothing is kept).
int RowsWithKept(const QTableWidget* grid);
QString TextWithKept(const QTableWidget* grid, int row, int column);

// The kept rows of one grid: a child of the grid, made when it first lowers
// its count, whose items die with it.
class KeptRows : public QObject {
  Q_OBJECT
 public:
  using Row = std::vector<std::unique_ptr<QTableWidgetItem>>;

  explicit KeptRows(QTableWidget* grid);
  ~KeptRows() override;

  // By row number; rows the grid counts, or never held, are empty.
  std::vector<Row> rows;
};

}  // namespace korvane
