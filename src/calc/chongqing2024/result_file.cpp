/*
 * Writes the saved table of the optimisation grid: a header, one 240-column line for a grid row,
 * and a footer that ends in a boxed appendix of soil layers. A line is built by small field
 * helpers that pad by display width, so Chinese and Greek text stays in its column. The footer
 * takes the two layer tables as pointers, and their presence decides both the width of the box and
 * the text of its sections. No state is kept between calls.
 */
#include "calc/chongqing2024/result_file.h"

#include "calc/common/layer_appendix.h"
#include "calc/common/layout.h"

#include "calc/common/failures.h"
#include "calc/common/number_text.h"
#include "calc/common/quoted_text.h"
#include "calc/common/sweep.h"
#include "calc/common/table_fields.h"
#include "calc/common/units.h"

namespace korvane::cq2024 {

namespace {

constexpr WideRule kRule = WideRule::CjkAndGreek;
const QString kBlank = QStringLiteral(" ");

// Text that does not read as a number stops the footer with a UserFacingError quoting that text.
double number(const QString& text) {
  const auto v = ReadLayerCell(text);
  if (!v) throw UserFacingError(QuotedText(text) + QStringLiteral("不是有效的数值"));
  return *v;
}

}  // namespace

QStringList ResultFileHeader(const QString& titleWord) {
  const QString dashes(240, QLatin1Char('-'));
  // The rules are 240 long because the table has 24 columns of ten.
  return {QString(103, QLatin1Char('=')) + QStringLiteral(" 嵌岩桩竖向承载力优化计算") + titleWord + QStringLiteral(" ") +
              QString(103, QLatin1Char('=')),
          dashes,
          QStringLiteral(" 基    桩  桩身截面  桩身直径  椭圆直段  矩形长边  矩形短边  嵌岩深度  单轴强度  极限强度  完整程度  成    桩  承 载 力  综合系数  修正系数  嵌岩阻力  安全系数  桩承载力  桩混凝土  工艺系数  桩身强度  下拉荷载  标准荷载  设计荷载  限值比值 "),
          QStringLiteral(" 编    号  类    型    d(mm)     c(mm)     a(mm)     b(mm)    hr(mm)   frk(MPa)  fuk(MPa)  (或指数)  工    艺  计算方法    ζr      β(ɑβ)   Qrk(kN)      K      Ra(kN)   强度等级     ψc     Rc(kN)    Qgn(kN)  限值[Nk]  限值 [N]  [Nk]/[N] "),
          dashes};
}

namespace {

// A line of a million-row file is built in place: no padded temporaries.
void blanks(QString& out, int n) {
  for (int k = 0; k < n; ++k) out.append(QLatin1Char(' '));
}
// Each a field of the saved table (table_fields.h).
void leftTo(QString& out, const QString& t, int w) {
  // The blanks go in front, so the text ends at the right edge of its field. Padding is counted in
  // display columns, not characters.
  const int tw = DisplayWidth(t, kRule);
  const int laid = layout::FieldWidth(tw, w, layout::Align::Right);
  out.append(layout::FieldMark());
  blanks(out, laid - tw);
  out.append(t);
}
void centreTo(QString& out, const QString& t, int w) {
  const int tw = DisplayWidth(t, kRule);
  const int n = layout::FieldWidth(tw, w, layout::Align::Centre) - tw;
  out.append(layout::FieldMark());
  // An odd blank goes to the left: a dash in a field of 8 has 7 blanks, 4 before it and 3 after.
  const int h = n > 0 ? n / 2 : 0;
  blanks(out, n - h);
  out.append(t);
  blanks(out, h);
}
// The helpers fill ten columns each, text width plus gap (8 + 2, 6 + 4, 7 + 3), to match the
// headings.
void fieldC(QString& out, const QString& t) { centreTo(out, t, 8), blanks(out, 2); }
void fieldL6(QString& out, const QString& t) { leftTo(out, t, 6), blanks(out, 4); }
void fieldL7(QString& out, const QString& t) { leftTo(out, t, 7), blanks(out, 3); }
void fieldDash(QString& out) { fieldC(out, QStringLiteral("-")); }

}  // namespace

QString ResultFileLine(const QStringList& c, qint64 position, qint64 count) {
  // The highest cell read is c[25], so a row must hold at least 26 cells.
  const QString& section = c[1];
  // A section that is neither 圆  桩 nor 椭圆桩 is laid out as a rectangle.
  const bool round = section == QStringLiteral("圆  桩") || section == QStringLiteral("椭圆桩");
  const bool ellipse = section == QStringLiteral("椭圆桩");
  const bool frk = c[7] == QLatin1String("frk");
  const bool combined = c[14] == QStringLiteral("综合系数");
  QString line;
  line.reserve(260);
  line.append(QLatin1Char(' '));
  centreTo(line, PileNumber(position + 1, count), 8);
  blanks(line, 2);
  fieldC(line, section);
  // c[2] and c[3] change meaning with the section: d and c for round ones, a and b otherwise. The
  // unused size columns get a dash.
  round ? fieldL6(line, c[2]) : fieldDash(line);
  ellipse ? fieldL6(line, c[3]) : fieldDash(line);
  !round ? fieldL6(line, c[2]) : fieldDash(line);
  !round ? fieldL6(line, c[3]) : fieldDash(line);
  fieldL6(line, c[6]);
  // c[9] holds the strength of either mode and goes under frk or under fuk.
  frk ? fieldL6(line, c[9]) : fieldDash(line);
  frk ? fieldDash(line) : fieldL6(line, c[9]);
  fieldC(line, c[8]);
  fieldC(line, c[12]);
  fieldC(line, c[14]);
  // c[15] goes under ζr for frk with the combined method, and under β(ɑβ) in the other cases.
  frk && combined ? fieldC(line, c[15]) : fieldDash(line);
  frk && combined ? fieldDash(line) : fieldC(line, c[15]);
  fieldL7(line, c[16]);
  fieldC(line, c[19]);
  fieldL7(line, c[4]);
  fieldC(line, c[11]);
  fieldL6(line, c[13]);
  for (int col : {5, 20, 21, 23}) fieldL7(line, c[col]);
  // The last gap is 2, not 3: 1 + 10 + 22 × 10 + 9 = 240 columns, field marks aside.
  leftTo(line, c[25], 7);
  blanks(line, 2);
  return line;
}

QStringList ResultFileFooter(const QString& time, const DowndragInput* drag, const SideResistanceInput* side) {
  QStringList out{QString(240, QLatin1Char('-')), QStringLiteral("注: 采用《建筑桩基础技术标准》(DBJ50/T-200-2024)公式计算"),
                  QString(240, QLatin1Char('=')), QStringLiteral("计算时间：") + time, QString()};
  // The downdrag table needs a box of 81 columns; without it the box is 70. The literal lines
  // below exist in both widths and must be changed in pairs.
  const bool wide = drag != nullptr;
  const QString star = QStringLiteral("*");
  // Each table of the box laid out from its widest text (a long name or level).
  AppendixBox box(wide ? 81 : 70);
  auto lay = [](const QString& t, int w) { return layout::left(t, w); };
  auto mid = [](const QString& t, int w) { return layout::centre(t, w); };
  box.line(wide ? QStringLiteral("*  附录：桩侧土体参数                                                           *")
                : QStringLiteral("*  附录：桩侧土体参数                                                *"));
  if (!drag) {
    box.line(QStringLiteral("*    1、 桩侧土负摩阻力不考虑。                                      *"));
  } else {
    box.line(QStringLiteral("*    1、 桩侧土体负摩阻力参数                                                   *"));
    // The levels as typed.
    const QString eg = AsTypedOr(drag->eg, number(drag->eg), 3, FormatFixed(number(drag->eg), 15, 3));
    const QString ep = AsTypedOr(drag->ep, number(drag->ep), 3, FormatFixed(number(drag->ep), 15, 3));
    box.table({QStringLiteral("*        负摩阻力    地面标高    桩顶标高    地面荷载                           *"),
               QStringLiteral("*        土层数 m      Eg(m)       Ep(m)     p(kN/m2)                           *")},
              69, 2, 1, 81,
              [&](int) {
                // The pieces must add up to the box: 1 + 8 + 5 + 7 + 8 + 4 + 8 + 4 + 7 + 28 + 1 =
                // 81. The load p is converted here, so a bad p throws while the row is being made.
                return star + SpaceString(8) + lay(QString::number(drag->layers.size()), 5) + SpaceString(7) +
                       lay(eg, 8) + SpaceString(4) + lay(ep, 8) + SpaceString(4) +
                       lay(FormatFixed(number(drag->p), 15, 2), 7) + SpaceString(28) + star;
              },
              true);
    box.table({QStringLiteral("*        负摩阻力    负摩阻力    层底标高    土体重度    负摩阻力    土层侧阻   *"),
               QStringLiteral("*        土层序号    土层名称      Ei(m)    γi(kN/m3)   系数ξni    qsik(kPa)  *")},
              69, 2, int(drag->layers.size()), 81,
              [&](int i) {
                // Layer cells are copied as text without conversion, so they do not throw here as
                // Eg, Ep and p can.
                const DowndragInput::Layer& l = drag->layers[i];
                return star + SpaceString(8) + lay(QString::number(i + 1), 5) + SpaceString(5) + mid(l.name, 12) +
                       SpaceString(2) + lay(l.bottom, 8) + SpaceString(4) + lay(l.gamma, 7) + SpaceString(5) +
                       lay(l.xi, 6) + SpaceString(6) + lay(l.qsik, 7) + SpaceString(4) + star;
              },
              false);
  }
  if (side) {
    box.line(wide ? QStringLiteral("*    2、 桩侧土体侧阻力参数                                                     *")
                  : QStringLiteral("*    2、 桩侧土体侧阻力参数                                          *"));
    box.table(wide ? QStringList{QStringLiteral("*        正摩阻力    正摩阻力    正摩阻力    土层厚度    土层侧阻               *"),
                                 QStringLiteral("*        土层数 n    土层序号    土层名称      li(m)     qsik(kPa)              *")}
                   : QStringList{QStringLiteral("*        正摩阻力    正摩阻力    正摩阻力    土层厚度    土层侧阻    *"),
                                 QStringLiteral("*        土层数 n    土层序号    土层名称      li(m)     qsik(kPa)   *")},
              wide ? 69 : 57, wide ? 2 : 3, int(side->layers.size()), wide ? 81 : 70,
              [&](int i) {
                const SideResistanceInput::Layer& l = side->layers[i];
                // The layer count is given on every row, beside the layer's own number from 1. The
                // gap before the closing star is 16 or 5, which brings the row to 81 or 70
                // columns.
                return star + SpaceString(8) + lay(QString::number(side->layers.size()), 5) + SpaceString(7) +
                       lay(QString::number(i + 1), 5) + SpaceString(5) + mid(l.name, 12) + SpaceString(2) +
                       lay(l.li, 7) + SpaceString(5) + lay(l.qsik, 7) + SpaceString(wide ? 16 : 5) + star;
              },
              true);
  } else {
    box.line(wide ? QStringLiteral("*    2、 桩侧土体侧阻力不考虑。                                                 *")
                  : QStringLiteral("*    2、 桩侧土体侧阻力不考虑。                                      *"));
  }
  out << box.lines();
  return out;
}

}  // namespace korvane::cq2024
