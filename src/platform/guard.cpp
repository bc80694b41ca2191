#include "platform/guard.h"

#include <QString>
#include <exception>

#include "platform/failures.h"
#include "platform/dialogs.h"

namespace platform {

void Guarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const korvane::SilentAbort&) {
  } catch (const korvane::UserFacingError& e) {
    ShowError(e.message());
  } catch (const std::exception& e) {
    ShowError(QStringLiteral("操作失败：%1").arg(QString::fromLocal8Bit(e.what())));
  }
}

}  // namespace platform
