#pragma once

// The JGJ/T 72-2017 calculator's book pages and result-file lines.

#include <QString>
#include <QStringList>
#include <vector>

#include "calc/building/jgjt72.h"
#include "calc/common/book.h"
#include "calc/common/precision.h"

namespace korvane::building {

struct Jgjt72BookInputs {
  int section = 0;
  QString dText, cText;  // after a rectangle's sides were exchanged
  QString layerCountText, modeText, basisText, tipFactorText;
  CoefficientMode mode = CoefficientMode::Automatic;
  InterpolationBasis basis = InterpolationBasis::Strength;
  bool tipFactorOn = false;
  std::vector<QStringList> layerCells;  // columns 00 to 07 of each layer as typed
};

BookEntry Jgjt72BookEntry(const Jgjt72BookInputs& in, const Jgjt72Result& r, int pileNumber, PrecisionMode mode,
                          const QString& time);

QStringList Jgjt72ResultFileHeader(const QString& titleWord);
QStringList Jgjt72ResultFileFooter(const QString& time);
// Grid cells 1 to 11 of a row (kind, d|a, c|b, Ra, hr, frk, Qsr, side share,
// Qpr, tip share, Qrk).
struct Jgjt72FileCells {
  QStringView kind, da, cb, ra, hr, frk, qsr, sideShare, qpr, tipShare, qrk;
};
void AppendJgjt72ResultFileLine(QString& out, const Jgjt72FileCells& row, qint64 position, qint64 count);

}  // namespace korvane::building
