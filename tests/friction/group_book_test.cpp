#include "friction/group_book.h"
#include "friction/neutral_point.h"

#include "calc/common/units.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace korvane;
using namespace korvane::friction;

namespace {

QStringList fixture(const char* name) {
  QFile f(QStringLiteral(KORVANE_TEST_DATA "/friction/") + QLatin1String(name));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
  QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// The single-layer turning example: cap at the ground 0.000, one layer to
// -4.000, p 10, γ 18, ξ 0.25, qsik 20, sax = say = 3.0d, ratio 1.0.
struct Example {
  FrictionInput in;
  GroupBookPile pile;
  FrictionResult r;
};

Example turning() {
  Example x;
  x.in.d = QStringLiteral("1000");
  x.in.c = QStringLiteral("0");
  x.in.p = QStringLiteral("10");
  x.in.eg = QStringLiteral("0.000");
  x.in.ep = QStringLiteral("0.000");
  x.in.layers = {{"1", "黏土", "-4.000", "18", "0.25", "20", "8"}};
  x.in.group = GroupInput{QStringLiteral("3.0d"), QStringLiteral("3.0d"), false};
  x.in = BearingStratumNeutralPoint(QStringLiteral("1.0")).aboveNeutralPoint(x.in);
  x.pile.dText = x.in.d;
  x.pile.saxText = x.pile.sayText = QStringLiteral("3.0d");
  x.pile.category = QStringLiteral("外围桩");
  x.pile.pTyped = 10;
  x.pile.stratum = QStringLiteral("基岩");
  x.pile.layers = x.in.layers;
  x.r = ComputeFriction(x.in).result;
  return x;
}

}  // namespace

// Both pages of one calculation, byte for byte, against pages composed from
// the layout rules with the numbers worked by hand (engine test).
TEST(GroupBook, PagesOfTheTurningExample) {
  const Example x = turning();
  const BookEntry e = GroupBookEntry(x.pile, x.r, 1, PrecisionMode::Units, QStringLiteral("t"));
  EXPECT_EQ(e.textBlock, fixture("group_single_text.txt"));
  QStringList table = e.tableHeader;
  table << e.tableRow << e.tableFooter;
  EXPECT_EQ(table, fixture("group_single_table.txt"));
  // Blocks close with 78 "=", found nowhere else.
  EXPECT_EQ(e.textBlock.count(QString(78, QLatin1Char('='))), 1);
  EXPECT_EQ(e.textBlock.size(), 75 + 2 + 1 + 7 * 1);
}

// The summary row and the table row by precision: qsn 25.67 and Qgn 1234.56
// give 25.67/1234.56, 26/1235, 20/1230 (ηn right-aligned), 0/1200; the row
// stays 180 columns wide in every mode.
TEST(GroupBook, PrecisionModesAndWidths) {
  Example x = turning();
  x.r.qsn = 25.67;
  x.r.qgn = 1234.56;
  struct Case {
    PrecisionMode mode;
    const char *qsn, *qgn, *eta;
  } cases[] = {
      {PrecisionMode::TwoDecimals, "25.67", "1234.56", "  1.000 "},
      {PrecisionMode::OneDecimal, "25.7", "1234.6", "  1.000 "},
      {PrecisionMode::Units, "26", "1235", "  1.000 "},
      {PrecisionMode::Tens, "20", "1230", "   1.000"},
      {PrecisionMode::Hundreds, "0", "1200", "  1.000 "},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(int(k.mode));
    const BookEntry e = GroupBookEntry(x.pile, x.r, 10, k.mode, QString());
    EXPECT_EQ(DisplayWidth(e.tableRow), 180);
    EXPECT_TRUE(e.tableRow.endsWith(QString::fromLatin1(k.qgn) + (k.mode <= PrecisionMode::OneDecimal ? " " : "  ")));
    const QString summary = e.textBlock[e.textBlock.size() - 3];
    EXPECT_EQ(summary, QStringLiteral("       ZH10    外围桩      1000       4.000    ") +
                           PadCentreToWidth(k.qsn, " ", 8) + "   " + k.eta + "   " + PadCentreToWidth(k.qgn, " ", 8));
  }
}

// Sections an import can set, the spacings in mm, the water level and a
// negative load as typed: 3 section lines, " mm" after a spacing in mm, the
// Ew value, the typed load in 2.2 while the process table starts at p = 0.
TEST(GroupBook, InputLinesFollowTheInputs) {
  Example x = turning();
  x.in.section = Section::Rectangle;
  x.in.d = QStringLiteral("1200");
  x.in.c = QStringLiteral("800");
  x.in.group->sax = QStringLiteral("3000");
  x.in.p = QStringLiteral("-5");
  x.in.water = true;
  x.in.ew = QStringLiteral("-2.000");
  x.r = ComputeFriction(x.in).result;
  ASSERT_EQ(x.r.rows.size(), 2);
  x.pile.section = Section::Rectangle;
  x.pile.dText = x.in.d;
  x.pile.cText = x.in.c;
  x.pile.saxText = x.in.group->sax;
  x.pile.pTyped = -5;
  x.pile.water = true;
  const QStringList t = GroupBookEntry(x.pile, x.r, 1, PrecisionMode::Units, QString()).textBlock;
  EXPECT_EQ(t.size(), 75 + 3 + 1 + 7 * 2);
  EXPECT_EQ(t[4], QStringLiteral("      桩身截面类型:                                       矩形桩"));
  EXPECT_EQ(t[5], QStringLiteral("      矩形长边尺寸a:                                        1200 mm"));
  EXPECT_EQ(t[7], QStringLiteral("      桩纵向中心距 sax:                                     3000 mm"));
  EXPECT_EQ(t[8], QStringLiteral("      桩横向中心距 say:                                     3.0d"));
  EXPECT_EQ(t[11], QStringLiteral("      地面大面积荷载p:                                     -5.00 kN/m2"));
  EXPECT_EQ(t[14], QStringLiteral("      地下水位Ew:                                         -2.000 m"));
  const int table2 = int(t.indexOf(QStringLiteral("      序号 γi'(kN/m3)γis(kN/m3)σrid'(kPa) σiu'(kPa) σid'(kPa)  σi(kPa) ")));
  ASSERT_GT(table2, 0);
  EXPECT_EQ(t[table2 + 2].mid(10, 2 + 8 + 3 + 8 + 3 + 8 + 3 + 8), "         8      18.00      36.00       0.00");
}

TEST(GroupBook, FootnoteHas88Lines) {
  const QStringList f = GroupBookFootnote();
  ASSERT_EQ(f.size(), 88);
  EXPECT_EQ(f.first(), QString(78, QLatin1Char('#')));
  EXPECT_EQ(f.last(), QString(78, QLatin1Char('#')));
  EXPECT_EQ(f[35], QStringLiteral("\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000 \u3000m"));
  EXPECT_EQ(f[11], QStringLiteral("            △zi = Ei-1 – Ei ；"));
}
