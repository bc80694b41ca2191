#include "calc/common/refused_pile.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>

#include "calc/common/number_text.h"

namespace korvane {

PlacedPile FirstFailingPile(const std::vector<std::uint32_t>& found, int results, const PileWalk& walk,
                            const PileEvaluation& evaluate) {
  PlacedPile first{found, 0};
  std::vector<double> out(std::size_t(std::max(results, 1)), 0.0);
  qint64 walked = 0;
  walk([&](const std::uint32_t* pile) {
    ++walked;
    if (std::equal(found.begin(), found.end(), pile)) {
      first.place = walked;
      return false;
    }
    if (evaluate(pile, out.data()) &&
        std::all_of(out.begin(), out.begin() + results, [](double v) { return std::isfinite(v); })) {
      return true;
    }
    first = {{pile, pile + found.size()}, walked};
    return false;
  });
  return first;
}

QString SweepAxis::rowText(int i, int written) const {
  QString text = (i < rowTexts.size() ? rowTexts[i] : inputTexts.value(i)).trimmed();
  if (text.isEmpty() && i >= 0 && i < size()) {
    // A multiple is written as its row writes it: the row's decimals, one at least ("1.0d").
    const double v = values[std::size_t(i)];
    text = unit.isEmpty() ? ShortestNumberText(v)
                          : SweptText(v, SweptDecimals(values, std::max(written, 1))).replace(QLatin1Char('.'), DecimalPoint());
  }
  if (!unit.isEmpty() && !text.endsWith(unit)) text += unit;
  return text;
}

void GivenByRows(std::vector<SweepAxis>& axes, int first, int last) {
  for (int a = first; a <= last && a < int(axes.size()); ++a) axes[std::size_t(a)].row = a;
}

int RowDecimals(int row, const std::function<QString(int row, int column)>& optionCell) {
  int most = 0;
  for (int c = 1; c <= 3; ++c) most = std::max(most, WrittenDecimals(optionCell(row, c)));
  return most;
}

namespace {

// A code's item as its row's note lists it ("完整1/较完整2/较破碎3" names 2
// "较完整"); the code itself where the note does not.
QString NoteItem(const QString& note, const QString& code) {
  const QStringList parts = note.split(QLatin1Char('/'));
  if (parts.size() < 2) return code;  // no list of items
  QString named = code;
  for (const QString& part : parts) {
    const QString item = part.trimmed();
    qsizetype digits = item.size();
    while (digits > 0 && item[digits - 1].isDigit()) --digits;
    if (digits == 0 || digits == item.size()) return code;  // a part that is no item and its code
    if (QStringView(item).mid(digits) == code) named = item.left(digits);
  }
  return named;
}

bool IsWholeNumber(const QString& text) {
  return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

}  // namespace

QString RefusedPileName(const std::vector<SweepAxis>& axes, const std::vector<std::uint32_t>& pile,
                        const std::vector<bool>& read, const std::vector<int>& blamed,
                        const std::function<QString(int row, int column)>& optionCell,
                        const std::function<QString(std::size_t axis)>& itemText) {
  // Each row once, in the grid's order, with the value of its first axis the pile reads.
  std::map<int, QString> named;
  for (std::size_t a = 0; a < axes.size() && a < pile.size(); ++a) {
    const int row = axes[a].row;
    const bool isBlamed = std::find(blamed.begin(), blamed.end(), row) != blamed.end();
    if (row < 0 || named.count(row) || !(read[a] || isBlamed)) continue;
    QString value = axes[a].rowText(int(pile[a]), RowDecimals(row, optionCell));
    // A code is named by its item, as its list writes it.
    if (const QString item = itemText ? itemText(a) : QString(); !item.isEmpty()) {
      value = item;
    } else if (axes[a].codes.value_or(true) && IsWholeNumber(value)) {
      value = NoteItem(optionCell(row, 4), value);
    }
    named.emplace(row, value);
  }
  // A row of no axis (a switch) gives its cell.
  for (const int row : blamed) {
    if (row < 0 || named.count(row)) continue;
    const QString cell = optionCell(row, 1).trimmed();
    named.emplace(row, IsWholeNumber(cell) ? NoteItem(optionCell(row, 4), cell) : cell);
  }
  QStringList parts;
  for (const auto& [row, value] : named) parts << optionCell(row, 0).trimmed() + QLatin1Char(' ') + value;
  return parts.join(QStringLiteral("、"));
}

}  // namespace korvane
