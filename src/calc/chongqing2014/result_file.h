#pragma once

// Result files of the 2014 Chongqing pile windows' optimisation grids: a
// fixed-width table of the grid's cells as they stand.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>

#include "calc/common/layer_appendix.h"

namespace korvane::cq2014 {

// The cells a line reads, as views, by the grid's column (0 is not read).
using FileCells = std::array<QStringView, 17>;

// Formula one: 160 columns; cells are the grid's 13 columns.
QStringList FormulaOneResultFileHeader(const QString& title);
void AppendFormulaOneResultFileLine(QString& out, const FileCells& cells, qint64 position, qint64 count);
QStringList FormulaOneResultFileFooter(const QString& time);

// Formula two: 210 columns with Qgn and the limits; cells are the grid's 20
// columns; the footer ends with an empty line and the soil-layer appendix.
QStringList FormulaTwoResultFileHeader(const QString& title);
void AppendFormulaTwoResultFileLine(QString& out, const FileCells& cells, qint64 position, qint64 count);
QStringList FormulaTwoResultFileFooter(const QString& time, const LayerAppendix& appendix);

}  // namespace korvane::cq2014
