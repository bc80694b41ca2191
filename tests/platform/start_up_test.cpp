// A file-size limit (ulimit -f) with SIGXFSZ at its default, as a shell
// leaves it: the signal would end the program at the first save past the
// limit, with every unsaved book. The program ignores it from its start, so
// the save fails as on a full disk and the program goes on.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calc/building/jgj94_94_window.h"
#include "calc/window_test.h"
#include "platform/test_child.h"
#include "platform/text_files.h"

namespace {

constexpr rlim_t kLimit = 64;  // below every file saved here
const QByteArray kEarlier = QByteArray("earlier copy\r\n").repeated(20);

bool defaultFileSizeSignal() {
  struct sigaction now {};
  return sigaction(SIGXFSZ, nullptr, &now) == 0 && now.sa_handler == SIG_DFL;
}

bool resetFileSizeSignal() {
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  return sigaction(SIGXFSZ, &fallback, nullptr) == 0;
}

constexpr unsigned long long bit(int signal) { return 1ULL << (signal - 1); }

// The built program with the driver loaded, in a home of its own, its task
// given by `task` (`NAME=value` entries), `prepare` run before it starts.
ChildOutcome runDriven(const std::vector<std::string>& task, const std::function<bool()>& prepare,
                       const std::vector<std::string>& before = {}) {
  QTemporaryDir home;
  std::vector<std::string> command = before;
  command.push_back(KORVANE_PROGRAM);
  std::vector<std::string> env = {"HOME=" + home.path().toStdString(), "QT_QPA_PLATFORM=offscreen",
                                  std::string("LD_PRELOAD=") + KORVANE_DRIVER};
  env.insert(env.end(), task.begin(), task.end());
  return RunProgram(command, env, Patience{.processorTime = std::chrono::seconds(20)}, prepare);
}

bool said(const ChildOutcome& o, const std::string& line) { return o.output.find("driver: " + line + "\n") != std::string::npos; }

}  // namespace

// The real program, started under a limit with the signal at its default:
// once running, a write past the limit fails short and the signal the kernel
// sends with it leaves the program running.
TEST(StartUp, TheProgramUnderAFileSizeLimitOutlivesTheSignal) {
  const rlim_t limit = 4096;
  const ChildOutcome o = runDriven({"KORVANE_DRIVER_TASK=filesize"}, [limit] {
    const rlimit l{limit, RLIM_INFINITY};
    return resetFileSizeSignal() && setrlimit(RLIMIT_FSIZE, &l) == 0;
  });
  ASSERT_TRUE(o.started) << o.output;
  EXPECT_FALSE(WIFSIGNALED(o.status)) << "ended by signal " << WTERMSIG(o.status) << "\n" << o.output;
  EXPECT_TRUE(WIFEXITED(o.status) && WEXITSTATUS(o.status) == 0) << o.output;
  EXPECT_TRUE(said(o, "ignored " + std::to_string(bit(SIGXFSZ)))) << o.output;
  EXPECT_TRUE(said(o, "wrote " + std::to_string(limit) + " of " + std::to_string(2 * limit))) << o.output;
  EXPECT_TRUE(said(o, "end")) << o.output;
}

namespace {

// A start that ended by itself: the main window shown with the toolkit's
// Chinese texts and the faces read, or refused with its reason and status 75.
enum class Start { Shown, Refused, NotLoaded, Other };

Start startOutcome(const ChildOutcome& o) {
  if (!o.started || o.late || !WIFEXITED(o.status)) return Start::Other;
  const int code = WEXITSTATUS(o.status);
  if (code == 75 && o.output.find("korvane: cannot start: ") != std::string::npos) return Start::Refused;
  // The system's loader could not open the program's libraries: the program never ran.
  if (code == 127 && o.output.find("error while loading shared libraries") != std::string::npos) return Start::NotLoaded;
  const bool whole = o.output.find("Fontconfig error") == std::string::npos &&
                     o.output.find("cannot open") == std::string::npos &&
                     o.output.find("korvane: ") == std::string::npos;
  const std::string box =
      QStringLiteral("box 按重庆市地方标准《建筑桩基础技术标准》（DBJ50/T-200-2024）规定计算。 buttons 确定").toStdString();
  if (code == 0 && whole && said(o, box) && said(o, "end") && o.output.find("driver: shown 0\n") == std::string::npos) {
    return Start::Shown;
  }
  return Start::Other;
}

const std::vector<std::string> kStartTask = {"KORVANE_DRIVER_TASK=start", "KORVANE_DRIVER_BOX=1"};

}  // namespace

// The start at every open-file limit from none up to where it starts as
// without a limit, and a few above: each run shows the main window whole
// (the toolkit's Chinese texts, the faces read) or ends with its reason and
// status 75, never by a signal; below what the system's loader needs the
// program is not loaded at all.
TEST(StartUp, EveryOpenFileLimitShowsTheMainWindowOrEndsWithItsReason) {
  constexpr rlim_t kAbove = 4;
  std::vector<ChildOutcome> runs;
  std::optional<rlim_t> first;  // the lowest limit the start was whole at
  for (rlim_t n = 0; n < 1024 && (!first || n <= *first + kAbove); ++n) {
    runs.push_back(runDriven(kStartTask, [n] {
      rlimit l{};
      if (getrlimit(RLIMIT_NOFILE, &l) != 0) return false;
      l.rlim_cur = n;
      return setrlimit(RLIMIT_NOFILE, &l) == 0;
    }));
    if (!first && startOutcome(runs.back()) == Start::Shown) first = n;
  }
  ASSERT_TRUE(first) << "the program never started";
  int refused = 0;
  bool loaded = false;
  for (rlim_t n = 0; n < runs.size(); ++n) {
    SCOPED_TRACE("open-file limit " + std::to_string(n));
    const ChildOutcome& o = runs[n];
    EXPECT_FALSE(WIFSIGNALED(o.status)) << "ended by signal " << WTERMSIG(o.status) << "\n" << o.output;
    const Start s = startOutcome(o);
    // Below what the loader needs beside the descriptors the program is
    // given open (0, 1, 2 and any the runner inherited), it never ran.
    if (!loaded && s == Start::NotLoaded) continue;
    loaded = true;
    if (n >= *first) EXPECT_EQ(s, Start::Shown) << o.output;
    else EXPECT_EQ(s, Start::Refused) << o.output;
    refused += s == Start::Refused;
  }
  EXPECT_GT(refused, 0);
  // The reason names the limit.
  const auto named = std::find_if(runs.begin(), runs.end(), [](const ChildOutcome& o) {
    return o.output.find("korvane: cannot start: too many open files") != std::string::npos;
  });
  EXPECT_NE(named, runs.end());
}

// Fonts the configuration gives none of: the start ends in words instead of
// painting every text as boxes.
TEST(StartUp, WithoutAnyFaceTheStartEndsWithItsReason) {
  QTemporaryDir folder;
  const QString conf = folder.filePath(QStringLiteral("fonts.conf"));
  QFile file(conf);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // No font folder, no cache folder: nothing is read and nothing written.
  file.write("<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
  file.close();
  const QString env = QStandardPaths::findExecutable(QStringLiteral("env"));
  ASSERT_FALSE(env.isEmpty());
  const ChildOutcome o = runDriven(kStartTask, {}, {env.toStdString(), "FONTCONFIG_FILE=" + conf.toStdString()});
  ASSERT_TRUE(o.started) << o.output;
  EXPECT_FALSE(WIFSIGNALED(o.status)) << o.output;
  EXPECT_TRUE(WIFEXITED(o.status) && WEXITSTATUS(o.status) == 75) << o.output;
  EXPECT_NE(o.output.find("korvane: cannot start: no fonts could be read"), std::string::npos) << o.output;
}

class StartUpSave : public WindowTest<TKRV_FRM_GBZG94> {};

// A copy of this binary with the signal at its default takes the program's
// start-up step under a limit and saves through a real window: the saves
// fail with the full disk's reason, the earlier file stays, and the copy
// ends normally instead of by SIGXFSZ.
TEST_F(StartUpSave, ASavePastTheLimitFailsAndTheProgramGoesOn) {
  if (!InTestChild()) {
    ExpectChildPassed(RunCurrentTestInChild(resetFileSizeSignal));
    return;
  }
  ASSERT_TRUE(defaultFileSizeSignal());
  const QString book = platform::DocumentsPath(QStringLiteral("嵌岩桩计算书(依据JGJ94-94)_文本.txt"));
  const QString table = platform::DocumentsPath(QStringLiteral("嵌岩桩优化计算原始结果(依据JGJ94-94)_表格.txt"));
  for (const QString& path : {book, table}) platform::WriteBytesFile(path, kEarlier);

  // As the program starts under `ulimit -f`: the limit first, then the step.
  const rlimit limit{kLimit, RLIM_INFINITY};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  platform::KeepRunningAtFileSizeLimit();

  const struct {
    const char* button;
    const QString& path;
    std::function<void()> prepare;
  } saves[] = {
      {"cbt_Save", book,
       [this] {
         click("cbt_compute");
         click("cbt_View");
       }},
      {"cbt_YHsave", table, [this] { sweep(); }},
  };
  for (const auto& s : saves) {
    SCOPED_TRACE(s.button);
    s.prepare();
    dialogs.clear();
    dialogs.queueAnswer(platform::Answer::Yes);
    click(s.button);
    EXPECT_EQ(dialogs.texts(), QStringList({QStringLiteral("文件已存在，是否覆盖?"),
                                            QStringLiteral("无法写入文件“%1”：磁盘空间不足")
                                                .arg(QDir::toNativeSeparators(s.path))}));
    EXPECT_EQ(read(s.path), kEarlier);
    EXPECT_TRUE(find<QPushButton>(s.button)->isEnabled());
  }
  EXPECT_EQ(w->unsavedPages(), 3);
  EXPECT_GT(w->resultModel()->rowCount(), 0);
}
