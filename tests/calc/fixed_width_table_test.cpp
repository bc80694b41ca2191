// A saved result table keeps one layout in every line: a text wider than its
// field widens that column in every row, its headings and rules with it,
// rather than pushing the rest of its own row right.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <functional>
#include <memory>

#include "calc/chongqing2014/formula_one_window.h"
#include "calc/chongqing2014/formula_two_window.h"
#include "calc/chongqing2024/socketed_pile_window.h"
#include "calc/jgj94_2008/formula_one_downdrag_window.h"
#include "calc/guizhou/formula_two_window.h"
#include "calc/local_foundation/guangdong_window.h"
#include "calc/transport/highway_window.h"
#include "calc/transport/port_window.h"
#include "calc/user_hand.h"
#include "friction/single_pile_window.h"
#include "platform/text_files.h"

using namespace korvane;
using namespace korvane::test;

namespace {

// Line by line, so that a difference reads as text.
void ExpectLines(const QStringList& actual, const QStringList& expected) {
  EXPECT_EQ(actual.size(), expected.size());
  for (qsizetype k = 0; k < std::min(actual.size(), expected.size()); ++k)
    EXPECT_EQ(actual[k].toStdString(), expected[k].toStdString()) << "line " << k;
}

// Display columns as the files count them: an ideograph takes two.
int Columns(const QString& s) {
  int n = 0;
  for (QChar c : s) n += c.unicode() >= 0x1000 && c.unicode() <= 0x9FA5 ? 2 : 1;
  return n;
}

// The character shown at display column `column`, or a blank past the end.
QChar At(const QString& s, int column) {
  int n = 0;
  for (QChar c : s) {
    const int w = Columns(QString(c));
    if (column < n + w) return c;
    n += w;
  }
  return QLatin1Char(' ');
}

// Rows first … first + count − 1 of `lines` (every 997th of a long table and
// its last) each as wide as the cells together and cut at the same columns:
// every cell but the first holds a text and ends in a blank, so no text runs
// across into the next column.
void ExpectOneLayout(const QStringList& lines, int first, int count, const QList<int>& cells) {
  int width = 0;
  for (int w : cells) width += w;
  QList<int> rows;
  for (int r = 0; r < count; r += count > 1000 ? 997 : 1) rows << r;
  rows << count - 1;
  for (int r : rows) {
    const QString& line = lines[first + r];
    EXPECT_EQ(Columns(line), width) << "row " << r << ": " << line.toStdString();
    if (Columns(line) != width) continue;
    int at = 0;
    for (qsizetype k = 0; k < cells.size(); ++k) {
      const int end = at + cells[k];
      EXPECT_EQ(At(line, end - 1), QLatin1Char(' ')) << "row " << r << " cell " << k << ": " << line.toStdString();
      bool text = false;
      for (int col = at; col < end; ++col) text = text || At(line, col) != QLatin1Char(' ');
      EXPECT_EQ(text, k > 0) << "row " << r << " cell " << k << ": " << line.toStdString();
      at = end;
    }
  }
}

struct TableCase {
  const char* name;
  std::function<std::unique_ptr<CalculatorWindow>()> open;
  QStringList options;  // "min max step" typed into the options rows from row 0
  QString file;
  int rows;
  QStringList headings;  // the two column-title lines, widened
  QList<int> cells;      // display columns of each cell of a line, its blanks after included
};

void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

const QString kPortFile = QStringLiteral("嵌岩桩优化计算原始结果(依据JTS167-4-2012)_表格.txt");
const QString kGuangdongFile = QStringLiteral("嵌岩桩优化计算原始结果(依据DBJ15-31-2016)_表格.txt");
const QString kCq2014File = QStringLiteral("嵌岩桩优化计算原始结果(依据DBJ50-200-2014)_表格.txt");
const QString kFrictionFile = QStringLiteral("单桩负摩阻力优化计算原始结果(依据JGJ94-2008)_表格.txt");

QList<int> Cells(std::initializer_list<std::pair<int, int>> runs) {
  QList<int> out;
  for (auto [width, times] : runs)
    for (int k = 0; k < times; ++k) out << width;
  return out;
}

const QList<TableCase>& Cases() {
  static const QList<TableCase> cases = {
      // 10^5 piles: "ZH-000001" is 9 columns in the 8 of its field (centred,
      // the odd blank before): the pile column and everything after it one
      // column right, in every row and in both heading lines.
      {"port_1e5_piles", Open<TKRV_FRM_GKZJ1>(), {"1000 1999 1", "1.0d 1.0d 0d", "1 100 1"}, kPortFile, 100000,
       {QStringLiteral("  基    桩  桩身截面  桩身直径  嵌岩深度  岩石强度  嵌入中等  侧阻端阻  深 径 比  侧阻系数  极限侧阻  "
                       "极限侧阻  端阻系数  极限端阻  极限端阻  嵌岩阻力  抗力分项  桩承载力 "),
        QStringLiteral("  编    号  类    型    d(mm)    hr(mm)   frk(MPa)  风化岩石  折减系数    hr/d      ζs      Qcs(kN)  "
                       "占百分比    ζp      Qcp(kN)  占百分比   Qck(kN)  系数γcR   Qcd(kN) ")},
       Cells({{1, 1}, {11, 1}, {10, 15}, {9, 1}})},
      // d swept to 1000.1234, typed with four decimals: "1000.1234" in the 6
      // columns of d (right-aligned), and its socket of 1.0d in metres,
      // "1.0001234", in the 6 of hr: both columns three wider.
      {"guangdong_4_decimals",
       Open<TKRV_FRM_GDJC1>(),
       {"1 1 1", "1000 1000.1234 0.1234", "1000 1000 0", "2000 2000 0", "1000 1000 0", "1000 1000 0",
        "1.0d 1.0d 0d", "35 35 0", "1 1 1", "2 2 1", "0.5 0.5 0"},
       kGuangdongFile,
       2,
       {QStringLiteral(" 基    桩  桩身截面     桩身直径  椭圆直段  矩形长边  矩形短边     嵌岩深度  岩石强度  完整程度  端阻系数  "
                       "侧阻系数  嵌岩侧阻  嵌岩侧阻  嵌岩端阻  嵌岩端阻  桩承载力 "),
        QStringLiteral(" 编    号  类    型       d(mm)     c(mm)     a(mm)     b(mm)        hr(m)   frk(MPa)  或 指 数     c1 "
                       "       c2      Rsa(kN)  占百分比   Rpa(kN)  占百分比   Ra(kN)  ")},
       Cells({{1, 1}, {10, 2}, {13, 1}, {10, 3}, {13, 1}, {10, 8}, {9, 1}})},
      // A circle and an ellipse of d 1000.1234: the dash columns of the
      // circle stand where the ellipse's sizes do.
      {"cq2014_dash_columns",
       Open<TKRV_FRM_CQZJ1>(),
       {"1 2 1", "1000.1234 1000.1234 0", "500 500 0", "2000 2000 0", "1500 1500 0", "1000 1000 0",
        "2.0d 2.0d 1.0d", "1 1 1", "35 35 0", "24 24 0", "C30 C30 5", "2 2 1"},
       kCq2014File,
       2,
       {QStringLiteral(" 基    桩  桩身截面     桩身直径  椭圆直段  矩形长边  矩形短边  嵌岩深度  岩石强度  单轴强度  极限强度  "
                       "成    桩  综合系数  综合系数  桩承载力  桩混凝土  桩身强度 "),
        QStringLiteral(" 编    号  类    型       d(mm)     c(mm)     a(mm)     b(mm)     lr(m)   类    别  frk(MPa)  fuk(MPa)  "
                       "工    艺    ζr        βr     Ra(kN)   强度等级   Rc(kN)  ")},
       Cells({{1, 1}, {10, 2}, {13, 1}, {10, 12}, {9, 1}})},
      // The last bottom typed with four decimals: "-15.1234" in the 7
      // columns of its level field; "高 Ei(m)" moves with it whole.
      {"friction_4_decimal_level",
       Open<TKRV_FRM_FMZL1>(),
       {"1 1 1", "1000 1000 0", "1000 2000 1000", "2000 3000 1000", "1000 2000 1000", "1000 2000 1000",
        "10.00 10.00 0", "-15.1234 -15.1234 0", "-2.000 -2.000 0"},
       kFrictionFile,
       1,
       {QStringLiteral(" 基    桩  桩身截面  桩身直径  椭圆直段  矩形长边  矩形短边  桩身周长  地面荷载  地面标高  桩顶标高   "
                       "土层底标  是否考虑  地下水位  中性点上  中性点桩  负摩阻应  下拉荷载  初始下拉  差值 Δ=  差    率  "
                       "下拉荷载 "),
        QStringLiteral(" 编    号  类    型    d(mm)     c(mm)     a(mm)     b(mm)     μ(m)   p(kN/m2)    Eg(m)     Ep(m)    "
                       "高 Ei(m)  地下水位    Ew(m)   土层数 m  长 ln(m)  力平均值   Qgn(kN)  荷载Qgn0  Qgn-Qgn0  Δ/Qgn0   "
                       "变动原因 ")},
       Cells({{1, 1}, {10, 10}, {11, 1}, {10, 9}, {9, 1}})},
  };
  return cases;
}

class FixedWidthTable : public ::testing::TestWithParam<TableCase> {};

// Swept and saved through the window; every line of the table as wide as
// its rules, every data row cut at the same columns, no text across a cut.
TEST_P(FixedWidthTable, EveryRowOneLayout) {
  const TableCase& c = GetParam();
  QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).removeRecursively();
  Hand h;
  h.w = c.open();
  h.w->show();
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
  for (int r = 0; r < c.options.size(); ++r) {
    const QStringList cells = c.options[r].split(QLatin1Char(' '));
    for (int k = 0; k < 3; ++k) ASSERT_NO_FATAL_FAILURE(h.typeCell(QStringLiteral("Grid1_Youhuaxuanxiang"), r, k + 1, cells[k]));
  }
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
  ASSERT_EQ(h.w->resultModel()->rowCount(), c.rows) << h.find<QLabel>(QStringLiteral("lb_YHxingxi"))->text().toStdString();
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHsave")), Qt::LeftButton);

  QFile f(platform::DocumentsPath(c.file));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.file.toStdString();
  QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
  ASSERT_TRUE(lines.last().isEmpty());
  lines.removeLast();
  ASSERT_GE(lines.size(), 5 + c.rows + 3);

  int width = 0;
  for (int w : c.cells) width += w;
  EXPECT_EQ(Columns(lines[0]), width) << "title";
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("=====")) && lines[0].endsWith(QStringLiteral("=====")));
  for (int i : {1, 4, 5 + c.rows}) EXPECT_EQ(lines[i], QString(width, QLatin1Char('-'))) << "rule " << i;
  EXPECT_EQ(lines[5 + c.rows + 2], QString(width, QLatin1Char('='))) << "closing rule";
  EXPECT_EQ(lines[2], c.headings[0]) << lines[2].toStdString();
  EXPECT_EQ(lines[3], c.headings[1]) << lines[3].toStdString();

  ExpectOneLayout(lines, 5, c.rows, c.cells);
}

INSTANTIATE_TEST_SUITE_P(SavedSweeps, FixedWidthTable, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// FMZL1's book after two piles: the defaults, then the water table typed "-12.3456".
void TwoPilesTheSecondWithWater(Hand& h) {
  QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).removeRecursively();
  h.w = Open<TKRV_FRM_FMZL1>()();
  h.w->show();
  ASSERT_NO_FATAL_FAILURE(h.compute());
  auto* water = h.find<QCheckBox>(QStringLiteral("ckb_Dixiashuiwei"));
  QTest::mouseClick(water, Qt::LeftButton);
  ASSERT_TRUE(water->isChecked());
  ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_Dixiashuiwei"), QStringLiteral("-12.3456")));
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_compute")), Qt::LeftButton);
  ASSERT_EQ(h.w->calculationCount(), 2) << h.message().toStdString();
}

// The book's table page: a pile without water, then one with the water
// table typed "-12.3456" (8 columns in the 7 of Ew): both rows, the headings
// and the rules one column wider from Ew on.
TEST(FixedWidthBookTable, ALongLevelWidensItsColumnInEveryRow) {
  Hand h;
  ASSERT_NO_FATAL_FAILURE(TwoPilesTheSecondWithWater(h));

  const QStringList table =
      h.find<QPlainTextEdit>(QStringLiteral("meo_jisuanjieguo_Xls"))->toPlainText().split(QLatin1Char('\n'));
  ASSERT_EQ(table.size(), 5 + 2 + 3 + 1);
  const int width = 151;
  EXPECT_EQ(Columns(table[0]), width) << "title";
  for (int i : {1, 4, 7}) EXPECT_EQ(table[i], QString(width, QLatin1Char('-'))) << "rule " << i;
  EXPECT_EQ(table[9], QString(width, QLatin1Char('=')));
  EXPECT_EQ(table[2], QStringLiteral(" 基    桩  桩身截面  桩身直径  椭圆直段  矩形长边  矩形短边  桩身周长  中性点上  地面荷载  "
                                     "地面标高  桩顶标高   地下水位  中性点深  负摩阻应  下拉荷载 "));
  EXPECT_EQ(table[3], QStringLiteral(" 编    号  类    型    d(mm)     c(mm)     a(mm)     b(mm)     μ(m)   土层数 m  p(kN/m2)    "
                                     "Eg(m)     Ep(m)      Ew(m)   度 ln(m)  力平均值   Qgn(kN) "));
  EXPECT_TRUE(table[6].contains(QStringLiteral(" -12.3456   "))) << table[6].toStdString();
  ExpectOneLayout(table, 5, 2, Cells({{3, 1}, {8, 1}, {10, 10}, {11, 1}, {10, 2}, {9, 1}}));
}

// The pile that widened the Ew column deleted: the page is laid out again
// from the pile left, the default pile's page of 150 columns, as the book
// wrote it before the second pile (the default calculation by hand: ln 13.5,
// qsn 34, Qgn 1428).
TEST(FixedWidthBookTable, DeletingThePileThatWidenedAColumnNarrowsThePageAgain) {
  Hand h;
  ASSERT_NO_FATAL_FAILURE(TwoPilesTheSecondWithWater(h));
  auto page = [&] {
    return h.find<QPlainTextEdit>(QStringLiteral("meo_jisuanjieguo_Xls"))->toPlainText().split(QLatin1Char('\n'));
  };
  ASSERT_EQ(Columns(page()[1]), 151);

  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_View")), Qt::LeftButton);
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_sanchu")), Qt::LeftButton);
  ASSERT_EQ(h.w->calculationCount(), 1);
  const QString rule(150, QLatin1Char('-'));
  const QStringList expected = {
      QString(65, QLatin1Char('=')) + QStringLiteral(" 单桩负摩阻力计算书 ") + QString(65, QLatin1Char('=')),
      rule,
      QStringLiteral(" 基    桩  桩身截面  桩身直径  椭圆直段  矩形长边  矩形短边  桩身周长  中性点上  地面荷载  地面标高  "
                     "桩顶标高  地下水位  中性点深  负摩阻应  下拉荷载 "),
      QStringLiteral(" 编    号  类    型    d(mm)     c(mm)     a(mm)     b(mm)     μ(m)   土层数 m  p(kN/m2)    Eg(m)  "
                     "   Ep(m)     Ew(m)   度 ln(m)  力平均值   Qgn(kN) "),
      rule,
      QStringLiteral("   ZH1      圆  桩     1000        -         -         -       3.14        3       10.00    -0.300    "
                     "-1.500       -      13.500        34      1428  "),
      rule,
      QStringLiteral(" 注: 采用《建筑桩基技术规范》(JGJ 94-2008)公式计算"),
      QString(150, QLatin1Char('=')),
  };
  const QStringList now = page();
  ASSERT_EQ(now.size(), expected.size() + 1);
  ExpectLines(now.mid(0, expected.size()), expected);
  EXPECT_TRUE(now.last().startsWith(QStringLiteral("计算时间：")));
}

// The table page of the Chongqing 2024 window with d typed "1000.0000" (the
// worked pile of the defaults, its d as typed): nine columns in the six of
// d, so the d column is three wider in every line, its headings moved with
// it, the rules 283 long, the title's "=" two more in front and one behind.
// Without the layer screens Qgn is 0: Ra = 16821/2 = 8410, [Nk] = Ra,
// [N] = Rc − 1.3·0 = 7862, [Nk]/[N] = 8410.3/7862 = 107 %.
TEST(FixedWidthBookTable, AFourDecimalSizeWidensTheChongqing2024Page) {
  Hand h;
  h.w = Open<TKRV_FRM_CQZB1>()();
  h.w->show();
  ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_dd"), QStringLiteral("1000.0000")));
  ASSERT_NO_FATAL_FAILURE(h.compute());
  ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
  const QString rule(283, QLatin1Char('-'));
  const QStringList expected = {
      QString(130, QLatin1Char('=')) + QStringLiteral(" 嵌岩桩竖向承载力计算书 ") + QString(129, QLatin1Char('=')),
      rule,
      QStringLiteral(" 基    桩  桩身截面     桩身直径  椭圆直段  矩形长边  矩形短边  桩身面积  嵌岩深度  单轴强度  极限强度  "
                     "完整程度  成    桩  承 载 力  深 径 比  综合系数  深 宽 比  截面比值  修正系数  嵌岩阻力  安全系数  桩承载力  "
                     "下拉荷载  桩混凝土  工艺系数  桩身强度  标准荷载  设计荷载  限值比值 "),
      QStringLiteral(" 编    号  类    型       d(mm)     c(mm)     a(mm)     b(mm)    Ap(m^2)   hr(mm)   frk(MPa)  fuk(MPa)  "
                     "(或指数)  工    艺  计算方法    hr/d      ζr       hr/b    c/d(b/a)   β(ɑβ)   Qrk(kN)      K      Ra(kN)  "
                     "  Qgn(kN)  强度等级    ψc      Rc(kN)   限值[Nk]  限值 [N]  [Nk]/[N] "),
      rule,
      QStringLiteral("   ZH1      圆  桩   1000.0000        -         -         -       0.79      1.0d      25.00       -      较完整 "
                     "  机械成孔  综合系数    1.00     0.8567       -         -         -       16821       2        8410       "
                     "  0      C30      0.70       7862      8410      7862      107%  "),
      rule,
      QStringLiteral(" 注: 采用《建筑桩基础技术标准》(DBJ50/T-200-2024)公式计算"),
      QString(283, QLatin1Char('=')),
  };
  const QStringList page =
      h.find<QPlainTextEdit>(QStringLiteral("meo_jisuanjieguo_Xls"))->toPlainText().split(QLatin1Char('\n'));
  ASSERT_EQ(page.size(), expected.size() + 1);
  ExpectLines(page.mid(0, expected.size()), expected);
}

// The down-drag pile top typed "-4.9996" is written so in the text page, not
// rounded to the millimetre "-5.000" (which would read as the layer bottom
// of -5.0 typed beside it); levels typed short, "-0.3" and "-1.5", take the
// page's three decimals.
TEST(FixedWidthBookTable, APileTopIsWrittenAsTyped) {
  const struct {
    const char *eg, *ep, *bottom;  // typed; none: as the window opens
    const char *egLine, *epLine;
  } cases[] = {
      {nullptr, "-4.9996", "-5.0", "      地面标高Eg:                      -0.300 m",
       "      桩顶标高Ep:                     -4.9996 m"},
      {"-0.3", "-1.5", nullptr, "      地面标高Eg:                      -0.300 m",
       "      桩顶标高Ep:                      -1.500 m"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.ep);
    Hand h;
    h.w = Open<TKRV_FRM_GBZJ1_1>()();
    h.w->show();
    QTest::mouseClick(h.find<QCheckBox>(QStringLiteral("ckb_fumozhuli")), Qt::LeftButton);
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_fumozhuli")), Qt::LeftButton);
    if (k.eg) {
      ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("edt_Dimianbiaogao"), QLatin1String(k.eg)));
    }
    ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("edt_Zhuangdingbiaogao"), QLatin1String(k.ep)));
    if (k.bottom) {
      ASSERT_NO_FATAL_FAILURE(h.typeCell(QStringLiteral("Grid1_Fumozhulijisuan"), 0, 2, QLatin1String(k.bottom)));
    }
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_Fmzlfanhui")), Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(h.compute());
    ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
    const QStringList text =
        h.find<QPlainTextEdit>(QStringLiteral("meo_jisuanjieguo_Doc"))->toPlainText().split(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QString::fromUtf8(k.epLine))) << text.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(k.egLine)));
  }
}

// A text the measured rows do not hold: the difference Qgn − Qgn0 of a row
// whose initial load is another row's. With qsik 100000 nothing is capped,
// so a load lower by ΔP lowers Qgn by μ·ΔP·Σξi·li, Σξi·li = 0.20·4.5 +
// 0.22·4 + 0.25·5 = 3.03 below the pile top at -1.5. Sizes d 1000 and 2000,
// loads 52640 and 100 (ΔP 52540), last bottoms -15 and -15.5, no water:
//   d 2000, p 100, bottom -15: 2π·3.03·52540 = 1000259.2 lower, "-1000259",
//     eight columns in the seven of the field, in a row no measuring reads
//     (the first and last rows, each axis's first rows of its least,
//     greatest and widest value, Qgn's least and greatest);
//   d 2000, p 100, bottom -15.5 (the last row): the half metre more of
//     layer 3 adds 2π·0.25·(362.75·0.5 + 17.8·0.5²/2) = 288.4, "-999971";
//   d 1000: half of these, seven columns at most.
// The table is written again with the wider column: every line of it as
// wide as its rules, 212 columns (210, one more for the load "52640.00" in
// the seven of p, one for "-1000259").
TEST(FixedWidthRewrite, ARowWiderThanTheMeasuredOnesWidensEveryLine) {
  QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).removeRecursively();
  Hand h;
  h.w = Open<TKRV_FRM_FMZL1>()();
  h.w->show();
  for (int layer = 0; layer < 3; ++layer)
    ASSERT_NO_FATAL_FAILURE(h.typeCell(QStringLiteral("Grid0_Fumozhulichanshu"), layer, 5, QStringLiteral("100000")));
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
  const QStringList options = {"1 1 1", "1000 2000 1000", "1000 1000 0", "2000 2000 0", "1000 1000 0",
                               "1000 1000 0", "52640.00 100.00 -52540.00", "-15.000 -15.500 -0.500",
                               "-2.000 -2.000 0"};
  auto* grid = h.find<QTableWidget>(QStringLiteral("Grid1_Youhuaxuanxiang"));
  for (int r = 0; r < options.size(); ++r) {
    const QStringList cells = options[r].split(QLatin1Char(' '));
    for (int k = 0; k < 3; ++k) grid->item(r, k + 1)->setText(cells[k]);
  }
  grid->item(9, 1)->setText(QStringLiteral("0"));
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
  ASSERT_EQ(h.w->resultModel()->rowCount(), 8) << h.find<QLabel>(QStringLiteral("lb_YHxingxi"))->text().toStdString();
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHsave")), Qt::LeftButton);

  QFile f(platform::DocumentsPath(kFrictionFile));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
  ASSERT_GE(lines.size(), 5 + 8 + 3);
  const int width = Columns(lines[1]);
  EXPECT_EQ(lines[1], QString(width, QLatin1Char('-')));
  EXPECT_EQ(width, 212);
  for (int r = 0; r < 8; ++r) EXPECT_EQ(Columns(lines[5 + r]), width) << lines[5 + r].toStdString();
  EXPECT_EQ(lines[5 + 8], QString(width, QLatin1Char('-')));
  EXPECT_TRUE(lines[5 + 6].contains(QStringLiteral(" -1000259 "))) << lines[5 + 6].toStdString();
  EXPECT_TRUE(lines[5 + 7].contains(QStringLiteral(" -999971 "))) << lines[5 + 7].toStdString();
}

// The down-drag layer's bottom typed "-10.00000001": twelve columns in the
// eight of Ei, so the saved appendix's Ei column grows by four, its headings
// and rules with it, and the box's right border moves out by four on every
// line (69 "*" above and below).
TEST(FixedWidthAppendixBox, ALongLayerLevelWidensItsColumnAndTheBox) {
  QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).removeRecursively();
  Hand h;
  h.w = Open<TKRV_FRM_GBZJ1_1>()();
  h.w->show();
  QTest::mouseClick(h.find<QCheckBox>(QStringLiteral("ckb_fumozhuli")), Qt::LeftButton);
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_fumozhuli")), Qt::LeftButton);
  ASSERT_NO_FATAL_FAILURE(h.typeCell(QStringLiteral("Grid1_Fumozhulijisuan"), 0, 2, QStringLiteral("-10.00000001")));
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_Fmzlfanhui")), Qt::LeftButton);
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
  auto* grid = h.find<QTableWidget>(QStringLiteral("Grid1_Youhuaxuanxiang"));
  const QStringList options = {"1000 1000 0", "1.0d 1.0d 0d", "25 25 0", "C30 C30 5", "2 2 1"};
  for (int r = 0; r < options.size(); ++r) {
    const QStringList cells = options[r].split(QLatin1Char(' '));
    for (int k = 0; k < 3; ++k) grid->item(r, k + 1)->setText(cells[k]);
  }
  grid->item(6, 1)->setText(QStringLiteral("1"));
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
  ASSERT_EQ(h.w->resultModel()->rowCount(), 1) << h.find<QLabel>(QStringLiteral("lb_YHxingxi"))->text().toStdString();
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHsave")), Qt::LeftButton);
  QFile f(platform::DocumentsPath(QStringLiteral("嵌岩桩优化计算原始结果(依据JGJ94-2008)_表格.txt")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
  const QStringList expected = {
      QStringLiteral("*********************************************************************"),
      QStringLiteral("*  附录：桩侧土体参数                                               *"),
      QStringLiteral("*    1、 桩侧土体负摩阻力参数                                       *"),
      QStringLiteral("*        -----------------------------------------------------      *"),
      QStringLiteral("*        土层    地面标高    桩顶标高       地面大面积荷载          *"),
      QStringLiteral("*        数 m      Eg(m)       Ep(m)            p(kN/m2)            *"),
      QStringLiteral("*        -----------------------------------------------------      *"),
      QStringLiteral("*          1      -0.300      -0.900             10.00              *"),
      QStringLiteral("*        -----------------------------------------------------      *"),
      QStringLiteral("*        土层        层底标高    土体重度    负摩阻力    土层侧阻   *"),
      QStringLiteral("*        序号          Ei(m)    γi(kN/m3)   系数ξni    qsik(kPa)  *"),
      QStringLiteral("*        ---------------------------------------------------------  *"),
      QStringLiteral("*          1     -10.00000001      17.00       0.30        25.00    *"),
      QStringLiteral("*        ---------------------------------------------------------  *"),
      QStringLiteral("*    2、 桩侧土体侧阻力参数                                         *"),
      QStringLiteral("*        -------------------------------------                      *"),
      QStringLiteral("*        土层    土层    土层厚度    土层侧阻                       *"),
      QStringLiteral("*        数 n    序号      li(m)     qsik(kPa)                      *"),
      QStringLiteral("*        -------------------------------------                      *"),
      QStringLiteral("*          1       1      10.000       40.00                        *"),
      QStringLiteral("*        -------------------------------------                      *"),
      QStringLiteral("*********************************************************************"),
  };
  const qsizetype at = lines.indexOf(expected[0]);
  ASSERT_GE(at, 0);
  ExpectLines(lines.mid(at, expected.size()), expected);
}

// The window's text page after one calculation with its down-drag layer's
// bottom typed "-10.00000001" (twelve columns) on its layer screen.
void TextPageWithALongBottom(Hand& h, const char* memo, QStringList& text) {
  h.w->show();
  QTest::mouseClick(h.find<QCheckBox>(QStringLiteral("ckb_fumozhuli")), Qt::LeftButton);
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_fumozhuli")), Qt::LeftButton);
  ASSERT_NO_FATAL_FAILURE(h.typeCell(QStringLiteral("Grid1_Fumozhulijisuan"), 0, 2, QStringLiteral("-10.00000001")));
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_Fmzlfanhui")), Qt::LeftButton);
  ASSERT_NO_FATAL_FAILURE(h.compute());
  ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
  text = h.find<QPlainTextEdit>(QLatin1String(memo))->toPlainText().split(QLatin1Char('\n'));
}

// CQZJ2's down-drag layer bottom typed "-10.00000001": twelve columns in the
// eight of Ei, so the text page's first table of 4.7 widens its Ei column
// by four, its headings and rules with it (45 "-" where 41 were); the tables
// without a level keep their 41.
TEST(FixedWidthBookText, ALongLevelWidensItsTableOnTheTextPage) {
  Hand h;
  h.w = Open<TKRV_FRM_CQZJ2>()();
  QStringList text;
  ASSERT_NO_FATAL_FAILURE(TextPageWithALongBottom(h, "meo_jisuanjieguo_Doc", text));
  const qsizetype at = text.indexOf(QStringLiteral("  4.7 桩侧土负摩阻力"));
  ASSERT_GE(at, 0) << text.join(QLatin1Char('\n')).toStdString();
  const QString wide = QString(6, QLatin1Char(' ')) + QString(45, QLatin1Char('-'));
  const QString narrow = QString(6, QLatin1Char(' ')) + QString(41, QLatin1Char('-'));
  const QStringList expected = {
      wide,
      QStringLiteral("      土         层底标高     土层厚度     层顶应力"),
      QStringLiteral("      层           Ei(m)      △zi(m)    σisu'(kPa)"),
      wide,
      QStringLiteral("       1     -10.00000001        9.70        10.00 "),
      wide,
      QStringLiteral("      土     自重应力     层底应力     平均应力"),
      QStringLiteral("      层    σris'(kPa) σisd'(kPa)  σisv'(kPa)"),
      narrow,
  };
  ExpectLines(text.mid(at + 1, expected.size()), expected);
}

// CQZB1's down-drag layer bottom typed "-10.00000001": twelve columns in the
// ten of Ei, so the text page's table of 2.5 widens its Ei column by two, the
// headings, the rules of cells and the rules with it (75 "-" where 73 were).
TEST(FixedWidthBookText, ALongLevelWidensItsRuledTable) {
  Hand h;
  h.w = Open<TKRV_FRM_CQZB1>()();
  QStringList text;
  ASSERT_NO_FATAL_FAILURE(TextPageWithALongBottom(h, "meo_jisuanjieguo_DocNew", text));
  const qsizetype at = text.indexOf(QStringLiteral("  2.5 桩侧土体负摩阻力参数"));
  ASSERT_GE(at, 0) << text.join(QLatin1Char('\n')).toStdString();
  const QString rule = QString(6, QLatin1Char(' ')) + QString(75, QLatin1Char('-'));
  const QStringList expected = {
      rule,
      QStringLiteral("        土层  |  负摩阻力  |    层底标高  |  有效重度  |  负摩阻力  |  土层侧阻  "),
      QStringLiteral("        序号  |  土层名称  |      Ei(m)   | γi'(kN/m3)|  系数ξni  |  qsik(kPa) "),
      QStringLiteral("      --------|------------|--------------|------------|------------|------------"),
      QStringLiteral("          1   |负摩阻土层 1|-10.00000001  |    17.00   |    0.30    |    25.00   "),
      rule,
  };
  ExpectLines(text.mid(at + 5, expected.size()), expected);
}

}  // namespace

namespace {

// A layer cell typed in a window's grid.
struct TypedCell {
  const char* grid;
  int row, column;
  const char* text;
};

// The first table of 4.2 after layer 1's thickness "2.123456" (8 columns in
// the 6 of its field) and frk "30.123456" (9 in 6) were typed: both columns,
// the rules (39 dashes, now 44) and the two heading lines widen, blanks
// going in where each field starts; the row is as wide as its rules.
struct LayerBookCase {
  const char* name;
  std::function<std::unique_ptr<CalculatorWindow>()> open;
  QList<TypedCell> cells;
  QStringList headings;  // the table's two heading lines
  QString row;           // how layer 1's row starts
};

void PrintTo(const LayerBookCase& c, std::ostream* os) { *os << c.name; }

QString WithoutTrailingBlanks(QString s) {
  while (s.endsWith(QLatin1Char(' '))) s.chop(1);
  return s;
}

// A rule of a table: blanks, then dashes only.
bool IsRule(const QString& line) {
  const QString t = line.trimmed();
  return !t.isEmpty() && t.count(QLatin1Char('-')) == t.size();
}

}  // namespace

class LayerCellsTypedLong : public ::testing::TestWithParam<LayerBookCase> {};

// Typed through the window's grid, then 计算: the text page lays the table
// out from its widest text; no line between two rules nearby runs past them.
TEST_P(LayerCellsTypedLong, WidenTheirTablesOnTheTextPage) {
  const LayerBookCase& c = GetParam();
  Hand h;
  h.w = c.open();
  h.w->show();
  for (const TypedCell& t : c.cells)
    ASSERT_NO_FATAL_FAILURE(h.typeCell(QLatin1String(t.grid), t.row, t.column, QString::fromUtf8(t.text)));
  ASSERT_NO_FATAL_FAILURE(h.compute());
  ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
  const QStringList text =
      h.w->findChild<QPlainTextEdit*>(QStringLiteral("meo_jisuanjieguo_Doc"))->toPlainText().split(QLatin1Char('\n'));
  const qsizetype at = text.indexOf(QStringLiteral("  4.2 岩层阻力计算"));
  ASSERT_GE(at, 0) << text.join(QLatin1Char('\n')).toStdString();
  ASSERT_GT(text.size(), at + 6);
  const QString rule = QString(6, QLatin1Char(' ')) + QString(44, QLatin1Char('-'));
  ExpectLines(text.mid(at + 1, 4), {rule, c.headings[0], c.headings[1], rule});
  const QString& row = text[at + 5];
  EXPECT_TRUE(row.startsWith(c.row)) << row.toStdString();
  EXPECT_EQ(Columns(row), Columns(rule)) << row.toStdString();
  EXPECT_EQ(text[at + 6], rule);

  int previous = -1;
  for (qsizetype k = 0; k < text.size(); ++k) {
    if (!IsRule(text[k])) continue;
    if (previous >= 0 && k - previous <= 5) {
      const int width = std::max(Columns(text[previous]), Columns(text[k]));
      for (qsizetype j = previous + 1; j < k; ++j)
        EXPECT_LE(Columns(WithoutTrailingBlanks(text[j])), width) << "line " << j << ": " << text[j].toStdString();
    }
    previous = int(k);
  }
}

const QList<LayerBookCase>& LayerBookCases() {
  const QString row = QStringLiteral("       1  2.123456   30.123456  ");
  static const QList<LayerBookCase> cases = {
      {"highway",
       Open<TKRV_FRM_GQJC1>(),
       {{"StringGrid_YC1", 0, 1, "2.123456"}, {"StringGrid_YC1", 0, 5, "30.123456"}},
       {QStringLiteral("      岩    嵌岩厚度    岩石强度 插值端阻 插值侧阻"),
        QStringLiteral("      层      hi(m)     frk(MPa) 系数 c1  系数 c2 ")},
       row},
      {"guangdong",
       Open<TKRV_FRM_GDJC1>(),
       {{"StringGrid_QB2", 0, 1, "2.123456"}, {"StringGrid_QB2", 0, 5, "30.123456"}},
       {QStringLiteral("      岩    嵌岩层厚    岩石强度 插值端阻 插值侧阻"),
        QStringLiteral("      层     hri(m)     frk(MPa) 系数 C1  系数 C2 ")},
       row},
      {"guizhou_two",
       Open<TKRV_FRM_GZZJ2>(),
       {{"StringGrid_QB2", 0, 1, "2.123456"}, {"StringGrid_QB2", 0, 5, "30.123456"}},
       {QStringLiteral("      岩    嵌岩长度    岩石强度 插值端阻 插值侧阻"),
        QStringLiteral("      层     lri(m)     frk(MPa) 系数 C1  系数 C2 ")},
       row},
  };
  return cases;
}

INSTANTIATE_TEST_SUITE_P(TextPages, LayerCellsTypedLong, ::testing::ValuesIn(LayerBookCases()),
                         [](const auto& info) { return std::string(info.param.name); });
