// The Chongqing 2024 standard window's optimisation at full size: round piles,
// d 1000-2000 step 10, hr 1.0d-5.0d step 0.5d, frk 5-60 step 2.5, C25-C60,
// integrity 1-3, methods 1-2 (1,003,536 combinations); then sort, filter and
// the result file over all of them, and one calculation through the engine.

#include <benchmark/benchmark.h>

#include <QTableWidget>

#include "calc/chongqing2024/socketed_pile.h"
#include "calc/chongqing2024/socketed_pile_window.h"
#include "calc/common/result_model.h"
#include "platform/dialogs.h"
#include "window_bench.h"

using namespace korvane;

namespace {

// Fills the optimisation grid of one window from this table, then hands that window to the shared
// helpers for the timed sweep and the sort, filter and save runs; a separate benchmark times the
// engine without a window. Each entry is first value, last value and step, and 101 × 9 × 23 × 8 ×
// 3 × 2 gives the 1,003,536 combinations.
const char* kRows[14][3] = {{"1", "1", "1"},         {"1000", "2000", "10"}, {"500", "500", "0"},
                            {"2000", "2000", "0"},   {"1500", "1500", "0"},  {"1000", "1000", "0"},
                            {"1.0d", "5.0d", "0.5d"}, {"1", "1", "1"},        {"1", "3", "1"},
                            {"5", "60", "2.5"},      {"10", "10", "0"},      {"1", "1", "1"},
                            {"C25", "C60", "5"},     {"1", "2", "1"}};

std::unique_ptr<TKRV_FRM_CQZB1> bigWindow() {
  auto w = std::make_unique<TKRV_FRM_CQZB1>();
  auto* grid = w->findChild<QTableWidget*>(QStringLiteral("Grid1_Youhuaxuanxiang"));
  for (int r = 0; r < 14; ++r) {
    // Grid column 0 is left alone, so entry c goes to column c + 1; item() returns null for an
    // absent cell, so the window must already have created these.
    for (int c = 0; c < 3; ++c) grid->item(r, c + 1)->setText(QString::fromLatin1(kRows[r][c]));
  }
  w->cbt_YouHuaClick();
  return w;
}

void BM_Cq2024Engine(benchmark::State& state) {
  cq2024::SocketedPileInput in;
  in.d = 1200;
  in.depth = QStringLiteral("2.5d");
  in.frk = 22;
  in.psiC = 0.7;
  in.method = cq2024::Method::Empirical;
  cq2024::SocketedPileOptions options;
  // Arg 1 skips the report and arg 0 keeps it, so the gap between the two is the report's cost.
  options.skipReport = state.range(0) != 0;
  for (auto _ : state) {
    // Flips before the call, so the first pass runs with 23 and no two passes in a row get the
    // same input.
    in.frk = in.frk == 22 ? 23 : 22;
    benchmark::DoNotOptimize(cq2024::CalculateSocketedPile(in, options));
  }
}
BENCHMARK(BM_Cq2024Engine)->Arg(0)->Arg(1);

void BM_Cq2024Sweep(benchmark::State& state) {
  korvane::bench::TimeSweep(state, *bigWindow());
}
BENCHMARK(BM_Cq2024Sweep)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Cq2024SortFilterSave(benchmark::State& state) {
  korvane::bench::SortFilterOrSave(state, *bigWindow(), 4, -1, 21);
}
BENCHMARK(BM_Cq2024SortFilterSave)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
