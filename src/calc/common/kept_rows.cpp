#include "calc/common/kept_rows.h"

#include <QAbstractItemView>
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>

#include "calc/common/table_cells.h"

namespace korvane {

namespace {

KeptRows* keptOf(const QTableWidget* grid) {
  return grid->findChild<KeptRows*>(QString(), Qt::FindDirectChildrenOnly);
}

// While the rows change, no cell editor opens: a current cell in a row that
// goes moves up to one that stays, and a grid that edits its current cell
// would open an editor there and take the keys meant for the count.
class NoEditorOpens {
 public:
  explicit NoEditorOpens(QTableWidget* grid) : grid_(grid), triggers_(grid->editTriggers()) {
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  }
  ~NoEditorOpens() { grid_->setEditTriggers(triggers_); }
  NoEditorOpens(const NoEditorOpens&) = delete;
  NoEditorOpens& operator=(const NoEditorOpens&) = delete;

 private:
  QTableWidget* grid_;
  QAbstractItemView::EditTriggers triggers_;
};

}  // namespace

KeptRows::KeptRows(QTableWidget* grid) : QObject(grid) {}

// Out of any grid: the items die here.
KeptRows::~KeptRows() = default;

void SetCountedRows(QTableWidget* grid, int count) {
  count = std::max(count, 0);
  const int before = grid->rowCount();
  if (count == before) return;
  const QSignalBlocker quiet(grid);
  const NoEditorOpens closed(grid);
  const int columns = grid->columnCount();
  KeptRows* kept = keptOf(grid);
  if (count < before) {
    if (!kept) kept = new KeptRows(grid);
    // Room first: once an item is out of the grid, nothing may fail before it is held.
    if (int(kept->rows.size()) < before) kept->rows.resize(std::size_t(before));
    for (int r = count; r < before; ++r) kept->rows[std::size_t(r)].resize(std::size_t(columns));
    for (int r = count; r < before; ++r) {
      KeptRows::Row& row = kept->rows[std::size_t(r)];
      for (int c = 0; c < columns; ++c) row[std::size_t(c)].reset(grid->takeItem(r, c));
    }
    grid->setRowCount(count);
    return;
  }
  grid->setRowCount(count);
  for (int r = before; kept && r < count && r < int(kept->rows.size()); ++r) {
    KeptRows::Row& row = kept->rows[std::size_t(r)];
    for (int c = 0; c < int(row.size()) && c < columns; ++c) {
      // The grid owns the item from here on.
      if (row[std::size_t(c)]) grid->setItem(r, c, row[std::size_t(c)].release());
    }
    row.clear();
  }
}

int RowsWithKept(const QTableWidget* grid) {
  const KeptRows* kept = keptOf(grid);
  return std::max(grid->rowCount(), kept ? int(kept->rows.size()) : 0);
}

QString TextWithKept(const QTableWidget* grid, int row, int column) {
  if (row < grid->rowCount()) return CellText(grid, row, column);
  const KeptRows* kept = keptOf(grid);
  if (!kept || row < 0 || row >= int(kept->rows.size())) return {};
  const KeptRows::Row& cells = kept->rows[std::size_t(row)];
  if (column < 0 || column >= int(cells.size()) || !cells[std::size_t(column)]) return {};
  return cells[std::size_t(column)]->text();
}

}  // namespace korvane
