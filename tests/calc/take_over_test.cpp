// A double click on a result row brings back every input its row holds,
// whatever the user typed there since the sweep, and 计算 then gives the
// row's own numbers.
//
// Each case names the inputs the window's take-over writes, with the value
// its steps give for the row taken over (worked from the options the sweep
// ran with), and a value the user types or picks by hand beforehand, unlike
// the row's. Inputs the sweep only records as they stand are set unlike
// their defaults before it runs, so a take-over writing back a default is
// seen. The numbers 计算 must give are the row's own cells, as the sweep
// showed them.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>

#include "calc/conformance_windows.h"
#include "calc/user_hand.h"

namespace {

using korvane::CalculatorWindow;
using korvane::test::ExpectRowAsSwept;
using korvane::test::Hand;
using korvane::test::ResultRow;

// An input a take-over step writes: typed (or picked, ticked) by hand to
// `typed` before the double click, then it must read `taken`, the text, item
// or tick ("1"/"0"); "text$N" says the row's column N shows that text too.
// An empty `typed` leaves the input alone; an empty `taken` checks nothing.
struct Input {
  const char* name;
  QString typed;
  QString taken;
  int row = -1;  // a cell of a layer grid: its row and column
  int column = -1;
  const char* opens = nullptr;  // a label whose double click enables the input for the hand
};

// A result edit and the row's column that shows the same figure.
struct Figure {
  const char* edit;
  int column;
};

struct Case {
  const char* window;
  std::function<std::unique_ptr<CalculatorWindow>()> open;
  QList<Input> inputs;
  QList<Figure> figures;
  int row = 0;              // the row taken over, 0 first
  QList<Input> options = {};  // options cells typed before the sweep
  QList<Input> before = {};   // main inputs set before the sweep, which it records as they stand
};

std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.window; }

// The text an input must read after the take-over, and the row's column
// that shows it (-1: none).
struct Taken {
  QString text;
  int column = -1;
};

Taken Expected(const Input& in) {
  const qsizetype at = in.taken.lastIndexOf(QLatin1Char('$'));
  if (at < 0) return {in.taken};
  return {in.taken.left(at), in.taken.mid(at + 1).toInt()};
}

QString Read(const Hand& h, const Input& in) {
  if (in.row >= 0) return h.cell(QLatin1String(in.name), in.row, in.column);
  QWidget* w = h.find(QLatin1String(in.name));
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
  ADD_FAILURE() << in.name << " is no input";
  return {};
}

void SetByHand(Hand& h, const Input& in) {
  const QString name = QLatin1String(in.name);
  if (in.row >= 0) return h.typeCell(name, in.row, in.column, in.typed);
  QWidget* w = h.find(name);
  if (in.opens) QTest::mouseDClick(h.find(QLatin1String(in.opens)), Qt::LeftButton);
  ASSERT_TRUE(w->isVisible() && w->isEnabled()) << in.name << " cannot be reached by hand";
  // A list's item is picked (an editable one's too, where it has the text); other text is typed.
  if (auto* c = qobject_cast<QComboBox*>(w); c && (!c->isEditable() || c->findText(in.typed) >= 0)) {
    const int item = c->findText(in.typed);
    ASSERT_GE(item, 0) << in.name << " has no item " << in.typed.toStdString();
    return h.choose(name, item);
  }
  if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    // Clicked on its box, where a wide button's text would leave its middle empty.
    if (b->isChecked() != (in.typed == QLatin1String("1"))) QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    return;
  }
  h.typeField(name, in.typed);
}

class TakeOver : public ::testing::TestWithParam<Case> {};

TEST_P(TakeOver, BringsBackEveryInputOfTheRowAndComputesItsFigures) {
  const Case& c = GetParam();
  Hand h;
  h.w = c.open();
  h.w->show();
  for (const Input& in : c.before) {
    ASSERT_NO_FATAL_FAILURE(SetByHand(h, in));
  }
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
  for (const Input& in : c.options) {
    ASSERT_NO_FATAL_FAILURE(SetByHand(h, in));
  }
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
  auto* grid = h.find<QTableView>(QStringLiteral("Grid2_Youhuajieguo"));
  ASSERT_GT(grid->model()->rowCount(), c.row) << h.find<QLabel>(QStringLiteral("lb_YHxingxi"))->text().toStdString();
  const QStringList row = ResultRow(h, c.row);

  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHfanhui")), Qt::LeftButton);
  for (const Input& in : c.inputs) {
    if (!in.typed.isEmpty()) {
      ASSERT_NO_FATAL_FAILURE(SetByHand(h, in));
    }
  }
  // Each input the user set reads as set, unlike the row, before the double click.
  for (const Input& in : c.inputs) {
    if (in.typed.isEmpty()) continue;
    EXPECT_EQ(Read(h, in).toStdString(), in.typed.toStdString()) << in.name << " as typed";
    if (!in.taken.isEmpty()) {
      EXPECT_NE(in.typed.toStdString(), Expected(in).text.toStdString()) << in.name << ": typed as the row holds it";
    }
  }
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
  // The row still names the pile it was swept with, whatever was typed since.
  const QStringList shown = ResultRow(h, c.row);
  for (const Input& in : c.inputs) {
    const Taken t = Expected(in);
    if (t.column >= 0) {
      EXPECT_EQ(shown.value(t.column).toStdString(), t.text.toStdString()) << "column " << t.column << " for " << in.name;
    }
  }
  ExpectRowAsSwept(shown, row);
  ASSERT_NO_FATAL_FAILURE(korvane::test::TakeOverFirstRow(h, c.row));

  for (const Input& in : c.inputs) {
    if (in.taken.isEmpty()) continue;
    EXPECT_EQ(Read(h, in).toStdString(), Expected(in).text.toStdString())
        << in.name << (in.row >= 0 ? " cell" : "") << " after the take-over of " << row[0].toStdString();
  }
  ASSERT_NO_FATAL_FAILURE(h.compute());
  EXPECT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
  for (const Figure& f : c.figures) {
    EXPECT_EQ(h.find<QLineEdit>(QLatin1String(f.edit))->text().toStdString(), row[f.column].toStdString())
        << f.edit << " against column " << f.column << " of " << row[0].toStdString();
  }
}

using conformance::Open;

const QList<Case>& Cases() {
  // Items the steps name by their place in the lists.
  const QString circle = QStringLiteral("圆桩"), ellipse = QStringLiteral("椭圆桩");
  const QString dry = QStringLiteral("干作业成桩(清底干净)"), mud = QStringLiteral("泥浆护壁成桩");
  const QString automatic = QStringLiteral("程序自动插值"), manual = QStringLiteral("人工指定系数");
  const QString dryHole = QStringLiteral("干作业成孔(清底干净)");
  // Row 1 of each default sweep (its pile number in the comments) is the row taken over.
  static const QList<Case> cases = {
      // ZH-001: d 1000, hr 1.0d, frk 30.00, C25, 干 作 业 (columns 1, 4, 5, 6, 7).
      {"GBZJ1", Open<TKRV_FRM_GBZJ1>(),
       {{"cbe_dd", "1500", "1000$1"}, {"cbe_hr", "2.0d", "1.0d$4"}, {"edt_frk", "40.00", "30.00$5"}, {"cbe_hnt", "C35", "C25"},
        {"cbb_czgy", mud, dry}},
       {{"edt_ra", 2}, {"edt_rc", 3}}},
      // ZH-001 as GBZJ1's, with the down-drag box ticked and the side box not (columns 15, 16).
      {"GBZJ1_1", Open<TKRV_FRM_GBZJ1_1>(),
       {{"cbe_dd", "1500", "1000$1"}, {"cbe_hr", "2.0d", "1.0d$4"}, {"edt_frk", "40.00", "30.00$5"}, {"cbe_hnt", "C35", "C25"},
        {"cbb_czgy", mud, dry}, {"ckb_fumozhuli", "0", "1$15"}, {"ckb_zhengmozhuli", "1", "0$16"}},
       {{"edt_ra", 2}, {"edt_rc", 3}, {"edt_Qgn", 11}, {"edt_Rajin", 12}}},
      // ZH-001 as GBZJ1's; side coefficients by the first way (column 18 "0").
      {"GBZJ2", Open<TKRV_FRM_GBZJ2>(),
       {{"cbe_dd", "1500", "1000$1"}, {"cbe_hr", "2.0d", "1.0d$4"}, {"edt_frk", "40.00", "30.00$5"}, {"cbe_hnt", "C35", "C25"},
        {"cbb_czgy", mud, dry}, {"cbb_chezhuxishu", QStringLiteral("规范附录表格侧阻系数"), QStringLiteral("综合与端阻系数差换算")}},
       {{"edt_ra", 2}, {"edt_rc", 3}}},
      // ZH-0001: a circle d 1000, hr 2.0d (lr 2.0 × 1000 / 1000 = 2.00 m), frk 35.00, 干 作 业, 原始截面, C25.
      {"GBZJ3", Open<TKRV_FRM_GBZJ3>(),
       {{"cbb_yanchengshu", "2", "1"}, {"cbb_chezhuxishu", manual, automatic},
        {"cbb_jmlx", ellipse, circle}, {"cbe_dd", "1500", "1000$2"}, {"cbe_tyzd", "800", "0"},
        {"StringGrid_GBZJ3", "3.00", "2.00", 0, 1}, {"StringGrid_GBZJ3", "40.00", "35.00$7", 0, 2},
        {"cbb_hnt", "C35", "C25"}, {"cbb_czgy", mud, dry},
        {"cbb_JmApU", QStringLiteral("按等效直径虚拟圆桩计算"), QStringLiteral("按基桩原始截面尺寸计算")}},
       {{"edt_ra", 4}, {"edt_Rc", 25}}},
      // Ellipses only (options row 0: 2 to 2), ZH-0001: d 1000 and c 1000 (columns 2, 3), hr 2.0d, so lr
      // 2.0 × 1000 / 1000 = 2.00 m, frk 35.00, 面积相等 (item A) on the 原始截面 (columns 9, 12).
      {"GBZJ3 ellipse", Open<TKRV_FRM_GBZJ3>(),
       {{"cbb_jmlx", "", ellipse}, {"cbe_dd", "1500", "1000$2"}, {"cbe_tyzd", "900", "1000$3"},
        {"StringGrid_GBZJ3", "3.00", "2.00", 0, 1}, {"StringGrid_GBZJ3", "40.00", "35.00$7", 0, 2},
        {"cbb_deqcheck", QStringLiteral("C-最大回转半径折算"), QStringLiteral("A-面积相等折算")},
        {"cbb_JmApU", QStringLiteral("按等效直径虚拟圆桩计算"), QStringLiteral("按基桩原始截面尺寸计算")}},
       {{"edt_ra", 4}, {"edt_Rc", 25}},
       0,
       {{"Grid1_Youhuaxuanxiang", "2", "", 0, 1}, {"Grid1_Youhuaxuanxiang", "2", "", 0, 2}}},
      // ZH-001: a circle d 1000 given qpa 3500 (strength kind 1, columns 5, 10).
      {"GBJC1", Open<TKRV_FRM_GBJC1>(),
       {{"cbe_jmlx", ellipse, circle}, {"cbe_dd", "1500", "1000$2"}, {"cbe_tyzd", "800", "0"}, {"rdb_frk", "1", ""},
        {"rdb_qpa", "", "1"}, {"edt_qpaSR", "", "3500$5"}},
       {{"edt_ra", 4}}},
      // frk only (options row 6: 2 to 2), ZH-001: a circle d 1000, frk 35.00, ψr automatic by 完整 (columns 5, 7).
      {"GBJC1 frk", Open<TKRV_FRM_GBJC1>(),
       {{"edt_frk", "45.00", "35.00$5"}, {"cbe_zhishu", QStringLiteral("较破碎"), QStringLiteral("完整$7")}, {"rdb_rengongxishu", "1", ""},
        {"rdb_zhidongzhishu", "", "1"}, {"rdb_frk", "", "1"}},
       {{"edt_ra", 4}},
       0,
       {{"Grid1_Youhuaxuanxiang", "2", "", 6, 1}, {"Grid1_Youhuaxuanxiang", "2", "", 6, 2}}},
      // ZH-001: a circle d 1000, hr 1.00 m, frk 35.00 (columns 2, 5, 6).
      {"GBKC1", Open<TKRV_FRM_GBKC1>(),
       {{"cbb_jmlx", ellipse, circle}, {"cbe_dd", "1500", "1000$2"}, {"cbe_tyzd", "800", "0"},
        {"cbb_yanchengshu", "2", "1"}, {"StringGrid_KC1", "3.00", "1.00$5", 0, 1}, {"StringGrid_KC1", "40.00", "35.00$6", 0, 5},
        {"cbb_chazhiyiju", QStringLiteral("岩石风化程度+岩体完整程度(超规)"), QStringLiteral("岩石单轴极限抗压强度"), -1, -1,
         "lb_chazhiyiju"},
        {"cbb_chezhuduanzhuquzhi", QStringLiteral("人工指定"), automatic}},
       {{"edt_ra", 4}}},
      // ZH-01: d 1000, hr 1.0d, frc 30.00, 中风化 是 with 0.90 (columns 1, 3, 4, 5, 6).
      {"GBZG94", Open<TKRV_FRM_GBZG94>(),
       {{"cbe_dd", "1500", "1000$1"}, {"cbe_hr", "2.0d", "1.0d$3"}, {"edt_frk", "40.00", "30.00$4"}, {"ckb_zhongfenghua", "0", "1"},
        {"cbe_zhongfenghua", "", "0.90$6"}},
       {{"edt_ra", 2}}},
      // ZH-0001: a circle d 1000, lr 1.00, frk 35.00, 微风化, basis 1 with 完整, no soil (column 17 "-").
      {"GQJC1", Open<TKRV_FRM_GQJC1>(),
       {{"cbb_jmlx", ellipse, circle}, {"cbe_dd", "1500", "1000$2"}, {"cbe_tyzd", "800", "0"},
        {"cbb_yanchengshu", "2", "1"}, {"cbb_chazhiyiju", QStringLiteral("岩体完整性指数"), QStringLiteral("岩体完整程度")},
        {"StringGrid_YC1", "3.00", "1.00$5", 0, 1}, {"StringGrid_YC1", "", QStringLiteral("微风化$7"), 0, 2},
        {"StringGrid_YC1", "", QStringLiteral("完整$9"), 0, 3}, {"StringGrid_YC1", "40.00", "35.00$6", 0, 5},
        {"cbb_tuchengshu", "2", "0"}, {"cbb_chezhuxishu", manual, automatic}},
       {{"edt_ra", 4}}},
      // ZH-001: a circle d 1000, R 35.00, 打入震沉 on 匀质完整, so hr "0" (columns 2, 5 to 8).
      {"TQJC1", Open<TKRV_FRM_TQJC1>(),
       {{"cbb_jmlx", ellipse, circle}, {"cbe_dd", "1500", "1000$2"}, {"cbe_tyzd", "800", "0"},
        {"cbb_czgy", QStringLiteral("钻(挖)孔灌注桩、管柱"), QStringLiteral("打入桩、震动下沉桩(管柱)")},
        {"cbe_hr", "2000", "0$5"}, {"edt_frk", "40.00", "35.00$6"}},
       {{"edt_ra", 4}}},
      // Bored piles only (options row 8: 2 to 2), ZH-001: hr 1.0d, 钻(挖)孔 on 良好 rock (columns 5 to 8).
      {"TQJC1 bored", Open<TKRV_FRM_TQJC1>(),
       {{"cbe_hr", "3000", "1.0d$5"}, {"edt_frk", "40.00", "35.00$6"}, {"cbb_ysjqdqk", QStringLiteral("较差"), QStringLiteral("良好")},
        {"cbb_czgy", "", QStringLiteral("钻(挖)孔灌注桩、管柱")}},
       {{"edt_ra", 4}},
       0,
       {{"Grid1_Youhuaxuanxiang", "2", "", 8, 1}, {"Grid1_Youhuaxuanxiang", "2", "", 8, 2}}},
      // ZH-01: d 1000, hr 1.0d, frk 30.00, 中风化 是 with 0.70 (columns 1, 3 to 6).
      {"GKZJ1", Open<TKRV_FRM_GKZJ1>(),
       {{"cbe_dd", "1500", "1000$1"}, {"cbe_hr", "2.0d", "1.0d$3"}, {"edt_frk", "40.00", "30.00$4"}, {"ckb_zhongfenghua", "0", "1"},
        {"cbe_zhongfenghua", "", "0.70$6"}},
       {{"edt_ra", 2}}},
      // The sweep records the ζ adjustment as typed before it (1.1, with 干作业 showing it) and takes
      // ψc from options row 18 (0.80). ZH-001: a circle d 1000, hr 2.0d, frk 25.00, 完整, C25,
      // 综合系数 with 机械成孔, no screens (columns 2, 6, 9, 8, 11, 14, 12, 13, 26, 27, 30); its
      // Rc = ψc·fc·A = 0.80 × 11.9 × 785398 / 1000 = 7477 (at ψc 0.70, 6542).
      {"CQZB1", Open<TKRV_FRM_CQZB1>(),
       {{"cbb_jmlx", "", circle}, {"cbe_dd", "1500", "1000$2"}, {"cbe_tyzd", "", "0"}, {"cbe_hr", "3.0d", "2.0d$6"},
        {"edt_frk", "40.00", "25.00$9"}, {"cbb_yswzcd", QStringLiteral("较破碎"), QStringLiteral("完整")}, {"cbb_hnt", "C35", "C25"},
        {"cbe_czgyxs", "0.9", "0.80$13"}, {"ckb_fumozhuli", "0", "1$26"}, {"ckb_zhengmozhuli", "1", "0$27"},
        {"rdb_zhonghexishufa", "1", ""}, {"cbb_czgy", dryHole, QStringLiteral("机械成孔")},
        {"edt_kesaitzxs", "1.0", "1.1$30"}, {"rdb_zhonghexishufa", "", "1"}},
       {{"edt_ra", 4}, {"edt_rc", 5}, {"edt_Qgn", 20}, {"edt_Nkxianzhi", 21}, {"edt_Nxianzhi", 23}},
       0,
       {{"Grid1_Youhuaxuanxiang", "1", "", 14, 1}, {"Grid1_Youhuaxuanxiang", "0.80", "", 18, 1}},
       {{"cbb_czgy", dryHole, ""}, {"edt_kesaitzxs", "1.1", ""}}},
      // With η considered (options rows 16, 17: 1 and 1.5), ZH-002: ZH-001 by 经验系数 with 干作业,
      // η ticked at 1.5 (columns 14, 28, 29).
      {"CQZB1 eta", Open<TKRV_FRM_CQZB1>(),
       {{"edt_djtjxs", "2", "1.5$29"}, {"rdb_zhonghexishufa", "1", ""}, {"rdb_jingyanxishufa", "", "1"}, {"ckb_djtjxs", "", "1$28"},
        {"cbb_czgy", "", dryHole}},
       {{"edt_ra", 4}, {"edt_rc", 5}, {"edt_Nkxianzhi", 21}, {"edt_Nxianzhi", 23}},
       1,
       {{"Grid1_Youhuaxuanxiang", "1", "", 16, 1}, {"Grid1_Youhuaxuanxiang", "1.5", "", 17, 1}}},
      // fuk only (options row 7: 2 to 2), ZH-001: fuk 10.00 on 软质岩 (columns 7, 9, 10).
      {"CQZB1 fuk", Open<TKRV_FRM_CQZB1>(),
       {{"edt_fuk", "30.00", "10.00$9"}, {"cbb_ysyd_fuk", QStringLiteral("硬质岩"), QStringLiteral("软质岩$10")}, {"rdb_frk", "1", ""},
        {"rdb_fuk", "", "1"}},
       {{"edt_ra", 4}, {"edt_rc", 5}, {"edt_Nkxianzhi", 21}, {"edt_Nxianzhi", 23}},
       0,
       {{"Grid1_Youhuaxuanxiang", "2", "", 7, 1}, {"Grid1_Youhuaxuanxiang", "2", "", 7, 2}}},
      // ZH-001 as CQZB1's, ζ 1.1 and ψc 0.80 likewise, ζ-Kv ticked by options row 19 and the other
      // research options off (columns 32 to 36).
      {"CQZB2", Open<TKRV_FRM_CQZB2>(),
       {{"cbb_jmlx", "", circle}, {"cbe_dd", "1500", "1000$2"}, {"cbe_tyzd", "", "0"}, {"cbe_hr", "3.0d", "2.0d$6"},
        {"edt_frk", "40.00", "25.00$9"}, {"cbb_hnt", "C35", "C25"}, {"cbe_czgyxs", "0.9", "0.80$13"}, {"ckb_fumozhuli", "1", "0$26"},
        {"ckb_zhengmozhuli", "0", "1$27"}, {"rdb_zhonghexishufa", "1", ""}, {"cbb_czgy", dryHole, QStringLiteral("机械成孔")},
        {"edt_kesaitzxs", "1.0", "1.1$30"}, {"rdb_zhonghexishufa", "", "1"},
        {"cbe_yswzcd", QStringLiteral("较破碎"), QStringLiteral("完整")}, {"ckb_kesai_zhxsf_Kv_chazhi", "0", "1$32"},
        {"ckb_alfa_jyxsf_Kv_chazhi", "", "0$34"}, {"ckb_beta_jyxsf_Kv_chazhi", "", "0$35"}, {"ckb_beta_jyxsf_frk_chazhi", "", "0$36"}},
       {{"edt_ra", 4}, {"edt_rc", 5}, {"edt_Qsk", 17}, {"edt_Nkxianzhi", 21}, {"edt_Nxianzhi", 23}},
       0,
       {{"Grid1_Youhuaxuanxiang", "1", "", 15, 1}, {"Grid1_Youhuaxuanxiang", "0.80", "", 18, 1},
        {"Grid1_Youhuaxuanxiang", "1", "", 19, 1}},
       {{"cbb_czgy", dryHole, ""}, {"edt_kesaitzxs", "1.1", ""}}},
      // ZH-001: a circle d 1000, hr 2.0d, frk 35.00, 干 作 业, C25 (columns 2, 6, 7, 8, 9, 11).
      {"CQZJ1", Open<TKRV_FRM_CQZJ1>(),
       {{"cbb_jmlx", circle, ""}, {"rdb_frk", "1", ""}, {"cbb_jmlx", "", circle}, {"cbe_dd", "1500", "1000$2"}, {"cbe_tyzd", "", "0"},
        {"cbe_hr", "3.0d", "2.0d$6"}, {"cbb_hnt", "C35", "C25"}, {"cbb_czgy", mud, dry}, {"edt_frk", "40.00", "35.00$8"},
        {"rdb_frk", "", "1"}},
       {{"edt_ra", 4}, {"edt_rc", 5}}},
      // ZH-001 as CQZJ1's, the down-drag box ticked and the side box not (columns 18, 19).
      {"CQZJ2", Open<TKRV_FRM_CQZJ2>(),
       {{"cbb_jmlx", circle, ""}, {"rdb_frk", "1", ""}, {"cbb_jmlx", "", circle}, {"cbe_dd", "1500", "1000$2"}, {"cbe_tyzd", "", "0"},
        {"cbe_hr", "3.0d", "2.0d$6"}, {"edt_frk", "40.00", "35.00$8"}, {"cbb_hnt", "C35", "C25"}, {"cbb_czgy", mud, dry},
        {"ckb_fumozhuli", "0", "1$18"}, {"ckb_zhengmozhuli", "1", "0$19"}},
       {{"edt_ra", 4}, {"edt_rc", 5}, {"edt_Qgn", 12}, {"edt_Nxianzhi", 15}}},
      // ZH-0001: a circle d 1000, lr 1.00, frk 35.00, 中风化, basis 1 with 完整 (columns 2, 5 to 9).
      {"GDJC1", Open<TKRV_FRM_GDJC1>(),
       {{"cbb_jmlx", ellipse, circle}, {"cbe_dd", "1500", "1000$2"}, {"cbe_tyzd", "800", "0"},
        {"cbb_yanchengshu", "2", "1"}, {"cbb_wanzhengchengdu", QStringLiteral("岩体完整性指数"), QStringLiteral("岩体完整程度")},
        {"StringGrid_QB2", "3.00", "1.00$5", 0, 1}, {"StringGrid_QB2", "", QStringLiteral("中风化$7"), 0, 2},
        {"StringGrid_QB2", "", QStringLiteral("完整$9"), 0, 3}, {"StringGrid_QB2", "40.00", "35.00$6", 0, 5},
        {"cbb_chezhuxishu", manual, automatic},
        {"cbb_qiangduzhi", QStringLiteral("基岩桩侧、桩端阻力特征值"), QStringLiteral("岩样天然湿度单轴抗压强度")}},
       {{"edt_ra", 4}}},
      // ZH-0001: a circle d 1000, hr 1.0d, frk 35.00, 完整, 干 作 业, C25 (columns 2, 6, 7, 9, 10, 15).
      {"GZZJ1", Open<TKRV_FRM_GZZJ1>(),
       {{"cbb_jmlx", ellipse, circle}, {"cbe_dd", "1500", "1000$2"}, {"cbe_tyzd", "800", "0"}, {"cbe_hr", "3.0d", "1.0d$6"},
        {"edt_frk", "40.00", "35.00$7"}, {"cbb_hnt", "C35", "C25"}, {"cbb_czgy", mud, dry},
        {"cbe_yswzcd", "0.60", QStringLiteral("完整$9")}},
       {{"edt_ra", 4}, {"edt_rc", 5}}},
      // ZH-0001: a circle d 1000, lr 1.00, frk 35.00, 微风化, basis 1 with 完整 (columns 2, 5 to 9).
      {"GZZJ2", Open<TKRV_FRM_GZZJ2>(),
       {{"cbb_jmlx", ellipse, circle}, {"cbe_dd", "1500", "1000$2"}, {"cbe_tyzd", "800", "0"},
        {"cbb_yanchengshu", "2", "1"}, {"cbb_wanzhengchengdu", QStringLiteral("岩体完整性指数"), QStringLiteral("岩体完整程度")},
        {"StringGrid_QB2", "3.00", "1.00$5", 0, 1}, {"StringGrid_QB2", "", QStringLiteral("微风化$7"), 0, 2},
        {"StringGrid_QB2", "", QStringLiteral("完整$9"), 0, 3}, {"StringGrid_QB2", "40.00", "35.00$6", 0, 5},
        {"cbb_chezhuxishu", manual, automatic}},
       {{"edt_ra", 4}}},
      // ZH-0001: a circle d 1000, hr 2.0d, frk 35.00, 完整, 干 作 业, C25 (columns 2, 6, 7, 9, 10, 15).
      {"GZZJ3", Open<TKRV_FRM_GZZJ3>(),
       {{"cbb_jmlx", ellipse, circle}, {"cbe_dd", "1500", "1000$2"}, {"cbe_tyzd", "800", "0"}, {"cbe_hr", "3.0d", "2.0d$6"},
        {"edt_frk", "40.00", "35.00$7"}, {"cbb_hnt", "C35", "C25"}, {"cbb_czgy", mud, dry},
        {"cbe_yswzcd", "0.60", QStringLiteral("完整$9")}},
       {{"edt_ra", 4}, {"edt_rc", 5}}},
      // Ellipses only (options row 0: 2 to 2), ZH-0001: d 1000 and c 1000, hr 2.0d, 面积相等 (column 11).
      {"GZZJ3 ellipse", Open<TKRV_FRM_GZZJ3>(),
       {{"cbb_jmlx", "", ellipse}, {"cbe_dd", "1500", "1000$2"}, {"cbe_tyzd", "900", "1000$3"}, {"cbe_hr", "3.0d", "2.0d$6"},
        {"cbb_deqcheck", QStringLiteral("C-最大回转半径折算"), QStringLiteral("A-面积相等折算")}},
       {{"edt_ra", 4}, {"edt_rc", 5}},
       0,
       {{"Grid1_Youhuaxuanxiang", "2", "", 0, 1}, {"Grid1_Youhuaxuanxiang", "2", "", 0, 2}}},
  };
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryWindowWithASweep, TakeOver, ::testing::ValuesIn(Cases()),
                         [](const auto& info) {
                           std::string n = info.param.window;
                           for (char& ch : n) if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

}  // namespace
