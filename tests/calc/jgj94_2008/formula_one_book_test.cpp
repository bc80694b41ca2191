/*
 * Checks how one calculation becomes text in the calculation book and how a sweep's rows become a
 * result file. A helper runs typed inputs through the depth reader and the calculation, then
 * builds a book entry holding a table row and a text block. Whole pages are compared with stored
 * fixtures, and single lines, column widths and page sizes with literals. The book tests append
 * and delete entries in order, since each step's expected size follows from the one before.
 */
#include "calc/jgj94_2008/formula_one_book.h"

#include <gtest/gtest.h>

#include <QFile>

#include "calc/common/number_text.h"
#include "calc/common/units.h"

using namespace korvane;
using namespace korvane::jgj94;

namespace {

QStringList fixture(const char* name) {
  QFile f(QStringLiteral(KORVANE_TEST_DATA "/jgj94_2008/") + QLatin1String(name));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
  QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
  // A closing newline makes split return one empty piece at the end, which the book's pages do not
  // have.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// The inputs must be computable: the result is dereferenced even when the expectation on it fails.
BookEntry entryFor(const QString& d, const QString& hr, double frk, int n, PrecisionMode mode = PrecisionMode::Units,
                   const QString& time = QStringLiteral("2025/3/5 14:07:09")) {
  const auto depth = ReadSocketDepth(hr);
  const auto out = ComputeFormulaOne({ReadLocaleNumber(d).value(), depth, frk, 1, 1});
  EXPECT_TRUE(out.result);
  return FormulaOneBookEntry({d, hr, depth->form, frk, 1, 1}, *out.result, n, mode, time);
}

}  // namespace

TEST(FormulaOneBook, FirstCalculationMatchesTheLayout) {
  CalculationBook book;
  book.append(entryFor("1000", "1.0d", 25, 1));
  EXPECT_EQ(book.tablePage(), fixture("formula_one_default_table.txt"));
  EXPECT_EQ(book.textPage(), fixture("formula_one_default_text.txt"));
}

TEST(FormulaOneBook, RowsAre130ColumnsInEveryMode) {
  for (int m = 0; m <= 4; ++m) {
    const BookEntry e = entryFor("1000", "1.0d", 25, 7, PrecisionMode(m));
    EXPECT_EQ(DisplayWidth(e.tableRow), 130) << m;
  }
  // Two decimals: Ra 8410.31 takes 8 columns where 8410 took 7.
  const BookEntry two = entryFor("1000", "1.0d", 25, 1, PrecisionMode::TwoDecimals);
  // The wider number leaves two blanks before the next field.
  EXPECT_TRUE(two.tableRow.contains(QStringLiteral(" 8410.31  ")));
}

TEST(FormulaOneBook, BoundLineAndDepthUnit) {
  // hr/d is 9 here, but the capacity is worked with 8, and the block reports that.
  const BookEntry bound = entryFor("1000", "9.0d", 10, 1);
  EXPECT_EQ(bound.textBlock.size(), 49);  // one more line: the ratio used
  EXPECT_TRUE(bound.textBlock.contains(QStringLiteral("      计算承载力采用的嵌岩深径比:        8.00")));
  // A depth typed without the d suffix is in millimetres.
  const BookEntry mm = entryFor("1000", "1500", 25, 1);
  EXPECT_EQ(mm.textBlock[6], QStringLiteral("      桩身嵌岩深度hr:                    1500 mm"));
}

TEST(FormulaOneBook, GrowsAndShrinksByWholeCalculations) {
  CalculationBook book;
  book.append(entryFor("1000", "1.0d", 25, 1, PrecisionMode::Units, "T1"));
  const QStringList firstText = book.textPage();
  const QStringList firstTable = book.tablePage();
  book.append(entryFor("1200", "9.0d", 10, 2, PrecisionMode::Units, "T2"));
  // One calculation gives 10 table lines, and each further one adds a single row.
  EXPECT_EQ(book.tablePage().size(), 11);
  // The blocks have 48 and 49 lines; the last 1 is the time line, which the page carries once, for
  // the latest append.
  EXPECT_EQ(book.textPage().size(), 48 + 49 + 1);
  EXPECT_EQ(book.textPage().count(QStringLiteral("计算时间：T2")), 1);
  EXPECT_EQ(book.textPage().count(QStringLiteral("计算时间：T1")), 0);

  // The return value is the number of calculations left.
  EXPECT_EQ(book.deleteLast(), 1);
  // Back to the first calculation, but with the removed one's time.
  QStringList wantText = firstText;
  wantText.last() = QStringLiteral("计算时间：T2");
  QStringList wantTable = firstTable;
  wantTable.last() = QStringLiteral("计算时间：T2");
  EXPECT_EQ(book.textPage(), wantText);
  EXPECT_EQ(book.tablePage(), wantTable);

  // Removing the last calculation clears the heading and time line too, so the next append must
  // write them again.
  EXPECT_EQ(book.deleteLast(), 0);
  EXPECT_TRUE(book.textPage().isEmpty());
  EXPECT_TRUE(book.tablePage().isEmpty());
  book.append(entryFor("1000", "1.0d", 25, 1));
  EXPECT_EQ(book.tablePage().size(), 10);
}

TEST(FormulaOneResultFile, LayoutAndRenumbering) {
  QList<FormulaOneFileRow> rows;
  for (int i = 0; i < 10; ++i) {
    rows << FormulaOneFileRow{"1000", "1.0d", "30.00", u"后 注 浆"_qs, "1.00", "0.8800", "8410", "C25", "0.80", "7862"};
  }
  const QStringList lines = FormulaOneResultFile(u"筛选结果"_qs, rows, "T");
  // Five heading lines, the ten rows, then four closing lines ending with the time.
  ASSERT_EQ(lines.size(), 5 + 10 + 4);
  // 48 + 24 + 48 = 120 columns, a Chinese character counting as two, the same width as the rows.
  EXPECT_EQ(lines[0], QString(48, '=') + u" 嵌岩桩优化计算筛选结果 "_qs + QString(48, '='));
  // Pieces: blank, number centred in 8, section centred in 8, then the fields.
  EXPECT_EQ(lines[5], u" "_qs + u"  ZH-01 "_qs + u"  "_qs + u" 圆  桩 "_qs + u"  "_qs + u"  1000"_qs + u"    "_qs +
                          u"  1.0d"_qs + u"    "_qs + u" 30.00"_qs + u"    "_qs + u"后 注 浆"_qs + u"  "_qs +
                          u"  1.00"_qs + u"    "_qs + u" 0.8800"_qs + u"   "_qs + u"   8410"_qs + u"   "_qs +
                          u"   C25"_qs + u"    "_qs + u"  0.80"_qs + u"    "_qs + u"   7862"_qs + u"  "_qs);
  // Rows carry no number of their own; it comes from their position, so index 14 is the tenth.
  EXPECT_TRUE(lines[14].startsWith(u"   ZH-10 "_qs));
  for (int i = 5; i < 15; ++i) EXPECT_EQ(DisplayWidth(lines[i]), 120);
  EXPECT_EQ(lines.last(), u"计算时间：T"_qs);
}
