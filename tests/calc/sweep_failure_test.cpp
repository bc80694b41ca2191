// A sweep, a sort or a filter that runs out of memory after its checks is
// refused in its own words, on the status line in red and in a box, and what
// was shown before it stays whole: the rows' cells and order, the sort marks,
// the filtered grid and the buttons. Memory is made to fail where the program
// probes for it, one probe after another, and while the combinations are
// computed.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <new>

#include "activation.h"
#include "calc/building/jgj94_94_window.h"
#include "calc/chongqing2014/formula_one_window.h"
#include "calc/common/sweep.h"
#include "calc/window_test.h"
#include "friction/group_window.h"
#include "friction/single_pile_window.h"
#include "painted_colour.h"
#include "platform/low_memory.h"
#include "platform/memory_edge.h"

using namespace korvane;
using memory_edge::SweepScreen;

namespace {

// W whose `failAt`-th combination from now runs out of memory (0: none).
template <class W>
class ShortOfMemory : public W {
 public:
  int failAt = 0;

 protected:
  bool evaluate(const std::uint32_t* indices, double* results) override {
    if (failAt > 0 && --failAt == 0) throw std::bad_alloc();
    return W::evaluate(indices, results);
  }
};

// Per window: the column sorted and filtered, the filter's options row and
// the sweep row of d, changed for the next sweep.
struct Places {
  int sorted, filterRow, dRow;
};
template <class W>
constexpr Places kRows{};
template <>
constexpr Places kRows<TKRV_FRM_GBZG94>{2, 4, 0};  // R
template <>
constexpr Places kRows<TKRV_FRM_CQZJ1>{4, 13, 1};  // Ra
template <>
constexpr Places kRows<TKRV_FRM_FMZL1>{4, 11, 1};  // Qgn
template <>
constexpr Places kRows<TKRV_FRM_FMZL3>{4, 9, 1};  // Qgn

template <class W>
class SweepFailure : public WindowTest<ShortOfMemory<W>> {
 protected:
  static constexpr Places R = kRows<W>;

  void TearDown() override { platform::FailRoomProbeAt(0); }

  ResultGridModel* results() { return this->w->resultModel(); }
  QColor statusColour() { return PaintedTextColour(this->template find<QLabel>("lb_YHxingxi")); }

  // The default sweep, sorted by a click on a header.
  void sortedRows() {
    this->sweep();
    ASSERT_GT(results()->rowCount(), 8);
    this->clickHeader("Grid2_Youhuajieguo", R.sorted);
    ASSERT_FALSE(results()->mark(R.sorted).isEmpty()) << this->status().toStdString();
  }

  // The filter's bounds: the sorted column's values a quarter from each end.
  void setFilterBounds() {
    const int n = results()->rowCount();
    const QString lo = results()->cellText(n / 4, R.sorted), hi = results()->cellText(n - 1 - n / 4, R.sorted);
    this->setOption(R.filterRow, 1, lo);
    this->setOption(R.filterRow, 2, hi);
  }

  // Sorted, then filtered to its middle rows; the next sweep another (d from
  // 1000 to 1400 by 100).
  void earlierRows() {
    sortedRows();
    if (this->HasFatalFailure()) return;
    setFilterBounds();
    this->click("cbt_YHsaixuan");
    const SweepScreen s = SweepScreen::of(*this->w);
    ASSERT_TRUE(s.shown[1] && !s.shown[0] && s.save) << this->status().toStdString();
    ASSERT_GT(s.cells[1].size(), 1u);
    ASSERT_LT(s.cells[1].size(), s.cells[0].size());
    const QStringList d = {"1000", "1400", "100"};
    for (int c = 1; c <= 3; ++c) this->setOption(R.dRow, c, d[c - 1]);
  }

  // The box and the status line say `refusal` (or, where empty, a sweep's
  // refusal for memory), in red, and the screen is `before`.
  void expectRefused(const SweepScreen& before, const QString& refusal = {}) {
    ASSERT_EQ(this->dialogs.texts().size(), 1) << this->status().toStdString();
    const QString box = this->dialogs.texts().first();
    if (refusal.isEmpty()) {
      EXPECT_TRUE(QRegularExpression(QStringLiteral("^内存不足，无法容纳 \\d+ 组优化结果，请缩小范围或加大步进值$"))
                      .match(box)
                      .hasMatch())
          << box.toStdString();
    } else {
      EXPECT_EQ(box, refusal);
    }
    EXPECT_EQ(this->status(), box);
    EXPECT_EQ(statusColour(), QColor(Qt::red));
    EXPECT_TRUE(SweepScreen::of(*this->w) == before);
  }

  // 计算 clicked; whether a box came.
  bool sweepAgain() {
    this->dialogs.clear();
    this->click("cbt_YHcompute");
    return !this->dialogs.texts().isEmpty();
  }
};

using Windows = ::testing::Types<TKRV_FRM_GBZG94, TKRV_FRM_CQZJ1, TKRV_FRM_FMZL1, TKRV_FRM_FMZL3>;
TYPED_TEST_SUITE(SweepFailure, Windows);

// Out of memory while the combinations are computed: at the first, the
// second, half way and the last of the planned count.
TYPED_TEST(SweepFailure, ASweepOutOfMemoryWhileComputingKeepsTheEarlierRows) {
  this->earlierRows();
  if (this->HasFatalFailure()) return;
  const SweepScreen before = SweepScreen::of(*this->w);
  this->w->failAt = 1;
  ASSERT_TRUE(this->sweepAgain());
  this->expectRefused(before);
  const QRegularExpressionMatch count = QRegularExpression(QStringLiteral("(\\d+) 组")).match(this->status());
  ASSERT_TRUE(count.hasMatch());
  const int planned = count.captured(1).toInt();
  for (int at : {2, planned / 2, planned}) {
    SCOPED_TRACE("combination " + std::to_string(at) + " of " + std::to_string(planned));
    this->w->failAt = at;
    ASSERT_TRUE(this->sweepAgain());
    this->expectRefused(before);
  }
  // With memory to spare, the same sweep replaces the rows.
  this->w->failAt = 0;
  EXPECT_FALSE(this->sweepAgain());
  EXPECT_EQ(this->status(), QStringLiteral("计算完成，桩数：%1 根").arg(this->results()->rowCount()));
  EXPECT_NE(this->results()->rowCount(), int(before.cells[0].size()));
  EXPECT_TRUE(this->template find<QPushButton>("cbt_YHsave")->isEnabled());
}

// Every room probe the sweep makes, one at a time, until the sweep needs no
// more: each is the sweep's refusal.
TYPED_TEST(SweepFailure, ASweepRefusedAtAnyProbeKeepsTheEarlierRows) {
  this->earlierRows();
  if (this->HasFatalFailure()) return;
  const SweepScreen before = SweepScreen::of(*this->w);
  int probe = 1;
  for (; probe < 20; ++probe) {
    SCOPED_TRACE("probe " + std::to_string(probe));
    platform::FailRoomProbeAt(probe);
    const bool refused = this->sweepAgain() || this->status().isEmpty();
    platform::FailRoomProbeAt(0);
    if (!refused) break;
    this->expectRefused(before);
    if (::testing::Test::HasFailure()) return;
  }
  // The room check and the grid's taking in of the rows, at least.
  EXPECT_GT(probe, 2);
  EXPECT_EQ(this->status(), QStringLiteral("计算完成，桩数：%1 根").arg(this->results()->rowCount()));
  EXPECT_NE(this->results()->rowCount(), int(before.cells[0].size()));
}

// A sort or a filter refused for memory says which, and changes nothing:
// the first sort of the rows, their reversal, then a filter.
TYPED_TEST(SweepFailure, ASortOrAFilterOutOfMemoryNamesItself) {
  constexpr Places R = kRows<TypeParam>;
  this->sweep();
  const int n = this->results()->rowCount();
  ASSERT_GT(n, 8);
  const auto refusedSort = [&] {
    const SweepScreen screen = SweepScreen::of(*this->w);
    this->dialogs.clear();
    platform::FailRoomProbeAt(1);
    this->clickHeader("Grid2_Youhuajieguo", R.sorted);
    platform::FailRoomProbeAt(0);
    this->expectRefused(screen, QStringLiteral("内存不足，无法对 %1 根桩排序").arg(n));
  };
  refusedSort();
  this->clickHeader("Grid2_Youhuajieguo", R.sorted);
  ASSERT_FALSE(this->results()->mark(R.sorted).isEmpty()) << this->status().toStdString();
  refusedSort();

  this->setFilterBounds();
  const SweepScreen bounded = SweepScreen::of(*this->w);
  ASSERT_TRUE(bounded.filter);
  this->dialogs.clear();
  platform::FailRoomProbeAt(1);
  this->click("cbt_YHsaixuan");
  platform::FailRoomProbeAt(0);
  this->expectRefused(bounded, QStringLiteral("内存不足，无法筛选 %1 根桩").arg(n));
}

// A sweep over another layer count takes new columns before the grid takes
// its rows: refused there, the earlier rows cannot be shown under them, and
// nothing is left that 筛选 or 存盘 could reach.
TEST(SweepFailureColumns, ASweepRefusedAfterItsNewColumnsLeavesNothingToFilterOrSave) {
  int probe = 1;
  for (; probe < 20; ++probe) {
    SCOPED_TRACE("probe " + std::to_string(probe));
    platform::ScriptedDialogs dialogs;
    TKRV_FRM_FMZL1 w;
    w.show();
    auto* save = w.findChild<QPushButton*>(QStringLiteral("cbt_YHsave"));
    auto* filter = w.findChild<QPushButton*>(QStringLiteral("cbt_YHsaixuan"));
    auto* layers = w.findChild<QComboBox*>(QStringLiteral("cbb_TuchengshuFu"));
    auto* run = w.findChild<QPushButton*>(QStringLiteral("cbt_YHcompute"));
    auto* toOptions = w.findChild<QPushButton*>(QStringLiteral("cbt_YouHua"));
    auto* back = w.findChild<QPushButton*>(QStringLiteral("cbt_YHfanhui"));
    ASSERT_TRUE(save && filter && layers && run && toOptions && back);
    // The earlier rows.
    QTest::mouseClick(toOptions, Qt::LeftButton);
    run->setEnabled(true);
    QTest::mouseClick(run, Qt::LeftButton);
    ASSERT_GT(w.resultModel()->rowCount(), 0);
    ASSERT_TRUE(save->isEnabled());
    const int columns = w.resultModel()->columnCount();
    // One layer fewer, by a key on the main layer, then the sweep refused at one probe.
    QTest::mouseClick(back, Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(Activate(&w));
    layers->setFocus(Qt::TabFocusReason);
    const int was = layers->currentIndex();
    ASSERT_GT(was, 0);
    QTest::keyClick(layers, Qt::Key_Up);
    ASSERT_EQ(layers->currentIndex(), was - 1);
    QTest::mouseClick(toOptions, Qt::LeftButton);
    dialogs.clear();
    run->setEnabled(true);
    platform::FailRoomProbeAt(probe);
    QTest::mouseClick(run, Qt::LeftButton);
    platform::FailRoomProbeAt(0);
    ASSERT_LE(dialogs.texts().size(), 1);
    if (dialogs.texts().isEmpty()) {
      EXPECT_NE(w.resultModel()->columnCount(), columns);
      break;
    }
    EXPECT_TRUE(dialogs.texts().first().startsWith(QStringLiteral("内存不足"))) << dialogs.texts().first().toStdString();
    if (w.resultModel()->rowCount() == 0) {
      EXPECT_FALSE(save->isEnabled());
      EXPECT_FALSE(filter->isEnabled());
    } else {
      EXPECT_EQ(w.resultModel()->columnCount(), columns);
    }
  }
  // The room check and the grid's taking in of the rows, at least.
  EXPECT_GT(probe, 2);
}

}  // namespace
