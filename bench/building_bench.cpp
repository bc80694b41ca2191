// The building-code windows at full size: about a million combinations swept,
// sorted, filtered and saved.

#include <benchmark/benchmark.h>

#include <QTableWidget>
#include <memory>

#include "calc/building/gb50007_window.h"
#include "calc/building/jgj94_94_window.h"
#include "calc/building/jgjt72_window.h"
#include "calc/common/result_model.h"
#include "platform/dialogs.h"
#include "window_bench.h"

namespace {

template <class W>
std::unique_ptr<W> bigWindow(const std::vector<std::array<const char*, 3>>& rows) {
  auto w = std::make_unique<W>();
  auto* grid = w->template findChild<QTableWidget*>(QStringLiteral("Grid1_Youhuaxuanxiang"));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (int c = 0; c < 3; ++c) grid->item(int(r), c + 1)->setText(QString::fromLatin1(rows[r][std::size_t(c)]));
  }
  w->cbt_YouHuaClick();
  return w;
}

// Circles d 1000-2000 step 1; qpa 1000-10000 step 100, frk 5-60 step 1 with
// the three classes and the indices 0.35-1.00 step 0.05: 1001 × 1043 rows.
const std::vector<std::array<const char*, 3>> kGbRows = {
    {"1", "1", "1"},          {"1000", "2000", "1"},     {"1000", "1000", "0"}, {"2000", "2000", "0"},
    {"1000", "1000", "0"},    {"1000", "1000", "0"},     {"1", "2", "1"},       {"1000", "10000", "100"},
    {"5", "60", "1"},         {"1", "2", "1"},           {"1", "3", "1"},       {"0.35", "1.00", "0.05"}};
// d 1000-2000 step 10, hr 0.50d-5.00d step 0.05d, frc 5-110 step 1: 101 × 91 × 106 rows.
const std::vector<std::array<const char*, 3>> kJgjRows = {
    {"1000", "2000", "10"}, {"0.5d", "5.0d", "0.05d"}, {"5", "110", "1"}};

// Circles d 1000-2000 step 10, sockets 0.5d-5.0d step 0.05d, frk 5-110 step 1: 101 × 91 × 106 rows.
const std::vector<std::array<const char*, 3>> kJgjt72Rows = {
    {"1", "1", "1"},       {"1000", "2000", "10"}, {"1000", "1000", "0"},      {"2000", "2000", "0"},
    {"1000", "1000", "0"}, {"1000", "1000", "0"},  {"0.5d", "5.0d", "0.05d"}, {"5", "110", "1"}};

template <class W>
void Sweep(benchmark::State& state, const std::vector<std::array<const char*, 3>>& rows) {
  korvane::bench::TimeSweep(state, *bigWindow<W>(rows));
}

// 0: sort by Ra (the first click sorts, the next reverse), 1: filter, 2: save the result file.
template <class W>
void SortFilterSave(benchmark::State& state, const std::vector<std::array<const char*, 3>>& rows, int raColumn) {
  korvane::bench::SortFilterOrSave(state, *bigWindow<W>(rows), raColumn);
}

void BM_SweepGb(benchmark::State& state) { Sweep<TKRV_FRM_GBJC1>(state, kGbRows); }
BENCHMARK(BM_SweepGb)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_SortFilterSaveGb(benchmark::State& state) { SortFilterSave<TKRV_FRM_GBJC1>(state, kGbRows, 4); }
BENCHMARK(BM_SortFilterSaveGb)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SweepJgj9494(benchmark::State& state) { Sweep<TKRV_FRM_GBZG94>(state, kJgjRows); }
BENCHMARK(BM_SweepJgj9494)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_SortFilterSaveJgj9494(benchmark::State& state) { SortFilterSave<TKRV_FRM_GBZG94>(state, kJgjRows, 2); }
BENCHMARK(BM_SortFilterSaveJgj9494)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SweepJgjt72(benchmark::State& state) { Sweep<TKRV_FRM_GBKC1>(state, kJgjt72Rows); }
BENCHMARK(BM_SweepJgjt72)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_SortFilterSaveJgjt72(benchmark::State& state) { SortFilterSave<TKRV_FRM_GBKC1>(state, kJgjt72Rows, 4); }
BENCHMARK(BM_SortFilterSaveJgjt72)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
