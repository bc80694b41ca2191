/*
 * Routes targets to the desktop or, while one is registered, a recorder.
 */
#include "platform/shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

namespace {
ShellRecorder* g_recorder = nullptr;
}

ShellRecorder::ShellRecorder() { g_recorder = this; }
ShellRecorder::~ShellRecorder() {
  // An older recorder's end leaves a newer one registered.
  if (g_recorder == this) g_recorder = nullptr;
}

void OpenTarget(const QString& target) {
  if (g_recorder) {
    g_recorder->opened_ << target;
    return;
  }
  QDesktopServices::openUrl(QUrl(target));
}

}  // namespace platform
