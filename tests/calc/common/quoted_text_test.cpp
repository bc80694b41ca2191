// A quoted text keeps at most 20 characters, its ellipsis included, and
// never splits a character the user sees as one.

#include <gtest/gtest.h>

#include "calc/common/quoted_text.h"

namespace {

TEST(QuotedText, ALongTextIsQuotedByItsStart) {
  const struct {
    const char* what;
    QString text, quoted;
  } cases[] = {
      {"empty", QString(), QStringLiteral("“”")},
      {"20 characters whole", QStringLiteral("12345678901234567890"), QStringLiteral("“12345678901234567890”")},
      {"21 characters: 19 and the ellipsis", QStringLiteral("123456789012345678901"),
       QStringLiteral("“1234567890123456789…”")},
      {"blanks kept as typed", QStringLiteral(" 12.5 "), QStringLiteral("“ 12.5 ”")},
      // 20 characters of two code units each: whole.
      {"20 characters beyond the basic plane", QString::fromUtf8(QByteArray("\xF0\x9D\x9F\x8F").repeated(20)),
       QStringLiteral("“") + QString::fromUtf8(QByteArray("\xF0\x9D\x9F\x8F").repeated(20)) + QStringLiteral("”")},
      {"21 of them: no pair split", QString::fromUtf8(QByteArray("\xF0\x9D\x9F\x8F").repeated(21)),
       QStringLiteral("“") + QString::fromUtf8(QByteArray("\xF0\x9D\x9F\x8F").repeated(19)) + QStringLiteral("…”")},
      // "é" as e and a combining acute: one character of two units.
      {"combining marks stay with their letter", QString::fromUtf8(QByteArray("e\xCC\x81").repeated(25)),
       QStringLiteral("“") + QString::fromUtf8(QByteArray("e\xCC\x81").repeated(19)) + QStringLiteral("…”")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(korvane::QuotedText(c.text).toStdString(), c.quoted.toStdString()) << c.what;
  }
}

// A text that could reorder the message around it stands in an isolate of
// its own (U+2068 … U+2069); what it leaves open is closed inside, by the
// user's own closing character where the quote is shortened before it.
TEST(QuotedText, ATextThatReordersItsNeighboursIsIsolated) {
  const QChar fsi(0x2068), pdi(0x2069), rlo(0x202E), pdf(0x202C), rli(0x2067);
  const struct {
    const char* what;
    QString text, quoted;
  } cases[] = {
      {"an override left open is closed", rlo + QStringLiteral("1000.0625"),
       QStringLiteral("“") + fsi + rlo + QStringLiteral("1000.0625") + pdf + pdi + QStringLiteral("”")},
      {"a pop of an isolate never opened is left out", QStringLiteral("12") + pdi + rlo + QStringLiteral("3"),
       QStringLiteral("“") + fsi + QStringLiteral("12") + rlo + QStringLiteral("3") + pdf + pdi + QStringLiteral("”")},
      {"an isolate opened and closed stays", rli + QStringLiteral("ab") + pdi,
       QStringLiteral("“") + fsi + rli + QStringLiteral("ab") + pdi + pdi + QStringLiteral("”")},
      // 25 characters: 19 kept (the override and 18 digits), its pop and the user's later one alike.
      {"shortened inside an override", rlo + QStringLiteral("123456789012345678") + pdf + QStringLiteral("999999"),
       QStringLiteral("“") + fsi + rlo + QStringLiteral("123456789012345678") + pdf + pdi + QStringLiteral("…”")},
      {"a Hebrew word", QStringLiteral("שלום"), QStringLiteral("“") + fsi + QStringLiteral("שלום") + pdi + QStringLiteral("”")},
      {"digits and Chinese need none", QStringLiteral("12.5岩"), QStringLiteral("“12.5岩”")},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(korvane::QuotedText(c.text) == c.quoted) << c.what << ": " << korvane::QuotedText(c.text).toStdString();
  }
}

}  // namespace
