// Sums, differences, products and quotients of typed values land on the
// decimal the typed values make, whatever order binary doubles add them in.

#include "calc/common/typed_decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

using korvane::TypedDifference;
using korvane::TypedFactors;
using korvane::TypedInterpolation;
using korvane::TypedBilinearInterpolation;
using korvane::TypedCoefficientProduct;
using korvane::TypedProduct;
using korvane::TypedQuotient;
using korvane::TypedSum;

TEST(TypedDecimal, SumsMeetTheDecimalTheTermsMake) {
  struct Case {
    std::initializer_list<double> terms;
    double exact;
  };
  const Case cases[] = {
      {{0.03, 0.29, 0.18}, 0.5},  // doubles: 0.49999999999999994
      {{0.03, 0.18, 0.29}, 0.5},
      {{0.1, 0.2}, 0.3},          // doubles: 0.30000000000000004
      {{0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1}, 1.0},
      {{1.1, 0.15, 0.15, 0.15}, 1.55},
      {{-4.29, 0.01}, -4.28},
      {{0.7, -0.2}, 0.5},         // doubles: 0.49999999999999994
      {{}, 0.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TypedSum(c.terms).value(), c.exact) << c.exact;
  }
  EXPECT_EQ(TypedSum().add(0.03).add(0.29).add(0.18).value(), 0.5);
  EXPECT_EQ(TypedDifference(0.8, 0.3), 0.5);    // doubles: 0.5000000000000001
  EXPECT_EQ(TypedDifference(-1.2, -1.5), 0.3);  // doubles: 0.30000000000000004
}

TEST(TypedDecimal, AValueJustOffTheBoundStaysOff) {
  EXPECT_LT(TypedSum({0.03, 0.29, 0.1799999999999}).value(), 0.5);
  EXPECT_GT(TypedSum({0.03, 0.29, 0.1800000000001}).value(), 0.5);
  EXPECT_LT(TypedQuotient(0.2999999, 0.6), 0.5);
}

TEST(TypedDecimal, ProductsAndQuotientsMeetTheirDecimal) {
  EXPECT_EQ(TypedProduct(1.235, 1000), 1235.0);
  EXPECT_EQ(TypedProduct(0.1, 3), 0.3);       // doubles: 0.30000000000000004
  EXPECT_EQ(TypedProduct(1.1, 1.1), 1.21);    // doubles: 1.2100000000000002
  EXPECT_EQ(TypedQuotient(0.3, 0.1), 3.0);    // doubles: 2.9999999999999996
  EXPECT_EQ(TypedQuotient(0.3, 0.6), 0.5);
  EXPECT_EQ(TypedQuotient(2.9, 5.8), 0.5);
  EXPECT_EQ(TypedQuotient(0.69, 2.3), 0.3);
  EXPECT_EQ(TypedQuotient(1, 3), 1.0 / 3);    // no short decimal: the floating quotient
  // Sixteen digits, which no 15- to 17-digit text of the floating quotient
  // (-6162.0615496718738) multiplies back to.
  EXPECT_EQ(TypedQuotient(-39437.1939179, 6.4), -6162.061549671875);
  EXPECT_EQ(TypedQuotient(1500.15, 300.03), 5.0);  // doubles: 5.000000000000001
}

// Every digit a user can type counts: a double's shortest decimal has up to
// seventeen significant digits.
TEST(TypedDecimal, SixteenAndSeventeenDigitsAreReadWhole) {
  struct Case { const char* what; double worked, exact; };
  const Case cases[] = {
      {"c/d", TypedQuotient(200.0000000000002, 1000.000000000001), 0.2},       // doubles: 0.19999999999999998
      {"c/d", TypedQuotient(0.06000000000000002, 0.3000000000000001), 0.2},
      {"c/d", TypedQuotient(200.00000000000006, 1000.0000000000003), 0.2},     // seventeen digits each
      {"hr/d", TypedQuotient(1500.000000000001, 300.0000000000002), 5.0},      // doubles: 4.999999999999999
      {"Σlr", TypedSum({0.29, 0.1799999999999999, 0.0300000000000001}).value(), 0.5},  // doubles: 0.49999999999999994
      {"product", TypedProduct(1.000000000000001, 1.1), 1.1000000000000012},   // 1.1000000000000011; doubles: …14
  };
  for (const Case& c : cases) EXPECT_EQ(c.worked, c.exact) << c.what;
}

// A pair reduced by a code's factors lands on the decimals, whichever
// factors reduced the same pair before it.
TEST(TypedDecimal, FactorsReduceAPairOnItsDecimals) {
  struct Case {
    double f, g, a, b, first, second;
  };
  const Case cases[] = {
      {0.85, 1, 0.07, 0.9, 0.0595, 0.765},    // doubles: 0.059500000000000004
      {1, 0.8, 0.07, 0.9, 0.056, 0.72},       // doubles: 0.05600000000000001
      {0.85, 0.8, 0.07, 0.9, 0.0476, 0.612},  // doubles: 0.6120000000000001
      {0.9, 1, 0.1, 0.06, 0.09, 0.054},       // doubles: 0.09000000000000001
      {1, 1, 0.1, 0.06, 0.1, 0.06},
  };
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      const auto [first, second] = TypedFactors(c.f, c.g).of(c.a, c.b);
      EXPECT_EQ(first, c.first) << c.f << " " << c.g << " " << c.a;
      EXPECT_EQ(second, c.second) << c.f << " " << c.g << " " << c.b;
    }
  }
}

TEST(TypedDecimal, FarOrEndlessValuesGiveTheFloatingResult) {
  EXPECT_EQ(TypedSum({1e300, 1e-300}).value(), 1e300);
  EXPECT_EQ(TypedProduct(1e200, 1e200), std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(TypedSum({std::numeric_limits<double>::quiet_NaN(), 1}).value()));
  EXPECT_EQ(TypedQuotient(1, 0), std::numeric_limits<double>::infinity());
  EXPECT_EQ(TypedSum({1e308, 1e308}).value(), std::numeric_limits<double>::infinity());
}

// A line between table values worked on their decimals gives the double
// nearest the exact value; where that ends in a half at the places shown,
// its shortest text is the half, and the text rounds it up.
TEST(TypedDecimal, InterpolationsLandOnTheirDecimal) {
  struct Case {
    const char* what;
    double x1, y1, x2, y2, x, exact;
  };
  const Case cases[] = {
      // 1.065 + 0.115·0.75; doubles: 1.1512499999999999
      {"row 3 to 4 at 3.75", 3, 1.065, 4, 1.18, 3.75, 1.15125},
      // 0.95 + 0.23·0.875; doubles: 1.1512499999999999
      {"hr/d 1 to 2 at 1.875", 1, 0.95, 2, 1.18, 1.875, 1.15125},
      {"hr/d 5 to 6 at 5.6875", 5, 1.57, 6, 1.63, 5.6875, 1.61125},  // doubles: 1.6112499999999998
      {"hr/d 6 to 7 at 6.125", 6, 1.63, 7, 1.66, 6.125, 1.63375},    // doubles: 1.6337499999999998
      // 0.2 + 0.3·0.0625/0.2, falling abscissae as a Kv column runs
      {"Kv 0.55 to 0.75 at 0.6125", 0.55, 0.2, 0.75, 0.5, 0.6125, 0.29375},
      {"Kv 0.55 to 0.35 at 0.45", 0.55, 1.18, 0.35, 0.6, 0.45, 0.89},
      {"a value of five places", 15, 1.15125, 30, 0.7, 22.5, 0.925625},
      {"beyond the points", 2, 3, 4, 7, 5, 9},
      {"on the first point", 0.55, 0, 0.35, 1, 0.55, 0},
  };
  for (const Case& c : cases) {
    const double v = TypedInterpolation(c.x1, c.y1, c.x2, c.y2, c.x);
    EXPECT_EQ(v, c.exact) << c.what;
    EXPECT_FALSE(std::signbit(v)) << c.what;
  }
  // Along rows 3 and 4 (1.065 to 1.18, 0.855 to 0.9) at 3.75, then frk 15 to
  // 30 at 22.5: (1.15125 + 0.88875)/2 = 1.02.
  EXPECT_EQ(TypedBilinearInterpolation(3, 1.065, 4, 1.18, 0.855, 0.9, 15, 30, 3.75, 22.5), 1.02);
  // A third of a step has no decimal: the floating value, 0.92 − 0.2·10/15.
  EXPECT_DOUBLE_EQ(TypedInterpolation(15, 0.92, 30, 0.72, 25), 0.78666666666666667);
  // Digits past the fourth place take the worked way, to the same end.
  // 0.95 + 0.23·0.8750000000000002
  EXPECT_EQ(TypedInterpolation(1, 0.95, 2, 1.18, 1.8750000000000002), 1.151250000000000046);
  EXPECT_TRUE(std::isinf(TypedInterpolation(1, 2, 1, 3, 2)));
}

// A sweep meets the same line pile after pile, and the answer is kept: a
// line asked again, after hundreds of others or beside one whose x is one
// unit past it in the 17th digit, reads as it did the first time.
TEST(TypedDecimal, ALineMetAgainReadsAsWhenFirstWorked) {
  // 0.95 + 0.23·0.875 = 1.15125; at 1.8750000000000002 the worked way's value.
  const double near = 1.8750000000000002;
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(TypedInterpolation(1, 0.95, 2, 1.18, 1.875), 1.15125) << round;
    EXPECT_EQ(TypedInterpolation(1, 0.95, 2, 1.18, near), 1.151250000000000046) << round;
    // The Kv column's falling abscissae: 0.2 + 0.3·0.0625/0.2 = 0.29375.
    EXPECT_EQ(TypedInterpolation(0.55, 0.2, 0.75, 0.5, 0.6125), 0.29375) << round;
    EXPECT_TRUE(std::isinf(TypedInterpolation(1, 2, 1, 3, 2))) << round;
    EXPECT_TRUE(std::isnan(TypedInterpolation(0, 0, 0, 0, 0))) << round;
    // Rows k to k + 1 of 0.01k at k + j/1000: 0.01k + 0.00001j, exactly.
    for (int k = 0; k < 4; ++k) {
      for (int j = 0; j < 1000; j += 7) {
        const double x = (1000 * k + j) / 1000.0, expected = (1000 * k + j) / 100000.0;
        ASSERT_EQ(TypedInterpolation(k, k / 100.0, k + 1, (k + 1) / 100.0, x), expected) << k << " " << j;
      }
    }
  }
}

// A method factor times a table value lands on the decimal product; a value
// worked through a root (sixteen digits) is multiplied as it stands.
TEST(TypedDecimal, CoefficientProductsLandOnTheirDecimal) {
  EXPECT_EQ(TypedCoefficientProduct(1.15, 1.065), 1.22475);  // doubles: 1.2247499999999998
  EXPECT_EQ(TypedCoefficientProduct(1.15, 0.575), 0.66125);  // doubles: 0.6612499999999999
  EXPECT_EQ(TypedCoefficientProduct(0.7, 0.0755), 0.05285);   // doubles: 0.052849999999999994
  EXPECT_EQ(TypedCoefficientProduct(1.15, 1.15125), 1.3239375);
  EXPECT_EQ(TypedCoefficientProduct(1.15, 0.7866666666666667), 1.15 * 0.7866666666666667);
  // A factor of 1 leaves the value as it is, to its 17th digit; never -0.
  EXPECT_EQ(TypedCoefficientProduct(1, 0.49999999999999994), 0.49999999999999994);
  EXPECT_EQ(TypedCoefficientProduct(1, 1.1512499999999999), 1.1512499999999999);
  EXPECT_EQ(TypedCoefficientProduct(1, 1.15125), 1.15125);
  EXPECT_FALSE(std::signbit(TypedCoefficientProduct(1, -0.0)));
  EXPECT_TRUE(std::isinf(TypedCoefficientProduct(1, HUGE_VAL)));
}

}  // namespace

// The double nearest a decimal of up to 19 digits is taken in extended
// precision; where that rounding lands on a midpoint between two doubles
// the text decides. 10240000000000001137e-16 lies just above the midpoint
// 1024 + 2^-43 (…00113687), 10240000000000007958e-16 just below 1024 + 7·2^-43
// (…00795808): each rounds to that midpoint in 64 bits, and a second
// rounding, half to even, would give 1024 and 1024.000000000001; the nearest
// doubles are 1024.0000000000002 and 1024.0000000000007.
TEST(TypedDecimal, TheNearestDoubleOfALongDecimalIsRoundedOnce) {
  using korvane::TypedWhole;
  struct Case {
    std::uint64_t mantissa;
    int exponent;
    const char* text;
  };
  const Case cases[] = {
      {10240000000000001137ull, -16, "10240000000000001137e-16"},
      {10240000000000007958ull, -16, "10240000000000007958e-16"},
      {11000020000000001ull, -13, "11000020000000001e-13"},   // a typed sweep row's 1100.0020000000001
      {18446744073709551615ull, -27, "18446744073709551615e-27"},
      {18446744073709551615ull, 27, "18446744073709551615e27"},
      {9007199254740993ull, 0, "9007199254740993"},            // 2^53 + 1, a midpoint itself: to even
      {12345678901234567ull, -28, "12345678901234567e-28"},    // past 10^27: the text's way
  };
  for (const Case& c : cases) {
    const double expected = std::strtod(c.text, nullptr);
    EXPECT_EQ(korvane::typed_detail::NearestDouble(TypedWhole(c.mantissa), c.exponent, 0), expected) << c.text;
    EXPECT_EQ(korvane::typed_detail::NearestDouble(-TypedWhole(c.mantissa), c.exponent, 0), -expected) << c.text;
  }
  EXPECT_EQ(korvane::typed_detail::NearestDouble(10240000000000001137ull, -16, 0), 1024.0000000000002);
  EXPECT_EQ(korvane::typed_detail::NearestDouble(10240000000000007958ull, -16, 0), 1024.0000000000007);
}
