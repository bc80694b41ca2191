#pragma once

// The book pages and the result file of the socket-pile windows of
// DBJ 52/T088-2018 (formula one; the research window adds its method).

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>

#include "calc/common/book.h"
#include "calc/common/precision.h"
#include "calc/guizhou/socket_pile.h"

namespace korvane::guizhou {

// The inputs as the user typed or picked them.
struct SocketBookInputs {
  PileSection section = PileSection::Circle;
  QString dText, cText;  // after a rectangle's sides were ordered
  QString hrText;
  QString integrityText;
  TypedNumber frk;  // MPa, as typed: its class is decided on it
  int method = 1;
  int grade = 1;
  int deqMethod = 0;  // the research window's method (A = 0)
};

// Whether a rectangle's sides as typed are one decimal: "1000" and "1000.0"
// are, 1000 and 999.99999999999999 (one double) are not.
bool SquareAsTyped(PileSection section, QStringView dText, QStringView cText);
// "圆  桩", "椭圆桩", "矩形桩", or "方  桩" for a square.
QString SectionWord(PileSection section, bool square);

BookEntry FormulaOneBookEntry(const SocketBookInputs& in, const SocketPileResult& r, int pileNumber,
                              PrecisionMode mode, const QString& time);

// Result files of the formula-one grids. `cells` are the 18 grid cells of a
// row; the row is renumbered `position` + 1 of `count`; the line is appended
// to `out` in place (a file of a million rows).
using SocketFileCells = std::array<QStringView, 18>;
QStringList FormulaOneResultFileHeader(const QString& titleWord);
void AppendFormulaOneResultFileLine(QString& out, const SocketFileCells& cells, qint64 position, qint64 count);
QStringList FormulaOneResultFileFooter(const QString& time);

// The research window (formula three): 200-column table page, 190-column result file.
BookEntry FormulaThreeBookEntry(const SocketBookInputs& in, const SocketPileResult& r, int pileNumber,
                                PrecisionMode mode, const QString& time);
QStringList FormulaThreeResultFileHeader(const QString& titleWord);
void AppendFormulaThreeResultFileLine(QString& out, const SocketFileCells& cells, qint64 position, qint64 count);
QStringList FormulaThreeResultFileFooter(const QString& time);

}  // namespace korvane::guizhou
