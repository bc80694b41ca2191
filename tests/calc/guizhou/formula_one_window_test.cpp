#include "calc/guizhou/formula_one_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>

#include "calc/common/result_model.h"
#include "calc/common/units.h"
#include "calc/guizhou/selector_window.h"
#include "calc/window_test.h"
#include "platform/dialogs.h"
#include "platform/form_instance.h"
#include "ui_guizhou_formula_one_window.h"
#include "ui_guizhou_selector_window.h"

using namespace korvane;

namespace {

class GuizhouFormulaOneWindow : public WindowTest<TKRV_FRM_GZZJ1> {
 protected:
  void TearDown() override { QLocale::setDefault(QLocale::c()); }
  Ui::GuizhouFormulaOneMainLayer* ui() { return w->ui(); }
  static QColor colour(QWidget* wdg) { return wdg->palette().color(QPalette::Text); }
  QColor messageColour() { return find<QLabel>("lb_shuoming")->palette().color(QPalette::WindowText); }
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
    if (qEnvironmentVariableIsSet("DUMP_FIXTURES")) {
      QFile f(QStringLiteral("/tmp/i16/") + QLatin1String(name));
      if (f.open(QIODevice::WriteOnly)) f.write((got.join('\n') + '\n').toUtf8());
    }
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

  // An integrity that is neither a class nor a number: the conversion error.
  ui()->cbe_dd->setCurrentText("1000");
  ui()->cbe_hr->setCurrentText("1.0d");
  ui()->edt_frk->setText("25");
  setIntegrity(QStringLiteral("破碎"));
  click("cbt_compute");
  ASSERT_EQ(dialogs.shown().size(), 1);
  EXPECT_TRUE(dialogs.texts().first().contains(QStringLiteral("破碎")));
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
