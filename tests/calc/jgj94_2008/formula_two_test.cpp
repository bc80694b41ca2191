#include "calc/jgj94_2008/formula_two.h"

#include <gtest/gtest.h>

#include <QFile>
#include <numbers>

#include "calc/common/number_text.h"
#include "calc/common/units.h"
#include "calc/jgj94_2008/formula_two_book.h"

using namespace korvane;
using namespace korvane::jgj94;

namespace {

FormulaTwoOutcome compute(double d, const char* hr, double frk, SideOption side = SideOption::FromCombined,
                          int method = 1) {
  return ComputeFormulaTwo({d, ReadSocketDepth(QString::fromLatin1(hr)), frk, 1, method, side});
}

QStringList fixture(const char* name) {
  QFile f(QStringLiteral(KORVANE_TEST_DATA "/jgj94_2008/") + QLatin1String(name));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
  QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

}  // namespace

// Worked by hand from the commentary tables: ζp, ζr interpolated along hr/d
// in both rock columns, then in frk between 15 and 30 MPa.
TEST(FormulaTwo, WorkedExamples) {
  struct Case {
    double d;
    const char* hr;
    double frk;
    SideOption side;
    double zetaS, zetaP, qrs, qrp, ra, raz, ps;
  };
  const Case cases[] = {
      // λ 1, frk 25: ζp = 0.73 − 0.13·2/3, ζr = 0.95 − 0.14·2/3, ζs = (ζr − ζp)/4
      {1000, "1.0d", 25, SideOption::FromCombined, 0.0533333, 0.6433333, 4188.79, 12631.82, 8410.31, 8410.31, 24.9027},
      // the table's ζs at λ 1 is 0.056 − 0.004·2/3, the same value here
      {1000, "1.0d", 25, SideOption::FromTable, 0.0533333, 0.6433333, 4188.79, 12631.82, 8410.31, 8410.31, 24.9027},
      // λ 2: ζp = 0.73 − 0.23·2/3, ζr = 1.18 − 0.28·2/3, ζs = (ζr − ζp)/8
      {1000, "2.0d", 25, SideOption::FromCombined, 0.0520833, 0.5766667, 8181.23, 11322.82, 9752.03, 9752.03, 41.9464},
      // table ζs = 0.056 − 0.006·2/3 = 0.052: Ra and the check differ
      {1000, "2.0d", 25, SideOption::FromTable, 0.052, 0.5766667, 8168.14, 11322.82, 9745.48, 9752.03, 41.9073},
      // hr 0: no side resistance at all
      {1000, "0", 25, SideOption::FromCombined, 0, 0.5, 0, 9817.48, 4908.74, 4908.74, 0},
      {1000, "0", 25, SideOption::FromTable, 0, 0.5, 0, 9817.48, 4908.74, 4908.74, 0},
  };
  for (const Case& c : cases) {
    const auto out = compute(c.d, c.hr, c.frk, c.side);
    ASSERT_TRUE(out.result) << c.hr;
    const FormulaTwoResult& r = *out.result;
    EXPECT_NEAR(r.zetaS, c.zetaS, 1e-6) << c.hr;
    EXPECT_NEAR(r.zetaP, c.zetaP, 1e-6) << c.hr;
    EXPECT_NEAR(r.qrs, c.qrs, 0.01) << c.hr;
    EXPECT_NEAR(r.qrp, c.qrp, 0.01) << c.hr;
    EXPECT_NEAR(r.ra, c.ra, 0.01) << c.hr;
    EXPECT_NEAR(r.raz, c.raz, 0.01) << c.hr;
    EXPECT_NEAR(r.ps, c.ps, 1e-3) << c.hr;
    EXPECT_NEAR(r.ps + r.pp, 100, 1e-9);
    EXPECT_NEAR(r.rc, 7861.84, 0.01);  // C30, slurry: π/4·1000²·0.7·14.3
    EXPECT_FALSE(r.bound);
  }
}

TEST(FormulaTwo, BeyondTheTableTakesTheBoundValues) {
  // Soft rock, λ 10: depth used 8·d, ζs 0.04 either way, ζp 0.42, ζr 1.7, times η 1.2 (dry method).
  for (SideOption side : {SideOption::FromCombined, SideOption::FromTable}) {
    const auto out = compute(1200, "12000", 10, side, 0);
    ASSERT_TRUE(out.result);
    EXPECT_TRUE(out.result->bound);
    EXPECT_DOUBLE_EQ(out.result->hru, 9600);
    EXPECT_DOUBLE_EQ(out.result->lambdaU, 8);
    EXPECT_NEAR(out.result->zetaS, 1.2 * 0.04, 1e-12);
    EXPECT_NEAR(out.result->zetaP, 1.2 * 0.42, 1e-12);
    EXPECT_NEAR(out.result->zetaR, 1.2 * 1.7, 1e-12);
  }
  // Between 15 and 30 MPa beyond λ 4: linear in frk between the rows 4.0 of both columns.
  const auto mid = compute(1000, "5.0d", 22.5, SideOption::FromTable);
  EXPECT_TRUE(mid.result->bound);
  EXPECT_NEAR(mid.result->zetaS, (0.051 + 0.04) / 2, 1e-12);
  EXPECT_NEAR(mid.result->zetaP, (0.66 + 0.40) / 2, 1e-12);
  EXPECT_NEAR(mid.result->zetaR, (1.48 + 1.04) / 2, 1e-12);
  EXPECT_DOUBLE_EQ(mid.result->hru, 4000);
  // The limits themselves.
  EXPECT_FALSE(compute(1000, "4.0d", 40).result->bound);
  EXPECT_NEAR(compute(1000, "4.0d", 40).result->zetaP, 0.40, 1e-12);
  EXPECT_TRUE(compute(1000, "4.01d", 40).result->bound);
  EXPECT_FALSE(compute(1000, "8.0d", 10).result->bound);
  EXPECT_NEAR(compute(1000, "8.0d", 10).result->zetaP, 0.42, 1e-12);
  // 15 MPa is the soft column alone, 30 MPa the hard column through the bilinear rule.
  EXPECT_NEAR(compute(1000, "1.0d", 15).result->zetaP, 0.73, 1e-12);
  EXPECT_NEAR(compute(1000, "1.0d", 30).result->zetaP, 0.60, 1e-12);
  EXPECT_NEAR(compute(1000, "1.0d", 30).result->zetaR, 0.81, 1e-12);
}

TEST(FormulaTwo, RefusesInputsInTheirOrder) {
  struct Case {
    double d;
    const char* hr;
    double frk;
    Field field;
    const char16_t* message;
  };
  const Case cases[] = {
      {0, "x", 0, Field::Diameter, u"桩身直径数据有错"},
      {1000, "-1.0d", 0, Field::SocketDepth, u"嵌岩深度数据有错"},
      {1000, "abc", 25, Field::SocketDepth, u"嵌岩深度数据有错"},
      {1000, "1.0d", 0, Field::RockStrength, u"岩石单轴抗压强度值有错"},
      // Accepted values whose results leave a double: not finite, no input named.
      // Qrs and Qrp both underflow to 0 (the shares 0/0); hr/d = 2000/1e-300 overflows.
      {1e-300, "1.0d", 25, Field::NotFinite, u""},
      {1e-300, "2000", 25, Field::NotFinite, u""},
      // Each computes alone; π·(1e153)²/4·ζp·1e10 N overflows.
      {1e153, "1.0d", 1e10, Field::NotFinite, u""},
  };
  for (const Case& c : cases) {
    const auto out = compute(c.d, c.hr, c.frk);
    ASSERT_TRUE(out.failure) << c.hr;
    EXPECT_EQ(out.failure->field, c.field);
    EXPECT_EQ(out.failure->message, QString::fromUtf16(c.message));
  }
}

TEST(FormulaTwoBook, FirstCalculationMatchesTheLayout) {
  const auto out = compute(1000, "1.0d", 25);
  CalculationBook book;
  book.append(FormulaTwoBookEntry({"1000", "1.0d", DepthForm::MultipleOfD, 25, 1, 1, SideOption::FromCombined},
                                  *out.result, 1, PrecisionMode::Units, QStringLiteral("2025/3/5 14:07:09")));
  EXPECT_EQ(book.tablePage(), fixture("formula_two_default_table.txt"));
  EXPECT_EQ(book.textPage(), fixture("formula_two_default_text.txt"));
}

TEST(FormulaTwoBook, WidthsFollowThePrecisionModeAndTheBoundLine) {
  const auto out = compute(1200, "12000", 10);
  const FormulaTwoBookInputs in{"1200", "12000", DepthForm::Millimetres, 10, 1, 1, SideOption::FromTable};
  for (PrecisionMode mode : {PrecisionMode::TwoDecimals, PrecisionMode::Units, PrecisionMode::Hundreds}) {
    const BookEntry e = FormulaTwoBookEntry(in, *out.result, 7, mode, QStringLiteral("T"));
    EXPECT_EQ(DisplayWidth(e.tableRow), 180) << int(mode);
    EXPECT_EQ(e.textBlock.size(), 68);  // 69 with the time line, the bound line included
    EXPECT_TRUE(e.textBlock.contains(u"      计算承载力采用的嵌岩深径比:  "_qs + u"      8.00"_qs));
    EXPECT_TRUE(e.textBlock.contains(u"  4.4 嵌岩段侧阻力计算采用嵌岩深度:"_qs + u"      9600 mm"_qs));
    EXPECT_TRUE(e.textBlock.contains(u"      桩身嵌岩深度hr:              "_qs + u"     12000 mm"_qs));
    EXPECT_TRUE(e.textBlock.contains(u"  2.4 侧阻力系数取值:"_qs + u"    规范附录表格侧阻系数"_qs));
  }
}

// Near a double's end, by hand: d 1e154, hr 1.0d, frk 25 (ζp = 0.73 −
// 0.13·2/3, ζr = 0.95 − 0.14·2/3, ζs = (ζr − ζp)/4): Qrs = ζs·25·π·1e308/1000
// and Qrp = ζp·25·π/4·1e308/1000, though π·d·hr and π·d·d alone leave a
// double; Qrkz = 6.25π·ζr·1e305 = Qrs + Qrp; the tip's share 100·ζp/ζr.
TEST(FormulaTwo, ResistancesNearADoublesEndDivideFirst) {
  const FormulaTwoOutcome out = compute(1e154, "1.0d", 25);
  ASSERT_TRUE(out.result);
  const FormulaTwoResult& r = *out.result;
  const double pi = std::numbers::pi, zetaP = 0.73 - 0.13 * 2 / 3, zetaR = 0.95 - 0.14 * 2 / 3;
  EXPECT_NEAR(r.qrs / (25 * pi * (zetaR - zetaP) / 4 * 1e305), 1, 1e-13);
  EXPECT_NEAR(r.qrp / (6.25 * pi * zetaP * 1e305), 1, 1e-14);
  EXPECT_NEAR(r.qrkz / (6.25 * pi * zetaR * 1e305), 1, 1e-14);
  EXPECT_NEAR(r.qrk / r.qrkz, 1, 1e-14);
  EXPECT_NEAR(r.pp, 100 * zetaP / zetaR, 1e-11);
  EXPECT_NEAR(r.rc / (2.5025 * pi * 1e305), 1, 1e-14);
}
