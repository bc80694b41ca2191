#pragma once

// Pieces of the pile-group window's optimisation: the two-way range of the
// load and the levels, the change reason of a row against its block's
// reference row, and the 238-column saved result table.

#include <QString>
#include <QStringList>
#include <vector>

#include "friction/friction_engine.h"

namespace korvane::friction {

// What differs from the block's reference row: "x距", "y距", "荷", "土",
// "水" joined by "+", and the code 7, 9, 1, 3, 5 summed.
struct GroupChange {
  bool sax = false, say = false, load = false, soil = false, water = false;
};
QString GroupChangeReason(const GroupChange& c);
int GroupChangeCode(const GroupChange& c);

// One row of the saved table: the grid's cell texts, in the file's order.
struct GroupResultFileRow {
  QString pileNumber, category, d, sax, say, p, eg, ec, lastBottom, waterFlag, ew, layerCount;
  QString ln, qsn, gammaM, etaS, eta, mu, qgn, initial, difference, rate, reason;
};

// Lines 1 to 5: the title with its word ("原始结果", "筛选结果") and the heads.
QStringList GroupResultFileHeader(const QString& titleWord);
QString GroupResultFileLine(const GroupResultFileRow& row, bool twoDecimalWidths);

// The footer and the appendix of the main layer's inputs at saving.
struct GroupResultAppendix {
  QString layerCount, p, eg, ec;
  bool water = false;
  QString ew, stratum;
  bool manualRatio = false;
  QString ratio;
  QList<LayerCells> layers;
};
QStringList GroupResultFileFooter(const QString& time, const GroupResultAppendix& a);

}  // namespace korvane::friction
