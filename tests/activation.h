#pragma once

// A window brought to the front as the user brings it, and another
// program's window taking the activation and giving it back.

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

inline void Activate(QWidget* w) {
  w->show();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

// As Alt+Tab to another program and back.
class OtherProgram {
 public:
  void switchAwayAndBack(QWidget* window) {
    ASSERT_NO_FATAL_FAILURE(Activate(&elsewhere_));
    ASSERT_FALSE(window->isActiveWindow());
    ASSERT_NO_FATAL_FAILURE(Activate(window));
  }

 private:
  QWidget elsewhere_;
};
