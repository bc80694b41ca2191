// A sweep click of the windows as they open (every section kind, the rows as
// declared): small sweeps, where the trial of the rows' ends before the grids
// are touched is the largest share of the click.

#include <benchmark/benchmark.h>

#include "calc/guizhou/formula_one_window.h"
#include "calc/guizhou/formula_three_window.h"
#include "calc/guizhou/formula_two_window.h"
#include "calc/local_foundation/guangdong_window.h"
#include "calc/transport/highway_window.h"
#include "calc/transport/railway_window.h"
#include "friction/single_pile_window.h"
#include "friction/stratum_window.h"
#include "window_bench.h"

using namespace korvane;

namespace {

template <class W>
void BM_DefaultSweep(benchmark::State& state) {
  W w;
  w.cbt_YouHuaClick();
  korvane::bench::TimeSweep(state, w);
}

// The same with the window on screen, where the grids fit their columns to
// the texts they show.
template <class W>
void BM_DefaultSweepShown(benchmark::State& state) {
  W w;
  w.show();
  w.cbt_YouHuaClick();
  korvane::bench::TimeSweep(state, w);
}

}  // namespace

BENCHMARK_TEMPLATE(BM_DefaultSweep, TKRV_FRM_GZZJ1)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_TEMPLATE(BM_DefaultSweep, TKRV_FRM_GZZJ2)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_TEMPLATE(BM_DefaultSweep, TKRV_FRM_GZZJ3)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_TEMPLATE(BM_DefaultSweep, TKRV_FRM_GQJC1)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_TEMPLATE(BM_DefaultSweep, TKRV_FRM_GDJC1)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_TEMPLATE(BM_DefaultSweep, TKRV_FRM_TQJC1)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_TEMPLATE(BM_DefaultSweep, TKRV_FRM_FMZL1)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_TEMPLATE(BM_DefaultSweep, TKRV_FRM_FMZL2)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_TEMPLATE(BM_DefaultSweepShown, TKRV_FRM_GZZJ1)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_TEMPLATE(BM_DefaultSweepShown, TKRV_FRM_TQJC1)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_TEMPLATE(BM_DefaultSweepShown, TKRV_FRM_FMZL1)->Unit(benchmark::kMillisecond)->Iterations(10);
