// The watchdog over a test's copies: a copy that hangs is killed, with its
// children, and the failure names how it hung; a copy that is only slow, as
// on a busy machine, is let finish.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <latch>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/test_child.h"

namespace {

using std::chrono::seconds;

// Short, so that each hang is caught in seconds.
constexpr Patience kShort{.processorTime = seconds(5), .idle = seconds(5)};

// The processor time this process has used.
std::chrono::nanoseconds processorTime() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

[[noreturn]] void spin() {
  for (volatile unsigned n = 0;;) n = 1 - n;
}

// Starts a child running `work`, says its number, and waits for it.
void inAChild(void (*work)()) {
  const pid_t child = fork();
  if (child == 0) work();
  std::printf("child %d\n", int(child));
  std::fflush(stdout);
  int status = 0;
  waitpid(child, &status, 0);
}

void deadlock() {
  std::mutex a, b;
  std::latch bothHold(2);
  std::thread other([&] {
    const std::lock_guard holdA(a);
    bothHold.arrive_and_wait();
    const std::lock_guard takeB(b);
  });
  const std::lock_guard holdB(b);
  bothHold.arrive_and_wait();
  const std::lock_guard takeA(a);
  other.join();
}

constexpr seconds kWork(2);

// Two seconds of processor time, then two threads each holding the lock the
// other waits for. The waits give up after a while so that a watchdog that
// misses the hang still ends: the copy then passes, and the test fails.
void deadlockAfterWork() {
  for (const auto start = processorTime(); processorTime() - start < kWork;) {
  }
  // The clock every process shares, read by the test against the kill.
  std::printf("worked until %lld\n", static_cast<long long>(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::fflush(stdout);
  std::timed_mutex a, b;
  std::latch bothHold(2);
  std::thread other([&] {
    const std::lock_guard holdA(a);
    bothHold.arrive_and_wait();
    if (b.try_lock_for(seconds(30))) b.unlock();
  });
  {
    const std::lock_guard holdB(b);
    bothHold.arrive_and_wait();
    if (a.try_lock_for(seconds(30))) a.unlock();
  }
  other.join();
}

struct PlantedHang {
  const char* name;
  void (*plant)();
  const char* named;  // what the failure says of it
  bool child;         // it hangs in a child it started
  bool works = false;  // it says when its kWork of processor time was done
};

const PlantedHang kHangs[] = {
    {"EndlessLoop", [] { spin(); }, "of processor time without ending: an endless loop", false},
    // Its processor time is its child's.
    {"EndlessLoopInAChild", [] { inAChild([] { spin(); }); }, "of processor time without ending: an endless loop", true},
    {"Deadlock", deadlock, "neither ran nor waited for a processor: a deadlock", false},
    // Its early work is no sign of life once it has stopped.
    {"DeadlockAfterWork", deadlockAfterWork, "neither ran nor waited for a processor: a deadlock", false, true},
    {"WaitForAChildThatNeverEnds", [] { inAChild([] { for (;;) pause(); }); },
     "neither ran nor waited for a processor: a deadlock, or a wait for what never comes", true},
};

class Watchdog : public ::testing::TestWithParam<const PlantedHang*> {};

TEST_P(Watchdog, KillsAHungCopyAndItsChildrenAndSaysHowItHung) {
  if (InTestChild()) {
    GetParam()->plant();
    return;
  }
  const ChildOutcome child = RunCurrentTestInChild([] { return true; }, {}, kShort);
  ASSERT_TRUE(child.started) << child.output;
  ASSERT_TRUE(child.late) << child.output;
  EXPECT_TRUE(WIFSIGNALED(child.status) && WTERMSIG(child.status) == SIGKILL) << child.status;
  EXPECT_NE(child.hang.find(GetParam()->named), std::string::npos) << child.hang;
  const bool looped = child.hang.find("endless loop") != std::string::npos;
  // Killed once its time was used up, not long after; a copy found idle had
  // time left.
  if (looped) {
    EXPECT_GT(child.processorTime, kShort.processorTime);
    EXPECT_LT(child.processorTime, 2 * kShort.processorTime);
  } else {
    EXPECT_LT(child.processorTime, kShort.processorTime);
  }
  // Killed as idle only after its work, and an idle stretch after it: never
  // while it works. The stretch is judged at looks half a second apart, so
  // it may end up to one look early.
  if (GetParam()->works) {
    EXPECT_GE(child.processorTime, kWork);
    const std::size_t at = child.output.find("worked until ");
    ASSERT_NE(at, std::string::npos) << "killed before its work was done\n" << child.output;
    using std::chrono::steady_clock;
    const steady_clock::time_point worked(steady_clock::duration(std::stoll(child.output.substr(at + 13))));
    EXPECT_GE(child.killedAt - worked, kShort.idle - seconds(1))
        << "killed " << std::chrono::duration_cast<std::chrono::milliseconds>(child.killedAt - worked).count()
        << " ms after its work";
  }
  EXPECT_NONFATAL_FAILURE(ExpectChildPassed(child), "the copy hung: " + child.hang);
  // A child it started has ended with it: gone, or a zombie.
  if (GetParam()->child) {
    const std::size_t at = child.output.find("child ");
    ASSERT_NE(at, std::string::npos) << child.output;
    const pid_t started = std::stoi(child.output.substr(at + 6));
    std::string stat;
    if (std::FILE* f = std::fopen(("/proc/" + std::to_string(started) + "/stat").c_str(), "r")) {
      char line[512] = {};
      stat = std::fgets(line, sizeof line, f) ? line : "";
      std::fclose(f);
    }
    const bool running = stat.find("(korvane_tests) ") != std::string::npos && stat.find(") Z ") == std::string::npos;
    EXPECT_FALSE(running) << "left running: " << stat;
    if (running) kill(started, SIGKILL);
  }
}

std::string HangName(const ::testing::TestParamInfo<const PlantedHang*>& info) { return info.param->name; }

INSTANTIATE_TEST_SUITE_P(Planted, Watchdog, ::testing::ValuesIn([] {
                           std::vector<const PlantedHang*> all;
                           for (const PlantedHang& h : kHangs) all.push_back(&h);
                           return all;
                         }()),
                         HangName);

void nap(long milliseconds) {
  timespec t{0, milliseconds * 1'000'000};
  while (nanosleep(&t, &t) != 0) {
  }
}

// A copy with a second of work that a busy machine lets run a tenth of the
// time: it stops its parent for 180 ms of every 200 until the parent closes
// `stop`, and leaves it running.
[[noreturn]] void throttle(pid_t copy, int stop) {
  for (pollfd p{stop, POLLIN, 0}; poll(&p, 1, 0) == 0;) {
    kill(copy, SIGSTOP);
    nap(180);
    kill(copy, SIGCONT);
    nap(20);
  }
  _exit(0);
}

TEST(WatchdogOnABusyMachine, LetsASlowCopyFinishThatTakesLongerThanItsPatience) {
  if (InTestChild()) {
    int stop[2];
    ASSERT_EQ(pipe(stop), 0);
    const pid_t copy = getpid();
    const pid_t throttler = fork();
    if (throttler == 0) {
      close(stop[1]);
      throttle(copy, stop[0]);
    }
    close(stop[0]);
    // A fifth of its processor time, twice its patience in wall time.
    for (const auto start = processorTime(); processorTime() - start < seconds(1);) {
    }
    close(stop[1]);
    int status = 0;
    ASSERT_EQ(waitpid(throttler, &status, 0), throttler);
    return;
  }
  // A group of its own, whose parent stays outside it: a stopped copy in a
  // group whose last tie outside ends (the shell that started the run
  // leaving) would get the kernel's SIGHUP.
  const ChildOutcome child = RunCurrentTestInChild([] { return setpgid(0, 0) == 0; }, {}, kShort);
  ExpectChildPassed(child);
  EXPECT_LT(child.processorTime, kShort.processorTime);
}

}  // namespace

namespace {

// The processor the starved copy and its competitors share: the last this
// process may use.
int sharedProcessor() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return 0;
  int last = 0;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &allowed)) last = cpu;
  }
  return last;
}

bool before(const timespec& until) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec < until.tv_sec || (now.tv_sec == until.tv_sec && now.tv_nsec < until.tv_nsec);
}

// A busy loop on `cpu` until `until`, at the highest priority the rights
// allow, in a process that is no descendant of this one (its parent ends at
// once), so that its processor time is not this copy's.
void competitor(const cpu_set_t& cpu, const timespec& until) {
  const pid_t parent = fork();
  if (parent != 0) {
    if (parent > 0) waitpid(parent, nullptr, 0);
    return;
  }
  if (fork() == 0) {
    sched_setaffinity(0, sizeof cpu, &cpu);
    setpriority(PRIO_PROCESS, 0, -20);
    while (before(until)) {
    }
  }
  _exit(0);
}

}  // namespace

// A copy that wants to run but gets no processor (in the lowest class of
// scheduling, on a processor that two busy loops keep for twice its idle
// stretch: it gets a slice every several seconds, or none) waits to run all
// that time: it is no deadlock, and once the processor is free it finishes.
TEST(WatchdogOnABusyMachine, LetsAStarvedCopyFinish) {
  if (InTestChild()) {
    cpu_set_t all, one;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    CPU_ZERO(&one);
    CPU_SET(sharedProcessor(), &one);
    timespec until{};
    clock_gettime(CLOCK_MONOTONIC, &until);
    until.tv_sec += (2 * kShort.idle + seconds(2)).count();
    competitor(one, until);
    competitor(one, until);
    const sched_param none{};
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    ASSERT_EQ(sched_setscheduler(0, SCHED_IDLE, &none), 0);
    // Ready to run all along; it runs once the loops are gone.
    while (before(until)) {
    }
    // Back among the others, where the rights allow it, so that a busy
    // machine lets it end soon.
    sched_setscheduler(0, SCHED_OTHER, &none);
    sched_setaffinity(0, sizeof all, &all);
    return;
  }
  const ChildOutcome child = RunCurrentTestInChild([] { return true; }, {}, kShort);
  ExpectChildPassed(child);
  // Held back: given the processor, its loop alone would have used more.
  EXPECT_LT(child.processorTime, kShort.processorTime);
}
