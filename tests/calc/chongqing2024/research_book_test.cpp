// Both book pages of research calculations, line for line: the split method
// on a Kv-typed 较破碎 rock with ζ-Kv and ζs-frk, and an empirical ellipse with
// ɑ-Kv, β-Kv and β-frk.

#include <QFile>
#include <gtest/gtest.h>

#include "calc/chongqing2024/socketed_pile.h"
#include "calc/chongqing2024/socketed_pile_book.h"
#include "calc/common/book.h"

using namespace korvane;
using namespace korvane::cq2024;

namespace {

QStringList fixture(const QString& name) {
  QFile f(QStringLiteral(KORVANE_TEST_DATA "/chongqing2024/") + name);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

QStringList withoutTime(QStringList lines) {
  lines.removeIf([](const QString& l) { return l.startsWith(QStringLiteral("计算时间：")); });
  return lines;
}

void expectPage(const QStringList& page, const QString& name) {
  const QStringList want = fixture(name);
  const QStringList got = withoutTime(page);
  ASSERT_EQ(got.size(), want.size()) << name.toStdString();
  for (int i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].toStdString(), want[i].toStdString()) << name.toStdString() << " line " << i;
}

}  // namespace

// Split: d 1000, hr 2400, frk 25, Kv 0.45, 干作业 ×1.2, ψc 0.70, C30.
// ζr at 2.4: soft pair (1.248, 0.62) by Kv 0.934, hard pair (0.94, 0.456)
// 0.698, by frk 0.7767; ζs: soft (0.0552, 0.0262) 0.0407, hard (0.048,
// 0.0232) 0.0356, by frk 0.03730; Qrs = 1.2·ζs·25·π·1.0·2.4 m.
// Ellipse: d 1000, c 500, hr 2.5d, frk 20, Kv 0.45: β 1.5746, ɑmin 1.1667,
// Qrk = 1.1667·1.5746·20·1.2854 m².
TEST(Cq2024ResearchBook, SplitAndEllipsePages) {
  struct Case {
    const char* name;
    SocketedPileInput in;
    BookTexts texts;
  };
  SocketedPileInput split;
  split.section = Section::Circle;
  split.d = 1000;
  split.depth = QStringLiteral("2400");
  split.frk = 25;
  split.kvText = QStringLiteral("0.45");
  split.method = Method::Split;
  split.research = {true, true, false, false, false};
  split.craft = QString::fromUtf16(kCraftNames[2]);
  split.zetaFactor = 1.2;
  split.psiC = 0.7;
  split.grade = 1;
  SocketedPileInput ellipse = split;
  ellipse.section = Section::Ellipse;
  ellipse.c = 500;
  ellipse.depth = QStringLiteral("2.5d");
  ellipse.frk = 20;
  ellipse.method = Method::Empirical;
  ellipse.research = {false, false, true, true, true};
  ellipse.craft = QString::fromUtf16(kCraftNames[0]);
  const Case cases[] = {
      {"research_split", split, {"1000", "", "2400", "C30", "1.2", "0.70", ""}},
      {"research_ellipse", ellipse, {"1000", "500", "2.5d", "C30", "1.2", "0.70", ""}},
  };
  for (const Case& c : cases) {
    SocketedPileOptions o;
    o.research = true;
    const SocketedPileOutcome out = CalculateSocketedPile(c.in, o);
    ASSERT_TRUE(out.result) << c.name;
    CalculationBook book(kBookClosingLine);
    book.append(SocketedPileBookEntry(c.in, *out.result, c.texts, 1, PrecisionMode::Units, QStringLiteral("t")));
    expectPage(book.textPage(), QString::fromLatin1(c.name) + QStringLiteral("_text.txt"));
    expectPage(book.tablePage(), QString::fromLatin1(c.name) + QStringLiteral("_table.txt"));
  }
}
