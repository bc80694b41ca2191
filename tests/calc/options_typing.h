#pragma once

// Options rows typed by hand into the sweep's grid, and a result row read
// back, as the sweep tests drive them.

#include <QAbstractItemModel>
#include <QList>
#include <QString>
#include <QStringList>

#include "calc/user_hand.h"

namespace korvane::test {

inline const QString kOptionsGrid = QStringLiteral("Grid1_Youhuaxuanxiang");

// An options row typed by hand: "min max step", or one cell for a switch.
struct Typed {
  int row;
  const char* cells;
};

// Each cell of `cells` (blank-separated) typed into options row `row`, from
// its first value column on; a cell already holding its text is left alone.
inline void TypeOptionRow(Hand& h, int row, const QString& cells) {
  const QStringList c = cells.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  for (int k = 0; k < c.size(); ++k) {
    if (h.cell(kOptionsGrid, row, k + 1) == c[k]) continue;
    ASSERT_NO_FATAL_FAILURE(h.typeCell(kOptionsGrid, row, k + 1, c[k]));
  }
}

inline void TypeOptions(Hand& h, const QList<Typed>& options) {
  for (const Typed& t : options) ASSERT_NO_FATAL_FAILURE(TypeOptionRow(h, t.row, QString::fromUtf8(t.cells)));
}

// The texts of row `row` of a grid's model, as shown.
inline QStringList Row(const QAbstractItemModel* m, int row) {
  QStringList cells;
  for (int c = 0; c < m->columnCount(); ++c) cells << m->index(row, c).data().toString();
  return cells;
}

}  // namespace korvane::test
