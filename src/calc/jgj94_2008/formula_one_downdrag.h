#pragma once

// Formula one with the soil side resistance and the down-drag load: the
// socket resistance of formula one, Quk = Qsk + Qrk, Ra = Quk/2 and the net
// capacity Ra' = Ra − Qgn, with its share of Ra.

#include "calc/jgj94_2008/formula_one.h"

namespace korvane::jgj94 {

struct DowndragPileResult {
  FormulaOneResult pile;  // quk and ra include Qsk
  double qsk = 0;         // kN, 0 when not considered
  double qgn = 0;         // kN, 0 when not considered
  double raNet = 0;       // Ra'
  double ratio = 0;       // 100·Ra'/Ra
};

// Adds the totals of the two layer tables to a formula-one result.
DowndragPileResult CombineWithLayers(const FormulaOneResult& pile, double qsk, double qgn);
// Ra' and its share from Ra (with Qsk) and Qgn alone, as CombineWithLayers forms them.
DowndragPileResult CombineWithLayersTotals(double ra, double qgn);

}  // namespace korvane::jgj94
