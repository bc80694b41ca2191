#pragma once

// The book pages and the result-file lines of formula three.

#include <QString>
#include <QStringList>
#include <vector>

#include "calc/common/book.h"
#include "calc/common/precision.h"
#include "calc/jgj94_2008/formula_three.h"

namespace korvane::jgj94 {

// What the book prints of the inputs: item indices and the texts as shown.
struct FormulaThreeBookInputs {
  PileSection section = PileSection::Circle;
  QString dText, cText;  // after the calculation ordered a rectangle's sides
  int deqMethod = 0;
  int areaRule = 0;
  int grade = 1;
  int method = 1;
  CoefficientMode mode = CoefficientMode::Automatic;
  int coefficientStrength = 0;
  int resistanceStrength = 2;
  int depthRule = 0;
  int origin = 0;
  bool beyondLimit = false;
  bool reduceEnd = false;
  QString reductionText;
  QString ddeqText;  // the result edits as shown
  QString razText;
  struct Layer {
    QString number, lr, frk, manualZs, manualZp;  // cells as typed
  };
  std::vector<Layer> layers;
};

// Section names of the tables: "圆  桩", "椭圆桩", "矩形桩" or "方  桩" for a
// rectangle whose sides are one decimal as typed.
QString SectionTableName(PileSection section, bool square);

BookEntry FormulaThreeBookEntry(const FormulaThreeBookInputs& in, const FormulaThreeResult& r, int pileNumber,
                                PrecisionMode mode, const QString& time);

// A saved result grid: the 28 cells of each row as the grid shows them.
QStringList FormulaThreeResultFileHeader(const QString& titleWord);
QString FormulaThreeResultFileLine(const QStringList& cells, qint64 position, qint64 count);
QStringList FormulaThreeResultFileFooter(const QString& time);

}  // namespace korvane::jgj94
