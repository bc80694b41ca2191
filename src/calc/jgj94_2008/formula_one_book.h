#pragma once

// The book pages and the result-file lines of formula one.

#include <QString>
#include <QStringList>

#include "calc/common/book.h"
#include "calc/common/book_cells.h"
#include "calc/common/precision.h"
#include "calc/jgj94_2008/formula_one.h"

namespace korvane::jgj94 {

// What the book writes besides the result: the inputs as the user typed them.
struct FormulaOneBookInputs {
  QString dText;   // as typed
  QString hrText;  // as typed ("1.5d" or a depth in mm)
  DepthForm depthForm = DepthForm::MultipleOfD;
  TypedNumber frk;  // as typed: its class is the one the calculation found
  int grade = 1;
  int method = 1;
};

// The opening of a text-page block, shared by the code's circular-pile books:
// the title line, the pile number and the input data (sections 2.1 to 2.3).
QStringList PileBookOpening(const FormulaOneBookInputs& in, const QString& pile);

// The start of section 4 of those blocks: the section of the pile, the rock
// class and the depth ratio (with the ratio used when it lay beyond the table).
QStringList PileSectionLines(const QString& dText, const FormulaOneResult& r, const TypedNumber& frk, const QString& areaUnit);

BookEntry FormulaOneBookEntry(const FormulaOneBookInputs& in, const FormulaOneResult& r, int pileNumber,
                              PrecisionMode mode, const QString& time);

// The result file of an optimisation grid: one data line per row.
struct FormulaOneFileRow {
  QString d, hr, frk, method, hrPerD, zetaR, ra, grade, psiC, rc;
};
// The first columns of a circular pile's result-file line: row `position`
// (0 first) of `count` renumbered ZH-1, ZH-2, … in the order saved, then the
// section; `reserve` sizes the line for the rest.
QString CircularPileFileLineStart(qint64 position, qint64 count, int reserve);
void AppendCircularPileFileLineStart(QString& out, qint64 position, qint64 count);

QStringList FormulaOneResultFileHeader(const QString& titleWord);
// Row `position` (0 first) of `count`: renumbered ZH-1, ZH-2, … in the order saved.
QString FormulaOneResultFileLine(const FormulaOneFileRow& row, qint64 position, qint64 count);
// The same cells as views, appended in place: for files of a million rows.
struct FormulaOneFileCells {
  QStringView d, hr, frk, method, hrPerD, zetaR, ra, grade, psiC, rc;
};
void AppendFormulaOneResultFileLine(QString& out, const FormulaOneFileCells& row, qint64 position, qint64 count);
QStringList FormulaOneResultFileFooter(const QString& time);
QStringList FormulaOneResultFile(const QString& titleWord, const QList<FormulaOneFileRow>& rows,
                                 const QString& time);

}  // namespace korvane::jgj94
