#pragma once

// The port calculator's book entry and the lines of its result files.

#include <QString>
#include <QStringList>

#include "calc/common/book.h"
#include "calc/common/precision.h"
#include "calc/transport/port.h"

namespace korvane::transport {

// What the book prints besides the result: the texts as entered.
struct PortBookInputs {
  QString dText;
  QString hrText;
  DepthForm depthForm = DepthForm::MultipleOfD;
  double frk = 0;
  bool reduced = true;
  QString gammaText;
  double gamma = 0;
};

BookEntry PortBookEntry(const PortBookInputs& in, const PortResult& r, int pileNumber, PrecisionMode mode,
                        const QString& time);

QStringList PortResultFileHeader(const QString& titleWord);
// A result-file line appended to `out`, from views of a grid row's cells as shown.
struct PortFileCells {
  QStringView d, hr, frk, reduced, factor, ratio, zetaS, qcs, sideShare, zetaP, qcp, tipShare, qck, gamma, qcd;
};
void AppendPortResultFileLine(QString& out, const PortFileCells& row, qint64 position, qint64 count);
QStringList PortResultFileFooter(const QString& time);

}  // namespace korvane::transport
