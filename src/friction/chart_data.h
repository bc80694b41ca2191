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
  std::array<double, 11> levels{}, loads{};
};

struct ChartLayer {
  QString number, name;
  double bottom = 0, gamma = 0, buoyant = 0, xi = 0, qsik = 0;
};

struct ChartData {
  double eg = 0, ep = 0, ew = 0, p = 0;
  bool water = false;
  double eb = 0;  // bottom of the last process row: the neutral point
  QList<ChartRow> rows;
  QList<ChartLayer> layers;
  double qsn = 0, qgn = 0;
};

ChartData MakeChartData(const FrictionResult& r, const FrictionInput& in);

// A number as a cell of `decimals` decimals holds it, written in its general
// form ("6.2" for a cell "6.20").
QString CellValueText(double v, int decimals);

}  // namespace korvane::friction
