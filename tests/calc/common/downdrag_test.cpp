#include "calc/common/downdrag.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace korvane;

namespace {

struct Row {
  const char* bottom;
  const char* gamma;
  const char* xi;
  const char* qsik;
};

DowndragInput input(std::initializer_list<Row> rows, const char* p = "10.00", const char* eg = "-0.300",
                    const char* ep = "-0.900", double d = 1000) {
  DowndragInput in;
  in.d = d;
  in.p = QString::fromLatin1(p);
  in.eg = QString::fromLatin1(eg);
  in.ep = QString::fromLatin1(ep);
  for (const Row& r : rows) {
    in.layers.append({QStringLiteral("新近填土"), QString::fromLatin1(r.bottom), QString::fromLatin1(r.gamma),
                      QString::fromLatin1(r.xi), QString::fromLatin1(r.qsik)});
  }
  return in;
}

const Row kDefault{"-10.000", "17.00", "0.30", "25.00"};

}  // namespace

// JGJ 94-2008 5.4.4 by hand for the default layer: Δz = 9.70, li = 9.10,
// σ'u = 17·0.6 + 10 = 20.20, σ'd = 20.20 + 17·9.1 = 174.90, qsin 6.06 … 52.47,
// capped at 25 from y = (25 − 6.06)/(0.3·17) = 3.7137 m below the pile top;
// q̄ = ((6.06 + 25)/2·y + 25·(9.1 − y))/9.1 = 21.135, Qgn = π·1.0·9.1·q̄ = 604.226.
TEST(Downdrag, DefaultLayerByHand) {
  const DowndragInput in = input({kDefault});
  const DowndragOutcome out = ComputeDowndrag(in);
  ASSERT_FALSE(out.error);
  EXPECT_NEAR(out.total, 604.2257, 1e-3);
  EXPECT_EQ(DowndragRowTexts(in, out, 0),
            (QStringList{"1", "新近填土", "-10.000", "17.00", "0.30", "25.00", "3.14", "9.70", "10.00", "164.90",
                         "174.90", "92.45", "9.10", "20.20", "154.70", "174.90", "97.55", "6.06", "52.47", "6.06",
                         "25.00", "25.00", "4.31", "21.14", "604.23", "604.23", "100.00%", "100.00", "梯形+矩形",
                         "本层有桩"}));
  EXPECT_EQ(DowndragTotalText(out.total), "Qgn=604.23kN");
  EXPECT_TRUE(out.notice.isEmpty());
}

TEST(Downdrag, CapCasesAndShapes) {
  struct Case { Row row; const char16_t* shape; double mean; };
  // σ'u = 20.2, σ'd = 174.9 along the pile part (li 9.1) for γ 17.
  const Case cases[] = {
      {{"-10", "17", "0.3", "5"}, u"矩形", 5},                          // qsik ≤ qsinpu = 6.06
      {{"-10", "17", "0.3", "60"}, u"梯形", (6.06 + 52.47) / 2},      // qsik > qsinpd
      {{"-10", "17", "0", "25"}, u"三角形", 0},                         // ξ = 0
      {{"-10", "17", "0.3", "0"}, u"矩形", 0},                          // qsik = 0
  };
  for (const Case& c : cases) {
    const DowndragOutcome out = ComputeDowndrag(input({c.row}));
    ASSERT_FALSE(out.error);
    EXPECT_EQ(out.layers[0].shape, QString::fromUtf16(c.shape)) << c.row.qsik;
    EXPECT_NEAR(out.layers[0].mean, c.mean, 1e-9);
    EXPECT_NEAR(out.total, M_PI * 9.1 * c.mean, 1e-9);
  }
  // No surface load: the friction starts from the soil above the pile top alone
  // (σ'u = 17·0.6 = 10.2), still above 0: trapezoid; from the ground it is a triangle.
  const DowndragOutcome tri = ComputeDowndrag(input({{"-10", "17", "0.3", "200"}}, "0", "-0.9", "-0.9"));
  EXPECT_EQ(tri.layers[0].shape, QStringLiteral("三角形"));
  const DowndragOutcome triRect = ComputeDowndrag(input({{"-10", "17", "0.3", "25"}}, "0", "-0.9", "-0.9"));
  EXPECT_EQ(triRect.layers[0].shape, QStringLiteral("三角形+矩形"));
}

TEST(Downdrag, LayersAbovePileTopLoadTheOnesBelow) {
  // Pile top at −3: layer 1 (0 … −2) has no pile, layer 2 (−2 … −10) takes it.
  const DowndragInput in = input({{"-2", "18", "0.3", "25"}, {"-10", "17", "0.3", "100"}}, "0", "0", "-3");
  const DowndragOutcome out = ComputeDowndrag(in);
  ASSERT_FALSE(out.error);
  const QStringList first = DowndragRowTexts(in, out, 0);
  EXPECT_EQ(first[kDragRemark], QStringLiteral("本层无桩"));
  EXPECT_EQ(first[kDragPileLength], "0.00");
  EXPECT_EQ(first[kDragPileTop], "-");
  EXPECT_EQ(first[kDragShape], "-");
  EXPECT_EQ(first[kDragShare], "0.00%");
  // Layer 2: σ'top = 36 from layer 1, pile part 7 m under 1 m of soil:
  // σ'u = 36 + 17 = 53, σ'd = 53 + 119 = 172, no cap: q̄ = 0.3·(53 + 172)/2 = 33.75.
  EXPECT_EQ(out.layers[1].remark, QStringLiteral("本层有桩"));
  EXPECT_NEAR(out.layers[1].pileTop, 53, 1e-9);
  EXPECT_NEAR(out.total, M_PI * 7 * 33.75, 1e-9);

  // A pile top above the ground runs through every layer; no "本层有桩".
  const DowndragOutcome above = ComputeDowndrag(input({kDefault, {"-20", "18", "0.3", "40"}}, "10", "-0.3", "0.5"));
  ASSERT_FALSE(above.error);
  for (const DowndragLayer& l : above.layers) EXPECT_TRUE(l.remark.isEmpty());
  EXPECT_NEAR(above.layers[0].li, 9.7, 1e-12);
}

TEST(Downdrag, NegativeLoadIsTakenAsZeroAndSaid) {
  const DowndragOutcome out = ComputeDowndrag(input({kDefault}, "-5"));
  ASSERT_FALSE(out.error);
  EXPECT_TRUE(out.loadClamped);
  EXPECT_EQ(out.p, 0);
  EXPECT_EQ(out.notice, QStringLiteral("地面大面积荷载p<0,取0计算"));
  EXPECT_EQ(out.layers[0].soilTop, 0);
  const DowndragOutcome high = ComputeDowndrag(input({{"-10", "17", "1.2", "25"}}));
  ASSERT_FALSE(high.error);  // only a hint
  EXPECT_EQ(high.notice, QStringLiteral("请注意第1层土负摩阻力系数的合理性"));
}

TEST(Downdrag, BadLayersAreRefusedNamingLayerAndColumn) {
  struct Case { Row second; int column; const char16_t* message; };
  const Case cases[] = {
      // A bottom not below the one above would make the main window
      // take Qgn 0 (or count the pile length twice): it is refused.
      {{"-10.000", "17", "0.3", "25"}, kDragBottom, u"第2层层底标高高于上一层底标高"},
      {{"-5", "17", "0.3", "25"}, kDragBottom, u"第2层层底标高高于上一层底标高"},
      {{"", "17", "0.3", "25"}, kDragBottom, u"第2层层底标高数据有错"},
      {{"-20", "-1", "0.3", "25"}, kDragWeight, u"第2层土重度小于0"},
      {{"-20", "x", "0.3", "25"}, kDragWeight, u"第2层土重度数据有错"},
      {{"-20", "17", "-0.1", "25"}, kDragXi, u"第2层土负摩阻力系数小于0"},
      {{"-20", "17", "0.3", "-25"}, kDragQsik, u"第2层土侧阻力值小于0"},
      {{"-20", "17", "0.3", "2 5"}, kDragQsik, u"第2层土侧阻力数据有错"},
  };
  for (const Case& c : cases) {
    const DowndragOutcome out = ComputeDowndrag(input({kDefault, c.second}));
    ASSERT_TRUE(out.error) << c.second.bottom;
    EXPECT_EQ(out.error->layer, 1);
    EXPECT_EQ(out.error->column, c.column);
    EXPECT_EQ(out.error->message, QString::fromUtf16(c.message));
    EXPECT_EQ(out.total, 0);
  }
  // The first layer's "layer above" is the ground.
  EXPECT_TRUE(ComputeDowndrag(input({{"-0.300", "17", "0.3", "25"}})).error);
  const DowndragOutcome eg = ComputeDowndrag(input({kDefault}, "10", "abc"));
  ASSERT_TRUE(eg.error);
  EXPECT_EQ(eg.error->column, kDragFieldGround);
  EXPECT_EQ(eg.error->message, QStringLiteral("地面标高数据有错"));
}

// The default layer's q̄·li = 604.226/π; a perimeter of 7 m gives 7·9.1·q̄.
TEST(Downdrag, GivenPerimeterReplacesTheCircle) {
  DowndragInput in = input({kDefault});
  in.mu = 7.0;
  const DowndragOutcome out = ComputeDowndrag(in);
  ASSERT_FALSE(out.error);
  EXPECT_DOUBLE_EQ(out.layers[0].mu, 7.0);
  EXPECT_NEAR(out.total, 604.2257 / M_PI * 7.0, 1e-3);
}

// Every input of the table typed huge, tiny, as "-0", as letters or empty:
// text that is no number is refused by its own message, a value beyond a
// double is reported as such with no input named (the window's 计算 names the
// one that changed), and a run that passes shows nothing but finite numbers.
TEST(Downdrag, ExtremeInputsNameTheirCauseOrComputeFinite) {
  const char* p = "10.00";
  const char* eg = "-0.300";
  const char* ep = "-0.900";
  const char16_t* beyond = u"计算结果超出数值范围，请检查输入数据";
  struct Case {
    const char* p;
    const char* eg;
    const char* ep;
    Row row;
    int layer;  // -1: an input outside the grid; -2: no refusal
    int column;
    const char16_t* message;
  };
  const Case cases[] = {
      // The reported fault: p = 1e308 made the mean stresses INF beside a finite Qgn.
      // (p + p + γ·Δz)/2 overflows the mean stress.
      {"1e308", eg, ep, kDefault, -1, -1, beyond},
      {"9e307", eg, ep, kDefault, -1, -1, beyond},
      // γ·Δz = 17·1e308.
      {p, "1e308", ep, kDefault, -1, -1, beyond},
      {p, eg, ep, {"-1e308", "17", "0.3", "25"}, -1, -1, beyond},
      {p, eg, ep, {"-10", "1e308", "0.3", "25"}, -1, -1, beyond},
      // ξn·σ' = 1e308·(10 + 17·9.7 + ...) overflows the friction.
      {p, eg, ep, {"-10", "17", "1e308", "25"}, -1, -1, beyond},
      // A huge qsik leaves the friction uncapped: finite.
      {p, eg, ep, {"-10", "17", "0.3", "1e308"}, -2, 0, nullptr},
      // Capped at qsik 1e306 along li 9.1: Qgin = π·9.1·1e306, finite, its
      // share 100.00 % though 100·Qgin is not.
      {"1e307", eg, ep, {"-10", "17", "0.3", "1e306"}, -2, 0, nullptr},
      {p, eg, "1e308", kDefault, -2, 0, nullptr},
      {p, eg, "-1e308", kDefault, -2, 0, nullptr},
      {"1e-300", "1e-300", "-1e-300", {"-10", "1e-300", "1e-300", "1e-300"}, -2, 0, nullptr},
      {"-0", "-0", "-0", {"-10", "-0", "-0", "-0"}, -2, 0, nullptr},
      {"abc", eg, ep, kDefault, -1, kDragFieldLoad, u"地面大面积荷载数据有错"},
      {"", eg, ep, kDefault, -1, kDragFieldLoad, u"地面大面积荷载数据有错"},
      {p, eg, "", kDefault, -1, kDragFieldPileTop, u"桩顶标高数据有错"},
      {p, eg, ep, {"-10", "17", "", "25"}, 0, kDragXi, u"第1层土负摩阻力系数数据有错"},
      {p, eg, ep, {"-10", "17", "0.3", "abc"}, 0, kDragQsik, u"第1层土侧阻力数据有错"},
  };
  for (const Case& c : cases) {
    const DowndragInput in = input({c.row}, c.p, c.eg, c.ep);
    const DowndragOutcome out = ComputeDowndrag(in);
    SCOPED_TRACE(std::string(c.p) + " " + c.eg + " " + c.ep + " " + c.row.bottom + " " + c.row.gamma + " " +
                 c.row.xi + " " + c.row.qsik);
    if (c.layer == -2) {
      ASSERT_FALSE(out.error) << out.error->message.toStdString();
      EXPECT_TRUE(std::isfinite(out.total));
      for (const QString& cell : DowndragRowTexts(in, out, 0)) {
        EXPECT_FALSE(cell.contains(QLatin1String("INF"), Qt::CaseInsensitive) ||
                     cell.contains(QLatin1String("NAN"), Qt::CaseInsensitive) || cell.startsWith(QLatin1String("-0.00")))
            << cell.toStdString();
      }
      continue;
    }
    ASSERT_TRUE(out.error);
    EXPECT_EQ(out.error->layer, c.layer);
    EXPECT_EQ(out.error->column, c.column);
    EXPECT_EQ(out.error->message, QString::fromUtf16(c.message));
    EXPECT_EQ(out.error->notFinite, QString::fromUtf16(c.message) == QString::fromUtf16(beyond));
    EXPECT_TRUE(out.layers.isEmpty());
    EXPECT_EQ(out.total, 0);
  }
  // A second layer far below the first overflows too, named by no layer.
  const DowndragOutcome deep = ComputeDowndrag(input({kDefault, {"-1e308", "17", "0.3", "25"}}));
  ASSERT_TRUE(deep.error);
  EXPECT_TRUE(deep.error->notFinite);
  EXPECT_EQ(deep.error->layer, -1);
  EXPECT_EQ(deep.error->column, -1);
  EXPECT_TRUE(deep.layers.isEmpty());
}
