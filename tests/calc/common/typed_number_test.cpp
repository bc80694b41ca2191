// A number keeps the decimal typed where its double cannot tell it: bounds,
// orders and ratios are decided on those digits.

#include "calc/common/typed_number.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

using korvane::TypedCompare;
using korvane::TypedNumber;
using korvane::TypedNumberSum;
using korvane::TypedOrder;
using korvane::TypedRatioCompare;

TEST(TypedNumber, ReadKeepsTheDigitsItsDoubleLoses) {
  struct Case {
    const char* text;
    double bound;
    int sign;  // of text − bound, as the digits say
    bool apart;
  };
  const Case cases[] = {
      {"0.49999999999999999", 0.5, -1, true},   // the double is 0.5
      {" 0.49999999999999999 ", 0.5, -1, true},
      {"0.5", 0.5, 0, false},
      {"0.50000000000000000", 0.5, 0, false},   // trailing zeros: the same decimal
      {"999.99999999999999", 1000, -1, true},
      {"5.0000000000000001", 5, 1, true},
      {"1.0000000000000001", 1, 1, true},
      {"-0.49999999999999999", -0.5, 1, true},
      {"4.99999999999999999999999", 5, -1, true},  // beyond 17 digits: still below
      {"5.00000000000000000000001", 5, 1, true},
      {"49999999999999999e-17", 0.5, -1, true},
      {"0.4999999999999999", 0.5, -1, false},  // sixteen digits: its own double
      {"abc", 0, 0, false},                     // read as 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TypedNumber n = TypedNumber::Read(QString::fromLatin1(c.text));
    EXPECT_EQ(n.apart(), c.apart);
    EXPECT_EQ(TypedCompare(n, c.bound), c.sign);
  }
}

TEST(TypedNumber, OrdersRatiosAndSumsAreWorkedOnTheDigits) {
  const auto read = [](const char* t) { return TypedNumber::Read(QString::fromLatin1(t)); };
  // 999.99999999999999 < 1000 though both are the double 1000.
  EXPECT_EQ(TypedOrder(read("999.99999999999999"), read("1000")), -1);
  EXPECT_EQ(TypedOrder(read("1000"), read("1000.0")), 0);
  // 200.00000000000004/1000.0000000000002 is 0.2 exactly; 199.99999999999999/1000 below it.
  EXPECT_EQ(TypedRatioCompare(read("200.00000000000004"), read("1000.0000000000002"), 0.2), 0);
  EXPECT_EQ(TypedRatioCompare(read("199.99999999999999"), read("1000"), 0.2), -1);
  EXPECT_EQ(TypedRatioCompare(read("999.99999999999999"), read("2000"), 0.5), -1);
  EXPECT_EQ(TypedRatioCompare(read("400.2"), read("2001"), 0.2), 0);
  // 0.29 + 0.18 + 0.029999999999999999 = 0.499999999999999999 < 0.5.
  TypedNumberSum sum;
  sum.add(read("0.29")).add(read("0.18")).add(read("0.029999999999999999"));
  EXPECT_EQ(sum.compare(0.5), -1);
  EXPECT_EQ(sum.value(), 0.5);
  // Sixteen digits each, summed exactly: 0.49999999999999999 < 0.5.
  TypedNumberSum sixteen;
  sixteen.add(read("0.29")).add(read("0.18")).add(read("0.02999999999999999"));
  EXPECT_EQ(sixteen.compare(0.5), -1);
  TypedNumberSum half;
  half.add(read("0.03")).add(read("0.29")).add(read("0.18"));
  EXPECT_EQ(half.compare(0.5), 0);
}

TEST(TypedNumber, TheSystemSeparatorReadsAsThePoint) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  const TypedNumber n = TypedNumber::Read(u"0,49999999999999999");
  QLocale::setDefault(before);
  EXPECT_TRUE(n.apart());
  EXPECT_EQ(TypedCompare(n, 0.5), -1);
}

}  // namespace
