#include "calc/chongqing2024/result_file.h"

#include "calc/common/failures.h"
#include "calc/common/number_text.h"
#include "calc/common/quoted_text.h"
#include "calc/common/sweep.h"
#include "calc/common/units.h"

namespace korvane::cq2024 {

namespace {

constexpr WideRule kRule = WideRule::CjkAndGreek;
const QString kBlank = QStringLiteral(" ");
QString left(const QString& t, int w) { return PadLeftToWidth(t, kBlank, w, kRule); }
QString centre(const QString& t, int w) { return PadCentreToWidth(t, kBlank, w, kRule); }

double number(const QString& text) {
  const auto v = ReadLayerCell(text);
  if (!v) throw UserFacingError(QuotedText(text) + QStringLiteral("不是有效的数值"));
  return *v;
}

}  // namespace

QStringList ResultFileHeader(const QString& titleWord) {
  const QString dashes(240, QLatin1Char('-'));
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
void leftTo(QString& out, const QString& t, int w) {
  blanks(out, w - DisplayWidth(t, kRule));
  out.append(t);
}
void centreTo(QString& out, const QString& t, int w) {
  const int n = w - DisplayWidth(t, kRule);
  const int h = n > 0 ? n / 2 : 0;
  blanks(out, n - h);
  out.append(t);
  blanks(out, h);
}
void fieldC(QString& out, const QString& t) { centreTo(out, t, 8), blanks(out, 2); }
void fieldL6(QString& out, const QString& t) { leftTo(out, t, 6), blanks(out, 4); }
void fieldL7(QString& out, const QString& t) { leftTo(out, t, 7), blanks(out, 3); }
void fieldDash(QString& out) { out.append(QLatin1String("    -     ")); }

}  // namespace

QString ResultFileLine(const QStringList& c, qint64 position, qint64 count) {
  const QString& section = c[1];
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
  round ? fieldL6(line, c[2]) : fieldDash(line);
  ellipse ? fieldL6(line, c[3]) : fieldDash(line);
  !round ? fieldL6(line, c[2]) : fieldDash(line);
  !round ? fieldL6(line, c[3]) : fieldDash(line);
  fieldL6(line, c[6]);
  frk ? fieldL6(line, c[9]) : fieldDash(line);
  frk ? fieldDash(line) : fieldL6(line, c[9]);
  fieldC(line, c[8]);
  fieldC(line, c[12]);
  fieldC(line, c[14]);
  frk && combined ? fieldC(line, c[15]) : fieldDash(line);
  frk && combined ? fieldDash(line) : fieldC(line, c[15]);
  fieldL7(line, c[16]);
  fieldC(line, c[19]);
  fieldL7(line, c[4]);
  fieldC(line, c[11]);
  fieldL6(line, c[13]);
  for (int col : {5, 20, 21, 23}) fieldL7(line, c[col]);
  leftTo(line, c[25], 7);
  blanks(line, 2);
  return line;
}

QStringList ResultFileFooter(const QString& time, const DowndragInput* drag, const SideResistanceInput* side) {
  QStringList out{QString(240, QLatin1Char('-')), QStringLiteral("注: 采用《建筑桩基础技术标准》(DBJ50/T-200-2024)公式计算"),
                  QString(240, QLatin1Char('=')), QStringLiteral("计算时间：") + time, QString()};
  const bool wide = drag != nullptr;
  const QString border(wide ? 81 : 70, QLatin1Char('*'));
  const QString d81 = QStringLiteral("*        ---------------------------------------------------------------------  *");
  const QString d70 = QStringLiteral("*        ---------------------------------------------------------   *");
  out << border;
  out << (wide ? QStringLiteral("*  附录：桩侧土体参数                                                           *")
               : QStringLiteral("*  附录：桩侧土体参数                                                *"));
  if (!drag) {
    out << QStringLiteral("*    1、 桩侧土负摩阻力不考虑。                                      *");
  } else {
    out << QStringLiteral("*    1、 桩侧土体负摩阻力参数                                                   *") << d81
        << QStringLiteral("*        负摩阻力    地面标高    桩顶标高    地面荷载                           *")
        << QStringLiteral("*        土层数 m      Eg(m)       Ep(m)     p(kN/m2)                           *") << d81;
    out << QStringLiteral("*") + SpaceString(8) + left(QString::number(drag->layers.size()), 5) + SpaceString(7) +
               left(FormatFixed(number(drag->eg), 15, 3), 8) + SpaceString(4) +
               left(FormatFixed(number(drag->ep), 15, 3), 8) + SpaceString(4) +
               left(FormatFixed(number(drag->p), 15, 2), 7) + SpaceString(28) + QStringLiteral("*");
    out << d81 << QStringLiteral("*        负摩阻力    负摩阻力    层底标高    土体重度    负摩阻力    土层侧阻   *")
        << QStringLiteral("*        土层序号    土层名称      Ei(m)    γi(kN/m3)   系数ξni    qsik(kPa)  *") << d81;
    for (int i = 0; i < drag->layers.size(); ++i) {
      const DowndragInput::Layer& l = drag->layers[i];
      out << QStringLiteral("*") + SpaceString(8) + left(QString::number(i + 1), 5) + SpaceString(5) + centre(l.name, 12) +
                 SpaceString(2) + left(l.bottom, 8) + SpaceString(4) + left(l.gamma, 7) + SpaceString(5) +
                 left(l.xi, 6) + SpaceString(6) + left(l.qsik, 7) + SpaceString(4) + QStringLiteral("*");
    }
    out << d81;
  }
  if (side) {
    out << (wide ? QStringLiteral("*    2、 桩侧土体侧阻力参数                                                     *")
                 : QStringLiteral("*    2、 桩侧土体侧阻力参数                                          *"))
        << (wide ? d81 : d70)
        << (wide ? QStringLiteral("*        正摩阻力    正摩阻力    正摩阻力    土层厚度    土层侧阻               *")
                 : QStringLiteral("*        正摩阻力    正摩阻力    正摩阻力    土层厚度    土层侧阻    *"))
        << (wide ? QStringLiteral("*        土层数 n    土层序号    土层名称      li(m)     qsik(kPa)              *")
                 : QStringLiteral("*        土层数 n    土层序号    土层名称      li(m)     qsik(kPa)   *"))
        << (wide ? d81 : d70);
    for (int i = 0; i < side->layers.size(); ++i) {
      const SideResistanceInput::Layer& l = side->layers[i];
      out << QStringLiteral("*") + SpaceString(8) + left(QString::number(side->layers.size()), 5) + SpaceString(7) +
                 left(QString::number(i + 1), 5) + SpaceString(5) + centre(l.name, 12) + SpaceString(2) + left(l.li, 7) +
                 SpaceString(5) + left(l.qsik, 7) + SpaceString(wide ? 16 : 5) + QStringLiteral("*");
    }
    out << (wide ? d81 : d70);
  } else {
    out << (wide ? QStringLiteral("*    2、 桩侧土体侧阻力不考虑。                                                 *")
                 : QStringLiteral("*    2、 桩侧土体侧阻力不考虑。                                      *"));
  }
  out << border;
  return out;
}

}  // namespace korvane::cq2024
