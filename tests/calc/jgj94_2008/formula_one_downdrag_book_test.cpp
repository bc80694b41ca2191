/*
 * Checks the book entry written for a pile with optional down-drag and side layers, without
 * opening a window. The inputs go through the real pile and layer computations, are combined into
 * one result and become an entry with a table row and a text block. One test compares whole book
 * pages with stored fixtures; the others look for single lines, widths and verdicts.
 */
#include "calc/jgj94_2008/formula_one_downdrag_book.h"

#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>

#include "calc/common/units.h"

using namespace korvane;
using namespace korvane::jgj94;

namespace {

QStringList fixture(const char* name) {
  QFile f(QStringLiteral(KORVANE_TEST_DATA "/jgj94_2008/") + QLatin1String(name));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
  QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
  // A file ending in a newline splits into one extra empty string. Only that one is dropped, so a
  // blank line that belongs to the page still counts in the comparison.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

struct Case {
  DowndragBookInputs in;
  DowndragPileResult r;
};

// The window's defaults: d 1000, 1.0d, frk 25, C30, mud-protected; one
// down-drag layer and one side layer as the screens start.
Case defaults(bool downdrag, bool side, const QString& p = QStringLiteral("10.00"), const QString& qsik = "25.00") {
  Case c;
  // The entry prints these texts while the next line computes from its own copies, so both must
  // change together.
  c.in.pile = {"1000", "1.0d", DepthForm::MultipleOfD, 25, 1, 1};
  const auto pile = ComputeFormulaOne({1000, ReadSocketDepth("1.0d"), 25, 1, 1});
  EXPECT_TRUE(pile.result);
  c.in.downdrag = downdrag;
  c.in.side = side;
  c.in.dragCountText = "1";
  c.in.drag.d = 1000;
  c.in.drag.p = p;
  c.in.drag.eg = "-0.300";
  c.in.drag.ep = "-0.900";
  c.in.drag.layers = {{"新近填土", "-10.000", "17.00", "0.30", qsik}};
  c.in.dragOut = ComputeDowndrag(c.in.drag);
  c.in.sideCountText = "1";
  c.in.sideIn.d = 1000;
  c.in.sideIn.layers = {{"10.000", "40.00"}};
  c.in.sideOut = ComputeSideResistance(c.in.sideIn);
  // Both layer tables are computed whatever the switches say; a switch that is off only passes 0
  // here. With both off, Ra' stays equal to Ra.
  c.r = CombineWithLayers(*pile.result, side ? c.in.sideOut.total : 0, downdrag ? c.in.dragOut.total : 0);
  return c;
}

// The time is fixed so that the fixtures can be compared whole, time lines included.
BookEntry entry(const Case& c, PrecisionMode mode = PrecisionMode::Units, int n = 1) {
  return FormulaOneDowndragBookEntry(c.in, c.r, n, mode, QStringLiteral("2025/3/5 14:07:09"));
}

}  // namespace

TEST(FormulaOneDowndragBook, BothTablesMatchTheLayout) {
  CalculationBook book;
  book.append(entry(defaults(true, true)));
  EXPECT_EQ(book.tablePage(), fixture("formula_one_downdrag_book_table.txt"));
  EXPECT_EQ(book.textPage(), fixture("formula_one_downdrag_book_text.txt"));
}

TEST(FormulaOneDowndragBook, WithoutTablesAndInEveryMode) {
  const BookEntry e = entry(defaults(false, false));
  const QStringList& b = e.textBlock;
  EXPECT_TRUE(b.contains(QStringLiteral("  2.4 桩侧土负摩阻力不考虑。")));
  EXPECT_TRUE(b.contains(QStringLiteral("  2.5 桩侧土体侧阻力不考虑。")));
  EXPECT_TRUE(b.contains(QStringLiteral("  4.4 土的总极限侧阻力标准值Qsk(不考虑): 0.00 kN")));
  EXPECT_TRUE(b.contains(QStringLiteral("  4.6 桩侧土体引起的下拉荷载Qgn(不考虑): 0.00 kN")));
  EXPECT_TRUE(b.contains(QStringLiteral("  4.7 基桩成桩工艺:") + PadLeftToWidth(QStringLiteral("泥浆护壁成桩"), " ", 26)));
  EXPECT_FALSE(b.contains(QStringLiteral("                  Nk+Qgn≤Ra         (5.4.3-2)")));
  EXPECT_EQ(b.size(), 56);
  // Qsk and Qgn read 0; Ra' = Ra.
  EXPECT_TRUE(e.tableRow.contains(QStringLiteral("      0   ")));
  for (int m = 0; m <= 4; ++m) EXPECT_EQ(DisplayWidth(entry(defaults(true, true), PrecisionMode(m)).tableRow), 170) << m;

  // Mode 4 cuts the table row and the summary, not the text lines.
  const BookEntry hundreds = entry(defaults(true, true), PrecisionMode::Hundreds);
  // Ra = (16820.61 + 1256.64)/2 = 9038.62 kN, which the row shows as 9000.
  EXPECT_TRUE(hundreds.tableRow.contains(QStringLiteral("   9000   ")));
  EXPECT_TRUE(hundreds.textBlock.contains(QStringLiteral("      单桩竖向承载力特征值Ra:         9038.62 kN")));
}

TEST(FormulaOneDowndragBook, PrintsTheLoadTheTableUsedAndTheVerdict) {
  // A negative surface load is taken as 0 by the table, and printed so.
  const Case negative = defaults(true, false, QStringLiteral("-5.00"));
  EXPECT_TRUE(entry(negative).textBlock.contains(QStringLiteral("      地面大面积荷载p:                   0.00 kN/m2")));
  // Down-drag above Ra: the summary says 异常 and the net values are negative.
  const Case heavy = defaults(true, false, QStringLiteral("10000"), QStringLiteral("2000"));
  // σ'·0.30 is at least 3000, so qsik caps it at 2000: Qgn = π·9.1·2000 = 57176.99 kN against Ra =
  // 8410.31 kN. Without a negative net value the search below would prove nothing, hence the
  // assert.
  ASSERT_LT(heavy.r.raNet, 0);
  const QStringList& b = entry(heavy).textBlock;
  EXPECT_TRUE(std::any_of(b.begin(), b.end(), [](const QString& l) { return l.contains(QStringLiteral("  异常  ")); }));
}
