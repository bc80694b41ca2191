#include "friction/stratum_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>

#include "calc/user_hand.h"
#include "calc/window_test.h"
#include "friction/group_window.h"
#include "friction/single_pile_window.h"
#include "friction/chart_screen.h"
#include "friction/selector_window.h"
#include "platform/form_instance.h"
#include "platform/text_files.h"
#include "ui_friction_selector_window.h"
#include "ui_friction_single_window.h"
#include "painted_colour.h"

using namespace korvane;

namespace {

class StratumWindow : public WindowTest<TKRV_FRM_FMZL2> {
 protected:
  QStringList results() {
    auto* u = w->ui();
    return {u->edt_ln->text(), u->edt_Zhangceyinglipingjun->text(), u->edt_Qgn->text()};
  }
  QTableWidget* process() { return w->ui()->Grid1_Fumozhulijisuan; }
  QString cell(QTableWidget* g, int r, int c) { return g->item(r, c) ? g->item(r, c)->text() : QString(); }
  QComboBox* ratio() { return w->ui()->cbe_zhongxingdianshendubi; }
  QString colourOf(QWidget* widget) { return PaintedTextColour(widget).name(QColor::HexArgb); }
};

}  // namespace

// Ratio 1.0 for 基岩: the neutral point is the last layer's bottom, so the
// defaults give the hand-worked 1428.27 kN (198.98 + 394.35 + 834.95), shares
// 13.93/27.61/58.46 % and turning depths 2.667 and 2.037.
TEST_F(StratumWindow, DefaultsComputeToTheBearingStratum) {
  EXPECT_EQ(w->windowTitle(), "单桩负摩阻力计算（自动确定中性点）");
  EXPECT_EQ(w->ui()->lb_TuchengshuFu->text(), "持力层之上土层数 m");
  EXPECT_TRUE(w->ui()->cbb_chilichengxinzhi->isVisible());
  EXPECT_EQ(w->ui()->cbb_chilichengxinzhi->currentText(), "基岩");
  EXPECT_EQ(ratio()->currentText(), "1.0");
  EXPECT_FALSE(ratio()->isEnabled());
  click("cbt_compute");
  EXPECT_EQ(results(), (QStringList{"13.500", "34", "1428"}));
  EXPECT_NEAR(TKRV_FRM_FMZL2::LastQgn, 1428.27, 0.005);
  ASSERT_EQ(process()->rowCount(), 4);
  EXPECT_EQ(process()->columnWidth(0), 36);  // not widened to the header's own minimum
  EXPECT_EQ(cell(process(), 1, 29), "13.93%");
  EXPECT_EQ(cell(process(), 2, 29), "27.61%");
  EXPECT_EQ(cell(process(), 3, 29), "58.46%");
  EXPECT_EQ(cell(process(), 2, 24), "2.667");
  EXPECT_EQ(cell(process(), 3, 24), "2.037");
  EXPECT_EQ(cell(process(), 3, 33), "2");
  EXPECT_EQ(w->calculationCount(), 1);

  // Water at -4.000 cuts layer 1 at the pile top and at the water: "1-3"
  // lies below the water with γ' 11.00.
  w->ui()->ckb_Dixiashuiwei->setChecked(true);
  w->ui()->cbe_Dixiashuiwei->setEditText("-4.000");
  click("cbt_compute");
  ASSERT_EQ(process()->rowCount(), 5);
  EXPECT_EQ(cell(process(), 2, 0), "1-3");
  EXPECT_EQ(cell(process(), 2, 6), "11.00");
  EXPECT_EQ(cell(process(), 2, 32), "水位之下");
}

// The stratum writes its ratio while the ratio is not typed by hand; typed
// ratios outside the table's range draw the stratum's hint in fuchsia.
TEST_F(StratumWindow, StratumWritesTheRatioAndTypedRatiosDrawHints) {
  QComboBox* stratum = w->ui()->cbb_chilichengxinzhi;
  const struct {
    int item;
    const char* written;
  } strata[] = {{0, "0.5"}, {1, "0.5"}, {2, "0.7"}, {3, "0.9"}, {4, "0.9"}, {5, "1.0"}};
  for (const auto& s : strata) {
    stratum->setCurrentIndex(s.item);
    EXPECT_EQ(ratio()->currentText(), s.written) << s.item;
  }
  click("cbt_compute");
  w->ui()->ckb_zhongxingdianshendubi->setChecked(true);
  EXPECT_TRUE(ratio()->isEnabled());
  EXPECT_EQ(w->ui()->edt_ln->text(), "");  // the switch clears ln
  ratio()->setEditText("0.9");
  EXPECT_EQ(message(), "提示：规范取值1.0，请注意校核");
  EXPECT_EQ(colourOf(ratio()), "#ffff00ff");
  stratum->setCurrentIndex(0);
  EXPECT_EQ(ratio()->currentText(), "0.9");  // typed by hand: kept
  EXPECT_EQ(message(), "提示：规范取值0.5～0.6，请注意校核");
  const struct {
    const char* text;
    const char* message;
  } typed[] = {{"0.5", ""}, {"0.6", ""}, {"0.61", "提示：规范取值0.5～0.6，请注意校核"}, {"1.2", "中性点深度比有错"},
               {"abc", "中性点深度比有错"}, {"0", "提示：规范取值0.5～0.6，请注意校核"}};
  for (const auto& t : typed) {
    ratio()->setEditText(t.text);
    EXPECT_EQ(message(), t.message) << t.text;
  }
  w->ui()->ckb_zhongxingdianshendubi->setChecked(false);
  EXPECT_EQ(ratio()->currentText(), "0.5");
  EXPECT_EQ(message(), "");
  // Its text was just set black, yet the written ratio paints as disabled.
  EXPECT_FALSE(ratio()->isEnabled());
  EXPECT_EQ(colourOf(ratio()), QApplication::palette().color(QPalette::Disabled, QPalette::Text).name(QColor::HexArgb));
  w->ui()->ckb_zhongxingdianshendubi->setChecked(true);
  EXPECT_EQ(colourOf(ratio()), "#ff000000");
}

// A ratio outside 0 to 1 stops the calculation on the ratio field; a text
// that is no number gets the same message, never a conversion error.
TEST_F(StratumWindow, BadRatioStopsTheCalculation) {
  w->ui()->ckb_zhongxingdianshendubi->setChecked(true);
  for (const char* text : {"1.5", "-0.1", "x"}) {
    ratio()->setEditText(text);
    click("cbt_compute");
    EXPECT_EQ(message(), "中性点深度比有错") << text;
    EXPECT_EQ(colourOf(ratio()), "#ffff0000") << text;
    EXPECT_EQ(results(), (QStringList{"", "", ""})) << text;
    EXPECT_EQ(w->calculationCount(), 0);
  }
  // Ratio 0 (取 ln=0): everything 0, nothing divides.
  ratio()->setEditText("0");
  click("cbt_compute");
  EXPECT_EQ(results(), (QStringList{"0.000", "0", "0"}));
}

TEST(FrictionSelector, SecondButtonOpensTheStratumWindow) {
  auto* selector = platform::FormInstance<TKRV_FRM_FMZL0>::Open();
  ASSERT_NE(selector, nullptr);
  QTest::mouseClick(selector->ui()->cbt_Gongshi2_DZZD, Qt::LeftButton);
  TKRV_FRM_FMZL2* calc = platform::FormInstance<TKRV_FRM_FMZL2>::get();
  ASSERT_NE(calc, nullptr);
  EXPECT_EQ(platform::FormInstance<TKRV_FRM_FMZL1>::get(), nullptr);
  QTest::mouseClick(selector->ui()->cbt_Gongshi2_DZZD, Qt::LeftButton);
  EXPECT_EQ(platform::FormInstance<TKRV_FRM_FMZL2>::get(), calc);
  calc->close();
  selector->close();
  EXPECT_EQ(platform::FormInstance<TKRV_FRM_FMZL2>::get(), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

QStringList fixtureLines(const char* name) {
  QFile f(QStringLiteral(KORVANE_TEST_DATA "/friction/") + QLatin1String(name));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
  QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// Line by line, so that a failure shows the lines that differ.
void ExpectLines(const QStringList& actual, const QStringList& expected) {
  EXPECT_EQ(actual.size(), expected.size());
  for (int i = 0; i < std::min(actual.size(), expected.size()); ++i) {
    EXPECT_EQ(actual[i].toStdString(), expected[i].toStdString()) << "line " << i + 1;
  }
}

}  // namespace

// Both pages of the default run, line by line; the footnote follows the
// time line while "附注" is ticked, and every block closes with 78 "=".
TEST_F(StratumWindow, BookPagesWithTheTrailingFootnote) {
  click("cbt_compute");
  auto page = [this](const char* name) { return find<QPlainTextEdit>(name)->toPlainText().split(QLatin1Char('\n')); };
  QStringList text = page("meo_jisuanjieguo_Doc");
  QStringList table = page("meo_jisuanjieguo_Xls");
  ASSERT_TRUE(text.last().startsWith("计算时间："));
  ASSERT_TRUE(table.last().startsWith("计算时间："));
  text.removeLast();
  table.removeLast();
  ExpectLines(text, fixtureLines("stratum_default_text.txt"));
  ExpectLines(table, fixtureLines("stratum_default_table.txt"));

  QCheckBox* huzhu = w->footnoteBox();
  huzhu->setChecked(true);
  const QStringList note = page("meo_jisuanjieguo_Doc");
  ASSERT_EQ(note.size(), text.size() + 1 + 80);
  EXPECT_EQ(note[text.size() + 3], "1、自动在桩顶、地下水位、中性点位置分层计算。");
  EXPECT_EQ(note.last(), QString(78, '#'));

  // A second pile: the footnote moves behind the new time line.
  w->ui()->cbe_dd->setEditText("1200");
  click("cbt_compute");
  const QStringList two = page("meo_jisuanjieguo_Doc");
  EXPECT_EQ(two.mid(two.size() - 80), note.mid(note.size() - 80));
  EXPECT_TRUE(two[two.size() - 81].startsWith("计算时间："));
  EXPECT_EQ(two[two.size() - 82], QString(78, '='));
  EXPECT_EQ(two.count(QString(78, '=')), 2);
  EXPECT_EQ(page("meo_jisuanjieguo_Xls").size(), 11);
}

namespace {

QString stratumInputPath() { return platform::DocumentsPath(QStringLiteral("单桩负摩阻力计算输入数据(自动确定中性点).txt")); }

QStringList exportedLines(const QByteArray& bytes) {
  QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
  lines.removeLast();  // after the last CR LF
  for (QString& l : lines) {
    if (l.startsWith(QStringLiteral("导出时间："))) l = QStringLiteral("导出时间：");
  }
  return lines;
}

}  // namespace

// The module "自动确定中性点" writes the neutral-point line after the soil line;
// the import sets the stratum, then the switch, then the file's ratio.
TEST_F(StratumWindow, ExportAndImportTheNeutralPointLine) {
  w->ui()->ckb_Dixiashuiwei->setChecked(true);
  click("cbt_chanshudaochu");
  EXPECT_EQ(message(), "数据导出完成");
  const QByteArray bytes = read(stratumInputPath());
  EXPECT_TRUE(bytes.endsWith("\r\n\r\n"));
  ExpectLines(exportedLines(bytes), fixtureLines("stratum_input.txt"));

  // A typed ratio with the switch on comes back over a stratum's own ratio.
  w->ui()->ckb_zhongxingdianshendubi->setChecked(true);
  ratio()->setEditText("0.75");
  w->ui()->cbb_chilichengxinzhi->setCurrentIndex(2);
  dialogs.queueAnswer(platform::Answer::Yes);
  click("cbt_chanshudaochu");
  w->ui()->ckb_zhongxingdianshendubi->setChecked(false);
  w->ui()->cbb_chilichengxinzhi->setCurrentIndex(0);
  w->ui()->cbb_TuchengshuFu->setCurrentIndex(0);
  click("cbt_chanshudaoru");
  EXPECT_EQ(message(), "数据导入完成");
  EXPECT_EQ(w->ui()->cbb_chilichengxinzhi->currentText(), "中密以上砂");
  EXPECT_TRUE(w->ui()->ckb_zhongxingdianshendubi->isChecked());
  EXPECT_EQ(ratio()->currentText(), "0.75");
  EXPECT_EQ(w->ui()->Grid0_Fumozhulichanshu->rowCount(), 3);
  EXPECT_EQ(w->ui()->Grid0_Fumozhulichanshu->item(2, 2)->text(), "-15.000");
}

// An untrusted file is refused whole, with the line it fails on, and no
// input changes.
TEST_F(StratumWindow, ImportRefusesBrokenFilesWhole) {
  click("cbt_chanshudaochu");
  const QByteArray good = read(stratumInputPath());
  auto replaced = [&](const QByteArray& from, const QByteArray& to) {
    QByteArray b = good;
    EXPECT_TRUE(b.contains(from)) << from.toStdString();
    return b.replace(from, to);
  };
  QByteArray big = good;
  big.append(QByteArray(64 * 1024, ' '));
  QByteArray cut = good.left(good.indexOf("         2            "));
  const struct {
    const char* what;
    QByteArray file;
    const char* message;
  } cases[] = {
      {"over 64 KiB", big, "文件大于64KB，不是本程序的数据文件，导入中止。"},
      {"not UTF-8", replaced("-10.000", "-10\xFF\xFE.0"), "第19行数据有错，导入中止。"},
      {"control character", replaced("0.22", "0\x01" "22"), "第19行数据有错，导入中止。"},
      {"layer count not whole", replaced("         3               10.00", "       3.5               10.00"),
       "第14行数据有错，导入中止。"},
      {"layer count 21", replaced("         3               10.00", "        21               10.00"),
       "第14行数据有错，导入中止。"},
      {"ends before the last layer", cut, "第19行数据有错，导入中止。"},
      {"field runs into the next", replaced("    -6.000", "-6.0000000000"), "第18行数据有错，导入中止。"},
      {"neutral line runs over", replaced("       1.0", "      1.0000"), "第16行数据有错，导入中止。"},
  };
  w->ui()->cbb_jmlx->setCurrentIndex(2);
  w->ui()->cbb_chilichengxinzhi->setCurrentIndex(0);
  for (const auto& c : cases) {
    platform::WriteBytesFile(stratumInputPath(), c.file);
    dialogs.clear();
    click("cbt_chanshudaoru");
    EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8(c.message)}) << c.what;
    EXPECT_EQ(message(), "数据未导入") << c.what;
    EXPECT_EQ(w->ui()->cbb_jmlx->currentIndex(), 2) << c.what;
    EXPECT_EQ(w->ui()->cbb_chilichengxinzhi->currentIndex(), 0) << c.what;
  }

  // A file of the window with the neutral point given is refused by module.
  platform::WriteBytesFile(stratumInputPath(), replaced(QString("自动确定中性点").toUtf8(), QString("人工指定中性点").toUtf8()));
  dialogs.clear();
  click("cbt_chanshudaoru");
  EXPECT_EQ(dialogs.texts(), QStringList{"数据不匹配，这是“人工指定中性点”模块数据。"});
}

// "图示" after a run: every layout paints from the run's snapshot, the last
// layer carries the bearing stratum, and "存图" writes the window's picture.
TEST_F(StratumWindow, ChartsOfTheRunAndThePictureSave) {
  w->ui()->ckb_zhongxingdianshendubi->setChecked(true);
  ratio()->setEditText("0.5");
  click("cbt_compute");
  click("cbt_fmzltushi");
  friction::ChartScreen* screen = w->chartScreen();
  ASSERT_TRUE(screen->isVisible());
  const QImage blank = [] {
    QImage i(370, 630, QImage::Format_ARGB32);
    i.fill(Qt::white);
    return i;
  }();
  for (int layout = 0; layout < 16; ++layout) {
    screen->choiceBox()->setCurrentIndex(layout);
    EXPECT_NE(screen->render().convertToFormat(QImage::Format_ARGB32), blank) << layout;
  }
  // Typing after the run changes nothing the charts show.
  const QImage before = screen->render();
  ratio()->setEditText("abc");
  w->ui()->cbb_chilichengxinzhi->setCurrentIndex(0);
  EXPECT_EQ(screen->render(), before);

  screen->choiceBox()->setCurrentIndex(3);
  QTest::mouseClick(find<QPushButton>("cbt_daochuPic"), Qt::LeftButton);
  EXPECT_TRUE(QFile::exists(platform::DocumentsPath(QStringLiteral("单桩负摩阻力计算结果图示03.bmp"))));
}

// The default options: 96 rows with the reasons of each size, 23 + 7m
// columns, and the stratum, switch and ratio of the main layer on every row.
TEST_F(StratumWindow, DefaultSweepFilterSortAndTakeBack) {
  sweep();
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 96);
  EXPECT_EQ(status(), "计算完成，桩数：96 根");
  EXPECT_EQ(m->columnCount(), 44);
  EXPECT_EQ(TKRV_FRM_FMZL2::SweepColumnCount, 44);
  EXPECT_EQ(m->cellText(0, 0), "ZH-01");
  EXPECT_EQ(m->cellText(95, 0), "ZH-96");
  EXPECT_EQ(m->cellText(0, 4), "1094");  // Qgn of d 1000 at p 10, water -2: as in the given-point window
  EXPECT_EQ((QStringList{m->cellText(0, 20), m->cellText(0, 21), m->cellText(0, 22)}),
            (QStringList{"5", "0", "1.0"}));
  EXPECT_EQ(m->cellText(0, 23), "1");
  EXPECT_EQ(m->cellText(0, 24), "新近填土");
  EXPECT_EQ(m->cellText(0, 23 + 7 * 2 + 2), "-15.000");
  EXPECT_EQ(m->cellText(2, 23 + 7 * 2 + 2), "-20.000");
  const QStringList reasons = {"初始值", "水", "土", "土+水", "荷", "荷+水", "荷+土", "荷+土+水"};
  const QStringList codes = {"0", "5", "3", "8", "1", "6", "4", "9"};
  for (int r = 0; r < 96; ++r) {
    ASSERT_EQ(m->cellText(r, 8), reasons[r % 8]) << r;
    ASSERT_EQ(m->cellText(r, 9), codes[r % 8]) << r;
  }

  // One sort word: the columns of the window's own and the layers are silent.
  const struct {
    int column;
    const char* status;
  } clicks[] = {{2, "仅支持Qgn排序"}, {19, "仅支持Qgn排序"}, {20, ""}, {30, ""}, {4, "Qgn升序排列完成"}};
  QTableView* grid = find<QTableView>("Grid2_Youhuajieguo");
  for (int c = 0; c < m->columnCount(); ++c) grid->setColumnHidden(c, false);
  for (const auto& c : clicks) {
    w->findChild<QLabel*>("lb_YHxingxi")->clear();
    clickHeader("Grid2_Youhuajieguo", c.column);
    EXPECT_EQ(status(), c.status) << c.column;
  }
  // The filter keeps the sort word: the filtered grid's first click reverses it.
  setOption(11, 1, "0");
  setOption(11, 2, "0");
  click("cbt_YHsaixuan");
  ResultGridModel* f = w->filteredModel();
  ASSERT_EQ(f->rowCount(), 96);
  clickHeader("Grid3_Youhuasaixuan", 4);
  EXPECT_EQ(status(), "Qgn降序排列完成");
  EXPECT_GE(f->cellText(0, 4).toDouble(), f->cellText(95, 4).toDouble());
  EXPECT_EQ(m->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString().trimmed(), "Qgn(kN)▲");
  EXPECT_EQ(f->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString().trimmed(), "Qgn(kN)▼");
  // A new sweep resets the word but leaves the marks until the next click.
  click("cbt_YHfanhui");
  click("cbt_YouHua");
  setOption(8, 1, "-2.0");
  click("cbt_YHcompute");
  EXPECT_EQ(m->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), "Qgn(kN)▲");
  clickHeader("Grid2_Youhuajieguo", 4);
  EXPECT_EQ(status(), "Qgn升序排列完成");

  // Take back a row swept with a typed ratio: stratum, switch and ratio come back.
  click("cbt_YHfanhui");
  w->ui()->ckb_zhongxingdianshendubi->setChecked(true);
  ratio()->setEditText("0.8");
  click("cbt_YouHua");
  setOptions({"1 1 1", "1200 1200 0", "1000 2000 1000", "2000 3000 1000", "1000 2000 1000", "1000 2000 1000",
              "10.00 10.00 0", "-15.000 -15.000 0", "-2.000 -2.000 0"});
  click("cbt_YHcompute");
  ASSERT_EQ(m->rowCount(), 1);
  EXPECT_EQ(m->cellText(0, 22), "0.8");
  // ln = 0.8 · 13.5 = 10.8
  EXPECT_EQ(m->cellText(0, 10), "10.800");
  w->ui()->ckb_zhongxingdianshendubi->setChecked(false);
  w->ui()->cbe_dd->setEditText("1500");
  w->gridCellDblClick(m, 0);
  EXPECT_EQ(w->optimisationMode(), 0);
  EXPECT_EQ(w->ui()->cbe_dd->currentText(), "1200");
  EXPECT_TRUE(w->ui()->ckb_zhongxingdianshendubi->isChecked());
  EXPECT_EQ(ratio()->currentText(), "0.8");
  EXPECT_EQ(w->ui()->edt_Qgn->text(), "");
}

// Signed rows stop at their end value; a zero step gives start and end.
TEST_F(StratumWindow, SignedRowsStopAtTheirEnd) {
  setOption(9, 1, "0");
  const struct {
    const char* bottoms;
    QStringList expected;
  } rows[] = {
      {"-15.000 -20.000 -3", {"-15.000", "-18.000", "-20.000"}},
      {"-20.000 -11.000 6", {"-20.000", "-14.000", "-11.000"}},
      {"-15.000 -20.000 0", {"-15.000", "-20.000"}},
      {"-15.000 -20.000 5", {"-15.000"}},
  };
  for (const auto& r : rows) {
    setOptions({"1 1 1", "1000 1000 0", "1000 2000 1000", "2000 3000 1000", "1000 2000 1000", "1000 2000 1000",
                "10.00 10.00 0", r.bottoms, "-2.000 -2.000 0"});
    sweep();
    EXPECT_EQ(column(w->resultModel(), 23 + 7 * 2 + 2), r.expected) << r.bottoms;
    click("cbt_YHfanhui");
  }
}

// A four-row sweep saved as a table with the soil and neutral-point appendix.
TEST_F(StratumWindow, SavedResultTable) {
  setOptions({"1 1 1", "1000 1000 0", "1000 2000 1000", "2000 3000 1000", "1000 2000 1000", "1000 2000 1000",
              "10.00 15.00 5.00", "-15.000 -15.000 0", "-2.000 -3.000 -1.000"});
  sweep();
  ASSERT_EQ(w->resultModel()->rowCount(), 4);
  click("cbt_YHsave");
  const QByteArray bytes =
      read(platform::DocumentsPath(QStringLiteral("单桩负摩阻力优化计算原始结果(依据JGJ94-2008)_表格.txt")));
  QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
  lines.removeLast();
  for (QString& l : lines) {
    if (l.startsWith(QStringLiteral("计算时间："))) l = QStringLiteral("计算时间：");
  }
  ExpectLines(lines, fixtureLines("stratum_result_table.txt"));
}

// Under a comma locale the neutral point, the cut and the ratio never pass
// through text: ratio 0.5 puts En at -8.250 inside layer 2, ln = 6.75 and
// Qgn = π·4.5·14.075 + π·2.25·(24.145 + 33.3025)/2 = 198.98 + 203.04 = 402.02.
TEST(StratumWindowLocale, CommaLocaleRunsTheNeutralPointCut) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  {
    TKRV_FRM_FMZL2 w;
    w.show();
    w.ui()->cbb_chilichengxinzhi->setCurrentIndex(0);  // 黏性土: "0.5"
    w.ui()->popbox_jingdu->setCurrentIndex(0);
    w.cbt_computeClick();
    EXPECT_EQ(w.ui()->edt_ln->text(), "6,750");
    EXPECT_EQ(w.ui()->edt_Qgn->text(), "402,02");
    EXPECT_EQ(w.ui()->edt_Zhangceyinglipingjun->text(), "18,96");
    QTableWidget* g = w.ui()->Grid1_Fumozhulijisuan;
    ASSERT_EQ(g->rowCount(), 5);
    EXPECT_EQ(g->item(2, 0)->text(), "2-1");
    EXPECT_EQ(g->item(2, 2)->text(), "-8,250");
    EXPECT_EQ(g->item(2, 33)->text(), "2");
    EXPECT_EQ(g->item(3, 33)->text(), "3");
    EXPECT_EQ(g->item(4, 32)->text(), "中性点之下");
  }
  QLocale::setDefault(before);
}

// A negative load: computed as 0 (the field red), printed as typed in the
// row and the p line; the first σiu' of table C is the load used, 0.00.
// Deleting the newest pile keeps the footnote at the end of the text page.
TEST_F(StratumWindow, TypedLoadInTheBookAndDeleteWithTheFootnote) {
  w->ui()->cbe_Junbuhezai->setEditText("-5");
  click("cbt_compute");
  EXPECT_EQ(message(), "地面大面积荷载p<0,取0计算");
  auto page = [this](const char* name) { return find<QPlainTextEdit>(name)->toPlainText().split(QLatin1Char('\n')); };
  const QStringList table = page("meo_jisuanjieguo_Xls");
  ASSERT_EQ(table.size(), 10);
  EXPECT_EQ(table[5].mid(81 - 2, 10), "  -5.00   ");  // columns 82-91; "圆  桩" is two columns wider
  const QStringList text = page("meo_jisuanjieguo_Doc");
  EXPECT_TRUE(text.contains("      地面大面积荷载p:                                     -5.00 kN/m2"));
  const int c = int(text.indexOf("      序号 γi'(kN/m3)γis(kN/m3)σrid'(kPa) σiu'(kPa) σid'(kPa)  σi(kPa) "));
  ASSERT_GT(c, 0);
  EXPECT_EQ(text[c + 2].mid(10 + 2 + 33, 8), "    0.00");

  w->footnoteBox()->setChecked(true);
  w->ui()->cbe_Junbuhezai->setEditText("10.00");
  click("cbt_compute");
  click("cbt_View");
  click("cbt_sanchu");
  const QStringList one = page("meo_jisuanjieguo_Doc");
  EXPECT_EQ(one.size(), text.size() + 80);
  EXPECT_EQ(one.count("1.基桩编号: ZH2"), 0);
  EXPECT_EQ(one[one.size() - 82], QString(78, '='));
  EXPECT_EQ(one.last(), QString(78, '#'));
}

// A ratio that is no number refuses the sweep at its first combination: the
// status line names that pile by the rows of several values it reads (the
// kind 1 as its row writes it, d 1000, p 10.00, the bottom -15.000, the water level -2.000), then
// the calculation's message; nothing is listed.
TEST_F(StratumWindow, BadRatioEndsTheSweep) {
  w->ui()->ckb_zhongxingdianshendubi->setChecked(true);
  ratio()->setEditText("1,5x");
  const QString shown = message();
  sweep();
  EXPECT_EQ(w->resultModel()->rowCount(), 0);
  EXPECT_EQ(message(), status());  // said whole on the main layer
  EXPECT_EQ(status().toStdString(), "桩身截面类型 圆桩、桩身直径 d(mm) 1000、地面大面积荷载 p(kN/m2) 10.00、"
                                    "最下层土体底标高 Ei(m) -15.000、地下水位 Ew(m) -2.000：中性点深度比有错");
}

// The per-layer columns follow the layer count of each sweep: 23 + 7m.
TEST_F(StratumWindow, LayerColumnsFollowTheLayerCount) {
  setOptions({"1 1 1", "1000 1000 0", "1000 2000 1000", "2000 3000 1000", "1000 2000 1000", "1000 2000 1000",
              "10.00 10.00 0", "-15.000 -15.000 0", "-2.000 -2.000 0"});
  sweep();
  EXPECT_EQ(w->resultModel()->columnCount(), 44);
  click("cbt_YHfanhui");
  w->ui()->cbb_TuchengshuFu->setCurrentIndex(1);
  click("cbt_YouHua");
  setOption(8, 1, "-2.0");  // an edit of the options offers "计算" again
  click("cbt_YHcompute");
  ASSERT_EQ(w->resultModel()->rowCount(), 1);
  EXPECT_EQ(w->resultModel()->columnCount(), 37);
  EXPECT_EQ(TKRV_FRM_FMZL2::SweepColumnCount, 37);
  EXPECT_EQ(w->resultModel()->cellText(0, 18), "2");
  EXPECT_EQ(w->resultModel()->cellText(0, 23 + 7 + 2), "-15.000");  // the last layer's bottom, swept
}

// "保存" writes the text page shown, with the footnote block at its end.
TEST_F(StratumWindow, SavedTextPageEndsWithTheFootnote) {
  click("cbt_compute");
  w->footnoteBox()->setChecked(true);
  click("cbt_View");
  click("cbt_Save");
  const QByteArray bytes = read(docs() + QStringLiteral("/单桩负摩阻力计算书(依据JGJ94-2008)_文本.txt"));
  EXPECT_EQ(bytes, platform::EncodePage(find<QPlainTextEdit>("meo_jisuanjieguo_Doc")->toPlainText().split('\n')));
  const QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
  ASSERT_GT(lines.size(), 82);
  EXPECT_EQ(lines.last(), QString(78, '#'));
  EXPECT_EQ(lines[lines.size() - 80], QString(78, '#'));
  EXPECT_EQ(lines[lines.size() - 82], QString(78, '='));
  EXPECT_EQ(w->unsavedPages(), 2);
}

// A row whose friction reaches qsik exactly at its bottom is a trapezoid in
// the three windows (code 2), not a rectangle, and turns nowhere. Layer 1's
// qsik typed 21.95: row 1-2 runs -1.5 → -6 with σ' 31 → 31 + 17.5·4.5 =
// 109.75, ξn·σ' 6.2 → 21.95 = qsik; qsin 14.075, Qgin = π·4.5·14.075 = 198.98.
TEST(FrictionShapes, CapMetAtTheBottomIsATrapezoid) {
  const struct {
    const char* what;
    std::function<std::unique_ptr<CalculatorWindow>()> open;
  } windows[] = {{"FMZL1", test::Open<TKRV_FRM_FMZL1>()},
                 {"FMZL2", test::Open<TKRV_FRM_FMZL2>()},
                 {"FMZL3", test::Open<TKRV_FRM_FMZL3>()}};
  const QString process = QStringLiteral("Grid1_Fumozhulijisuan");
  for (const auto& k : windows) {
    SCOPED_TRACE(k.what);
    test::Hand h;
    h.w = k.open();
    h.w->show();
    ASSERT_NO_FATAL_FAILURE(h.typeCell(QStringLiteral("Grid0_Fumozhulichanshu"), 0, 5, QStringLiteral("21.95")));
    ASSERT_NO_FATAL_FAILURE(h.compute());
    ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
    EXPECT_EQ(h.cell(process, 1, 0), "1-2");
    EXPECT_EQ(h.cell(process, 1, 24), "4.500");
    EXPECT_EQ(h.cell(process, 1, 27), "198.98");
    EXPECT_EQ(h.cell(process, 1, 31), "梯形");
    EXPECT_EQ(h.cell(process, 1, 34), "2");
    EXPECT_FALSE(h.cell(process, 1, 32).contains(QStringLiteral("负摩阻力转折")));
  }
}

// A ratio typed by hand meets the stratum's range and 0 to 1 on its digits,
// in both windows that find the neutral point from the stratum: one unit in
// the 17th digit outside 0.49999, 0.60001 or 1 draws the hint or the error its
// double would not.
TEST(TypedStratumRatio, RangeAndHintsOnTheDigitsTyped) {
  const QString hint05 = QStringLiteral("提示：规范取值0.5～0.6，请注意校核");
  const struct {
    int stratum;
    const char* typed;
    QString said;  // empty: no hint
  } cases[] = {
      {0, "0.49998999999999999", hint05},
      {0, "0.49999000000000001", QString()},
      {0, "0.60000999999999999", QString()},
      {0, "0.60001000000000001", hint05},
      {5, "0.99999999999999999", QStringLiteral("提示：规范取值1.0，请注意校核")},
      {5, "1.0000000000000001", QStringLiteral("中性点深度比有错")},
  };
  const std::function<std::unique_ptr<CalculatorWindow>()> windows[] = {
      [] { return std::unique_ptr<CalculatorWindow>(new TKRV_FRM_FMZL2); },
      [] { return std::unique_ptr<CalculatorWindow>(new TKRV_FRM_FMZL3); },
  };
  for (int k = 0; k < 2; ++k) {
    for (const auto& c : cases) {
      test::Hand h;
      h.w = windows[k]();
      h.w->show();
      SCOPED_TRACE(std::string(k == 0 ? "FMZL2 " : "FMZL3 ") + c.typed);
      ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_chilichengxinzhi"), c.stratum));
      QTest::mouseClick(h.find<QCheckBox>(QStringLiteral("ckb_zhongxingdianshendubi")), Qt::LeftButton);
      ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_zhongxingdianshendubi"), QString::fromLatin1(c.typed)));
      EXPECT_EQ(h.message(), c.said);
    }
  }
}
