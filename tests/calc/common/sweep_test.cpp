#include "calc/common/sweep.h"

#include "calc/common/calculator_window.h"
#include "friction/friction_sweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace korvane;

TEST(SweepCount, MatchesTheValuesItCounts) {
  struct Case {
    double a, b, s;
    double count;
  };
  // Counts by the range rule: one value, both ends, or trunc((b − a)/s + 0.5) + 1.
  const Case cases[] = {
      {1000, 2000, 500, 3}, {1000, 2000, 300, 4}, {1000, 2000, 400, 4}, {2000, 1000, 100, 1},
      {1000, 1000, 0, 1},   {1000, 2000, 0, 2},   {1000, 2000, 5000, 2}, {1, 2, 0.3, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SweepRangeCount(c.a, c.b, c.s), c.count) << c.a << " " << c.b << " " << c.s;
    EXPECT_EQ(double(SweepRangeValues(c.a, c.b, c.s).size()), c.count);
  }
  EXPECT_EQ(WholeRangeCount(25, 60, 10), 4);
  EXPECT_EQ(WholeRangeCount(1, 3, 5), 2);
  EXPECT_EQ(WholeRangeCount(3, 3, 1), 1);
}

TEST(SweepCount, HugeRowsAreRefusedBeforeAnythingIsBuilt) {
  EXPECT_EQ(SweepRangeCount(1, 4294967297.0, 1), 4294967297.0);
  EXPECT_TRUE(std::isinf(SweepRangeCount(0, 1e308, 1e-300)));

  try {
    SweepRangeValues(1, 4294967297.0, 1);
    FAIL() << "built a row of 4e9 values";
  } catch (const SweepLimitError& e) {
    EXPECT_EQ(e.message(), QStringLiteral("优化组合数过多（4294967297 组），请缩小范围或加大步进值"));
  }
  try {
    CheckCombinationLimit({3, SweepRangeCount(0, 1e308, 1e-300), 2});
    FAIL();
  } catch (const SweepLimitError& e) {
    EXPECT_EQ(e.message(), QStringLiteral("优化组合数过多（超过 5000000 组），请缩小范围或加大步进值"));
  }
  EXPECT_THROW(CheckCombinationLimit({std::numeric_limits<double>::quiet_NaN()}), SweepLimitError);
  // One wording: a whole count while a double holds it exactly, never a
  // rounded or exponent form.
  struct Worded {
    double total;
    const char* count;
  };
  for (const Worded& c : {Worded{5000001, "5000001"}, Worded{9007199254740991.0, "9007199254740991"},
                          Worded{4.79999999999996e16, "超过 5000000"}, Worded{2e307, "超过 5000000"},
                          Worded{std::numeric_limits<double>::quiet_NaN(), "超过 5000000"}}) {
    EXPECT_EQ(TooManyCombinationsMessage(c.total),
              QStringLiteral("优化组合数过多（%1 组），请缩小范围或加大步进值").arg(QString::fromUtf8(c.count)))
        << c.total;
  }
  EXPECT_THROW(WholeRangeValues(-2'000'000'000, 2'000'000'000, 1), SweepLimitError);
  EXPECT_NO_THROW(CheckCombinationLimit({1000, 5000}));
  EXPECT_THROW(CheckCombinationLimit({1000, 5001}), SweepLimitError);
  // Wide whole ranges with a wide step do not overflow.
  EXPECT_EQ(WholeRangeValues(-2'000'000'000, 2'000'000'000, 1'000'000'000),
            (std::vector<int>{-2'000'000'000, -1'000'000'000, 0, 1'000'000'000, 2'000'000'000}));
}

// Rows are numbered "ZH-" and their number padded to the digits of the count
// once the sweep ran to its end; a sweep stopped part-way keeps 1, 2, …
TEST(PileNumber, RunningNumbersUntilTheSweepEnds) {
  struct Case {
    qint64 planned, made;
    const char* first;
    const char* last;
  };
  const Case cases[] = {
      {10, 4, "1", "4"},
      {10, 10, "ZH-01", "ZH-10"},
      {9, 9, "ZH-1", "ZH-9"},
      {100, 100, "ZH-001", "ZH-100"},
      {100, 99, "1", "99"},
  };
  const std::vector<SweepAxis> axes{{{0.0}, {"0"}}};
  for (const Case& c : cases) {
    ResultStore store;
    store.reset(1, 1, c.planned);
    const std::uint32_t index = 0;
    const double result = 1;
    for (qint64 r = 0; r < c.made; ++r) store.append(&index, &result);
    EXPECT_EQ(ResultRowView(&store, &axes, 0, PrecisionMode::TwoDecimals).pileNumber(), QString::fromLatin1(c.first)) << c.planned << " " << c.made;
    EXPECT_EQ(ResultRowView(&store, &axes, c.made - 1, PrecisionMode::TwoDecimals).pileNumber(), QString::fromLatin1(c.last)) << c.planned << " " << c.made;
  }
}

// A row's texts, listed or written when asked for, read the same: a long row
// of 0.0002 steps from 1000.0002 to 1001, written with a point.
TEST(AxisTexts, ALongRowReadsAsTheTextsItWouldList) {
  const std::vector<double> row = SteppedValues(1000.0002, 0.0002, 5000, 1001);
  AxisTexts written;
  ASSERT_TRUE(written.appendShortest(row));
  ASSERT_EQ(written.size(), 5000);
  const std::pair<int, const char*> texts[] = {{0, "1000.0002"}, {1, "1000.0004"}, {2499, "1000.5"}, {4998, "1000.9998"}, {4999, "1001"}};
  for (const auto& [i, want] : texts) {
    EXPECT_EQ(written[i], QString::fromLatin1(want)) << i;
    EXPECT_EQ(written.displayWidth(i), int(std::strlen(want))) << i;
  }
  EXPECT_EQ(written.value(5000), QString());

  QStringList listedTexts;
  for (int i = 0; i < 5000; ++i) listedTexts << written[i];
  AxisTexts listed(listedTexts);
  EXPECT_TRUE(written == listed);
  AxisTexts other;
  other.appendShortest(SteppedValues(1000.0002, 0.0002, 5000, 1000.9998));
  EXPECT_FALSE(written == other);

  // Changed in place and added to, every text as listed.
  AxisTexts marked = written;
  for (QString& text : marked) text += QLatin1Char('d');
  marked << QStringLiteral("2000d");
  EXPECT_EQ(marked.size(), 5001);
  EXPECT_EQ(marked[4999], QStringLiteral("1001d"));
  EXPECT_EQ(marked[5000], QStringLiteral("2000d"));
  EXPECT_EQ(written[4999], QStringLiteral("1001"));
}

// A value whose general text rounds it (17 digits, zero) is not written in
// place: the row is left as it was, for the texts to be listed and read back.
TEST(AxisTexts, ARowThatWouldNotReadBackIsLeftAlone) {
  for (const std::vector<double>& row : {std::vector<double>{1, 0.1 + 0.2}, std::vector<double>{0, 1}, std::vector<double>{2, 1e15}}) {
    AxisTexts texts{QStringLiteral("a")};
    EXPECT_FALSE(texts.appendShortest(row)) << row[1];
    EXPECT_EQ(texts.size(), 1);
  }
}

// A row typed with 17 significant digits steps on the decimals typed: each
// text is the minimum plus k steps exactly, and each value the double nearest
// that text, never one cut to the row's decimals nor a + k·s in doubles.
TEST(TypedRows, StepOnTheDecimalsTyped) {
  struct Case {
    const char *a, *b, *s;
    int least;
    QStringList texts;
  };
  const Case cases[] = {
      {"10.123456789012345", "10.123456789012345", "0", 2, {"10.123456789012345"}},
      // (12.2 − 10.123456789012345)/1 + 0.5 = 2.58: three values, none beyond 12.2.
      {"10.123456789012345", "12.2", "1", 2, {"10.123456789012345", "11.123456789012345", "12.123456789012345"}},
      // (0.35000000000000001 − 0.10000000000000001)/0.1 = 2.5 exactly: four
      // values, the last cut to the maximum (in doubles 2.4999999999999996: three).
      {"0.10000000000000001", "0.35000000000000001", "0.1", 2,
       {"0.10000000000000001", "0.20000000000000001", "0.30000000000000001", "0.35000000000000001"}},
      // A step of 17 digits: 0.2/0.10000000000000001 + 0.5 = 2.4999…: three
      // values, 1000.20000000000000002 cut to 1000.2; all with 17 decimals.
      {"1000", "1000.2", "0.10000000000000001", 0,
       {"1000.00000000000000000", "1000.10000000000000001", "1000.20000000000000000"}},
      // 2000.0000000000004 reads as the double whose shortest text is …05.
      {"2000.0000000000004", "2000.0000000000004", "0", 0, {"2000.0000000000004"}},
      // Short decimals keep their own form.
      {"10.5", "12", "0.5", 2, {"10.50", "11.00", "11.50", "12.00"}},
      // Cells of 41 digits, 10^37 apart at their scale: (b − a)/s = 2.5 exactly,
      // trunc(2.5 + 0.5) + 1 = 4 values, the last cut to b (as doubles a = b = 1000: one).
      {"1000", "1000.0000000000000000000000000000000000025", "0.000000000000000000000000000000000001", 0,
       {"1000.0000000000000000000000000000000000000", "1000.0000000000000000000000000000000000010",
        "1000.0000000000000000000000000000000000020", "1000.0000000000000000000000000000000000025"}},
      // From 1000 by 10^-28: the cells reach 10^31 at their scale; values of 32 digits.
      {"1000", "1000.0000000000000000000000000003", "0.0000000000000000000000000001", 0,
       {"1000.0000000000000000000000000000", "1000.0000000000000000000000000001", "1000.0000000000000000000000000002",
        "1000.0000000000000000000000000003"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a);
    const QString a = QLatin1String(c.a), b = QLatin1String(c.b), s = QLatin1String(c.s);
    const SweepRange row = TypedSweepRange(a.toDouble(), b.toDouble(), s.toDouble(), a, b, s);
    const SweptValues values = row.values();
    EXPECT_EQ(row.count(), double(c.texts.size()));
    EXPECT_EQ(SweptTexts(values, c.least), c.texts);
    ASSERT_EQ(qsizetype(values.size()), c.texts.size());
    for (qsizetype i = 0; i < c.texts.size(); ++i) EXPECT_EQ(values[std::size_t(i)], c.texts[i].toDouble()) << i;
  }

  // A size in the general form, a level stepping down, a cell in the system's notation.
  const QString size = QStringLiteral("1000.0000000000001");
  EXPECT_EQ(SweptGeneralTexts(TypedSweepRange(size.toDouble(), size.toDouble(), 0, size, size, u"0").values()),
            QStringList{size});
  // In the general form too, a value of 16 digits is every digit of it, never
  // the 15 of "1000": a cell so typed, and cells of fewer whose values have 16.
  const QString sixteen = QStringLiteral("1000.000000000001");
  EXPECT_EQ(SweptGeneralTexts(TypedSweepRange(sixteen.toDouble(), sixteen.toDouble(), 500, sixteen, sixteen, u"500").values()),
            QStringList{sixteen});
  EXPECT_EQ(SweptGeneralTexts(TypedSweepRange(1000, 1000.00000000001, 0.000000000005, u"1000", u"1000.00000000001",
                                              u"0.000000000005").values()),
            (QStringList{"1000", "1000.000000000005", "1000.00000000001"}));
  const SweepRange level = TypedSweepRange(-15.123456789012345, -20, -5, u"-15.123456789012345", u"-20.000", u"-5");
  EXPECT_EQ(SweptTexts(friction::SignedSweepRange(level), 3), (QStringList{"-15.123456789012345", "-20.000000000000000"}));
  // A level of 35 digits stepping down by 10^-34: three levels, each as typed (as doubles, -15 alone).
  const SweepRange deep = TypedSweepRange(-15, -15, -1e-34, u"-15.000", u"-15.0000000000000000000000000000000002",
                                          u"-0.0000000000000000000000000000000001");
  EXPECT_EQ(SweptTexts(friction::SignedSweepRange(deep), 3),
            (QStringList{"-15.0000000000000000000000000000000000", "-15.0000000000000000000000000000000001",
                         "-15.0000000000000000000000000000000002"}));
  QLocale::setDefault(QLocale(QLocale::German));
  const SweepRange comma = TypedSweepRange(10.123456789012345, 10.123456789012345, 0, u" 10,123456789012345 ",
                                           u"10,123456789012345", u"0");
  QLocale::setDefault(QLocale::c());
  EXPECT_EQ(SweptTexts(comma.values(), 2), QStringList{"10.123456789012345"});
}

// A row of many digits is counted on its digits: 1000 to 1000 + 5·10^6·10^-36
// by 10^-36 is 5,000,001 values, one past the most a sweep holds, and is
// refused with that count; one step less is 5,000,000, held.
TEST(TypedRows, ARowOfManyDigitsIsCountedOnThem) {
  const QString a = QStringLiteral("1000"), s = QStringLiteral("0.000000000000000000000000000000000001");
  const QString over = QStringLiteral("1000.000000000000000000000000000005000000");
  const QString held = QStringLiteral("1000.000000000000000000000000000004999999");
  EXPECT_EQ(TypedSweepRange(1000, 1000, s.toDouble(), a, over, s).count(), 5'000'001.0);
  EXPECT_EQ(TypedSweepRange(1000, 1000, s.toDouble(), a, held, s).count(), 5'000'000.0);
  try {
    (void)TypedSweepRange(1000, 1000, s.toDouble(), a, over, s).values();
    ADD_FAILURE() << "a row of 5000001 values was built";
  } catch (const SweepLimitError& e) {
    EXPECT_EQ(e.message(), TooManyCombinationsMessage(5'000'001));
  }
}
