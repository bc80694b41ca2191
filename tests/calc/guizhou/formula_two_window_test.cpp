#include "calc/guizhou/formula_two_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "calc/common/number_text.h"
#include "calc/common/result_model.h"
#include "calc/common/units.h"
#include "calc/guizhou/selector_window.h"
#include "calc/socket_length_cases.h"
#include "calc/user_hand.h"
#include "calc/window_test.h"
#include "platform/form_instance.h"
#include "ui_guizhou_formula_two_window.h"
#include "ui_guizhou_selector_window.h"
#include "painted_colour.h"

using namespace korvane;

namespace {

class GuizhouFormulaTwoWindow : public WindowTest<TKRV_FRM_GZZJ2> {
 protected:
  Ui::GuizhouFormulaTwoMainLayer* ui() { return w->ui(); }
  LayerGridModel* grid() { return w->rockGrid()->model(); }
  static QColor colour(QWidget* wdg) { return PaintedTextColour(wdg); }
  QColor messageColour() { return PaintedTextColour(find<QLabel>("lb_shuoming")); }
  QStringList results() { return {ui()->edt_Quk->text(), ui()->edt_ra->text(), ui()->edt_percent->text()}; }
  void precision(int item) {
    ui()->popbox_jingdu->setCurrentIndex(item);
  }
  static QStringList guizhouFixture(const char* name) {
    QStringList lines =
        QString::fromUtf8(read(QStringLiteral(KORVANE_TEST_DATA "/guizhou/") + QLatin1String(name))).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
  }
  // A saved result file's lines, each ended with CR LF.
  static QStringList savedLines(const QString& file) {
    QStringList lines = QString::fromUtf8(read(docs() + QLatin1Char('/') + file)).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(lines.takeLast().isEmpty());
    return lines;
  }
  // Line by line, the time line last checked by its start only.
  static void expectFixture(QStringList got, const char* name) {
    QStringList want = guizhouFixture(name);
    ASSERT_EQ(got.size(), want.size()) << name;
    EXPECT_TRUE(got.takeLast().startsWith(QStringLiteral("计算时间："))) << name;
    want.removeLast();
    for (qsizetype i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].toStdString(), want[i].toStdString()) << name << " line " << i;
  }
};

}  // namespace

// The window's initial inputs: 较软岩 mean of the 中风化 ranges at frk 25, ×0.85.
TEST_F(GuizhouFormulaTwoWindow, DefaultsGiveTheWorkedExample) {
  EXPECT_EQ(w->size(), QSize(370, 800));
  for (int c = 0; c < 22; ++c) EXPECT_EQ(w->rockGrid()->columnShown(c), c <= 3 || c == 5) << c;
  click("cbt_compute");
  EXPECT_EQ(results(), (QStringList{"16912", "8456", "66%"}));
  for (QLineEdit* e : {ui()->edt_Quk, ui()->edt_ra, ui()->edt_percent}) EXPECT_EQ(colour(e), colours::kGreen);
  EXPECT_EQ(grid()->cell(0, 16), "34.21%");
  EXPECT_EQ(grid()->cell(0, 18), "中风化较软岩,岩体较完整");
  EXPECT_EQ(grid()->cell(0, 19), "较软岩");
  EXPECT_NEAR(ReadLenient(grid()->cell(0, 8)), 0.5667, 1e-4);
  EXPECT_EQ(w->calculationCount(), 1);
  ui()->popbox_jingdu->setCurrentIndex(0);
  ui()->ckb_ruanzhiyan->setChecked(true);
  ui()->ckb_ruanzhiyan->setChecked(false);
  click("cbt_compute");
  EXPECT_EQ(results(), (QStringList{"16912.24", "8456.12", "65.79%"}));
}

TEST_F(GuizhouFormulaTwoWindow, ModesColumnsAndVerdictColours) {
  ui()->cbb_chezhuxishu->setCurrentIndex(0);
  EXPECT_EQ(message(), QStringLiteral("提示：指定的系数需自行确定其合理性"));
  EXPECT_EQ(messageColour(), colours::kFuchsia);
  for (int c : {2, 3, 4}) EXPECT_FALSE(w->rockGrid()->columnShown(c)) << c;
  for (int c : {5, 6, 7}) EXPECT_TRUE(w->rockGrid()->columnShown(c)) << c;
  EXPECT_FALSE(ui()->cbb_wanzhengchengdu->isEnabled());
  EXPECT_FALSE(ui()->ckb_dixiashui->isEnabled());
  click("cbt_compute");
  // C1 0.5, C2 0.04 at 25 MPa: qpk 12500, qsrk 1000; Quk = 12500·π/4 + 1000·π.
  EXPECT_EQ(results(), (QStringList{"12959", "6480", "76%"}));
  for (QLineEdit* e : {ui()->edt_Quk, ui()->edt_ra, ui()->edt_percent}) EXPECT_EQ(colour(e), colours::kFuchsia);

  // Mode 3 with a negative user C1 is refused as in mode 0.
  ui()->cbb_chezhuxishu->setCurrentIndex(3);
  grid()->setCell(0, 6, "-0.5");
  click("cbt_compute");
  EXPECT_EQ(message(), QStringLiteral("第1层岩石端阻系数C1有错"));
  EXPECT_TRUE(ui()->edt_Quk->text().isEmpty());

  // Given resistances: only 0, 1, 10, 11 shown; green whatever the mode.
  ui()->cbb_qiangduzhi->setCurrentIndex(0);
  for (int c = 0; c < 22; ++c) EXPECT_EQ(w->rockGrid()->columnShown(c), c <= 1 || c == 10 || c == 11) << c;
  EXPECT_FALSE(ui()->cbb_chezhuxishu->isEnabled());
  // The frk calculation wrote its own qpk and qsrk there.
  grid()->setCell(0, 10, "8000.00");
  grid()->setCell(0, 11, "840.00");
  click("cbt_compute");
  // qpk 8000, qsrk 840: Qsrk 2638.94, Qpk 6283.19, Ra 4461.06.
  EXPECT_EQ(results(), (QStringList{"8922", "4461", "70%"}));
  EXPECT_EQ(colour(ui()->edt_ra), colours::kGreen);
  EXPECT_EQ(w->book().tablePage()[6],
            QStringLiteral("   ZH2      圆  桩     1000        -         -         -       0.79      3.14      1.00       2639      30%       6283      70%       4461     合规   "));
}

TEST_F(GuizhouFormulaTwoWindow, RefusalsAndZeroQuk) {
  ui()->cbe_dd->setCurrentText("0");
  EXPECT_EQ(message(), QStringLiteral("桩身直径数据有错"));
  click("cbt_compute");
  EXPECT_EQ(colour(ui()->cbe_dd), colours::kRed);
  EXPECT_EQ(status(), kRunAbortedNotice);
  ui()->cbe_dd->setCurrentText("1000");
  ui()->cbb_qiangduzhi->setCurrentIndex(0);
  grid()->setCell(0, 10, "");
  grid()->setCell(0, 11, "");
  click("cbt_compute");
  EXPECT_TRUE(ui()->edt_Quk->text().isEmpty());
  EXPECT_EQ(w->calculationCount(), 0);
  EXPECT_EQ(messageColour(), colours::kRed);
}

TEST_F(GuizhouFormulaTwoWindow, RectangleSidesAreOrderedAndWrittenBack) {
  ui()->cbb_jmlx->setCurrentIndex(2);
  ui()->cbe_dd->setCurrentText("800");
  ui()->cbe_tyzd->setCurrentText("1200");
  click("cbt_compute");
  EXPECT_EQ(ui()->cbe_dd->currentText(), "1200");
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "800");
  EXPECT_FALSE(ui()->edt_ra->text().isEmpty());
}

TEST_F(GuizhouFormulaTwoWindow, LayerRowsKeepTheirCellsAcrossCounts) {
  ui()->cbb_yanchengshu->setCurrentIndex(2);
  grid()->setCell(1, 1, "0.50");
  grid()->setCell(1, 2, "微风化");
  grid()->setCell(1, 3, "完整");
  grid()->setCell(1, 5, "40");
  grid()->setCell(2, 1, "0.50");
  grid()->setCell(2, 2, "中风化");
  grid()->setCell(2, 3, "较破碎");
  grid()->setCell(2, 5, "10");
  ui()->cbb_yanchengshu->setCurrentIndex(0);
  ui()->cbb_yanchengshu->setCurrentIndex(2);
  EXPECT_EQ(grid()->cell(2, 5), "10");
  click("cbt_compute");
  EXPECT_EQ(grid()->cell(0, 12), "");
  EXPECT_FALSE(grid()->cell(2, 12).isEmpty());
  EXPECT_EQ(grid()->cell(2, 18), QStringLiteral("中风化软岩,岩体较破碎"));
}

TEST_F(GuizhouFormulaTwoWindow, DefaultSweepAndTakeOver) {
  ui()->cbb_yanchengshu->setCurrentIndex(1);
  grid()->setCell(1, 1, "2.00");
  ui()->cbb_chezhuxishu->setCurrentIndex(0);
  sweep();
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 1728);
  EXPECT_EQ(status(), QStringLiteral("计算完成，桩数：1728 根"));
  const QStringList first = {"ZH-0001", "圆  桩", "1000", "-", "", "1.00", "35.00", "微风化", "1", "完整"};
  for (int c : {0, 1, 2, 3, 5, 6, 7, 8, 9}) EXPECT_EQ(m->cellText(0, c), first[c]) << c;
  // 微风化 较硬岩 完整: C1 1.00 ×0.85, C2 0.12 ×0.85 at 35 MPa, d 1000, lr 1.
  // Qpk = 0.85·35000·π/4 = 23365.60, Qsrk = 0.102·35000·π = 11215.49; Ra 17290.5.
  EXPECT_EQ(m->cellText(0, 4), "17291");
  EXPECT_EQ(m->cellText(0, 10), "0.850");
  EXPECT_EQ(m->cellText(6, 7), "中风化");
  EXPECT_EQ(m->cellText(3, 9), "0.46");
  // The user's second layer is still there.
  EXPECT_EQ(grid()->cell(1, 1), "2.00");
  // Take-over: frk source, automatic coefficients, one layer, as the row was computed.
  ui()->cbb_qiangduzhi->setCurrentIndex(0);
  w->gridCellDblClick(m, 0);
  EXPECT_EQ(ui()->cbb_qiangduzhi->currentIndex(), 1);
  EXPECT_EQ(ui()->cbb_chezhuxishu->currentIndex(), 1);
  EXPECT_EQ(ui()->cbb_yanchengshu->currentIndex(), 0);
  EXPECT_TRUE(ui()->edt_ra->text().isEmpty());
  ui()->popbox_jingdu->setCurrentIndex(2);
  click("cbt_compute");
  EXPECT_EQ(ui()->edt_ra->text(), "17291");
}

TEST(GuizhouSelector, OpensFormulaTwoOnce) {
  using platform::FormInstance;
  auto* selector = FormInstance<TKRV_FRM_GZZJ0>::Open();
  QTest::mouseClick(selector->ui()->cbt_Gongshi2, Qt::LeftButton);
  TKRV_FRM_GZZJ2* calc = FormInstance<TKRV_FRM_GZZJ2>::get();
  ASSERT_NE(calc, nullptr);
  QTest::mouseClick(selector->ui()->cbt_Gongshi2, Qt::LeftButton);
  EXPECT_EQ(FormInstance<TKRV_FRM_GZZJ2>::get(), calc);
  selector->close();
  calc->close();
  EXPECT_EQ(FormInstance<TKRV_FRM_GZZJ2>::get(), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A pile of given resistances, then an ellipse of two layers by Kv with both
// reductions, under "两位小数": both pages line by line.
TEST_F(GuizhouFormulaTwoWindow, BookPagesOfGivenAndKvLayers) {
  ui()->cbb_qiangduzhi->setCurrentIndex(0);
  click("cbt_compute");
  ui()->cbb_qiangduzhi->setCurrentIndex(1);
  ui()->cbb_jmlx->setCurrentIndex(1);
  ui()->cbb_wanzhengchengdu->setCurrentIndex(1);
  ui()->ckb_ruanzhiyan->setChecked(true);
  ui()->cbb_yanchengshu->setCurrentIndex(1);
  const QStringList second = {"2", "0.80", "微风化", "", "0.85", "45.00"};
  for (int c = 0; c < second.size(); ++c) grid()->setCell(1, c, second[c]);
  ui()->popbox_jingdu->setCurrentIndex(0);
  click("cbt_compute");
  // 中风化 25 MPa at Kv 0.65: 0.6667 × 0.85 × 0.8 = 0.4533; 微风化 45 MPa at
  // Kv 0.85: 1.00 × 0.85. Quk = 6101.95 + 15207.93 + 49166.48.
  EXPECT_EQ(results(), (QStringList{"70476.35", "35238.18", "69.76%"}));
  expectFixture(w->book().textPage(), "formula_two_given_kv_text.txt");
  expectFixture(w->book().tablePage(), "formula_two_given_kv_table.txt");
  for (int i : {0, 1, 2, 4, 5, 6, 7, 9}) EXPECT_EQ(DisplayWidth(w->book().tablePage()[i]), 150) << i;
  EXPECT_EQ(DisplayWidth(w->book().tablePage()[3]), 149);

  // Delete the newest pile, save both pages.
  click("cbt_View");
  click("cbt_sanchu");
  EXPECT_EQ(w->calculationCount(), 1);
  EXPECT_EQ(w->book().tablePage().size(), 10);
  click("cbt_Save");
  click("cbt_PageBook");
  click("cbt_Save");
  EXPECT_EQ(w->unsavedPages(), 0);
}

namespace {
// One pile of each kind (a rectangle typed short side first), 微风化, by class
// and by Kv: 8 rows.
const QStringList kEightPiles = {"1 4 1",     "1000 1000 0", "500 500 0", "1000 1000 0",
                                 "1500 1500 0", "1200 1200 0", "1.5d 1.5d 0d", "30 30 0",
                                 "1 1 1",     "1 2 1",       "2 2 1",     "0.60 0.60 0"};
}  // namespace

TEST_F(GuizhouFormulaTwoWindow, ResultFileFilterAndSort) {
  setOptions(kEightPiles);
  sweep();
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 8);
  // The rectangle: a 1500 written first, lr 1.5 × 1000.
  EXPECT_EQ(m->cellText(4, 2), "1500");
  EXPECT_EQ(m->cellText(4, 3), "1000");
  EXPECT_EQ(m->cellText(4, 5), "1.50");
  // 微风化 30 MPa 较完整: C1 0.85 × 0.85, C2 0.10 × 0.85; d 1000, lr 1.5:
  // Qsrk = 2550·1.5·π = 12016.6, Qpk = 21675·π/4 = 17023.5.
  EXPECT_EQ(m->cellText(0, 12), "12017");
  EXPECT_EQ(m->cellText(0, 14), "17024");
  click("cbt_YHsave");
  expectFixture(savedLines(QStringLiteral("嵌岩桩优化计算原始结果(依据DBJ52T088-2018)_表格.txt")),
                "formula_two_result_file.txt");
  EXPECT_FALSE(find<QPushButton>("cbt_YHsave")->isEnabled());

  // Filter by Ra, then sort the filtered rows: two states, shared by both grids.
  setOption(13, 1, "0");
  setOption(13, 2, "20000");
  int expected = 0;
  for (int r = 0; r < m->rowCount(); ++r) expected += m->cellText(r, 4).toDouble() <= 20000;
  ASSERT_GT(expected, 1);
  ASSERT_LT(expected, m->rowCount());
  click("cbt_YHsaixuan");
  ResultGridModel* f = w->filteredModel();
  ASSERT_EQ(f->rowCount(), expected);
  for (int r = 0; r < f->rowCount(); ++r) ASSERT_LE(f->cellText(r, 4).toDouble(), 20000) << r;
  clickHeader("Grid3_Youhuasaixuan", 4);
  EXPECT_EQ(status(), QStringLiteral("Ra升序排列完成"));
  for (int r = 1; r < f->rowCount(); ++r) {
    EXPECT_LE(f->cellText(r - 1, 4).toDouble(), f->cellText(r, 4).toDouble()) << r;
  }
  clickHeader("Grid3_Youhuasaixuan", 0);
  EXPECT_EQ(status(), QStringLiteral("仅支持d、Ra排序"));
}

// The socket length is written as the grid shows it, an exponent form whole,
// whatever the system's decimal separator.
TEST_F(GuizhouFormulaTwoWindow, ResultFileWritesTheSocketLengthAsTheGridShowsIt) {
  for (const SocketLengthCase& c : kSocketLengthCases) {
    SCOPED_TRACE(c.typed);
    SetUp();
    const SocketLengthLocale locale(c);
    QStringList rows = kEightPiles;
    rows[0] = "1 1 1";  // circles
    rows[6] = QStringLiteral("%1 %1 0").arg(QLatin1String(c.typed));
    setOptions(rows);
    sweep();
    ResultGridModel* m = w->resultModel();
    ASSERT_GT(m->rowCount(), 0) << status().toStdString();
    click("cbt_YHsave");
    const QStringList lines = savedLines(QStringLiteral("嵌岩桩优化计算原始结果(依据DBJ52T088-2018)_表格.txt"));
    ASSERT_GE(lines.size(), 5 + m->rowCount());
    for (int r = 0; r < m->rowCount(); ++r) {
      EXPECT_EQ(m->cellText(r, 5), QLatin1String(c.shown));
      // "ZH-n", "圆", "桩", d, three dashes, then the length.
      const QStringList fields = lines[5 + r].split(QLatin1Char(' '), Qt::SkipEmptyParts);
      ASSERT_GT(fields.size(), 7);
      EXPECT_EQ(fields[7], m->cellText(r, 5)) << r;
    }
  }
}

// A layer cell whose figures no double holds, or a section too small to bear
// anything, is named; nothing is booked and no cell shows INF or NAN.
TEST_F(GuizhouFormulaTwoWindow, CellsBeyondRangeAreNamed) {
  const struct {
    bool given;
    int column;  // -1: the diameter
    const char* text;
    const char16_t* message;
    const char* d = nullptr;  // the diameter of a good run first
  } cases[] = {
      {false, 5, "1e308", u"第1层frk(MPa)数据超出计算范围"},
      {false, 1, "1e308", u"第1层嵌岩 lri(m)数据超出计算范围"},
      // Qpk = qpk·Ap/10^6: 1e308 kPa over π·10^6 mm² (d 2000) is π·1e308 kN.
      {true, 10, "1e308", u"第1层端阻 qpk(kPa)数据超出计算范围", "2000"},
      {true, 11, "1e308", u"第1层侧阻 qsrk(kPa)数据超出计算范围"},
      {false, -1, "1e-300", u"桩身直径数据有错"},
  };
  for (const auto& c : cases) {
    SetUp();
    if (c.given) ui()->cbb_qiangduzhi->setCurrentIndex(0);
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
      grid()->setData(grid()->index(0, c.column), QString::fromLatin1(c.text), Qt::EditRole);
    }
    click("cbt_compute");
    EXPECT_EQ(message(), QString::fromUtf16(c.message)) << c.column;
    EXPECT_EQ(w->calculationCount(), good);
    EXPECT_EQ(colour(ui()->cbe_dd), c.column < 0 ? colours::kRed : colours::kBlack);
    for (int k = 8; k < grid()->columnCount(); ++k) {
      EXPECT_FALSE(grid()->cell(0, k).contains(QStringLiteral("inf"), Qt::CaseInsensitive)) << k;
      EXPECT_FALSE(grid()->cell(0, k).contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << k;
    }
  }
  // A strength the main layer refuses (极软岩) is refused at the first pile
  // that uses it, before anything runs, with every other row at its first value.
  SetUp();
  click("cbt_YouHua");
  setOption(7, 1, "5");
  click("cbt_YHcompute");
  EXPECT_EQ(status().toStdString(), "桩身截面类型 圆  桩、桩身直径 d(mm) 1000、嵌岩深度 hr(mm) 1.0d、岩石强度 frk(MPa) 5.00、"
                                    "岩层风化程度 微风化、自动插值依据 岩体完整程度、岩体完整程度 完整：极软岩不适用");
  EXPECT_EQ(w->resultModel()->rowCount(), 0);
}

// C2 = 0.07·0.85 = 0.0595 exactly (中风化 较破碎 frk 40, ground water), a
// double just below the half: three decimals read "0.060", in the result
// grid and the saved table, by the class text and by Kv 0.46 alike. Typed
// into the options grid: circle d 1000, hr 1.0d, both bases.
// C1 = 0.50·0.85 = 0.425; qsrk = 2380, qpk = 17000 kPa: Qsrk = 2380π =
// 7476.99, Qpk = 4250π = 13351.77, Qrk = 6630π = 20828.76 (36 % and 64 %),
// Ra = 10414.38.
TEST_F(GuizhouFormulaTwoWindow, AWorkedHalfReadsRoundedUpInGridAndFile) {
  test::Hand h;
  h.w = std::move(w);
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
  const QString grid = QStringLiteral("Grid1_Youhuaxuanxiang");
  const QStringList rows = {"1 1 0", "1000 1000 0", "", "", "", "", "1.0d 1.0d 0d", "40 40 0", "2 2 0", "1 2 1", "3 3 0",
                            "0.46 0.46 0"};
  for (int r = 0; r < rows.size(); ++r) {
    if (rows[r].isEmpty()) continue;
    const QStringList cells = rows[r].split(QLatin1Char(' '));
    for (int k = 0; k < 3; ++k) ASSERT_NO_FATAL_FAILURE(h.typeCell(grid, r, k + 1, cells[k]));
  }
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
  ASSERT_EQ(h.w->resultModel()->rowCount(), 2);
  for (int r = 0; r < 2; ++r) {
    const QStringList row = test::ResultRow(h, r);
    EXPECT_EQ(row[10], "0.425") << r;
    EXPECT_EQ(row[11], "0.060") << r;
  }
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHsave")), Qt::LeftButton);
  const QStringList lines = savedLines(QStringLiteral("嵌岩桩优化计算原始结果(依据DBJ52T088-2018)_表格.txt"));
  ASSERT_GE(lines.size(), 7);
  EXPECT_EQ(lines[5].toStdString(),
            "   ZH-1     圆  桩     1000        -         -         -       1.00     40.00     中风化    较破碎     0.425     0.060      7477      36%      13352      64%      20829     10414  ");
  EXPECT_EQ(lines[6].toStdString(),
            "   ZH-2     圆  桩     1000        -         -         -       1.00     40.00     中风化     0.46      0.425     0.060      7477      36%      13352      64%      20829     10414  ");
}
