#include "calc/chongqing2014/formula_one_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include "calc/chongqing2014/selector_window.h"
#include "calc/common/units.h"
#include "calc/window_test.h"
#include "platform/form_instance.h"
#include "platform/text_files.h"
#include "ui_chongqing2014_formula_one_window.h"
#include "ui_chongqing2014_selector_window.h"
#include "painted_colour.h"

using namespace korvane;

namespace {

class Cq2014FormulaOne : public WindowTest<TKRV_FRM_CQZJ1> {
 protected:
  Ui::Cq2014FormulaOneMainLayer* ui() { return w->ui(); }
  QColor colour(QWidget* wd) { return PaintedTextColour(wd); }
  QColor messageColour() { return PaintedTextColour(find<QLabel>("lb_shuoming")); }
  QStringList items(QComboBox* b) {
    QStringList l;
    for (int i = 0; i < b->count(); ++i) l << b->itemText(i);
    return l;
  }
  void setPrecision(int index) {
    click("cbt_JingDu");
    ui()->popbox_jingdu->setCurrentIndex(index);
  }
  static QByteArray fixtureFile(const char* name) {
    return read(QStringLiteral(KORVANE_TEST_DATA "/chongqing2014/") + QLatin1String(name));
  }
};

}  // namespace

// Clause 5.3.7 with the window's defaults.
TEST_F(Cq2014FormulaOne, DefaultsGiveTheWorkedExample) {
  EXPECT_EQ(ui()->lb_tiaowen->text(), QStringLiteral("单桩竖向承载力计算依据: 第 5.3.7、5.3.8、5.3.9 条"));
  EXPECT_FALSE(ui()->edt_fuk->isEnabled());
  EXPECT_FALSE(ui()->cbe_tyzd->isEnabled());
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "0");
  click("cbt_compute");
  EXPECT_EQ(ui()->edt_kesair->text(), "0.8567");
  EXPECT_EQ(ui()->edt_ra->text(), "8410");
  EXPECT_EQ(ui()->edt_rc->text(), "7862");
  EXPECT_EQ(message(), QStringLiteral("较软岩"));
  EXPECT_EQ(messageColour(), colours::kBlack);
  EXPECT_EQ(ui()->lb_tiaowen->text(), QStringLiteral("单桩竖向承载力计算依据: 第 5.3.7 条"));
  EXPECT_EQ(w->calculationCount(), 1);
  EXPECT_FALSE(ui()->cbt_compute->isVisible());
  EXPECT_TRUE(ui()->cbt_View->isVisible());
  struct Mode {
    int index;
    const char* ra;
    const char* rc;
  };
  for (const Mode& m : {Mode{0, "8410.31", "7861.84"}, Mode{3, "8410", "7860"}, Mode{4, "8400", "7800"}}) {
    setPrecision(m.index);
    EXPECT_EQ(ui()->edt_ra->text(), m.ra);
    EXPECT_EQ(ui()->edt_rc->text(), m.rc);
  }
  EXPECT_EQ(w->calculationCount(), 4);
  EXPECT_EQ(DisplayWidth(w->book().tablePage()[5]), 220);
}

TEST_F(Cq2014FormulaOne, SixSectionAndRockStatesWhateverTheOrder) {
  struct State {
    int section;
    bool fuk;
  };
  auto check = [&](const State& s) {
    SCOPED_TRACE(testing::Message() << s.section << " fuk " << s.fuk);
    const bool circle = s.section == 0;
    EXPECT_EQ(ui()->edt_frk->isEnabled(), !s.fuk);
    EXPECT_EQ(ui()->edt_fuk->isEnabled(), s.fuk);
    EXPECT_EQ(ui()->ckb_ystj->isEnabled(), !s.fuk && !circle);
    EXPECT_EQ(ui()->lb_frk_ystj->isEnabled(), !s.fuk && !circle);
    if (!ui()->ckb_ystj->isEnabled()) {
      EXPECT_FALSE(ui()->ckb_ystj->isChecked());
    }
    EXPECT_EQ(ui()->cbe_tyzd->isEnabled(), !circle);
    EXPECT_EQ(ui()->lb_kesair->text(), !s.fuk && circle ? QStringLiteral("嵌岩段侧阻和端阻综合系数 ζr")
                                                         : QStringLiteral("考虑嵌固力影响后承载力系数"));
    EXPECT_EQ(ui()->lb_tiaowen->text(), s.fuk    ? QStringLiteral("单桩竖向承载力计算依据: 第 5.3.8 条")
                                        : circle ? QStringLiteral("单桩竖向承载力计算依据: 第 5.3.7 条")
                                                 : QStringLiteral("单桩竖向承载力计算依据: 第 5.3.9 条"));
    const QStringList methods = items(ui()->cbb_czgy);
    if (s.fuk) {
      EXPECT_EQ(methods, QStringList{QStringLiteral("干作业成孔且清底干净")});
    } else if (circle) {
      EXPECT_EQ(methods.size(), 3);
    } else {
      EXPECT_EQ(methods, QStringList{QStringLiteral("人工挖孔")});
    }
    EXPECT_EQ(ui()->cbe_hr->itemText(0), s.section == 2 ? "1.0b" : "1.0d");
    EXPECT_EQ(ui()->lb_dd->text(), s.section == 2 ? QStringLiteral("矩形长边尺寸      a (mm)")
                                                   : QStringLiteral("桩  身   直   径      d (mm)"));
  };
  auto go = [&](const State& s) {
    ui()->cbb_jmlx->setCurrentIndex(s.section);
    (s.fuk ? ui()->rdb_fuk : ui()->rdb_frk)->setChecked(true);
    check(s);
  };
  // Sections first then modes, and modes first then sections.
  for (const State& s : {State{1, false}, State{1, true}, State{2, true}, State{0, true}, State{0, false},
                         State{2, false}, State{1, false}, State{0, true}, State{2, true}}) {
    go(s);
  }
  // The slope tick survives ellipse ↔ rectangle in frk mode, and goes with a mode change.
  go({1, false});
  ui()->ckb_ystj->setChecked(true);
  ui()->cbb_jmlx->setCurrentIndex(2);
  EXPECT_TRUE(ui()->ckb_ystj->isChecked());
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "1000");
  ui()->rdb_fuk->setChecked(true);
  ui()->rdb_frk->setChecked(true);
  EXPECT_FALSE(ui()->ckb_ystj->isChecked());
  EXPECT_TRUE(ui()->ckb_ystj->isEnabled());
  ui()->cbb_jmlx->setCurrentIndex(1);
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "500");
  ui()->cbb_jmlx->setCurrentIndex(0);
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "0");
  EXPECT_TRUE(message().isEmpty());
}

TEST_F(Cq2014FormulaOne, RectangleWritesItsOrderedSidesBack) {
  ui()->cbb_jmlx->setCurrentIndex(2);
  ui()->cbe_dd->setCurrentText("800");
  ui()->cbe_tyzd->setCurrentText("1000");
  ui()->cbe_hr->setCurrentText("2.0b");
  ui()->ckb_ystj->setChecked(true);
  setPrecision(0);
  EXPECT_EQ(ui()->cbe_dd->currentText(), "1000");
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "800");
  EXPECT_EQ(ui()->edt_kesair->text(), "1.5576");
  EXPECT_EQ(ui()->edt_ra->text(), "10384.00");
  EXPECT_EQ(ui()->edt_rc->text(), "10296.00");
  EXPECT_EQ(message(), QStringLiteral("较软岩"));
  EXPECT_EQ(w->calculationCount(), 1);
}

TEST_F(Cq2014FormulaOne, EllipseOfTheFormulaTwoExample) {
  ui()->cbb_jmlx->setCurrentIndex(1);
  ui()->cbe_tyzd->setCurrentText("500");
  ui()->cbe_hr->setCurrentText("2.0d");
  click("cbt_compute");
  EXPECT_EQ(ui()->edt_kesair->text(), "1.4124");
  EXPECT_EQ(ui()->edt_ra->text(), "15129");
  EXPECT_EQ(ui()->edt_rc->text(), "16543");
}

TEST_F(Cq2014FormulaOne, FailuresNameTheirField) {
  struct Case {
    int section;
    const char *first, *second, *hr, *frk;
    const char16_t* message;
    const char* field;
  };
  const Case cases[] = {
      {0, "abc", "0", "1.0d", "25", u"桩身直径数据有错", "cbe_dd"},
      {0, "1000", "0", "-500", "25", u"嵌岩深度数据有错", "cbe_hr"},
      {0, "1000", "0", "xd", "25", u"嵌岩深度数据有错", "cbe_hr"},
      {0, "1000", "0", "d", "25", u"嵌岩深度数据有错", "cbe_hr"},
      {0, "1000", "0", "1.0d", "0", u"岩石单轴抗压强度值有错", "edt_frk"},
      {1, "1000", "190", "1.0d", "25", u"超出范围，限制条件0.2≤c/d≤2.0", "cbe_tyzd"},
      {1, "1000", "0", "1.0d", "25", u"椭圆直段长度数据有错", "cbe_tyzd"},
      {2, "2100", "1000", "1.0b", "25", u"超出范围，限制条件0.5≤b/a≤1.0", "cbe_tyzd"},
      {2, "1000", "1000", "1.0d", "25", u"嵌岩深度数据有错", "cbe_hr"},
      {2, "1000", "-1", "1.0b", "25", u"矩形短边尺寸数据有错", "cbe_tyzd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.message).toStdString() + " " + c.hr);
    ui()->cbb_jmlx->setCurrentIndex(c.section);
    ui()->cbe_dd->setCurrentText(c.first);
    ui()->cbe_tyzd->setCurrentText(c.second);
    ui()->cbe_hr->setCurrentText(c.hr);
    ui()->edt_frk->setText(c.frk);
    click("cbt_compute");
    EXPECT_EQ(message(), QString::fromUtf16(c.message));
    EXPECT_EQ(messageColour(), colours::kRed);
    EXPECT_EQ(colour(find<QWidget>(c.field)), colours::kRed);
    EXPECT_EQ(status(), kRunAbortedNotice);
    EXPECT_EQ(w->calculationCount(), 0);
    EXPECT_TRUE(ui()->cbt_compute->isVisible());
    ui()->cbb_jmlx->setCurrentIndex(0);
  }
}

TEST_F(Cq2014FormulaOne, DefaultSweepGivesThreeHundredSixtyPiles) {
  sweep();
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 360);
  EXPECT_EQ(m->cellText(0, 0), "ZH-001");
  EXPECT_EQ(m->cellText(359, 0), "ZH-360");
  EXPECT_EQ(status(), QStringLiteral("计算完成，桩数：360 根"));
  // 72 circles, 144 ellipses, 96 rectangles, 48 squares, in that order.
  const QStringList kinds = column(m, 1);
  EXPECT_EQ(kinds.count(QStringLiteral("圆  桩")), 72);
  EXPECT_EQ(kinds.count(QStringLiteral("椭圆桩")), 144);
  EXPECT_EQ(kinds.count(QStringLiteral("矩形桩")), 96);
  EXPECT_EQ(kinds.count(QStringLiteral("方  桩")), 48);
  EXPECT_EQ(kinds[71], QStringLiteral("圆  桩"));
  EXPECT_EQ(kinds[72], QStringLiteral("椭圆桩"));
  EXPECT_EQ(kinds[312], QStringLiteral("方  桩"));
  // The first pile: d 1000, 2.0d, frk 35, C25, dry-drilled.
  const QStringList first = {"ZH-001", "圆  桩", "1000", "-", m->cellText(0, 4), m->cellText(0, 5), "2.0d", "1", "35.00",
                             "干 作 业", m->cellText(0, 10), "C25"};
  for (int c = 0; c < 12; ++c) EXPECT_EQ(m->cellText(0, c), first[c]) << c;
  EXPECT_EQ(m->cellText(8, 7), "2");  // after 2 frk × 2 grades × 2 methods
  EXPECT_EQ(m->cellText(8, 9), QStringLiteral("干 作 业"));
  EXPECT_EQ(m->cellText(72, 9), QStringLiteral("人工挖孔"));
  EXPECT_EQ(m->cellText(216, 6), "2.0b");
  EXPECT_EQ(m->cellText(312, 2), m->cellText(312, 3));
  // The filter bounds become the observed ranges.
  EXPECT_FALSE(option(13, 1).isEmpty());
}

namespace {
// One pile of each section kind in both rock modes.
const QStringList kSmallSweep = {"1 4 1",     "1000 1000 0", "500 500 0",   "2000 2000 0",
                                 "1500 1500 0", "1000 1000 0", "2.0d 2.0d 1.0d", "1 2 1",
                                 "35 35 0",     "24 24 0",     "C30 C30 5",   "2 2 1"};
}  // namespace

TEST_F(Cq2014FormulaOne, ResultFileOfASmallSweep) {
  setOptions(kSmallSweep);
  sweep();
  ASSERT_EQ(w->resultModel()->rowCount(), 8);
  click("cbt_YHsave");
  QByteArray bytes = read(docs() + QStringLiteral("/嵌岩桩优化计算原始结果(依据DBJ50-200-2014)_表格.txt"));
  // The time line is the clock's; the rest is fixed.
  const qsizetype at = bytes.lastIndexOf("\r\n", bytes.size() - 3);
  ASSERT_GT(at, 0);
  EXPECT_TRUE(bytes.mid(at + 2).startsWith(QStringLiteral("计算时间：").toUtf8()));
  bytes.truncate(at + 2);
  EXPECT_EQ(bytes, fixtureFile("formula_one_result_file.txt"));
  EXPECT_FALSE(find<QPushButton>("cbt_YHsave")->isEnabled());
}

TEST_F(Cq2014FormulaOne, FilterSortAndTakeOver) {
  setOptions(kSmallSweep);
  sweep();
  ResultGridModel* m = w->resultModel();
  // Bounds of 0 set no bound: every row passes.
  setOption(13, 1, "0");
  setOption(13, 2, "0");
  setOption(14, 1, "0");
  setOption(14, 2, "0");
  click("cbt_YHsaixuan");
  EXPECT_EQ(w->filteredModel()->rowCount(), 8);
  EXPECT_EQ(status(), QStringLiteral("筛选完成，桩数：8 根"));
  // Sort states are shared; the filter cleared them, so the first click sorts ascending.
  clickHeader("Grid3_Youhuasaixuan", 4);
  EXPECT_EQ(status(), QStringLiteral("Ra升序排列完成"));
  clickHeader("Grid3_Youhuasaixuan", 4);
  EXPECT_EQ(status(), QStringLiteral("Ra降序排列完成"));
  const QStringList ra = column(w->filteredModel(), 4);
  for (int i = 1; i < ra.size(); ++i) EXPECT_GE(ra[i - 1].toDouble(), ra[i].toDouble());
  clickHeader("Grid3_Youhuasaixuan", 1);
  EXPECT_EQ(status(), QStringLiteral("仅支持d、Ra、Rc排序"));
  EXPECT_EQ(m->rowCount(), 8);

  // A square pile given by fuk comes back as a rectangle with equal sides.
  int square = -1;
  for (int r = 0; r < w->filteredModel()->rowCount(); ++r) {
    if (w->filteredModel()->cellText(r, 1) == QStringLiteral("方  桩") && w->filteredModel()->cellText(r, 7) == "2") square = r;
  }
  ASSERT_GE(square, 0);
  w->gridCellDblClick(w->filteredModel(), square);
  EXPECT_EQ(ui()->cbb_jmlx->currentIndex(), 2);
  EXPECT_EQ(ui()->cbe_dd->currentText(), "1000");
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "1000");
  EXPECT_EQ(ui()->cbe_hr->currentText(), "2.0b");
  EXPECT_TRUE(ui()->rdb_fuk->isChecked());
  EXPECT_EQ(ui()->edt_fuk->text(), "24.00");
  EXPECT_TRUE(ui()->edt_ra->text().isEmpty());
  EXPECT_TRUE(ui()->cbt_compute->isVisible());
  EXPECT_EQ(w->optimisationMode(), 0);
  click("cbt_compute");
  EXPECT_EQ(ui()->edt_ra->text(), w->filteredModel()->cellText(square, 4));
}

// The slope box ticked when a sweep starts holds for every elliptical and
// rectangular frk pile, and a row taken over ticks it again.
TEST_F(Cq2014FormulaOne, SlopeConditionHoldsThroughTheSweep) {
  ui()->cbb_jmlx->setCurrentIndex(1);
  ui()->ckb_ystj->setChecked(true);
  setOptions({"2 3 1", "1000 1000 0", "1000 1000 0", "1000 1000 0", "800 800 0", "1000 1000 0", "1.0d 1.0d 1.0d",
              "1 1 1", "25 25 0", "24 24 0", "C30 C30 5", "1 1 1"});
  sweep();
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 2);
  setPrecision(0);  // shown by the sweep in its own precision: units
  EXPECT_EQ(m->cellText(0, 10), "1.4190");  // 1.1 × 1.2 × 1.075
  EXPECT_EQ(m->cellText(0, 4), "21112");
  EXPECT_EQ(m->cellText(1, 2), "1000");
  EXPECT_EQ(m->cellText(1, 3), "800");
  EXPECT_EQ(m->cellText(1, 10), "1.4388");  // 1.1 × 1.2 × 1.09 at b/a 0.8, hr/b 1
  w->gridCellDblClick(m, 0);
  EXPECT_TRUE(ui()->ckb_ystj->isChecked());
  click("cbt_compute");
  EXPECT_EQ(ui()->edt_kesair->text(), "1.4190");
}

TEST(Cq2014Selector, OpensEachFormulaOnce) {
  auto* selector = platform::FormInstance<TKRV_FRM_CQZJ0>::Open();
  ASSERT_NE(selector, nullptr);
  EXPECT_EQ(selector->ui()->lb_guifanming->text(), QStringLiteral("重庆桩基规范"));
  EXPECT_EQ(selector->ui()->cbt_Gongshi1->text(), QStringLiteral("公式一"));
  EXPECT_EQ(selector->ui()->cbt_Gongshi2->text(), QStringLiteral("公式二"));
  QTest::mouseClick(selector->ui()->cbt_Gongshi1, Qt::LeftButton);
  TKRV_FRM_CQZJ1* one = platform::FormInstance<TKRV_FRM_CQZJ1>::get();
  ASSERT_NE(one, nullptr);
  QTest::mouseClick(selector->ui()->cbt_Gongshi1, Qt::LeftButton);
  EXPECT_EQ(platform::FormInstance<TKRV_FRM_CQZJ1>::get(), one);
  EXPECT_TRUE(selector->isVisible());
  one->close();
  selector->close();
  EXPECT_EQ(platform::FormInstance<TKRV_FRM_CQZJ0>::get(), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// An ellipse the code refuses (c/d outside 0.2 … 2.0) is tried under the
// ellipse kind before the grids are touched: the rows of the last sweep and
// the main layer stay. The pile is named by its kind (the circle computes)
// and its sizes where their rows' other values compute.
TEST_F(Cq2014FormulaOne, ARefusedEllipseEndsTheSweepBeforeTheGrids) {
  sweep();
  ResultGridModel* m = w->resultModel();
  const int kept = m->rowCount();
  ASSERT_GT(kept, 0);
  const QString shown = message();
  const int kind = ui()->cbb_jmlx->currentIndex();
  const QStringList sizes = {ui()->cbe_dd->currentText(), ui()->cbe_tyzd->currentText()};
  auto mainLayerAsItWas = [&] {
    EXPECT_EQ(message(), status());  // said whole on the main layer
    EXPECT_EQ(ui()->cbb_jmlx->currentIndex(), kind);
    EXPECT_EQ(QStringList({ui()->cbe_dd->currentText(), ui()->cbe_tyzd->currentText()}), sizes);
    EXPECT_EQ(colour(ui()->cbe_dd->lineEdit()), colours::kBlack);
    EXPECT_EQ(colour(ui()->cbe_tyzd->lineEdit()), colours::kBlack);
  };
  // c/d 0.1: only the c row as it was mends it.
  setOptions({"1 2 1", "1000 1000 0", "100 100 0", "2000 2000 0", "1500 1500 0", "1000 1000 0", "2.0d 2.0d 1.0d",
              "1 1 1", "35 35 0", "35 35 0", "C30 C30 5", "1 2 1"});
  sweep();
  EXPECT_EQ(m->rowCount(), kept);
  EXPECT_EQ(status().toStdString(), "桩身截面类型 椭圆桩、椭圆直段长度 c(mm) 100：超出范围，限制条件0.2≤c/d≤2.0");
  mainLayerAsItWas();
  // d 10000 with c 300 (0.03): each row breaks the sweep alone. The d row
  // as it was mends that pile (d 1000 with c 300: 0.3), the c row as it was
  // does not (c 1000 with d 10000: 0.1): the d row is named with the
  // section's reason, as 计算 names the input whose earlier text mends, at
  // the first ellipse refused: d 10000 with c 300 (c 1500 gives 0.15), both
  // rows holding two values.
  setOptions({"1 2 1", "1000 10000 0", "300 1500 0"});
  sweep();
  EXPECT_EQ(m->rowCount(), kept);
  EXPECT_EQ(status().toStdString(), "桩身截面类型 椭圆桩、桩身直径 d(mm) 10000、椭圆直段长度 c(mm) 300：超出范围，限制条件0.2≤c/d≤2.0");
  mainLayerAsItWas();
}

// An options row whose value its main-layer field refuses (a size or a
// strength of 0 included), or that overflows the calculation, is named
// before the grids are touched in the first pile it stops, beside every other row of several values at its
// first (the circle, d 1000, hr 2.0d, the strength kind 1, frk 35, C25,
// method 1): the unsaved rows stay.
TEST_F(Cq2014FormulaOne, RefusedOptionsRowsNameTheirRowAndKeepTheRows) {
  struct Cell { int row, column; const char* text; };
  struct Case { QList<Cell> cells; const char16_t* status; };
  const Case cases[] = {
      // A size of 0 passes its row: the calculation refuses the first pile.
      {{{1, 1, "0"}},
       u"桩身截面类型 圆  桩、桩身直径 d(mm) 0、嵌岩深度 hr(mm) 2.0d、岩石强度类型 岩石单轴抗压强度(frk)、单轴抗压强度 frk(MPa) 35.00、"
       u"混凝土强度等级 C25、成桩工艺 干 作 业：桩身直径数据有错"},
      {{{1, 1, "1e308"}, {1, 2, "1e308"}},
       u"桩身截面类型 圆  桩、桩身直径 d(mm) 1E308、嵌岩深度 hr(mm) 2.0d、岩石强度类型 岩石单轴抗压强度(frk)、单轴抗压强度 frk(MPa) 35.00、"
       u"混凝土强度等级 C25、成桩工艺 干 作 业：桩身直径数据有错"},
      // The depth of one value, the row at fault, named in the first pile.
      {{{6, 1, "1e308d"}, {6, 2, "1e308d"}},
       u"桩身截面类型 圆  桩、桩身直径 d(mm) 1000、嵌岩深度 hr(mm) 1E308d、岩石强度类型 岩石单轴抗压强度(frk)、单轴抗压强度 frk(MPa) 35.00、"
       u"混凝土强度等级 C25、成桩工艺 干 作 业：嵌岩深度数据有错"},
      // 1e-300 written with the row's two decimals.
      {{{8, 1, "1e-300"}},
       u"桩身截面类型 圆  桩、桩身直径 d(mm) 1000、嵌岩深度 hr(mm) 2.0d、岩石强度类型 岩石单轴抗压强度(frk)、单轴抗压强度 frk(MPa) 0.00、"
       u"混凝土强度等级 C25、成桩工艺 干 作 业：岩石单轴抗压强度值有错"},
      {{{8, 1, "1e308"}, {8, 2, "1e308"}},
       u"桩身截面类型 圆  桩、桩身直径 d(mm) 1000、嵌岩深度 hr(mm) 2.0d、岩石强度类型 岩石单轴抗压强度(frk)、单轴抗压强度 frk(MPa) 1E308、"
       u"混凝土强度等级 C25、成桩工艺 干 作 业：岩石单轴抗压强度值有错"},
      // The first pile by fuk, -0 written 0.00 (the method runs by frk alone).
      {{{9, 1, "-0"}},
       u"桩身截面类型 圆  桩、桩身直径 d(mm) 1000、嵌岩深度 hr(mm) 2.0d、岩石强度类型 岩石地基极限承载力(fuk)、地基极限承载力 fuk(MPa) 0.00、"
       u"混凝土强度等级 C25：桩端地基极限承载力值有错"},
  };
  sweep();
  ResultGridModel* m = w->resultModel();
  const int rows = m->rowCount();
  ASSERT_GT(rows, 0);
  for (const Case& c : cases) {
    QStringList saved;
    for (const Cell& cell : c.cells) saved << option(cell.row, cell.column);
    for (const Cell& cell : c.cells) setOption(cell.row, cell.column, QString::fromLatin1(cell.text));
    click("cbt_YHcompute");
    EXPECT_EQ(status().toStdString(), QString::fromUtf16(c.status).toStdString()) << c.cells.first().text;
    EXPECT_EQ(m->rowCount(), rows) << c.cells.first().text;
    for (int i = 0; i < c.cells.size(); ++i) setOption(c.cells[i].row, c.cells[i].column, saved[i]);
  }
}

// A rectangle swept with its long side in the short-side row: the row shows
// the pile computed (longer side first) and is taken over as it shows.
TEST_F(Cq2014FormulaOne, TakeOverOfAnExchangedRectangleWritesTheSidesAsTheRowShows) {
  setOptions({"3 3 1", "1000 1000 0", "500 500 0", "1800 1800 0", "2000 2000 0", "1000 1000 0", "2.0d 2.0d 1.0d",
              "1 1 1", "35 35 0", "35 35 0", "C30 C30 5", "1 1 1"});
  sweep();
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 1) << status().toStdString();
  EXPECT_EQ(m->cellText(0, 2), "2000");
  EXPECT_EQ(m->cellText(0, 3), "1800");
  const QString ra = m->cellText(0, 4);
  w->gridCellDblClick(m, 0);
  EXPECT_EQ(ui()->cbe_dd->currentText(), "2000");
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "1800");
  click("cbt_compute");
  EXPECT_EQ(ui()->edt_ra->text(), ra);
}
