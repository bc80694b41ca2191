/*
 * Turns a finished railway pile calculation into text: a book entry for one pile, and the
 * fixed-width lines of a result file. The entry is built from the input texts and a RailwayResult,
 * and holds both a 190-column table row and a narrow step-by-step report. The result-file half
 * works from cell texts already formatted, so it recognises section and process by comparing them
 * with the short names produced here. Nothing is checked or recalculated beyond unit changes and
 * the side share, taken as 100 less the end share. Column widths count a full-width character as
 * two.
 */
#include "calc/transport/railway_book.h"

#include "calc/transport/file_line.h"

#include "calc/common/layout.h"
#include "calc/common/number_text.h"
#include "calc/common/sweep.h"
#include "calc/common/units.h"

namespace korvane::transport {

namespace {

using namespace layout;

// Stands in a size column that does not apply to the section, so that the columns after it keep
// their place.
const QString kDash = QStringLiteral("-");

QString shareText(double s, PrecisionMode mode) { return FormatFixed(s, 7, ModeDecimals(mode)) + QLatin1Char('%'); }

}  // namespace

QString RailwayProcessItem(RailwayProcess process) {
  return process == RailwayProcess::Driven ? QStringLiteral("打入桩、震动下沉桩(管柱)") : QStringLiteral("钻(挖)孔灌注桩、管柱");
}

// The condition indexes the coefficient table of its own process with no clamp, unlike the
// calculation, which clamps it. It must be 0 or 1 for driven piles and 0 to 2 for bored ones; an
// index of 2 kept after a change from bored to driven would read past the table.
QString RailwayConditionItem(RailwayProcess process, int condition) {
  return process == RailwayProcess::Driven ? QString::fromUtf16(kRailwayDrivenCoefficients[std::size_t(condition)].condition)
                                           : QString::fromUtf16(kRailwayBoredCoefficients[std::size_t(condition)].condition);
}

QString RailwayProcessShort(RailwayProcess process) {
  return process == RailwayProcess::Driven ? QStringLiteral("打入震沉") : QStringLiteral("钻(挖)孔");
}

// Driven conditions have long descriptions, so they get four-character names that fill an 8-column
// cell. The bored names are two characters already and are used unchanged.
QString RailwayConditionShort(RailwayProcess process, int condition) {
  if (process == RailwayProcess::Driven) return condition == 0 ? QStringLiteral("匀质完整") : QStringLiteral("裂缝风化");
  return RailwayConditionItem(process, condition);
}

// The two spaces inside the names for circle and square bring them to six columns, the width of
// the three-character names. The result-file line compares against these exact texts, spaces
// included. The square flag matters only for a rectangle.
QString RailwaySectionName(Section section, bool square) {
  switch (section) {
    case Section::Circle: return QStringLiteral("圆  桩");
    case Section::Ellipse: return QStringLiteral("椭圆桩");
    case Section::Rectangle: return square ? QStringLiteral("方  桩") : QStringLiteral("矩形桩");
  }
  // Reached only by a value outside the enum, since every section returns above.
  return {};
}

// Expects a result from ComputeRailway that passed: the sweep variant leaves rockClass empty, and
// the report prints it. The texts in the inputs must be those left after a rectangle's sides were
// exchanged, because dText is printed as the longer side and cText as the shorter.
BookEntry RailwayBookEntry(const RailwayBookInputs& in, const RailwayResult& r, int pileNumber, PrecisionMode mode,
                           const QString& time) {
  BookEntry e;
  const QString pile = QStringLiteral("ZH") + QString::number(pileNumber);
  const bool rect = in.section == Section::Rectangle;
  const bool square = rect && r.square;
  const bool driven = in.process == RailwayProcess::Driven;
  const bool wide = ModeDecimals(mode) > 0;
  const QString section = RailwaySectionName(in.section, square);
  // The result is in mm² and mm, the book in m² and m: a circle of 1000 mm has 785398 mm² and
  // 3141.59 mm, printed as 0.79 and 3.14.
  const QString area = FormatFixed(r.area / 1e6, 6, 2);
  const QString perimeter = FormatFixed(r.perimeter / 1000, 6, 2);
  const double s = r.share;
  const QString rText = FormatFixed(in.r, 6, 2);
  auto force = [&](double v) { return FormatByMode(v, mode, 7); };

  // The rules and the title line are each 190 columns: 73 + 14 + 103 for the title, and 19 columns
  // of 10 for the captions. The row below must add up to the same width.
  e.tableHeader = {
      rep('=', 73) + QStringLiteral(" 嵌岩桩计算书 ") + rep('=', 103), rep('-', 190),
      QStringLiteral(" 基    桩  桩身截面  桩身直径  椭圆直段  矩形长边  矩形短边  桩身面积  桩身周长  成    桩  嵌岩深度  岩石强度  岩石层及  端阻系数  端 阻 力  端 阻 力  侧阻系数  侧 阻 力  侧 阻 力  容许承载 "),
      QStringLiteral(" 编    号  类    型    d(mm)     c(mm)     a(mm)     b(mm)    A(m^2)     U(m)    工    艺    h(m)     R(MPa)   清底情况    C1(C)    Pp(kN)   占百分比     C2      Ps(kN)   占百分比   [P](kN) "),
      rep('-', 190)};
  // Each cell takes 10 columns, gap included, so a dash and a number can replace each other
  // without moving the rest of the row.
  auto cell = [](const QString& text) { return left(text, 6) + sp(4); };
  auto dashCell = [] { return centre(kDash, 8) + sp(2); };
  // A mode with decimals takes one more column for the number and one less for the gap, so the
  // total holds: 8 + 2 or 7 + 3 for a gap of 3. The last cell passes 2 and ends the row at 190.
  auto forceCell = [&](double v, int narrowGap) { return wide ? left(force(v), 8) + sp(narrowGap - 1) : left(force(v), 7) + sp(narrowGap); };
  auto shareCell = [&](double v) { return wide ? left(shareText(v, mode), 7) + sp(3) : left(shareText(v, mode), 6) + sp(4); };
  // The bored names are spelled here with inner spaces to match the spaced captions, so this list
  // must keep the order of kRailwayBoredCoefficients. It is indexed only for bored piles, with a
  // condition of 0 to 2.
  const QString condition = driven ? RailwayConditionShort(in.process, in.condition) + sp(2)
                                   : centre(QStringList{QStringLiteral("良  好"), QStringLiteral("一  般"),
                                                        QStringLiteral("较  差")}[in.condition], 8) + sp(2);
  // Each cell a field of the page's table (table_fields.h).
  e.tableRow = layout::MeasureLine([&] { return sp(3) + right(pile, 6) + sp(2) + centre(section, 8) + sp(2) + (rect ? dashCell() : cell(in.dText)) +
               (in.section == Section::Ellipse ? cell(in.cText) : dashCell()) + (rect ? cell(in.dText) : dashCell()) +
               (rect ? cell(in.cText) : dashCell()) + cell(area) + cell(perimeter) +
               RailwayProcessShort(in.process) + sp(2) + (driven ? QStringLiteral("  0.00    ") : cell(in.hrText)) +
               left(rText, 7) + sp(3) + condition + cell(FormatFixed(r.c1, 6, 2)) + forceCell(r.pp, 3) +
               shareCell(s) + cell(FormatFixed(r.c2, 6, 2)) + forceCell(r.ps, 3) + shareCell(100 - s) +
               forceCell(r.p, 2); }, e.tableRowFields);
  e.tableFooter = {rep('-', 190), QStringLiteral("注: 采用《铁路桥涵地基和基础设计规范》(TB 10093-2017)公式计算"),
                   rep('=', 190)};

  const QString rule = sp(6) + rep('-', 39);
  // A reference into the entry, so every line appended below is already part of what is returned.
  QStringList& b = e.textBlock;
  b << QStringLiteral("================== 嵌岩桩计算书 ==================") << QStringLiteral("1.基桩编号: ") + pile
    << QStringLiteral("2.输入数据") << QStringLiteral("  2.1 基桩参数");
  const QString mm = QStringLiteral(" mm");
  switch (in.section) {
    case Section::Circle:
      b << QStringLiteral("      桩身截面类型:                      圆桩")
        << QStringLiteral("      桩身直径d:                   ") + left(in.dText, 10) + mm;
      break;
    case Section::Ellipse:
      b << QStringLiteral("      桩身截面类型:                    椭圆桩")
        << QStringLiteral("      桩身直径d:                   ") + left(in.dText, 10) + mm
        << QStringLiteral("      椭圆直段长度c:               ") + left(in.cText, 10) + mm;
      break;
    case Section::Rectangle:
      // The input section calls every rectangle by its general name; only the results in part 4
      // tell a square apart.
      b << QStringLiteral("      桩身截面类型:                    矩形桩")
        << QStringLiteral("      矩形长边尺寸a:               ") + left(in.dText, 10) + mm
        << QStringLiteral("      矩形短边尺寸b:               ") + left(in.cText, 10) + mm;
      break;
  }
  // A driven pile rests on the rock, so the report states that in place of a depth, even if a
  // depth was entered.
  if (driven) {
    b << QStringLiteral("      桩身嵌岩深度h:           支承于岩石层上");
  } else {
    // The unit follows only a depth typed in millimetres; a multiple of the size is not a length
    // and gets none.
    b << QStringLiteral("      桩身嵌岩深度h:               ") + left(in.hrText, 10) +
             (in.depthForm == DepthForm::Millimetres ? mm : QString());
  }
  b << QStringLiteral("  2.3 基桩成桩工艺:") + left(RailwayProcessItem(in.process), 26) << QStringLiteral("  2.2 基岩参数")
    << QStringLiteral("      岩石单轴抗压强度R:   ") + left(rText, 18) + QStringLiteral(" MPa");
  if (driven) {
    b << QStringLiteral("      岩石情况:   ") + left(RailwayConditionItem(in.process, in.condition), 27);
  } else {
    b << QStringLiteral("      岩石层破碎程度和清底情况:   ") + left(RailwayConditionItem(in.process, in.condition), 11);
  }
  b << QStringLiteral("3.采用规范及公式") << QStringLiteral("  3.1 采用规范:")
    << QStringLiteral("               《铁路桥涵地基和基础设计规范》") << QStringLiteral("                      (TB 10093-2017)")
    << QStringLiteral("  3.2 规范公式:");
  // The formula quoted must be the one the calculation used: driven piles have an end term only,
  // bored ones an end and a side term.
  if (driven) {
    b << QStringLiteral("      支承于岩石层上的打入桩、震动下沉桩(管柱)")
      << QStringLiteral("                [P]=CRA            (6.2.2-3) ");
  } else {
    b << QStringLiteral("      支承于岩石层上与嵌入岩石层内的钻(挖)孔 ") << QStringLiteral("      灌注桩、管柱")
      << QStringLiteral("                [P]=R(C1A+C2Uh)    (6.2.2-4) ");
  }
  b << QStringLiteral("4.承载力计算");
  switch (in.section) {
    case Section::Circle:
      b << QStringLiteral("  4.1 桩身截面类型:                        圆桩")
        << QStringLiteral("      桩身直径d:                     ") + left(in.dText, 10) + mm;
      break;
    case Section::Ellipse:
      b << QStringLiteral("  4.1 桩身截面类型:                      椭圆桩")
        << QStringLiteral("      桩身直径d:                     ") + left(in.dText, 10) + mm
        << QStringLiteral("      椭圆直段长度c:                 ") + left(in.cText, 10) + mm;
      break;
    case Section::Rectangle:
      b << (square ? QStringLiteral("  4.1 桩身截面类型:                        方桩")
                   : QStringLiteral("  4.1 桩身截面类型:                      矩形桩"))
        << QStringLiteral("      矩形长边尺寸a:                 ") + left(in.dText, 10) + mm
        << QStringLiteral("      矩形短边尺寸b:                 ") + left(in.cText, 10) + mm;
      break;
  }
  // Uses the depth that entered the formula, not the one typed: 1500 mm gives 1.500 for a bored
  // pile, while a driven pile gives 0.000.
  const QString depthM = FormatFixed(r.hrUsed / 1000, 6, 3);
  // These lines keep two decimals whatever the precision mode, while the summary in part 5 follows
  // the mode. For a bored circular pile with d = 1000 mm, h = 1500 mm, R = 30 MPa and fair rock,
  // Pp is 9424.78 kN, Ps 4241.15 kN and [P] 13665.93 kN, which gives shares of 68.97% and 31.03%.
  b << QStringLiteral("      桩身截面面积A:               ") + left(area, 12) + QStringLiteral(" m^2")
    << QStringLiteral("      桩身截面周长U:               ") + left(perimeter, 12) + QStringLiteral(" m")
    << QStringLiteral("  4.2 岩石坚硬程度:              ") + left(r.rockClass, 14)
    << QStringLiteral("  4.3 端阻系数C1(C):               ") + left(FormatFixed(r.c1, 6, 2), 12)
    << QStringLiteral("      端阻力Pp:                    ") + left(FormatFixed(r.pp, 7, 2), 12) + QStringLiteral(" kN")
    << QStringLiteral("  4.4 侧阻系数C2:                  ") + left(FormatFixed(r.c2, 6, 2), 12)
    << QStringLiteral("      自新鲜岩石面算起的嵌入深度:  ") + left(depthM, 12) + QStringLiteral(" m")
    << QStringLiteral("      侧阻力Ps:                    ") + left(FormatFixed(r.ps, 7, 2), 12) + QStringLiteral(" kN")
    << QStringLiteral("  4.5 桩及管柱的容许承载力[P]      ") + left(FormatFixed(r.p, 7, 2), 12) + QStringLiteral(" kN")
    << QStringLiteral("      端阻力所占比例:              ") + left(FormatFixed(s, 7, 2), 11) + QLatin1Char('%')
    << QStringLiteral("      侧阻力所占比例:              ") + left(FormatFixed(100 - s, 7, 2), 11) + QLatin1Char('%')
    << QStringLiteral("5.基桩主要数据汇总") << rule;
  // The summary has room for two sizes only, so the captions change with the section, and the same
  // two texts are printed under either pair. A circle shows a dash for the second, whatever cText
  // holds.
  if (rect) {
    b << QStringLiteral("      基    桩  桩身截面  矩形长边  矩形短边 ") << QStringLiteral("      编    号  类    型    a(mm)     b(mm)  ");
  } else {
    b << QStringLiteral("      基    桩  桩身截面  桩身直径  椭圆直段 ") << QStringLiteral("      编    号  类    型    d(mm)     c(mm)  ");
  }
  b << rule
    << sp(8) + right(pile, 6) + sp(2) + centre(section, 8) + sp(2) + centre(in.dText, 8) + sp(2) +
           centre(in.section == Section::Circle ? kDash : in.cText, 8) + sp(1)
    << rule << QStringLiteral("      嵌岩深度  岩石强度  端 阻 力  侧 阻 力 ")
    << QStringLiteral("        h(m)     R(MPa)    Pp(kN)    Ps(kN)  ") << rule
    << sp(6) + centre(depthM, 8) + sp(2) + centre(FormatFixed(in.r, 8, 2), 8) + sp(2) + centre(force(r.pp), 8) +
           sp(2) + centre(force(r.ps), 8) + sp(1)
    << rule << QStringLiteral("      容许承载  端 阻 力  侧 阻 力  岩石坚硬 ")
    << QStringLiteral("       [P](kN)  占百分比  占百分比  程    度 ") << rule
    << sp(6) + centre(force(r.p), 8) + sp(2) + centre(shareText(s, mode), 8) + sp(2) +
           centre(shareText(100 - s, mode), 8) + sp(2) + centre(r.rockClass, 8) + sp(1)
    << rule << rep('=', 50);
  e.time = time;
  return e;
}

namespace {
struct FileField {
  const char16_t* title1;
  const char16_t* title2;
};
// The array order is the column order, and AppendRailwayResultFileLine must write its cells in the
// same sequence. Adding or moving a field means changing both, and the rule widths too.
constexpr FileField kFileFields[] = {
    {u"基    桩", u"编    号"}, {u"桩身截面", u"类    型"}, {u"桩身直径", u"d(mm)"},  {u"椭圆直段", u"c(mm)"},
    {u"矩形长边", u"a(mm)"},    {u"矩形短边", u"b(mm)"},    {u"嵌岩深度", u"hr(mm)"}, {u"岩石强度", u"frk(MPa)"},
    {u"成    桩", u"工    艺"}, {u"岩石层及", u"清底情况"}, {u"端阻系数", u"C1(C)"},  {u"端 阻 力", u"Pp(kN)"},
    {u"端 阻 力", u"占百分比"}, {u"侧阻系数", u"C2"},       {u"侧 阻 力", u"Ps(kN)"}, {u"侧 阻 力", u"占百分比"},
    {u"容许承载", u"[P](kN)"}};

// Builds one of the two caption lines: 17 fields of 8 columns, 16 gaps of 2 and a space at each
// end make 170, the length of the rules.
QString titleLine(bool second) {
  QString line = sp(1);
  const int n = int(std::size(kFileFields));
  for (int i = 0; i < n; ++i) {
    line += centre(QString::fromUtf16(second ? kFileFields[i].title2 : kFileFields[i].title1), 8);
    line += sp(i == n - 1 ? 1 : 2);
  }
  return line;
}
}  // namespace

// The title line reaches 170 columns when titleWord is 8 columns wide, that is four full-width
// characters: 72 + 15 + 8 + 1 + 74.
QStringList RailwayResultFileHeader(const QString& titleWord) {
  return {rep('=', 72) + QStringLiteral(" 嵌岩桩优化计算") + titleWord + QLatin1Char(' ') + rep('=', 74), rep('-', 170),
          titleLine(false), titleLine(true), rep('-', 170)};
}

// Writes straight into the caller's string, so a long sweep needs no temporary string per row. The
// widths are 11 for the pile number, 15 cells of 10 and 9 for the capacity, 170 in all.
void AppendRailwayResultFileLine(QString& out, const RailwayFileCells& r, qint64 position, qint64 count) {
  LineBuilder line(out);
  auto dash = [&line] {
    line.centre(u"-", 8);
    line.spaces(2);
  };
  // A cell that already holds a dash is centred like the other dashes instead of being set to the
  // left as a number.
  auto num = [&](QStringView v, int width) {
    if (v == u"-") return dash();
    line.left(v, width);
    line.spaces(10 - width);
  };
  auto centred = [&line](QStringView v) {
    line.centre(v, 8);
    line.spaces(2);
  };
  // The kind of row is known only from its texts, which must equal those of RailwaySectionName and
  // RailwayProcessShort. If a name changes there and not here, a rectangle would silently be laid
  // out as a circle, with its second side lost.
  const bool rect = r.section == u"矩形桩" || r.section == u"方  桩";
  const bool ellipse = r.section == u"椭圆桩";
  const bool driven = r.process == u"打入震沉";
  line.spaces(1);
  AppendCentredPileNumber(line, position, count, 8);
  line.spaces(2);
  centred(r.section);
  // Two size cells spread over four columns: an ellipse fills d and c and dashes a and b, a
  // rectangle does the reverse, and a circle fills d alone.
  rect ? dash() : num(r.size1, 6);
  ellipse ? num(r.size2, 6) : dash();
  rect ? num(r.size1, 6) : dash();
  rect ? num(r.size2, 6) : dash();
  num(r.hr, 6);
  num(r.r, 6);
  centred(r.process);
  centred(r.condition);
  // Driven and bored coefficients come from different cells but share the column captioned C1(C).
  centred(driven ? r.c : r.c1);
  num(r.pp, 7);
  num(r.ppShare, 6);
  // A driven pile has no side resistance, so its three side columns show dashes here, where the
  // book's table row prints zero figures.
  driven ? dash() : centred(r.c2);
  driven ? dash() : num(r.ps, 7);
  driven ? dash() : num(r.psShare, 6);
  line.left(r.p, 7);
  line.spaces(2);
}

QString RailwayResultFileLine(const RailwayFileRow& r, qint64 position, qint64 count) {
  QString out;
  out.reserve(180);
  // The braces follow the member order of RailwayFileCells, not the column order: the capacity
  // comes fourth, though it is printed last. The views point into the row's own strings, which
  // outlive the call.
  AppendRailwayResultFileLine(out,
                              {r.section, r.size1, r.size2, r.p, r.hr, r.r, r.process, r.condition, r.c, r.c1, r.c2,
                               r.pp, r.ppShare, r.ps, r.psShare},
                              position, count);
  return out;
}

QStringList RailwayResultFileFooter(const QString& time) {
  return {rep('-', 170), QStringLiteral(" 注: 采用《铁路桥涵地基和基础设计规范》(TB 10093-2017)公式计算"), rep('=', 170),
          ReportTimeLine(time)};
}

}  // namespace korvane::transport
