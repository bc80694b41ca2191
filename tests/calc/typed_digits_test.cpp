// A bound or a class of a code is decided on the text typed, every digit of
// it: a text of seventeen significant digits may read as the double of the
// bound itself ("0.49999999999999999" is the double 0.5), yet it stands
// below the bound. Typed with keys into the real windows, 计算 clicked;
// every figure worked by hand below.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <array>
#include <functional>

#include "calc/chongqing2014/formula_one_window.h"
#include "calc/chongqing2024/socketed_pile_window.h"
#include "calc/guizhou/formula_three_window.h"
#include "calc/jgj94_2008/formula_one_window.h"
#include "calc/guizhou/formula_two_window.h"
#include "calc/local_foundation/guangdong_window.h"
#include "calc/transport/highway_window.h"
#include "calc/user_hand.h"

using namespace korvane;
using korvane::test::Hand;
using korvane::test::Open;

namespace {

const QString kQB2 = QStringLiteral("StringGrid_QB2");
const QString kYC1 = QStringLiteral("StringGrid_YC1");

// Three rock layers, each as the opening row (中风化 where the window reads
// it, 较完整, frk 25).
using Lengths = std::array<const char*, 3>;
std::function<void(Hand&)> ThreeLayers(const QString& grid, bool weathering, Lengths lengths) {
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
// 0.29 + 0.18 + 0.02999999999999999 = 0.49999999999999999 m: short of 0.5 m,
// though the double nearest the sum is 0.5. The same with a term of
// seventeen digits whose double is 0.03's: 0.499999999999999999 m.
const Lengths kSixteen = {"0.29", "0.18", "0.02999999999999999"};
const Lengths kSeventeen = {"0.29", "0.18", "0.029999999999999999"};

void Choose(Hand& h, const char* radio) {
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
    ASSERT_NO_FATAL_FAILURE(Choose(h, "rdb_fuk"));
    ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("edt_fuk"), QStringLiteral("24")));
    ASSERT_NO_FATAL_FAILURE(then(h));
  };
}

struct Case {
  const char* what;
  std::function<std::unique_ptr<CalculatorWindow>()> open;
  std::function<void(Hand&)> type;
  const char* ra;       // edt_ra after a run; nullptr: the run is refused
  const char* message;  // a part of the message line
  const char* lacks;    // not on the message line; nullptr: not read
};

TEST(TypedDigits, EveryBoundAndClassIsDecidedOnTheTextTyped) {
  const Case cases[] = {
      // DBJ15-31, each layer 较完整 frk 25, drilled 0.70, soft rock: C1 =
      // 0.336, qpa = 8400 kPa. Σlr < 0.5 drops the side: Ra = 8400·π/4 =
      // 2100π = 6597.34 (with it 7916.81).
      {"GDJC1 Σlr 0.49999999999999999", Open<TKRV_FRM_GDJC1>(), ThreeLayers(kQB2, false, kSixteen), "6597",
       "桩身嵌岩深度<0.5m，不计侧阻力", nullptr},
      {"GDJC1 Σlr of a seventeen-digit term", Open<TKRV_FRM_GDJC1>(), ThreeLayers(kQB2, false, kSeventeen), "6597",
       "桩身嵌岩深度<0.5m，不计侧阻力", nullptr},
      // DBJ52/T088 formula two, 中风化 较完整 frk 25, ground water: qpk =
      // 14166.67 kPa; L < 0.5 drops the side: Quk = 14166.67·π/4, Ra = Quk/2
      // = 5563.24 (with it 7009.68).
      {"GZZJ2 L 0.49999999999999999", Open<TKRV_FRM_GZZJ2>(), ThreeLayers(kQB2, true, kSixteen), "5563",
       nullptr, nullptr},
      {"GZZJ2 L of a seventeen-digit term", Open<TKRV_FRM_GZZJ2>(), ThreeLayers(kQB2, true, kSeventeen), "5563",
       nullptr, nullptr},
      // JTG 3363, 中风化 较完整 frk 25, bored, soil 5 m of 200 kPa: h < 0.5
      // takes c1 ×0.75 and no rock side: Ra = 1687.5π + 300π = 6243.92 (at
      // 0.5 m, 9189.16).
      {"GQJC1 h 0.49999999999999999", Open<TKRV_FRM_GQJC1>(), ThreeLayers(kYC1, true, kSixteen), "6244", nullptr,
       nullptr},
      {"GQJC1 h of a seventeen-digit term", Open<TKRV_FRM_GQJC1>(), ThreeLayers(kYC1, true, kSeventeen), "6244",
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
  for (const Case& c : cases) {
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
