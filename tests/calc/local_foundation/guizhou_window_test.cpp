/*
 * Drives the Guizhou socketed-pile window through its own widgets and checks what the user would
 * then see: figures, messages, colours, visible buttons, the calculation book and the files saved
 * from it. The fixture's helpers read painted text colours and turn both saved pages and stored
 * fixtures into line lists that can be compared. A test sets inputs, runs the calculation, then
 * looks at the result fields and at the book, which gathers the calculations and is saved page by
 * page. Inputs a test leaves alone keep the window's defaults, diameter 1000, depth 1.0d and
 * strength 25.
 */
#include "calc/local_foundation/guizhou_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QRegularExpression>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "calc/window_test.h"
#include "platform/dialogs.h"
#include "platform/text_files.h"
#include "ui_guizhou_window.h"
#include "painted_colour.h"

using namespace korvane;

namespace {

class GuizhouWindow : public WindowTest<TKRV_FRM_GZJC1> {
 protected:
  Ui::GuizhouMainLayer* ui() { return w->ui(); }
  static QColor colour(QWidget* c) { return PaintedTextColour(c); }
  QColor messageColour() { return PaintedTextColour(find<QLabel>("lb_shuoming")); }
  static QStringList localFixture(const char* name) {
    QStringList lines = QString::fromUtf8(read(QStringLiteral(KORVANE_TEST_DATA "/local_foundation/") +
                                               QLatin1String(name)))
                            .split(QLatin1Char('\n'));
    // A newline at the fixture's end leaves an empty last item after the split; kept, it would
    // upset the line count and stand where the time line is expected.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
  }
  // A saved page's lines: UTF-8 with BOM, CRLF between lines.
  static QStringList savedLines(const QString& path) {
    const QByteArray bytes = read(path);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << path.toStdString();
    // The three BOM bytes are dropped before decoding. A bare LF would not split here, so wrong
    // line ends fail the comparison.
    return QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
  }
  // Compares all but the time line, which is now; the time line must be there.
  static void expectPage(QStringList got, QStringList want) {
    // A size mismatch ends this helper but not the calling test. Both lists are taken by value, so
    // cutting their last lines leaves the caller's lists alone.
    ASSERT_EQ(got.size(), want.size());
    EXPECT_TRUE(got.takeLast().startsWith(QStringLiteral("计算时间：")));
    want.removeLast();
    EXPECT_EQ(got, want);
  }
};

}  // namespace

TEST_F(GuizhouWindow, DefaultsGiveTheWorkedResult) {
  EXPECT_EQ(w->findChild<QPushButton*>(QStringLiteral("cbt_YouHua")), nullptr);  // no optimisation
  EXPECT_EQ(w->windowTitle(), QStringLiteral("嵌岩桩承载力计算 (DBJ52/45-2018)"));
  EXPECT_EQ(ui()->cbb_czgy->count(), 4);
  click("cbt_compute");
  // At frk 25, between the columns for 15 and 30, ζr is 0.95 − 0.14 · 10/15 = 0.8567. Ra 8410.31
  // and Rc 7861.84 are shown to the nearest whole kN.
  EXPECT_EQ(ui()->edt_kesair->text(), "0.8567");
  EXPECT_EQ(ui()->edt_ra->text(), "8410");
  EXPECT_EQ(ui()->edt_rc->text(), "7862");
  EXPECT_EQ(message(), QStringLiteral("较软岩"));
  EXPECT_EQ(messageColour(), colours::kBlack);
  EXPECT_EQ(w->calculationCount(), 1);
  EXPECT_EQ(w->unsavedPages(), 3);
  EXPECT_FALSE(ui()->cbt_compute->isVisible());
  EXPECT_TRUE(ui()->cbt_View->isVisible());
  EXPECT_TRUE(find<QPushButton>("cbt_sanchu")->isEnabled());
  EXPECT_EQ(w->book().tablePage().size(), 10);
  // One calculation fills 47 lines and a single time line closes the page: 47 + 1 = 48.
  EXPECT_EQ(w->book().textPage().size(), 48);

  // Dry-worked: the code's 1.2 on ζr.
  ui()->cbb_czgy->setCurrentIndex(0);
  // A changed input clears the shown result and brings the compute button back, so old figures
  // never stand beside the new method.
  EXPECT_TRUE(ui()->edt_ra->text().isEmpty());
  EXPECT_TRUE(ui()->cbt_compute->isVisible());
  ui()->popbox_jingdu->setCurrentIndex(0);  // hidden: chosen, nothing runs
  click("cbt_compute");
  // 0.856667 · 1.2 = 1.0280, and Ra grows by the same factor from 8410.31 to 10092.37, shown with
  // the two decimals of precision item 0.
  EXPECT_EQ(ui()->edt_kesair->text(), "1.0280");
  EXPECT_EQ(ui()->edt_ra->text(), "10092.37");
  EXPECT_EQ(w->calculationCount(), 2);
}

TEST_F(GuizhouWindow, ChangeHandlersCheckTheirFields) {
  ui()->edt_frk->setText("0");  // accepted here, refused by the calculation
  EXPECT_FALSE(find<QLabel>("lb_shuoming")->isVisible());
  ui()->cbe_dd->setCurrentText("0");
  EXPECT_EQ(message(), QStringLiteral("桩身直径数据有错"));
  EXPECT_EQ(colour(ui()->cbe_dd), colours::kRed);
  EXPECT_FALSE(find<QLabel>("img_Logo")->isVisible());
  ui()->cbe_hr->setCurrentText("abc");  // no check, the message stays
  EXPECT_EQ(message(), QStringLiteral("桩身直径数据有错"));
  ui()->cbe_dd->setCurrentText("1200");
  EXPECT_TRUE(message().isEmpty());
  EXPECT_EQ(colour(ui()->cbe_dd), colours::kBlack);
  // Correcting the diameter empties the message but leaves its label shown.
  EXPECT_TRUE(find<QLabel>("lb_shuoming")->isVisible());
  ui()->edt_frk->setText("-1");
  EXPECT_EQ(message(), QStringLiteral("岩石单轴抗压强度值有错"));
  EXPECT_EQ(colour(ui()->edt_frk), colours::kRed);
}

TEST_F(GuizhouWindow, FailedRunsChangeNothingButTheMessage) {
  struct Case { const char* d; const char* hr; const char* frk; const char16_t* message; const char* field; };
  // The first case has two bad inputs and expects the diameter's message, because the checks run
  // diameter, depth, strength and stop at the first failure.
  const Case cases[] = {
      {"0", "abc", "25", u"桩身直径数据有错", "cbe_dd"},
      {"1000", "-1d", "25", u"嵌岩深度数据有错", "cbe_hr"},
      {"1000", "1.0D", "25", u"嵌岩深度数据有错", "cbe_hr"},
      {"1000", "1.0d", "0", u"岩石单轴抗压强度值有错", "edt_frk"},
  };
  // Opened once, before the loop, so every failed run has to leave the popup open for the next.
  click("cbt_JingDu");
  for (const Case& c : cases) {
    ui()->cbe_dd->setCurrentText(c.d);
    ui()->cbe_hr->setCurrentText(c.hr);
    ui()->edt_frk->setText(c.frk);
    click("cbt_compute");
    EXPECT_EQ(message(), QString::fromUtf16(c.message)) << c.d << c.hr << c.frk;
    EXPECT_EQ(messageColour(), colours::kRed);
    EXPECT_EQ(colour(find<QWidget>(c.field)), colours::kRed) << c.field;
    EXPECT_TRUE(status().isEmpty());  // no status line, no abort notice
    EXPECT_EQ(w->calculationCount(), 0);
    EXPECT_TRUE(ui()->edt_ra->text().isEmpty());
    EXPECT_TRUE(ui()->cbt_compute->isVisible());
    EXPECT_TRUE(ui()->popbox_jingdu->isVisible());  // stays open after a failed run
  }
  EXPECT_EQ(colour(ui()->cbe_dd), colours::kBlack);  // passed in the last run
}

TEST_F(GuizhouWindow, PrecisionPopupAppendsAFurtherCalculation) {
  click("cbt_compute");
  click("cbt_JingDu");
  ASSERT_TRUE(ui()->popbox_jingdu->isVisible());
  // With the popup open, the choice itself runs the calculation. Item 4 cuts down to whole
  // hundreds: 7861.84 becomes 7800, where the nearest hundred would be 7900.
  ui()->popbox_jingdu->setCurrentIndex(4);
  EXPECT_EQ(ui()->edt_ra->text(), "8400");
  EXPECT_EQ(ui()->edt_rc->text(), "7800");
  EXPECT_EQ(w->calculationCount(), 2);
  EXPECT_FALSE(ui()->popbox_jingdu->isVisible());
  // Table rows begin at index 5, so index 6 is the second calculation, with Ra as rounded; the
  // text page gives it to two decimals.
  EXPECT_TRUE(w->book().tablePage()[6].contains(QStringLiteral("   8400   ")));
  EXPECT_TRUE(w->book().textPage().contains(QStringLiteral("      单桩竖向承载力特征值Ra:         8410.31 kN")));
}

// A circle beyond the socket table: the ratio used shows in the book only.
TEST_F(GuizhouWindow, CappedCircleBookPagesAreSavedByteForByte) {
  ui()->cbe_hr->setCurrentText("5.0d");
  ui()->edt_frk->setText("20");
  click("cbt_compute");
  // The depth ratio 5 is held at 4, where ζr is 1.48 − 0.44 · 5/15 = 1.3333 for frk 20. Ra is then
  // 10471.98, shown as 10472.
  EXPECT_EQ(ui()->edt_kesair->text(), "1.3333");
  EXPECT_EQ(ui()->edt_ra->text(), "10472");
  EXPECT_EQ(colour(ui()->edt_ra), colours::kGreen);
  EXPECT_EQ(colour(ui()->edt_kesair), colours::kGreen);
  EXPECT_EQ(message(), QStringLiteral("较软岩"));

  // The book opens on its text page, and saving acts on the page in view.
  click("cbt_View");
  click("cbt_Save");
  expectPage(savedLines(docs() + QStringLiteral("/嵌岩桩计算书(依据DBJ52T045-2018)_文本.txt")),
             localFixture("guizhou_capped_text.txt"));
  EXPECT_EQ(w->unsavedPages(), 2);
  EXPECT_FALSE(find<QPushButton>("cbt_Save")->isEnabled());
  click("cbt_PageBook");
  EXPECT_TRUE(find<QPushButton>("cbt_Save")->isEnabled());
  click("cbt_Save");
  expectPage(savedLines(docs() + QStringLiteral("/嵌岩桩计算书(依据DBJ52T045-2018)_表格.txt")),
             localFixture("guizhou_capped_table.txt"));
  // Saving the table page takes the count from 2 straight to 0.
  EXPECT_EQ(w->unsavedPages(), 0);
}

TEST_F(GuizhouWindow, DeleteKeepsThePageStructure) {
  for (const char* frk : {"25", "40", "10"}) {
    ui()->edt_frk->setText(frk);
    click("cbt_compute");
  }
  const QStringList table = w->book().tablePage();
  const QStringList text = w->book().textPage();
  click("cbt_View");
  click("cbt_sanchu");
  EXPECT_EQ(w->calculationCount(), 2);
  QStringList wantTable = table;
  // The three calculations stand at indexes 5, 6 and 7; deleting takes the last one and must leave
  // every other line as it was.
  wantTable.removeAt(7);
  EXPECT_EQ(w->book().tablePage(), wantTable);
  EXPECT_EQ(w->book().textPage().size(), 2 * 47 + 1);
  EXPECT_EQ(w->book().textPage().last(), text.last());  // the deleted calculation's time
  EXPECT_EQ(w->unsavedPages(), 3);
  click("cbt_sanchu");
  click("cbt_sanchu");
  EXPECT_EQ(w->calculationCount(), 0);
  EXPECT_TRUE(w->book().tablePage().isEmpty());
  EXPECT_FALSE(find<QPushButton>("cbt_Save")->isEnabled());
  EXPECT_FALSE(find<QPushButton>("cbt_sanchu")->isEnabled());
  click("cbt_Exit");
  ui()->edt_frk->setText("25");
  click("cbt_compute");
  // Once the book has been emptied, pile numbering starts again at ZH1.
  EXPECT_TRUE(w->book().tablePage()[5].startsWith(QStringLiteral("   ZH1 ")));
}

// A page counts as saved only once written; declining an overwrite saves beside the file.
TEST_F(GuizhouWindow, SavingCountsOnlyWrittenPages) {
  click("cbt_compute");
  click("cbt_View");
  const QString textFile = docs() + QStringLiteral("/嵌岩桩计算书(依据DBJ52T045-2018)_文本.txt");
  QDir().mkpath(textFile);  // a folder in the file's place: no file can replace it
  dialogs.queueAnswer(platform::Answer::Yes);
  click("cbt_Save");
  ASSERT_FALSE(dialogs.shown().isEmpty());
  EXPECT_EQ(dialogs.shown().last().kind, platform::MessageKind::Error);
  EXPECT_EQ(w->unsavedPages(), 3);
  EXPECT_TRUE(find<QPushButton>("cbt_Save")->isEnabled());

  QDir(textFile).removeRecursively();
  click("cbt_Save");
  EXPECT_EQ(w->unsavedPages(), 2);
  // The compute button is hidden while a result stands, so its handler is called directly. The new
  // calculation makes the text page unsaved again, with the file just written now in its way.
  w->cbt_computeClick();
  dialogs.queueAnswer(platform::Answer::No);
  click("cbt_Save");
  EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("结果已附加时间改名另存。")));
  const QStringList files = QDir(docs()).entryList(QDir::Files);
  ASSERT_EQ(files.size(), 2);
  EXPECT_TRUE(files.filter(QRegularExpression(QStringLiteral("^嵌岩桩计算书\\(依据DBJ52T045-2018\\)_文本_\\d{14}\\.txt$")))
                  .size() == 1);
}
