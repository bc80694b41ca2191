// The sweep machinery at its edges, driven through the calculators built on it.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "calc/building/jgj94_94_window.h"
#include "calc/building/jgjt72_window.h"
#include "calc/jgj94_2008/formula_one_downdrag_window.h"
#include "calc/jgj94_2008/formula_one_window.h"
#include "calc/jgj94_2008/formula_two_window.h"
#include "calc/jgj94_2008/formula_three_window.h"
#include "calc/transport/port_window.h"
#include "calc/window_test.h"
#include "platform/dialogs.h"
#include "painted_colour.h"

using namespace korvane;

namespace {

class SweepEdgesOne : public WindowTest<TKRV_FRM_GBZJ1> {
 protected:
  bool enabled(const char* name) { return find<QPushButton>(name)->isEnabled(); }
};
class SweepEdgesThree : public WindowTest<TKRV_FRM_GBZJ3> {};

QString tooMany(const char* count) {
  return QStringLiteral("优化组合数过多（%1 组），请缩小范围或加大步进值").arg(QString::fromUtf8(count));
}

}  // namespace

TEST_F(SweepEdgesOne, RefusedSweepKeepsRowsSortStatesAndUnsavedState) {
  sweep();
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 162);
  w->gridHeaderClick(m, 2);
  const QStringList sortedRa = column(m, 2);
  const QString mark = m->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString();
  ASSERT_TRUE(mark.contains(QStringLiteral("▲")));

  struct Case {
    QStringList rows;
    QString message;
  };
  // 4294967297 × 3 × 3 × 2 × 3 combinations; a row too fine to count at all.
  const Case cases[] = {
      {{"1 4294967297 1"}, tooMany("231928234038")},
      {{"0 1e308 1e-300"}, tooMany("超过 5000000")},
      {{"1000 2000 500", "1.0d 3.0d 1.0d", "0 1e308 1e-300"}, tooMany("超过 5000000")},
  };
  for (const Case& c : cases) {
    setOptions({"1000 2000 500", "1.0d 3.0d 1.0d", "30.00 50.00 10.00"});
    setOptions(c.rows);
    click("cbt_YHcompute");
    EXPECT_EQ(status(), c.message);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(column(m, 2), sortedRa);
    EXPECT_EQ(m->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), mark);
    EXPECT_EQ(w->sortState(1), 1);
    EXPECT_TRUE(enabled("cbt_YHsave"));
    EXPECT_TRUE(enabled("cbt_YHcompute"));
  }
  // The kept rows still describe their piles: a take-over writes the row's d.
  w->gridCellDblClick(m, 0);
  EXPECT_EQ(w->findChild<QComboBox*>("cbe_dd")->currentText(), m->cellText(0, 1));
}

TEST_F(SweepEdgesOne, RefusedSweepLeavesTheRowsToFilterOrSave) {
  sweep();
  ASSERT_TRUE(enabled("cbt_YHsaixuan"));
  ASSERT_TRUE(enabled("cbt_YHsave"));
  const int rows = w->resultModel()->rowCount();
  setOption(0, 1, "abc");  // a cell that is not a number
  click("cbt_YHcompute");
  EXPECT_EQ(dialogs.shown().size(), 1);
  EXPECT_EQ(w->resultModel()->rowCount(), rows);
  EXPECT_TRUE(enabled("cbt_YHsaixuan"));
  EXPECT_TRUE(enabled("cbt_YHsave"));

  setOptions({"1000 2000 500", "1.0d 3.0d 1.0d", "30.00 50.00 10.00"});
  sweep();
  ASSERT_TRUE(enabled("cbt_YHsave"));
  const int kept = w->resultModel()->rowCount();
  // The one pile of these rows fails in the calculation though each row's
  // checks pass: refused before the grids are touched.
  setOptions({"1e153 1e153 0", "1.0d 1.0d 0d", "1e6 1e6 0"});
  click("cbt_YHcompute");
  EXPECT_EQ(status(), QStringLiteral("混凝土强度等级 C25、成桩工艺 干 作 业：计算结果超出数值范围，请检查输入数据"));
  EXPECT_EQ(w->resultModel()->rowCount(), kept);
  EXPECT_TRUE(enabled("cbt_YHsaixuan"));
  EXPECT_TRUE(enabled("cbt_YHsave"));
  // The rows' ends compute, the pile of both last values does not: the
  // trial tries it too, so the sweep is refused before the grids are
  // touched, the rows of the last sweep left to filter or save.
  setOptions({"1000 1e153 0", "1.0d 1.0d 0d", "35 1e6 0"});
  click("cbt_YHcompute");
  EXPECT_TRUE(status().endsWith(QStringLiteral("：计算结果超出数值范围，请检查输入数据"))) << status().toStdString();
  EXPECT_EQ(w->resultModel()->rowCount(), kept);
  EXPECT_TRUE(enabled("cbt_YHsaixuan"));
  EXPECT_TRUE(enabled("cbt_YHsave"));
}

TEST_F(SweepEdgesThree, TreeSweepsCountOnlyTheSizesTheirKindsUse) {
  // Circles only: the ellipse row of 4e9 values is never visited nor built.
  setOptions({"1 1 1", "1000 2000 500", "1 4294967297 1"});
  sweep();
  ResultGridModel* m = w->resultModel();
  const int rows = m->rowCount();
  EXPECT_EQ(rows, 3 * 2 * 2 * 2 * 2);
  EXPECT_TRUE(status().startsWith(QStringLiteral("计算完成，桩数：")));
  // With ellipses as well the tree is refused before anything is built. The
  // ellipses add 3 d × 4294967297 c × 2 deq × 2 hr × 2 frk × 2 grades ×
  // 2 methods × 2 area rules = 824633721024 to the 48 circles.
  setOption(0, 2, "2");
  click("cbt_YHcompute");
  EXPECT_EQ(status(), tooMany("824633721072"));
  EXPECT_EQ(m->rowCount(), rows);
}

// ---- results beyond a double are input errors ----

namespace {

template <class W>
class OverflowTest : public WindowTest<W> {
 protected:
  using WindowTest<W>::w;
  template <class T>
  T* get(const char* name) {
    return this->template find<T>(name);
  }
  QColor colour(QWidget* wdg) { return PaintedTextColour(wdg); }
  // Types `text` into `field`, computes, and checks that the field is named
  // in red, no result is shown and nothing is booked.
  void expectInputError(const char* field, const QString& text, const QString& message) {
    QWidget* input = get<QWidget>(field);
    if (auto* combo = qobject_cast<QComboBox*>(input)) combo->setCurrentText(text);
    if (auto* edit = qobject_cast<QLineEdit*>(input)) edit->setText(text);
    const int booked = w->calculationCount();
    this->click("cbt_compute");
    EXPECT_EQ(this->message(), message) << field;
    EXPECT_EQ(colour(get<QLabel>("lb_shuoming")), colours::kRed);
    EXPECT_EQ(PaintedTextColour(input), colours::kRed);
    for (auto* e : w->template findChildren<QLineEdit*>()) {
      EXPECT_FALSE(e->text().contains(QStringLiteral("INF"))) << e->objectName().toStdString();
    }
    EXPECT_TRUE(get<QLineEdit>("edt_ra")->text().isEmpty());
    EXPECT_EQ(w->calculationCount(), booked);
  }
};

using OverflowWindows = ::testing::Types<TKRV_FRM_GBZJ1, TKRV_FRM_GBZJ2, TKRV_FRM_GBZJ1_1>;
TYPED_TEST_SUITE(OverflowTest, OverflowWindows);

}  // namespace

TYPED_TEST(OverflowTest, OverflowNamesTheInputInTheWindowAndInASweep) {
  this->click("cbt_compute");
  ASSERT_EQ(this->w->calculationCount(), 1);
  this->expectInputError("cbe_dd", "1e200", QStringLiteral("桩身直径数据有错"));
  this->template get<QComboBox>("cbe_dd")->setCurrentText("1000");
  this->expectInputError("edt_frk", "1e308", QStringLiteral("岩石单轴抗压强度值有错"));

  // Each row alone computes (d 1e153 under frk 50: Ra ≈ 2.4e304 kN), together
  // with frk 1e6 π·(1e153)²/4·ζr·1e6 N overflows. After a sweep with the large
  // d passed, only the frk row changes: the trial finds that pile before the
  // grids are touched, and names the frk row, the one changed whose earlier
  // texts mend it, with its value (two decimals), among every swept row at
  // the pile's value: d 1e153, hr 1.0d (the first), the grade C25.
  this->template get<QLineEdit>("edt_frk")->setText("30");
  this->setOptions({"1000 1e153 1e153", "1.0d 3.0d 1.0d", "30 50 10"});
  this->sweep();
  ASSERT_TRUE(this->status().startsWith(QStringLiteral("计算完成"))) << this->status().toStdString();
  const QStringList ras = this->column(this->w->resultModel(), 2);
  this->setOptions({"1000 1e153 1e153", "1.0d 3.0d 1.0d", "30 1e6 1e6"});
  this->sweep();
  EXPECT_TRUE(this->status().startsWith(
      QStringLiteral("桩身直径 d(mm) 1E153、嵌岩深度 hr(mm) 1.0d、岩石强度 frk(MPa) 1000000.00、混凝土强度等级 C25、")))
      << this->status().toStdString();
  EXPECT_EQ(this->colour(this->template get<QLabel>("lb_YHxingxi")), colours::kRed);
  EXPECT_EQ(this->column(this->w->resultModel(), 2), ras);
  for (auto* e : this->w->template findChildren<QLineEdit*>()) {
    EXPECT_FALSE(e->text().contains(QStringLiteral("INF"))) << e->objectName().toStdString();
  }
  EXPECT_EQ(this->w->calculationCount(), 1);
}

TEST_F(SweepEdgesThree, OverflowNamesTheSectionInTheWindowAndInASweep) {
  click("cbt_compute");
  ASSERT_EQ(w->calculationCount(), 1);
  find<QComboBox>("cbe_dd")->setCurrentText("1e200");
  click("cbt_compute");
  EXPECT_EQ(message(), QStringLiteral("桩身直径数据有错"));
  EXPECT_EQ(PaintedTextColour(find<QComboBox>("cbe_dd")), colours::kRed);
  EXPECT_TRUE(find<QLineEdit>("edt_ra")->text().isEmpty());
  EXPECT_EQ(w->calculationCount(), 1);

  sweep();
  const int rows = w->resultModel()->rowCount();
  ASSERT_GT(rows, 0);
  // The row's last value overflows: refused before the grids are touched,
  // the row named with that value (d 1000 computes) beside the other rows a
  // circle reads at their first values, and d's reason, the main layer as
  // the sweep left it.
  const QString shown = message();
  setOptions({"1 1 1", "1000 1e200 1e200"});
  sweep();
  EXPECT_EQ(status().toStdString(),
            "桩身直径 d(mm) 1E200、嵌岩深度 hr(mm) 2.0d、岩石强度 frk(MPa) 35.00、混凝土强度等级 C25、成桩工艺 干 作 业：桩身直径数据有错");
  EXPECT_EQ(message(), status());  // said whole on the main layer
  EXPECT_EQ(w->resultModel()->rowCount(), rows);
  for (const QString& ra : column(w->resultModel(), 4)) EXPECT_FALSE(ra.contains(QStringLiteral("INF")));
}

// ---- the pile windows' own rows and inputs at their edges ----

namespace {

struct PileWindow {
  const char* name;
  std::function<std::unique_ptr<CalculatorWindow>()> open;
  const char16_t* frkRow;  // the strength row's name, then its field's message for a strength refused
  const char16_t* frkMessage;
  // The rows after the strength a pile reads, each at its first value.
  const char16_t* after = u"";
};

template <class W>
std::unique_ptr<CalculatorWindow> Open() {
  return std::make_unique<W>();
}

const PileWindow kPileWindows[] = {
    // The grade C25 of C25, C30 and the method 1 of 1 to 3, written as its box writes it.
    {"GBZJ1", Open<TKRV_FRM_GBZJ1>, u"岩石强度 frk(MPa)", u"岩石单轴抗压强度值有错", u"、混凝土强度等级 C25、成桩工艺 干 作 业"},
    {"GBZJ1_1", Open<TKRV_FRM_GBZJ1_1>, u"岩石强度 frk(MPa)", u"岩石单轴抗压强度值有错", u"、混凝土强度等级 C25、成桩工艺 干 作 业"},
    {"GBZJ2", Open<TKRV_FRM_GBZJ2>, u"岩石强度 frk(MPa)", u"岩石单轴抗压强度值有错", u"、混凝土强度等级 C25、成桩工艺 干 作 业"},
    {"GBZG94", Open<TKRV_FRM_GBZG94>, u"岩石强度 frc(MPa)", u"岩石单轴抗压强度有错"},
    {"GKZJ1", Open<TKRV_FRM_GKZJ1>, u"岩石强度 frk(MPa)", u"岩石单轴抗压强度有错"},
};

}  // namespace

// A negative row gets the row's own message; a row value the main layer would
// refuse (0, or a size or strength beyond a double) is refused naming the
// first pile it stops: that value as the sweep writes it into its field,
// beside every other row of several values at the pile's value (d 1000,
// hr 1.0d, frk 30.00 at their first). Either way in red on the status line,
// before the grids are touched.
TEST(PileSweepRows, RefusedRowsNameTheRowAndKeepTheGrids) {
  struct Case {
    int row;
    const char* cells;
    QString message;  // empty: the pile of d, hr and the strength, then the reason
    const char* d = "1000";
    const char* hr = "1.0d";
    const char* strength = "30.00";
    bool field = false;  // the reason the strength's field gives, else `reason`
    const char* reason = "";
  };
  const char* dWrong = "桩身直径数据有错";
  const Case cases[] = {
      {0, "-1 2000 500", QStringLiteral("桩径不能为负值")},
      {1, "-1.0d 3.0d 1.0d", QStringLiteral("嵌岩深度不能为负值")},
      {1, "-2000 3000 1000", QStringLiteral("嵌岩深度不能为负值")},
      {1, "1000 -3000 1000", QStringLiteral("嵌岩深度不能为负值")},
      {2, "-1 50 10", QStringLiteral("岩石单轴抗压强度不能为负值")},
      {0, "0 2000 500", {}, "0", "1.0d", "30.00", false, dWrong},
      {0, "1000 1e308 1e308", {}, "1E308", "1.0d", "30.00", false, dWrong},
      {0, "1e-300 1e-300 0", {}, "1E-300", "1.0d", "30.00", false, dWrong},
      {1, "1.0d 1e308d 1e308d", {}, "1000", "1E308d", "30.00", false, "嵌岩深度数据有错"},
      {2, "0 50 10", {}, "1000", "1.0d", "0.00", true},
      {2, "30 1e308 1e308", {}, "1000", "1.0d", "1E308", true},
  };
  for (const PileWindow& pw : kPileWindows) {
    SCOPED_TRACE(pw.name);
    OptionsLayer o(pw.open());
    const QStringList defaults = {"1000 2000 500", "1.0d 3.0d 1.0d", "30.00 50.00 10.00"};
    o.sweep();
    const int rows = o.rows();
    ASSERT_GT(rows, 0) << o.status->text().toStdString();
    const QString first = o.w->resultModel()->cellText(0, 2);
    for (const Case& c : cases) {
      for (int r = 0; r < 3; ++r) o.setRow(r, defaults[r]);
      o.setRow(c.row, QString::fromLatin1(c.cells));
      o.sweep();
      const QString expected =
          !c.message.isEmpty() ? c.message
                               : QStringLiteral("桩身直径 d(mm) ") + QLatin1String(c.d) + QStringLiteral("、嵌岩深度 hr(mm) ") +
                                     QLatin1String(c.hr) + QStringLiteral("、") + QString::fromUtf16(pw.frkRow) + QLatin1Char(' ') +
                                     QLatin1String(c.strength) + QString::fromUtf16(pw.after) + QStringLiteral("：") +
                                     (c.field ? QString::fromUtf16(pw.frkMessage) : QString::fromUtf8(c.reason));
      EXPECT_EQ(SaidWhole(o.w.get()).toStdString(), expected.toStdString()) << c.cells;
      EXPECT_EQ(PaintedTextColour(o.status), colours::kRed) << c.cells;
      EXPECT_EQ(o.rows(), rows) << c.cells;
      EXPECT_EQ(o.w->resultModel()->cellText(0, 2), first) << c.cells;
      EXPECT_TRUE(o.dialogs.shown().isEmpty()) << c.cells;
    }
  }
}

// A positive diameter too small to carry anything is the diameter's error, in
// every window: not the rock's, a layer table's or the manual coefficients'.
TEST(PileSweepRows, TinyDiameterIsTheDiametersError) {
  std::vector<PileWindow> windows(std::begin(kPileWindows), std::end(kPileWindows));
  windows.push_back({"GBZJ3", Open<TKRV_FRM_GBZJ3>, nullptr, nullptr});
  for (const PileWindow& pw : windows) {
    SCOPED_TRACE(pw.name);
    platform::ScriptedDialogs dialogs;
    const std::unique_ptr<CalculatorWindow> w = pw.open();
    w->show();
    auto* d = w->findChild<QComboBox*>(QStringLiteral("cbe_dd"));
    d->setCurrentText(QStringLiteral("1e-300"));
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cbt_compute")), Qt::LeftButton);
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lb_shuoming"))->text(), QStringLiteral("桩身直径数据有错"));
    EXPECT_EQ(PaintedTextColour(d), colours::kRed);
    if (auto* frk = w->findChild<QLineEdit*>(QStringLiteral("edt_frk"))) {
      EXPECT_NE(PaintedTextColour(frk), colours::kRed);
    }
    EXPECT_TRUE(w->findChild<QLineEdit*>(QStringLiteral("edt_ra"))->text().isEmpty());
    EXPECT_EQ(w->calculationCount(), 0);
  }
}

// A socket row of 1e306d to 1e308d: GBZJ1 and GBZG94 refuse it as their hr
// field refuses such a depth; the layer windows write it into their first
// layer's socket (m), where 1e308·2000 mm is beyond a double and 1e306·1000
// mm = 1e306 m gives figures beyond one. They refuse it as that cell is
// refused, never as a socket of length 0, and keep the rows of the last sweep.
// The field's refusal names the first pile, 1e306d (written 1E306d), beside
// every other row of several values at its first; so do the layer windows,
// whose first pile (1E306d of d 1000) is refused for its socket before any
// pile whose socket lies beyond a double.
TEST(PileSweepRows, ASocketRowBeyondADoubleIsRefusedAsTheMainLayerRefusesIt) {
  const QString gbzj1 = QStringLiteral("桩身直径 d(mm) 1000、嵌岩深度 hr(mm) 1E306d、岩石强度 frk(MPa) 30.00、混凝土强度等级 C25、"
                                       "成桩工艺 干 作 业：嵌岩深度数据有错");
  const QString gbzg94 = QStringLiteral("桩身直径 d(mm) 1000、嵌岩深度 hr(mm) 1E306d、岩石强度 frc(MPa) 30.00：嵌岩深度数据有错");
  // The circle of d 1000 first, frk 35, C25, method 1, whichever the row's
  // last depth. Its whole text takes three lines at 10 px, which GBZJ3's
  // 354 x 33 status line cannot hold apart (12 rows of ink and a blank row
  // each): the pile is named by its place among the 1392 piles of the rows
  // as created (48 circles, 576 ellipses, 576 rectangles, 192 squares over
  // two socket depths), 696 where the row holds one depth.
  const QString gbzj3Reason = QStringLiteral("，嵌岩深度 hr(mm) 1E306d：第1层嵌岩 lr(m)数据超出计算范围；运行中止，主界面可查看中止位置、原因");
  const QString gbzj3Two = QStringLiteral("第1根桩（共1392根）") + gbzj3Reason;
  const QString gbzj3One = QStringLiteral("第1根桩（共696根）") + gbzj3Reason;
  const QString gbkc1 = QStringLiteral("桩身截面类型 圆  桩、桩身直径 d(mm) 1000、嵌岩深度 hr(mm) 1E306d、岩石强度 frk(MPa) 35.00："
                                       "第1层嵌岩 lr(m)数据超出计算范围");
  const struct {
    const char* name;
    std::function<std::unique_ptr<CalculatorWindow>()> open;
    int row;
    QString two;  // the row of 1e306d and 1e308d
    QString one;  // the row of 1e306d alone
  } windows[] = {
      {"GBZJ1", Open<TKRV_FRM_GBZJ1>, 1, gbzj1, gbzj1},
      {"GBZG94", Open<TKRV_FRM_GBZG94>, 1, gbzg94, gbzg94},
      {"GBZJ3", Open<TKRV_FRM_GBZJ3>, 6, gbzj3Two, gbzj3One},
      {"GBKC1", Open<TKRV_FRM_GBKC1>, 6, gbkc1, gbkc1},
  };
  for (const auto& pw : windows) {
    SCOPED_TRACE(pw.name);
    OptionsLayer o(pw.open());
    o.sweep();
    const int rows = o.rows();
    ASSERT_GT(rows, 0) << o.status->text().toStdString();
    const QString first = o.w->resultModel()->cellText(0, 1);
    for (const char* cells : {"1e306d 1e308d 1e308d", "1e306d 1e306d 1d"}) {
      o.setRow(pw.row, QString::fromLatin1(cells));
      o.sweep();
      const bool two = QLatin1String(cells) == QLatin1String("1e306d 1e308d 1e308d");
      EXPECT_EQ(o.status->text().toStdString(), (two ? pw.two : pw.one).toStdString()) << cells;
      EXPECT_EQ(PaintedTextColour(o.status), colours::kRed) << cells;
      EXPECT_EQ(o.rows(), rows) << cells;
      EXPECT_EQ(o.w->resultModel()->cellText(0, 1), first) << cells;
      EXPECT_TRUE(o.dialogs.shown().isEmpty()) << cells;
    }
  }
}
