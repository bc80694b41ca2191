/*
 * Turns one finished pile calculation into a book entry: a 280-column row with header and footer
 * for the table page, and a numbered text report for the text page. SocketedPileBookEntry drives
 * the work; the section functions append their lines to one list in printing order, so that order
 * is the order of the report. Nearly all figures are taken ready-made from SocketedPileResult,
 * with the input or BookTexts supplying what was entered, so the input and the result must belong
 * to the same run. Layout rests on a few padding helpers that measure display columns, and fixed
 * header strings rely on the widths chosen in the row code. Layer tables reach their cells by
 * index through SideLayerCells and DowndragLayerCells.
 */
#include "calc/chongqing2024/socketed_pile_book.h"

#include <cmath>
#include <vector>

#include "calc/common/laid_table.h"
#include "calc/common/layout.h"
#include "calc/common/number_text.h"
#include "calc/common/units.h"

namespace korvane::cq2024 {

namespace {

// One width rule serves the padding helpers below. Labels, cells and the hand-spaced header
// strings line up only while they are measured alike, so a change here moves columns on both
// pages.
constexpr WideRule kRule = WideRule::CjkAndGreek;
const QString kBlank = QStringLiteral(" ");

// In the table page each pad is a field of the page's table (table_fields.h).
QString left(const QString& t, int w) {
  // The name says where the blanks go: left() puts them before the text and so right-aligns it, as
  // numbers need, while right() puts them after the text and left-aligns it, as labels need.
  return layout::activeTable ? layout::left(t, w) : PadLeftToWidth(t, kBlank, w, kRule);
}
QString right(const QString& t, int w) {
  return layout::activeTable ? layout::right(t, w) : PadRightToWidth(t, kBlank, w, kRule);
}
QString centre(const QString& t, int w) {
  return layout::activeTable ? layout::centre(t, w) : PadCentreToWidth(t, kBlank, w, kRule);
}
QString F(double v, int p, int d) { return FormatFixed(v, p, d); }
// An empty table cell: 8 columns with the dash centred plus 2 blanks, the same 10 columns that a
// filled cell takes, so a value that does not apply leaves its neighbours in place.
QString dash() { return centre(QStringLiteral("-"), 8) + SpaceString(2); }

// label to lw columns, value to vw, then the unit.
QString line(const QString& label, const QString& value, const QString& unit = {}, int lw = 58, int vw = 15) {
  // The defaults give 58 + 15 = 73 columns before the unit. Callers with a long label or value
  // shift the split, for example 62 + 11 or 42 + 31, so that the value still ends at column 73 and
  // the units stay in line.
  return right(label, lw) + left(value, vw) + unit;
}

// A share in per cent with two decimals; "-" when the divisor is 0.
QString percent(double part, double whole) {
  // The finiteness test also catches a quotient that overflows or comes from a value that is not a
  // number. Example: 1234 of 5000 gives 0.2468 and prints as 24.68%.
  if (whole == 0 || !std::isfinite(part / whole)) return QStringLiteral("-");
  return F(part / whole * 100, 10, 2) + QLatin1Char('%');
}

// The spaced form puts two blanks inside a two-character name, which brings it to the 6 columns of
// 椭圆桩 and 矩形桩 for the table page. A rectangle is called square by the flag in the result, not by
// comparing d and c here.
QString sectionName(const SocketedPileResult& r, bool spaced) {
  switch (r.section) {
    case Section::Circle: return spaced ? QStringLiteral("圆  桩") : QStringLiteral("圆桩");
    case Section::Ellipse: return QStringLiteral("椭圆桩");
    case Section::Rectangle:
      if (r.square) return spaced ? QStringLiteral("方  桩") : QStringLiteral("方桩");
      return QStringLiteral("矩形桩");
  }
  return {};
}

// The integrity class word (a Kv in the 较破碎 band is classed 较破碎).
QString integrityClass(const SocketedPileResult& r) { return r.integrity.left(3); }
// Any code other than ByName means that a Kv was given, so r.kv holds a real index. Callers test
// this before they print Kv or turn the code into a band index.
bool byKv(const SocketedPileResult& r) { return r.integrityCode != IntegrityCode::ByName; }

// The three names are four characters, or 8 columns, each. tableRow adds them without padding, so
// a name of another length would shift the columns after it.
QString methodName(Method m) {
  switch (m) {
    case Method::Combined: return QStringLiteral("综合系数");
    case Method::Split: return QStringLiteral("分解系数");
    case Method::Empirical: return QStringLiteral("经验系数");
  }
  return {};
}

// The short forms fill exactly 8 columns, two of them by inner blanks, because tableRow does not
// pad this cell. The first craft of the list is already 8 columns wide and falls through
// unchanged, as does a craft that is not in the list.
QString craftShort(const QString& craft) {
  if (craft == QString::fromUtf16(kCraftNames[1])) return QStringLiteral("泥浆护壁");
  if (craft == QString::fromUtf16(kCraftNames[2])) return QStringLiteral("干 作 业");
  if (craft == QString::fromUtf16(kCraftNames[3])) return QStringLiteral("后 注 浆");
  return craft;
}

// A force by the precision mode, for the table page and the summary.
QString modeText(double v, PrecisionMode mode) { return FormatByMode(v, mode, 10); }

// Modes 0 and 1 get 8 columns for the number and the others 7, with one more trailing blank to
// make up for it. The cell therefore takes 8 + tail columns in either case, and the precision mode
// does not move the columns to its right.
QString tableForce(double v, PrecisionMode mode, int tail) {
  const bool fine = int(mode) <= 1;
  return left(modeText(v, mode), fine ? 8 : 7) + SpaceString(fine ? tail : tail + 1);
}

// Builds the row cell by cell in the order of the header. The first cell takes 3 + 6 + 2 = 11
// columns and those after it 10, except [Nk], [N] and the ratio at the end, where [N] takes 9;
// with a ratio present the row comes to the 280 columns of the rules. A new cell must be added to
// both header lines and to the rule lengths as well.
QString tableRow(const SocketedPileInput& in, const SocketedPileResult& r, const BookTexts& t, int pile,
                 PrecisionMode mode) {
  QString row = SpaceString(3) + right(QStringLiteral("ZH") + QString::number(pile), 6) + SpaceString(2);
  row += centre(sectionName(r, true), 8) + SpaceString(2);
  // Circle and ellipse share the diameter column, while a rectangle uses the a and b columns. The
  // same texts t.d and t.c thus land in different columns by section, and the unused ones get a
  // dash.
  const bool round = r.section != Section::Rectangle;
  const QString four = SpaceString(4);
  row += round ? left(t.d, 6) + four : dash();
  row += r.section == Section::Ellipse ? left(t.c, 6) + four : dash();
  row += !round ? left(t.d, 6) + four : dash();
  row += !round ? left(t.c, 6) + four : dash();
  // Ap is held in mm² and shown in m². A circle of 1200 mm has about 1130973 mm² and prints as
  // 1.13.
  row += left(F(r.ap / 1e6, 6, 2), 6) + four;
  row += left(t.hr, 6) + four;
  const bool frk = r.rock == RockMode::Frk;
  row += frk ? left(F(in.frk, 6, 2), 7) + SpaceString(3) : dash();
  row += frk ? dash() : left(F(in.fuk, 6, 2), 7) + SpaceString(3);
  // An index is shown as a number in place of the class word. By name, 完整 gets two inner blanks to
  // match the 6 columns of the longer class words.
  const QString integrity = byKv(r) ? F(r.kv, 10, 2)
                                     : (r.integrity == QStringLiteral("完整") ? QStringLiteral("完  整") : r.integrity);
  row += centre(integrity, 8) + SpaceString(2);
  row += craftShort(in.craft) + SpaceString(2);
  row += methodName(r.method) + SpaceString(2);
  const QString ratio = left(F(r.depthRatio, 6, 2), 6) + four;
  const QString shape = left(F(r.shapeRatio, 6, 2), 6) + four;
  const QString ab = left(F(r.alphaBeta, 6, 4), 7) + SpaceString(3);
  // These branches fill the same five columns: hr/d, ζr, hr/b, c/d(b/a) and β(ɑβ). The combined
  // and split methods put their depth ratio under hr/d whatever the section and leave the last
  // three as dashes; ζs of the split method has no column. In the empirical method a rectangle
  // moves its ratio to hr/b, and a circle has no shape ratio to show.
  if (r.method != Method::Empirical) {
    row += ratio + left(F(r.zetaRAdjusted, 5, 4), 7) + SpaceString(3) + dash() + dash() + dash();
  } else if (r.section == Section::Circle) {
    row += ratio + dash() + dash() + dash() + ab;
  } else if (r.section == Section::Ellipse) {
    row += ratio + dash() + dash() + shape + ab;
  } else {
    row += dash() + dash() + ratio + shape + ab;
  }
  row += tableForce(r.qrk, mode, 2);
  // The safety factor is cut to a whole number here, so a fractional K would lose its decimals in
  // this column.
  row += centre(QString::number(int(r.k)), 8) + SpaceString(2);
  row += tableForce(r.ra, mode, 2);
  row += tableForce(r.qgn, mode, 2);
  row += left(t.grade, 6) + four;
  row += left(F(r.psiC, 3, 2), 6) + four;
  row += tableForce(r.rc, mode, 2);
  row += tableForce(r.nk, mode, 2);
  // The tail is 1 instead of 2 because the ratio cell that follows needs one column for its
  // percent sign.
  row += tableForce(r.n, mode, 1);
  const bool fine = int(mode) <= 1;
  // The decimals follow the precision mode, unlike the shares in the text page, which have two.
  // Without a ratio the cell holds a dash and no percent sign.
  const QString pct = r.ratio ? F(*r.ratio * 100, 10, ModeDecimals(mode)) : QStringLiteral("-");
  row += left(pct, fine ? 8 : 7) + (r.ratio ? QStringLiteral("%") : QString()) + SpaceString(fine ? 1 : 2);
  return row;
}

// The title is 128 + 24 + 128 = 280 columns, equal to the dashed rules. The two heading lines are
// spaced by hand to the cell widths of tableRow, so neither can be changed alone.
QStringList tableHeader() {
  const QString dashes = QString(280, QLatin1Char('-'));
  return {QString(128, QLatin1Char('=')) + QStringLiteral(" 嵌岩桩竖向承载力计算书 ") + QString(128, QLatin1Char('=')),
          dashes,
          QStringLiteral(" 基    桩  桩身截面  桩身直径  椭圆直段  矩形长边  矩形短边  桩身面积  嵌岩深度  单轴强度  极限强度  完整程度  成    桩  承 载 力  深 径 比  综合系数  深 宽 比  截面比值  修正系数  嵌岩阻力  安全系数  桩承载力  下拉荷载  桩混凝土  工艺系数  桩身强度  标准荷载  设计荷载  限值比值 "),
          QStringLiteral(" 编    号  类    型    d(mm)     c(mm)     a(mm)     b(mm)    Ap(m^2)   hr(mm)   frk(MPa)  fuk(MPa)  (或指数)  工    艺  计算方法    hr/d      ζr       hr/b    c/d(b/a)   β(ɑβ)   Qrk(kN)      K      Ra(kN)    Qgn(kN)  强度等级    ψc      Rc(kN)   限值[Nk]  限值 [N]  [Nk]/[N] "),
          dashes};
}

QStringList tableFooter() {
  return {QString(280, QLatin1Char('-')), QStringLiteral(" 注: 采用《建筑桩基础技术标准》(DBJ50/T-200-2024)公式计算"),
          QString(280, QLatin1Char('='))};
}

// Copies a report table of the engine into the book with an indent of 6. The first two lines are
// left out; the second is the integrity line, which section4 has already printed in its own form.
// A memo of two lines or fewer adds nothing.
void copyMemo(QStringList& out, const QStringList& memo) {
  for (int i = 2; i < memo.size(); ++i) out << SpaceString(6) + memo[i];
}

// A layer row of the text page: number and name, then (column, width, tail) cells.
struct Cell {
  // Index into the cell list of the layer, where 0 is the layer number and 1 the name; layerRow
  // prints those two itself.
  int column;
  int width;
  // Blanks and the bar that close the cell. Width plus blanks must equal the column in the
  // separator: 9 + 3 or 10 + 2 for a 12-column one. It is read as Latin-1, so it must stay plain
  // ASCII.
  const char* tail;
  bool centred = false;
};
// Cells are fetched with value(), which returns an empty text for an index out of range. An empty
// list, as the cell functions return when a table is absent, therefore gives a blank row with its
// bars in place and not an illegal access.
QString layerRow(const QStringList& cells, const std::vector<Cell>& more) {
  QString row = SpaceString(6) + left(cells.value(0), 5) + QStringLiteral("   |") + centre(cells.value(1), 12) +
                QStringLiteral("|");
  for (const Cell& c : more) {
    const QString text = cells.value(c.column);
    row += (c.centred ? centre(text, c.width) : left(text, c.width)) + QLatin1String(c.tail);
  }
  return row;
}

// 2.7: the interpolations beyond the standard that this pile really used.
void researchSection(QStringList& out, const SocketedPileResult& r) {
  // Reads the options that the run carried out, not the ones that were ticked, so an option that
  // had no effect on this pile is not reported.
  const ResearchFlags& a = r.researchApplied;
  QStringList lines;
  const QString zetaKv = QStringLiteral("      较破碎岩是否采用岩体完整性指数插值确定承载力系数:");
  const QString softFrk = QStringLiteral("      较软岩是否采用岩石单轴抗压强度插值确定承载力系数:");
  switch (r.method) {
    case Method::Combined:
      if (a.zetaKv) lines << zetaKv;
      break;
    case Method::Split:
      // With both options in use the first line names Kv, to set it apart from the frk line below
      // it. With one option the shorter wording is kept.
      if (a.zetaKv && a.zetaSFrk) lines << QStringLiteral("      较破碎岩是否采用岩体完整性指数Kv插值确定承载力系数:") << softFrk;
      else if (a.zetaKv) lines << zetaKv;
      else if (a.zetaSFrk) lines << softFrk;
      break;
    case Method::Empirical:
      // The ɑ-Kv and β-frk lines need the frk mode, since a run by fuk uses neither ɑ nor frk. The
      // β-Kv line applies to both modes.
      if (r.rock == RockMode::Frk && a.alphaKv) lines << QStringLiteral("      是否采用岩体完整性指数插值确定桩端地基承载力提高系数:");
      if (a.betaKv) lines << QStringLiteral("      是否采用岩体完整性指数插值确定桩端地基承载力修正系数:");
      if (r.rock == RockMode::Frk && a.betaFrk) lines << QStringLiteral("      较软岩是否采用岩石单轴抗压强度插值确定承载力修正系数:");
      break;
  }
  // Without an interpolation the heading 2.7 is dropped too, and section 2 ends with 2.6.
  if (lines.isEmpty()) return;
  out << right(QStringLiteral("  2.7 超规选项"), 62) + SpaceString(11);
  for (const QString& l : lines) out << line(l, QStringLiteral("是"), {}, 62, 11);
}

// Lists the input. Sizes, depth and grade come as texts from BookTexts and are not formatted
// again; section4 prints the computed values in metres.
void section2(QStringList& out, const SocketedPileInput& in, const SocketedPileResult& r, const BookTexts& t) {
  out << QStringLiteral("2.输入数据") << QStringLiteral("  2.1 基桩参数");
  const QString mm = QStringLiteral(" mm");
  switch (r.section) {
    case Section::Circle:
      out << line(QStringLiteral("      桩身截面类型:"), QStringLiteral("圆桩"))
          << line(QStringLiteral("      桩身直径d:"), t.d, mm);
      break;
    case Section::Ellipse:
      out << line(QStringLiteral("      桩身截面类型:"), QStringLiteral("椭圆桩"))
          << line(QStringLiteral("      桩身直径d:"), t.d, mm) << line(QStringLiteral("      椭圆直段长度c:"), t.c, mm);
      break;
    case Section::Rectangle:
      // Equal sides are still listed here as a rectangle with a and b. The name 方桩 appears from
      // section4 on, where r.square decides.
      out << line(QStringLiteral("      桩身截面类型:"), QStringLiteral("矩形桩"))
          << line(QStringLiteral("      矩形长边尺寸a:"), t.d, mm) << line(QStringLiteral("      矩形短边尺寸b:"), t.c, mm);
      break;
  }
  // A depth given as a multiple, such as 2.0d, carries no unit; a depth in length gets mm.
  out << line(QStringLiteral("      桩身嵌岩深度hr:"), t.hr, r.depthMultiple ? QString() : mm)
      << line(QStringLiteral("      桩身混凝土强度等级:"), t.grade);
  out << QStringLiteral("  2.2 基岩参数");
  if (r.rock == RockMode::Frk) {
    out << line(QStringLiteral("      岩石单轴抗压强度标准值frk:"), F(in.frk, 6, 2), QStringLiteral(" MPa"));
    if (byKv(r)) {
      // The typed text of Kv is preferred. It is empty when the index was handed over as a number,
      // as a sweep does, and then the shortest text of the value stands in.
      out << line(QStringLiteral("      岩石完整性指数Kv:"), in.kvText.isEmpty() ? ShortestNumberText(r.kv) : in.kvText);
    } else {
      out << line(QStringLiteral("      岩体完整程度:"), r.integrity);
    }
    if (in.etaTicked) out << line(QStringLiteral("      地基条件系数η:"), t.eta);
  } else {
    out << line(QStringLiteral("      桩端地基极限承载力标准值fuk:"), F(in.fuk, 6, 2), QStringLiteral(" MPa"))
        << line(QStringLiteral("      岩石坚硬程度属性:"), r.hardness);
  }
  out << QStringLiteral("  2.3 工艺参数") << line(QStringLiteral("      基桩成桩工艺:"), in.craft, {}, 42, 31);
  // The factor belongs to ζr and ζs, so it is listed when the method uses them and the craft takes
  // a factor. The empirical method has neither coefficient.
  const bool factor = r.method != Method::Empirical && CraftTakesZetaFactor(in.craft);
  if (factor) out << line(QStringLiteral("      嵌岩段侧阻和端阻综合系数的调整系数:"), t.zetaFactor);
  out << line(QStringLiteral("      基桩成桩工艺系数ψc:"), t.psiC);
  out << line(QStringLiteral("  2.4 单桩承载力计算方法:"), methodName(r.method) + QStringLiteral("法"));
  if (in.downdrag) {
    // The load and the levels are cells in text form that are read here again. A cell that yields
    // no value is printed as 0, so the line keeps its place.
    const DowndragInput& dd = *in.downdrag;
    out << QStringLiteral("  2.5 桩侧土体负摩阻力参数")
        << line(QStringLiteral("      地面大面积荷载p:"), F(ReadLayerCell(dd.p).value_or(0), 10, 2), QStringLiteral(" kN/m2"))
        << line(QStringLiteral("      地面标高Eg:"), F(ReadLayerCell(dd.eg).value_or(0), 10, 3), QStringLiteral(" m"))
        << line(QStringLiteral("      桩顶标高Ep:"), F(ReadLayerCell(dd.ep).value_or(0), 10, 3), QStringLiteral(" m"))
        << line(QStringLiteral("      考虑负摩阻力土层数m:"), QString::number(dd.layers.size()));
    const QString rule = QStringLiteral("      -------------------------------------------------------------------------");
    // Laid out from its widest text (a name or a level typed long).
    out << layout::LayOutRuledTable({rule, QStringLiteral("        土层  |  负摩阻力  |  层底标高  |  有效重度  |  负摩阻力  |  土层侧阻  "),
                             QStringLiteral("        序号  |  土层名称  |    Ei(m)   | γi'(kN/m3)|  系数ξni  |  qsik(kPa) ")},
                            QStringLiteral("      --------|------------|------------|------------|------------|------------"),
                            int(dd.layers.size()),
                            [&](int i) {
                              // The indices pick Ei, γi', ξni and qsik in the order of the two
                              // heading lines above. The computed stresses and loads of the same
                              // cell list follow in section4.
                              return layerRow(DowndragLayerCells(in, r, i),
                                              {{2, 10, "  |"}, {3, 9, "   |"}, {4, 8, "    |"}, {5, 9, "   "}});
                            },
                            {rule});
  } else {
    out << QStringLiteral("  2.5 桩侧土负摩阻力不考虑。");
  }
  if (in.side) {
    out << QStringLiteral("  2.6 桩侧土体侧阻力参数")
        << line(QStringLiteral("      考虑侧阻力土层数n:"), QString::number(in.side->layers.size()));
    const QString rule = QStringLiteral("      -----------------------------------------------");
    out << layout::LayOutRuledTable({rule, QStringLiteral("        土层  |  正摩阻力  |  土层厚度  |  土层侧阻  "),
                             QStringLiteral("        序号  |  土层名称  |    li(m)   |  qsik(kPa) ")},
                            QStringLiteral("      --------|------------|------------|------------"),
                            int(in.side->layers.size()),
                            [&](int i) { return layerRow(SideLayerCells(in, r, i), {{2, 9, "   |"}, {3, 9, "   "}}); },
                            {rule});
  } else {
    out << QStringLiteral("  2.6 桩侧土体侧阻力不考虑。");
  }
  researchSection(out, r);
}

// Prints the formulas that fit this run, so its branches must follow the same choice of rock mode,
// method and section as the calculation. The clause numbers are part of the strings.
void section3(QStringList& out, const SocketedPileInput& in, const SocketedPileResult& r) {
  out << QStringLiteral("3.采用标准及公式")
      << QStringLiteral("  3.1 采用标准:         《建筑桩基础技术标准》(DBJ50/T-200-2024) ")
      << QStringLiteral("  3.2 计算公式: ")
      << QStringLiteral("                          Ra=Quk/K                         (4.2.2)  ")
      << QStringLiteral("                          Quk=Qsk+Qrk                      (4.3.12) ")
      << QStringLiteral("                          Qsk=μ∑qsik.li                  (4.3.6)  ");
  if (r.rock == RockMode::Frk) {
    if (r.method == Method::Split) {
      out << QStringLiteral("                          Qrk=Qck+Qrp                               ")
          << QStringLiteral("                          Qrk=ζr.frk.Ap                   (4.3.14) ")
          << QStringLiteral("                          Qck=ζs.frk.μ.hr                (4.4.11-1) ");
    } else {
      out << (r.method == Method::Combined ? QStringLiteral("                          Qrk=ζr.frk.Ap                   (4.3.14) ")
                                           : QStringLiteral("                          Qrk=ɑβ.frk.Ap                   (4.3.15) "));
    }
  } else if (r.section == Section::Circle) {
    out << QStringLiteral("                          Qrk=β.fuk.Ap                    (4.3.16) ");
  } else {
    out << QStringLiteral("                          Qrk=Qck+Qrp                               ")
        << QStringLiteral("                          Qrk=β.fuk.Ap                    (4.3.16) ")
        << QStringLiteral("                          Qck=(β/ε-1).fuk.Ap             (4.4.11-2) ");
  }
  out << QStringLiteral("                          Nk≤Ra                           (4.4.2-1)");
  if (in.downdrag) {
    // The summation limits n and i=1, and further down i-1 and e=1, are lines of their own above
    // and below the ∑ they belong to. Their blanks place them over the sign, so these lines must
    // stay together and in this order.
    out << QStringLiteral("                          Qgn+Nk≤ΨRa                     (4.4.2-2)")
        << QStringLiteral("                                n                                   ")
        << QStringLiteral("                          Qgn=μ∑qsin.li                  (4.4.3-2)")
        << QStringLiteral("                                i=1                                 ")
        << QStringLiteral("                          qsin=ξni.σi'                   (4.4.3-1)")
        << QStringLiteral("                          σi'=p+σri'                              ")
        << QStringLiteral("                                i-1                                 ")
        << QStringLiteral("                          σri'=∑γe.△ze+(1/2)γi.△zi            ")
        << QStringLiteral("                                e=1                                 ");
  }
  out << QStringLiteral("                          1.3Qgn+γ0.N≤ψc.fc.A           (4.4.5-2)");
}

QString shortText(double v) { return ShortestNumberText(v); }

// Walks through the calculation with its intermediate values. Sizes are held in mm and printed in
// metres: lengths are divided by 1000 and the area by 1e6, so a diameter of 1200 prints as 1.20.
// The figures come from the result, so the workings written into the labels only illustrate them.
void section4(QStringList& out, const SocketedPileInput& in, const SocketedPileResult& r) {
  const QString m = QStringLiteral(" m"), kN = QStringLiteral(" kN");
  out << QStringLiteral("4.承载力计算");
  const QString ap = F(r.ap / 1e6, 6, 2), mu = F(r.u / 1000, 6, 2);
  const QString area = QStringLiteral(" m2");
  switch (r.section) {
    case Section::Circle:
      out << line(QStringLiteral("  4.1 桩身截面类型:"), QStringLiteral("圆桩"))
          << line(QStringLiteral("      桩身直径d:"), F(r.d / 1000, 6, 2), m)
          << line(QStringLiteral("      桩身截面面积Ap(A)(=πd*d/4):"), ap, area)
          << line(QStringLiteral("      桩身截面周长μ(=πd):"), mu, m);
      break;
    case Section::Ellipse:
      out << line(QStringLiteral("  4.1 桩身截面类型:"), QStringLiteral("椭圆桩"))
          << line(QStringLiteral("      桩身直径d:"), F(r.d / 1000, 6, 2), m)
          << line(QStringLiteral("      椭圆直段长度c:"), F(r.c / 1000, 6, 2), m)
          << line(QStringLiteral("      桩身截面面积Ap(A)(=πd*d/4+c*d):"), ap, area)
          << line(QStringLiteral("      桩身截面周长μ(=πd+2c):"), mu, m);
      break;
    case Section::Rectangle:
      // A square gets one side line and the short forms a*a and 4a; another rectangle keeps a*b
      // and 2(a+b). For a square r.d alone stands for both sides.
      if (!r.square) {
        out << line(QStringLiteral("  4.1 桩身截面类型:"), QStringLiteral("矩形桩"))
            << line(QStringLiteral("      矩形长边尺寸a:"), F(r.d / 1000, 6, 2), m)
            << line(QStringLiteral("      矩形短边尺寸b:"), F(r.c / 1000, 6, 2), m)
            << line(QStringLiteral("      桩身截面面积Ap(A)(=a*b):"), ap, area)
            << line(QStringLiteral("      桩身截面周长μ(=2(a+b)):"), mu, m);
      } else {
        out << line(QStringLiteral("  4.1 桩身截面类型:"), QStringLiteral("方桩"))
            << line(QStringLiteral("      方桩边长a(=b):"), F(r.d / 1000, 6, 2), m)
            << line(QStringLiteral("      桩身截面面积Ap(A)(=a*a):"), ap, area)
            << line(QStringLiteral("      桩身截面周长μ(=4a):"), mu, m);
      }
      break;
  }
  if (r.rock == RockMode::Frk) {
    const QString frk = F(in.frk, 6, 2);
    out << line(QStringLiteral("  4.2 岩石单轴抗压强度标准值frk:"), frk, QStringLiteral(" MPa"));
    QString interval;
    // The upper limit belongs to the lower band: 15 falls in (5,15] and 15.5 in (15,30]. The
    // interval is chosen here but the class word comes from the engine, so these limits must agree
    // with the ones the engine uses or the line would contradict itself.
    if (in.frk <= 5) {
      interval = QStringLiteral("MPa∈(0,5]MPa):");
    } else if (in.frk <= 15) {
      interval = QStringLiteral("MPa∈(5,15]MPa):");
    } else if (in.frk <= 30) {
      interval = QStringLiteral("MPa∈(15,30]MPa):");
    } else if (in.frk <= 60) {
      interval = QStringLiteral("MPa∈(30,60]MPa):");
    } else {
      interval = QStringLiteral("MPa∈(60,∞)MPa):");
    }
    out << line(QStringLiteral("      岩石坚硬程度(frk=") + frk + interval, r.rockClass);
    // The soft or hard attribute is shown for the empirical method, with 30 MPa still counted as
    // soft. As above, the word itself comes from the result and the label shows just the side of
    // the limit.
    if (r.method == Method::Empirical) {
      const bool soft = in.frk <= 30;
      out << line(QStringLiteral("      岩石坚硬程度属性(frk=") + frk +
                      (soft ? QStringLiteral("MPa≤30MPa):") : QStringLiteral("MPa>30MPa):")),
                  r.hardness);
    }
  } else {
    out << line(QStringLiteral("  4.2 桩端地基极限承载力标准值fuk:"), F(in.fuk, 6, 2), QStringLiteral(" MPa"))
        << line(QStringLiteral("      岩石坚硬程度属性:"), r.hardness);
  }
  if (byKv(r)) {
    static const char16_t* const kBands[3] = {u"∈(0.75,1.00]):", u"∈(0.55,0.75]):", u"∈(0.35,0.55]):"};
    // The enum value less one is the index of the band. A Kv of 0.60 classed KvFairlyIntact (2)
    // gives index 1 and the text (0.55,0.75]. ByName would give -1, which the byKv test above
    // keeps out, and the bands must stay in enum order.
    const int band = int(r.integrityCode) - 1;
    out << line(QStringLiteral("      岩体完整程度(岩石完整性指数Kv=") + F(r.kv, 10, 2) + QString::fromUtf16(kBands[band]),
                integrityClass(r));
  } else {
    out << line(QStringLiteral("      岩体完整程度:"), r.integrity);
  }
  const bool rect = r.section == Section::Rectangle;
  const QString ratioWord = rect ? QStringLiteral("深宽比hr/b:") : QStringLiteral("深径比hr/d:");
  out << line(QStringLiteral("  4.3 嵌岩") + ratioWord, F(r.depthRatio, 6, 2));
  // The line above shows the real ratio of the pile. When the calculation worked with a bound
  // instead, the adopted ratio is added so that the coefficients below can be followed.
  if (r.boundAdopted) {
    out << line(rect ? QStringLiteral("      计算承载力采用的嵌岩深宽比:  ") : QStringLiteral("      计算承载力采用的嵌岩深径比:  "),
                F(r.adoptedDepthRatio, 6, 2));
  }
  if (r.method != Method::Empirical) {
    // betaLines has two meanings: the ζr look-up for the combined and split methods, and the β
    // look-up for the empirical one. Likewise alphaLines holds ζs for the split method and ɑ for
    // the empirical one.
    copyMemo(out, r.betaLines);
    if (CraftTakesZetaFactor(in.craft)) {
      out << line(QStringLiteral("      嵌岩段侧阻和端阻综合系数的调整系数:"), F(r.zetaFactor, 6, 2))
          << line(QStringLiteral("      嵌岩段侧阻和端阻综合系数ζr(=") + F(r.zetaFactor, 6, 2) + QLatin1Char('*') +
                      F(r.zetaR, 6, 4) + QStringLiteral("):"),
                  F(r.zetaRAdjusted, 5, 4));
    } else {
      out << line(QStringLiteral("      嵌岩段侧阻和端阻综合系数ζr:"), F(r.zetaR, 5, 4));
    }
    out << line(QStringLiteral("      嵌岩段总极限阻力标准值Qrk(=ζr.frk.Ap):"), F(r.qrk, 10, 2), kN);
    if (r.method == Method::Split) {
      copyMemo(out, r.alphaLines);
      if (CraftTakesZetaFactor(in.craft)) {
        out << line(QStringLiteral("      嵌岩段侧阻力系数的调整系数:"), F(r.zetaFactor, 6, 2))
            << line(QStringLiteral("      嵌岩段侧阻力系数ζs(=") + F(r.zetaFactor, 6, 2) + QLatin1Char('*') +
                        F(r.zetaS, 6, 4) + QStringLiteral("):"),
                    F(r.zetaSAdjusted, 5, 4));
      } else {
        out << line(QStringLiteral("      嵌岩段侧阻力系数ζs:"), F(r.zetaS, 5, 4));
      }
      // Qrs depends on the depth itself and not just on the ratio, so when a bound was adopted the
      // depth that went into it is shown as well, in metres.
      if (r.boundAdopted) {
        out << line(QStringLiteral("      计算承载力采用的嵌岩深度hr:  "), F(r.adoptedDepth / 1000, 6, 3), m);
      }
      // The side part comes first and the tip part is the rest of Qrk, so the two shares add up to
      // 100% apart from rounding. Both turn into a dash when Qrk is 0.
      out << line(QStringLiteral("      嵌岩段总极限侧阻力标准值Qrs(Qck)(=ζs.frk.μ.hr):"), F(r.qrs, 10, 2), kN, 62, 11)
          << line(QStringLiteral("      嵌岩段总极限侧阻力占比(Qrs/Qrk):"), percent(r.qrs, r.qrk))
          << line(QStringLiteral("      嵌岩段总极限端阻力标准值Qrp(=Qrk-Qrs):"), F(r.qrp, 10, 2), kN)
          << line(QStringLiteral("      嵌岩段总极限端阻力占比(Qrp/Qrk):"), percent(r.qrp, r.qrk));
    }
  } else {
    if (r.section == Section::Ellipse) {
      // The quotient is written with both sizes in mm. A straight length of 1200 on a diameter of
      // 1500 reads 1200/1500 and gives 0.80. For a rectangle r.c is the short side, as the result
      // holds the sides after their exchange.
      out << line(QStringLiteral("      椭圆桩直段长度与桩径比c/d(=") + shortText(r.c) + QLatin1Char('/') + shortText(r.d) +
                      QStringLiteral("):"),
                  F(r.shapeRatio, 6, 2), {}, 62, 11);
    } else if (rect) {
      out << line(QStringLiteral("      矩形桩短边与长边比b/a(=") + shortText(r.c) + QLatin1Char('/') + shortText(r.d) +
                      QStringLiteral("):"),
                  F(r.shapeRatio, 6, 2), {}, 62, 11);
    }
    if (r.rock == RockMode::Frk) {
      copyMemo(out, r.alphaLines);
      // With η ticked, ɑ is the larger of ɑmin and η, and both candidates are printed before it:
      // 1.2000 and 1.3000 give 1.3000. Otherwise ɑ stands alone.
      if (r.etaTicked) {
        out << line(QStringLiteral("      桩端承载力提高系数最小值ɑmin:"), F(r.alphaMin, 5, 4), {}, 59, 15)
            << line(QStringLiteral("      地质勘察报告提供的地基条件系数η:"), F(r.eta, 5, 4))
            << line(QStringLiteral("      桩端地基承载力提高系数ɑ(=Max(ɑmin,η)):"), F(r.alpha, 5, 4), {}, 60, 15);
      } else {
        out << line(QStringLiteral("      桩端地基承载力提高系数ɑ:"), F(r.alpha, 5, 4), {}, 59, 15);
      }
      // The ɑ tables come before the β tables because the product ɑβ below uses both. The split
      // method prints the two lists the other way round.
      copyMemo(out, r.betaLines);
      out << line(QStringLiteral("      考虑嵌固力影响后承载力修正系数β:"), F(r.beta, 5, 4), {}, 62, 11)
          << line(QStringLiteral("      考虑提高系数后的承载力修正系数ɑβ(") + F(r.alpha, 6, 4) + QLatin1Char('*') +
                      F(r.beta, 6, 4) + QStringLiteral("):"),
                  F(r.alphaBeta, 5, 4), {}, 63, 11)
          << line(QStringLiteral("      嵌岩段总极限阻力标准值Qrk(=ɑβ.frk.Ap):"), F(r.qrk, 10, 2), kN, 62, 12);
    } else {
      copyMemo(out, r.betaLines);
      out << line(QStringLiteral("      考虑嵌固力影响后的承载力修正系数β:"), F(r.beta, 5, 4))
          << line(QStringLiteral("      嵌岩段总极限阻力标准值Qrk(=β.fuk.Ap):"), F(r.qrk, 10, 2), kN);
      if (r.hasQck) {
        const QString ratio = rect ? QStringLiteral("hr/b") : QStringLiteral("hr/d");
        QString label;
        // The order of the tests matters. Fractured rock is named first whatever its depth ratio,
        // and integrityClass lets an interpolated class count as fractured too. Then a ratio below
        // 1 is named without the hardness, and from exactly 1 upwards the hardness is part of the
        // case.
        if (integrityClass(r) == QStringLiteral("较破碎")) {
          label = QStringLiteral("      嵌岩段侧阻力计算调整系数ε(较破碎岩石持力层):");
        } else if (r.depthRatio < 1) {
          label = QStringLiteral("      嵌岩段侧阻力计算调整系数ε(") + r.integrity + QStringLiteral("岩石持力层,") + ratio +
                  QStringLiteral("<1):");
        } else {
          label = QStringLiteral("      嵌岩段侧阻力计算调整系数ε(") + r.integrity + r.hardness + QLatin1Char(',') + ratio +
                  QStringLiteral("≥1):");
        }
        // The side coefficient is what β exceeds ε by, in proportion: β 1.5000 with ε 1.2 gives
        // 1.5/1.2-1 = 0.2500. Multiplied by fuk and Ap this is the side part, and the lines below
        // show the remainder as tip resistance.
        out << line(label, F(r.epsilon, 5, 1), {}, 62, 11)
            << line(QStringLiteral("      嵌岩段极限侧阻力系数βs(=β/ε-1=") + F(r.beta, 5, 4) + QLatin1Char('/') +
                        F(r.epsilon, 5, 1) + QStringLiteral("-1):"),
                    F(r.betaS, 5, 4), {}, 62, 11)
            << line(QStringLiteral("      嵌岩段总极限侧阻力标准值Qrs(Qck)(=βs.fuk.Ap):"), F(r.qck, 10, 2), kN, 62, 11)
            << line(QStringLiteral("      嵌岩段总极限侧阻力占比(Qrs/Qrk):"), percent(r.qck, r.qrk))
            << line(QStringLiteral("      嵌岩段总极限端阻力标准值Qrp(=Qrk-Qrs):"), F(r.qrkLessQck, 10, 2), kN)
            << line(QStringLiteral("      嵌岩段总极限端阻力占比(Qrp/Qrk):"), percent(r.qrkLessQck, r.qrk));
      }
    }
  }
  // 4.4 soil side resistance.
  if (in.side) {
    const QString rule = QStringLiteral("      ============================================================");
    const QString sep = QStringLiteral("      --------|------------|------------|------------|------------");
    // Each table laid out from its widest text, closed by its own rule.
    const int n = int(in.side->layers.size());
    // The cells of a layer are spread over two tables to keep the page narrow, and both repeat the
    // number and the name. The second has no opening rule, since the closing rule of the first
    // serves for it.
    out << QStringLiteral("  4.4 桩侧土侧阻力")
        << layout::LayOutRuledTable({rule, QStringLiteral("        土层  |  正摩阻力  |  土层厚度  |  土层侧阻  |  桩身周长  "),
                             QStringLiteral("        序号  |  土层名称  |    li(m)   |  qsik(kPa) |    μ(m)   ")},
                            sep, n,
                            [&](int i) {
                              return layerRow(SideLayerCells(in, r, i), {{2, 9, "   |"}, {3, 9, "   |"}, {4, 8, "    "}});
                            },
                            {rule})
        << layout::LayOutRuledTable({QStringLiteral("        土层  |  正摩阻力  |  分层侧阻  |  合计侧阻  |  侧阻比例  "),
                             QStringLiteral("        序号  |  土层名称  |  Qsik(kN)  |   ∑Qsik   |  Qsik/Qsk  ")},
                            sep, n,
                            [&](int i) {
                              return layerRow(SideLayerCells(in, r, i), {{5, 9, "   |"}, {6, 9, "   |"}, {7, 9, "   "}});
                            },
                            {rule})
        << line(QStringLiteral("      土的总极限侧阻力标准值Qsk:"), F(r.qsk, 10, 2), kN);
  } else {
    // Without side layers the line still appears with 0, so the sum Quk=Qsk+Qrk in 4.5 can be
    // followed.
    out << line(QStringLiteral("  4.4 土的总极限侧阻力标准值Qsk(不考虑):"), F(0, 10, 2), kN);
  }
  out << line(QStringLiteral("  4.5 桩竖向极限承载力标准值Quk(=Qsk+Qrk):"), F(r.quk, 10, 2), kN);
  // With no soil resistance Quk equals Qrk and the share would say nothing, so it is left out.
  if (r.qsk > 0) out << line(QStringLiteral("      嵌岩段总极限阻力占比(Qrk/Quk):"), percent(r.qrk, r.quk));
  out << line(QStringLiteral("      安全系数K:"), F(r.k, 10, 0))
      << line(QStringLiteral("      单桩竖向承载力特征值Ra(=Quk/K):"), F(r.ra, 10, 2), kN)
      << line(QStringLiteral("  4.6 基桩成桩工艺:"), in.craft, {}, 42, 31)
      << line(QStringLiteral("      基桩成桩工艺系数ψc:"), F(r.psiC, 3, 2))
      << line(QStringLiteral("      桩身混凝土强度设计值fc:"), F(r.fc, 6, 2), QStringLiteral(" MPa"))
      << line(QStringLiteral("      桩身正截面受压承载力设计值Rc(=ψc.fc.A):"), F(r.rc, 10, 2), kN);
  // 4.7 negative skin friction.
  if (in.downdrag) {
    out << QStringLiteral("  4.7 桩侧土负摩阻力");
    const QString rule = QStringLiteral("      =========================================================================");
    const QString sep = QStringLiteral("      --------|------------|------------|------------|------------|------------");
    // Two heading lines and the cells that go under them. The headings are char16_t literals and
    // are converted when the table is laid out.
    struct Table {
      const char16_t* h1;
      const char16_t* h2;
      std::vector<Cell> cells;
    };
    // The numbers are positions in the list from DowndragLayerCells. Some positions are used again
    // out of sequence: ξni (4), qsik (5) and μ (6) return beside the values they belong to.
    // Inserting a cell into that list shifts the later positions, so these tables and the one in
    // section2 would have to follow.
    const Table tables[] = {
        {u"        土层  |  负摩阻力  |  层底标高  |  土层厚度  |  层顶应力  |  自重应力  ",
         u"        序号  |  土层名称  |    Ei(m)   |   △zi(m)  | σisu'(kPa)| σris'(kPa)",
         {{2, 10, "  |"}, {7, 9, "   |"}, {8, 9, "   |"}, {9, 9, "   "}}},
        {u"        土层  |  负摩阻力  |  层底应力  |  平均应力  |  桩侧土厚  |  自重应力  ",
         u"        序号  |  土层名称  | σisd'(kPa)| σisv'(kPa)|    li(m)   | σipu'(kPa)",
         {{10, 9, "   |"}, {11, 9, "   |"}, {12, 9, "   |"}, {13, 9, "   "}}},
        {u"        土层  |  负摩阻力  |  自重应力  |  层底应力  |  平均应力  |  负摩阻力  ",
         u"        序号  |  土层名称  | σrip'(kPa)| σris'(kPa)| σisv'(kPa)|  系数ξni  ",
         {{14, 9, "   |"}, {15, 9, "   |"}, {16, 9, "   |"}, {4, 8, "    "}}},
        {u"        土层  |  负摩阻力  |  顶负摩阻  |  底负摩阻  |  土层侧阻  |  顶计算用  ",
         u"        序号  |  土层名称  |   qsinpu   |   qsinpd   |  qsik(kPa) |   qsinpu   ",
         {{17, 9, "   |"}, {18, 9, "   |"}, {5, 9, "   |"}, {19, 9, "   "}}},
        {u"        土层  |  负摩阻力  |  底计算用  |  应力极值  |  极值初始  |  平均负摩  ",
         u"        序号  |  土层名称  |   qsinpd   |  qsinpmax  |  位置y(m) |  阻qsinpv  ",
         {{20, 9, "   |"}, {21, 9, "   |"}, {22, 9, "   |"}, {23, 9, "   "}}},
        {u"        土层  |  负摩阻力  |  桩身周长  |  下拉荷载  |  合计荷载  |  层荷比例  ",
         u"        序号  |  土层名称  |    μ(m)   |  Qgin(kN)  | ∑Qgin(kN) |  Qgin/Qgn  ",
         {{6, 8, "    |"}, {24, 9, "   |"}, {25, 9, "   |"}, {26, 9, "   "}}},
        {u"        土层  |  负摩阻力  |   计算下拉荷载采用的桩  |        特别说明         ",
         u"        序号  |  土层名称  |   侧土负摩阻力分布图形  |        ( 备注 )         ",
         {{28, 25, "|", true}, {29, 25, "", true}}},
    };
    // Each table laid out from its widest text (a name or a level typed long), closed by its own rule.
    for (int k = 0; k < 7; ++k) {
      QStringList head = {QString::fromUtf16(tables[k].h1), QString::fromUtf16(tables[k].h2)};
      // The opening rule is set before the first table alone; the later ones start under the
      // closing rule of the table before them.
      if (k == 0) head.prepend(rule);
      // The last table holds two text columns of 25, which is two normal columns and the bar
      // between them (12 + 1 + 12), so it needs its own separator but keeps the overall width. The
      // loop bound must match the number of entries in the array.
      out << layout::LayOutRuledTable(
          head,
          k == 6 ? QStringLiteral("      --------|------------|-------------------------|-------------------------") : sep,
          int(in.downdrag->layers.size()), [&](int i) { return layerRow(DowndragLayerCells(in, r, i), tables[k].cells); },
          {rule});
    }
    out << line(QStringLiteral("      桩侧土体引起的下拉荷载Qgn:"), F(r.qgn, 10, 2), kN);
  } else {
    out << line(QStringLiteral("  4.7 桩侧土体引起的下拉荷载Qgn(不考虑):"), F(0, 10, 2), kN);
  }
  // 4.8 and 4.9 load limits.
  if (!in.downdrag) {
    out << line(QStringLiteral("  4.8 满足承载力的单桩竖向荷载标准值限值[Nk](≤Ra):"), F(r.nk, 10, 2), kN);
  } else {
    // Two limits apply with downdrag. With Ra 5000, Ψ 1.2 and Qgn 1500 the second is 1.2*5000-1500
    // = 4500, which is below Ra and governs. The second limit is worked out here, whereas the
    // final [Nk] comes from the result, so both must follow the same formula. The label takes 68
    // columns because the method text stands inside it.
    out << line(QStringLiteral("  4.8 验算负摩阻力的调整系数Ψ(") + r.methodText + QStringLiteral("):"), F(r.psi, 10, 2), {},
                68, 5)
        << line(QStringLiteral("      满足承载力的单桩竖向荷载标准值限值[Nk1](≤Ra):"), F(r.ra, 10, 2), kN)
        << line(QStringLiteral("      满足承载力的单桩竖向荷载标准值限值[Nk2](≤ΨRa-Qgn):"), F(r.psi * r.ra - r.qgn, 10, 2),
                kN)
        << line(QStringLiteral("      单桩竖向荷载标准值限值[Nk](≤Min([Nk1],[Nk2])):"), F(r.nk, 10, 2), kN);
  }
  out << line(QStringLiteral("      单桩竖向荷载标准值限值与承载力特征值之比[Nk]/Ra:"), percent(r.nk, r.ra))
      << line(QStringLiteral("  4.9 结构重要性系数γ0(上部结构已考虑，统一取值1):"), F(1, 10, 2), {}, 57, 15);
  // Without downdrag the term 1.3Qgn vanishes and the limit is Rc. With it, Rc 10000 and Qgn 1000
  // leave 10000-1300 = 8700.
  if (!in.downdrag) {
    out << line(QStringLiteral("      满足桩身强度荷载设计值限值[N](≤ψcfcA-1.3Qgn=Rc):"), F(r.n, 10, 2), kN, 62, 11);
  } else {
    out << line(QStringLiteral("      满足桩身强度荷载设计值限值[N](≤ψcfcA-1.3Qgn=Rc-1.3Qgn):"), F(r.n, 10, 2), kN, 62, 10);
  }
  out << line(QStringLiteral("      单桩竖向荷载设计值限值与桩身强度设计值之比[N]/Rc:"), percent(r.n, r.rc))
      << line(QStringLiteral("      单桩竖向荷载标准值限值与设计值限值之比[Nk]/[N]:"), percent(r.nk, r.n));
}

// Prints the closing summary as three blocks of five columns. Forces follow the precision mode
// here, as on the table page, while section4 gives them with two decimals; the same force may thus
// read differently in the two places.
void section5(QStringList& out, const SocketedPileResult& r, const BookTexts& t, int pile, PrecisionMode mode) {
  const QString rule = QStringLiteral("      ================================================================");
  const QString sep = QStringLiteral("      ------------|------------|------------|------------|------------");
  auto row = [](const QStringList& cells) {
    QStringList c;
    // Five cells of 12 and four bars make 64 columns, the length of the rule above. A text wider
    // than 12 is not provided for in the fixed headings.
    for (const QString& s : cells) c << centre(s, 12);
    return SpaceString(6) + c.join(QLatin1Char('|'));
  };
  const bool rect = r.section == Section::Rectangle;
  out << QStringLiteral("5.基桩主要数据汇总") << rule
      << (rect ? QStringLiteral("        基    桩  |  桩身截面  |  矩形长边  |  矩形短边  |  桩混凝土  ")
               : QStringLiteral("        基    桩  |  桩身截面  |  桩身直径  |  椭圆直段  |  桩混凝土  "))
      << (rect ? QStringLiteral("        编    号  |  类    型  |    a(mm)   |    b(mm)   |  强度等级  ")
               : QStringLiteral("        编    号  |  类    型  |    d(mm)   |    c(mm)   |  强度等级  "))
      << sep
      << row({QStringLiteral("ZH") + QString::number(pile), sectionName(r, false), t.d,
              r.section == Section::Circle ? QStringLiteral("-") : t.c, t.grade});
  const bool frk = r.rock == RockMode::Frk;
  // The strength column changes its heading between frk and fuk, but r.strength holds whichever of
  // the two went into Qrk, so the row itself needs no branch.
  out << rule
      << (frk ? QStringLiteral("        嵌岩深度  |  岩石强度  |  岩体完整  |  桩承载力  |  桩身强度  ")
              : QStringLiteral("        嵌岩深度  |  极限强度  |  岩体完整  |  桩承载力  |  桩身强度  "))
      << (frk ? QStringLiteral("         hr(mm)   |  frk(MPa)  |  程    度  |   Ra(kN)   |   Rc(kN)   ")
              : QStringLiteral("         hr(mm)   |  fuk(MPa)  |  程    度  |   Ra(kN)   |   Rc(kN)   "))
      << sep << row({t.hr, F(r.strength, 6, 2), integrityClass(r), modeText(r.ra, mode), modeText(r.rc, mode)});
  out << rule << QStringLiteral("        标准荷载  |  设计荷载  |  限值比值  |  限值比值  |  限值比值  ")
      << QStringLiteral("        限值[Nk]  |  限值 [N]  |  [Nk]/Ra   |   [N]/Rc   |  [Nk]/[N]  ") << sep
      << row({modeText(r.nk, mode), modeText(r.n, mode), percent(r.nk, r.ra), percent(r.n, r.rc), percent(r.nk, r.n)})
      << rule;
}

}  // namespace

// Gives the texts of one soil layer with the name put in at position 1, so that number, name and
// values have the positions that the tables expect. The list is empty when the input or the
// outcome has no side table. The row is not checked against the layers: it must be at least 0 and
// below their number.
QStringList SideLayerCells(const SocketedPileInput& in, const SocketedPileResult& r, int row) {
  if (!in.side || !r.sideTable) return {};
  SideResistanceInput side = *in.side;
  QStringList cells = SideResistanceRowTexts(side, *r.sideTable, row);
  cells.insert(1, side.layers[row].name);
  return cells;
}

// The counterpart for the downdrag layers. Nothing is inserted here, as the row texts already have
// the name at position 1. Input and outcome must come from the same run, because one row number
// serves both.
QStringList DowndragLayerCells(const SocketedPileInput& in, const SocketedPileResult& r, int row) {
  if (!in.downdrag || !r.downdragTable) return {};
  return DowndragRowTexts(*in.downdrag, *r.downdragTable, row);
}

BookEntry SocketedPileBookEntry(const SocketedPileInput& in, const SocketedPileResult& r, const BookTexts& texts,
                                int pileNumber, PrecisionMode mode, const QString& time) {
  BookEntry e;
  e.tableHeader = tableHeader();
  // The row is built inside the callback so that its pads can be recorded as fields of the table
  // page in tableRowFields. Building the string beforehand would leave just plain padded text.
  e.tableRow = layout::MeasureLine([&] { return tableRow(in, r, texts, pileNumber, mode); }, e.tableRowFields);
  e.tableFooter = tableFooter();
  // In this function t is the output list and the ready-made input texts are called texts; in the
  // section functions t means those texts and the list is called out.
  QStringList& t = e.textBlock;
  t << QStringLiteral("=========================== 嵌岩桩竖向承载力计算书 ============================")
    << line(QStringLiteral("1.基桩编号:"), QStringLiteral("ZH") + QString::number(pileNumber));
  // The sections append to the same list, so these calls must stay in the order of their printed
  // numbers, with the closing line after them.
  section2(t, in, r, texts);
  section3(t, in, r);
  section4(t, in, r);
  section5(t, r, texts, pileNumber, mode);
  t << kBookClosingLine;
  e.time = time;
  return e;
}

}  // namespace korvane::cq2024
