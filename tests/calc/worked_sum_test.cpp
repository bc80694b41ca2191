// Two worked values (products through π) are added on their decimals: the
// double nearest the exact decimal sum, reached in 64 bits and extended
// floating point, and on the exact decimals next to a half between two
// doubles.

#include <gtest/gtest.h>

#include "calc/common/typed_decimal.h"
#include "calc/common/typed_number.h"

namespace {

using korvane::TypedNumberSum;

TEST(WorkedSum, IsTheNearestDoubleOfTheDecimalSum) {
  struct Case {
    double a, b;
    double sum;  // the exact decimal sum, written out: its nearest double
  };
  const Case cases[] = {
      // π·800 mm and π/4·900: 2513.2741228718346 + 706.8583470577034
      // = 3220.1324699295380; the floating sum gives 3220.1324699295383.
      {2513.2741228718346, 706.8583470577034, 3220.1324699295380},
      {706.8583470577034, 2513.2741228718346, 3220.1324699295380},
      // 2513.2741228718346 − 706.8583470577034 = 1806.4157758141312
      {2513.2741228718346, -706.8583470577034, 1806.4157758141312},
      {-2513.2741228718346, 706.8583470577034, -1806.4157758141312},
      // Nothing and a value: that value.
      {0, 2513.2741228718346, 2513.2741228718346},
      {2513.2741228718346, 0, 2513.2741228718346},
      {2513.2741228718346, -2513.2741228718346, 0},
      // Next to a half: doubles at 2^53 = 9007199254740992 lie 2 apart, and
      // 9007199254740993 is the half between two of them. On it, the even
      // one; 0.001 past it, the upper; 0.001 short of it, the lower. Each
      // lies within the extended error of the half: the exact work decides.
      {9007199254740992, 1, 9007199254740992},
      {9007199254740992, 1.001, 9007199254740994},
      {9007199254740992, 0.999, 9007199254740992},
      // 9007199254740992 + 1.0000000000000002 = 9007199254740993.0000000000000002:
      // past the half, beyond 64 bits of mantissa.
      {9007199254740992, 1.0000000000000002, 9007199254740994},
      // Short decimals: 0.1 + 0.2 is 0.3, where floating point gives 0.30000000000000004.
      {0.1, 0.2, 0.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " + " << c.b);
    EXPECT_EQ(TypedNumberSum::Of(c.a, c.b), c.sum);
    EXPECT_EQ(TypedNumberSum::Of(c.a, c.b), korvane::TypedAddition(c.a, c.b));
  }
  EXPECT_FALSE(std::signbit(TypedNumberSum::Of(-0.0, -0.0)));
}

}  // namespace
