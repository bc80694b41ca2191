/*
 * Checks the text decoding, interpolation and column padding helpers against hand-worked values.
 * The decoding tests build their input with the matching encoder, so they pin the round trip and
 * the key's period, not the stored form itself. Padding is measured in display columns, where a
 * CJK character takes two.
 */
#include "calc/common/units.h"

#include <gtest/gtest.h>

#include "platform/failures.h"

using namespace korvane;

TEST(DecodeScrambledText, RoundTripsAndIgnoresPartialTail) {
  const QString plain = QStringLiteral("嵌岩桩承载力计算 (JGJ94-2008)");
  const QString stored = EncodeScrambledText(plain);
  ASSERT_EQ(stored.size(), plain.size() * 4);
  EXPECT_EQ(DecodeScrambledText(stored), plain);
  EXPECT_EQ(DecodeScrambledText(stored.toLower()), plain);  // either case of hex digit
  EXPECT_EQ(DecodeScrambledText(QString()), QString());
  // Four hex digits make one character, so 5 to 7 digits still decode to the first character
  // alone.
  for (int tail = 1; tail <= 3; ++tail) {
    EXPECT_EQ(DecodeScrambledText(stored.left(4 + tail)), plain.left(1)) << tail;
  }
}

TEST(DecodeScrambledText, KeyRepeatsEveryNineCharacters) {
  // The same character at positions 1 and 10 is stored alike; at 1 and 2 not.
  const QString stored = EncodeScrambledText(QString(10, QLatin1Char('A')));
  // Nine characters of four digits put the tenth group at offset 36.
  EXPECT_EQ(stored.mid(0, 4), stored.mid(36, 4));
  EXPECT_NE(stored.mid(0, 4), stored.mid(4, 4));
}

TEST(DecodeScrambledText, BadGroupIsAClearError) {
  try {
    DecodeScrambledText(QStringLiteral("00G1"));
    FAIL() << "no error";
  } catch (const UserFacingError& e) {
    EXPECT_TRUE(e.message().contains(QStringLiteral("00G1")));
  }
}

TEST(Interpolate, LinearThroughBothPointsAndBeyond) {
  EXPECT_DOUBLE_EQ(InterpolateLinear(0, 0.6, 1, 0.8, 0.5), 0.7);
  EXPECT_DOUBLE_EQ(InterpolateLinear(2, 3, 4, 7, 2), 3);
  EXPECT_DOUBLE_EQ(InterpolateLinear(2, 3, 4, 7, 4), 7);
  EXPECT_DOUBLE_EQ(InterpolateLinear(2, 3, 4, 7, 5), 9);  // extrapolates
  // The checked form takes both x values, then x, then both y values: 0.6 + 0.2 · 0.5 = 0.7.
  EXPECT_DOUBLE_EQ(InterpolateLinearChecked(0, 1, 0.5, 0.6, 0.8), 0.7);
  // Equal x values leave no slope to divide by, so this form throws.
  EXPECT_THROW(InterpolateLinearChecked(3, 3, 3, 1, 2), SilentAbort);
}

TEST(Interpolate, BilinearRows) {
  // q11=1 q21=3 (row y=0), q12=5 q22=9 (row y=10); at x=0.5: R1=2, R2=7.
  EXPECT_DOUBLE_EQ(InterpolateBilinear(0, 1, 1, 3, 5, 9, 0, 10, 0.5, 0), 2);
  EXPECT_DOUBLE_EQ(InterpolateBilinear(0, 1, 1, 3, 5, 9, 0, 10, 0.5, 10), 7);
  // Between the rows: 2 + (7 − 2) · 4/10 = 4.
  EXPECT_DOUBLE_EQ(InterpolateBilinear(0, 1, 1, 3, 5, 9, 0, 10, 0.5, 4), 4);
}

TEST(DisplayColumns, WidthsAndPads) {
  EXPECT_EQ(DisplayWidth(u"嵌岩桩计算书"), 12);
  EXPECT_EQ(DisplayWidth(u"ζr"), 2);
  EXPECT_EQ(DisplayWidth(u"ζr", WideRule::CjkAndGreek), 3);
  EXPECT_EQ(CountWideCharsExt(u"ψμɑ桩"), 4);
  EXPECT_EQ(CountWideChars(u"桩"_qs + QChar(0) + u"桩"_qs), 1);  // stops at U+0000

  struct Case { QString got, want; };
  // Centring puts an odd spare column on the left: C30 in 8 leaves 5, split 3 and 2. Text already
  // wider than the target comes back uncut.
  const Case cases[] = {
      {PadLeftToWidth("25.00", " ", 10), "     25.00"},
      {PadRightToWidth("ZH", " ", 6 - 2), "ZH  "},
      {PadLeftToWidth("7", "0", 3), "007"},
      {PadCentreToWidth("C30", " ", 8), "   C30  "},
      {PadCentreToWidth(u"较软岩"_qs, " ", 8), u" 较软岩 "_qs},
      {PadCentreToWidth(u"圆  桩"_qs, " ", 9), u"  圆  桩 "_qs},
      {PadLeftToWidth(u"嵌岩桩计算书"_qs, " ", 5), u"嵌岩桩计算书"_qs},
      {PadRightToWidth("abcdef", "-", 3), "abcdef"},
      {PadCentreToWidth("abcdef", "-", 0), "abcdef"},
      {SpaceString(3), "   "},
      {SpaceString(-2), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.want.toStdString();
}
