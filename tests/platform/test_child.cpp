#include "platform/test_child.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iterator>
#include <map>
#include <sstream>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kChildMark = "KORVANE_TEST_CHILD";
// Exit codes of a child that never became the copy; gtest uses 0 and 1.
constexpr int kNotPrepared = 120;
constexpr int kNotStarted = 121;
// How often a copy is looked at, and the share of its idle stretch it must
// run or wait to run to count as alive.
constexpr auto kLook = std::chrono::milliseconds(500);
constexpr int kIdleShare = 50;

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

// What a copy and its descendants did, read from /proc: the processor time
// they used and the time their threads waited for a processor. A copy that
// is slow only because the machine is busy still runs or waits to run.
class Watch {
 public:
  explicit Watch(pid_t copy) : copy_(copy) {}

  // Reads the tree again: what it ran and waited to run since the last look.
  std::chrono::nanoseconds look() {
    const std::map<pid_t, Process> all = processes();
    const std::vector<pid_t> tree = treeOf(all);
    long long ran = 0, waited = 0;
    for (const pid_t pid : tree) {
      const Process& p = all.at(pid);
      // A process's ticks hold its ended threads too.
      long long& seen = ticks_[{pid, p.start}];
      ran += std::max(0LL, p.ticks - seen);
      seen = std::max(seen, p.ticks);
      waited += waitedBy(pid);
    }
    const auto ranFor = std::chrono::nanoseconds(ran * (1'000'000'000LL / sysconf(_SC_CLK_TCK)));
    used_ += ranFor;
    return ranFor + std::chrono::nanoseconds(waited);
  }

  std::chrono::nanoseconds used() const { return used_; }

  // Ends the copy and every process it started, and waits until each has
  // ended: none is left running once the copy's outcome is known.
  void kill() const {
    std::vector<int> ending;
    for (const pid_t pid : treeOf(processes())) {
      const int process = int(syscall(SYS_pidfd_open, pid, 0));
      if (process < 0) {
        ::kill(pid, SIGKILL);
      } else if (syscall(SYS_pidfd_send_signal, process, SIGKILL, nullptr, 0) == 0) {
        ending.push_back(process);
      } else {
        close(process);
      }
    }
    for (const int process : ending) {
      pollfd ended{process, POLLIN, 0};
      while (poll(&ended, 1, -1) < 0 && errno == EINTR) {
      }
      close(process);
    }
  }

 private:
  struct Process {
    pid_t parent = 0;
    long long ticks = 0;  // user and system time
    unsigned long long start = 0;
  };

  // The file, or what was read of it before its process went away.
  static std::string read(const std::string& path) {
    std::string text;
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return text;
    char buffer[1024];
    for (ssize_t n; (n = ::read(file, buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(n));
    close(file);
    return text;
  }

  // Every process on the machine by its stat line (the name, which may hold
  // spaces, ends at the last ')').
  static std::map<pid_t, Process> processes() {
    std::map<pid_t, Process> all;
    DIR* proc = opendir("/proc");
    if (!proc) return all;
    while (const dirent* e = readdir(proc)) {
      char* end = nullptr;
      const long pid = std::strtol(e->d_name, &end, 10);
      if (pid <= 0 || *end) continue;
      const std::string stat = read("/proc/" + std::string(e->d_name) + "/stat");
      const std::size_t name = stat.rfind(')');
      if (name == std::string::npos) continue;
      std::istringstream fields(stat.substr(name + 1));
      std::vector<std::string> f{std::istream_iterator<std::string>(fields), std::istream_iterator<std::string>()};
      if (f.size() < 20) continue;
      auto number = [&f](int at) { return std::strtoll(f[std::size_t(at)].c_str(), nullptr, 10); };
      all[pid_t(pid)] = {pid_t(number(1)), number(11) + number(12), (unsigned long long)number(19)};
    }
    closedir(proc);
    return all;
  }

  std::vector<pid_t> treeOf(const std::map<pid_t, Process>& all) const {
    std::vector<pid_t> tree;
    if (all.count(copy_)) tree.push_back(copy_);
    for (std::size_t i = 0; i < tree.size(); ++i) {
      for (const auto& [pid, p] : all) {
        if (p.parent == tree[i]) tree.push_back(pid);
      }
    }
    return tree;
  }

  // The time the threads of `pid` waited on a run queue since the last look,
  // in nanoseconds. The kernel adds a wait to a thread's count only once
  // the thread gets a processor, so a thread that gets none for a while
  // shows no wait there: one found runnable counts as having waited since
  // the last look, as it does where the kernel keeps no such count.
  long long waitedBy(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir) return 0;
    long long waited = 0;
    while (const dirent* e = readdir(dir)) {
      if (e->d_name[0] == '.') continue;
      const std::string task = tasks + "/" + e->d_name;
      const std::string stat = read(task + "/stat");
      const std::size_t name = stat.rfind(')');
      const bool runnable = name != std::string::npos && stat.compare(name + 1, 3, " R ") == 0;
      long long queued = runnable ? std::chrono::nanoseconds(kLook).count() : 0;
      std::istringstream counts(read(task + "/schedstat"));
      long long onProcessor = 0, onQueue = -1;
      counts >> onProcessor >> onQueue;
      if (onQueue >= 0) {
        long long& seen = queued_[std::atoi(e->d_name)];
        queued = std::max(queued, onQueue - seen);
        seen = std::max(seen, onQueue);
      }
      waited += queued;
    }
    closedir(dir);
    return waited;
  }

  pid_t copy_;
  std::map<std::pair<pid_t, unsigned long long>, long long> ticks_;
  std::map<pid_t, long long> queued_;
  std::chrono::nanoseconds used_{0};
};

// Starts `args` in a child with `env`, its stdout and stderr on a pipe, and
// collects them until it ends, or kills it and its children once they hang
// as `patience` says. The image is this binary by descriptor where `self`
// (an unprivileged copy need not reach it by path), else the path args[0].
// Everything the child needs is made before the fork: after it only
// async-signal-safe calls are allowed, `prepare` included.
ChildOutcome startAndWait(std::vector<std::string> args, std::vector<std::string> env, bool self,
                          const std::function<bool()>& prepare, Patience patience) {
  using namespace std::chrono;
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
  int output = out[0];
  auto readSome = [&output, &outcome](int timeout) {
    pollfd p{output, POLLIN, 0};
    const int ready = poll(&p, 1, timeout);
    if (ready == 0 || (ready < 0 && errno == EINTR)) return;
    char buffer[4096];
    const ssize_t n = ready > 0 ? read(output, buffer, sizeof buffer) : -1;
    if (n > 0) {
      outcome.output.append(buffer, std::size_t(n));
    } else if (n == 0 || errno != EINTR) {
      close(output);
      output = -1;
    }
  };
  Watch watch(pid);
  const auto start = steady_clock::now();
  auto next = start + kLook;
  // What the copy ran and waited to run at each look over the last
  // `patience.idle`, and their sum.
  std::deque<std::pair<steady_clock::time_point, nanoseconds>> recent;
  nanoseconds recentSum{0};
  rusage usage{};
  bool ended = false;
  while (!ended) {
    const auto now = steady_clock::now();
    if (now >= next) {
      recent.emplace_back(now, watch.look());
      recentSum += recent.back().second;
      while (recent.front().first <= now - patience.idle) {
        recentSum -= recent.front().second;
        recent.pop_front();
      }
      if (watch.used() > patience.processorTime) {
        outcome.hang = "it used more than " + std::to_string(patience.processorTime.count()) +
                       " s of processor time without ending: an endless loop";
      } else if (now - start >= patience.idle && recentSum * kIdleShare < patience.idle) {
        outcome.hang = "for " + std::to_string(patience.idle.count()) +
                       " s it neither ran nor waited for a processor: a deadlock, or a wait for what never comes";
      }
      if (!outcome.hang.empty()) {
        outcome.late = true;
        outcome.killedAt = now;
        watch.kill();
        break;
      }
      next = now + kLook;
    }
    // Woken by its output, else at the next look; once it has closed its
    // output, every few milliseconds to see it end.
    const int toNext = int(duration_cast<milliseconds>(next - now).count()) + 1;
    if (output >= 0) {
      readSome(toNext);
    } else {
      poll(nullptr, 0, std::min(toNext, 10));
    }
    ended = wait4(pid, &outcome.status, WNOHANG, &usage) == pid;
  }
  while (!ended) ended = wait4(pid, &outcome.status, 0, &usage) == pid || errno != EINTR;
  // What it wrote before it ended; a process it left behind may hold the
  // pipe open, so only what is there.
  for (std::size_t had = std::string::npos; output >= 0 && had != outcome.output.size();) {
    had = outcome.output.size();
    readSome(0);
  }
  if (output >= 0) close(output);
  const auto rusageTime = seconds(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                          microseconds(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
  outcome.processorTime = duration_cast<milliseconds>(std::max(nanoseconds(rusageTime), watch.used()));
  if (outcome.late) outcome.output += "\n(hung: " + outcome.hang + "; killed)";
  outcome.started =
      !(WIFEXITED(outcome.status) && (WEXITSTATUS(outcome.status) == kNotPrepared || WEXITSTATUS(outcome.status) == kNotStarted));
  return outcome;
}

}  // namespace

ChildOutcome RunCurrentTestInChild(const std::function<bool()>& prepare, bool unprivileged,
                                   const std::vector<std::string>& environment, Patience patience);

std::vector<std::string> ChildEnvironment(std::vector<std::string> environment) {
  return withOwnFontCache(std::move(environment));
}

bool InTestChild() {
  const char* mark = std::getenv(kChildMark);
  return mark && *mark;
}

ChildOutcome RunCurrentTestInChild(const std::function<bool()>& prepare, bool unprivileged) {
  return RunCurrentTestInChild(prepare, unprivileged, {}, Patience{});
}

ChildOutcome RunCurrentTestInChild(const std::function<bool()>& prepare, const std::vector<std::string>& environment,
                                   Patience patience) {
  return RunCurrentTestInChild(prepare, false, environment, patience);
}

ChildOutcome RunCurrentTestInChild(const std::function<bool()>& prepare, bool unprivileged,
                                   const std::vector<std::string>& environment, Patience patience) {
  std::vector<std::string> env = childEnvironment(unprivileged);
  env.insert(env.end(), environment.begin(), environment.end());
  return startAndWait({"korvane_tests", "--gtest_filter=" + currentTest(), "--gtest_color=no"}, std::move(env), true,
                      prepare, patience);
}

ChildOutcome RunProgram(const std::vector<std::string>& command, const std::vector<std::string>& environment,
                        Patience patience, const std::function<bool()>& prepare) {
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
  if (child.late) {
    ADD_FAILURE() << "the copy hung: " << child.hang << "\n" << child.output;
    return;
  }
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
