#pragma once

// How a sweep refused before its first row names the pile it stopped at.

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "calc/common/sweep.h"

namespace korvane {

// Runs `visit` on each pile in the sweep's order until it returns false.
using PileWalk = std::function<void(const std::function<bool(const std::uint32_t*)>&)>;
// Computes a pile into `results`; false where it is refused.
using PileEvaluation = std::function<bool(const std::uint32_t*, double*)>;

// A pile of a sweep and its place in the sweep's order, from 1 (0: not met).
struct PlacedPile {
  std::vector<std::uint32_t> pile;
  qint64 place = 0;
};

// The first pile the sweep would stop at: a pile the trial found failing may
// lie past others that fail too (d 2500 where 2000 already fails). Walks the
// piles before `found` (which fails) as the sweep does, no further; a pile
// fails where it is refused or a result is not finite.
PlacedPile FirstFailingPile(const std::vector<std::uint32_t>& found, int results, const PileWalk& walk,
                            const PileEvaluation& evaluate);

// The most decimals a row's minimum, maximum and step cells are written with.
int RowDecimals(int row, const std::function<QString(int row, int column)>& optionCell);

// The words that name a refused pile before its reason: every options row
// whose axis the pile reads (`read[a]`: a row of several values whose value
// this pile's kind uses) and the rows the refusal is put down to (`blamed`:
// a row changed since that mends it, the row of the input it turns red), in
// the grid's order, each as the grid names it with the pile's
// value as the row writes it: "桩身截面类型 椭圆桩、桩身直径 d(mm) 1000.4、
// 椭圆直段长度 c(mm) 2000.9". A row of no axis (a switch) gives its cell.
// Empty where no row is named: the reason says it alone.
// A row of codes is named by its item: `itemText(axis)` where it gives one
// (an item that depends on the pile's other values), else the item of the
// row's note ("完整1/较完整2/较破碎3").
QString RefusedPileName(const std::vector<SweepAxis>& axes, const std::vector<std::uint32_t>& pile,
                        const std::vector<bool>& read, const std::vector<int>& blamed,
                        const std::function<QString(int row, int column)>& optionCell,
                        const std::function<QString(std::size_t axis)>& itemText = {});

}  // namespace korvane
