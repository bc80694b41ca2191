#include "calc/common/refused_pile.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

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

QString RefusedPileName(const std::vector<SweepAxis>& axes, const std::vector<std::uint32_t>& pile,
                        const std::vector<bool>& mends, const std::vector<int>& axisRows, int blamedRow,
                        const std::function<QString(int row, int column)>& optionCell) {
  struct Named {
    int row;
    QString value;
    bool mends, several;
  };
  std::vector<Named> named;
  for (std::size_t a = 0; a < axes.size() && a < pile.size(); ++a) {
    const int row = axisRows[a];
    if (row < 0 || !(mends[a] || row == blamedRow)) continue;
    const SweepAxis& axis = axes[a];
    const QString text = axis.inputTexts.value(int(pile[a])).trimmed();
    const QString value = text.isEmpty() ? ShortestNumberText(axis.values[pile[a]]) : text;
    const auto at = std::find_if(named.begin(), named.end(), [row](const Named& x) { return x.row == row; });
    if (at == named.end()) {
      named.push_back({row, value, bool(mends[a]), axis.size() > 1});
      continue;
    }
    // A row of several axes gives the value of the first that mends.
    if (mends[a] && !at->mends) at->value = value;
    at->mends = at->mends || mends[a];
    at->several = at->several || axis.size() > 1;
  }
  if (blamedRow >= 0 && std::none_of(named.begin(), named.end(), [blamedRow](const Named& x) { return x.row == blamedRow; })) {
    named.push_back({blamedRow, optionCell(blamedRow, 1).trimmed(), false, false});
  }
  if (std::none_of(named.begin(), named.end(), [blamedRow](const Named& x) { return x.mends || (x.row == blamedRow && x.several); })) {
    return {};
  }
  QStringList parts;
  for (const Named& x : named) parts << optionCell(x.row, 0).trimmed() + QLatin1Char(' ') + x.value;
  return parts.join(QStringLiteral("、"));
}

}  // namespace korvane
