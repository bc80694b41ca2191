#pragma once

// The six painters of the negative skin friction charts, each drawing one
// chart into a box of a picture with the common frame: the plot area inside
// the margins, the elevation scale reaching 3 m below the neutral point, the
// green pile strip and the value axis from the pile's right edge.

#include <QFont>
#include <QStringList>
#include <utility>

#include "friction/chart_data.h"

class QPainter;

namespace korvane::friction {

// The face of every chart text: the Song face of the CJK fonts the program
// is installed with, asked for by its own name so that it is the same face
// on every machine, at `pixelSize` (at least 1).
QFont ChartFont(double pixelSize);

// The chart box, its margins and the divisor of the title size.
struct ChartBox {
  double x = 0, y = 0, w = 0, h = 0;
  double ml = 0, mr = 0, mt = 0, mb = 0;
  double k = 1;
};

// Each painter draws one chart. Its value labels and elevation texts stand
// in their own boxes at their own sizes, never written smaller. A chart
// chooses levels, not texts: a level's texts (its elevation text and the
// values at it) are all drawn or none is. Levels are taken in one order (the
// neutral point, the foot, the pile top, the ground, the water table, the
// level of the largest value, then the rest from the top), and a level is
// kept when its texts' ink meets no text kept before it and none of its
// values reads level with another level's elevation text (or the reverse).
// Levels are themselves, not their millimetres: two share one text only
// where they write one number ("(Ep)(Ew)-1.500"); a level that falls
// together with another (their lines within two pixels) and writes another
// number stands stacked beside it, above it or below it as the levels lie,
// never further than halfway to the next level. The neutral point, the
// foot, the pile top and the ground are never left out: an elevation text
// of theirs that meets a kept one of its chart with no other place joins
// it, one text naming both ("-1.500、-0.300"), and they beat a neighbour
// chart's legend line. An elevation text with no room left of its pile
// stands past it. A level typed is written as typed (three decimals at
// least, as the books write it), the neutral point
// worked from a ratio as the process rows write it, and a turning point by
// the same rule between its row's ends. A text that the picture's edge would
// cut, or an elevation text that its own chart's edge would, moves along its
// level to the nearest place clear of what is drawn; a value may stand on
// its own bar where nothing else is free.
// PaintChartLayout keeps each chart's texts: a chart's elevation text (the
// ends of the pile and the ground first) outranks a neighbour chart's text
// there, and a value that meets a neighbour's text moves along its level
// within its chart before it goes. A text that a line, bar or band would
// cross stands on a white ground. A thin line that runs level into a number
// at its digits' middle or lower middle stops a digit's width and a pixel
// before it, so that it never reads as the number's minus.
void DrawCanshuTu(QPainter& p, const ChartData& d, const ChartBox& b);
void DrawYingliTu(QPainter& p, const ChartData& d, const ChartBox& b);
void DrawFumozhuliTu(QPainter& p, const ChartData& d, const ChartBox& b);
void DrawPingjunzhiTu(QPainter& p, const ChartData& d, const ChartBox& b);
void DrawXialaHezaiTu(QPainter& p, const ChartData& d, const ChartBox& b);
void DrawZhouliTu(QPainter& p, const ChartData& d, const ChartBox& b);

// The sixteen layouts: their item texts and how each places its charts.
inline constexpr int kChartLayouts = 16;
QStringList ChartLayoutNames();

// The margins as the layouts read them. Each chart of a layout has its own
// maxima of the side margin Z and the top margin S; `limit` gives the two
// margins held within those maxima. Painting changes no scroll range: the
// screen sets the ranges of a layout (LayoutMarginMaxima) when it is chosen.
struct MarginBars {
  virtual ~MarginBars() = default;
  virtual std::pair<double, double> limit(int maxZ, int maxS) = 0;
};
// The maxima the margins keep while layout `index` is shown: those of its
// last chart (200/300 single, 200/150 stacked, 100/300 side by side,
// 100/150 three charts).
std::pair<int, int> LayoutMarginMaxima(int index);
void PaintChartLayout(QPainter& p, const ChartData& d, int index, double x0, double w, double h, MarginBars& bars);

}  // namespace korvane::friction
