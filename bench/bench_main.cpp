// The entry of every benchmark program: Qt offscreen, a home folder of its
// own so that saved files land nowhere real; memory set up as the program
// sets it up (one malloc arena, the painter's threads kept).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "platform/low_memory.h"

int main(int argc, char** argv) {
  platform::ShareOneMallocArena();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir home;
  qputenv("HOME", home.path().toLocal8Bit());
  QApplication app(argc, argv);
  platform::PrepareForLowMemory();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
