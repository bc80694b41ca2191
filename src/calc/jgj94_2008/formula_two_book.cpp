/*
 * Lays out one computed circular pile as fixed-width text, both as a calculation page and as lines
 * of a saved result file. The page is built from the typed inputs and the finished result of
 * ComputeFormulaTwo; the one figure worked out here is the percentage Qrk/Qrkz. The file lines
 * take cell texts that are already formatted and only place them in columns, between a header and
 * a footer that the caller requests separately. Both outputs share the same two title lines and a
 * width of 180 columns, a Chinese character counting as two. No state is kept between calls.
 */
#include "calc/jgj94_2008/formula_one_book.h"
#include "calc/jgj94_2008/formula_two_book.h"

#include "calc/common/layout.h"
#include "calc/common/number_text.h"
#include "calc/common/units.h"

namespace korvane::jgj94 {

// Indexed by the value of SideOption, so the order must follow the enum: 0 is FromCombined, 1 is
// FromTable.
const std::array<const char16_t*, 2> kSideOptionNames = {u"综合与端阻系数差换算", u"规范附录表格侧阻系数"};

namespace {

using namespace layout;

const QString kSection = QStringLiteral("圆  桩");
// Eighteen titles of 10 columns each make the 180 of the rules. The page and the result file both
// print them, so moving a title means moving the cells in FormulaTwoBookEntry and in
// FormulaTwoResultFileLine too.
const QString kColumnTitles1 = QStringLiteral(
    " 基    桩  桩身截面  桩身直径  嵌岩深度  岩石强度  成    桩  深 径 比  侧阻系数  极限侧阻  极限侧阻  端阻系数  极限端阻  极限端阻  嵌岩阻力  桩承载力  桩混凝土  工艺系数  桩身强度 ");
const QString kColumnTitles2 = QStringLiteral(
    " 编    号  类    型    d(mm)    hr(mm)   frk(MPa)  工    艺    hr/d      ζs      Qrs(kN)  占百分比   ζp      Qrp(kN)   占百分比   Qrk(kN)   Ra(kN)   强度等级    ψc      Rc(kN)  ");

}  // namespace

// `in` and `r` must belong to the same calculation: the page mixes texts from one with figures
// from the other and does not compare them. The grade and method are used directly as table
// indices, so they must be in range, as ComputeFormulaTwo already needs.
BookEntry FormulaTwoBookEntry(const FormulaTwoBookInputs& in, const FormulaTwoResult& r, int pileNumber,
                              PrecisionMode mode, const QString& time) {
  BookEntry e;
  // The table right-aligns this name in 6 columns, which ZH and a number of up to four digits
  // fill.
  const QString pile = QStringLiteral("ZH") + QString::number(pileNumber);
  const QString grade = QString::fromUtf16(kConcreteGrades[in.grade]);
  const PilingMethod& method = kPilingMethods[in.method];
  const QString methodName = QString::fromUtf16(method.name);
  const QString sideName = QString::fromUtf16(kSideOptionNames[int(in.side)]);
  const bool wide = ModeDecimals(mode) > 0;  // modes with decimals take one more column
  const int shareDecimals = ModeDecimals(mode);  // shares are rounded, never cut
  const QString frk = FormatFixed(in.frk, 6, 2);
  const QString ps = FormatFixed(r.ps, 7, shareDecimals) + QLatin1Char('%');
  const QString pp = FormatFixed(r.pp, 7, shareDecimals) + QLatin1Char('%');

  // The title takes 14 columns (six characters of two, and two blanks), so 83 signs on either side
  // give 83 + 14 + 83 = 180.
  e.tableHeader = {rep('=', 83) + QStringLiteral(" 嵌岩桩计算书 ") + rep('=', 83), rep('-', 180), kColumnTitles1,
                   kColumnTitles2, rep('-', 180)};
  auto force = [&](double v, int spaceAfter) { return BookForceCell(v, mode, spaceAfter); };
  // Either branch fills 10 columns, 7 + 3 or 6 + 4, so the cells after a share stay under their
  // titles in every mode.
  auto share = [&](const QString& s) { return wide ? left(s, 7) + sp(3) : left(s, 6) + sp(4); };
  // Each cell a field of the page's table (table_fields.h).
  e.tableRow = layout::MeasureLine([&] { return sp(3) + right(pile, 6) + sp(2) + centre(kSection, 8) + sp(2) + left(in.dText, 6) + sp(4) +
               left(in.hrText, 6) + sp(4) + left(frk, 6) + sp(4) + QString::fromUtf16(method.shortName) + sp(2) +
               left(FormatFixed(r.lambda, 6, 4), 7) + sp(3) + left(FormatFixed(r.zetaS, 5, 4), 7) + sp(3) +
               force(r.qrs, 2) + share(ps) + left(FormatFixed(r.zetaP, 5, 4), 7) + sp(3) + force(r.qrp, 2) +
               share(pp) + force(r.qrk, 2) + force(r.ra, 2) + left(grade, 6) + sp(4) +
               left(FormatFixed(r.psiC, 3, 2), 6) + sp(4) + force(r.rc, 1); }, e.tableRowFields);
  e.tableFooter = {rep('-', 180), QStringLiteral("注: 采用《建筑桩基技术规范》(JGJ 94-2008)条文说明公式计算"),
                   rep('=', 180)};

  // The derivation always shows forces with two decimals; the chosen precision mode applies to the
  // table row and the closing summary.
  auto kn = [](double v) { return left(FormatFixed(v, 10, 2), 10) + QStringLiteral(" kN"); };
  // The summary's width: four cells of 8 columns, three gaps of 2 and one closing blank, 32 + 6 +
  // 1 = 39, after an indent of 6.
  const QString rule = sp(6) + rep('-', 39);
  QStringList& b = e.textBlock;
  // The opening shared with formula one is given no side option, so item 2.4 is added here. Its
  // arguments are matched by position and must keep this order.
  b << PileBookOpening({in.dText, in.hrText, in.depthForm, in.frk, in.grade, in.method}, pile)
    << QStringLiteral("  2.4 侧阻力系数取值:") + left(sideName, 24)
    << QStringLiteral("3.采用规范及公式")
    << QStringLiteral("  3.1 采用规范: 《建筑桩基技术规范》")
    << QStringLiteral("                   (JGJ 94-2008)")
    << QStringLiteral("  3.2 规范公式:  Ra=Quk/K             (5.2.2)")
    << QStringLiteral("                 Quk=Qsk+Qrk        (5.3.9-1)")
    << QStringLiteral("                 Qsk=μ∑qsik.li    (5.3.9-2)")
    << QStringLiteral("                 Qrk=Qrs+Qrp       (条文说明)")
    << QStringLiteral("                 Qrs=ζs.frk.μ.hr (条文说明)")
    << QStringLiteral("                 Qrp=ζp.frk.Ap    (条文说明)")
    << QStringLiteral("                 N≤ψc.fc.Aps      (5.8.2-2)")
    << QStringLiteral("4.承载力计算")
    << QStringLiteral("  4.1 桩身直径d:                   ") + left(in.dText, 10) + QStringLiteral(" mm")
    << QStringLiteral("      桩身截面面积Ap(Aps):         ") + left(FormatFixed(r.ap, 6, 2), 10) + QStringLiteral(" m^2")
    << QStringLiteral("      桩身截面周长μ:              ") + left(FormatFixed(r.u, 6, 2), 10) + QStringLiteral(" m")
    << QStringLiteral("  4.2 岩石坚硬程度:              ") + left(RockHardnessClass(in.frk), 12)
    << QStringLiteral("  4.3 嵌岩深径比hr/d:              ") + left(FormatFixed(r.lambda, 6, 2), 10);
  // Printed only when the ratio lies beyond the table. With d = 1000 mm, frk = 10 MPa and hr =
  // 10000 mm, item 4.3 shows the given ratio 10, this line the 8 used, and item 4.4 the depth 8 ×
  // 1000 = 8000 mm.
  if (r.bound) b << QStringLiteral("      计算承载力采用的嵌岩深径比:  ") + left(FormatFixed(r.lambdaU, 6, 2), 10);
  // K = 2.00 and Qsk = 0.00 are fixed text that mirrors ComputeFormulaTwo, where Quk equals Qrk
  // and Ra is Quk / 2; change them together. Under FromCombined, ζs is derived so that Qrs + Qrp
  // equals Qrkz, and for a depth above zero the percentage in 4.10 comes to 100. With table values
  // it can differ. The division is sound because ComputeFormulaTwo returns no result unless Qrkz
  // is above zero.
  b << QStringLiteral("  4.4 嵌岩段侧阻力计算采用嵌岩深度:") + left(FormatFixed(r.hru, 6, 0), 10) + QStringLiteral(" mm")
    << QStringLiteral("      嵌岩段侧阻力系数ζs:         ") + left(FormatFixed(r.zetaS, 5, 4), 10)
    << QStringLiteral("      嵌岩段总极限侧阻力标准值Qrs: ") + kn(r.qrs)
    << QStringLiteral("  4.5 嵌岩段端阻力系数ζp:         ") + left(FormatFixed(r.zetaP, 5, 4), 10)
    << QStringLiteral("      嵌岩段总极限端阻力标准值Qrp: ") + kn(r.qrp)
    << QStringLiteral("  4.6 嵌岩段总极限阻力标准值Qrk:   ") + kn(r.qrk)
    << QStringLiteral("      嵌岩段总极限侧阻力所占比例:    ") + left(FormatFixed(r.ps, 7, 2), 7) + QLatin1Char('%')
    << QStringLiteral("      嵌岩段总极限端阻力所占比例:    ") + left(FormatFixed(r.pp, 7, 2), 7) + QLatin1Char('%')
    << QStringLiteral("  4.7 土的总极限侧阻力标准值Qsk(不考虑): 0.00 kN")
    << QStringLiteral("  4.8 桩竖向极限承载力标准值Quk:   ") + kn(r.quk)
    << QStringLiteral("      安全系数K:                         2.00")
    << QStringLiteral("      单桩竖向承载力特征值Ra:      ") + kn(r.ra)
    << QStringLiteral("  4.9 基桩成桩工艺:") + left(methodName, 26)
    << QStringLiteral("      基桩成桩工艺系数ψc:         ") + left(FormatFixed(r.psiC, 3, 2), 10)
    << QStringLiteral("      桩身混凝土强度设计值fc:      ") + left(FormatFixed(r.fc, 6, 2), 10) + QStringLiteral(" MPa")
    << QStringLiteral("      桩身正截面受压承载力设计值Rc:") + kn(r.rc)
    << QStringLiteral("  4.10按规范综合系数法进行校核")
    << QStringLiteral("      嵌岩段侧阻和端阻综合系数ζr: ") + left(FormatFixed(r.zetaR, 5, 4), 10)
    << QStringLiteral("      嵌岩段总极限阻力标准值Qrkz:  ") + kn(r.qrkz)
    << QStringLiteral("      综合系数法桩竖向承载力特征值:") + kn(r.raz)
    << QStringLiteral("      总极限阻力标准值百分比Qrk/Qrkz:") + left(FormatFixed(r.qrk / r.qrkz * 100, 7, 2), 7) +
           QLatin1Char('%')
    << QStringLiteral("5.基桩主要数据汇总") << rule
    << QStringLiteral("      基    桩  桩身截面  桩身直径  嵌岩深度 ")
    << QStringLiteral("      编    号  类    型    d(mm)    hr(mm)  ") << rule
    << sp(6) + sp(2) + right(pile, 6) + sp(2) + centre(kSection, 8) + sp(2) + centre(in.dText, 8) + sp(2) +
           centre(in.hrText, 8) + sp(1)
    << rule << QStringLiteral("      岩石强度  极限侧阻  极限端阻  嵌岩阻力 ")
    << QStringLiteral("      frk(MPa)   Qrs(kN)   Qrp(kN)   Qrk(kN) ") << rule
    << sp(6) + centre(frk, 8) + sp(2) + centre(FormatByMode(r.qrs, mode, 10), 8) + sp(2) +
           centre(FormatByMode(r.qrp, mode, 10), 8) + sp(2) + centre(FormatByMode(r.qrk, mode, 10), 8) + sp(1)
    << rule << QStringLiteral("      桩承载力  桩混凝土  基桩成桩  桩身强度 ")
    << QStringLiteral("       Ra(kN)   强度等级  工艺系数   Rc(kN)  ") << rule
    // Ra as the table row writes it (ten digits), so the summary never shows another value.
    << sp(6) + centre(FormatByMode(r.ra, mode, 10), 8) + sp(2) + centre(grade, 8) + sp(2) +
           centre(FormatFixed(r.psiC, 10, 2), 8) + sp(2) + centre(FormatByMode(r.rc, mode, 10), 8) + sp(1)
    << rule << rep('=', 50);
  // Kept apart from the text: neither the table nor the text block prints the time.
  e.time = time;
  return e;
}

// The fixed parts take 78 + 15 + 1 + 78 = 172 columns, so a title word of four Chinese characters
// fills the 180 of the rules.
QStringList FormulaTwoResultFileHeader(const QString& titleWord) {
  return {rep('=', 78) + QStringLiteral(" 嵌岩桩优化计算") + titleWord + QLatin1Char(' ') + rep('=', 78), rep('-', 180),
          kColumnTitles1, kColumnTitles2, rep('-', 180)};
}

// The fields follow the titles from the diameter on. Fifteen take 10 columns and the last takes 9,
// 159 in all, which leaves 21 of the 180 for the pile number and section at the start.
QString FormulaTwoResultFileLine(const FormulaTwoFileRow& r, qint64 position, qint64 count) {
  QString line = CircularPileFileLineStart(position, count, 180);
  // (text, width, blanks after); a width of 0 centres the text in 8 columns.
  const std::tuple<const QString*, int, int> fields[] = {
      {&r.d, 6, 4},     {&r.hr, 6, 4},        {&r.frk, 6, 4},   {&r.method, 0, 2}, {&r.hrPerD, 6, 4},
      {&r.zetaS, 7, 3}, {&r.qrs, 7, 3},       {&r.sideShare, 6, 4}, {&r.zetaP, 7, 3}, {&r.qrp, 7, 3},
      {&r.tipShare, 6, 4}, {&r.qrk, 7, 3},    {&r.ra, 7, 3},    {&r.grade, 6, 4},  {&r.psiC, 6, 4},
      {&r.rc, 7, 2}};
  for (const auto& [text, width, after] : fields) {
    line += width == 0 ? centre(*text, 8) : left(*text, width);
    line += sp(after);
  }
  return line;
}

// Unlike the page, the file carries its time as a last line of text.
QStringList FormulaTwoResultFileFooter(const QString& time) {
  return {rep('-', 180), QStringLiteral(" 注: 采用《建筑桩基技术规范》(JGJ 94-2008)公式计算"), rep('=', 180),
          ReportTimeLine(time)};
}

}  // namespace korvane::jgj94
