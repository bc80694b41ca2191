#pragma once

// The calculation book of a calculator window: a text page (one numbered
// block per pile) and a table page (a header, one row per pile, a footer).
// Each calculation is composed whole before anything is appended.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

#include "calc/common/table_fields.h"

namespace korvane {

struct BookEntry {
  QStringList tableHeader;  // written before the first row only
  QString tableRow;
  // The row's fields where it was made by layout::MeasureLine: each column
  // of the page then as wide as its widest text, header and rules with it.
  std::vector<layout::TableFields::Laid> tableRowFields;
  QStringList tableFooter;  // rule lines and note; the time line follows
  QStringList textBlock;    // ends with the block's closing line
  QString time;             // "计算时间：" is put in front
};

class CalculationBook {
 public:
  // The closing line of every text block (50 "=" in the reference books).
  explicit CalculationBook(QString blockClosingLine = QString(50, QLatin1Char('=')))
      : closing_(std::move(blockClosingLine)) {}

  void append(const BookEntry& entry);
  // Removes the newest calculation; the time lines keep the removed one's time.
  // Returns the calculations left.
  int deleteLast();
  void clear();

  int count() const { return count_; }
  const QStringList& textPage() const { return text_; }
  const QStringList& tablePage() const { return table_; }

 private:
  void layOutTable();

  QString closing_;
  int count_ = 0;
  QStringList text_;
  QStringList table_;
  // The table page's parts as made; table_ is them laid out together.
  struct Row {
    QString text;
    std::vector<layout::TableFields::Laid> fields;
  };
  QStringList header_, footer_;
  std::vector<Row> rows_;
  QString timeLine_;
};

// The time line's value: short date and long time of the system locale,
// without a time-zone abbreviation. `omitMidnight` leaves the time out when
// it is exactly 00:00:00, as the result files do.
QString ReportTime(const QDateTime& t, bool omitMidnight = false);
inline QString ReportTimeLine(const QString& time) { return QStringLiteral("计算时间：") + time; }

}  // namespace korvane
