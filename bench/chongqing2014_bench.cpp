// The two windows of the 2014 Chongqing pile code at full size: 926,208
// circular piles (d 1000-2000 step 5, hr 0.5d-6.0d step 0.5d, frk and fuk
// 5-60 step 5, C25-C60, methods 1-3) swept, sorted, filtered and saved;
// formula two with the down-drag load considered.

#include <benchmark/benchmark.h>

#include <QTableWidget>

#include "calc/chongqing2014/formula_one_window.h"
#include "calc/chongqing2014/pile.h"
#include "calc/chongqing2014/formula_two_window.h"
#include "calc/common/result_model.h"
#include "platform/dialogs.h"

using namespace korvane;

namespace {

const char* kRows[12][3] = {{"1", "1", "1"},     {"1000", "2000", "5"}, {"500", "500", "0"},  {"2000", "2000", "0"},
                            {"1500", "1500", "0"}, {"1000", "1000", "0"}, {"0.5d", "6.0d", "0.5d"}, {"1", "2", "1"},
                            {"5", "60", "5"},      {"5", "60", "5"},     {"C25", "C60", "5"},  {"1", "3", "1"}};

template <class W>
std::unique_ptr<W> bigWindow() {
  auto w = std::make_unique<W>();
  auto* grid = w->template findChild<QTableWidget*>(QStringLiteral("Grid1_Youhuaxuanxiang"));
  for (int r = 0; r < 12; ++r) {
    for (int c = 0; c < 3; ++c) grid->item(r, c + 1)->setText(QString::fromLatin1(kRows[r][c]));
  }
  // Formula two: the down-drag load considered, the side resistance not.
  if (grid->rowCount() > 13) {
    grid->item(12, 1)->setText(QStringLiteral("1"));
    grid->item(13, 1)->setText(QStringLiteral("0"));
  }
  w->cbt_YouHuaClick();
  return w;
}

// One circular pile through the engine, as a sweep computes it.
void BM_Engine(benchmark::State& state) {
  cq2014::PileInput in;
  in.first = 1200;
  in.depth = SocketDepth{2.5, DepthForm::MultipleOfD};
  in.frk = 22;
  in.method = 2;
  in.grade = 3;
  for (auto _ : state) {
    in.frk = in.frk == 22 ? 23 : 22;
    benchmark::DoNotOptimize(cq2014::ComputePile(in));
  }
}
BENCHMARK(BM_Engine)->Name("Cq2014/Engine");

template <class W>
void BM_Sweep(benchmark::State& state) {
  auto w = bigWindow<W>();
  for (auto _ : state) w->cbt_YHcomputeClick();
  const double rows = double(w->resultModel()->rowCount());
  state.counters["rows"] = rows;
  state.counters["us_per_row"] = benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
}
BENCHMARK(BM_Sweep<TKRV_FRM_CQZJ1>)->Name("Cq2014FormulaOne/Sweep")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Sweep<TKRV_FRM_CQZJ2>)->Name("Cq2014FormulaTwo/Sweep")->Unit(benchmark::kMillisecond)->Iterations(1);

// 0: sort by Ra (a first click sorts, a second reverses), 1: filter, 2: the result file.
template <class W>
void BM_SortFilterSave(benchmark::State& state) {
  auto w = bigWindow<W>();
  w->cbt_YHcomputeClick();
  platform::ScriptedDialogs dialogs;
  int step = 0;
  for (auto _ : state) {
    switch (state.range(0)) {
      case 0: w->gridHeaderClick(w->resultModel(), step++ % 2 ? 4 : 5); break;
      case 1: w->cbt_YHsaixuanClick(); break;
      case 2:
        dialogs.queueAnswer(platform::Answer::Yes);
        w->cbt_YHsaveClick();
        break;
    }
  }
}
BENCHMARK(BM_SortFilterSave<TKRV_FRM_CQZJ1>)
    ->Name("Cq2014FormulaOne/SortFilterSave")
    ->Arg(0)->Arg(1)->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_SortFilterSave<TKRV_FRM_CQZJ2>)
    ->Name("Cq2014FormulaTwo/SortFilterSave")
    ->Arg(0)->Arg(1)->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
