#include <QApplication>
#include <QFontDatabase>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>
#ifdef __linux__
#include <sys/eventfd.h>
#include <unistd.h>
#endif

#include "app/main_window.h"
#include "platform/button_keys.h"
#include "platform/low_memory.h"
#include "platform/text_files.h"
#include "platform/toolkit_texts.h"
#include "platform/window_frame.h"

namespace {

// A start that cannot finish ends with this status and its reason, never by
// a signal: nothing has been typed yet, so nothing is lost.
constexpr int kCannotStart = 75;

// What the start takes beyond the program's libraries, up to the main window
// shown and painted, with room to spare: the toolkit, the fonts, the painter
// threads, the window. Below it the start is refused before anything.
constexpr std::size_t kStartRoom = std::size_t(96) << 20;

[[noreturn]] void cannotStart(const char* why) {
  std::fprintf(stderr, "korvane: cannot start: %s\n", why);
  std::fflush(nullptr);
  // Whatever was half built is left alone: its cleaning up could fail too.
  std::_Exit(kCannotStart);
}

// What the start holds open beyond the standard three: a wake-up descriptor
// for every thread with an event loop (the main thread, the toolkit's own and
// each painter thread, one per core by default), the files it reads on the way
// (the fonts' configuration, plug-ins, translations), and a few for saving
// once it runs. Short of one, GLib ends the process by a signal and the font
// library quietly finds no configuration.
int startDescriptors() { return QThread::idealThreadCount() + 8; }

// Whether `count` descriptors can be opened at once now; none is kept.
bool descriptorsFree(int count) {
#ifdef __linux__
  std::vector<int> taken;
  taken.reserve(std::size_t(count));
  for (int i = 0; i < count; ++i) {
    const int fd = eventfd(0, EFD_CLOEXEC);
    if (fd < 0) break;
    taken.push_back(fd);
  }
  for (int fd : taken) close(fd);
  return int(taken.size()) == count;
#else
  (void)count;
  return true;
#endif
}

QtMessageHandler g_usualHandler = nullptr;

// During the start a fatal message of the toolkit (a plug-in it could not
// load, for one) ends the program by its status, not by abort().
void startMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) cannotStart(text.toLocal8Bit().constData());
  if (g_usualHandler) g_usualHandler(type, context, text);
}

}  // namespace

int main(int argc, char* argv[]) {
  platform::KeepRunningAtFileSizeLimit();
  platform::ShareOneMallocArena();
  try {
    platform::EnsureRoom(kStartRoom);
  } catch (const std::bad_alloc&) {
    cannotStart("not enough memory (the address space left is too small)");
  }
  if (const int needed = startDescriptors(); !descriptorsFree(needed)) {
    char why[96];
    std::snprintf(why, sizeof why, "too many open files (the open-file limit leaves fewer than %d free)", needed);
    cannotStart(why);
  }
  g_usualHandler = qInstallMessageHandler(startMessages);
  QApplication* app = nullptr;
  TKRV_FRM* window = nullptr;
  try {
    app = new QApplication(argc, argv);
    if (!platform::PrepareForLowMemory()) cannotStart("not enough memory (the painter threads could not be started)");
    // Without a face for Chinese every text is painted as boxes, and the
    // toolkit may crash measuring the missing face.
    if (QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty()) {
      cannotStart("no fonts could be read (no face for Chinese: check the font configuration)");
    }
    UseInterfaceFont();
    platform::PressFocusedButtonsOnReturn();
    // Without them the program still runs, with Qt's menus and buttons in English.
    if (!platform::UseChineseToolkitTexts()) {
      qWarning("korvane: Qt's Chinese translations (qtbase_zh_CN.qm) were not found; install qt6-translations-l10n");
    }
    window = new TKRV_FRM;
    // The main window is the program: closing it ends every other window too.
    QObject::connect(window, &TKRV_FRM::closed, app, &QApplication::quit, Qt::QueuedConnection);
    window->show();
    // The first paint, with every face and picture it needs.
    QCoreApplication::processEvents();
  } catch (const std::bad_alloc&) {
    cannotStart("not enough memory to build the main window");
  }
  qInstallMessageHandler(g_usualHandler);
  const int status = app->exec();
  delete window;
  delete app;
  return status;
}
