/*
 * Lays out one pile's finished calculation as a BookEntry: a table row of 150 columns with its
 * header and footer, and a text block in five numbered sections. Input cells are printed from the
 * texts in GuangdongBookInputs, computed figures from GuangdongResult, so the two have to come
 * from the same run. The strength basis and the coefficient mode decide which input tables appear
 * and which cells turn into dashes. Apart from the side share and the change of units from mm to
 * m, no figure is worked out here.
 */
#include "calc/local_foundation/guangdong_book.h"

#include "calc/common/laid_table.h"
#include "calc/common/layout.h"
#include "calc/common/number_text.h"
#include "calc/common/scaled_product.h"

namespace korvane::local {

using namespace layout;

namespace {

// Stands for a value that does not apply. It is 8 columns wide without a gap, so callers add their
// own spacing to reach the width of the cell it replaces.
QString dash8() { return centre(QStringLiteral("-"), 8); }

// A share by the mode: rounded to its decimals, never cut.
QString shareText(double value, PrecisionMode mode) { return FormatFixed(value, 10, ModeDecimals(mode)); }

}  // namespace

// The row and the block draw on the same locals (pile, kind, sumRria, sideShare, hr), which keeps
// their figures in step. The result must be a successful one: Ra is the divisor of the side share,
// and ComputeGuangdong refuses a result whose Ra shows as zero.
BookEntry GuangdongBookEntry(const GuangdongBookInputs& in, const GuangdongResult& r, int pileNumber,
                             PrecisionMode mode, const QString& time) {
  const bool circle = in.section == PileSection::Circle;
  const bool ellipse = in.section == PileSection::Ellipse;
  const bool rectangle = in.section == PileSection::Rectangle;
  const bool given = in.basis == StrengthBasis::Given;
  // With decimals the force and share cells of the row take one column more for the figure and one
  // less for the gap, so the columns stay in line in both cases.
  const bool decimals = ModeDecimals(mode) > 0;
  const QString pile = QStringLiteral("ZH") + QString::number(pileNumber);
  // The inner spaces bring the two-character names to the width of the three-character ones. A
  // square is still a Rectangle section; the flag changes its name, not its size columns.
  const QString kind = circle    ? QStringLiteral("圆  桩")
                       : ellipse ? QStringLiteral("椭圆桩")
                       : in.square ? QStringLiteral("方  桩")
                                   : QStringLiteral("矩形桩");
  // sumRria runs from the top layer down, so the last layer holds the total of the pile; without
  // layers it is 0.
  const double sumRria = r.layers.empty() ? 0.0 : r.layers.back().sumRria;
  // The divisor comes first: 100 × ΣRria / Ra. With ΣRria 300 and Ra 1200 the share is 25.
  const double sideShare = ProductOver(r.ra, 100, sumRria);
  const QString hr = FormatFixed(r.sumLr, 6, 2);
  const QString mm = QStringLiteral(" mm");
  // byMode serves the table row and the summary in section 5, which follow the user's precision
  // mode. fmt keeps the layer tables at two decimals whatever the mode.
  auto byMode = [mode](double v) { return FormatByMode(v, mode, 10); };
  auto fmt = [](double v, int precision = 8) { return FormatFixed(v, precision, 2); };

  BookEntry e;
  // The title line adds up to the 150 columns of the rules: 58 + 14 + 78, where the title counts
  // two columns for a Chinese character and one for each outer space.
  e.tableHeader = {
      rep('=', 58) + QStringLiteral(" 嵌岩桩计算书 ") + rep('=', 78),
      rep('-', 150),
      QStringLiteral(" 基    桩  桩身截面  桩身直径  椭圆直段  矩形长边  矩形短边  桩身面积  桩身周长  嵌岩深度  桩侧阻力  桩侧阻力  桩端阻力  桩端阻力  桩承载力  计算结果 "),
      QStringLiteral(" 编    号  类    型    d(mm)     c(mm)     a(mm)     b(mm)    Ap(m^2)    μ(m)     hr(m)    Rra(kN)  占百分比   Rpa(kN)  占百分比   Ra(kN)   合规判定 "),
      rep('-', 150),
  };
  // These cells come to 10 columns whichever branch is taken: 6 + 4 for a value, 8 + 2 for a dash,
  // 9 + 1 or 8 + 2 for a force, and 7 + 1 + 2 or 6 + 1 + 3 for a share. A changed width has to be
  // balanced by its gap, or the rest of the row slides away from its titles.
  auto value = [](const QString& s) { return left(s, 6) + sp(4); };
  auto absent = [] { return dash8() + sp(2); };
  auto force = [&](double v) { return decimals ? left(byMode(v), 9) + sp(1) : left(byMode(v), 8) + sp(2); };
  auto share = [&](double v) {
    return decimals ? left(shareText(v, mode), 7) + QStringLiteral("%") + sp(2)
                    : left(shareText(v, mode), 6) + QStringLiteral("%") + sp(3);
  };
  // Each cell a field of the page's table (table_fields.h).
  e.tableRow = layout::MeasureLine([&] {
  // Widths sum to 150: 21 for number and type, 60 for sizes, area and perimeter, 9 for the depth,
  // 40 for forces and shares, 11 for Ra and 9 for the verdict.
  QString row = sp(3) + right(pile, 6) + sp(2) + centre(kind, 8) + sp(2);
  // firstText goes under d or under a, and secondText under c or under b, depending on the
  // section; the columns that do not apply get a dash.
  row += rectangle ? absent() : value(in.firstText);
  row += ellipse ? value(in.secondText) : absent();
  row += rectangle ? value(in.firstText) + value(in.secondText) : absent() + absent();
  // From mm² to m² and from mm to m: a circle of d = 1000 has 785398 mm² and 3141.59 mm, shown as
  // 0.79 and 3.14.
  row += value(FormatFixed(r.ap / 1e6, 6, 2)) + value(FormatFixed(r.u / 1000, 6, 2)) + left(hr, 6) + sp(3);
  row += force(sumRria) + share(sideShare) + force(r.rpa) + share(r.endShare);
  row += decimals ? left(byMode(r.ra), 9) + sp(2) : left(byMode(r.ra), 8) + sp(3);
  row += centre(r.verdict(), 8) + sp(1);
  return row;
  }, e.tableRowFields);
  e.tableFooter = {rep('-', 150), QStringLiteral(" 注: 采用《建筑地基基础设计规范》(DBJ 15-31-2016)公式计算"),
                   rep('=', 150)};

  // Built once because the same size lines are printed twice, under 2.1 and under 4.1.
  QStringList sizes;
  if (rectangle) {
    sizes << QStringLiteral("      矩形长边尺寸a:               ") + left(in.firstText, 10) + mm
          << QStringLiteral("      矩形短边尺寸b:               ") + left(in.secondText, 10) + mm;
  } else {
    sizes << QStringLiteral("      桩身直径d:                   ") + left(in.firstText, 10) + mm;
    if (ellipse) sizes << QStringLiteral("      椭圆直段长度c:               ") + left(in.secondText, 10) + mm;
  }
  // The number in each name is the full width with the indent: 6 + 39, 6 + 32 and 10 + 32. A
  // table's titles and rows have to fit the rule it is given.
  const QString r45 = sp(6) + rep('-', 39);
  const QString r38 = sp(6) + rep('-', 32);
  const QString r42 = sp(10) + rep('-', 32);
  // The row count is taken from the result, while cells is indexed without a check, so in.layers
  // must hold at least as many entries as r.layers.
  const auto& cells = in.layers;
  const int layers = int(r.layers.size());
  auto number = [](int i) { return left(QString::number(i + 1), 2); };

  QStringList& b = e.textBlock;
  b << rep('=', 18) + QStringLiteral(" 嵌岩桩计算书 ") + rep('=', 18) << QStringLiteral("1.基桩编号: ") + pile
    << QStringLiteral("2.输入数据") << QStringLiteral("  2.1 基桩参数")
    << (circle    ? QStringLiteral("      桩身截面类型:                      圆桩")
        : ellipse ? QStringLiteral("      桩身截面类型:                    椭圆桩")
                  : QStringLiteral("      桩身截面类型:                    矩形桩"))
    << sizes << QStringLiteral("  2.2 基岩参数") << QStringLiteral("      嵌岩段岩层数:") + left(in.layerCountText, 26)
    << QStringLiteral("      岩石强度取值:") + left(in.basisText, 26);
  // Three layouts of the input table. Here the resistances come from the result; in the two
  // branches below the strengths and coefficients are the cell texts as they stand in the grid.
  if (given) {
    b << QStringLiteral("      岩层参数:")
      << LayOutTable({r42, QStringLiteral("          岩  嵌岩层厚  指定侧阻  指定端阻"),
                      QStringLiteral("          层   hri(m)   qra(kPa)  qpa(kPa)"), r42},
                     layers, [&](int i) {
                       const GuangdongLayerResult& l = r.layers[std::size_t(i)];
                       return sp(10) + number(i) + sp(2) + left(fmt(l.lr), 6) + sp(4) + left(fmt(l.qra), 8) + sp(2) +
                              left(fmt(l.qpa), 8);
                     }, {r42});
  } else if (in.mode == CoefficientMode::User) {
    b << QStringLiteral("      端阻侧阻系数:") + left(in.modeText, 26) << QStringLiteral("      岩层参数:")
      << LayOutTable({r45, QStringLiteral("      岩  嵌岩层厚 岩石强度 指定端阻 指定侧阻"),
                      QStringLiteral("      层   hri(m)  frk(MPa) 系数 C1  系数 C2 "), r45},
                     layers, [&](int i) {
                       return sp(6) + number(i) + sp(2) + left(cells[i].lr, 6) + sp(3) + left(cells[i].frk, 6) + sp(3) +
                              left(cells[i].c1, 6) + sp(3) + left(cells[i].c2, 6) + sp(2);
                     }, {r45});
  } else {
    // One column serves both integrity inputs; its title and its content switch together on this
    // flag.
    const bool byClass = in.interpolation == InterpolationBasis::IntegrityClass;
    b << QStringLiteral("      端阻侧阻系数:") + left(in.modeText, 26)
      << QStringLiteral("      自动插值依据:") + left(in.interpolationText, 26) << QStringLiteral("      岩层参数:")
      << LayOutTable({r38, QStringLiteral("      岩  嵌岩层厚  岩体完整  岩石强度"),
                      byClass ? QStringLiteral("      层   hri(m)   程    度  frk(MPa)")
                              : QStringLiteral("      层   hri(m)   性 指 数  frk(MPa)"),
                      r38},
                     layers, [&](int i) {
                       // The class and the index fill the same 10 columns, 8 + 2 or 6 + 4. The
                       // index is centred in Automatic mode and left-aligned when the user's
                       // coefficients are compared as well.
                       const QString integrity = byClass ? centre(cells[i].integrityClass, 8) + sp(2)
                                                 : in.mode == CoefficientMode::Automatic
                                                     ? centre(cells[i].kv, 8) + sp(2)
                                                     : left(cells[i].kv, 6) + sp(4);
                       return sp(6) + number(i) + sp(2) + left(cells[i].lr, 6) + sp(4) + integrity +
                              left(cells[i].frk, 6) + sp(2);
                     }, {r38});
    // Larger and Smaller weigh the user's pair against the interpolated one, so the pair typed is
    // listed too. The table starts without a rule of its own, as the one above has just ended with
    // r38.
    if (in.mode != CoefficientMode::Automatic) {
      b << LayOutTable({QStringLiteral("      岩  指定端阻  指定侧阻          "),
                        QStringLiteral("      层  系数 C1   系数 C2           "), r38},
                       layers, [&](int i) {
                         return sp(6) + number(i) + sp(2) + left(cells[i].c1, 6) + sp(4) + left(cells[i].c2, 6) + sp(12);
                       }, {r38});
    }
    // The drilling factor and the soft rock remark belong to this branch because the engine
    // applies these reductions to interpolated coefficients and not to a pair given by the user.
    if (in.drilled) {
      b << QStringLiteral("      基桩为钻冲孔桩：                     是")
        << QStringLiteral("      钻冲孔桩折减系数:        ") + left(in.reductionText, 14);
    } else {
      b << QStringLiteral("      基桩为钻冲孔桩：                     否");
    }
    if (in.softRockExposed) {
      b << QStringLiteral("      软化系数≤0.6的软质岩，施工时无可靠    ")
        << QStringLiteral("                措施缩短桩端基岩暴露时间     ");
    }
  }
  b << QStringLiteral("3.采用规范及公式") << QStringLiteral("  3.1 采用规范:") << QStringLiteral("                《建筑地基基础设计规范》")
    << QStringLiteral("                    (DBJ 15-31-2016)") << QStringLiteral("  3.2 规范公式:")
    << QStringLiteral("          Ra=Rsa+Rra+Rpa        (10.2.4-1)") << QStringLiteral("          Rsa=μ.∑qsia.li      (10.2.4-2)");
  // The formulas follow the strength basis, matching the clause that the result names: 10.2.5 for
  // given resistances, 10.2.4 for frk.
  if (given) {
    b << QStringLiteral("          Rra=μp.hr.qra        (10.2.5-1)") << QStringLiteral("          Rpa=qpa.Ap            (10.2.5-2)");
  } else {
    b << QStringLiteral("          Rra=μp.C2.frs.hr     (10.2.4-3)") << QStringLiteral("          Rpa=C1.frp.Ap         (10.2.4-4)");
  }
  b << QStringLiteral("4.承载力计算")
    << (circle      ? QStringLiteral("  4.1 桩身截面类型:                      圆桩")
        : ellipse   ? QStringLiteral("  4.1 桩身截面类型:                    椭圆桩")
        : in.square ? QStringLiteral("  4.1 桩身截面类型:                      方桩")
                    : QStringLiteral("  4.1 桩身截面类型:                    矩形桩"))
    << sizes
    << QStringLiteral("      桩身截面面积Ap:              ") + left(FormatFixed(r.ap / 1e6, 6, 2), 10) + QStringLiteral(" m^2")
    << QStringLiteral("      桩身截面周长μ:              ") + left(FormatFixed(r.u / 1000, 6, 2), 10) + QStringLiteral(" m")
    << QStringLiteral("  4.2 岩层阻力计算");

  // Layer tables of section 4.2.
  const bool interpolated = !given && in.mode != CoefficientMode::User;
  // The layer tables from here on are printed on both bases; what a basis or mode does not produce
  // is filled with dashes of equal width, here 8 + 1 + 8 against 6 + 3 + 6 + 2.
  b << LayOutTable({r45, QStringLiteral("      岩  嵌岩层厚 岩石强度 插值端阻 插值侧阻"),
                    QStringLiteral("      层   hri(m)  frk(MPa) 系数 C1  系数 C2 "), r45},
                   layers, [&](int i) {
                     const GuangdongLayerResult& l = r.layers[std::size_t(i)];
                     return sp(6) + number(i) + sp(2) + left(cells[i].lr, 6) + sp(3) + left(cells[i].frk, 6) + sp(3) +
                            (interpolated ? left(fmt(l.c1Interpolated), 6) + sp(3) + left(fmt(l.c2Interpolated), 6) + sp(2)
                                          : dash8() + sp(1) + dash8());
                   }, {r45})
    << LayOutTable({r45, QStringLiteral("      岩  计算采用 计算采用 总 阻 力 端 阻 力"),
                    QStringLiteral("      层  系数 C1  系数 C2   Ra(kN)   Rpa(kN)"), r45},
                   layers, [&](int i) {
                     const GuangdongLayerResult& l = r.layers[std::size_t(i)];
                     // Ra and Rpa belong to the pile as a whole and are printed in the row of the
                     // bottom layer, which carries the tip.
                     const bool bottom = i + 1 == layers;
                     return sp(6) + number(i) + sp(2) +
                            (given ? dash8() + sp(1) + dash8() + sp(1)
                                   : left(fmt(l.c1), 6) + sp(3) + left(fmt(l.c2), 6) + sp(3)) +
                            (bottom ? left(fmt(r.ra), 8) : dash8()) + sp(1) + (bottom ? left(fmt(r.rpa), 8) : dash8());
                   }, {r45})
    << LayOutTable({r45, QStringLiteral("      岩   ∑Rsia  层侧阻力 侧阻比例 岩石坚硬"),
                    QStringLiteral("      层    (kN)   Rsia(kN)  Rsia/Ra 程    度"), r45},
                   layers, [&](int i) {
                     const GuangdongLayerResult& l = r.layers[std::size_t(i)];
                     // The percent sign is attached before the text is fitted to 7 columns, so it
                     // stays next to its figure. The hardness class is filled from frk alone,
                     // hence the dash under given values.
                     return sp(6) + number(i) + sp(2) + left(fmt(l.sumRria, 9), 8) + sp(1) + left(fmt(l.rria, 9), 8) +
                            sp(1) + left(FormatFixed(l.share, 7, 2) + QStringLiteral("%"), 7) + sp(2) +
                            (given ? dash8() : centre(l.rockClass, 8));
                   }, {r45});

  // The soil friction is a fixed 0.00: the engine adds up the tip and the rock layers and nothing
  // else, as the wording 不考虑 says.
  b << QStringLiteral("  4.3 桩侧土总摩阻力特征值Rsa(不考虑):   0.00 kN")
    << QStringLiteral("  4.4 持力岩层总端阻力特征值Rpa：  ") + left(FormatFixed(r.rpa, 10, 2), 10) + QStringLiteral(" kN")
    << QStringLiteral("      桩侧岩层总摩阻力特征值Rra:   ") + left(FormatFixed(sumRria, 10, 2), 10) + QStringLiteral(" kN")
    << QStringLiteral("  4.5 单桩竖向承载力特征值Ra:      ") + left(FormatFixed(r.ra, 10, 2), 10) + QStringLiteral(" kN")
    << QStringLiteral("      持力岩层总端阻力占百分比:    ") + left(FormatFixed(r.endShare, 10, 2), 9) + QStringLiteral("%")
    << QStringLiteral("      桩侧岩层总摩阻力占百分比:    ") + left(FormatFixed(sideShare, 10, 2), 9) + QStringLiteral("%")
    << QStringLiteral("  4.6 计算结果合规性判定:                ") + r.verdict();

  // The summary follows the precision mode, so its figures can be coarser than the two decimals of
  // section 4 although they come from the same values.
  b << QStringLiteral("5.基桩主要数据汇总")
    << SectionSummaryTable(r45, rectangle, pile, kind, in.firstText, circle ? QStringLiteral("-") : in.secondText)
    << LayOutTable({r45, QStringLiteral("      嵌岩深度  端 阻 力  侧 阻 力  嵌岩总阻 "),
                    QStringLiteral("        hr(m)    Rpa(kN)   Rsa(kN)   力(kN)  "), r45},
                   1, [&](int) {
                     return sp(6) + centre(hr, 8) + sp(2) + centre(byMode(r.rpa), 8) + sp(2) + centre(byMode(sumRria), 8) +
                            sp(2) + centre(byMode(r.ra), 8) + sp(1);
                   }, {r45})
    << LayOutTable({r45, QStringLiteral("      桩承载力  端 阻 力  侧 阻 力  计算结果 "),
                    QStringLiteral("       Ra(kN)   占百分比  占百分比  合规判定 "), r45},
                   1, [&](int) {
                     return sp(6) + centre(byMode(r.ra), 8) + sp(2) +
                            centre(shareText(r.endShare, mode) + QStringLiteral("%"), 8) + sp(2) +
                            centre(shareText(sideShare, mode) + QStringLiteral("%"), 8) + sp(2) + centre(r.verdict(), 8) +
                            sp(1);
                   }, {r45})
    << rep('=', 50);
  e.time = time;
  return e;
}

}  // namespace korvane::local
