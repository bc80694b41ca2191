// Sessions of a random user on every window kind, each session a copy of
// this test of its own: a session that ends the program (a signal, an abort,
// an exception) or stops answering fails the test with its seed and the
// steps it printed. A refusal in words is no failure.
//
// Over a kind's sessions every kind of step and every place the window has
// must be reached (each session prints its "reach:" lines).
//
// Replay one session in this process: KORVANE_RANDOM_USER_SEED=<seed> and
// --gtest_filter=Windows/RandomUserTest.Sessions/<kind>; a longer walk from
// any seed with KORVANE_RANDOM_USER_STEPS=<steps> as well.

#include "calc/random_user.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "calc/building/gb50007_window.h"
#include "calc/building/jgj94_94_window.h"
#include "calc/building/jgjt72_window.h"
#include "calc/chongqing2014/formula_one_window.h"
#include "calc/chongqing2014/formula_two_window.h"
#include "calc/chongqing2024/socketed_pile_window.h"
#include "calc/guizhou/formula_one_window.h"
#include "calc/guizhou/formula_three_window.h"
#include "calc/guizhou/formula_two_window.h"
#include "calc/jgj94_2008/formula_one_downdrag_window.h"
#include "calc/jgj94_2008/formula_one_window.h"
#include "calc/jgj94_2008/formula_three_window.h"
#include "calc/jgj94_2008/formula_two_window.h"
#include "calc/local_foundation/chongqing2016_window.h"
#include "calc/local_foundation/guangdong_window.h"
#include "calc/local_foundation/guizhou_window.h"
#include "calc/transport/highway_window.h"
#include "calc/transport/port_window.h"
#include "calc/transport/railway_window.h"
#include "friction/group_window.h"
#include "friction/single_pile_window.h"
#include "friction/stratum_window.h"
#include "platform/form_instance.h"
#include "platform/test_child.h"
#include "tools/interpolation/interpolation_window.h"

namespace {

using korvane::test::RandomUser;
using korvane::test::RandomUserWindow;

// Pages of the main window: 1 trade codes, 2 local codes, 3 older codes, 4 tools.
template <class W>
std::function<QWidget*()> Opened() {
  return [] { return static_cast<QWidget*>(platform::FormInstance<W>::get()); };
}

const QStringList kOne = {QStringLiteral("cbt_Gongshi1")};
const QStringList kTwo = {QStringLiteral("cbt_Gongshi2")};
const QStringList kThree = {QStringLiteral("cbt_Gongshi3")};

const RandomUserWindow kWindows[] = {
    {"GBZJ1", 1, "bt_HY_GBZJ", kOne, Opened<TKRV_FRM_GBZJ1>()},
    {"GBZJ1_1", 1, "bt_HY_GBZJ", {QStringLiteral("cbt_Gongshi1_1")}, Opened<TKRV_FRM_GBZJ1_1>()},
    {"GBZJ2", 1, "bt_HY_GBZJ", kTwo, Opened<TKRV_FRM_GBZJ2>()},
    {"GBZJ3", 1, "bt_HY_GBZJ", kThree, Opened<TKRV_FRM_GBZJ3>()},
    {"GBJC1", 1, "bt_HY_GBJC", {}, Opened<TKRV_FRM_GBJC1>()},
    {"GBKC1", 1, "bt_HY_GBKC", {}, Opened<TKRV_FRM_GBKC1>()},
    {"GQJC1", 1, "bt_HY_GQJC", {}, Opened<TKRV_FRM_GQJC1>()},
    {"TQJC1", 1, "bt_HY_TQJC", {}, Opened<TKRV_FRM_TQJC1>()},
    {"GKZJ1", 1, "bt_HY_GKZJ", {}, Opened<TKRV_FRM_GKZJ1>()},
    {"CQZB1", 2, "bt_DB_CQZB", {QStringLiteral("cbt_shuxiangchengzaili_biaozhun")}, Opened<TKRV_FRM_CQZB1>()},
    {"CQZB2", 2, "bt_DB_CQJB", {QStringLiteral("cbt_shuxiangchengzaili_tuozhan")}, Opened<TKRV_FRM_CQZB2>()},
    {"GZZJ1", 2, "bt_DB_GZZJ", kOne, Opened<TKRV_FRM_GZZJ1>()},
    {"GZZJ2", 2, "bt_DB_GZZJ", kTwo, Opened<TKRV_FRM_GZZJ2>()},
    {"GZZJ3", 2, "bt_DB_GZZJ", kThree, Opened<TKRV_FRM_GZZJ3>()},
    {"GZJC1", 2, "bt_DB_GZJC", {}, Opened<TKRV_FRM_GZJC1>()},
    {"GDJC1", 2, "bt_DB_GDJC", {}, Opened<TKRV_FRM_GDJC1>()},
    {"GBZG94", 3, "bt_HY_JGJ94_94", {}, Opened<TKRV_FRM_GBZG94>()},
    {"CQZJ1", 3, "bt_DB_CQZJ2014", kOne, Opened<TKRV_FRM_CQZJ1>()},
    {"CQZJ2", 3, "bt_DB_CQZJ2014", kTwo, Opened<TKRV_FRM_CQZJ2>()},
    {"CQJC1", 3, "bt_DB_CQJC2016", {}, Opened<TKRV_FRM_CQJC1>()},
    {"FMZL1", 4, "bt_GJ_FMZL", {QStringLiteral("cbt_Gongshi1_DZRG")}, Opened<TKRV_FRM_FMZL1>()},
    {"FMZL2", 4, "bt_GJ_FMZL", {QStringLiteral("cbt_Gongshi2_DZZD")}, Opened<TKRV_FRM_FMZL2>()},
    {"FMZL3", 4, "bt_GJ_FMZL", {QStringLiteral("cbt_Gongshi3_QZGF"), QStringLiteral("cbt_Gongshi4_QZYJ")},
     Opened<TKRV_FRM_FMZL3>()},
    {"TChaZhi", 4, "bt_GJ_ZMZL", {}, Opened<TChaZhi_FRM>()},
};

// Sessions per window kind and steps per session: each kind's entry stays
// well under a minute on a quiet machine.
constexpr std::uint32_t kSessions = 12;
constexpr int kSteps = 120;
// A session takes a few seconds of processor time.
constexpr Patience kPatience{.processorTime = std::chrono::seconds(30)};
constexpr const char* kSeedVariable = "KORVANE_RANDOM_USER_SEED";

// The seeds of a kind: fixed, and apart from every other kind's.
std::uint32_t FirstSeed(const RandomUserWindow& kind) {
  return std::uint32_t(1000 * (&kind - kWindows) + 1);
}

// The last lines of a session's output: the steps before it ended.
std::string Tail(const std::string& output, int lines) {
  std::size_t at = output.size();
  for (int n = 0; n <= lines && at != std::string::npos && at > 0; ++n) at = output.rfind('\n', at - 1);
  return at == std::string::npos ? output : output.substr(at + 1);
}

class RandomUserTest : public ::testing::TestWithParam<const RandomUserWindow*> {};

// What a session printed it reached: "reach: <what> = <times>" lines.
void AddReach(const std::string& output, std::map<std::string, long>& reached) {
  static const std::string mark = "] reach: ";
  for (std::size_t at = output.find(mark); at != std::string::npos; at = output.find(mark, at + 1)) {
    const std::size_t from = at + mark.size();
    const std::string line = output.substr(from, output.find('\n', from) - from);
    const std::size_t equals = line.rfind(" = ");
    if (equals == std::string::npos) continue;
    reached[line.substr(0, equals)] += std::strtol(line.c_str() + equals + 3, nullptr, 10);
  }
}

TEST_P(RandomUserTest, Sessions) {
  const RandomUserWindow& kind = *GetParam();
  if (const char* seed = std::getenv(kSeedVariable); seed && *seed) {
    const char* steps = std::getenv("KORVANE_RANDOM_USER_STEPS");
    RandomUser(kind, std::uint32_t(std::strtoul(seed, nullptr, 10))).run(steps && *steps ? std::atoi(steps) : kSteps);
    return;
  }
  std::map<std::string, long> reached;
  for (std::uint32_t s = 0; s < kSessions; ++s) {
    const std::uint32_t seed = FirstSeed(kind) + s;
    const ChildOutcome child = RunCurrentTestInChild([] { return true; },
                                                     {std::string(kSeedVariable) + "=" + std::to_string(seed)}, kPatience);
    ASSERT_TRUE(child.started) << child.output;
    const std::string replay = std::string("replay: ") + kSeedVariable + "=" + std::to_string(seed) +
                               " korvane_tests --gtest_filter=" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "." +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name();
    if (child.late) {
      ADD_FAILURE() << kind.name << ", seed " << seed << ": the program stopped answering\n"
                    << replay << "\n" << Tail(child.output, 40);
    } else if (WIFSIGNALED(child.status)) {
      ADD_FAILURE() << kind.name << ", seed " << seed << ": the program was ended by signal " << WTERMSIG(child.status)
                    << "\n" << replay << "\n" << Tail(child.output, 40);
    } else if (!(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0) ||
               child.output.find("[  PASSED  ] 1 test.") == std::string::npos) {
      ADD_FAILURE() << kind.name << ", seed " << seed << ": the session failed\n" << replay << "\n" << Tail(child.output, 40);
    } else {
      AddReach(child.output, reached);
    }
  }
  // Over the kind's sessions, every kind of step and every place the window
  // has was reached: a walk that never gets there proves nothing of it.
  if (HasFailure()) return;
  std::string table, never;
  for (const auto& [what, times] : reached) {
    table += "  " + what + ": " + std::to_string(times) + "\n";
    if (times == 0) never += "\n  " + what;
  }
  std::printf("%s over %u sessions reached:\n%s", kind.name, kSessions, table.c_str());
  EXPECT_FALSE(reached.empty()) << kind.name << ": no session said what it reached";
  EXPECT_TRUE(never.empty()) << kind.name << ": over " << kSessions << " sessions of " << kSteps
                             << " steps the random user never reached:" << never;
}

std::string KindName(const ::testing::TestParamInfo<const RandomUserWindow*>& info) { return info.param->name; }

INSTANTIATE_TEST_SUITE_P(Windows, RandomUserTest, ::testing::ValuesIn([] {
                           std::vector<const RandomUserWindow*> all;
                           for (const RandomUserWindow& k : kWindows) all.push_back(&k);
                           return all;
                         }()),
                         KindName);

}  // namespace
