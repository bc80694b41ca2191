#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>

#include "calc/jgj94_2008/formula_one_window.h"
#include "calc/window_test.h"

using namespace korvane;

namespace {
class BookDeleteButton : public WindowTest<TKRV_FRM_GBZJ1> {};
}  // namespace

TEST_F(BookDeleteButton, ItsXReadsAtTheDesignSize) {
  click("cbt_compute");
  click("cbt_View");
  auto* b = find<QPushButton>("cbt_sanchu");
  ASSERT_EQ(b->size(), QSize(16, 16));
  ASSERT_TRUE(b->isEnabled());
  const QImage img = b->grab().toImage();
  // Dark pixels of the caption: an "x" crosses the middle, reaching into all
  // four quarters, several pixels wide and high (a clipped one is a sliver).
  int left = 99, right = -1, top = 99, bottom = -1;
  bool quarter[2][2] = {};
  for (int y = 2; y < 14; ++y) {
    for (int x = 2; x < 14; ++x) {
      if (qGray(img.pixel(x, y)) > 90) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
      quarter[y < 8][x < 8] = true;
    }
  }
  EXPECT_GE(right - left + 1, 5);
  EXPECT_GE(bottom - top + 1, 5);
  for (auto& row : quarter) {
    for (bool inked : row) EXPECT_TRUE(inked);
  }
}
