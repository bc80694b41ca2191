#include "calc/common/precision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace korvane;

TEST(PrecisionMode, RoundsOrCutsFinalResults) {
  struct Case { double v; PrecisionMode mode; const char* text; double value; };
  const Case cases[] = {
      {5678.9, PrecisionMode::Tens, "5670", 5670},
      {5678.9, PrecisionMode::Hundreds, "5600", 5600},
      {5678.9, PrecisionMode::Units, "5679", 5679},
      {9999.6, PrecisionMode::Tens, "9990", 9990},
      {9999.6, PrecisionMode::Hundreds, "9900", 9900},
      {9999.6, PrecisionMode::Units, "10000", 10000},
      {8410.305, PrecisionMode::TwoDecimals, "8410.31", 8410.31},  // stored just above the half
      {8410.35, PrecisionMode::OneDecimal, "8410.4", 8410.4},
      // Stored just below the half: the decimal typed decides, text and value alike.
      {1.005, PrecisionMode::TwoDecimals, "1.01", 1.01},
      {0.35, PrecisionMode::OneDecimal, "0.4", 0.4},
      // Binary noise just below a step must not drop it.
      {10800 - 1e-9, PrecisionMode::Hundreds, "10800", 10800},
      {0.1 * 3 * 1000, PrecisionMode::Tens, "300", 300},
      // Far below a step: nothing shows, never NAN.
      {1e-320, PrecisionMode::Tens, "0", 0},
      {-1e-310, PrecisionMode::Hundreds, "0", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatByMode(c.v, c.mode, 7).toStdString(), c.text) << c.v;
    EXPECT_DOUBLE_EQ(ModeValue(c.v, c.mode), c.value) << c.v;
  }
  EXPECT_EQ(ModeDecimals(PrecisionMode::TwoDecimals), 2);
  EXPECT_EQ(ModeDecimals(PrecisionMode::Hundreds), 0);
}

// Next to a double's end: every double from 2^52 up is whole, so the decimal
// modes give it back as it is, and no mode turns a finite value infinite.
TEST(PrecisionMode, ValuesNearTheEndOfADoubleStayFinite) {
  constexpr double kMax = std::numeric_limits<double>::max();
  struct Case { double v; PrecisionMode mode; double value; };
  const Case cases[] = {
      {1.8e307, PrecisionMode::TwoDecimals, 1.8e307},
      {-1.8e307, PrecisionMode::TwoDecimals, -1.8e307},
      {kMax, PrecisionMode::TwoDecimals, kMax},
      {kMax, PrecisionMode::OneDecimal, kMax},
      {-kMax, PrecisionMode::OneDecimal, -kMax},
      {kMax, PrecisionMode::Units, kMax},
      {0x1p52 + 1, PrecisionMode::TwoDecimals, 0x1p52 + 1},
      {0x1p52 + 1, PrecisionMode::OneDecimal, 0x1p52 + 1},
      {1e-300, PrecisionMode::TwoDecimals, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ModeValue(c.v, c.mode), c.value) << c.v << " mode " << int(c.mode);

  // The cut modes: finite, toward zero, and within a rounding of the value.
  for (double v : {kMax, -kMax, 1.7976931348e308, 1e308}) {
    for (PrecisionMode mode : {PrecisionMode::Tens, PrecisionMode::Hundreds}) {
      const double shown = ModeValue(v, mode);
      ASSERT_TRUE(std::isfinite(shown)) << v << " mode " << int(mode);
      EXPECT_LE(std::abs(shown), std::abs(v)) << v;
      EXPECT_NEAR(shown / v, 1.0, 1e-15) << v;
    }
  }
}
