/*
 * Runs sample piles through the real calculation and checks the text written for them in the
 * calculation book. The typed texts and the computed result go together into a book entry, whose
 * table row and text block are compared with stored pages, fixed strings or a fixed width. A
 * constant time string keeps the entries repeatable.
 */
#include "calc/chongqing2014/book.h"

#include <gtest/gtest.h>

#include <QFile>

#include "calc/chongqing2014/result_file.h"
#include "calc/common/number_text.h"
#include "calc/common/units.h"

using namespace korvane;
using namespace korvane::cq2014;

namespace {

// Drops the empty piece that a final newline leaves after the split, so the list can equal a page
// line for line. The file is read untranslated, so a carriage return would stay in its line.
QStringList fixture(const char* name) {
  QFile f(QStringLiteral(KORVANE_TEST_DATA "/chongqing2014/") + QLatin1String(name));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
  QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// Keeps inputs and result together, so one computed pile can be written at several precisions.
struct Pile {
  PileBookInputs book;
  PileResult result;
};

// A pile as the window reads it: texts as typed, the method's item text.
Pile pile(Section s, RockMode mode, const QString& first, const QString& second, const QString& hr, double strength,
          bool slope = false, int method = 1) {
  PileInput in;
  in.section = s;
  in.first = ReadLenient(first);
  in.second = ReadLenient(second);
  in.depthText = hr;
  in.mode = mode;
  // The strength the mode does not use still gets a fixed value, because both are passed on to the
  // book.
  in.frk = mode == RockMode::Frk ? strength : 25;
  in.fuk = mode == RockMode::Fuk ? strength : 24;
  in.slope = slope;
  // The method argument counts only for a circle by frk; the other cases use index 0.
  in.method = mode == RockMode::Fuk || s != Section::Circle ? 0 : method;
  const PileOutcome out = ComputePile(in);
  EXPECT_TRUE(out.result);
  QString methodText = mode == RockMode::Fuk        ? QStringLiteral("干作业成孔且清底干净")
                       : s != Section::Circle ? QStringLiteral("人工挖孔")
                                              : QString::fromUtf16(kPilingMethods[std::size_t(in.method)].name);
  // Typed text is kept as it stands, such as "1000.0", unless the calculation exchanged the sides;
  // then both texts are rebuilt from the ordered numbers.
  const QString a = out.swapped ? ShortestNumberText(out.a) : first;
  const QString b = out.swapped ? ShortestNumberText(out.b) : second;
  return {{s, mode, a, b, hr, methodText, QStringLiteral("C30"), in.method, in.frk, in.fuk, slope},
          out.result.value_or(PileResult{})};
}

const QString kTime = QStringLiteral("2026/12/13 16:05:09");

}  // namespace

// Clause 5.3.8, a square pile beyond the table: 1000 × 1000, 6.0b, fuk 24.
TEST(Cq2014Book, SquarePileBothPages) {
  const Pile p = pile(Section::Rectangle, RockMode::Fuk, "1000.0", "1000", "6.0b", 24);
  CalculationBook book;
  book.append(FormulaOneBookEntry(p.book, p.result, 1, PrecisionMode::TwoDecimals, kTime));
  EXPECT_EQ(book.tablePage(), fixture("formula_one_square_table.txt"));
  EXPECT_EQ(book.textPage(), fixture("formula_one_square_text.txt"));
}

TEST(Cq2014Book, RowsAre220ColumnsForEverySectionAndMode) {
  const Pile piles[] = {
      pile(Section::Circle, RockMode::Frk, "1000", "0", "1.0d", 25),
      pile(Section::Circle, RockMode::Fuk, "1000", "0", "6000", 24),
      pile(Section::Ellipse, RockMode::Frk, "1000", "1000", "1.0d", 25, true),
      pile(Section::Ellipse, RockMode::Fuk, "1000", "2000", "2500", 24),
      pile(Section::Rectangle, RockMode::Frk, "800", "1000", "2.0b", 25, true),
      pile(Section::Rectangle, RockMode::Fuk, "1200", "900", "2700", 24),
  };
  for (const Pile& p : piles) {
    for (int m = 0; m <= 4; ++m) {
      const BookEntry e = FormulaOneBookEntry(p.book, p.result, 3, PrecisionMode(m), kTime);
      EXPECT_EQ(DisplayWidth(e.tableRow), 220) << int(p.book.section) << int(p.book.mode) << m;
      EXPECT_EQ(e.textBlock.last(), QString(50, QLatin1Char('=')));
    }
  }
  // The default circle: cells of the worked row.
  const BookEntry e = FormulaOneBookEntry(piles[0].book, piles[0].result, 1, PrecisionMode::Units, kTime);
  // With d 1 m the area is 0.79 m², 0.8567 · 25 MPa · area gives 16821 kN, and dividing by 2.00
  // gives 8410.
  EXPECT_EQ(e.tableRow, QStringLiteral("   ZH1      圆  桩     1000        -         -         -       0.79      1.0d      25.00       -     泥浆护壁    1.00     0.8567       -         -         -       16821     2.00       8410      C30      0.70       7862  "));
  EXPECT_TRUE(e.textBlock.contains(QStringLiteral("      岩石坚硬程度:                    较软岩")));
  // The rectangle with the slope box: the three slope lines and "是".
  const BookEntry r = FormulaOneBookEntry(piles[4].book, piles[4].result, 1, PrecisionMode::TwoDecimals, kTime);
  EXPECT_TRUE(r.textBlock.contains(QStringLiteral("          斜坡边最小水平距离不小于5m:      是")));
  // Sides 1 m and 0.8 m: 1.5576 · 25 MPa · 0.8 m² = 31152 kN, divided by 3.00 = 10384.
  EXPECT_TRUE(r.tableRow.contains(QStringLiteral("   1.5576   31152.00    3.00    10384.00  ")));
}
