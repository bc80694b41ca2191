#pragma once

// A sweep whose loops nest in one fixed order, where some loops run only under
// certain values of outer ones: the sizes of the section kind being swept, the
// class or the index of the integrity basis chosen. A loop that does not run
// holds index 0.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "calc/common/sweep.h"

namespace korvane {

struct SweepLoop {
  int axis = 0;
  // Whether the loop runs under the indices of the loops outside it (empty:
  // always). It may read only outer axes.
  std::function<bool(const std::uint32_t* idx)> runs = {};
  // Loops inside read this loop's value in `runs`: it is counted value by value.
  bool branches = false;
  // The indices [first, end) the loop runs under the outer indices (empty: all
  // its values); clamped to the axis. May read only outer axes; `count` walks
  // the loops it reads, so mark those `branches`.
  std::function<std::pair<std::uint32_t, std::uint32_t>(const std::uint32_t* idx)> span = {};
};

// A `runs` test: the loop runs while `axis` holds one of `values` (whole
// numbers, such as section kinds or basis codes).
std::function<bool(const std::uint32_t*)> WhenValue(const std::vector<SweepAxis>* axes, int axis,
                                                   std::vector<int> values);

class SweepTree {
 public:
  SweepTree(const std::vector<SweepAxis>* axes, std::vector<SweepLoop> loops);

  // The number of combinations, worked out without visiting them (only the
  // branching loops are walked). A double: a refused sweep may be huge.
  // `sizes`, when given, holds each axis's count in place of its values
  // (counted from a row's bounds before it is built); branching axes are
  // read from their values all the same.
  double count(const std::vector<double>* sizes = nullptr) const;
  // Which axes some combination loops over (an axis no swept branch runs
  // needs only one value).
  std::vector<bool> axesThatRun() const;
  // Which axes the combination `idx` takes a value of: those whose loop runs
  // under its outer values, and those no loop runs (held for the whole sweep).
  std::vector<bool> axesTakenBy(const std::uint32_t* idx) const;
  // Visits every combination, the first loop outermost; `visit` returns false
  // to stop, and then so does this.
  bool visit(const std::function<bool(const std::uint32_t*)>& visit) const;
  // Brings `idx` to the combination the sweep visits that keeps its values
  // wherever a loop runs over them: an axis no loop runs under the outer
  // values holds index 0, one that runs over part of its values is moved
  // into that part. False when the sweep visits no such combination.
  bool settle(std::uint32_t* idx) const;
  // The axes whose value decides which inner loops run (a section kind, a basis).
  std::vector<int> branchingAxes() const;

 private:
  double countFrom(std::size_t level, std::uint32_t* idx, const std::vector<double>* sizes,
                   std::vector<bool>* running) const;
  bool visitFrom(std::size_t level, std::uint32_t* idx, const std::function<bool(const std::uint32_t*)>& visit) const;

  const std::vector<SweepAxis>* axes_;
  std::vector<SweepLoop> loops_;
  std::vector<bool> looped_;  // by axis: some loop runs it
};

}  // namespace korvane
