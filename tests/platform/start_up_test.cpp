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
#include <QPushButton>
#include <QTemporaryDir>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <functional>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "calc/building/jgj94_94_window.h"
#include "calc/window_test.h"
#include "platform/test_child.h"
#include "platform/text_files.h"

extern char** environ;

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

// The signals a running process ignores, from /proc; nothing when it is gone
// or is not yet `program` (the fork still runs the test binary).
std::optional<unsigned long long> ignoredSignals(pid_t pid, const std::string& program) {
  const std::string proc = "/proc/" + std::to_string(pid);
  char image[4096];
  const ssize_t n = readlink((proc + "/exe").c_str(), image, sizeof image - 1);
  char wanted[PATH_MAX];
  if (n <= 0 || !realpath(program.c_str(), wanted) || std::string(image, std::size_t(n)) != wanted) return std::nullopt;
  std::ifstream status(proc + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("SigIgn:", 0) == 0) return std::stoull(line.substr(7), nullptr, 16);
  }
  return std::nullopt;
}

constexpr unsigned long long bit(int signal) { return 1ULL << (signal - 1); }

}  // namespace

// The real program, started under a limit with the signal at its default:
// once running it ignores the signal, and the signal the kernel sends at a
// write past the limit leaves it running.
TEST(StartUp, TheProgramUnderAFileSizeLimitOutlivesTheSignal) {
  QTemporaryDir home;
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    if (entry.rfind("HOME=", 0) != 0 && entry.rfind("QT_QPA_PLATFORM=", 0) != 0) env.push_back(entry);
  }
  env.push_back("HOME=" + home.path().toStdString());
  env.push_back("QT_QPA_PLATFORM=offscreen");
  env = ChildEnvironment(std::move(env));
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  char program[] = KORVANE_PROGRAM;
  char* argv[] = {program, nullptr};

  const pid_t pid = fork();
  if (pid == 0) {
    const rlimit limit{4096, RLIM_INFINITY};
    if (!resetFileSizeSignal() || setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(120);
    execve(program, argv, envp.data());
    _exit(121);
  }
  ASSERT_GT(pid, 0);
  auto ended = [pid](int* status) { return waitpid(pid, status, WNOHANG) == pid; };
  int status = 0;
  bool gone = false;
  bool ignoring = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!gone && !ignoring && std::chrono::steady_clock::now() < deadline) {
    const auto ignored = ignoredSignals(pid, program);
    ignoring = ignored && (*ignored & bit(SIGXFSZ)) != 0;
    gone = !ignoring && ended(&status);
    if (!ignoring && !gone) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_FALSE(gone) << "the program ended at start-up, status " << status;
  EXPECT_TRUE(ignoring) << "the program does not ignore SIGXFSZ";
  if (!gone) {
    // What the kernel sends at a write past the limit.
    kill(pid, SIGXFSZ);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    gone = ended(&status);
    EXPECT_FALSE(gone) << "SIGXFSZ ended the program: " << (WIFSIGNALED(status) ? WTERMSIG(status) : -1);
  }
  if (!gone) {
    kill(pid, SIGTERM);
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  }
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
