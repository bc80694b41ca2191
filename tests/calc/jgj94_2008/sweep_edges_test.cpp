// The sweep machinery at its edges, driven through the calculators built on it.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTableView>

#include "calc/jgj94_2008/formula_one_window.h"
#include "calc/jgj94_2008/formula_three_window.h"
#include "calc/window_test.h"

using namespace korvane;

namespace {

class SweepEdgesOne : public WindowTest<TKRV_FRM_GBZJ1> {
 protected:
  bool enabled(const char* name) { return find<QPushButton>(name)->isEnabled(); }
};
class SweepEdgesThree : public WindowTest<TKRV_FRM_GBZJ3> {};

QString tooMany(const char* count) {
  return QStringLiteral("优化组合数过多（%1 组），请缩小范围或加大步进值").arg(QString::fromUtf8(count));
}

}  // namespace

TEST_F(SweepEdgesOne, RefusedSweepKeepsRowsSortStatesAndUnsavedState) {
  sweep();
  ResultGridModel* m = w->resultModel();
  ASSERT_EQ(m->rowCount(), 162);
  w->gridHeaderClick(m, 2);
  const QStringList sortedRa = column(m, 2);
  const QString mark = m->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString();
  ASSERT_TRUE(mark.contains(QStringLiteral("▲")));

  struct Case {
    QStringList rows;
    QString message;
  };
  // 4294967297 × 3 × 3 × 2 × 3 combinations; a row too fine to count at all.
  const Case cases[] = {
      {{"1 4294967297 1"}, tooMany("231928234038")},
      {{"0 1e308 1e-300"}, tooMany("超过 5000000")},
      {{"1000 2000 500", "1.0d 3.0d 1.0d", "0 1e308 1e-300"}, tooMany("超过 5000000")},
  };
  for (const Case& c : cases) {
    setOptions({"1000 2000 500", "1.0d 3.0d 1.0d", "30.00 50.00 10.00"});
    setOptions(c.rows);
    QElapsedTimer clock;
    clock.start();
    click("cbt_YHcompute");
    EXPECT_LT(clock.elapsed(), 2000) << "counted, not built";
    EXPECT_EQ(status(), c.message);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(column(m, 2), sortedRa);
    EXPECT_EQ(m->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), mark);
    EXPECT_EQ(w->sortState(1), 1);
    EXPECT_TRUE(enabled("cbt_YHsave"));
    EXPECT_TRUE(enabled("cbt_YHcompute"));
  }
  // The kept rows still describe their piles: a take-over writes the row's d.
  w->gridCellDblClick(m, 0);
  EXPECT_EQ(w->findChild<QComboBox*>("cbe_dd")->currentText(), m->cellText(0, 1));
}

TEST_F(SweepEdgesOne, EmptiedGridsLeaveNothingToFilterOrSave) {
  sweep();
  ASSERT_TRUE(enabled("cbt_YHsaixuan"));
  ASSERT_TRUE(enabled("cbt_YHsave"));
  setOption(0, 1, "abc");  // a cell that is not a number
  click("cbt_YHcompute");
  EXPECT_EQ(dialogs.shown().size(), 1);
  EXPECT_EQ(w->resultModel()->rowCount(), 0);
  EXPECT_FALSE(enabled("cbt_YHsaixuan"));
  EXPECT_FALSE(enabled("cbt_YHsave"));

  setOptions({"1000 2000 500", "1.0d 3.0d 1.0d", "30.00 50.00 10.00"});
  sweep();
  ASSERT_TRUE(enabled("cbt_YHsave"));
  setOption(2, 1, "0");  // the first combination fails in the calculation
  click("cbt_YHcompute");
  EXPECT_EQ(status(), kRunAbortedNotice);
  EXPECT_EQ(w->resultModel()->rowCount(), 0);
  EXPECT_FALSE(enabled("cbt_YHsaixuan"));
  EXPECT_FALSE(enabled("cbt_YHsave"));
}

TEST_F(SweepEdgesThree, TreeSweepsCountOnlyTheSizesTheirKindsUse) {
  // Circles only: the ellipse row of 4e9 values is never visited nor built.
  setOptions({"1 1 1", "1000 2000 500", "1 4294967297 1"});
  sweep();
  ResultGridModel* m = w->resultModel();
  const int rows = m->rowCount();
  EXPECT_EQ(rows, 3 * 2 * 2 * 2 * 2);
  EXPECT_TRUE(status().startsWith(QStringLiteral("计算完成，桩数：")));
  // With ellipses as well the tree is refused before anything is built.
  setOption(0, 2, "2");
  QElapsedTimer clock;
  clock.start();
  click("cbt_YHcompute");
  EXPECT_LT(clock.elapsed(), 2000);
  EXPECT_TRUE(status().startsWith(QStringLiteral("优化组合数过多（"))) << status().toStdString();
  EXPECT_EQ(m->rowCount(), rows);
}
