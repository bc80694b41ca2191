#pragma once

// Result files of the 2014 Chongqing pile windows' optimisation grids: a
// fixed-width table of the grid's cells as they stand.

#include <QString>
#include <QStringList>

namespace korvane::cq2014 {

// Formula one: 160 columns; cells are the grid's 13 columns.
QStringList FormulaOneResultFileHeader(const QString& title);
QString FormulaOneResultFileLine(const QStringList& cells, qint64 position, qint64 count);
QStringList FormulaOneResultFileFooter(const QString& time);

}  // namespace korvane::cq2014
