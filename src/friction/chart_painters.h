#pragma once

// The six painters of the negative skin friction charts, each drawing one
// chart into a box of a picture with the common frame: the plot area inside
// the margins, the elevation scale reaching 3 m below the neutral point, the
// green pile strip and the value axis from the pile's right edge.

#include "friction/chart_data.h"

class QPainter;

namespace korvane::friction {

// The chart box, its margins and the divisor of the title size.
struct ChartBox {
  double x = 0, y = 0, w = 0, h = 0;
  double ml = 0, mr = 0, mt = 0, mb = 0;
  double k = 1;
};

void DrawCanshuTu(QPainter& p, const ChartData& d, const ChartBox& b);
void DrawYingliTu(QPainter& p, const ChartData& d, const ChartBox& b);
void DrawFumozhuliTu(QPainter& p, const ChartData& d, const ChartBox& b);
void DrawPingjunzhiTu(QPainter& p, const ChartData& d, const ChartBox& b);
void DrawXialaHezaiTu(QPainter& p, const ChartData& d, const ChartBox& b);
void DrawZhouliTu(QPainter& p, const ChartData& d, const ChartBox& b);

// The sixteen layouts: their item texts and how each places its charts.
inline constexpr int kChartLayouts = 16;
QStringList ChartLayoutNames();

// One chart of a layout: its painter, box, margins, and the margin maxima
// to set before it is drawn.
struct LayoutChart {
  void (*painter)(QPainter&, const ChartData&, const ChartBox&);
  ChartBox box;
  int maxZ, maxS;
};
// The charts of layout `index` for a picture of W × H at X0 with margins Z, S
// (read after each chart's maxima are set: `clampZS` does that).
struct MarginBars {
  virtual ~MarginBars() = default;
  // Sets the two maxima, keeps each value within its range, returns Z and S.
  virtual std::pair<double, double> limit(int maxZ, int maxS) = 0;
};
void PaintChartLayout(QPainter& p, const ChartData& d, int index, double x0, double w, double h, MarginBars& bars);

}  // namespace korvane::friction
