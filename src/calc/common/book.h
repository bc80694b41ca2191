#pragma once

// The calculation book of a calculator window: a text page (one numbered
// block per pile) and a table page (a header, one row per pile, a footer).
// Each calculation is composed whole before anything is appended.

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace korvane {

struct BookEntry {
  QStringList tableHeader;  // written before the first row only
  QString tableRow;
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
  QString closing_;
  int count_ = 0;
  int footerLines_ = 0;  // footer plus time line of the table page
  QStringList text_;
  QStringList table_;
};

// The time line's value: short date and long time of the system locale,
// without a time-zone abbreviation. `omitMidnight` leaves the time out when
// it is exactly 00:00:00, as the result files do.
QString ReportTime(const QDateTime& t, bool omitMidnight = false);
inline QString ReportTimeLine(const QString& time) { return QStringLiteral("计算时间：") + time; }

}  // namespace korvane
