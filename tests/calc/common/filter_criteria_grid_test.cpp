#include "calc/common/filter_criteria_grid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <memory>

#include "activation.h"
#include "calc/chongqing2024/socketed_pile_window.h"
#include "calc/common/result_model.h"
#include "platform/dialogs.h"
#include "platform/failures.h"

using namespace korvane;

// A bound that is no number is refused by its row's name, quoted as typed:
// a percent bound with its "%".
TEST(FilterCriteriaGrid, ABoundThatIsNoNumberIsQuotedAsTyped) {
  struct Case {
    const char* min;
    QString message;
  };
  const Case cases[] = {
      {"abc%", QStringLiteral("[Nk]/Ra：“abc%”不是有效的数值")},
      {"%", QStringLiteral("[Nk]/Ra：“%”不是有效的数值")},
      {"80", QStringLiteral("[Nk]/Ra：“80”不是有效的百分数")},
  };
  for (const Case& c : cases) {
    FilterCriteriaGrid grid({{"[Nk]/Ra", "0%", "100%", "1", "", 22, true}}, nullptr);
    grid.item(0, 1)->setText(QString::fromLatin1(c.min));
    try {
      grid.bounds();
      ADD_FAILURE() << c.min << " was read";
    } catch (const UserFacingError& e) {
      EXPECT_EQ(e.message(), c.message) << c.min;
    }
  }
  FilterCriteriaGrid grid({{"[Nk]/Ra", "20%", "100%", "1", "", 22, true}}, nullptr);
  const auto bounds = grid.bounds();
  ASSERT_TRUE(bounds[0].has_value());
  EXPECT_EQ(bounds[0]->lo, 20);
  EXPECT_EQ(bounds[0]->hi, 100);
}


// After a sweep, a bound typed into the filter grid and left open brings
// 筛选 back at its first key, and 筛选 filters by it.
TEST(FilterCriteriaGridTyped, ABoundStillOpenIsFilteredBy) {
  platform::ScriptedDialogs dialogs;
  TKRV_FRM_CQZB1 w;
  ASSERT_NO_FATAL_FAILURE(Activate(&w));
  auto button = [&w](const char* name) { return w.findChild<QPushButton*>(QLatin1String(name)); };
  auto* status = w.findChild<QLabel*>(QStringLiteral("lb_YHxingxi"));
  QTest::mouseClick(button("cbt_YouHua"), Qt::LeftButton);
  QTest::mouseClick(button("cbt_YHcompute"), Qt::LeftButton);
  const ResultGridModel* m = w.resultModel();
  ASSERT_GT(m->rowCount(), 2) << status->text().toStdString();
  auto* grid = w.findChild<QTableView*>(QStringLiteral("Grid4_Saixuanxiang"));
  ASSERT_TRUE(grid && grid->isVisible());
  // The preset bounds hold every row.
  QTest::mouseClick(button("cbt_YHsaixuan"), Qt::LeftButton);
  ASSERT_EQ(status->text(), QStringLiteral("筛选完成，桩数：%1 根").arg(m->rowCount()));
  ASSERT_FALSE(button("cbt_YHsaixuan")->isEnabled());

  // Ra at most the middle value of the rows.
  QList<double> ra;
  for (int r = 0; r < m->rowCount(); ++r) ra << m->cellText(r, 4).toDouble();
  QList<double> sorted = ra;
  std::sort(sorted.begin(), sorted.end());
  const double bound = sorted[sorted.size() / 2];
  ASSERT_LT(bound, sorted.last());
  const qsizetype expected = std::count_if(ra.begin(), ra.end(), [bound](double v) { return v <= bound; });
  const QString typed = QString::number(bound, 'f', 2);

  const QModelIndex max = grid->model()->index(0, 2);
  grid->scrollTo(max);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(max).center());
  QTest::keyClick(grid, Qt::Key_F2);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_TRUE(editor && grid->isAncestorOf(editor));
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(editor, typed.front().toLatin1());
  EXPECT_TRUE(button("cbt_YHsaixuan")->isEnabled()) << "the first key";
  QTest::keyClicks(editor, typed.mid(1));
  QTest::mouseClick(button("cbt_YHsaixuan"), Qt::LeftButton);
  EXPECT_EQ(max.data().toString(), typed);
  EXPECT_EQ(status->text(), QStringLiteral("筛选完成，桩数：%1 根").arg(expected));
  EXPECT_EQ(w.filteredModel()->rowCount(), expected);
  EXPECT_TRUE(dialogs.shown().isEmpty());
}

// The options grid stands 480 high until a sweep has rows; from then on it is
// 316 high, ending above the filter grid shown at y 376, so that its last
// rows (the switches, η, ψc), reached with Ctrl+End, stand clear of it, for
// the rest of the window's life (the research window's grid has more rows).
TEST(FilterCriteriaGridShown, TheOptionsGridEndsAboveIt) {
  platform::ScriptedDialogs dialogs;
  for (bool research : {false, true}) {
    SCOPED_TRACE(research ? "CQZB2" : "CQZB1");
    std::unique_ptr<TKRV_FRM_CQZB1> w = research ? std::make_unique<TKRV_FRM_CQZB2>() : std::make_unique<TKRV_FRM_CQZB1>();
    ASSERT_NO_FATAL_FAILURE(Activate(w.get()));
    auto button = [&w](const char* name) { return w->findChild<QPushButton*>(QLatin1String(name)); };
    auto* options = w->findChild<QTableView*>(QStringLiteral("Grid1_Youhuaxuanxiang"));
    auto* filter = w->findChild<QTableView*>(QStringLiteral("Grid4_Saixuanxiang"));
    ASSERT_TRUE(options && filter);
    auto place = [](const QWidget* c) {
      const QRect r = c->geometry();
      return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    };
    QTest::mouseClick(button("cbt_YouHua"), Qt::LeftButton);
    EXPECT_EQ(place(options), "(4, 56) 483 x 480");
    EXPECT_FALSE(filter->isVisible());

    QTest::mouseClick(button("cbt_YHcompute"), Qt::LeftButton);
    ASSERT_GT(w->resultModel()->rowCount(), 0);
    ASSERT_TRUE(filter->isVisible());
    auto expectClear = [&](const char* state) {
      EXPECT_EQ(place(options), "(4, 56) 483 x 316") << state;
      EXPECT_EQ(place(filter), "(4, 376) 483 x 160") << state;
      // The last row scrolled to by the keys, wholly in sight above the
      // filter grid.
      const int lastRow = options->model()->rowCount() - 1;
      const QModelIndex first = options->model()->index(0, 1);
      QTest::mouseClick(options->viewport(), Qt::LeftButton, {}, options->visualRect(first).center());
      QTest::keyClick(options, Qt::Key_End, Qt::ControlModifier);
      ASSERT_EQ(options->currentIndex().row(), lastRow) << state;
      const QRect last = options->visualRect(options->currentIndex());
      EXPECT_GE(last.top(), 0) << state;
      EXPECT_LE(last.bottom(), options->viewport()->height() - 1) << state;
      const int bottom = options->viewport()->mapTo(options->parentWidget(), last.bottomLeft()).y();
      EXPECT_LT(bottom, filter->y()) << state;
    };
    expectClear("after the sweep");
    // Leaving the layer and coming back keeps it.
    QTest::mouseClick(button("cbt_YHfanhui"), Qt::LeftButton);
    QTest::mouseClick(button("cbt_YouHua"), Qt::LeftButton);
    expectClear("back on the layer");
  }
}
