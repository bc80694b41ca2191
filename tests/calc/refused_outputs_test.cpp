// A refused 计算 leaves no output of an earlier run in a layer grid: a good
// pile is computed, one input is typed that the calculation refuses, and
// every output cell of every layer row is then empty, or holds what this run
// wrote for the layers before the failing one.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <numbers>

#include "calc/building/jgjt72_window.h"
#include "calc/common/number_text.h"
#include "calc/guizhou/formula_two_window.h"
#include "calc/jgj94_2008/formula_three_window.h"
#include "calc/local_foundation/guangdong_window.h"
#include "calc/transport/highway_window.h"
#include "calc/user_hand.h"

using namespace korvane;
using korvane::test::Hand;
using korvane::test::Kept;
using korvane::test::Open;

namespace {

struct GridOutputs {
  const char* grid;
  QList<int> columns;  // the output columns, as the windows' column lists give them
};

struct Refusal {
  const char* what;
  std::function<std::unique_ptr<CalculatorWindow>()> open;
  std::function<void(Hand&)> prepare;  // the good pile, where the opening will not do
  std::function<void(Hand&)> refuse;   // the input the calculation refuses
  QString message;
  QList<GridOutputs> grids;
  QList<Kept> kept = {};
  // Refused by a dialog naming the cell (a text that is no number), before
  // the window's own emptying of its columns: only the declared outputs empty them.
  bool dialog = false;
};

const QString kKC1 = QStringLiteral("StringGrid_KC1");
const QString kZJ3 = QStringLiteral("StringGrid_GBZJ3");
const QString kQB2 = QStringLiteral("StringGrid_QB2");
const QString kYC1 = QStringLiteral("StringGrid_YC1");
const QString kTC1 = QStringLiteral("StringGrid_TC1");

std::function<void(Hand&)> Cell(const QString& grid, int row, int column, const char* text) {
  return [=](Hand& h) { ASSERT_NO_FATAL_FAILURE(h.typeCell(grid, row, column, QString::fromUtf8(text))); };
}

TEST(RefusedOutputs, ARefusedRunLeavesNoOutputOfAnEarlierRun) {
  const QList<GridOutputs> kc1 = {{"StringGrid_KC1", ColumnSpan(8, 19)}};
  const QList<GridOutputs> zj3 = {{"StringGrid_GBZJ3", ColumnSpan(5, 20)}};
  // From frk (the opening basis) the run writes the tip and side resistances too.
  const QList<GridOutputs> qb2 = {{"StringGrid_QB2", ColumnSpan(8, 21)}};
  const QList<GridOutputs> highway = {{"StringGrid_YC1", ColumnSpan(8, 21)}, {"StringGrid_TC1", ColumnSpan(3, 8)}};
  // Two rock layers of frk 25 (circle d 1000): layer 1 with lr 2.00 gives
  // qsir = 800 + 400·(25 − 15)/15 = 1066.67 kPa, qpr = 9000 + 7000·10/15 =
  // 13666.67 kPa, Qsir = 1066.67·2.00·π·1000/1000 = 6702.06 kN.
  auto twoLayers = [](Hand& h) {
    ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_yanchengshu"), 1));
    ASSERT_NO_FATAL_FAILURE(h.typeCell(kKC1, 1, 1, QStringLiteral("1.00")));
    ASSERT_NO_FATAL_FAILURE(h.typeCell(kKC1, 1, 5, QStringLiteral("25.00")));
  };
  const double qsir = 800 + 400.0 * 10 / 15, qpr = 9000 + 7000.0 * 10 / 15, qsir1 = qsir * 2.0 * std::numbers::pi;
  const Refusal cases[] = {
      {"GBKC1 frk 4", Open<TKRV_FRM_GBKC1>(), {}, Cell(kKC1, 0, 5, "4"), QStringLiteral("极软岩不适用"), kc1},
      {"GBKC1 frk 0", Open<TKRV_FRM_GBKC1>(), {}, Cell(kKC1, 0, 5, "0"), QStringLiteral("岩石单轴抗压强度值错"), kc1},
      {"GBKC1 lr -1", Open<TKRV_FRM_GBKC1>(), {}, Cell(kKC1, 0, 1, "-1"), QStringLiteral("第1层岩石嵌岩深度<0"), kc1},
      {"GBKC1 d 0", Open<TKRV_FRM_GBKC1>(), {},
       [](Hand& h) { ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_dd"), QStringLiteral("0"))); },
       QStringLiteral("桩身直径数据有错"), kc1},
      // By weathering and Kv, the remark column holds "中风化，岩体较完整" after the good run.
      {"GBKC1 Kv 0.76", Open<TKRV_FRM_GBKC1>(),
       [](Hand& h) {
         // The basis box opens to a double click on its label.
         if (!h.find(QStringLiteral("cbb_chazhiyiju"))->isEnabled()) {
           QTest::mouseDClick(h.find(QStringLiteral("lb_chazhiyiju")), Qt::LeftButton);
         }
         ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_chazhiyiju"), 2));
       },
       Cell(kKC1, 0, 4, "0.76"),
       QStringLiteral("中风化仅支持完整性指数≤0.75"), kc1},
      // The second layer refused: the first keeps what this run wrote for its new length.
      {"GBKC1 layer 2 frk 4", Open<TKRV_FRM_GBKC1>(), twoLayers,
       [](Hand& h) {
         ASSERT_NO_FATAL_FAILURE(h.typeCell(kKC1, 0, 1, QStringLiteral("2.00")));
         ASSERT_NO_FATAL_FAILURE(h.typeCell(kKC1, 1, 5, QStringLiteral("4")));
       },
       QStringLiteral("极软岩不适用"), kc1,
       {{0, 8, qpr}, {0, 9, qsir}, {0, 10, qpr}, {0, 11, qsir}, {0, 14, qsir1}, {0, 15, qsir1},
        {0, 18, 0, "较软岩"}, {0, 19, 0, "较软岩"}}},
      // Every length and depth comes before any strength: hr = Σlr = 1.00 m, λ = 1000/1000 = 1.
      {"GBZJ3 frk 0", Open<TKRV_FRM_GBZJ3>(), {}, Cell(kZJ3, 0, 2, "0"), QStringLiteral("第1层岩石单轴抗压强度值错"), zj3,
       {{0, 5, 1}, {0, 6, 1}}},
      {"GBZJ3 lr -1", Open<TKRV_FRM_GBZJ3>(), {}, Cell(kZJ3, 0, 1, "-1"), QStringLiteral("第1层岩石嵌岩深度<0"), zj3},
      {"GDJC1 frk 0", Open<TKRV_FRM_GDJC1>(), {}, Cell(kQB2, 0, 5, "0"), QStringLiteral("岩石单轴抗压强度值错"), qb2},
      {"GZZJ2 frk 4", Open<TKRV_FRM_GZZJ2>(), {}, Cell(kQB2, 0, 5, "4"), QStringLiteral("极软岩不适用"), qb2},
      {"GDJC1 lr text", Open<TKRV_FRM_GDJC1>(), {}, Cell(kQB2, 0, 1, "x"), QStringLiteral("第1层嵌岩 lr(m)“x”不是有效的数值"),
       qb2, {}, true},
      {"GZZJ2 lr text", Open<TKRV_FRM_GZZJ2>(), {}, Cell(kQB2, 0, 1, "x"), QStringLiteral("第1层嵌岩 lri(m)“x”不是有效的数值"),
       qb2, {}, true},
      {"GQJC1 lr text", Open<TKRV_FRM_GQJC1>(),
       [](Hand& h) { ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_tuchengshu"), 1)); }, Cell(kYC1, 0, 1, "x"),
       QStringLiteral("第1层嵌岩hi(m)“x”不是有效的数值"), highway, {}, true},
      // The rock refused: the overburden's columns hold nothing of the good run either.
      {"GQJC1 frk 1", Open<TKRV_FRM_GQJC1>(),
       [](Hand& h) { ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_tuchengshu"), 1)); }, Cell(kYC1, 0, 5, "1"),
       QStringLiteral("第1层岩石单轴抗压强度值小于2MPa"), highway},
      {"GQJC1 soil li -1", Open<TKRV_FRM_GQJC1>(),
       [](Hand& h) { ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_tuchengshu"), 1)); }, Cell(kTC1, 0, 1, "-1"),
       QStringLiteral("第1层土厚度错"), {{"StringGrid_TC1", ColumnSpan(3, 8)}}},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.what);
    Hand h;
    h.w = c.open();
    h.w->show();
    if (c.prepare) {
      ASSERT_NO_FATAL_FAILURE(c.prepare(h));
    }
    ASSERT_NO_FATAL_FAILURE(h.compute());
    ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
    // The good run wrote its outputs.
    for (const GridOutputs& g : c.grids) {
      bool written = false;
      for (int c2 : g.columns) written = written || !h.cell(QString::fromLatin1(g.grid), 0, c2).isEmpty();
      ASSERT_TRUE(written) << g.grid;
    }
    ASSERT_NO_FATAL_FAILURE(c.refuse(h));
    ASSERT_NO_FATAL_FAILURE(h.compute());
    EXPECT_EQ(h.w->calculationCount(), 1);
    if (c.dialog) {
      EXPECT_EQ(h.dialogs.texts().join('|').toStdString(), c.message.toStdString());
    } else {
      EXPECT_EQ(h.message().toStdString(), c.message.toStdString());
      EXPECT_TRUE(h.dialogs.shown().isEmpty()) << h.dialogs.texts().join('|').toStdString();
    }
    for (const GridOutputs& g : c.grids) {
      const QString name = QString::fromLatin1(g.grid);
      QAbstractItemView* view = h.grid(name);
      for (int r = 0; r < view->model()->rowCount(); ++r) {
        for (int col : g.columns) {
          const auto kept = std::find_if(c.kept.begin(), c.kept.end(), [&](const Kept& k) {
            return k.row == r && k.column == col;
          });
          const QString text = h.cell(name, r, col);
          if (kept != c.kept.end() && kept->text) {
            EXPECT_EQ(text.toStdString(), kept->text) << g.grid << " row " << r << " column " << col;
            continue;
          }
          if (kept != c.kept.end()) {
            EXPECT_NEAR(ReadLenient(text), kept->value, 0.01) << g.grid << " row " << r << " column " << col;
            continue;
          }
          EXPECT_EQ(text.toStdString(), "") << g.grid << " row " << r << " column " << col;
          // No bar of the earlier run drawn in the cell either.
          EXPECT_EQ(view->indexWidget(view->model()->index(r, col)), nullptr) << g.grid << " row " << r << " column " << col;
        }
      }
    }
  }
}

}  // namespace
