#include "calc/common/number_text.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <limits>
#include <vector>

using namespace korvane;

namespace {
// Switches the decimal separator for one test.
struct LocaleScope {
  explicit LocaleScope(const QLocale& l) { QLocale::setDefault(l); }
  ~LocaleScope() { QLocale::setDefault(QLocale::c()); }
};
}  // namespace

TEST(ReadLenient, WholeNumbersOnly) {
  struct Case { const char16_t* text; double want; };
  const Case cases[] = {
      {u"1200", 1200},      {u"12.5", 12.5},   {u" 12.5 ", 12.5}, {u"-3.25", -3.25},
      {u"+4", 4},           {u"1.5e3", 1500},  {u"2E-2", 0.02},   {u"", 0},
      {u"   ", 0},          {u"12.5a", 0},     {u"-3x", 0},       {u"1000kN", 0},
      {u"1,5", 0},          {u".5", 0},        {u"5.", 0},        {u"1e", 0},
      {u"abc", 0},          {u"1e999", 0},     {u"12 5", 0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(ReadLenient(QStringView(c.text)), c.want) << QString::fromUtf16(c.text).toStdString();
  }
}

TEST(ReadLenient, IgnoresTheSystemLocale) {
  LocaleScope de(QLocale(QLocale::German));
  EXPECT_DOUBLE_EQ(ReadLenient(u"12.5"), 12.5);
}

TEST(ReadLocaleNumber, FollowsTheLocale) {
  EXPECT_EQ(ReadLocaleNumber(" 2.5 "), 2.5);
  EXPECT_FALSE(ReadLocaleNumber("2,5"));
  EXPECT_FALSE(ReadLocaleNumber("1,000"));
  EXPECT_FALSE(ReadLocaleNumber(""));
  LocaleScope de(QLocale(QLocale::German));
  EXPECT_EQ(ReadLocaleNumber("2,5"), 2.5);
  EXPECT_EQ(ReadLocaleNumber(RoundTripText(0.1 + 0.2)), 0.1 + 0.2);
}

TEST(FormatFixed, RoundsOnceAtTheCoarserPlace) {
  struct Case { double v; int p, d; const char* want; };
  const Case cases[] = {
      {8410.4999, 7, 0, "8410"},
      {8410.5, 7, 0, "8411"},           // halves away from zero
      {-8410.5, 7, 0, "-8411"},
      {0.85671234, 7, 4, "0.8567"},
      {2.5, 7, 2, "2.50"},
      {1234.5678, 7, 2, "1234.57"},
      {12345.678, 7, 2, "12345.68"},
      {123456.78, 7, 2, "123456.80"},   // 7 significant digits are coarser
      {1234567.8, 7, 0, "1234568"},
      {9.999, 7, 2, "10.00"},           // carry into a new digit
      {0.0, 7, 2, "0.00"},
      {-0.001, 7, 2, "0.00"},           // no negative zero
      {0.5, 7, 0, "1"},
      // The decimal a value stands for rounds, however its double lies:
      // 0.0595 (= 0.07·0.85) and 1.005 are stored just below the half.
      {0.0595, 7, 3, "0.060"},
      {-0.0595, 7, 3, "-0.060"},
      {1.005, 7, 2, "1.01"},
      {0.285, 7, 2, "0.29"},
      {12345.6785, 8, 4, "12345.6790"},  // at the 8th significant digit
      // Seventeen digits: the 17th decides the 16th.
      {0.30000000000000004, 18, 16, "0.3000000000000000"},
      {0.30000000000000004, 18, 17, "0.30000000000000004"},
      {12345678.9, 7, 0, "1.234568E7"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatFixed(c.v, c.p, c.d).toStdString(), c.want) << c.v;
  }
  EXPECT_EQ(FormatFixed(std::nan(""), 7, 2), "NAN");
}

TEST(FormatFixed, UsesTheSystemSeparator) {
  LocaleScope de(QLocale(QLocale::German));
  EXPECT_EQ(FormatFixed(0.8567, 7, 4), "0,8567");
}

TEST(ShortestNumberText, GeneralFormat) {
  struct Case { double v; const char* want; };
  const Case cases[] = {
      {0, "0"},           {12.5, "12.5"},        {0.000015, "1.5E-5"},  {0.0001, "0.0001"},
      {-2, "-2"},         {0.1 + 0.2, "0.3"},    {1e15, "1E15"},        {999999999999999.0, "999999999999999"},
      {1e20, "1E20"},     {-1.25e-7, "-1.25E-7"}, {123456.789, "123456.789"},
      // Fifteen digits of the exact value, half away from zero: a tie in the
      // 16th digit, a carry into the next decade, and a subnormal whose
      // shortest decimal (1.2014919798816E-311) is not its 15-digit rounding.
      {123456789012345.5, "123456789012346"}, {999999999999999.9, "1E15"}, {9.999999999999999e-05, "0.0001"},
      {1.2014919798816111e-311, "1.20149197988161E-311"},
      // Typed with sixteen digits, 2.000000000000005 is stored as
      // 2.00000000000000488…: its 16th digit is no tie, fifteen digits give 2.
      {2.000000000000005, "2"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShortestNumberText(c.v).toStdString(), c.want) << c.v;
}

// The written-in-place text of a row's values: the general text with a point
// under any locale, or nothing where that text would not read back as the value.
TEST(ShortestNumberText, WrittenInPlaceWhereItReadsBack) {
  struct Case { double v; const char* want; };
  const Case cases[] = {
      {1000.0002, "1000.0002"}, {-15, "-15"},   {0.0001, "0.0001"},   {0.00012, "0.00012"},
      {1800, "1800"},           {2e14, "200000000000000"},            {0.1 + 0.2, ""},  // 0.30000000000000004
      {123456789012345, "123456789012345"}, {1234567890123456, ""},  {999999999999999.0, "999999999999999"},
      {1e15, ""},               {0.000015, ""}, {0, ""},              {-0.0, ""},
      {1.2014919798816111e-311, ""},          {-0.5, "-0.5"},         {10.25, "10.25"},
  };
  LocaleScope de(QLocale(QLocale::German));
  for (const Case& c : cases) {
    char16_t out[kFixedTextRoom];
    const int n = ShortestPointTextTo(out, c.v);
    EXPECT_EQ(QString::fromUtf16(out, n).toStdString(), c.want) << c.v;
    // The quick test agrees, whatever place a row's earlier value left.
    for (int decimals : {-1, 0, 1, 4, 15}) {
      int kept = decimals;
      EXPECT_EQ(WrittenInPlace(c.v, kept), n > 0) << c.v << " at " << decimals;
    }
  }
}

// The text a value is written back into an input with: the general text
// with a point where it reads back as the value, otherwise every digit of the
// shortest decimal, laid out alike.
TEST(InputNumberText, ReadsBackAsTheValueItself) {
  struct Case { double v; const char* want; };
  const Case cases[] = {
      // Fifteen digits or fewer: the general text, the point for the separator.
      {0, "0"},       {12.5, "12.5"},   {-2, "-2"},             {0.000015, "1.5E-5"},   {1e20, "1E20"},
      {-1.25e-7, "-1.25E-7"},           {123456.789, "123456.789"}, {999999999999999.0, "999999999999999"},
      {1000.0002, "1000.0002"},         {1e15, "1E15"},
      // Sixteen and seventeen: the general text (1000, 0.3, 1.23456789012346E15, …) would be another number.
      {1000.000000000001, "1000.000000000001"},      {1000.0000000000002, "1000.0000000000002"},
      {-1000.000000000001, "-1000.000000000001"},    {0.1 + 0.2, "0.30000000000000004"},
      {1234567890123456.0, "1.234567890123456E15"},     {2.000000000000005, "2.000000000000005"},
      {1.0000000000000002e20, "1.0000000000000002E20"}, {1.2345678901234566e-7, "1.2345678901234566E-7"},
      {0.00012345678901234567, "0.00012345678901234567"},
  };
  LocaleScope de(QLocale(QLocale::German));
  for (const Case& c : cases) {
    const QString text = InputNumberText(c.v);
    EXPECT_EQ(text.toStdString(), c.want) << c.v;
    EXPECT_EQ(ReadInputNumber(text), c.v) << c.want;
  }
}

TEST(ReadInputNumber, ThePointOrTheSystemSeparator) {
  struct Case { const char16_t* text; std::optional<double> c, de; };
  const Case cases[] = {
      {u"25.5", 25.5, 25.5},          {u" 25,5 ", std::nullopt, 25.5}, {u"1.000", 1.0, 1.0},
      {u"1,5e3", std::nullopt, 1500}, {u"25,5,1", std::nullopt, std::nullopt},
      {u"1.5,5", std::nullopt, std::nullopt}, {u"1e999", std::nullopt, std::nullopt}, {u"", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const QString t = QString::fromUtf16(c.text);
    EXPECT_EQ(ReadInputNumber(t), c.c) << t.toStdString();
    LocaleScope de(QLocale(QLocale::German));
    EXPECT_EQ(ReadInputNumber(t), c.de) << t.toStdString();
    EXPECT_EQ(ReadLenient(t), c.de.value_or(0.0)) << t.toStdString();
  }
  // Design cells and item lists in the point notation read the same in the grids.
  LocaleScope de(QLocale(QLocale::German));
  EXPECT_EQ(ReadLocaleNumber("30.00"), 30.0);
  EXPECT_EQ(ReadLocaleNumber("30,5"), 30.5);
  EXPECT_FALSE(ReadLocaleNumber("30.000,5"));
}

// FormatFixed against the shortest decimal rounded half away from zero by
// hand, over values where the decimals decide the place (the usual case of
// results in books and files), decimal and binary ties included.
TEST(FormatFixed, AgreesWithTheShortestDecimalRoundedByHand) {
  auto reference = [](double v, int decimals) {
    char buf[512];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed);
    std::string s(buf, r.ptr);
    if (s.find('.') == std::string::npos) s += '.';
    s.append(std::size_t(decimals) + 1, '0');
    const auto dot = s.find('.');
    std::string digits = s.substr(0, dot) + s.substr(dot + 1, std::size_t(decimals));
    const bool up = s[dot + 1 + std::size_t(decimals)] >= '5';
    if (up) {
      int i = int(digits.size()) - 1;
      while (i >= 0 && digits[std::size_t(i)] == '9') digits[std::size_t(i--)] = '0';
      if (i >= 0) ++digits[std::size_t(i)]; else digits.insert(digits.begin(), '1');
    }
    while (digits.size() > std::size_t(decimals) + 1 && digits[0] == '0') digits.erase(0, 1);
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    std::string out = std::signbit(v) && !zero ? "-" : "";
    out.append(digits, 0, digits.size() - std::size_t(decimals));
    if (decimals > 0) {
      out.push_back('.');
      out.append(digits, digits.size() - std::size_t(decimals), std::string::npos);
    }
    return out;
  };
  std::uint64_t seed = 12345;
  auto next = [&seed] { return seed = seed * 6364136223846793005ULL + 1442695040888963407ULL; };
  int checked = 0;
  for (int i = 0; i < 200000; ++i) {
    const int decimals = int(next() >> 61) % 5;
    const int precision = (next() >> 63) ? 7 : 10;
    double v = 0;
    switch (i % 3) {
      case 0: v = double(std::int64_t(next() >> 40) - (1 << 23)) / 1000.0; break;  // decimal ties
      case 1: v = double(std::int64_t(next() >> 44) - (1 << 19)) / 64.0; break;    // binary ties
      default: v = std::ldexp(double(next() >> 11), -int(next() >> 59) - 40); break;
    }
    if (!(std::fabs(v) < std::pow(10.0, precision - decimals))) continue;
    ++checked;
    const std::string want = reference(v, decimals);
    ASSERT_EQ(FormatFixed(v, precision, decimals).toStdString(), want) << v << " " << precision << " " << decimals;
    // The value a sort or a check takes is the one that text reads as.
    double shown = 0;
    std::from_chars(want.data(), want.data() + want.size(), shown);
    ASSERT_EQ(RoundedDecimal(v, decimals), shown) << v << " " << decimals;
  }
  EXPECT_GT(checked, 100000);
  char16_t buf[kFixedTextRoom];
  EXPECT_EQ(QStringView(buf, FormatFixedTo(buf, -2.5, 7, 0)), u"-3");
  EXPECT_EQ(QStringView(buf, FormatFixedTo(buf, 12345678.9, 7, 0)), u"1.234568E7");
  EXPECT_EQ(QStringView(buf, FormatFixedTo(buf, 0.0595, 7, 3)), u"0.060");
}

// Values a digit past the place, that digit a 5 (a decimal half), or 49 and
// 51 just either side, at 0 to 5 decimals and up to 10^7: the text is the
// digits rounded by hand, halves away from zero ("132614.735" at two
// decimals: 13261473 steps and a half, so 13261474, "132614.74"). A double
// of a million steps and more lies off the half by more than a millionth
// of a step, the case where a shortcut in doubles goes astray.
TEST(FormatFixed, HalvesOfLargeValuesRoundAsWritten) {
  // `steps` with the point `decimals` digits from its right.
  auto pointed = [](std::uint64_t steps, int decimals) {
    std::string s = std::to_string(steps);
    if (int(s.size()) <= decimals) s.insert(0, std::size_t(decimals + 1 - int(s.size())), '0');
    if (decimals > 0) s.insert(s.size() - std::size_t(decimals), 1, '.');
    return s;
  };
  struct Tried {
    std::string typed, want;
    int decimals;
  };
  std::vector<Tried> tried = {
      {"132614.735", "132614.74", 2},   {"1653.22185", "1653.2219", 4},       {"-1209219.765", "-1209219.77", 2},
      {"585.543295", "585.54330", 5},   {"9999999.995", "10000000.00", 2},    {"-0.005", "-0.01", 2},
  };
  std::uint64_t seed = 271828;
  auto next = [&seed] { return seed = seed * 6364136223846793005ULL + 1442695040888963407ULL; };
  for (int decimals = 0; decimals <= 5; ++decimals) {
    for (int i = 0; i < 12000; ++i) {
      // Whole steps below 10^(7 + decimals), spread evenly over their digits;
      // every other one from 2^22 to 2^32 steps, where doubles stand coarse.
      const double exponent = i % 2 ? (22 + 10 * double(next() >> 11) * 0x1p-53) * std::log10(2.0)
                                    : (7 + decimals) * double(next() >> 11) * 0x1p-53;
      const auto steps = std::uint64_t(std::pow(10.0, exponent));
      const bool negative = next() >> 63;
      const std::string sign = negative ? "-" : "";
      const std::string at = sign + pointed(steps, decimals);
      const std::string up = sign + pointed(steps + 1, decimals);
      const std::string down = steps == 0 ? pointed(0, decimals) : at;  // no negative zero
      const char* dot = decimals == 0 ? "." : "";
      tried.push_back({at + dot + "5", up, decimals});
      tried.push_back({at + dot + "49", down, decimals});
      tried.push_back({at + dot + "51", up, decimals});
    }
  }
  int wrong = 0;
  std::string shown;
  for (const Tried& t : tried) {
    double v = 0, want = 0;
    std::from_chars(t.typed.data(), t.typed.data() + t.typed.size(), v);
    std::from_chars(t.want.data(), t.want.data() + t.want.size(), want);
    char16_t buf[kFixedTextRoom];
    const std::string text = FormatFixed(v, 15, t.decimals).toStdString();
    const std::string to = QString::fromUtf16(buf, FormatFixedTo(buf, v, 15, t.decimals)).toStdString();
    if (text == t.want && to == t.want && RoundedDecimal(v, t.decimals) == want) continue;
    if (++wrong <= 8) shown += "\n  " + t.typed + " at " + std::to_string(t.decimals) + ": \"" + text + "\", want \"" + t.want + '"';
  }
  EXPECT_EQ(wrong, 0) << "of " << tried.size() << shown;
}

// The number a text of so many decimals shows: the same rounding, as a double.
TEST(RoundedDecimal, TheNumberTheTextShows) {
  struct Case { double v; int decimals; double value; };
  const Case cases[] = {
      {2.5, 0, 3},
      {-2.5, 0, -3},
      {0.0595, 3, 0.06},
      {1.005, 2, 1.01},       // stored as 1.00499999999999989...
      {-1.005, 2, -1.01},
      {0.125, 2, 0.13},       // an exact half
      {12.3456, 3, 12.346},
      {1e-300, 2, 0},
      {0x1p52 - 0.5, 0, 0x1p52},  // the last half below 2^52 still rounds
      {0x1p52, 3, 0x1p52},
      // Whole from 2^52 up: given back as they are (scaled by 100 an odd one
      // between 2^52 and 2^53 would no longer be exact).
      {7362754637984569, 2, 7362754637984569},
      {-7362754637984569, 2, -7362754637984569},
      {0x1p53 - 1, 3, 0x1p53 - 1},
      {-0x1p60, 2, -0x1p60},
      {1e308, 2, 1e308},
      {0.30000000000000004, 16, 0.3},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundedDecimal(c.v, c.decimals), c.value) << c.v << " to " << c.decimals;
  EXPECT_TRUE(std::isnan(RoundedDecimal(std::nan(""), 2)));
}

// Whole numbers round halves away from zero, however they are written.
TEST(NumberText, WholeNumbersRoundHalvesAwayFromZero) {
  EXPECT_EQ(korvane::FormatFixed(2.5, 7, 0), "3");
  EXPECT_EQ(korvane::FormatFixed(-2.5, 7, 0), "-3");
  EXPECT_EQ(korvane::FormatFixed(-0.4, 7, 0), "0");
  EXPECT_EQ(korvane::FormatFixed(999999.5, 7, 0), "1000000");
  EXPECT_EQ(korvane::FormatFixed(0.49999999999999994, 10, 0), "0");
  EXPECT_EQ(korvane::ShortestNumberText(1e14), "100000000000000");
  EXPECT_EQ(korvane::ShortestNumberText(-42.0), "-42");
}
