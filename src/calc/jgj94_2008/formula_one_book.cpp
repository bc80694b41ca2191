/*
 * Lays out finished formula-one results as fixed-width text, in two forms. A book entry holds one
 * pile as a table row of a 130-column page and as a numbered text block; a result file holds a
 * 120-column line for each row of a grid. Nothing is calculated here, so a wrong number comes from
 * the result passed in. Headings are literal strings, and the cell widths below must add up to
 * them, with an ideograph counting two columns.
 */
#include "calc/jgj94_2008/formula_one_book.h"

#include <algorithm>

#include "calc/common/layout.h"
#include "calc/common/number_text.h"
#include "calc/common/units.h"

namespace korvane::jgj94 {

namespace {

using namespace layout;

// Six columns wide, two ideographs and two spaces, and centred in cells of 8.
const QString kSection = QStringLiteral("圆  桩");

}  // namespace

QStringList PileBookOpening(const FormulaOneBookInputs& in, const QString& pile) {
  // Grade and method index the tables directly, so they must lie in 0..7 and 0..2, as in
  // FormulaOneInput.
  const QString grade = QString::fromUtf16(kConcreteGrades[in.grade]);
  const QString methodName = QString::fromUtf16(kPilingMethods[in.method].name);
  const QString frk = FormatFixed(in.frk, 6, 2);
  QStringList b;
  // The depth gets a unit just when it was typed in millimetres; a text such as "1.5d" already
  // says what it measures.
  b << rep('=', 18) + QStringLiteral(" 嵌岩桩计算书 ") + rep('=', 18)
    << QStringLiteral("1.基桩编号: ") + pile
    << QStringLiteral("2.输入数据")
    << QStringLiteral("  2.1 基桩参数")
    << QStringLiteral("      桩身截面类型:                      圆桩")
    << QStringLiteral("      桩身直径d:                   ") + left(in.dText, 10) + QStringLiteral(" mm")
    << QStringLiteral("      桩身嵌岩深度hr:              ") + left(in.hrText, 10) +
           (in.depthForm == DepthForm::Millimetres ? QStringLiteral(" mm") : QString())
    << QStringLiteral("      桩身混凝土强度等级:          ") + left(grade, 10)
    << QStringLiteral("  2.2 基岩参数")
    << QStringLiteral("      岩石单轴抗压强度标准值frk:   ") + left(frk, 10) + QStringLiteral(" MPa")
    << QStringLiteral("  2.3 基桩成桩工艺:") + left(methodName, 26);
  return b;
}

// The caller supplies `areaUnit` because the books sharing these lines may write the square metre
// differently; formula one passes "m^2".
QStringList PileSectionLines(const QString& dText, const FormulaOneResult& r, const TypedNumber& frk, const QString& areaUnit) {
  QStringList b;
  b << QStringLiteral("4.承载力计算")
    << QStringLiteral("  4.1 桩身直径d:                   ") + left(dText, 10) + QStringLiteral(" mm")
    << QStringLiteral("      桩身截面面积Ap(Aps):         ") + left(FormatFixed(r.ap, 6, 2), 10) + QLatin1Char(' ') +
           areaUnit
    << QStringLiteral("      桩身截面周长μ:              ") + left(FormatFixed(r.mu, 6, 2), 10) + QStringLiteral(" m")
    << QStringLiteral("  4.2 岩石坚硬程度:              ") + left(RockHardnessClass(frk), 12)
    << QStringLiteral("  4.3 嵌岩深径比hr/d:              ") + left(FormatFixed(r.lambda, 6, 2), 10);
  // The line above keeps the ratio of the input. With hr/d of 10 and a bound of 8, the page shows
  // 10.00 and then 8.00, which explains a ζr that does not match the depth typed.
  if (r.bound) b << QStringLiteral("      计算承载力采用的嵌岩深径比:  ") + left(FormatFixed(r.lambdaU, 6, 2), 10);
  return b;
}

// Builds the table parts and the text block from the same result. `mode` governs the forces in the
// table row and in the closing summary, while section 4 keeps two decimals whatever the mode.
BookEntry FormulaOneBookEntry(const FormulaOneBookInputs& in, const FormulaOneResult& r, int pileNumber,
                              PrecisionMode mode, const QString& time) {
  BookEntry e;
  const QString pile = QStringLiteral("ZH") + QString::number(pileNumber);
  const QString grade = QString::fromUtf16(kConcreteGrades[in.grade]);
  const PilingMethod& method = kPilingMethods[in.method];
  const QString methodName = QString::fromUtf16(method.name);
  // Same format as in PileBookOpening, so the opening, the table row and the summary show one
  // value.
  const QString frk = FormatFixed(in.frk, 6, 2);

  // The banner takes 58 + 14 + 58 = 130 columns, the length of the rules below it.
  e.tableHeader = {
      rep('=', 58) + QStringLiteral(" 嵌岩桩计算书 ") + rep('=', 58),
      rep('-', 130),
      QStringLiteral(" 基    桩  桩身截面  桩身直径  嵌岩深度  岩石强度  成    桩  深 径 比  综合系数  嵌岩阻力  桩承载力  桩混凝土  工艺系数  桩身强度 "),
      QStringLiteral(" 编    号  类    型    d(mm)    hr(mm)   frk(MPa)  工    艺    hr/d      ζr      Qrk(kN)   Ra(kN)   强度等级    ψc      Rc(kN)  "),
      rep('-', 130),
  };
  auto force = [&](double v, int spaceAfter) { return BookForceCell(v, mode, spaceAfter); };
  // Each cell a field of the page's table (table_fields.h).
  e.tableRow = layout::MeasureLine([&] { return sp(3) + right(pile, 6) + sp(2) + centre(kSection, 8) + sp(2) + left(in.dText, 6) + sp(4) +
               left(in.hrText, 6) + sp(4) + left(frk, 6) + sp(4) + QString::fromUtf16(method.shortName) +
               sp(2) + left(FormatFixed(r.lambda, 6, 2), 6) + sp(4) + left(FormatFixed(r.zetaR, 5, 4), 7) +
               sp(3) + force(r.qrk, 2) + force(r.ra, 2) + left(grade, 6) + sp(4) +
               left(FormatFixed(r.psiC, 3, 2), 6) + sp(4) + force(r.rc, 1); }, e.tableRowFields);
  e.tableFooter = {rep('-', 130), QStringLiteral("注: 采用《建筑桩基技术规范》(JGJ 94-2008)公式计算"), rep('=', 130)};

  // The dashes span one summary row: four cells of 8 columns, three gaps of 2 and a closing space,
  // 32 + 6 + 1 = 39.
  const QString rule = sp(6) + rep('-', 39);
  QStringList& b = e.textBlock;
  // Section numbers run across functions: 1 and 2 come from PileBookOpening, 4 to 4.3 from
  // PileSectionLines, and the lines after it carry on from there. A section added in one place
  // shifts the numbers in the others.
  b << PileBookOpening(in, pile)
    << QStringLiteral("3.采用规范及公式")
    << QStringLiteral("  3.1 采用规范: 《建筑桩基技术规范》")
    << QStringLiteral("                   (JGJ 94-2008)")
    << QStringLiteral("  3.2 规范公式:  Ra=Quk/K             (5.2.2)")
    << QStringLiteral("                 Quk=Qsk+Qrk        (5.3.9-1)")
    << QStringLiteral("                 Qsk=μ∑qsik.li    (5.3.9-2)")
    << QStringLiteral("                 Qrk=ζr.frk.Ap     (5.3.9-3)")
    << QStringLiteral("                 N≤ψc.fc.Aps      (5.8.2-2)")
    << PileSectionLines(in.dText, r, in.frk, QStringLiteral("m^2"));
  // Qsk and K are fixed text that must agree with ComputeFormulaOne, which sets Quk to Qrk and
  // halves it. A Qrk of 5000.00 therefore prints Quk 5000.00 and Ra 2500.00.
  b << QStringLiteral("      嵌岩段侧阻和端阻综合系数ζr: ") + left(FormatFixed(r.zetaR, 5, 4), 10)
    << QStringLiteral("      嵌岩段总极限阻力标准值Qrk:   ") + left(FormatFixed(r.qrk, 10, 2), 10) + QStringLiteral(" kN")
    << QStringLiteral("  4.4 土的总极限侧阻力标准值Qsk(不考虑): 0.00 kN")
    << QStringLiteral("  4.5 桩竖向极限承载力标准值Quk:   ") + left(FormatFixed(r.quk, 10, 2), 10) + QStringLiteral(" kN")
    << QStringLiteral("      安全系数K:                         2.00")
    << QStringLiteral("      单桩竖向承载力特征值Ra:      ") + left(FormatFixed(r.ra, 10, 2), 10) + QStringLiteral(" kN")
    << QStringLiteral("  4.6 基桩成桩工艺:") + left(methodName, 26)
    << QStringLiteral("      基桩成桩工艺系数ψc:         ") + left(FormatFixed(r.psiC, 3, 2), 10)
    << QStringLiteral("      桩身混凝土强度设计值fc:      ") + left(FormatFixed(r.fc, 6, 2), 10) + QStringLiteral(" MPa")
    << QStringLiteral("      桩身正截面受压承载力设计值Rc:") + left(FormatFixed(r.rc, 10, 2), 10) + QStringLiteral(" kN")
    << QStringLiteral("5.基桩主要数据汇总") << rule
    << QStringLiteral("      基    桩  桩身截面  桩身直径  嵌岩深度 ")
    << QStringLiteral("      编    号  类    型    d(mm)    hr(mm)  ") << rule
    << sp(6) + sp(2) + right(pile, 6) + sp(2) + centre(kSection, 8) + sp(2) + centre(in.dText, 8) + sp(2) +
           centre(in.hrText, 8) + sp(1)
    << rule << QStringLiteral("      岩石强度  桩承载力  桩混凝土  桩身强度 ")
    << QStringLiteral("      frk(MPa)   Ra(kN)   强度等级   Rc(kN)  ") << rule
    << sp(6) + centre(frk, 8) + sp(2) + centre(FormatByMode(r.ra, mode, 10), 8) + sp(2) + centre(grade, 8) +
           sp(2) + centre(FormatByMode(r.rc, mode, 10), 8) + sp(1)
    << rule << rep('=', 50);
  e.time = time;
  return e;
}

// The columns are those of the book's table without Qrk, hence 120 and not 130. The banner fills
// that width when `titleWord` takes 8 columns, as four ideographs do: 48 + 15 + 8 + 1 + 48.
QStringList FormulaOneResultFileHeader(const QString& titleWord) {
  return {rep('=', 48) + QStringLiteral(" 嵌岩桩优化计算") + titleWord + QLatin1Char(' ') + rep('=', 48),
          rep('-', 120),
          QStringLiteral(" 基    桩  桩身截面  桩身直径  嵌岩深度  岩石强度  成    桩  深 径 比  综合系数  桩承载力  桩混凝土  工艺系数  桩身强度 "),
          QStringLiteral(" 编    号  类    型    d(mm)    hr(mm)   frk(MPa)  工    艺    hr/d      ζr      Ra(kN)   强度等级    ψc      Rc(kN)  "),
          rep('-', 120)};
}

namespace {

// Writes 1 + 8 + 2 + 8 + 2 = 21 columns, which is where the heading's diameter column begins. Both
// the full line and the exported line start go through here, so their first columns cannot drift
// apart.
void circularPileLineStart(LineBuilder& line, qint64 position, qint64 count) {
  line.spaces(1);
  line.pileNumber(position + 1, count, 8);
  line.spaces(2);
  // Measured on the first call and then kept, as the text is constant and a file may have very
  // many rows.
  static const int sectionWidth = DisplayWidth(kSection);
  line.centreSized(kSection, sectionWidth, 8);
  line.spaces(2);
}

}  // namespace

void AppendCircularPileFileLineStart(QString& out, qint64 position, qint64 count) {
  LineBuilder line(out);
  circularPileLineStart(line, position, count);
}

QString CircularPileFileLineStart(qint64 position, qint64 count, int reserve) {
  // Built in place: a saved grid may hold a million rows.
  QString line;
  // `reserve` should also cover the cells the caller will add; too small a value costs a
  // reallocation, not a wrong line.
  line.reserve(reserve);
  AppendCircularPileFileLineStart(line, position, count);
  return line;
}

void AppendFormulaOneResultFileLine(QString& out, const FormulaOneFileCells& r, qint64 position, qint64 count) {
  LineBuilder line(out);
  circularPileLineStart(line, position, count);
  // In the order of the heading's columns. The loop picks out the method by index 3 and Rc by
  // index 9, so a field added or moved means changing those tests too.
  const std::pair<QStringView, int> fields[] = {{r.d, 6},      {r.hr, 6},    {r.frk, 6}, {r.method, 8},
                                                {r.hrPerD, 6}, {r.zetaR, 7}, {r.ra, 7},  {r.grade, 6},
                                                {r.psiC, 6},   {r.rc, 7}};
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    const auto& [text, width] = fields[i];
    if (i == 3) {
      line.centre(text, 8);  // the method
      line.spaces(2);
      continue;
    }
    line.left(text, width);
    // A cell and its gap share 10 columns, such as 6 + 4 or 7 + 3. Rc ends the line with 7 + 2,
    // giving 21 + 9 × 10 + 9 = 120.
    line.spaces(i == 9 ? 2 : 10 - width);
  }
}

QString FormulaOneResultFileLine(const FormulaOneFileRow& r, qint64 position, qint64 count) {
  QString line;
  line.reserve(130);
  // The cells are views into the strings of `r`, which outlive the call, so no text is copied to
  // pass them.
  AppendFormulaOneResultFileLine(line, {r.d, r.hr, r.frk, r.method, r.hrPerD, r.zetaR, r.ra, r.grade, r.psiC, r.rc},
                                 position, count);
  return line;
}

QStringList FormulaOneResultFileFooter(const QString& time) {
  return {rep('-', 120), QStringLiteral(" 注: 采用《建筑桩基技术规范》(JGJ 94-2008)公式计算"), rep('=', 120),
          ReportTimeLine(time)};
}

// Piles are numbered by their place in `rows`, so sorting the list beforehand changes which pile
// is ZH-1. An empty list gives the header followed directly by the footer.
QStringList FormulaOneResultFile(const QString& titleWord, const QList<FormulaOneFileRow>& rows,
                                 const QString& time) {
  QStringList out = FormulaOneResultFileHeader(titleWord);
  for (qsizetype i = 0; i < rows.size(); ++i) out << FormulaOneResultFileLine(rows[i], i, rows.size());
  out << FormulaOneResultFileFooter(time);
  return out;
}

}  // namespace korvane::jgj94
