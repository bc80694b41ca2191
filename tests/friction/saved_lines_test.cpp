// Every line the friction windows save or book keeps its values apart, each
// under its heading, and a typed level reads as typed.

#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QDir>
#include <QStandardPaths>
#include <QFile>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

#include "calc/user_hand.h"
#include "friction/group_window.h"
#include "friction/single_pile_window.h"
#include "friction/stratum_window.h"
#include "platform/text_files.h"

using namespace korvane;
using korvane::test::Hand;

namespace {

// Line by line, so that a difference reads as text.
void ExpectLines(const QStringList& actual, const QStringList& expected) {
  EXPECT_EQ(actual.size(), expected.size());
  for (qsizetype k = 0; k < std::min(actual.size(), expected.size()); ++k)
    EXPECT_EQ(actual[k].toStdString(), expected[k].toStdString()) << "line " << k;
}

const QString kSoil = QStringLiteral("Grid0_Fumozhulichanshu");

// A cell given ideographs by the input method, committed whole.
void CommitCell(Hand& h, int row, int column, const QString& text) {
  ASSERT_NO_FATAL_FAILURE(h.openCell(kSoil, row, column));
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  QInputMethodEvent event;
  event.setCommitString(text);
  QApplication::sendEvent(editor, &event);
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();
  ASSERT_EQ(h.cell(kSoil, row, column), text);
}

// The lines of a saved file, CR LF apart.
QStringList SavedLines(const QString& name) {
  QFile f(platform::DocumentsPath(name));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
  QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

QStringList Page(const Hand& h, const char* memo) {
  return h.find<QPlainTextEdit>(QLatin1String(memo))->toPlainText().split(QLatin1Char('\n'));
}

struct Window {
  const char* name;
  std::function<std::unique_ptr<CalculatorWindow>()> open;
  QStringList options;  // "from to step" from row 0, then the water switch
  const char* file;
  bool neutral;  // the window saves the neutral point's line
};

const Window kWindows[] = {
    {"FMZL1", test::Open<TKRV_FRM_FMZL1>(),
     {"1 1 1", "1000 1000 0", "1000 1000 0", "2000 2000 0", "1000 1000 0", "1000 1000 0", "10.00 10.00 0",
      "-15.000 -15.000 0", "-2.000 -2.000 0", "1"},
     "单桩负摩阻力优化计算原始结果(依据JGJ94-2008)_表格.txt", false},
    {"FMZL2", test::Open<TKRV_FRM_FMZL2>(),
     {"1 1 1", "1000 1000 0", "1000 1000 0", "2000 2000 0", "1000 1000 0", "1000 1000 0", "10.00 10.00 0",
      "-15.000 -15.000 0", "-2.000 -2.000 0", "1"},
     "单桩负摩阻力优化计算原始结果(依据JGJ94-2008)_表格.txt", true},
    {"FMZL3", test::Open<TKRV_FRM_FMZL3>(),
     {"1", "1000 1000 0", "3.0d 3.0d 1.0d", "3.0d 3.0d 1.0d", "10.00 10.00 0", "-15.000 -15.000 0", "-2.000 -2.000 0",
      "1"},
     "群桩负摩阻力优化计算原始结果(依据JGJ94-2008)_表格.txt", true},
};

// The inputs of the cases below: a name of ten ideographs, levels and a
// weight of many decimals, the neutral point's ratio of nine.
void TypeLongInputs(Hand& h, bool neutral) {
  ASSERT_NO_FATAL_FAILURE(CommitCell(h, 0, 1, QStringLiteral("强风化粉砂质泥岩夹层")));
  ASSERT_NO_FATAL_FAILURE(h.typeCell(kSoil, 1, 2, QStringLiteral("-10.00000001")));
  ASSERT_NO_FATAL_FAILURE(h.typeCell(kSoil, 1, 3, QStringLiteral("18.500000001")));
  ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("edt_Dimianbiaogao"), QStringLiteral("-0.30000001")));
  ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("edt_Zhuangdingbiaogao"), QStringLiteral("-1.50000001")));
  if (neutral) {
    auto* ratio = h.find<QCheckBox>(QStringLiteral("ckb_zhongxingdianshendubi"));
    if (!ratio->isChecked()) QTest::mouseClick(ratio, Qt::LeftButton);
    ASSERT_TRUE(ratio->isChecked());
    ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_zhongxingdianshendubi"), QStringLiteral("0.123456789")));
  }
}

}  // namespace

// Laid out by hand: each field as wide as its widest text and a blank (at
// least the 10 or 20 columns it is given), right-aligned, its heading word
// at its right end with the dashes before it widened; the rules as wide as
// the widest line (87 columns).
TEST(SavedFrictionLines, TheSoilAppendixKeepsEveryValueApartUnderItsHeading) {
  const QString rule(87, QLatin1Char('-'));
  const QStringList soil = {
      QStringLiteral("----土层数------地面大面积荷载----地面标高----桩顶标高--水位开关--地下水位          "),
      QStringLiteral("         3               10.00 -0.30000001 -1.50000001         1    -2.000          "),
  };
  const QStringList neutral = {
      QStringLiteral("----中性点----------持力层性质--比例开关----深度比值                              "),
      QStringLiteral("         1                基岩         1 0.123456789                              "),
  };
  const QStringList layers = {
      QStringLiteral("--土层序号-------------土层名称-----层底标高-----天然重度--摩阻系数----侧阻力--浮 重 度"),
      QStringLiteral("         1 强风化粉砂质泥岩夹层       -6.000        17.50      0.20     25.00     11.00"),
      QStringLiteral("         2             粉质黏土 -10.00000001 18.500000001      0.22     35.00     12.00"),
      QStringLiteral("         3           淤泥质黏土      -15.000        17.80      0.25     55.00     11.50"),
  };
  for (const Window& k : kWindows) {
    SCOPED_TRACE(k.name);
    QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).removeRecursively();
    Hand h;
    h.w = k.open();
    h.w->show();
    ASSERT_NO_FATAL_FAILURE(TypeLongInputs(h, k.neutral));
    ASSERT_NO_FATAL_FAILURE(h.compute());
    ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
    auto* options = h.find<QTableWidget>(QStringLiteral("Grid1_Youhuaxuanxiang"));
    for (int r = 0; r < k.options.size(); ++r) {
      const QStringList cells = k.options[r].split(QLatin1Char(' '));
      for (int c = 0; c < cells.size(); ++c) options->item(r, c + 1)->setText(cells[c]);
    }
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
    ASSERT_EQ(h.w->resultModel()->rowCount(), 1) << h.find<QLabel>(QStringLiteral("lb_YHxingxi"))->text().toStdString();
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHsave")), Qt::LeftButton);
    const QStringList lines = SavedLines(QString::fromUtf8(k.file));
    const qsizetype at = lines.indexOf(QStringLiteral("附录：土体参数      "));
    ASSERT_GE(at, 0);
    QStringList expected = {QStringLiteral("附录：土体参数      "), rule};
    expected << soil;
    if (k.neutral) expected << neutral;
    expected << layers << rule;
    ExpectLines(lines.mid(at), expected);
  }
}

// Table 2.2 of the text page with a bottom typed to the hundred-millionth:
// its column widens by the four columns the text passes its eight, the
// headings and rules with it; the water level typed "-6.0000" stands as
// typed beside it, in both pages.
TEST(SavedFrictionLines, TheLayerTableOfTheTextPageWidensForALongLevel) {
  Hand h;
  h.w = test::Open<TKRV_FRM_FMZL1>()();
  h.w->show();
  ASSERT_NO_FATAL_FAILURE(h.typeCell(kSoil, 1, 2, QStringLiteral("-10.00000001")));
  auto* water = h.find<QCheckBox>(QStringLiteral("ckb_Dixiashuiwei"));
  if (!water->isChecked()) QTest::mouseClick(water, Qt::LeftButton);
  ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_Dixiashuiwei"), QStringLiteral("-6.0000")));
  ASSERT_NO_FATAL_FAILURE(h.compute());
  ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
  const QStringList text = Page(h, "meo_jisuanjieguo_Doc");
  const QString rule = QString(6, QLatin1Char(' ')) + QString(75, QLatin1Char('-'));
  const QStringList table = {
      rule,
      QStringLiteral("      土层   中性点上       层底标高   土 重 度   浮 重 度   负摩阻力   土层侧阻 "),
      QStringLiteral("      序号   土层名称         Ei(m)   γi(kN/m3) γi'(kN/m3) 系数ξni   qsik(kPa)"),
      rule,
      QStringLiteral("        1    新近填土         -6.000     17.50      11.00      0.20       25.00  "),
      QStringLiteral("        2    粉质黏土   -10.00000001     18.50      12.00      0.22       35.00  "),
      QStringLiteral("        3   淤泥质黏土       -15.000     17.80      11.50      0.25       55.00  "),
      rule,
  };
  const qsizetype at = text.indexOf(table[1]);
  ASSERT_GE(at, 1) << text.join(QLatin1Char('\n')).toStdString();
  ExpectLines(text.mid(at - 1, table.size()), table);
  const auto ew = std::find_if(text.cbegin(), text.cend(),
                               [](const QString& l) { return l.startsWith(QStringLiteral("      地下水位Ew:")); });
  ASSERT_NE(ew, text.cend());
  EXPECT_TRUE(ew->endsWith(QStringLiteral(" -6.0000 m"))) << ew->toStdString();
  // The table page: "-6.0000" in the Ew field, widened by one.
  const QStringList page = Page(h, "meo_jisuanjieguo_Xls");
  ASSERT_GE(page.size(), 6);
  EXPECT_TRUE(page[5].contains(QStringLiteral(" -6.0000 "))) << page[5].toStdString();
}

// The process grid's share legend is a bar cell of 70 px: the bar's length
// the share of 0 to 100, no number painted, the column not widened for one.
TEST(SavedFrictionLines, TheShareLegendIsABarCell) {
  Hand h;
  h.w = test::Open<TKRV_FRM_FMZL1>()();
  h.w->show();
  ASSERT_NO_FATAL_FAILURE(h.compute());
  ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_guochengshuju")), Qt::LeftButton);
  auto* grid = h.find<QTableWidget>(QStringLiteral("Grid1_Fumozhulijisuan"));
  ASSERT_TRUE(grid->isVisible());
  ASSERT_FALSE(grid->isColumnHidden(30));
  QCoreApplication::processEvents();
  EXPECT_EQ(grid->columnWidth(30), 70);
  ASSERT_GT(grid->rowCount(), 0);
  bool sawBar = false;
  for (int r = 0; r < grid->rowCount(); ++r) {
    const double share = grid->item(r, 30)->text().toDouble();
    grid->scrollTo(grid->model()->index(r, 30));
    const QRect cell = grid->visualRect(grid->model()->index(r, 30));
    const QImage image = grid->viewport()->grab(cell).toImage();
    // Along the cell's middle: blue where the bar is filled, nothing of a text.
    int blue = 0;
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, image.height() / 2);
      if (c.blue() > 200 && c.red() < 80) ++blue;
    }
    // The bar's frame spans the cell less 3 px a side: 64 px of a 70-px cell.
    const double expected = (70 - 6) * share / 100.0;
    EXPECT_NEAR(blue, expected, 2.5) << "row " << r << " share " << share;
    if (share > 10) sawBar = true;
  }
  EXPECT_TRUE(sawBar);
}
