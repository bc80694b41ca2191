#include "platform/guard.h"

#include <QString>
#include <cstdio>
#include <exception>
#include <new>
#include <stdexcept>

#include "platform/failures.h"
#include "platform/dialogs.h"

namespace platform {

void Guarded(const std::function<void()>& handler) {
  QString message;
  try {
    handler();
    return;
  } catch (const korvane::SilentAbort&) {
    return;
  } catch (const korvane::UserFacingError& e) {
    message = e.message();
  } catch (const std::bad_alloc&) {
    message = QStringLiteral("操作失败：内存不足");
  } catch (const std::length_error&) {  // a container asked for more than it can ever hold
    message = QStringLiteral("操作失败：内存不足");
  } catch (...) {
    // The library's own text is English and means nothing to the user.
    message = QStringLiteral("操作失败：程序内部错误");
  }
  // Shown outside the handlers above, so that a failure of the message itself
  // never leaves this boundary either.
  try {
    ShowError(message);
  } catch (...) {
    std::fputs("korvane: a message could not be shown\n", stderr);
  }
}

}  // namespace platform
