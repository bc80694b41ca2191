#include "calc/chongqing2014/formula_two_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "calc/chongqing2014/selector_window.h"
#include "calc/common/number_text.h"
#include "calc/common/units.h"
#include "calc/window_test.h"
#include "platform/form_instance.h"
#include "platform/guard.h"
#include "ui_chongqing2014_formula_two_window.h"
#include "ui_chongqing2014_selector_window.h"
#include "ui_downdrag_screen.h"
#include "ui_side_resistance_screen.h"
#include "painted_colour.h"

using namespace korvane;

namespace {

class Cq2014FormulaTwo : public WindowTest<TKRV_FRM_CQZJ2> {
 protected:
  Ui::Cq2014FormulaTwoMainLayer* ui() { return w->ui(); }
  QColor colour(QWidget* wd) { return PaintedTextColour(wd); }
  QColor messageColour() { return PaintedTextColour(find<QLabel>("lb_shuoming")); }
  void setPrecision(int index) {
    click("cbt_JingDu");
    ui()->popbox_jingdu->setCurrentIndex(index);
  }
  static QByteArray fixtureFile(const char* name) {
    return read(QStringLiteral(KORVANE_TEST_DATA "/chongqing2014/") + QLatin1String(name));
  }
  // The compute handler as the sweep and the precision popup run it.
  void compute() { platform::Guarded([this] { w->cbt_computeClick(); }); }
  void ellipseOfTheExample() {
    ui()->cbb_jmlx->setCurrentIndex(1);
    ui()->cbe_tyzd->setCurrentText("500");
    ui()->cbe_hr->setCurrentText("2.0d");
  }
};

const QColor kOrangeRed{0xFFFF4500u};

}  // namespace

TEST_F(Cq2014FormulaTwo, NoLayersGiveFormulaOneAndTheLimitsAsRaAndRc) {
  click("cbt_compute");
  EXPECT_EQ(ui()->edt_kesair->text(), "0.8567");
  EXPECT_EQ(ui()->edt_ra->text(), "8410");
  EXPECT_EQ(ui()->edt_rc->text(), "7862");
  EXPECT_EQ(ui()->edt_Qgn->text(), "0");
  EXPECT_EQ(ui()->edt_Nkxianzhi->text(), "8410");
  EXPECT_EQ(ui()->edt_Nxianzhi->text(), "7862");
  EXPECT_EQ(colour(ui()->edt_Nkxianzhi), kOrangeRed);
  EXPECT_EQ(colour(ui()->edt_Nxianzhi), kOrangeRed);
  // The rock class does not outlast the judgement of the limits.
  EXPECT_TRUE(message().isEmpty());
  EXPECT_EQ(w->calculationCount(), 1);
  EXPECT_EQ(w->book().tablePage().size(), 10);
  EXPECT_EQ(DisplayWidth(w->book().tablePage()[5]), 250);
}

// Formula two's worked example: d 1000, c 500, 2.0d, frk 25, no layers.
TEST_F(Cq2014FormulaTwo, EllipseOfTheWorkedExample) {
  ellipseOfTheExample();
  click("cbt_compute");
  EXPECT_EQ(ui()->edt_kesair->text(), "1.4124");
  EXPECT_EQ(ui()->edt_ra->text(), "15129");
  EXPECT_EQ(ui()->edt_rc->text(), "16543");
  EXPECT_EQ(ui()->edt_Nkxianzhi->text(), "15129");
  EXPECT_EQ(ui()->edt_Nxianzhi->text(), "16543");
}

TEST_F(Cq2014FormulaTwo, DefaultLayersGiveTheirTotals) {
  ui()->ckb_zhengmozhuli->setChecked(true);
  EXPECT_TRUE(ui()->cbt_zhengmozhuli->isEnabled());
  ui()->ckb_fumozhuli->setChecked(true);
  setPrecision(0);
  // Qsk = π · 1.0 · 10 · 40 = 1256.64 kN as the grid shows it raises Ra by
  // half of it: 9038.63, the worked example of the circular pile.
  EXPECT_EQ(w->sideScreen()->ui()->lb_Qsk->text(), "Qsk=1256.64kN");
  EXPECT_EQ(ui()->edt_ra->text(), "9038.63");
  EXPECT_EQ(w->downdragScreen()->ui()->lb_FQgn->text(), "Qgn=604.23kN");
  EXPECT_EQ(ui()->edt_Qgn->text(), "604.23");
  // [Nk] = min(Ra, 1.5Ra − Qgn) = Ra; [N] = Rc − 1.2 Qgn = π/4·1000²·0.7·14.3/1000 − 1.2·604.23
  // = 7861.84 − 725.08.
  EXPECT_EQ(ui()->edt_Nkxianzhi->text(), "9038.63");
  EXPECT_EQ(ui()->edt_Nxianzhi->text(), "7136.76");
  // The book prints the Qsk and the Ra that were computed from it.
  const QString page = w->book().textPage().join(QLatin1Char('\n'));
  EXPECT_TRUE(page.contains(QStringLiteral("1256.64"))) << page.toStdString();
  EXPECT_TRUE(page.contains(QStringLiteral("9038.63"))) << page.toStdString();

  // The ellipse's perimeter reaches the tables: u = π·1.0 + 2·0.5 m.
  ellipseOfTheExample();
  click("cbt_compute");
  EXPECT_EQ(w->sideScreen()->ui()->lb_Qsk->text(), "Qsk=1656.64kN");
}

// A tiny rock strength leaves the soil's share: Ra = Qsk/2 = π·1.0·10·40/2 = 628.32
// is computed; a tiny diameter leaves no Rc and is named, never the valid frk.
TEST_F(Cq2014FormulaTwo, TinyValuesWithTheSoilOn) {
  ui()->ckb_zhengmozhuli->setChecked(true);
  setPrecision(0);
  ui()->edt_frk->setText("1e-300");
  click("cbt_compute");
  EXPECT_EQ(ui()->edt_ra->text(), "628.32");
  EXPECT_EQ(w->calculationCount(), 2);

  ui()->edt_frk->setText("25");
  ui()->cbe_dd->setCurrentText("1e-300");
  click("cbt_compute");
  EXPECT_EQ(message(), QStringLiteral("桩身直径数据有错"));
  EXPECT_EQ(colour(ui()->cbe_dd), QColor(Qt::red));
  EXPECT_NE(colour(ui()->edt_frk), QColor(Qt::red));
  EXPECT_TRUE(ui()->edt_ra->text().isEmpty());
  EXPECT_EQ(w->calculationCount(), 2);
}

TEST_F(Cq2014FormulaTwo, LimitStatesColoursAndMessages) {
  ui()->ckb_fumozhuli->setChecked(true);
  ui()->cbe_dd->setCurrentText("300");
  ui()->edt_frk->setText("1");
  setPrecision(0);
  // Ra is tiny against the down-drag load: [Nk] < 0 while [N] holds.
  EXPECT_EQ(message(), QStringLiteral("下拉荷载太大，引发[Nk]<0异常"));
  EXPECT_EQ(messageColour(), colours::kRed);
  EXPECT_TRUE(ui()->edt_Nkxianzhi->text().startsWith('-'));
  EXPECT_EQ(colour(ui()->edt_Nkxianzhi), colours::kRed);
  EXPECT_EQ(colour(ui()->edt_Nxianzhi), kOrangeRed);
  EXPECT_EQ(w->calculationCount(), 1);  // a judgement, not a failure
  EXPECT_TRUE(w->book().textPage().join('\n').contains(QStringLiteral("[Nk]异常")));

  // A large surface load on a strong soil makes [N] negative too: both red.
  w->downdragScreen()->ui()->cbe_Junbuhezai->setCurrentText("2000");
  w->downdragScreen()->ui()->Grid1_Fumozhulijisuan->item(0, 5)->setText("5000");
  compute();
  EXPECT_EQ(message(), QStringLiteral("下拉荷载太大，引发竖向荷载限值异常"));
  EXPECT_TRUE(ui()->edt_Nxianzhi->text().startsWith('-'));
  EXPECT_EQ(colour(ui()->edt_Nxianzhi), colours::kRed);

  // A strong pile with the same load: only [N] below 0.
  ui()->cbe_dd->setCurrentText("1000");
  ui()->edt_frk->setText("60");
  compute();
  EXPECT_FALSE(ui()->edt_Nkxianzhi->text().startsWith('-'));
  EXPECT_EQ(message(), QStringLiteral("下拉荷载太大，引发[N]<0异常"));
  EXPECT_EQ(colour(ui()->edt_Nkxianzhi), kOrangeRed);
  EXPECT_EQ(colour(ui()->edt_Nxianzhi), colours::kRed);
}

TEST_F(Cq2014FormulaTwo, ChangeHandlersEmptyWhatDependsOnThem) {
  ui()->ckb_fumozhuli->setChecked(true);
  click("cbt_compute");
  ui()->cbb_hnt->setCurrentIndex(3);  // Rc and [N] only
  EXPECT_FALSE(ui()->edt_ra->text().isEmpty());
  EXPECT_FALSE(ui()->edt_Nkxianzhi->text().isEmpty());
  EXPECT_TRUE(ui()->edt_rc->text().isEmpty());
  EXPECT_TRUE(ui()->edt_Nxianzhi->text().isEmpty());
  click("cbt_compute");
  ui()->cbe_hr->setCurrentText("2.0d");  // ζ, Ra and [Nk]
  EXPECT_TRUE(ui()->edt_Nkxianzhi->text().isEmpty());
  EXPECT_FALSE(ui()->edt_Qgn->text().isEmpty());
  EXPECT_FALSE(ui()->edt_Nxianzhi->text().isEmpty());
  click("cbt_compute");
  ui()->cbe_dd->setCurrentText("1200");  // everything, and the tables' labels
  for (QLineEdit* e : {ui()->edt_kesair, ui()->edt_ra, ui()->edt_rc, ui()->edt_Qgn, ui()->edt_Nkxianzhi, ui()->edt_Nxianzhi}) {
    EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
  }
  EXPECT_TRUE(w->downdragScreen()->ui()->lb_FQgn->text().isEmpty());
  EXPECT_TRUE(w->downdragScreen()->ui()->cbt_FmzlComputer->isEnabled());
  // A section switch makes another perimeter: the tables' labels go, whichever section.
  click("cbt_compute");
  ASSERT_FALSE(w->downdragScreen()->ui()->lb_FQgn->text().isEmpty());
  ui()->cbb_jmlx->setCurrentIndex(2);
  EXPECT_TRUE(w->downdragScreen()->ui()->lb_FQgn->text().isEmpty());
  EXPECT_TRUE(w->downdragScreen()->ui()->cbt_FmzlComputer->isEnabled());
  ui()->cbb_jmlx->setCurrentIndex(0);
  EXPECT_TRUE(w->downdragScreen()->ui()->lb_FQgn->text().isEmpty());
}

TEST_F(Cq2014FormulaTwo, BadLayerStopsTheCalculationNamingIt) {
  ui()->ckb_zhengmozhuli->setChecked(true);
  w->sideScreen()->ui()->Grid1_Zhengmozhulijisuan->item(0, 1)->setText("-2");
  click("cbt_compute");
  EXPECT_TRUE(message().startsWith(QStringLiteral("土侧阻力：")));
  EXPECT_EQ(status(), kRunAbortedNotice);
  EXPECT_TRUE(ui()->edt_ra->text().isEmpty());
  EXPECT_EQ(w->calculationCount(), 0);
}

TEST_F(Cq2014FormulaTwo, DefaultSweepGivesThreeHundredSixtyPilesWithTheDowndrag) {
  sweep();
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 360);
  EXPECT_EQ(m->cellText(0, 0), "ZH-001");
  EXPECT_EQ(m->cellText(359, 0), "ZH-360");
  EXPECT_TRUE(ui()->ckb_fumozhuli->isChecked());
  EXPECT_FALSE(ui()->ckb_zhengmozhuli->isChecked());
  EXPECT_EQ(m->cellText(0, 18), "1");
  EXPECT_EQ(m->cellText(0, 19), "0");
  // The last pile: a square of 2000, 3.0b, fuk 40, C30, dry-drilled.
  EXPECT_EQ(m->cellText(359, 1), QStringLiteral("方  桩"));
  EXPECT_EQ(m->cellText(359, 2), "2000");
  EXPECT_EQ(m->cellText(359, 6), "3.0b");
  EXPECT_EQ(m->cellText(359, 8), "40.00");
  EXPECT_EQ(m->cellText(359, 11), "C30");
  // The first pile as the main layer computes it.
  w->gridCellDblClick(m, 0);
  EXPECT_TRUE(ui()->ckb_fumozhuli->isChecked());
  EXPECT_TRUE(ui()->edt_Qgn->text().isEmpty());
  click("cbt_compute");
  for (int c : {4, 5, 12, 13, 15}) {
    const QLineEdit* e = c == 4 ? ui()->edt_ra : c == 5 ? ui()->edt_rc : c == 12 ? ui()->edt_Qgn : c == 13 ? ui()->edt_Nkxianzhi : ui()->edt_Nxianzhi;
    EXPECT_EQ(e->text(), m->cellText(0, c)) << c;
  }
  EXPECT_EQ(m->cellText(0, 14),
            FormatFixed(ui()->edt_Nkxianzhi->text().toDouble() / ui()->edt_ra->text().toDouble() * 100, 10, 0) + "%");
}

TEST_F(Cq2014FormulaTwo, ZeroFilterBoundsLetNegativeLimitsThrough) {
  // Small, weak piles under the default down-drag load: every [Nk] below 0.
  setOptions({"1 1 1", "300 300 0", "500 500 0", "2000 2000 0", "1500 1500 0", "1000 1000 0", "1.0d 1.0d 1.0d",
              "1 1 1", "1 2 1", "24 24 0", "C30 C30 5", "1 3 1"});
  sweep();
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 6);
  for (int r = 0; r < m->rowCount(); ++r) EXPECT_TRUE(m->cellText(r, 13).startsWith('-'));
  for (int row = 15; row <= 18; ++row) {
    setOption(row, 1, "0");
    setOption(row, 2, "0");
  }
  click("cbt_YHsaixuan");
  EXPECT_EQ(w->filteredModel()->rowCount(), 6);
  clickHeader("Grid3_Youhuasaixuan", 14);
  EXPECT_EQ(status(), QStringLiteral("[Nk]/Ra升序排列完成"));
  clickHeader("Grid3_Youhuasaixuan", 0);
  EXPECT_EQ(status(), QStringLiteral("仅支持d、Ra、Rc、[Nk]、[N]及比率排序"));
}

TEST(Cq2014Selector, OpensFormulaTwoOnce) {
  auto* selector = platform::FormInstance<TKRV_FRM_CQZJ0>::Open();
  ASSERT_NE(selector, nullptr);
  QTest::mouseClick(selector->ui()->cbt_Gongshi2, Qt::LeftButton);
  TKRV_FRM_CQZJ2* two = platform::FormInstance<TKRV_FRM_CQZJ2>::get();
  ASSERT_NE(two, nullptr);
  QTest::mouseClick(selector->ui()->cbt_Gongshi2, Qt::LeftButton);
  EXPECT_EQ(platform::FormInstance<TKRV_FRM_CQZJ2>::get(), two);
  two->close();
  selector->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {
// A page without its time line, which is the clock's.
QStringList withoutTime(QStringList page) {
  if (!page.isEmpty() && page.last().startsWith(QStringLiteral("计算时间："))) page.removeLast();
  return page;
}
QStringList fixtureLines(const QByteArray& bytes) {
  QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}
}  // namespace

// The worked ellipse with both layer tables as the window starts them. Qgn is
// taken as its grid shows it: [N] = Rc − 1.2·Qgn = 1285398.16·0.9·14.3/1000 −
// 1.2·796.56 = 16543.07 − 955.87 = 15587.20.
TEST_F(Cq2014FormulaTwo, EllipseBookWithBothLayerTables) {
  ellipseOfTheExample();
  ui()->ckb_zhengmozhuli->setChecked(true);
  ui()->ckb_fumozhuli->setChecked(true);
  setPrecision(0);
  const QStringList table = withoutTime(w->book().tablePage());
  const QStringList text = withoutTime(w->book().textPage());
  EXPECT_EQ(table, fixtureLines(fixtureFile("formula_two_ellipse_table.txt")));
  EXPECT_EQ(text, fixtureLines(fixtureFile("formula_two_ellipse_text.txt")));
  EXPECT_EQ(w->book().tablePage().last(), w->book().textPage().last());
}

TEST_F(Cq2014FormulaTwo, ResultFileWithTheLayerAppendix) {
  setOptions({"1 4 1", "1000 1000 0", "500 500 0", "2000 2000 0", "1500 1500 0", "1000 1000 0", "2.0d 2.0d 1.0d",
              "1 2 1", "35 35 0", "24 24 0", "C30 C30 5", "2 2 1"});
  setOption(12, 1, "1");
  setOption(13, 1, "1");
  sweep();
  ASSERT_EQ(w->resultModel()->rowCount(), 8);
  click("cbt_YHsave");
  QByteArray bytes = read(docs() + QStringLiteral("/嵌岩桩优化计算原始结果(依据DBJ50-200-2014)_表格.txt"));
  // The time line is the clock's; everything else is fixed.
  const QByteArray timeMark = QStringLiteral("计算时间：").toUtf8();
  const qsizetype at = bytes.indexOf(timeMark);
  ASSERT_GT(at, 0);
  const qsizetype end = bytes.indexOf("\r\n", at);
  bytes.remove(at + timeMark.size(), end - at - timeMark.size());
  EXPECT_EQ(bytes, fixtureFile("formula_two_result_file.txt"));
}

TEST_F(Cq2014FormulaTwo, LayerScreensOpenFromTheirBoxesAndComeBack) {
  EXPECT_FALSE(ui()->cbt_fumozhuli->isEnabled());
  ui()->ckb_fumozhuli->setChecked(true);
  click("cbt_fumozhuli");
  EXPECT_TRUE(w->downdragScreen()->isVisible());
  EXPECT_FALSE(find<QWidget>("MainFormLayer")->isVisible());
  QTest::mouseClick(w->downdragScreen()->backButton(), Qt::LeftButton);
  EXPECT_TRUE(find<QWidget>("MainFormLayer")->isVisible());
  ui()->ckb_zhengmozhuli->setChecked(true);
  click("cbt_zhengmozhuli");
  EXPECT_TRUE(w->sideScreen()->isVisible());
  QTest::mouseClick(w->sideScreen()->backButton(), Qt::LeftButton);
  EXPECT_TRUE(ui()->cbt_compute->isVisible());
  // Saving the book goes to the code's own file names.
  click("cbt_compute");
  click("cbt_View");
  click("cbt_Save");
  EXPECT_FALSE(read(docs() + QStringLiteral("/嵌岩桩计算书(依据DBJ50-200-2014)_文本.txt")).isEmpty());
  EXPECT_EQ(w->unsavedPages(), 2);
}

// Both layer screens stand at this window's 363-wide places, not at the
// narrower form's they share with the building code's window: the same
// button row, groups as wide, the message line below the buttons.
TEST_F(Cq2014FormulaTwo, LayerScreensShareTheWindowsPlaces) {
  QWidget* side = w->sideScreen();
  QWidget* drag = w->downdragScreen();
  auto place = [](QWidget* screen, const char* name) { return screen->findChild<QWidget*>(name)->geometry(); };
  EXPECT_EQ(place(side, "cbt_Zmzlfanhui"), place(drag, "cbt_Fmzlfanhui"));
  EXPECT_EQ(place(side, "cbt_ZmzlComputer"), place(drag, "cbt_FmzlComputer"));
  EXPECT_EQ(place(side, "lb_ZMZxinxi"), place(drag, "lb_FMZxinxi"));
  EXPECT_EQ(place(side, "lb_ZMZLbiaoti"), place(drag, "lb_FMZLbiaoti"));
  EXPECT_EQ(place(side, "gpb_Ztccs").width(), place(drag, "gpb_tccs").width());
  EXPECT_EQ(place(side, "gpb_Zcksj").width(), place(drag, "gpb_cksj").width());
  EXPECT_EQ(place(side, "Grid1_Zhengmozhulijisuan"), QRect(8, 70, 330, 246));
}

// The take-over writes a rectangle as its row shows it (longer side first),
// and a filter bound that is no number is named by its row.
TEST_F(Cq2014FormulaTwo, TakeOverOfAnExchangedRectangleAndFilterBoundNames) {
  setOptions({"3 3 1", "1000 1000 0", "500 500 0", "1800 1800 0", "2000 2000 0", "1000 1000 0", "2.0d 2.0d 1.0d",
              "1 1 1", "35 35 0", "35 35 0", "C30 C30 5", "1 1 1"});
  sweep();
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 1) << status().toStdString();
  EXPECT_EQ(m->cellText(0, 2), "2000");
  EXPECT_EQ(m->cellText(0, 3), "1800");

  setOption(15, 2, "abc");
  dialogs.clear();
  click("cbt_YHsaixuan");
  ASSERT_EQ(dialogs.shown().size(), 1);
  EXPECT_EQ(dialogs.shown().first().text, QStringLiteral("筛选 Ra(kN)：“abc”不是有效的数值"));

  w->gridCellDblClick(m, 0);
  EXPECT_EQ(ui()->cbe_dd->currentText(), "2000");
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "1800");
}

// A layer table the sweep cannot use is refused before the grids are touched,
// named as 计算 names it; the main layer's switches stay as they were.
TEST_F(Cq2014FormulaTwo, SweepRefusesABadLayerTableBeforeTheGrids) {
  sweep();
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 360);
  setOption(13, 1, "1");
  w->sideScreen()->ui()->Grid1_Zhengmozhulijisuan->item(0, 1)->setText("-2");
  click("cbt_YHcompute");
  EXPECT_TRUE(status().startsWith(QStringLiteral("土侧阻力："))) << status().toStdString();
  EXPECT_EQ(m->rowCount(), 360);
  EXPECT_FALSE(ui()->ckb_zhengmozhuli->isChecked());
}

// A value of a layer screen beyond a double, after a good run with both
// screens on: the one input typed is named under its screen's name, as every
// other refusal of that screen is, and nothing is booked.
TEST_F(Cq2014FormulaTwo, AnInputOfALayerScreenIsNamedUnderItsScreen) {
  ui()->ckb_fumozhuli->setChecked(true);
  ui()->ckb_zhengmozhuli->setChecked(true);
  click("cbt_compute");
  ASSERT_EQ(w->calculationCount(), 1) << message().toStdString();
  auto* drag = w->downdragScreen()->ui();
  auto* side = w->sideScreen()->ui();
  struct Typed {
    QString typed;  // the text put in
    std::function<QString()> text;
    std::function<void(const QString&)> set;
    QString message;
  };
  auto cell = [](QTableWidget* grid, int column) {
    return std::pair{std::function<QString()>([grid, column] { return grid->item(0, column)->text(); }),
                     std::function<void(const QString&)>([grid, column](const QString& t) { grid->item(0, column)->setText(t); })};
  };
  auto box = [](QComboBox* b) {
    return std::pair{std::function<QString()>([b] { return b->currentText(); }),
                     std::function<void(const QString&)>([b](const QString& t) { b->setCurrentText(t); })};
  };
  auto edit = [](QLineEdit* e) {
    return std::pair{std::function<QString()>([e] { return e->text(); }),
                     std::function<void(const QString&)>([e](const QString& t) { e->setText(t); })};
  };
  const auto load = box(drag->cbe_Junbuhezai);
  const auto ground = edit(drag->edt_Dimianbiaogao);
  const auto weight = cell(drag->Grid1_Fumozhulijisuan, kDragWeight);
  const auto qsik = cell(side->Grid1_Zhengmozhulijisuan, kSideQsik);
  const Typed cases[] = {
      {"1e308", load.first, load.second, QStringLiteral("负摩阻力：地面大面积荷载数据有错")},
      {"1e308", ground.first, ground.second, QStringLiteral("负摩阻力：地面标高数据有错")},
      // A cell: its layer and column after the prefix.
      {"1e308", weight.first, weight.second, QStringLiteral("负摩阻力：第1层")},
      {"1e308", qsik.first, qsik.second, QStringLiteral("土侧阻力：第1层")},
      // A refusal of the screen's own, for comparison: the same prefix.
      {"abc", load.first, load.second, QStringLiteral("负摩阻力：地面大面积荷载数据有错")},
  };
  for (const Typed& c : cases) {
    SCOPED_TRACE(c.message.toStdString() + " with " + c.typed.toStdString());
    const QString good = c.text();
    c.set(c.typed);
    compute();
    if (c.message.endsWith(QStringLiteral("层"))) {
      EXPECT_TRUE(message().startsWith(c.message)) << message().toStdString();
      EXPECT_TRUE(message().endsWith(QStringLiteral("数据超出计算范围"))) << message().toStdString();
    } else {
      EXPECT_EQ(message(), c.message);
    }
    EXPECT_EQ(w->calculationCount(), 1);
    c.set(good);
  }
}
