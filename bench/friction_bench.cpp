// The single-pile friction window at full size: about a million
// combinations of load, last layer bottom and water level swept, sorted,
// filtered and saved, and one paint of the three-chart mosaic with 20 layers.

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

#include "calc/common/result_model.h"
#include "friction/chart_screen.h"
#include "friction/single_pile_window.h"
#include "platform/dialogs.h"
#include "window_bench.h"

using namespace korvane;

namespace {

// Round piles of one size; p 0-99 by 1, bottom -15.0 to -24.9 by -0.1,
// water -2.0 to -11.9 by -0.1: 100 × 100 × 100 rows.
std::unique_ptr<TKRV_FRM_FMZL1> bigWindow() {
  auto w = std::make_unique<TKRV_FRM_FMZL1>();
  auto* grid = w->findChild<QTableWidget*>(QStringLiteral("Grid1_Youhuaxuanxiang"));
  const char* rows[9][3] = {{"1", "1", "1"},       {"1000", "1000", "0"},  {"1000", "2000", "1000"},
                            {"2000", "3000", "1000"}, {"1000", "2000", "1000"}, {"1000", "2000", "1000"},
                            {"0", "99", "1"},       {"-15.0", "-24.9", "-0.1"}, {"-2.0", "-11.9", "-0.1"}};
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 3; ++c) grid->item(r, c + 1)->setText(QString::fromLatin1(rows[r][c]));
  }
  w->cbt_YouHuaClick();
  return w;
}

// The engine alone on one combination of the sweep: three layers, water on.
void BM_FrictionTotals(benchmark::State& state) {
  friction::FrictionNumbers n;
  n.d = 1000;
  n.p = 10;
  n.eg = -0.3;
  n.ep = -1.5;
  n.ew = -5;
  n.water = true;
  n.layers = {{-6, 17.5, 0.2, 25, 11}, {-10, 18.5, 0.22, 35, 12}, {-15, 17.8, 0.25, 55, 11.5}};
  friction::FrictionWorkspace scratch;
  for (auto _ : state) {
    n.p = n.p == 10 ? 11 : 10;
    benchmark::DoNotOptimize(friction::ComputeFrictionTotals(n, scratch));
  }
}
BENCHMARK(BM_FrictionTotals);

// The same with the neutral point from the bearing stratum (ratio 0.9): the
// layers are also cut at En and the rows below it carry no friction.
void BM_FrictionTotalsFromStratum(benchmark::State& state) {
  friction::FrictionNumbers n;
  n.d = 1000;
  n.p = 10;
  n.eg = -0.3;
  n.ep = -1.5;
  n.ew = -5;
  n.water = true;
  n.ratio = 0.9;
  n.layers = {{-6, 17.5, 0.2, 25, 11}, {-10, 18.5, 0.22, 35, 12}, {-15, 17.8, 0.25, 55, 11.5}};
  friction::FrictionWorkspace scratch;
  for (auto _ : state) {
    n.p = n.p == 10 ? 11 : 10;
    benchmark::DoNotOptimize(friction::ComputeFrictionTotals(n, scratch));
  }
}
BENCHMARK(BM_FrictionTotalsFromStratum);

void BM_FrictionSweep(benchmark::State& state) { korvane::bench::TimeSweep(state, *bigWindow()); }
BENCHMARK(BM_FrictionSweep)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FrictionSortFilterSave(benchmark::State& state) {
  korvane::bench::SortFilterOrSave(state, *bigWindow(), 4, 11);
}
BENCHMARK(BM_FrictionSortFilterSave)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

// One repaint of the mosaic of the parameter, stress and friction charts.
void BM_FrictionMosaicPaint(benchmark::State& state) {
  auto w = std::make_unique<TKRV_FRM_FMZL1>();
  w->findChild<QComboBox*>(QStringLiteral("cbb_TuchengshuFu"))->setCurrentIndex(19);
  auto* layers = w->findChild<QTableWidget*>(QStringLiteral("Grid0_Fumozhulichanshu"));
  for (int r = 0; r < 20; ++r) {
    const QString cells[] = {QStringLiteral("粉质黏土"), QString::number(-1.0 * (r + 1), 'f', 3), "18.00", "0.25",
                             "40.00", "10.00"};
    for (int c = 0; c < 6; ++c) layers->setItem(r, c + 1, new QTableWidgetItem(cells[c]));
  }
  w->findChild<QLineEdit*>(QStringLiteral("edt_Zhuangdingbiaogao"))->setText(QStringLiteral("-0.300"));
  w->cbt_computeClick();
  w->chartScreen()->choiceBox()->setCurrentIndex(14);
  for (auto _ : state) benchmark::DoNotOptimize(w->chartScreen()->render());
}
BENCHMARK(BM_FrictionMosaicPaint)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
