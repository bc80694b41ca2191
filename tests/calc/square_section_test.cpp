// A rectangle is a square ("方  桩") only when its two sides are one decimal
// as typed: "1000" and "1000.0" are, 1000 and 999.99999999999999 are not,
// though the latter's double is 1000. Every window with a rectangle names the
// pile so in its book, typed with keys; and so does a pile a sweep listed
// and the user took over.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "calc/rectangle_windows.h"
#include "calc/user_hand.h"

using namespace korvane;
using korvane::test::Hand;
using korvane::test::Open;

namespace {

using Case = korvane::test::RectangleWindow;

const std::vector<Case>& Windows() { return korvane::test::RectangleWindows(); }

// The book's lines (text page and table page) added since `text` and `table` lines.
QString NewBookLines(const Hand& h, qsizetype text, qsizetype table) {
  return (h.w->book().textPage().mid(text) + h.w->book().tablePage().mid(table)).join(QLatin1Char('\n'));
}

bool NamesSquare(const QString& book) {
  return book.contains(QStringLiteral("方  桩")) || book.contains(QStringLiteral("方桩"));
}

TEST(SquareSection, TheBookNamesASquareOnTheSidesTyped) {
  const struct {
    QString a, b;
    bool square;
  } sides[] = {
      {"1000", "999.99999999999999", false},
      {"1000", "1000.0", true},
      {"1000.0000000000000001", "1000", false},
      {"1000.0", "1000", true},
  };
  for (const Case& c : Windows()) {
    SCOPED_TRACE(c.window);
    Hand h;
    ASSERT_NO_FATAL_FAILURE(korvane::test::OpenRectangle(h, c));
    int runs = 0;
    for (const auto& s : sides) {
      SCOPED_TRACE((s.a + QStringLiteral(" × ") + s.b).toStdString());
      const qsizetype text = h.w->book().textPage().size(), table = h.w->book().tablePage().size();
      ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_dd"), s.a));
      ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_tyzd"), s.b));
      ASSERT_NO_FATAL_FAILURE(h.compute());
      ASSERT_EQ(h.w->calculationCount(), ++runs) << h.message().toStdString();
      const QString book = NewBookLines(h, text, table);
      EXPECT_EQ(NamesSquare(book), s.square && c.namesSquare) << book.toStdString();
      if (!s.square) {
        EXPECT_TRUE(book.contains(QStringLiteral("矩形桩"))) << book.toStdString();
      }
    }
  }
}

// A swept rectangle of a 1000.0000000000000001 and b 1000 (one double) is
// listed as "矩形桩"; taken over and computed, its book names it so too.
TEST(SquareSection, ASweptRectangleOfOneDoubleStaysARectangle) {
  const QString options = QStringLiteral("Grid1_Youhuaxuanxiang");
  for (const Case& c : Windows()) {
    if (!c.sweeps) continue;
    SCOPED_TRACE(c.window);
    Hand h;
    h.w = c.open();
    h.w->show();
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
    // Rectangles alone (kind 3), a 1000.0000000000000001, b 1000.
    for (const auto& [row, column, text] : std::vector<std::tuple<int, int, QString>>{
             {0, 1, "3"}, {0, 2, "3"}, {3, 1, "1000.0000000000000001"}, {3, 2, "1000.0000000000000001"},
             {4, 1, "1000"}, {4, 2, "1000"}}) {
      ASSERT_NO_FATAL_FAILURE(h.typeCell(options, row, column, text));
    }
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
    ASSERT_GT(h.w->resultModel()->rowCount(), 0) << h.find<QLabel>(QStringLiteral("lb_YHxingxi"))->text().toStdString();
    EXPECT_EQ(korvane::test::ResultRow(h, 0).value(1).toStdString(), "矩形桩");
    ASSERT_NO_FATAL_FAILURE(korvane::test::TakeOverFirstRow(h));
    EXPECT_EQ(h.find<QComboBox>(QStringLiteral("cbe_dd"))->currentText().toStdString(), "1000.0000000000000001");
    const qsizetype text = h.w->book().textPage().size(), table = h.w->book().tablePage().size();
    const int runs = h.w->calculationCount();
    ASSERT_NO_FATAL_FAILURE(h.compute());
    ASSERT_EQ(h.w->calculationCount(), runs + 1) << h.message().toStdString();
    const QString book = NewBookLines(h, text, table);
    EXPECT_FALSE(NamesSquare(book)) << book.toStdString();
    EXPECT_TRUE(book.contains(QStringLiteral("矩形桩"))) << book.toStdString();
  }
}

}  // namespace
