/*
 * Drives the calculator window through its controls and checks what the user sees: result fields,
 * message line, colours, precision popup and saved book pages. The fixture supplies the window and
 * helpers to click, find controls and read files, and the class here adds snapshots of the input
 * controls. Steps within a test build on each other, since edits clear results, switches reset
 * fields and successful runs add to the book, so their order matters. The expected numbers are
 * those of the calculation's own tests, rounded as the window shows them.
 */
#include "calc/local_foundation/chongqing2016_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include "calc/window_test.h"
#include "ui_chongqing2016_window.h"
#include "painted_colour.h"

using namespace korvane;

namespace {

// Adds short ways to reach the main layer's controls, and a snapshot of what the mode and section
// switches set.
class Chongqing2016Window : public WindowTest<TKRV_FRM_CQJC1> {
 protected:
  Ui::Chongqing2016MainLayer* ui() { return w->ui(); }
  static QColor colour(QWidget* c) { return PaintedTextColour(c); }
  QColor messageColour() { return PaintedTextColour(find<QLabel>("lb_shuoming")); }
  static QStringList items(QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
  }
  // Everything the two switches set, to compare states.
  QStringList inputState() {
    // Lists are joined into one string each, so a changed choice shows up as well as a changed
    // selection. The Ra text and the compute button are included because a switch must also drop
    // an old result. The typed diameter and strengths are left out, so snapshots do not show a
    // change in them.
    return QStringList{items(ui()->cbb_jmlx).join('|'), ui()->cbb_jmlx->currentText(), items(ui()->cbb_czgy).join('|'),
                       ui()->cbb_czgy->currentText(), ui()->lb_dd->text(), ui()->lb_tyzd->text(),
                       ui()->cbe_tyzd->currentText(), items(ui()->cbe_tyzd).join('|'), ui()->cbe_hr->currentText(),
                       items(ui()->cbe_hr).join('|'), ui()->lb_kesair->text(), ui()->lb_tiaowen->text(),
                       QString::number(ui()->edt_frk->isEnabled()), QString::number(ui()->edt_fuk->isEnabled()),
                       QString::number(ui()->cbe_tyzd->isEnabled()), ui()->edt_ra->text(),
                       QString::number(ui()->cbt_compute->isVisible())};
  }
};

}  // namespace

TEST_F(Chongqing2016Window, CreationStateAndDefaults) {
  EXPECT_EQ(w->windowTitle(), QStringLiteral("嵌岩桩承载力计算 (DBJ50-047-2016)"));
  EXPECT_EQ(w->size(), QSize(363, 693));
  // Looked up directly, as null is the expected answer here.
  EXPECT_EQ(w->findChild<QPushButton*>(QStringLiteral("cbt_YouHua")), nullptr);
  EXPECT_TRUE(ui()->rdb_frk->isChecked());
  EXPECT_EQ(items(ui()->cbb_jmlx), QStringList{QStringLiteral("圆桩")});
  EXPECT_EQ(ui()->cbb_czgy->currentText(), QStringLiteral("泥浆护壁成桩"));
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "0");
  EXPECT_FALSE(ui()->cbe_tyzd->isEnabled());
  EXPECT_FALSE(ui()->edt_fuk->isEnabled());
  // The value is already there while the field is disabled, so switching to fuk can calculate
  // without any typing.
  EXPECT_EQ(ui()->edt_fuk->text(), "24");
  EXPECT_EQ(ui()->lb_tiaowen->text(), QStringLiteral("单桩竖向承载力计算依据: 公式 8.7.8-4、5、6"));
  EXPECT_EQ(find<QSlider>("tcb_meoFontSize")->value(), 14);
  EXPECT_TRUE(find<QLabel>("img_Logo")->isVisible());
  EXPECT_FALSE(find<QPushButton>("cbt_sanchu")->isEnabled());

  click("cbt_compute");
  // The coefficient 0.856667 is shown with four decimals, and Ra 8410.31 and Rc 7861.84 kN as
  // whole numbers.
  EXPECT_EQ(ui()->edt_kesair->text(), "0.8567");
  EXPECT_EQ(ui()->edt_ra->text(), "8410");
  EXPECT_EQ(ui()->edt_rc->text(), "7862");
  // A successful run by frk writes the rock's class on the message line, in black; errors there
  // are red.
  EXPECT_EQ(message(), QStringLiteral("较软岩"));
  EXPECT_EQ(messageColour(), colours::kBlack);
  EXPECT_EQ(w->calculationCount(), 1);
  EXPECT_EQ(w->unsavedPages(), 3);
  EXPECT_TRUE(ui()->cbt_View->isVisible());
  EXPECT_TRUE(find<QPushButton>("cbt_sanchu")->isEnabled());
  // Five header lines, one row, three footer lines and the time make 10. The text page is the
  // entry's 52 lines and the time.
  EXPECT_EQ(w->book().tablePage().size(), 10);
  EXPECT_EQ(w->book().textPage().size(), 53);
}

TEST_F(Chongqing2016Window, ModeAndSectionAreOneState) {
  // Results must be on screen first, or the empty Rc checked after the switch would prove nothing.
  click("cbt_compute");
  ui()->rdb_fuk->setChecked(true);
  const QStringList fuk = inputState();
  EXPECT_EQ(items(ui()->cbb_jmlx).size(), 3);
  EXPECT_EQ(items(ui()->cbb_czgy), QStringList{QStringLiteral("干作业成孔且清底干净")});
  EXPECT_EQ(ui()->lb_kesair->text(), QStringLiteral("考虑嵌固力影响后承载力系数"));
  EXPECT_EQ(ui()->lb_tiaowen->text(), QStringLiteral("单桩竖向承载力计算依据: 公式 8.7.8-4、5"));
  EXPECT_TRUE(ui()->edt_fuk->isEnabled());
  EXPECT_FALSE(ui()->edt_frk->isEnabled());
  EXPECT_TRUE(ui()->edt_rc->text().isEmpty());
  EXPECT_TRUE(ui()->cbt_compute->isVisible());
  // Either radio handler, in either order, gives the same state.
  w->rdb_frkChange();
  EXPECT_EQ(inputState(), fuk);
  w->rdb_fukChange();
  EXPECT_EQ(inputState(), fuk);

  // The rectangle relabels both sizes, gives the second one its own default and list, and changes
  // the depth's letter to b.
  ui()->cbb_jmlx->setCurrentIndex(2);
  EXPECT_EQ(ui()->lb_dd->text(), QStringLiteral("矩形长边尺寸      a (mm)"));
  EXPECT_EQ(ui()->lb_tyzd->text(), QStringLiteral("矩形短边尺寸      b (mm)"));
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "1000");
  EXPECT_EQ(items(ui()->cbe_tyzd).size(), 11);
  EXPECT_EQ(ui()->cbe_hr->currentText(), "1.0b");
  EXPECT_EQ(items(ui()->cbe_hr).last(), "3000");
  EXPECT_TRUE(ui()->cbe_tyzd->isEnabled());
  ui()->cbb_jmlx->setCurrentIndex(1);
  EXPECT_EQ(ui()->lb_dd->text(), QStringLiteral("桩  身   直   径      d (mm)"));
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "500");
  EXPECT_EQ(items(ui()->cbe_tyzd).first(), "100");
  EXPECT_EQ(ui()->cbe_hr->currentText(), "1.0d");
  const QStringList ellipse = inputState();
  w->rdb_fukChange();  // a radio handler without a change puts back the circle
  EXPECT_EQ(ui()->cbb_jmlx->currentIndex(), 0);
  ui()->cbb_jmlx->setCurrentIndex(1);
  EXPECT_EQ(inputState(), ellipse);

  // Leaving fuk from the rectangle gives the switch the most to undo: labels, second size, depth
  // letter and section list all have to return to the circle's.
  ui()->cbb_jmlx->setCurrentIndex(2);
  ui()->rdb_frk->setChecked(true);
  EXPECT_EQ(items(ui()->cbb_jmlx), QStringList{QStringLiteral("圆桩")});
  EXPECT_EQ(ui()->lb_dd->text(), QStringLiteral("桩  身   直   径      d (mm)"));
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "0");
  EXPECT_FALSE(ui()->cbe_tyzd->isEnabled());
  EXPECT_EQ(ui()->cbe_hr->currentText(), "1.0d");
  EXPECT_EQ(ui()->cbb_czgy->currentText(), QStringLiteral("泥浆护壁成桩"));
  EXPECT_EQ(ui()->lb_tiaowen->text(), QStringLiteral("单桩竖向承载力计算依据: 公式 8.7.8-6"));
  EXPECT_EQ(ui()->lb_kesair->text(), QStringLiteral("嵌岩段侧阻和端阻综合系数 ζr"));
}

TEST_F(Chongqing2016Window, ChangeHandlersCheckTheirFields) {
  click("cbt_compute");
  // The concrete grade enters Rc alone, so Ra stays and just Rc is emptied, with the compute
  // button back for a new run.
  ui()->cbb_hnt->setCurrentIndex(2);
  EXPECT_EQ(ui()->edt_ra->text(), "8410");
  EXPECT_TRUE(ui()->edt_rc->text().isEmpty());
  EXPECT_TRUE(ui()->cbt_compute->isVisible());
  for (const char* bad : {"0", "-100", "abc"}) {
    // The change handler runs as the text is set, with no click: zero, a negative number and plain
    // text are each refused at once.
    ui()->cbe_dd->setCurrentText(bad);
    EXPECT_EQ(message(), QStringLiteral("桩身直径数据有错")) << bad;
    EXPECT_EQ(colour(ui()->cbe_dd), colours::kRed);
  }
  ui()->cbe_dd->setCurrentText("1200");
  EXPECT_TRUE(message().isEmpty());
  EXPECT_EQ(colour(ui()->cbe_dd), colours::kBlack);
  ui()->rdb_fuk->setChecked(true);
  ui()->cbb_jmlx->setCurrentIndex(2);
  ui()->cbe_tyzd->setCurrentText("-1");  // b reported with the straight length's message
  EXPECT_EQ(message(), QStringLiteral("椭圆直段长度数据有错"));
  // On change a zero fuk raises no error and even clears the earlier message; the calculation is
  // what refuses it, as FukSectionsGiveTheWorkedResults shows.
  ui()->edt_fuk->setText("0");
  EXPECT_TRUE(message().isEmpty());
  ui()->edt_fuk->setText("x");
  EXPECT_EQ(message(), QStringLiteral("桩端地基极限承载力值有错"));
  ui()->cbe_hr->setCurrentText("abc");  // unchecked
  // The previous message stays, because editing the depth neither reports nor clears anything. A
  // bad depth is found when calculating, as with -1d in the next test.
  EXPECT_EQ(message(), QStringLiteral("桩端地基极限承载力值有错"));
}

TEST_F(Chongqing2016Window, FailedRunsWriteNoNoticeAndLeaveThePopupOpen) {
  // Opened before the failing run, to show that a failure leaves it open while a success, in the
  // test after this one, closes it.
  click("cbt_JingDu");
  ui()->edt_frk->setText("0");
  click("cbt_compute");
  EXPECT_EQ(message(), QStringLiteral("岩石单轴抗压强度值有错"));
  EXPECT_EQ(messageColour(), colours::kRed);
  EXPECT_EQ(colour(ui()->edt_frk), colours::kRed);
  // The message line takes the logo's place.
  EXPECT_FALSE(find<QLabel>("img_Logo")->isVisible());
  EXPECT_TRUE(status().isEmpty());
  EXPECT_EQ(w->calculationCount(), 0);
  EXPECT_TRUE(ui()->popbox_jingdu->isVisible());
  // The strength is still 0, so the message moving to the depth shows that the depth is checked
  // first.
  ui()->cbe_hr->setCurrentText("-1d");
  click("cbt_compute");
  EXPECT_EQ(message(), QStringLiteral("嵌岩深度数据有错"));
  EXPECT_EQ(colour(ui()->cbe_hr), colours::kRed);
  EXPECT_EQ(colour(ui()->cbe_dd), colours::kBlack);
}

TEST_F(Chongqing2016Window, PopupAppendsAndBookSavesUnderItsNames) {
  click("cbt_compute");
  click("cbt_JingDu");
  // Choosing a precision calculates again at once, without the compute button, and adds a second
  // entry. Ra, 8410.31 kN, now reads 8400.
  ui()->popbox_jingdu->setCurrentIndex(4);
  EXPECT_EQ(ui()->edt_ra->text(), "8400");
  EXPECT_EQ(w->calculationCount(), 2);
  EXPECT_FALSE(ui()->popbox_jingdu->isVisible());
  EXPECT_TRUE(w->book().tablePage()[6].startsWith(QStringLiteral("   ZH2 ")));
  click("cbt_View");
  click("cbt_Save");
  EXPECT_FALSE(read(docs() + QStringLiteral("/嵌岩桩计算书(依据DBJ50-047-2016)_文本.txt")).isEmpty());
  // The book opens on the text page; this button turns to the table, and each page is saved to its
  // own file.
  click("cbt_PageBook");
  click("cbt_Save");
  EXPECT_FALSE(read(docs() + QStringLiteral("/嵌岩桩计算书(依据DBJ50-047-2016)_表格.txt")).isEmpty());
  EXPECT_EQ(w->unsavedPages(), 0);
  // Takes one calculation out, and both pages return to the sizes they have after a single run.
  click("cbt_sanchu");
  EXPECT_EQ(w->calculationCount(), 1);
  EXPECT_EQ(w->book().tablePage().size(), 10);
  EXPECT_EQ(w->book().textPage().size(), 53);
}

TEST_F(Chongqing2016Window, FukSectionsGiveTheWorkedResults) {
  ui()->rdb_fuk->setChecked(true);
  click("cbt_compute");
  EXPECT_EQ(ui()->edt_kesair->text(), "1.3260");
  EXPECT_EQ(ui()->edt_ra->text(), "8332");
  // By fuk there is no rock class to write, so a successful run leaves the line empty.
  EXPECT_TRUE(message().isEmpty());
  EXPECT_EQ(w->book().textPage().size(), 55);  // three more formula lines, one fewer rock line, the time

  ui()->cbb_jmlx->setCurrentIndex(1);  // c 500
  click("cbt_compute");
  EXPECT_EQ(ui()->edt_kesair->text(), "1.3062");
  EXPECT_EQ(ui()->edt_ra->text(), "13432");
  EXPECT_EQ(ui()->edt_rc->text(), "16543");
  // c/d becomes 2.001, just over the limit, and the second size is the field marked red.
  ui()->cbe_tyzd->setCurrentText("2001");
  click("cbt_compute");
  EXPECT_EQ(message(), QStringLiteral("超出范围，限制条件0.2≤c/d≤2.0"));
  EXPECT_EQ(colour(ui()->cbe_tyzd), colours::kRed);

  // Changing the section resets the second size, so the refused 2001 does not carry over.
  ui()->cbb_jmlx->setCurrentIndex(2);  // a 1000, b 1000
  click("cbt_compute");
  EXPECT_EQ(ui()->edt_kesair->text(), "1.3200");
  EXPECT_EQ(ui()->edt_ra->text(), "10560");
  EXPECT_EQ(ui()->edt_rc->text(), "12870");
  EXPECT_EQ(colour(ui()->edt_ra), colours::kGreen);

  // The sides go in order and stay so, also when a later check fails.
  ui()->cbe_tyzd->setCurrentText("2000");
  // This makes the run fail after the sides have been exchanged, and the exchanged values must
  // still be in the fields.
  ui()->edt_fuk->setText("0");
  click("cbt_compute");
  EXPECT_EQ(ui()->cbe_dd->currentText(), "2000");
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "1000");
  EXPECT_EQ(message(), QStringLiteral("桩端地基极限承载力值有错"));
  ui()->edt_fuk->setText("24");
  click("cbt_compute");
  // Four runs have succeeded by now: circle, ellipse, square and this rectangle. Failed runs add
  // no row, so the fourth is at index 5 + 3 = 8.
  const QString row = w->book().tablePage()[8];
  EXPECT_TRUE(row.contains(QStringLiteral(" 矩形桩 "))) << row.toStdString();
  EXPECT_TRUE(row.contains(QStringLiteral("  2000      1000  "))) << row.toStdString();
  ui()->cbe_dd->setCurrentText("2500");  // b/a 0.4
  click("cbt_compute");
  EXPECT_EQ(message(), QStringLiteral("超出范围，限制条件0.5≤b/a≤1.0"));
}

// A square beyond the β table: capped at hr/b 5, shown only in the book.
TEST_F(Chongqing2016Window, CappedSquareBookPagesAreSavedByteForByte) {
  ui()->rdb_fuk->setChecked(true);
  ui()->cbb_jmlx->setCurrentIndex(2);
  ui()->cbe_hr->setCurrentText("6.0b");
  click("cbt_compute");
  // At the cap β is 1.5, so the coefficient is 1.2·1.5 = 1.8 and Ra = 10⁶·1.8·24/1000/3 = 14400
  // kN. The fields stay green, with no sign of the cap.
  EXPECT_EQ(ui()->edt_kesair->text(), "1.8000");
  EXPECT_EQ(ui()->edt_ra->text(), "14400");
  EXPECT_EQ(colour(ui()->edt_ra), colours::kGreen);
  EXPECT_EQ(colour(ui()->edt_kesair), colours::kGreen);

  // Saved pages must begin with a UTF-8 byte order mark and end their lines in CR LF; a bare LF
  // would leave two lines joined and fail the comparison.
  auto page = [](const QString& path) {
    const QByteArray bytes = read(path);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    return QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
  };
  auto fixtureLines = [](const char* name) {
    QStringList lines =
        QString::fromUtf8(read(QStringLiteral(KORVANE_TEST_DATA "/local_foundation/") + QLatin1String(name)))
            .split(QLatin1Char('\n'));
    // The fixture ends with a newline, which leaves an empty last piece after the split.
    lines.removeLast();
    return lines;
  };
  auto expectPage = [](QStringList got, QStringList want) {
    // Returns from this lambda alone on a mismatch, so the other page is still compared.
    ASSERT_EQ(got.size(), want.size());
    // The time differs on every run, so just its label is checked, and the fixture's last line is
    // dropped to match. The saved page must end with this line, without a line break after it.
    EXPECT_TRUE(got.takeLast().startsWith(QStringLiteral("计算时间：")));
    want.removeLast();
    EXPECT_EQ(got, want);
  };
  click("cbt_View");
  click("cbt_Save");
  expectPage(page(docs() + QStringLiteral("/嵌岩桩计算书(依据DBJ50-047-2016)_文本.txt")),
             fixtureLines("chongqing2016_square_capped_text.txt"));
  click("cbt_PageBook");
  click("cbt_Save");
  expectPage(page(docs() + QStringLiteral("/嵌岩桩计算书(依据DBJ50-047-2016)_表格.txt")),
             fixtureLines("chongqing2016_square_capped_table.txt"));
}
