// Every selector's button captions fit their buttons at the design size: a
// form that gives pixel sizes as points cuts the outer characters.

#include <gtest/gtest.h>

#include <QPushButton>
#include <memory>

#include "calc/chongqing2014/selector_window.h"
#include "calc/chongqing2024/selector_window.h"
#include "calc/guizhou/selector_window.h"
#include "calc/jgj94_2008/selector_window.h"
#include "calc/window_test.h"
#include "friction/selector_window.h"

namespace korvane {
namespace {

template <class Selector>
void ExpectEveryCaptionFits() {
  auto selector = std::make_unique<Selector>();
  selector->show();
  int checked = 0;
  for (QPushButton* b : selector->template findChildren<QPushButton*>()) {
    if (b->text().isEmpty() || !b->isVisible()) continue;
    SCOPED_TRACE(b->objectName().toStdString());
    ExpectCaptionFits(b);
    ++checked;
  }
  EXPECT_GE(checked, 2);
}

TEST(SelectorCaptions, FitTheirButtons) {
  ExpectEveryCaptionFits<TKRV_FRM_GBZJ0>();
  ExpectEveryCaptionFits<TKRV_FRM_CQZJ0>();
  ExpectEveryCaptionFits<TKRV_FRM_CQZB0>();
  ExpectEveryCaptionFits<TKRV_FRM_GZZJ0>();
  ExpectEveryCaptionFits<TKRV_FRM_FMZL0>();
}

}  // namespace
}  // namespace korvane
