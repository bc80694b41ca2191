#include "calc/common/refused_pile.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>

#include "calc/common/number_text.h"

namespace korvane {

std::vector<std::uint32_t> FirstFailingPile(const std::vector<std::uint32_t>& found, int results, const PileWalk& walk,
                                            const PileEvaluation& evaluate) {
  std::vector<std::uint32_t> first = found;
  std::vector<double> out(std::size_t(std::max(results, 1)), 0.0);
  walk([&](const std::uint32_t* pile) {
    if (std::equal(found.begin(), found.end(), pile)) return false;
    if (evaluate(pile, out.data()) &&
        std::all_of(out.begin(), out.begin() + results, [](double v) { return std::isfinite(v); })) {
      return true;
    }
    first.assign(pile, pile + found.size());
    return false;
  });
  return first;
}

QString SweepAxis::rowText(int i) const {
  QString text = (i < rowTexts.size() ? rowTexts[i] : inputTexts.value(i)).trimmed();
  if (text.isEmpty() && i >= 0 && i < size()) {
    // A multiple is written as its row writes it: the row's decimals, one at least ("1.0d").
    const double v = values[std::size_t(i)];
    text = unit.isEmpty() ? ShortestNumberText(v)
                          : SweptText(v, SweptDecimals(values, 1)).replace(QLatin1Char('.'), DecimalPoint());
  }
  if (!unit.isEmpty() && !text.endsWith(unit)) text += unit;
  return text;
}

void GivenByRows(std::vector<SweepAxis>& axes, int first, int last) {
  for (int a = first; a <= last && a < int(axes.size()); ++a) axes[std::size_t(a)].row = a;
}

QString RefusedPileName(const std::vector<SweepAxis>& axes, const std::vector<std::uint32_t>& pile,
                        const std::vector<bool>& read, int blamedRow,
                        const std::function<QString(int row, int column)>& optionCell) {
  // Each row once, in the grid's order, with the value of its first axis the pile reads.
  std::map<int, QString> named;
  for (std::size_t a = 0; a < axes.size() && a < pile.size(); ++a) {
    const int row = axes[a].row;
    if (row < 0 || named.count(row) || !(read[a] || row == blamedRow)) continue;
    named.emplace(row, axes[a].rowText(int(pile[a])));
  }
  // A row of no axis (a switch) gives its cell.
  if (blamedRow >= 0 && !named.count(blamedRow)) named.emplace(blamedRow, optionCell(blamedRow, 1).trimmed());
  QStringList parts;
  for (const auto& [row, value] : named) parts << optionCell(row, 0).trimmed() + QLatin1Char(' ') + value;
  return parts.join(QStringLiteral("、"));
}

}  // namespace korvane
