#pragma once

// Every window with a rectangle section, and how the user reaches it: the
// section box, a radio clicked first where the rectangle is offered with it,
// whether options rows 0, 3 and 4 sweep the kind, a and b, and whether the
// book names a square so (a group's book calls every rectangle one).

#include <gtest/gtest.h>

#include <QComboBox>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "calc/building/gb50007_window.h"
#include "calc/building/jgjt72_window.h"
#include "calc/chongqing2014/formula_one_window.h"
#include "calc/chongqing2014/formula_two_window.h"
#include "calc/chongqing2024/socketed_pile_window.h"
#include "calc/guizhou/formula_one_window.h"
#include "calc/guizhou/formula_three_window.h"
#include "calc/guizhou/formula_two_window.h"
#include "calc/jgj94_2008/formula_three_window.h"
#include "calc/local_foundation/chongqing2016_window.h"
#include "calc/local_foundation/guangdong_window.h"
#include "calc/transport/highway_window.h"
#include "calc/transport/railway_window.h"
#include "calc/user_hand.h"
#include "friction/group_window.h"
#include "friction/single_pile_window.h"
#include "friction/stratum_window.h"

namespace korvane::test {

struct RectangleWindow {
  const char* window;
  std::function<std::unique_ptr<CalculatorWindow>()> open;
  const char* sectionBox = "cbb_jmlx";
  const char* radio = nullptr;  // clicked first: the rectangle is offered with it
  bool sweeps = true;           // options rows 0, 3 and 4 sweep the kind, a and b
  bool namesSquare = true;      // the book names a square so
};

inline const std::vector<RectangleWindow>& RectangleWindows() {
  static const std::vector<RectangleWindow> windows = {
      {"GBZJ3", Open<TKRV_FRM_GBZJ3>()},
      {"GBJC1", Open<TKRV_FRM_GBJC1>(), "cbe_jmlx"},
      {"GBKC1", Open<TKRV_FRM_GBKC1>()},
      {"GQJC1", Open<TKRV_FRM_GQJC1>()},
      {"TQJC1", Open<TKRV_FRM_TQJC1>()},
      {"CQZB1", Open<TKRV_FRM_CQZB1>()},
      {"CQZB2", Open<TKRV_FRM_CQZB2>()},
      {"CQZJ1", Open<TKRV_FRM_CQZJ1>()},
      {"CQZJ2", Open<TKRV_FRM_CQZJ2>()},
      {"CQJC1", Open<TKRV_FRM_CQJC1>(), "cbb_jmlx", "rdb_fuk", false},
      {"GDJC1", Open<TKRV_FRM_GDJC1>(), "cbb_jmlx", nullptr, false},
      {"GZZJ1", Open<TKRV_FRM_GZZJ1>()},
      {"GZZJ2", Open<TKRV_FRM_GZZJ2>()},
      {"GZZJ3", Open<TKRV_FRM_GZZJ3>()},
      {"FMZL1", Open<TKRV_FRM_FMZL1>(), "cbb_jmlx", nullptr, false},
      {"FMZL2", Open<TKRV_FRM_FMZL2>(), "cbb_jmlx", nullptr, false},
      {"FMZL3", Open<TKRV_FRM_FMZL3>(), "cbb_jmlx", nullptr, false, false},
  };
  return windows;
}

// The window opened with the rectangle chosen.
inline void OpenRectangle(Hand& h, const RectangleWindow& c) {
  h.w = c.open();
  h.w->show();
  if (c.radio) {
    auto* radio = h.find<QRadioButton>(QLatin1String(c.radio));
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
    ASSERT_TRUE(radio->isChecked());
  }
  auto* section = h.find<QComboBox>(QLatin1String(c.sectionBox));
  ASSERT_NE(section, nullptr);
  ASSERT_TRUE(section->itemText(2).startsWith(QStringLiteral("矩形"))) << section->itemText(2).toStdString();
  ASSERT_NO_FATAL_FAILURE(h.choose(QLatin1String(c.sectionBox), 2));
}

}  // namespace korvane::test
