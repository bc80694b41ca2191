#include "calc/guizhou/formula_one_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <algorithm>

#include "calc/common/result_model.h"
#include "calc/common/units.h"
#include "calc/guizhou/selector_window.h"
#include "calc/window_test.h"
#include "platform/dialogs.h"
#include "platform/form_instance.h"
#include "ui_guizhou_formula_one_window.h"
#include "ui_guizhou_selector_window.h"
#include "painted_colour.h"

using namespace korvane;

namespace {

class GuizhouFormulaOneWindow : public WindowTest<TKRV_FRM_GZZJ1> {
 protected:
  void TearDown() override { QLocale::setDefault(QLocale::c()); }
  Ui::GuizhouFormulaOneMainLayer* ui() { return w->ui(); }
  static QColor colour(QWidget* wdg) { return PaintedTextColour(wdg); }
  QColor messageColour() { return PaintedTextColour(find<QLabel>("lb_shuoming")); }
  QStringList results() {
    return {ui()->edt_ddeq->text(), ui()->edt_sjbeq->text(), ui()->edt_kesair->text(), ui()->edt_ra->text(),
            ui()->edt_rc->text()};
  }
  static QStringList guizhouFixture(const char* name) {
    QStringList lines =
        QString::fromUtf8(read(QStringLiteral(KORVANE_TEST_DATA "/guizhou/") + QLatin1String(name))).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
  }
  // A saved file's lines: a book page starts with a byte-order mark, a
  // result file ends every line, the last too, with CR LF.
  static QStringList savedLines(const QString& file, bool page) {
    QByteArray bytes = read(docs() + QLatin1Char('/') + file);
    EXPECT_EQ(bytes.startsWith("\xEF\xBB\xBF"), page) << file.toStdString();
    if (page) bytes = bytes.mid(3);
    QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    if (page) {
      if (lines.last().isEmpty()) lines.removeLast();
    } else {
      EXPECT_TRUE(lines.takeLast().isEmpty());
    }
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
  void setIntegrity(const QString& text) { ui()->cbe_yswzcd->setCurrentText(text); }
};

}  // namespace

// DBJ 52/T088-2018 5.3.3, the window's defaults: λ 1 between 0.92 (soft) and
// 0.72 (hard) at 25 MPa gives ζr 0.7867, Qrk 15446.16, Ra 7723.08, Rc 6738.72.
TEST_F(GuizhouFormulaOneWindow, DefaultsGiveTheWorkedExample) {
  EXPECT_EQ(w->size(), QSize(370, 764));
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "0");
  EXPECT_FALSE(ui()->cbe_tyzd->isEnabled());
  click("cbt_compute");
  EXPECT_EQ(results(), (QStringList{"1000", "1.00", "0.7867", "7723", "6739"}));
  EXPECT_EQ(message(), "较软岩,岩体较完整");
  EXPECT_EQ(messageColour(), colours::kBlack);
  for (QLineEdit* e : {ui()->edt_ddeq, ui()->edt_ra, ui()->edt_rc}) EXPECT_EQ(colour(e), colours::kGreen);
  EXPECT_EQ(w->calculationCount(), 1);
  EXPECT_FALSE(find<QPushButton>("cbt_compute")->isVisible());

  // Each precision item computes again and adds a pile.
  const std::pair<int, QStringList> modes[] = {
      {3, {"7720", "6730"}}, {4, {"7700", "6700"}}, {0, {"7723.08", "6738.72"}}};
  for (const auto& [item, want] : modes) {
    click("cbt_JingDu");
    ui()->popbox_jingdu->setCurrentIndex(item);
    EXPECT_EQ(ui()->edt_ra->text(), want[0]);
    EXPECT_EQ(ui()->edt_rc->text(), want[1]);
    EXPECT_FALSE(ui()->popbox_jingdu->isVisible());
  }
  EXPECT_EQ(w->calculationCount(), 4);
}

// Soft rock, 完整, λ 2, dry work: ζr 1.18 × 1.15; ψc 0.8 with C25.
TEST_F(GuizhouFormulaOneWindow, DryWorkedSoftRock) {
  ui()->cbe_hr->setCurrentText("2.0d");
  ui()->edt_frk->setText("10");
  setIntegrity(QStringLiteral("完整"));
  ui()->cbb_czgy->setCurrentIndex(0);
  ui()->cbb_hnt->setCurrentIndex(0);
  click("cbt_compute");
  EXPECT_EQ(results(), (QStringList{"1000", "2.00", "1.3570", "5329", "7477"}));
  EXPECT_EQ(message(), "软岩,岩体完整");
}

TEST_F(GuizhouFormulaOneWindow, SectionKindsRelabelAndRefill) {
  ui()->cbb_jmlx->setCurrentIndex(1);
  EXPECT_TRUE(ui()->cbe_tyzd->isEnabled());
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "500");
  EXPECT_EQ(ui()->lb_tyzd->text(), QStringLiteral("椭圆直段长度    c (mm)"));
  ui()->cbb_jmlx->setCurrentIndex(2);
  EXPECT_EQ(ui()->lb_dd->text(), QStringLiteral("矩形长边尺寸    a (mm)"));
  EXPECT_EQ(ui()->lb_tyzd->text(), QStringLiteral("矩形短边尺寸    b (mm)"));
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "1000");
  EXPECT_EQ(ui()->cbe_hr->currentText(), "1.0b");
  EXPECT_EQ(ui()->cbe_hr->itemText(7), "1000");
  // A rectangle typed short side first is put in order; 1.0b is 1000 mm.
  ui()->cbe_tyzd->setCurrentText("2000");
  click("cbt_compute");
  EXPECT_EQ(ui()->cbe_dd->currentText(), "2000");
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "1000");
  EXPECT_EQ(ui()->edt_ddeq->text(), "1596");  // √(4·2·10⁶/π)
  EXPECT_EQ(ui()->edt_sjbeq->text(), "0.63");
  ui()->cbb_jmlx->setCurrentIndex(0);
  EXPECT_FALSE(ui()->cbe_tyzd->isEnabled());
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "0");
  EXPECT_EQ(ui()->cbe_hr->currentText(), "1.0d");
}

TEST_F(GuizhouFormulaOneWindow, InputChangesEmptyOnlyTheirResults) {
  click("cbt_compute");
  ui()->cbb_hnt->setCurrentIndex(0);
  EXPECT_EQ(results(), (QStringList{"1000", "1.00", "0.7867", "7723", ""}));
  EXPECT_TRUE(find<QPushButton>("cbt_compute")->isVisible());
  ui()->edt_frk->setText("30");
  EXPECT_EQ(results(), (QStringList{"1000", "1.00", "", "", ""}));
  ui()->cbe_dd->setCurrentText("abc");
  EXPECT_EQ(message(), "桩身直径数据有错");
  EXPECT_EQ(colour(ui()->cbe_dd), colours::kRed);
  ui()->cbe_dd->setCurrentText("1000");
  EXPECT_EQ(colour(ui()->cbe_dd), colours::kBlack);
  ui()->edt_frk->setText("0");  // accepted while typing; the calculation refuses it
  EXPECT_EQ(message(), "");
}

TEST_F(GuizhouFormulaOneWindow, RefusalsNameTheFieldAndKeepThePopupOpen) {
  struct Case {
    const char* d;
    const char* hr;
    const char* integrity;
    const char* frk;
    const char* message;
    const char* field;
  };
  const Case cases[] = {
      {"0", "1.0d", "较完整", "25", "桩身直径数据有错", "cbe_dd"},
      {"1000", "1.0b", "较完整", "25", "嵌岩深度数据有错", "cbe_hr"},
      {"1000", "1.0d", "1.2", "10", "软岩,岩体完整性指数有错", "cbe_yswzcd"},
      {"1000", "1.0d", "0.30", "25", "破碎、极破碎岩体不适用嵌岩桩", "cbe_yswzcd"},
      {"1500", "1200", "较破碎", "25", "较破碎岩体上嵌入深度小于1倍桩径", "cbe_hr"},
      {"1000", "800", "较破碎", "25", "较破碎岩体上嵌入深度小于1m", "cbe_hr"},
      {"1000", "1.0d", "完整", "abc", "岩石单轴抗压强度值有错", "edt_frk"},
  };
  click("cbt_JingDu");
  for (const Case& c : cases) {
    ui()->cbe_dd->setCurrentText(c.d);
    ui()->cbe_hr->setCurrentText(c.hr);
    setIntegrity(QString::fromUtf8(c.integrity));
    ui()->edt_frk->setText(c.frk);
    click("cbt_compute");
    EXPECT_EQ(message(), QString::fromUtf8(c.message)) << c.message;
    EXPECT_EQ(messageColour(), colours::kRed);
    EXPECT_EQ(colour(find<QWidget>(c.field)), colours::kRed) << c.field;
    EXPECT_EQ(status(), QStringLiteral("运行中止，主界面可查看中止位置、原因"));
    EXPECT_EQ(ui()->edt_ra->text(), "");
  }
  EXPECT_TRUE(ui()->popbox_jingdu->isVisible());
  EXPECT_EQ(w->calculationCount(), 0);

  // An integrity that is neither a class nor a number: the field's own message.
  ui()->cbe_dd->setCurrentText("1000");
  ui()->cbe_hr->setCurrentText("1.0d");
  ui()->edt_frk->setText("25");
  setIntegrity(QStringLiteral("破碎"));
  click("cbt_compute");
  EXPECT_TRUE(dialogs.shown().isEmpty());
  EXPECT_EQ(message(), QStringLiteral("较软岩,岩体完整性指数有错"));
  EXPECT_EQ(colour(ui()->cbe_yswzcd), colours::kRed);
  EXPECT_EQ(w->calculationCount(), 0);

  // The hint for an ellipse shallower than deq in broken rock.
  ui()->cbb_jmlx->setCurrentIndex(1);
  setIntegrity(QStringLiteral("较破碎"));
  click("cbt_compute");
  EXPECT_EQ(message(), QStringLiteral("提示：较破碎岩体上嵌入深度小于1倍折算直径"));
  EXPECT_EQ(messageColour(), colours::kFuchsia);
  EXPECT_EQ(w->calculationCount(), 1);
}

// An ellipse beyond the hard-rock table: λ = 6000/1279 > 4 takes 1.04;
// Ap = 1 285 398 mm², Qrk = 1.04·40·Ap/1000 = 53472.56, Rc = 0.6·14.3·Ap/1000.
TEST_F(GuizhouFormulaOneWindow, BookPagesOfAnEllipseBeyondTheTable) {
  ui()->cbb_jmlx->setCurrentIndex(1);
  ui()->cbe_hr->setCurrentText("6.0d");
  ui()->edt_frk->setText("40");
  setIntegrity(QStringLiteral("完整"));
  click("cbt_compute");
  EXPECT_EQ(results(), (QStringList{"1279", "4.69", "1.0400", "26736", "11029"}));
  click("cbt_View");
  click("cbt_Save");
  click("cbt_PageBook");
  click("cbt_Save");
  EXPECT_EQ(w->unsavedPages(), 0);
  expectFixture(savedLines(QStringLiteral("嵌岩桩计算书(依据DBJ52T088-2018)_文本.txt"), true), "formula_one_ellipse_text.txt");
  expectFixture(savedLines(QStringLiteral("嵌岩桩计算书(依据DBJ52T088-2018)_表格.txt"), true), "formula_one_ellipse_table.txt");
  // The rules, the first title line and the row are 180 columns wide.
  const QStringList& table = w->book().tablePage();
  for (int i : {0, 1, 2, 4, 5, 6, 8}) EXPECT_EQ(DisplayWidth(table[i]), 180) << i;
}

TEST_F(GuizhouFormulaOneWindow, BookPagesToggleDeleteAndSaveOnce) {
  click("cbt_compute");
  ui()->cbe_dd->setCurrentText("1200");
  click("cbt_compute");
  ui()->cbe_dd->setCurrentText("1400");
  click("cbt_compute");
  EXPECT_EQ(w->book().tablePage().size(), 12);
  click("cbt_View");
  click("cbt_sanchu");
  EXPECT_EQ(w->calculationCount(), 2);
  EXPECT_EQ(w->book().tablePage().size(), 11);
  EXPECT_EQ(w->book().textPage().filter(QString(50, QLatin1Char('='))).size(), 2);
  click("cbt_Exit");
  ui()->cbe_dd->setCurrentText("1600");  // a deletion leaves "结果" in place of "计算"
  click("cbt_compute");
  EXPECT_TRUE(w->book().textPage().contains(QStringLiteral("1.基桩编号: ZH3")));

  // Saving the text page clears its bit; the table page stays unsaved.
  click("cbt_View");
  click("cbt_Save");
  EXPECT_EQ(w->unsavedPages(), 2);
  EXPECT_FALSE(find<QPushButton>("cbt_Save")->isEnabled());
  click("cbt_PageBook");
  EXPECT_TRUE(find<QPushButton>("cbt_Save")->isEnabled());
  click("cbt_PageBook");
  // A second save of the text page meets the prompt; No keeps the first file.
  click("cbt_Exit");
  ui()->cbe_dd->setCurrentText("1800");
  click("cbt_compute");
  click("cbt_View");
  dialogs.queueAnswer(platform::Answer::No);
  click("cbt_Save");
  EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("结果已附加时间改名另存。")));
  EXPECT_EQ(QDir(docs()).entryList({QStringLiteral("嵌岩桩计算书(依据DBJ52T088-2018)_文本_*.txt")}).size(), 1);

  for (int i = 0; i < 4; ++i) click("cbt_sanchu");
  EXPECT_EQ(w->calculationCount(), 0);
  EXPECT_TRUE(w->book().textPage().isEmpty());
  EXPECT_FALSE(find<QPushButton>("cbt_sanchu")->isEnabled());
}

TEST(GuizhouSelector, OpensEachCalculatorOnce) {
  using platform::FormInstance;
  auto* selector = FormInstance<TKRV_FRM_GZZJ0>::Open();
  ASSERT_NE(selector, nullptr);
  EXPECT_EQ(selector->size(), QSize(230, 422));
  EXPECT_EQ(selector->ui()->lb_guifan->text(), QStringLiteral("贵州桩基规程"));
  const QString one = selector->ui()->cbt_Gongshi1->text();
  EXPECT_EQ(one.count(QStringLiteral("\r\n")), 1);
  EXPECT_EQ(one.section("\r\n", 0, 0).size(), 8);
  EXPECT_EQ(one.section("\r\n", 1, 1).size(), 6);
  EXPECT_EQ(one.section("\r\n", 0, 0), selector->ui()->cbt_Gongshi3->text().section("\r\n", 0, 0));
  EXPECT_NE(one.section("\r\n", 0, 0), selector->ui()->cbt_Gongshi2->text().section("\r\n", 0, 0));
  // The eight-character first lines fit their 150-wide buttons whole.
  for (QPushButton* b : {selector->ui()->cbt_Gongshi1, selector->ui()->cbt_Gongshi2, selector->ui()->cbt_Gongshi3,
                         selector->ui()->cbt_guanbi}) {
    ExpectCaptionFits(b);
  }

  QTest::mouseClick(selector->ui()->cbt_Gongshi1, Qt::LeftButton);
  TKRV_FRM_GZZJ1* calc = FormInstance<TKRV_FRM_GZZJ1>::get();
  ASSERT_NE(calc, nullptr);
  QTest::mouseClick(selector->ui()->cbt_Gongshi1, Qt::LeftButton);
  EXPECT_EQ(FormInstance<TKRV_FRM_GZZJ1>::get(), calc);
  selector->close();
  EXPECT_EQ(FormInstance<TKRV_FRM_GZZJ1>::get(), calc);
  calc->close();
  EXPECT_EQ(FormInstance<TKRV_FRM_GZZJ1>::get(), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The options of a new window: 24 per size, depth and strength (3 classes and
// 3 Kv values, 2 grades, 2 methods) over 3 depths and 2 strengths, and 3
// sizes (circle, square) or 9 size pairs (ellipse, rectangle).
TEST_F(GuizhouFormulaOneWindow, DefaultSweepFiltersSortsAndTakesOver) {
  sweep();
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 3456);
  EXPECT_EQ(status(), QStringLiteral("计算完成，桩数：3456 根"));
  const QStringList first = {"ZH-0001", "圆  桩", "1000", "-", "", "", "1.0d", "35.00", "1", "完整",
                             "干 作 业", "面积相等", "1000", "1.00", "", "C25", "0.80", ""};
  for (int c : {0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17}) EXPECT_EQ(m->cellText(0, c), first[c]) << c;
  // Hard rock 完整 at λ 1: 0.81 × 1.15; Ra = 0.9315·35·π/4·10⁶/2000.
  EXPECT_EQ(m->cellText(0, 14), "0.9315");
  EXPECT_EQ(m->cellText(0, 4), "12803");
  EXPECT_EQ(m->cellText(0, 5), "7477");
  const QStringList last = {"ZH-3456", "方  桩", "2000", "2000", "", "", "3.0b", "40.00", "2", "0.66",
                            "泥浆护壁", "面积相等", "2257", "2.66", "", "C30", "0.60", ""};
  for (int c : {0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16}) EXPECT_EQ(m->cellText(3455, c), last[c]) << c;
  // The filter rows get the smallest and the largest Ra and Rc shown.
  double lo = 1e300, hi = 0;
  for (int r = 0; r < m->rowCount(); ++r) {
    lo = std::min(lo, m->cellText(r, 5).toDouble());
    hi = std::max(hi, m->cellText(r, 5).toDouble());
  }
  EXPECT_EQ(option(15, 1).toDouble(), lo);
  EXPECT_EQ(option(15, 2).toDouble(), hi);
  EXPECT_FALSE(find<QPushButton>("cbt_YHcompute")->isEnabled());
  EXPECT_TRUE(find<QPushButton>("cbt_YHsaixuan")->isEnabled());
  // The book is not touched by a sweep.
  EXPECT_EQ(w->calculationCount(), 0);

  // Filter on Ra 20000 to 30000 and Rc up to 10000.
  setOption(14, 1, "20000");
  setOption(14, 2, "30000");
  setOption(15, 1, "0");
  setOption(15, 2, "10000");
  // Every row inside the bounds passes, none other: counted from the whole grid.
  auto inside = [](const ResultGridModel* g, int r) {
    const double ra = g->cellText(r, 4).toDouble();
    return ra >= 20000 && ra <= 30000 && g->cellText(r, 5).toDouble() <= 10000;
  };
  int expected = 0;
  for (int r = 0; r < m->rowCount(); ++r) expected += inside(m, r);
  ASSERT_GT(expected, 1);
  ASSERT_LT(expected, m->rowCount());
  click("cbt_YHsaixuan");
  ResultGridModel* f = w->filteredModel();
  ASSERT_EQ(f->rowCount(), expected);
  for (int r = 0; r < f->rowCount(); ++r) ASSERT_TRUE(inside(f, r)) << r;
  EXPECT_EQ(status(), QStringLiteral("筛选完成，桩数：%1 根").arg(expected));

  // Sort by Ra: ascending, then the reverse; ▲ and ▼ take two columns.
  auto ra = [f](int r) { return f->cellText(r, 4).toDouble(); };
  clickHeader("Grid3_Youhuasaixuan", 4);
  EXPECT_EQ(status(), QStringLiteral("Ra升序排列完成"));
  EXPECT_EQ(f->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Ra(kN)▲"));
  for (int r = 1; r < f->rowCount(); ++r) EXPECT_LE(ra(r - 1), ra(r)) << r;
  clickHeader("Grid3_Youhuasaixuan", 4);
  EXPECT_EQ(f->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Ra(kN)▼"));
  for (int r = 1; r < f->rowCount(); ++r) EXPECT_GE(ra(r - 1), ra(r)) << r;
  EXPECT_EQ(f->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral(" d|a(mm)"));
  clickHeader("Grid3_Youhuasaixuan", 0);
  EXPECT_EQ(status(), QStringLiteral("仅支持d、Ra、Rc排序"));

  // Taking a row over writes its inputs and leaves the results empty.
  const int row = f->rowCount() - 1;
  const QStringList cells = [&] {
    QStringList c;
    for (int i = 0; i < 18; ++i) c << f->cellText(row, i);
    return c;
  }();
  w->gridCellDblClick(f, row);
  EXPECT_EQ(w->optimisationMode(), 0);
  EXPECT_TRUE(ui()->cbe_dd->isVisible());
  EXPECT_EQ(ui()->cbe_dd->currentText(), cells[2]);
  EXPECT_EQ(ui()->cbe_hr->currentText(), cells[6]);
  EXPECT_EQ(ui()->edt_frk->text(), cells[7]);
  EXPECT_EQ(ui()->cbe_yswzcd->currentText(), cells[9]);
  EXPECT_EQ(ui()->cbb_hnt->currentText(), cells[15]);
  EXPECT_EQ(ui()->edt_ra->text(), "");
  EXPECT_TRUE(find<QPushButton>("cbt_compute")->isVisible());
  click("cbt_compute");
  EXPECT_EQ(ui()->edt_ra->text(), cells[4]);
  EXPECT_EQ(ui()->edt_rc->text(), cells[5]);
}

namespace {
// One pile of each kind (a rectangle typed short side first), by class and by
// Kv, under two methods: 16 rows.
const QStringList kSixteenPiles = {"1 4 1",       "1000 1000 0", "500 500 0", "1000 1000 0", "1500 1500 0",
                                   "1200 1200 0", "2.0d 2.0d 0d", "30 30 0",   "1 2 1",       "1 1 1",
                                   "0.45 0.45 0", "C40 C40 5",   "3 4 1"};
}  // namespace

TEST_F(GuizhouFormulaOneWindow, ResultFileAsSaved) {
  setOptions(kSixteenPiles);
  sweep();
  ASSERT_EQ(w->resultModel()->rowCount(), 16);
  click("cbt_YHsave");
  expectFixture(savedLines(QStringLiteral("嵌岩桩优化计算原始结果(依据DBJ52T088-2018)_表格.txt"), false),
                "formula_one_result_file.txt");
  EXPECT_FALSE(find<QPushButton>("cbt_YHsave")->isEnabled());
}

TEST_F(GuizhouFormulaOneWindow, SweepRowChecksAndAbort) {
  const std::pair<std::pair<int, int>, const char*> checks[] = {
      {{1, 1}, "桩径不能为负值"},           {{4, 2}, "矩形短边不能为负值"},
      {{7, 1}, "岩石单轴抗压强度不能为负值"}, {{10, 1}, "岩体完整性指数不能小于0.35"},
  };
  click("cbt_YouHua");
  for (const auto& [cell, message] : checks) {
    const QString old = option(cell.first, cell.second);
    setOption(cell.first, cell.second, cell.first == 10 ? "0.30" : "-1");
    click("cbt_YHcompute");
    EXPECT_EQ(status(), QString::fromUtf8(message));
    EXPECT_EQ(w->resultModel()->rowCount(), 0);
    setOption(cell.first, cell.second, old);
  }
  setOption(10, 2, "1.10");
  setOption(8, 2, "1");  // checked whatever the basis row
  click("cbt_YHcompute");
  EXPECT_EQ(status(), QStringLiteral("岩体完整性指数不能大于1"));
  setOption(10, 2, "0.66");
  // Depth forms do not mix.
  setOption(6, 2, "3000");
  click("cbt_YHcompute");
  EXPECT_EQ(dialogs.shown().size(), 1);
  EXPECT_EQ(w->resultModel()->rowCount(), 0);
  setOption(6, 2, "3.0d");

  // A row's end the calculation refuses ends the sweep before the grids,
  // the pile named: 较破碎 800 mm deep at d 800 (d 1000 is 1 m deep), the
  // depth's input turned red, so its row too. The main layer stays as it was.
  const QString shown = message();
  const QString d = ui()->cbe_dd->currentText();
  setOptions({"1 1 1", "800 1000 200", "500 500 0", "1000 1000 0", "1000 1000 0", "1000 1000 0", "1.0d 1.0d 0d",
              "35 35 0", "1 1 1", "3 3 1", "0.46 0.46 0", "C30 C30 5", "2 2 1"});
  click("cbt_YHcompute");
  EXPECT_EQ(status().toStdString(), "桩身直径 d(mm) 800、嵌岩深度 hr(mm) 1.0d：较破碎岩体上嵌入深度小于1m");
  EXPECT_EQ(w->resultModel()->rowCount(), 0);
  EXPECT_EQ(message(), status());  // said whole on the main layer
  EXPECT_EQ(ui()->cbe_dd->currentText(), d);
  // The rows' ends compute, the pile of both last values overflows: tried
  // before the grids, it refuses the sweep; of the two rows changed, either
  // alone mends it, so none is named: the pile is, and the main layer stays.
  setOptions({"1 1 1", "1000 1e153 0", "500 500 0", "1000 1000 0", "1000 1000 0", "1000 1000 0", "1.0d 1.0d 0d",
              "35 1e6 0", "1 1 1", "1 1 1", "0.46 0.46 0", "C30 C30 5", "2 2 1"});
  click("cbt_YHcompute");
  EXPECT_TRUE(status().endsWith(QStringLiteral("：计算结果超出数值范围，请检查输入数据"))) << status().toStdString();
  EXPECT_EQ(w->resultModel()->rowCount(), 0);
  EXPECT_EQ(option(14, 1), "10000");  // the end step did not run
  EXPECT_EQ(message(), status());  // said whole on the main layer
  EXPECT_EQ(ui()->cbe_dd->currentText(), d);
}

TEST_F(GuizhouFormulaOneWindow, SweepReadsBackWhatItWritesUnderAnyLocale) {
  QLocale::setDefault(QLocale(QLocale::German));
  setOptions({"2 2 1", "1000 1000 0", "333,3 333,3 0", "1000 1000 0", "1000 1000 0", "1000 1000 0",
              "1,5d 1,5d 0d", "27,5 27,5 0", "2 2 1", "1 1 1", "0,5 0,5 0", "C30 C30 5", "2 2 1"});
  sweep();
  ASSERT_EQ(w->resultModel()->rowCount(), 1);
  EXPECT_EQ(w->resultModel()->cellText(0, 3), "333.3");
  EXPECT_EQ(w->resultModel()->cellText(0, 6), "1,5d");
  EXPECT_EQ(w->resultModel()->cellText(0, 9), "0,50");
  const QString ra = w->resultModel()->cellText(0, 4);
  // The main layer holds the last pile; computing it gives the row again.
  click("cbt_YHfanhui");
  ui()->cbe_hr->setCurrentText(ui()->cbe_hr->currentText());
  w->cbt_computeClick();
  EXPECT_EQ(ui()->edt_ra->text(), ra);
}

// Kv typed as 0.6 is printed as typed in the row and the summary, as an index
// with two decimals in 2.2; hr typed as a multiple carries no unit.
TEST_F(GuizhouFormulaOneWindow, BookShowsTheIndexAndDepthAsTyped) {
  setIntegrity(QStringLiteral("0.6"));
  ui()->cbe_hr->setCurrentText("1.5d");
  ui()->popbox_jingdu->setCurrentIndex(4);
  click("cbt_compute");
  const QStringList& text = w->book().textPage();
  EXPECT_TRUE(text.contains(QStringLiteral("      岩石完整性指数:   ") + QString(17, ' ') + QStringLiteral("0.60")));
  EXPECT_TRUE(text.contains(QStringLiteral("      桩身嵌岩深度hr:                    1.5d")));
  const QString row = w->book().tablePage()[5];
  EXPECT_TRUE(row.contains(QStringLiteral("    0.6   "))) << row.toStdString();
  // Hundreds in the row, the full value in 4.5.
  const QString ra = ui()->edt_ra->text();
  EXPECT_TRUE(ra.endsWith("00"));
  EXPECT_TRUE(row.contains(QStringLiteral(" ") + ra + QStringLiteral("   ")));
  EXPECT_FALSE(text.filter(QStringLiteral("单桩竖向承载力特征值Ra:")).first().endsWith(ra + QStringLiteral(".00 kN")));
}

// A depth or strength whose figures no double holds, or a value so small the
// capacity shows 0, names its own field; no valid field turns red.
TEST_F(GuizhouFormulaOneWindow, ValuesBeyondRangeNameTheirField) {
  const struct {
    const char* field;
    const char* text;
    const char16_t* message;
  } cases[] = {
      {"cbe_hr", "1e308d", u"嵌岩深度数据有错"},
      {"edt_frk", "1e308", u"岩石单轴抗压强度值有错"},
      {"edt_frk", "1e-300", u"岩石单轴抗压强度值有错"},
      {"cbe_dd", "1e-300", u"桩身直径数据有错"},
  };
  for (const auto& c : cases) {
    SetUp();
    QWidget* field = find<QWidget>(c.field);
    if (auto* e = qobject_cast<QLineEdit*>(field)) e->setText(c.text);
    if (auto* b = qobject_cast<QComboBox*>(field)) b->setCurrentText(c.text);
    click("cbt_compute");
    EXPECT_EQ(message(), QString::fromUtf16(c.message)) << c.field;
    EXPECT_EQ(w->calculationCount(), 0);
    for (const char* name : {"cbe_dd", "cbe_tyzd", "cbe_hr", "edt_frk"}) {
      const bool named = QLatin1String(name) == QLatin1String(c.field);
      if (named) {
        EXPECT_EQ(colour(find<QWidget>(name)), colours::kRed) << c.field;
      } else {
        EXPECT_NE(colour(find<QWidget>(name)), colours::kRed) << c.field << " " << name;
      }
    }
    for (const QString& r : results()) EXPECT_FALSE(r.contains(QStringLiteral("inf"), Qt::CaseInsensitive));
  }
  // Rows every combination would see refused are named before anything runs,
  // in the first pile: the circle, d 1000, hr 1.0d and frk 35.00 where
  // another row is at fault, the basis 1, 完整, C25, method 1 (1e-300 written
  // with the row's two decimals).
  const std::pair<std::pair<int, const char*>, const char16_t*> rows[] = {
      {{7, "1e-300"}, u"桩身截面类型 圆  桩、桩身直径 d(mm) 1000、嵌岩深度 hr(mm) 1.0d、岩石强度 frk(MPa) 0.00、自动插值依据 岩体完整程度、岩体完整程度 完整、混凝土强度等级 C25、成桩工艺 干 作 业：岩石单轴抗压强度值有错"},
      {{6, "1e308d"}, u"桩身截面类型 圆  桩、桩身直径 d(mm) 1000、嵌岩深度 hr(mm) 1E308d、岩石强度 frk(MPa) 35.00、自动插值依据 岩体完整程度、岩体完整程度 完整、混凝土强度等级 C25、成桩工艺 干 作 业：嵌岩深度数据有错"},
  };
  for (const auto& [cell, status] : rows) {
    SetUp();
    click("cbt_YouHua");
    for (int k = 1; k <= 2; ++k) setOption(cell.first, k, cell.second);
    click("cbt_YHcompute");
    EXPECT_EQ(this->status().toStdString(), QString::fromUtf16(status).toStdString());
    EXPECT_EQ(w->resultModel()->rowCount(), 0);
  }
}
