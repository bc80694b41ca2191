#include "calc/common/scaled_product.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <numbers>

using korvane::ProductOver;

// Where the product is a double the quotient is the expression as written, to
// the last bit; where it is not, the largest factor is divided first and a
// quotient within a double comes out; one beyond stays beyond.
TEST(ProductOver, AsWrittenWhereTheProductFitsElseDividedFirst) {
  const double area = std::numbers::pi / 4 * 1e306;  // mm² of d 1e153
  for (double q : {9000.0, 7000.0, 0.1, 3.3}) {
    EXPECT_EQ(ProductOver(1e6, q, 785398.16), q * 785398.16 / 1e6) << q;
    EXPECT_EQ(ProductOver(1000, q, 0.7, 14.3), q * 0.7 * 14.3 / 1000) << q;
  }
  // 9000·Ap is 7.1e309; the quotient 2250π·1e300.
  EXPECT_NEAR(ProductOver(1e6, 9000, area) / (2250 * std::numbers::pi * 1e300), 1, 1e-15);
  EXPECT_NEAR(ProductOver(1e6, area, 9000) / (2250 * std::numbers::pi * 1e300), 1, 1e-15);
  // A share: 100·q over a whole of q, q beyond 1.8e306.
  EXPECT_NEAR(ProductOver(1.5e307, 1.5e307, 100), 100, 1e-13);
  EXPECT_NEAR(ProductOver(1000, 1e305, 25, 3.0), 7.5e303, 7.5e303 * 1e-15);
  EXPECT_EQ(ProductOver(10, 1e308, 1e308), HUGE_VAL);
  EXPECT_EQ(ProductOver(1000, DBL_MAX, 2000), HUGE_VAL);
  EXPECT_TRUE(std::isnan(ProductOver(1000, NAN, 2)));
}
