// The pile-group friction window at full size: both categories, d 1000 to
// 2000 by 2, sax and say 2.0d to 3.0d by 0.1d, two loads, two bottoms and two
// water levels (969,936 rows) swept, sorted, filtered and saved, and one
// paint of the three-chart mosaic (layout 14).

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QTableWidget>

#include "calc/common/result_model.h"
#include "friction/chart_screen.h"
#include "friction/group_window.h"
#include "platform/dialogs.h"
#include "window_bench.h"

using namespace korvane;

namespace {

std::unique_ptr<TKRV_FRM_FMZL3> bigWindow() {
  auto w = std::make_unique<TKRV_FRM_FMZL3>();
  auto* grid = w->findChild<QTableWidget*>(QStringLiteral("Grid1_Youhuaxuanxiang"));
  grid->item(0, 1)->setText(QStringLiteral("3"));
  const char* rows[6][3] = {{"1000", "2000", "2"},       {"2.0d", "3.0d", "0.1d"},     {"2.0d", "3.0d", "0.1d"},
                            {"10.00", "15.00", "5.00"}, {"-15.000", "-20.000", "-5.000"}, {"-2.000", "-3.000", "-1.000"}};
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < 3; ++c) grid->item(r + 1, c + 1)->setText(QString::fromLatin1(rows[r][c]));
  }
  grid->item(7, 1)->setText(QStringLiteral("1"));
  w->cbt_YouHuaClick();
  return w;
}

// The engine alone on one combination: three layers, water on, ηn.
void BM_GroupTotals(benchmark::State& state) {
  friction::FrictionNumbers n;
  n.d = 1000;
  n.p = 10;
  n.eg = -0.3;
  n.ep = -1.5;
  n.ew = -2;
  n.water = true;
  n.ratio = 1.0;
  n.group = friction::GroupNumbers{{2.5, true}, {2.5, true}, false};
  n.layers = {{-6, 17.5, 0.2, 25, 11}, {-10, 18.5, 0.22, 35, 12}, {-15, 17.8, 0.25, 55, 11.5}};
  friction::FrictionWorkspace scratch;
  for (auto _ : state) {
    n.p = n.p == 10 ? 15 : 10;
    benchmark::DoNotOptimize(friction::ComputeFrictionTotals(n, scratch));
  }
}
BENCHMARK(BM_GroupTotals);

void BM_GroupSweep(benchmark::State& state) { korvane::bench::TimeSweep(state, *bigWindow()); }
BENCHMARK(BM_GroupSweep)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_GroupSortFilterSave(benchmark::State& state) {
  korvane::bench::SortFilterOrSave(state, *bigWindow(), 4, 9);
}
BENCHMARK(BM_GroupSortFilterSave)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

// One repaint of layout 14 (parameters above stress and friction).
void BM_GroupMosaicPaint(benchmark::State& state) {
  auto w = std::make_unique<TKRV_FRM_FMZL3>();
  w->cbt_computeClick();
  w->chartScreen()->choiceBox()->setCurrentIndex(14);
  for (auto _ : state) benchmark::DoNotOptimize(w->chartScreen()->render());
}
BENCHMARK(BM_GroupMosaicPaint)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
