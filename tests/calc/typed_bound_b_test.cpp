// A bound of a code is met on the values as typed in the building-code,
// JGJ 94 formula three and Chongqing 2024 windows: socket lengths summed,
// strengths averaged, products and ratios of typed decimals reach their
// bounds exactly where binary doubles pass them (0.1 + 0.2 gives
// 0.30000000000000004, 400.2/2001 gives 0.19999999999999998, 1500.15/300.03
// gives 5.000000000000001). Typed with keys into the real windows, 计算
// clicked; every figure worked by hand below.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "calc/building/jgj94_94_window.h"
#include "calc/building/jgjt72_window.h"
#include "calc/chongqing2024/socketed_pile_window.h"
#include "calc/common/message_line.h"
#include "calc/jgj94_2008/formula_one_downdrag_window.h"
#include "calc/jgj94_2008/formula_three_window.h"
#include "calc/user_hand.h"
#include "friction/single_pile_window.h"
#include "friction/stratum_window.h"
#include "painted_colour.h"

using namespace korvane;
using korvane::test::Hand;
using korvane::test::Open;

namespace {

const QString kGBZJ3 = QStringLiteral("StringGrid_GBZJ3");
const QString kKC1 = QStringLiteral("StringGrid_KC1");

struct Case {
  const char* what;
  std::function<std::unique_ptr<CalculatorWindow>()> open;
  std::function<void(Hand&)> type;
  const char* ra;                // edt_ra as the window's precision writes it
  QColor raColour;               // the verdict's colour on edt_ra; invalid: not read
  QStringList bookHas;           // lines of the text page there
  QString bookLacks;             // a line of the text page not there
};

void Tick(Hand& h, const QString& name) {
  auto* box = h.find<QCheckBox>(name);
  if (!box->isChecked()) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  ASSERT_TRUE(box->isChecked()) << name.toStdString();
}

// An ellipse d 2001, c 400.2, or d and c (c/d = 0.2, the lower bound), hr
// 1.0d, the rock given by fuk 24 MPa.
std::function<void(Hand&)> EllipseAtItsLeastRatio(const char* d = "2001", const char* c = "400.2") {
  return [d, c](Hand& h) {
    auto* fuk = h.find<QRadioButton>(QStringLiteral("rdb_fuk"));
    QTest::mouseClick(fuk, Qt::LeftButton, {}, QPoint(6, fuk->height() / 2));
    ASSERT_TRUE(fuk->isChecked());
    ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("edt_fuk"), QStringLiteral("24")));
    ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_jmlx"), 1));
    ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_dd"), QString::fromLatin1(d)));
    ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_tyzd"), QString::fromLatin1(c)));
    ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_hr"), QStringLiteral("1.0d")));
  };
}

TEST(TypedBoundB, EveryBoundIsMetOnTheDecimalsTyped) {
  const Case cases[] = {
      // JGJ 94-2008 formula three, circle d 75, two layers 0.1 and 0.2 m of
      // 40 MPa (hard rock), automatic, total length: λ = 0.3·1000/75 = 4, at
      // the hard limit and within it, so the ticked "beyond the limit" with
      // its end reduction does not apply. ζp = 0.40, ζr = 1.04 (row 8),
      // ζs = (1.04 − 0.40)/(4·4) = 0.04; Qrs = 0.04·40·π·75·0.3 = 113.10,
      // Qrp = 0.40·40·π·75²/4/1000 = 70.69, Ra = 183.78/2 = 91.89; uniform
      // strength, no departure: green. The check by the bearing stratum (the
      // run of 40 MPa, 0.2 + 0.1 from the bottom): hrz 0.30 m, λz 4.00 within
      // the table, so no line of the ratio used.
      {"GBZJ3 Σlr 0.1 + 0.2 against 4·d", Open<TKRV_FRM_GBZJ3>(),
       [](Hand& h) {
         ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_dd"), QStringLiteral("75")));
         ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_yanchengshu"), 1));
         ASSERT_NO_FATAL_FAILURE(h.typeCell(kGBZJ3, 0, 1, QStringLiteral("0.1")));
         ASSERT_NO_FATAL_FAILURE(h.typeCell(kGBZJ3, 0, 2, QStringLiteral("40")));
         ASSERT_NO_FATAL_FAILURE(h.typeCell(kGBZJ3, 1, 1, QStringLiteral("0.2")));
         ASSERT_NO_FATAL_FAILURE(h.typeCell(kGBZJ3, 1, 2, QStringLiteral("40")));
         ASSERT_NO_FATAL_FAILURE(Tick(h, QStringLiteral("ckb_chaoguifan")));
         ASSERT_NO_FATAL_FAILURE(Tick(h, QStringLiteral("ckb_duanzhuzhejian")));
       },
       "92", colours::kGreen,
       {QStringLiteral("      嵌岩深度hr:                        0.30 m"),
        QStringLiteral("      嵌岩深径比hr/d:                    4.00")},
       QStringLiteral("计算承载力采用的嵌岩深径比")},
      // The same window, circle d 140, layers 0.1 m of 12 MPa and 0.6 m of
      // 15.5 MPa, both strengths by the weighted mean (0.1·12 + 0.6·15.5)/0.7
      // = 15: soft rock, whose limit is λ 8, so λ = 0.7·1000/140 = 5 lies
      // within it. Soft column row 10: ζp = 0.61, ζr = 1.57, ζs =
      // (1.57 − 0.61)/(4·5) = 0.048; Qrs = 0.048·15·π·140·0.7 = 221.67,
      // Qrp = 0.61·15·π·140²/4/1000 = 140.85, Ra = 362.52/2 = 181.26.
      {"GBZJ3 weighted strength 15 MPa", Open<TKRV_FRM_GBZJ3>(),
       [](Hand& h) {
         ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_dd"), QStringLiteral("140")));
         ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_yanchengshu"), 1));
         ASSERT_NO_FATAL_FAILURE(h.typeCell(kGBZJ3, 0, 1, QStringLiteral("0.1")));
         ASSERT_NO_FATAL_FAILURE(h.typeCell(kGBZJ3, 0, 2, QStringLiteral("12")));
         ASSERT_NO_FATAL_FAILURE(h.typeCell(kGBZJ3, 1, 1, QStringLiteral("0.6")));
         ASSERT_NO_FATAL_FAILURE(h.typeCell(kGBZJ3, 1, 2, QStringLiteral("15.5")));
         ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_qiangduzhi"), 6));
         ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_qiangduquzhi_czljs"), 6));
       },
       "181", {}, {}, {}},
      // JGJ/T 72-2017, the default circle d 1000 with one layer of 1.00 m,
      // frk 15: qpr 9000, qsir 800 kPa. The tip factor 1.0003 makes qpr
      // 9002.7; the smaller of interpolated and given takes the given 9002.7
      // (equal) and so departs from the code: fuchsia. Qp = 9002.7·π/4 =
      // 7070.74, Qs = 800·π·1 = 2513.27, Ra = 9584.01/2 = 4792.
      {"GBKC1 qpk 9002.7 against 9000·1.0003", Open<TKRV_FRM_GBKC1>(),
       [](Hand& h) {
         ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_chezhuduanzhuquzhi"), 3));
         ASSERT_NO_FATAL_FAILURE(h.typeCell(kKC1, 0, 5, QStringLiteral("15")));
         ASSERT_NO_FATAL_FAILURE(h.typeCell(kKC1, 0, 6, QStringLiteral("9002.7")));
         ASSERT_NO_FATAL_FAILURE(h.typeCell(kKC1, 0, 7, QStringLiteral("900")));
         ASSERT_NO_FATAL_FAILURE(Tick(h, QStringLiteral("ckb_duanzhuxishu")));
         ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_duanzhuxishu"), QStringLiteral("1.0003")));
       },
       "4792", colours::kFuchsia, {}, {}},
      // JGJ 94-94, d 300.03, hr 1500.15 mm: hr/d = 5 lies in the table, not
      // beyond it (no line of the ratio used). frc 30, the window's reduction
      // 0.90 and γ 1.65: ζs = 0.05·0.9, ζp = 0 at hr/d 5;
      // R = 0.045·30·π·300.03·1500.15/1000/1.65 = 1156.91.
      {"GBZG94 hr/d 1500.15/300.03", Open<TKRV_FRM_GBZG94>(),
       [](Hand& h) {
         ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_dd"), QStringLiteral("300.03")));
         ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_hr"), QStringLiteral("1500.15")));
         ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("edt_frk"), QStringLiteral("30")));
       },
       "1157", {}, {}, QStringLiteral("计算承载力采用的嵌岩深径比")},
      // DBJ 50/T-200-2024 ellipse by fuk 24, c/d = 400.2/2001 = 0.2: within
      // 0.2 ≤ c/d ≤ 2.0. hr/d = 1, c/d 0.2: β = 1.313 in every table;
      // Ap = π·2001²/4 + 2001·400.2 mm², Ra = Ap/1000·1.313·24/3 = 41443.90.
      {"CQZB1 c/d 400.2/2001", Open<TKRV_FRM_CQZB1>(), EllipseAtItsLeastRatio(), "41444", {}, {}, {}},
      {"CQZB2 c/d 400.2/2001", Open<TKRV_FRM_CQZB2>(), EllipseAtItsLeastRatio(), "41444", {}, {}, {}},
      // Sixteen and seventeen digits typed, c/d exactly 0.2: Ap = π·10^6/4 +
      // 10^6·0.2 = 985398.16 mm², Ra = Ap/1000·1.313·24/3 = 10350.62.
      {"CQZB1 c/d 200.0000000000002/1000.000000000001", Open<TKRV_FRM_CQZB1>(),
       EllipseAtItsLeastRatio("1000.000000000001", "200.0000000000002"), "10351", {}, {}, {}},
      {"CQZB1 c/d 200.00000000000006/1000.0000000000003", Open<TKRV_FRM_CQZB1>(),
       EllipseAtItsLeastRatio("1000.0000000000003", "200.00000000000006"), "10351", {}, {}, {}},
  };
  // A case that stops stops alone.
  auto check = [](const Case& c) {
    Hand h;
    h.w = c.open();
    h.w->show();
    ASSERT_NO_FATAL_FAILURE(c.type(h));
    ASSERT_NO_FATAL_FAILURE(h.compute());
    ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
    auto* ra = h.find<QLineEdit>(QStringLiteral("edt_ra"));
    EXPECT_EQ(ra->text().toStdString(), c.ra);
    if (c.raColour.isValid()) {
      EXPECT_EQ(PaintedTextColour(ra), c.raColour);
    }
    const QStringList& text = h.w->book().textPage();
    for (const QString& line : c.bookHas) EXPECT_TRUE(text.contains(line)) << line.toStdString();
    if (!c.bookLacks.isEmpty()) {
      EXPECT_TRUE(text.filter(c.bookLacks).isEmpty()) << c.bookLacks.toStdString();
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    check(c);
  }
}

// The neutral point worked out from a ratio typed by hand falls on a layer
// bottom typed with thirteen digits: the layers are cut there as typed, with
// no sliver of a row between the point and the bottom. FMZL2's defaults
// (d 1000, p 10, Eg -0.300, Ep -1.500; layer 1 to -6 γ 17.5 ξn 0.20 qsik 25,
// layer 2 γ 18.5 ξn 0.22 qsik 35), layer 2 to -8.311728394505, layer 3 to
// -15.12345678901, ratio 0.5: l0 = -1.5 − (-15.12345678901) = 13.62345678901,
// ln = 6.811728394505, En = -8.311728394505, layer 2's bottom. Rows 1-1
// (above the pile top), 1-2, 2 (at the point), 3 (below it). Layer 1 from
// -1.5: σ' 31 → 109.75, q 6.2 → 21.95 < 25, Qgin = π·4.5·14.075 = 198.9806;
// layer 2: σ' → 109.75 + 18.5·2.311728394505 = 152.5170, q 24.145 →
// 33.5537 < 35, Qgin = π·2.311728394505·28.8494 = 209.5188; Qgn = 408.4994.
TEST(TypedBoundB, TheNeutralPointCutsAsTyped) {
  const QString soil = QStringLiteral("Grid0_Fumozhulichanshu");
  const QString process = QStringLiteral("Grid1_Fumozhulijisuan");
  Hand h;
  h.w = Open<TKRV_FRM_FMZL2>()();
  h.w->show();
  ASSERT_NO_FATAL_FAILURE(h.typeCell(soil, 1, 2, QStringLiteral("-8.311728394505")));
  ASSERT_NO_FATAL_FAILURE(h.typeCell(soil, 2, 2, QStringLiteral("-15.12345678901")));
  ASSERT_NO_FATAL_FAILURE(Tick(h, QStringLiteral("ckb_zhongxingdianshendubi")));
  ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_zhongxingdianshendubi"), QStringLiteral("0.5")));
  ASSERT_NO_FATAL_FAILURE(h.compute());
  ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
  QStringList labels, markers;
  for (int r = 0; r < h.grid(process)->model()->rowCount(); ++r) {
    labels << h.cell(process, r, 0);
    markers << h.cell(process, r, 33);
  }
  EXPECT_EQ(labels, (QStringList{"1-1", "1-2", "2", "3"}));
  EXPECT_EQ(markers, (QStringList{"0", "1", "2", "3"}));
  EXPECT_NEAR(TKRV_FRM_FMZL2::LastQgn, 408.4994, 0.00005);
}

// Friction that meets qsik exactly is capped there. FMZL1's defaults (as
// above; layer 2 to -10, layer 3 to -15 γ 17.8 ξn 0.25 qsik 55), layer 1
// with ξn 0.3 and qsik 9.3: at the pile top σ' = 10 + 17.5·1.2 = 31 and
// ξn·σ' = 9.3 = qsik, so the whole pile part of layer 1 carries qsik (a
// rectangle): Qgin = π·4.5·9.3 = 131.4757. Layer 2: σ' 109.75 → 183.75,
// q 24.145 → 40.425 turns at y = 10.855/4.07 = 2.6671, Qgin 394.3467;
// layer 3: σ' → 272.75, q 45.9375 → 68.1875 turns at y 2.0365, Qgin
// 834.9475; Qgn = 1360.7698.
TEST(TypedBoundB, FrictionMeetsItsCapAsTyped) {
  const QString soil = QStringLiteral("Grid0_Fumozhulichanshu");
  const QString process = QStringLiteral("Grid1_Fumozhulijisuan");
  Hand h;
  h.w = Open<TKRV_FRM_FMZL1>()();
  h.w->show();
  ASSERT_NO_FATAL_FAILURE(h.typeCell(soil, 0, 4, QStringLiteral("0.3")));
  ASSERT_NO_FATAL_FAILURE(h.typeCell(soil, 0, 5, QStringLiteral("9.3")));
  ASSERT_NO_FATAL_FAILURE(h.compute());
  ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
  ASSERT_EQ(h.cell(process, 1, 0), "1-2");
  EXPECT_EQ(h.cell(process, 1, 31), QStringLiteral("矩形"));
  EXPECT_NEAR(TKRV_FRM_FMZL1::LastQgn, 1360.7698, 0.00005);
}

// The same on the down-drag layer screen of formula one with down-drag:
// p 10, Eg -0.3, Ep -1.5, the layer to -10 γ 17 ξn 0.30 with qsik 9.12. At
// the pile top σ' = 10 + 17·1.2 = 30.4 and ξn·σ' = 9.12 = qsik: capped over
// the whole pile part (a rectangle), Qgn = π·1·8.5·9.12 = 243.536 kN.
TEST(TypedBoundB, DowndragMeetsItsCapAsTyped) {
  const QString drag = QStringLiteral("Grid1_Fumozhulijisuan");
  Hand h;
  h.w = Open<TKRV_FRM_GBZJ1_1>()();
  h.w->show();
  ASSERT_NO_FATAL_FAILURE(Tick(h, QStringLiteral("ckb_fumozhuli")));
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_fumozhuli")), Qt::LeftButton);
  ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_Junbuhezai"), QStringLiteral("10")));
  ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("edt_Dimianbiaogao"), QStringLiteral("-0.3")));
  ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("edt_Zhuangdingbiaogao"), QStringLiteral("-1.5")));
  ASSERT_NO_FATAL_FAILURE(h.typeCell(drag, 0, 2, QStringLiteral("-10")));
  ASSERT_NO_FATAL_FAILURE(h.typeCell(drag, 0, 3, QStringLiteral("17")));
  ASSERT_NO_FATAL_FAILURE(h.typeCell(drag, 0, 4, QStringLiteral("0.30")));
  ASSERT_NO_FATAL_FAILURE(h.typeCell(drag, 0, 5, QStringLiteral("9.12")));
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_FmzlComputer")), Qt::LeftButton);
  EXPECT_EQ(h.cell(drag, 0, 28), QStringLiteral("矩形"));
  EXPECT_EQ(h.find<QLabel>(QStringLiteral("lb_FQgn"))->text(), QStringLiteral("Qgn=243.54kN"));
}

}  // namespace
