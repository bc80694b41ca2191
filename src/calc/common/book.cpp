#include "calc/common/book.h"

#include <QLocale>
#include <QRegularExpression>

namespace korvane {

void CalculationBook::append(const BookEntry& entry) {
  if (count_ == 0) {
    text_.clear();
    table_.clear();
    table_ << entry.tableHeader;
  } else {
    table_.resize(table_.size() - footerLines_);
    text_.removeLast();
  }
  ++count_;
  footerLines_ = int(entry.tableFooter.size()) + 1;
  table_ << entry.tableRow << entry.tableFooter << ReportTimeLine(entry.time);
  text_ << entry.textBlock << ReportTimeLine(entry.time);
}

int CalculationBook::deleteLast() {
  if (count_ <= 1) {
    clear();
    return 0;
  }
  --count_;
  table_.removeAt(table_.size() - footerLines_ - 1);
  text_.removeAt(text_.size() - 2);
  while (text_.size() >= 2 && text_[text_.size() - 2] != closing_) text_.removeAt(text_.size() - 2);
  return count_;
}

void CalculationBook::clear() {
  count_ = 0;
  footerLines_ = 0;
  text_.clear();
  table_.clear();
}

QString ReportTime(const QDateTime& t, bool omitMidnight) {
  const QLocale locale;
  QString date = locale.toString(t.date(), QLocale::ShortFormat);
  if (omitMidnight && t.time() == QTime(0, 0)) return date;
  // The long format names the time zone ("t"); the report leaves it out.
  QString format = locale.timeFormat(QLocale::LongFormat);
  format.remove(QRegularExpression(QStringLiteral("\\s*t+\\s*")));
  return date + QLatin1Char(' ') + locale.toString(t.time(), format.trimmed());
}

}  // namespace korvane
