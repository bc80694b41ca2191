// An inner pile whose cap bottom lies just below a layer bottom: the cap
// level cuts the layer where it was typed, not where three decimals put it.

#include <gtest/gtest.h>

#include <QLineEdit>

#include "calc/user_hand.h"
#include "friction/group_window.h"

using namespace korvane;
using korvane::test::Hand;

// The defaults (d 1000, 3.0d both ways, p 10, Eg -0.300, ratio 1.0, no
// water, layers to -6.000, -10.000 and -15.000 of γ 17.5, 18.5, 17.8,
// ξ 0.20, 0.22, 0.25, qsik 25, 35, 55), an inner pile, Ec -6.0004. Worked by
// hand: Et = Ec, l0 = 8.9996, En = -15.000; rows "1" (to -6.000), "2-1" (to
// -6.0004), "2-2" (to -10), "3". The inner pile's first top is Et, so rows
// "1" and "2-1" have Δz 0 and no pile; σ' stays 10.
//   "2-2": li 3.9996, σ' 10 → 10 + 18.5·3.9996 = 83.9926, qsin 0.22·(10 +
//          83.9926)/2 = 10.339186 (below qsik 35);
//   "3":   li 5, σ' 83.9926 → 172.9926, qsin 0.25·(83.9926 + 172.9926)/2 =
//          32.12315 (below 55).
// ΣQgin = π·(3.9996·10.339186 + 5·32.12315) = 634.502 kN; qsn = 22.44,
// γm = 162.9926/8.9996 = 18.11, ηns = 9·10^6/[π·1000·(1000·22.44/18.11 +
// 250)] = 1.924, so ηn = 1 and Qgn = 634.50 kN. With Ec taken as -6.000 the
// pile would start 0.4 mm higher: Qgn 634.555 kN.
TEST(InnerCap, ACapJustBelowALayerBottomCutsWhereTyped) {
  Hand h;
  h.w = test::Open<TKRV_FRM_FMZL3>()();
  h.w->show();
  ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_jzwz"), 1));
  ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("edt_Zhuangdingbiaogao"), QStringLiteral("-6.0004")));
  ASSERT_NO_FATAL_FAILURE(h.compute());
  ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
  EXPECT_NEAR(TKRV_FRM_FMZL3::LastQgn, 634.502, 0.002);
  EXPECT_EQ(h.find<QLineEdit>(QStringLiteral("edt_ln"))->text(), "9.000");
  EXPECT_EQ(h.find<QLineEdit>(QStringLiteral("edt_Yitan"))->text(), "1.000");
  const QStringList rows = {"1", "2-1", "2-2", "3"};
  for (int r = 0; r < rows.size(); ++r) EXPECT_EQ(h.cell(QStringLiteral("Grid1_Fumozhulijisuan"), r, 0), rows[r]);
}
