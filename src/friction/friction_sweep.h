#pragma once

// Pieces of the friction windows' optimisation: the signed-step ranges of the
// load and the levels, the change reasons and the saved result table.

#include <QString>
#include <QStringList>
#include <vector>

#include "calc/common/sweep.h"
#include "friction/friction_engine.h"
#include "friction/input_file.h"

namespace korvane::friction {

// Start s, end e, step t, either direction: s alone when the step points away
// from e (or is 0 with s ≥ e); s and e when the step is 0 or longer than the
// range; else trunc((e − s)/t + 0.5) + 1 values s + k·t (SteppedValues),
// each cut at e.
std::vector<double> SignedStepValues(double s, double e, double t);
// The same, but a zero step gives s and e in either direction.
std::vector<double> SignedSweepRange(double s, double e, double t);
// How many values each gives, worked out without building them (may be huge).
double SignedStepCount(double s, double e, double t);
double SignedSweepRangeCount(double s, double e, double t);
// The same of a row read from its cells (s its a, e its b, t its s): on the
// decimals as typed, each value's text the typed one where the row has them.
SweptValues SignedStepValues(const SweepRange& row);
SweptValues SignedSweepRange(const SweepRange& row);
double SignedStepCount(const SweepRange& row);
double SignedSweepRangeCount(const SweepRange& row);

// The change reason of a row from its causes: "荷", "土", "水" joined by "+".
QString ChangeReason(bool load, bool soil, bool water);
inline int ChangeCode(bool load, bool soil, bool water) { return (load ? 1 : 0) + (soil ? 3 : 0) + (water ? 5 : 0); }


// One row of a saved result table, the grid's cell texts.
struct ResultFileRow {
  QString pileNumber, section, size1, size2, mu, p, eg, ep, lastBottom, waterFlag, ew, layerCount, ln;
  QString qsn, qgn, initial, difference, rate, reason;
};

QStringList ResultFileHeader(const QString& titleWord);
// The header of the window with the neutral point from the bearing stratum.
QStringList StratumResultFileHeader(bool filtered);
QString ResultFileLine(const ResultFileRow& row, bool twoDecimalWidths);
// The same line appended to `out`, for files of a million rows.
void AppendResultFileLine(QString& out, const ResultFileRow& row, bool twoDecimalWidths);
// The soil appendix of the main layer's inputs at saving, from its blank
// line to its closing rule: each of its tables laid out from its widest
// text, its rules as wide as its widest line.
QStringList SoilAppendixLines(const QString& layerCount, const QString& p, const QString& eg, const QString& ep,
                              bool water, const QString& ew, const QList<LayerCells>& layers,
                              const NeutralLineData* neutral);
// The footer and the soil appendix of the main layer's inputs at saving.
QStringList ResultFileFooter(const QString& time, const QString& layerCount, const QString& p, const QString& eg,
                             const QString& ep, bool water, const QString& ew, const QList<LayerCells>& layers,
                             const NeutralLineData* neutral = nullptr);

}  // namespace korvane::friction
