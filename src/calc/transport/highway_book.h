#pragma once

// The highway calculator's book entry.

#include <QList>
#include <QString>
#include <QStringList>

#include "calc/common/book.h"
#include "calc/common/precision.h"
#include "calc/transport/highway.h"

namespace korvane::transport {

// What the book prints besides the result: texts as they stand after the
// calculation, and the values the calculation read.
struct HighwayBookInputs {
  HighwayInput values;
  QString dText, cText;
  QString soilCountText, rockCountText, modeText, basisText;
  QList<QStringList> soilCells;  // columns 0 … 2 of the counted rows
  QList<QStringList> rockCells;  // columns 0 … 7 of the counted rows
};

BookEntry HighwayBookEntry(const HighwayBookInputs& in, const HighwayResult& r, int pileNumber, PrecisionMode mode,
                           const QString& time);

// "圆  桩", "椭圆桩", "矩形桩", or "方  桩" for a rectangle of equal sides.
QString HighwaySectionName(Section section, bool square);

}  // namespace korvane::transport
