// A bound of a code is met on the values as typed: socket lengths summed,
// ratios and sizes formed from typed decimals reach their bounds exactly,
// where binary doubles miss them (0.03 + 0.29 + 0.18 gives 0.49999999999999994,
// 400.2/2001 gives 0.19999999999999998). Typed with keys into the real
// windows, 计算 clicked; every figure worked by hand below.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <array>
#include <functional>

#include "calc/chongqing2014/formula_one_window.h"
#include "calc/chongqing2014/formula_two_window.h"
#include "calc/chongqing2024/socketed_pile_window.h"
#include "calc/guizhou/formula_three_window.h"
#include "calc/guizhou/formula_two_window.h"
#include "calc/jgj94_2008/formula_one_window.h"
#include "calc/local_foundation/chongqing2016_window.h"
#include "calc/local_foundation/guangdong_window.h"
#include "calc/transport/highway_window.h"
#include "calc/transport/port_window.h"
#include "calc/user_hand.h"

using namespace korvane;
using korvane::test::Hand;
using korvane::test::Open;

namespace {

const QString kQB2 = QStringLiteral("StringGrid_QB2");
const QString kYC1 = QStringLiteral("StringGrid_YC1");
// The ratio used, 5.00 right-aligned in 10 columns.
const QString kCapped = QStringLiteral("计算承载力采用的嵌岩深径比:        5.00");

struct Case {
  const char* what;
  std::function<std::unique_ptr<CalculatorWindow>()> open;
  std::function<void(Hand&)> type;
  const char* ra;             // edt_ra, 个位取整
  const char* message;        // the message line after the run; nullptr: not read
  QString bookHas, bookLacks;  // a line of the text page there or not
};

// Three rock layers of 0.50 m in all, each as the opening row: by default
// 0.03, 0.29 and 0.18 m. `weathering`: the window reads it (a new row has none).
using Lengths = std::array<const char*, 3>;
std::function<void(Hand&)> HalfMetreSocket(const QString& grid, bool weathering,
                                           Lengths lengths = {"0.03", "0.29", "0.18"}) {
  return [grid, weathering, lengths](Hand& h) {
    ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_yanchengshu"), 2));
    for (int row = 0; row < 3; ++row) {
      ASSERT_NO_FATAL_FAILURE(h.typeCell(grid, row, 1, QString::fromLatin1(lengths[row])));
      if (row == 0) continue;
      if (weathering) {
        ASSERT_NO_FATAL_FAILURE(h.pickCell(grid, row, 2, QStringLiteral("中风化")));
      }
      ASSERT_NO_FATAL_FAILURE(h.pickCell(grid, row, 3, QStringLiteral("较完整")));
      ASSERT_NO_FATAL_FAILURE(h.typeCell(grid, row, 5, QStringLiteral("25")));
    }
  };
}

// An ellipse d, c (c/d = 0.2, the lower bound), hr 1.0d.
std::function<void(Hand&)> EllipseAtItsLeastRatio(const char* d = "2001", const char* c = "400.2") {
  return [d, c](Hand& h) {
    ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_jmlx"), 1));
    ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_dd"), QString::fromLatin1(d)));
    ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_tyzd"), QString::fromLatin1(c)));
    ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_hr"), QStringLiteral("1.0d")));
  };
}

void ByFuk(Hand& h) {
  auto* fuk = h.find<QRadioButton>(QStringLiteral("rdb_fuk"));
  QTest::mouseClick(fuk, Qt::LeftButton, {}, QPoint(6, fuk->height() / 2));
  ASSERT_TRUE(fuk->isChecked());
}

// A circle d 300.16 socketed hr 1500.8 mm, or d and hr: hr/d = 5, capped.
std::function<void(Hand&)> CircleFiveDeep(const char* d = "300.16", const char* hr = "1500.8") {
  return [d, hr](Hand& h) {
    ASSERT_NO_FATAL_FAILURE(ByFuk(h));
    ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_dd"), QString::fromLatin1(d)));
    ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_hr"), QString::fromLatin1(hr)));
  };
}

TEST(TypedBoundA, EveryBoundIsMetOnTheDecimalsTyped) {
  const Case cases[] = {
      // DBJ15-31, each layer 较完整 frk 25 (较软岩), drilled 0.70, soft rock:
      // C1 = 0.6·0.70·0.8 = 0.336, C2 = 0.0336, qpa = 8400, qra = 840 kPa.
      // Σlr = 0.5 keeps the side: Ra = 8400·π/4 + 840·0.5·π = 2520π = 7916.81
      // (the side dropped, 2100π = 6597.34).
      {"GDJC1 Σlr 0.03 + 0.29 + 0.18", Open<TKRV_FRM_GDJC1>(), HalfMetreSocket(kQB2, false), "7917", nullptr, {}, {}},
      // The same with sixteen digits: 0.29 + 0.1799999999999999 +
      // 0.0300000000000001 = 0.5 (doubles: 0.49999999999999994).
      {"GDJC1 Σlr of sixteen digits", Open<TKRV_FRM_GDJC1>(),
       HalfMetreSocket(kQB2, false, {"0.29", "0.1799999999999999", "0.0300000000000001"}), "7917", nullptr, {}, {}},
      // DBJ52/T088 formula two, each layer 中风化 较完整 frk 25, ground water:
      // C1 = (0.46667 + 0.86667)/2·0.85 = 0.566667, C2 = (0.066667 +
      // 0.106667)/2·0.85 = 0.073667; qpk = 14166.67, qsrk = 1841.67 kPa.
      // L = 0.5: Quk = 14166.67·π/4 + 1841.67·0.5·π = 4462.5π, Ra = Quk/2 =
      // 7009.68 (the side dropped, 5563.24).
      {"GZZJ2 L 0.03 + 0.29 + 0.18", Open<TKRV_FRM_GZZJ2>(), HalfMetreSocket(kQB2, true), "7010", nullptr, {}, {}},
      // JTG 3363, each layer 中风化 较完整 frk 25, bored: c1 = 0.6·0.75·0.8 =
      // 0.36, c2 = 0.05·0.75·0.8 = 0.03; soil 5 m, 200 kPa, ζs = 0.6. h = 0.5:
      // Ra = 9000·π/4 + 750·0.5·π + 200·5·0.3·π = 2925π = 9189.16 (below
      // 0.5 m c1 ×0.75 and no side: 1687.5π + 300π = 6243.92).
      {"GQJC1 h 0.03 + 0.29 + 0.18", Open<TKRV_FRM_GQJC1>(), HalfMetreSocket(kYC1, true), "9189", nullptr, {}, {}},
      // Terms of five decimals: 0.08806 + 0.37304 + 0.0389 = 0.5 as typed
      // (0.49999999999999994 added as doubles in this order); Ra as above.
      {"GQJC1 h 0.08806 + 0.37304 + 0.0389", Open<TKRV_FRM_GQJC1>(),
       HalfMetreSocket(kYC1, true, {"0.08806", "0.37304", "0.0389"}), "9189", nullptr, {}, {}},
      // DBJ50-047 ellipse by fuk 24: c/d = 0.2 passes; λ = 1, β = 1.094 (row
      // 1, column c/d 0.2), η = 1.3128; Ap = π·2001²/4 + 2001·400.2 mm²,
      // Ra = Ap·1.3128·24/1000/3 = 41437.59.
      {"CQJC1 c/d 400.2/2001", Open<TKRV_FRM_CQJC1>(),
       [](Hand& h) {
         ASSERT_NO_FATAL_FAILURE(ByFuk(h));
         ASSERT_NO_FATAL_FAILURE(EllipseAtItsLeastRatio()(h));
       },
       "41438", nullptr, {}, {}},
      // DBJ50-200 formula one and two, the same ellipse by frk 25, α0 = 1:
      // βr = 1.2·1.094 = 1.3128, Ra = Ap·1.3128·25/1000/3 = 43164.16.
      {"CQZJ1 c/d 400.2/2001", Open<TKRV_FRM_CQZJ1>(), EllipseAtItsLeastRatio(), "43164", nullptr, {}, {}},
      {"CQZJ2 c/d 400.2/2001", Open<TKRV_FRM_CQZJ2>(), EllipseAtItsLeastRatio(), "43164", nullptr, {}, {}},
      // Sixteen and seventeen digits typed, c/d exactly 0.2: Ap = π·10^6/4 +
      // 10^6·0.2 = 985398.16 mm², Ra = Ap·1.3128·25/1000/3 = 10780.26.
      {"CQZJ1 c/d 200.0000000000002/1000.000000000001", Open<TKRV_FRM_CQZJ1>(),
       EllipseAtItsLeastRatio("1000.000000000001", "200.0000000000002"), "10780", nullptr, {}, {}},
      {"CQZJ1 c/d 200.00000000000006/1000.0000000000003", Open<TKRV_FRM_CQZJ1>(),
       EllipseAtItsLeastRatio("1000.0000000000003", "200.00000000000006"), "10780", nullptr, {}, {}},
      // λ = 5 counts as capped (β 1.525, βr 1.83, the book's ratio used 5.00):
      // Ra = π·300.16²/4·1.83·24/1000/3 = 1035.94.
      {"CQJC1 hr/d 1500.8/300.16", Open<TKRV_FRM_CQJC1>(), CircleFiveDeep(), "1036", nullptr, kCapped, {}},
      {"CQZJ1 hr/d 1500.8/300.16", Open<TKRV_FRM_CQZJ1>(), CircleFiveDeep(), "1036", nullptr, kCapped, {}},
      // Sixteen digits each: Ra = π·300²/4·1.83·24/1000/3 = 1034.84.
      {"CQZJ1 hr/d 1500.000000000001/300.0000000000002", Open<TKRV_FRM_CQZJ1>(),
       CircleFiveDeep("300.0000000000002", "1500.000000000001"), "1035", nullptr, kCapped, {}},
      // JTS 147 d 300.03, hr 1500.15 mm: hr/d = 5 lies in the table, not
      // beyond it (no capped line). ζs = 0.07·0.70, ζp = 0.12·0.70; Qcs =
      // 0.049·25·π·300.03·1500.15/1000 = 1732.15, Qcp = π·300.03²/4·0.084·25
      // /1000 = 148.47, Ra = (Qcs + Qcp)/1.80 = 1044.79.
      {"GKZJ1 hr/d 1500.15/300.03", Open<TKRV_FRM_GKZJ1>(),
       [](Hand& h) {
         ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_dd"), QStringLiteral("300.03")));
         ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_hr"), QStringLiteral("1500.15")));
       },
       "1045", nullptr, {}, QStringLiteral("计算承载力采用的嵌岩深径比")},
      // The same depth typed as a multiple, 5.0d: hr/d is the 5 typed, not
      // 1500.15/300.03 worked again; Ra as above.
      {"GKZJ1 hr 5.0d of 300.03", Open<TKRV_FRM_GKZJ1>(),
       [](Hand& h) {
         ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_dd"), QStringLiteral("300.03")));
         ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_hr"), QStringLiteral("5.0d")));
       },
       "1045", nullptr, {}, QStringLiteral("计算承载力采用的嵌岩深径比")},
      // DBJ52/T088 formula three, ellipse d 1000.2, c 200.4, deq by the long
      // side d + c = 1200.6, hr 1200.6 mm: λ = 1, no hint for 较破碎 rock.
      // ζr (较破碎, frk 25, λ 1) = 0.55 + (0.40 − 0.55)·10/15 = 0.45, method
      // factor 1.0; A = π·1000.2²/4 + 1000.2·200.4 mm², Ra = 0.45·25·A/1000/2
      // = 5547.11.
      {"GZZJ3 λ 1200.6/(1000.2 + 200.4)", Open<TKRV_FRM_GZZJ3>(),
       [](Hand& h) {
         ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_jmlx"), 1));
         ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_dd"), QStringLiteral("1000.2")));
         ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_tyzd"), QStringLiteral("200.4")));
         ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_hr"), QStringLiteral("1200.6")));
         ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_deqcheck"), 4));
         ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbe_yswzcd"), 2));
       },
       "5547", "较软岩,岩体较破碎", {}, {}},
      // A user's coefficient equal to the program's reduced one is a tie,
      // which the larger of the two adopts: "超规".
      // JTG 3363 row 1 (1.00 m, 中风化, 较完整, frk 25), bored: c1 =
      // 0.6·0.75·0.8 = 0.36 against the user's 0.30 (the program's), c2 =
      // 0.05·0.75·0.8 = 0.03 against the user's 0.03 (the user's); Ra as the
      // defaults, 2250π + 750π + 300π = 3300π = 10367.26.
      {"GQJC1 user c2 0.03 = 0.05·0.75·0.8", Open<TKRV_FRM_GQJC1>(),
       [](Hand& h) {
         ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_chezhuxishu"), 2));
         ASSERT_NO_FATAL_FAILURE(h.typeCell(kYC1, 0, 6, QStringLiteral("0.30")));
         ASSERT_NO_FATAL_FAILURE(h.typeCell(kYC1, 0, 7, QStringLiteral("0.03")));
       },
       "10367", nullptr, QStringLiteral("超规"), {}},
      // The smaller of the two adopts a tie as well. DBJ15-31 row 1 较破碎
      // (C1 0.5, C2 0.05), drilled 0.70, soft rock: C1 = 0.5·0.70·0.8 = 0.28
      // against the user's 0.28 (the user's), C2 = 0.028 against 0.05 (the
      // program's). qpa = 7000, qra = 700 kPa; Ra = 7000·π/4 + 700·1.00·π =
      // 2450π = 7696.90.
      {"GDJC1 user C1 0.28 = 0.5·0.70·0.8", Open<TKRV_FRM_GDJC1>(),
       [](Hand& h) {
         ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_chezhuxishu"), 3));
         ASSERT_NO_FATAL_FAILURE(h.pickCell(kQB2, 0, 3, QStringLiteral("较破碎")));
         ASSERT_NO_FATAL_FAILURE(h.typeCell(kQB2, 0, 6, QStringLiteral("0.28")));
         ASSERT_NO_FATAL_FAILURE(h.typeCell(kQB2, 0, 7, QStringLiteral("0.05")));
       },
       "7697", nullptr, QStringLiteral("超规"), {}},
      // DBJ52/T088 formula two row 1, 中风化 较破碎 frk 40 (较硬岩: the lower
      // bounds 0.50 and 0.07), ground water: C1 = 0.50·0.85 = 0.425 against
      // the user's 0.40 (the program's), C2 = 0.07·0.85 = 0.0595 against the
      // user's 0.0595 (the user's). qpk = 17000, qsrk = 2380 kPa; Quk =
      // 17000·π/4 + 2380·1.00·π = 6630π, Ra = 3315π = 10414.38.
      {"GZZJ2 user C2 0.0595 = 0.07·0.85", Open<TKRV_FRM_GZZJ2>(),
       [](Hand& h) {
         ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_chezhuxishu"), 2));
         ASSERT_NO_FATAL_FAILURE(h.pickCell(kQB2, 0, 3, QStringLiteral("较破碎")));
         ASSERT_NO_FATAL_FAILURE(h.typeCell(kQB2, 0, 5, QStringLiteral("40")));
         ASSERT_NO_FATAL_FAILURE(h.typeCell(kQB2, 0, 6, QStringLiteral("0.40")));
         ASSERT_NO_FATAL_FAILURE(h.typeCell(kQB2, 0, 7, QStringLiteral("0.0595")));
       },
       "10414", nullptr, QStringLiteral("超规"), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hand h;
    h.w = c.open();
    h.w->show();
    ASSERT_NO_FATAL_FAILURE(c.type(h));
    ASSERT_NO_FATAL_FAILURE(h.compute());
    EXPECT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
    EXPECT_EQ(h.find<QLineEdit>(QStringLiteral("edt_ra"))->text().toStdString(), c.ra);
    if (c.message) {
      EXPECT_EQ(h.message().toStdString(), c.message);
    }
    const QString book = h.find<QPlainTextEdit>(QStringLiteral("meo_jisuanjieguo_Doc"))->toPlainText();
    if (!c.bookHas.isEmpty()) {
      EXPECT_TRUE(book.contains(c.bookHas)) << book.toStdString();
    }
    if (!c.bookLacks.isEmpty()) {
      EXPECT_FALSE(book.contains(c.bookLacks)) << book.toStdString();
    }
  }
}

// A bound or a class of a code is decided on the text typed, every digit of
// it: a text of seventeen significant digits may read as the double of the
// bound itself ("0.49999999999999999" is the double 0.5), yet it stands
// below the bound.
// 0.29 + 0.18 + 0.02999999999999999 = 0.49999999999999999 m: short of 0.5 m,
// though the double nearest the sum is 0.5. The same with a term of
// seventeen digits whose double is 0.03's: 0.499999999999999999 m.
const Lengths kSixteen = {"0.29", "0.18", "0.02999999999999999"};
const Lengths kSeventeen = {"0.29", "0.18", "0.029999999999999999"};

void ChooseRadio(Hand& h, const char* radio) {
  auto* b = h.find<QRadioButton>(QString::fromLatin1(radio));
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
  ASSERT_TRUE(b->isChecked());
}

// A section: `kind` 1 an ellipse (d, c), 2 a rectangle (a, b); hr as typed.
std::function<void(Hand&)> Section(int kind, const char* first, const char* second, const char* hr) {
  return [=](Hand& h) {
    ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_jmlx"), kind));
    ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_dd"), QString::fromLatin1(first)));
    ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_tyzd"), QString::fromLatin1(second)));
    ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_hr"), QString::fromLatin1(hr)));
  };
}
// The same with the rock by fuk 24 (the Chongqing 2024 cases).
std::function<void(Hand&)> ByFuk24(std::function<void(Hand&)> then) {
  return [then](Hand& h) {
    ASSERT_NO_FATAL_FAILURE(ChooseRadio(h, "rdb_fuk"));
    ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("edt_fuk"), QStringLiteral("24")));
    ASSERT_NO_FATAL_FAILURE(then(h));
  };
}

struct DigitsCase {
  const char* what;
  std::function<std::unique_ptr<CalculatorWindow>()> open;
  std::function<void(Hand&)> type;
  const char* ra;       // edt_ra after a run; nullptr: the run is refused
  const char* message;  // a part of the message line
  const char* lacks;    // not on the message line; nullptr: not read
};

TEST(TypedDigits, EveryBoundAndClassIsDecidedOnTheTextTyped) {
  const DigitsCase cases[] = {
      // DBJ15-31, each layer 较完整 frk 25, drilled 0.70, soft rock: C1 =
      // 0.336, qpa = 8400 kPa. Σlr < 0.5 drops the side: Ra = 8400·π/4 =
      // 2100π = 6597.34 (with it 7916.81).
      {"GDJC1 Σlr 0.49999999999999999", Open<TKRV_FRM_GDJC1>(), HalfMetreSocket(kQB2, false, kSixteen), "6597",
       "桩身嵌岩深度<0.5m，不计侧阻力", nullptr},
      {"GDJC1 Σlr of a seventeen-digit term", Open<TKRV_FRM_GDJC1>(), HalfMetreSocket(kQB2, false, kSeventeen), "6597",
       "桩身嵌岩深度<0.5m，不计侧阻力", nullptr},
      // DBJ52/T088 formula two, 中风化 较完整 frk 25, ground water: qpk =
      // 14166.67 kPa; L < 0.5 drops the side: Quk = 14166.67·π/4, Ra = Quk/2
      // = 5563.24 (with it 7009.68).
      {"GZZJ2 L 0.49999999999999999", Open<TKRV_FRM_GZZJ2>(), HalfMetreSocket(kQB2, true, kSixteen), "5563",
       nullptr, nullptr},
      {"GZZJ2 L of a seventeen-digit term", Open<TKRV_FRM_GZZJ2>(), HalfMetreSocket(kQB2, true, kSeventeen), "5563",
       nullptr, nullptr},
      // JTG 3363, 中风化 较完整 frk 25, bored, soil 5 m of 200 kPa: h < 0.5
      // takes c1 ×0.75 and no rock side: Ra = 1687.5π + 300π = 6243.92 (at
      // 0.5 m, 9189.16).
      {"GQJC1 h 0.49999999999999999", Open<TKRV_FRM_GQJC1>(), HalfMetreSocket(kYC1, true, kSixteen), "6244", nullptr,
       nullptr},
      {"GQJC1 h of a seventeen-digit term", Open<TKRV_FRM_GQJC1>(), HalfMetreSocket(kYC1, true, kSeventeen), "6244",
       nullptr, nullptr},
      // DBJ50-200 ellipse by frk 25: c/d = 200.00000000000004/1000.0000000000002
      // is 0.2 exactly, within 0.2 ≤ c/d ≤ 2.0; βr = 1.2·1.094 = 1.3128, Ap =
      // π·10^6/4 + 0.2·10^6 = 985398.16 mm², Ra = Ap·1.3128·25/1000/3 = 10780.26.
      {"CQZJ1 c/d 0.2 in seventeen digits", Open<TKRV_FRM_CQZJ1>(),
       Section(1, "1000.0000000000002", "200.00000000000004", "1.0d"), "10780", nullptr, nullptr},
      // c/d = 199.99999999999999/1000 is below 0.2.
      {"CQZJ1 c/d below 0.2", Open<TKRV_FRM_CQZJ1>(), Section(1, "1000", "199.99999999999999", "1.0d"), nullptr,
       "超出范围，限制条件0.2≤c/d≤2.0", nullptr},
      // b/a = 999.99999999999999/2000 is below 0.5.
      {"CQZJ1 b/a below 0.5", Open<TKRV_FRM_CQZJ1>(), Section(2, "2000", "999.99999999999999", "1.0b"), nullptr,
       "超出范围，限制条件0.5≤b/a≤1.0", nullptr},
      // frk 5.0000000000000001 MPa is beyond 5: 软岩, not 极软岩.
      {"CQZJ1 frk beyond 5", Open<TKRV_FRM_CQZJ1>(),
       [](Hand& h) { ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("edt_frk"), QStringLiteral("5.0000000000000001"))); },
       "", "软岩", "极软岩"},
      // JGJ 94-2008 formula one: frk 15.0000000000000001 MPa is beyond 15,
      // 较软岩 (its double is 15: 软岩).
      {"GBZJ1 frk beyond 15", Open<TKRV_FRM_GBZJ1>(),
       [](Hand& h) { ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("edt_frk"), QStringLiteral("15.0000000000000001"))); },
       "", "较软岩", nullptr},
      // DBJ 50/T-200-2024 ellipse by fuk 24: β = 1.313 at hr/d 1, c/d 0.2;
      // Ra = 985398.16/1000·1.313·24/3 = 10350.62.
      {"CQZB1 c/d 0.2 in seventeen digits", Open<TKRV_FRM_CQZB1>(),
       ByFuk24(Section(1, "1000.0000000000002", "200.00000000000004", "1.0d")), "10351", nullptr, nullptr},
      {"CQZB1 c/d below 0.2", Open<TKRV_FRM_CQZB1>(), ByFuk24(Section(1, "1000", "199.99999999999999", "1.0d")),
       nullptr, "超出范围，限制条件0.2≤c/d≤2.0", nullptr},
      {"CQZB1 b/a below 0.5", Open<TKRV_FRM_CQZB1>(), ByFuk24(Section(2, "2000", "999.99999999999999", "1.0b")),
       nullptr, "超出范围，限制条件0.5≤b/a≤1.0", nullptr},
      // Kv ≤ 1: 1.0000000000000001 is beyond it.
      {"CQZB2 Kv beyond 1", Open<TKRV_FRM_CQZB2>(),
       [](Hand& h) {
         ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_yswzcd"), QStringLiteral("1.0000000000000001")));
       },
       nullptr, "岩体完整性指数有错", nullptr},
      // DBJ52/T088: 较破碎 rock needs a socket of 1 m at least; 999.99999999999999 mm is short of it.
      {"GZZJ3 hr below 1 m in 较破碎 rock", Open<TKRV_FRM_GZZJ3>(),
       [](Hand& h) {
         ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_hr"), QStringLiteral("999.99999999999999")));
         ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbe_yswzcd"), 2));
       },
       nullptr, "较破碎岩体上嵌入深度小于1m", nullptr},
  };
  for (const DigitsCase& c : cases) {
    SCOPED_TRACE(c.what);
    Hand h;
    h.w = c.open();
    h.w->show();
    ASSERT_NO_FATAL_FAILURE(c.type(h));
    ASSERT_NO_FATAL_FAILURE(h.compute());
    const std::string message = h.message().toStdString();
    if (c.ra) {
      EXPECT_EQ(h.w->calculationCount(), 1) << message;
      if (*c.ra) {
        EXPECT_EQ(h.find<QLineEdit>(QStringLiteral("edt_ra"))->text().toStdString(), c.ra);
      }
    } else {
      EXPECT_EQ(h.w->calculationCount(), 0) << message;
    }
    if (c.message) {
      EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
    if (c.lacks) {
      EXPECT_EQ(message.find(c.lacks), std::string::npos) << message;
    }
  }
}

}  // namespace
