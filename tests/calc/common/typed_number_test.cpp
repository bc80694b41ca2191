// A number keeps the decimal typed where its double cannot tell it: bounds,
// orders and ratios are decided on those digits.

#include "calc/common/typed_number.h"

#include <gtest/gtest.h>

#include <QLocale>

#include "calc/common/number_text.h"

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

// A swept row's value handed on as its decimal, mantissa and exponent,
// without a text: the same number as its text reads, one unit past a bound
// in the 17th digit (and past 17 digits) still on its side of it.
TEST(TypedNumber, ADecimalHandedOnReadsAsItsText) {
  struct Case {
    const char* text;
    __int128 mantissa;
    int exponent;
    double bound;
    int sign;  // of the decimal − bound, as the digits say
    bool apart;
  };
  const __int128 e18 = 1'000'000'000'000'000'000;
  const Case cases[] = {
      {"0.49999999999999999", 49999999999999999, -17, 0.5, -1, true},  // the double is 0.5
      {"0.50000000000000000", 50000000000000000, -17, 0.5, 0, false},  // trailing zeros: 0.5 itself
      {"999.99999999999999", 99999999999999999, -14, 1000, -1, true},
      {"1900.0000000000001", 19000000000000001, -13, 1900, 1, true},
      {"-5.0000000000000001", -50000000000000001, -16, -5, -1, true},
      {"1100.0010000000001", 11000010000000001, -13, 1100.001, 1, true},
      {"0.4999999999999999", 4999999999999999, -16, 0.5, -1, false},     // sixteen digits: its own double
      {"1100.0002000000000", 11000002000000000, -13, 1100.0002, 0, false},  // fifteen digits once trimmed
      {"0.30000000000000004", 30000000000000004, -17, 0.3, 1, false},    // 0.1 + 0.2's own shortest
      {"0.30000000000000005", 30000000000000005, -17, 0.3, 1, true},     // the same double, typed apart
      // Beyond 17 digits: past the bound by one unit in the 25th.
      {"4.999999999999999999999999", 4999999 * e18 + 999999999999999999, -24, 5, -1, true},
      {"5.000000000000000000000001", 5000000 * e18 + 1, -24, 5, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TypedNumber read = TypedNumber::Read(QString::fromLatin1(c.text));
    const TypedNumber n = TypedNumber::Decimal(read.value(), c.mantissa, c.exponent);
    EXPECT_EQ(n.value(), read.value());
    EXPECT_EQ(n.apart(), c.apart);
    EXPECT_EQ(n.apart(), read.apart());
    EXPECT_EQ(n.mantissa(), read.mantissa());
    EXPECT_EQ(n.exponent(), read.exponent());
    EXPECT_EQ(n.held(), read.held());
    EXPECT_EQ(TypedCompare(n, c.bound), c.sign);
    EXPECT_EQ(TypedOrder(n, read), 0);
  }
  // A decimal that does not read as the value leaves the value's own.
  EXPECT_FALSE(TypedNumber::Decimal(0.5, 49999999999999, -14).apart());
  EXPECT_FALSE(TypedNumber::Decimal(0.0, 49999999999999999, -17).apart());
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

// Texts of any length are decided on every digit: two texts cut to the same
// 17 digits still have an order, long terms sum exactly in any order, and a
// ratio is worked as num − bound·den on the decimals, never on a quotient.
TEST(TypedNumber, TextsOfAnyLengthAreDecidedOnEveryDigit) {
  const auto read = [](const QString& t) { return TypedNumber::Read(t); };
  EXPECT_EQ(TypedOrder(read(QStringLiteral("1000.00000000000000001")), read(QStringLiteral("1000.00000000000000002"))), -1);
  EXPECT_EQ(TypedOrder(read(QStringLiteral("1000.00000000000000002")), read(QStringLiteral("1000.00000000000000001"))), 1);
  EXPECT_EQ(TypedOrder(read(QStringLiteral("1000.000000000000000010")), read(QStringLiteral("1000.00000000000000001"))), 0);
  // 0.3038 + 0.05447406238592544 + 0.14172593761407455 = 0.49999999999999999,
  // below 0.5 in every order.
  const QString terms[] = {QStringLiteral("0.3038"), QStringLiteral("0.05447406238592544"), QStringLiteral("0.14172593761407455")};
  const int orders[][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  for (const auto& order : orders) {
    TypedNumberSum sum;
    for (int i : order) sum.add(read(terms[i]));
    EXPECT_EQ(sum.compare(0.5), -1) << order[0] << order[1] << order[2];
  }
  // Lengths of 18 and more digits summing to exactly 0.5 m.
  TypedNumberSum half;
  half.add(read(QStringLiteral("0.250000000000000000001"))).add(read(QStringLiteral("0.249999999999999999999")));
  EXPECT_EQ(half.compare(0.5), 0);
  // c/d exactly 0.2 with both texts past 17 digits: 200.000000000000000002 /
  // 1000.00000000000000001 = 0.2.
  EXPECT_EQ(TypedRatioCompare(read(QStringLiteral("200.000000000000000002")), read(QStringLiteral("1000.00000000000000001")), 0.2), 0);
  EXPECT_EQ(TypedRatioCompare(read(QStringLiteral("200.000000000000000001")), read(QStringLiteral("1000.00000000000000001")), 0.2), -1);
  // c 2000.0000000000002 over d 1000 is above 2.0, though its quotient's double is 2.
  EXPECT_EQ(TypedRatioCompare(read(QStringLiteral("2000.0000000000002")), read(QStringLiteral("1000")), 2.0), 1);
  // Past 38 significant digits and past 127 characters, every digit still counts.
  const QString longHalf = QStringLiteral("0.49999999999999999") + QString(25, QLatin1Char('0'));
  EXPECT_EQ(TypedCompare(read(longHalf), 0.5), -1);
  const QString far = QStringLiteral("0.") + QString(60, QLatin1Char('4')) + QStringLiteral("9") + QString(80, QLatin1Char('9'));
  EXPECT_EQ(TypedCompare(read(far), 0.45), -1);
  EXPECT_EQ(TypedOrder(read(far), read(far + QStringLiteral("1"))), -1);
  const QString wide = QStringLiteral("0.5") + QString(140, QLatin1Char('0')) + QStringLiteral("1");
  EXPECT_EQ(TypedCompare(read(wide), 0.5), 1);
}

// Ratios of texts a double writes back (16 and 17 digits) against exact
// fractions: m/n against p/q decided as m·q against p·n, by hand's rule.
TEST(TypedNumber, RatiosOfLongTextsMeetTheirBoundsExactly) {
  std::uint64_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return seed >> 11;
  };
  int checked = 0;
  for (int i = 0; i < 20000; ++i) {
    // den = D/10^k with 16-17 digits; num = bound·den + a tiny offset, the
    // offset -1, 0 or 1 unit of the last place typed.
    const long long d = 1000000000000000ll + static_cast<long long>(next() % 9000000000000000ull);
    const int bounds[] = {2, 5, 1};  // 0.2, 0.5, 1.0 as tenths
    const int b = bounds[i % 3];
    const int offset = int(next() % 3) - 1;
    const long long n = d * b + offset;  // in units of 10^-13 · tenth
    // den as d·10^-12, num as n·10^-13: num/den = n/(10·d) against b/10.
    const auto text = [](long long whole, int places) {
      QString t = QString::number(whole);
      return t.left(t.size() - places) + QLatin1Char('.') + t.right(places);
    };
    const TypedNumber num = TypedNumber::Read(text(n, 13)), den = TypedNumber::Read(text(d, 12));
    EXPECT_EQ(TypedRatioCompare(num, den, b / 10.0), offset) << text(n, 13).toStdString() << " / "
                                                              << text(d, 12).toStdString();
    ++checked;
  }
  EXPECT_EQ(checked, 20000);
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

namespace {

// A line or a product worked from a 17-digit input starts from the digits
// typed, and its text rounds the exact value as a hand does.
TEST(TypedNumber, AValueWorkedFromLongDigitsReadsAsAHandRoundsIt) {
  using korvane::FormatFixed;
  using korvane::TypedCoefficientProduct;
  using korvane::TypedInterpolation;
  const auto read = [](const char* t) { return TypedNumber::Read(QString::fromLatin1(t)); };
  struct Case {
    const char* what;
    double value;
    int places;
    const char* hand;
  };
  const Case cases[] = {
      // 2.3025 × 0.49999999999999999 = 1.151249999999999976975: "1.1512",
      // though the double nearest it is written 1.15125.
      {"line at 0.49999999999999999", TypedInterpolation(0, 0, 1, 2.3025, read("0.49999999999999999")), 4, "1.1512"},
      // 1 + (1.3 − 1)·(1.50000000000000001 − 1)/(2 − 1) = 1.150000000000000003: "1.15".
      {"line at 1.50000000000000001", TypedInterpolation(1, 1, 2, 1.3, read("1.50000000000000001")), 2, "1.15"},
      // The same line at 1.4999999999999999999 = 1.14999999999999999997: "1.1" at one place.
      {"line at 1.4999999999999999999", TypedInterpolation(1, 1, 2, 1.3, read("1.4999999999999999999")), 2, "1.15"},
      {"line at 1.4999999999999999999, 1 place", TypedInterpolation(1, 1, 2, 1.3, read("1.4999999999999999999")), 1,
       "1.1"},
      // 0.74999999999999999 × 0.093 = 0.06974999999999999907: "0.0697".
      {"product 0.74999999999999999 × 0.093", TypedCoefficientProduct(read("0.74999999999999999"), 0.093), 4, "0.0697"},
      // 0.75000000000000001 × 0.093 = 0.06975000000000000093: "0.0698".
      {"product 0.75000000000000001 × 0.093", TypedCoefficientProduct(read("0.75000000000000001"), 0.093), 4, "0.0698"},
      // A factor of 15 digits or fewer is its double's: 0.75 × 0.093 = 0.06975, "0.0698".
      {"product 0.75 × 0.093", TypedCoefficientProduct(read("0.75"), 0.093), 4, "0.0698"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatFixed(c.value, 15, c.places).toStdString(), c.hand) << c.what;
  }
}

}  // namespace
