#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "calc/chongqing2024/selector_window.h"
#include "calc/chongqing2024/socketed_pile_window.h"
#include "calc/chongqing2024/texts.h"
#include "calc/common/failures.h"
#include "calc/window_test.h"
#include "platform/form_instance.h"
#include "ui_chongqing2024_selector_window.h"
#include "ui_chongqing2024_window.h"
#include "painted_colour.h"

using namespace korvane;

namespace {

enum { kZetaKv, kZetaSFrk, kAlphaKv, kBetaKv, kBetaFrk };

class Cq2024ResearchWindow : public WindowTest<TKRV_FRM_CQZB2> {
 protected:
  static QColor colour(QWidget* wdg) { return PaintedTextColour(wdg); }
  Ui::Chongqing2024MainLayer* ui() { return w->ui(); }
  QComboBox* integrity() { return find<QComboBox>("cbe_yswzcd"); }
  QCheckBox* box(int option) { return w->researchBox(option); }
  QStringList results() {
    QStringList out;
    for (QLineEdit* e : edits()) out << e->text();
    return out;
  }
  std::vector<QLineEdit*> edits() {
    return {ui()->edt_kesair, ui()->edt_ra,         ui()->edt_Qgn,         ui()->edt_rc,
            ui()->edt_Nkxianzhi, ui()->edt_Nxianzhi, ui()->edt_NxianzhiBi};
  }
  // Visible and enabled per box, in the order of the options: "ve" both, "v-" visible only, "--" hidden.
  QString boxes() {
    QStringList out;
    for (int i = 0; i < 5; ++i) {
      out << QString(box(i)->isVisibleTo(w.get()) ? "v" : "-") + (box(i)->isEnabled() ? "e" : "-");
    }
    return out.join(' ');
  }
  // The worked pile of the results: d 1000, hr 2000, frk 10, 完整.
  void workedPile() {
    ui()->cbe_hr->setEditText("2000");
    ui()->edt_frk->setText("10");
    integrity()->setEditText(QStringLiteral("完整"));
  }
};

}  // namespace

TEST(Cq2024ResearchWindowSelector, SecondButtonOpensTheResearchWindowAfterItsWarning) {
  platform::ScriptedDialogs dialogs;
  auto* selector = platform::FormInstance<TKRV_FRM_CQZB0>::Open();
  ASSERT_NE(selector, nullptr);
  QTest::mouseClick(selector->ui()->cbt_shuxiangchengzaili_tuozhan, Qt::LeftButton);
  EXPECT_EQ(dialogs.texts(), QStringList{cq2024::kWarningExtended});
  EXPECT_EQ(platform::FormInstance<TKRV_FRM_CQZB1>::get(), nullptr);
  TKRV_FRM_CQZB2* calc = platform::FormInstance<TKRV_FRM_CQZB2>::get();
  ASSERT_NE(calc, nullptr);
  EXPECT_TRUE(calc->research());
  EXPECT_EQ(calc->windowTitle(), QStringLiteral("嵌岩桩竖向承载力计算 (DBJ50/T-200-2024)"));
  EXPECT_NE(calc->findChild<QRadioButton*>("rdb_fengjie"), nullptr);
  calc->close();
  selector->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The panel states C, S, E and F with their research boxes, reached in any order.
TEST_F(Cq2024ResearchWindow, PanelStatesAndResearchBoxes) {
  const QString clauseC = QStringLiteral("单桩竖向承载力计算依据: 第 4.3.14 条");
  EXPECT_TRUE(ui()->rdb_zhonghexishufa->isChecked());
  EXPECT_EQ(ui()->lb_tiaowen->text(), clauseC);
  EXPECT_EQ(boxes(), "ve v- -- v- --");
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "0");
  EXPECT_FALSE(ui()->cbe_tyzd->isEnabled());
  EXPECT_EQ(integrity()->currentText(), QStringLiteral("较完整"));
  EXPECT_EQ(integrity()->count(), 8);

  // S: the split method enables ζs-frk, which keeps its tick; C unticks it again.
  w->splitRadio()->setChecked(true);
  EXPECT_EQ(ui()->lb_tiaowen->text(), QStringLiteral("单桩竖向承载力计算依据: 第 4.3.14、4.4.11 条"));
  EXPECT_EQ(boxes(), "ve ve -- v- --");
  box(kZetaSFrk)->setChecked(true);
  EXPECT_EQ(w->researchState()[kZetaSFrk], 1);
  EXPECT_EQ(message(), QStringLiteral("警示：根据frk插值确定较软岩ζs值"));
  ui()->edt_frk->setText("20");
  EXPECT_EQ(message(), QStringLiteral("警示：较软岩插值确定ζs值"));
  ui()->edt_frk->setText("35");
  EXPECT_EQ(message(), QString());
  ui()->cbb_czgy->setCurrentIndex(3);
  EXPECT_TRUE(ui()->edt_kesaitzxs->isVisible());
  ui()->rdb_zhonghexishufa->setChecked(true);
  EXPECT_FALSE(box(kZetaSFrk)->isChecked());
  EXPECT_EQ(w->researchState()[kZetaSFrk], 0);
  EXPECT_TRUE(ui()->edt_kesaitzxs->isVisible());

  // E on a circle: the craft turns to a clean base, ɑ-Kv, β-Kv and β-frk are offered.
  ui()->cbb_czgy->setCurrentIndex(0);
  ui()->rdb_jingyanxishufa->setChecked(true);
  EXPECT_EQ(ui()->cbb_czgy->currentText(), QStringLiteral("干作业成孔(清底干净)"));
  EXPECT_EQ(ui()->lb_tiaowen->text(), QStringLiteral("单桩竖向承载力计算依据: 第 4.3.15 条"));
  EXPECT_EQ(boxes(), "-- -- ve ve ve");
  EXPECT_TRUE(ui()->ckb_djtjxs->isEnabled());
  EXPECT_FALSE(ui()->edt_kesaitzxs->isVisible());
  box(kAlphaKv)->setChecked(true);
  box(kBetaFrk)->setChecked(true);
  box(kBetaKv)->setChecked(true);

  // F unticks ɑ-Kv and β-frk; back to frk keeps 后注浆工艺 and the empirical method.
  ui()->cbb_czgy->setCurrentIndex(3);
  ui()->rdb_fuk->setChecked(true);
  EXPECT_EQ(boxes(), "-- -- v- ve v-");
  EXPECT_TRUE(box(kBetaKv)->isChecked());
  EXPECT_EQ(ui()->lb_tiaowen->text(), QStringLiteral("单桩竖向承载力计算依据: 第 4.3.16 条"));
  EXPECT_FALSE(box(kAlphaKv)->isChecked());
  EXPECT_FALSE(box(kBetaFrk)->isChecked());
  EXPECT_EQ(w->researchState(), (std::array<int, 5>{0, 0, 0, 1, 0}));
  EXPECT_FALSE(w->splitRadio()->isEnabled());
  ui()->rdb_frk->setChecked(true);
  EXPECT_FALSE(box(kBetaKv)->isChecked());
  EXPECT_EQ(ui()->cbb_czgy->currentText(), QStringLiteral("后注浆工艺"));
  EXPECT_TRUE(ui()->rdb_jingyanxishufa->isChecked());
  EXPECT_EQ(boxes(), "-- -- ve ve ve");
  ui()->rdb_zhonghexishufa->setChecked(true);
  EXPECT_TRUE(ui()->edt_kesaitzxs->isVisible());
  EXPECT_EQ(boxes(), "ve v- -- v- --");

  // An ellipse has the empirical method only; the circle brings all three back.
  ui()->cbb_jmlx->setCurrentIndex(1);
  EXPECT_TRUE(ui()->rdb_jingyanxishufa->isChecked());
  EXPECT_FALSE(w->splitRadio()->isEnabled());
  EXPECT_EQ(ui()->cbe_tyzd->currentText(), "500");
  EXPECT_EQ(ui()->cbb_czgy->count(), 2);
  EXPECT_EQ(boxes(), "-- -- ve ve ve");
  ui()->cbb_jmlx->setCurrentIndex(0);
  EXPECT_TRUE(ui()->rdb_zhonghexishufa->isChecked());
  EXPECT_TRUE(w->splitRadio()->isEnabled());
  EXPECT_EQ(ui()->cbb_czgy->currentText(), QStringLiteral("机械成孔"));
}

TEST_F(Cq2024ResearchWindow, IntegrityFieldWarnings) {
  struct Case {
    const char* text;
    bool alpha, beta;
    const char16_t* message;
    bool red;
  };
  const Case cases[] = {
      {"0.5", true, true, u"警示：岩体较破碎，按完整性指数插值确定ɑ、β值", true},
      {"0.5", true, false, u"警示：岩体较破碎，按完整性指数插值确定ɑ值", true},
      {"0.75", true, false, u"警示：岩体较完整，按完整性指数插值确定ɑ值", true},
      {"0.35", true, false, u"", false},
      {"0.5", false, false, u"", false},
      {"abc", false, false, u"岩体完整程度或完整性指数有错", true},
      {"-0.1", false, false, u"岩体完整性指数有错", true},
      {"较破碎", true, true, u"", false},
  };
  ui()->rdb_jingyanxishufa->setChecked(true);
  for (const Case& c : cases) {
    box(kAlphaKv)->setChecked(c.alpha);
    box(kBetaKv)->setChecked(c.beta);
    integrity()->setEditText(QStringLiteral("0.9"));
    integrity()->setEditText(QString::fromUtf8(c.text));
    EXPECT_EQ(message(), QString::fromUtf16(c.message)) << c.text;
    EXPECT_EQ(colour(integrity()), c.red ? colours::kRed : colours::kBlack) << c.text;
  }
}

// Clauses 4.3.14 and 4.4.11 by hand for d 1000, hr/d 2, frk 10 (soft rock), 完整:
// ζr 1.18, Qrk = 1.18·10·π·1000²/4/1000 = 9267.70, Ra = 4633.85, Rc = 0.7·14.3·π/4·10³ = 7861.84;
// ζs 0.056, Qrs = 0.056·10·π·1000·2000/1000 = 3518.58, Qrp = 5749.11, Qrs/Qrk = 38%.
TEST_F(Cq2024ResearchWindow, CombinedAndSplitLayoutsOfTheWorkedPile) {
  workedPile();
  click("cbt_compute");
  EXPECT_EQ(results(), (QStringList{"1.1800", "4634", "0", "7862", "4634", "7862", "59%"}));
  for (QLineEdit* e : {ui()->edt_kesair, ui()->edt_ra, ui()->edt_Qgn, ui()->edt_rc}) {
    EXPECT_EQ(colour(e), colours::kGreen) << e->objectName().toStdString();
  }
  EXPECT_EQ(colour(ui()->edt_Nkxianzhi), QColor(0xFFFF4500u));
  EXPECT_EQ(ui()->lb_ra->text(), QStringLiteral("单桩竖向承载力特征值 Ra (kN)"));

  w->splitRadio()->setChecked(true);
  EXPECT_TRUE(ui()->edt_ra->text().isEmpty());
  click("cbt_compute");
  EXPECT_EQ(results(), (QStringList{"0.0560", "3519", "5749", "9268", "38%", "4634", "7862"}));
  EXPECT_EQ(ui()->lb_kesair->text(), QStringLiteral("嵌岩段侧阻力系数 ζs"));
  EXPECT_EQ(ui()->lb_rc->text(), QStringLiteral("嵌岩段总极限阻力标准值     Qrk (kN)"));
  EXPECT_EQ(ui()->lb_Nkxianzhi->text(), QStringLiteral("嵌岩段总极限侧阻力占比  (Qrs/Qrk)"));
  EXPECT_EQ(ui()->lb_NxianzhiBi->text(), QStringLiteral("桩身正截面受压承载力 Rc (kN)"));
  for (QLineEdit* e : edits()) EXPECT_EQ(colour(e), colours::kGreen) << e->objectName().toStdString();
  EXPECT_EQ(colour(ui()->lb_Nkxianzhi), colours::kBlack);
  EXPECT_EQ(ui()->edt_Qck->text(), "9268");
  EXPECT_EQ(w->calculationCount(), 2);

  // Two decimals: the same numbers.
  click("cbt_JingDu");
  find<QComboBox>("popbox_jingdu")->setCurrentIndex(0);
  EXPECT_EQ(results(), (QStringList{"0.0560", "3518.58", "5749.11", "9267.70", "37.97%", "4633.85", "7861.84"}));
}

// Fuchsia exactly when a research interpolation was carried out.
TEST_F(Cq2024ResearchWindow, FuchsiaWhenAResearchOptionApplied) {
  ui()->rdb_jingyanxishufa->setChecked(true);
  ui()->cbe_hr->setEditText("2000");
  integrity()->setEditText("0.45");
  click("cbt_compute");
  EXPECT_EQ(colour(ui()->edt_kesair), colours::kGreen);
  EXPECT_EQ(w->researchApplied(), (std::array<int, 5>{0, 0, 0, 0, 0}));
  const QString green = ui()->edt_ra->text();

  box(kBetaKv)->setChecked(true);
  EXPECT_EQ(message(), QStringLiteral("警示：根据指数Kv插值确定较破碎岩β值"));
  click("cbt_compute");
  EXPECT_EQ(w->researchApplied()[kBetaKv], 1);
  EXPECT_EQ(colour(ui()->edt_kesair), colours::kFuchsia);
  EXPECT_EQ(colour(ui()->edt_ra), colours::kFuchsia);
  EXPECT_EQ(colour(ui()->edt_Qgn), colours::kGreen);
  EXPECT_NE(ui()->edt_ra->text(), green);

  // A ticked box that finds nothing to interpolate leaves the results green.
  integrity()->setEditText(QStringLiteral("完整"));
  click("cbt_compute");
  EXPECT_EQ(w->researchApplied(), (std::array<int, 5>{0, 0, 0, 0, 0}));
  EXPECT_EQ(colour(ui()->edt_ra), colours::kGreen);
}

// What is painted, over the colours the form once gave these rows: a result
// resting on research reads fuchsia; the split layout's rows 5-7 read
// fuchsia, fuchsia and green beside black labels.
TEST_F(Cq2024ResearchWindow, ResearchResultsArePaintedFuchsia) {
  box(kZetaKv)->setChecked(true);
  integrity()->setEditText("0.45");
  click("cbt_compute");
  ASSERT_EQ(w->researchApplied()[kZetaKv], 1);
  EXPECT_EQ(colour(ui()->edt_kesair), colours::kFuchsia);
  EXPECT_EQ(colour(ui()->edt_ra), colours::kFuchsia);
  EXPECT_EQ(colour(ui()->edt_rc), colours::kGreen);
  for (QWidget* row : std::initializer_list<QWidget*>{ui()->edt_Nkxianzhi, ui()->lb_Nkxianzhi, ui()->lb_NxianzhiBi}) {
    EXPECT_EQ(colour(row), QColor(0xFFFF4500u)) << row->objectName().toStdString();
  }

  box(kZetaKv)->setChecked(false);
  w->splitRadio()->setChecked(true);
  box(kZetaSFrk)->setChecked(true);
  ui()->edt_frk->setText("20");
  click("cbt_compute");
  ASSERT_EQ(w->researchApplied()[kZetaSFrk], 1);
  EXPECT_EQ(colour(ui()->edt_Nkxianzhi), colours::kFuchsia);
  EXPECT_EQ(colour(ui()->edt_Nxianzhi), colours::kFuchsia);
  EXPECT_EQ(colour(ui()->edt_NxianzhiBi), colours::kGreen);
  for (QWidget* label : std::initializer_list<QWidget*>{ui()->lb_Nkxianzhi, ui()->lb_Nxianzhi, ui()->lb_NxianzhiBi}) {
    EXPECT_EQ(colour(label), colours::kBlack) << label->objectName().toStdString();
  }
}

TEST_F(Cq2024ResearchWindow, FailuresShowTheirFieldAndNotice) {
  struct Case {
    const char* what;
    std::function<void()> edit;
    const char* field;
    const char16_t* message;
  };
  const Case cases[] = {
      {"Kv text", [this] { integrity()->setEditText("abc"); }, "cbe_yswzcd", nullptr},
      {"Kv 0.3", [this] { integrity()->setEditText("0.3"); }, "cbe_yswzcd",
       u"破碎、极破碎岩体不适用嵌岩桩"},
      {"Kv 1.2", [this] { integrity()->setEditText("1.2"); }, "cbe_yswzcd",
       u"较软岩,岩体完整性指数有错"},
      {"fractured depth", [this] { integrity()->setEditText("0.5"), ui()->cbe_hr->setEditText("800"); },
       "cbe_hr", u"较破碎岩体上嵌入深度小于1m"},
      {"split frk", [this] { w->splitRadio()->setChecked(true), ui()->edt_frk->setText("0"); },
       "edt_frk", u"岩石单轴抗压强度值有错"},
      {"depth multiplier", [this] { ui()->cbe_hr->setEditText("xd"); }, "cbe_hr",
       u"嵌岩深度数据有错"},
  };
  for (const Case& c : cases) {
    w = std::make_unique<TKRV_FRM_CQZB2>();
    w->show();
    c.edit();
    click("cbt_compute");
    if (c.message) {
      EXPECT_EQ(message(), QString::fromUtf16(c.message)) << c.what;
    }
    EXPECT_FALSE(message().isEmpty()) << c.what;
    EXPECT_EQ(colour(find<QWidget>(c.field)), colours::kRed) << c.what;
    EXPECT_EQ(status(), kRunAbortedNotice) << c.what;
    for (QLineEdit* e : edits()) EXPECT_TRUE(e->text().isEmpty()) << c.what;
    EXPECT_EQ(w->calculationCount(), 0) << c.what;
  }
}

// Rows 19 to 22 set the research state of each combination by its case, and
// columns 32 to 36 record it; a taken-over row computes as the sweep did.
TEST_F(Cq2024ResearchWindow, SweepSetsTheResearchStateOfEachCombination) {
  EXPECT_EQ(options()->rowCount(), 23);
  EXPECT_EQ(option(8, 0), QStringLiteral("岩体完整程度或指数Kv"));
  EXPECT_EQ(option(22, 0), QStringLiteral("研究选项[β-frk]是否勾选"));
  sweep();
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 216);
  EXPECT_EQ(m->cellText(0, 0), "ZH-001");
  EXPECT_EQ(m->cellText(215, 0), "ZH-216");
  EXPECT_EQ(status(), QStringLiteral("计算完成，桩数：216 根"));
  for (int c = 32; c <= 36; ++c) EXPECT_EQ(column(m, c).join("").count('0'), 216) << c;

  // A row the calculation refuses ends the sweep before the grids, in the
  // first pile it stops (Kv 0.30 as its row writes it, every other row of
  // several values at its first), the main layer as it was.
  const QString shown = message();
  setOption(8, 1, "0.30");
  setOption(8, 2, "0.30");
  click("cbt_YHcompute");
  EXPECT_EQ(status().toStdString(), "桩身直径 d(mm) 1000、嵌岩深度 hr(mm) 2.0d、岩体完整程度或指数Kv 0.30、单轴抗压强度 frk(MPa) 25.00、混凝土强度等级 C25、承载力计算方法 综合系数：破碎、极破碎岩体不适用嵌岩桩");
  EXPECT_EQ(message(), status());  // said whole on the main layer
  EXPECT_EQ(m->rowCount(), 216);
  setOption(8, 1, "1");
  setOption(8, 2, "3");
  click("cbt_YHcompute");
  ASSERT_EQ(m->rowCount(), 216);

  // A cell that is no number is named and changes nothing.
  setOption(21, 1, "x1");
  click("cbt_YHcompute");
  EXPECT_TRUE(dialogs.texts().last().contains("x1"));
  EXPECT_EQ(m->rowCount(), 216);
  EXPECT_EQ(m->cellText(215, 0), "ZH-216");

  setOption(8, 1, "0.40");
  setOption(8, 2, "0.80");
  setOption(8, 3, "0.20");
  for (int r = 19; r <= 22; ++r) setOption(r, 1, "1");
  click("cbt_YHcompute");
  ASSERT_EQ(m->rowCount(), 216);
  // Innermost integrity, then the method: combined rows read ζ-Kv only.
  EXPECT_EQ(column(m, 8).mid(0, 6), (QStringList{"0.40", "0.40", "0.60", "0.60", "0.80", "0.80"}));
  EXPECT_EQ(column(m, 14).mid(0, 2), (QStringList{QStringLiteral("综合系数"), QStringLiteral("经验系数")}));
  const QStringList research[2] = {{"1", "0", "0", "0", "0"}, {"0", "0", "1", "1", "1"}};
  for (int row = 0; row < 2; ++row) {
    QStringList cells;
    for (int c = 32; c <= 36; ++c) cells << m->cellText(row, c);
    EXPECT_EQ(cells, research[row]) << row;
  }
  // After the sweep the boxes and state words hold the last combination.
  EXPECT_EQ(w->researchState(), (std::array<int, 5>{0, 0, 1, 1, 1}));

  // Row 2 (empirical on Kv 0.40, 较破碎) rests on β-Kv: its Ra is fuchsia once computed.
  const QString ra = m->cellText(1, 4);
  w->gridCellDblClick(m, 1);
  EXPECT_EQ(integrity()->currentText(), "0.40");
  EXPECT_TRUE(ui()->rdb_jingyanxishufa->isChecked());
  EXPECT_TRUE(box(kBetaKv)->isChecked());
  EXPECT_EQ(w->researchState(), (std::array<int, 5>{0, 0, 1, 1, 1}));
  click("cbt_compute");
  EXPECT_EQ(ui()->edt_ra->text(), ra);
  EXPECT_EQ(colour(ui()->edt_ra), colours::kFuchsia);

  // "返回" takes the state from the boxes again.
  click("cbt_YouHua");
  box(kBetaFrk)->setChecked(false);
  click("cbt_YHfanhui");
  EXPECT_EQ(w->researchState(), (std::array<int, 5>{0, 0, 1, 1, 0}));
  EXPECT_EQ(w->researchApplied(), (std::array<int, 5>{0, 0, 0, 0, 0}));
}

namespace {
QStringList researchFixture(const char* name) {
  QFile f(QStringLiteral(KORVANE_TEST_DATA "/chongqing2024/") + QLatin1String(name));
  if (!f.open(QIODevice::ReadOnly)) return {};
  QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}
}  // namespace

// A Kv row and a named row of the same class give the same numbers (clause
// 4.3.14 by hand, see the worked pile, with the default layer tables:
// Qsk = π·10·40 = 1256.64, Ra = 5262.17, Qgn = 604.23, [N] = 7076.34);
// the file quotes the index as typed and lists both layer tables.
TEST_F(Cq2024ResearchWindow, ResultFileWithKvRowsAndTheWideAppendix) {
  click("cbt_YouHua");
  setOptions({"1 1 1", "1000 1000 0", "500 500 0", "2000 2000 0", "1500 1500 0", "1200 1200 0", "2.0d 2.0d 1.0d",
              "1 1 1", "0.8 1 0.2", "10 10 0", "10 10 0", "1 1 1", "C30 C30 5", "1 1 1"});
  setOption(14, 1, "1");
  setOption(15, 1, "1");
  click("cbt_YHcompute");
  ASSERT_EQ(w->resultModel()->rowCount(), 2);
  click("cbt_YHsave");
  QStringList lines = QString::fromUtf8(read(docs() + "/" + cq2024::kResultGridFile)).split(QStringLiteral("\r\n"));
  EXPECT_TRUE(lines.takeLast().isEmpty());
  const QStringList want = researchFixture("research_result_file.txt");
  ASSERT_EQ(lines.size(), want.size());
  for (int i = 0; i < lines.size(); ++i) {
    if (want[i].startsWith(QStringLiteral("计算时间："))) continue;
    EXPECT_EQ(lines[i].toStdString(), want[i].toStdString()) << "line " << i;
  }
}

// The book of one research calculation through the window: the split pile of
// the book pages (Kv 0.45 typed, ζ-Kv and ζs-frk, 干作业 ×1.2), saved page by page.
TEST_F(Cq2024ResearchWindow, BookPagesOfASplitPileAndTheirSaving) {
  w->splitRadio()->setChecked(true);
  ui()->cbb_czgy->setCurrentIndex(2);
  EXPECT_EQ(ui()->edt_kesaitzxs->text(), "1.2");
  ui()->cbe_hr->setEditText("2400");
  ui()->edt_frk->setText("25");
  integrity()->setEditText("0.45");
  box(kZetaKv)->setChecked(true);
  box(kZetaSFrk)->setChecked(true);
  click("cbt_compute");
  EXPECT_EQ(w->researchApplied()[kZetaKv], 1);
  EXPECT_EQ(colour(ui()->edt_NxianzhiBi), colours::kGreen);
  EXPECT_EQ(colour(ui()->edt_Nxianzhi), colours::kFuchsia);
  auto withoutTime = [](QStringList lines) {
    lines.removeIf([](const QString& l) { return l.startsWith(QStringLiteral("计算时间：")); });
    return lines;
  };
  EXPECT_EQ(withoutTime(w->book().textPage()), researchFixture("research_split_text.txt"));
  EXPECT_EQ(withoutTime(w->book().tablePage()), researchFixture("research_split_table.txt"));
  EXPECT_TRUE(w->book().textPage().join('\n').contains(QStringLiteral("2.7 超规选项")));

  click("cbt_View");
  click("cbt_Save");
  EXPECT_TRUE(QFile::exists(docs() + "/" + cq2024::kTextPageFile));
  EXPECT_EQ(w->unsavedPages(), 2);
  click("cbt_PageBook");
  click("cbt_Save");
  EXPECT_TRUE(QFile::exists(docs() + "/" + cq2024::kTablePageFile));
  EXPECT_EQ(w->unsavedPages(), 0);
}

// Filter rows with their 参与 flags, the sort marks of each grid and the
// research columns of the expanded grid. Rc = 0.7·fc·π·d²/4 lies within
// 6000 to 8000 only for d 1000 (6545 with C25, 7862 with C30): 72 rows.
TEST_F(Cq2024ResearchWindow, FilterSortAndExpandedResearchColumns) {
  sweep();
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 216);
  QTableWidget* criteria = find<QTableWidget>("Grid4_Saixuanxiang");
  criteria->item(0, 3)->setText("0");
  criteria->item(1, 1)->setText("6000");
  criteria->item(1, 2)->setText("8000");
  criteria->item(1, 3)->setText("1");
  click("cbt_YHsaixuan");
  EXPECT_EQ(status(), QStringLiteral("筛选完成，桩数：72 根"));
  ResultGridModel* f = w->filteredModel();
  ASSERT_EQ(f->rowCount(), 72);
  for (const QString& d : column(f, 2)) EXPECT_EQ(d, "1000");
  // A bound that is no number is named; the filtered rows stay.
  criteria->item(1, 2)->setText("8O00");
  click("cbt_YHsaixuan");
  EXPECT_TRUE(dialogs.texts().last().contains("8O00"));
  EXPECT_EQ(f->rowCount(), 72);
  criteria->item(1, 2)->setText("8000");

  clickHeader("Grid3_Youhuasaixuan", 1);
  EXPECT_EQ(status(), QStringLiteral("本列不支持排序"));
  const QString before = status();
  clickHeader("Grid3_Youhuasaixuan", 6);
  EXPECT_EQ(status(), before);
  const char* expected[3] = {"升序排列完成", "降序排列完成", "升序排列完成"};
  for (const char* text : expected) {
    clickHeader("Grid3_Youhuasaixuan", 5);
    EXPECT_EQ(status(), QString::fromUtf8(text));
  }
  EXPECT_TRUE(f->headerData(5, Qt::Horizontal, Qt::DisplayRole).toString().endsWith(QStringLiteral("▲")));
  EXPECT_EQ(f->cellText(0, 11), "C25");
  EXPECT_EQ(f->cellText(71, 11), "C30");
  // The result grid keeps its own (empty) sort state.
  EXPECT_FALSE(m->headerData(5, Qt::Horizontal, Qt::DisplayRole).toString().endsWith(QStringLiteral("▲")));

  QTableView* grid = find<QTableView>("Grid3_Youhuasaixuan");
  for (int c : {32, 33, 34, 35, 36}) EXPECT_TRUE(grid->isColumnHidden(c)) << c;
  click("cbt_zhangkai");
  for (int c : {32, 34, 35, 36}) EXPECT_FALSE(grid->isColumnHidden(c)) << c;
  for (int c : {26, 31, 33}) EXPECT_TRUE(grid->isColumnHidden(c)) << c;
  EXPECT_EQ(f->headerData(32, Qt::Horizontal, Qt::DisplayRole).toString().trimmed(), QStringLiteral("ζ-Kv"));
}

// Which switches each case reads, with all four rows on.
TEST_F(Cq2024ResearchWindow, ResearchColumnsByCase) {
  struct Case {
    const char *section, *strength, *method, *want;
  };
  const Case cases[] = {
      {"1 1 1", "1 1 1", "1 1 1", "10000"}, {"1 1 1", "1 1 1", "2 2 1", "00111"}, {"2 2 1", "1 1 1", "1 1 1", "00111"},
      {"1 1 1", "2 2 1", "1 1 1", "00010"}, {"4 4 1", "2 2 1", "1 1 1", "00010"},
  };
  click("cbt_YouHua");
  for (int r = 19; r <= 22; ++r) setOption(r, 1, "1");
  for (const Case& c : cases) {
    setOptions({c.section, "1000 1000 0", "500 500 0", "2000 2000 0", "1500 1500 0", "1200 1200 0", "2.0d 2.0d 1.0d",
                c.strength, "0.45 0.45 0", "25 25 0", "10 10 0", "1 1 1", "C30 C30 5", c.method});
    click("cbt_YHcompute");
    ResultGridModel* m = w->resultModel();
    ASSERT_EQ(m->rowCount(), 1) << c.want;
    QString got;
    for (int col = 32; col <= 36; ++col) got += m->cellText(0, col);
    EXPECT_EQ(got, QString::fromLatin1(c.want)) << c.section << " " << c.strength << " " << c.method;
    QString boxes;
    for (int i = 0; i < 5; ++i) boxes += box(i)->isChecked() ? '1' : '0';
    EXPECT_EQ(boxes, QString::fromLatin1(c.want));
  }
}

// The research window's own rows: an index of 0, or a research switch that is
// no number, is refused before the grids are touched; an index of 0.001 is
// computed as typed, and refused as the main layer refuses it.
TEST_F(Cq2024ResearchWindow, RefusedResearchRowsKeepTheRows) {
  sweep();
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 216);
  struct Case { int row; const char* min; const char* max; const char16_t* status; const char16_t* dialog; };
  const Case cases[] = {
      {8, "0.001", "0.001", u"桩身直径 d(mm) 1000、嵌岩深度 hr(mm) 2.0d、岩体完整程度或指数Kv 0.001、单轴抗压强度 frk(MPa) 25.00、混凝土强度等级 C25、承载力计算方法 综合系数：破碎、极破碎岩体不适用嵌岩桩", nullptr},
      {8, "0", "0.5", u"岩体完整程度或指数Kv 0：岩体完整性指数有错", nullptr},
      {18, "1e308", nullptr, u"桩身直径 d(mm) 1000、嵌岩深度 hr(mm) 2.0d、岩体完整程度或指数Kv 完整、单轴抗压强度 frk(MPa) 25.00、混凝土强度等级 C25、承载力计算方法 综合系数、成桩工艺系数ψc 1e308：成桩工艺系数值有错", nullptr},
      {19, "abc", nullptr, nullptr, u"研究选项[ζ-Kv]是否勾选：“abc”不是有效的数值"},
  };
  for (const Case& c : cases) {
    const QString min = option(c.row, 1), max = option(c.row, 2);
    setOption(c.row, 1, c.min);
    if (c.max) setOption(c.row, 2, c.max);
    dialogs.clear();
    click("cbt_YHcompute");
    if (c.status) {
      EXPECT_EQ(status().toStdString(), QString::fromUtf16(c.status).toStdString()) << c.min;
    }
    if (c.dialog) {
      ASSERT_EQ(dialogs.shown().size(), 1) << c.min;
      EXPECT_EQ(dialogs.shown().first().text, QString::fromUtf16(c.dialog));
    }
    EXPECT_EQ(m->rowCount(), 216) << c.min;
    setOption(c.row, 1, min);
    setOption(c.row, 2, max);
  }
}
