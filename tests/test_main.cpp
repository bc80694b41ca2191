#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>

#include "platform/window_frame.h"

// Every test runs offscreen, in a fixed locale, time zone and font, with a home
// folder of its own so that saves never touch the user's documents.
int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM") || !*std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("LANG", "C.UTF-8", 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  setenv("TZ", "UTC", 1);
  QTemporaryDir home;
  setenv("HOME", home.path().toLocal8Bit().constData(), 1);
  QApplication app(argc, argv);
  // Layouts are measured in the face the program paints in.
  UseInterfaceFont();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
