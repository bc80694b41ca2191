// A refused 计算 shows what it computed before the failing check: the layers
// finished before the refused one keep this run's cells, the refused one what
// its own steps wrote before the check, and every other output cell is empty.
// Driven with real clicks and keys; the numbers are worked by hand below.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <functional>
#include <numbers>

#include "calc/common/number_text.h"
#include "calc/guizhou/formula_two_window.h"
#include "calc/jgj94_2008/formula_three_window.h"
#include "calc/transport/highway_window.h"
#include "calc/user_hand.h"

using namespace korvane;
using korvane::test::Hand;
using korvane::test::Kept;
using korvane::test::Open;
using korvane::test::OpenComputed;

namespace {

constexpr double kPi = std::numbers::pi;
const QString kZJ3 = QStringLiteral("StringGrid_GBZJ3");
const QString kQB2 = QStringLiteral("StringGrid_QB2");
const QString kYC1 = QStringLiteral("StringGrid_YC1");
const QString kTC1 = QStringLiteral("StringGrid_TC1");

struct Grid {
  QString name;
  QList<int> outputs;  // the output columns the Part's column list gives
  QList<Kept> kept;    // the cells this run wrote before the refusal; the rest empty
};

struct Case {
  const char* what;
  std::function<std::unique_ptr<CalculatorWindow>()> open;
  std::function<void(Hand&)> refused;  // from the opening: the inputs of the refused run
  QString message;
  QList<Grid> grids;
};

void Rows(Hand& h, const QString& grid, int row, const QList<std::pair<int, const char*>>& cells) {
  for (const auto& [column, text] : cells) {
    ASSERT_NO_FATAL_FAILURE(h.typeCell(grid, row, column, QString::fromUtf8(text)));
  }
}

// Each of `rows` keeps `cells` (column, value).
QList<Kept> Same(QList<int> rows, const QList<std::pair<int, double>>& cells) {
  QList<Kept> out;
  for (int r : rows) {
    for (const auto& [c, v] : cells) out.append({r, c, v});
  }
  return out;
}

void Tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }

TEST(PartialLayers, ARefusedRunShowsTheLayersItComputed) {
  // Formula three, circle d 1000 (U = 1000π mm), slurry method (η 1.0), three
  // layers of lr 1.00 m and frk 25 MPa, hr by Σlr = 3 m, λ = 3 (table row 6):
  // transition rock, ζr = 1.35 + (1.00 − 1.35)·10/15 = 1.116667,
  // ζp = 0.70 + (0.46 − 0.70)·10/15 = 0.54, ζs = (ζr − ζp)/(4·3) = 0.0480556.
  // The smaller of automatic and manual: layer 1 (0.02, 0.5) takes 0.02 and
  // 0.5, layer 2 (0.03, 0.6) takes 0.03 and 0.54. Qrs1 = 0.02·25·1000π·1.00
  // = 1570.80 kN, Qrs2 = 0.03·25·1000π = 2356.19 kN, ΣQrs = 3926.99 kN.
  // Layer 3's manual ζs −0.01 is refused after its automatic coefficients.
  const double zs = (1.35 - 0.35 * 10 / 15 - 0.54) / 12;
  const QList<std::pair<int, double>> depths = {{5, 3}, {6, 3}, {7, 25}, {8, zs}, {9, 0.54}, {12, 1}, {13, 25}};
  QList<Kept> zj3 = Same({0, 1, 2}, depths);
  zj3 += {{0, 10, 0.02}, {0, 11, 0.5}, {0, 16, 0.02 * 25 * 1000 * kPi}, {0, 17, 0.02 * 25 * 1000 * kPi},
          {1, 10, 0.03}, {1, 11, 0.54}, {1, 16, 0.05 * 25 * 1000 * kPi}, {1, 17, 0.03 * 25 * 1000 * kPi},
          {0, 20, 0, "较软岩"}, {1, 20, 0, "较软岩"}, {2, 20, 0, "较软岩"}};
  auto threeLayers = [](Hand& h, const char* secondFrk) {
    ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_yanchengshu"), 2));
    ASSERT_NO_FATAL_FAILURE(Rows(h, kZJ3, 1, {{1, "1.00"}, {2, secondFrk}}));
    ASSERT_NO_FATAL_FAILURE(Rows(h, kZJ3, 2, {{1, "1.00"}, {2, "25"}}));
  };
  // Strengths 40, 0 and 35 under a strength rule for the coefficients:
  // layer 1 passes (较硬岩), layer 2 is refused before its own. Under a rule
  // that names one layer, layer 1 takes, as typed, the bottom layer's "35",
  // the top layer's "40" or its own "40" into column 7.
  auto strengthRule = [](int rule) {
    return [rule](Hand& h) {
      ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_yanchengshu"), 2));
      ASSERT_NO_FATAL_FAILURE(Rows(h, kZJ3, 0, {{2, "40"}}));
      ASSERT_NO_FATAL_FAILURE(Rows(h, kZJ3, 1, {{1, "1.00"}, {2, "0"}}));
      ASSERT_NO_FATAL_FAILURE(Rows(h, kZJ3, 2, {{1, "1.00"}, {2, "35"}}));
      ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_qiangduzhi"), rule));
    };
  };
  auto namedKept = [](const char* strength) {
    return Same({0, 1, 2}, {{5, 3}, {6, 3}}) + QList<Kept>{{0, 20, 0, "较硬岩"}, {0, 7, 0, strength}};
  };
  // The least, the largest, the mean and the weighted mean need every
  // layer's strength: written once the bottom row is read, which layer 2's
  // refusal never reaches. Column 7 stays empty in every row.
  const QList<Kept> aggregateKept = Same({0, 1, 2}, {{5, 3}, {6, 3}}) + QList<Kept>{{0, 20, 0, "较硬岩"}};

  // Guizhou formula two, default layer 1 (1.00 m, 中风化, 较完整, frk 25,
  // ground water): 较软岩 bounds at (25 − 15)/15 = 2/3 between the rows,
  // C1 = (0.466667 + 0.866667)/2·0.85 = 0.566667, C2 = (0.066667 +
  // 0.106667)/2·0.85 = 0.073667; Qsrik = 0.073667·25·1000·1.00·1000π/1000
  // = 5785.77 kN. Layer 2 (1.00 m, frk 40: 较硬岩) has no weathering picked.
  const double c1 = (0.4 + 0.1 * 2 / 3 + 0.8 + 0.1 * 2 / 3) / 2 * 0.85;
  const double c2 = (0.06 + 0.01 * 2 / 3 + 0.10 + 0.01 * 2 / 3) / 2 * 0.85;
  const double qsrik = c2 * 25 * 1000 * kPi;
  const QList<Kept> qb2 = {{0, 8, c1},  {0, 9, c2},  {0, 14, qsrik}, {0, 15, qsrik},
                           {0, 18, 0, "中风化较软岩,岩体较完整"}, {0, 19, 0, "较软岩"},
                           {0, 20, c1}, {0, 21, c2}, {1, 19, 0, "较硬岩"}};

  // Highway, default rock layer (1.00 m, 中风化, 较完整, frk 25, bored):
  // c1 = 0.6·0.75·0.8 = 0.36, c2 = 0.05·0.75·0.8 = 0.03, qpa = 9000 kPa,
  // qra = 750 kPa, Rsia = 750·1.00·1000π/1000 = 2356.19 kN; as the last row
  // Rra = 9000·250000π/10⁶ = 7068.58 kN and Rra + ΣRsia = 9424.78 kN. The
  // soil: ζs = 0.8 + (0.5 − 0.8)·10/15 = 0.6, layer 1 (5.00 m, 200 kPa)
  // Rsik = 200·5·0.6·0.5·1000π/1000 = 942.48 kN.
  const double rsia = 750 * kPi;
  const QList<Kept> rockRow = {{0, 8, 0.36},  {0, 9, 0.03},  {0, 10, 9000}, {0, 11, 750},
                               {0, 14, rsia}, {0, 15, rsia}, {0, 18, 0, "较软岩,岩体较完整"},
                               {0, 19, 0, "较软岩"}, {0, 20, 0.36}, {0, 21, 0.03}};
  QList<Kept> lastRock = rockRow;
  lastRock += {{0, 12, 2250 * kPi + rsia}, {0, 13, 2250 * kPi}};

  const Case cases[] = {
      {"GBZJ3 layer 3 manual side coefficient", Open<TKRV_FRM_GBZJ3>(),
       [&](Hand& h) {
         ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_chezhuxishu"), 3));
         ASSERT_NO_FATAL_FAILURE(threeLayers(h, "25"));
         ASSERT_NO_FATAL_FAILURE(Rows(h, kZJ3, 0, {{3, "0.02"}, {4, "0.5"}}));
         ASSERT_NO_FATAL_FAILURE(Rows(h, kZJ3, 1, {{3, "0.03"}, {4, "0.6"}}));
         ASSERT_NO_FATAL_FAILURE(Rows(h, kZJ3, 2, {{3, "-0.01"}, {4, "0.5"}}));
       },
       QStringLiteral("第3层岩石人工指定的侧阻系数小于0"), {{kZJ3, ColumnSpan(5, 20), zj3}}},
      // All lengths, then the strengths top first: hr and λ of every layer,
      // the class of layer 1 and its strength for the coefficients, by the
      // opening rule the bottom layer's as typed.
      {"GBZJ3 layer 2 frk 0", Open<TKRV_FRM_GBZJ3>(), [&](Hand& h) { ASSERT_NO_FATAL_FAILURE(threeLayers(h, "0")); },
       QStringLiteral("第2层岩石单轴抗压强度值错"),
       {{kZJ3, ColumnSpan(5, 20), Same({0, 1, 2}, {{5, 3}, {6, 3}}) + QList<Kept>{{0, 20, 0, "较软岩"}, {0, 7, 0, "25"}}}}},
      {"GBZJ3 layer 2 frk 0, 最下层", Open<TKRV_FRM_GBZJ3>(), strengthRule(0),
       QStringLiteral("第2层岩石单轴抗压强度值错"), {{kZJ3, ColumnSpan(5, 20), namedKept("35")}}},
      {"GBZJ3 layer 2 frk 0, 最上层", Open<TKRV_FRM_GBZJ3>(), strengthRule(1),
       QStringLiteral("第2层岩石单轴抗压强度值错"), {{kZJ3, ColumnSpan(5, 20), namedKept("40")}}},
      {"GBZJ3 layer 2 frk 0, 各层岩石自身强度", Open<TKRV_FRM_GBZJ3>(), strengthRule(2),
       QStringLiteral("第2层岩石单轴抗压强度值错"), {{kZJ3, ColumnSpan(5, 20), namedKept("40")}}},
      {"GBZJ3 layer 2 frk 0, 各层岩石强度最小值", Open<TKRV_FRM_GBZJ3>(), strengthRule(3),
       QStringLiteral("第2层岩石单轴抗压强度值错"), {{kZJ3, ColumnSpan(5, 20), aggregateKept}}},
      {"GBZJ3 layer 2 frk 0, 各层岩石强度最大值", Open<TKRV_FRM_GBZJ3>(), strengthRule(4),
       QStringLiteral("第2层岩石单轴抗压强度值错"), {{kZJ3, ColumnSpan(5, 20), aggregateKept}}},
      {"GBZJ3 layer 2 frk 0, 各层岩石强度算术平均值", Open<TKRV_FRM_GBZJ3>(), strengthRule(5),
       QStringLiteral("第2层岩石单轴抗压强度值错"), {{kZJ3, ColumnSpan(5, 20), aggregateKept}}},
      {"GBZJ3 layer 2 frk 0, 各层岩石强度加权平均值", Open<TKRV_FRM_GBZJ3>(), strengthRule(6),
       QStringLiteral("第2层岩石单轴抗压强度值错"), {{kZJ3, ColumnSpan(5, 20), aggregateKept}}},
      {"GZZJ2 layer 2 weathering", Open<TKRV_FRM_GZZJ2>(),
       [](Hand& h) {
         ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_yanchengshu"), 1));
         ASSERT_NO_FATAL_FAILURE(Rows(h, kQB2, 1, {{1, "1.00"}, {5, "40"}}));
       },
       QStringLiteral("第2层岩石风化程度未明确"), {{kQB2, QList<int>{8, 9} + ColumnSpan(12, 21), qb2}}},
      // The soil is computed after every rock row: soil layer 2 refused, soil layer 1 kept too.
      {"GQJC1 soil layer 2 thickness", Open<TKRV_FRM_GQJC1>(),
       [](Hand& h) {
         ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_tuchengshu"), 2));
         ASSERT_NO_FATAL_FAILURE(Rows(h, kTC1, 1, {{1, "-1"}, {2, "100"}}));
       },
       QStringLiteral("第2层土厚度错"),
       {{kYC1, ColumnSpan(8, 21), lastRock},
        {kTC1, ColumnSpan(3, 8), {{0, 3, 0.6}, {0, 4, 300 * kPi}, {0, 5, 300 * kPi}}}}},
      // A weathering passed through by Tab is no 微风化: the layer is refused by
      // name, and the rock row above it stays, the refused one with its class.
      {"GQJC1 rock layer 2 weathering", Open<TKRV_FRM_GQJC1>(),
       [](Hand& h) {
         ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_yanchengshu"), 1));
         ASSERT_NO_FATAL_FAILURE(Rows(h, kYC1, 1, {{1, "1.00"}}));
         Tab();  // onto the weathering: its list opens
         Tab();  // and is left without a pick
         QCoreApplication::processEvents();
         ASSERT_NO_FATAL_FAILURE(Rows(h, kYC1, 1, {{5, "40"}}));
         ASSERT_TRUE(h.cell(kYC1, 1, 2).isEmpty());
       },
       QStringLiteral("第2层岩石风化程度未明确"),
       {{kYC1, ColumnSpan(8, 21), rockRow + QList<Kept>{{1, 19, 0, "较硬岩"}}}, {kTC1, ColumnSpan(3, 8), {}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hand h;
    // A good run first, so that every output shown after the refusal is this run's.
    ASSERT_NO_FATAL_FAILURE(OpenComputed(h, c.open));
    ASSERT_NO_FATAL_FAILURE(c.refused(h));
    ASSERT_NO_FATAL_FAILURE(h.compute());
    EXPECT_EQ(h.w->calculationCount(), 1);
    EXPECT_EQ(h.message().toStdString(), c.message.toStdString());
    for (const Grid& g : c.grids) {
      const int rows = h.grid(g.name)->model()->rowCount();
      for (int r = 0; r < rows; ++r) {
        for (int col : g.outputs) {
          const QString text = h.cell(g.name, r, col);
          const auto kept = std::find_if(g.kept.begin(), g.kept.end(), [&](const Kept& k) { return k.row == r && k.column == col; });
          const std::string where = g.name.toStdString() + " row " + std::to_string(r + 1) + " column " + std::to_string(col);
          if (kept == g.kept.end()) {
            EXPECT_EQ(text.toStdString(), "") << where;
          } else if (kept->text) {
            EXPECT_EQ(text.toStdString(), kept->text) << where;
          } else {
            EXPECT_FALSE(text.isEmpty()) << where;
            EXPECT_NEAR(ReadLenient(text), kept->value, 0.005) << where;
          }
        }
      }
    }
  }
}

}  // namespace
