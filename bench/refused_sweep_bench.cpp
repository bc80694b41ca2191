// A sweep refused before its first row against the sweep that reaches the
// same pile: the pile-group window, d from 1000.0002 by 0.0002 with sax =
// say = 1800 mm. Up to 2000 (5,000,000 piles) the 4,000,000th, d 1800, is
// the first refused (a pile needs sax > d); up to 1799.9998 the 3,999,999
// piles before it compute. And a sweep with one row of 10^6 values (d
// 1000.001 to 2000 by 0.001, spacings 2100 mm): most of a long row's cost
// is its value texts. Run each alone: the resident peak is the process's.
// The "At1100" ones move the same rows up by 100 mm (d from 1100.0002 to
// 2100, sax 1900; d from 1100.001 to 2100, spacings 2200), and the "Typed"
// ones start those at a start typed with 17 digits (1100.0002000000001,
// 1100.0010000000001, each read as the double whose shortest text ends in
// …02): most values then have a decimal their double does not give back,
// written only where one is asked for.

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QTableWidget>
#include <sys/resource.h>

#include "calc/common/result_model.h"
#include "friction/group_window.h"
#include "window_bench.h"

using namespace korvane;

namespace {

std::unique_ptr<TKRV_FRM_FMZL3> groupWindow(const char* dMin, const char* dMax, const char* dStep, const char* spacing) {
  auto w = std::make_unique<TKRV_FRM_FMZL3>();
  auto* grid = w->findChild<QTableWidget*>(QStringLiteral("Grid1_Youhuaxuanxiang"));
  grid->item(0, 1)->setText(QStringLiteral("1"));
  const char* rows[6][3] = {{dMin, dMax, dStep},          {spacing, spacing, "0"},       {spacing, spacing, "0"},
                            {"10.00", "10.00", "5.00"}, {"-15.000", "-15.000", "-5.000"}, {"-2.000", "-2.000", "-1.000"}};
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < 3; ++c) grid->item(r + 1, c + 1)->setText(QString::fromLatin1(rows[r][c]));
  }
  w->cbt_YouHuaClick();
  return w;
}

double PeakResidentMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_maxrss) / 1024.0;
}

// Times a sweep (groupWindow's rows) that its first failing pile refuses.
void TimeRefused(benchmark::State& state, const char* dMin, const char* dMax, const char* dStep, const char* spacing) {
  auto w = groupWindow(dMin, dMax, dStep, spacing);
  for (auto _ : state) {
    try {
      w->cbt_YHcomputeClick();
    } catch (...) {
    }
  }
  state.counters["rows"] = double(w->resultModel()->rowCount());
  state.counters["peak_MB"] = PeakResidentMegabytes();
  state.SetLabel(w->findChild<QLabel*>(QStringLiteral("lb_YHxingxi"))->text().left(60).toStdString());
}

// Times a sweep that runs whole.
void TimeWhole(benchmark::State& state, const char* dMin, const char* dMax, const char* dStep, const char* spacing) {
  auto w = groupWindow(dMin, dMax, dStep, spacing);
  korvane::bench::TimeSweep(state, *w);
  state.counters["peak_MB"] = PeakResidentMegabytes();
}

// The refused sweep: no row, the status naming d 1800.
void BM_RefusedAt80Percent(benchmark::State& state) { TimeRefused(state, "1000.0002", "2000", "0.0002", "1800"); }
BENCHMARK(BM_RefusedAt80Percent)->Unit(benchmark::kMillisecond)->Iterations(1);

// The sweep of the piles before it.
void BM_SweepToThatPile(benchmark::State& state) { TimeWhole(state, "1000.0002", "1799.9998", "0.0002", "1800"); }
BENCHMARK(BM_SweepToThatPile)->Unit(benchmark::kMillisecond)->Iterations(1);

// One row of 10^6 values.
void BM_SweepWithAMillionValueRow(benchmark::State& state) { TimeWhole(state, "1000.001", "2000", "0.001", "2100"); }
BENCHMARK(BM_SweepWithAMillionValueRow)->Unit(benchmark::kMillisecond)->Iterations(1);

// The refused sweep of 5·10^6 piles, by 100 mm up: refused at d 1900.
void BM_RefusedAt80PercentAt1100(benchmark::State& state) {
  TimeRefused(state, "1100.0002", "2100", "0.0002", "1900");
}
BENCHMARK(BM_RefusedAt80PercentAt1100)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same, its d row typed with 17 digits: refused at the same pile, d
// 1900.0000000000001.
void BM_RefusedAt80PercentTyped(benchmark::State& state) {
  TimeRefused(state, "1100.0002000000001", "2100", "0.0002", "1900");
}
BENCHMARK(BM_RefusedAt80PercentTyped)->Unit(benchmark::kMillisecond)->Iterations(1);

// The row of 10^6 values by 100 mm up, and typed with 17 digits.
void BM_SweepWithAMillionValueRowAt1100(benchmark::State& state) {
  TimeWhole(state, "1100.001", "2100", "0.001", "2200");
}
BENCHMARK(BM_SweepWithAMillionValueRowAt1100)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SweepWithAMillionValueRowTyped(benchmark::State& state) {
  TimeWhole(state, "1100.0010000000001", "2100", "0.001", "2200");
}
BENCHMARK(BM_SweepWithAMillionValueRowTyped)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
