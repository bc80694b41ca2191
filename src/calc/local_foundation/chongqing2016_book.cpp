/*
 * Lays out one calculated pile as text in two forms: a wide table row with its header and footer,
 * and a narrow text block that repeats the inputs, formulas and results. Both are built from the
 * same inputs and result, and nothing is recalculated here except units. Section and rock mode
 * decide which cells hold a value and which a dash, and which lines the text block gets. Column
 * widths are fixed by hand, so a change to a cell must be matched in the header lines above it.
 */
#include "calc/local_foundation/chongqing2016_book.h"

#include "calc/common/layout.h"
#include "calc/common/number_text.h"
#include "calc/common/book_cells.h"

namespace korvane::local {

using namespace layout;

namespace {

// A cell of a column the pile has no value for.
QString dash() { return centre(QStringLiteral("-"), 8) + sp(2); }

}  // namespace

// Fills the table lines first and then the text block, which share the strings prepared at the
// top. The result must come from a successful calculation with these same inputs, since nothing is
// checked here.
BookEntry ChongqingBookEntry(const ChongqingBookInputs& in, const ChongqingResult& r, int pileNumber,
                             PrecisionMode mode, const QString& time) {
  const bool circle = in.section == PileSection::Circle;
  const bool ellipse = in.section == PileSection::Ellipse;
  const bool rectangle = in.section == PileSection::Rectangle;
  const bool frk = in.mode == RockInputMode::Frk;
  const QString pile = QStringLiteral("ZH") + QString::number(pileNumber);
  // Each name takes six columns, a Chinese character counting as two: the two-character names
  // carry two spaces inside to match the three-character ones.
  const QString sectionName = circle    ? QStringLiteral("圆  桩")
                              : ellipse ? QStringLiteral("椭圆桩")
                              : in.square ? QStringLiteral("方  桩")
                                          : QStringLiteral("矩形桩");
  const QString grade = QString::fromUtf16(kConcreteGrades[std::size_t(in.grade)]);
  const QString strength = FormatFixed(frk ? in.frk : in.fuk, 6, 2);
  const QString ratio = FormatFixed(r.ratio, 6, 2);
  const QString shape = FormatFixed(r.shapeRatio, 6, 2);
  const QString kText = FormatFixed(r.k, 3, 2);
  const QString mm = QStringLiteral(" mm");
  // Forces in the table follow the precision mode the user chose, while section 4 of the text
  // block writes them with FormatFixed whatever the mode.
  auto force = [&](double v, int spaceAfter) { return BookForceCell(v, mode, spaceAfter); };
  // value6 and value7 both make a cell of ten columns, 6 + 4 or 7 + 3, the same as dash() with 8 +
  // 2. So a dash can take the place of either without moving the columns after it.
  auto value6 = [](const QString& s) { return left(s, 6) + sp(4); };
  auto value7 = [](const QString& s) { return left(s, 7) + sp(3); };

  BookEntry e;
  // All lines are 220 columns wide: the title is 103 + 14 + 103, its six characters counting
  // twelve and the spaces around them two.
  e.tableHeader = {
      rep('=', 103) + QStringLiteral(" 嵌岩桩计算书 ") + rep('=', 103),
      rep('-', 220),
      QStringLiteral(" 基    桩  桩身截面  桩身直径  椭圆直段  矩形长边  矩形短边  桩身面积  嵌岩深度  单轴强度  极限强度  成    桩  深 径 比  综合系数  深 宽 比  截面比值  综合系数  嵌岩阻力  安全系数  桩承载力  桩混凝土  工艺系数  桩身强度 "),
      QStringLiteral(" 编    号  类    型    d(mm)     c(mm)     a(mm)     b(mm)    Ap(m^2)   hr(mm)   frk(MPa)  fuk(MPa)  工    艺    hr/d      ζr       hr/b    c/d(b/a)     β      Qrk(kN)      K      Ra(kN)   强度等级    ψc      Rc(kN)  "),
      rep('-', 220),
  };
  // Each cell a field of the page's table (table_fields.h).
  e.tableRow = layout::MeasureLine([&] {
  // The cells must stay in the order of the header's columns. The first one is 3 + 6 + 2 = 11
  // columns wide, one more than the others, and Rc at the end is followed by one space instead of
  // two.
  QString row = sp(3) + right(pile, 6) + sp(2) + centre(sectionName, 8) + sp(2);
  // The first size goes under d, or for a rectangle under a; the second goes under c or b. Each
  // section therefore leaves a dash in the columns of the other kinds.
  row += rectangle ? dash() : value6(in.firstText);
  row += ellipse ? value6(in.secondText) : dash();
  row += rectangle ? value6(in.firstText) + value6(in.secondText) : dash() + dash();
  // The area is kept in mm² and written in m²: 785398 mm² is 0.785398 m².
  row += value6(FormatFixed(r.ap / 1e6, 6, 2)) + value6(in.hrText);
  row += frk ? value7(strength) + dash() : dash() + value7(strength);
  // The fuk mode has a single method, whose short name is that of item 0.
  row += QString::fromUtf16(kPilingMethods[std::size_t(frk ? in.method : 0)].shortName) + sp(2);
  // One ratio serves two columns: hr/d for circles and ellipses, hr/b for rectangles.
  row += rectangle ? dash() : value6(ratio);
  // r.coefficient is printed in both modes, here as ζr and further on in the β column; r.beta
  // itself is not written.
  row += frk ? value7(FormatFixed(r.coefficient, 5, 4)) : dash();
  row += rectangle ? value6(ratio) : dash();
  row += circle ? dash() : value6(shape);
  row += frk ? dash() : value7(FormatFixed(r.coefficient, 6, 4));
  row += force(r.qrk, 2) + centre(kText, 8) + sp(2) + force(r.ra, 2) + value6(grade) +
         value6(FormatFixed(r.psiC, 3, 2)) + force(r.rc, 1);
  return row;
  }, e.tableRowFields);
  e.tableFooter = {rep('-', 220), QStringLiteral("注: 采用《建筑地基基础设计规范》(DBJ 50-047-2016)公式计算"),
                   rep('=', 220)};

  // Kept apart because the text block lists the sizes twice, under the inputs and again under the
  // results.
  QStringList sizes;
  if (rectangle) {
    sizes << QStringLiteral("      矩形长边尺寸a:               ") + left(in.firstText, 10) + mm
          << QStringLiteral("      矩形短边尺寸b:               ") + left(in.secondText, 10) + mm;
  } else {
    sizes << QStringLiteral("      桩身直径d:                   ") + left(in.firstText, 10) + mm;
    if (ellipse) sizes << QStringLiteral("      椭圆直段长度c:               ") + left(in.secondText, 10) + mm;
  }
  const QString rule = sp(6) + rep('-', 39);
  // A reference, so the lines appended below go straight into the entry.
  QStringList& b = e.textBlock;
  // The opening line is 18 + 14 + 18 = 50 columns, like the closing one. The unit mm follows the
  // depth only if it was entered in millimetres; a multiple of d or b stands without it.
  b << rep('=', 18) + QStringLiteral(" 嵌岩桩计算书 ") + rep('=', 18) << QStringLiteral("1.基桩编号: ") + pile
    << QStringLiteral("2.输入数据") << QStringLiteral("  2.1 基桩参数")
    << (circle    ? QStringLiteral("      桩身截面类型:                      圆桩")
        : ellipse ? QStringLiteral("      桩身截面类型:                    椭圆桩")
                  : QStringLiteral("      桩身截面类型:                    矩形桩"))
    << sizes
    << QStringLiteral("      桩身嵌岩深度hr:              ") + left(in.hrText, 10) +
           (in.depthForm == DepthForm::Millimetres ? mm : QString())
    << QStringLiteral("      桩身混凝土强度等级:          ") + left(grade, 10) << QStringLiteral("  2.2 基岩参数")
    << (frk ? QStringLiteral("      岩石单轴抗压强度标准值frk:   ") : QStringLiteral("      桩端地基极限承载力标准值fuk: ")) +
           left(strength, 10) + QStringLiteral(" MPa")
    << QStringLiteral("  2.3 基桩成桩工艺:") + left(in.methodText, 26) << QStringLiteral("3.采用规范及公式")
    << QStringLiteral("  3.1 采用规范: ") << QStringLiteral("                 《建筑地基基础设计规范》")
    << QStringLiteral("                    (DBJ 50-047-2016)") << QStringLiteral("  3.2 规范公式: ")
    << QStringLiteral("               Ra=Quk/K             (8.7.8-7)")
    << QStringLiteral("              Quk=Qsk+Qrk           (8.7.8-2)")
    << QStringLiteral("              Qsk=μ∑ψsi.qsik.li  (8.7.8-3)");
  if (frk) {
    b << QStringLiteral("              Qrk=ζr.frk.Ap        (8.7.8-6)");
  } else {
    // Both formulas are printed with their conditions, whichever of them the pile's depth falls
    // under.
    b << QStringLiteral("          hr＜0.5d 或 0.5b 时") << QStringLiteral("              Qrk=fuk.Ap            (8.7.8-4)")
      << QStringLiteral("          hr≥0.5d 或 0.5b 时") << QStringLiteral("              Qrk=1.2βfuk.Ap       (8.7.8-5)");
  }
  // Unlike the input section above, this line names a square pile separately from other
  // rectangles. The perimeter goes from mm to m, so 3141.59 becomes 3.14.
  b << QStringLiteral("           γ0.N≤ψc.fc.A         (8.7.13-2)") << QStringLiteral("4.承载力计算")
    << (circle      ? QStringLiteral("  4.1 桩身截面类型:                      圆桩")
        : ellipse   ? QStringLiteral("  4.1 桩身截面类型:                    椭圆桩")
        : in.square ? QStringLiteral("  4.1 桩身截面类型:                      方桩")
                    : QStringLiteral("  4.1 桩身截面类型:                    矩形桩"))
    << sizes
    << QStringLiteral("      桩身截面面积Ap(A):           ") + left(FormatFixed(r.ap / 1e6, 6, 2), 10) + QStringLiteral(" m^2")
    << QStringLiteral("      桩身截面周长μ:              ") + left(FormatFixed(r.mu / 1000, 6, 2), 10) + QStringLiteral(" m");
  if (frk) {
    b << QStringLiteral("  4.2 岩石单轴抗压强度标准值frk:   ") + left(strength, 10) + QStringLiteral(" MPa")
      << QStringLiteral("      岩石坚硬程度:              ") + left(RockHardnessClass(in.frk), 12);
  } else {
    b << QStringLiteral("  4.2 桩端地基极限承载力标准值fuk: ") + left(strength, 10) + QStringLiteral(" MPa");
  }
  b << (rectangle ? QStringLiteral("  4.3 嵌岩深宽比hr/b:              ") : QStringLiteral("  4.3 嵌岩深径比hr/d:              ")) +
           left(ratio, 10);
  // Written only when the table's bound replaced the real ratio, so the reader sees which value
  // the coefficient was based on.
  if (r.capped) {
    b << (rectangle ? QStringLiteral("      计算承载力采用的嵌岩深宽比:  ") : QStringLiteral("      计算承载力采用的嵌岩深径比:  ")) +
             left(FormatFixed(r.ratioUsed, 6, 2), 10);
  }
  if (ellipse) b << QStringLiteral("      椭圆桩直段长度与直径之比c/d:") + left(shape, 11);
  // The value's width makes up for the longer label: 38 + 7 columns here and 34 + 11 for the
  // ellipse both end at column 45.
  if (rectangle) b << QStringLiteral("      矩形桩短边尺寸与长边尺寸之比b/a:") + left(shape, 7);
  // The summary tables at the end of this chain are 45 columns wide, the 6 + 39 of the rule: the
  // size row is 8 + 6 + 2 + 8 + 2 + 8 + 2 + 8 + 1. Their forces follow the precision mode, unlike
  // those of section 4 above them.
  b << (frk ? QStringLiteral("      嵌岩段侧阻和端阻综合系数ζr: ") + left(FormatFixed(r.coefficient, 5, 4), 10)
            : QStringLiteral("      考虑嵌固力影响后承载力综合系数β:") + left(FormatFixed(r.coefficient, 5, 4), 6))
    << QStringLiteral("      嵌岩段总极限阻力标准值Qrk:   ") + left(FormatFixed(r.qrk, 10, 2), 10) + QStringLiteral(" kN")
    << QStringLiteral("  4.4 土的总极限侧阻力标准值Qsk(不考虑): 0.00 kN")
    << QStringLiteral("  4.5 桩竖向极限承载力标准值Quk:   ") + left(FormatFixed(r.quk, 10, 2), 10) + QStringLiteral(" kN")
    << QStringLiteral("      安全系数K:                         ") + kText
    << QStringLiteral("      单桩竖向承载力特征值Ra:      ") + left(FormatFixed(r.ra, 10, 2), 10) + QStringLiteral(" kN")
    << QStringLiteral("  4.6 基桩成桩工艺:") + left(in.methodText, 26)
    << QStringLiteral("      基桩成桩工艺系数ψc:         ") + left(FormatFixed(r.psiC, 3, 2), 10)
    << QStringLiteral("      桩身混凝土强度设计值fc:      ") + left(FormatFixed(r.fc, 6, 2), 10) + QStringLiteral(" MPa")
    << QStringLiteral("      桩身正截面受压承载力设计值Rc:") + left(FormatFixed(r.rc, 10, 2), 10) + QStringLiteral(" kN")
    << QStringLiteral("5.基桩主要数据汇总") << rule
    << (rectangle ? QStringLiteral("      基    桩  桩身截面  矩形长边  矩形短边 ")
                  : QStringLiteral("      基    桩  桩身截面  桩身直径  椭圆直段 "))
    << (rectangle ? QStringLiteral("      编    号  类    型    a(mm)     b(mm)  ")
                  : QStringLiteral("      编    号  类    型    d(mm)     c(mm)  "))
    << rule
    << sp(8) + right(pile, 6) + sp(2) + centre(sectionName, 8) + sp(2) + centre(in.firstText, 8) + sp(2) +
           centre(circle ? QStringLiteral("-") : in.secondText, 8) + sp(1)
    << rule
    << (frk ? QStringLiteral("      嵌岩深度  岩石强度  桩承载力  桩身强度 ") : QStringLiteral("      嵌岩深度  极限强度  桩承载力  桩身强度 "))
    << (frk ? QStringLiteral("       hr(mm)   frk(MPa)   Ra(kN)    Rc(kN)  ") : QStringLiteral("       hr(mm)   fuk(MPa)   Ra(kN)    Rc(kN)  "))
    << rule
    << sp(6) + centre(in.hrText, 8) + sp(2) + centre(strength, 8) + sp(2) + centre(FormatByMode(r.ra, mode, 10), 8) +
           sp(2) + centre(FormatByMode(r.rc, mode, 10), 8) + sp(1)
    << rule << rep('=', 50);
  e.time = time;
  return e;
}

}  // namespace korvane::local
