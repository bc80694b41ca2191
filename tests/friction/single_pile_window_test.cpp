#include "friction/single_pile_window.h"

#include <gtest/gtest.h>

#include <numbers>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableWidget>

#include "calc/window_test.h"
#include "painted_colour.h"
#include "friction/chart_screen.h"
#include "friction/selector_window.h"
#include "platform/form_instance.h"
#include "platform/text_files.h"
#include "ui_friction_selector_window.h"
#include "ui_friction_single_window.h"

using namespace korvane;

namespace {

class FrictionWindow : public WindowTest<TKRV_FRM_FMZL1> {
 protected:
  QStringList results() {
    auto* u = w->ui();
    return {u->edt_ln->text(), u->edt_Zhangceyinglipingjun->text(), u->edt_Qgn->text()};
  }
  QTableWidget* layers() { return w->ui()->Grid0_Fumozhulichanshu; }
  QTableWidget* process() { return w->ui()->Grid1_Fumozhulijisuan; }
  QString cell(QTableWidget* g, int r, int c) { return g->item(r, c) ? g->item(r, c)->text() : QString(); }
  static QStringList friction(const char* name) {
    QFile f(QStringLiteral(KORVANE_TEST_DATA "/friction/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
  }
  QStringList textPage() {
    return find<QPlainTextEdit>("meo_jisuanjieguo_Doc")->toPlainText().split(QLatin1Char('\n'));
  }
  QStringList tablePage() {
    return find<QPlainTextEdit>("meo_jisuanjieguo_Xls")->toPlainText().split(QLatin1Char('\n'));
  }
};

}  // namespace

// The defaults as worked by hand in the engine's test: ln 13.5, qsn 33.68,
// Qgn 1428.27, shown with 8 significant digits in the default precision.
TEST_F(FrictionWindow, DefaultsComputeIntoResultsAndProcessGrid) {
  EXPECT_EQ(w->size(), QSize(380, 835));
  EXPECT_EQ(layers()->rowCount(), 3);
  EXPECT_TRUE(layers()->isColumnHidden(6));
  const int widths[] = {36, 70, 70, 72, 40, 68};  // the shown columns
  for (int c = 0; c < 6; ++c) EXPECT_EQ(layers()->columnWidth(c), widths[c]) << c;
  EXPECT_EQ(w->ui()->cbe_tyzd->currentText(), "0");
  click("cbt_compute");
  EXPECT_EQ(results(), (QStringList{"13.500", "34", "1428"}));
  EXPECT_NEAR(TKRV_FRM_FMZL1::LastQgn, 1428.27, 0.005);
  ASSERT_EQ(process()->rowCount(), 4);
  EXPECT_EQ(cell(process(), 0, 0), "1-1");
  EXPECT_EQ(cell(process(), 1, 0), "1-2");
  EXPECT_EQ(cell(process(), 2, 24), "2.667");
  EXPECT_EQ(cell(process(), 3, 24), "2.037");
  EXPECT_EQ(cell(process(), 3, 33), "2");
  EXPECT_TRUE(w->ui()->cbt_View->isVisibleTo(w.get()));
  EXPECT_FALSE(w->ui()->cbt_compute->isVisibleTo(w.get()));
  EXPECT_TRUE(w->ui()->cbt_guochengshuju->isEnabled());
  EXPECT_TRUE(w->ui()->cbt_fmzltushi->isEnabled());
  EXPECT_EQ(w->calculationCount(), 1);

  // Two decimals: 8 significant digits, so 1428.27 and not 1428.3.
  w->ui()->popbox_jingdu->show();
  w->ui()->popbox_jingdu->setCurrentIndex(0);
  EXPECT_EQ(results(), (QStringList{"13.500", "33.68", "1428.27"}));
  EXPECT_EQ(w->calculationCount(), 2);

  // "数据" shows the process grid in place of the layers, "编辑" goes back.
  click("cbt_guochengshuju");
  EXPECT_TRUE(process()->isVisibleTo(w.get()));
  EXPECT_FALSE(layers()->isVisibleTo(w.get()));
  EXPECT_TRUE(w->ui()->cbt_edit->isEnabled());
  EXPECT_TRUE(process()->isColumnHidden(40));
  w->Grid1_FumozhulijisuanHeaderClick();
  EXPECT_FALSE(process()->isColumnHidden(40));
  click("cbt_edit");
  EXPECT_TRUE(layers()->isVisibleTo(w.get()));
  EXPECT_TRUE(w->ui()->cbt_guochengshuju->isEnabled());
}

TEST_F(FrictionWindow, ReferenceScreenShowsBothTables) {
  click("cbt_chankaoshuju");
  auto* t1 = find<QTableWidget>("Grid2_Fumozhulixishubiao");
  EXPECT_TRUE(t1->isVisible());
  EXPECT_EQ(t1->item(4, 1)->text(), "0.20～0.50");
  EXPECT_EQ(find<QTableWidget>("Grid3_Fumozhulizhongxingdian")->item(1, 0)->text(), "中性点深度比 ln/l0");
  click("cbt_Gfbgfanhui");
  EXPECT_TRUE(w->ui()->cbt_compute->isVisible());
}

TEST_F(FrictionWindow, ChangeHandlersRelabelResizeAndReset) {
  click("cbt_compute");
  w->ui()->cbb_jmlx->setCurrentIndex(1);
  EXPECT_EQ(w->ui()->cbe_tyzd->currentText(), "500");
  EXPECT_TRUE(w->ui()->cbe_tyzd->isEnabled());
  EXPECT_EQ(w->ui()->edt_ln->text(), "13.500");  // the section leaves ln standing
  EXPECT_EQ(w->ui()->edt_Qgn->text(), "");
  EXPECT_FALSE(w->ui()->cbt_fmzltushi->isEnabled());
  w->ui()->cbb_jmlx->setCurrentIndex(2);
  EXPECT_EQ(w->ui()->lb_dd->text(), "矩形长边尺寸    a (mm)");
  EXPECT_EQ(w->ui()->cbe_tyzd->currentText(), "1000");
  w->ui()->cbb_jmlx->setCurrentIndex(0);
  EXPECT_EQ(w->ui()->cbe_tyzd->currentText(), "0");
  EXPECT_FALSE(w->ui()->cbe_tyzd->isEnabled());

  w->ui()->cbe_dd->setEditText("0");
  EXPECT_EQ(message(), "桩身直径数据有错");
  w->ui()->cbe_dd->setEditText("1000");
  EXPECT_EQ(message(), "");

  w->ui()->cbb_TuchengshuFu->setCurrentIndex(4);
  EXPECT_EQ(layers()->rowCount(), 5);
  EXPECT_EQ(cell(layers(), 4, 0), "5");
  EXPECT_EQ(w->ui()->edt_ln->text(), "");

  QTest::mouseClick(w->ui()->ckb_Dixiashuiwei, Qt::LeftButton);
  EXPECT_FALSE(layers()->isColumnHidden(6));
  EXPECT_FALSE(process()->isColumnHidden(6));
  EXPECT_TRUE(w->ui()->cbe_Dixiashuiwei->isEnabled());
}

TEST_F(FrictionWindow, FailuresNameTheLayerAndStopTheRun) {
  layers()->item(1, 2)->setText("-5.000");
  click("cbt_compute");
  EXPECT_EQ(message(), "第2层层底标高高于上一层底标高");
  EXPECT_EQ(status(), kRunAbortedNotice);
  EXPECT_EQ(process()->rowCount(), 2);  // the rows above the failing one stay
  EXPECT_EQ(results(), (QStringList{"", "", ""}));
  EXPECT_EQ(w->calculationCount(), 0);

  layers()->item(1, 2)->setText("-10.000");
  layers()->item(2, 3)->setText("");
  click("cbt_compute");
  EXPECT_EQ(message(), "第3层土重度数据有错");

  layers()->item(2, 3)->setText("17.80");
  w->ui()->cbe_Junbuhezai->setEditText("-5");
  click("cbt_compute");
  EXPECT_EQ(message(), "地面大面积荷载p<0,取0计算");
  EXPECT_EQ(w->calculationCount(), 1);
  // The book prints the load the calculation used.
  EXPECT_TRUE(textPage().contains("      地面大面积荷载p:                                      0.00 kN/m2"));
}

// Both pages of the default pile, then a second pile with the footnote, then
// deleting: the footnote stays last and "x" steps over it.
TEST_F(FrictionWindow, BookPagesFootnoteAndDelete) {
  click("cbt_compute");
  QStringList text = textPage();
  QStringList table = tablePage();
  ASSERT_FALSE(text.isEmpty());
  EXPECT_TRUE(text.last().startsWith("计算时间："));
  text.removeLast();
  table.removeLast();
  EXPECT_EQ(text, friction("single_default_text.txt"));
  EXPECT_EQ(table, friction("single_default_table.txt"));

  QCheckBox* huzhu = w->footnoteBox();
  ASSERT_TRUE(huzhu->isEnabled());
  huzhu->setChecked(true);
  const QStringList withNote = textPage();
  EXPECT_EQ(withNote.size(), text.size() + 1 + 80);
  EXPECT_EQ(withNote.mid(text.size() + 1), friction("single_footnote.txt"));

  w->ui()->cbe_dd->setEditText("1200");
  click("cbt_compute");
  QStringList two = textPage();
  EXPECT_EQ(two.mid(two.size() - 80), friction("single_footnote.txt"));
  EXPECT_TRUE(two[two.size() - 81].startsWith("计算时间："));
  EXPECT_EQ(two[two.size() - 82], QString(78, '='));
  EXPECT_EQ(two.count("1.基桩编号: ZH2"), 1);

  huzhu->setChecked(false);
  EXPECT_EQ(textPage().size(), two.size() - 80);
  huzhu->setChecked(true);

  click("cbt_View");
  click("cbt_sanchu");
  const QStringList one = textPage();
  EXPECT_EQ(one.count("1.基桩编号: ZH2"), 0);
  EXPECT_EQ(one.size(), text.size() + 1 + 80);
  EXPECT_EQ(tablePage().size(), 10);
  click("cbt_sanchu");
  EXPECT_EQ(textPage(), QStringList{""});
  EXPECT_FALSE(huzhu->isEnabled());
  EXPECT_FALSE(huzhu->isChecked());
}

TEST(FrictionSelector, OpensOneSinglePileWindow) {
  auto* selector = platform::FormInstance<TKRV_FRM_FMZL0>::Open();
  ASSERT_NE(selector, nullptr);
  EXPECT_EQ(selector->ui()->cbt_Gongshi1_DZRG->text().count("\r\n"), 1);
  EXPECT_FALSE(selector->ui()->cbt_Gongshi4_QZYJ->isVisible());
  EXPECT_FALSE(selector->ui()->cbt_CopyRight_FMZL->isVisible());
  QTest::mouseClick(selector->ui()->cbt_Gongshi1_DZRG, Qt::LeftButton);
  TKRV_FRM_FMZL1* calc = platform::FormInstance<TKRV_FRM_FMZL1>::get();
  ASSERT_NE(calc, nullptr);
  QTest::mouseClick(selector->ui()->cbt_Gongshi1_DZRG, Qt::LeftButton);
  EXPECT_EQ(platform::FormInstance<TKRV_FRM_FMZL1>::get(), calc);
  selector->close();
  EXPECT_EQ(platform::FormInstance<TKRV_FRM_FMZL1>::get(), calc);
  calc->close();
  EXPECT_EQ(platform::FormInstance<TKRV_FRM_FMZL1>::get(), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

const char* kInputFile = "单桩负摩阻力计算输入数据(人工指定中性点).txt";

QString inputPath() { return platform::DocumentsPath(QString::fromUtf8(kInputFile)); }

// The file's lines without the time line, which names the moment of export.
QStringList withoutTime(QStringList lines) {
  for (QString& l : lines) {
    if (l.startsWith(QStringLiteral("导出时间："))) l = QStringLiteral("导出时间：");
  }
  return lines;
}

}  // namespace

TEST_F(FrictionWindow, ExportWritesTheFixedWidthFileAndImportRestoresIt) {
  w->ui()->ckb_Dixiashuiwei->setChecked(true);
  click("cbt_chanshudaochu");
  EXPECT_EQ(message(), "数据导出完成");
  const QByteArray bytes = read(inputPath());
  ASSERT_FALSE(bytes.isEmpty());
  EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
  EXPECT_TRUE(bytes.endsWith("\r\n\r\n"));
  QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
  lines.removeLast();  // after the last CR LF
  EXPECT_EQ(withoutTime(lines), friction("single_input.txt"));

  // The first export, to a new file, leaves the button enabled.
  EXPECT_TRUE(w->ui()->cbt_chanshudaochu->isEnabled());

  // A second export asks first: No leaves the file and the button; Yes
  // writes and disables the button until an input changes.
  dialogs.clear();
  click("cbt_chanshudaochu");
  EXPECT_EQ(dialogs.texts(), QStringList{"文件已存在，是否覆盖?"});
  EXPECT_EQ(message(), "数据未导出");
  EXPECT_EQ(read(inputPath()), bytes);
  EXPECT_TRUE(w->ui()->cbt_chanshudaochu->isEnabled());
  dialogs.queueAnswer(platform::Answer::Yes);
  click("cbt_chanshudaochu");
  EXPECT_EQ(message(), "数据导出完成");
  EXPECT_FALSE(w->ui()->cbt_chanshudaochu->isEnabled());
  const QString load = w->ui()->cbe_Junbuhezai->currentText();
  w->ui()->cbe_Junbuhezai->setEditText("12");
  w->ui()->cbe_Junbuhezai->setEditText(load);
  EXPECT_TRUE(w->ui()->cbt_chanshudaochu->isEnabled());

  // Change everything, then import: the exported inputs come back.
  w->ui()->cbb_jmlx->setCurrentIndex(2);
  w->ui()->cbb_TuchengshuFu->setCurrentIndex(0);
  w->ui()->edt_Zhuangdingbiaogao->setText("-2.000");
  w->ui()->ckb_Dixiashuiwei->setChecked(false);
  click("cbt_compute");
  click("cbt_chanshudaoru");
  EXPECT_EQ(message(), "数据导入完成");
  EXPECT_EQ(w->ui()->cbb_jmlx->currentIndex(), 0);
  EXPECT_EQ(w->ui()->cbe_tyzd->currentText(), "0");
  EXPECT_EQ(w->ui()->edt_Zhuangdingbiaogao->text(), "-1.500");
  EXPECT_TRUE(w->ui()->ckb_Dixiashuiwei->isChecked());
  ASSERT_EQ(layers()->rowCount(), 3);
  EXPECT_EQ(cell(layers(), 2, 1), "淤泥质黏土");
  EXPECT_EQ(cell(layers(), 2, 6), "11.50");
  EXPECT_EQ(w->ui()->edt_Qgn->text(), "");
  EXPECT_FALSE(w->ui()->cbt_fmzltushi->isEnabled());
}

TEST_F(FrictionWindow, ImportChecksTheWholeFileFirst) {
  click("cbt_chanshudaoru");
  EXPECT_EQ(dialogs.texts(), QStringList{"数据不存在，导入中止。"});
  EXPECT_EQ(message(), "数据未导入");

  w->ui()->cbb_TuchengshuFu->setCurrentIndex(4);
  for (int r = 3; r < 5; ++r) {
    const QStringList cells = {"砂土", QString::number(-20 - 5 * (r - 3)) + ".000", "19.00", "0.35", "60.00", "10.00"};
    for (int c = 0; c < 6; ++c) layers()->item(r, c + 1) ? layers()->item(r, c + 1)->setText(cells[c])
                                                          : layers()->setItem(r, c + 1, new QTableWidgetItem(cells[c]));
  }
  click("cbt_chanshudaochu");
  const QByteArray good = read(inputPath());

  // A bad bottom level in the fifth layer (line 20): nothing changes.
  w->ui()->cbb_TuchengshuFu->setCurrentIndex(2);
  QByteArray bad = good;
  bad.replace("-25.000", "  -2x.00");
  platform::WriteBytesFile(inputPath(), bad);
  dialogs.clear();
  click("cbt_chanshudaoru");
  EXPECT_EQ(dialogs.texts(), QStringList{"第20行数据有错，导入中止。"});
  EXPECT_EQ(layers()->rowCount(), 3);

  // A file of another program or module is refused by name.
  QByteArray other = good;
  other.replace(QString("人工指定中性点").toUtf8(), QString("自动确定中性点").toUtf8());
  platform::WriteBytesFile(inputPath(), other);
  dialogs.clear();
  click("cbt_chanshudaoru");
  EXPECT_EQ(dialogs.texts(), QStringList{"数据不匹配，这是“自动确定中性点”模块数据。"});

  QByteArray group = good;
  group.replace(QString("单桩负摩阻力计算    \r\n").toUtf8(), QString("群桩负摩阻力计算    \r\n").toUtf8());
  platform::WriteBytesFile(inputPath(), group);
  dialogs.clear();
  click("cbt_chanshudaoru");
  EXPECT_EQ(dialogs.texts(), QStringList{"数据不匹配，这是“群桩负摩阻力计算”程序数据。"});
  EXPECT_EQ(layers()->rowCount(), 3);

  // The good file with five layers fills a grid of five rows.
  platform::WriteBytesFile(inputPath(), good);
  click("cbt_chanshudaoru");
  EXPECT_EQ(layers()->rowCount(), 5);
  EXPECT_EQ(cell(layers(), 4, 2), "-25.000");
  EXPECT_EQ(cell(layers(), 4, 0), "5");

  // A name wider than its column would shift every later field: refused.
  layers()->item(0, 1)->setText("非常非常长的土层名称一二");
  QFile::remove(inputPath());
  click("cbt_chanshudaochu");
  EXPECT_EQ(message(), "第1层土层名称超出列宽，数据未导出");
  EXPECT_FALSE(QFile::exists(inputPath()));

  // So is a cell the import would refuse: saved work must load again.
  layers()->item(0, 1)->setText("新近填土");
  layers()->item(1, 3)->setText("");
  click("cbt_chanshudaochu");
  EXPECT_EQ(message(), "第2层天然重度数据有错，数据未导出");
  EXPECT_FALSE(QFile::exists(inputPath()));
}

// The default options: 16 circular, 32 elliptical, 32 rectangular and 16
// square piles, each size with 2 loads × 2 bottoms × 2 water levels.
TEST_F(FrictionWindow, DefaultSweepGivesNinetySixRowsWithReasons) {
  EXPECT_EQ(options()->horizontalHeaderItem(1)->text(), "初始值");
  sweep();
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 96);
  EXPECT_EQ(status(), "计算完成，桩数：96 根");
  EXPECT_EQ(m->columnCount(), 41);
  EXPECT_EQ(TKRV_FRM_FMZL1::SweepColumnCount, 41);
  EXPECT_EQ(m->cellText(0, 0), "ZH-01");
  EXPECT_EQ(m->cellText(95, 0), "ZH-96");
  EXPECT_EQ(m->cellText(0, 1), "圆  桩");
  EXPECT_EQ(m->cellText(0, 2), "1000");
  EXPECT_EQ(m->cellText(0, 3), "-");
  EXPECT_EQ(m->cellText(0, 12), "10.00");
  EXPECT_EQ(m->cellText(0, 7 * 3 + 15), "-15.000");
  EXPECT_EQ(m->cellText(0, 16), "-2.000");
  EXPECT_EQ(m->cellText(0, 18), "3");
  const QStringList reasons = {"初始值", "水", "土", "土+水", "荷", "荷+水", "荷+土", "荷+土+水"};
  const QStringList codes = {"0", "5", "3", "8", "1", "6", "4", "9"};
  for (int r = 0; r < 96; ++r) {
    ASSERT_EQ(m->cellText(r, 8), reasons[r % 8]) << r;
    ASSERT_EQ(m->cellText(r, 9), codes[r % 8]) << r;
  }
  EXPECT_EQ(m->cellText(16, 1), "椭圆桩");
  EXPECT_EQ(m->cellText(48, 1), "矩形桩");
  EXPECT_EQ(m->cellText(48, 2), "2000");
  EXPECT_EQ(m->cellText(88, 1), "方  桩");
  // Within a size the first row is the initial one: difference 0, rate 0.
  EXPECT_EQ(m->cellText(8, 6), "0");
  EXPECT_EQ(m->cellText(8, 7), "0 %");
  // The filter row receives the smallest and largest Qgn.
  double lo = 1e300, hi = -1e300;
  for (int r = 0; r < 96; ++r) {
    lo = std::min(lo, m->cellText(r, 4).toDouble());
    hi = std::max(hi, m->cellText(r, 4).toDouble());
  }
  EXPECT_EQ(option(11, 1).toDouble(), lo);
  EXPECT_EQ(option(11, 2).toDouble(), hi);
  EXPECT_FALSE(find<QPushButton>("cbt_YHcompute")->isEnabled());

  // Sort by Qgn only; other columns answer, the layer groups stay silent.
  clickHeader("Grid2_Youhuajieguo", 1);
  EXPECT_EQ(status(), "仅支持Qgn排序");
  clickHeader("Grid2_Youhuajieguo", 25);
  EXPECT_EQ(status(), "仅支持Qgn排序");
  clickHeader("Grid2_Youhuajieguo", 4);
  EXPECT_EQ(status(), "Qgn升序排列完成");
  EXPECT_EQ(m->cellText(0, 4).toDouble(), lo);
  clickHeader("Grid2_Youhuajieguo", 4);
  EXPECT_EQ(status(), "Qgn降序排列完成");
  EXPECT_EQ(m->cellText(0, 4).toDouble(), hi);

  // Filter between two bounds.
  setOption(11, 1, "1500");
  setOption(11, 2, "3000");
  click("cbt_YHsaixuan");
  ResultGridModel* f = w->filteredModel();
  ASSERT_GT(f->rowCount(), 0);
  for (int r = 0; r < f->rowCount(); ++r) {
    const double q = f->cellText(r, 4).toDouble();
    EXPECT_TRUE(q >= 1500 && q <= 3000) << q;
  }

  // Take a square row over: the main layer shows a rectangle with equal sides.
  click("cbt_YHfanhui");
  click("cbt_YouHua");
  w->gridCellDblClick(m, int(column(m, 1).indexOf("方  桩")));
  EXPECT_EQ(w->optimisationMode(), 0);
  EXPECT_EQ(w->ui()->cbb_jmlx->currentIndex(), 2);
  EXPECT_EQ(w->ui()->cbe_dd->currentText(), w->ui()->cbe_tyzd->currentText());
  EXPECT_EQ(w->ui()->edt_Qgn->text(), "");
}

TEST_F(FrictionWindow, SweepRowsAreCheckedBeforeAnything) {
  setOption(9, 1, "2");
  sweep();
  EXPECT_EQ(status(), "是否考虑地下水位标记只能是0、1");
  EXPECT_EQ(w->resultModel()->rowCount(), 0);

  setOption(9, 1, "1");
  setOption(6, 1, "-1");
  click("cbt_YHcompute");
  EXPECT_EQ(status(), "地面荷载不能为负值");

  // A start above the second-to-last bottom takes the last bottom's text.
  setOption(6, 1, "10.00");
  setOptions({"1 1 1", "1000 1000 0", "1000 2000 1000", "2000 3000 1000", "1000 2000 1000", "1000 2000 1000",
              "10.00 10.00 0", "-8.000 -20.000 -6.000", "-2.000 -2.000 0"});
  click("cbt_YHcompute");
  EXPECT_EQ(option(7, 1), "-15.000");
  EXPECT_EQ(w->resultModel()->rowCount(), 2);  // -15 and -20, the last cut at its end
  EXPECT_EQ(column(w->resultModel(), 7 * 3 + 15), (QStringList{"-15.000", "-20.000"}));

  // Water flag 0: no water rows, "-" for the level.
  setOption(9, 1, "0");
  setOptions({"1 1 1", "1000 1000 0", "1000 2000 1000", "2000 3000 1000", "1000 2000 1000", "1000 2000 1000",
              "10.00 15.00 5.00", "-15.000 -15.000 0", "-2.000 -3.000 -1.000"});
  click("cbt_YHcompute");
  EXPECT_EQ(column(w->resultModel(), 8), (QStringList{"初始值", "荷"}));
  EXPECT_EQ(column(w->resultModel(), 16), (QStringList{"-", "-"}));

  // Too many: the whole count, or the limit where no double holds the count.
  for (auto [load, count] : {std::pair{"0 10000000 1", "10000001"}, std::pair{"0 1e10 1e-6", "超过 5000000"}}) {
    setOptions({"1 1 1", "1000 1000 0", "1000 2000 1000", "2000 3000 1000", "1000 2000 1000", "1000 2000 1000", load,
                "-15.000 -15.000 0", "-2.000 -2.000 0"});
    click("cbt_YHcompute");
    EXPECT_EQ(status(), QStringLiteral("优化组合数过多（%1 组），请缩小范围或加大步进值").arg(QString::fromUtf8(count)));
    EXPECT_EQ(w->resultModel()->rowCount(), 2);
  }
}

// A four-row sweep saved as a table, with the soil appendix.
TEST_F(FrictionWindow, SavedResultTable) {
  setOptions({"1 1 1", "1000 1000 0", "1000 2000 1000", "2000 3000 1000", "1000 2000 1000", "1000 2000 1000",
              "10.00 15.00 5.00", "-15.000 -15.000 0", "-2.000 -3.000 -1.000"});
  sweep();
  ASSERT_EQ(w->resultModel()->rowCount(), 4);
  click("cbt_YHsave");
  const QByteArray bytes = read(platform::DocumentsPath(
      QStringLiteral("单桩负摩阻力优化计算原始结果(依据JGJ94-2008)_表格.txt")));
  ASSERT_FALSE(bytes.isEmpty());
  QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
  lines.removeLast();
  for (QString& l : lines) {
    if (l.startsWith(QStringLiteral("计算时间："))) l = QStringLiteral("计算时间：");
  }
  EXPECT_EQ(lines, friction("single_result_table.txt"));
  EXPECT_FALSE(find<QPushButton>("cbt_YHsave")->isEnabled());
}

// The chart screen: sixteen layouts painted without a throw, swipes and the
// wheel wrap around, Ctrl with the wheel and the pinch move both margins
// within their ranges, a side-by-side layout clamps the side margin.
TEST_F(FrictionWindow, ChartScreenLayoutsGesturesAndPictureSave) {
  click("cbt_compute");
  click("cbt_fmzltushi");
  friction::ChartScreen* s = w->chartScreen();
  ASSERT_TRUE(s->isVisible());
  EXPECT_EQ(s->choiceBox()->count(), 16);
  for (int i = 0; i < 16; ++i) {
    s->choiceBox()->setCurrentIndex(i);
    const QImage picture = s->render();
    EXPECT_EQ(picture.size(), QSize(370, 630));
    // Something besides white was drawn.
    bool drawn = false;
    for (int y = 0; y < picture.height() && !drawn; y += 3) {
      for (int x = 0; x < picture.width() && !drawn; x += 3) drawn = picture.pixel(x, y) != 0xFFFFFFFFu;
    }
    EXPECT_TRUE(drawn) << i;
  }
  s->choiceBox()->setCurrentIndex(15);
  s->swipe(1);
  EXPECT_EQ(s->choice(), 0);
  s->wheel(120, {});
  EXPECT_EQ(s->choice(), 15);
  s->wheel(-120, {});
  EXPECT_EQ(s->choice(), 0);

  s->render();
  s->sideMargin()->setValue(200);
  s->wheel(-120, Qt::ControlModifier);
  EXPECT_EQ(s->sideMargin()->value(), 200);
  EXPECT_EQ(s->topMargin()->value(), 85);
  s->zoomGesture(200, true);
  s->zoomGesture(260, false);
  EXPECT_EQ(s->sideMargin()->value(), 194);
  EXPECT_EQ(s->topMargin()->value(), 79);
  s->sideMargin()->setValue(180);
  s->choiceBox()->setCurrentIndex(7);
  s->render();
  EXPECT_EQ(s->sideMargin()->value(), 100);
  s->choiceBox()->setCurrentIndex(0);
  s->render();
  EXPECT_EQ(s->sideMargin()->value(), 100);
  EXPECT_EQ(s->sideMargin()->maximum(), 200);

  // "存图" names the picture after the choice and asks before replacing it.
  s->choiceBox()->setCurrentIndex(3);
  click("cbt_daochuPic");
  const QString path = platform::DocumentsPath(QStringLiteral("负摩阻力计算结果图示03.bmp"));
  // The file read back is the chart as the image paints it, pixel for pixel.
  const QImage painted = find<QWidget>("Img_Fmzljg")->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(painted.size(), QSize(370, 630));
  EXPECT_EQ(QImage(path).convertToFormat(QImage::Format_ARGB32), painted);
  EXPECT_FALSE(find<QPushButton>("cbt_daochuPic")->isEnabled());
  s->choiceBox()->setCurrentIndex(4);
  s->choiceBox()->setCurrentIndex(3);
  EXPECT_TRUE(find<QPushButton>("cbt_daochuPic")->isEnabled());
  dialogs.clear();
  click("cbt_daochuPic");  // answered No: a time-stamped name
  EXPECT_EQ(dialogs.texts(), (QStringList{"文件已存在，是否覆盖?", "结果已附加时间改名另存。"}));
  const QStringList stamped = QDir(docs()).entryList({"负摩阻力计算结果图示03_*.bmp"});
  ASSERT_EQ(stamped.size(), 1);
  EXPECT_EQ(QImage(QDir(docs()).filePath(stamped[0])).convertToFormat(QImage::Format_ARGB32), painted);
  click("cbt_Jstsfanhui");
  EXPECT_TRUE(w->ui()->cbt_compute->parentWidget()->isVisible());
}

// A pinch on the image: spreading the fingers narrows both margins, closing
// them widens both, slowly (many one-pixel moves) as well as quickly, and
// out and back by the same distance returns.
TEST_F(FrictionWindow, PinchOnTheChartMovesBothMargins) {
  click("cbt_compute");
  click("cbt_fmzltushi");
  friction::ChartScreen* s = w->chartScreen();
  QWidget* image = find<QWidget>("Img_Fmzljg");
  for (int events : {2, 80}) {
    s->sideMargin()->setValue(100);
    s->topMargin()->setValue(100);
    Pinch(image, 40, 200, events);
    EXPECT_LT(s->sideMargin()->value(), 100) << events;
    EXPECT_LT(s->topMargin()->value(), 100) << events;
    s->sideMargin()->setValue(100);
    s->topMargin()->setValue(100);
    Pinch(image, 200, 40, events);
    EXPECT_GT(s->sideMargin()->value(), 100) << events;
    EXPECT_GT(s->topMargin()->value(), 100) << events;
  }
  // Out and back by the same distance, within the limits: 90 pixels are 9
  // units of margin each way.
  for (int events : {1, 9, 90}) {
    s->sideMargin()->setValue(100);
    s->topMargin()->setValue(100);
    Pinch(image, 40, 130, events);
    EXPECT_EQ(s->sideMargin()->value(), 91) << events;
    EXPECT_EQ(s->topMargin()->value(), 91) << events;
    Pinch(image, 130, 40, events);
    EXPECT_EQ(s->sideMargin()->value(), 100) << events;
    EXPECT_EQ(s->topMargin()->value(), 100) << events;
  }
}

// Nothing to scale (pile top below the neutral point, Qgn 0): every chart
// still draws its frame and pile, and nothing is divided by zero.
TEST_F(FrictionWindow, ChartsWithZeroLargestValueDrawTheFrame) {
  w->ui()->edt_Zhuangdingbiaogao->setText("-20.000");
  click("cbt_compute");
  EXPECT_EQ(w->ui()->edt_Qgn->text(), "0");
  friction::ChartScreen* s = w->chartScreen();
  for (int i = 0; i < 16; ++i) {
    s->choiceBox()->setCurrentIndex(i);
    EXPECT_FALSE(s->render().isNull());
  }
}

TEST_F(FrictionWindow, ToggleShowsDetailsButNotCodeOrFlagAndDoubleClickShowsAll) {
  sweep();
  auto* grid = find<QTableView>("Grid2_Youhuajieguo");
  EXPECT_TRUE(grid->isColumnHidden(5));
  EXPECT_TRUE(grid->isColumnHidden(25));
  click("cbt_zhangkai");
  EXPECT_EQ(find<QPushButton>("cbt_zhangkai")->text(), "折叠");
  EXPECT_FALSE(grid->isColumnHidden(5));
  EXPECT_FALSE(grid->isColumnHidden(16));
  EXPECT_TRUE(grid->isColumnHidden(9));
  EXPECT_TRUE(grid->isColumnHidden(15));
  EXPECT_TRUE(grid->isColumnHidden(25));  // layer groups follow the sweep's caption
  QTest::mouseDClick(find<QPushButton>("cbt_zhangkai"), Qt::LeftButton);
  EXPECT_EQ(find<QPushButton>("cbt_zhangkai")->text(), "折叠");
  EXPECT_FALSE(grid->isColumnHidden(9));
  EXPECT_FALSE(grid->isColumnHidden(25));
  // A sweep made while details are shown creates its layer groups shown.
  click("cbt_YHfanhui");
  layers()->item(0, 1)->setText("填土");
  sweep();
  EXPECT_FALSE(grid->isColumnHidden(25));
}

// After a good run with layer 1 weighing 1e307 kN/m³, a load of 4e307 carries
// σ' to 9.7e307 at layer 2's top, whose mean with its bottom leaves a double:
// the load is what changed since, and putting it back mends the run, so the
// load is named, not layer 2 (which holds ordinary data). A layer cell is
// named the same way.
TEST_F(FrictionWindow, AResultBeyondRangeNamesTheInputChangedSinceTheGoodRun) {
  layers()->item(0, 3)->setText("1e307");
  click("cbt_compute");
  ASSERT_EQ(w->calculationCount(), 1) << message().toStdString();
  w->ui()->cbe_Junbuhezai->setEditText("4e307");
  click("cbt_compute");
  EXPECT_EQ(w->calculationCount(), 1);
  EXPECT_EQ(message(), QStringLiteral("地面大面积荷载p有错"));
  EXPECT_EQ(PaintedTextColour(w->ui()->cbe_Junbuhezai), colours::kRed);
  EXPECT_EQ(w->ui()->cbe_Junbuhezai->currentText(), "4e307");
  EXPECT_TRUE(w->ui()->edt_Qgn->text().isEmpty());
  // The load as it was, layer 2 weighing 1e308: 4 m of it leave a double,
  // and that cell is named by its layer and column.
  w->ui()->cbe_Junbuhezai->setEditText("10.00");
  layers()->item(1, 3)->setText("1e308");
  click("cbt_compute");
  EXPECT_EQ(w->calculationCount(), 1);
  EXPECT_EQ(message(), QStringLiteral("第2层γi(kN/m3)数据超出计算范围"));
  EXPECT_TRUE(w->ui()->edt_Qgn->text().isEmpty());
}

// A sweep refused after its rows were read, with another count of soil
// layers than the shown rows were made with: the rows and their columns stay.
TEST_F(FrictionWindow, ARefusedSweepWithAnotherLayerCountKeepsTheRows) {
  sweep();
  ResultGridModel* m = w->resultModel();
  ASSERT_GT(m->rowCount(), 0);
  const int rows = m->rowCount(), columns = m->columnCount();
  const QString last = m->cellText(rows - 1, columns - 1);
  QComboBox* count = w->ui()->cbb_TuchengshuFu;
  count->setCurrentIndex(count->currentIndex() + 1);
  // The new layer as the one above it, 5 m deeper.
  const int added = layers()->rowCount() - 1;
  for (int c = 1; c < layers()->columnCount(); ++c) {
    const QString above = cell(layers(), added - 1, c);
    layers()->setItem(added, c, new QTableWidgetItem(c == 2 ? QString::number(above.toDouble() - 5, 'f', 3) : above));
  }
  setOptions({"1 1 1", "1000 1e308 1e308"});
  click("cbt_YHcompute");
  EXPECT_FALSE(status().startsWith(QStringLiteral("计算完成"))) << status().toStdString();
  ASSERT_EQ(m->rowCount(), rows);
  EXPECT_EQ(m->columnCount(), columns);
  EXPECT_EQ(m->cellText(rows - 1, columns - 1), last);
  // Taking a row over writes the soil layers its sweep was made with: three,
  // the last row with the bottom row's last value.
  w->gridCellDblClick(m, rows - 1);
  ASSERT_EQ(layers()->rowCount(), added);
  EXPECT_EQ(cell(layers(), added - 1, 2), "-20.000");
}

// A pile top far down: ground 0, pile top -1e306, one layer to -2e306 (γ 18,
// ξ 0.2, qsik 25), no load. The layer is cut at the pile top though its
// thousandths cannot be scaled up; on the pile ξ·σ' ≥ 3.6e306 lies far above
// qsik: qsn = 25 and Qgn = π·1e306·25 = 7.854e307, computed and booked.
TEST_F(FrictionWindow, APileTopNearADoublesEndIsCutAndComputed) {
  auto* u = w->ui();
  u->cbb_TuchengshuFu->setCurrentIndex(0);
  const QString cells[] = {"黏土", "-2e306", "18", "0.2", "25"};
  for (int c = 0; c < 5; ++c) layers()->item(0, c + 1)->setText(cells[c]);
  u->cbe_Junbuhezai->setEditText("0");
  u->edt_Dimianbiaogao->setText("0");
  u->edt_Zhuangdingbiaogao->setText("-1e306");
  click("cbt_compute");
  ASSERT_EQ(w->calculationCount(), 1) << message().toStdString();
  EXPECT_TRUE(message().isEmpty()) << message().toStdString();
  EXPECT_NEAR(results()[1].toDouble(), 25, 1e-6);
  EXPECT_NEAR(results()[2].toDouble() / (std::numbers::pi * 25e306), 1, 1e-7);
  EXPECT_EQ(process()->rowCount(), 2);
}
