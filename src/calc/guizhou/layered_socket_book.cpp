/*
 * Turns one finished calculation into a page entry: a 150-column table row with its header and
 * footer, and a text block of at most about 50 columns. Nothing is calculated anew except the two
 * percentages; figures come from the result, and layer rows from the grid cells passed in, so
 * cells and result must belong to the same calculation. The small helpers format single figures,
 * and the main function appends the text in printed order, choosing the layer tables by strength
 * source, coefficient mode and integrity basis. The entry stays local until returned, so an
 * exception from a bad cell leaves no half-written page behind.
 */
#include "calc/guizhou/layered_socket_book.h"

#include <cmath>

#include "calc/common/laid_table.h"
#include "calc/common/layout.h"
#include "calc/common/number_text.h"
#include "calc/common/scaled_product.h"
#include "calc/guizhou/formula_one_book.h"

namespace korvane::guizhou {

namespace {

using namespace layout;
// The book's names: right-aligned is PadLeftToWidth, left-aligned PadRightToWidth.
QString alignRight(const QString& s, int w) { return layout::left(s, w); }
QString alignLeft(const QString& s, int w) { return layout::right(s, w); }

// Each rule is named by its full width with the indent: 6 + 39 = 45, 10 + 32 = 42, 6 + 32 = 38.
// The widths in a table's row must add up to the same number, or its columns drift from the rule
// and headings.
const QString kR45 = QStringLiteral("      ---------------------------------------");
const QString kR42 = QStringLiteral("          --------------------------------");
const QString kR38 = QStringLiteral("      --------------------------------");

// The two coarse modes cut toward zero instead of rounding, so a positive force is never shown
// larger than it is: 12345.6 gives 12340 in tens and 12300 in hundreds. Each force is cut by
// itself, so shown parts need not add up: 1239 + 1239 = 2478 reads 1230, 1230 and 2470.
QString force(double x, PrecisionMode mode) {
  switch (mode) {
    case PrecisionMode::Tens: return FormatFixed(std::trunc(x / 10) * 10, 10, 0);
    case PrecisionMode::Hundreds: return FormatFixed(std::trunc(x / 100) * 100, 10, 0);
    default: return FormatFixed(x, 10, ModeDecimals(mode));
  }
}
// The percent sign is part of the text, so the widths used by callers must leave a column for it.
QString share(double x, PrecisionMode mode) { return FormatFixed(x, 10, ModeDecimals(mode)) + QLatin1Char('%'); }
// Modes with decimals need one more column: "100.00%" takes 7, while "100%" fits in 6.
bool wide(PrecisionMode mode) { return mode == PrecisionMode::TwoDecimals || mode == PrecisionMode::OneDecimal; }

// Reads a grid cell back and writes it with fixed decimals. It throws on a cell that is no number,
// so cells that may be blank have to be tested before they come here.
QString number(const QString& cell, int precision, int decimals) {
  return FormatFixed(ReadLocaleNumberOrThrow(cell), precision, decimals);
}

// The blanks and the type word fill 26 columns together, 22 + 4 for the two-character words and 20
// + 6 for the three-character ones, which matches the 26-column values of the lines below it.
QString sectionLine(const QString& prefix, PileSection s, bool square) {
  if (square) return prefix + QStringLiteral("                      方桩");
  if (s == PileSection::Circle) return prefix + QStringLiteral("                      圆桩");
  return prefix + (s == PileSection::Ellipse ? QStringLiteral("                    椭圆桩")
                                              : QStringLiteral("                    矩形桩"));
}

// The texts are printed as they stand in the controls, not reformatted. A rectangle relies on its
// long side being in dText already; nothing is swapped here.
QStringList dimensionLines(const LayeredBookInputs& in) {
  auto line = [](const char16_t* label, const QString& v) {
    return QString::fromUtf16(label) + alignRight(v, 10) + QStringLiteral(" mm");
  };
  if (in.section == PileSection::Rectangle)
    return {line(u"      矩形长边尺寸a:               ", in.dText), line(u"      矩形短边尺寸b:               ", in.cText)};
  QStringList out{line(u"      桩身直径d:                   ", in.dText)};
  if (in.section == PileSection::Ellipse) out << line(u"      椭圆直段长度c:               ", in.cText);
  return out;
}

}  // namespace

BookEntry LayeredSocketBookEntry(const LayeredBookInputs& in, const LayeredSocketResult& r, int pileNumber,
                                 PrecisionMode mode, const QString& time) {
  // Squareness is judged from the two dimension texts, not from the result's sides.
  const bool square = SquareAsTyped(in.section, in.dText, in.cText);
  const QString word = SectionWord(in.section, square);
  const QString pile = QStringLiteral("ZH") + QString::number(pileNumber);
  // A single user coefficient taken in any layer is enough to turn the whole pile to 超规.
  const QString verdict = r.conforming() ? QStringLiteral("合规") : QStringLiteral("超规");
  // The divisor comes first: with Qsrk 3000 and Quk 4000 this is 3000·100/4000 = 75, and the tip's
  // share is 25.
  const double sideShare = ProductOver(r.quk, r.sumQsrik, 100);
  const double tipShare = ProductOver(r.quk, r.qpk, 100);
  auto dash8 = [] { return centre(QStringLiteral("-"), 8); };
  const bool rect = in.section == PileSection::Rectangle;

  BookEntry e;
  e.time = time;
  e.tableHeader = {
      rep('=', 58) + QStringLiteral(" 嵌岩桩计算书 ") + rep('=', 78), rep('-', 150),
      QStringLiteral(" 基    桩  桩身截面  桩身直径  椭圆直段  矩形长边  矩形短边  桩身面积  桩身周长  嵌岩深度  桩侧阻力  桩侧阻力  桩端阻力  桩端阻力  桩承载力  计算结果 "),
      QStringLiteral(" 编    号  类    型    d(mm)     c(mm)     a(mm)     b(mm)    Ap(m^2)   μr(m)     lr(m)   Qsrk(kN)  占百分比   Qpk(kN)  占百分比   Ra(kN)   合规判定 "),
      rep('-', 150)};
  {
    // Both branches fill ten columns, 6 + 4 for a value and 8 + 2 for a dash, so a row keeps its
    // width for every section. A rectangle's dText goes under a, not under d.
    auto sized = [&](bool shown, const QString& text) {
      return shown ? alignRight(text, 6) + sp(4) : centre(QStringLiteral("-"), 8) + sp(2);
    };
    // Width and gap trade one column by mode, 8 + 2 or 7 + 3, so the field stays ten wide. The
    // same holds for the shares, and the whole row comes to 150.
    auto forceField = [&](double x) {
      return wide(mode) ? alignRight(force(x, mode), 8) + sp(2) : alignRight(force(x, mode), 7) + sp(3);
    };
    auto shareField = [&](double x) {
      return wide(mode) ? alignRight(share(x, mode), 7) + sp(3) : alignRight(share(x, mode), 6) + sp(4);
    };
    // Each cell a field of the page's table (table_fields.h).
    e.tableRow = layout::MeasureLine([&] { return sp(3) + alignLeft(pile, 6) + sp(2) + centre(word, 8) + sp(2) + sized(!rect, in.dText) +
                 sized(in.section == PileSection::Ellipse, in.cText) + sized(rect, in.dText) + sized(rect, in.cText) +
                 alignRight(FormatFixed(r.ap / 1000000, 6, 2), 6) + sp(4) +
                 alignRight(FormatFixed(r.u / 1000, 6, 2), 6) + sp(4) + alignRight(FormatFixed(r.length, 6, 2), 6) +
                 sp(4) + forceField(r.sumQsrik) + shareField(sideShare) + forceField(r.qpk) + shareField(tipShare) +
                 forceField(r.ra) + centre(verdict, 8) + sp(1); }, e.tableRowFields);
  }
  e.tableFooter = {rep('-', 150),
                   QStringLiteral(" 注: 采用《贵州省建筑桩基设计与施工技术规程》(DBJ 52/T088-2018)公式计算"),
                   rep('=', 150)};

  QStringList& t = e.textBlock;
  // Grid columns read below: 0 layer number, 1 lr, 2 weathering, 3 integrity class, 4 Kv, 5 frk, 6
  // and 7 the user's C1 and C2, 8 and 9 those adopted, 10 qpk, 11 qsrk, 12 Quk, 13 Qpk, 14 ΣQsrik,
  // 15 Qsrik, 16 share, 19 hardness, 20 and 21 the automatic C1 and C2. A change of the grid's
  // column order must be carried through here.
  const QList<QStringList>& cells = in.cells;
  // A row shorter than the column asked for gives an empty string, not an out-of-range access.
  auto cell = [](const QStringList& row, int c) { return row.value(c); };
  auto comboLine = [](const char16_t* label, const QString& text) { return QString::fromUtf16(label) + alignRight(text, 26); };
  // The input part passes false for square, so equal sides still read 矩形桩 here, as selected;
  // section 4 names them 方桩.
  t << QStringLiteral("================== 嵌岩桩计算书 ==================") << QStringLiteral("1.基桩编号: ") + pile
    << QStringLiteral("2.输入数据") << QStringLiteral("  2.1 基桩参数")
    << sectionLine(QStringLiteral("      桩身截面类型:"), in.section, false) << dimensionLines(in);
  t << QStringLiteral("  2.2 基岩参数") << comboLine(u"      嵌岩段岩层数:", in.layerCountText)
    << comboLine(u"      岩石强度取值:", in.strengthText);
  // Columns 20 and 21 are read only when this holds; otherwise their places show dashes.
  const bool automaticFamily = in.fromFrk && in.mode != 0;
  // Every row passed in is printed, so the caller must leave out grid rows beyond the layer count.
  const int layers = int(cells.size());
  if (!in.fromFrk) {
    t << QStringLiteral("      岩层参数:")
      << LayOutTable({kR42, QStringLiteral("          岩  嵌岩长度  指定侧阻  指定端阻"),
                      QStringLiteral("          层   lri(m)   qsrk(kPa) qpk(kPa)"), kR42},
                     layers, [&](int i) {
                       // Side resistance is printed before tip resistance, so column 11 comes
                       // ahead of column 10.
                       const QStringList& row = cells[i];
                       return sp(10) + alignRight(cell(row, 0), 2) + sp(2) + alignRight(number(cell(row, 1), 8, 2), 6) +
                              sp(4) + alignRight(number(cell(row, 11), 8, 2), 8) + sp(2) +
                              alignRight(number(cell(row, 10), 8, 2), 8);
                     }, {kR42});
  } else {
    t << comboLine(u"      端阻侧阻系数:", in.modeText);
    if (in.mode == 0) {
      t << QStringLiteral("      岩层参数:")
        << LayOutTable({kR45, QStringLiteral("      岩  嵌岩长度 岩石强度 指定端阻 指定侧阻"),
                        QStringLiteral("      层   lri(m)  frk(MPa) 系数 C1  系数 C2 "), kR45},
                       layers, [&](int i) {
                         // The typed cells are copied unchanged, so this table cannot throw on
                         // them.
                         const QStringList& row = cells[i];
                         return sp(6) + alignRight(cell(row, 0), 2) + sp(2) + alignRight(cell(row, 1), 6) + sp(3) +
                                alignRight(cell(row, 5), 6) + sp(3) + alignRight(cell(row, 6), 6) + sp(3) +
                                alignRight(cell(row, 7), 6) + sp(2);
                       }, {kR45});
    } else {
      t << comboLine(u"      自动插值依据:", in.basisText) << QStringLiteral("      岩层参数:");
      if (in.mode == 1) {
        t << LayOutTable({kR45, QStringLiteral("      岩  嵌岩长度 岩石风化 岩体完整 岩石强度"),
                          in.basis == 0 ? QStringLiteral("      层   lri(m)  程    度 程    度 frk(MPa)")
                                        : QStringLiteral("      层   lri(m)  程    度 性 指 数 frk(MPa)"),
                          kR45},
                         layers, [&](int i) {
                           const QStringList& row = cells[i];
                           // The class is centred in 8 + 1 columns and Kv right-aligned in 6 + 3,
                           // nine either way, so one rule serves both bases.
                           return sp(6) + alignRight(cell(row, 0), 2) + sp(2) + alignRight(cell(row, 1), 6) + sp(3) +
                                  centre(cell(row, 2), 8) + sp(1) +
                                  (in.basis == 0 ? centre(cell(row, 3), 8) + sp(1) : alignRight(cell(row, 4), 6) + sp(3)) +
                                  alignRight(cell(row, 5), 6) + sp(2);
                         }, {kR45});
      } else {
        // The remaining modes use both automatic and user coefficients, too many columns for one
        // table. It is split in two, and the first one's closing rule doubles as the second one's
        // top rule.
        t << LayOutTable({kR38, QStringLiteral("      岩  嵌岩长度  岩石风化  岩体完整"),
                          in.basis == 0 ? QStringLiteral("      层   lri(m)   程    度  程    度")
                                        : QStringLiteral("      层   lri(m)   程    度  性 指 数"),
                          kR38},
                         layers, [&](int i) {
                           const QStringList& row = cells[i];
                           return sp(6) + alignRight(cell(row, 0), 2) + sp(2) + alignRight(cell(row, 1), 6) + sp(4) +
                                  centre(cell(row, 2), 8) + sp(2) +
                                  (in.basis == 0 ? centre(cell(row, 3), 8) : alignRight(cell(row, 4), 6) + sp(2));
                         }, {kR38})
          << LayOutTable({QStringLiteral("      岩  岩石强度  指定端阻  指定侧阻"),
                          QStringLiteral("      层  frk(MPa)  系数 C1   系数 C2 "), kR38},
                         layers, [&](int i) {
                           const QStringList& row = cells[i];
                           return sp(6) + alignRight(cell(row, 0), 2) + sp(2) + alignRight(cell(row, 5), 6) + sp(4) +
                                  alignRight(cell(row, 6), 6) + sp(4) + alignRight(cell(row, 7), 6) + sp(2);
                         }, {kR38});
      }
      t << QStringLiteral("      基桩为地下水位以下和采用泥浆")
        << (in.groundwater ? QStringLiteral("      护壁钻、冲孔桩：                     是")
                           : QStringLiteral("      护壁钻、冲孔桩：                     否"));
      // Printed only when soft rock is declared, unlike the groundwater question, which is
      // answered 是 or 否 in every automatic mode.
      if (in.softRock)
        t << QStringLiteral("      软化系数≤0.6的软质岩，施工时无可靠    ")
          << QStringLiteral("                措施缩短桩端基岩暴露时间     ");
    }
  }
  t << QStringLiteral("3.采用规范及公式") << QStringLiteral("  3.1 采用规范:")
    << QStringLiteral("        《贵州省建筑桩基设计与施工技术规程》") << QStringLiteral("                 (DBJ 52/T088-2018)")
    << QStringLiteral("  3.2 规范公式:") << QStringLiteral("          Quk=Qsk+Qsrk+Qpk       (5.3.3-4)")
    << QStringLiteral("          Qsk=μs.∑qsik.li      (5.3.3-5)") << QStringLiteral("         Qsrk=μr.∑qsrk.lr      (5.3.3-6)")
    << QStringLiteral("          Qpk=qpk.Ap             (5.3.3-7)");
  if (in.fromFrk)
    t << QStringLiteral("          qpk=C1.frk             (5.3.3-8)") << QStringLiteral("         qsrk=C2.frk             (5.3.3-9)");

  // Area and perimeter are held in mm² and mm: a 1000 mm circle has 785398 mm² and 3141.6 mm,
  // shown as 0.79 m² and 3.14 m.
  t << QStringLiteral("4.承载力计算") << sectionLine(QStringLiteral("  4.1 桩身截面类型:"), in.section, square)
    << dimensionLines(in)
    << QStringLiteral("      桩身截面面积Ap:              ") + alignRight(FormatFixed(r.ap / 1000000, 6, 2), 10) +
           QStringLiteral(" m^2")
    << QStringLiteral("      桩身截面周长μ:              ") + alignRight(FormatFixed(r.u / 1000, 6, 2), 10) +
           QStringLiteral(" m")
    << QStringLiteral("  4.2 岩层阻力计算");
  t << LayOutTable({kR45, QStringLiteral("      岩  嵌岩长度 岩石强度 插值端阻 插值侧阻"),
                    QStringLiteral("      层   lri(m)  frk(MPa) 系数 C1  系数 C2 "), kR45},
                   layers, [&](int i) {
                     const QStringList& row = cells[i];
                     // Two dashes take 8 + 1 + 8 = 17 columns, as do two coefficients at 6 + 3 + 6
                     // + 2.
                     return sp(6) + alignRight(cell(row, 0), 2) + sp(2) + alignRight(cell(row, 1), 6) + sp(3) +
                            alignRight(cell(row, 5), 6) + sp(3) +
                            (automaticFamily ? alignRight(number(cell(row, 20), 8, 2), 6) + sp(3) +
                                                   alignRight(number(cell(row, 21), 8, 2), 6) + sp(2)
                                             : dash8() + sp(1) + dash8());
                   }, {kR45})
    << LayOutTable({QStringLiteral("      岩  计算采用 计算采用 总 阻 力 端 阻 力"),
                    QStringLiteral("      层  系数 C1  系数 C2   Quk(kN)  Qpk(kN)"), kR45},
                   layers, [&](int i) {
                     const QStringList& row = cells[i];
                     QString line = sp(6) + alignRight(cell(row, 0), 2) + sp(2);
                     if (in.fromFrk)
                       line += alignRight(number(cell(row, 8), 8, 2), 6) + sp(3) +
                               alignRight(number(cell(row, 9), 8, 2), 6) + sp(3);
                     else
                       line += dash8() + sp(1) + dash8() + sp(1);
                     // Quk and Qpk may be blank for a layer; the test keeps a blank cell away from
                     // number() and prints a dash.
                     line += cell(row, 12).isEmpty() ? dash8() + sp(1) : alignRight(number(cell(row, 12), 8, 2), 8) + sp(1);
                     line += cell(row, 13).isEmpty() ? dash8() : alignRight(number(cell(row, 13), 8, 2), 8);
                     return line;
                   }, {kR45})
    << LayOutTable({QStringLiteral("      岩  ∑Qsrik  层侧阻力 侧阻比例 岩石坚硬"),
                    QStringLiteral("      层    (kN)   Qsrik(kN) Rsia/Ra 程    度"), kR45},
                   layers, [&](int i) {
                     const QStringList& row = cells[i];
                     // The share is already formatted text and is copied, while the two forces are
                     // read back as numbers. Hardness depends on frk, so given resistances show a
                     // dash.
                     return sp(6) + alignRight(cell(row, 0), 2) + sp(2) + alignRight(number(cell(row, 14), 9, 2), 8) +
                            sp(1) + alignRight(number(cell(row, 15), 9, 2), 8) + sp(1) + alignRight(cell(row, 16), 7) +
                            sp(2) + (in.fromFrk ? centre(cell(row, 19), 8) : dash8());
                   }, {kR45})
    << QStringLiteral("  4.3 桩侧土极限侧阻力标准值Qsk(不考虑): 0.00 kN")
    << QStringLiteral("  4.4 嵌岩段桩端端阻力标准值Qpk：  ") + alignRight(FormatFixed(r.qpk, 10, 2), 10) + QStringLiteral(" kN")
    << QStringLiteral("      嵌岩段极限侧阻力标准值Qsrk:  ") + alignRight(FormatFixed(r.sumQsrik, 10, 2), 10) +
           QStringLiteral(" kN")
    << QStringLiteral("  4.5 单桩总极限承载力标准值Quk：  ") + alignRight(FormatFixed(r.quk, 10, 2), 10) + QStringLiteral(" kN")
    << QStringLiteral("      安全系数K:                         2.00")
    << QStringLiteral("      单桩竖向承载力特征值Ra:      ") + alignRight(FormatFixed(r.ra, 10, 2), 10) + QStringLiteral(" kN")
    << QStringLiteral("      嵌岩段桩端端阻力占百分比:    ") + alignRight(FormatFixed(tipShare, 10, 2), 9) + QStringLiteral("%")
    << QStringLiteral("      嵌岩段桩侧摩阻力占百分比:    ") + alignRight(FormatFixed(sideShare, 10, 2), 9) + QStringLiteral("%");

  // The summary follows the precision mode, whereas section 4 keeps two decimals throughout: an Ra
  // of 12345.67 there reads 12340 here in tens.
  t << QStringLiteral("5.基桩主要数据汇总")
    << SectionSummaryTable(kR45, rect, pile, word, in.dText,
                           in.section == PileSection::Circle ? QStringLiteral("-") : in.cText)
    << LayOutTable({QStringLiteral("      嵌岩深度  端 阻 力  侧 阻 力  总 阻 力 "),
                    QStringLiteral("        lr(m)    Qpk(kN)  Qsrk(kN)   Quk(kN) "), kR45},
                   1, [&](int) {
                     return sp(6) + centre(FormatFixed(r.length, 6, 2), 8) + sp(2) + centre(force(r.qpk, mode), 8) +
                            sp(2) + centre(force(r.sumQsrik, mode), 8) + sp(2) + centre(force(r.quk, mode), 8) + sp(1);
                   }, {kR45})
    << LayOutTable({QStringLiteral("      桩承载力  端 阻 力  侧 阻 力  计算结果 "),
                    QStringLiteral("       Ra(kN)   占百分比  占百分比  合规判定 "), kR45},
                   1, [&](int) {
                     return sp(6) + centre(force(r.ra, mode), 8) + sp(2) + centre(share(tipShare, mode), 8) + sp(2) +
                            centre(share(sideShare, mode), 8) + sp(2) + centre(verdict, 8) + sp(1);
                   }, {kR45})
    << QString(50, QLatin1Char('='));
  return e;
}

}  // namespace korvane::guizhou
