#pragma once

// The calculation book of the Chongqing 2016 foundation calculator: a table
// row of 220 columns per pile and a text block by section and rock mode.

#include <QString>

#include "calc/common/book.h"
#include "calc/common/precision.h"
#include "calc/local_foundation/chongqing2016.h"

namespace korvane::local {

// What the book writes besides the result: the inputs as they stand after
// the calculation (a rectangle's sides in order).
struct ChongqingBookInputs {
  PileSection section = PileSection::Circle;
  RockInputMode mode = RockInputMode::Frk;
  QString firstText;   // d or a
  QString secondText;  // c or b
  QString hrText;
  DepthForm depthForm = DepthForm::MultipleOfD;
  bool square = false;  // a rectangle of equal sides
  double frk = 0;
  double fuk = 0;
  int grade = 1;
  int method = 1;
  QString methodText;  // the item of the method list
};

BookEntry ChongqingBookEntry(const ChongqingBookInputs& in, const ChongqingResult& r, int pileNumber,
                             PrecisionMode mode, const QString& time);

}  // namespace korvane::local
