// Children run under a limit. The font library of a child that runs short
// can fail to read a font and record its folder as empty; in the machine's
// cache that would show Chinese as boxes in every program from then on. So a
// child writes its font cache into a folder of its own.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/test_child.h"

namespace {

// The machine's font caches that root would write: each file's and the
// folder's change times.
std::map<std::string, long long> machineFontCache() {
  std::map<std::string, long long> times;
  const QString folder = QStringLiteral("/var/cache/fontconfig");
  QDir dir(folder);
  QStringList names = dir.entryList(QDir::Files | QDir::Hidden);
  names << QStringLiteral(".");
  for (const QString& name : names) {
    struct stat s {};
    if (stat(QFile::encodeName(dir.filePath(name)).constData(), &s) == 0) {
      times[name.toStdString()] = (long long)s.st_mtim.tv_sec * 1000000000LL + s.st_mtim.tv_nsec;
    }
  }
  return times;
}

// The first cache folder a font configuration names: where the library writes.
QString firstCacheFolder(const QString& configuration) {
  QFile conf(configuration);
  if (!conf.open(QIODevice::ReadOnly)) return {};
  const QRegularExpression cachedir(QStringLiteral("<cachedir>([^<]*)</cachedir>"));
  return cachedir.match(QString::fromUtf8(conf.readAll())).captured(1);
}

bool limitAddressSpace() {
  const rlimit limit{rlim_t(2) << 30, rlim_t(2) << 30};
  return setrlimit(RLIMIT_AS, &limit) == 0;
}

}  // namespace

// A program under a limit rebuilds every font cache: the caches are written
// in the child's own folder, and the machine's are not touched.
TEST(LimitedRun, AProgramWritesItsFontCacheInAFolderOfItsOwn) {
  const QString prlimit = QStandardPaths::findExecutable(QStringLiteral("prlimit"));
  const QString fcCache = QStandardPaths::findExecutable(QStringLiteral("fc-cache"));
  ASSERT_FALSE(prlimit.isEmpty()) << "prlimit not found: install util-linux";
  ASSERT_FALSE(fcCache.isEmpty()) << "fc-cache not found: install fontconfig";
  const auto before = machineFontCache();
  ASSERT_FALSE(before.empty());

  const ChildOutcome child =
      RunProgram({"/bin/sh", "-c", "printf 'conf %s\\n' \"$FONTCONFIG_FILE\" && exec \"$0\" --as=2147483648 -- \"$1\" -f",
                  prlimit.toStdString(), fcCache.toStdString()},
                 {}, Patience{});
  ASSERT_TRUE(child.started) << child.output;
  ASSERT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0) << child.output;
  const QRegularExpression conf(QStringLiteral("^conf (.+)$"), QRegularExpression::MultilineOption);
  const QString configuration = conf.match(QString::fromStdString(child.output)).captured(1);
  ASSERT_FALSE(configuration.isEmpty()) << "the child got no font configuration of its own\n" << child.output;

  const QString own = firstCacheFolder(configuration);
  ASSERT_FALSE(own.isEmpty()) << configuration.toStdString();
  EXPECT_FALSE(QFileInfo(own).canonicalFilePath().startsWith(QStringLiteral("/var/cache/"))) << own.toStdString();
  EXPECT_FALSE(QDir(own).entryList({QStringLiteral("*.cache-*")}, QDir::Files).isEmpty())
      << "nothing was written in " << own.toStdString();
  EXPECT_EQ(machineFontCache(), before) << "the machine's font cache was written";
}

// A copy of this binary under a limit has the same configuration, and reads
// the Chinese face through it.
TEST(LimitedRun, ACopyUnderALimitReadsTheFontsThroughACacheOfItsOwn) {
  if (!InTestChild()) {
    ExpectChildPassed(RunCurrentTestInChild(limitAddressSpace));
    return;
  }
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_AS, &limit), 0);
  ASSERT_NE(limit.rlim_cur, RLIM_INFINITY);
  const char* configuration = std::getenv("FONTCONFIG_FILE");
  ASSERT_TRUE(configuration && *configuration);
  const QString own = firstCacheFolder(QString::fromLocal8Bit(configuration));
  ASSERT_FALSE(own.isEmpty());
  EXPECT_TRUE(QFileInfo(own).isDir()) << own.toStdString();
  EXPECT_FALSE(own.startsWith(QStringLiteral("/var/cache/"))) << own.toStdString();
  EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Noto Sans CJK SC")));
}

namespace {

struct StartRun {
  unsigned long long limit = 0;  // 0: none
  ChildOutcome outcome;
};

StartRun startProgram(unsigned long long limit, bool box = false) {
  const QString prlimit = QStandardPaths::findExecutable(QStringLiteral("prlimit"));
  const QString env = QStandardPaths::findExecutable(QStringLiteral("env"));
  QTemporaryDir home;
  StartRun run{limit, {}};
  std::vector<std::string> command = {prlimit.toStdString(),
                                      "--as=" + (limit ? std::to_string(limit) : std::string("unlimited")), "--",
                                      env.toStdString(), "KORVANE_DRIVER_TASK=start",
                                      std::string("LD_PRELOAD=") + KORVANE_DRIVER};
  if (box) command.push_back("KORVANE_DRIVER_BOX=1");
  command.push_back(KORVANE_PROGRAM);
  run.outcome = RunProgram(command, {"HOME=" + home.path().toStdString(), "QT_QPA_PLATFORM=offscreen"},
                           Patience{.processorTime = std::chrono::seconds(20)});
  return run;
}

unsigned long long shownAt(const std::string& output) {
  const QRegularExpression shown(QStringLiteral("^driver: shown (\\d+)$"), QRegularExpression::MultilineOption);
  return shown.match(QString::fromStdString(output)).captured(1).toULongLong();
}

}  // namespace

// The program's start at every limit from 100 MB to 1 GB, finer where the
// start needs all it is given: the main window shown, or the program ended
// by itself with its reason on standard error and a status of its own.
TEST(LimitedRun, TheStartAtEveryLimitShowsTheMainWindowOrEndsWithItsReason) {
  ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("prlimit")).isEmpty()) << "install util-linux";
  const StartRun free = startProgram(0, true);
  ASSERT_TRUE(WIFEXITED(free.outcome.status) && WEXITSTATUS(free.outcome.status) == 0) << free.outcome.output;
  const unsigned long long shown = shownAt(free.outcome.output);
  ASSERT_GT(shown, 0u) << free.outcome.output;
  // A box of the program speaks the toolkit's Chinese: its button is 确定.
  EXPECT_NE(free.outcome.output.find(
                QStringLiteral("driver: box 按重庆市地方标准《建筑桩基础技术标准》（DBJ50/T-200-2024）规定计算。 buttons 确定")
                    .toStdString()),
            std::string::npos)
      << free.outcome.output;

  constexpr unsigned long long MB = 1ULL << 20;
  std::vector<unsigned long long> limits;
  for (unsigned long long l = 100 * MB; l <= 1000 * MB; l += 10 * MB) limits.push_back(l);
  // Where the start needs all it is given: what it holds shown, and below.
  for (unsigned long long l = std::max(100 * MB, shown - 100 * MB); l <= shown + 16 * MB; l += MB) limits.push_back(l);
  std::vector<StartRun> runs(limits.size());
  std::atomic<std::size_t> next = 0;
  std::vector<std::thread> workers;
  for (int i = 0; i < 4; ++i) {
    workers.emplace_back([&] {
      for (std::size_t at; (at = next++) < limits.size();) runs[at] = startProgram(limits[at]);
    });
  }
  for (std::thread& w : workers) w.join();

  int started = 0, refused = 0;
  for (const StartRun& run : runs) {
    const ChildOutcome& o = run.outcome;
    SCOPED_TRACE("limit " + std::to_string(run.limit / MB) + " MB");
    ASSERT_TRUE(o.started) << o.output;
    EXPECT_FALSE(o.late) << "the start hung\n" << o.output;
    EXPECT_FALSE(WIFSIGNALED(o.status)) << "ended by signal " << WTERMSIG(o.status) << "\n" << o.output;
    if (o.late || !WIFEXITED(o.status)) continue;
    if (WEXITSTATUS(o.status) == 0) {
      EXPECT_GT(shownAt(o.output), 0u) << o.output;
      ++started;
    } else {
      EXPECT_EQ(WEXITSTATUS(o.status), 75) << o.output;
      EXPECT_NE(o.output.find("korvane: cannot start: "), std::string::npos) << o.output;
      ++refused;
    }
  }
  RecordProperty("limits started", started);
  RecordProperty("limits refused", refused);
  EXPECT_GT(started, 0);
  EXPECT_GT(refused, 0);
}
