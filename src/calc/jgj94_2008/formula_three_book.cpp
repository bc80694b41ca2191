/*
 * Lays out one finished calculation as fixed-width text: a one-line table row and a longer text
 * page for the calculation book, and the heading, lines and footer of a saved result grid. Figures
 * come unrounded from FormulaThreeResult, while sizes, deq and Raz come as the texts the window
 * showed, so that page and screen agree. The layout helpers pad each piece to a width in columns,
 * a Chinese character taking two, and headings and values line up because both are built on the
 * same steps. Nothing is calculated here beyond shares, unit changes and one halving.
 */
#include "calc/jgj94_2008/formula_three_book.h"

#include "calc/common/layout.h"
#include "calc/common/number_text.h"
#include "calc/common/side_resistance.h"
#include "calc/common/units.h"
#include "calc/jgj94_2008/formula_one.h"

namespace korvane::jgj94 {

namespace {

using namespace layout;
QString u16(const char16_t* s) { return QString::fromUtf16(s); }

// The two title lines stand over the row built in FormulaThreeBookEntry, whose columns advance ten
// at a time. A column added, dropped or widened there has to change in both lines here, and in the
// rules of 240 as well.
const QString kTableTitles1 = QStringLiteral(
    " 基    桩  桩身截面  桩身直径  椭圆直段  矩形长边  矩形短边  等效直径  等效直径  截面计算  嵌岩深度  成    桩  "
    "极限侧阻  极限侧阻  极限端阻  极限端阻  嵌岩阻力  桩承载力  综合计算  综合计算  两者比较  桩混凝土  工艺系数  "
    "桩身强度  计算结果 ");
const QString kTableTitles2 = QStringLiteral(
    " 编    号  类    型    d(mm)     c(mm)     a(mm)     b(mm)   算    法   deq(mm)  取值依据    hr(m)   工    艺   "
    "Qrs(kN)  占百分比   Qrp(kN)  占百分比   Qrk(kN)   Ra(kN)   Qrkz(kN)   Raz(kN)   Ra/Raz   强度等级    ψc      "
    "Rc(kN)   合规判定 ");

// Indexed by the equivalent-diameter method, so the order has to follow DeqMethod. Leading blanks
// bring each value to 20 columns: seven characters take 14 and need six blanks, nine take 18 and
// need two. All lines therefore end at the same column, 45.
const char16_t* const kDeqLines[8] = {
    u"      非圆桩等效直径算法:      按面积相等折算", u"      非圆桩等效直径算法:      按周长相等折算",
    u"      非圆桩等效直径算法:  取四倍最大回转半径", u"      非圆桩等效直径算法:  取四倍最小回转半径",
    u"      非圆桩等效直径算法:      取截面长边尺寸", u"      非圆桩等效直径算法:      取截面短边尺寸",
    u"      非圆桩等效直径算法:    取折算包络最大值", u"      非圆桩等效直径算法:    取折算包络最小值"};
// In the same order as kDeqLines. Each label is filled to 38 columns, so the diameter appended
// after it starts at one place whichever method was chosen.
const char16_t* const kDeqResultLines[8] = {
    u"  4.1 按面积相等折算的等效直径deq:    ", u"  4.1 按周长相等折算的等效直径deq:    ",
    u"  4.1 取四倍最大回转半径的等效直径deq:", u"  4.1 取四倍最小回转半径的等效直径deq:",
    u"  4.1 取截面长边尺寸折算的等效直径deq:", u"  4.1 取截面短边尺寸折算的等效直径deq:",
    u"  4.1 取折算包络最大值的等效直径deq:  ", u"  4.1 取折算包络最小值的等效直径deq:  "};
// Second heading line of the depth and strength table, indexed by StrengthRule: bottom, top, own,
// minimum, maximum, mean, weighted mean. The third column's words name the rule that chose the
// strength for the coefficients.
const char16_t* const kStrengthHeads[7] = {
    u"      层  (插值用) (插值用) 桩端岩层 (插值用)", u"      层  (插值用) (插值用) 最 上 层 (插值用)",
    u"      层  (插值用) (插值用) 层实际值 (插值用)", u"      层  (插值用) (插值用) 最 小 值 (插值用)",
    u"      层  (插值用) (插值用) 最 大 值 (插值用)", u"      层  (插值用) (插值用) 算术平均 (插值用)",
    u"      层  (插值用) (插值用) 加权平均 (插值用)"};
// Indexed by CoefficientMode: given, interpolated, larger, smaller. The bracketed word tells how
// the coefficients used in the last two columns were chosen.
const char16_t* const kCoefficientHeads[4] = {
    u"      层  侧阻系数 端阻系数  (指定)   (指定) ", u"      层  侧阻系数 端阻系数  (插值)   (插值) ",
    u"      层  侧阻系数 端阻系数  (取大)   (取大) ", u"      层  侧阻系数 端阻系数  (取小)   (取小) "};
const char16_t* const kAreaBasis[2] = {u"原始截面", u"虚拟圆形"};

}  // namespace

// The two blanks inside the two-character names bring them to six columns, the width of the
// three-character ones. FormulaThreeResultFileLine tells the sections apart by comparing such
// texts, blanks included, so a change here has to be made there too.
QString SectionTableName(PileSection section, bool square) {
  switch (section) {
    case PileSection::Circle: return QStringLiteral("圆  桩");
    case PileSection::Ellipse: return QStringLiteral("椭圆桩");
    case PileSection::Rectangle: return square ? QStringLiteral("方  桩") : QStringLiteral("矩形桩");
  }
  // Reached only by a value outside the enumeration, which then prints as an empty cell.
  return {};
}

// Needs a finished result that belongs to these inputs: the loops run over in.layers and use the
// same index in r.layers and r.sideLengths without a check, so all three must hold the same number
// of layers.
BookEntry FormulaThreeBookEntry(const FormulaThreeBookInputs& in, const FormulaThreeResult& r, int pileNumber,
                                PrecisionMode mode, const QString& time) {
  BookEntry e;
  const QString pile = QStringLiteral("ZH") + QString::number(pileNumber);
  const bool circle = in.section == PileSection::Circle;
  const bool rectangle = in.section == PileSection::Rectangle;
  const QString sectionName = SectionTableName(in.section, r.square);
  // Grade, method and the rule indices go straight into name tables, so they have to be valid item
  // indices; an unselected item, -1, must be replaced before it gets here.
  const QString grade = u16(kConcreteGrades[in.grade]);
  const PilingMethod& method = kPilingMethods[in.method];
  const QString methodName = u16(method.name);
  const QString deqShort = circle ? QStringLiteral("-") : u16(kDeqMethodShortNames[in.deqMethod]);
  const QString basis = u16(kAreaBasis[in.areaRule]);
  const QString verdict = VerdictText(r.verdict);
  const int n = int(in.layers.size());
  // Modes that show decimals need one more column for the figure. The blanks after it shrink by
  // the same amount, so a cell keeps its ten columns in every mode.
  const bool wide = ModeDecimals(mode) > 0;
  const int shareDecimals = ModeDecimals(mode);
  const QString sumLr = FormatFixed(r.sumLr, 11, 2);

  // ---- table page ----
  e.tableHeader = {rep('=', 113) + QStringLiteral(" 嵌岩桩计算书 ") + rep('=', 113), rep('-', 240), kTableTitles1,
                   kTableTitles2, rep('-', 240)};
  // Ten columns either way: 8 + 2 with decimals, 7 + 3 without.
  auto number = [&](double v) {
    const QString t = FormatByMode(v, mode, 10);
    return wide ? left(t, 8) + sp(2) : left(t, 7) + sp(3);
  };
  // The percent sign is joined before the text is fitted, so it counts towards the 7 or 6 columns.
  // The blanks again make up ten.
  auto share = [&](double v) {
    const QString t = FormatFixed(v, 10, shareDecimals) + QLatin1Char('%');
    return wide ? left(t, 7) + sp(3) : left(t, 6) + sp(4);
  };
  // For a value already formatted on the screen: Raz is fitted as it was shown, not formatted
  // again from the result.
  auto editText = [&](const QString& t) { return wide ? left(t, 8) + sp(2) : left(t, 7) + sp(3); };
  auto size = [](const QString& t) { return left(t, 6) + sp(4); };
  auto dash = [] { return centre(QStringLiteral("-"), 8) + sp(2); };
  // Each cell a field of the page's table (table_fields.h).
  e.tableRow = layout::MeasureLine([&] {
  // The widths add up to the 240 of the rules: 21 for pile and section, 40 for the four sizes, 50
  // from the method to the piling method, 90 for the resistances and shares, and 39 for the
  // concrete, Rc and the verdict.
  QString row = sp(3) + right(pile, 6) + sp(2) + centre(sectionName, 8) + sp(2);
  // The first size stands under d or a, the second under c or b, and the columns that do not apply
  // take a dash. A rectangle of 1200 by 800 reads dash, dash, 1200, 800; a circle fills the first
  // column alone.
  row += rectangle ? dash() : size(in.dText);
  row += in.section == PileSection::Ellipse ? size(in.cText) : dash();
  row += rectangle ? size(in.dText) : dash();
  row += rectangle ? size(in.cText) : dash();
  row += centre(deqShort, 8) + sp(2) + left(in.ddeqText, 6) + sp(4) + basis + sp(2) + left(sumLr, 6) + sp(4) +
         u16(method.shortName) + sp(2);
  row += number(r.qrs) + share(LayerShare(r.qrs, r.qrk)) + number(r.qrp) + share(LayerShare(r.qrp, r.qrk)) +
         number(r.qrk) + number(r.ra) + number(r.qrkz) + editText(in.razText) + share(LayerShare(r.qrk, r.qrkz));
  row += left(grade, 6) + sp(4) + left(FormatFixed(r.psiC, 3, 2), 6) + sp(4) + number(r.rc) + centre(verdict, 8) + sp(1);
  return row;
  }, e.tableRowFields);
  e.tableFooter = {rep('-', 240), QStringLiteral(" 注: 采用《建筑桩基技术规范》(JGJ 94-2008)条文说明公式计算"),
                   rep('=', 240)};

  // ---- text page ----
  const QString R0 = sp(6) + rep('-', 39);
  auto mm = [](const QString& t) { return left(t, 10) + QStringLiteral(" mm"); };
  // The text page gives forces to two decimals whatever the precision mode; the mode governs the
  // table row and the summary at the end of the page.
  auto kn = [](double v) { return left(FormatFixed(v, 10, 2), 10) + QStringLiteral(" kN"); };
  QStringList& b = e.textBlock;
  b << QStringLiteral("================== 嵌岩桩计算书 ==================") << QStringLiteral("1.基桩编号: ") + pile
    << QStringLiteral("2.输入数据") << QStringLiteral("  2.1 基桩参数");
  if (circle) {
    b << QStringLiteral("      桩身截面类型:                      圆桩")
      << QStringLiteral("      桩身直径d:                   ") + mm(in.dText);
  } else if (!rectangle) {
    b << QStringLiteral("      桩身截面类型:                    椭圆桩")
      << QStringLiteral("      桩身直径d:                   ") + mm(in.dText)
      << QStringLiteral("      椭圆直段长度c:               ") + mm(in.cText);
  } else {
    b << QStringLiteral("      桩身截面类型:                    矩形桩")
      << QStringLiteral("      矩形长边尺寸a:               ") + mm(in.dText)
      << QStringLiteral("      矩形短边尺寸b:               ") + mm(in.cText);
  }
  // A circle has no equivalent diameter or substitute area to choose, so these two lines would say
  // nothing about it.
  if (!circle) {
    b << u16(kDeqLines[in.deqMethod])
      << (in.areaRule == 0 ? QStringLiteral("      非圆桩截面面积周长:      按原始截面计算")
                           : QStringLiteral("      非圆桩截面面积周长:    按虚拟圆截面计算"));
  }
  b << QStringLiteral("      桩身混凝土强度等级:          ") + left(grade, 10)
    << QStringLiteral("  2.2 基桩成桩工艺:") + left(methodName, 26) << QStringLiteral("  2.3 基岩参数")
    << QStringLiteral("      嵌岩段岩层数:") + left(QString::number(n), 26)
    << QStringLiteral("      侧阻端阻系数:") + left(u16(kCoefficientModeNames[int(in.mode)]), 26);
  const bool manual = in.mode == CoefficientMode::Manual;
  // These rules choose between layers, so a single layer prints none of them. With given
  // coefficients only the strength for the resistance is still in use, because nothing is
  // interpolated.
  if (n >= 2) {
    if (manual) {
      b << QStringLiteral("      计算嵌岩段阻力:") + left(u16(kStrengthRuleNames[in.resistanceStrength]), 24);
    } else {
      b << QStringLiteral("      岩石强度取值:")
        << QStringLiteral("      ①定侧阻端阻系数:") + left(u16(kStrengthRuleNames[in.coefficientStrength]), 22)
        << QStringLiteral("      ②计算嵌岩段阻力:") + left(u16(kStrengthRuleNames[in.resistanceStrength]), 22)
        << QStringLiteral("      嵌岩深度取值:")
        << QStringLiteral("      ①定各岩层深径比:") + left(u16(kDepthRuleNames[in.depthRule]), 22)
        << QStringLiteral("      ②嵌岩长度起算点:") + left(u16(kLengthOriginNames[in.origin]), 22);
      if (in.beyondLimit) {
        b << QStringLiteral("      自动插值采用的嵌岩深度突破规范限值:  是")
          << (in.reduceEnd ? QStringLiteral("      嵌岩深度突破规范限值时端阻系数折减:") + left(in.reductionText, 4)
                           : QStringLiteral("      嵌岩深度突破规范限值时端阻系数折减:  否"));
      } else {
        b << QStringLiteral("      自动插值采用的嵌岩深度突破规范限值:  否");
      }
    }
  }
  const bool automatic = in.mode == CoefficientMode::Automatic;
  b << QStringLiteral("      岩层参数:") << R0 << QStringLiteral("      岩  嵌岩长度 岩石强度 指定侧阻 指定端阻")
    << QStringLiteral("      层   lr(m)   frk(MPa) 系数ζs  系数ζp ") << R0;
  // A given coefficient left blank prints as zero rather than as a gap in the table.
  auto orZero = [](const QString& t) { return t.isEmpty() ? QStringLiteral("0.0000") : t; };
  for (const auto& lay : in.layers) {
    QString line = sp(6) + left(lay.number, 2) + sp(2) + left(lay.lr, 7) + sp(2) + left(lay.frk, 7) + sp(2);
    // Only the automatic mode ignores the given coefficients. The larger and smaller modes compare
    // with them, so their typed values are printed there too.
    line += automatic ? centre(QStringLiteral("-"), 8) + sp(1) + centre(QStringLiteral("-"), 8)
                      : left(orZero(lay.manualZs), 7) + sp(2) + left(orZero(lay.manualZp), 7) + sp(1);
    b << line;
  }
  b << R0;
  // Printed for a single layer as well, where the rules block above is left out, so the choice
  // beyond the limit is on the page for every pile with interpolated coefficients.
  if (!manual) {
    b << QStringLiteral("  2.4 超规选项");
    if (in.beyondLimit) {
      b << QStringLiteral("      侧阻力计算采用的嵌岩深度突破规范限值:是");
      if (in.reduceEnd) {
        b << QStringLiteral("      突破限值时端阻系数进行折减:          是")
          << QStringLiteral("      折减系数:                    ") + left(in.reductionText, 10);
      } else {
        b << QStringLiteral("      突破限值时端阻系数进行折减:          否");
      }
    } else {
      b << QStringLiteral("      侧阻力计算采用的嵌岩深度突破规范限值:否");
    }
  }
  b << QStringLiteral("3.采用规范及公式") << QStringLiteral("  3.1 采用规范: 《建筑桩基技术规范》")
    << QStringLiteral("                   (JGJ 94-2008)")
    << QStringLiteral("  3.2 规范公式:  Ra=Quk/K             (5.2.2)")
    << QStringLiteral("                 Quk=Qsk+Qrk        (5.3.9-1)")
    << QStringLiteral("                 Qsk=μ∑qsik.li    (5.3.9-2)")
    << QStringLiteral("                 Qrk=Qrs+Qrp       (条文说明)")
    << QStringLiteral("                 Qrs=ζs.frk.μ.hr (条文说明)")
    << QStringLiteral("                 Qrp=ζp.frk.Ap    (条文说明)")
    << QStringLiteral("                 N≤ψc.fc.Aps      (5.8.2-2)") << QStringLiteral("4.承载力计算");
  // The result holds mm² and mm, the page shows m² and m. A circle of 1000 mm has 785398 mm² and
  // 3141.59 mm, printed as 0.79 and 3.14.
  const QString area = left(FormatFixed(r.area / 1000000, 6, 2), 10) + QStringLiteral(" m^2");
  const QString perimeter = left(FormatFixed(r.perimeter / 1000, 6, 2), 10) + QStringLiteral(" m");
  if (circle) {
    b << QStringLiteral("  4.1 桩身直径d(deq):              ") + mm(in.dText)
      << QStringLiteral("      桩身截面面积Ap(Aps):         ") + area
      << QStringLiteral("      桩身截面周长μ:              ") + perimeter;
  } else {
    b << u16(kDeqResultLines[in.deqMethod]) + left(in.ddeqText, 7) + QStringLiteral(" mm");
    if (in.areaRule == 0) {
      b << QStringLiteral("      非圆桩原始截面面积Ap(Aps):   ") + area
        << QStringLiteral("      非圆桩原始截面周长μ:        ") + perimeter;
    } else {
      b << QStringLiteral("      非圆桩虚拟圆截面面积Ap(Aps): ") + area
        << QStringLiteral("      非圆桩虚拟圆截面周长μ:      ") + perimeter;
    }
  }
  auto fixed = [](double v, int p, int d, int w) { return left(FormatFixed(v, p, d), w); };
  // With one layer the rule for choosing a strength has no effect, so the heading names the
  // layer's own value instead of the rule's.
  b << QStringLiteral("  4.2 岩层阻力计算") << R0 << QStringLiteral("      岩  嵌岩深度 深 径 比 岩石强度 岩石强度")
    << (n == 1 ? QStringLiteral("      层  (插值用) (插值用) 层实际值 (插值用)")
               : u16(kStrengthHeads[in.coefficientStrength]))
    << R0;
  for (int i = 0; i < n; ++i) {
    const LayerResult& lay = r.layers[std::size_t(i)];
    b << sp(6) + left(in.layers[std::size_t(i)].number, 2) + sp(2) + fixed(lay.hr, 6, 2, 7) + sp(2) +
             fixed(lay.lambda, 6, 2, 7) + sp(2) + fixed(lay.fk, 6, 2, 7) + sp(2) + fixed(lay.fk, 6, 2, 7) + sp(1);
  }
  b << R0 << QStringLiteral("      岩  自动插值 自动插值 侧阻系数 端阻系数") << u16(kCoefficientHeads[int(in.mode)]) << R0;
  for (int i = 0; i < n; ++i) {
    const LayerResult& lay = r.layers[std::size_t(i)];
    QString line = sp(6) + left(in.layers[std::size_t(i)].number, 2) + sp(2);
    // Given coefficients leave nothing interpolated to show, hence the dashes; the last two
    // columns hold the coefficients that entered the resistance in every mode.
    line += manual ? centre(QStringLiteral("-"), 8) + sp(1) + centre(QStringLiteral("-"), 8) + sp(1)
                   : fixed(lay.autoZs, 6, 4, 7) + sp(2) + fixed(lay.autoZp, 6, 4, 7) + sp(2);
    line += fixed(lay.zs, 6, 4, 7) + sp(2) + fixed(lay.zp, 6, 4, 7) + sp(1);
    b << line;
  }
  b << R0 << QStringLiteral("      岩  侧阻力计 承载力计 总 阻 力 端 阻 力")
    << QStringLiteral("      层  算用 lr  算用 frk  Qrk(kN)  Qrp(kN)") << R0;
  for (int i = 0; i < n; ++i) {
    const LayerResult& lay = r.layers[std::size_t(i)];
    // The end resistance belongs to the bottom layer alone and the total is complete only there,
    // so the layers above show dashes.
    const bool bottom = i == n - 1;
    b << sp(6) + left(in.layers[std::size_t(i)].number, 2) + sp(2) + fixed(r.sideLengths[std::size_t(i)], 6, 2, 7) +
             sp(2) + fixed(lay.fr, 6, 2, 7) + sp(2) +
             (bottom ? fixed(r.qrk, 9, 2, 8) + sp(1) + fixed(r.qrp, 9, 2, 8)
                     : centre(QStringLiteral("-"), 8) + sp(1) + centre(QStringLiteral("-"), 8) + sp(1));
  }
  b << R0 << QStringLiteral("      岩   ∑Qrsi  层侧阻力 侧阻比例 岩石坚硬")
    << QStringLiteral("      层    (kN)   Qrsi(kN) Qrsi/Qrk 程    度") << R0;
  for (int i = 0; i < n; ++i) {
    const LayerResult& lay = r.layers[std::size_t(i)];
    // The share and its sign are cut to seven columns together: 62.5 gives 62.50% and fits with
    // one column left.
    const QString shareText = FormatFixed(lay.share, 7, 2) + QLatin1Char('%');
    // The running sum takes nine columns with one blank before it, where the other tables leave
    // two. The rock class is read from the typed strength, so a strength on a class bound is
    // judged on its decimal and not on a rounded double.
    b << sp(6) + left(in.layers[std::size_t(i)].number, 2) + sp(1) + fixed(lay.sumQrs, 9, 2, 9) + sp(1) +
             fixed(lay.qrs, 9, 2, 8) + sp(1) + left(shareText, 7) + sp(2) +
             centre(RockHardnessClass(TypedNumber::Read(in.layers[std::size_t(i)].frk)), 8);
  }
  b << R0;
  // The soil's side resistance is entered as 0.00, so by formula 5.3.9-1 Quk equals Qrk and the
  // same figure is printed for both. The safety factor of 2.00 is fixed text and has to agree with
  // the division by two behind Ra.
  b << QStringLiteral("  4.3 嵌岩段总极限侧阻力标准值Qrs: ") + kn(r.qrs)
    << QStringLiteral("      嵌岩段总极限端阻力标准值Qrp: ") + kn(r.qrp)
    << QStringLiteral("  4.4 嵌岩段总极限阻力标准值Qrk:   ") + kn(r.qrk)
    << QStringLiteral("      嵌岩段总极限侧阻力占百分比:  ") + fixed(LayerShare(r.qrs, r.qrk), 10, 2, 9) +
           QLatin1Char('%')
    << QStringLiteral("      嵌岩段总极限端阻力占百分比:  ") + fixed(LayerShare(r.qrp, r.qrk), 10, 2, 9) +
           QLatin1Char('%')
    << QStringLiteral("  4.5 土的总极限侧阻力标准值Qsk(不考虑): 0.00 kN")
    << QStringLiteral("  4.6 桩竖向极限承载力标准值Quk:   ") + kn(r.qrk)
    << QStringLiteral("      安全系数K:                         2.00")
    << QStringLiteral("      单桩竖向承载力特征值Ra:      ") + kn(r.ra)
    << QStringLiteral("      竖向承载力特征值计算结果判定:      ") + verdict
    << QStringLiteral("  4.7 基桩成桩工艺:") + left(methodName, 26)
    << QStringLiteral("      基桩成桩工艺系数ψc:         ") + fixed(r.psiC, 3, 2, 10)
    << QStringLiteral("      桩身混凝土强度设计值fc:      ") + fixed(r.fc, 6, 2, 10) + QStringLiteral(" MPa")
    << QStringLiteral("      桩身正截面受压承载力设计值Rc:") + kn(r.rc)
    << QStringLiteral("  4.8 按规范综合系数法进行校核")
    << QStringLiteral("      持力层岩层:   ") + left(QStringLiteral("第") + QString::number(n) + QStringLiteral("层"), 25)
    << QStringLiteral("      嵌岩深度hr:  ") + fixed(r.hrz, 10, 2, 26) + QStringLiteral(" m")
    << (circle ? QStringLiteral("      嵌岩深径比hr/d:  ") : QStringLiteral("      嵌岩深径比hr/deq:")) +
           fixed(r.lambdaZ, 10, 2, 22);
  // Printed only when the check worked with a smaller depth ratio than the pile has. With a real
  // ratio of 10 and 8 in use, the line shows 8.00; with equal ratios it is left out.
  if (r.lambdaU < r.lambdaZ) b << QStringLiteral("      计算承载力采用的嵌岩深径比:  ") + fixed(r.lambdaU, 10, 2, 10);
  b << QStringLiteral("      嵌岩段侧阻和端阻综合系数ζr: ") + fixed(r.zetaRz, 5, 4, 10)
    << QStringLiteral("      嵌岩段总极限侧阻力标准值Qrkz:") + fixed(r.qrkz, 8, 2, 10) + QStringLiteral(" kN")
    << QStringLiteral("      综合系数法桩竖向承载力特征值:") + fixed(r.qrkz / 2, 10, 2, 10) + QStringLiteral(" kN")
    << (circle ? QStringLiteral("      综合系数法桩竖向承载力特征值判定:  合规")
               : QStringLiteral("      综合系数法桩竖向承载力特征值判定:  超规"))
    << QStringLiteral("      总极限阻力标准值相比Qrk/Qrkz:") + fixed(LayerShare(r.qrk, r.qrkz), 7, 2, 9) + QLatin1Char('%');

  // Summary.
  b << QStringLiteral("5.基桩主要数据汇总") << R0;
  // Only rectangles, squares included, are headed a and b. A circle shares the d and c heading
  // with the ellipse and gets a dash under c.
  if (rectangle) {
    b << QStringLiteral("      基    桩  桩身截面  矩形长边  矩形短边 ")
      << QStringLiteral("      编    号  类    型    a(mm)     b(mm)  ");
  } else {
    b << QStringLiteral("      基    桩  桩身截面  桩身直径  椭圆直段 ")
      << QStringLiteral("      编    号  类    型    d(mm)     c(mm)  ");
  }
  b << R0
    << sp(6) + sp(2) + right(pile, 6) + sp(2) + centre(sectionName, 8) + sp(2) + centre(in.dText, 8) + sp(2) +
           centre(circle ? QStringLiteral("-") : in.cText, 8) + sp(1)
    << R0 << QStringLiteral("      等效直径  等效直径  截面计算  嵌岩深度 ")
    << QStringLiteral("      算    法   deq(mm)  取值依据   hr(m)   ") << R0
    << sp(6) + centre(deqShort, 8) + sp(2) + centre(FormatFixed(r.deq, 6, 0), 8) + sp(2) + basis + sp(2) + centre(sumLr, 8) + sp(1)
    << R0 << QStringLiteral("      极限侧阻  极限端阻  嵌岩阻力  桩承载力 ")
    << QStringLiteral("       Qrs(kN)   Qrp(kN)   Qrk(kN)   Ra(kN)  ") << R0;
  // Summary cells are eight columns wide and follow the precision mode, unlike the two-decimal
  // figures above them.
  auto cn = [&](double v) { return centre(FormatByMode(v, mode, 10), 8); };
  b << sp(6) + cn(r.qrs) + sp(2) + cn(r.qrp) + sp(2) + cn(r.qrk) + sp(2) + cn(r.ra) +
           sp(mode == PrecisionMode::OneDecimal ? 2 : 1)
    << R0 << QStringLiteral("      与综合系  桩承载力  桩混凝土  桩身强度 ")
    << QStringLiteral("      数法比率  结果判定  强度等级   Rc(kN)  ") << R0
    << sp(6) + centre(FormatFixed(LayerShare(r.qrk, r.qrkz), 7, 2) + QLatin1Char('%'), 8) + sp(2) + centre(verdict, 8) + sp(2) +
           centre(grade, 8) + sp(2) + cn(r.rc) + sp(1)
    << R0 << rep('=', 50);
  e.time = time;
  return e;
}

QStringList FormulaThreeResultFileHeader(const QString& titleWord) {
  const QString rule = rep('-', 139) + rep('-', 161);
  // The title line comes to 300 columns, like the rules, when the title word takes eight: 138 + 15
  // + 8 + 1 + 138. A word of another length shifts the right end of that line only.
  return {rep('=', 138) + QStringLiteral(" 嵌岩桩优化计算") + titleWord + QStringLiteral(" ") + rep('=', 138), rule,
          QStringLiteral(" 基    桩  桩身截面  桩身直径  椭圆直段  矩形长边  矩形短边  嵌岩深度  岩石强度  成    桩  "
                         "等效直径  等效直径  深 径 比  截面计算  侧阻系数") +
              QStringLiteral("  极限侧阻  极限侧阻  端阻系数  极限端阻  极限端阻  嵌岩阻力  桩承载力  综合系数  嵌岩阻力  "
                             "桩承载力  两者比较  桩混凝土  工艺系数  桩身强度  岩石坚硬  计算结果 "),
          QStringLiteral(" 编    号  类    型    d(mm)     c(mm)     a(mm)     b(mm)    hr(mm)   frk(MPa)  工    艺  "
                         "算    法   deq(mm)   hr/deq   取值依据    ζs   ") +
              QStringLiteral("   Qsr(kN)  占百分比    ζp      Qpr(kN)  占百分比   Qrk(kN)   Ra(kN)    ζr      Qrkz(kN)   "
                             "Raz(kN)   Ra/Raz   强度等级    ψc      Rc(kN)   程    度  合规判定 "),
          rule};
}

QString FormulaThreeResultFileLine(const QStringList& c, qint64 position, qint64 count) {
  // Positions count from zero and piles from one. The number is filled with zeros to the digits of
  // the total, so position 4 of 1200 becomes ZH-0005 and the names sort as text.
  const QString pile = QStringLiteral("ZH-") + PadLeftToWidth(QString::number(position + 1), QStringLiteral("0"),
                                                               int(QString::number(count).size()));
  QString line;
  // A little more than the 300 columns of a line, so that the appends below need not grow the
  // string.
  line.reserve(320);
  line += sp(1);
  line += centre(pile, 8) + sp(2);
  line += centre(c[1], 8) + sp(2);
  // Each cell a field of its own, made in the order it stands.
  auto dash = [] { return centre(QStringLiteral("-"), 8) + sp(2); };
  auto size = [](const QString& t) { return left(t, 6) + sp(4); };
  // Needs the section name exactly as the grid writes it. A name that matches neither test, the
  // square's for one, is laid out as a rectangle with its sizes under a and b.
  if (c[1] == QStringLiteral("圆  桩")) {
    line += size(c[2]);
    for (int i = 0; i < 3; ++i) line += dash();
  } else if (c[1] == QStringLiteral("椭圆桩")) {
    line += size(c[2]);
    line += size(c[3]);
    line += dash();
    line += dash();
  } else {
    line += dash();
    line += dash();
    line += size(c[2]);
    line += size(c[3]);
  }
  // (cell, width, blanks after); a width of 0 centres the text in 8 columns.
  static const int fields[][3] = {{6, 6, 4},  {7, 6, 4},  {8, 0, 2},  {9, 0, 2},  {10, 0, 2}, {11, 6, 4},
                                  {12, 0, 2}, {13, 0, 2}, {14, 7, 3}, {15, 6, 4}, {16, 0, 2}, {17, 7, 3},
                                  {18, 6, 4}, {19, 7, 3}, {4, 7, 3},  {20, 0, 2}, {21, 7, 3}, {5, 7, 3},
                                  {22, 6, 4}, {23, 0, 2}, {24, 0, 2}, {25, 7, 3}, {26, 0, 2}, {27, 0, 1}};
  // The table gives the order of the file's columns, not that of the cells: Ra and Raz, cells 4
  // and 5 in the grid, move behind Qrk and Qrkz. The 24 entries fill 239 columns and follow 61 for
  // the pile, section and sizes, 300 in all.
  for (const auto& f : fields) {
    line += f[1] == 0 ? centre(c[f[0]], 8) : left(c[f[0]], f[1]);
    line += sp(f[2]);
  }
  return line;
}

QStringList FormulaThreeResultFileFooter(const QString& time) {
  return {rep('-', 139) + rep('-', 161), QStringLiteral(" 注: 采用《建筑桩基技术规范》(JGJ 94-2008)条文说明公式计算"),
          rep('=', 139) + rep('=', 161), ReportTimeLine(time)};
}

}  // namespace korvane::jgj94
