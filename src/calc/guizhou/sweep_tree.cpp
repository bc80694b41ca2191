/*
 * Counts and walks the combinations of one branch of a sweep whose loop list may hold a slot that
 * depends on the basis value. VisitBranch recurses through the list with one shared index array;
 * CountBranch gets the number by arithmetic, so both must read kByBasis alike.
 */
#include "calc/guizhou/sweep_tree.h"

#include "calc/common/units.h"

namespace korvane::guizhou {

namespace {

bool visitFrom(const std::vector<SweepAxis>& axes, const std::vector<int>& loops, std::size_t level,
               const BasisAxes& basis, std::uint32_t* idx, const std::function<bool(const std::uint32_t*)>& visit) {
  if (level == loops.size()) return visit(idx);
  int axis = loops[level];
  // The basis axis must stand earlier in `loops`, as its current index decides here.
  if (axis == kByBasis) {
    axis = axes[std::size_t(basis.basis)].values[idx[basis.basis]] == 2 ? basis.kv : basis.integrityClass;
  }
  const auto n = std::uint32_t(axes[std::size_t(axis)].size());
  for (std::uint32_t i = 0; i < n; ++i) {
    idx[axis] = i;
    if (!visitFrom(axes, loops, level + 1, basis, idx, visit)) return false;
  }
  // Once the basis turns to the other axis, this one must read index 0.
  idx[axis] = 0;
  return true;
}

}  // namespace

qint64 CountBranch(const std::vector<SweepAxis>& axes, const std::vector<int>& loops, const BasisAxes& basis) {
  double n = 1;  // a double cannot overflow before the limit check reads it
  for (int axis : loops) {
    if (axis == kByBasis) continue;
    if (axis == basis.basis) {
      // Basis rows add up: values {1, 2} with 5 classes and 3 Kv values give 5 + 3 = 8.
      double integrity = 0;
      for (double b : axes[std::size_t(axis)].values) {
        integrity += axes[std::size_t(b == 2 ? basis.kv : basis.integrityClass)].size();
      }
      n *= integrity;
    } else {
      n *= axes[std::size_t(axis)].size();
    }
  }
  return n > 1e15 ? qint64(1e15) : qint64(n);
}

bool VisitBranch(const std::vector<SweepAxis>& axes, const std::vector<int>& loops, const BasisAxes& basis,
                 std::uint32_t* indices, const std::function<bool(const std::uint32_t*)>& visit) {
  return visitFrom(axes, loops, 0, basis, indices, visit);
}

QString PadHeaderMarksWide(const QString& header) {
  // By the padder's count each mark is one column short, so one mark lowers the target to 7.
  const int marks = int(header.count(QChar(0x25B2)) + header.count(QChar(0x25BC)));
  return PadLeftToWidth(header, QStringLiteral(" "), 8 - marks);
}

}  // namespace korvane::guizhou
