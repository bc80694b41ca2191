#pragma once

// The book pages and the result files of formula one with the soil side
// resistance and the down-drag load.

#include <QString>
#include <QStringList>

#include "calc/common/book.h"
#include "calc/common/downdrag.h"
#include "calc/common/layer_appendix.h"
#include "calc/common/precision.h"
#include "calc/common/side_resistance.h"
#include "calc/jgj94_2008/formula_one_book.h"
#include "calc/jgj94_2008/formula_one_downdrag.h"

namespace korvane::jgj94 {

// Everything one calculation used, as the book prints it.
struct DowndragBookInputs {
  FormulaOneBookInputs pile;
  bool downdrag = false;
  bool side = false;
  QString dragCountText;  // item of the layer-count list
  DowndragInput drag;
  DowndragOutcome dragOut;
  QString sideCountText;
  SideResistanceInput sideIn;
  SideResistanceOutcome sideOut;
};

BookEntry FormulaOneDowndragBookEntry(const DowndragBookInputs& in, const DowndragPileResult& r, int pileNumber,
                                      PrecisionMode mode, const QString& time);

// One data line of a result file: the cells of a grid row.
struct DowndragFileRow {
  QString d, hr, frk, method, hrPerD, zetaR, ra, qgn, raNet, ratio, grade, psiC, rc;
};
QStringList FormulaOneDowndragFileHeader(const QString& titleWord);
QString FormulaOneDowndragFileLine(const DowndragFileRow& row, qint64 position, qint64 count);

// The soil-layer parameters a sweep ran with, for the appendix of its files.
using DowndragAppendix = LayerAppendix;
// The lines after the rows: rules, note, time, an empty line and the appendix.
QStringList FormulaOneDowndragFileFooter(const QString& time, const DowndragAppendix& appendix);

}  // namespace korvane::jgj94
