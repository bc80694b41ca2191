// The bearing-stratum friction window at full size: round piles d 1000-2000
// by 1, p 0-99 by 1, the last bottom -15 to -24 by -1 and one water level,
// 1,001,000 rows swept, sorted, filtered and saved; one repaint of layout 15
// and one picture save.

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

#include "calc/common/result_model.h"
#include "friction/chart_screen.h"
#include "friction/stratum_window.h"
#include "platform/dialogs.h"
#include "window_bench.h"

using namespace korvane;

namespace {

std::unique_ptr<TKRV_FRM_FMZL2> bigWindow() {
  auto w = std::make_unique<TKRV_FRM_FMZL2>();
  auto* grid = w->findChild<QTableWidget*>(QStringLiteral("Grid1_Youhuaxuanxiang"));
  const char* rows[9][3] = {{"1", "1", "1"},       {"1000", "2000", "1"},     {"1000", "2000", "1000"},
                            {"2000", "3000", "1000"}, {"1000", "2000", "1000"}, {"1000", "2000", "1000"},
                            {"0", "99", "1"},       {"-15", "-24", "-1"},     {"-2.000", "-2.000", "0"}};
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 3; ++c) grid->item(r, c + 1)->setText(QString::fromLatin1(rows[r][c]));
  }
  w->cbt_YouHuaClick();
  return w;
}

void BM_StratumSweep(benchmark::State& state) { korvane::bench::TimeSweep(state, *bigWindow()); }
BENCHMARK(BM_StratumSweep)->Unit(benchmark::kMillisecond)->Iterations(1);

// 0 sort by Qgn, 1 filter, 2 save the result file.
void BM_StratumSortFilterSave(benchmark::State& state) {
  korvane::bench::SortFilterOrSave(state, *bigWindow(), 4, 11);
}
BENCHMARK(BM_StratumSortFilterSave)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

// Layout 15 (parameter chart over the friction and axial-force charts) of a
// run with the neutral point inside a layer, and one picture save.
void BM_StratumChart(benchmark::State& state) {
  auto w = std::make_unique<TKRV_FRM_FMZL2>();
  platform::ScriptedDialogs dialogs;
  w->findChild<QComboBox*>(QStringLiteral("cbb_chilichengxinzhi"))->setCurrentIndex(0);
  w->cbt_computeClick();
  friction::ChartScreen* screen = w->chartScreen();
  screen->choiceBox()->setCurrentIndex(15);
  for (auto _ : state) {
    if (state.range(0) == 0) {
      benchmark::DoNotOptimize(screen->render());
    } else {
      dialogs.queueAnswer(platform::Answer::Yes);
      screen->cbt_daochuPicClick();
    }
  }
}
BENCHMARK(BM_StratumChart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
