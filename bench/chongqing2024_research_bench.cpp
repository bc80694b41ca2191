// The Chongqing 2024 engine alone over the research window's full sweep:
// round piles, d 1000-2000 step 10, hr 1.0d-5.0d step 0.5d, frk 5-60 step
// 2.5, C25-C60, integrity 1-3, methods 1-2 (combined, split): 1,003,536
// calculations as the sweep runs them (depth already read, no report).
// Arg 0: no research option; arg 1: every option ticked and the 较破碎 class
// typed as Kv 0.45, so that every interpolation beyond the standard runs.

#include <benchmark/benchmark.h>

#include "calc/chongqing2024/socketed_pile.h"

using namespace korvane;
using namespace korvane::cq2024;

namespace {

void BM_Cq2024ResearchEngineSweep(benchmark::State& state) {
  const bool research = state.range(0) != 0;
  SocketedPileInput in;
  in.section = Section::Circle;
  in.craft = QString::fromUtf16(kCraftNames[0]);
  in.psiC = 0.7;
  if (research) in.research = {true, true, true, true, true};
  SocketedPileOptions options;
  options.skipReport = true;
  options.research = true;
  std::int64_t rows = 0;
  double checksum = 0;
  for (auto _ : state) {
    for (int di = 0; di <= 100; ++di) {
      in.d = 1000 + 10 * di;
      for (int hi = 0; hi <= 8; ++hi) {
        in.parsedDepth = SocketDepth{1.0 + 0.5 * hi, DepthForm::MultipleOfD};
        for (int fi = 0; fi <= 22; ++fi) {
          in.frk = 5 + 2.5 * fi;
          for (int grade = 0; grade < 8; ++grade) {
            in.grade = grade;
            for (int integrity = 0; integrity < 3; ++integrity) {
              in.integrity = Integrity(integrity);
              in.kv.reset();
              if (research && integrity == 2) in.kv = 0.45;
              for (Method m : {Method::Combined, Method::Split}) {
                in.method = m;
                const SocketedPileOutcome out = CalculateSocketedPile(in, options);
                if (out.result) checksum += out.result->ra;
                ++rows;
              }
            }
          }
        }
      }
    }
  }
  benchmark::DoNotOptimize(checksum);
  state.counters["rows"] = double(rows) / double(state.iterations());
  state.counters["per_row"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Cq2024ResearchEngineSweep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
