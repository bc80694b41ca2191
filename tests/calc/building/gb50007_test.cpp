#include "calc/building/gb50007.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>

#include "calc/building/gb50007_book.h"
#include "calc/common/precision.h"

using namespace korvane;
using namespace korvane::building;

namespace {

GbInput defaults() {
  GbInput in;
  in.d = 1000;
  in.frk = 35;
  in.integrity = QStringLiteral("较完整");
  return in;
}

}  // namespace

// GB 50007-2011 formula 8.5.6-2 with fa = ψr·frk (5.2.6): d 1000, frk 35 MPa,
// a fairly whole rock mass ψr 0.2: qpa = 7000 kPa, Ap = π/4 m², Ra = 5497.787 kN.
TEST(Gb50007, DefaultPile) {
  const GbOutcome out = ComputeGb(defaults());
  ASSERT_TRUE(out.result);
  const GbResult& r = *out.result;
  EXPECT_DOUBLE_EQ(r.psi, 0.2);
  EXPECT_DOUBLE_EQ(r.qpa, 7000);
  EXPECT_NEAR(r.ap, 785398.16, 0.01);
  EXPECT_NEAR(r.ra, 5497.787, 0.001);
  EXPECT_EQ(r.hardness, QStringLiteral("较硬岩"));
  EXPECT_EQ(r.message, QStringLiteral("较硬岩,岩体较完整"));
  EXPECT_FALSE(r.messageHint);
  EXPECT_EQ(r.hints, 0);
}

// ψr by the integrity index: 0.55 < Kv ≤ 0.75 between 0.2 and 0.5, 0.35 ≤ Kv ≤
// 0.55 between 0.1 and 0.2, each band a millionth wider than its class.
TEST(Gb50007, PsiByIndexBands) {
  struct Case {
    const char* kv;
    double psi;
    const char* name;
    int hints;
  };
  const Case cases[] = {
      {"0.65", 0.35, "较完整", 0},     {"0.45", 0.15, "较破碎", kBrokenRock},
      {"0.349999", 0.0999995, "较破碎", kBrokenRock}, {"0.75", 0.5, "较完整", 0},
      {"0.55", 0.2, "较破碎", kBrokenRock}, {"0.35", 0.1, "较破碎", kBrokenRock},
      {"1", 0.5, "完整", 0},           {"0.80", 0.5, "完整", 0},
  };
  for (const Case& c : cases) {
    GbInput in = defaults();
    in.integrity = QString::fromLatin1(c.kv);
    const GbOutcome out = ComputeGb(in);
    ASSERT_TRUE(out.result) << c.kv;
    EXPECT_NEAR(out.result->psi, c.psi, 1e-12) << c.kv;
    EXPECT_EQ(out.result->integrityName, QString::fromUtf8(c.name)) << c.kv;
    EXPECT_EQ(out.result->hints, c.hints) << c.kv;
    EXPECT_EQ(out.result->basis, GbBasis::Index);
  }
}

TEST(Gb50007, HintCodesAndTheirMessages) {
  struct Case {
    double frk;
    GbCoefficient coefficient;
    const char* integrity;
    double manual;
    int hints;
    const char* message;
  };
  const Case cases[] = {
      {20, GbCoefficient::Automatic, "完整", 0, 1, "提示 ： 不适用于软质岩"},
      {20, GbCoefficient::Automatic, "较破碎", 0, 3, "提示 ： 不适用于软质岩、较破碎岩体"},
      {40, GbCoefficient::Automatic, "较破碎", 0, 2, "提示 ： 不适用于较破碎岩体"},
      {20, GbCoefficient::Manual, "", 0.6, 5, "提示：请注意折减系数的合理性"},
      {40, GbCoefficient::Manual, "", 0.6, 4, "提示：请注意折减系数的合理性"},
      {40, GbCoefficient::Manual, "", 0.5, 0, "较硬岩"},
      {30, GbCoefficient::Automatic, "完整", 0, 1, "提示 ： 不适用于软质岩"},
      {70, GbCoefficient::Automatic, "完整", 0, 0, "坚硬岩,岩体完整"},
  };
  for (const Case& c : cases) {
    GbInput in = defaults();
    in.frk = c.frk;
    in.coefficient = c.coefficient;
    in.integrity = QString::fromUtf8(c.integrity);
    in.manual = c.manual;
    const GbOutcome out = ComputeGb(in);
    ASSERT_TRUE(out.result);
    EXPECT_EQ(out.result->hints, c.hints) << c.frk << c.integrity;
    EXPECT_EQ(out.result->message, QString::fromUtf8(c.message)) << c.frk << c.integrity;
    EXPECT_EQ(out.result->messageHint, c.hints != 0);
  }
}

TEST(Gb50007, RectangleLongSideFirstAndSquare) {
  GbInput in = defaults();
  in.section = GbSection::Rectangle;
  in.d = 1000;
  in.c = 1500;
  GbOutcome out = ComputeGb(in);
  ASSERT_TRUE(out.result);
  EXPECT_TRUE(out.result->swapped);
  EXPECT_EQ(out.result->d, 1500);
  EXPECT_EQ(out.result->c, 1000);
  EXPECT_DOUBLE_EQ(out.result->ap, 1.5e6);
  EXPECT_DOUBLE_EQ(out.result->u, 5000);
  EXPECT_FALSE(out.result->square);
  in.d = in.c = 1200;
  out = ComputeGb(in);
  EXPECT_TRUE(out.result->square);
}

TEST(Gb50007, QpaGivenLeavesPsiOut) {
  GbInput in = defaults();
  in.rock = GbRock::Qpa;
  in.qpa = 3500;
  in.section = GbSection::Ellipse;
  in.c = 500;
  const GbOutcome out = ComputeGb(in);
  ASSERT_TRUE(out.result);
  EXPECT_EQ(out.result->basis, GbBasis::None);
  EXPECT_TRUE(out.result->message.isEmpty());
  // Ap = π·1²/4 + 1·0.5 m²
  EXPECT_NEAR(out.result->ra, 3500 * (0.785398163 + 0.5), 1e-3);
}

TEST(Gb50007, FailuresInTheirOrder) {
  struct Case {
    GbInput in;
    GbField field;
    const char* message;
  };
  auto with = [](auto change) {
    GbInput in = defaults();
    change(in);
    return in;
  };
  const Case cases[] = {
      {with([](GbInput& i) { i.d = 0; }), GbField::D, "桩身直径数据有错"},
      {with([](GbInput& i) { i.section = GbSection::Ellipse; }), GbField::C, "椭圆直段长度数据有错"},
      {with([](GbInput& i) { i.section = GbSection::Rectangle; i.d = 0; }), GbField::D, "矩形长边尺寸数据有错"},
      {with([](GbInput& i) { i.section = GbSection::Rectangle; i.c = -1; }), GbField::C, "矩形短边尺寸数据有错"},
      {with([](GbInput& i) { i.rock = GbRock::Qpa; }), GbField::Qpa, "桩端岩石承载力特征值有错"},
      {with([](GbInput& i) { i.frk = -1; }), GbField::Frk, "岩石单轴抗压强度值有错"},
      // A strength of 0 would list a pile of no capacity.
      {with([](GbInput& i) { i.frk = 0; }), GbField::Frk, "岩石单轴抗压强度值有错"},
      {with([](GbInput& i) { i.integrity = "1.2"; }), GbField::Integrity, "较硬岩,岩体完整性指数有错"},
      {with([](GbInput& i) { i.integrity = "0.3"; }), GbField::Integrity, "破碎、极破碎岩体不适用嵌岩桩"},
      {with([](GbInput& i) { i.coefficient = GbCoefficient::Manual; i.manual = 1.01; }), GbField::Manual, "折减系数有错"},
  };
  for (const Case& c : cases) {
    const GbOutcome out = ComputeGb(c.in);
    ASSERT_TRUE(out.failure) << c.message;
    EXPECT_EQ(out.failure->field, c.field) << c.message;
    EXPECT_EQ(out.failure->message, QString::fromUtf8(c.message));
    EXPECT_FALSE(out.failure->notANumber);
  }
  GbInput in = defaults();
  in.integrity = QStringLiteral("很完整");
  const GbOutcome out = ComputeGb(in);
  ASSERT_TRUE(out.failure);
  EXPECT_TRUE(out.failure->notANumber);
  EXPECT_TRUE(out.failure->message.contains(QStringLiteral("很完整")));
}

// A value next to 0 that leaves Ra shown as 0, or a size whose area leaves a
// double, is refused as not finite (the engine names no input); one whose Ra
// stays positive is computed as typed.
TEST(Gb50007, ValuesThatLeaveNoFiniteCapacityAreNotFinite) {
  const std::function<void(GbInput&)> cases[] = {
      [](GbInput& i) { i.d = 1e-300; },
      [](GbInput& i) { i.section = GbSection::Ellipse; i.d = 1e-300; i.c = 1000; },
      [](GbInput& i) { i.section = GbSection::Rectangle; i.c = 1e-300; },
      [](GbInput& i) { i.section = GbSection::Rectangle; i.d = 1e-300; i.c = 800; },
      [](GbInput& i) { i.rock = GbRock::Qpa; i.qpa = 1e-300; },
      [](GbInput& i) { i.frk = 1e-300; },
      [](GbInput& i) { i.coefficient = GbCoefficient::Manual; i.manual = 1e-300; },
      [](GbInput& i) { i.coefficient = GbCoefficient::Manual; i.manual = 0.5; i.frk = 1e-300; },
      // π·(1e200)²/4 mm² and 1e200·1e200 mm² leave a double.
      [](GbInput& i) { i.d = 1e200; },
      [](GbInput& i) { i.section = GbSection::Rectangle; i.d = 1e200; i.c = 1e200; },
      // 1000·0.5·1e308 kPa leaves a double.
      [](GbInput& i) { i.frk = 1e308; },
  };
  int n = 0;
  for (const auto& change : cases) {
    GbInput in = defaults();
    change(in);
    const GbOutcome out = ComputeGb(in);
    ASSERT_TRUE(out.failure) << n;
    EXPECT_EQ(out.failure->field, GbField::NotFinite) << n;
    ++n;
  }
  // An ellipse's straight length next to 0 leaves the circle: Ra = 7000 kPa · π/4 m².
  GbInput in = defaults();
  in.section = GbSection::Ellipse;
  in.c = 1e-300;
  const GbOutcome out = ComputeGb(in);
  ASSERT_TRUE(out.result);
  EXPECT_NEAR(out.result->ra, 5497.787, 1e-3);
}

// Near a double's end, by hand: the defaults at d 1e153 give Ra = qpa·Ap/10^6
// = 7000·π/4·1e300 = 1750π·1e300 kN (5.497787E303), though qpa·Ap alone, 5.5e309,
// leaves a double; a given qpa of 1e308 kPa over the ellipse d 1000, c 500
// (Ap = 785398.16 + 500000 mm²) gives 1.2853982e308 kN, and over d 2000 a
// circle of π·1e308 kN, beyond a double.
TEST(Gb50007, ACapacityNearADoublesEndDividesFirst) {
  GbInput in = defaults();
  in.d = 1e153;
  const GbOutcome out = ComputeGb(in);
  ASSERT_TRUE(out.result);
  EXPECT_NEAR(out.result->ra / (1750 * std::numbers::pi * 1e300), 1, 1e-15);
  EXPECT_EQ(FormatByMode(out.result->ra, PrecisionMode::Units, 7), QStringLiteral("5.497787E303"));

  in = defaults();
  in.rock = GbRock::Qpa;
  in.qpa = 1e308;
  in.section = GbSection::Ellipse;
  in.c = 500;
  const GbOutcome given = ComputeGb(in);
  ASSERT_TRUE(given.result);
  EXPECT_NEAR(given.result->ra / ((std::numbers::pi / 4 + 0.5) * 1e308), 1, 1e-15);
  in.section = GbSection::Circle;
  in.d = 2000;
  ASSERT_TRUE(ComputeGb(in).failure);
  EXPECT_EQ(ComputeGb(in).failure->field, GbField::NotFinite);
}
