// The DBJ 52/T088-2018 windows at full size: about a million combinations
// swept, then sorted, filtered and saved, and one calculation of the engine.

#include <benchmark/benchmark.h>

#include <QTableWidget>

#include "calc/common/result_model.h"
#include "calc/guizhou/formula_one_window.h"
#include "calc/guizhou/formula_three_window.h"
#include "calc/guizhou/formula_two_window.h"
#include "calc/guizhou/socket_pile.h"
#include "platform/dialogs.h"
#include "window_bench.h"

using namespace korvane;

namespace {

// Builds each formula's window with its optimisation grid filled and opened for a sweep, then
// passes it to the shared helpers that time the sweep or the sort, filter and save. The row lists
// are sparse: a grid row that is not named keeps what the window put there, and each named row
// needs three cells (first, last, step) and existing grid items. The engine benchmark goes round
// the windows and calls the calculation directly. The registrations stand together at the end and
// set the order of the runs.
template <class W>
std::unique_ptr<W> windowWith(const std::vector<std::pair<int, QStringList>>& rows) {
  auto w = std::make_unique<W>();
  auto* grid = w->template findChild<QTableWidget*>(QStringLiteral("Grid1_Youhuaxuanxiang"));
  for (const auto& [row, cells] : rows) {
    for (int c = 0; c < 3; ++c) grid->item(row, c + 1)->setText(cells[c]);
  }
  w->cbt_YouHuaClick();
  return w;
}

// Circles d 1000-2000 step 10, hr 1.0d-5.0d step 0.5d, frk 5-60 step 10,
// classes 1-3 and Kv 0.35-0.95 step 0.1, C25-C60, methods 1-2: 1 018 080 rows.
std::unique_ptr<TKRV_FRM_GZZJ1> formulaOne() {
  // The row count is 101 diameters × 9 depths × 7 strengths × 10 integrity values (3 classes and 7
  // Kv) × 8 concrete grades × 2 methods. Steps of 10 from 5 reach only 55, which makes six
  // strengths; the seventh is the end value 60 itself.
  return windowWith<TKRV_FRM_GZZJ1>({{0, {"1", "1", "1"}},
                                     {1, {"1000", "2000", "10"}},
                                     {6, {"1.0d", "5.0d", "0.5d"}},
                                     {7, {"5", "60", "10"}},
                                     {8, {"1", "2", "1"}},
                                     {9, {"1", "3", "1"}},
                                     {10, {"0.35", "0.95", "0.1"}},
                                     {11, {"C25", "C60", "5"}},
                                     {12, {"1", "2", "1"}}});
}

// Ellipses d 1000-2000 and c 500-1500 step 100, methods A-H, the same depths,
// strengths and integrity, C25, methods 1-2: 1 219 680 rows.
std::unique_ptr<TKRV_FRM_GZZJ3> formulaThree() {
  // Here 11 × 11 sizes × 9 depths × 7 strengths × 10 integrity values × 2 methods × 8 methods A-H
  // make the total. Equal ends in row 11 hold the concrete to one grade; all eight grades would
  // multiply the rows by eight.
  return windowWith<TKRV_FRM_GZZJ3>({{0, {"2", "2", "1"}},
                                     {1, {"1000", "2000", "100"}},
                                     {2, {"500", "1500", "100"}},
                                     {6, {"1.0d", "5.0d", "0.5d"}},
                                     {7, {"5", "60", "10"}},
                                     {8, {"1", "2", "1"}},
                                     {9, {"1", "3", "1"}},
                                     {10, {"0.35", "0.95", "0.1"}},
                                     {11, {"C25", "C25", "5"}},
                                     {12, {"1", "2", "1"}},
                                     {13, {"1", "8", "1"}}});
}

void BM_SocketPileEngine(benchmark::State& state) {
  guizhou::SocketPileInput in;
  in.d = 1200;
  in.depth = SocketDepth{2.5, DepthForm::MultipleOfD};
  in.integrity = {true, guizhou::Integrity::FracturedByKv, 0.45};
  in.frk = 22;
  for (auto _ : state) {
    // The strength alternates between 23 and 22, so that each pass has a changed input, while
    // DoNotOptimize keeps the unused result from being optimised away.
    in.frk = in.frk == 22 ? 23 : 22;
    benchmark::DoNotOptimize(guizhou::ComputeSocketPile(in));
  }
}
BENCHMARK(BM_SocketPileEngine);

void BM_FormulaOneSweep(benchmark::State& state) {
  // The temporary window lives until this whole statement ends, so the reference stays valid
  // throughout the measurement.
  korvane::bench::TimeSweep(state, *formulaOne());
}

void BM_FormulaOneSortFilterSave(benchmark::State& state) {
  korvane::bench::SortFilterOrSave(state, *formulaOne(), 4, -1, 5);
}

void BM_FormulaThreeSweep(benchmark::State& state) {
  korvane::bench::TimeSweep(state, *formulaThree());
}

void BM_FormulaThreeSortFilterSave(benchmark::State& state) {
  korvane::bench::SortFilterOrSave(state, *formulaThree(), 4, -1, 5);
}

// Circles d 1000-2000 step 2, lr 1.0d-3.0d step 0.5d, frk 10-60 step 2.5,
// both weathering grades, classes 1-3 and Kv 0.4-1.0 step 0.1: 1 052 100 rows.
std::unique_ptr<TKRV_FRM_GZZJ2> formulaTwo() {
  // Classes and Kv sit in rows 10 and 11 here, one lower than in the other two windows, so row
  // lists cannot be copied between them. The count is 501 × 5 × 21 × 2 × 10, the last factor being
  // 3 classes and 7 Kv values.
  return windowWith<TKRV_FRM_GZZJ2>({{0, {"1", "1", "1"}},
                                     {1, {"1000", "2000", "2"}},
                                     {6, {"1.0d", "3.0d", "0.5d"}},
                                     {7, {"10", "60", "2.5"}},
                                     {8, {"1", "2", "1"}},
                                     {9, {"1", "2", "1"}},
                                     {10, {"1", "3", "1"}},
                                     {11, {"0.4", "1.0", "0.1"}}});
}

void BM_FormulaTwoSweep(benchmark::State& state) {
  korvane::bench::TimeSweep(state, *formulaTwo());
}

void BM_FormulaTwoSortFilterSave(benchmark::State& state) {
  // This window sorts on column 2, where formulas one and three use column 4.
  korvane::bench::SortFilterOrSave(state, *formulaTwo(), 2, -1, 4);
}

}  // namespace

// Registered outside the unnamed namespace, whose functions are still visible in this source file.
// One iteration is fixed because a single pass already covers about a million rows.
BENCHMARK(BM_FormulaTwoSweep)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FormulaTwoSortFilterSave)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FormulaThreeSweep)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FormulaThreeSortFilterSave)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FormulaOneSweep)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FormulaOneSortFilterSave)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);
