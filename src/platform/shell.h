#pragma once

#include <QStringList>

namespace platform {

// Hands a target (web address, mail address) to the system's default action.
void OpenTarget(const QString& target);

// While one exists, targets are recorded instead of opened.
class ShellRecorder {
 public:
  ShellRecorder();
  ~ShellRecorder();
  ShellRecorder(const ShellRecorder&) = delete;
  ShellRecorder& operator=(const ShellRecorder&) = delete;
  const QStringList& opened() const { return opened_; }

 private:
  friend void OpenTarget(const QString&);
  QStringList opened_;
};

}  // namespace platform
