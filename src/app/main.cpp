#include <QApplication>

#include "app/main_window.h"
#include "platform/low_memory.h"
#include "platform/text_files.h"
#include "platform/toolkit_texts.h"
#include "platform/window_frame.h"

int main(int argc, char* argv[]) {
  platform::KeepRunningAtFileSizeLimit();
  QApplication app(argc, argv);
  platform::PrepareForLowMemory();
  UseInterfaceFont();
  // Without them the program still runs, with Qt's menus and buttons in English.
  if (!platform::UseChineseToolkitTexts()) {
    qWarning("korvane: Qt's Chinese translations (qtbase_zh_CN.qm) were not found; install qt6-translations-l10n");
  }
  TKRV_FRM window;
  // The main window is the program: closing it ends every other window too.
  QObject::connect(&window, &TKRV_FRM::closed, &app, &QApplication::quit, Qt::QueuedConnection);
  window.show();
  return app.exec();
}
