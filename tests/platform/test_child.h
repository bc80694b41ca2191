#pragma once

// A test that needs a process of its own runs again in a copy of this test
// binary that runs only that test: as an unprivileged user when we are root
// (root reads and writes through every permission), under a limit, or with
// a signal at a default that would end the whole run. Its outcome is reported here, by the
// test's name, with the copy's output.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// Whether this process is a copy started for the current test.
bool InTestChild();

// When a copy counts as hung, judged by what it and its children do, never
// by the clock of a machine that may be busy: a slow copy on a loaded machine
// still uses processor time or waits for it.
// The defaults hold copies of a few seconds' work; a caller whose copies
// work longer says how long.
struct Patience {
  // An endless loop: the copy used more processor time than this.
  std::chrono::seconds processorTime{20};
  // A deadlock, or a wait for what never comes: for this long the copy ran
  // and waited to run for less than a fiftieth of the time.
  std::chrono::seconds idle{60};
};

struct ChildOutcome {
  bool started = false;  // false: the copy could not be prepared or started
  int status = 0;        // as waitpid gives it
  std::string output;    // the copy's stdout and stderr, then why it was killed
  bool late = false;     // killed as hung
  std::chrono::steady_clock::time_point killedAt{};  // when it was found hung
  std::string hang;      // how it hung, when it did
  std::chrono::milliseconds processorTime{0};  // what the copy and its children used
};

// Forks, runs `prepare` in the child (async-signal-safe calls only; false
// when it failed), then starts the copy there and waits for it.
ChildOutcome RunCurrentTestInChild(const std::function<bool()>& prepare, bool unprivileged = false);
// The same with `NAME=value` entries added to the copy's environment, killed
// when it hangs as `patience` says.
ChildOutcome RunCurrentTestInChild(const std::function<bool()>& prepare, const std::vector<std::string>& environment,
                                   Patience patience);

// Starts `command` (its first word a path) with our environment, `NAME=value`
// entries of `environment` in place of ours, and waits for it as for a copy;
// `prepare`, when given, runs in the child before the program is started, as
// for a copy. Safe to call from several threads at once.
ChildOutcome RunProgram(const std::vector<std::string>& command, const std::vector<std::string>& environment,
                        Patience patience, const std::function<bool()>& prepare = {});

// Every child started here gets a font configuration whose cache is a
// folder of this run's own, so that a child under a limit never writes the
// machine's font cache. A child started elsewhere takes its environment
// through this.
std::vector<std::string> ChildEnvironment(std::vector<std::string> environment);

// Fails the current test unless the copy ran its one test and passed it.
void ExpectChildPassed(const ChildOutcome& child);

// The current test again as nobody, its outcome checked; empty, or why no
// unprivileged copy could be started.
std::string RunCurrentTestWithoutRootRights();

// For a test of what a user without rights meets: as root the test runs in
// an unprivileged copy instead, and is skipped, saying why, only where no
// such copy can be started.
#define RUN_WITHOUT_ROOT_RIGHTS()                                                  \
  if (geteuid() == 0) {                                                            \
    if (const std::string why = RunCurrentTestWithoutRootRights(); !why.empty()) { \
      GTEST_SKIP() << why;                                                         \
    }                                                                              \
    return;                                                                        \
  }
