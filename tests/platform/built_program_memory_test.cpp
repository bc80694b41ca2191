// The built program at the edge of its memory, as a user on a small or
// shared machine meets it: started under `prlimit --as` with the driver
// loaded into it, which takes a default sweep, sorts and filters it, types a
// sweep of 1,026,025 rows into the options grid, sweeps, repaints, sorts and
// opens the book. One run without a limit finds the program's size at the
// sweep and what the sweep grows it by; then a run per limit, every few
// megabytes from well below what the rows need to well above what showing
// them needs. Every run must end by itself, with the sweep done or refused in
// the program's words and the earlier rows kept.
//
// The same with a sweep kept unsaved while the other windows are opened
// beside it: each opens or is refused in words, and the sweep stays.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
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

// A run takes about two seconds of processor time.
constexpr Patience kPatience{.processorTime = std::chrono::seconds(20)};
constexpr int kRunsAtOnce = 3;
constexpr unsigned long long kStep = 3ULL << 20;

// Each line the driver printed ("driver: " and what it said), given to
// `take` with a function that gives what follows a key it starts with.
template <class Take>
void forEachSaid(const std::string& output, const Take& take) {
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    constexpr std::string_view mark = "driver: ";
    if (line.rfind(mark, 0) != 0) continue;
    const std::string said = line.substr(mark.size());
    auto after = [&said](std::string_view key) -> std::optional<std::string> {
      if (said.rfind(key, 0) != 0) return std::nullopt;
      return said.substr(key.size());
    };
    take(said, after);
  }
}

// What the driver printed, one "driver: " line each.
struct DriverReport {
  bool ended = false;
  long long earlierRows = -1, rows = -1, kept = -1;
  unsigned long long held = 0, grew = 0;
  std::string status;
  std::vector<std::string> earlierBoxes, sweepBoxes, laterBoxes;

  static DriverReport of(const std::string& output) {
    DriverReport r;
    forEachSaid(output, [&](const std::string& said, const auto& after) {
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
    });
    return r;
  }
};

struct ProgramRun {
  ChildOutcome outcome;
  DriverReport report;
};

// The program under an address-space limit (or none), in a home of its own,
// the driver's task given by `task` (`NAME=value` entries).
ChildOutcome runDriven(const std::string& prlimit, const std::string& env, std::optional<unsigned long long> limit,
                       const std::vector<std::string>& task = {}) {
  QTemporaryDir home;
  std::vector<std::string> command = {prlimit, "--as=" + (limit ? std::to_string(*limit) : std::string("unlimited")),
                                      "--", env, std::string("LD_PRELOAD=") + KORVANE_DRIVER};
  command.insert(command.end(), task.begin(), task.end());
  command.push_back(KORVANE_PROGRAM);
  return RunProgram(command, {"HOME=" + home.path().toStdString(), "QT_QPA_PLATFORM=offscreen"}, kPatience);
}

// The program driven with `task` under a limit, or none.
auto drivenWith(const std::vector<std::string>& task) {
  const std::string prlimit = QStandardPaths::findExecutable(QStringLiteral("prlimit")).toStdString();
  const std::string env = QStandardPaths::findExecutable(QStringLiteral("env")).toStdString();
  return [=](std::optional<unsigned long long> limit) { return runDriven(prlimit, env, limit, task); };
}

ProgramRun runProgram(const std::string& prlimit, const std::string& env, std::optional<unsigned long long> limit) {
  ProgramRun run;
  run.outcome = runDriven(prlimit, env, limit);
  run.report = DriverReport::of(run.outcome.output);
  return run;
}

// Each of `limits` in a run of its own, a few at once.
template <class Run>
auto runAtEach(const std::vector<unsigned long long>& limits, int atOnce, const Run& run) {
  std::vector<decltype(run(limits.front()))> runs(limits.size());
  std::atomic<std::size_t> next = 0;
  std::vector<std::thread> workers;
  for (int i = 0; i < atOnce; ++i) {
    workers.emplace_back([&] {
      for (std::size_t at; (at = next++) < limits.size();) runs[at] = run(limits[at]);
    });
  }
  for (std::thread& w : workers) w.join();
  return runs;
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
  const std::vector<ProgramRun> runs = runAtEach(limits, kRunsAtOnce, [&](unsigned long long limit) {
    return runProgram(prlimit.toStdString(), env.toStdString(), limit);
  });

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

namespace {

// The sweep kept unsaved while the other windows open: d 1000–1256 step 1,
// hr 1.0d–10.0d step 0.1d, frc 10–110 step 10.
const std::string kKeptSweep = "1000 1256 1;1.0d 10.0d 0.1d;10 110 10";
constexpr qint64 kKeptSweepCount = 257 * 91 * 11;
// The windows the driver opens, in its order: the selector first, then the
// two formula windows reached through it.
const std::vector<std::string> kWindows = {"TKRV_FRM_GBJC1", "TKRV_FRM_GBKC1", "TKRV_FRM_TQJC1",
                                           "TKRV_FRM_GQJC1", "TKRV_FRM_CQZJ0", "TKRV_FRM_CQZJ1",
                                           "TKRV_FRM_CQZJ2", "TKRV_FRM_GZJC1", "TKRV_FRM_GDJC1"};

// What the driver printed of the windows beside the kept sweep.
struct WindowsReport {
  struct Window {
    std::string seen;         // "opened", "not opened" or "unreachable"
    std::string name;         // the title, or the text of the button clicked when not opened
    std::string openBoxes;    // the boxes met on the click that opens it
    std::optional<std::string> computeBoxes;  // those met on 计算
  };
  bool ended = false;
  std::string sweep, sweepBoxes, laterBoxes;
  std::vector<std::string> turnBoxes;  // met while the main window's pages turned
  long long kept = -1;
  unsigned long long held = 0, peakAtSweep = 0, peak = 0;
  std::map<std::string, Window> windows;
  std::vector<std::string> order;

  static WindowsReport of(const std::string& output) {
    WindowsReport r;
    forEachSaid(output, [&](const std::string& said, const auto& after) {
      // "CLASS rest": the window, and what follows its name up to " box ".
      auto window = [&r](const std::string& seen, const std::string& rest) {
        const std::size_t space = rest.find(' ');
        const std::string cls = rest.substr(0, space);
        r.order.push_back(cls);
        Window& w = r.windows[cls];
        w.seen = seen;
        if (space == std::string::npos) return;
        const std::size_t box = rest.rfind(" box");
        w.name = rest.substr(space + 1, box == std::string::npos ? std::string::npos : box - space - 1);
        if (box != std::string::npos) w.openBoxes = rest.substr(std::min(rest.size(), box + 5));
      };
      if (said == "end") r.ended = true;
      else if (auto v = after("sweep box ")) r.sweepBoxes += *v;
      else if (auto v = after("sweep ")) r.sweep = *v;
      else if (auto v = after("held ")) std::sscanf(v->c_str(), "%llu peak %llu", &r.held, &r.peakAtSweep);
      else if (auto v = after("peak ")) r.peak = std::stoull(*v);
      else if (auto v = after("kept ")) r.kept = std::stoll(*v);
      else if (auto v = after("later box ")) r.laterBoxes += *v;
      else if (auto v = after("turn box ")) r.turnBoxes.push_back(*v);
      else if (auto v = after("opened ")) window("opened", *v);
      else if (auto v = after("not opened ")) window("not opened", *v);
      else if (auto v = after("unreachable ")) window("unreachable", *v);
      else if (auto v = after("computed ")) {
        const std::string cls = v->substr(0, v->find(' '));
        r.windows[cls].computeBoxes = v->substr(std::min(v->size(), cls.size() + 5));
      }
    });
    return r;
  }
};

std::string windowRefusal(const std::string& name) {
  return QStringLiteral("内存不足，无法打开窗口“%1”，其他窗口及其数据保持不变").arg(QString::fromStdString(name)).toStdString();
}

bool onlyMemoryRefusals(const std::string& boxes) {
  if (boxes.empty()) return true;
  // Boxes are joined by " / ": each must be one for memory.
  std::size_t at = 0;
  const std::string memory = QStringLiteral("内存不足").toStdString();
  for (std::size_t next; at <= boxes.size(); at = next + 3) {
    next = boxes.find(" / ", at);
    if (next == std::string::npos) next = boxes.size();
    if (boxes.compare(at, memory.size(), memory) != 0) return false;
  }
  return true;
}

struct WindowCounts {
  int opened = 0, refused = 0;
  bool sweepDone = false;
};

// The run ended by itself with the sweep whole at its end, and each window
// opened and computed or refused in words naming it by its title as the
// unlimited run showed it, in `titles`.
WindowCounts expectWindowsOpenedOrRefused(const ChildOutcome& o, const std::map<std::string, std::string>& titles) {
  WindowCounts counts;
  const WindowsReport r = WindowsReport::of(o.output);
  EXPECT_TRUE(o.started) << o.output;
  EXPECT_FALSE(o.late) << "the program hung\n" << o.output;
  EXPECT_FALSE(WIFSIGNALED(o.status)) << "the program was ended by signal " << WTERMSIG(o.status) << "\n" << o.output;
  EXPECT_TRUE(WIFEXITED(o.status) && WEXITSTATUS(o.status) == 0) << o.output;
  EXPECT_TRUE(r.ended) << o.output;
  if (!o.started || o.late || !WIFEXITED(o.status) || !r.ended) return counts;

  // The larger sweep done, or refused with the default sweep's rows kept.
  const std::string rows = r.sweep.substr(0, r.sweep.find('|')), status = r.sweep.substr(r.sweep.rfind('|') + 1);
  if (rows == std::to_string(kKeptSweepCount)) {
    counts.sweepDone = true;
    EXPECT_EQ(r.sweepBoxes, "") << o.output;
    EXPECT_EQ(status, QStringLiteral("计算完成，桩数：%1 根").arg(kKeptSweepCount).toStdString()) << o.output;
  } else {
    EXPECT_EQ(r.sweepBoxes, Refusal(kKeptSweepCount)) << o.output;
    EXPECT_EQ(status, Refusal(kKeptSweepCount)) << o.output;
    EXPECT_GT(std::stoll("0" + rows), 0) << o.output;
  }
  EXPECT_EQ(r.kept, 1) << "the kept sweep's rows or status line changed\n" << o.output;
  EXPECT_TRUE(onlyMemoryRefusals(r.laterBoxes)) << o.output;
  EXPECT_EQ(r.order, kWindows) << o.output;
  // The about window, opened by its page as the pages turn, or refused by name.
  for (const std::string& box : r.turnBoxes) EXPECT_EQ(box, windowRefusal("关于")) << o.output;
  for (const std::string& cls : kWindows) {
    SCOPED_TRACE(cls);
    const auto found = r.windows.find(cls);
    if (found == r.windows.end()) continue;
    const WindowsReport::Window& w = found->second;
    if (w.seen == "opened") {
      ++counts.opened;
      EXPECT_EQ(w.openBoxes, "") << o.output;
      if (cls != "TKRV_FRM_CQZJ0") {
        EXPECT_TRUE(w.computeBoxes && onlyMemoryRefusals(*w.computeBoxes)) << o.output;
      }
    } else if (w.seen == "not opened") {
      ++counts.refused;
      // Named by its own title, as the run without a limit showed it.
      const auto title = titles.find(cls);
      EXPECT_TRUE(title != titles.end()) << o.output;
      if (title != titles.end()) {
        EXPECT_EQ(w.openBoxes, windowRefusal(title->second)) << o.output;
      }
    } else {
      // Reached only through the selector, which was refused.
      EXPECT_EQ(r.windows.at("TKRV_FRM_CQZJ0").seen, "not opened") << o.output;
    }
  }
  return counts;
}

}  // namespace

// A sweep of 257,257 rows kept unsaved, then the other windows opened in
// turn from the main window by clicks on their buttons, each given 计算: at
// every limit from where the sweep just fits to where every window opens,
// each window opens and computes or is refused in words naming it, and the
// program ends by itself with the sweep's rows and status line whole.
TEST(BuiltProgramMemory, WindowsOpenedBesideAKeptSweepOpenOrAreRefusedInWords) {
  ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("prlimit")).isEmpty()) << "prlimit not found: install util-linux";
  const auto run = drivenWith({"KORVANE_DRIVER_TASK=windows", "KORVANE_DRIVER_SWEEP=" + kKeptSweep});

  // Under a limit far above what it needs the program probes its room as
  // under any limit, so that its peaks count the probes.
  const ChildOutcome roomy = run(1ULL << 36);
  std::map<std::string, std::string> titles;
  const WindowCounts first = expectWindowsOpenedOrRefused(roomy, titles);
  ASSERT_TRUE(first.sweepDone);
  ASSERT_EQ(first.opened, int(kWindows.size()));
  const WindowsReport free = WindowsReport::of(roomy.output);
  for (const auto& [cls, w] : free.windows) titles[cls] = w.name;
  ASSERT_GT(free.peakAtSweep, 0u);
  ASSERT_GT(free.peak, free.peakAtSweep);

  // From a little under the most the sweep took, where it is refused in
  // some runs, to the most the windows took, and a little over.
  constexpr unsigned long long MB = 1ULL << 20;
  std::vector<unsigned long long> limits;
  const unsigned long long low = free.peakAtSweep - 4 * MB, high = free.peak + 8 * MB;
  for (unsigned long long l = low; l <= high; l += std::max(MB / 2, (high - low) / 48)) limits.push_back(l);
  const std::vector<ChildOutcome> runs = runAtEach(limits, kRunsAtOnce, run);

  WindowCounts all;
  int sweepsDone = 0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE("limit " + std::to_string(limits[i] / MB) + " MB, " +
                 std::to_string((limits[i] - free.held) / MB) + " MB above the program after the sweep");
    const WindowCounts counts = expectWindowsOpenedOrRefused(runs[i], titles);
    all.opened += counts.opened;
    all.refused += counts.refused;
    sweepsDone += counts.sweepDone;
  }
  RecordProperty("limits with the sweep done", sweepsDone);
  RecordProperty("windows opened", all.opened);
  RecordProperty("windows refused", all.refused);
  EXPECT_GT(all.opened, 0);
  EXPECT_GT(all.refused, 0);
  EXPECT_GT(sweepsDone, int(limits.size()) / 2);
}

namespace {

// What the driver printed of the kept rows' save.
struct SaveReport {
  bool ended = false;
  long long rows = -1, filtered = -1;
  long long lines = -1;  // of the file written; -1: none
  std::string boxes;
  unsigned long long peakAtSweep = 0, peak = 0;
  // Resident memory before the other windows were opened, with them open,
  // and once they were closed.
  unsigned long long before = 0, beside = 0, closed = 0;

  static SaveReport of(const std::string& output) {
    SaveReport r;
    forEachSaid(output, [&](const std::string& said, const auto& after) {
      unsigned long long held = 0;
      if (said == "end") r.ended = true;
      else if (auto v = after("rows ")) std::sscanf(v->c_str(), "%lld filtered %lld", &r.rows, &r.filtered);
      else if (auto v = after("held ")) std::sscanf(v->c_str(), "%llu peak %llu", &held, &r.peakAtSweep);
      else if (auto v = after("peak ")) r.peak = std::stoull(*v);
      else if (auto v = after("resident before ")) r.before = std::stoull(*v);
      else if (auto v = after("resident beside ")) r.beside = std::stoull(*v);
      else if (auto v = after("resident closed ")) r.closed = std::stoull(*v);
      else if (auto v = after("save lines ")) {
        const std::size_t box = v->find(" box");
        r.lines = std::stoll(v->substr(0, box));
        if (box != std::string::npos) r.boxes = v->substr(std::min(v->size(), box + 5));
      }
    });
    return r;
  }
};

}  // namespace

// GBKC1's default sweep sorted by Ra and filtered, then every other window of
// the program opened beside it by clicks and given 计算, at every limit from
// where the filtered rows fit to where every window opens: with a megabyte
// left, 存盘 saves the rows whole, the other windows open or closed. Closed,
// they give most of the memory they took back to the system.
TEST(BuiltProgramSave, KeptRowsAreSavedAtTheEdgeWithTheOtherWindowsOpenOrClosed) {
  ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("prlimit")).isEmpty()) << "prlimit not found: install util-linux";
  const std::vector<std::string> task = {"KORVANE_DRIVER_TASK=save", "KORVANE_DRIVER_FILTER=0 11000"};
  std::vector<std::string> closing = task;
  closing.push_back("KORVANE_DRIVER_CLOSE=1");
  const ChildOutcome roomy = drivenWith(closing)(1ULL << 36);
  ASSERT_TRUE(WIFEXITED(roomy.status) && WEXITSTATUS(roomy.status) == 0) << roomy.output;
  const SaveReport free = SaveReport::of(roomy.output);
  ASSERT_TRUE(free.ended) << roomy.output;
  ASSERT_GT(free.filtered, 0) << roomy.output;
  ASSERT_LT(free.filtered, free.rows) << roomy.output;
  // The file: its lines above and below the rows, and a line per row shown.
  ASSERT_GT(free.lines, free.filtered) << roomy.output;
  ASSERT_EQ(free.boxes, "") << roomy.output;
  ASSERT_GT(free.peak, free.peakAtSweep);
  ASSERT_GT(free.beside, free.before) << roomy.output;
  ASSERT_GT(free.closed, 0u) << roomy.output;
  EXPECT_LT(free.closed - std::min(free.closed, free.before), (free.beside - free.before) / 2) << roomy.output;

  constexpr unsigned long long MB = 1ULL << 20;
  std::vector<unsigned long long> limits;
  const unsigned long long low = free.peakAtSweep + 8 * MB, high = free.peak + 8 * MB;
  for (unsigned long long l = low; l <= high; l += std::max(MB, (high - low) / 12)) limits.push_back(l);
  for (const bool closed : {false, true}) {
    SCOPED_TRACE(closed ? "the other windows closed" : "the other windows open");
    std::vector<std::string> atTheEdge = task;
    atTheEdge.push_back("KORVANE_DRIVER_HOLD=1");
    if (closed) atTheEdge.push_back("KORVANE_DRIVER_CLOSE=1");
    const std::vector<ChildOutcome> runs = runAtEach(limits, kRunsAtOnce, drivenWith(atTheEdge));
    for (std::size_t i = 0; i < runs.size(); ++i) {
      SCOPED_TRACE("limit " + std::to_string(limits[i] / MB) + " MB");
      const ChildOutcome& o = runs[i];
      const SaveReport r = SaveReport::of(o.output);
      EXPECT_FALSE(WIFSIGNALED(o.status)) << "the program was ended by signal " << WTERMSIG(o.status) << "\n" << o.output;
      EXPECT_TRUE(WIFEXITED(o.status) && WEXITSTATUS(o.status) == 0) << o.output;
      EXPECT_TRUE(r.ended) << o.output;
      EXPECT_EQ(r.filtered, free.filtered) << o.output;
      EXPECT_EQ(r.lines, free.lines) << o.output;
      EXPECT_EQ(r.boxes, "") << o.output;
    }
  }
}
