#pragma once

// The sweep rows the calculators of this code share: pile diameter, socket
// depth (as multiples of d or in mm), rock strength, concrete grade and
// construction method, read from the options grid as the reference window
// reads them.

#include <QString>
#include <functional>
#include <vector>

#include "calc/common/sweep.h"

namespace korvane::jgj94 {

struct PileSweepRows {
  SweptValues d;
  SweptValues hr;  // multiples of d or mm, by `depthInD`
  bool depthInD = true;
  SweptValues frk;
  std::vector<int> grades;   // 25 … 60
  std::vector<int> methods;  // codes 1 … 3
  int first = 0;             // the options row of d; the others follow it
  std::vector<qint64> counts() const;
};

using OptionCellReader = std::function<QString(int row, int column)>;

// Rows `first` … `first + 4` of the options grid. A negative range throws
// SweepRowError with the row's message; a cell that does not convert throws
// UserFacingError naming it; rows that would give more combinations than a
// sweep may hold throw SweepLimitError before any value is built.
PileSweepRows ReadPileSweepRows(const OptionCellReader& cell, int first = 0);

// Axes d, hr, frk, grade, method: the texts the sweep writes into the inputs
// and the values the calculation reads back from them.
std::vector<SweepAxis> PileSweepAxes(const PileSweepRows& rows);

}  // namespace korvane::jgj94
