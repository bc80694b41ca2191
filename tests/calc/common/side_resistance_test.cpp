/*
 * Checks the side resistance table from typed text to printed text. ComputeSideResistance reads
 * the layers' cells and gives either a total with per-layer values or an error that names a layer
 * and column. SideResistanceRowTexts then needs both the input and the outcome computed from it,
 * since a row shows the cells as typed beside the worked values. The locale test changes Qt's
 * process-wide default locale, which the other tests share.
 */
#include "calc/common/side_resistance.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace korvane;

namespace {

// Cells stay text, so reading them is part of what each test exercises. The perimeter is left at
// its default, which makes the circle of diameter d apply.
SideResistanceInput layers(double d, std::initializer_list<std::pair<const char*, const char*>> rows) {
  SideResistanceInput in;
  in.d = d;
  for (const auto& [li, q] : rows) in.layers.append({QString::fromLatin1(li), QString::fromLatin1(q)});
  return in;
}

}  // namespace

// Qsk = μ·Σqsik·li (JGJ 94-2008 5.3.9-2), μ = π·d.
TEST(SideResistance, DefaultLayerAndTwoLayerShares) {
  const auto one = layers(1000, {{"10.000", "40.00"}});
  const SideResistanceOutcome a = ComputeSideResistance(one);
  ASSERT_FALSE(a.error);
  EXPECT_NEAR(a.total, 3.141592653589793 * 10 * 40, 1e-9);  // 1256.64
  EXPECT_EQ(SideResistanceRowTexts(one, a, 0),
            (QStringList{"1", "10.000", "40.00", "3.14", "1256.64", "1256.64", "100.00%", "100.00", ""}));
  EXPECT_EQ(SideResistanceTotalText(a.total), "Qsk=1256.64kN");

  const auto two = layers(1000, {{"5", "20"}, {"5", "60"}});
  const SideResistanceOutcome b = ComputeSideResistance(two);
  // Columns 4 to 6 are the layer's own Qsik, the running sum and the share: π·5·20 = 314.16,
  // π·5·60 = 942.48, together 1256.64, so 25 % and 75 %.
  EXPECT_EQ(SideResistanceRowTexts(two, b, 0).mid(4, 3), (QStringList{"314.16", "314.16", "25.00%"}));
  EXPECT_EQ(SideResistanceRowTexts(two, b, 1).mid(4, 3), (QStringList{"942.48", "1256.64", "75.00%"}));
}

TEST(SideResistance, ZeroTotalsGiveZeroSharesAndNoDiameterNoPerimeter) {
  const auto zero = layers(1000, {{"0", "40"}, {"5", "0"}});
  const SideResistanceOutcome a = ComputeSideResistance(zero);
  ASSERT_FALSE(a.error);
  EXPECT_EQ(a.total, 0);
  // The share here is 0 out of a total of 0, which must print as zero and not as NaN.
  EXPECT_EQ(SideResistanceRowTexts(zero, a, 1)[6], "0.00%");
  const SideResistanceOutcome b = ComputeSideResistance(layers(0, {{"10", "40"}}));
  EXPECT_EQ(b.total, 0);
  EXPECT_EQ(b.layers[0].mu, 0);
}

TEST(SideResistance, BadCellsNameTheLayerAndColumn) {
  struct Case { const char* li; const char* q; int column; const char16_t* message; };
  // A number that reads but is negative gets the shorter message; a cell that does not read as a
  // finite number gets the 数据有错 one. 1e999 overflows a double and counts among the latter.
  const Case cases[] = {
      {"-1", "40", kSideThickness, u"第2层土厚度错"},
      {"5", "-3", kSideQsik, u"第2层土侧阻力错"},
      {"", "40", kSideThickness, u"第2层土厚度数据有错"},
      {"5", "abc", kSideQsik, u"第2层土侧阻力数据有错"},
      {"12.5 m", "40", kSideThickness, u"第2层土厚度数据有错"},
      {"1e999", "40", kSideThickness, u"第2层土厚度数据有错"},
  };
  for (const Case& c : cases) {
    // The bad row sits between two good ones. Its index is 1 from zero, while the message counts
    // from one and says 第2层.
    const SideResistanceOutcome out = ComputeSideResistance(layers(1000, {{"10", "40"}, {c.li, c.q}, {"3", "30"}}));
    ASSERT_TRUE(out.error) << c.li << c.q;
    EXPECT_EQ(out.error->layer, 1);
    EXPECT_EQ(out.error->column, c.column);
    EXPECT_EQ(out.error->message, QString::fromUtf16(c.message));
    EXPECT_EQ(out.total, 0);  // no capacity from a refused table
  }
}

// A sum beyond a double names no cell: li and qsik alike may have made it.
TEST(SideResistance, ATotalBeyondADoubleNamesNoCell) {
  // Each cell is finite by itself, so only the product overflows, as with 1e200·1e200 = 1e400.
  const char* const pairs[][2] = {{"1e308", "40"}, {"5", "1e308"}, {"1e200", "1e200"}};
  for (const auto& p : pairs) {
    const SideResistanceOutcome out = ComputeSideResistance(layers(1000, {{"10", "40"}, {p[0], p[1]}}));
    ASSERT_TRUE(out.error) << p[0] << " " << p[1];
    EXPECT_TRUE(out.error->notFinite);
    EXPECT_EQ(out.error->layer, -1);
    EXPECT_EQ(out.error->message, QStringLiteral("计算结果超出数值范围，请检查输入数据"));
    EXPECT_EQ(out.total, 0);
  }
}

// Layer 1 with li 1e297 and qsik 1e10 carries Qsik = π·1e307, finite, as is
// the total beside layer 2's π·5·20; 100·Qsik is not. The shares are
// 100.00 % and 0.00 % (1e-303 %), their bars likewise.
TEST(SideResistance, AShareNearADoublesEndIsFinite) {
  const auto huge = layers(1000, {{"1e297", "1e10"}, {"5", "20"}});
  const SideResistanceOutcome out = ComputeSideResistance(huge);
  ASSERT_FALSE(out.error);
  EXPECT_EQ(SideResistanceRowTexts(huge, out, 0).mid(kSideShare, 2), (QStringList{"100.00%", "100.00"}));
  EXPECT_EQ(SideResistanceRowTexts(huge, out, 1).mid(kSideShare, 2), (QStringList{"0.00%", "0.00"}));
}

TEST(SideResistance, CellsReadTheSameInAnyLocale) {
  EXPECT_EQ(ReadLayerCell(" 10.5 "), 10.5);
  EXPECT_EQ(ReadLayerCell("-0.300"), -0.3);
  EXPECT_FALSE(ReadLayerCell("1,000"));
  QLocale::setDefault(QLocale(QLocale::German));
  EXPECT_EQ(ReadLayerCell("10.500"), 10.5);  // the program's own texts
  EXPECT_EQ(ReadLayerCell("10,5"), 10.5);    // typed with the locale's separator
  // The checks above are EXPECT, which carry on after a failure, so this reset is still reached
  // and German does not leak into later tests.
  QLocale::setDefault(QLocale::c());
}

// Rectangles and ellipses give their own perimeter; 0 falls back to π·d.
TEST(SideResistance, GivenPerimeterReplacesTheCircle) {
  auto in = layers(1000, {{"10", "40"}});
  // The perimeter is in metres although d is in millimetres: 2·(1.0 + 2.5) = 7, giving 7·10·40 =
  // 2800 kN.
  in.mu = 2 * (1.0 + 2.5);  // a 1000 × 2500 rectangle
  const SideResistanceOutcome out = ComputeSideResistance(in);
  ASSERT_FALSE(out.error);
  EXPECT_DOUBLE_EQ(out.layers[0].mu, 7.0);
  EXPECT_DOUBLE_EQ(out.total, 7.0 * 10 * 40);
  EXPECT_EQ(SideResistanceRowTexts(in, out, 0)[kSidePerimeter], "7.00");
  in.mu = 0;
  EXPECT_NEAR(ComputeSideResistance(in).total, 3.141592653589793 * 400, 1e-9);
}
