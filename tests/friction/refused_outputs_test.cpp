// A refused 计算 in the down-drag windows leaves nothing of an earlier run:
// a good pile is computed, one input is typed that the calculation refuses,
// and then no result edit holds a number, the chart and process-data buttons
// are off, and the process grid is empty but for the rows this run computed
// before the failing one.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "calc/common/number_text.h"
#include "calc/user_hand.h"
#include "friction/friction_engine.h"
#include "friction/group_window.h"
#include "friction/single_pile_window.h"
#include "friction/stratum_window.h"

using namespace korvane;
using korvane::test::Hand;
using korvane::test::Kept;
using korvane::test::Open;

namespace {

const QString kProcess = QStringLiteral("Grid1_Fumozhulijisuan");
const QString kSoil = QStringLiteral("Grid0_Fumozhulichanshu");

struct Refusal {
  const char* what;
  std::function<std::unique_ptr<CalculatorWindow>()> open;
  std::function<void(Hand&)> refuse;  // after the good run: the input the calculation refuses
  QString message;
  int computedRows = 0;  // process rows this run completed before the failing one
  QList<Kept> kept = {};
};

std::function<void(Hand&)> Field(const char* name, const char* text) {
  return [=](Hand& h) {
    ASSERT_NO_FATAL_FAILURE(h.typeField(QString::fromLatin1(name), QString::fromUtf8(text)));
  };
}

// The load raised to 20 and layer 2's bottom typed above layer 1's (-5.000
// over -6.000): the rows 1-1 and 1-2 are computed with the new load, row 2
// fails. Row 1-1 (Eg -0.300 to Ep -1.500, no pile): σid' = 20 + 17.5·1.2 =
// 41.00 kPa; row 1-2 (to -6.000, ξn 0.20): qsinu = 0.20·41.00 = 8.20,
// qsind = 0.20·(41.00 + 17.5·4.5) = 23.95 kPa.
void RisingSecondLayer(Hand& h) {
  ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_Junbuhezai"), QStringLiteral("20")));
  ASSERT_NO_FATAL_FAILURE(h.typeCell(kSoil, 1, 2, QStringLiteral("-5.000")));
}
const QList<Kept> kRisingKept = {{0, 13, 41.00}, {1, 12, 41.00}, {1, 19, 8.20}, {1, 20, 23.95}};
// With the neutral point given, column 26 holds qsn in the last row alone,
// which a refused run never reaches: empty in both rows. Row 1-1 has no
// pile: li "0.000", Qgin and ΣQgin "0.00". Row 1-2: qsind 23.95 stays under
// qsik 25, qsin = (8.20 + 23.95)/2 = 16.075, Qgin = π·1.0·4.5·16.075 = 227.25 kN.
const QList<Kept> kGivenNeutralKept =
    kRisingKept + QList<Kept>{{0, 15, 0, "0.000"}, {0, 26, 0, ""}, {0, 27, 0, "0.00"}, {0, 28, 0, "0.00"},
                              {1, 26, 0, ""},      {1, 27, 227.25}, {1, 28, 227.25}};

// The ratio ln/l0 typed by hand, out of its range.
void TypedRatio(Hand& h) {
  QTest::mouseClick(h.find<QWidget>(QStringLiteral("ckb_zhongxingdianshendubi")), Qt::LeftButton);
  ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_zhongxingdianshendubi"), QStringLiteral("1.2")));
}

// The process rows shown ("数据"), then a spacing the group refuses: the
// spacing's change keeps the grid in view.
void ShownRowsThenSpacing(Hand& h) {
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_guochengshuju")), Qt::LeftButton);
  ASSERT_TRUE(h.grid(kProcess)->isVisible());
  ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_sax"), QStringLiteral("0.5d")));
  ASSERT_TRUE(h.grid(kProcess)->isVisible());
  ASSERT_FALSE(h.cell(kProcess, 1, 19).isEmpty());
}

TEST(FrictionRefusedOutputs, ARefusedRunLeavesNothingOfAnEarlierRun) {
  const QString rising = QStringLiteral("第2层层底标高高于上一层底标高");
  const Refusal cases[] = {
      {"FMZL1 d 0", Open<TKRV_FRM_FMZL1>(), Field("cbe_dd", "0"), QStringLiteral("桩身直径数据有错")},
      {"FMZL1 layer 2 above layer 1", Open<TKRV_FRM_FMZL1>(), RisingSecondLayer, rising, 2, kGivenNeutralKept},
      {"FMZL2 d 0", Open<TKRV_FRM_FMZL2>(), Field("cbe_dd", "0"), QStringLiteral("桩身直径数据有错")},
      {"FMZL2 layer 2 above layer 1", Open<TKRV_FRM_FMZL2>(), RisingSecondLayer, rising, 2, kRisingKept},
      {"FMZL2 ratio 1.2", Open<TKRV_FRM_FMZL2>(), TypedRatio, QStringLiteral("中性点深度比有错")},
      {"FMZL3 d 0", Open<TKRV_FRM_FMZL3>(), Field("cbe_dd", "0"), QStringLiteral("桩身直径数据有错")},
      {"FMZL3 sax 0.5d, rows shown", Open<TKRV_FRM_FMZL3>(), ShownRowsThenSpacing,
       QStringLiteral("桩纵向中心距数据不合理")},
      {"FMZL3 say -3000", Open<TKRV_FRM_FMZL3>(), Field("cbe_say", "-3000"), QStringLiteral("桩横向中心距数据有错")},
      {"FMZL3 layer 2 above layer 1", Open<TKRV_FRM_FMZL3>(), RisingSecondLayer, rising, 2, kRisingKept},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.what);
    Hand h;
    h.w = c.open();
    h.w->show();
    ASSERT_NO_FATAL_FAILURE(h.compute());
    ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
    ASSERT_FALSE(h.find<QLineEdit>(QStringLiteral("edt_Qgn"))->text().isEmpty());
    ASSERT_FALSE(h.cell(kProcess, 1, 28).isEmpty());

    ASSERT_NO_FATAL_FAILURE(c.refuse(h));
    ASSERT_NO_FATAL_FAILURE(h.compute());
    EXPECT_EQ(h.w->calculationCount(), 1);
    EXPECT_EQ(h.message().toStdString(), c.message.toStdString());
    EXPECT_TRUE(h.dialogs.shown().isEmpty()) << h.dialogs.texts().join('|').toStdString();

    for (const char* name : {"edt_ln", "edt_Zhangceyinglipingjun", "edt_Qgn", "edt_Yitan"}) {
      if (auto* e = h.w->findChild<QLineEdit*>(QString::fromLatin1(name))) {
        EXPECT_EQ(e->text().toStdString(), "") << name;
      }
    }
    // The charts and the process data are the last run's: nothing to show.
    EXPECT_FALSE(h.find<QPushButton>(QStringLiteral("cbt_fmzltushi"))->isEnabled());
    EXPECT_FALSE(h.find<QPushButton>(QStringLiteral("cbt_guochengshuju"))->isEnabled());

    // Rows the run did not reach hold nothing it computed; a pile refused
    // before the rows are cut leaves no row text at all.
    const QAbstractItemModel* grid = h.grid(kProcess)->model();
    QStringList left;  // cells holding what this run did not write
    for (int r = 0; r < grid->rowCount(); ++r) {
      for (int col = 0; col < grid->columnCount(); ++col) {
        const QString text = h.cell(kProcess, r, col);
        if (r < c.computedRows) {
          const auto kept = std::find_if(c.kept.begin(), c.kept.end(),
                                         [&](const Kept& k) { return k.row == r && k.column == col; });
          if (kept != c.kept.end() && kept->text) {
            EXPECT_EQ(text.toStdString(), kept->text) << "row " << r << " column " << col;
          } else if (kept != c.kept.end()) {
            EXPECT_FALSE(text.isEmpty()) << "row " << r << " column " << col;
            EXPECT_NEAR(ReadLenient(text), kept->value, 0.005) << "row " << r << " column " << col;
          }
          continue;
        }
        if (c.computedRows > 0 && col < 7) continue;  // the row's layer, as this run cut it
        if (!text.isEmpty()) left << QStringLiteral("%1:%2 %3").arg(r).arg(col).arg(text);
      }
    }
    EXPECT_TRUE(left.isEmpty()) << left.size() << " cells: " << left.mid(0, 8).join(QStringLiteral(", ")).toStdString();
  }
}

// A refusal after rows were computed, with the process grid in view: the
// soil grid comes back with the user's layers and count, and the rows the run
// finished hold what a good run writes row by row. The group: 内部桩 accepts
// layer 2's bottom -1.000 above the cap bottom; 数据; 外围桩 (a short reset
// keeps the grid in view); 计算 cuts 1-1 (Eg -0.300 to Ec -1.500, no pile) and
// 1-2 (to -6.000) and refuses layer 2. Row 1-2: σ' 10 + 17.5·1.2 = 31.00 to
// 31.00 + 17.5·4.5 = 109.75 kPa, qsinu 0.20·31.00 = 6.20, qsind 21.95 under
// qsik 25, qsin 14.075 kPa; Σlni 4.5 m, Qgin = π·1.0·4.5·14.075 = 198.98 kN;
// the running mean ΣQgin/(μ·Σlni) = 14.075, γm 17.50. The bearing-stratum
// single pile with the load 20 and layer 2 at -5.000: row 1-2 from
// σ' 41.00 (qsinu 8.20, qsind 23.95), qsin 16.075, Qgin π·4.5·16.075 = 227.25.
TEST(FrictionRefusedOutputs, RowsLeftByARefusalStandBehindTheSoilGrid) {
  const QString rising = QStringLiteral("第2层层底标高高于上一层底标高");
  struct Case {
    const char* what;
    std::function<std::unique_ptr<CalculatorWindow>()> open;
    std::function<void(Hand&)> before;  // the inputs of the accepted run
    std::function<void(Hand&)> refuse;  // after 数据: what the calculation then refuses
    QString secondBottom;               // layer 2's bottom as the user left it
    double mean, load;                  // row 1-2's running mean and ΣQgin
  };
  const Case cases[] = {
      {"FMZL3 inner, then outer pile", Open<TKRV_FRM_FMZL3>(),
       [](Hand& h) {
         ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_jzwz"), 1));
         ASSERT_NO_FATAL_FAILURE(h.typeCell(kSoil, 1, 2, QStringLiteral("-1.000")));
       },
       [](Hand& h) { ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_jzwz"), 0)); }, QStringLiteral("-1.000"),
       14.075, 198.98},
      {"FMZL2 load 20, layer 2 above layer 1", Open<TKRV_FRM_FMZL2>(), [](Hand&) {}, RisingSecondLayer,
       QStringLiteral("-5.000"), 16.075, 227.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hand h;
    h.w = c.open();
    h.w->show();
    ASSERT_NO_FATAL_FAILURE(c.before(h));
    ASSERT_NO_FATAL_FAILURE(h.compute());
    ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_guochengshuju")), Qt::LeftButton);
    ASSERT_TRUE(h.grid(kProcess)->isVisible());
    ASSERT_NO_FATAL_FAILURE(c.refuse(h));
    ASSERT_NO_FATAL_FAILURE(h.compute());
    ASSERT_EQ(h.message().toStdString(), rising.toStdString());
    EXPECT_EQ(h.w->calculationCount(), 1);

    EXPECT_FALSE(h.find<QPushButton>(QStringLiteral("cbt_guochengshuju"))->isEnabled());
    EXPECT_FALSE(h.find<QPushButton>(QStringLiteral("cbt_fmzltushi"))->isEnabled());
    EXPECT_TRUE(h.grid(kSoil)->isVisible());
    EXPECT_FALSE(h.grid(kProcess)->isVisible());
    EXPECT_EQ(h.find<QComboBox>(QStringLiteral("cbb_TuchengshuFu"))->currentText(), QStringLiteral("3"));
    ASSERT_EQ(h.grid(kSoil)->model()->rowCount(), 3);
    const QString layers[3][3] = {{"1", "新近填土", "-6.000"}, {"2", "粉质黏土", c.secondBottom}, {"3", "淤泥质黏土", "-15.000"}};
    for (int r = 0; r < 3; ++r) {
      for (int col = 0; col < 3; ++col) EXPECT_EQ(h.cell(kSoil, r, col), layers[r][col]) << r << ":" << col;
    }

    // Row 1-1, without pile: "0.00" in 26 and 27, "-  " in 28 to 30.
    EXPECT_EQ(h.cell(kProcess, 0, 0), QStringLiteral("1-1"));
    const std::pair<int, const char*> placeholders[] = {{15, "0.000"}, {26, "0.00"}, {27, "0.00"},
                                                        {28, "-  "},   {29, "-  "},  {30, "-  "}};
    for (const auto& [col, text] : placeholders) EXPECT_EQ(h.cell(kProcess, 0, col).toStdString(), text) << col;
    // Row 1-2, with pile: its running mean and ΣQgin; the shares wait for the last row.
    EXPECT_EQ(h.cell(kProcess, 1, 0), QStringLiteral("1-2"));
    EXPECT_NEAR(ReadLenient(h.cell(kProcess, 1, 26)), c.mean, 0.006);  // either way of rounding a half
    EXPECT_NEAR(ReadLenient(h.cell(kProcess, 1, 28)), c.load, 0.005);
    EXPECT_EQ(h.cell(kProcess, 1, 29), QString());
    EXPECT_EQ(h.cell(kProcess, 1, 30), QString());
  }
}

}  // namespace
