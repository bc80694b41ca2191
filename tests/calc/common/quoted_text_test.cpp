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

}  // namespace
