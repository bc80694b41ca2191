#pragma once

// The railway calculator's book entry and its result-file lines.

#include <QString>
#include <QStringList>

#include "calc/common/book.h"
#include "calc/common/precision.h"
#include "calc/transport/railway.h"

namespace korvane::transport {

// The process and condition items of the main layer's combo boxes.
QString RailwayProcessItem(RailwayProcess process);
QString RailwayConditionItem(RailwayProcess process, int condition);
// Short names of the grids, files and table page.
QString RailwayProcessShort(RailwayProcess process);                  // "打入震沉", "钻(挖)孔"
QString RailwayConditionShort(RailwayProcess process, int condition);  // "匀质完整" … "较差"
// "圆  桩", "椭圆桩", "矩形桩", or "方  桩" for a rectangle of equal sides.
QString RailwaySectionName(Section section, bool square);

struct RailwayBookInputs {
  Section section = Section::Circle;
  QString dText, cText, hrText;  // as they stand after the calculation
  DepthForm depthForm = DepthForm::MultipleOfD;
  RailwayProcess process = RailwayProcess::Bored;
  int condition = 1;
  double r = 0;
};

BookEntry RailwayBookEntry(const RailwayBookInputs& in, const RailwayResult& r, int pileNumber, PrecisionMode mode,
                           const QString& time);

// A result-file row from the cells of a grid row.
struct RailwayFileRow {
  QString section;  // column 1
  QString size1, size2, p, hr, r, process, condition, c, c1, c2, pp, ppShare, ps, psShare;
};
QStringList RailwayResultFileHeader(const QString& titleWord);
QString RailwayResultFileLine(const RailwayFileRow& row, qint64 position, qint64 count);
// The same line appended to `out`, from views of the cells.
struct RailwayFileCells {
  QStringView section, size1, size2, p, hr, r, process, condition, c, c1, c2, pp, ppShare, ps, psShare;
};
void AppendRailwayResultFileLine(QString& out, const RailwayFileCells& row, qint64 position, qint64 count);
QStringList RailwayResultFileFooter(const QString& time);

}  // namespace korvane::transport
