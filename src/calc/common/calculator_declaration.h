#pragma once

// How a calculator window describes itself: its options rows, result
// columns, sorts, filters and layer places in one CalculatorDeclaration, and
// the row view its result columns read.

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "calc/common/filter_criteria_grid.h"
#include "calc/common/layer_table.h"
#include "calc/common/precision.h"
#include "calc/common/sweep.h"

namespace korvane {

// One row of a sweep as the grids and files see it.
class ResultRowView {
 public:
  ResultRowView(const ResultStore* store, const std::vector<SweepAxis>* axes, qint64 row, PrecisionMode mode)
      : store_(store), axes_(axes), row_(row), mode_(mode) {}
  qint64 row() const { return row_; }
  std::uint32_t index(int axis) const { return store_->indices(row_)[axis]; }
  double value(int axis) const { return (*axes_)[axis].values[index(axis)]; }
  TypedNumber typedValue(int axis) const { return (*axes_)[axis].typedValue(index(axis)); }
  QString inputText(int axis) const { return (*axes_)[axis].inputTexts[index(axis)]; }
  double result(int i) const { return store_->results(row_)[i]; }
  const std::uint32_t* indices() const { return store_->indices(row_); }
  PrecisionMode mode() const { return mode_; }
  // A sweep that stopped early keeps its running numbers 1, 2, …
  QString pileNumber() const {
    return store_->rows() < store_->planned() ? QString::number(row_ + 1) : PileNumber(row_ + 1, store_->rows());
  }
  // Rows the sweep made, and those it planned (fewer made: it stopped early).
  qint64 storedRows() const { return store_->rows(); }
  qint64 plannedRows() const { return store_->planned(); }

 private:
  const ResultStore* store_;
  const std::vector<SweepAxis>* axes_;
  qint64 row_;
  PrecisionMode mode_;
};

struct OptionRow {
  // Switch: one whole-number cell (column 1) that holds for the whole sweep.
  enum Kind { Sweep, Blank, Filter, Switch };
  Kind kind = Blank;
  QString name, min, max, step, note;
};

// Options rows 0–5 as most sweeps give them: the section kinds (circle,
// ellipse, rectangle, square) and the sizes of each.
QList<OptionRow> SectionOptionRows();
// Which of those rows give the two size inputs: d, a and a square's side
// the first, c, b and the side the second.
QList<std::pair<QString, QList<int>>> SectionInputRows(const QString& first = QStringLiteral("cbe_dd"),
                                                       const QString& second = QStringLiteral("cbe_tyzd"));

struct ResultColumn {
  QString header;
  int width = 72;
  bool visible = true;
  bool centred = true;
  std::function<QString(const ResultRowView&)> text;
  // The number the cell shows, for sorting and filtering; empty when not numeric.
  std::function<double(const ResultRowView&)> key = {};
  // Width in the filtered grid when it differs from the declaration's common one.
  int filteredWidth = 0;
  // When key(row) == roundKey(rawKey(row), mode) with roundKey non-decreasing,
  // a column's range after a sweep rounds only its two extremes.
  std::function<double(const ResultRowView&)> rawKey = {};
  std::function<double(double, PrecisionMode)> roundKey = {};
  // A number cell written from rawKey(row) alone: it shows the number
  // rawText(rawKey(row), mode) writes, which never falls as rawKey grows. The
  // filter then turns each bound once into a threshold on rawKey.
  std::function<QString(double, PrecisionMode)> rawText = {};
};

// Declares a force cell as the precision popup writes it,
// FormatByMode(value(row), mode, precision), for the filter to judge by value.
void ShowsByMode(ResultColumn& column, std::function<double(const ResultRowView&)> value, int precision = 7);

struct SortColumn {
  int column;
  QString name;  // header text without mark, and the word in the messages
  QString ascending;
  QString descending;
};

struct FilterRow {
  int optionRow;
  int column;
};

// Columns first … last, for a layer table's outputs.
inline QList<int> ColumnSpan(int first, int last) {
  QList<int> out;
  for (int c = first; c <= last; ++c) out << c;
  return out;
}

struct CalculatorDeclaration {
  QString caption;
  QString storedTitle;              // scrambled texts of the three screen titles
  QString storedOptimisationTitle;
  QString storedBookTitle;
  QString textPageFile;             // file names in the documents folder
  QString tablePageFile;
  QString resultGridFile;
  QString filteredGridFile;
  QList<OptionRow> options;
  QList<int> optionColumnWidths = {130, 54, 54, 54, 300};
  QList<ResultColumn> columns;
  QList<int> detailColumns;         // shown and hidden by the expand button
  QList<int> filteredDetailColumns; // the same for the filtered grid, when it differs
  bool expandTogglesFilterNotes = false;  // the filter grid's note column follows the expand button too
  // "返回" from the optimisation screen shows "结果" when the book holds a
  // calculation, else "计算".
  bool returnShowsBookButtons = false;
  QList<SortColumn> sortColumns;
  QString sortOnlyMessage;          // "仅支持d、Ra、Rc排序"
  QList<FilterRow> filters;
  int resultGridNoteWidth = 150;    // the last column of the result grids
  int filteredGridNoteWidth = 120;
  int filteredGridWidth = 70;
  // A window taller than the reference moves controls of the book and
  // optimisation layers (by object name) to their places in it.
  QSize designSize{331, 621};
  QList<std::pair<QString, QRect>> layerPlaces;
  // The precision popup closes when a calculation starts, or only once a
  // calculation in book mode has succeeded.
  bool precisionHiddenAfterBookRun = false;
  // A filter bound of 0 sets no bound ("输入0不起控制作用"), so rows with
  // negative values can pass; otherwise bounds below 0 read as 0.
  bool zeroFilterBoundOpen = false;
  // A calculator without optimisation layer ("★", status line, sweep): a
  // failed calculation writes no RunAbortedNotice.
  bool optimisationLayer = true;
  // Start of the book's font-size track bar; 0 keeps the book layer's own.
  int bookFontSize = 0;
  // The memos' size until the book is first shown, where it is not the bar's.
  int bookMemoFontSize = 0;
  // The main layer's logo, hidden whenever a message shows.
  QString logoName = QStringLiteral("img_Logo");
  // Headers of the options grid's start and end columns.
  QString optionStartHeader = QStringLiteral("最小值");
  QString optionEndHeader = QStringLiteral("最大值");
  // Header clicks on columns from here on neither sort nor answer (-1: none).
  int silentSortFrom = -1;
  // The line that closes every entry of the text page, and the text page's
  // object name when it differs from the reference's.
  QString bookClosingLine = QString(50, QLatin1Char('='));
  QString textPageName;
  // Each grid keeps its own sort state, read from the mark in its header;
  // these columns answer `sortRefusedMessage`, other unsortable ones nothing.
  bool sortStateInHeaderMark = false;
  // The sort state outlives a filter, and the "▲"/"▼" marks outlive both a
  // filter and a sweep (which still resets the state) until the next click.
  bool sortMarksOutliveSweeps = false;
  QList<int> sortRefusedColumns;
  QString sortRefusedMessage;
  // Filter rows in a grid of their own (Grid4_Saixuanxiang) instead of the
  // options grid; shown once a sweep has rows.
  QList<FilterCriterion> filterCriteria;
  // The numeric inputs (object name on the main layer or a screen of the
  // window, the field's message). A result that is not finite is refused as
  // an input error of the one input (field, layer cell, ProbeInput) whose
  // text of the last good calculation (else of the window's opening), put
  // back alone, makes the results finite (where the pile now refuses that
  // text: the one a section-kind switch since wrote, if typed over); one
  // with neither is at fault unless the pile computes with it as typed and
  // the other changed inputs back. Else by the general message. Choices are
  // never named.
  QList<std::pair<QString, QString>> numericFields;
  // The layer tables a calculation reads, for that rule: a cell is named
  // "第N层" and its column's header.
  QList<LayerTable> layerTables;
  // The main layer's switches of the layer screens (check boxes) that a sweep
  // holds for all its rows, each with the axis (one value, 1 or 0) that
  // carries it: a pile written from a row ticks them as the row had them.
  QList<std::pair<QString, int>> screenSwitches;
  // A sweep's trial before the grids also tries, under each value of a row of
  // codes, the pile of every other row at its last value together, brought to
  // one the sweep visits: each section kind with its own sizes at their last
  // values (where the rows' ends alone never meet the largest pile).
  bool trialAllRowsLast = false;
  // The options rows whose values a main-layer input is given (its object
  // name, the rows): a pile a sweep stops at with that input turned red is
  // put down to the one of those rows it takes a value of (the size of its
  // own section kind), named with that value.
  QList<std::pair<QString, QList<int>>> inputRows;
  // The messages of the size fields while the section kind box shows a rectangle.
  QList<std::pair<QString, QString>> rectangleFieldMessages = {{QStringLiteral("cbe_dd"), QStringLiteral("矩形长边尺寸数据有错")},
                                                               {QStringLiteral("cbe_tyzd"), QStringLiteral("矩形短边尺寸数据有错")}};
};

}  // namespace korvane
