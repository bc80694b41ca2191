#include "platform/test_child.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kChildMark = "KORVANE_TEST_CHILD";
// Exit codes of a child that never became the copy; gtest uses 0 and 1.
constexpr int kNotPrepared = 120;
constexpr int kNotStarted = 121;
constexpr auto kPatience = std::chrono::seconds(120);

std::string currentTest() {
  const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::string(t->test_suite_name()) + "." + t->name();
}

// The environment of the copy: ours, marked, without what would make its
// gtest write our report, run another shard or look for a root-only folder.
std::vector<std::string> childEnvironment(bool unprivileged) {
  const char* dropped[] = {"GTEST_OUTPUT", "GTEST_FILTER", "GTEST_SHARD_INDEX", "GTEST_TOTAL_SHARDS",
                           "GTEST_SHARD_STATUS_FILE", "GTEST_COLOR", kChildMark};
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    const std::string name = entry.substr(0, entry.find('='));
    bool keep = true;
    for (const char* d : dropped) keep = keep && name != d;
    if (unprivileged && name == "XDG_RUNTIME_DIR") keep = false;
    if (keep) env.push_back(entry);
  }
  env.push_back(std::string(kChildMark) + "=1");
  return env;
}

// Under a limit the font library may fail to read a font and record its
// folder as empty; written to the machine's cache, that empties it for every
// program. A child's font library writes to a folder of this run instead: it
// is the first writable cache folder the configuration names, before the
// machine's own configuration, whose caches are still read. Readable, and
// the cache writable, by a child without rights.
std::string ownFontConfiguration() {
  static const std::string entry = []() -> std::string {
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/korvane-fonts-XXXXXX"));
    if (!folder.isValid()) return {};
    const QString cache = folder.filePath(QStringLiteral("cache"));
    const QString file = folder.filePath(QStringLiteral("fonts.conf"));
    const char* given = std::getenv("FONTCONFIG_FILE");
    const QString machine = given && *given ? QString::fromLocal8Bit(given) : QStringLiteral("/etc/fonts/fonts.conf");
    QFile conf(file);
    if (!QDir().mkpath(cache) || !conf.open(QIODevice::WriteOnly)) return {};
    conf.write(QStringLiteral("<?xml version=\"1.0\"?>\n"
                              "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                              "<fontconfig>\n"
                              "  <cachedir>%1</cachedir>\n"
                              "  <include ignore_missing=\"no\">%2</include>\n"
                              "</fontconfig>\n")
                   .arg(cache.toHtmlEscaped(), machine.toHtmlEscaped())
                   .toUtf8());
    conf.close();
    chmod(QFile::encodeName(folder.path()).constData(), 0755);
    chmod(QFile::encodeName(file).constData(), 0644);
    chmod(QFile::encodeName(cache).constData(), 0777);
    return "FONTCONFIG_FILE=" + file.toStdString();
  }();
  return entry;
}

// `env` with the child's own font configuration in place of any given.
std::vector<std::string> withOwnFontCache(std::vector<std::string> env) {
  const std::string fonts = ownFontConfiguration();
  if (fonts.empty()) return env;
  std::erase_if(env, [](const std::string& e) { return e.rfind("FONTCONFIG_FILE=", 0) == 0; });
  env.push_back(fonts);
  return env;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (std::string& t : texts) out.push_back(t.data());
  out.push_back(nullptr);
  return out;
}

// Starts `args` in a child with `env`, its stdout and stderr on a pipe, and
// collects them until it closes them or `patience` runs out (then kills it).
// The image is this binary by descriptor where `self` (an unprivileged copy
// need not reach it by path), else the path args[0]. Everything the child
// needs is made before the fork: after it only async-signal-safe calls are
// allowed, `prepare` included.
ChildOutcome startAndWait(std::vector<std::string> args, std::vector<std::string> env, bool self,
                          const std::function<bool()>& prepare, std::chrono::seconds patience) {
  ChildOutcome outcome;
  env = withOwnFontCache(std::move(env));
  std::vector<char*> argv = pointers(args);
  std::vector<char*> envp = pointers(env);
  const int image = self ? open("/proc/self/exe", O_RDONLY | O_CLOEXEC) : -1;
  int out[2];
  if ((self && image < 0) || pipe2(out, O_CLOEXEC) != 0) {
    if (image >= 0) close(image);
    outcome.output = std::string("no pipe or binary: ") + std::strerror(errno);
    return outcome;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(out[1], STDERR_FILENO);
    if (!prepare()) _exit(kNotPrepared);
    if (self) {
      fexecve(image, argv.data(), envp.data());
    } else {
      execve(argv[0], argv.data(), envp.data());
    }
    _exit(kNotStarted);
  }
  if (image >= 0) close(image);
  close(out[1]);
  if (pid < 0) {
    close(out[0]);
    outcome.output = std::string("no fork: ") + std::strerror(errno);
    return outcome;
  }
  const int output = out[0];
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      outcome.late = true;
      kill(pid, SIGKILL);
      break;
    }
    pollfd p{output, POLLIN, 0};
    const int ready = poll(&p, 1, int(left.count()));
    if (ready < 0 && errno != EINTR) break;
    // Nothing to read yet: a read now would wait past the deadline.
    if (ready <= 0) continue;
    char buffer[4096];
    const ssize_t n = read(output, buffer, sizeof buffer);
    if (n == 0) break;
    if (n > 0) outcome.output.append(buffer, std::size_t(n));
  }
  close(output);
  while (waitpid(pid, &outcome.status, 0) < 0 && errno == EINTR) {
  }
  if (outcome.late) outcome.output += "\n(it took longer than " + std::to_string(patience.count()) + " s and was killed)";
  outcome.started =
      !(WIFEXITED(outcome.status) && (WEXITSTATUS(outcome.status) == kNotPrepared || WEXITSTATUS(outcome.status) == kNotStarted));
  return outcome;
}

}  // namespace

ChildOutcome RunCurrentTestInChild(const std::function<bool()>& prepare, bool unprivileged,
                                   const std::vector<std::string>& environment, std::chrono::seconds patience);

std::vector<std::string> ChildEnvironment(std::vector<std::string> environment) {
  return withOwnFontCache(std::move(environment));
}

bool InTestChild() {
  const char* mark = std::getenv(kChildMark);
  return mark && *mark;
}

ChildOutcome RunCurrentTestInChild(const std::function<bool()>& prepare, bool unprivileged) {
  return RunCurrentTestInChild(prepare, unprivileged, {}, kPatience);
}

ChildOutcome RunCurrentTestInChild(const std::function<bool()>& prepare, const std::vector<std::string>& environment,
                                   std::chrono::seconds patience) {
  return RunCurrentTestInChild(prepare, false, environment, patience);
}

ChildOutcome RunCurrentTestInChild(const std::function<bool()>& prepare, bool unprivileged,
                                   const std::vector<std::string>& environment, std::chrono::seconds patience) {
  std::vector<std::string> env = childEnvironment(unprivileged);
  env.insert(env.end(), environment.begin(), environment.end());
  return startAndWait({"korvane_tests", "--gtest_filter=" + currentTest(), "--gtest_color=no"}, std::move(env), true,
                      prepare, patience);
}

ChildOutcome RunProgram(const std::vector<std::string>& command, const std::vector<std::string>& environment,
                        std::chrono::seconds patience, const std::function<bool()>& prepare) {
  // Ours, each given entry in place of ours of the same name.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    const std::string name = entry.substr(0, entry.find('=') + 1);
    bool given = false;
    for (const std::string& g : environment) given = given || g.rfind(name, 0) == 0;
    if (!given) env.push_back(entry);
  }
  env.insert(env.end(), environment.begin(), environment.end());
  return startAndWait(command, std::move(env), false, prepare ? prepare : std::function<bool()>([] { return true; }), patience);
}

void ExpectChildPassed(const ChildOutcome& child) {
  ASSERT_TRUE(child.started) << "the copy could not be started\n" << child.output;
  if (WIFSIGNALED(child.status)) {
    ADD_FAILURE() << "the copy was ended by signal " << WTERMSIG(child.status) << "\n" << child.output;
    return;
  }
  EXPECT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0) << child.output;
  // Exactly the one test ran and passed: a filter that matched nothing or a
  // skip would pass as well.
  EXPECT_NE(child.output.find("[  PASSED  ] 1 test."), std::string::npos) << child.output;
}

std::string RunCurrentTestWithoutRootRights() {
  uid_t uid = 65534;
  gid_t gid = 65534;
  if (const passwd* nobody = getpwnam("nobody")) {
    uid = nobody->pw_uid;
    gid = nobody->pw_gid;
  }
  const ChildOutcome child = RunCurrentTestInChild(
      [uid, gid] {
        return setgroups(0, nullptr) == 0 && setgid(gid) == 0 && setuid(uid) == 0 && geteuid() != 0;
      },
      true);
  if (!child.started) {
    std::string why = "no unprivileged copy of the test could be started (uid " + std::to_string(uid) + ")";
    return child.output.empty() ? why : why + ": " + child.output;
  }
  ExpectChildPassed(child);
  return {};
}
