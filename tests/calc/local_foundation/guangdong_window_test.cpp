#include "calc/local_foundation/guangdong_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTableView>
#include <algorithm>
#include <tuple>

#include "calc/user_hand.h"
#include "calc/window_test.h"
#include "ui_guangdong_window.h"
#include "painted_colour.h"

using namespace korvane;

namespace {

class GuangdongWindow : public WindowTest<TKRV_FRM_GDJC1> {
 public:
  Ui::GuangdongMainLayer* ui() { return w->ui(); }
  LayerGridModel* rock() { return w->rockGrid()->model(); }
  static QColor colour(QWidget* wdg) { return PaintedTextColour(wdg); }
  static QString header(ResultGridModel* m, int c) { return m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(); }
};

}  // namespace

// Defaults: C1 = 0.6·0.70·0.8 = 0.336, C2 = 0.0336, qpa 8400, qra 840,
// Rpa = 8400·π/4 = 6597.34, Rria = 840·1.0·π = 2638.94, Ra = 9236.28.
TEST_F(GuangdongWindow, DefaultsGiveTheWorkedCapacityAndABookEntry) {
  EXPECT_EQ(ui()->lb_guifan2->text(), QStringLiteral("单桩竖向承载力特征值计算依据：第10.2.4、10.2.5条"));
  EXPECT_FALSE(ui()->StringGrid_QB2->isColumnHidden(3));
  EXPECT_TRUE(ui()->StringGrid_QB2->isColumnHidden(6));
  click("cbt_compute");
  EXPECT_EQ(ui()->edt_Quk->text(), "6597");
  EXPECT_EQ(ui()->edt_ra->text(), "9236");
  EXPECT_EQ(ui()->edt_percent->text(), "71%");
  for (QLineEdit* e : {ui()->edt_Quk, ui()->edt_ra, ui()->edt_percent}) EXPECT_EQ(colour(e), colours::kGreen);
  EXPECT_EQ(rock()->cell(0, 18), QStringLiteral("较软岩,岩体较完整"));
  EXPECT_EQ(rock()->cell(0, 8), "0.336");
  EXPECT_EQ(rock()->cell(0, 12).left(7), "9236.28");
  EXPECT_EQ(rock()->cell(0, 13).left(7), "6597.34");
  EXPECT_EQ(rock()->cell(0, 16), "28.57%");
  EXPECT_FALSE(ui()->cbt_compute->isVisible());
  EXPECT_TRUE(ui()->cbt_View->isVisible());
  EXPECT_FALSE(w->book().tablePage().isEmpty());
  EXPECT_TRUE(w->book().textPage().join('\n').contains(QStringLiteral("9236")));
}

// Manual coefficients: results beyond the code are red, never fuchsia.
TEST_F(GuangdongWindow, ManualCoefficientsTurnTheResultsRed) {
  ui()->cbb_chezhuxishu->setCurrentIndex(0);
  EXPECT_EQ(message(), QStringLiteral("提示：指定的系数需自行确定其合理性"));
  EXPECT_FALSE(ui()->ckb_dixiashui->isEnabled());
  click("cbt_compute");
  // Rpa = 0.5·25000·π/4 = 9817.48, Rria = 0.04·25000·1.0·π = 3141.59.
  EXPECT_EQ(ui()->edt_ra->text(), "12959");
  EXPECT_EQ(colour(ui()->edt_ra), colours::kRed);
  EXPECT_EQ(colour(ui()->edt_percent), colours::kRed);
}

TEST_F(GuangdongWindow, GivenValuesBasisAndLayerCount) {
  ui()->cbb_qiangduzhi->setCurrentIndex(0);
  EXPECT_EQ(ui()->lb_guifan2->text(), QStringLiteral("单桩竖向承载力特征值计算依据：第10.2.5条"));
  EXPECT_FALSE(ui()->StringGrid_QB2->isColumnHidden(10));
  EXPECT_TRUE(ui()->StringGrid_QB2->isColumnHidden(5));
  EXPECT_FALSE(ui()->cbb_chezhuxishu->isEnabled());
  click("cbt_compute");
  EXPECT_EQ(ui()->edt_ra->text(), "9236");
  // Rows dropped by a smaller count keep their cells.
  ui()->cbb_yanchengshu->setCurrentIndex(1);
  rock()->setCell(1, 1, "2.00");
  ui()->cbb_yanchengshu->setCurrentIndex(0);
  ui()->cbb_yanchengshu->setCurrentIndex(2);
  EXPECT_EQ(rock()->cell(1, 1), "2.00");
  EXPECT_EQ(rock()->cell(2, 0), "3");
}

// A factor of 0 would zero every coefficient: refused like one above 1.
TEST_F(GuangdongWindow, ReductionFactorChecks) {
  for (const char* text : {"0", "1.2", "-0.1", "abc"}) {
    ui()->cbe_zhuanchongkong->setCurrentText(text);
    EXPECT_EQ(message(), QStringLiteral("钻冲孔桩折减系数有错")) << text;
    EXPECT_EQ(colour(ui()->cbe_zhuanchongkong), colours::kRed) << text;
    click("cbt_compute");
    EXPECT_TRUE(ui()->edt_ra->text().isEmpty()) << text;
    EXPECT_EQ(message(), QStringLiteral("钻冲孔桩折减系数有错")) << text;
  }
  ui()->cbe_zhuanchongkong->setCurrentText("1.00");
  EXPECT_TRUE(message().isEmpty());
  click("cbt_compute");
  // C1 = 0.6·0.8, C2 = 0.06·0.8: Rpa = 12000·π/4, Rria = 1200·π.
  EXPECT_EQ(ui()->edt_ra->text(), "13195");
}

TEST_F(GuangdongWindow, RectangleSidesExchanged) {
  ui()->cbb_jmlx->setCurrentIndex(2);
  ui()->cbe_dd->setCurrentText("1000");
  ui()->cbe_tyzd->setCurrentText("1200");
  click("cbt_compute");
  EXPECT_EQ(ui()->cbe_dd->currentText(), "1200");
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "1000");
}

// Default options: 24 sections, three sockets, two strengths, three classes and five indices.
TEST_F(GuangdongWindow, DefaultSweepSortFilterAndTakeOver) {
  click("cbt_YouHua");
  ui()->cbb_qiangduzhi->setCurrentIndex(0);
  ui()->cbb_yanchengshu->setCurrentIndex(2);
  click("cbt_YHcompute");
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 1152);
  EXPECT_EQ(m->cellText(0, 0), "ZH-0001");
  EXPECT_EQ(m->cellText(1151, 0), "ZH-1152");
  // d 1000, lr 1.00, frk 35 (较硬岩, not reduced for soft rock), 完整:
  // C1 = 0.6·0.7, C2 = 0.06·0.7; Rpa = 14700·π/4 = 11545.35, Rria = 1470·π = 4618.14.
  QStringList first;
  for (int c = 0; c < 17; ++c) first << m->cellText(0, c);
  EXPECT_EQ(first.join('|'),
            QStringLiteral("ZH-0001|圆  桩|1000|-|16163|1.00|35.00|中风化|1|完整|0.420|0.042|4618|29%|11545|71%|"));
  EXPECT_EQ(ui()->cbb_yanchengshu->currentIndex(), 0);
  EXPECT_EQ(ui()->cbb_qiangduzhi->currentIndex(), 1);
  EXPECT_EQ(ui()->cbb_chezhuxishu->currentIndex(), 1);

  // Sorting marks the header; a new sweep removes the marks of both grids.
  clickHeader("Grid2_Youhuajieguo", 2);
  EXPECT_EQ(status(), QStringLiteral("d升序排列完成"));
  EXPECT_TRUE(header(m, 2).endsWith(QStringLiteral("▲")));
  setOption(12, 1, "0");
  setOption(12, 2, "0");
  click("cbt_YHsaixuan");
  ResultGridModel* f = w->filteredModel();
  EXPECT_EQ(f->rowCount(), 1152);
  w->gridHeaderClick(f, 4);
  EXPECT_TRUE(header(f, 4).endsWith(QStringLiteral("▲")));
  setOption(0, 2, "1");
  click("cbt_YHcompute");
  ASSERT_EQ(m->rowCount(), 144);
  EXPECT_EQ(m->cellText(0, 0), "ZH-001");
  for (ResultGridModel* g : {m, f}) {
    EXPECT_FALSE(header(g, 2).contains(QStringLiteral("▲")));
    EXPECT_FALSE(header(g, 4).contains(QStringLiteral("▲")));
  }

  // Take-over: a square written as a rectangle of equal sides.
  setOptions({"4 4 1", "1000 1000 0", "1000 1000 0", "2000 2000 0", "1000 1000 0", "1500 1500 0", "2.5d 2.5d 0d",
              "20 20 0", "2 2 1", "1 1 1", "0.45 0.45 0"});
  click("cbt_YHcompute");
  ASSERT_EQ(m->rowCount(), 1);
  EXPECT_EQ(m->cellText(0, 3), "1500");
  w->gridCellDblClick(m, 0);
  EXPECT_EQ(ui()->cbb_jmlx->currentIndex(), 2);
  EXPECT_EQ(ui()->cbe_dd->currentText(), "1500");
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "1500");
  EXPECT_EQ(ui()->cbb_wanzhengchengdu->currentIndex(), 1);
  EXPECT_EQ(rock()->cell(0, 1), "3.75");
  EXPECT_EQ(rock()->cell(0, 4), "0.45");
  click("cbt_compute");
  // frk 20 较软岩, Kv 0.45: C1 = 0.45·0.7·0.8 = 0.252, C2 = 0.0252;
  // Rpa = 5040·2.25 = 11340, Rria = 504·3.75·6 = 11340.
  EXPECT_EQ(ui()->edt_ra->text(), "22680");
  EXPECT_EQ(m->cellText(0, 4), "22680");
}

// A rectangle of 1000 × 2000 goes in with both sides, the long one first.
TEST_F(GuangdongWindow, SweptRectangleWritesBothSides) {
  setOptions({"3 3 1", "1000 1000 0", "1000 1000 0", "1000 1000 0", "2000 2000 0", "1000 1000 0", "1.0d 1.0d 0d",
              "35 35 0", "1 1 1", "2 2 1", "0.5 0.5 0"});
  sweep();
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 1);
  EXPECT_EQ(m->cellText(0, 2), "2000");
  EXPECT_EQ(m->cellText(0, 3), "1000");
  w->gridCellDblClick(m, 0);
  EXPECT_EQ(ui()->cbe_dd->currentText(), "2000");
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "1000");
  click("cbt_compute");
  EXPECT_EQ(ui()->edt_ra->text(), m->cellText(0, 4));
}

// One pile of each of three kinds at frk 35, 较完整, socket 1.0 × the reference side:
// C1 = 0.42, C2 = 0.042; circle Rpa = 14700·π/4, Rria = 1470·π; ellipse
// u = π + 2, Ap = π/4 + 1 (m); rectangle 2 × 1: Rpa = 29400, Rria = 1470·6.
TEST_F(GuangdongWindow, ResultFileOfThreeKinds) {
  setOptions({"1 3 1", "1000 1000 0", "1000 1000 0", "2000 2000 0", "1000 1000 0", "1000 1000 0", "1.0d 1.0d 0d",
              "35 35 0", "1 1 1", "2 2 1", "0.5 0.5 0"});
  sweep();
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 3);
  // Sorted by Ra descending, the file is numbered in the new order.
  clickHeader("Grid2_Youhuajieguo", 4);
  clickHeader("Grid2_Youhuajieguo", 4);
  click("cbt_YHsave");
  const QByteArray bytes = read(docs() + QStringLiteral("/嵌岩桩优化计算原始结果(依据DBJ15-31-2016)_表格.txt"));
  QStringList got = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
  QStringList want = QString::fromUtf8(read(QStringLiteral(KORVANE_TEST_DATA "/local_foundation/guangdong_result_file.txt")))
                         .split(QLatin1Char('\n'));
  ASSERT_EQ(got.size(), want.size());
  EXPECT_TRUE(got[11].startsWith(QStringLiteral("计算时间：")));
  got.removeAt(11);
  want.removeAt(11);
  EXPECT_EQ(got, want);

  setOption(12, 1, "30000");
  setOption(12, 2, "0");
  click("cbt_YHsaixuan");
  ASSERT_EQ(w->filteredModel()->rowCount(), 2);
  click("cbt_YHsave");
  const QStringList filtered = QString::fromUtf8(read(docs() + QStringLiteral("/嵌岩桩优化计算筛选结果(依据DBJ15-31-2016)_表格.txt")))
                                   .split(QStringLiteral("\r\n"));
  EXPECT_EQ(filtered[0], QString(67, '=') + QStringLiteral(" 嵌岩桩筛选计算筛选结果 ") + QString(69, '='));
  EXPECT_EQ(filtered.size(), got.size());
}

// A refused factor refuses the sweep at its first pile, before any row: the
// status names that pile by every row of several values at its first (the
// circle, d 1000, hr 1.0d, frk 35.00, the basis 1, 完整), then says why; the
// main layer stays.
TEST_F(GuangdongWindow, SweepWithARefusedFactorStopsWithTheNotice) {
  ui()->cbe_zhuanchongkong->setCurrentText("1.5");
  const QString shown = message();
  sweep();
  EXPECT_EQ(w->resultModel()->rowCount(), 0);
  EXPECT_EQ(status().toStdString(), "桩身截面类型 圆  桩、桩身直径 d(mm) 1000、嵌岩深度 hr(mm) 1.0d、岩石强度 frk(MPa) 35.00、自动插值依据 岩体完整程度、岩体完整程度 完整：钻冲孔桩折减系数有错");
  EXPECT_EQ(message(), status());  // said whole on the main layer
  EXPECT_TRUE(ui()->edt_ra->text().isEmpty());
}

// The window's book entry of three layers equals the book fixtures under each basis
// (their numbers are worked by hand beside threeLayerBook in guangdong_book_test.cpp).
TEST_F(GuangdongWindow, ThreeLayerBookPagesUnderEachBasis) {
  auto withoutTime = [](QStringList lines) {
    lines.removeIf([](const QString& l) { return l.startsWith(QStringLiteral("计算时间：")); });
    return lines;
  };
  auto lines = [](const char* name) {
    QStringList l = QString::fromUtf8(read(QStringLiteral(KORVANE_TEST_DATA "/local_foundation/") + QLatin1String(name)))
                        .split(QLatin1Char('\n'));
    if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return l;
  };
  const std::tuple<int, const char*, const char*> cases[] = {
      {1, "guangdong_three_layers_frk_table.txt", "guangdong_three_layers_frk_text.txt"},
      {0, "guangdong_three_layers_given_table.txt", "guangdong_three_layers_given_text.txt"}};
  for (const auto& [basis, table, text] : cases) {
    w->close();
    w.reset(new TKRV_FRM_GDJC1);
    w->show();
    ui()->cbb_yanchengshu->setCurrentIndex(2);
    const QStringList rows[] = {{"1.00", "", QStringLiteral("较完整"), "", "25.00", "0.50", "0.04", "", "", "3000", "300"},
                                {"0.50", "", QStringLiteral("较破碎"), "", "40.00", "0.50", "0.04", "", "", "5000", "500"},
                                {"1.50", "", QStringLiteral("完整"), "", "12.00", "0.50", "0.04", "", "", "8000", "800"}};
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < rows[r].size(); ++c) rock()->setCell(r, c + 1, rows[r][c]);
    }
    ui()->cbb_qiangduzhi->setCurrentIndex(basis);
    click("cbt_compute");
    EXPECT_EQ(withoutTime(w->book().tablePage()), withoutTime(lines(table))) << table;
    EXPECT_EQ(withoutTime(w->book().textPage()), withoutTime(lines(text))) << text;
  }
}

// The optimisation and book layers fill the 370 × 800 window: the grids
// reach within 8 px of the right edge, the options grid shows its 13 rows
// whole, and the lowest control ends within 20 px of the bottom.
// The coefficient headers and the widths of columns 0 to 9 as the rock table
// gives them, hidden or shown.
TEST_F(GuangdongWindow, RockGridHeadersAndWidths) {
  QTableView* g = ui()->StringGrid_QB2;
  const int widths[] = {38, 74, 70, 70, 78, 76, 88, 88, 88, 88};
  for (int c = 0; c <= 9; ++c) {
    g->setColumnHidden(c, false);
    EXPECT_EQ(g->columnWidth(c), widths[c]) << c;
  }
  const QStringList headers = {QStringLiteral("端阻系数 C1"), QStringLiteral("侧阻系数 C2"), QStringLiteral("计算采用 C1"),
                               QStringLiteral("计算采用 C2")};
  for (int c = 6; c <= 9; ++c) EXPECT_EQ(g->model()->headerData(c, Qt::Horizontal).toString(), headers[c - 6]);
}

TEST_F(GuangdongWindow, LayersFillTheWindow) {
  ASSERT_EQ(w->size(), QSize(370, 800));
  auto lowest = [](QWidget* layer) {
    int bottom = 0;
    for (QWidget* c : layer->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      bottom = std::max(bottom, c->geometry().bottom() + 1);
    }
    return bottom;
  };
  click("cbt_YouHua");
  for (const char* name : {"Grid1_Youhuaxuanxiang", "Grid2_Youhuajieguo", "Grid3_Youhuasaixuan"}) {
    auto* grid = find<QTableView>(name);
    const QRect g = grid->geometry();
    EXPECT_GE(g.left(), 0) << name;
    EXPECT_LE(g.right() + 1, 370) << name;
    EXPECT_GE(g.right() + 1, 370 - 8) << name;
  }
  auto* options = find<QTableView>("Grid1_Youhuaxuanxiang");
  ASSERT_EQ(options->model()->rowCount(), 13);
  EXPECT_LE(options->rowViewportPosition(12) + options->rowHeight(12), options->viewport()->height());
  EXPECT_GE(options->rowViewportPosition(0), 0);
  QWidget* optimisation = options->parentWidget();
  EXPECT_GE(lowest(optimisation), 800 - 20);
  EXPECT_LE(lowest(optimisation), 800);

  click("cbt_YHfanhui");
  click("cbt_compute");
  click("cbt_View");
  auto* memo = find<QWidget>("meo_jisuanjieguo_Doc");
  EXPECT_GE(memo->geometry().right() + 1, 370 - 8);
  EXPECT_GE(lowest(memo->parentWidget()), 800 - 20);
  EXPECT_LE(lowest(memo->parentWidget()), 800);
}

// A layer cell whose figures no double holds, or a value so small that Ra
// shows 0, is that cell's (or field's) error: named, no valid field red,
// nothing booked, no INF or NAN in any cell.
TEST_F(GuangdongWindow, CellsBeyondRangeOrNextToZeroAreNamed) {
  const struct {
    int basis;  // 0 given resistances, 1 from frk
    int column;  // -1: the diameter
    const char* text;
    const char16_t* message;
    const char* d = nullptr;  // the diameter of a good run first
  } cases[] = {
      {1, 5, "1e-300", u"第1层岩石单轴抗压强度值错"},
      {1, 5, "1e308", u"第1层frk (MPa)数据超出计算范围"},
      {1, 1, "1e308", u"第1层嵌岩 lr(m)数据超出计算范围"},
      // Rpa = qpa·Ap/10^6: 1e308 kPa over π·10^6 mm² (d 2000) is π·1e308 kN.
      {0, 10, "1e308", u"第1层端阻 qpa(kPa)数据超出计算范围", "2000"},
      {0, 11, "1e308", u"第1层侧阻 qra(kPa)数据超出计算范围"},
      {0, 10, "1e-300", u"第1层岩石端阻qpk数据有错"},
      {1, -1, "1e-300", u"桩身直径数据有错"},
  };
  for (const auto& c : cases) {
    SetUp();
    ui()->cbb_qiangduzhi->setCurrentIndex(c.basis);
    if (c.column == 10) rock()->setCell(0, 11, "0");
    if (c.d) {
      ui()->cbe_dd->setCurrentText(c.d);
      click("cbt_compute");
      ASSERT_EQ(w->calculationCount(), 1) << message().toStdString();
    }
    const int good = w->calculationCount();
    if (c.column < 0) {
      ui()->cbe_dd->setCurrentText(c.text);
    } else {
      // Typed as a user types it, so that 计算 shows again after a good run.
      rock()->setData(rock()->index(0, c.column), QString::fromLatin1(c.text), Qt::EditRole);
    }
    click("cbt_compute");
    EXPECT_EQ(message(), QString::fromUtf16(c.message)) << c.column << " " << c.text;
    EXPECT_EQ(w->calculationCount(), good);
    EXPECT_TRUE(ui()->edt_ra->text().isEmpty());
    EXPECT_EQ(colour(ui()->cbe_dd), c.column < 0 ? colours::kRed : colours::kBlack);
    for (int r = 0; r < rock()->rowCount(); ++r) {
      for (int k = 8; k < rock()->columnCount(); ++k) {
        EXPECT_FALSE(rock()->cell(r, k).contains(QStringLiteral("inf"), Qt::CaseInsensitive)) << k;
        EXPECT_FALSE(rock()->cell(r, k).contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << k;
      }
    }
  }
}

// A strength row every combination would see refused is refused before the
// grids are touched, at the first pile (0, and 1e-300 written with the
// row's two decimals, 0.00), every other row of several values at its first.
TEST_F(GuangdongWindow, SweepRefusesAStrengthRowOfZeroOrOverflow) {
  const std::pair<const char*, const char16_t*> cases[] = {
      {"0", u"桩身截面类型 圆  桩、桩身直径 d(mm) 1000、嵌岩深度 hr(mm) 1.0d、岩石强度 frk(MPa) 0.00、自动插值依据 岩体完整程度、岩体完整程度 完整：岩石单轴抗压强度值错"},
      {"1e-300", u"桩身截面类型 圆  桩、桩身直径 d(mm) 1000、嵌岩深度 hr(mm) 1.0d、岩石强度 frk(MPa) 0.00、自动插值依据 岩体完整程度、岩体完整程度 完整：岩石单轴抗压强度值错"},
      {"1e308", u"桩身截面类型 圆  桩、桩身直径 d(mm) 1000、嵌岩深度 hr(mm) 1.0d、岩石强度 frk(MPa) 1E308、自动插值依据 岩体完整程度、岩体完整程度 完整：第1层frk (MPa)数据超出计算范围"},
  };
  for (const auto& [text, status] : cases) {
    SetUp();
    click("cbt_YouHua");
    for (int k = 1; k <= 2; ++k) setOption(7, k, text);
    click("cbt_YHcompute");
    EXPECT_EQ(this->status().toStdString(), QString::fromUtf16(status).toStdString()) << text;
    EXPECT_EQ(w->resultModel()->rowCount(), 0);
  }
}

namespace {

// A saved result table's row lines, each against the row of `grid` in its
// place: every field the texts its cell shows (a circle's or an ellipse's
// d in the d field and "-" where a size has none, a rectangle's in a and
// b), the pile number aside. Empty where all agree.
QString FileDiffersFromGrid(const QString& path, const ResultGridModel* grid) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return path + QStringLiteral(": not written");
  const QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
  const int rows = grid->rowCount();
  if (lines.size() < 5 + rows) return path + QStringLiteral(": %1 lines").arg(lines.size());
  const QString dash = QStringLiteral("-");
  QString differs;
  int wrong = 0;
  for (int r = 0; r < rows; ++r) {
    auto cell = [&](int c) { return grid->cellText(r, c); };
    const QString kind = cell(1);
    const bool rect = kind == QStringLiteral("矩形桩") || kind == QStringLiteral("方  桩");
    const QString d = rect ? dash : cell(2);
    const QString c = kind == QStringLiteral("椭圆桩") ? cell(3) : dash;
    const QString a = rect ? cell(2) : dash;
    const QString b = rect ? cell(3) : dash;
    const QStringList fields = {kind, d, c, a, b, cell(5), cell(6), cell(9), cell(10), cell(11), cell(12), cell(13),
                                cell(14), cell(15), cell(4)};
    const QString want = fields.join(QLatin1Char(' ')).simplified();
    QStringList got = lines[5 + r].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!got.isEmpty()) got.removeFirst();  // the pile number: the row's place
    if (got.join(QLatin1Char(' ')) != want && ++wrong <= 3) {
      differs += QStringLiteral("\n  row %1 file: %2\n  row %1 grid: %3").arg(r + 1).arg(got.join(QLatin1Char(' ')), want);
    }
  }
  return wrong ? QStringLiteral("%1 of %2 rows differ").arg(wrong).arg(rows) + differs : QString();
}

}  // namespace

// Under a comma locale the grids write "0,350" and "13854,42"; the saved
// tables, whole and filtered, write each value as its cell shows it.
// Everything by keys and clicks: two decimals from the precision popup,
// the sweep's rows typed (Kv and hr with the comma), the filter, 存盘.
TEST(GuangdongResultFiles, WriteTheGridsTextsUnderACommaLocale) {
  struct CommaLocale {
    CommaLocale() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    ~CommaLocale() { QLocale::setDefault(QLocale::c()); }
  } comma;
  const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  QDir(docs).removeRecursively();
  korvane::test::Hand h;
  h.w = korvane::test::Open<TKRV_FRM_GDJC1>()();
  h.w->show();
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_JingDu")), Qt::LeftButton);
  ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("popbox_jingdu"), 0));
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
  const QString options = QStringLiteral("Grid1_Youhuaxuanxiang");
  // Circle and ellipse, d 1000 and 1200, c 1000, hr 1.0d and 1.5d, frk 30
  // and 40, by Kv: 0.45 and 0.55.
  const struct {
    int row;
    const char* cells[3];
  } typed[] = {
      {0, {"1", "2", "1"}},    {1, {"1000", "1200", "200"}}, {2, {"1000", "1000", "0"}}, {6, {"1,0d", "1,5d", "0,5d"}},
      {7, {"30", "40", "10"}}, {8, {"2", "2", "1"}},         {10, {"0,45", "0,55", "0,1"}},
  };
  for (const auto& t : typed) {
    for (int c = 0; c < 3; ++c) ASSERT_NO_FATAL_FAILURE(h.typeCell(options, t.row, c + 1, QString::fromLatin1(t.cells[c])));
  }
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
  ResultGridModel* m = h.w->resultModel();
  ASSERT_EQ(m->rowCount(), 32) << h.find<QLabel>(QStringLiteral("lb_YHxingxi"))->text().toStdString();
  // The comma stands in the grid: c1, c2 and Ra.
  EXPECT_TRUE(m->cellText(0, 10).contains(QLatin1Char(','))) << m->cellText(0, 10).toStdString();
  EXPECT_TRUE(m->cellText(0, 4).contains(QLatin1Char(','))) << m->cellText(0, 4).toStdString();
  auto* save = h.find<QPushButton>(QStringLiteral("cbt_YHsave"));
  QTest::mouseClick(save, Qt::LeftButton);
  EXPECT_EQ(FileDiffersFromGrid(docs + QStringLiteral("/嵌岩桩优化计算原始结果(依据DBJ15-31-2016)_表格.txt"), m).toStdString(), "");
  EXPECT_FALSE(save->isEnabled());

  // Ra from 13000 to 14000: 13300,25, 13680,25 and 13854,42.
  ASSERT_NO_FATAL_FAILURE(h.typeCell(options, 12, 1, QStringLiteral("13000")));
  ASSERT_NO_FATAL_FAILURE(h.typeCell(options, 12, 2, QStringLiteral("14000")));
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHsaixuan")), Qt::LeftButton);
  ResultGridModel* f = h.w->filteredModel();
  ASSERT_EQ(f->rowCount(), 3);
  QTest::mouseClick(save, Qt::LeftButton);
  EXPECT_EQ(FileDiffersFromGrid(docs + QStringLiteral("/嵌岩桩优化计算筛选结果(依据DBJ15-31-2016)_表格.txt"), f).toStdString(), "");
  EXPECT_TRUE(h.dialogs.shown().isEmpty());
}
