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
  // Each axis's texts are measured once; a row then looks its width up.
  std::vector<std::vector<int>> widths(static_cast<std::size_t>(axisCount));
  for (int a = 0; a < axisCount; ++a) {
    const SweepAxis& axis = axes[std::size_t(a)];
    auto& w = widths[std::size_t(a)];
    w.resize(std::size_t(axis.size()), 0);
    for (int i = 0; i < axis.size() && i < axis.inputTexts.size(); ++i) w[std::size_t(i)] = DisplayWidth(axis.inputTexts[i]);
  }
  struct Best {
    int widest = 0, least = 0, greatest = 0;  // rows
    int width = -1;
    double low = 0, high = 0;
  };
  std::vector<Best> axisBest(static_cast<std::size_t>(axisCount));
  std::vector<Best> resultBest(static_cast<std::size_t>(resultCount));
  for (int r = 0; r < count; ++r) {
    const std::uint32_t* idx = store.indices(shown[std::size_t(r)]);
    for (int a = 0; a < axisCount; ++a) {
      const auto& w = widths[std::size_t(a)];
      const std::uint32_t i = idx[a];
      if (i >= w.size()) continue;
      const double v = axes[std::size_t(a)].values[i];
      Best& b = axisBest[std::size_t(a)];
      if (w[i] > b.width) {
        if (b.width < 0) b.low = b.high = v;
        b.width = w[i];
        b.widest = r;
      }
      if (v < b.low) b.low = v, b.least = r;
      if (v > b.high) b.high = v, b.greatest = r;
    }
    const double* res = store.results(shown[std::size_t(r)]);
    for (int k = 0; k < resultCount; ++k) {
      Best& b = resultBest[std::size_t(k)];
      const double v = res[k];
      if (r == 0) b.low = b.high = v;
      if (v < b.low) b.low = v, b.least = r;
      if (v > b.high) b.high = v, b.greatest = r;
    }
  }
  out.push_back(0);
  out.push_back(count - 1);
  for (const Best& b : axisBest) out.insert(out.end(), {b.widest, b.least, b.greatest});
  for (const Best& b : resultBest) out.insert(out.end(), {b.least, b.greatest});
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace korvane
