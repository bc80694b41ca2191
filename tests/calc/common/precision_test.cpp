#include "calc/common/precision.h"

#include <gtest/gtest.h>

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
