#include "platform/guard.h"

#include <QString>
#include <exception>
#include <new>
#include <stdexcept>

#include "platform/failures.h"
#include "platform/dialogs.h"

namespace platform {

void Guarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const korvane::SilentAbort&) {
  } catch (const korvane::UserFacingError& e) {
    ShowError(e.message());
  } catch (const std::bad_alloc&) {
    ShowError(QStringLiteral("操作失败：内存不足"));
  } catch (const std::length_error&) {  // a container asked for more than it can ever hold
    ShowError(QStringLiteral("操作失败：内存不足"));
  } catch (...) {
    // The library's own text is English and means nothing to the user.
    ShowError(QStringLiteral("操作失败：程序内部错误"));
  }
}

}  // namespace platform
