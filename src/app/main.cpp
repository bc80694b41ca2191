#include <QApplication>

#include "app/main_window.h"
#include "platform/low_memory.h"
#include "platform/text_files.h"
#include "platform/window_frame.h"

int main(int argc, char* argv[]) {
  platform::KeepRunningAtFileSizeLimit();
  QApplication app(argc, argv);
  platform::PrepareForLowMemory();
  UseInterfaceFont();
  TKRV_FRM window;
  // The main window is the program: closing it ends every other window too.
  QObject::connect(&window, &TKRV_FRM::closed, &app, &QApplication::quit, Qt::QueuedConnection);
  window.show();
  return app.exec();
}
