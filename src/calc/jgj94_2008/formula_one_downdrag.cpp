#include "calc/jgj94_2008/formula_one_downdrag.h"

namespace korvane::jgj94 {

DowndragPileResult CombineWithLayers(const FormulaOneResult& pile, double qsk, double qgn) {
  DowndragPileResult r;
  r.pile = pile;
  r.qsk = qsk;
  r.qgn = qgn;
  r.pile.quk = qsk + pile.qrk;
  r.pile.ra = r.pile.quk / 2;
  const DowndragPileResult net = CombineWithLayersTotals(r.pile.ra, qgn);
  r.raNet = net.raNet;
  r.ratio = net.ratio;
  return r;
}

DowndragPileResult CombineWithLayersTotals(double ra, double qgn) {
  DowndragPileResult r;
  r.pile.ra = ra;
  r.qgn = qgn;
  r.raNet = ra - qgn;
  // Ra > 0 whenever formula one accepted the pile (d, frk and ζr all positive).
  // Divided first: 100·RaNet alone would leave a double for Ra above ~1.8e306.
  r.ratio = r.raNet / ra * 100;
  return r;
}

}  // namespace korvane::jgj94
