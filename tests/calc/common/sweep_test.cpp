#include "calc/common/sweep.h"

#include "calc/common/calculator_window.h"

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
