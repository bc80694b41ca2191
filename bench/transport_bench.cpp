// The transport windows' sweeps at full size, with sort, filter and the
// result file of the largest grid.

#include <benchmark/benchmark.h>

#include <QTableWidget>
#include <memory>

#include "calc/common/result_model.h"
#include "calc/transport/highway_window.h"
#include "calc/transport/port_window.h"
#include "calc/transport/railway_window.h"
#include "platform/dialogs.h"

namespace {

// Each entry of `cells` is {options row, start, end, step}. The row index is text too, so that one
// array type can hold all four, and toInt turns a text that is not a number into 0, which would
// overwrite row 0. Rows without an entry are left as the window set them. The items in columns 1
// to 3 must already exist, because item() gives null for an empty cell and the result is used
// unchecked.
template <class W>
std::unique_ptr<W> windowWith(const std::vector<std::array<const char*, 4>>& cells) {
  auto w = std::make_unique<W>();
  // The `template` keyword is required because the type of `w` depends on W; without it the `<`
  // would parse as less-than.
  auto* grid = w->template findChild<QTableWidget*>(QStringLiteral("Grid1_Youhuaxuanxiang"));
  for (const auto& [row, lo, hi, step] : cells) {
    const int r = QString::fromLatin1(row).toInt();
    grid->item(r, 1)->setText(QString::fromLatin1(lo));
    grid->item(r, 2)->setText(QString::fromLatin1(hi));
    grid->item(r, 3)->setText(QString::fromLatin1(step));
  }
  w->cbt_YouHuaClick();
  return w;
}

// d 1000-2000 step 1, hr 1.0d-5.0d step 0.1d, frk 5-60 step 2.5: 943,943 piles.
std::unique_ptr<TKRV_FRM_GKZJ1> bigPort() {
  // The count is the product of the three rows, ends included: 1001 diameters × 41 depths × 23
  // strengths = 943,943.
  return windowWith<TKRV_FRM_GKZJ1>({{"0", "1000", "2000", "1"}, {"1", "1.0d", "5.0d", "0.1d"}, {"2", "5", "60", "2.5"}});
}

// Circles d 1000-2000 step 1, depth 1.0d-5.0d step 0.5d, R 5-60 step 2, both
// processes, conditions 1-3: 841,841 piles.
std::unique_ptr<TKRV_FRM_TQJC1> bigRailway() {
  // Rows 2 to 5 get no entry here, so whatever the window holds in them stays.
  return windowWith<TKRV_FRM_TQJC1>({{"0", "1", "1", "1"},
                                     {"1", "1000", "2000", "1"},
                                     {"6", "1.0d", "5.0d", "0.5d"},
                                     {"7", "5", "60", "2"},
                                     {"8", "1", "2", "1"},
                                     {"9", "1", "3", "1"}});
}

// Circles d 1000-2000 step 2, socket 1.0d-3.0d step 0.5d, frk 5-60 step 4, both
// weathering grades, classes 1-5 and Kv 0.2-1.0 step 0.1: 1,052,100 piles.
std::unique_ptr<TKRV_FRM_GQJC1> bigHighway() {
  return windowWith<TKRV_FRM_GQJC1>({{"0", "1", "1", "1"},
                                     {"1", "1000", "2000", "2"},
                                     {"6", "1.0d", "3.0d", "0.5d"},
                                     {"7", "5", "60", "4"},
                                     {"8", "1", "2", "1"},
                                     {"9", "1", "2", "1"},
                                     {"10", "1", "5", "1"},
                                     {"11", "0.2", "1.0", "0.1"}});
}

// The window is built before the loop, so only the sweep click is timed. W is deduced from the
// builder's return type.
template <class W>
void sweep(benchmark::State& state, std::unique_ptr<W> (*make)()) {
  auto w = make();
  for (auto _ : state) w->cbt_YHcomputeClick();
  state.counters["rows"] = double(w->resultModel()->rowCount());
  // The rate flag multiplies the row count by the iterations and divides by the measured time, and
  // kInvert turns rows per second into seconds per row. 943,943 rows in 0.5 s give about 5.3e-7,
  // which the console prints with an SI prefix as roughly 530n.
  state.counters["ns_per_row"] = benchmark::Counter(double(w->resultModel()->rowCount()),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

// 0: sort on the capacity (first click ascending, then reversals), 1: filter, 2: result file.
template <class W>
void sortFilterSave(benchmark::State& state, std::unique_ptr<W> (*make)(), int capacityColumn) {
  auto w = make();
  // The rows must exist before the loop; this sweep is left out of the timing, although it runs
  // again for every argument.
  w->cbt_YHcomputeClick();
  platform::ScriptedDialogs dialogs;
  for (auto _ : state) {
    switch (state.range(0)) {
      case 0: w->gridHeaderClick(w->resultModel(), capacityColumn); break;
      case 1: w->cbt_YHsaixuanClick(); break;
      case 2:
        // Queued anew in each iteration and before the click, so that every save has its own
        // answer waiting.
        dialogs.queueAnswer(platform::Answer::Yes);
        w->cbt_YHsaveClick();
        break;
    }
  }
}

void BM_PortSweep(benchmark::State& s) { sweep(s, &bigPort); }
void BM_RailwaySweep(benchmark::State& s) { sweep(s, &bigRailway); }
void BM_HighwaySweep(benchmark::State& s) { sweep(s, &bigHighway); }
void BM_HighwaySortFilterSave(benchmark::State& s) { sortFilterSave(s, &bigHighway, 4); }
void BM_PortSortFilterSave(benchmark::State& s) { sortFilterSave(s, &bigPort, 2); }
void BM_RailwaySortFilterSave(benchmark::State& s) { sortFilterSave(s, &bigRailway, 4); }

BENCHMARK(BM_PortSweep)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RailwaySweep)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HighwaySweep)->Unit(benchmark::kMillisecond)->Iterations(1);
// Each Arg is a separate run that reaches the switch as state.range(0). For 0 the figure is the
// mean of three clicks on one column.
BENCHMARK(BM_HighwaySortFilterSave)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PortSortFilterSave)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RailwaySortFilterSave)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
