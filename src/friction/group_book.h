#pragma once

// The calculation book of the pile-group friction window: one 180-column row
// of the table page and one numbered block of seven process tables on the
// text page per pile, composed whole from the numbers of one run.

#include <QStringList>

#include "calc/common/book.h"
#include "calc/common/precision.h"
#include "friction/friction_engine.h"

namespace korvane::friction {

// What the book shows besides the run's numbers: texts as the fields hold
// them after the run, and the load as typed (a negative one is printed).
struct GroupBookPile {
  Section section = Section::Round;
  QString dText, cText;
  QString saxText, sayText;
  QString category;  // "外围桩" or "内部桩"
  double pTyped = 0;
  bool water = false;
  QString stratum;  // item of the bearing stratum
  QList<LayerCells> layers;
  QString egText, ecText, ewText;  // the levels as typed
};

BookEntry GroupBookEntry(const GroupBookPile& pile, const FrictionResult& r, int number, PrecisionMode mode,
                         const QString& time);

// ηn as its result edit shows it.
QString GroupEtaText(const FrictionResult& r);

// The 88 lines that may follow the text page's time line.
QStringList GroupBookFootnote();

}  // namespace korvane::friction
