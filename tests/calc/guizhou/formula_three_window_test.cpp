#include "calc/guizhou/formula_three_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "calc/common/result_model.h"
#include "calc/common/units.h"
#include "calc/guizhou/formula_one_window.h"
#include "calc/guizhou/selector_window.h"
#include "calc/window_test.h"
#include "platform/form_instance.h"
#include "ui_guizhou_formula_three_window.h"
#include "ui_guizhou_selector_window.h"
#include "painted_colour.h"

using namespace korvane;

namespace {

class GuizhouFormulaThreeWindow : public WindowTest<TKRV_FRM_GZZJ3> {
 protected:
  Ui::GuizhouFormulaThreeMainLayer* ui() { return w->ui(); }
  static QColor colour(QWidget* wdg) { return PaintedTextColour(wdg); }
  QColor messageColour() { return PaintedTextColour(find<QLabel>("lb_shuoming")); }
  QStringList results() {
    return {ui()->edt_ddeq->text(), ui()->edt_sjbeq->text(), ui()->edt_kesair->text(), ui()->edt_ra->text(),
            ui()->edt_rc->text()};
  }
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
    QStringList want = QString::fromUtf8(read(QStringLiteral(KORVANE_TEST_DATA "/guizhou/") + QLatin1String(name)))
                           .split(QLatin1Char('\n'));
    if (!want.isEmpty() && want.last().isEmpty()) want.removeLast();
    ASSERT_EQ(got.size(), want.size()) << name;
    EXPECT_TRUE(got.takeLast().startsWith(QStringLiteral("计算时间："))) << name;
    want.removeLast();
    for (qsizetype i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].toStdString(), want[i].toStdString()) << name << " line " << i;
  }
};

}  // namespace

// The defaults are formula one's: ζr 0.7867, Ra 7723, Rc 6739, all green.
TEST_F(GuizhouFormulaThreeWindow, DefaultsAndThePopup) {
  EXPECT_EQ(w->size(), QSize(370, 800));
  EXPECT_FALSE(ui()->cbb_deqcheck->isEnabled());
  click("cbt_JingDu");
  click("cbt_compute");
  EXPECT_EQ(results(), (QStringList{"1000", "1.00", "0.7867", "7723", "6739"}));
  EXPECT_EQ(message(), "较软岩,岩体较完整");
  for (QLineEdit* e : {ui()->edt_ddeq, ui()->edt_sjbeq, ui()->edt_kesair, ui()->edt_ra, ui()->edt_rc}) {
    EXPECT_EQ(colour(e), colours::kGreen);
  }
  EXPECT_FALSE(ui()->popbox_jingdu->isVisible());  // hidden as the calculation starts

  // A multiplier that is not a number is refused by the depth field.
  ui()->cbe_hr->setCurrentText("xd");
  click("cbt_JingDu");
  click("cbt_compute");
  EXPECT_EQ(message(), "嵌岩深度数据有错");
  EXPECT_TRUE(dialogs.shown().isEmpty());
  EXPECT_FALSE(ui()->popbox_jingdu->isVisible());
  ui()->cbe_hr->setCurrentText("-1");
  click("cbt_compute");
  EXPECT_EQ(message(), "嵌岩深度数据有错");
}

// An ellipse of d 1000 and c 500 by each method: A is the code's (green),
// the others are beyond it (red, Rc excepted).
TEST_F(GuizhouFormulaThreeWindow, EquivalentDiametersAndVerdictColours) {
  ui()->cbb_jmlx->setCurrentIndex(1);
  EXPECT_TRUE(ui()->cbb_deqcheck->isEnabled());
  const char* deq[] = {"1279", "1318", "1546", "1063", "1500", "1000", "1546", "1063"};
  for (int m = 0; m < 8; ++m) {
    ui()->cbb_deqcheck->setCurrentIndex(m);
    if (m == 0) continue;  // no change of the item: set below
    EXPECT_EQ(message(), QStringLiteral("超规选项，谨慎抉择，结果仅供研究"));
    EXPECT_EQ(colour(ui()->lb_deqcheck), colours::kRed);
    click("cbt_compute");
    EXPECT_EQ(ui()->edt_ddeq->text(), deq[m]) << m;
    EXPECT_EQ(colour(ui()->edt_ra), colours::kRed);
    EXPECT_EQ(colour(ui()->edt_rc), colours::kGreen);
  }
  ui()->cbb_deqcheck->setCurrentIndex(0);
  EXPECT_EQ(message(), QStringLiteral("规范推荐算法"));
  EXPECT_EQ(messageColour(), colours::kBlack);
  click("cbt_compute");
  EXPECT_EQ(ui()->edt_ddeq->text(), deq[0]);
  EXPECT_EQ(colour(ui()->edt_ddeq), colours::kGreen);
  EXPECT_EQ(colour(ui()->edt_ra), colours::kGreen);
  // Only deq, hr/deq, ζr and Ra depend on the method.
  ui()->cbb_deqcheck->setCurrentIndex(2);
  EXPECT_EQ(ui()->edt_ra->text(), "");
  EXPECT_NE(ui()->edt_rc->text(), "");
}

// A 2000 × 1000 rectangle by method C: deq = 2·2000/√3 = 2309, λ = 2000/2309 =
// 0.87; middle band at 25 MPa: 0.887846 (soft) to 0.701244 (hard) gives ζr
// 0.763444, Qrk = ζr·25·2·10⁶/1000 = 38172.2; Rc = 0.6·14.3·2·10⁶/1000 = 17160.
TEST_F(GuizhouFormulaThreeWindow, BookPagesOfARectangleByMethodC) {
  ui()->cbb_jmlx->setCurrentIndex(2);
  ui()->cbe_dd->setCurrentText("2000");
  ui()->cbe_hr->setCurrentText("2.0b");
  ui()->cbb_deqcheck->setCurrentIndex(2);
  click("cbt_compute");
  EXPECT_EQ(results(), (QStringList{"2309", "0.87", "0.7634", "19086", "17160"}));
  click("cbt_View");
  click("cbt_Save");
  click("cbt_PageBook");
  click("cbt_Save");
  expectFixture(savedLines(QStringLiteral("嵌岩桩计算书(依据DBJ52T088-2018)_文本.txt"), true),
                "formula_three_rectangle_text.txt");
  expectFixture(savedLines(QStringLiteral("嵌岩桩计算书(依据DBJ52T088-2018)_表格.txt"), true),
                "formula_three_rectangle_table.txt");
  const QStringList& table = w->book().tablePage();
  for (int i : {0, 1, 2, 4, 5, 6, 8}) EXPECT_EQ(DisplayWidth(table[i]), 200) << i;
  EXPECT_EQ(w->book().textPage().size(), 62);  // a block of 61 lines and the time
}

// The options of a new window: 192 circles, 1152 ellipses, 1152 rectangles
// and 384 squares.
TEST_F(GuizhouFormulaThreeWindow, DefaultSweepPaintsRowsBeyondTheCodeRed) {
  sweep();
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 2880);
  EXPECT_EQ(status(), QStringLiteral("计算完成，桩数：2880 根"));
  EXPECT_EQ(m->cellText(0, 0), "ZH-0001");
  const char* integrity[] = {"完整", "完整", "完整", "完整", "较完整", "较完整", "较完整", "较完整",
                             "0.56", "0.56", "0.56", "0.56", "0.66", "0.66", "0.66", "0.66"};
  for (int r = 0; r < 16; ++r) {
    EXPECT_EQ(m->cellText(r, 1), QStringLiteral("圆  桩"));
    EXPECT_EQ(m->cellText(r, 2), "1000");
    EXPECT_EQ(m->cellText(r, 3), "-");
    EXPECT_EQ(m->cellText(r, 6), "2.0d");
    EXPECT_EQ(m->cellText(r, 7), "35.00");
    EXPECT_EQ(m->cellText(r, 9), QString::fromUtf8(integrity[r])) << r;
    EXPECT_EQ(m->cellText(r, 8), r < 8 ? "1" : "2");
    EXPECT_EQ(m->cellText(r, 15), r % 4 < 2 ? "C25" : "C30");
    EXPECT_EQ(m->cellText(r, 16), r % 2 == 0 ? "0.80" : "0.60");
    EXPECT_EQ(m->cellText(r, 11), "-");
    EXPECT_EQ(m->cellText(r, 17), QStringLiteral("合规"));
  }
  // The first ellipse by method B (after 64 by method A) is beyond the code and red.
  const int ellipseB = 192 + 64;
  EXPECT_EQ(m->cellText(ellipseB, 1), QStringLiteral("椭圆桩"));
  EXPECT_EQ(m->cellText(ellipseB, 11), QStringLiteral("周长相等"));
  EXPECT_EQ(m->cellText(ellipseB, 17), QStringLiteral("超规"));
  QTableView* results = find<QTableView>("Grid2_Youhuajieguo");
  EXPECT_EQ(PaintedCellTextColour(results, ellipseB, 0), colours::kRed);
  EXPECT_EQ(PaintedCellTextColour(results, 192, 0), colours::kBlack);
  EXPECT_EQ(m->cellText(2879, 0), "ZH-2880");
  EXPECT_EQ(m->cellText(2879, 1), QStringLiteral("方  桩"));
  EXPECT_EQ(m->cellText(2879, 6), "3.0b");

  // Sorted, filtered rows keep their colour; a taken-over row sets the method.
  setOption(15, 1, "0");
  setOption(15, 2, "0");
  setOption(16, 1, "0");
  setOption(16, 2, "0");
  click("cbt_YHsaixuan");
  ResultGridModel* f = w->filteredModel();
  ASSERT_EQ(f->rowCount(), 2880);
  clickHeader("Grid3_Youhuasaixuan", 5);
  EXPECT_EQ(status(), QStringLiteral("Rc升序排列完成"));
  for (int r = 1; r < f->rowCount(); ++r) {
    ASSERT_LE(f->cellText(r - 1, 5).toDouble(), f->cellText(r, 5).toDouble()) << r;
  }
  int row = 0;
  while (f->cellText(row, 17) != QStringLiteral("超规")) ++row;
  EXPECT_EQ(PaintedCellTextColour(find<QTableView>("Grid3_Youhuasaixuan"), row, 3), colours::kRed);
  const QString method = f->cellText(row, 11);
  const QString ra = f->cellText(row, 4);
  w->gridCellDblClick(f, row);
  EXPECT_EQ(ui()->cbb_deqcheck->currentText().mid(2, 2), method.left(2));
  click("cbt_compute");
  EXPECT_EQ(ui()->edt_ra->text(), ra);
  EXPECT_EQ(colour(ui()->edt_ra), colours::kRed);
}

namespace {
// A circle, an ellipse and a square by methods A and D, a rectangle typed
// short side first by A and D, under both bases: 14 rows.
const QStringList kFourteenPiles = {"1 4 1",       "1000 1000 0", "500 500 0",   "1000 1000 0", "1500 1500 0",
                                    "1200 1200 0", "2000 2000 0", "30 30 0",     "1 2 1",       "2 2 1",
                                    "0.45 0.45 0", "C30 C30 5",   "2 2 1",       "1 4 3"};
}  // namespace

TEST_F(GuizhouFormulaThreeWindow, ResultFilesAsSaved) {
  setOptions(kFourteenPiles);
  sweep();
  ASSERT_EQ(w->resultModel()->rowCount(), 14);
  click("cbt_YHsave");
  expectFixture(savedLines(QStringLiteral("嵌岩桩优化计算原始结果(依据DBJ52T088-2018)_表格.txt"), false),
                "formula_three_result_file.txt");
  // The filtered grid's file names its method column 方法.
  setOption(15, 1, "0");
  setOption(15, 2, "0");
  click("cbt_YHsaixuan");
  click("cbt_YHsave");
  const QStringList filtered =
      savedLines(QStringLiteral("嵌岩桩优化计算筛选结果(依据DBJ52T088-2018)_表格.txt"), false);
  ASSERT_GT(filtered.size(), 4);
  EXPECT_TRUE(filtered[0].contains(QStringLiteral(" 嵌岩桩优化计算筛选结果 ")));
  EXPECT_TRUE(filtered[3].contains(QStringLiteral("  方    法  ")));
  for (int i : {0, 1, 2, 4, 5}) EXPECT_EQ(DisplayWidth(filtered[i]), 190) << i;
}

TEST(GuizhouSelector, OpensTheResearchWindowOnce) {
  using platform::FormInstance;
  auto* selector = FormInstance<TKRV_FRM_GZZJ0>::Open();
  ASSERT_NE(selector, nullptr);
  QTest::mouseClick(selector->ui()->cbt_Gongshi3, Qt::LeftButton);
  TKRV_FRM_GZZJ3* calc = FormInstance<TKRV_FRM_GZZJ3>::get();
  ASSERT_NE(calc, nullptr);
  QTest::mouseClick(selector->ui()->cbt_Gongshi3, Qt::LeftButton);
  EXPECT_EQ(FormInstance<TKRV_FRM_GZZJ3>::get(), calc);
  selector->close();
  calc->close();
  EXPECT_EQ(FormInstance<TKRV_FRM_GZZJ3>::get(), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(GuizhouFormulaThreeWindow, SweepLimitsAndGradesBeyondTheList) {
  // A step that would give millions of diameters is refused before any row is built.
  setOption(1, 3, "0.0001");
  sweep();
  EXPECT_TRUE(status().startsWith(QStringLiteral("优化组合数过多"))) << status().toStdString();
  EXPECT_EQ(w->resultModel()->rowCount(), 0);
  // A grade minimum above C60 sweeps C60; squares only, methods A and B.
  setOptions({"4 4 1", "1000 1000 0", "500 500 0", "2000 2000 0", "1000 1000 0", "1000 1000 0", "2.0d 2.0d 0d",
              "35 35 0", "1 1 1", "1 1 1", "0.56 0.56 0", "C65 C70 5", "2 2 1", "1 2 1"});
  click("cbt_YHcompute");
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 2);
  EXPECT_EQ(m->cellText(0, 15), "C60");
  EXPECT_EQ(m->cellText(0, 1), QStringLiteral("方  桩"));
  EXPECT_EQ(m->cellText(0, 2), m->cellText(0, 3));
  EXPECT_EQ(m->cellText(0, 17), QStringLiteral("合规"));
  EXPECT_EQ(m->cellText(1, 17), QStringLiteral("超规"));
  EXPECT_EQ(m->cellText(0, 0), "ZH-1");
}

// A multiple of d whose millimetres no double holds names the depth, never
// the valid diameter (1e308 mm itself is taken at the table's bound).
TEST_F(GuizhouFormulaThreeWindow, ADepthBeyondRangeNamesTheDepth) {
  for (const char* hr : {"1e308d", "5e307d"}) {
    SetUp();
    ui()->cbe_hr->setCurrentText(hr);
    click("cbt_compute");
    EXPECT_EQ(message(), QStringLiteral("嵌岩深度数据有错")) << hr;
    EXPECT_EQ(colour(ui()->cbe_hr), colours::kRed);
    EXPECT_NE(colour(ui()->cbe_dd), colours::kRed);
    EXPECT_EQ(w->calculationCount(), 0);
    for (const QString& r : results()) EXPECT_FALSE(r.contains(QStringLiteral("inf"), Qt::CaseInsensitive));
  }
}

// Text that is no number in the depth (a multiplier's too) or in the
// integrity is refused by that field with its own message, in formula one
// and the research window alike: never a bare conversion dialog naming no
// field. Put right, the same pile computes.
TEST(GuizhouSocketWindows, TextThatIsNoNumberIsRefusedByItsField) {
  struct Case {
    const char* field;
    QString text;
    QString message;  // the defaults' frk of 25 MPa is 较软岩
  };
  const QString depth = QStringLiteral("嵌岩深度数据有错");
  const QString index = QStringLiteral("较软岩,岩体完整性指数有错");
  const Case cases[] = {
      {"cbe_hr", QStringLiteral("xd"), depth},         {"cbe_hr", QStringLiteral("nand"), depth},
      {"cbe_hr", QStringLiteral("１d"), depth},        {"cbe_hr", QStringLiteral("d"), depth},
      {"cbe_yswzcd", QStringLiteral("abc"), index},    {"cbe_yswzcd", QStringLiteral("nan"), index},
      {"cbe_yswzcd", QStringLiteral("１０００"), index},
  };
  const std::pair<const char*, std::function<std::unique_ptr<CalculatorWindow>()>> windows[] = {
      {"GZZJ1", [] { return std::unique_ptr<CalculatorWindow>(std::make_unique<TKRV_FRM_GZZJ1>()); }},
      {"GZZJ3", [] { return std::unique_ptr<CalculatorWindow>(std::make_unique<TKRV_FRM_GZZJ3>()); }},
  };
  for (const auto& [name, open] : windows) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(name) + " " + c.field + " \"" + c.text.toStdString() + "\"");
      platform::ScriptedDialogs dialogs;
      const std::unique_ptr<CalculatorWindow> w = open();
      w->show();
      auto* field = w->findChild<QComboBox*>(QLatin1String(c.field));
      auto* line = w->findChild<QLabel*>(QStringLiteral("lb_shuoming"));
      const QString good = field->currentText();
      field->setCurrentText(c.text);
      QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cbt_compute")), Qt::LeftButton);
      EXPECT_EQ(dialogs.texts(), QStringList());
      EXPECT_EQ(line->text(), c.message);
      EXPECT_EQ(PaintedTextColour(line), colours::kRed);
      EXPECT_EQ(PaintedTextColour(field), colours::kRed);
      for (const char* other : {"cbe_dd", "cbe_hr", "edt_frk", "cbe_yswzcd"}) {
        if (QLatin1String(other) != QLatin1String(c.field)) {
          EXPECT_NE(PaintedTextColour(w->findChild<QWidget*>(QLatin1String(other))), colours::kRed) << other;
        }
      }
      EXPECT_EQ(w->calculationCount(), 0);
      EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("edt_ra"))->text(), QString());
      field->setCurrentText(good);
      QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cbt_compute")), Qt::LeftButton);
      EXPECT_EQ(w->calculationCount(), 1) << line->text().toStdString();
      EXPECT_NE(PaintedTextColour(field), colours::kRed);
    }
  }
}
