#include "calc/jgj94_2008/formula_one_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "calc/window_test.h"
#include "calc/common/result_model.h"
#include "platform/dialogs.h"
#include "platform/permission.h"
#include "platform/text_files.h"
#include "ui_formula_one_window.h"
#include "painted_colour.h"

using namespace korvane;

namespace {

class FormulaOneWindow : public WindowTest<TKRV_FRM_GBZJ1> {
 protected:
  QColor messageColour() { return PaintedTextColour(find<QLabel>("lb_shuoming")); }
};

}  // namespace

TEST_F(FormulaOneWindow, DefaultInputsGiveTheWorkedResult) {
  EXPECT_TRUE(find<QLabel>("img_Logo")->isVisible());
  EXPECT_FALSE(find<QLabel>("lb_shuoming")->isVisible());
  click("cbt_compute");
  EXPECT_EQ(w->ui()->edt_kesair->text(), "0.8567");
  EXPECT_EQ(w->ui()->edt_ra->text(), "8410");
  EXPECT_EQ(w->ui()->edt_rc->text(), "7862");
  EXPECT_EQ(message(), QStringLiteral("较软岩"));
  EXPECT_EQ(messageColour(), colours::kBlack);
  EXPECT_FALSE(find<QLabel>("img_Logo")->isVisible());
  EXPECT_EQ(w->calculationCount(), 1);
  EXPECT_EQ(w->unsavedPages(), 3);
  EXPECT_FALSE(w->ui()->cbt_compute->isVisible());
  EXPECT_TRUE(w->ui()->cbt_View->isVisible());
  EXPECT_EQ(w->book().tablePage().size(), 10);
  EXPECT_EQ(w->book().textPage().size(), 49);
}

TEST_F(FormulaOneWindow, ChangeHandlersClearTheirResultsAndCheckFields) {
  click("cbt_compute");
  w->ui()->cbe_hnt->setCurrentIndex(2);  // only Rc depends on the grade
  EXPECT_EQ(w->ui()->edt_ra->text(), "8410");
  EXPECT_TRUE(w->ui()->edt_rc->text().isEmpty());
  EXPECT_TRUE(w->ui()->cbt_compute->isVisible());
  EXPECT_FALSE(w->ui()->cbt_View->isVisible());

  w->ui()->edt_frk->setText("0");  // accepted here, refused by the calculation
  EXPECT_TRUE(message().isEmpty());
  w->ui()->edt_frk->setText("x");
  EXPECT_EQ(message(), QStringLiteral("岩石单轴抗压强度值有错"));
  EXPECT_EQ(messageColour(), colours::kRed);
  EXPECT_TRUE(w->ui()->edt_ra->text().isEmpty());
  w->ui()->cbe_dd->setCurrentText("-5");
  EXPECT_EQ(message(), QStringLiteral("桩身直径数据有错"));
}

TEST_F(FormulaOneWindow, ValidationFailureStopsWithItsMessage) {
  struct Case { const char* d; const char* hr; const char* frk; const char16_t* message; };
  const Case cases[] = {
      {"0", "1.0d", "25", u"桩身直径数据有错"},
      {"12.5a", "1.0d", "25", u"桩身直径数据有错"},
      {"1000", "d", "25", u"嵌岩深度数据有错"},
      {"1000", "1.0d", "0", u"岩石单轴抗压强度值有错"},
  };
  for (const Case& c : cases) {
    w->ui()->cbe_dd->setCurrentText(c.d);
    w->ui()->cbe_hr->setCurrentText(c.hr);
    w->ui()->edt_frk->setText(c.frk);
    click("cbt_compute");
    EXPECT_EQ(message(), QString::fromUtf16(c.message)) << c.d << c.hr << c.frk;
    EXPECT_EQ(messageColour(), colours::kRed);
    EXPECT_EQ(status(), kRunAbortedNotice);
    EXPECT_EQ(w->calculationCount(), 0);
    EXPECT_TRUE(w->ui()->cbt_compute->isVisible());
  }
}

// A result beyond range after a good run: the input changed since, whose text
// of then mends it, is named; two such inputs give the general message with
// no field red. d 1e153 alone gives Ra ≈ 8.4e303 kN and frk 1e10 alone
// ≈ 3.2e12 kN; together π·(1e153)²/4·ζr·1e10 N overflows.
TEST_F(FormulaOneWindow, AResultBeyondRangeNamesTheOneInputThatMendsIt) {
  click("cbt_compute");
  ASSERT_EQ(w->calculationCount(), 1);
  struct Case {
    const char* d;
    const char* frk;
    const char16_t* message;
    QWidget* red;
  };
  const Case cases[] = {
      {"1e200", "25", u"桩身直径数据有错", w->ui()->cbe_dd},
      {"1000", "1e308", u"岩石单轴抗压强度值有错", w->ui()->edt_frk},
      {"1e153", "1e10", u"计算结果超出数值范围，请检查输入数据", nullptr},
  };
  for (const Case& c : cases) {
    w->ui()->cbe_dd->setCurrentText(c.d);
    w->ui()->edt_frk->setText(c.frk);
    click("cbt_compute");
    EXPECT_EQ(message(), QString::fromUtf16(c.message)) << c.d << " " << c.frk;
    EXPECT_EQ(messageColour(), colours::kRed);
    for (QWidget* f : {static_cast<QWidget*>(w->ui()->cbe_dd), static_cast<QWidget*>(w->ui()->edt_frk)}) {
      EXPECT_EQ(PaintedTextColour(f) == colours::kRed, f == c.red) << c.d << " " << c.frk << " " << f->objectName().toStdString();
    }
    EXPECT_TRUE(w->ui()->edt_ra->text().isEmpty());
    EXPECT_EQ(w->calculationCount(), 1);
    // The inputs stay as typed.
    EXPECT_EQ(w->ui()->cbe_dd->currentText(), c.d);
    EXPECT_EQ(w->ui()->edt_frk->text(), c.frk);
  }
}

TEST_F(FormulaOneWindow, BoundHintIsFuchsia) {
  w->ui()->cbe_hr->setCurrentText("9.0d");
  w->ui()->edt_frk->setText("10");
  click("cbt_compute");
  EXPECT_EQ(message(), QStringLiteral("深径比超界，结果取边界值"));
  EXPECT_EQ(messageColour(), colours::kFuchsia);
  EXPECT_EQ(PaintedTextColour(w->ui()->edt_ra), colours::kFuchsia);
  EXPECT_EQ(w->book().textPage().size(), 50);
}

TEST_F(FormulaOneWindow, PrecisionPopupRecomputesIntoTheBook) {
  click("cbt_JingDu");
  ASSERT_TRUE(w->ui()->popbox_jingdu->isVisible());
  w->ui()->popbox_jingdu->setCurrentIndex(0);
  EXPECT_EQ(w->ui()->edt_ra->text(), "8410.31");
  EXPECT_FALSE(w->ui()->popbox_jingdu->isVisible());
  click("cbt_JingDu");
  w->ui()->popbox_jingdu->setCurrentIndex(4);
  EXPECT_EQ(w->ui()->edt_ra->text(), "8400");
  EXPECT_EQ(w->ui()->edt_rc->text(), "7800");
  EXPECT_EQ(w->calculationCount(), 2);
  w->ui()->popbox_jingdu->setCurrentIndex(3);  // hidden: nothing happens
  EXPECT_EQ(w->calculationCount(), 2);
}

TEST_F(FormulaOneWindow, BookPagesSaveDeleteAndZoom) {
  click("cbt_compute");
  click("cbt_View");
  auto* save = find<QPushButton>("cbt_Save");
  ASSERT_TRUE(save->isEnabled());
  click("cbt_Save");
  const QString textFile = docs() + QStringLiteral("/嵌岩桩计算书(依据JGJ94-2008)_文本.txt");
  EXPECT_EQ(read(textFile), platform::EncodePage(w->book().textPage()));
  EXPECT_TRUE(read(textFile).startsWith("\xEF\xBB\xBF"));
  EXPECT_FALSE(read(textFile).endsWith("\r\n"));
  EXPECT_EQ(w->unsavedPages(), 2);
  EXPECT_FALSE(save->isEnabled());
  click("cbt_PageBook");
  EXPECT_TRUE(save->isEnabled());
  EXPECT_TRUE(find<QPlainTextEdit>("meo_jisuanjieguo_Xls")->isVisible());

  // The text page exists already: No keeps it and saves beside it.
  click("cbt_PageBook");
  w->cbt_computeClick();  // book mode: a second calculation
  const QByteArray first = read(textFile);
  dialogs.queueAnswer(platform::Answer::No);
  click("cbt_Save");
  EXPECT_EQ(read(textFile), first);
  EXPECT_EQ(QDir(docs()).entryList(QDir::Files).size(), 2);
  EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("结果已附加时间改名另存。")));
  w->cbt_computeClick();
  dialogs.queueAnswer(platform::Answer::Yes);
  click("cbt_Save");
  EXPECT_EQ(read(textFile), platform::EncodePage(w->book().textPage()));

  {
    platform::ScriptedPermission refuse(false);
    w->cbt_computeClick();
    click("cbt_Save");
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("无权存盘"));
    EXPECT_EQ(w->unsavedPages(), 3);
  }

  auto* size = find<QSlider>("tcb_meoFontSize");
  auto* memo = find<QPlainTextEdit>("meo_jisuanjieguo_Doc");
  QWheelEvent up(QPointF(5, 5), QPointF(5, 5), {}, QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                 Qt::NoScrollPhase, false);
  QApplication::sendEvent(memo->viewport(), &up);
  EXPECT_EQ(size->value(), 13);
  EXPECT_EQ(memo->font().pixelSize(), 13);
  QWheelEvent both(QPointF(5, 5), QPointF(5, 5), {}, QPoint(0, 120), Qt::NoButton,
                   Qt::ControlModifier | Qt::ShiftModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(memo->viewport(), &both);
  EXPECT_EQ(size->value(), 13);
  size->setValue(30);
  EXPECT_EQ(size->value(), 24);

  const int count = w->calculationCount();
  click("cbt_sanchu");
  EXPECT_EQ(w->calculationCount(), count - 1);
  for (int i = 1; i < count; ++i) click("cbt_sanchu");
  EXPECT_EQ(w->calculationCount(), 0);
  EXPECT_TRUE(w->book().textPage().isEmpty());
  EXPECT_FALSE(save->isEnabled());
  EXPECT_FALSE(find<QPushButton>("cbt_sanchu")->isEnabled());
}

// Spreading enlarges, closing shrinks, a slow pinch of one-pixel moves
// counts as much as a fast one, and a pinch out and back returns.
TEST_F(FormulaOneWindow, PinchZoomsTheBook) {
  click("cbt_compute");
  click("cbt_View");
  QWidget* target = find<QPlainTextEdit>("meo_jisuanjieguo_Doc")->viewport();
  auto* size = find<QSlider>("tcb_meoFontSize");
  Pinch(target, 40, 200, 10);
  EXPECT_GT(size->value(), 12);  // fingers apart: larger
  EXPECT_LE(size->value(), 24);
  for (int events : {2, 80}) {
    size->setValue(12);
    Pinch(target, 200, 40, events);
    EXPECT_LT(size->value(), 12) << events;
    EXPECT_GE(size->value(), 4) << events;
    size->setValue(12);
    Pinch(target, 40, 200, events);
    EXPECT_GT(size->value(), 12) << events;
  }
  // Out and back by the same distance, within the limits: 80 pixels are 4
  // sizes each way, in one move or many.
  for (int events : {1, 8, 80}) {
    size->setValue(12);
    Pinch(target, 40, 120, events);
    EXPECT_EQ(size->value(), 16) << events;
    Pinch(target, 120, 40, events);
    EXPECT_EQ(size->value(), 12) << events;
  }
}

TEST_F(FormulaOneWindow, FailedWriteLeavesThePageUnsaved) {
  click("cbt_compute");
  click("cbt_View");
  // A folder in the file's place: it "exists", and no file can replace it.
  QDir().mkpath(docs() + QStringLiteral("/嵌岩桩计算书(依据JGJ94-2008)_文本.txt"));
  dialogs.queueAnswer(platform::Answer::Yes);
  click("cbt_Save");
  ASSERT_FALSE(dialogs.shown().isEmpty());
  EXPECT_EQ(dialogs.shown().last().kind, platform::MessageKind::Error);
  EXPECT_TRUE(dialogs.shown().last().text.contains(QStringLiteral("嵌岩桩计算书")));
  EXPECT_EQ(w->unsavedPages(), 3);
  EXPECT_TRUE(find<QPushButton>("cbt_Save")->isEnabled());
}

TEST_F(FormulaOneWindow, DefaultSweepGives162OrderedRows) {
  sweep();
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 162);
  EXPECT_EQ(m->cellText(0, 0), "ZH-001");
  EXPECT_EQ(m->cellText(161, 0), "ZH-162");
  EXPECT_EQ(column(m, 7).mid(0, 3), (QStringList{u"干 作 业"_qs, u"泥浆护壁"_qs, u"后 注 浆"_qs}));
  EXPECT_EQ(m->cellText(0, 1), "1000");
  EXPECT_EQ(m->cellText(0, 4), "1.0d");
  EXPECT_EQ(m->cellText(0, 5), "30.00");
  EXPECT_EQ(m->cellText(0, 6), "C25");
  EXPECT_EQ(m->cellText(0, 8), "1.00");
  EXPECT_EQ(m->cellText(1, 10), "0.70");
  EXPECT_EQ(m->cellText(161, 1), "2000");
  EXPECT_EQ(status(), QStringLiteral("计算完成，桩数：162 根"));
  EXPECT_FALSE(find<QPushButton>("cbt_YHcompute")->isEnabled());
  EXPECT_TRUE(find<QPushButton>("cbt_YHsaixuan")->isEnabled());
  EXPECT_TRUE(find<QPushButton>("cbt_YHsave")->isEnabled());
  // The main layer holds the last combination and its results.
  EXPECT_EQ(w->ui()->cbe_dd->currentText(), "2000");
  EXPECT_EQ(w->ui()->cbe_hr->currentText(), "3.0d");
  EXPECT_EQ(w->ui()->edt_frk->text(), "50.00");
  EXPECT_EQ(w->ui()->cbb_czgy->currentIndex(), 2);
  EXPECT_EQ(w->ui()->edt_ra->text(), m->cellText(161, 2));
  EXPECT_EQ(w->calculationCount(), 0);  // no book in optimisation mode

  // Row one by hand: d 1000, 1.0d, frk 30 (band top: hard column 0.81), dry (×1.2), C25.
  const double qrk = 3.141592653589793 * 1000 * 1000 / 4 * (1.2 * 0.81) * 30 / 1000;
  EXPECT_EQ(m->cellText(0, 2), QString::number(qRound(qrk / 2)));
  EXPECT_EQ(m->cellText(0, 9), "0.9720");
  // Filter bounds become the smallest and largest Ra and Rc.
  QList<double> ra;
  for (const QString& t : column(m, 2)) ra << t.toDouble();
  EXPECT_EQ(option(6, 1).toDouble(), *std::min_element(ra.begin(), ra.end()));
  EXPECT_EQ(option(6, 2).toDouble(), *std::max_element(ra.begin(), ra.end()));
}

TEST_F(FormulaOneWindow, SweepRangesAndPileNumbers) {
  struct Case { QStringList rows; int count; QStringList firstColumn; int column; };
  const Case cases[] = {
      {{"1000 1000 0", "1.0d 1.0d 1.0d", "30 30 1", "C30 C30 5", "2 2 1"}, 1, {"1000"}, 1},
      {{"1000 2000 300", "1.0d 1.0d 0d", "30 30 1", "C30 C30 5", "2 2 1"}, 4, {"1000", "1300", "1600", "1900"}, 1},
      {{"1000 2000 400", "1.0d 1.0d 0d", "30 30 1", "C30 C30 5", "2 2 1"}, 4, {"1000", "1400", "1800", "2000"}, 1},
      {{"1000 900 100", "1.0d 2.0d 0.3d", "30 30 1", "C30 C30 5", "2 2 1"}, 4, {"1.0d", "1.3d", "1.6d", "1.9d"}, 4},
      {{"1000 1000 0", "1500 1000 0", "30 30 1", "C25 C60 10", "2 2 1"}, 4, {"C25", "C35", "C45", "C55"}, 6},
      {{"1000 1000 0", "1500 1000 0", "30 30 1", "C33 C65 3", "0 5 1"}, 3 * 7, {}, 0},
      {{"1000 1000 0", "1500 1000 0", "5 50 100", "C99 C99 5", "2 2 1"}, 2, {"C60", "C60"}, 6},
  };
  for (const Case& c : cases) {
    setOptions(c.rows);
    sweep();
    ResultGridModel* m = w->resultModel();
    EXPECT_EQ(m->rowCount(), c.count) << c.rows.join('|').toStdString();
    if (!c.firstColumn.isEmpty()) {
      EXPECT_EQ(column(m, c.column), c.firstColumn);
    }
  }
  EXPECT_EQ(w->resultModel()->cellText(0, 0), "ZH-1");
}

TEST_F(FormulaOneWindow, SweepDepthWithTwoDecimalsComputesTheTypedMultiple) {
  setOptions({"1000 1000 0", "1.25d 1.25d 0d", "10 10 1", "C30 C30 5", "2 2 1"});
  sweep();
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 1);
  EXPECT_EQ(m->cellText(0, 4), "1.25d");
  EXPECT_EQ(m->cellText(0, 8), "1.25");
  // Soft rock at 1.25: halfway between rows 2 and 3 of the table.
  const double zeta = 0.95 + (1.065 - 0.95) * (2.5 - 2);
  EXPECT_EQ(m->cellText(0, 9), QString::number(zeta, 'f', 4));
}

TEST_F(FormulaOneWindow, SweepFailuresLeaveTheirTrace) {
  setOption(2, 1, "-5");
  sweep();
  EXPECT_EQ(status(), QStringLiteral("岩石单轴抗压强度不能为负值"));
  EXPECT_EQ(w->resultModel()->rowCount(), 0);

  setOption(2, 1, "0");  // refused with its row and value: the calculation would refuse frk 0
  click("cbt_YHcompute");
  EXPECT_EQ(status(), QStringLiteral("桩身直径 d(mm) 1000、嵌岩深度 hr(mm) 1.0d、岩石强度 frk(MPa) 0.00、混凝土强度等级 C25、"
                                     "成桩工艺 干 作 业：岩石单轴抗压强度值有错"));
  EXPECT_EQ(w->resultModel()->rowCount(), 0);
  EXPECT_TRUE(find<QPushButton>("cbt_YHcompute")->isEnabled());

  // Rows that pass their checks but whose one pile overflows: refused before
  // the grids; either row as it was would mend it, so none is at fault, and
  // the pile is named by the rows still swept (grade, method) at their first.
  // The main layer stays as it was.
  const QString shown = message();
  const QString frk = w->ui()->edt_frk->text();
  setOptions({"1e153 1e153 0", "1.0d 1.0d 0d", "1e6 1e6 0"});
  click("cbt_YHcompute");
  EXPECT_EQ(status(), QStringLiteral("混凝土强度等级 C25、成桩工艺 干 作 业：计算结果超出数值范围，请检查输入数据"));
  EXPECT_EQ(w->resultModel()->rowCount(), 0);
  EXPECT_EQ(message(), status());  // said whole on the main layer
  EXPECT_NE(PaintedTextColour(w->ui()->cbe_dd), colours::kRed);
  EXPECT_NE(PaintedTextColour(w->ui()->edt_frk), colours::kRed);
  EXPECT_TRUE(find<QPushButton>("cbt_YHcompute")->isEnabled());

  // Ends that compute, but the pile of both last values overflows: the trial
  // finds it before the grids are touched. The d and frk rows each mend it,
  // so no row is named; the pile is judged against the last good run (the
  // window's opening, d 1000 and frk 25), where d and frk each mend it too:
  // the general message, the pile named by both rows, the main layer as it was.
  setOptions({"1000 1e153 0", "1.0d 1.0d 0d", "35 1e6 0"});
  click("cbt_YHcompute");
  EXPECT_TRUE(status().startsWith(QStringLiteral("桩身直径 d(mm) ")) &&
              status().contains(QStringLiteral("、岩石强度 frk(MPa) ")) &&
              status().endsWith(QStringLiteral("：计算结果超出数值范围，请检查输入数据")))
      << status().toStdString();
  EXPECT_EQ(w->resultModel()->rowCount(), 0);
  EXPECT_EQ(message(), status());  // said whole on the main layer
  EXPECT_NE(PaintedTextColour(w->ui()->cbe_dd), colours::kRed);
  EXPECT_NE(PaintedTextColour(w->ui()->edt_frk), colours::kRed);
  EXPECT_EQ(w->ui()->edt_frk->text(), frk);
  EXPECT_TRUE(find<QPushButton>("cbt_YHcompute")->isEnabled());

  setOption(1, 2, "3000");  // mixed notations
  click("cbt_YHcompute");
  ASSERT_FALSE(dialogs.shown().isEmpty());
  EXPECT_EQ(dialogs.shown().last().kind, platform::MessageKind::Error);
  EXPECT_TRUE(dialogs.shown().last().text.contains("3000"));

  setOptions({"1000 2000 0.001", "0.5d 5.0d 0.1d", "5 50 5", "C25 C60 5", "1 3 1"});
  click("cbt_YHcompute");
  // 1000001 × 46 × 10 × 8 × 3 combinations
  EXPECT_EQ(status(), QStringLiteral("优化组合数过多（11040011040 组），请缩小范围或加大步进值"));
}

TEST_F(FormulaOneWindow, FilterSortAndTakeOver) {
  sweep();
  setOption(6, 1, "0");
  setOption(6, 2, "0");
  setOption(7, 1, "0");
  setOption(7, 2, "0");
  click("cbt_YHsaixuan");
  EXPECT_EQ(w->filteredModel()->rowCount(), 162);
  EXPECT_EQ(status(), QStringLiteral("筛选完成，桩数：162 根"));
  EXPECT_TRUE(find<QTableView>("Grid3_Youhuasaixuan")->isVisible());
  EXPECT_FALSE(find<QPushButton>("cbt_YHsaixuan")->isEnabled());

  // A lower bound above the upper one keeps only rows exactly at it.
  const QString someRa = w->resultModel()->cellText(40, 2);
  setOption(6, 1, someRa);
  setOption(6, 2, "1");
  click("cbt_YHsaixuan");
  ASSERT_GT(w->filteredModel()->rowCount(), 0);
  for (const QString& ra : column(w->filteredModel(), 2)) EXPECT_EQ(ra, someRa);
  setOption(6, 1, "1e9");
  click("cbt_YHsaixuan");
  EXPECT_EQ(w->filteredModel()->rowCount(), 0);
  EXPECT_EQ(status(), QStringLiteral("无满足条件桩，调整区间再筛选"));
  EXPECT_FALSE(find<QPushButton>("cbt_YHsave")->isEnabled());
  setOption(6, 1, "abc");
  click("cbt_YHsaixuan");
  EXPECT_TRUE(dialogs.shown().last().text.contains("abc"));

  // Sorting the result grid after a new sweep.
  click("cbt_YHcompute");
  setOption(0, 3, "400");
  click("cbt_YHcompute");
  clickHeader("Grid2_Youhuajieguo", 2);
  QStringList ra = column(w->resultModel(), 2);
  EXPECT_TRUE(std::is_sorted(ra.begin(), ra.end(), [](const QString& a, const QString& b) { return a.toDouble() < b.toDouble(); }));
  EXPECT_EQ(status(), QStringLiteral("Ra升序排列完成"));
  // ▲ lies in the range that counts two columns: no blank in front.
  EXPECT_EQ(w->resultModel()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Ra(kN)▲"));
  const QStringList ascendingNumbers = column(w->resultModel(), 0);
  clickHeader("Grid2_Youhuajieguo", 2);
  EXPECT_EQ(status(), QStringLiteral("Ra降序排列完成"));
  QStringList reversed = ascendingNumbers;
  std::reverse(reversed.begin(), reversed.end());
  EXPECT_EQ(column(w->resultModel(), 0), reversed);
  clickHeader("Grid2_Youhuajieguo", 1);
  EXPECT_EQ(w->sortState(0), 1);
  EXPECT_EQ(w->sortState(1), 0);
  EXPECT_EQ(w->resultModel()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("  Ra(kN)"));
  clickHeader("Grid2_Youhuajieguo", 0);
  EXPECT_EQ(status(), QStringLiteral("仅支持d、Ra、Rc排序"));

  // Equal keys keep their order: sorted from the sweep's order, pile numbers
  // ascend within one d.
  setOption(0, 3, "500");
  click("cbt_YHcompute");
  clickHeader("Grid2_Youhuajieguo", 1);
  const QStringList d = column(w->resultModel(), 1);
  const QStringList numbers = column(w->resultModel(), 0);
  for (int r = 1; r < d.size(); ++r) {
    if (d[r] == d[r - 1]) {
      EXPECT_LT(numbers[r - 1], numbers[r]);
    }
  }

  // Take a row with post-grouting back into the inputs.
  int row = int(column(w->resultModel(), 7).indexOf(u"后 注 浆"_qs));
  const QString dText = w->resultModel()->cellText(row, 1);
  w->gridCellDblClick(w->resultModel(), row);
  EXPECT_EQ(w->ui()->cbb_czgy->currentIndex(), 2);
  EXPECT_EQ(w->ui()->cbe_dd->currentText(), dText);
  EXPECT_EQ(w->optimisationMode(), 0);
  EXPECT_TRUE(w->ui()->cbt_compute->isVisible());
  EXPECT_TRUE(w->ui()->edt_ra->text().isEmpty());

  // A sweep whose last combination fails is refused by its trial before the
  // grids are touched: the rows keep their sort state and mark.
  click("cbt_YouHua");
  clickHeader("Grid2_Youhuajieguo", 1);
  ASSERT_NE(w->sortState(0), 0);
  const int sorted = w->sortState(0);
  const QString mark = w->resultModel()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString();
  setOptions({"1000 1e153 0", "1.0d 1.0d 0d", "35 1e6 0"});  // the last combination fails
  click("cbt_YHcompute");
  EXPECT_TRUE(status().endsWith(QStringLiteral("：计算结果超出数值范围，请检查输入数据"))) << status().toStdString();
  EXPECT_EQ(w->sortState(0), sorted);
  EXPECT_EQ(w->resultModel()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), mark);
}

TEST_F(FormulaOneWindow, ExpandShowsAndHidesTheDetailColumns) {
  auto* grid = find<QTableView>("Grid2_Youhuajieguo");
  auto* options = find<QTableWidget>("Grid1_Youhuaxuanxiang");
  EXPECT_TRUE(grid->isColumnHidden(4));
  EXPECT_FALSE(options->isColumnHidden(4));  // the note is visible at creation
  click("cbt_zhangkai");
  EXPECT_EQ(find<QPushButton>("cbt_zhangkai")->text(), QStringLiteral("折叠"));
  for (int c = 4; c <= 11; ++c) EXPECT_FALSE(grid->isColumnHidden(c)) << c;
  EXPECT_FALSE(find<QTableView>("Grid3_Youhuasaixuan")->isColumnHidden(9));
  click("cbt_zhangkai");
  EXPECT_EQ(find<QPushButton>("cbt_zhangkai")->text(), QStringLiteral("展开"));
  EXPECT_TRUE(grid->isColumnHidden(11));
  EXPECT_TRUE(options->isColumnHidden(4));
  EXPECT_FALSE(grid->isColumnHidden(3));
}

TEST_F(FormulaOneWindow, OneRowSortsNothingAndSavesItsFile) {
  setOptions({"1000 1000 0", "1.0d 1.0d 0d", "25 25 0", "C30 C30 5", "2 2 1"});
  sweep();
  clickHeader("Grid2_Youhuajieguo", 2);
  EXPECT_EQ(status(), QStringLiteral("无需排序"));
  click("cbt_YHsave");
  const QString file = docs() + QStringLiteral("/嵌岩桩优化计算原始结果(依据JGJ94-2008)_表格.txt");
  const QByteArray bytes = read(file);
  ASSERT_FALSE(bytes.isEmpty());
  const QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 11);  // ten lines, each ending in CR LF
  EXPECT_TRUE(lines.last().isEmpty());
  EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
  EXPECT_EQ(lines[5], u" "_qs + u"  ZH-1  "_qs + u"  "_qs + u" 圆  桩 "_qs + u"  "_qs + u"  1000"_qs + u"    "_qs +
                          u"  1.0d"_qs + u"    "_qs + u" 25.00"_qs + u"    "_qs + u"泥浆护壁"_qs + u"  "_qs +
                          u"  1.00"_qs + u"    "_qs + u" 0.8567"_qs + u"   "_qs + u"   8410"_qs + u"   "_qs +
                          u"   C30"_qs + u"    "_qs + u"  0.70"_qs + u"    "_qs + u"   7862"_qs + u"  "_qs);
  EXPECT_FALSE(find<QPushButton>("cbt_YHsave")->isEnabled());
}
