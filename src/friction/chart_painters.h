#pragma once

// The six painters of the negative skin friction charts, each drawing one
// chart into a box of a picture with the common frame: the plot area inside
// the margins, the elevation scale reaching 3 m below the neutral point, the
// green pile strip and the value axis from the pile's right edge.

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QRectF>
#include <functional>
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
  double clear = 0;  // texts stay below this row: the title of the chart above reaches down to it
};

// The value labels of a chart and the room they are placed in: each label
// stands in its own box where no line, fill or text is there, else at the
// nearest free place, written smaller where none is free, and tied to its
// value by a leader when that place is away from it. Labels keep the order of
// their own boxes from the top down: none moves past another. A label with no
// free place even at its smallest size is left out.
struct ValueLabel {
  QString s;
  QRectF want;     // its own box, as wide as the text
  QPointF point;   // the value it belongs to
  QColor colour;
  int size;        // font pixel size
};
struct LabelInk {
  QLineF l;
  double width;  // of the pen
};
struct LabelRoom {
  double xmin, xmax, ymin, ymax;   // where labels may stand
  QList<QRectF> taken, fills;      // texts standing, filled boxes
  QList<LabelInk> ink;             // lines drawn
};
struct LabelSpot {
  int label;  // index into the labels
  QRectF r;
  int size;
  QList<QLineF> leader;
};
// The spots of the labels placed; a label left out has none.
QList<LabelSpot> PlaceValueLabels(const QList<ValueLabel>& labels, const LabelRoom& room);
// The search the painters call: PlaceValueLabels, unless a test puts another
// in its place (an empty function restores it).
using ValueLabelSearch = std::function<QList<LabelSpot>(const QList<ValueLabel>&, const LabelRoom&)>;
void SetValueLabelSearch(ValueLabelSearch search);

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
