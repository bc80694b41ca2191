// A rectangle's sides typed short side first are written back exchanged by
// 计算, each input then holding the very value typed: a side of 16 or 17
// significant digits is not rounded to 15 on the way. Typed with keys into
// the real windows.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "calc/rectangle_windows.h"
#include "calc/user_hand.h"
#include "painted_colour.h"

using namespace korvane;
using korvane::test::Hand;
using korvane::test::Open;

namespace {

using Case = korvane::test::RectangleWindow;

// The windows whose rectangle is checked and exchanged in the Chongqing way.
const std::vector<Case>& ChongqingRectangles() {
  static const std::vector<Case> cases = {
      {"CQZB1", Open<TKRV_FRM_CQZB1>()},
      {"CQZB2", Open<TKRV_FRM_CQZB2>()},
      {"CQZJ1", Open<TKRV_FRM_CQZJ1>()},
      {"CQZJ2", Open<TKRV_FRM_CQZJ2>()},
  };
  return cases;
}

const std::vector<Case>& Windows() { return korvane::test::RectangleWindows(); }

using korvane::test::OpenRectangle;

TEST(ExchangedSides, TheLongSideKeepsEveryDigitTyped) {
  // The short side as typed and the long side's text after 计算: the same
  // decimal, 16 and 17 significant digits (1000 + 1e-12 and 1000 + 2e-13,
  // each the shortest text of its double).
  const struct {
    QString typed, exchanged;
  } sides[] = {{"1000.000000000001", "1000.000000000001"}, {"1000.0000000000002", "1000.0000000000002"}};
  for (const Case& c : Windows()) {
    SCOPED_TRACE(c.window);
    Hand h;
    ASSERT_NO_FATAL_FAILURE(OpenRectangle(h, c));
    int runs = 0;
    for (const auto& s : sides) {
      SCOPED_TRACE(s.typed.toStdString());
      ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_dd"), QStringLiteral("800")));
      ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_tyzd"), s.typed));
      ASSERT_NO_FATAL_FAILURE(h.compute());
      EXPECT_EQ(h.w->calculationCount(), ++runs) << h.message().toStdString();
      EXPECT_EQ(h.find<QComboBox>(QStringLiteral("cbe_dd"))->currentText().toStdString(), s.exchanged.toStdString());
      EXPECT_EQ(h.find<QComboBox>(QStringLiteral("cbe_tyzd"))->currentText().toStdString(), "800");
    }
  }
}

// A rectangle whose sides pass their checks is exchanged before its depth
// and ratio are checked: refused by the ratio, the inputs show the sides it
// refused, the long side first, each as typed, and the short side red.
// a 400, b 1000: the long side 1000, the short side 400, b/a = 0.4 < 0.5;
// the short side typed "0400" or "400.00000000000000001" keeps its text.
TEST(ExchangedSides, ARectangleRefusedAfterTheExchangeShowsTheSidesItRefused) {
  for (const Case& c : ChongqingRectangles()) {
    for (const char* typed : {"400", "0400", "400.00000000000000001"}) {
      SCOPED_TRACE(std::string(c.window) + " a " + typed);
      Hand h;
      h.w = c.open();
      h.w->show();
      ASSERT_NO_FATAL_FAILURE(h.choose(QLatin1String(c.sectionBox), 2));
      ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_dd"), QLatin1String(typed)));
      ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_tyzd"), QStringLiteral("1000")));
      ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_hr"), QStringLiteral("1000")));
      QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_compute")), Qt::LeftButton);
      EXPECT_EQ(h.w->calculationCount(), 0);
      EXPECT_EQ(h.message().toStdString(), "超出范围，限制条件0.5≤b/a≤1.0");
      auto* shortSide = h.find<QComboBox>(QStringLiteral("cbe_tyzd"));
      EXPECT_EQ(h.find<QComboBox>(QStringLiteral("cbe_dd"))->currentText().toStdString(), "1000");
      EXPECT_EQ(shortSide->currentText().toStdString(), typed);
      EXPECT_EQ(PaintedTextColour(shortSide), QColor(Qt::red));
    }
  }
}

// Sides of 17 significant digits whose doubles write otherwise
// (2000.0000000000004 reads as the double written 2000.0000000000005,
// 999.99999999999999 as 1000): exchanged, each input holds the other's text
// as typed.
TEST(ExchangedSides, TheTwoTextsAreExchangedAsTyped) {
  const struct {
    QString first, second;
  } pairs[] = {{"1500", "2000.0000000000004"}, {"800", "999.99999999999999"}};
  for (const Case& c : Windows()) {
    SCOPED_TRACE(c.window);
    Hand h;
    ASSERT_NO_FATAL_FAILURE(OpenRectangle(h, c));
    int runs = 0;
    for (const auto& p : pairs) {
      SCOPED_TRACE(p.second.toStdString());
      ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_dd"), p.first));
      ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_tyzd"), p.second));
      ASSERT_NO_FATAL_FAILURE(h.compute());
      EXPECT_EQ(h.w->calculationCount(), ++runs) << h.message().toStdString();
      EXPECT_EQ(h.find<QComboBox>(QStringLiteral("cbe_dd"))->currentText().toStdString(), p.second.toStdString());
      EXPECT_EQ(h.find<QComboBox>(QStringLiteral("cbe_tyzd"))->currentText().toStdString(), p.first.toStdString());
    }
  }
}

// Sides are put in order on the decimals typed, never on their doubles:
// sides of one decimal each keep their own text; 999.99999999999999 is
// shorter than 1000 (though its double is 1000), so nothing is exchanged,
// at this 计算 or the next; 1000.0000000000000001 is longer than 1000 (its
// double 1000 too), so the two are exchanged, and stay so.
TEST(ExchangedSides, SidesAreOrderedOnTheDecimalsTyped) {
  const struct {
    QString first, second;  // typed into cbe_dd, cbe_tyzd
    QString long_, short_;  // cbe_dd and cbe_tyzd after 计算
  } pairs[] = {
      {"1600", "1600.0", "1600", "1600.0"},
      {"1600.0", "1600", "1600.0", "1600"},
      {"1000", "999.99999999999999", "1000", "999.99999999999999"},
      {"1000", "1000.0000000000000001", "1000.0000000000000001", "1000"},
  };
  for (const Case& c : Windows()) {
    SCOPED_TRACE(c.window);
    Hand h;
    ASSERT_NO_FATAL_FAILURE(OpenRectangle(h, c));
    int runs = 0;
    for (const auto& p : pairs) {
      SCOPED_TRACE(p.first.toStdString() + " / " + p.second.toStdString());
      auto* longSide = h.find<QComboBox>(QStringLiteral("cbe_dd"));
      auto* shortSide = h.find<QComboBox>(QStringLiteral("cbe_tyzd"));
      ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_dd"), p.first));
      ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_tyzd"), p.second));
      for (int again = 0; again < 2; ++again) {
        if (again) {
          // The same sides once more, as the inputs now show them.
          ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_dd"), longSide->currentText()));
        }
        ASSERT_NO_FATAL_FAILURE(h.compute());
        EXPECT_EQ(h.w->calculationCount(), ++runs) << h.message().toStdString();
        EXPECT_EQ(longSide->currentText().toStdString(), p.long_.toStdString());
        EXPECT_EQ(shortSide->currentText().toStdString(), p.short_.toStdString());
      }
    }
  }
}

// A sweep orders a rectangle's sides by the same check: a row of a 1000 and
// b 1000.0000000000000001 (both the double 1000) is the pile of the long
// side 1000.0000000000000001; b 999.99999999999999 leaves a the longer. The
// pile taken over shows them so, each as typed.
TEST(ExchangedSides, ASweepOrdersTheSidesOnTheDecimalsTyped) {
  const QString options = QStringLiteral("Grid1_Youhuaxuanxiang");
  const struct {
    const char *b, *long_, *short_;
  } rows[] = {{"1000.0000000000000001", "1000.0000000000000001", "1000"}, {"999.99999999999999", "1000", "999.99999999999999"}};
  for (const Case& c : ChongqingRectangles()) {
    for (const auto& r : rows) {
      SCOPED_TRACE(std::string(c.window) + " b " + r.b);
      Hand h;
      h.w = c.open();
      h.w->show();
      QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
      // Rectangles alone (kind 3), a 1000, b one value.
      for (const auto& [row, column, text] : std::vector<std::tuple<int, int, QString>>{
               {0, 1, "3"}, {0, 2, "3"}, {3, 1, "1000"}, {3, 2, "1000"}, {4, 1, r.b}, {4, 2, r.b}}) {
        ASSERT_NO_FATAL_FAILURE(h.typeCell(options, row, column, text));
      }
      QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
      ASSERT_GT(h.w->resultModel()->rowCount(), 0) << h.find<QLabel>(QStringLiteral("lb_YHxingxi"))->text().toStdString();
      ASSERT_NO_FATAL_FAILURE(korvane::test::TakeOverFirstRow(h));
      EXPECT_EQ(h.find<QComboBox>(QStringLiteral("cbe_dd"))->currentText().toStdString(), r.long_);
      EXPECT_EQ(h.find<QComboBox>(QStringLiteral("cbe_tyzd"))->currentText().toStdString(), r.short_);
    }
  }
}

}  // namespace
