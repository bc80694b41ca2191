#pragma once

// Where the elevation texts of one friction chart stand: one rule for every
// chart. The texts stand in the order of the levels they write, as typed
// ("-0.30000000000000001" below "-0.300", though their doubles are one),
// never over the pile, never over one another; the ground, the pile top,
// the foot and the neutral point always, where they are whole; any other
// level, by rank and from the top, wherever it has room. A text stands at
// the place its chart gives it; one kept keeps its place, and one kept
// after it that falls together with it stands stacked beside it, as little
// as clears them, never further than a few lines nor halfway to a level
// apart from it, so that it still reads as its own level; where no room is
// left of the pile it stands past the pile, clear of the chart's values
// where it can, short of the next chart's pile.

#include <QRectF>
#include <QStringView>
#include <vector>

#include "calc/common/typed_number.h"

namespace korvane::friction {

// The number a level text writes, after its names, as typed.
TypedNumber LevelTextNumber(QStringView text);
// The sign of a − b for the numbers two level texts write, as typed, after
// their names: "(Eg)-0.300" against "-0.30000000000000001" is 1.
int LevelTextOrder(QStringView a, QStringView b);

struct LevelLabel {
  QStringView text;  // as written, names first: "(Eg)-0.300"
  double line = 0;   // the height of the level's line
  QRectF ink;        // the glyphs' bounds where the chart's box puts them
  bool always = false;  // the ground, the pile top, the foot, the neutral point
  int rank = 0;      // lower ranks keep their place first among the rest
  double above = 0, below = 0;  // how far the texts moving with it reach past its ink
};

struct LevelRoom {
  double pileLeft = 0, pileRight = 0;  // the pile's strip
  QRectF area;                         // what the texts may use: their chart's height, the picture's width
  QRectF chart;                        // their chart
  double overhang = 42;                // the most a text reaches into the chart beside on the left
  double rightmost = 1e9;              // where a text past the pile ends at the latest: the next pile
  std::vector<QRectF> values;          // the chart's values, which a text past the pile keeps clear of
  std::vector<QRectF> taken;           // titles, legends, the level texts of the charts beside: no text meets them
  double together = 2;                 // lines this close read as one line
  double reach = 42;                   // the most a text stands off its place (three lines)
  double apart = 0.5;                  // ink one above the other keeps this apart
  double beside = 3;                   // and side by side, a space
};

struct LevelPlace {
  bool kept = false;
  QRectF ink;  // where it stands
};

// The places of `labels`, one each, in the order given.
std::vector<LevelPlace> PlaceLevelLabels(const std::vector<LevelLabel>& labels, const LevelRoom& room);

}  // namespace korvane::friction
