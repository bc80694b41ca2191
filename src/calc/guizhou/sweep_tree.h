#pragma once

// The sweep tree of this code's windows: each section kind loops over its own
// axes, and the integrity loops over classes or Kv values by the basis row.

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "calc/common/sweep.h"

namespace korvane::guizhou {

// In a branch's loop list, the place where the class or the Kv axis loops,
// chosen by the value (1 class, 2 Kv) of the basis axis looped before it.
constexpr int kByBasis = -1;
struct BasisAxes {
  int basis, integrityClass, kv;
};

// Combinations of one branch.
qint64 CountBranch(const std::vector<SweepAxis>& axes, const std::vector<int>& loops, const BasisAxes& basis);
// Visits them, the last loop innermost; axes the branch does not loop stay at
// index 0. False when `visit` stopped it.
bool VisitBranch(const std::vector<SweepAxis>& axes, const std::vector<int>& loops, const BasisAxes& basis,
                 std::uint32_t* indices, const std::function<bool(const std::uint32_t*)>& visit);

// A result-grid header left-padded to 8 columns, ideographs and the sort
// marks ▲ ▼ counting two.
QString PadHeaderMarksWide(const QString& header);

}  // namespace korvane::guizhou
