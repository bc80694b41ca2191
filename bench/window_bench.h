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

// After one sweep, by the benchmark's argument: 0 sorts by `sortColumn`,
// 1 filters with options row `filterRow` set to 0 … 0 (no bounds), 2 saves
// the result file.
inline void SortFilterOrSave(benchmark::State& state, CalculatorWindow& w, int sortColumn, int filterRow) {
  w.cbt_YHcomputeClick();
  platform::ScriptedDialogs dialogs;
  auto* grid = w.findChild<QTableWidget*>(QStringLiteral("Grid1_Youhuaxuanxiang"));
  grid->item(filterRow, 1)->setText(QStringLiteral("0"));
  grid->item(filterRow, 2)->setText(QStringLiteral("0"));
  for (auto _ : state) {
    switch (state.range(0)) {
      case 0: w.gridHeaderClick(w.resultModel(), sortColumn); break;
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
