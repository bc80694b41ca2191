/*
 * Turns one highway pile calculation into a book entry: a table row of 190 columns with its header
 * and footer, and a text block that leads from the inputs through the formula to the layer tables
 * and a summary. HighwayBookEntry() computes no capacity; it formats the figures of the result,
 * works out shares of Ra and prints the inputs from the texts it is given. Cell texts, parsed
 * layers and result rows are read by the same index, so they must come from the same calculation.
 * Detailed figures have two decimals, while capacities and shares in the table row and the summary
 * follow the precision mode.
 */
#include "calc/transport/highway_book.h"

#include "calc/common/laid_table.h"
#include "calc/common/layout.h"
#include "calc/common/number_text.h"
#include "calc/common/scaled_product.h"
#include "calc/common/units.h"

namespace korvane::transport {

namespace {

using namespace layout;

QString F(double v, int p, int k) { return FormatFixed(v, p, k); }
// The precision form of a value: rounded, or cut to tens and hundreds.
QString P(double v, PrecisionMode mode) { return FormatByMode(v, mode, 10); }
// A share is rounded to the mode's decimals, never cut.
QString PS(double p, PrecisionMode mode) { return F(p, 10, ModeDecimals(mode)) + QLatin1Char('%'); }

}  // namespace

// The two blanks bring the two-character names to the six columns of the three-character ones, so
// centring puts them in the same place. `square` has an effect only for a rectangle.
QString HighwaySectionName(Section section, bool square) {
  switch (section) {
    case Section::Circle: return QStringLiteral("圆  桩");
    case Section::Ellipse: return QStringLiteral("椭圆桩");
    case Section::Rectangle: return square ? QStringLiteral("方  桩") : QStringLiteral("矩形桩");
  }
  // Reached only by a value that is none of the three enumerators.
  return {};
}

BookEntry HighwayBookEntry(const HighwayBookInputs& in, const HighwayResult& r, int pileNumber, PrecisionMode mode,
                           const QString& time) {
  BookEntry e;
  const HighwayInput& v = in.values;
  // The number is not padded: pile 7 is ZH7, and the table row aligns it to the right.
  const QString pile = QStringLiteral("ZH") + QString::number(pileNumber);
  const bool rect = v.section == Section::Rectangle;
  const bool square = rect && r.square;
  const QString section = HighwaySectionName(v.section, square);
  const bool wide = ModeDecimals(mode) > 0;
  const double tipShare = ProductOver(r.ra, r.rra, 100);
  // The side share is what the tip and the soil leave over, so the three add up to 100 before
  // rounding. With Rra 6000, Rsa 3000 and Rsk 1000 kN, Ra is 10000: tip 60, soil 10, side (1 -
  // 0.7)·100 = 30. Ra must not be 0 here; ComputeHighway() returns a failure instead of a result
  // when Ra would show as 0.
  const double sideShare = (1 - (r.sumRsik + r.rra) / r.ra) * 100;
  const double soilShare = ProductOver(r.ra, r.sumRsik, 100);
  // The result is in mm² and mm, the book in m² and m. A circle of 1000 mm has 785398 mm² and
  // 3141.59 mm, printed as 0.79 and 3.14.
  const QString area = F(r.area / 1e6, 6, 2);
  const QString perimeter = F(r.perimeter / 1000, 6, 2);

  // The title takes 14 columns, six double-width characters and two blanks, so 88 + 14 + 88 meets
  // the 190 of the rules below it.
  e.tableHeader = {
      rep('=', 88) + QStringLiteral(" 嵌岩桩计算书 ") + rep('=', 88), rep('-', 190),
      QStringLiteral(" 基    桩  桩身截面  桩身直径  椭圆直段  矩形长边  矩形短边  桩身面积  桩身周长  嵌岩厚度  嵌岩侧阻  嵌岩侧阻  嵌岩端阻  嵌岩端阻  嵌岩阻力  土层厚度  土侧阻力  土侧阻力  桩承载力  计算结果 "),
      QStringLiteral(" 编    号  类    型    d(mm)     c(mm)     a(mm)     b(mm)    Ap(m^2)   μ(m)      h(m)     Rsa(kN)  占百分比   Rpa(kN)  占百分比   Rra(kN)    ls(m)    Rsk(kN)  占百分比   Ra(kN)   合规判定 "),
      rep('-', 190)};
  auto cell = [](const QString& t) { return left(t, 6) + sp(4); };
  auto dash = [] { return centre(QStringLiteral("-"), 8) + sp(2); };
  // A mode with decimals gets one more column for the figure and one less for the gap. Both forms
  // take 10 columns, as cell() and dash() do, so the figures stay under their headings in either
  // mode.
  auto value = [&](double x) { return wide ? left(P(x, mode), 8) + sp(2) : left(P(x, mode), 7) + sp(3); };
  auto share = [&](double p) { return wide ? left(PS(p, mode), 7) + sp(3) : left(PS(p, mode), 6) + sp(4); };
  // Each cell a field of the page's table (table_fields.h).
  e.tableRow = layout::MeasureLine([&] { return sp(3) + right(pile, 6) + sp(2) + centre(section, 8) + sp(2) + (rect ? dash() : cell(in.dText)) +
               (v.section == Section::Ellipse ? cell(in.cText) : dash()) + (rect ? cell(in.dText) : dash()) +
               (rect ? cell(in.cText) : dash()) + cell(area) + cell(perimeter) + cell(F(r.depth, 6, 2)) +
               value(r.sumRsia) + share(sideShare) + value(r.rra) + share(tipShare) + value(r.rra + r.sumRsia) +
               cell(F(r.soilDepth, 6, 2)) + value(r.sumRsik) + share(soilShare) + value(r.ra) +
               centre(r.verdict.text(), 8) + sp(1); }, e.tableRowFields);
  e.tableFooter = {rep('-', 190), QStringLiteral(" 注: 采用《公路桥涵地基与基础设计规范》(JTG 3363-2019)公式计算"),
                   rep('=', 190)};

  // Each name gives the rule's full width with its indent: 6 + 39, 10 + 30 and 10 + 21. A table
  // whose columns change needs its rule changed too.
  const QString r45 = sp(6) + rep('-', 39);
  const QString r40 = sp(10) + rep('-', 30);
  const QString r31 = sp(10) + rep('-', 21);
  const QString mm = QStringLiteral(" mm");
  const QString dLine = QStringLiteral("      桩身直径d:                   ") + left(in.dText, 10) + mm;
  const QString cLine = QStringLiteral("      椭圆直段长度c:               ") + left(in.cText, 10) + mm;
  const QString aLine = QStringLiteral("      矩形长边尺寸a:               ") + left(in.dText, 10) + mm;
  const QString bLine = QStringLiteral("      矩形短边尺寸b:               ") + left(in.cText, 10) + mm;
  // Columns: 0 layer, 1 thickness, 2 weathering, 3 integrity class, 4 integrity index, 5 rock
  // strength. value() gives an empty text for a column the row does not have, but the row index
  // itself is not checked.
  auto rockCell = [&in](int row, int column) { return in.rockCells[row].value(column); };
  // The row counts come from the cell texts, yet the same indices go into v.rock, r.rock and
  // r.soil, which must be at least as long.
  const int m = int(in.rockCells.size());
  const int soils = int(in.soilCells.size());
  const bool byClass = v.basis == IntegrityBasis::Class;
  const QString boredWord = v.bored ? QStringLiteral("是") : QStringLiteral("否");

  QStringList& b = e.textBlock;
  b << QStringLiteral("================== 嵌岩桩计算书 ==================") << QStringLiteral("1.基桩编号: ") + pile
    << QStringLiteral("2.输入数据") << QStringLiteral("  2.1 基桩参数");
  // The section as it was entered: a square still reads as a rectangle here, and only 4.1 below
  // tells the two apart.
  switch (v.section) {
    case Section::Circle: b << QStringLiteral("      桩身截面类型:                      圆桩") << dLine; break;
    case Section::Ellipse: b << QStringLiteral("      桩身截面类型:                    椭圆桩") << dLine << cLine; break;
    case Section::Rectangle: b << QStringLiteral("      桩身截面类型:                    矩形桩") << aLine << bLine; break;
  }
  b << QStringLiteral("  2.3 岩土参数") << QStringLiteral("      ①覆盖层土层数n:") + left(in.soilCountText, 23);
  // Without soil layers the table is left out, and 4.3 prints a single line for Rsk instead.
  if (!in.soilCells.isEmpty()) {
    b << QStringLiteral("        土层参数:")
      << LayOutTable({r31, QStringLiteral("          土  土层厚度 土层侧阻"), QStringLiteral("          层    li(m)  qik(kPa)"), r31},
                     soils, [&](int i) {
                       const QStringList& s = in.soilCells[i];
                       return sp(10) + left(s.value(0), 2) + sp(2) + left(s.value(1), 6) + sp(3) + left(s.value(2), 8);
                     }, {r31});
  }
  b << QStringLiteral("      ②嵌岩段岩层数m:") + left(in.rockCountText, 23)
    << QStringLiteral("        侧阻端阻系数:") + left(in.modeText, 24);
  // Prints the parsed coefficient to two decimals, not the typed text: 0.456 shows as 0.46,
  // although ComputeHighway() works with the value as typed.
  auto userC = [&v](int row, bool tip) { return F(tip ? v.rock[std::size_t(row)].c1 : v.rock[std::size_t(row)].c2, 8, 2); };
  // The user's own coefficients need neither weathering, integrity nor the bored question, which
  // ComputeHighway() does not read in this mode, so none of them is printed.
  if (v.mode == CoefficientMode::User) {
    b << QStringLiteral("        岩层参数:")
      << LayOutTable({r45, QStringLiteral("      岩  嵌岩厚度 岩石强度 指定端阻 指定侧阻"),
                      QStringLiteral("      层    hi(m)  frk(MPa) 系数 c1  系数 c2 "), r45},
                     m, [&](int i) {
                       return sp(6) + left(rockCell(i, 0), 2) + sp(2) + left(rockCell(i, 1), 6) + sp(3) +
                              left(rockCell(i, 5), 6) + sp(3) + left(userC(i, true), 6) + sp(3) +
                              left(userC(i, false), 6) + sp(3);
                     }, {r45});
  } else if (v.mode == CoefficientMode::Automatic) {
    b << QStringLiteral("        自动插值依据:") + left(in.basisText, 24) << QStringLiteral("        岩层参数:")
      << LayOutTable({r45, QStringLiteral("      岩  嵌岩厚度 岩石风化 岩体完整 岩石强度"),
                      byClass ? QStringLiteral("      层    hi(m)  程    度 程    度 frk(MPa)")
                              : QStringLiteral("      层    hi(m)  程    度 性 指 数 frk(MPa)"),
                      r45},
                     m, [&](int i) {
                       // The class and the index come from different cells but both fill 9
                       // columns, 8 + 1 or 6 + 3, so the strength column stays in place.
                       return sp(6) + left(rockCell(i, 0), 2) + sp(2) + left(rockCell(i, 1), 6) + sp(3) +
                              centre(rockCell(i, 2), 8) + sp(1) +
                              (byClass ? centre(rockCell(i, 3), 8) + sp(1) : left(rockCell(i, 4), 6) + sp(3)) +
                              left(rockCell(i, 5), 6) + sp(2);
                     }, {r45})
      << QStringLiteral("      基桩是否为钻孔桩：                   ") + boredWord;
  } else {
    // In the remaining modes ComputeHighway() computes a pair and chooses between it and the
    // user's. The book therefore has to show the inputs of both, split into two tables of the same
    // layers.
    b << QStringLiteral("        自动插值依据:") + left(in.basisText, 24) << QStringLiteral("        岩层参数:")
      << LayOutTable({r40, QStringLiteral("          岩  嵌岩厚度 岩石风化 岩体完整"),
                      byClass ? QStringLiteral("          层    hi(m)  程    度 程    度")
                              : QStringLiteral("          层    hi(m)  程    度 性 指 数"),
                      r40},
                     m, [&](int i) {
                       return sp(10) + left(rockCell(i, 0), 2) + sp(2) + left(rockCell(i, 1), 6) + sp(3) +
                              centre(rockCell(i, 2), 8) +
                              (byClass ? sp(1) + centre(rockCell(i, 3), 8) : sp(3) + centre(rockCell(i, 4), 8));
                     }, {r40})
      << LayOutRuledTable({QStringLiteral("          岩  岩石强度 指定端阻 指定侧阻"), QStringLiteral("          层  frk(MPa) 系数 c1  系数 c2 ")},
                          r40, m, [&](int i) {
                            return sp(10) + left(rockCell(i, 0), 2) + sp(2) + left(rockCell(i, 5), 6) + sp(3) +
                                   left(userC(i, true), 6) + sp(3) + left(userC(i, false), 6) + sp(3);
                          }, {r40})
      << QStringLiteral("       基桩是否为钻孔桩：                  ") + boredWord;
  }
  // Fixed text, not derived from the calculation: a change to the formula in ComputeHighway() has
  // to be repeated here. Its /2 in the soil term is the 0.5 applied there beside ζs.
  b << QStringLiteral("3.采用规范及公式") << QStringLiteral("  3.1 采用规范:")
    << QStringLiteral("              《公路桥涵地基与基础设计规范》") << QStringLiteral("                     (JTG 3363-2019)")
    << QStringLiteral("  3.2 规范公式:") << QStringLiteral("                    Ra=c1.Ap.frk")
    << QStringLiteral("          m                     n") << QStringLiteral("      +μ∑c2i.hi.frki+μζs.μ∑li.qik/2")
    << QStringLiteral("         i=1                   i=1   (6.3.7)") << QStringLiteral("4.承载力计算");
  switch (v.section) {
    case Section::Circle: b << QStringLiteral("  4.1 桩身截面类型:                      圆桩") << dLine; break;
    case Section::Ellipse: b << QStringLiteral("  4.1 桩身截面类型:                    椭圆桩") << dLine << cLine; break;
    case Section::Rectangle:
      // r.square was decided on the sides as typed, so sides that differ only beyond a double's
      // precision still read as a rectangle.
      b << (square ? QStringLiteral("  4.1 桩身截面类型:                      方桩")
                   : QStringLiteral("  4.1 桩身截面类型:                    矩形桩"))
        << aLine << bLine;
      break;
  }
  b << QStringLiteral("      桩身截面面积Ap:              ") + left(area, 10) + QStringLiteral(" m^2")
    << QStringLiteral("      桩身截面周长μ:              ") + left(perimeter, 10) + QStringLiteral(" m")
    << QStringLiteral("  4.2 岩层阻力计算");
  const QString minus = QStringLiteral("-");
  b << LayOutTable({r45, QStringLiteral("      岩  嵌岩厚度 岩石强度 插值端阻 插值侧阻"),
                    QStringLiteral("      层    hi(m)  frk(MPa) 系数 c1  系数 c2 "), r45},
                   m, [&](int i) {
                     const HighwayRockResult& x = r.rock[std::size_t(i)];
                     // autoC1 and autoC2 already include the reductions: a c1 of 0.5 for a
                     // weathered layer of a bored pile at least 0.5 m deep shows as 0.5·0.75·0.8 =
                     // 0.30. In user mode they stay 0 because nothing was computed, hence the
                     // dashes, which fill the same 17 columns.
                     return sp(6) + left(rockCell(i, 0), 2) + sp(2) + left(rockCell(i, 1), 6) + sp(3) +
                            left(rockCell(i, 5), 6) + sp(3) +
                            (v.mode == CoefficientMode::User
                                 ? centre(minus, 8) + sp(1) + centre(minus, 8)
                                 : left(F(x.autoC1, 8, 2), 6) + sp(3) + left(F(x.autoC2, 8, 2), 6) + sp(2));
                   }, {r45})
    << LayOutTable({QStringLiteral("      岩  计算采用 计算采用 总 阻 力 端 阻 力"),
                    QStringLiteral("      层  系数 c1  系数 c2   Rra(kN)  Rpa(kN)"), r45},
                   m, [&](int i) {
                     const HighwayRockResult& x = r.rock[std::size_t(i)];
                     // Only the last layer carries the tip, so the total and the tip resistance
                     // stand in its row and the layers above get dashes. r.rra is the tip part
                     // alone and goes under this table's Rpa; its Rra column is the tip plus the
                     // side resistance of all layers.
                     const bool last = i == m - 1;
                     return sp(6) + left(rockCell(i, 0), 2) + sp(2) + left(F(x.c1, 8, 2), 6) + sp(3) +
                            left(F(x.c2, 8, 2), 6) + sp(3) +
                            (last ? left(F(r.rra + r.sumRsia, 8, 2), 8) : centre(minus, 8)) + sp(1) +
                            (last ? left(F(r.rra, 8, 2), 8) : centre(minus, 8));
                   }, {r45})
    << LayOutTable({QStringLiteral("      岩   ∑Rsia  层侧阻力 侧阻比例 岩石坚硬"),
                    QStringLiteral("      层    (kN)   Rsia(kN)  Rsia/Ra 程    度"), r45},
                   m, [&](int i) {
                     // The first figure runs on from layer to layer, the second is the layer's
                     // own. Layers of 1000 and 2000 kN with Ra 10000 give 1000 and 3000 running,
                     // and shares of 10% and 20%. At a depth below 0.5 m all of these are 0.
                     const HighwayRockResult& x = r.rock[std::size_t(i)];
                     return sp(6) + left(rockCell(i, 0), 2) + sp(2) + left(F(x.runningRsia, 9, 2), 8) + sp(1) +
                            left(F(x.rsia, 9, 2), 8) + sp(1) + left(F(x.share, 7, 2) + QLatin1Char('%'), 7) + sp(2) +
                            centre(x.hardness, 8);
                   }, {r45})
    << QStringLiteral("  4.3 覆盖层阻力计算");
  // The 0.00 can be fixed text because sumRsik keeps its initial 0 when there is no soil layer.
  if (in.soilCells.isEmpty()) {
    b << QStringLiteral("      无覆盖土层，土层侧阻力Rsk:         0.00 kN");
  } else {
    b << LayOutTable({r45, QStringLiteral("      土  土层厚度 土层侧阻 岩石强度 侧阻发挥"),
                      QStringLiteral("      层    li(m)  qik(kPa) (插值用) 系数ζs "), r45},
                     soils, [&](int i) {
                       // Strength and ζs repeat in each row: ζs is found once, from the strength
                       // of the last rock layer, and applies to the whole overburden.
                       const QStringList& s = in.soilCells[i];
                       return sp(6) + left(s.value(0), 2) + sp(2) + left(s.value(1), 6) + sp(3) + left(s.value(2), 8) +
                              sp(1) + left(F(r.tipFrk, 9, 2), 6) + sp(3) + left(F(r.zetaS, 9, 2), 6) + sp(2);
                     }, {r45})
      << LayOutTable({QStringLiteral("      土   ∑Rsik  侧阻比例 层侧阻力 侧阻比例"),
                      QStringLiteral("      层    (kN)  ∑Rsik/Ra Rsik(kN)  Rsik/Ra"), r45},
                     soils, [&](int i) {
                       // The first share is of the running sum, the second of the layer alone.
                       // Layers of 400 and 600 kN with Ra 10000 give 4% and 10% running, but 4%
                       // and 6% on their own; the last running share is the soil share printed in
                       // 4.6.
                       const HighwaySoilResult& s = r.soil[std::size_t(i)];
                       return sp(6) + left(in.soilCells[i].value(0), 2) + sp(2) + left(F(s.runningRsik, 9, 2), 8) +
                              sp(1) + left(F(ProductOver(r.ra, s.runningRsik, 100), 9, 2) + QLatin1Char('%'), 7) +
                              sp(2) + left(F(s.rsik, 9, 2), 8) + sp(1) +
                              left(F(ProductOver(r.ra, s.rsik, 100), 9, 2) + QLatin1Char('%'), 7) + sp(1);
                     }, {r45});
  }
  // Two decimals whatever the precision mode, so these figures can differ from the summary in
  // chapter 5, where P() may cut them. The percentage takes 9 columns and its sign, as wide as the
  // figure in kn().
  auto kn = [](double x) { return left(F(x, 10, 2), 10) + QStringLiteral(" kN"); };
  auto pc = [](double x) { return left(F(x, 10, 2), 9) + QLatin1Char('%'); };
  b << QStringLiteral("  4.4 嵌岩段端阻力Rra：            ") + kn(r.rra)
    << QStringLiteral("      嵌岩段侧阻力Rsa:             ") + kn(r.sumRsia)
    << QStringLiteral("  4.5 嵌岩段总阻力Rpa:             ") + kn(r.rra + r.sumRsia)
    << QStringLiteral("      嵌岩段端阻力占百分比:        ") + pc(tipShare)
    << QStringLiteral("      嵌岩段侧阻力占百分比:        ") + pc(sideShare)
    << QStringLiteral("  4.6 土的侧阻力Rsk:               ") + kn(r.sumRsik)
    << QStringLiteral("      土的侧阻力占百分比:          ") + pc(soilShare)
    << QStringLiteral("  4.7 桩轴向受压承载力特征值Ra:    ") + kn(r.ra)
    << QStringLiteral("      计算结果合规性判定:                ") + r.verdict.text() << QStringLiteral("5.基桩主要数据汇总")
    << SectionSummaryTable(r45, rect, pile, section, in.dText, v.section == Section::Circle ? minus : in.cText)
    << LayOutTable({QStringLiteral("      嵌岩深度  端 阻 力  侧 阻 力  土侧阻力 "),
                    QStringLiteral("        h(m)     Rpa(kN)   Rsa(kN)   Rsk(kN) "), r45},
                   1, [&](int) {
                     return sp(6) + centre(F(r.depth, 6, 2), 8) + sp(2) + centre(P(r.rra, mode), 8) + sp(2) +
                            centre(P(r.sumRsia, mode), 8) + sp(2) + centre(P(r.sumRsik, mode), 8) + sp(1);
                   }, {r45})
    << LayOutTable({QStringLiteral("      桩承载力  端 阻 力  侧 阻 力  土侧阻力 "),
                    QStringLiteral("       Ra(kN)   占百分比  占百分比  占百分比 "), r45},
                   1, [&](int) {
                     // Ra goes through P() and may be cut, while the shares are only rounded. They
                     // were worked out from the uncut figures, so recomputing them from the
                     // printed capacities can give a slightly different percentage.
                     return sp(6) + centre(P(r.ra, mode), 8) + sp(2) + centre(PS(tipShare, mode), 8) + sp(2) +
                            centre(PS(sideShare, mode), 8) + sp(2) + centre(PS(soilShare, mode), 8) + sp(1);
                   }, {r45})
    << rep('=', 50);
  e.time = time;
  return e;
}

}  // namespace korvane::transport
