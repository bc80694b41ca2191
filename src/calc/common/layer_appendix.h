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

// A box of lines between "*" borders whose tables are laid out from their
// widest text: the box grows by the most any of its tables grew, so that
// its right border stays one line.
class AppendixBox {
 public:
  explicit AppendixBox(int width) : width_(width) {}
  // A line as written, "*" at both ends.
  void line(const QString& text) { lines_.push_back({text, 0}); }
  // A table: the heading lines ("*" at both ends), a rule, the rows made by
  // row(i) with the pads of layout.h ("*" at both ends, `rowWidth` columns
  // as the fields give them), a rule; each rule "*", eight blanks, `dashes`
  // "-" grown with the rows, `blanks` blanks and "*".
  template <class Row>
  void table(const QStringList& heading, int dashes, int blanks, int count, int rowWidth, Row&& row, bool ruleOnTop);
  QStringList lines() const;

 private:
  void add(const QStringList& heading, const QStringList& laid, int dashes, int blanks, int rowWidth, bool ruleOnTop);
  struct Line {
    QString text;
    int grown = 0;
  };
  int width_;
  std::vector<Line> lines_;
};

}  // namespace korvane

#include "calc/common/laid_table.h"

namespace korvane {

template <class Row>
void AppendixBox::table(const QStringList& heading, int dashes, int blanks, int count, int rowWidth, Row&& row,
                        bool ruleOnTop) {
  add(heading, layout::LayOutTable(heading, count, row), dashes, blanks, rowWidth, ruleOnTop);
}

// A value a calculation used, written as the user typed it where the typed
// text reads as that very value and holds at least `decimals` decimals (a
// level keeps the decimals typed past the table's own), else `otherwise`,
// which writes it with those decimals.
QString AsTypedOr(const QString& typed, double used, int decimals, const QString& otherwise);

// A small table of an appendix: a heading line of words, each word at the
// right end of its field (`widths`, display columns, the word led by its
// fill), and rows of texts right-aligned in the same fields. Each field is as
// wide as its widest text and a blank (at least its given width), so that
// no two values touch and each stands under its word; the heading's fill
// widens with its field. `tail` blanks end every line.
QStringList AppendixTable(QStringView heading, const std::vector<int>& widths, const QList<QStringList>& rows,
                          int tail = 0);

}  // namespace korvane
