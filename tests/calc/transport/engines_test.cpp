// Worked examples of the three transport codes, by hand from their formulas.

#include <gtest/gtest.h>

#include <numbers>

#include "calc/common/precision.h"
#include "calc/transport/highway.h"
#include "calc/transport/port.h"
#include "calc/transport/railway.h"
#include "calc/transport/socket_depth_text.h"

using namespace korvane;
using namespace korvane::transport;

namespace {
constexpr double kPi = std::numbers::pi;
SocketDepth times(double k) { return {k, DepthForm::MultipleOfD}; }
SocketDepth mm(double v) { return {v, DepthForm::Millimetres}; }

HighwayInput highwayDefaults() {
  HighwayInput in;
  in.size1 = 1000;
  in.rock = {{1.0, 1, 1, 0.75, 25, 0.5, 0.04}};
  in.soil = {{5.0, 200}};
  return in;
}
}  // namespace

// JTS 167-4-2012 4.2.4.4, the window's defaults: d 1000, hr 1.0d, frk 25, 0.70, γcR 1.80.
TEST(PortEngine, DefaultsGiveTheWorkedDesignValue) {
  const PortOutcome out = ComputePort({1000, times(1.0), 25, true, 0.70, 1.80});
  ASSERT_TRUE(out.result);
  const PortResult& r = *out.result;
  EXPECT_NEAR(r.zetaS, 0.049, 1e-12);
  EXPECT_NEAR(r.zetaP, 0.504, 1e-12);
  EXPECT_NEAR(r.qcs, 0.049 * 25 * kPi * 1000, 1e-9);      // 3848.45
  EXPECT_NEAR(r.qcp, kPi * 250000 * 0.504 * 25 / 1000, 1e-9);  // 9896.02
  EXPECT_NEAR(r.qcd, (r.qcs + r.qcp) / 1.8, 1e-9);
  EXPECT_NEAR(r.qcd, 7635.8, 0.1);
  EXPECT_NEAR(r.tipShare, 72.0, 0.1);
  EXPECT_EQ(r.rockClass, QStringLiteral("较软岩"));
  EXPECT_FALSE(r.frkHint);
  EXPECT_FALSE(r.gammaHint);
}

TEST(PortEngine, CoefficientsByDepthRatio) {
  const struct {
    SocketDepth hr;
    double zs, zp, used;
    bool capped;
  } cases[] = {
      {times(1.5), 0.083, 0.63, 1500, false},
      {times(5.0), 0.07, 0.12, 5000, false},
      {times(6.0), 0.07, 0.12, 5000, true},
      {mm(2500), (0.096 + 0.093) / 2, 0.45, 2500, false},
  };
  for (const auto& c : cases) {
    const PortOutcome out = ComputePort({1000, c.hr, 25, false, 0.7, 1.8});
    ASSERT_TRUE(out.result);
    EXPECT_NEAR(out.result->zetaS, c.zs, 1e-12);
    EXPECT_NEAR(out.result->zetaP, c.zp, 1e-12);
    EXPECT_DOUBLE_EQ(out.result->hrUsed, c.used);
    EXPECT_EQ(out.result->capped, c.capped);
  }
}

TEST(PortEngine, RefusesWhatWouldGiveNoCapacity) {
  const struct {
    PortInput in;
    PortField field;
    const char16_t* message;
  } cases[] = {
      {{0, times(1), 25, true, 0.7, 1.8}, PortField::Diameter, u"桩身直径数据有错"},
      {{1000, std::nullopt, 25, true, 0.7, 1.8}, PortField::Depth, u"嵌岩深度数据有错"},
      {{1000, times(1), 0, true, 0.7, 1.8}, PortField::RockStrength, u"岩石单轴抗压强度有错"},
      {{1000, times(0.5), 25, true, 0.7, 1.8}, PortField::None, u"嵌岩深度小于1倍桩径"},
      {{1000, mm(0), 25, true, 0.7, 1.8}, PortField::None, u"嵌岩深度小于1倍桩径"},
      {{1000, times(1), 25, true, 1.2, 1.8}, PortField::Reduction, u"中风化岩石折减系数有错"},
      {{1000, times(1), 25, true, 0, 1.8}, PortField::Reduction, u"中风化岩石折减系数有错"},
      {{1000, times(1), 25, true, 0.7, 1.0}, PortField::GammaCR, u"嵌岩段抗力分项系数有错"},
      // Capacities that a tiny or huge input leaves at 0 or beyond a double:
      // not finite, no input named.
      {{1e-300, times(1), 25, true, 0.7, 1.8}, PortField::NotFinite, u""},
      {{1e200, times(1), 25, true, 0.7, 1.8}, PortField::NotFinite, u""},
      {{1000, times(1e308), 25, true, 0.7, 1.8}, PortField::NotFinite, u""},
      {{1000, times(1), 1e308, true, 0.7, 1.8}, PortField::NotFinite, u""},
      // A depth beyond a double still gives way to a value refused later in order.
      {{1000, times(1e308), 25, true, 1.2, 1.8}, PortField::Reduction, u"中风化岩石折减系数有错"},
  };
  for (const auto& c : cases) {
    const PortOutcome out = ComputePort(c.in);
    ASSERT_TRUE(out.failure) << QString::fromUtf16(c.message).toStdString();
    EXPECT_EQ(out.failure->field, c.field);
    EXPECT_EQ(out.failure->message, QString::fromUtf16(c.message));
  }
  // Unticked, the factor is not read.
  EXPECT_TRUE(ComputePort({1000, times(1), 25, false, 0, 1.8}).result);
  const PortOutcome hints = ComputePort({1000, times(1), 8, true, 0.85, 1.65});
  ASSERT_TRUE(hints.result);
  EXPECT_TRUE(hints.result->frkHint);
  EXPECT_TRUE(hints.result->gammaHint);
  EXPECT_FALSE(ComputePort({1000, times(1), 25, true, 0.7, 1.7}).result->gammaHint);
}

// TB 10093-2017 6.2.2-4, the window's defaults: circle d 1000, hr 1.0d, bored, R 25, "一般".
TEST(RailwayEngine, DefaultsGiveTheWorkedCapacity) {
  const RailwayOutcome out = ComputeRailway({Section::Circle, 1000, 0, times(1), RailwayProcess::Bored, 1, 25});
  ASSERT_TRUE(out.result);
  const RailwayResult& r = *out.result;
  EXPECT_DOUBLE_EQ(r.c1, 0.4);
  EXPECT_DOUBLE_EQ(r.c2, 0.03);
  EXPECT_NEAR(r.area, 785398.16, 0.01);
  EXPECT_NEAR(r.perimeter, 3141.59, 0.01);
  EXPECT_NEAR(r.pp, 7853.98, 0.01);
  EXPECT_NEAR(r.ps, 2356.19, 0.01);
  EXPECT_NEAR(r.p, 10210.18, 0.01);
  EXPECT_NEAR(r.share, 76.92, 0.01);
  EXPECT_EQ(r.rockClass, QStringLiteral("较软岩"));
}

TEST(RailwayEngine, ProcessesSocketsAndSections) {
  // A short socket (≤ 500 mm) keeps 0.7·C1 and no side resistance.
  auto bored = [](SocketDepth hr, int condition) {
    return *ComputeRailway({Section::Circle, 1000, 0, hr, RailwayProcess::Bored, condition, 25}).result;
  };
  EXPECT_NEAR(bored(mm(500), 1).c1, 0.28, 1e-12);
  EXPECT_DOUBLE_EQ(bored(mm(500), 1).ps, 0);
  EXPECT_DOUBLE_EQ(bored(mm(500), 1).share, 100);
  EXPECT_DOUBLE_EQ(bored(mm(501), 0).c1, 0.5);
  EXPECT_DOUBLE_EQ(bored(mm(501), 2).c2, 0.02);
  // Driven: the depth is checked, then taken as 0.
  const RailwayResult driven =
      *ComputeRailway({Section::Circle, 1000, 0, times(3), RailwayProcess::Driven, 1, 25}).result;
  EXPECT_DOUBLE_EQ(driven.c1, 0.30);
  EXPECT_DOUBLE_EQ(driven.hrUsed, 0);
  EXPECT_NEAR(driven.p, 0.30 * 25 * kPi * 250000 / 1000, 1e-9);
  // A rectangle entered short side first is exchanged; "2.0b" is twice the short side.
  const RailwayResult rect =
      *ComputeRailway({Section::Rectangle, 1000, 1500, times(2), RailwayProcess::Bored, 1, 25}).result;
  EXPECT_TRUE(rect.exchanged);
  EXPECT_DOUBLE_EQ(rect.size1, 1500);
  EXPECT_DOUBLE_EQ(rect.hr, 2000);
  EXPECT_NEAR(rect.p, 25 * (0.4 * 1.5e6 + 0.03 * 5000 * 2000) / 1000, 1e-9);
  // An ellipse: A = πd²/4 + cd, U = πd + 2c.
  const RailwayResult ell =
      *ComputeRailway({Section::Ellipse, 1000, 500, mm(1000), RailwayProcess::Bored, 1, 25}).result;
  EXPECT_NEAR(ell.area, kPi * 250000 + 500000, 1e-6);
  EXPECT_NEAR(ell.perimeter, kPi * 1000 + 1000, 1e-9);
}

// A socket given as a multiple of d is short (≤ 500 mm) by its exact product
// k·d: where the product's double is 500 the decimals decide, elsewhere the
// double lies on the product's side of 500. "一般": C1 0.4, short 0.4·0.7 = 0.28.
TEST(RailwayEngine, AMultipleIsAShortSocketByItsExactProduct) {
  const struct {
    const char* k;
    double d;
    double c1;
  } rows[] = {
      {"0.5", 1000, 0.28},                  // 500 exactly (the double 500: the decimals decide)
      {"0.25", 2000, 0.28},                 // 500 exactly
      {"0.50000000000000001", 1000, 0.4},   // 500.00000000000001, its double 500
      {"0.49999999999999999", 1000, 0.28},  // 499.99999999999999, its double 500
      {"0.5000000000000001", 1000, 0.4},    // 500.0000000000001
      {"0.49999999999999994", 1000, 0.28},  // 499.99999999999994
      {"0.5", 1000.0000000000001, 0.4},     // 500.00000000000005, its double above 500
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.k);
    const SocketDepth hr{TypedNumber::Read(QString::fromLatin1(row.k)), DepthForm::MultipleOfD};
    const RailwayOutcome out = ComputeRailway({Section::Circle, row.d, 0, hr, RailwayProcess::Bored, 1, 25});
    ASSERT_TRUE(out.result);
    EXPECT_NEAR(out.result->c1, row.c1, 1e-12);
  }
}

TEST(RailwayEngine, RefusesBadSizesDepthsAndStrengths) {
  const struct {
    RailwayInput in;
    RailwayField field;
    const char16_t* message;
  } cases[] = {
      {{Section::Circle, 0, 0, times(1), RailwayProcess::Bored, 1, 25}, RailwayField::Size1, u"桩身直径数据有错"},
      {{Section::Ellipse, 1000, 0, times(1), RailwayProcess::Bored, 1, 25}, RailwayField::Size2, u"椭圆直段长度数据有错"},
      {{Section::Rectangle, 0, 1000, times(1), RailwayProcess::Bored, 1, 25}, RailwayField::Size1, u"矩形长边尺寸数据有错"},
      {{Section::Rectangle, 1000, 0, times(1), RailwayProcess::Bored, 1, 25}, RailwayField::Size2, u"矩形短边尺寸数据有错"},
      {{Section::Circle, 1000, 0, std::nullopt, RailwayProcess::Driven, 0, 25}, RailwayField::Depth, u"嵌岩深度数据有错"},
      {{Section::Circle, 1000, 0, times(1), RailwayProcess::Bored, 1, 0}, RailwayField::RockStrength, u"岩石单轴抗压强度值有错"},
      {{Section::Circle, 1000, 0, times(1), RailwayProcess::Bored, 1, -5}, RailwayField::RockStrength, u"岩石单轴抗压强度值有错"},
      // Sizes that leave no section: the side as typed, the first of equal
      // sides (a square computed as a rectangle); a section beyond a double is
      // not finite, its cause left to the window.
      {{Section::Rectangle, 1000, 1e-300, mm(0), RailwayProcess::Bored, 1, 25}, RailwayField::Size2, u"矩形短边尺寸数据有错"},
      {{Section::Rectangle, 1e-300, 1000, mm(0), RailwayProcess::Bored, 1, 25}, RailwayField::Size1, u"矩形长边尺寸数据有错"},
      {{Section::Rectangle, 1e-300, 1e-300, mm(0), RailwayProcess::Bored, 1, 25}, RailwayField::Size1, u"矩形长边尺寸数据有错"},
      {{Section::Rectangle, 1e200, 1e200, mm(0), RailwayProcess::Bored, 1, 25}, RailwayField::NotFinite, u""},
      {{Section::Rectangle, 1000, 1e308, mm(0), RailwayProcess::Bored, 1, 25}, RailwayField::NotFinite, u""},
  };
  for (const auto& c : cases) {
    const RailwayOutcome out = ComputeRailway(c.in);
    ASSERT_TRUE(out.failure);
    EXPECT_EQ(out.failure->field, c.field);
    EXPECT_EQ(out.failure->message, QString::fromUtf16(c.message));
  }
}

// JTG 3363-2019 6.3.7, the window's defaults.
TEST(HighwayEngine, DefaultsGiveTheWorkedCapacity) {
  const HighwayOutcome out = ComputeHighway(highwayDefaults());
  ASSERT_TRUE(out.result);
  const HighwayResult& r = *out.result;
  ASSERT_EQ(r.rock.size(), 1u);
  EXPECT_NEAR(r.rock[0].c1, 0.36, 1e-12);
  EXPECT_NEAR(r.rock[0].c2, 0.03, 1e-12);
  EXPECT_NEAR(r.zetaS, 0.6, 1e-12);
  EXPECT_NEAR(r.rra, 9000.0 * 250000 * kPi / 1e6, 1e-9);  // 7068.58
  EXPECT_NEAR(r.sumRsia, 750 * kPi, 1e-9);              // 2356.19
  EXPECT_NEAR(r.sumRsik, 200 * 5 * 0.3 * kPi, 1e-9);    // 942.48
  EXPECT_NEAR(r.ra, 10367.26, 0.01);
  EXPECT_NEAR(r.tipShare, 68.18, 0.01);
  EXPECT_EQ(r.rock[0].note, QStringLiteral("较软岩,岩体较完整"));
  EXPECT_TRUE(r.verdict.conforming());
}

TEST(HighwayEngine, ModesReductionsAndVerdict) {
  HighwayInput in = highwayDefaults();
  // Mode 2 with the user's c1 equal to the automatic one: adopted, "超规".
  in.mode = CoefficientMode::Larger;
  in.rock[0].c1 = 0.36;
  in.rock[0].c2 = 0.02;
  HighwayResult r = *ComputeHighway(in).result;
  EXPECT_EQ(r.verdict.adopted(), 1);
  EXPECT_NEAR(r.rock[0].c2, 0.03, 1e-12);
  // Mode 0: the given pair, counted once per calculation.
  in.mode = CoefficientMode::User;
  in.rock = {{1.0, 1, 1, 0.75, 25, 0.5, 0.04}, {1.0, 0, 1, 0.75, 30, 0.5, 0.04}};
  r = *ComputeHighway(in).result;
  EXPECT_EQ(r.verdict.adopted(), 1);
  EXPECT_DOUBLE_EQ(r.rock[1].autoC1, 0);
  EXPECT_NEAR(r.rra, 0.5 * 30 * 1000.0 * 250000 * kPi / 1e6, 1e-9);
  // A socket shallower than 0.5 m: c1 × 0.75, no rock side resistance in any mode.
  in = highwayDefaults();
  in.rock[0].hi = 0.4;
  r = *ComputeHighway(in).result;
  EXPECT_NEAR(r.rock[0].c1, 0.6 * 0.75 * 0.75 * 0.8, 1e-12);
  EXPECT_DOUBLE_EQ(r.rock[0].qra, 0);
  ASSERT_TRUE(r.notice);
  EXPECT_EQ(r.notice->text, kHighwayShallowNotice);
  // By Kv with mode 3 and an adopted value: the closing hint.
  in = highwayDefaults();
  in.basis = IntegrityBasis::Kv;
  in.mode = CoefficientMode::Smaller;
  in.rock[0].c1 = 0.30;
  in.rock[0].c2 = 0.04;
  r = *ComputeHighway(in).result;
  EXPECT_DOUBLE_EQ(r.rock[0].c1, 0.30);
  // The closing hint replaces the coefficient hint.
  EXPECT_EQ(r.notice->text, kHighwayKvNotice);
  // A rectangle entered short side first is exchanged.
  in = highwayDefaults();
  in.section = Section::Rectangle;
  in.size1 = 1000;
  in.size2 = 1500;
  r = *ComputeHighway(in).result;
  EXPECT_TRUE(r.exchanged);
  EXPECT_DOUBLE_EQ(r.perimeter, 5000);
  EXPECT_DOUBLE_EQ(r.area, 1.5e6);
}

TEST(HighwayEngine, RefusesBadLayersByNumber) {
  const struct {
    void (*edit)(HighwayInput&);
    const char16_t* message;
  } cases[] = {
      {[](HighwayInput& in) { in.rock[0].frk = 0; }, u"第1层岩石单轴抗压强度值错"},
      {[](HighwayInput& in) { in.rock[0].frk = 1.5; }, u"第1层岩石单轴抗压强度值小于2MPa"},
      {[](HighwayInput& in) { in.rock[0].hi = -1; }, u"第1层岩石嵌岩深度<0"},
      {[](HighwayInput& in) { in.rock[0].integrityClass = -1; }, u"第1层岩体完整程度未明确"},
      // No weathering picked: neither class's reduction may be assumed.
      {[](HighwayInput& in) { in.rock[0].weathering = -1; }, u"第1层岩石风化程度未明确"},
      {[](HighwayInput& in) { in.basis = IntegrityBasis::Kv; in.rock.push_back({1.0, -1, 1, 0.75, 25, 0.5, 0.04}); }, u"第2层岩石风化程度未明确"},
      {[](HighwayInput& in) { in.basis = IntegrityBasis::Kv; in.rock[0].kv = 1.2; }, u"第1层岩体完整性指数有错"},
      {[](HighwayInput& in) { in.mode = CoefficientMode::User; in.rock[0].c1 = 1.1; }, u"第1层岩石端阻系数c1有错"},
      {[](HighwayInput& in) { in.mode = CoefficientMode::Larger; in.rock[0].c2 = -0.1; }, u"第1层岩石侧阻系数c2有错"},
      {[](HighwayInput& in) { in.soil.push_back({-1, 10}); }, u"第2层土厚度错"},
      {[](HighwayInput& in) { in.soil[0].qik = -1; }, u"第1层土侧阻力错"},
      {[](HighwayInput& in) {
         in.mode = CoefficientMode::User;
         in.rock[0].c1 = 0;
         in.rock[0].c2 = 0;
         in.soil.clear();
       },
       u"承载力为0，请检查岩石端阻系数c1、侧阻系数c2"},
  };
  for (const auto& c : cases) {
    HighwayInput in = highwayDefaults();
    c.edit(in);
    const HighwayOutcome out = ComputeHighway(in);
    ASSERT_TRUE(out.failure) << QString::fromUtf16(c.message).toStdString();
    EXPECT_EQ(out.failure->message, QString::fromUtf16(c.message));
  }
}

// A depth as 计算 reads it: a multiple only where the size's letter closes the
// text; a letter inside a word makes no multiple, and the text is refused as a
// depth rather than cut at the letter.
TEST(SocketDepthText, AMultipleEndsWithItsLetter) {
  const auto twice = ReadDepthText(QStringLiteral("2b"), QLatin1Char('b'));
  ASSERT_TRUE(twice);
  EXPECT_EQ(twice->form, DepthForm::MultipleOfD);
  EXPECT_EQ(twice->value, 2);
  const auto plain = ReadDepthText(QStringLiteral("1500"), QLatin1Char('b'));
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->form, DepthForm::Millimetres);
  EXPECT_EQ(plain->value, 1500);
  EXPECT_FALSE(ReadDepthText(QStringLiteral("abc"), QLatin1Char('b')));
  EXPECT_FALSE(ReadDepthText(QStringLiteral("2b5"), QLatin1Char('b')));
  EXPECT_FALSE(ReadDepthText(QStringLiteral("-1b"), QLatin1Char('b')));
}

// Near a double's end, by hand, where a product formed before its division
// once left a double though the figure asked for does not.
// Highway defaults at d 1e153: qpa = 0.36·25·1000 = 9000 kPa over Ap =
// π/4·1e306 mm² gives Rra = 9000·π/4·1e300 = 2250π·1e300 kN (9000·Ap alone
// is 7.1e309); Rsia = 750·1.00·π·1e150 and Rsik = 200·5·0.3·π·1e150 add
// nothing beside it, and their shares are 100·750/2250·1e-150 and
// 100·300/2250·1e-150 per cent. Ra shows as 7.068583E303.
TEST(HighwayEngine, ATipNearADoublesEndDividesFirst) {
  HighwayInput in = highwayDefaults();
  in.size1 = 1e153;
  const HighwayOutcome out = ComputeHighway(in);
  ASSERT_TRUE(out.result);
  const HighwayResult& r = *out.result;
  EXPECT_NEAR(r.rra / (2250 * kPi * 1e300), 1, 1e-15);
  EXPECT_EQ(r.ra, r.rra);
  EXPECT_EQ(FormatByMode(r.ra, PrecisionMode::Units, 7), QStringLiteral("7.068583E303"));
  EXPECT_NEAR(r.tipShare, 100, 1e-12);
  EXPECT_NEAR(r.rock[0].share / (100.0 / 3 * 1e-150), 1, 1e-14);
  EXPECT_NEAR(r.soil[0].share / (100 * 300.0 / 2250 * 1e-150), 1, 1e-14);

  // A rock layer 1e304 m long: Rsia = 750·1e304·π·1000/1000 = 750π·1e304 kN,
  // though 750·1e304·u is beyond a double; its share is 100 % less the tip's
  // 100·7068.58/(750π·1e304) = 3.0e-302 %.
  in = highwayDefaults();
  in.rock[0].hi = 1e304;
  const HighwayOutcome side = ComputeHighway(in);
  ASSERT_TRUE(side.result);
  EXPECT_NEAR(side.result->sumRsia / (750 * kPi * 1e304), 1, 1e-15);
  EXPECT_NEAR(side.result->rock[0].share, 100, 1e-12);
  EXPECT_NEAR(side.result->tipShare / (100 * 9000.0 / 4 / 750 * 1e-304), 1, 1e-14);
}

// Port defaults at d 1e154, hr 1.0d (ζs 0.049, ζp 0.504): Qcs =
// 0.049·25·π·1e308/1000 = 1.225π·1e305 and Qcp = π/4·1e308·0.504·25/1000 =
// 3.15π·1e305 kN, though π·d·hr and π·d·d are beyond a double; Qcd =
// 4.375π·1e305/1.8, the tip 72 %. The sweep's fast path gives the same.
// Railway defaults at d 1e154 (C1 0.4, C2 0.03, R 25): Pp = 25·0.4·π/4·1e305
// = 2.5π·1e305, Ps = 25·0.03·π·1e305 = 0.75π·1e305 kN, the tip 2.5/3.25.
TEST(PortEngine, AResistanceNearADoublesEndDividesFirst) {
  const PortOutcome out = ComputePort({1e154, times(1.0), 25, true, 0.70, 1.80});
  ASSERT_TRUE(out.result);
  const PortResult& r = *out.result;
  EXPECT_NEAR(r.qcs / (1.225 * kPi * 1e305), 1, 1e-14);
  EXPECT_NEAR(r.qcp / (3.15 * kPi * 1e305), 1, 1e-14);
  EXPECT_NEAR(r.qcd / (4.375 * kPi * 1e305 / 1.8), 1, 1e-14);
  EXPECT_NEAR(r.area / (kPi / 4 * 1e302), 1, 1e-15);
  EXPECT_NEAR(r.tipShare, 72, 1e-12);
  double zetaS = 0, zetaP = 0, qcs = 0, qcp = 0;
  ASSERT_TRUE(ComputePortFast(1e154, 1e154, 25, 0.70, 1.80, &zetaS, &zetaP, &qcs, &qcp, TypedDepthRatio(1e154 / 1e154)));
  EXPECT_EQ(qcs, r.qcs);
  EXPECT_EQ(qcp, r.qcp);
}

TEST(RailwayEngine, ACapacityNearADoublesEndDividesFirst) {
  const RailwayOutcome out = ComputeRailway({Section::Circle, 1e154, 0, times(1), RailwayProcess::Bored, 1, 25});
  ASSERT_TRUE(out.result);
  const RailwayResult& r = *out.result;
  EXPECT_NEAR(r.pp / (2.5 * kPi * 1e305), 1, 1e-14);
  EXPECT_NEAR(r.ps / (0.75 * kPi * 1e305), 1, 1e-14);
  EXPECT_NEAR(r.share, 2.5 / 3.25 * 100, 1e-12);
}
