#pragma once

// The calculation book of the Guizhou foundation calculator: a table row of
// 130 columns per pile and a text block of 47 lines (48 when the depth ratio
// lay beyond the socket coefficient table).

#include <QString>

#include "calc/common/book.h"
#include "calc/common/precision.h"
#include "calc/local_foundation/guizhou.h"

namespace korvane::local {

// What the book writes besides the result: the inputs as the user typed them.
struct GuizhouBookInputs {
  QString dText;
  QString hrText;
  DepthForm depthForm = DepthForm::MultipleOfD;
  TypedNumber frk;  // MPa, as typed: its class is decided on it
  int grade = 1;
  int method = 1;
};

BookEntry GuizhouBookEntry(const GuizhouBookInputs& in, const GuizhouResult& r, int pileNumber, PrecisionMode mode,
                           const QString& time);

}  // namespace korvane::local
