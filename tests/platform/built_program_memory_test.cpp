// The built program at the edge of its memory, as a user on a small or
// shared machine meets it: started under `prlimit --as` with the driver
// loaded into it, which takes a default sweep, sorts and filters it, types a
// sweep of 1,026,025 rows into the options grid, sweeps, repaints, sorts and
// opens the book. One run without a limit finds the program's size at the
// sweep and what the sweep grows it by; then a run per limit, every few
// megabytes from well below what the rows need to well above what showing
// them needs. Every run must end by itself, with the sweep done or refused in
// the program's words and the earlier rows kept.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "calc/common/sweep_memory.h"
#include "platform/memory_edge.h"
#include "platform/test_child.h"

using namespace memory_edge;

namespace {

constexpr auto kPatience = std::chrono::seconds(60);
constexpr int kRunsAtOnce = 3;
constexpr unsigned long long kStep = 3ULL << 20;

// What the driver printed, one "driver: " line each.
struct DriverReport {
  bool ended = false;
  long long earlierRows = -1, rows = -1, kept = -1;
  unsigned long long held = 0, grew = 0;
  std::string status;
  std::vector<std::string> earlierBoxes, sweepBoxes, laterBoxes;

  static DriverReport of(const std::string& output) {
    DriverReport r;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
      constexpr std::string_view mark = "driver: ";
      if (line.rfind(mark, 0) != 0) continue;
      const std::string said = line.substr(mark.size());
      auto after = [&said](std::string_view key) -> std::optional<std::string> {
        if (said.rfind(key, 0) != 0) return std::nullopt;
        return said.substr(key.size());
      };
      if (said == "end") r.ended = true;
      else if (auto v = after("earlier rows kept ")) r.kept = std::stoll(*v);
      else if (auto v = after("earlier rows ")) r.earlierRows = std::stoll(*v);
      else if (auto v = after("rows ")) r.rows = std::stoll(*v);
      else if (auto v = after("held ")) r.held = std::stoull(*v);
      else if (auto v = after("grew ")) r.grew = std::stoull(*v);
      else if (auto v = after("status ")) r.status = *v;
      else if (auto v = after("earlier box ")) r.earlierBoxes.push_back(*v);
      else if (auto v = after("sweep box ")) r.sweepBoxes.push_back(*v);
      else if (auto v = after("later box ")) r.laterBoxes.push_back(*v);
    }
    return r;
  }
};

struct ProgramRun {
  ChildOutcome outcome;
  DriverReport report;
};

// The program under an address-space limit (or none), in a home of its own.
ProgramRun runProgram(const std::string& prlimit, const std::string& env, std::optional<unsigned long long> limit) {
  QTemporaryDir home;
  ProgramRun run;
  run.outcome = RunProgram({prlimit, "--as=" + (limit ? std::to_string(*limit) : std::string("unlimited")), "--", env,
                            std::string("LD_PRELOAD=") + KORVANE_DRIVER, KORVANE_PROGRAM},
                           {"HOME=" + home.path().toStdString(), "QT_QPA_PLATFORM=offscreen"}, kPatience);
  run.report = DriverReport::of(run.outcome.output);
  return run;
}

enum class Sweep { Done, Refused };

// The run ended by itself, and the sweep was done or refused as a user
// should see it.
std::optional<Sweep> expectEndedByItself(const ProgramRun& run) {
  const ChildOutcome& o = run.outcome;
  const DriverReport& r = run.report;
  EXPECT_TRUE(o.started) << o.output;
  EXPECT_FALSE(o.late) << "the program hung\n" << o.output;
  EXPECT_FALSE(WIFSIGNALED(o.status)) << "the program was ended by signal " << WTERMSIG(o.status) << "\n" << o.output;
  EXPECT_TRUE(WIFEXITED(o.status) && WEXITSTATUS(o.status) == 0) << o.output;
  EXPECT_TRUE(r.ended) << o.output;
  if (!o.started || o.late || !WIFEXITED(o.status) || !r.ended) return std::nullopt;
  EXPECT_GT(r.earlierRows, 0) << o.output;
  EXPECT_TRUE(r.earlierBoxes.empty()) << o.output;
  for (const std::string& box : r.laterBoxes) {
    EXPECT_NE(box.find(QStringLiteral("内存不足").toStdString()), std::string::npos) << box;
  }
  if (r.rows == kBigSweepCount) {
    EXPECT_TRUE(r.sweepBoxes.empty()) << o.output;
    EXPECT_EQ(r.status, QStringLiteral("计算完成，桩数：%1 根").arg(kBigSweepCount).toStdString());
    return Sweep::Done;
  }
  EXPECT_EQ(r.sweepBoxes, std::vector{Refusal(kBigSweepCount)}) << o.output;
  EXPECT_EQ(r.status, Refusal(kBigSweepCount));
  EXPECT_EQ(r.kept, 1) << "the earlier rows were not kept\n" << o.output;
  return Sweep::Refused;
}

}  // namespace

TEST(BuiltProgramMemory, EveryLimitAcrossTheBandEndsWithTheSweepDoneOrRefused) {
  const QString prlimit = QStandardPaths::findExecutable(QStringLiteral("prlimit"));
  const QString env = QStandardPaths::findExecutable(QStringLiteral("env"));
  ASSERT_FALSE(prlimit.isEmpty()) << "prlimit not found: install util-linux";
  ASSERT_FALSE(env.isEmpty());

  const ProgramRun unlimited = runProgram(prlimit.toStdString(), env.toStdString(), std::nullopt);
  ASSERT_EQ(expectEndedByItself(unlimited), Sweep::Done);
  ASSERT_GT(unlimited.report.held, 0u);
  ASSERT_GT(unlimited.report.grew, 0u);

  // From half of what the sweep grew the program by to that plus what showing
  // its rows needs and as much again.
  std::vector<unsigned long long> limits;
  const unsigned long long top = unlimited.report.grew + 2 * korvane::ShownRowsCost(kBigSweepCount);
  for (unsigned long long room = unlimited.report.grew / 2; room <= top; room += kStep) {
    limits.push_back(unlimited.report.held + room);
  }
  std::vector<ProgramRun> runs(limits.size());
  std::atomic<std::size_t> next = 0;
  std::vector<std::thread> workers;
  for (int i = 0; i < kRunsAtOnce; ++i) {
    workers.emplace_back([&] {
      for (std::size_t at; (at = next++) < limits.size();) {
        runs[at] = runProgram(prlimit.toStdString(), env.toStdString(), limits[at]);
      }
    });
  }
  for (std::thread& w : workers) w.join();

  int done = 0, refused = 0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE("limit " + std::to_string(limits[i] >> 20) + " MB, " +
                 std::to_string((limits[i] - unlimited.report.held) >> 20) + " MB above the program at the sweep");
    const std::optional<Sweep> sweep = expectEndedByItself(runs[i]);
    done += sweep == Sweep::Done;
    refused += sweep == Sweep::Refused;
  }
  RecordProperty("limits with the sweep done", done);
  RecordProperty("limits with the sweep refused", refused);
  // The scan reached both sides of the edge.
  EXPECT_GT(done, 0);
  EXPECT_GT(refused, 0);
}
