#pragma once

// The GB 50007-2011 calculator's book pages and result-file lines.

#include <QString>
#include <QStringList>

#include "calc/building/gb50007.h"
#include "calc/common/book.h"
#include "calc/common/precision.h"

namespace korvane::building {

// The input texts as they stood when the calculation ran (a rectangle's
// sides already exchanged).
struct GbBookInputs {
  QString dText, cText;
  QString qpaText;
  QString frkText;
  QString integrityText;
  QString manualText;
};

BookEntry GbBookEntry(const GbBookInputs& in, const GbResult& r, int pileNumber, PrecisionMode mode,
                      const QString& time);

// The result file of an optimisation grid.
QStringList GbResultFileHeader(const QString& titleWord);
QStringList GbResultFileFooter(const QString& time);

// The twelve cells of a grid row (pile number, section, d|a, c|b, Ra, qpa|frk,
// basis, integrity, ψr, qpa used, category, remark).
struct GbFileCells {
  QStringView section, da, cb, ra, strength, integrity, psi, qpaUsed, category;
};
void AppendGbResultFileLine(QString& out, const GbFileCells& row, qint64 position, qint64 count);

}  // namespace korvane::building
