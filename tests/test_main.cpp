#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "platform/button_keys.h"
#include "platform/low_memory.h"
#include "platform/toolkit_texts.h"
#include "platform/window_frame.h"

namespace {

// Layouts, painted colours and the books' columns are measured in these
// faces; another face found in their place makes every measure a guess.
bool pinnedFacesFound() {
  const QString wanted[] = {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans Mono CJK SC")};
  const QString found[] = {QFontInfo(QApplication::font()).family(), QFontInfo(QFont(wanted[1])).family()};
  bool all = true;
  for (int i = 0; i < 2; ++i) {
    if (found[i] == wanted[i]) continue;
    std::fprintf(stderr, "korvane_tests: the face \"%s\" was not found (\"%s\" stands in its place); install fonts-noto-cjk\n",
                 qPrintable(wanted[i]), qPrintable(found[i]));
    all = false;
  }
  return all;
}

// The process is shared: a test that leaves the environment changed (its own
// home, gone with its folder) fails, naming what it left, and the
// environment is put back for the tests after it.
class EnvironmentKept : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { before_ = QProcessEnvironment::systemEnvironment(); }
  void OnTestEnd(const ::testing::TestInfo&) override {
    const QProcessEnvironment after = QProcessEnvironment::systemEnvironment();
    QStringList names = before_.keys() + after.keys();
    names.removeDuplicates();
    QStringList left;
    for (const QString& name : names) {
      if (before_.contains(name) == after.contains(name) && before_.value(name) == after.value(name)) continue;
      left << name + QLatin1Char('=') + (after.contains(name) ? after.value(name) : QStringLiteral("(unset)"));
      if (before_.contains(name)) {
        qputenv(qPrintable(name), before_.value(name).toLocal8Bit());
      } else {
        qunsetenv(qPrintable(name));
      }
    }
    if (!left.isEmpty()) ADD_FAILURE() << "the test left the environment changed: " << qPrintable(left.join(QLatin1String(", ")));
  }
  QProcessEnvironment before_;
};

}  // namespace

// Every test runs offscreen, in a fixed locale, time zone and font, with a home
// folder of its own so that saves never touch the user's documents.
int main(int argc, char** argv) {
  // As the program does, before any thread.
  platform::ShareOneMallocArena();
  if (!std::getenv("QT_QPA_PLATFORM") || !*std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // A copy of the binary may be started in another system language.
  const char* language = std::getenv("KORVANE_TEST_LANG");
  const char* locale = language && *language ? language : "C.UTF-8";
  setenv("LANG", locale, 1);
  setenv("LC_ALL", locale, 1);
  setenv("TZ", "UTC", 1);
  QTemporaryDir home;
  setenv("HOME", home.path().toLocal8Bit().constData(), 1);
  QApplication app(argc, argv);
  platform::PrepareForLowMemory();
  // Layouts are measured in the face the program paints in.
  UseInterfaceFont();
  if (!pinnedFacesFound()) return 2;
  // Keys reach the windows as in the program.
  platform::PressFocusedButtonsOnReturn();
  // Tests read the texts the program shows, Qt's own among them.
  if (!platform::UseChineseToolkitTexts()) {
    std::fprintf(stderr, "korvane_tests: Qt's Chinese translations (qtbase_zh_CN.qm) were not found; install qt6-translations-l10n\n");
    return 2;
  }
  ::testing::InitGoogleTest(&argc, argv);
  // Ahead of the printer, so that a test failed here is printed as failed.
  ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
  ::testing::TestEventListener* printer = listeners.Release(listeners.default_result_printer());
  listeners.Append(new EnvironmentKept);
  if (printer) listeners.Append(printer);
  return RUN_ALL_TESTS();
}
