#pragma once

// The calculation book of the 2014 Chongqing pile windows: one table row and
// one text block per pile, for circular, elliptical, rectangular and square
// piles in either rock mode. Formula two adds its layers and limits.

#include <QString>
#include <QStringList>

#include "calc/chongqing2014/pile.h"
#include "calc/common/book.h"
#include "calc/common/downdrag.h"
#include "calc/common/side_resistance.h"
#include "calc/common/precision.h"

namespace korvane::cq2014 {

// The inputs as the calculation read them, texts as they stood.
struct PileBookInputs {
  Section section = Section::Circle;
  RockMode mode = RockMode::Frk;
  QString first, second, depth;  // cbe_dd, cbe_tyzd, cbe_hr
  QString methodText, gradeText;
  int method = 0;
  double frk = 0, fuk = 0;
  bool slope = false;
};

// A rectangle whose ordered sides are equal.
bool IsSquare(const PileBookInputs& in, const PileResult& r);
// "圆  桩", "椭圆桩", "矩形桩" or "方  桩".
QString SectionCellName(const PileBookInputs& in, const PileResult& r);
// Ten columns: the short method name and two blanks.
QString MethodCell(const PileBookInputs& in);

// What formula two's layer tables used and gave, for its book.
struct LayerBook {
  bool side = false;
  QString sideCountText;
  SideResistanceInput sideIn;
  SideResistanceOutcome sideOut;
  bool downdrag = false;
  QString dragCountText;
  DowndragInput dragIn;
  DowndragOutcome dragOut;
};

BookEntry FormulaOneBookEntry(const PileBookInputs& in, const PileResult& r, int pileNumber, PrecisionMode mode,
                              const QString& time);
// Formula two: 250 columns, Qgn and the limits, the layer tables and the verdict.
BookEntry FormulaTwoBookEntry(const PileBookInputs& in, const PileResult& r, const LayerBook& layers, int pileNumber,
                              PrecisionMode mode, const QString& time);

}  // namespace korvane::cq2014
