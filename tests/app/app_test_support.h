/*
 * Gives each test a fresh, shown and active main window, with helpers that turn pages by dot or
 * wheel and read back which page is visible. Tests act through these helpers and then compare
 * shownPage() with the tab bar's index, since both count pages in the same order.
 */
#pragma once

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

#include "app/about_window.h"
#include "app/dot_tab_bar.h"
#include "app/main_window.h"
#include "calc/jgj94_2008/selector_window.h"
#include "platform/form_instance.h"
#include "tools/interpolation/interpolation_window.h"

// A shown main window; every window it opened is gone after the test.
class MainWindowFixture : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so tests may use window and tabs
  // without checking them.
  void SetUp() override {
    window = std::make_unique<TKRV_FRM>();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    tabs = window->findChild<DotTabBar*>("Tab_Pages");
    ASSERT_NE(tabs, nullptr);
  }
  // The main window goes first, then tool and selector windows a test left open; deleting null
  // does nothing. The last call finishes deletions that closed windows had only scheduled.
  void TearDown() override {
    window.reset();
    delete platform::FormInstance<TChaZhi_FRM>::get();
    delete platform::FormInstance<TKRV_FRM_GBZJ0>::get();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  template <class T = QWidget>
  T* child(const char* name) const {
    T* w = window->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  void clickDot(int index) { QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center()); }
  // The delta is the vertical angle: -120 is one notch towards the user.
  static void wheel(QWidget* target, int delta) {
    const QPointF pos(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent event(pos, target->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
  }
  // Index of the one page layer shown, -1 unless exactly one is.
  int shownPage() const {
    // The order must stay that of the dots, or the returned index no longer matches the tab bar's.
    static const char* const pages[] = {"Begin_FormLayer_Mid", "HY_FormLayer_Mid",      "DB_FormLayer_Mid",
                                        "FZ_FormLayer_Mid",    "GJ_FormLayer_Mid",      "Context_FormLayer_Mid",
                                        "About_FormLayer_Mid"};
    int shown = -1;
    for (int i = 0; i < 7; ++i) {
      if (window->findChild<QWidget*>(pages[i])->isVisible()) {
        // With pages 0 and 3 both visible, the loop reaches 3 while shown is 0 and gives -1.
        if (shown >= 0) return -1;
        shown = i;
      }
    }
    return shown;
  }
  static TKRV_FRM_CopyRight* aboutWindow() { return platform::FormInstance<TKRV_FRM_CopyRight>::get(); }

  std::unique_ptr<TKRV_FRM> window;
  DotTabBar* tabs = nullptr;
};
