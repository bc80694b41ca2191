#pragma once

// The calculation book of the single-pile friction window: one row of the
// table page and one numbered block of the text page per pile, composed whole
// from the numbers of one run.

#include <QStringList>

#include "calc/common/book.h"
#include "calc/common/precision.h"
#include "friction/friction_engine.h"

namespace korvane::friction {

// What the book shows besides the run's numbers: the size texts as the
// fields hold them after the run (a rectangle's long side first).
struct BookPile {
  Section section = Section::Round;
  QString dText, cText;
  bool water = false;
  QList<LayerCells> layers;
  QString egText, epText, ewText;  // the levels as typed
};

// A level the run used, written as typed where the typed text is that
// level (its own decimals), else as the calculation cut it.
QString TypedLevelText(const QString& typed, double used);
// A layer's line of a text page's soil table (its buoyant weight a dash without water).
QString BookLayerRow(const LayerCells& l, bool water);

// The bearing stratum behind the neutral point, as the stratum box shows it.
struct BookStratum {
  QString stratum;
  double typedP = 0;  // the load as typed: the book prints it even when negative
};

// With a stratum, the book of the window that finds the neutral point from
// it: 180-column rows with l0, the stratum and the ratio, and its own tables.
BookEntry FrictionBookEntry(const BookPile& pile, const FrictionResult& r, int number, PrecisionMode mode,
                            const QString& time, const BookStratum* stratum = nullptr);

// The 80 lines that may follow the text page's time line.
QStringList FrictionBookFootnote();
QStringList StratumBookFootnote();

}  // namespace korvane::friction
