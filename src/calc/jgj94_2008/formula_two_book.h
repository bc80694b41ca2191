#pragma once

// The book pages and the result-file lines of formula two.

#include <QString>
#include <QStringList>

#include "calc/common/book.h"
#include "calc/common/precision.h"
#include "calc/jgj94_2008/formula_two.h"

namespace korvane::jgj94 {

struct FormulaTwoBookInputs {
  QString dText;   // as typed
  QString hrText;  // as typed
  DepthForm depthForm = DepthForm::MultipleOfD;
  TypedNumber frk;  // as typed: its class is the one the calculation found
  int grade = 1;
  int method = 1;
  SideOption side = SideOption::FromCombined;
};

// Items of the side-coefficient option.
extern const std::array<const char16_t*, 2> kSideOptionNames;

BookEntry FormulaTwoBookEntry(const FormulaTwoBookInputs& in, const FormulaTwoResult& r, int pileNumber,
                              PrecisionMode mode, const QString& time);

// One line of a saved grid, from the cell texts of the row.
struct FormulaTwoFileRow {
  QString d, hr, frk, method, hrPerD, zetaS, qrs, sideShare, zetaP, qrp, tipShare, qrk, ra, grade, psiC, rc;
};
QStringList FormulaTwoResultFileHeader(const QString& titleWord);
QString FormulaTwoResultFileLine(const FormulaTwoFileRow& row, qint64 position, qint64 count);
QStringList FormulaTwoResultFileFooter(const QString& time);

}  // namespace korvane::jgj94
