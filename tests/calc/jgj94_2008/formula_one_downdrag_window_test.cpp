#include "calc/jgj94_2008/formula_one_downdrag_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "calc/chongqing2014/formula_two_window.h"
#include "calc/chongqing2024/socketed_pile_window.h"
#include "calc/common/downdrag_screen.h"
#include "calc/window_test.h"
#include "calc/common/result_model.h"
#include "platform/dialogs.h"
#include "ui_downdrag_screen.h"
#include "ui_formula_one_downdrag_window.h"
#include "ui_side_resistance_screen.h"
#include "painted_colour.h"

using namespace korvane;

namespace {

class FormulaOneDowndragWindow : public WindowTest<TKRV_FRM_GBZJ1_1> {
 protected:
  static QColor colour(QWidget* wd) { return PaintedTextColour(wd); }
  void tickBoth() {
    QTest::mouseClick(w->ui()->ckb_fumozhuli, Qt::LeftButton);
    QTest::mouseClick(w->ui()->ckb_zhengmozhuli, Qt::LeftButton);
  }
  // Layer `row` of the down-drag grid, columns 2-5.
  void setDragLayer(int row, const QStringList& cells) {
    auto* g = w->downdragScreen()->ui()->Grid1_Fumozhulijisuan;
    for (int c = 0; c < 4; ++c) g->item(row, c + 2)->setText(cells[c]);
  }
  QStringList results() {
    auto* u = w->ui();
    return {u->edt_kesair->text(), u->edt_ra->text(), u->edt_Qgn->text(), u->edt_Rajin->text(),
            u->edt_RajinPercent->text(), u->edt_rc->text()};
  }
};

}  // namespace

TEST_F(FormulaOneDowndragWindow, UntickedTablesGiveFormulaOne) {
  EXPECT_EQ(w->size(), QSize(331, 793));
  EXPECT_FALSE(w->ui()->cbt_fumozhuli->isEnabled());
  click("cbt_compute");
  EXPECT_EQ(results(), (QStringList{"0.8567", "8410", "0", "8410", "100%", "7862"}));
  EXPECT_EQ(message(), QStringLiteral("较软岩"));
  w->ui()->popbox_jingdu->show();
  w->ui()->popbox_jingdu->setCurrentIndex(0);
  EXPECT_EQ(w->ui()->edt_RajinPercent->text(), "100.00%");
  EXPECT_EQ(w->calculationCount(), 2);
}

// The notes under the reference tables keep their line breaks and fit.
TEST_F(FormulaOneDowndragWindow, LayerScreenNotesShowEveryLine) {
  ExpectEveryLineShown(w->sideScreen()->ui()->lb_Zmzlzsm, 7);
  ExpectEveryLineShown(w->downdragScreen()->findChild<QLabel*>("lb_fmzlxssm"), 3);
}

TEST_F(FormulaOneDowndragWindow, BothTablesEnterTheCalculationAndTheBook) {
  tickBoth();
  EXPECT_TRUE(w->ui()->cbt_fumozhuli->isEnabled());
  // Screen data changed without the screen's own 计算 is recomputed anyway.
  click("cbt_fumozhuli");
  EXPECT_TRUE(w->downdragScreen()->isVisible());
  EXPECT_FALSE(w->ui()->gpb_srcs->isVisible());
  click("cbt_Fmzlfanhui");
  EXPECT_TRUE(w->ui()->gpb_srcs->isVisible());
  click("cbt_compute");
  // Qsk = π·1·10·40 = 1256.64, Ra = (16820.61 + 1256.64)/2 = 9038.62,
  // Qgn = 604.23, Ra' = 8434.40, 93.32 %.
  EXPECT_EQ(results(), (QStringList{"0.8567", "9039", "604", "8434", "93%", "7862"}));
  EXPECT_EQ(w->downdragScreen()->ui()->lb_FQgn->text(), "Qgn=604.23kN");
  EXPECT_EQ(w->sideScreen()->ui()->lb_Qsk->text(), "Qsk=1256.64kN");
  EXPECT_EQ(w->downdragScreen()->ui()->Grid1_Fumozhulijisuan->item(0, 28)->text(), QStringLiteral("梯形+矩形"));
  EXPECT_FALSE(w->downdragScreen()->ui()->cbt_FmzlComputer->isEnabled());

  // The book pages are the fixtures' but for the time lines.
  auto lines = [](const QByteArray& bytes) {
    QStringList l = QString::fromUtf8(bytes).split('\n');
    l.removeAll(QString());
    return l;
  };
  QStringList table = lines(fixtureBytes("formula_one_downdrag_book_table.txt"));
  QStringList text = lines(fixtureBytes("formula_one_downdrag_book_text.txt"));
  EXPECT_EQ(w->book().tablePage().mid(0, table.size() - 1), table.mid(0, table.size() - 1));
  EXPECT_EQ(w->book().textPage().mid(0, text.size() - 1), text.mid(0, text.size() - 1));

  // Leaving a screen empties what depends on it.
  click("cbt_zhengmozhuli");
  click("cbt_Zmzlfanhui");
  EXPECT_EQ(results(), (QStringList{"0.8567", "", "604", "", "", "7862"}));
  EXPECT_TRUE(w->ui()->cbt_compute->isVisible());
}

TEST_F(FormulaOneDowndragWindow, BadLayersStopTheCalculationNamingTheLayer) {
  tickBoth();
  auto* count = w->downdragScreen()->ui()->cbb_Tuchengshu;
  count->setCurrentIndex(1);
  EXPECT_EQ(w->downdragScreen()->ui()->Grid1_Fumozhulijisuan->item(1, 0)->text(), "2");
  struct Case { QStringList second; const char16_t* message; };
  const Case cases[] = {
      {{"-10.000", "18", "0.3", "40"}, u"负摩阻力：第2层层底标高高于上一层底标高"},
      {{"-20", "", "0.3", "40"}, u"负摩阻力：第2层土重度数据有错"},
      {{"-20", "18", "abc", "40"}, u"负摩阻力：第2层土负摩阻力系数数据有错"},
  };
  for (const Case& c : cases) {
    setDragLayer(1, c.second);
    click("cbt_compute");
    EXPECT_EQ(message(), QString::fromUtf16(c.message));
    EXPECT_EQ(colour(find<QLabel>("lb_shuoming")), colours::kRed);
    EXPECT_EQ(status(), kRunAbortedNotice);
    EXPECT_EQ(results(), (QStringList{"", "", "", "", "", ""}));
    EXPECT_EQ(w->calculationCount(), 0);
    auto* screenMessage = w->downdragScreen()->ui()->lb_FMZxinxi;
    EXPECT_EQ(QStringLiteral("负摩阻力：") + screenMessage->text(), QString::fromUtf16(c.message));
    EXPECT_EQ(colour(screenMessage), colours::kRed);
    EXPECT_TRUE(w->downdragScreen()->ui()->lb_FQgn->text().isEmpty());
  }
  setDragLayer(1, {"-20", "18", "0.3", "40"});
  w->sideScreen()->ui()->Grid1_Zhengmozhulijisuan->item(0, 2)->setText("-40");
  click("cbt_compute");
  EXPECT_EQ(message(), QStringLiteral("土侧阻力：第1层土侧阻力错"));
  w->sideScreen()->ui()->Grid1_Zhengmozhulijisuan->item(0, 2)->setText("40");
  click("cbt_compute");
  EXPECT_EQ(w->calculationCount(), 1);
  // Shrinking the count keeps the hidden row's cells for later.
  count->setCurrentIndex(0);
  count->setCurrentIndex(1);
  EXPECT_EQ(w->downdragScreen()->ui()->Grid1_Fumozhulijisuan->item(1, 2)->text(), "-20");
}

TEST_F(FormulaOneDowndragWindow, DowndragAboveRaIsFuchsiaAndCutTowardZero) {
  QTest::mouseClick(w->ui()->ckb_fumozhuli, Qt::LeftButton);
  // Hard rock beyond the table: both hints, the down-drag one wins.
  w->ui()->cbe_hr->setCurrentText("9.0d");
  w->downdragScreen()->ui()->cbe_Junbuhezai->setCurrentText("10000");
  setDragLayer(0, {"-10.000", "17", "0.3", "2000"});
  click("cbt_JingDu");
  w->ui()->popbox_jingdu->setCurrentIndex(3);
  // σ' ≥ 10000 everywhere: qsin capped at 2000 along 9.1 m, Qgn = π·9.1·2000 = 57176.99.
  EXPECT_EQ(w->ui()->edt_Qgn->text(), "57170");
  EXPECT_EQ(message(), QStringLiteral("下拉荷载太大，引发Ra‘<0异常"));
  EXPECT_EQ(colour(find<QLabel>("lb_shuoming")), colours::kFuchsia);
  EXPECT_EQ(colour(w->ui()->edt_Rajin), colours::kFuchsia);
  EXPECT_EQ(colour(w->ui()->edt_ra), colours::kFuchsia);
  EXPECT_TRUE(w->ui()->edt_Rajin->text().startsWith('-'));
  EXPECT_TRUE(w->ui()->edt_Rajin->text().endsWith('0'));
  EXPECT_TRUE(w->book().textPage().contains(QStringLiteral("      净承载力  净承载力  桩混凝土  桩身强度 ")));
}

TEST_F(FormulaOneDowndragWindow, DefaultSweepCarriesTheSwitchesAndTheLayers) {
  click("cbt_YouHua");
  click("cbt_YHcompute");
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 162);
  EXPECT_TRUE(w->ui()->ckb_fumozhuli->isChecked());
  EXPECT_FALSE(w->ui()->ckb_zhengmozhuli->isChecked());
  EXPECT_EQ(column(m, 15), QStringList(162, "1"));
  EXPECT_EQ(column(m, 16), QStringList(162, "0"));
  // d 1000: Qgn 604 (μ·9.1·21.135); d 2000 doubles it: 1208.45.
  EXPECT_EQ(m->cellText(0, 11), "604");
  EXPECT_EQ(m->cellText(161, 11), "1208");
  EXPECT_EQ(m->cellText(0, 12), QString::number(m->cellText(0, 2).toInt() - 604));
  EXPECT_TRUE(m->cellText(0, 13).endsWith('%'));
  EXPECT_EQ(w->ui()->edt_Qgn->text(), "1208");  // the last combination on the main layer
  QList<double> raNet;
  for (const QString& t : column(m, 12)) raNet << t.toDouble();
  EXPECT_EQ(option(9, 1).toDouble(), *std::min_element(raNet.begin(), raNet.end()));

  clickHeader("Grid2_Youhuajieguo", 13);
  EXPECT_EQ(status(), QStringLiteral("Ra'/Ra升序排列完成"));
  QList<double> ratios;
  for (const QString& t : column(m, 13)) ratios << t.chopped(1).toDouble();
  EXPECT_TRUE(std::is_sorted(ratios.begin(), ratios.end()));
  EXPECT_EQ(m->headerData(13, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Ra'/Ra▲"));
  clickHeader("Grid2_Youhuajieguo", 12);
  EXPECT_EQ(status(), QStringLiteral("Ra'升序排列完成"));
  EXPECT_EQ(w->sortState(4), 0);
  clickHeader("Grid2_Youhuajieguo", 11);
  EXPECT_EQ(status(), QStringLiteral("仅支持d、Ra、Rc、Ra'、Ra'/Ra排序"));

  // Filter by Ra' alone.
  for (int r : {8, 10}) {
    setOption(r, 1, "0");
    setOption(r, 2, "0");
  }
  setOption(9, 1, "8000");
  setOption(9, 2, "9000");
  click("cbt_YHsaixuan");
  ResultGridModel* f = w->filteredModel();
  ASSERT_GT(f->rowCount(), 0);
  for (const QString& t : column(f, 12)) EXPECT_TRUE(t.toDouble() >= 8000 && t.toDouble() <= 9000) << t.toStdString();

  // Take-over brings the row's switches back.
  w->ui()->ckb_fumozhuli->setChecked(false);
  w->gridCellDblClick(f, 0);
  EXPECT_TRUE(w->ui()->ckb_fumozhuli->isChecked());
  EXPECT_EQ(w->ui()->cbe_dd->currentText(), f->cellText(0, 1));
  EXPECT_TRUE(w->ui()->edt_ra->text().isEmpty());
  EXPECT_EQ(w->optimisationMode(), 0);
}

TEST_F(FormulaOneDowndragWindow, SwitchRowsAndExpand) {
  setOption(5, 1, "0");
  setOption(6, 1, "2");
  for (int c = 1; c <= 3; ++c) setOption(0, c, c == 3 ? "0" : "1000");
  click("cbt_YouHua");
  click("cbt_YHcompute");
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 54);
  EXPECT_FALSE(w->ui()->ckb_fumozhuli->isChecked());
  EXPECT_TRUE(w->ui()->ckb_zhengmozhuli->isChecked());
  EXPECT_EQ(column(m, 11), QStringList(54, "0"));
  EXPECT_EQ(column(m, 16), QStringList(54, "1"));
  EXPECT_EQ(m->cellText(0, 12), m->cellText(0, 2));

  auto* g2 = find<QTableView>("Grid2_Youhuajieguo");
  auto* g3 = find<QTableView>("Grid3_Youhuasaixuan");
  EXPECT_FALSE(g3->isColumnHidden(14));
  EXPECT_TRUE(g2->isColumnHidden(14));
  click("cbt_zhangkai");
  for (int c = 4; c <= 14; ++c) EXPECT_FALSE(g2->isColumnHidden(c) || g3->isColumnHidden(c)) << c;
  click("cbt_zhangkai");
  for (int c : {11, 12, 13}) EXPECT_FALSE(g2->isColumnHidden(c)) << c;
  for (int c = 4; c <= 14; ++c) EXPECT_TRUE(g3->isColumnHidden(c)) << c;
  EXPECT_TRUE(g2->isColumnHidden(15) && g2->isColumnHidden(16));

  setOption(5, 1, "x");
  click("cbt_YHcompute");
  EXPECT_TRUE(dialogs.shown().last().text.contains("x"));
}

TEST_F(FormulaOneDowndragWindow, ResultFileAppendixComesFromTheSweep) {
  const char* rows[5][3] = {{"1000", "1000", "0"}, {"1.0d", "1.0d", "0d"}, {"25", "25", "0"}, {"C30", "C30", "5"}, {"2", "2", "1"}};
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 3; ++c) setOption(r, c + 1, rows[r][c]);
  }
  setOption(6, 1, "1");
  click("cbt_YouHua");
  click("cbt_YHcompute");
  ASSERT_EQ(w->resultModel()->rowCount(), 1);
  // Changing a screen after the sweep does not change the file's appendix.
  w->downdragScreen()->ui()->edt_Dimianbiaogao->setText("-1.000");
  click("cbt_YHsave");
  const QString file = docs() + QStringLiteral("/嵌岩桩优化计算原始结果(依据JGJ94-2008)_表格.txt");
  QStringList saved = QString::fromUtf8(read(file)).split(QStringLiteral("\r\n"));
  QStringList expected = QString::fromUtf8(fixtureBytes("formula_one_downdrag_result_file.txt")).split(QStringLiteral("\r\n"));
  ASSERT_EQ(saved.size(), expected.size());
  EXPECT_TRUE(saved[9].startsWith(QStringLiteral("计算时间：")));
  saved[9] = expected[9];
  EXPECT_EQ(saved, expected);
  EXPECT_FALSE(find<QPushButton>("cbt_YHsave")->isEnabled());

  // A layer the table refuses ends the sweep like any refused input, before
  // the grids are touched: the status says why, the main layer stays.
  const int kept = w->resultModel()->rowCount();
  w->downdragScreen()->ui()->edt_Dimianbiaogao->setText("-20");
  setOption(0, 3, "1");  // a completed sweep waits for an edit
  const QString shown = message();
  click("cbt_YHcompute");
  EXPECT_EQ(status(), QStringLiteral("负摩阻力：第1层层底标高高于上一层底标高"));
  EXPECT_EQ(w->resultModel()->rowCount(), kept);
  EXPECT_EQ(message(), status());  // said whole on the main layer
}

// Every input of the down-drag screen typed huge, tiny, "-0", as letters or
// empty, in every window that has the screen: the screen's 计算 either refuses
// naming the input (its field or its cell red) with no Qgn, gives the general
// message for a value beyond a double (nothing red), or computes; its grid
// never shows a number that is not finite. The main 计算 then names the
// down-drag input, never cbe_dd, and books nothing.
TEST(DowndragScreenInputs, EveryInputIsNamedOrComputedFinite) {
  struct Window {
    const char* name;
    std::function<std::unique_ptr<CalculatorWindow>()> open;
    std::function<DowndragScreen*(CalculatorWindow*)> screen;
  };
  auto screenOf = [](auto* typed) {
    return [typed](CalculatorWindow* w) { return static_cast<decltype(typed)>(w)->downdragScreen(); };
  };
  const Window windows[] = {
      {"GBZJ1_1", [] { return std::unique_ptr<CalculatorWindow>(new TKRV_FRM_GBZJ1_1); },
       screenOf(static_cast<TKRV_FRM_GBZJ1_1*>(nullptr))},
      {"CQZB1", [] { return std::unique_ptr<CalculatorWindow>(new TKRV_FRM_CQZB1); },
       screenOf(static_cast<TKRV_FRM_CQZB1*>(nullptr))},
      {"CQZB2", [] { return std::unique_ptr<CalculatorWindow>(new TKRV_FRM_CQZB2); },
       screenOf(static_cast<TKRV_FRM_CQZB2*>(nullptr))},
      {"CQZJ2", [] { return std::unique_ptr<CalculatorWindow>(new TKRV_FRM_CQZJ2); },
       screenOf(static_cast<TKRV_FRM_CQZJ2*>(nullptr))},
  };
  const QString beyond = QStringLiteral("计算结果超出数值范围，请检查输入数据");
  // Inputs 0-2: p, Eg, Ep; 3-6: the first layer's Ei, γi, ξni, qsik.
  // By value: 1e308, 1e-300, -0, "abc", "" (empty: computed).
  const QStringList values = {"1e308", "1e-300", "-0", "abc", ""};
  // The screen's message; a value beyond a double names no input there.
  const QStringList expected[7] = {
      {beyond, "", "", "地面大面积荷载数据有错", "地面大面积荷载数据有错"},
      {beyond, "", "", "地面标高数据有错", "地面标高数据有错"},
      {"", "", "", "桩顶标高数据有错", "桩顶标高数据有错"},
      {"第1层层底标高高于上一层底标高", "第1层层底标高高于上一层底标高", "第1层层底标高高于上一层底标高",
       "第1层层底标高数据有错", "第1层层底标高数据有错"},
      {beyond, "", "", "第1层土重度数据有错", "第1层土重度数据有错"},
      {beyond, "", "", "第1层土负摩阻力系数数据有错", "第1层土负摩阻力系数数据有错"},
      {"", "", "", "第1层土侧阻力数据有错", "第1层土侧阻力数据有错"},
  };
  // The main 计算 names the one input changed since the window opened: the
  // field's own message, or the cell by its layer and column header.
  const QString named1e308[7] = {"地面大面积荷载数据有错", "地面标高数据有错", "", "",
                                 "第1层γi(kN/m3)数据超出计算范围", "第1层ξni数据超出计算范围", ""};
  for (const Window& win : windows) {
    SCOPED_TRACE(win.name);
    platform::ScriptedDialogs dialogs;
    const std::unique_ptr<CalculatorWindow> w = win.open();
    w->show();
    w->findChild<QCheckBox*>(QStringLiteral("ckb_fumozhuli"))->setChecked(true);
    DowndragScreen* screen = win.screen(w.get());
    auto* s = screen->ui();
    auto* grid = s->Grid1_Fumozhulijisuan;
    QWidget* fields[] = {s->cbe_Junbuhezai, s->edt_Dimianbiaogao, s->edt_Zhuangdingbiaogao};
    auto text = [&](int input) {
      if (input >= 3) return grid->item(0, input - 1)->text();
      if (auto* c = qobject_cast<QComboBox*>(fields[input])) return c->currentText();
      return qobject_cast<QLineEdit*>(fields[input])->text();
    };
    auto setText = [&](int input, const QString& t) {
      if (input >= 3) return grid->item(0, input - 1)->setText(t);
      if (auto* c = qobject_cast<QComboBox*>(fields[input])) return c->setEditText(t);
      qobject_cast<QLineEdit*>(fields[input])->setText(t);
    };
    auto* dd = w->findChild<QComboBox*>(QStringLiteral("cbe_dd"));
    auto* message = w->findChild<QLabel*>(QStringLiteral("lb_shuoming"));
    for (int input = 0; input < 7; ++input) {
      const QString kept = text(input);
      for (int v = 0; v < values.size(); ++v) {
        SCOPED_TRACE(std::to_string(input) + " " + values[v].toStdString());
        setText(input, values[v]);
        screen->cbt_FmzlComputerClick();
        const QString& refusal = expected[input][v];
        EXPECT_EQ(s->lb_FMZxinxi->text(), refusal);
        EXPECT_EQ(s->lb_FQgn->text().isEmpty(), !refusal.isEmpty()) << s->lb_FQgn->text().toStdString();
        for (int c = 0; c < grid->columnCount(); ++c) {
          const QString cell = grid->item(0, c)->text();
          EXPECT_FALSE(cell.contains(QLatin1String("inf"), Qt::CaseInsensitive) ||
                       cell.contains(QLatin1String("nan"), Qt::CaseInsensitive) ||
                       cell.startsWith(QLatin1String("-0.00")))
              << c << " " << cell.toStdString();
        }
        if (refusal.isEmpty()) continue;
        EXPECT_EQ(PaintedTextColour(s->lb_FMZxinxi), colours::kRed);
        if (refusal == beyond) {
          // Painted, and black: nothing painted would pass a "not red" check.
          if (input < 3) {
            auto* c = qobject_cast<QComboBox*>(fields[input]);
            EXPECT_EQ(PaintedTextColour(c ? static_cast<QWidget*>(c->lineEdit()) : fields[input]), colours::kBlack);
          } else {
            EXPECT_EQ(PaintedCellTextColour(grid, 0, input - 1), colours::kBlack);
          }
        } else if (input < 3) {
          auto* c = qobject_cast<QComboBox*>(fields[input]);
          QWidget* shown = c ? static_cast<QWidget*>(c->lineEdit()) : fields[input];
          // An empty field paints no text to read: its palette is what will paint the next one.
          if (values[v].isEmpty()) {
            EXPECT_EQ(shown->palette().color(QPalette::Text), colours::kRed);
          } else {
            EXPECT_EQ(PaintedTextColour(shown), colours::kRed);
          }
        } else if (values[v].isEmpty()) {
          EXPECT_EQ(grid->item(0, input - 1)->foreground().color(), colours::kRed);  // as a field's palette
        } else {
          EXPECT_EQ(PaintedCellTextColour(grid, 0, input - 1), colours::kRed);
        }
        EXPECT_TRUE(grid->item(0, kDragSoilMean)->text().isEmpty());
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cbt_compute")), Qt::LeftButton);
        const QString mainRefusal = refusal == beyond ? named1e308[input] : refusal;
        EXPECT_TRUE(message->text().endsWith(mainRefusal)) << message->text().toStdString();
        EXPECT_EQ(PaintedTextColour(dd), colours::kBlack);
        EXPECT_EQ(w->calculationCount(), 0);
      }
      setText(input, kept);
    }
    // γi·Δzi with both factors 1e200: either put back alone mends it, so no
    // input is to blame and neither cell turns red. Each alone is finite (a
    // Qgn that large may still be refused as larger than Ra).
    const QString keptBottom = text(3);
    const QString keptWeight = text(4);
    setText(3, "-1e200");
    setText(4, "1e200");
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cbt_compute")), Qt::LeftButton);
    EXPECT_TRUE(message->text().endsWith(beyond)) << message->text().toStdString();
    EXPECT_EQ(PaintedCellTextColour(grid, 0, kDragBottom), colours::kBlack);
    EXPECT_EQ(PaintedCellTextColour(grid, 0, kDragWeight), colours::kBlack);
    EXPECT_EQ(w->calculationCount(), 0);
    for (int alone : {3, 4}) {
      setText(3, alone == 3 ? QStringLiteral("-1e200") : keptBottom);
      setText(4, alone == 4 ? QStringLiteral("1e200") : keptWeight);
      QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cbt_compute")), Qt::LeftButton);
      EXPECT_FALSE(message->text().endsWith(beyond)) << alone << " " << message->text().toStdString();
    }
    setText(3, keptBottom);
    setText(4, keptWeight);
  }
}
