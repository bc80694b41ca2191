#pragma once

// A fixed-width table of a page laid out whole: each column as wide as its
// widest text over all rows, the lines above and below widened with the
// columns (table_fields.h).

#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "calc/common/table_fields.h"
#include "calc/common/units.h"

namespace korvane::layout {

// One row made by MeasureLine: its text and its fields.
struct LaidRow {
  QString text;
  std::vector<TableFields::Laid> fields;
};

// `rows` (each with .text and .fields) laid out between `header` and `footer`.
template <class Rows>
QStringList LayOutLines(const QStringList& header, const Rows& rows, const QStringList& footer) {
  TableFields table;
  for (const auto& r : rows) table.addLine(r.fields, DisplayWidth(r.text));
  QStringList out = table.widenHeader(header);
  for (const auto& r : rows) out << table.layOut(r.text, r.fields);
  out << table.widenFooter(footer);
  return out;
}

// `count` lines made by make(i), each measured as MeasureLine does, laid out
// as one table between `header` and `footer`.
template <class Make>
QStringList LayOutTable(const QStringList& header, int count, Make&& make, const QStringList& footer = {}) {
  std::vector<LaidRow> rows(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    LaidRow& r = rows[std::size_t(i)];
    r.text = MeasureLine([&] { return make(i); }, r.fields);
  }
  return LayOutLines(header, rows, footer);
}

// The same with `rule` (a rule of cells, "----|----") above each row.
template <class Make>
QStringList LayOutRuledTable(const QStringList& header, const QString& rule, int count, Make&& make,
                             const QStringList& footer = {}) {
  std::vector<LaidRow> rows(static_cast<std::size_t>(std::max(count, 0)));
  TableFields table;
  for (int i = 0; i < count; ++i) {
    LaidRow& r = rows[std::size_t(i)];
    r.text = MeasureLine([&] { return make(i); }, r.fields);
    table.addLine(r.fields, DisplayWidth(r.text));
  }
  QStringList out = table.widenHeader(header);
  const QString between = table.widenHeader({rule}).constFirst();
  for (const LaidRow& r : rows) out << between << table.layOut(r.text, r.fields);
  out << table.widenFooter(footer);
  return out;
}

// A text page's summary of a pile's section: its number, kind and two sizes
// (d and c, or a and b: `second` "-" where there is none) under their
// headings, between `rule`s, laid out from their widest text.
QStringList SectionSummaryTable(const QString& rule, bool rectangle, const QString& pile, const QString& kind,
                                const QString& first, const QString& second);

}  // namespace korvane::layout
