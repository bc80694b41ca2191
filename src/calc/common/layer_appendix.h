#pragma once

// The appendix of a result file whose sweep ran with soil layers: a box of
// the down-drag and side-resistance parameters the rows were computed with.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace korvane {

struct LayerAppendix {
  bool downdrag = false;  // the sweep's two switches
  bool side = false;
  QString dragCountText;
  double eg = 0, ep = 0, p = 0;  // as the tables used them
  QString egText, epText;        // the levels as typed
  QList<QStringList> dragRows;   // number, Ei, γi, ξni, qsik as typed
  QString sideCountText;
  QList<QStringList> sideRows;   // number, li, qsik as typed
};

// The box: 65 columns wide with the down-drag tables, 50 without.
QStringList LayerAppendixLines(const LayerAppendix& appendix);

// A value a calculation used, written as the user typed it where the typed
// text reads as that very value (a level keeps its typed decimals), else
// `otherwise`.
QString AsTypedOr(const QString& typed, double used, const QString& otherwise);

// A small table of an appendix: a heading line of words, each word at the
// right end of its field (`widths`, display columns, the word led by its
// fill), and rows of texts right-aligned in the same fields. Each field is as
// wide as its widest text and a blank (at least its given width), so that
// no two values touch and each stands under its word; the heading's fill
// widens with its field. `tail` blanks end every line.
QStringList AppendixTable(QStringView heading, const std::vector<int>& widths, const QList<QStringList>& rows,
                          int tail = 0);

}  // namespace korvane
