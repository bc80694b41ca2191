// The book-only calculators of the local codes with a long book: appending a
// calculation to, and deleting one from, a book of 1,000 calculations (the
// precision popup appends one per choice, so books grow this long).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "calc/local_foundation/chongqing2016_window.h"
#include "calc/local_foundation/guizhou_window.h"

namespace {

constexpr int kBook = 1000;

template <class W>
W& windowWithBook() {
  static W* w = [] {
    auto* made = new W;
    for (int i = 0; i < kBook; ++i) made->cbt_computeClick();
    return made;
  }();
  return *w;
}

template <class W>
void BM_Append(benchmark::State& state) {
  W& w = windowWithBook<W>();
  for (auto _ : state) {
    w.cbt_computeClick();
    state.PauseTiming();
    w.cbt_sanchuClick();
    state.ResumeTiming();
  }
  state.counters["calculations"] = double(w.calculationCount() + 1);
}

template <class W>
void BM_Delete(benchmark::State& state) {
  W& w = windowWithBook<W>();
  for (auto _ : state) {
    state.PauseTiming();
    w.cbt_computeClick();
    state.ResumeTiming();
    w.cbt_sanchuClick();
  }
  state.counters["calculations"] = double(w.calculationCount() + 1);
}

BENCHMARK_TEMPLATE(BM_Append, TKRV_FRM_GZJC1)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Delete, TKRV_FRM_GZJC1)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Append, TKRV_FRM_CQJC1)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Delete, TKRV_FRM_CQJC1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir home;
  qputenv("HOME", home.path().toLocal8Bit());
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
