#pragma once

// The calculation book of the Guangdong foundation calculator: a table row of
// 150 columns per pile and a text block with the rock layers' tables.

#include <QString>
#include <vector>

#include "calc/common/book.h"
#include "calc/common/precision.h"
#include "calc/local_foundation/guangdong.h"

namespace korvane::local {

// A layer's cells that the book writes as they stand in the rock layer table
// (after the calculation rewrote empty ones as "0.00").
struct GuangdongLayerCells {
  QString lr;              // column 1
  QString integrityClass;  // column 3
  QString kv;              // column 4
  QString frk;             // column 5
  QString c1, c2;          // columns 6 and 7, the user's
};

struct GuangdongBookInputs {
  PileSection section = PileSection::Circle;
  QString firstText, secondText;  // as they stand after the calculation
  bool square = false;            // a rectangle of equal sides
  StrengthBasis basis = StrengthBasis::Frk;
  CoefficientMode mode = CoefficientMode::Automatic;
  InterpolationBasis interpolation = InterpolationBasis::IntegrityClass;
  // Item texts of the layer count, strength basis, coefficient and interpolation lists.
  QString layerCountText, basisText, modeText, interpolationText;
  bool drilled = true;
  QString reductionText;
  bool softRockExposed = true;
  std::vector<GuangdongLayerCells> layers;
};

BookEntry GuangdongBookEntry(const GuangdongBookInputs& in, const GuangdongResult& r, int pileNumber,
                             PrecisionMode mode, const QString& time);

}  // namespace korvane::local
