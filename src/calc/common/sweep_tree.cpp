/*
 * Walks nested sweep loops over the axes' value indices, where an outer loop's index can decide
 * whether an inner loop runs and which span it covers. Counting, visiting and settling handle the
 * loops in the same order and share one index array, in which an axis not running stays at 0.
 * Counting multiplies where it can, while visiting reaches each combination in turn.
 */
#include "calc/common/sweep_tree.h"

#include <algorithm>

namespace korvane {

namespace {
// Half-open range of indices, cut so that first ≤ end ≤ size and the unsigned end − first cannot
// wrap: a span of 7 to 9 on 5 values becomes 5 to 5, which is empty.
std::pair<std::uint32_t, std::uint32_t> SpanOf(const SweepLoop& loop, std::uint32_t size, const std::uint32_t* idx) {
  if (!loop.span) return {0, size};
  auto [first, end] = loop.span(idx);
  end = std::min(end, size);
  return {std::min(first, end), end};
}
}  // namespace

// The test reads `axes` through the pointer at each call, so the vector must outlive it.
std::function<bool(const std::uint32_t*)> WhenValue(const std::vector<SweepAxis>* axes, int axis,
                                                   std::vector<int> values) {
  return [axes, axis, values = std::move(values)](const std::uint32_t* idx) {
    const int v = int((*axes)[std::size_t(axis)].values[idx[axis]]);
    return std::find(values.begin(), values.end(), v) != values.end();
  };
}

SweepTree::SweepTree(const std::vector<SweepAxis>* axes, std::vector<SweepLoop> loops)
    : axes_(axes), loops_(std::move(loops)), looped_(axes->size(), false) {
  for (const SweepLoop& loop : loops_) looped_[std::size_t(loop.axis)] = true;
}

double SweepTree::count(const std::vector<double>* sizes) const {
  std::vector<std::uint32_t> idx(axes_->size(), 0);
  return countFrom(0, idx.data(), sizes, nullptr);
}

std::vector<bool> SweepTree::axesThatRun() const {
  std::vector<std::uint32_t> idx(axes_->size(), 0);
  std::vector<bool> running(axes_->size(), false);
  countFrom(0, idx.data(), nullptr, &running);
  return running;
}

// An axis without a loop counts as taken.
std::vector<bool> SweepTree::axesTakenBy(const std::uint32_t* idx) const {
  std::vector<bool> taken(looped_.size());
  for (std::size_t a = 0; a < looped_.size(); ++a) taken[a] = !looped_[a];
  for (const SweepLoop& loop : loops_) {
    if (!loop.runs || loop.runs(idx)) taken[std::size_t(loop.axis)] = true;
  }
  return taken;
}

double SweepTree::countFrom(std::size_t level, std::uint32_t* idx, const std::vector<double>* sizes,
                            std::vector<bool>* running) const {
  if (level == loops_.size()) return 1;
  const SweepLoop& loop = loops_[level];
  idx[loop.axis] = 0;
  if (loop.runs && !loop.runs(idx)) return countFrom(level + 1, idx, sizes, running);
  if (running) (*running)[std::size_t(loop.axis)] = true;
  const auto size = std::uint32_t((*axes_)[std::size_t(loop.axis)].size());
  const auto [first, end] = SpanOf(loop, size, idx);
  if (!loop.branches) {
    // The loops below are counted once, with this index at 0, so their tests and spans must not
    // depend on it. `sizes` replaces the axis length only where there is no span.
    const double n = loop.span ? double(end - first) : sizes ? (*sizes)[std::size_t(loop.axis)] : double(size);
    return n * countFrom(level + 1, idx, sizes, running);
  }
  double total = 0;
  for (std::uint32_t i = first; i < end; ++i) {
    idx[loop.axis] = i;
    total += countFrom(level + 1, idx, sizes, running);
  }
  // Back to 0, so that loops between this one and an outer one are not tested against a leftover
  // index on the outer loop's next turn.
  idx[loop.axis] = 0;
  return total;
}

bool SweepTree::visit(const std::function<bool(const std::uint32_t*)>& visit) const {
  std::vector<std::uint32_t> idx(axes_->size(), 0);
  return visitFrom(0, idx.data(), visit);
}

// Goes outermost first, as later tests and spans read the indices already settled. An index of 9
// in a span of 2 to 5 becomes 4; an empty span gives false with `idx` partly changed.
bool SweepTree::settle(std::uint32_t* idx) const {
  for (std::size_t a = 0; a < looped_.size(); ++a) {
    if (!looped_[a]) idx[a] = 0;
  }
  for (const SweepLoop& loop : loops_) {
    std::uint32_t& i = idx[loop.axis];
    const std::uint32_t own = i;
    i = 0;  // as the walk tests a loop: its own index not yet set
    if (loop.runs && !loop.runs(idx)) continue;
    const auto [first, end] = SpanOf(loop, std::uint32_t((*axes_)[std::size_t(loop.axis)].size()), idx);
    if (first >= end) return false;
    i = std::clamp(own, first, end - 1);
  }
  return true;
}

std::vector<int> SweepTree::branchingAxes() const {
  std::vector<int> out;
  for (const SweepLoop& loop : loops_) {
    if (loop.branches) out.push_back(loop.axis);
  }
  return out;
}

bool SweepTree::visitFrom(std::size_t level, std::uint32_t* idx,
                          const std::function<bool(const std::uint32_t*)>& visit) const {
  if (level == loops_.size()) return visit(idx);
  const SweepLoop& loop = loops_[level];
  idx[loop.axis] = 0;
  if (loop.runs && !loop.runs(idx)) return visitFrom(level + 1, idx, visit);
  const auto size = std::uint32_t((*axes_)[std::size_t(loop.axis)].size());
  const auto [first, end] = SpanOf(loop, size, idx);
  for (std::uint32_t i = first; i < end; ++i) {
    idx[loop.axis] = i;
    // A false from the visitor ends the whole walk.
    if (!visitFrom(level + 1, idx, visit)) return false;
  }
  idx[loop.axis] = 0;
  return true;
}

}  // namespace korvane
