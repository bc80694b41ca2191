#pragma once

// What the window benchmarks share: one timed sweep, and sorting, filtering
// or saving the rows a sweep made.

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTableWidget>
#include <algorithm>

#include "calc/common/calculator_window.h"
#include "calc/common/result_model.h"
#include "platform/dialogs.h"

namespace korvane::bench {

// The sweep the window is set up for: its rows and the time per row.
inline void TimeSweep(benchmark::State& state, CalculatorWindow& w) {
  double seconds = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    w.cbt_YHcomputeClick();
    seconds = double(t.nsecsElapsed()) / 1e9;
  }
  const double rows = double(w.resultModel()->rowCount());
  state.counters["rows"] = rows;
  state.counters["us_per_row"] = seconds * 1e6 / std::max(rows, 1.0);
}

// After one sweep, by the benchmark's argument: 0 sorts by `sortColumn`
// (alternating with `otherColumn` when given, so that every click sorts anew),
// 1 filters (options row `filterRow`, when given, set to 0 … 0: no bounds),
// 2 saves the result file.
inline void SortFilterOrSave(benchmark::State& state, CalculatorWindow& w, int sortColumn, int filterRow = -1,
                             int otherColumn = -1) {
  w.cbt_YHcomputeClick();
  platform::ScriptedDialogs dialogs;
  if (filterRow >= 0) {
    auto* grid = w.findChild<QTableWidget*>(QStringLiteral("Grid1_Youhuaxuanxiang"));
    grid->item(filterRow, 1)->setText(QStringLiteral("0"));
    grid->item(filterRow, 2)->setText(QStringLiteral("0"));
  }
  int step = 0;
  for (auto _ : state) {
    switch (state.range(0)) {
      case 0: w.gridHeaderClick(w.resultModel(), otherColumn < 0 || step++ % 2 ? sortColumn : otherColumn); break;
      case 1: w.cbt_YHsaixuanClick(); break;
      case 2:
        dialogs.queueAnswer(platform::Answer::Yes);
        w.cbt_YHsaveClick();
        break;
    }
  }
  state.counters["rows"] = double(w.resultModel()->rowCount());
}

}  // namespace korvane::bench
