#include "calc/common/widest_rows.h"

#include <algorithm>

#include "calc/common/units.h"

namespace korvane {

std::vector<int> RowsOfWidestTexts(const ResultStore& store, const std::vector<SweepAxis>& axes,
                                   const std::vector<std::uint32_t>& shown) {
  std::vector<int> out;
  const int count = int(shown.size());
  if (count == 0) return out;
  const int axisCount = std::min(store.axisCount(), int(axes.size()));
  const int resultCount = store.resultCount();
  // One walk notes the first row of each axis value and each result's
  // extremes; an axis's rows are then picked from its values alone.
  std::vector<std::vector<int>> first(static_cast<std::size_t>(axisCount));
  std::vector<int*> firstOf(static_cast<std::size_t>(axisCount));
  std::vector<std::uint32_t> sizeOf(static_cast<std::size_t>(axisCount));
  for (int a = 0; a < axisCount; ++a) {
    first[std::size_t(a)].assign(std::size_t(axes[std::size_t(a)].size()), -1);
    firstOf[std::size_t(a)] = first[std::size_t(a)].data();
    sizeOf[std::size_t(a)] = std::uint32_t(first[std::size_t(a)].size());
  }
  const double* res0 = store.results(shown[0]);
  std::vector<double> low(res0, res0 + resultCount), high(res0, res0 + resultCount);
  std::vector<int> least(std::size_t(resultCount), 0), greatest(std::size_t(resultCount), 0);  // rows
  for (int r = 0; r < count; ++r) {
    const std::uint32_t* idx = store.indices(shown[std::size_t(r)]);
    for (int a = 0; a < axisCount; ++a) {
      const std::uint32_t i = idx[a];
      if (i < sizeOf[std::size_t(a)] && firstOf[std::size_t(a)][i] < 0) firstOf[std::size_t(a)][i] = r;
    }
    const double* res = store.results(shown[std::size_t(r)]);
    for (int k = 0; k < resultCount; ++k) {
      const double v = res[k];
      if (v < low[std::size_t(k)]) low[std::size_t(k)] = v, least[std::size_t(k)] = r;
      if (v > high[std::size_t(k)]) high[std::size_t(k)] = v, greatest[std::size_t(k)] = r;
    }
  }
  out.push_back(0);
  out.push_back(count - 1);
  for (int a = 0; a < axisCount; ++a) {
    // Of the values shown, the first row of the widest text and of the least
    // and greatest value.
    const SweepAxis& axis = axes[std::size_t(a)];
    const std::vector<int>& f = first[std::size_t(a)];
    int widest = -1, width = -1;  // a row, the width of its text
    int lowest = -1, highest = -1;  // values
    // Value i before value j: less (or more), or equal and shown first.
    auto before = [&](int i, int j, bool less) {
      const double vi = axis.values[std::size_t(i)], vj = axis.values[std::size_t(j)];
      return (less ? vi < vj : vi > vj) || (vi == vj && f[std::size_t(i)] < f[std::size_t(j)]);
    };
    for (int i = 0; i < int(f.size()); ++i) {
      const int row = f[std::size_t(i)];
      if (row < 0) continue;
      const int w = i < axis.inputTexts.size() ? axis.inputTexts.displayWidth(i) : 0;
      if (w > width || (w == width && row < widest)) width = w, widest = row;
      if (lowest < 0 || before(i, lowest, true)) lowest = i;
      if (highest < 0 || before(i, highest, false)) highest = i;
    }
    if (widest >= 0) out.insert(out.end(), {widest, f[std::size_t(lowest)], f[std::size_t(highest)]});
  }
  out.insert(out.end(), least.begin(), least.end());
  out.insert(out.end(), greatest.begin(), greatest.end());
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace korvane
