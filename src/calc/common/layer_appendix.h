#pragma once

// The appendix of a result file whose sweep ran with soil layers: a box of
// the down-drag and side-resistance parameters the rows were computed with.

#include <QList>
#include <QString>
#include <QStringList>

namespace korvane {

struct LayerAppendix {
  bool downdrag = false;  // the sweep's two switches
  bool side = false;
  QString dragCountText;
  double eg = 0, ep = 0, p = 0;  // as the tables used them
  QList<QStringList> dragRows;   // number, Ei, γi, ξni, qsik as typed
  QString sideCountText;
  QList<QStringList> sideRows;   // number, li, qsik as typed
};

// The box: 65 columns wide with the down-drag tables, 50 without.
QStringList LayerAppendixLines(const LayerAppendix& appendix);

}  // namespace korvane
