// The book-only calculators of the local codes with a long book: appending a
// calculation to, and deleting one from, a book of 1,000 calculations (the
// precision popup appends one per choice, so books grow this long).

#include <benchmark/benchmark.h>

#include <QTableWidget>
#include <array>
#include <memory>
#include <vector>

#include "calc/common/result_model.h"
#include "calc/local_foundation/chongqing2016_window.h"
#include "calc/local_foundation/guangdong_window.h"
#include "calc/local_foundation/guizhou_window.h"
#include "platform/dialogs.h"

namespace {

// Times the append and delete buttons on windows that already hold a long book, and the Guangdong
// window's sweep with the sort, filter and save that follow it. The append and delete runs of one
// window type share a single window, so each pass must undo its own change and leave the book as
// long as it found it. The Guangdong runs each build a fresh window instead.
constexpr int kBook = 1000;

template <class W>
W& windowWithBook() {
  // One window per type W, filled on first use and reused however often the library calls the
  // benchmark to settle its iteration count. It is never deleted, so no widget destructor runs
  // after main's QApplication has gone.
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
    // Takes the new calculation out again off the clock; otherwise the book would grow with each
    // pass and later appends would be measured on a longer one.
    w.cbt_sanchuClick();
    state.ResumeTiming();
  }
  // The book is back at its resting size here, so one is added to report the size with the extra
  // calculation in: 1,001 for a book of 1,000.
  state.counters["calculations"] = double(w.calculationCount() + 1);
}

template <class W>
void BM_Delete(benchmark::State& state) {
  W& w = windowWithBook<W>();
  for (auto _ : state) {
    state.PauseTiming();
    // Adds the calculation that the timed click then removes, so the book never shrinks below its
    // starting length.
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

// The Guangdong sweep: circles d 1000-2000 step 2, socket 1.0d-3.0d step 0.5d,
// frk 5-60 step 2, classes 1-5 and Kv 0.2-1.0 step 0.1.
std::unique_ptr<TKRV_FRM_GDJC1> bigGuangdong() {
  auto w = std::make_unique<TKRV_FRM_GDJC1>();
  auto* grid = w->findChild<QTableWidget*>(QStringLiteral("Grid1_Youhuaxuanxiang"));
  const std::vector<std::array<const char*, 4>> cells = {{"0", "1", "1", "1"},      {"1", "1000", "2000", "2"},
                                                         {"6", "1.0d", "3.0d", "0.5d"}, {"7", "5", "60", "2"},
                                                         {"8", "1", "2", "1"},      {"9", "1", "5", "1"},
                                                         {"10", "0.2", "1.0", "0.1"}};
  for (const auto& [row, lo, hi, step] : cells) {
    // The row number travels as text because the array holds one element type; text that is no
    // number would become 0 and overwrite row 0.
    const int r = QString::fromLatin1(row).toInt();
    grid->item(r, 1)->setText(QString::fromLatin1(lo));
    grid->item(r, 2)->setText(QString::fromLatin1(hi));
    grid->item(r, 3)->setText(QString::fromLatin1(step));
  }
  w->cbt_YouHuaClick();
  return w;
}

void BM_GuangdongSweep(benchmark::State& state) {
  auto w = bigGuangdong();
  for (auto _ : state) w->cbt_YHcomputeClick();
  const double rows = double(w->resultModel()->rowCount());
  state.counters["rows"] = rows;
  // Time divided by rows and iterations, held in seconds: one pass of 2 s over 1,000,000 rows
  // gives 0.000002.
  state.counters["ns_per_row"] =
      benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// 0: sort on Ra, 1: filter, 2: result file.
void BM_GuangdongSortFilterSave(benchmark::State& state) {
  auto w = bigGuangdong();
  // The sweep runs before the loop, so its time stays out of the figures and each action finds a
  // filled result table.
  w->cbt_YHcomputeClick();
  platform::ScriptedDialogs dialogs;
  for (auto _ : state) {
    switch (state.range(0)) {
      case 0: w->gridHeaderClick(w->resultModel(), 4); break;
      case 1: w->cbt_YHsaixuanClick(); break;
      case 2:
        // Queued before the click, so the answer is waiting when the save asks; each pass uses
        // one.
        dialogs.queueAnswer(platform::Answer::Yes);
        w->cbt_YHsaveClick();
        break;
    }
  }
}

BENCHMARK(BM_GuangdongSweep)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GuangdongSortFilterSave)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
