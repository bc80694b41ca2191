#include "platform/test_child.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>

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

std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (std::string& t : texts) out.push_back(t.data());
  out.push_back(nullptr);
  return out;
}

}  // namespace

ChildOutcome RunCurrentTestInChild(const std::function<bool()>& prepare, bool unprivileged,
                                   const std::vector<std::string>& environment, std::chrono::seconds patience);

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
  ChildOutcome outcome;
  // Everything the child needs is made before the fork: after it only
  // async-signal-safe calls are allowed.
  std::vector<std::string> args = {"korvane_tests", "--gtest_filter=" + currentTest(), "--gtest_color=no"};
  std::vector<std::string> env = childEnvironment(unprivileged);
  env.insert(env.end(), environment.begin(), environment.end());
  std::vector<char*> argv = pointers(args);
  std::vector<char*> envp = pointers(env);
  // The binary by descriptor: an unprivileged copy need not reach it by path.
  const int self = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
  int out[2];
  if (self < 0 || pipe2(out, O_CLOEXEC) != 0) {
    if (self >= 0) close(self);
    outcome.output = std::string("no pipe or binary: ") + std::strerror(errno);
    return outcome;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(out[1], STDERR_FILENO);
    if (!prepare()) _exit(kNotPrepared);
    fexecve(self, argv.data(), envp.data());
    _exit(kNotStarted);
  }
  close(self);
  close(out[1]);
  if (pid < 0) {
    close(out[0]);
    outcome.output = std::string("no fork: ") + std::strerror(errno);
    return outcome;
  }
  const auto deadline = std::chrono::steady_clock::now() + patience;
  bool late = false;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      late = true;
      kill(pid, SIGKILL);
      break;
    }
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, int(left.count())) < 0 && errno != EINTR) break;
    char buffer[4096];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n == 0) break;
    if (n > 0) outcome.output.append(buffer, std::size_t(n));
  }
  close(out[0]);
  while (waitpid(pid, &outcome.status, 0) < 0 && errno == EINTR) {
  }
  if (late) outcome.output += "\n(the copy took longer than " + std::to_string(patience.count()) + " s and was killed)";
  outcome.started =
      !(WIFEXITED(outcome.status) && (WEXITSTATUS(outcome.status) == kNotPrepared || WEXITSTATUS(outcome.status) == kNotStarted));
  return outcome;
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
