#pragma once

// The book pages of the layered socket window (DBJ 52/T088-2018 formula two):
// a 150-column table row and a text block with the layer tables per pile.

#include <QList>
#include <QString>
#include <QStringList>

#include "calc/common/book.h"
#include "calc/common/precision.h"
#include "calc/guizhou/layered_socket.h"

namespace korvane::guizhou {

// The controls and grid cells as they stand after a calculation.
struct LayeredBookInputs {
  PileSection section = PileSection::Circle;
  QString dText, cText;  // a rectangle's long side first
  QString layerCountText;
  bool fromFrk = true;
  QString strengthText;
  int mode = 1;
  QString modeText;
  int basis = 0;
  QString basisText;
  bool groundwater = true;
  bool softRock = false;
  QList<QStringList> cells;  // the counted rows of the layer grid, 22 columns
};

// Composed whole: a cell that does not read as a number throws UserFacingError
// before anything is appended.
BookEntry LayeredSocketBookEntry(const LayeredBookInputs& in, const LayeredSocketResult& r, int pileNumber,
                                 PrecisionMode mode, const QString& time);

}  // namespace korvane::guizhou
