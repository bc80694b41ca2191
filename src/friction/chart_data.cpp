#include "friction/chart_data.h"

#include "calc/common/number_text.h"
#include "calc/common/side_resistance.h"
#include "friction/friction_book.h"

namespace korvane::friction {

QString CellValueText(double v, int decimals) {
  const QString cell = WithPointSeparator(FormatFixed(v, 10, decimals));
  bool ok = false;
  const double shown = cell.toDouble(&ok);
  return ShortestNumberText(ok ? shown : v);
}

QString ChartData::levelText(double e) const {
  for (const TypedLevel& t : typed) {
    if (t.e == e) return t.text;
  }
  return LevelText(e);
}

ChartData MakeChartData(const FrictionResult& r, const FrictionInput& in) {
  ChartData d;
  // Each level typed is written as the books write it.
  d.epText = TypedLevelText(in.ep, r.ep);
  d.egText = TypedLevelText(in.eg, r.eg);
  d.typed << TypedLevel{r.ep, d.epText} << TypedLevel{r.eg, d.egText};
  if (in.water) {
    d.ewText = TypedLevelText(in.ew, r.ew);
    d.typed << TypedLevel{r.ew, d.ewText};
  }
  for (const LayerCells& cells : in.layers) {
    if (const std::optional<double> bottom = ReadLayerCell(cells.bottom)) {
      d.typed << TypedLevel{*bottom, TypedLevelText(cells.bottom, *bottom)};
    }
  }
  d.eg = r.eg;
  d.ep = r.ep;
  d.ew = r.ew;
  d.p = r.p;
  d.water = in.water;
  d.qsn = r.qsn;
  d.qgn = r.qgn;
  if (!r.rows.isEmpty()) d.eb = r.rows.last().bottom;
  if (r.stratum) {
    d.neutral = ChartNeutral::FromStratum;
    if (!r.rows.isEmpty()) d.ln = r.rows.last().lniSum;
  }
  for (int i = 0; i < r.rows.size(); ++i) {
    const ProcessRow& p = r.rows[i];
    ChartRow c;
    c.bottom = p.bottom;
    c.dz = p.dz;
    c.li = p.li;
    c.liSum = p.pile ? p.liSum : 0.0;
    c.topStress = p.topStress;
    c.bottomStress = p.bottomStress;
    c.usedTop = p.cap.usedTop;
    c.usedBottom = p.cap.usedBottom;
    c.max = p.cap.max;
    c.maxPosition = p.cap.maxPosition;
    c.mean = p.cap.mean;
    c.q = p.q;
    c.qSum = p.qSum;
    c.share = ProcessRowTexts(r, in.layers, i)[29];
    c.levels = p.levels;
    // The grid writes 0 at every point of a row without pile or below the neutral point.
    if (p.marker != 0 && p.marker != 3) c.loads = p.loads;
    c.lniSum = p.lniSum;
    // Cut at the neutral point inside a layer: a level the program works out.
    if (r.stratum && p.atNeutral) {
      const bool typed = p.layer >= 0 && p.layer < in.layers.size() &&
                         ReadLayerCell(in.layers[p.layer].bottom) == std::optional<double>(p.bottom);
      if (!typed) c.workedBottom = p.bottomText;
    }
    if (!c.workedBottom.isEmpty()) {
      c.bottomText = c.workedBottom;
    } else {
      // A row ending at its layer's own bottom writes that cell; a cut, the level typed there.
      const bool own = p.layer >= 0 && p.layer < in.layers.size() &&
                       ReadLayerCell(in.layers[p.layer].bottom) == std::optional<double>(p.bottom);
      c.bottomText = own ? TypedLevelText(in.layers[p.layer].bottom, p.bottom) : d.levelText(p.bottom);
    }
    d.rows << c;
  }
  // The soil table as the calculation read it; a cell that is no number draws as 0.
  for (const LayerCells& cells : in.layers) {
    ChartLayer l;
    l.number = cells.number;
    l.name = cells.name;
    l.bottom = ReadLayerCell(cells.bottom).value_or(0);
    l.bottomText = TypedLevelText(cells.bottom, l.bottom);
    l.gamma = ReadLayerCell(cells.gamma).value_or(0);
    l.buoyant = ReadLayerCell(cells.buoyant).value_or(0);
    l.xi = ReadLayerCell(cells.xi).value_or(0);
    l.qsik = ReadLayerCell(cells.qsik).value_or(0);
    d.layers << l;
  }
  return d;
}

}  // namespace korvane::friction
