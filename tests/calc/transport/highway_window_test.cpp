#include "calc/transport/highway_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

#include "calc/socket_length_cases.h"
#include "calc/transport/transport_window_test.h"
#include "ui_highway_window.h"

using namespace korvane;

namespace {

class HighwayWindow : public TransportWindowTest<TKRV_FRM_GQJC1> {
 public:
  Ui::HighwayMainLayer* ui() { return w->ui(); }
  LayerGridModel* rock() { return w->rockGrid()->model(); }
  LayerGridModel* soil() { return w->soilGrid()->model(); }
  void setRock(int row, const QStringList& cells) {
    for (int c = 0; c < cells.size(); ++c) rock()->setCell(row, c + 1, cells[c]);
  }
  // Two soil layers over two rock layers, coefficients by the larger of the
  // automatic and the given ones.
  void twoAndTwo() {
    ui()->cbb_tuchengshu->setCurrentIndex(2);
    soil()->setCell(1, 1, "3.00");
    soil()->setCell(1, 2, "150.00");
    ui()->cbb_yanchengshu->setCurrentIndex(1);
    setRock(1, {"1.50", "微风化", "完整", "0.80", "40.00", "0.65", "0.04"});
    ui()->cbb_chezhuxishu->setCurrentIndex(2);
  }
  // Each line of the saved result file holds its grid row's cells in the
  // file's order (a rectangle's longer side first, "-" for the missing sizes).
  void expectFileCarriesTheGrid() {
    ResultGridModel* m = w->resultModel();
    const QStringList lines = savedLines(QStringLiteral("嵌岩桩优化计算原始结果(依据JTG3363-2019)_表格.txt"), false);
    ASSERT_GE(lines.size(), 5 + m->rowCount());
    for (int r = 0; r < m->rowCount(); ++r) {
      auto c = [m, r](int column) { return m->cellText(r, column); };
      const QString kind = c(1);
      const bool rect = kind == QStringLiteral("矩形桩") || kind == QStringLiteral("方  桩");
      const bool ellipse = kind == QStringLiteral("椭圆桩");
      const QString dash = QStringLiteral("-");
      const QStringList want = {c(0), kind, rect ? dash : c(2), ellipse ? c(3) : dash, rect ? c(2) : dash,
                                rect ? c(3) : dash, c(5), c(6), c(7), c(9), c(10), c(11), c(12), c(13), c(14), c(15),
                                c(16), c(17), c(18), c(4)};
      EXPECT_EQ(lines[5 + r].simplified(), want.join(' ').simplified()) << r;
    }
  }
};

}  // namespace

const QString kTextFile = QStringLiteral("嵌岩桩计算书(依据JTG3363-2019)_文本.txt");
const QString kTableFile = QStringLiteral("嵌岩桩计算书(依据JTG3363-2019)_表格.txt");

// JTG 3363-2019 6.3.7 with the defaults: c1 = 0.6·0.75·0.8, c2 = 0.05·0.75·0.8,
// ζs = 0.6 at frk 25, Rra = 9000·Ap, Rsia = 750·u, Rsik = 200·5·0.3·u.
TEST_F(HighwayWindow, DefaultsGiveTheWorkedCapacity) {
  EXPECT_EQ(w->size(), QSize(380, 800));
  click("cbt_compute");
  EXPECT_EQ(ui()->edt_ra->text(), "10367");
  EXPECT_EQ(ui()->edt_Quk->text(), "10367");
  EXPECT_EQ(ui()->edt_percent->text(), "68%");
  EXPECT_EQ(colour(ui()->edt_ra), colours::kGreen);
  EXPECT_EQ(rock()->cell(0, 8), "0.36");
  EXPECT_EQ(rock()->cell(0, 9), "0.03");
  EXPECT_EQ(rock()->cell(0, 13).left(7), "7068.58");
  EXPECT_EQ(rock()->cell(0, 16), "22.73%");
  EXPECT_EQ(rock()->cell(0, 18), QStringLiteral("较软岩,岩体较完整"));
  EXPECT_EQ(soil()->cell(0, 3), "0.6");
  EXPECT_EQ(soil()->cell(0, 6), "9.09%");
  // Written although the columns are folded away.
  EXPECT_TRUE(ui()->StringGrid_YC1->isColumnHidden(8));
  EXPECT_EQ(w->book().tablePage().size(), 10);

  click("cbt_JingDu");
  ui()->popbox_jingdu->setCurrentIndex(3);
  EXPECT_EQ(ui()->edt_ra->text(), "10360");
  EXPECT_EQ(ui()->edt_percent->text(), "68%");
  // The table cuts Ra to tens but rounds the shares; the totals keep two decimals.
  EXPECT_TRUE(w->book().tablePage()[6].contains(QStringLiteral("      10360     合规   ")));
  EXPECT_TRUE(w->book().textPage().contains(QStringLiteral("  4.7 桩轴向受压承载力特征值Ra:      10367.26 kN")));
}

TEST_F(HighwayWindow, TwoSoilAndTwoRockLayersInModeTwoBook) {
  twoAndTwo();
  click("cbt_compute");
  // 0.65 and 0.04 are taken over 0.48 and 0.04: the result is beyond the code.
  EXPECT_EQ(ui()->edt_ra->text(), "32013");
  EXPECT_EQ(colour(ui()->edt_ra), colours::kFuchsia);
  EXPECT_EQ(message(), QStringLiteral("提示：第2层岩石端阻系数c1不在规范建议值0.4～0.6之内"));
  click("cbt_View");
  click("cbt_Save");
  expectSameButTime(savedLines(kTextFile, true), transportFixture("highway_two_and_two_text.txt"));
  click("cbt_PageBook");
  click("cbt_Save");
  expectSameButTime(savedLines(kTableFile, true), transportFixture("highway_two_and_two_table.txt"));
}

TEST_F(HighwayWindow, ColumnsFollowModeBasisAndExpansion) {
  QTableView* g = ui()->StringGrid_YC1;
  auto shown = [g](std::initializer_list<int> columns) {
    QList<int> out;
    for (int c : columns) {
      if (!g->isColumnHidden(c)) out << c;
    }
    return out;
  };
  const QList<int> all = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 18, 19, 20, 21};
  auto visible = [&] { return shown({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 18, 19, 20, 21}); };
  (void)all;
  EXPECT_EQ(visible(), QList<int>({0, 1, 2, 3, 5}));
  ui()->cbb_chazhiyiju->setCurrentIndex(1);
  EXPECT_EQ(visible(), QList<int>({0, 1, 2, 4, 5}));
  ui()->cbb_chezhuxishu->setCurrentIndex(0);
  EXPECT_EQ(visible(), QList<int>({0, 1, 5, 6, 7}));
  EXPECT_FALSE(ui()->cbb_chazhiyiju->isEnabled());
  EXPECT_FALSE(ui()->ckb_zhuankongzhuang->isEnabled());
  EXPECT_EQ(message(), QStringLiteral("提示：指定的系数需自行确定其合理性"));
  click("cbt_kuozhanbiaoge");
  EXPECT_EQ(ui()->cbt_kuozhanbiaoge->text(), QStringLiteral("折叠"));
  EXPECT_EQ(visible(), QList<int>({0, 1, 5, 6, 7, 8, 9, 10, 11, 12, 18}));
  EXPECT_FALSE(ui()->StringGrid_TC1->isColumnHidden(7));
  ui()->cbb_chezhuxishu->setCurrentIndex(3);
  EXPECT_EQ(visible(), QList<int>({0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 18}));
  ui()->cbb_chezhuxishu->setCurrentIndex(1);
  EXPECT_EQ(message(), QString());
  click("cbt_kuozhanbiaoge");
  EXPECT_EQ(visible(), QList<int>({0, 1, 2, 4, 5}));

  // Layer counts: rows numbered, cells kept when the count goes down and up.
  ui()->cbb_yanchengshu->setCurrentIndex(2);
  EXPECT_EQ(rock()->rowCount(), 3);
  EXPECT_EQ(rock()->cell(2, 0), "3");
  EXPECT_TRUE(rock()->cell(2, 1).isEmpty());
  ui()->cbb_yanchengshu->setCurrentIndex(0);
  ui()->cbb_yanchengshu->setCurrentIndex(1);
  EXPECT_EQ(rock()->cell(0, 5), "25.00");
  ui()->cbb_tuchengshu->setCurrentIndex(0);
  EXPECT_FALSE(ui()->StringGrid_TC1->isVisible());
  EXPECT_EQ(ui()->StringGrid_YC1->geometry().height(), 202);
  ui()->cbb_tuchengshu->setCurrentIndex(1);
  EXPECT_EQ(soil()->cell(0, 1), "5.00");
  // The rock grid's place without soil survives the window's resize events
  // and scales with it.
  ui()->cbb_tuchengshu->setCurrentIndex(0);
  w->show();
  QCoreApplication::processEvents();
  EXPECT_EQ(ui()->StringGrid_YC1->geometry(), QRect(8, 184, 352, 202));
  w->setMinimumSize(0, 0);
  w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  w->resize(760, 1600);
  QCoreApplication::processEvents();
  EXPECT_EQ(ui()->StringGrid_YC1->geometry(), QRect(16, 368, 704, 404));
  ui()->cbb_tuchengshu->setCurrentIndex(1);
  EXPECT_EQ(ui()->StringGrid_YC1->geometry(), QRect(16, 572, 704, 200));
  // Only input columns take edits; the number column is locked.
  EXPECT_FALSE(rock()->flags(rock()->index(0, 0)) & Qt::ItemIsEditable);
  EXPECT_TRUE(rock()->flags(rock()->index(0, 7)) & Qt::ItemIsEditable);
  EXPECT_FALSE(rock()->flags(rock()->index(0, 8)) & Qt::ItemIsEditable);
}

TEST_F(HighwayWindow, BadInputsStopWithTheLayerNamed) {
  const struct {
    void (*edit)(HighwayWindow*);
    const char16_t* message;
    const char* field;
  } cases[] = {
      {[](HighwayWindow* t) { t->ui()->cbe_dd->setCurrentText("0"); }, u"桩身直径数据有错", "cbe_dd"},
      {[](HighwayWindow* t) {
         t->ui()->cbb_jmlx->setCurrentIndex(2);
         t->ui()->cbe_tyzd->setCurrentText("-1");
       },
       u"矩形短边尺寸数据有错", "cbe_tyzd"},
      {[](HighwayWindow* t) { t->rock()->setCell(0, 5, ""); }, u"第1层岩石单轴抗压强度值错", nullptr},
      {[](HighwayWindow* t) { t->rock()->setCell(0, 1, "-0.5"); }, u"第1层岩石嵌岩深度<0", nullptr},
      {[](HighwayWindow* t) { t->ui()->cbb_yanchengshu->setCurrentIndex(1); }, u"第2层岩石单轴抗压强度值错", nullptr},
      {[](HighwayWindow* t) { t->rock()->setCell(0, 3, "abc"); }, u"第1层岩体完整程度未明确", nullptr},
      {[](HighwayWindow* t) { t->soil()->setCell(0, 2, "-5"); }, u"第1层土侧阻力错", nullptr},
      {[](HighwayWindow* t) {
         t->ui()->cbb_chezhuxishu->setCurrentIndex(0);
         t->rock()->setCell(0, 6, "0");
         t->rock()->setCell(0, 7, "0");
         t->ui()->cbb_tuchengshu->setCurrentIndex(0);
       },
       u"承载力为0，请检查岩石端阻系数c1、侧阻系数c2", nullptr},
  };
  for (const auto& c : cases) {
    SetUp();
    c.edit(this);
    click("cbt_compute");
    EXPECT_EQ(message(), QString::fromUtf16(c.message));
    EXPECT_EQ(status(), kRunAbortedNotice);
    EXPECT_EQ(w->calculationCount(), 0);
    if (c.field) {
      EXPECT_EQ(colour(find<QWidget>(c.field)), colours::kRed);
    }
  }
}

TEST_F(HighwayWindow, RectangleExchangeAndSquareName) {
  ui()->cbb_jmlx->setCurrentIndex(2);
  EXPECT_EQ(ui()->lb_tyzd->text(), QStringLiteral("矩形短边尺寸    b (mm)"));
  ui()->cbe_dd->setCurrentText("1000");
  ui()->cbe_tyzd->setCurrentText("1500");
  click("cbt_compute");
  EXPECT_EQ(ui()->cbe_dd->currentText(), "1500");
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "1000");
  ui()->cbe_dd->setCurrentText("1200");
  ui()->cbe_tyzd->setCurrentText("1200");
  click("cbt_compute");
  EXPECT_TRUE(w->book().tablePage()[6].contains(QStringLiteral("方  桩")));
  EXPECT_TRUE(w->book().textPage().contains(QStringLiteral("  4.1 桩身截面类型:                      方桩")));
  ui()->cbb_jmlx->setCurrentIndex(1);
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "500");
  ui()->cbb_jmlx->setCurrentIndex(0);
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "0");
  EXPECT_FALSE(ui()->cbe_tyzd->isEnabled());
}

TEST_F(HighwayWindow, DeletingKeepsTheFirstSection) {
  click("cbt_compute");
  const QStringList first = w->book().textPage();
  ui()->cbb_tuchengshu->setCurrentIndex(0);
  click("cbt_compute");
  EXPECT_TRUE(w->book().textPage().contains(QStringLiteral("      无覆盖土层，土层侧阻力Rsk:         0.00 kN")));
  EXPECT_EQ(w->book().tablePage().size(), 11);
  click("cbt_View");
  click("cbt_sanchu");
  EXPECT_EQ(w->book().tablePage().size(), 10);
  EXPECT_EQ(w->book().textPage().mid(0, first.size() - 1), first.mid(0, first.size() - 1));
}

// Default options: four kinds, three sizes each, sockets 1.0d-3.0d, frk 35 and 40,
// both weathering grades, three classes and five indices per grade.
TEST_F(HighwayWindow, DefaultSweepCountsAndOrder) {
  sweep();
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 2304);
  EXPECT_EQ(status(), QStringLiteral("计算完成，桩数：2304 根"));
  EXPECT_EQ(m->cellText(0, 0), "ZH-0001");
  EXPECT_EQ(m->cellText(2303, 0), "ZH-2304");
  int kinds[4] = {0, 0, 0, 0};
  const QStringList names = {QStringLiteral("圆  桩"), QStringLiteral("椭圆桩"), QStringLiteral("矩形桩"), QStringLiteral("方  桩")};
  for (int r = 0; r < 2304; ++r) kinds[names.indexOf(m->cellText(r, 1))]++;
  EXPECT_EQ(kinds[0], 288);
  EXPECT_EQ(kinds[1], 864);
  EXPECT_EQ(kinds[2], 864);
  EXPECT_EQ(kinds[3], 288);
  // The first pile: circle d 1000, socket 1.00 m, frk 35, 微风化, 完整, bored:
  // c1 = 0.6·0.8, c2 = 0.05·0.8, no soil (the switch is 0).
  QStringList first;
  for (int c = 0; c < 20; ++c) first << m->cellText(0, c);
  // Rra = 0.48·35000·Ap, Rsia = 0.04·35000·1.0·u.
  EXPECT_EQ(first.join('|'), QStringLiteral("ZH-0001|圆  桩|1000|-|17593|1.00|35.00|微风化|1|完整|0.480|0.040|4398|25%|13195|75%|17593|-|-|"));
  // Per weathering grade: the classes, then the indices.
  EXPECT_EQ(column(m, 9).mid(0, 8), QStringList({QStringLiteral("完整"), QStringLiteral("较完整"), QStringLiteral("较破碎"),
                                                  "0.40", "0.50", "0.60", "0.70", "0.80"}));
  EXPECT_EQ(m->cellText(8, 7), QStringLiteral("中风化"));
  // The forced inputs stay on the main layer.
  EXPECT_EQ(ui()->cbb_yanchengshu->currentIndex(), 0);
  EXPECT_EQ(ui()->cbb_chezhuxishu->currentIndex(), 1);
  EXPECT_EQ(ui()->cbb_tuchengshu->currentIndex(), 0);
  // The filter row holds the smallest and the largest Ra.
  double lo = 1e300, hi = 0;
  for (const QString& t : column(m, 4)) {
    lo = std::min(lo, t.toDouble());
    hi = std::max(hi, t.toDouble());
  }
  EXPECT_EQ(option(14, 1), QString::number(lo));
  EXPECT_EQ(option(14, 2), QString::number(hi));

  clickHeader("Grid2_Youhuajieguo", 4);
  EXPECT_EQ(status(), QStringLiteral("Ra升序排列完成"));
  w->gridHeaderClick(m, 1);
  EXPECT_EQ(status(), QStringLiteral("仅支持d、Ra排序"));
}

TEST_F(HighwayWindow, SweepWithTheSoilAndTakeOver) {
  ui()->cbb_tuchengshu->setCurrentIndex(2);
  soil()->setCell(1, 1, "3.00");
  soil()->setCell(1, 2, "150.00");
  // Rectangles a 1000, b 800, socket 1.5 multiples of the shorter side, the soil on.
  setOptions({"3 3 1", "1000 1000 0", "1000 1000 0", "1000 1000 0", "800 800 0", "1000 1000 0", "1.5d 1.5d 0d",
              "35 35 0", "2 2 1", "1 1 1", "2 2 1", "0.5 0.5 0"});
  setOption(12, 1, "1");
  sweep();
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 1);
  EXPECT_EQ(m->cellText(0, 0), "ZH-1");
  EXPECT_EQ(m->cellText(0, 2), "1000");
  EXPECT_EQ(m->cellText(0, 3), "800");
  EXPECT_EQ(m->cellText(0, 5), "1.20");
  EXPECT_EQ(ui()->cbb_tuchengshu->currentIndex(), 2);
  // The three shares shown add up to 100.
  const int side = m->cellText(0, 13).chopped(1).toInt();
  const int tip = m->cellText(0, 15).chopped(1).toInt();
  const int soilShare = m->cellText(0, 18).chopped(1).toInt();
  EXPECT_EQ(side + tip + soilShare, 100);
  EXPECT_EQ(option(14, 1), m->cellText(0, 4));
  EXPECT_EQ(option(14, 2), m->cellText(0, 4));

  // The file lists the soil of the sweep's start, even with the switch turned off since.
  setOption(12, 1, "0");
  click("cbt_YHsave");
  const QStringList lines = savedLines(QStringLiteral("嵌岩桩优化计算原始结果(依据JTG3363-2019)_表格.txt"), false);
  ASSERT_EQ(lines.size(), 21);
  EXPECT_TRUE(lines[10].isEmpty());
  EXPECT_EQ(lines[18], QStringLiteral("*          2       2        3.00      150.00     *"));
  // Rra = 0.36·35000·0.8, Rsia = 0.03·35000·1.2·3.6, Rsk = (200·5 + 150·3)·0.45·0.5·3.6.
  QStringList want = transportFixture("highway_result_file_with_soil.txt");
  QStringList got = lines;
  got.removeAt(9);
  want.removeAt(9);
  EXPECT_EQ(got, want);

  // Taken back: a rectangle, one rock layer, the soil layers counted again.
  ui()->cbb_tuchengshu->setCurrentIndex(0);
  w->gridCellDblClick(m, 0);
  EXPECT_EQ(ui()->cbb_jmlx->currentIndex(), 2);
  EXPECT_EQ(ui()->cbb_chazhiyiju->currentIndex(), 0);
  EXPECT_EQ(rock()->cell(0, 3), QStringLiteral("较完整"));
  EXPECT_EQ(rock()->cell(0, 1), "1.20");
  EXPECT_EQ(ui()->cbb_tuchengshu->currentIndex(), 2);
  EXPECT_TRUE(ui()->edt_ra->text().isEmpty());
}

TEST_F(HighwayWindow, SweepRowChecksAndRefusals) {
  const struct {
    int row;
    const char* cells;
    const char16_t* message;
  } cases[] = {
      {1, "-1 2000 500", u"桩径不能为负值"},
      {7, "35 -40 5", u"岩石单轴抗压强度不能为负值"},
      {11, "0 0.8 0.1", u"岩体完整性指数不能为负值或0"},
      {11, "0.4 1.2 0.1", u"岩体完整性指数不能大于1"},
      {12, "2 2 2", u"是否考虑覆盖层标记只能是0或1"},
      // What the main layer refuses, at the first pile, as for figures beyond
      // a double below: a strength of 0, and one of 1e-300, written and so
      // computed as 0.00.
      {7, "0 40 5", u"桩身截面类型 圆  桩、桩身直径 d(mm) 1000、嵌岩厚度 h(mm) 1.0d、岩石强度 frk(MPa) 0.00、岩层风化程度 微风化、"
                    u"自动插值依据 岩体完整程度、岩体完整程度 完整：第1层岩石单轴抗压强度值错"},
      {7, "1e-300 40 5", u"桩身截面类型 圆  桩、桩身直径 d(mm) 1000、嵌岩厚度 h(mm) 1.0d、岩石强度 frk(MPa) 0.00、岩层风化程度 微风化、"
                         u"自动插值依据 岩体完整程度、岩体完整程度 完整：第1层岩石单轴抗压强度值错"},
      // Refused at the first pile: the circle, d 1000, h 1.0d, 微风化, the
      // basis 1 and 完整, each row of several values at its first.
      {7, "1e308 1e308 0", u"桩身截面类型 圆  桩、桩身直径 d(mm) 1000、嵌岩厚度 h(mm) 1.0d、岩石强度 frk(MPa) 1E308、岩层风化程度 微风化、"
                           u"自动插值依据 岩体完整程度、岩体完整程度 完整：第1层frki (MPa)数据超出计算范围"},
      // A multiple of 1E308 beside the first circle's d 1000 is a socket of
      // 1E308 m: that pile is refused for its socket's range.
      {6, "1e308d 1e308d 0d", u"桩身截面类型 圆  桩、桩身直径 d(mm) 1000、嵌岩厚度 h(mm) 1E308d、岩石强度 frk(MPa) 35.00、岩层风化程度 微风化、"
                              u"自动插值依据 岩体完整程度、岩体完整程度 完整：第1层嵌岩hi(m)数据超出计算范围"},
      {6, "1e308 1e308 0", u"桩身截面类型 圆  桩、桩身直径 d(mm) 1000、嵌岩厚度 h(mm) 1E308、岩石强度 frk(MPa) 35.00、岩层风化程度 微风化、"
                           u"自动插值依据 岩体完整程度、岩体完整程度 完整：第1层嵌岩hi(m)数据超出计算范围"},
  };
  for (const auto& c : cases) {
    SetUp();
    const QStringList cells = QString::fromLatin1(c.cells).split(' ');
    for (int k = 0; k < 3; ++k) setOption(c.row, k + 1, cells[k]);
    sweep();
    EXPECT_EQ(status().toStdString(), QString::fromUtf16(c.message).toStdString());
    EXPECT_EQ(w->resultModel()->rowCount(), 0);
  }
  // A zero diameter passes its row: the calculation refuses the first pile.
  SetUp();
  setOption(1, 1, "0");
  sweep();
  EXPECT_EQ(status().toStdString(), "桩身截面类型 圆  桩、桩身直径 d(mm) 0、嵌岩厚度 h(mm) 1.0d、岩石强度 frk(MPa) 35.00、岩层风化程度 微风化、"
                                    "自动插值依据 岩体完整程度、岩体完整程度 完整：桩身直径数据有错");
  EXPECT_EQ(w->resultModel()->rowCount(), 0);
}

// Every kind, both bases: each saved line holds the grid row's cells.
TEST_F(HighwayWindow, ResultFileLinesCarryTheGridCellsOfEveryKind) {
  setOptions({"1 4 1", "1000 1000 0", "800 800 0", "2000 2000 0", "2500 2500 0", "1200 1200 0", "1.0d 1.0d 0d",
              "35 35 0", "1 2 1", "1 2 1", "2 2 1", "0.45 0.45 0"});
  sweep();
  ASSERT_EQ(w->resultModel()->rowCount(), 4 * 2 * 2);
  click("cbt_YHsave");
  expectFileCarriesTheGrid();
  EXPECT_EQ(w->resultModel()->cellText(8, 2), "2500");
}

// The socket thickness is written as the grid shows it, an exponent form
// whole, whatever the system's decimal separator.
TEST_F(HighwayWindow, ResultFileWritesTheThicknessAsTheGridShowsIt) {
  for (const SocketLengthCase& c : kSocketLengthCases) {
    SCOPED_TRACE(c.typed);
    SetUp();
    const SocketLengthLocale locale(c);
    setOptions({"1 1 1", "1000 1000 0", "1000 1000 0", "1000 1000 0", "1000 1000 0", "1000 1000 0",
                QStringLiteral("%1 %1 0").arg(QLatin1String(c.typed)), "35 35 0", "2 2 1", "1 1 1", "2 2 1",
                "0.5 0.5 0"});
    sweep();
    ASSERT_EQ(w->resultModel()->rowCount(), 1) << status().toStdString();
    EXPECT_EQ(w->resultModel()->cellText(0, 5), QLatin1String(c.shown));
    click("cbt_YHsave");
    expectFileCarriesTheGrid();
  }
}

// Two circles sorted by Ra descending: the file numbers its lines from the top
// (the empty line after the time line is checked by the soil case).
TEST_F(HighwayWindow, ResultFileOfTwoCircles) {
  setOptions({"1 1 1", "1000 1500 500", "1000 1000 0", "1000 1000 0", "1000 1000 0", "1000 1000 0", "1000 1000 0",
              "35 35 0", "2 2 1", "1 1 1", "2 2 1", "0.5 0.5 0"});
  sweep();
  ASSERT_EQ(w->resultModel()->rowCount(), 2);
  clickHeader("Grid2_Youhuajieguo", 4);
  clickHeader("Grid2_Youhuajieguo", 4);
  click("cbt_YHsave");
  expectSameButTime(savedLines(QStringLiteral("嵌岩桩优化计算原始结果(依据JTG3363-2019)_表格.txt"), false).mid(0, 11),
                    transportFixture("highway_result_file.txt"));
}

namespace {
// Any cell of both grids that shows a number beyond a double.
bool gridShowsNonFinite(LayerGridModel* m) {
  static const QRegularExpression word(QStringLiteral("(?<![A-Za-z])(inf|nan)(?![A-Za-z])"),
                                       QRegularExpression::CaseInsensitiveOption);
  for (int r = 0; r < m->rowCount(); ++r) {
    for (int c = 0; c < m->columnCount(); ++c) {
      if (m->cell(r, c).contains(word)) return true;
    }
  }
  return false;
}
// A cell typed as the grid's editor sets it.
void type(LayerGridModel* m, int row, int column, const char* text) {
  m->setData(m->index(row, column), QString::fromLatin1(text), Qt::EditRole);
}
}  // namespace

// A cell whose figures no double holds, or a section too small to bear
// anything, is refused with that cell's or field's message; no valid field
// turns red and the calculation columns keep what the good run before wrote,
// never INF or NAN.
TEST_F(HighwayWindow, CellsBeyondRangeAreNamedAndNothingIsPainted) {
  const struct {
    void (*edit)(HighwayWindow*);
    const char16_t* message;
    const char* field;
  } cases[] = {
      {[](HighwayWindow* t) { type(t->rock(), 0, 1, "1e308"); }, u"第1层嵌岩hi(m)数据超出计算范围", nullptr},
      {[](HighwayWindow* t) { type(t->rock(), 0, 5, "1e308"); }, u"第1层frki (MPa)数据超出计算范围", nullptr},
      {[](HighwayWindow* t) { type(t->soil(), 0, 2, "1e308"); }, u"第1层qik (KPa)数据超出计算范围", nullptr},
      {[](HighwayWindow* t) { type(t->soil(), 0, 1, "1e308"); }, u"第1层土厚 li(m)数据超出计算范围", nullptr},
      {[](HighwayWindow* t) { t->ui()->cbe_dd->setCurrentText("1e-300"); }, u"桩身直径数据有错", "cbe_dd"},
      {[](HighwayWindow* t) {
         t->ui()->cbb_jmlx->setCurrentIndex(1);
         t->ui()->cbe_tyzd->setCurrentText("1e308");
       },
       // After a good circle, c's text of then is refused under an ellipse:
       // it may mend as well, and c is the one input typed since.
       u"椭圆直段长度数据有错", "cbe_tyzd"},
  };
  for (const auto& c : cases) {
    SetUp();
    click("cbt_compute");
    const QString computed = rock()->cell(0, 8);
    ASSERT_FALSE(computed.isEmpty());
    c.edit(this);
    click("cbt_compute");
    EXPECT_EQ(message(), QString::fromUtf16(c.message));
    EXPECT_EQ(w->calculationCount(), 1);
    EXPECT_FALSE(gridShowsNonFinite(rock()));
    EXPECT_FALSE(gridShowsNonFinite(soil()));
    // The calculation columns hold nothing of the good run, whose inputs are gone.
    EXPECT_EQ(rock()->cell(0, 8), QString());
    EXPECT_TRUE(ui()->edt_ra->text().isEmpty());
    for (const char* name : {"cbe_dd", "cbe_tyzd"}) {
      QWidget* field = find<QWidget>(name);
      const bool named = c.field && QLatin1String(name) == QLatin1String(c.field);
      if (named || field->isEnabled()) {
        EXPECT_EQ(colour(field), named ? colours::kRed : colours::kBlack) << name;
      } else {
        EXPECT_NE(colour(field), colours::kRed) << name;
      }
    }
  }
}

// On success the message line is emptied: neither an earlier refusal nor the
// shallow-socket hint stays beside a result computed without them.
TEST_F(HighwayWindow, ASuccessfulRunEmptiesTheMessageLine) {
  ui()->cbe_dd->setCurrentText("0");
  click("cbt_compute");
  EXPECT_EQ(message(), QStringLiteral("桩身直径数据有错"));
  ui()->cbe_dd->setCurrentText("1000");
  click("cbt_compute");
  EXPECT_EQ(ui()->edt_ra->text(), "10367");
  EXPECT_EQ(message(), QString());
  type(rock(), 0, 1, "0.30");
  click("cbt_compute");
  EXPECT_EQ(message(), transport::kHighwayShallowNotice);
  type(rock(), 0, 1, "1.00");
  click("cbt_compute");
  EXPECT_EQ(ui()->edt_ra->text(), "10367");
  EXPECT_EQ(message(), QString());
}

// With the overburden on, the soil grid is read as 计算 reads it before the
// sweep changes anything: a bad cell is named and the earlier rows, their
// filter and save buttons and the main layer's soil stay.
TEST_F(HighwayWindow, SweepRefusesABadSoilCellBeforeTouchingTheGrids) {
  const QStringList one = {"1 1 1", "1000 1000 0", "1000 1000 0", "1000 1000 0", "1000 1000 0", "1000 1000 0",
                           "1000 1000 0", "35 35 0", "2 2 1", "1 1 1", "2 2 1", "0.5 0.5 0"};
  const struct {
    const char* qik;
    const char16_t* status;
  } cases[] = {
      {"abc", u"第1层qik (KPa)“abc”不是有效的数值"},
      {"1e308", u"第1层土侧阻力错"},
      {"-5", u"第1层土侧阻力错"},
  };
  for (const auto& c : cases) {
    SetUp();
    setOptions(one);
    sweep();
    ASSERT_EQ(w->resultModel()->rowCount(), 1);
    const QString ra = w->resultModel()->cellText(0, 4);
    soil()->setCell(0, 2, c.qik);
    setOption(12, 1, "1");
    ui()->cbb_tuchengshu->setCurrentIndex(0);
    click("cbt_YHcompute");
    EXPECT_EQ(status(), QString::fromUtf16(c.status)) << c.qik;
    ASSERT_EQ(w->resultModel()->rowCount(), 1);
    EXPECT_EQ(w->resultModel()->cellText(0, 4), ra);
    EXPECT_TRUE(find<QPushButton>("cbt_YHsaixuan")->isEnabled());
    EXPECT_TRUE(find<QPushButton>("cbt_YHsave")->isEnabled());
    EXPECT_EQ(ui()->cbb_tuchengshu->currentIndex(), 0);
  }
}
