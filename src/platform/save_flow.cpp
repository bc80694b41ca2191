#include "platform/save_flow.h"

#include <QDateTime>

#include "platform/dialogs.h"
#include "platform/text_files.h"

namespace platform {

QString SaveWithOverwritePrompt(const QString& path, const std::function<void(const QString&)>& write) {
  QString written;
  // Asked where the writer would replace a file; a name it cannot follow
  // is refused here with the writer's reason.
  if (!SaveTargetExists(path)) {
    write(path);
    return path;
  }
  AskYesNo(QStringLiteral("文件已存在，是否覆盖?"), [&](Answer answer) {
    if (answer == Answer::No) {
      const QString renamed = TimestampedFileName(path, QDateTime::currentDateTime());
      ShowInformation(QStringLiteral("结果已附加时间改名另存。"), [&](Answer) {
        write(renamed);
        written = renamed;
      });
    } else {
      write(path);
      written = path;
    }
  });
  return written;
}

}  // namespace platform
