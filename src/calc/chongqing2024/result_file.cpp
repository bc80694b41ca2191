#include "calc/chongqing2024/result_file.h"

#include "calc/common/failures.h"
#include "calc/common/number_text.h"
#include "calc/common/sweep.h"
#include "calc/common/units.h"

namespace korvane::cq2024 {

namespace {

constexpr WideRule kRule = WideRule::CjkAndGreek;
const QString kBlank = QStringLiteral(" ");
QString left(const QString& t, int w) { return PadLeftToWidth(t, kBlank, w, kRule); }
QString centre(const QString& t, int w) { return PadCentreToWidth(t, kBlank, w, kRule); }
QString C(const QString& t) { return centre(t, 8) + SpaceString(2); }
QString L6(const QString& t) { return left(t, 6) + SpaceString(4); }
QString L7(const QString& t) { return left(t, 7) + SpaceString(3); }
QString dash() { return C(QStringLiteral("-")); }

double number(const QString& text) {
  const auto v = ReadLayerCell(text);
  if (!v) throw UserFacingError(QStringLiteral("“%1”不是有效的数值").arg(text));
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

QString ResultFileLine(const QStringList& c, qint64 position, qint64 count) {
  const QString section = c.value(1);
  const bool round = section == QStringLiteral("圆  桩") || section == QStringLiteral("椭圆桩");
  const bool ellipse = section == QStringLiteral("椭圆桩");
  const bool frk = c.value(7) == QLatin1String("frk");
  const bool combined = c.value(14) == QStringLiteral("综合系数");
  QString line = kBlank + centre(PileNumber(position + 1, count), 8) + SpaceString(2);
  line += C(section);
  line += round ? L6(c.value(2)) : dash();
  line += ellipse ? L6(c.value(3)) : dash();
  line += !round ? L6(c.value(2)) : dash();
  line += !round ? L6(c.value(3)) : dash();
  line += L6(c.value(6));
  line += frk ? L6(c.value(9)) : dash();
  line += frk ? dash() : L6(c.value(9));
  line += C(c.value(8)) + C(c.value(12)) + C(c.value(14));
  line += frk && combined ? C(c.value(15)) : dash();
  line += frk && combined ? dash() : C(c.value(15));
  line += L7(c.value(16)) + C(c.value(19)) + L7(c.value(4)) + C(c.value(11)) + L6(c.value(13)) + L7(c.value(5)) +
          L7(c.value(20)) + L7(c.value(21)) + L7(c.value(23));
  line += left(c.value(25), 7) + SpaceString(2);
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
