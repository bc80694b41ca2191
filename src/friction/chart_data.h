#pragma once

// What the friction charts draw: the numbers of one calculation and the
// levels it used, gathered once so that the painters never read a cell back.

#include <QList>
#include <QString>
#include <array>

#include "friction/friction_engine.h"

namespace korvane::friction {

struct ChartRow {
  double bottom = 0, dz = 0, li = 0, liSum = 0;
  double topStress = 0, bottomStress = 0;
  double usedTop = 0, usedBottom = 0, max = 0, maxPosition = 0, mean = 0;
  double q = 0, qSum = 0;
  QString share;  // "13.93%", or "-  " when Qgn is 0
  std::array<double, 11> levels{}, loads{};  // loads 0 where the grid shows "0.00" (marker 0 or 3)
  double lniSum = 0;  // Σlni down to the row ("累计Lni"): the axial chart's row test
  // Set where its bottom is the neutral point worked from a ratio, not a
  // level typed: that level's text as the process grid and the book write it.
  QString workedBottom;
  // Its bottom as the chart writes it: a level typed as typed (three
  // decimals at least), the worked neutral point as above. Empty: from the level.
  QString bottomText;
};

struct ChartLayer {
  QString number, name;
  double bottom = 0, gamma = 0, buoyant = 0, xi = 0, qsik = 0;
  QString bottomText{};  // as typed, three decimals at least; empty: from the level
};

// A level the user typed and its text as typed, three decimals at least.
struct TypedLevel {
  double e = 0;
  QString text;
};

// Where the neutral point lies decides a few drawing rules.
enum class ChartNeutral {
  Given,        // the last row ends at it: zones and bars end at Eb
  FromStratum,  // cut inside the table: zones end ln below the pile top,
                // rows without friction draw no outline and keep the
                // remembered value, the mean label is cleared for one row
};

struct ChartData {
  double eg = 0, ep = 0, ew = 0, p = 0;  // ep: the pile top, or the cap bottom Ec of a group
  bool water = false;
  double eb = 0;  // bottom of the last process row
  QList<ChartRow> rows;
  QList<ChartLayer> layers;
  double qsn = 0, qgn = 0;
  ChartNeutral neutral = ChartNeutral::Given;
  double ln = 0;           // FromStratum: the last row's Σlni, pile top (or ground) to the neutral point
  QString bearingStratum;  // set: the last layer carries "<name>(持力层)" in place of "中性点"
  bool capBottom = false;  // the parameter diagram writes "(Ec)" for ep
  bool innerPile = false;  // group category taken with the grid: an inner pile
  // The pile top (cap bottom), ground and water table as typed, three
  // decimals at least; empty: from the level.
  QString epText, egText, ewText;
  // The levels typed (the pile top or cap bottom, the ground, the water
  // table, the layer bottoms, in that order) with their texts.
  QList<TypedLevel> typed;

  // The text of level e: as typed where a level typed is e, the first of
  // them; else the level's own decimals, three at least.
  QString levelText(double e) const;
};

ChartData MakeChartData(const FrictionResult& r, const FrictionInput& in);

// A number as a cell of `decimals` decimals holds it, written in its general
// form ("6.2" for a cell "6.20").
QString CellValueText(double v, int decimals);

}  // namespace korvane::friction
