#pragma once

// The calculation book of the DBJ 50/T-200-2024 standard mode: the table page
// (one 280-column row per pile) and the text page (one entry per pile closed
// by 79 "="), composed whole from the inputs as typed and the result.

#include <QString>

#include "calc/chongqing2024/socketed_pile.h"
#include "calc/common/book.h"
#include "calc/common/precision.h"

namespace korvane::cq2024 {

// Texts of the inputs as the book quotes them.
struct BookTexts {
  QString d, c, hr;    // cbe_dd, cbe_tyzd (after a rectangle's exchange), cbe_hr
  QString grade;       // C25 … C60
  QString zetaFactor;  // edt_kesaitzxs
  QString psiC;        // cbe_czgyxs
  QString eta;         // edt_djtjxs
};

inline const QString kBookClosingLine = QString(79, QLatin1Char('='));

BookEntry SocketedPileBookEntry(const SocketedPileInput& in, const SocketedPileResult& r, const BookTexts& texts,
                                int pileNumber, PrecisionMode mode, const QString& time);

// The grid cells of a layer table as the screens show them (with the name column).
QStringList SideLayerCells(const SocketedPileInput& in, const SocketedPileResult& r, int row);
QStringList DowndragLayerCells(const SocketedPileInput& in, const SocketedPileResult& r, int row);

}  // namespace korvane::cq2024
