// The optimisation screen at full size: about a million combinations of the
// formula-one window swept, sorted, filtered and saved, and one calculation
// through the engine.

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QFileInfo>
#include <QTableWidget>

#include "calc/common/number_text.h"
#include "calc/common/precision.h"
#include "calc/common/result_model.h"
#include "calc/jgj94_2008/formula_one.h"
#include "calc/jgj94_2008/formula_one_downdrag_window.h"
#include "calc/jgj94_2008/formula_one_window.h"
#include "calc/jgj94_2008/formula_three_window.h"
#include "calc/jgj94_2008/formula_two_window.h"
#include "calc/jgj94_2008/shared_texts.h"
#include "platform/dialogs.h"
#include "platform/text_files.h"

using namespace korvane;

namespace {

// d 1000-2000 step 10, hr 0.5d-5.0d step 0.1d, frk 5-50 step 5, C25-C60, methods 1-3.
const char* kRows[5][3] = {{"1000", "2000", "10"},
                           {"0.5d", "5.0d", "0.1d"},
                           {"5", "50", "5"},
                           {"C25", "C60", "5"},
                           {"1", "3", "1"}};

std::unique_ptr<TKRV_FRM_GBZJ1> bigWindow() {
  auto w = std::make_unique<TKRV_FRM_GBZJ1>();
  auto* grid = w->findChild<QTableWidget*>(QStringLiteral("Grid1_Youhuaxuanxiang"));
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 3; ++c) grid->item(r, c + 1)->setText(QString::fromLatin1(kRows[r][c]));
  }
  w->cbt_YouHuaClick();
  return w;
}

void BM_Engine(benchmark::State& state) {
  jgj94::FormulaOneInput in{1200, SocketDepth{2.5, DepthForm::MultipleOfD}, 22, 3, 2};
  for (auto _ : state) {
    in.frk = in.frk == 22 ? 23 : 22;
    benchmark::DoNotOptimize(jgj94::ComputeFormulaOne(in));
  }
}
BENCHMARK(BM_Engine);

void BM_Sweep(benchmark::State& state) {
  auto w = bigWindow();
  for (auto _ : state) w->cbt_YHcomputeClick();
  const qint64 rows = w->resultModel()->rowCount();
  state.counters["rows"] = double(rows);
  // indices (5 × 4 bytes), results (4 × 8 bytes), shown order (4 bytes) and a
  // filtered order (at most 4 bytes) per row
  state.counters["bytes_per_row"] = 5 * 4 + 4 * 8 + 4 + 4;
}
BENCHMARK(BM_Sweep)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SortFilterSave(benchmark::State& state) {
  auto w = bigWindow();
  w->cbt_YHcomputeClick();
  platform::ScriptedDialogs dialogs;
  int step = 0;
  for (auto _ : state) {
    switch (state.range(0)) {
      case 0: w->gridHeaderClick(w->resultModel(), step++ % 2 ? 2 : 3); break;  // a first click always sorts
      case 1: w->cbt_YHsaixuanClick(); break;
      case 2: dialogs.queueAnswer(platform::Answer::Yes); w->cbt_YHsaveClick(); break;
    }
  }
}
// What a filter row costs before the rows are walked: its two bounds turned
// into thresholds on the value (a force as the precision popup shows it).
void BM_FilterThresholds(benchmark::State& state) {
  const auto shown = [](double x) { return ShownNumber(FormatByMode(x, PrecisionMode::TwoDecimals, 7)).value_or(x); };
  double bound = 10000.25;
  for (auto _ : state) {
    bound = bound == 10000.25 ? 12345.675 : 10000.25;
    benchmark::DoNotOptimize(ValueShowingAtLeast(shown, bound));
    benchmark::DoNotOptimize(ValueShowingAtMost(shown, bound));
  }
}
BENCHMARK(BM_FilterThresholds)->Unit(benchmark::kMicrosecond);

// The window must stay responsive: one full paint of the optimisation screen
// holding every row.
void BM_PaintAfterSweep(benchmark::State& state) {
  auto w = bigWindow();
  w->show();
  w->cbt_YHcomputeClick();
  for (auto _ : state) benchmark::DoNotOptimize(w->grab());
}
BENCHMARK(BM_PaintAfterSweep)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK(BM_SortFilterSave)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

// The result file of every row (about 1.1 million, 144 MB): lines built in
// one reused text, encoded a block at a time. The bar is one second.
void BM_SaveResultFile(benchmark::State& state) {
  auto w = bigWindow();
  w->cbt_YHcomputeClick();
  platform::ScriptedDialogs dialogs;
  const QString path = platform::DocumentsPath(jgj94::kResultGridFile);
  for (auto _ : state) {
    dialogs.queueAnswer(platform::Answer::Yes);
    w->cbt_YHsaveClick();
  }
  const qint64 bytes = QFileInfo(path).size();
  state.counters["rows"] = double(w->resultModel()->rowCount());
  state.counters["MB"] = double(bytes) / 1e6;
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_SaveResultFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// Formula two over the same options: the reference's speed per row is the bar.
void BM_SweepFormulaTwo(benchmark::State& state) {
  auto w = std::make_unique<TKRV_FRM_GBZJ2>();
  auto* grid = w->findChild<QTableWidget*>(QStringLiteral("Grid1_Youhuaxuanxiang"));
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 3; ++c) grid->item(r, c + 1)->setText(QString::fromLatin1(kRows[r][c]));
  }
  w->cbt_YouHuaClick();
  for (auto _ : state) w->cbt_YHcomputeClick();
  state.counters["rows"] = double(w->resultModel()->rowCount());
}
BENCHMARK(BM_SweepFormulaTwo)->Unit(benchmark::kMillisecond)->Iterations(1);

// Formula one with both layer tables over the same options (switches on), the
// down-drag screen holding five layers: the reference's speed per row is the bar.
void BM_SweepFormulaOneDowndrag(benchmark::State& state) {
  auto w = std::make_unique<TKRV_FRM_GBZJ1_1>();
  auto* grid = w->findChild<QTableWidget*>(QStringLiteral("Grid1_Youhuaxuanxiang"));
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 3; ++c) grid->item(r, c + 1)->setText(QString::fromLatin1(kRows[r][c]));
  }
  grid->item(5, 1)->setText(QStringLiteral("1"));
  grid->item(6, 1)->setText(QStringLiteral("1"));
  auto* layers = w->findChild<QTableWidget*>(QStringLiteral("Grid1_Fumozhulijisuan"));
  w->findChild<QComboBox*>(QStringLiteral("cbb_Tuchengshu"))->setCurrentIndex(4);
  for (int r = 0; r < 5; ++r) {
    const QString cells[] = {QString::number(-3.0 * (r + 1), 'f', 3), "18", "0.25", "40"};
    for (int c = 0; c < 4; ++c) layers->item(r, c + 2)->setText(cells[c]);
  }
  w->cbt_YouHuaClick();
  for (auto _ : state) w->cbt_YHcomputeClick();
  state.counters["rows"] = double(w->resultModel()->rowCount());
}
BENCHMARK(BM_SweepFormulaOneDowndrag)->Unit(benchmark::kMillisecond)->Iterations(1);

// Formula three's tree of section kinds, about a million piles: the
// reference's speed per row is the bar.
void BM_SweepFormulaThree(benchmark::State& state) {
  const char* rows[12][3] = {{"1", "4", "1"},       {"1000", "2000", "100"}, {"500", "1500", "500"},
                             {"2000", "3000", "500"}, {"1000", "2000", "500"}, {"1000", "2000", "100"},
                             {"0.5d", "5.0d", "0.5d"}, {"5", "50", "5"},      {"C25", "C60", "10"},
                             {"1", "3", "1"},        {"1", "8", "1"},         {"1", "2", "1"}};
  auto w = std::make_unique<TKRV_FRM_GBZJ3>();
  auto* grid = w->findChild<QTableWidget*>(QStringLiteral("Grid1_Youhuaxuanxiang"));
  for (int r = 0; r < 12; ++r) {
    for (int c = 0; c < 3; ++c) grid->item(r, c + 1)->setText(QString::fromLatin1(rows[r][c]));
  }
  w->cbt_YouHuaClick();
  for (auto _ : state) w->cbt_YHcomputeClick();
  state.counters["rows"] = double(w->resultModel()->rowCount());
  // indices (13 × 4 bytes), results (8 × 8 bytes), shown and filtered orders
  state.counters["bytes_per_row"] = 13 * 4 + 8 * 8 + 4 + 4;
}
BENCHMARK(BM_SweepFormulaThree)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
