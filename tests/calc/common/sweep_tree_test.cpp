#include "calc/common/sweep_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace korvane;

namespace {
enum { kKind, kD, kC, kBasis, kClass, kKv, kAxes };

SweepAxis Axis(std::vector<double> values) { return SweepAxis{std::move(values), {}}; }

// Two kinds, two sizes, three c, two bases, three classes and two indices.
std::vector<SweepAxis> KindsAndBases() {
  std::vector<SweepAxis> a(kAxes);
  a[kKind] = Axis({1, 2});
  a[kD] = Axis({1000, 1500});
  a[kC] = Axis({500, 600, 700});
  a[kBasis] = Axis({1, 2});
  a[kClass] = Axis({1, 2, 3});
  a[kKv] = Axis({0.5, 0.7});
  return a;
}

// Kinds 1 (circle: d) and 2 (ellipse: d and c); under each size the basis,
// then the class (basis 1) or the index (basis 2).
std::vector<SweepLoop> Loops(const std::vector<SweepAxis>& a) {
  auto kind = [&a](const std::uint32_t* i) { return int(a[kKind].values[i[kKind]]); };
  auto basis = [&a](const std::uint32_t* i) { return int(a[kBasis].values[i[kBasis]]); };
  return {
      {kKind, {}, true},
      {kD},
      {kC, [kind](const std::uint32_t* i) { return kind(i) == 2; }},
      {kBasis, {}, true},
      {kClass, [basis](const std::uint32_t* i) { return basis(i) == 1; }},
      {kKv, [basis](const std::uint32_t* i) { return basis(i) == 2; }},
  };
}
}  // namespace

TEST(SweepTree, VisitsTheLoopsThatRunInNestingOrderAndCountsThemWithoutVisiting) {
  const std::vector<SweepAxis> a = KindsAndBases();
  const SweepTree tree(&a, Loops(a));
  // Circle: 2 sizes × (3 classes + 2 indices) = 10; ellipse: 2 × 3 × 5 = 30.
  EXPECT_EQ(tree.count(), 40);

  std::vector<std::vector<std::uint32_t>> seen;
  EXPECT_TRUE(tree.visit([&](const std::uint32_t* i) {
    seen.emplace_back(i, i + kAxes);
    return true;
  }));
  ASSERT_EQ(seen.size(), 40u);
  // Loops that do not run hold index 0; inner loops restart for each outer step.
  EXPECT_EQ(seen[0], (std::vector<std::uint32_t>{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(seen[2], (std::vector<std::uint32_t>{0, 0, 0, 0, 2, 0}));
  EXPECT_EQ(seen[3], (std::vector<std::uint32_t>{0, 0, 0, 1, 0, 0}));
  EXPECT_EQ(seen[4], (std::vector<std::uint32_t>{0, 0, 0, 1, 0, 1}));
  EXPECT_EQ(seen[5], (std::vector<std::uint32_t>{0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(seen[10], (std::vector<std::uint32_t>{1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(seen[15], (std::vector<std::uint32_t>{1, 0, 1, 0, 0, 0}));
  EXPECT_EQ(seen[39], (std::vector<std::uint32_t>{1, 1, 2, 1, 0, 1}));
}

TEST(SweepTree, StopsWhenTheVisitSaysSoAndCountsHugeTreesWithoutWalkingThem) {
  std::vector<SweepAxis> a(kAxes);
  a[kKind] = Axis({1});
  a[kD] = Axis(std::vector<double>(100000, 1.0));
  a[kC] = Axis({1});
  a[kBasis] = Axis({1});
  a[kClass] = Axis(std::vector<double>(100000, 1.0));
  a[kKv] = Axis({1});
  const SweepTree tree(&a, Loops(a));
  EXPECT_EQ(tree.count(), 1e10);
  int visits = 0;
  EXPECT_FALSE(tree.visit([&](const std::uint32_t*) { return ++visits < 7; }));
  EXPECT_EQ(visits, 7);
}

TEST(SweepTree, CountsFromRowCountsBeforeTheRowsAreBuiltAndTellsWhichAxesRun) {
  // Only the branching axes hold values: the kind (circles only) and the basis.
  std::vector<SweepAxis> a(kAxes);
  a[kKind] = Axis({1});
  a[kBasis] = Axis({1});
  const SweepTree tree(&a, Loops(a));
  std::vector<double> sizes(kAxes, 1.0);
  sizes[kD] = 4294967297.0;
  sizes[kC] = 1e6;  // an ellipse row, not swept
  sizes[kClass] = 5;
  EXPECT_EQ(tree.count(&sizes), 4294967297.0 * 5);
  EXPECT_EQ(tree.axesThatRun(), (std::vector<bool>{true, true, false, true, true, false}));
}

namespace {
// Depth, process (0 driven, 1 bored), condition: a driven pile runs only at
// the first depth and under the first two conditions.
enum { kHr, kProcess, kCond };
std::vector<SweepLoop> DrivenLoops(const std::vector<SweepAxis>& a) {
  return {
      {kHr, {}, true},
      {kProcess, {}, true, [](const std::uint32_t* i) { return std::pair{i[kHr] > 0 ? 1u : 0u, 99u}; }},
      {kCond, {}, false,
       [&a](const std::uint32_t* i) { return std::pair{0u, a[kProcess].values[i[kProcess]] == 0 ? 2u : 99u}; }},
  };
}
}  // namespace

TEST(SweepTree, RunsOnlyTheSpanOfALoopThatOuterValuesAllowAndCountsIt) {
  constexpr int kN = 3;
  std::vector<SweepAxis> a(kN);
  a[kHr] = Axis({1, 2, 3});
  a[kProcess] = Axis({0, 1});
  a[kCond] = Axis({1, 2, 3});
  const SweepTree tree(&a, DrivenLoops(a));
  // Depth 1: 2 driven + 3 bored; depths 2 and 3: 3 bored each.
  EXPECT_EQ(tree.count(), 11);
  std::vector<std::vector<std::uint32_t>> seen;
  tree.visit([&](const std::uint32_t* i) {
    seen.emplace_back(i, i + kN);
    return true;
  });
  ASSERT_EQ(seen.size(), 11u);
  EXPECT_EQ(seen[1], (std::vector<std::uint32_t>{0, 0, 1}));
  EXPECT_EQ(seen[2], (std::vector<std::uint32_t>{0, 1, 0}));
  EXPECT_EQ(seen[5], (std::vector<std::uint32_t>{1, 1, 0}));
  EXPECT_EQ(seen[10], (std::vector<std::uint32_t>{2, 1, 2}));

  // An empty span runs nothing under that outer value.
  a[kProcess] = Axis({0});
  EXPECT_EQ(tree.count(), 2);
  int visits = 0;
  tree.visit([&](const std::uint32_t*) { return ++visits > 0; });
  EXPECT_EQ(visits, 2);
}

// A trial pile brought to the combination the sweep visits in its place: the
// values of the loops that run stay, the others go where the sweep holds them.
TEST(SweepTree, SettlesAPileOnTheCombinationTheSweepVisits) {
  const std::vector<SweepAxis> a = KindsAndBases();
  const SweepTree tree(&a, Loops(a));
  EXPECT_EQ(tree.branchingAxes(), (std::vector<int>{kKind, kBasis}));
  std::vector<std::vector<std::uint32_t>> seen;
  tree.visit([&](const std::uint32_t* i) {
    seen.emplace_back(i, i + kAxes);
    return true;
  });
  struct Case {
    std::vector<std::uint32_t> pile, settled;
  };
  const Case cases[] = {
      // Every row at its last value under a circle with basis 1: c and Kv held at their first.
      {{0, 1, 2, 0, 2, 1}, {0, 1, 0, 0, 2, 0}},
      // Under an ellipse with basis 2: its c stays, the class is held.
      {{1, 1, 2, 1, 2, 1}, {1, 1, 2, 1, 0, 1}},
      // A visited pile stays as it is.
      {{1, 0, 1, 0, 1, 0}, {1, 0, 1, 0, 1, 0}},
  };
  for (const Case& c : cases) {
    std::vector<std::uint32_t> pile = c.pile;
    EXPECT_TRUE(tree.settle(pile.data()));
    EXPECT_EQ(pile, c.settled);
    EXPECT_NE(std::find(seen.begin(), seen.end(), pile), seen.end());
  }
}

TEST(SweepTree, SettlesIntoTheSpanOuterValuesAllowOrFindsNone) {
  constexpr int kExtra = 3;
  std::vector<SweepAxis> a(4);
  a[kHr] = Axis({1, 2, 3});
  a[kProcess] = Axis({0, 1});
  a[kCond] = Axis({1, 2, 3});
  a[kExtra] = Axis({7, 8});  // no loop runs it
  const SweepTree tree(&a, DrivenLoops(a));
  // A driven pile below the first depth is bored there; a driven pile's
  // third condition is its second; an axis no loop runs holds its first.
  std::vector<std::uint32_t> pile{2, 0, 2, 1};
  EXPECT_TRUE(tree.settle(pile.data()));
  EXPECT_EQ(pile, (std::vector<std::uint32_t>{2, 1, 2, 0}));
  pile = {0, 0, 2, 0};
  EXPECT_TRUE(tree.settle(pile.data()));
  EXPECT_EQ(pile, (std::vector<std::uint32_t>{0, 0, 1, 0}));
  // Driven piles only: below the first depth the sweep visits nothing.
  a[kProcess] = Axis({0});
  pile = {1, 0, 0, 0};
  EXPECT_FALSE(tree.settle(pile.data()));
}
