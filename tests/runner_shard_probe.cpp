// Stands in for the test program when the runner's count per shard is
// tested: a suite of 42 tests that run, in three shards, and 21 disabled ones
// between them.
#include <gtest/gtest.h>

class SuiteRunnerShards : public ::testing::TestWithParam<int> {};

TEST_P(SuiteRunnerShards, Runs) {}
TEST_P(SuiteRunnerShards, DISABLED_Waits) {}
TEST_P(SuiteRunnerShards, RunsToo) {}

INSTANTIATE_TEST_SUITE_P(Probe, SuiteRunnerShards, ::testing::Range(0, 21));
