#include "friction/friction_engine.h"
#include "friction/neutral_point.h"

#include "calc/common/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace korvane;
using namespace korvane::friction;

namespace {

constexpr double kPi = std::numbers::pi;

// The group window's defaults: d 1000, sax = say = 3.0d, p 10.00, Eg -0.300,
// Ec -1.500, three layers down to the bearing stratum at -15.000.
FrictionInput groupDefaults(bool inner = false, const QString& ratio = QStringLiteral("1.0")) {
  FrictionInput in;
  in.d = QStringLiteral("1000");
  in.c = QStringLiteral("0");
  in.p = QStringLiteral("10.00");
  in.eg = QStringLiteral("-0.300");
  in.ep = QStringLiteral("-1.500");
  in.ew = QStringLiteral("-5.000");
  in.layers = {
      {"1", "新近填土", "-6.000", "17.50", "0.20", "25.00", "11.00"},
      {"2", "粉质黏土", "-10.000", "18.50", "0.22", "35.00", "12.00"},
      {"3", "淤泥质黏土", "-15.000", "17.80", "0.25", "55.00", "11.50"},
  };
  in.group = GroupInput{QStringLiteral("3.0d"), QStringLiteral("3.0d"), inner};
  return BearingStratumNeutralPoint(ratio).aboveNeutralPoint(in);
}

// One layer from the ground at 0.000 to -4.000, the cap at the ground.
FrictionInput singleLayer(const QString& p, const QString& xi, const QString& qsik, const QString& spacing,
                          const QString& ratio = QStringLiteral("1.0")) {
  FrictionInput in;
  in.d = QStringLiteral("1000");
  in.c = QStringLiteral("0");
  in.p = p;
  in.eg = QStringLiteral("0.000");
  in.ep = QStringLiteral("0.000");
  in.layers = {{"1", "黏土", "-4.000", "18", xi, qsik, "8"}};
  in.group = GroupInput{spacing, spacing, false};
  return BearingStratumNeutralPoint(ratio).aboveNeutralPoint(in);
}

}  // namespace

// Clause 5.4.4 on one layer, worked by hand. Turning case: σ' 10 → 82,
// qsinu 2.5, qsind 20.5 > qsik 20, y = 17.5/(0.25·18) = 3.889 m,
// qsin = (11.25·3.889 + 20·0.111)/4 = 11.493, Qgin = 4π·11.493 = 144.43;
// ηns = 3000²/[π·1000·(1000·11.493/18 + 250)] = 3.224 → ηn 1.
// Trapezoid case: σ' 50 → 122, qsin (15 + 36.6)/2 = 25.8, Qgin = 324.21;
// ηns = 2000²/[π·1000·(1000·25.8/18 + 250)] = 0.756, Qgn = 0.756·324.21 = 245.23.
TEST(GroupEffect, SingleLayerWorkedByHand) {
  struct Case {
    const char* p;
    const char* xi;
    const char* qsik;
    const char* spacing;
    double qsin, qgn, etaS;
    const char *position, *shape, *shapeCode, *remark, *q, *qSum, *etaSText, *etaText;
  } cases[] = {
      {"10", "0.25", "20", "3.0d", 11.49306, 144.42600, 3.224287, "3.889", "梯形+矩形", "5", "中性点,负摩阻力转折",
       "144.43", "144.43", "3.224", "1.000"},
      {"50", "0.3", "40", "2.0d", 25.8, 245.22594, 0.756380, "4.000", "梯形", "2", "中性点", "245.23", "245.23",
       "0.756", "0.756"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.spacing);
    const FrictionInput in = singleLayer(k.p, k.xi, k.qsik, k.spacing);
    const FrictionOutcome out = ComputeFriction(in);
    ASSERT_FALSE(out.failure);
    const FrictionResult& r = out.result;
    ASSERT_EQ(r.rows.size(), 1);
    ASSERT_TRUE(r.group);
    EXPECT_DOUBLE_EQ(r.en, -4.0);
    EXPECT_NEAR(r.ln, 4.0, 1e-12);
    EXPECT_NEAR(r.qsn, k.qsin, 1e-5);
    EXPECT_NEAR(r.qgn, k.qgn, 1e-4);
    ASSERT_TRUE(r.group->etaS);
    EXPECT_NEAR(*r.group->etaS, k.etaS, 1e-6);
    EXPECT_NEAR(*r.group->gammaM, 18.0, 1e-12);
    const QStringList c = GroupProcessRowTexts(r, in.layers, 0);
    ASSERT_EQ(c.size(), kGroupProcessColumns);
    EXPECT_EQ(c[24], k.position);
    EXPECT_EQ(c[31], k.shape);
    EXPECT_EQ(c[32], k.remark);
    EXPECT_EQ(c[33], "2");
    EXPECT_EQ(c[34], k.shapeCode);
    EXPECT_EQ(c[27], k.q);
    EXPECT_EQ(c[28], k.qSum);
    EXPECT_EQ(c[29], "100.00%");  // the share stays unreduced
    EXPECT_EQ(c[30], "100");
    EXPECT_EQ(c[58], "72.00");
    EXPECT_EQ(c[59], "18.00");
    EXPECT_EQ(c[60], k.etaSText);
    EXPECT_EQ(c[61], k.etaText);
    // Point 10 is the row's ΣQgin as shown; reduced, ηn times it (next test).
    if (k.etaS >= 1) {
      EXPECT_EQ(c[57], k.qSum);
    }
  }
}

// The axial points of the turning row: at z = 2 m the friction is
// 0.25·(10 + 18·2) = 11.5, load π·2·(2.5 + 11.5)/2 = 14π; at z = 3.6 m,
// π·3.6·(2.5 + 18.7)/2. Reduced by ηn in the trapezoid case: 40.8π·ηn.
TEST(GroupEffect, AxialPointsAndTheirReduction) {
  const FrictionInput turning = singleLayer("10", "0.25", "20", "3.0d");
  const QStringList a = GroupProcessRowTexts(ComputeFriction(turning).result, turning.layers, 0);
  EXPECT_NEAR(a[37 + 10].toDouble(), 14 * kPi, 1e-9);
  EXPECT_NEAR(a[37 + 18].toDouble(), kPi * 3.6 * 21.2 / 2, 1e-9);
  EXPECT_EQ(a[36 + 20], "-4.000");

  const FrictionInput reduced = singleLayer("50", "0.3", "40", "2.0d");
  const FrictionResult r = ComputeFriction(reduced).result;
  const double eta = 4e6 / (kPi * 1000 * (1000 * 25.8 / 18 + 250));
  const QStringList b = GroupProcessRowTexts(r, reduced.layers, 0);
  EXPECT_NEAR(b[37 + 10].toDouble(), 40.8 * kPi * eta, 1e-9);
  EXPECT_NEAR(b[57].toDouble(), 324.21 * eta, 1e-9);  // the shown ΣQgin, reduced
}

// Ratio 0.5 on the reduced layer: En = -2.000 cuts it; the lower piece lies
// below the neutral point. Qgin = 2π·(15 + 25.8)/2 = 128.18, γm = 18,
// ηns = 2000²/[π·1000·(1000·20.4/18 + 250)] = 0.9204; the lower piece's
// points read "0" after the reduction and its ΣQgin is the reduced total.
TEST(GroupEffect, ReductionBelowTheNeutralPoint) {
  const FrictionInput in = singleLayer("50", "0.3", "40", "2.0d", "0.5");
  const FrictionResult r = ComputeFriction(in).result;
  ASSERT_EQ(r.rows.size(), 2);
  const double eta = 4e6 / (kPi * 1000 * (1000 * 20.4 / 18 + 250));
  EXPECT_NEAR(r.qgn, eta * 128.18, 1e-9);
  const QStringList up = GroupProcessRowTexts(r, in.layers, 0);
  const QStringList low = GroupProcessRowTexts(r, in.layers, 1);
  EXPECT_EQ(up[0], "1-1");
  EXPECT_EQ(up[27], "117.98");
  EXPECT_EQ(low[27], "0.00");
  EXPECT_EQ(low[28], "117.98");
  EXPECT_EQ(low[32], "中性点之下");
  EXPECT_EQ(low[33], "3");
  for (int k = 0; k <= 10; ++k) EXPECT_EQ(low[37 + 2 * k], "0") << k;
  EXPECT_EQ(low[60], "0.920");
  EXPECT_EQ(low[61], "0.920");
  EXPECT_TRUE(up[60].isEmpty());  // ηn only in the last row
}

// The defaults: sax = say = 3000, Et = -1.5, l0 = ln = 13.5, En = -15.000;
// rows 1-1 (to the cap bottom), 1-2, 2, 3. Outer pile: ΣQgin 1428.27 (the
// bearing-stratum rows by hand); Σγl = 17.5·4.5 + 18.5·4 + 17.8·5 = 241.75,
// γm = 17.91, qsn = 1428.27/(13.5π) = 33.68, ηns = 1.345 → ηn 1.
// Inner pile: the piece above the cap has no thickness, so the first pile
// row starts at σ' = p = 10: Qgin 139.60, 347.40, 791.63 by the same steps;
// qsn = 1278.63/(13.5π), ηns = 1.482.
TEST(GroupEffect, DefaultsOuterAndInnerPile) {
  struct Case {
    bool inner;
    double qgn, etaS;
    const char *firstDz, *firstSelf, *q12, *q2, *q3;
  } cases[] = {
      {false, 1428.27, 1.3446, "1.200", "21.00", "198.98", "394.35", "834.95"},
      {true, 1278.632, 1.4816, "0.000", "0.00", "139.60", "347.40", "791.63"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.inner);
    const FrictionInput in = groupDefaults(k.inner);
    const FrictionOutcome out = ComputeFriction(in);
    ASSERT_FALSE(out.failure);
    const FrictionResult& r = out.result;
    ASSERT_EQ(r.rows.size(), 4);
    EXPECT_DOUBLE_EQ(r.en, -15.0);
    EXPECT_NEAR(r.l0, 13.5, 1e-12);
    EXPECT_NEAR(r.qgn, k.qgn, 0.006);
    EXPECT_NEAR(*r.group->etaS, k.etaS, 1e-4);
    EXPECT_DOUBLE_EQ(r.group->eta, 1.0);
    EXPECT_DOUBLE_EQ(r.group->sax, 3000.0);
    const char* labels[] = {"1-1", "1-2", "2", "3"};
    const char* bottoms[] = {"-1.500", "-6.000", "-10.000", "-15.000"};
    for (int i = 0; i < 4; ++i) {
      const QStringList c = GroupProcessRowTexts(r, in.layers, i);
      EXPECT_EQ(c[0], labels[i]);
      EXPECT_EQ(c[2], bottoms[i]);
    }
    const QStringList first = GroupProcessRowTexts(r, in.layers, 0);
    EXPECT_EQ(first[8], k.firstDz);
    EXPECT_EQ(first[11], k.firstSelf);
    EXPECT_EQ(first[32], "本层无桩");
    EXPECT_TRUE(first[31].isEmpty());
    EXPECT_TRUE(first[58].isEmpty());
    EXPECT_EQ(GroupProcessRowTexts(r, in.layers, 1)[27], k.q12);
    EXPECT_EQ(GroupProcessRowTexts(r, in.layers, 2)[27], k.q2);
    const QStringList last = GroupProcessRowTexts(r, in.layers, 3);
    EXPECT_EQ(last[27], k.q3);
    EXPECT_EQ(last[58], "241.75");
    EXPECT_EQ(last[59], "17.91");
    EXPECT_EQ(last[61], "1.000");
  }
}

// Spacings: a factor of d before "d", or mm; each must lie above d = 1000.
TEST(GroupEffect, SpacingChecks) {
  struct Case {
    const char* sax;
    const char* say;
    Field field;  // Field::Layer: passes
    const char* message;
  } cases[] = {
      {"1.0d", "3.0d", Field::Sax, "桩纵向中心距数据不合理"},
      {"1.01d", "3.0d", Field::Layer, ""},
      {"0d", "3.0d", Field::Sax, "桩纵向中心距数据不合理"},
      {"-2d", "3.0d", Field::Sax, "桩纵向中心距数据有错"},
      {"abc", "3.0d", Field::Sax, "桩纵向中心距数据有错"},
      {"3.0D", "3.0d", Field::Sax, "桩纵向中心距数据有错"},
      {"", "3.0d", Field::Sax, "桩纵向中心距数据有错"},
      {"d", "3.0d", Field::Sax, "桩纵向中心距数据有错"},  // never a bare conversion error
      {"1000", "3.0d", Field::Sax, "桩纵向中心距数据不合理"},
      {"1000.5", "2500", Field::Layer, ""},
      {"3.0d", "-3000", Field::Say, "桩横向中心距数据有错"},
      {"3.0d", "900", Field::Say, "桩横向中心距数据不合理"},
      {"abc", "-1", Field::Sax, "桩纵向中心距数据有错"},  // sax first
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.sax);
    SCOPED_TRACE(k.say);
    FrictionInput in = groupDefaults();
    in.group->sax = k.sax;
    in.group->say = k.say;
    const FrictionOutcome out = ComputeFriction(in);
    if (k.field == Field::Layer) {
      EXPECT_FALSE(out.failure);
      continue;
    }
    ASSERT_TRUE(out.failure);
    EXPECT_EQ(out.failure->field, k.field);
    EXPECT_EQ(out.failure->message, k.message);
    EXPECT_TRUE(out.result.rows.isEmpty());
  }
  // Read once, the same numbers for the sweep.
  const Spacing s = ReadSpacing(QStringLiteral("2.5d"));
  EXPECT_TRUE(s.perD);
  EXPECT_DOUBLE_EQ(s.value, 2.5);
}

// A layer above the one before it (not above the ground): an outer pile stops
// there; for an inner pile under the cap at -3 the rows above the cap have
// no thickness and pass.
TEST(GroupEffect, RowsAboveTheCapOfAnInnerPile) {
  for (bool inner : {false, true}) {
    SCOPED_TRACE(inner);
    FrictionInput in = groupDefaults(inner);
    in.eg = QStringLiteral("0.000");
    in.ep = QStringLiteral("-3.000");
    in.layers = {
        {"1", "填土", "-2.000", "18", "0.2", "20", "8"},
        {"2", "粉土", "-1.000", "18", "0.2", "20", "8"},
        {"3", "黏土", "-10.000", "18", "0.2", "80", "8"},
    };
    const FrictionOutcome out = ComputeFriction(in);
    if (!inner) {
      ASSERT_TRUE(out.failure);
      EXPECT_EQ(out.failure->message, "第2层层底标高高于上一层底标高");
      continue;
    }
    ASSERT_FALSE(out.failure);
    const FrictionResult& r = out.result;
    ASSERT_EQ(r.rows.size(), 4);  // 1, 2, 3-1 (to the cap), 3-2
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(r.rows[i].dz, 0.0) << i;
    // 3-2: σ' 0 → 126 under p 10: qsin = 0.2·(10 + 136)/2 = 14.6 over 7 m.
    EXPECT_NEAR(r.rows[3].q, kPi * 7 * 14.6, 1e-9);
  }
}

// Ratio 0 is valid: no friction length, so γm and ηns have no value; nothing
// is NaN: ln = qsn = Qgn = 0, ηn 1.000 and the cells show "-  ".
TEST(GroupEffect, NoFrictionLengthHasNoNaN) {
  const FrictionInput in = groupDefaults(false, QStringLiteral("0"));
  const FrictionOutcome out = ComputeFriction(in);
  ASSERT_FALSE(out.failure);
  const FrictionResult& r = out.result;
  EXPECT_EQ(r.ln, 0.0);
  EXPECT_EQ(r.qsn, 0.0);
  EXPECT_EQ(r.qgn, 0.0);
  EXPECT_FALSE(r.group->gammaM);
  EXPECT_FALSE(r.group->etaS);
  const QStringList last = GroupProcessRowTexts(r, in.layers, r.rows.size() - 1);
  EXPECT_EQ(last[59], "-  ");
  EXPECT_EQ(last[60], "-  ");
  EXPECT_EQ(last[61], "1.000");
  EXPECT_EQ(last[29], "-  ");
  for (const QString& cell : last) EXPECT_FALSE(cell.contains(QStringLiteral("nan"), Qt::CaseInsensitive));

  FrictionNumbers n;
  n.d = 1000;
  n.p = 10;
  n.eg = -0.3;
  n.ep = -1.5;
  n.layers = {{-6, 17.5, 0.2, 25, 11}, {-10, 18.5, 0.22, 35, 12}, {-15, 17.8, 0.25, 55, 11.5}};
  n.ratio = 0.0;
  n.group = GroupNumbers{{3, true}, {3, true}, false};
  FrictionWorkspace scratch;
  const FrictionTotals t = ComputeFrictionTotals(n, scratch);
  ASSERT_TRUE(t.ok);
  EXPECT_EQ(t.qgn, 0.0);
  EXPECT_EQ(t.eta, 1.0);
  EXPECT_TRUE(std::isnan(t.etaS));
}

// The sweep's totals agree with the full run, reduction included.
TEST(GroupEffect, TotalsMatchTheFullRun) {
  FrictionNumbers n;
  n.d = 1000;
  n.p = 50;
  n.eg = 0;
  n.ep = 0;
  n.layers = {{-4, 18, 0.3, 40, 8}};
  n.ratio = 1.0;
  n.group = GroupNumbers{{2, true}, {2000, false}, false};
  FrictionWorkspace scratch;
  const FrictionTotals t = ComputeFrictionTotals(n, scratch);
  ASSERT_TRUE(t.ok);
  const FrictionInput in = singleLayer("50", "0.3", "40", "2.0d");
  const FrictionResult r = ComputeFriction(in).result;
  EXPECT_DOUBLE_EQ(t.qgn, r.qgn);
  EXPECT_DOUBLE_EQ(t.eta, r.group->eta);
  EXPECT_NEAR(t.gammaM, 18, 1e-12);
  EXPECT_NEAR(t.lastMean, 25.8, 1e-9);
}

// A pile row above the neutral point whose ξ is 0 carries the load from the
// rows above at its points and is not "below the neutral point".
TEST(GroupEffect, ZeroXiAboveTheNeutralPoint) {
  FrictionInput in = groupDefaults();
  in.layers[1].xi = QStringLiteral("0");
  const FrictionResult r = ComputeFriction(in).result;
  const QStringList row = GroupProcessRowTexts(r, in.layers, 2);
  EXPECT_EQ(row[33], "1");
  EXPECT_EQ(row[34], "0");
  EXPECT_FALSE(row[32].contains(QStringLiteral("中性点之下")));
  EXPECT_EQ(row[27], "0.00");
  // ΣQgin of 1-2: σ' 31 → 109.75, qsin (6.2 + 21.95)/2 = 14.075 over 4.5 m.
  for (int k = 0; k < 10; ++k) EXPECT_NEAR(row[37 + 2 * k].toDouble(), kPi * 4.5 * 14.075, 1e-9) << k;
  EXPECT_EQ(row[57], "198.98");
}

// One layer of 4 m, ξ 1 and qsik = p = P: σ' = P + 18·z is P in doubles,
// qsin = P, ΣQgin = π·4·P and qsn = P, γm 18. The denominator of ηns,
// π·1000·(1000·P/18 + 250), lies beyond a double from P ≈ 5.7e303 on, and from
// P ≈ 1.4e305 on ΣQgin·100 does too, yet
// Qgn = ηns·ΣQgin = 3000²·4πP / (π·1000·1000·P/18) = 9·18·4 = 648 kN
// (the 250 counts for less than 1e-300). The sweep's totals agree.
TEST(GroupEffect, ReductionOfALoadNearADoublesEnd) {
  for (const char* load : {"1e305", "1e306", "1e307"}) {
    SCOPED_TRACE(load);
    const double p = QString::fromLatin1(load).toDouble();
    const FrictionInput in = singleLayer(load, "1", load, "3.0d");
    const FrictionOutcome out = ComputeFriction(in);
    ASSERT_FALSE(out.failure);
    const FrictionResult& r = out.result;
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_DOUBLE_EQ(r.qsn, p);
    EXPECT_DOUBLE_EQ(r.group->qgnBefore, 4 * kPi * p);
    EXPECT_NEAR(r.qgn, 648, 1e-9);
    EXPECT_NEAR(*r.group->etaS, 648 / (4 * kPi * p), 1e-12 * 648 / (4 * kPi * p));
    const QStringList row = GroupProcessRowTexts(r, in.layers, 0);
    EXPECT_EQ(row[27], "648.00");
    EXPECT_EQ(row[28], "648.00");
    EXPECT_EQ(row[57], "648");
    EXPECT_EQ(row[60], "0.000");

    FrictionNumbers n;
    n.d = 1000;
    n.p = p;
    n.layers = {{-4, 18, 1, p, 8}};
    n.ratio = 1.0;
    n.group = GroupNumbers{{3, true}, {3, true}, false};
    FrictionWorkspace scratch;
    const FrictionTotals t = ComputeFrictionTotals(n, scratch);
    ASSERT_TRUE(t.ok);
    EXPECT_DOUBLE_EQ(t.qgn, r.qgn);
  }
}

// Where ηns itself lies beyond a double the engine says so and leaves the
// cause to the window. qsn is 11.49 whatever d (the turning case above), so
// ηns = s²/(π·d·(638.5 + d/4)): with d 1 and s 1e200, s² itself leaves a
// double; with d 1e-8 and s 1e152, s² = 1e304 does not, ηns = 5e308 does.
TEST(GroupEffect, AnEtaBeyondADoubleIsNotFinite) {
  const char* cases[][2] = {{"1", "1e200"}, {"1e-8", "1e152"}};
  for (const auto& [d, spacing] : cases) {
    SCOPED_TRACE(d);
    FrictionInput in = singleLayer("10", "0.25", "20", spacing);
    in.d = QString::fromLatin1(d);
    const FrictionOutcome out = ComputeFriction(in);
    ASSERT_TRUE(out.failure);
    EXPECT_EQ(out.failure->field, Field::NotFinite);
  }
}
