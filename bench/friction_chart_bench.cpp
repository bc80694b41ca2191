// The friction charts: one repaint of each of the sixteen layouts on the
// group's 370 × 694 image with 3, 10 and 20 layers cut at the neutral point
// (the more layers, the more labels and elevation texts to keep apart), at
// the default margins and at the smallest (where texts move along their
// levels clear of the pile and of each other), and
// one picture save of the crowded three-chart layout (clipboard copy, BMP
// written, overwrite answered Yes).

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QScrollBar>

#include "friction/bearing_stratum.h"
#include "friction/chart_data.h"
#include "friction/chart_picture.h"
#include "friction/chart_screen.h"
#include "friction/neutral_point.h"
#include "platform/dialogs.h"

using namespace korvane::friction;

namespace {

ChartData layers(int count) {
  FrictionInput in;
  in.d = QStringLiteral("1000");
  in.c = QStringLiteral("0");
  in.p = QStringLiteral("10.00");
  in.eg = QStringLiteral("-0.300");
  in.ep = QStringLiteral("-1.500");
  in.water = true;
  in.ew = QStringLiteral("-4.000");
  for (int r = 0; r < count; ++r) {
    in.layers << LayerCells{QString::number(r + 1), QStringLiteral("粉质黏土"), QString::number(-1.0 * (r + 2), 'f', 3),
                            QStringLiteral("18.00"), QStringLiteral("0.25"), QStringLiteral("40.00"),
                            QStringLiteral("10.00")};
  }
  in = BearingStratumNeutralPoint(QStringLiteral("0.9")).aboveNeutralPoint(in);
  const FrictionOutcome out = ComputeFriction(in);
  ChartData d = MakeChartData(out.result, in);
  d.capBottom = true;
  d.bearingStratum = QStringLiteral("基岩");
  return d;
}

// Arguments: the layout, the number of layers, the side margin (80 as the
// screen opens, 50 the smallest, with the top margin at its smallest, 60).
void BM_ChartLayoutRepaint(benchmark::State& state) {
  const ChartData d = layers(int(state.range(1)));
  ChartScreen screen([&d] { return &d; }, QStringLiteral("群桩负摩阻力计算结果图示"), 694);
  screen.choiceBox()->setCurrentIndex(int(state.range(0)));
  if (state.range(2) < 80) {
    screen.sideMargin()->setValue(screen.sideMargin()->minimum());
    screen.topMargin()->setValue(screen.topMargin()->minimum());
  }
  screen.render();  // fonts loaded once, outside the measure
  for (auto _ : state) benchmark::DoNotOptimize(screen.render());
  state.counters["rows"] = double(d.rows.size());
}
BENCHMARK(BM_ChartLayoutRepaint)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 15, 1), {3, 10, 20}, {80, 50}})
    ->ArgNames({"layout", "layers", "margin"})
    ->Unit(benchmark::kMillisecond);

void BM_ChartPictureSave(benchmark::State& state) {
  const ChartData d = layers(20);
  ChartScreen screen([&d] { return &d; }, QStringLiteral("群桩负摩阻力计算结果图示"), 694);
  screen.choiceBox()->setCurrentIndex(15);
  screen.render();
  platform::ScriptedDialogs dialogs;
  for (auto _ : state) {
    dialogs.queueAnswer(platform::Answer::Yes);
    screen.cbt_daochuPicClick();
  }
}
BENCHMARK(BM_ChartPictureSave)->Unit(benchmark::kMillisecond);

}  // namespace
