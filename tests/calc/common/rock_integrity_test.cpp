/*
 * Checks how a pair of coefficients c1 and c2 is found, how a side factor falls as tip strength
 * grows, and how a verdict counts the user's values. The class path has two steps, name to index
 * and index to pair, so an unknown name gives -1 and -1 gives no pair. The kv path returns the
 * pair together with a class index.
 */
#include "calc/common/rock_integrity.h"

#include <gtest/gtest.h>

using namespace korvane;

TEST(IntegrityCoefficients, ByClassTakesTheLevelOfTheClass) {
  const struct {
    const char16_t* name;
    double c1, c2;
  } cases[] = {{u"完整", 0.6, 0.05}, {u"较完整", 0.6, 0.05}, {u"较破碎", 0.5, 0.04}, {u"破碎", 0.4, 0.03},
               {u"极破碎", 0.4, 0.03}};
  for (const auto& c : cases) {
    const auto p = IntegrityByClass(IntegrityClassIndex(QString::fromUtf16(c.name)));
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->c1, c.c1);
    EXPECT_DOUBLE_EQ(p->c2, c.c2);
  }
  // The trailing blank is not trimmed, so the name matches no class.
  EXPECT_EQ(IntegrityClassIndex(QStringLiteral("完整 ")), -1);
  EXPECT_FALSE(IntegrityByClass(-1));
  // A local standard passes its own pairs.
  const IntegrityLevels guangdong{{{{0.6, 0.06}, {0.5, 0.05}, {0.4, 0.04}}}};
  // Five classes share three levels: class index 2 takes the middle pair, hence 0.05 and not 0.04.
  EXPECT_DOUBLE_EQ(IntegrityByClass(2, guangdong)->c2, 0.05);
}

TEST(IntegrityCoefficients, ByKvInterpolatesBetweenTheLimits) {
  // Between 0.35, 0.55 and 0.75 the pair is linear: kv 0.65 gives c1 = 0.5 + 0.1 · 0.10 / 0.20 =
  // 0.55. Outside them it stays flat. A kv exactly on a limit belongs to the higher class index,
  // so 0.75 is class 1.
  const struct {
    double kv, c1, c2;
    int cls;
  } cases[] = {
      {1.0, 0.6, 0.05, 0},       {0.750002, 0.6, 0.05, 0}, {0.75, 0.6, 0.05, 1},  {0.65, 0.55, 0.045, 1},
      {0.55, 0.5, 0.04, 2},      {0.45, 0.45, 0.035, 2},   {0.3500015, 0.4 + 0.1 / 0.2 * 0.0000015, 0.03 + 0.01 / 0.2 * 0.0000015, 2},
      {0.35, 0.4, 0.03, 3},      {0.15001, 0.4, 0.03, 3},  {0.1, 0.4, 0.03, 4},
  };
  for (const auto& c : cases) {
    const auto k = IntegrityByKv(c.kv);
    ASSERT_TRUE(k) << c.kv;
    EXPECT_NEAR(k->pair.c1, c.c1, 1e-12) << c.kv;
    EXPECT_NEAR(k->pair.c2, c.c2, 1e-12) << c.kv;
    EXPECT_EQ(k->kvClass, c.cls) << c.kv;
  }
  EXPECT_FALSE(IntegrityByKv(0));
  EXPECT_FALSE(IntegrityByKv(1.0001));
  EXPECT_FALSE(IntegrityByKv(-0.5));
}

TEST(OverburdenSideFactor, FallsWithTheTipStrength) {
  EXPECT_DOUBLE_EQ(OverburdenSideFactor(2), 1.0);
  EXPECT_DOUBLE_EQ(OverburdenSideFactor(15), 0.8);
  // Linear between 15 and 30: 0.8 - 0.3 · 10 / 15 = 0.6.
  EXPECT_NEAR(OverburdenSideFactor(25), 0.6, 1e-12);
  EXPECT_DOUBLE_EQ(OverburdenSideFactor(30), 0.5);
  EXPECT_NEAR(OverburdenSideFactor(45), 0.35, 1e-12);
  EXPECT_DOUBLE_EQ(OverburdenSideFactor(60), 0.2);
  EXPECT_DOUBLE_EQ(OverburdenSideFactor(200), 0.2);
}

TEST(ConformityVerdict, CountsTheUserValuesTaken) {
  ConformityVerdict v;
  EXPECT_DOUBLE_EQ(v.choose(CoefficientMode::Automatic, 0.36, 0.5), 0.36);
  EXPECT_EQ(v.text(), QStringLiteral("合规"));
  // Larger: equal counts as the user's.
  EXPECT_DOUBLE_EQ(v.choose(CoefficientMode::Larger, 0.36, 0.36), 0.36);
  EXPECT_EQ(v.adopted(), 1);
  // The computed 0.03 wins here, so the count stays at 1.
  EXPECT_DOUBLE_EQ(v.choose(CoefficientMode::Larger, 0.03, 0.02), 0.03);
  EXPECT_DOUBLE_EQ(v.choose(CoefficientMode::Smaller, 0.03, 0.02), 0.02);
  EXPECT_EQ(v.adopted(), 2);
  EXPECT_EQ(v.text(), QStringLiteral("超规"));
  ConformityVerdict given;
  // Giving the pair twice still counts once.
  given.userPairGiven();
  given.userPairGiven();
  EXPECT_EQ(given.adopted(), 1);
  EXPECT_FALSE(given.conforming());
}
