#include "friction/group_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

#include "activation.h"
#include "calc/user_hand.h"
#include "calc/window_test.h"
#include "calc/common/result_model.h"
#include "friction/chart_screen.h"
#include "friction/friction_sweep.h"
#include "friction/group_sweep.h"
#include "friction/selector_window.h"
#include "platform/form_instance.h"
#include "platform/test_child.h"
#include "platform/text_files.h"
#include "ui_friction_selector_window.h"
#include "ui_friction_single_window.h"
#include "painted_colour.h"

using namespace korvane;

namespace {

class GroupWindow : public WindowTest<TKRV_FRM_FMZL3> {
 protected:
  QStringList results() {
    auto* u = w->ui();
    return {u->edt_ln->text(), u->edt_Zhangceyinglipingjun->text(), w->eta()->text(), u->edt_Qgn->text()};
  }
  QTableWidget* soil() { return w->ui()->Grid0_Fumozhulichanshu; }
  QTableWidget* process() { return w->ui()->Grid1_Fumozhulijisuan; }
  QString cell(QTableWidget* g, int r, int c) { return g->item(r, c) ? g->item(r, c)->text() : QString(); }
  QString colourOf(QWidget* widget) { return PaintedTextColour(widget).name(QColor::HexArgb); }
  QStringList page(const char* memo) {
    QStringList lines = find<QPlainTextEdit>(memo)->toPlainText().split(QLatin1Char('\n'));
    lines.removeLast();  // the time line
    return lines;
  }
  static QStringList friction(const char* name) {
    QFile f(QStringLiteral(KORVANE_TEST_DATA "/friction/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
  }
  // One layer 0.000 to -4.000 under a cap at the ground.
  void singleLayer(const QString& p, const QString& xi, const QString& qsik, const QString& spacing) {
    auto* u = w->ui();
    u->cbb_TuchengshuFu->setCurrentIndex(0);
    const QString cells[] = {"黏土", "-4.000", "18", xi, qsik, "8"};
    for (int c = 0; c < 6; ++c) soil()->item(0, c + 1)->setText(cells[c]);
    u->cbe_Junbuhezai->setEditText(p);
    u->edt_Dimianbiaogao->setText("0.000");
    u->edt_Zhuangdingbiaogao->setText("0.000");
    w->sax()->setEditText(spacing);
    w->say()->setEditText(spacing);
  }
};

}  // namespace

// Group and soil rows: labels at x 8 (a switch before its label), controls at
// x 250; the four result edits at x 272, 88 wide, their labels at x 8.
TEST_F(GroupWindow, RowsStandWhereTheWindowGivesThem) {
  struct Place {
    const char* name;
    int x, y, width;  // width 0: not given
  };
  const Place places[] = {
      {"lb_dd", 8, 24, 0},           {"cbe_dd", 250, 24, 0},          {"lb_sax", 8, 56, 0},
      {"cbe_sax", 250, 56, 0},       {"lb_say", 8, 88, 0},            {"cbe_say", 250, 88, 0},
      {"lb_jzwz", 8, 120, 0},        {"cbb_jzwz", 250, 120, 0},       {"lb_TuchengshuFu", 8, 24, 0},
      {"cbb_TuchengshuFu", 250, 24, 0}, {"lb_Junbuhezai", 8, 56, 0},  {"cbe_Junbuhezai", 250, 56, 0},
      {"lb_Dimianbiaogao", 8, 88, 0}, {"edt_Dimianbiaogao", 250, 88, 0}, {"lb_Zhuangdingbiaogao", 8, 120, 0},
      {"edt_Zhuangdingbiaogao", 250, 120, 0}, {"ckb_Dixiashuiwei", 8, 152, 0}, {"cbe_Dixiashuiwei", 250, 152, 0},
      {"lb_chilichengxinzhi", 8, 184, 0}, {"cbb_chilichengxinzhi", 250, 184, 0},
      {"ckb_zhongxingdianshendubi", 8, 216, 0}, {"cbe_zhongxingdianshendubi", 250, 216, 0},
      {"lb_ln", 8, 24, 0},           {"edt_ln", 272, 24, 88},         {"lb_Zhangceyinglipingjun", 8, 56, 0},
      {"edt_Zhangceyinglipingjun", 272, 56, 88}, {"lb_Yitan", 8, 88, 0}, {"edt_Yitan", 272, 88, 88},
      {"lb_Qgn", 8, 120, 0},         {"edt_Qgn", 272, 120, 88},
  };
  for (const Place& p : places) {
    const QRect g = find<QWidget>(p.name)->geometry();
    EXPECT_EQ(g.topLeft(), QPoint(p.x, p.y)) << p.name;
    if (p.width) {
      EXPECT_EQ(g.width(), p.width) << p.name;
    }
    EXPECT_LE(g.right(), 360) << p.name;  // inside its group box
  }
}

// The defaults: rows 1-1, 1-2, 2, 3 down to En = -15.000; ΣQgin 1428.27 by
// hand (the bearing-stratum rows), ηns 1.345 so ηn 1 and nothing is reduced.
// An inner pile loses the weight above the cap: 139.60 + 347.40 + 791.63.
TEST_F(GroupWindow, DefaultsOuterAndInnerPile) {
  EXPECT_EQ(w->windowTitle(), "群桩负摩阻力计算（自动确定中性点）");
  EXPECT_EQ(w->sax()->currentText(), "3.0d");
  EXPECT_EQ(w->category()->currentText(), "外围桩");
  EXPECT_EQ(w->ui()->cbb_chilichengxinzhi->currentText(), "基岩");
  EXPECT_EQ(process()->columnCount(), 62);
  click("cbt_compute");
  EXPECT_EQ(results(), (QStringList{"13.500", "34", "1.000", "1428"}));
  EXPECT_NEAR(TKRV_FRM_FMZL3::LastQgn, 1428.27, 0.005);
  ASSERT_EQ(process()->rowCount(), 4);
  const char* labels[] = {"1-1", "1-2", "2", "3"};
  for (int r = 0; r < 4; ++r) EXPECT_EQ(cell(process(), r, 0), labels[r]);
  EXPECT_EQ(cell(process(), 3, 60), "1.345");
  EXPECT_EQ(cell(process(), 3, 61), "1.000");
  EXPECT_FALSE(process()->isColumnHidden(61));
  EXPECT_TRUE(process()->isColumnHidden(59));
  EXPECT_EQ(w->calculationCount(), 1);

  w->category()->setCurrentIndex(1);
  click("cbt_compute");
  EXPECT_EQ(results()[3], "1279");
  EXPECT_EQ(cell(process(), 0, 8), "0.000");
  EXPECT_EQ(cell(process(), 1, 27), "139.60");
}

// The reduced example: ηn 0.756 and Qgn 0.756·324.21 = 245.23; the grid's
// Qgin is reduced, the share stays 100 %. Then the turning example's book
// pages match the pages composed by hand, byte for byte.
TEST_F(GroupWindow, ReductionAndBookPages) {
  singleLayer("50", "0.3", "40", "2.0d");
  click("cbt_compute");
  EXPECT_EQ(results(), (QStringList{"4.000", "26", "0.756", "245"}));
  EXPECT_EQ(cell(process(), 0, 27), "245.23");
  EXPECT_EQ(cell(process(), 0, 29), "100.00%");
  EXPECT_NEAR(TKRV_FRM_FMZL3::LastQgn, 245.226, 0.001);
  find<QPushButton>("cbt_sanchu")->click();  // the book starts again at ZH1
  EXPECT_EQ(w->calculationCount(), 0);

  singleLayer("10", "0.25", "20", "3.0d");
  click("cbt_compute");
  EXPECT_EQ(results(), (QStringList{"4.000", "11", "1.000", "144"}));
  EXPECT_EQ(page("meo_jisuanjieguo_Doc"), friction("group_single_text.txt"));
  EXPECT_EQ(page("meo_jisuanjieguo_Xls"), friction("group_single_table.txt"));
  // The footnote follows the time line while the box is ticked.
  w->footnoteBox()->setChecked(true);
  const QStringList text = find<QPlainTextEdit>("meo_jisuanjieguo_Doc")->toPlainText().split(QLatin1Char('\n'));
  EXPECT_EQ(text.size(), 85 + 1 + 88);
  EXPECT_EQ(text[87], "附注：");
}

// A spacing that fails stops before the rows are cut: the last run stays in
// the book (both pages, the count, the class's Qgn of 1428.27 worked by hand)
// and the user's layers stay, while no result of it (its depth, its process
// rows) stands beside the refused inputs.
TEST_F(GroupWindow, SpacingFailuresKeepTheLastRun) {
  click("cbt_compute");
  ASSERT_EQ(w->calculationCount(), 1);
  ASSERT_EQ(process()->rowCount(), 4);  // 1-1, 1-2, 2, 3
  const QStringList text = page("meo_jisuanjieguo_Doc"), table = page("meo_jisuanjieguo_Xls");
  ASSERT_GT(text.size(), 1);
  ASSERT_GT(table.size(), 1);
  // The three default layers, as the window writes them at creation.
  const QStringList layers[] = {{"1", "新近填土", "-6.000", "17.50", "0.20", "25.00", "11.00"},
                                {"2", "粉质黏土", "-10.000", "18.50", "0.22", "35.00", "12.00"},
                                {"3", "淤泥质黏土", "-15.000", "17.80", "0.25", "55.00", "11.50"}};
  struct Case {
    const char* sax;
    const char* say;
    const char* message;
    QWidget* (*field)(TKRV_FRM_FMZL3*);
  } cases[] = {
      {"1.0d", "3.0d", "桩纵向中心距数据不合理", [](TKRV_FRM_FMZL3* x) -> QWidget* { return x->sax(); }},
      {"d", "3.0d", "桩纵向中心距数据有错", [](TKRV_FRM_FMZL3* x) -> QWidget* { return x->sax(); }},
      {"3.0d", "-3000", "桩横向中心距数据有错", [](TKRV_FRM_FMZL3* x) -> QWidget* { return x->say(); }},
      {"3.0d", "1000", "桩横向中心距数据不合理", [](TKRV_FRM_FMZL3* x) -> QWidget* { return x->say(); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.say);
    w->sax()->setEditText(k.sax);
    w->say()->setEditText(k.say);
    click("cbt_compute");
    EXPECT_EQ(message(), k.message);
    EXPECT_EQ(colourOf(k.field(w.get())), "#ffff0000");
    EXPECT_EQ(status(), "运行中止，主界面可查看中止位置、原因");
    EXPECT_EQ(results(), (QStringList{"", "", "", ""}));
    // The rows stay, emptied of the last run's numbers.
    ASSERT_EQ(process()->rowCount(), 4);
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 62; ++c) EXPECT_EQ(cell(process(), r, c), "") << r << ":" << c;
    }
    ASSERT_EQ(soil()->rowCount(), 3);
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 7; ++c) EXPECT_EQ(cell(soil(), r, c), layers[r][c]) << r << ":" << c;
    }
    EXPECT_EQ(w->calculationCount(), 1);
    EXPECT_EQ(page("meo_jisuanjieguo_Doc"), text);
    EXPECT_EQ(page("meo_jisuanjieguo_Xls"), table);
    EXPECT_NEAR(TKRV_FRM_FMZL3::LastQgn, 1428.27, 0.005);
    EXPECT_TRUE(dialogs.shown().isEmpty());
  }
  w->sax()->setEditText("3.0d");
  w->say()->setEditText("3.0d");
  click("cbt_compute");
  EXPECT_EQ(colourOf(w->sax()), "#ff000000");
  EXPECT_EQ(w->calculationCount(), 2);
  EXPECT_EQ(results(), (QStringList{"13.500", "34", "1.000", "1428"}));
}

// 计算, 数据, then a refusal that leaves the process grid empty, typed with
// the keys: the soil grid comes back with the user's layers, "数据" and "图示"
// disabled, as a full reset leaves them.
TEST_F(GroupWindow, RefusalThatEmptiesTheProcessGridShowsTheSoilGrid) {
  struct Case {
    const char* field;
    const char* text;
    const char* message;
  } cases[] = {
      {"cbe_sax", "800", "桩纵向中心距数据不合理"},
      {"cbe_say", "0.5d", "桩横向中心距数据不合理"},
      {"cbe_sax", "-2d", "桩纵向中心距数据有错"},
      {"cbe_dd", "0", "桩身直径数据有错"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.field + std::string(" ") + k.text);
    w = std::make_unique<TKRV_FRM_FMZL3>();
    ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
    click("cbt_compute");
    click("cbt_guochengshuju");
    ASSERT_TRUE(process()->isVisible());
    ASSERT_FALSE(soil()->isVisible());
    QLineEdit* edit = find<QComboBox>(k.field)->lineEdit();
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, k.text);
    click("cbt_compute");
    EXPECT_EQ(message(), k.message);
    EXPECT_TRUE(soil()->isVisible());
    EXPECT_FALSE(process()->isVisible());
    EXPECT_FALSE(find<QPushButton>("cbt_guochengshuju")->isEnabled());
    EXPECT_FALSE(find<QPushButton>("cbt_fmzltushi")->isEnabled());
    ASSERT_EQ(soil()->rowCount(), 3);
    const char* bottoms[] = {"-6.000", "-10.000", "-15.000"};
    for (int r = 0; r < 3; ++r) EXPECT_EQ(cell(soil(), r, 2), bottoms[r]) << r;
  }
}

// A spacing or category change is a short reset: the results go, the process
// grid on display and the charts stay.
TEST_F(GroupWindow, ShortResetKeepsGridAndCharts) {
  click("cbt_compute");
  click("cbt_guochengshuju");
  ASSERT_TRUE(process()->isVisibleTo(w.get()));
  w->category()->setCurrentIndex(1);
  EXPECT_EQ(results(), (QStringList{"13.500", "", "", ""}));
  EXPECT_TRUE(process()->isVisibleTo(w.get()));
  EXPECT_TRUE(find<QPushButton>("cbt_fmzltushi")->isEnabled());
  EXPECT_FALSE(find<QPushButton>("cbt_guochengshuju")->isEnabled());
  EXPECT_TRUE(find<QPushButton>("cbt_edit")->isEnabled());
  EXPECT_TRUE(find<QPushButton>("cbt_compute")->isVisibleTo(w.get()));
  // A full reset (the load) empties ηn too and brings the soil grid back.
  click("cbt_compute");
  w->ui()->cbe_Junbuhezai->setEditText("20.00");
  EXPECT_TRUE(w->eta()->text().isEmpty());
  EXPECT_FALSE(process()->isVisibleTo(w.get()));
}

// The chart screen paints the group on the tall image.
TEST_F(GroupWindow, ChartsOnTheTallImage) {
  click("cbt_compute");
  EXPECT_EQ(w->chartScreen()->imageSize(), QSize(370, 694));
  for (int n = 0; n < 16; ++n) {
    w->chartScreen()->choiceBox()->setCurrentIndex(n);
    EXPECT_EQ(w->chartScreen()->render().size(), QSize(370, 694)) << n;
  }
}

// Export writes the group's file (the defaults as laid out by hand, CR LF
// after every line); import brings back the category and spacings with the
// rest, and refuses a broken file whole, naming the line.
TEST_F(GroupWindow, ExportImportRoundTrip) {
  click("cbt_chanshudaochu");
  EXPECT_EQ(message(), "数据导出完成");
  const QString path = docs() + QStringLiteral("/群桩负摩阻力计算输入数据.txt");
  const QByteArray bytes = read(path);
  EXPECT_TRUE(bytes.endsWith("\r\n\r\n"));
  QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
  EXPECT_EQ(lines.mid(0, 25), friction("group_input.txt"));

  w->category()->setCurrentIndex(1);
  w->sax()->setEditText("2.5d");
  w->say()->setEditText("2800");
  dialogs.queueAnswer(platform::Answer::Yes);
  click("cbt_chanshudaochu");
  w->category()->setCurrentIndex(0);
  w->sax()->setEditText("3.0d");
  w->say()->setEditText("3.0d");
  click("cbt_chanshudaoru");
  EXPECT_EQ(message(), "数据导入完成");
  EXPECT_EQ(w->category()->currentText(), "内部桩");
  EXPECT_EQ(w->sax()->currentText(), "2.5d");
  EXPECT_EQ(w->say()->currentText(), "2800");
  EXPECT_TRUE(w->eta()->text().isEmpty());

  // A layer count that is no whole number 1 to 20 changes nothing.
  QByteArray broken = read(path);
  broken.replace("         3               10.00", "       3.5               10.00");
  platform::WriteBytesFile(path, broken);
  w->category()->setCurrentIndex(0);
  dialogs.clear();
  click("cbt_chanshudaoru");
  EXPECT_EQ(dialogs.texts(), QStringList{"第16行数据有错，导入中止。"});
  EXPECT_EQ(message(), "数据未导入");
  EXPECT_EQ(w->category()->currentIndex(), 0);
}

// The third button and the hidden fourth open one group window between them.
TEST(FrictionSelector, ThirdButtonOpensTheGroupWindow) {
  auto* selector = platform::FormInstance<TKRV_FRM_FMZL0>::Open();
  ASSERT_NE(selector, nullptr);
  QTest::mouseClick(selector->ui()->cbt_Gongshi3_QZGF, Qt::LeftButton);
  TKRV_FRM_FMZL3* calc = platform::FormInstance<TKRV_FRM_FMZL3>::get();
  ASSERT_NE(calc, nullptr);
  QTest::mouseClick(selector->ui()->cbt_Gongshi3_QZGF, Qt::LeftButton);
  selector->ui()->cbt_Gongshi4_QZYJ->click();
  EXPECT_EQ(platform::FormInstance<TKRV_FRM_FMZL3>::get(), calc);
  calc->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  selector->ui()->cbt_Gongshi4_QZYJ->click();
  calc = platform::FormInstance<TKRV_FRM_FMZL3>::get();
  ASSERT_NE(calc, nullptr);
  EXPECT_TRUE(calc->isVisible());
  calc->close();
  selector->close();
  EXPECT_EQ(platform::FormInstance<TKRV_FRM_FMZL3>::get(), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The default options: 2 diameters × 2 sax × 2 say × 2 loads × 2 bottoms ×
// 2 water levels = 64 rows in two blocks of 32, each led by its reference row.
TEST_F(GroupWindow, DefaultSweepInTwoBlocks) {
  sweep();
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 64);
  EXPECT_EQ(status(), "计算完成，桩数：64 根");
  EXPECT_EQ(m->columnCount(), 27 + 7 * 3);
  EXPECT_EQ(m->cellText(0, 0), "ZH-01");
  for (int r : {0, 32}) {
    EXPECT_EQ(m->cellText(r, 8), "初始值") << r;
    EXPECT_EQ(m->cellText(r, 9), "0") << r;
    EXPECT_EQ(m->cellText(r, 6), "0") << r;
  }
  EXPECT_EQ(m->cellText(32, 2), "2000");
  EXPECT_EQ(m->cellText(1, 8), "水");
  EXPECT_EQ(m->cellText(1, 9), "5");
  EXPECT_EQ(m->cellText(31, 8), "x距+y距+荷+土+水");
  EXPECT_EQ(m->cellText(31, 9), "25");
  EXPECT_EQ(m->cellText(8, 8), "y距");
  EXPECT_EQ(m->cellText(16, 13), "3.0d");
  EXPECT_EQ(m->cellText(0, 19), "-2.000");
  EXPECT_EQ(m->cellText(1, 7 * 3 + 22), "-15.000");
  EXPECT_EQ(m->cellText(2, 7 * 3 + 22), "-20.000");
  // The filter row holds the extremes; every row agrees with the window's
  // own calculation of the same inputs (row 5: sax 2.0d, say 2.0d, p 15,
  // bottom -15, Ew -3).
  const QString row5 = m->cellText(5, 4);
  const QString eta5 = m->cellText(5, 3);
  w->gridCellDblClick(m, 5);
  EXPECT_EQ(w->sax()->currentText(), "2.0d");
  EXPECT_EQ(w->ui()->cbe_Junbuhezai->currentText(), "15.00");
  EXPECT_EQ(w->ui()->cbe_Dixiashuiwei->currentText(), "-3.000");
  EXPECT_EQ(w->ui()->Grid0_Fumozhulichanshu->item(2, 2)->text(), "-15.000");
  click("cbt_compute");
  EXPECT_EQ(w->ui()->edt_Qgn->text(), row5);
  EXPECT_EQ(w->eta()->text(), eta5);
}

// Rows 4 to 6 stop at their end value both ways; a zero step gives both ends.
TEST(GroupSweep, TwoWayRange) {
  struct Case {
    double a, b, s;
    std::vector<double> values;
  } cases[] = {
      {15, 5, -5, {15, 10, 5}}, {10, 15, 0, {10, 15}},      {10, 15, -5, {10}},        {-2, -3, -1, {-2, -3}},
      {-3, -1, 1, {-3, -2, -1}}, {-15, -18, -5, {-15, -18}}, {10, 0, -4, {10, 6, 2, 0}}, {5, 5, 0, {5}},
      {15, 5, 0, {15, 5}},
  };
  for (const Case& k : cases) EXPECT_EQ(friction::SignedSweepRange(k.a, k.b, k.s), k.values) << k.a << " " << k.b;
}

// The saved table of a two-row sweep over sax on the one-layer trapezoid
// example, against the table laid out by hand (238 columns).
TEST_F(GroupWindow, SavedResultTable) {
  singleLayer("50", "0.3", "40", "2.0d");
  setOption(0, 1, "1");
  const QStringList rows[] = {{"1000", "1000", "0"}, {"2.0d", "3.0d", "1.0d"}, {"2.0d", "2.0d", "1.0d"},
                              {"50.00", "50.00", "0"}, {"-4.000", "-4.000", "0"}, {"-2.000", "-2.000", "0"}};
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < 3; ++c) setOption(r + 1, c + 1, rows[r][c]);
  }
  setOption(7, 1, "0");
  sweep();
  ASSERT_EQ(w->resultModel()->rowCount(), 2) << status().toStdString() << message().toStdString();
  click("cbt_YHsave");
  const QByteArray bytes =
      read(platform::DocumentsPath(QStringLiteral("群桩负摩阻力优化计算原始结果(依据JGJ94-2008)_表格.txt")));
  QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
  lines.removeLast();
  for (QString& l : lines) {
    if (l.startsWith(QStringLiteral("计算时间："))) l = QStringLiteral("计算时间：");
  }
  EXPECT_EQ(lines, friction("group_result_table.txt"));
}

// Filter and sort over the default sweep, the expand toggle, and a take-back
// that restores the section the sweep computed with (an imported ellipse).
TEST_F(GroupWindow, FilterSortExpandAndTakeBack) {
  w->ui()->cbb_jmlx->setCurrentIndex(1);  // as an imported file sets it
  w->ui()->cbe_tyzd->setEditText("500");
  sweep();
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 64);
  setOption(9, 1, "0");
  setOption(9, 2, "0");
  click("cbt_YHsaixuan");
  EXPECT_EQ(status(), "筛选完成，桩数：64 根");
  click("cbt_YHfanhui");
  sweep();
  clickHeader("Grid2_Youhuajieguo", 4);
  EXPECT_EQ(status(), "Qgn升序排列完成");
  EXPECT_LE(m->cellText(0, 4).toDouble(), m->cellText(63, 4).toDouble());
  clickHeader("Grid2_Youhuajieguo", 2);
  EXPECT_EQ(status(), "仅支持Qgn排序");

  auto* grid = find<QTableView>("Grid2_Youhuajieguo");
  click("cbt_zhangkai");
  for (int c = 5; c <= 20; ++c) EXPECT_EQ(grid->isColumnHidden(c), c == 9 || c == 18) << c;

  // Ctrl with a press on "展开" shows every column; the click leaves all
  // but the change code and the water flag.
  click("cbt_zhangkai");
  QTest::mouseClick(find<QPushButton>("cbt_zhangkai"), Qt::LeftButton, Qt::ControlModifier);
  for (int c = 5; c < m->columnCount(); ++c) EXPECT_EQ(grid->isColumnHidden(c), c == 9 || c == 18) << c;

  w->gridCellDblClick(m, 0);
  EXPECT_EQ(w->ui()->cbb_jmlx->currentIndex(), 1);
  EXPECT_EQ(w->ui()->cbe_tyzd->currentText(), "500");
  click("cbt_compute");
  EXPECT_NE(message(), "椭圆直段长度数据有错");
  EXPECT_EQ(w->ui()->edt_Qgn->text(), m->cellText(0, 4));
}

// "存图" saves the group's picture under its own name.
TEST_F(GroupWindow, PictureSave) {
  click("cbt_compute");
  click("cbt_fmzltushi");
  w->chartScreen()->choiceBox()->setCurrentIndex(3);
  QTest::mouseClick(find<QPushButton>("cbt_daochuPic"), Qt::LeftButton);
  // Read back, the file is the chart as the image paints it.
  const QImage saved(platform::DocumentsPath(QStringLiteral("群桩负摩阻力计算结果图示03.bmp")));
  const QImage painted = find<QWidget>("Img_Fmzljg")->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(painted.size(), QSize(370, 694));
  EXPECT_EQ(saved.convertToFormat(QImage::Format_ARGB32), painted);
}

// Under a comma locale the cut at En never passes through text: ratio 0.5
// puts En at -8.250 inside layer 2; ΣQgin = 198.98 + 203.04 = 402.02 (the
// bearing-stratum rows by hand), γm = (78.75 + 41.625)/6.75, ηns 2.18 → 1.
TEST(GroupWindowLocale, CommaLocaleRunsTheCut) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  {
    TKRV_FRM_FMZL3 w;
    w.show();
    w.ui()->cbb_chilichengxinzhi->setCurrentIndex(0);  // 黏性土: "0.5"
    w.ui()->popbox_jingdu->setCurrentIndex(0);
    w.cbt_computeClick();
    EXPECT_EQ(w.ui()->edt_ln->text(), "6,750");
    EXPECT_EQ(w.ui()->edt_Qgn->text(), "402,02");
    EXPECT_EQ(w.eta()->text(), "1,000");
    QTableWidget* g = w.ui()->Grid1_Fumozhulijisuan;
    ASSERT_EQ(g->rowCount(), 5);
    EXPECT_EQ(g->item(2, 2)->text(), "-8,250");
    EXPECT_EQ(g->item(4, 59)->text(), "17,83");
  }
  QLocale::setDefault(before);
}

// A spacing not above d at a row's end ends the sweep before the grids are
// touched: the status names the pile (d 2000 beside sax 1500; d 1000 would
// compute), sax as the row of the input turned red, with every other row of
// several values at its first (p 10.00,
// the bottom -15.000, the water level -2.000), then the calculation's
// message; the main layer and the rows of the last sweep stay.
TEST_F(GroupWindow, SweepStopsOnASpacingNotAboveD) {
  sweep();
  const int kept = w->resultModel()->rowCount();
  ASSERT_GT(kept, 0);
  const QStringList rows[] = {{"1000", "2000", "1000"}, {"1500", "1500", "0"}, {"1500", "1500", "0"}};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) setOption(r + 1, c + 1, rows[r][c]);
  }
  const QString sax = w->sax()->currentText();
  sweep();
  EXPECT_EQ(w->resultModel()->rowCount(), kept);
  EXPECT_EQ(message(), status());  // said whole on the main layer
  EXPECT_EQ(status().toStdString(), "桩身直径 d(mm) 2000、桩纵向中心距 sax(mm) 1500、地面大面积荷载 p(kN/m2) 10.00、"
                                    "最下层土体底标高 Ei(m) -15.000、地下水位 Ew(m) -2.000：桩纵向中心距数据不合理");
  EXPECT_EQ(w->sax()->currentText(), sax);
  EXPECT_NE(colourOf(w->sax()), "#ffff0000");
}

// A pile size (single pile) or block (group) whose reference Qgn is 0 (pile
// top or cap below the neutral point) says so on the status line while the
// sweep runs; the final status replaces it and its rows have no rate.
template <class W>
class ZeroReferenceSweep : public WindowTest<SweepStatusWatch<W>> {};
using FrictionSweepWindows = ::testing::Types<TKRV_FRM_FMZL2, TKRV_FRM_FMZL3>;
TYPED_TEST_SUITE(ZeroReferenceSweep, FrictionSweepWindows);

TYPED_TEST(ZeroReferenceSweep, IsNotedThenReplaced) {
  auto& w = this->w;
  w->ui()->edt_Zhuangdingbiaogao->setText("-20.000");
  this->sweep();
  ASSERT_GT(w->resultModel()->rowCount(), 0);
  EXPECT_EQ(w->resultModel()->cellText(0, 4), "0");
  EXPECT_EQ(w->resultModel()->cellText(0, 7), "-");
  EXPECT_TRUE(w->statuses.contains(QStringLiteral("Qgn初始值为0")));
  EXPECT_EQ(this->status(), QStringLiteral("计算完成，桩数：%1 根").arg(w->resultModel()->rowCount()));
}

// Rpa's label and edit lie hidden under ln; only taking a row over writes the
// edit, emptying it.
TEST_F(GroupWindow, HiddenRpaPairIsEmptiedByATakeOver) {
  auto* label = find<QLabel>("lb_kesair");
  auto* quk = find<QLineEdit>("edt_Quk");
  EXPECT_EQ(label->text(), QStringLiteral("桩端总端阻力特征值  Rpa(kN)"));
  EXPECT_EQ(label->parentWidget(), w->ui()->gpb_scjg);
  EXPECT_EQ(quk->parentWidget(), w->ui()->gpb_scjg);
  EXPECT_EQ(label->geometry().y(), 67);
  EXPECT_EQ(quk->geometry().y(), 67);
  EXPECT_TRUE(quk->isReadOnly());
  click("cbt_compute");
  EXPECT_TRUE(label->isHidden());
  EXPECT_TRUE(quk->isHidden());
  EXPECT_TRUE(quk->text().isEmpty());
  sweep();
  quk->setText("1");
  w->gridCellDblClick(w->resultModel(), 0);
  EXPECT_TRUE(quk->text().isEmpty());
  EXPECT_TRUE(quk->isHidden());
}

// A sweep that meets a pile it cannot compute part-way keeps the rows it made,
// numbered 1, 2, … as they were made: "ZH-" numbers belong to a finished
// sweep. Layer 3 left uncapped (qsik 1e308) under a huge load p carries
// Qgn ≈ μ·ξ3·p·l3: 47.1·p for d 2000 over l3 30 m (bottom -40) against
// 23.6·p for d 1000 over 30 m and 7.9·p for d 2000 over 5 m, so p = 5.4e306
// (between 1.8e308/47.1 and 1.8e308/23.6) leaves only the first pile beyond
// a double. A group's ηn·ΣQgin stays finite however large qsn grows: its
// ΣQgin fails as the single pile's Qgn does. Every row's end beside the
// others' first, and every row at its last (p 10), computes, so the sweep
// starts and stops at d 2000 with the bottom at -40, after five rows.
template <class W>
QStringList PartWayRows();
template <>
QStringList PartWayRows<TKRV_FRM_FMZL1>() {
  return {"1 1 1", "1000 2000 1000", "1000 1000 0", "2000 2000 0", "1000 1000 0", "1000 1000 0",
          "5.4e306 10 -5.4e306", "-15 -40 -25", "-2 -2 0"};
}
template <>
QStringList PartWayRows<TKRV_FRM_FMZL2>() {
  return PartWayRows<TKRV_FRM_FMZL1>();
}
template <>
QStringList PartWayRows<TKRV_FRM_FMZL3>() {
  return {"1 1 1", "1000 2000 1000", "2.0d 2.0d 1.0d", "2.0d 2.0d 1.0d", "5.4e306 10 -5.4e306", "-15 -40 -25",
          "-2 -2 0"};
}

template <class W>
class PartWaySweep : public WindowTest<W> {};
using FrictionWindows = ::testing::Types<TKRV_FRM_FMZL1, TKRV_FRM_FMZL2, TKRV_FRM_FMZL3>;
TYPED_TEST_SUITE(PartWaySweep, FrictionWindows);

TYPED_TEST(PartWaySweep, NumbersItsRowsAsMade) {
  this->w->ui()->Grid0_Fumozhulichanshu->item(2, 5)->setText("1e308");
  const QStringList rows = PartWayRows<TypeParam>();
  this->setOptions(rows);
  this->setOption(int(rows.size()), 1, "0");  // the water switch off
  this->sweep();
  EXPECT_EQ(this->status(), korvane::kRunAbortedNotice);
  EXPECT_EQ(this->column(this->w->resultModel(), 0), (QStringList{"1", "2", "3", "4", "5"}));
}

// The defaults under a load P far beyond the soil's weight, each layer's qsik
// P too: qsin = ξ·P, qsn = ΣQgin/(13.5·π) and π·1000·(1000·qsn/γm + 250)
// lies beyond a double (from P = 1e307 on ΣQgin·100 too). In the limit
// Qgn = ηns·ΣQgin = 3000²·13.5·π·γm/(π·1000·1000) = 9·Σγi·li = 9·241.75 =
// 2175.75 kN; ηn shows 0.000. Never a valid-looking 0, never the general message.
TEST_F(GroupWindow, ReductionOfALoadNearADoublesEnd) {
  for (const char* load : {"1e305", "1e307"}) {
    SCOPED_TRACE(load);
    w->ui()->cbe_Junbuhezai->setEditText(load);
    for (int r = 0; r < 3; ++r) soil()->item(r, 5)->setText(load);
    click("cbt_compute");
    EXPECT_TRUE(message().isEmpty()) << message().toStdString();
    EXPECT_EQ(results()[2], "0.000");
    EXPECT_EQ(results()[3], "2176");
    EXPECT_NEAR(TKRV_FRM_FMZL3::LastQgn, 2175.75, 1e-6);
    EXPECT_EQ(cell(process(), 3, 60), "0.000");
  }
  EXPECT_EQ(w->calculationCount(), 2);
}

// Layers added by the count and typed in some cells only (浮重度 is hidden
// while the water switch is off, so nobody types it): a sweep that writes a
// combination back into the soil grid makes the cells it writes. Count 3 → 4,
// layer 3's bottom -12.000, layer 4 typed in columns 1-5. The default sweep
// considers the water table: its first combination (d 1000, sax 2.0d, say
// 2.0d, p 10.00, layer 4's bottom -15.000, Ew -2.000) reads layer 4's empty
// 浮重度 below the water and is refused before any row, the status naming
// it, the main layer as the user left it. Layer 4's name left empty and the water row at 0, the sweep
// runs its 2 d × 2 sax × 2 say × 2 p × 2 bottoms = 32 combinations and leaves
// the last one (d 2000, bottom -20.000) on the main layer. Count 3 → 7 by
// several steps, layers 6-7 typed and layers 4-5 left wholly empty: the
// swept bottoms -15 and -20 lie not below layer 6's -16 at the start, which
// takes layer 7's -20.000, and the first combination is refused at layer 4. Each case in a copy of the test, so that a
// crash is a failure of its own.
TEST(GroupWindowSweep, WritesIntoLayerCellsNeverTyped) {
  if (!InTestChild()) {
    ExpectChildPassed(RunCurrentTestInChild([] { return true; }));
    return;
  }
  struct Case {
    const char* name;
    int count;
    QList<QStringList> typed;  // layers from 4 on, columns 1-5; an empty list: left untyped
    const char* waterRow;      // options row 7, or nullptr for the default
    QString status;            // empty: refused before any row
    QStringList message;       // parts of the refusal on the status line
    QString d, bottom;         // the combination left on the main layer (a sweep that ran)
    int lastRow;               // the row holding the swept bottom
  };
  const Case cases[] = {
      {"water, 浮重度 never typed", 4, {{"D4", "-20.000", "18.00", "0.20", "40.00"}}, nullptr, {},
       {"第4层", "浮重度"}, {}, {}, 3},
      {"no water, name never typed", 4, {{"", "-20.000", "18.00", "0.20", "40.00"}}, "0",
       QStringLiteral("计算完成，桩数：32 根"), {}, "2000", "-20.000", 3},
      {"layers 4-5 wholly empty", 7,
       {{}, {}, {"D6", "-16.000", "18.00", "0.20", "40.00"}, {"D7", "-20.000", "18.00", "0.20", "40.00"}}, nullptr,
       {}, {"第4层"}, {}, {}, 6},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    korvane::test::Hand h;
    h.w = std::make_unique<TKRV_FRM_FMZL3>();
    h.w->show();
    const QString soil = QStringLiteral("Grid0_Fumozhulichanshu");
    ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_TuchengshuFu"), k.count - 1));
    ASSERT_NO_FATAL_FAILURE(h.typeCell(soil, 2, 2, "-12.000"));
    for (int layer = 0; layer < k.typed.size(); ++layer) {
      const QStringList& cells = k.typed[layer];
      for (int c = 0; c < cells.size(); ++c) {
        if (!cells[c].isEmpty()) {
          ASSERT_NO_FATAL_FAILURE(h.typeCell(soil, 3 + layer, c + 1, cells[c]));
        }
      }
    }
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
    if (k.waterRow) {
      ASSERT_NO_FATAL_FAILURE(h.typeCell(QStringLiteral("Grid1_Youhuaxuanxiang"), 7, 1, k.waterRow));
    }
    const QString d = h.find<QComboBox>(QStringLiteral("cbe_dd"))->currentText(), bottom = h.cell(soil, k.lastRow, 2);
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
    const QString status = SaidWhole(h.w.get());
    if (k.status.isEmpty()) {
      for (const QString& part : k.message) EXPECT_TRUE(status.contains(part)) << status.toStdString();
      EXPECT_EQ(h.message(), status);  // said whole on the main layer
      EXPECT_EQ(h.find<QComboBox>(QStringLiteral("cbe_dd"))->currentText(), d);
      EXPECT_EQ(h.cell(soil, k.lastRow, 2), bottom);
    } else {
      EXPECT_EQ(status, k.status);
      EXPECT_EQ(h.find<QComboBox>(QStringLiteral("cbe_dd"))->currentText(), k.d);
      EXPECT_EQ(h.cell(soil, k.lastRow, 2), k.bottom);
    }
    EXPECT_EQ(h.find<QComboBox>(QStringLiteral("cbb_TuchengshuFu"))->currentIndex(), k.count - 1);
  }
}
