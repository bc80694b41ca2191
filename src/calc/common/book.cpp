/*
 * Keeps a calculation book as two lists of lines. The text page grows block by block with a single
 * time line at its end, while the table page is laid out afresh from the stored rows after each
 * change.
 */
#include "calc/common/book.h"

#include <QLocale>
#include <QRegularExpression>

#include "calc/common/laid_table.h"
#include "calc/common/units.h"

namespace korvane {

void CalculationBook::append(const BookEntry& entry) {
  if (count_ == 0) {
    text_.clear();
    rows_.clear();
    header_ = entry.tableHeader;
  } else {
    // Drops the old time line so that the new block follows the previous one directly.
    text_.removeLast();
  }
  ++count_;
  rows_.push_back({entry.tableRow, entry.tableRowFields});
  footer_ = entry.tableFooter;
  timeLine_ = ReportTimeLine(entry.time);
  layOutTable();
  text_ << entry.textBlock << ReportTimeLine(entry.time);
}

int CalculationBook::deleteLast() {
  if (count_ <= 1) {
    clear();
    return 0;
  }
  --count_;
  rows_.pop_back();
  layOutTable();
  // The time line stays last, so the newest block's closing line is second from the end. It goes
  // first, or the loop would stop on it at once; the loop then removes lines until the previous
  // block's closing line is in that place. No other line of a block may therefore equal closing_.
  text_.removeAt(text_.size() - 2);
  while (text_.size() >= 2 && text_[text_.size() - 2] != closing_) text_.removeAt(text_.size() - 2);
  return count_;
}

void CalculationBook::clear() {
  count_ = 0;
  text_.clear();
  table_.clear();
  header_.clear();
  footer_.clear();
  rows_.clear();
  timeLine_.clear();
}

void CalculationBook::layOutTable() {
  // Every column as wide as its widest text over all rows.
  table_ = layout::LayOutLines(header_, rows_, footer_);
  table_ << timeLine_;
}

QString ReportTime(const QDateTime& t, bool omitMidnight) {
  const QLocale locale;
  QString date = locale.toString(t.date(), QLocale::ShortFormat);
  if (omitMidnight && t.time() == QTime(0, 0)) return date;
  // The long format names the time zone ("t"); the report leaves it out.
  QString format = locale.timeFormat(QLocale::LongFormat);
  // For example, "HH:mm:ss t" becomes "HH:mm:ss".
  format.remove(QRegularExpression(QStringLiteral("\\s*t+\\s*")));
  return date + QLatin1Char(' ') + locale.toString(t.time(), format.trimmed());
}

}  // namespace korvane
