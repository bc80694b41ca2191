/*
 * Lays out finished results as fixed-width text for two outputs, a calculation book entry and a
 * result file of many rows. Jgjt72BookEntry combines the typed texts with the computed figures
 * into a one-row summary table and a long text block that runs from input to verdict. The result
 * file is made of a header, one appended line per row and a footer. Apart from unit changes
 * nothing is calculated here, so the result passed in must come from a completed calculation on
 * the same inputs. Widths are literals in each row and must agree with the headings and rules
 * around them.
 */
#include "calc/building/jgjt72_book.h"

#include "calc/common/layout.h"
#include "calc/common/number_text.h"
#include "calc/common/sweep.h"

namespace korvane::building {

namespace {

using namespace layout;

const QString kDash = QStringLiteral("-");
// Rules for the tables of the text block. The number in each name is the full length with the
// indent: 6 + 39, 10 + 32 and 15 + 22.
const QString kDash45 = QStringLiteral("      ---------------------------------------");
const QString kDash42 = QStringLiteral("          --------------------------------");
const QString kDash37 = QStringLiteral("               ----------------------");

// AppendJgjt72ResultFileLine repeats these spellings, inner spaces included, to choose its size
// columns, so a change has to be made in both places. The two spaces bring the two-character names
// to the width of the three-character ones.
QString kindText(const Jgjt72BookInputs& in, const Jgjt72Result& r) {
  switch (in.section) {
    case 0: return QStringLiteral("圆  桩");
    case 1: return QStringLiteral("椭圆桩");
    default: return r.square ? QStringLiteral("方  桩") : QStringLiteral("矩形桩");
  }
}

QString f(double v, int precision, int decimals) { return FormatFixed(v, precision, decimals); }
// v is already a percentage, so only the sign is added.
QString share(double v, PrecisionMode mode) { return FormatFixed(v, 10, ModeDecimals(mode)) + QLatin1Char('%'); }

}  // namespace

BookEntry Jgjt72BookEntry(const Jgjt72BookInputs& in, const Jgjt72Result& r, int pileNumber, PrecisionMode mode,
                          const QString& time) {
  BookEntry e;
  const QString pn = QStringLiteral("ZH") + QString::number(pileNumber);
  const QString kind = kindText(in, r);
  const bool wide = ModeDecimals(mode) > 0;
  auto v = [&](double x) { return FormatByMode(x, mode, 10); };
  // A mode with decimals gets one more character and one space less. Both forms take ten columns,
  // 8 + 2 or 7 + 3, so whatever follows stays in place; shareCell does the same with 7 + 3 and 6 +
  // 4.
  auto valueCell = [&](double x) { return wide ? left(v(x), 8) + sp(2) : left(v(x), 7) + sp(3); };
  auto shareCell = [&](double x) { return wide ? left(share(x, mode), 7) + sp(3) : left(share(x, mode), 6) + sp(4); };
  auto size = [](const QString& t) { return left(t, 6) + sp(4); };
  auto dash = [] { return centre(kDash, 8) + sp(2); };

  // The title row fills the same 160 columns as the rules when a Chinese character counts as two:
  // 58 + 14 + 88.
  e.tableHeader = {
      rep('=', 58) + QStringLiteral(" 嵌岩桩计算书 ") + rep('=', 88), rep('-', 160),
      QStringLiteral(" 基    桩  桩身截面  桩身直径  椭圆直段  矩形长边  矩形短边  桩身面积  桩身周长  嵌岩深度  极限侧阻  极限侧阻  极限端阻  极限端阻  嵌岩阻力  桩承载力  计算结果 "),
      QStringLiteral(" 编    号  类    型    d(mm)     c(mm)     a(mm)     b(mm)    Ap(m^2)   μr(m)     hr(m)    Qsr(kN)  占百分比   Qpr(kN)  占百分比   Qrk(kN)   Ra(kN)   合规判定 "),
      rep('-', 160)};
  // Each cell a field of the page's table (table_fields.h).
  e.tableRow = layout::MeasureLine([&] {
  QString dims;
  // Every case yields four cells of ten columns, with a dash where the section has no such size.
  // Round shapes use the first two, a rectangle the last two.
  switch (in.section) {
    case 0: dims = size(in.dText) + dash() + dash() + dash(); break;
    case 1: dims = size(in.dText) + size(in.cText) + dash() + dash(); break;
    default: dims = dash() + dash() + size(in.dText) + size(in.cText); break;
  }
  // The widths add up to the 160 of the rules: 21 up to the pile type, 40 of sizes, 30 for area,
  // perimeter and depth, 60 for forces and shares, 9 for the verdict. r holds mm² and mm, so
  // 785398 is divided down to 0.785398 m² and 3141.59 to 3.14159 m before formatting.
  return sp(3) + right(pn, 6) + sp(2) + centre(kind, 8) + sp(2) + dims + left(f(r.ap / 1e6, 6, 2), 6) + sp(4) +
               left(f(r.u / 1000, 6, 2), 6) + sp(4) + left(f(r.sumLr, 6, 2), 6) + sp(4) + valueCell(r.qsr) +
               shareCell(r.sideShare) + valueCell(r.qpr) + shareCell(r.tipShare) + valueCell(r.qu) + valueCell(r.ra) +
               centre(r.verdict(), 8) + sp(1);
  }, e.tableRowFields);
  e.tableFooter = {rep('-', 160), QStringLiteral("注: 采用《高层建筑岩土工程勘察标准》(JGJ/T 72-2017)公式计算"),
                   rep('=', 160)};

  // Built once as a list because the same lines are printed under 2.1 and again under 4.1.
  QStringList sizes;
  const QString dLine = QStringLiteral("      桩身直径d:                   ") + left(in.dText, 10) + QStringLiteral(" mm");
  switch (in.section) {
    case 0: sizes << dLine; break;
    case 1: sizes << dLine << QStringLiteral("      椭圆直段长度c:               ") + left(in.cText, 10) + QStringLiteral(" mm"); break;
    default:
      sizes << QStringLiteral("      矩形长边尺寸a:               ") + left(in.dText, 10) + QStringLiteral(" mm")
            << QStringLiteral("      矩形短边尺寸b:               ") + left(in.cText, 10) + QStringLiteral(" mm");
  }
  // Indexed directly by in.section, so the section must be 0, 1 or 2 here, although the switches
  // above have a default.
  const QStringList sectionLines = {QStringLiteral("桩身截面类型:                      圆桩"),
                                    QStringLiteral("桩身截面类型:                    椭圆桩"),
                                    QStringLiteral("桩身截面类型:                    矩形桩")};
  QStringList& b = e.textBlock;
  b << QStringLiteral("================== 嵌岩桩计算书 ==================") << QStringLiteral("1.基桩编号: ") + pn
    << QStringLiteral("2.输入数据") << QStringLiteral("  2.1 基桩参数") << sp(6) + sectionLines[in.section] << sizes
    << QStringLiteral("  2.2 基岩参数") << QStringLiteral("      嵌岩段岩层数:") + left(in.layerCountText, 26)
    << QStringLiteral("      侧阻端阻取值:") + left(in.modeText, 26);

  const int n = int(in.layerCells.size());
  // Columns of a layer's row as read below: 0 layer, 1 depth, 2 weathering, 3 integrity class, 4
  // integrity index, 5 strength, 6 given tip resistance, 7 given side resistance. The tables print
  // 7 before 6 because their headings put side before tip.
  auto cell = [&](int i, int c) { return in.layerCells[std::size_t(i)].value(c); };
  // Uses the input row's index on r.layers, so r needs an entry for each row; a calculation that
  // failed part way may hold fewer.
  auto band = [&](int i) { return r.layers[std::size_t(i)].band; };
  const bool byStrength = in.basis == InterpolationBasis::Strength;
  const bool byClass = in.basis == InterpolationBasis::WeatheringClass;
  // The branches differ in which inputs the mode relies on: given values for Manual, the lookup
  // key for Automatic, and both for the larger or smaller choice.
  if (in.mode == CoefficientMode::Manual) {
    b << QStringLiteral("      岩层参数:") << kDash42 << QStringLiteral("          岩  嵌岩长度  指定侧阻  指定端阻")
      << QStringLiteral("          层   hri(m)   qsir(kPa) qpr(kPa)") << kDash42;
    for (int i = 0; i < n; ++i) {
      b << sp(10) + left(cell(i, 0), 2) + sp(2) + left(cell(i, 1), 6) + sp(4) + left(cell(i, 7), 8) + sp(2) +
               left(cell(i, 6), 8);
    }
    b << kDash42;
  } else if (in.mode == CoefficientMode::Automatic) {
    if (byStrength) {
      b << QStringLiteral("      自动插值依据:") + left(in.basisText, 26) << QStringLiteral("      岩层参数:") << kDash37
        << QStringLiteral("               岩  嵌岩长度  岩石强度") << QStringLiteral("               层   hri(m)   frk(MPa)")
        << kDash37;
      for (int i = 0; i < n; ++i) {
        b << sp(15) + left(cell(i, 0), 2) + sp(2) + left(cell(i, 1), 6) + sp(4) + left(cell(i, 5), 6) + sp(2);
      }
      b << kDash37;
    } else {
      // The weathering basis text stands on a line of its own, 45 wide, while the strength basis
      // shares its label's line in 26.
      b << QStringLiteral("      自动插值依据:") << left(in.basisText, 45) << QStringLiteral("      岩层参数:") << kDash45
        << QStringLiteral("      岩  嵌岩长度 岩石风化 岩体完整 岩石强度")
        << (byClass ? QStringLiteral("      层   hri(m)  程    度 程    度 frk(MPa)")
                    : QStringLiteral("      层   hri(m)  程    度 性 指 数 frk(MPa)"))
        << kDash45;
      for (int i = 0; i < n; ++i) {
        // On a weathering basis the frk column shows the strength range that came with the lookup,
        // such as (5～15]. The class cell, 8 + 1, and the index cell, 6 + 3, both take nine
        // columns, so one layout serves both bases.
        b << sp(6) + left(cell(i, 0), 2) + sp(2) + left(cell(i, 1), 6) + sp(3) + centre(cell(i, 2), 8) + sp(1) +
                 (byClass ? centre(cell(i, 3), 8) + sp(1) : left(cell(i, 4), 6) + sp(3)) + left(band(i), 7);
      }
      b << kDash45;
    }
  } else if (byStrength) {
    // Key and given values fit side by side here: 4 + 9 + 9 + 9 + 8 makes the 39 columns of the
    // rule.
    b << QStringLiteral("      自动插值依据:") + left(in.basisText, 26) << QStringLiteral("      岩层参数:") << kDash45
      << QStringLiteral("      岩  嵌岩长度 岩石强度 指定侧阻 指定端阻")
      << QStringLiteral("      层   hri(m)  frk(MPa) qsir(kPa)qpr(kPa)") << kDash45;
    for (int i = 0; i < n; ++i) {
      b << sp(6) + left(cell(i, 0), 2) + sp(2) + left(cell(i, 1), 6) + sp(3) + left(cell(i, 5), 6) + sp(3) +
               left(cell(i, 7), 8) + sp(1) + left(cell(i, 6), 8);
    }
    b << kDash45;
  } else {
    // Weathering and integrity take two columns where strength takes one, so the data is split
    // over two tables linked by the layer number: depth and rock condition first, then strength
    // range and given values.
    b << QStringLiteral("      自动插值依据:") << left(in.basisText, 45) << QStringLiteral("      岩层参数:") << kDash42
      << QStringLiteral("          岩  嵌岩长度  岩石风化  岩体完整")
      << (byClass ? QStringLiteral("          层   hri(m)   程    度  程    度")
                  : QStringLiteral("          层   hri(m)   程    度  性 指 数"))
      << kDash42;
    for (int i = 0; i < n; ++i) {
      b << sp(10) + left(cell(i, 0), 2) + sp(2) + left(cell(i, 1), 6) + sp(4) + centre(cell(i, 2), 8) + sp(2) +
               (byClass ? centre(cell(i, 3), 8) : left(cell(i, 4), 6) + sp(2));
    }
    b << kDash42 << QStringLiteral("          岩  岩石强度  指定侧阻  指定端阻")
      << QStringLiteral("          层  frk(MPa)  qsir(kPa) qpr(kPa)") << kDash42;
    for (int i = 0; i < n; ++i) {
      b << sp(10) + left(cell(i, 0), 2) + sp(2) + left(band(i), 7) + sp(2) + left(cell(i, 7), 8) + sp(2) +
               left(cell(i, 6), 8)
        << kDash42;
    }
  }
  // ComputeJgjt72 applies no tip factor in Manual mode, so nothing about it is printed then. In
  // the other modes the residue statement depends on the switch, and the factor itself appears
  // only when it is on.
  if (in.mode != CoefficientMode::Manual) {
    if (in.tipFactorOn) {
      b << QStringLiteral("       是否为残渣厚度小于50mm的钻孔、冲孔灌注") << QStringLiteral("                       桩和无残渣挖孔桩:   是")
        << QStringLiteral("      极限端阻力值调整系数:        ") + left(in.tipFactorText, 10);
    } else {
      b << QStringLiteral("       是否残渣厚度为 50～100mm的钻孔、冲孔灌") << QStringLiteral("                     注桩和无残渣挖孔桩:   是");
    }
  }
  // The type under 2.1 is the one chosen, while 4.1 reports what the sizes made of it: a rectangle
  // with equal sides is 矩形桩 there and 方桩 here.
  b << QStringLiteral("3.采用规范及公式") << QStringLiteral("  3.1 采用规范:") << QStringLiteral("                《高层建筑岩土工程勘察标准》")
    << QStringLiteral("                      (JGJ/T 72-2017)") << QStringLiteral("  3.2 规范公式:")
    << QStringLiteral("                        Ra=Qu/K      (8.3.9)") << QStringLiteral("             n             n                ")
    << QStringLiteral("      Qu=μs.∑qsis.li+μr.∑qsir.hri+qpr.Ap") << QStringLiteral("            i=1           i=1       (8.3.12)")
    << QStringLiteral("4.承载力计算")
    << ((in.section == 2 && r.square) ? QStringLiteral("  4.1 桩身截面类型:                      方桩")
                                      : QStringLiteral("  4.1 ") + sectionLines[in.section])
    << sizes
    << QStringLiteral("      桩身截面面积Ap:              ") + left(f(r.ap / 1e6, 6, 2), 10) + QStringLiteral(" m^2")
    << QStringLiteral("      桩身截面周长μr:             ") + left(f(r.u / 1000, 6, 2), 10) + QStringLiteral(" m")
    << QStringLiteral("  4.2 岩层阻力计算") << kDash45 << QStringLiteral("      岩  嵌岩长度 岩石强度 插值侧阻 插值端阻")
    << QStringLiteral("      层   hri(m)  frk(MPa) qsir(kPa)qpr(kPa)") << kDash45;
  for (int i = 0; i < n; ++i) {
    const LayerResult& l = r.layers[std::size_t(i)];
    QString line = sp(6) + left(cell(i, 0), 2) + sp(2) + left(cell(i, 1), 6) + sp(3);
    // Manual mode makes no lookup and leaves the interpolated fields at 0; dashes keep those zeros
    // from being read as table values.
    if (in.mode == CoefficientMode::Manual) {
      line += centre(kDash, 8) + sp(1) + centre(kDash, 8) + sp(1) + centre(kDash, 8);
    } else {
      // qprInterp already includes the tip factor when it is on: a table value of 9000 with a
      // factor of 1.1 prints as 9900.
      line += (byStrength ? left(cell(i, 5), 6) + sp(3) : left(band(i), 7) + sp(1)) + left(f(l.qsirInterp, 8, 2), 8) +
              sp(1) + left(f(l.qprInterp, 8, 2), 8);
    }
    b << line;
  }
  b << kDash45 << kDash45 << QStringLiteral("      岩  计算侧阻 计算端阻 总 阻 力 端 阻 力")
    << QStringLiteral("      层  qsir(kPa)qpr(kPa)  Qrk(kN)  Qpr(kN)") << kDash45;
  for (int i = 0; i < n; ++i) {
    const LayerResult& l = r.layers[std::size_t(i)];
    // The total and the tip force belong to the whole pile and not to one layer, so they stand in
    // the last row and the rows above show dashes.
    const bool bottom = i == n - 1;
    b << sp(6) + left(cell(i, 0), 2) + sp(2) + left(f(l.qsirUsed, 8, 2), 8) + sp(1) + left(f(l.qprUsed, 8, 2), 8) +
             sp(1) + (bottom ? left(f(r.qu, 8, 2), 8) : centre(kDash, 8)) + sp(1) +
             (bottom ? left(f(r.qpr, 8, 2), 8) : centre(kDash, 8));
  }
  b << kDash45 << kDash45 << QStringLiteral("      岩   ∑Qsir  层侧阻力 侧阻比例 岩石坚硬")
    << QStringLiteral("      层    (kN)   Qsir(kN) Qsir/Qrk 程    度") << kDash45;
  for (int i = 0; i < n; ++i) {
    const LayerResult& l = r.layers[std::size_t(i)];
    // sumQsir accumulates downwards, so its last row equals the Qsr printed under 4.3. The share
    // is the layer's part of the total qu and keeps two decimals whatever the mode.
    b << sp(6) + left(cell(i, 0), 2) + sp(2) + left(f(l.sumQsir, 9, 2), 8) + sp(1) + left(f(l.qsir, 9, 2), 8) + sp(1) +
             left(FormatFixed(l.share, 7, 2) + QLatin1Char('%'), 7) + sp(2) + centre(l.hardness, 8);
  }
  // Two decimals are fixed here, while the closing summary formats through v and follows the mode.
  auto kn = [&](double x) { return left(f(x, 10, 2), 10) + QStringLiteral(" kN"); };
  // 4.4 and 4.6 print the same r.qu, because the soil term in 4.5 is a literal 0.00. The 2.00
  // shown for K is a literal too and has to match the division by 2 in ComputeJgjt72.
  b << kDash45 << QStringLiteral("  4.3 嵌岩段总极限侧阻力Qsr:       ") + kn(r.qsr)
    << QStringLiteral("      嵌岩段总极限端阻力Qpr:       ") + kn(r.qpr)
    << QStringLiteral("  4.4 嵌岩段总极限阻力Qrk:         ") + kn(r.qu)
    << QStringLiteral("      嵌岩段总极限侧阻力占百分比:  ") + left(f(r.sideShare, 10, 2), 9) + QLatin1Char('%')
    << QStringLiteral("      嵌岩段总极限端阻力占百分比:  ") + left(f(r.tipShare, 10, 2), 9) + QLatin1Char('%')
    << QStringLiteral("  4.5 土的总极限侧阻力Qss(不考虑):       0.00 kN")
    << QStringLiteral("  4.6 桩竖向极限承载力Qu:          ") + kn(r.qu)
    << QStringLiteral("      安全系数K:                         2.00")
    << QStringLiteral("      单桩竖向承载力特征值Ra:      ") + kn(r.ra) << QStringLiteral("5.基桩主要数据汇总") << kDash45;
  // Only the headings depend on the section; the row beneath puts dText and cText in the same two
  // cells, read as d and c or as a and b.
  if (in.section == 2) {
    b << QStringLiteral("      基    桩  桩身截面  矩形长边  矩形短边 ") << QStringLiteral("      编    号  类    型    a(mm)     b(mm)  ");
  } else {
    b << QStringLiteral("      基    桩  桩身截面  桩身直径  椭圆直段 ") << QStringLiteral("      编    号  类    型    d(mm)     c(mm)  ");
  }
  b << kDash45
    << sp(8) + right(pn, 6) + sp(2) + centre(kind, 8) + sp(2) + centre(in.dText, 8) + sp(2) + centre(in.cText, 8) + sp(1)
    << kDash45 << QStringLiteral("      嵌岩深度  极限侧阻  极限端阻  嵌岩阻力 ")
    << QStringLiteral("        hr(m)    Qsr(kN)   Qpr(kN)   Qrk(kN) ") << kDash45
    << sp(6) + centre(f(r.sumLr, 6, 2), 8) + sp(2) + centre(v(r.qsr), 8) + sp(2) + centre(v(r.qpr), 8) + sp(2) +
           centre(v(r.qu), 8) + sp(1)
    << kDash45 << QStringLiteral("      桩承载力  极限侧阻  极限端阻  计算结果 ")
    << QStringLiteral("       Ra(kN)   占百分比  占百分比  合规判定 ") << kDash45
    << sp(6) + centre(v(r.ra), 8) + sp(2) + centre(share(r.sideShare, mode), 8) + sp(2) +
           centre(share(r.tipShare, mode), 8) + sp(2) + centre(r.verdict(), 8) + sp(1)
    << kDash45 << rep('=', 50);
  e.time = time;
  return e;
}

// titleWord completes the title row. With four Chinese characters at two columns each, 58 + 1 + 14
// + 8 + 1 + 58 makes the 140 of the rules. The headings must follow the cell widths in
// AppendJgjt72ResultFileLine.
QStringList Jgjt72ResultFileHeader(const QString& titleWord) {
  return {rep('=', 58) + QStringLiteral(" 嵌岩桩优化计算") + titleWord + QStringLiteral(" ") + rep('=', 58), rep('-', 140),
          QStringLiteral(" 基    桩  桩身截面  桩身直径  椭圆直段  矩形长边  矩形短边  嵌岩深度  岩石强度  极限侧阻  极限侧阻  极限端阻  极限端阻  嵌岩阻力  桩承载力 "),
          QStringLiteral(" 编    号  类    型    d(mm)     c(mm)     a(mm)     b(mm)     hr(m)   frk(MPa)   Qsr(kN)  占百分比   Qpr(kN)  占百分比   Qrk(kN)   Ra(kN)  "),
          rep('-', 140)};
}

// The rules repeat the header's 140 columns. The time becomes the closing line here, whereas the
// book entry carries it as a separate field.
QStringList Jgjt72ResultFileFooter(const QString& time) {
  return {rep('-', 140), QStringLiteral(" 注: 采用《高层建筑岩土工程勘察标准》(JGJ/T 72-2017)公式计算"), rep('=', 140),
          ReportTimeLine(time)};
}

// Adds one row to out from cells that are already text, so precision is settled before this point.
// position counts from 0 and is printed one higher: the first row shows 1.
void AppendJgjt72ResultFileLine(QString& out, const Jgjt72FileCells& row, qint64 position, qint64 count) {
  LineBuilder line(out);
  auto dash = [&] { line.centre(kDash, 8, 2); };
  auto size = [&](QStringView t) { line.left(t, 6, 4); };
  line.spaces(1);
  line.pileNumber(position + 1, count, 8);
  line.spaces(2);
  line.centre(row.kind, 8, 2);
  // Fills the same four size cells of ten columns as the book's table row. The two sizes go first
  // for a round shape and last for a rectangle or square, and dashes hold the other places so that
  // the depth column stays aligned.
  if (row.kind == u"圆  桩") {
    size(row.da);
    dash();
    dash();
    dash();
  } else if (row.kind == u"椭圆桩") {
    size(row.da);
    size(row.cb);
    dash();
    dash();
  } else if (row.kind == u"矩形桩" || row.kind == u"方  桩") {
    dash();
    dash();
    size(row.da);
    size(row.cb);
  }
  // Each cell has a width and a gap. The line comes to the header's 140: 21 up to the type, 40 of
  // sizes, seven cells of 10, and 9 for the last, whose gap is 2 instead of 3.
  line.left(row.hr, 6, 4);
  line.left(row.frk, 6, 4);
  line.left(row.qsr, 7, 3);
  line.left(row.sideShare, 6, 4);
  line.left(row.qpr, 7, 3);
  line.left(row.tipShare, 6, 4);
  line.left(row.qrk, 7, 3);
  line.left(row.ra, 7, 2);
}

}  // namespace korvane::building
