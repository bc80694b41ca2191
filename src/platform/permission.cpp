/*
 * Runs an action at once unless the latest living ScriptedPermission, registered by its own
 * constructor, refuses it.
 */
#include "platform/permission.h"

#include "platform/dialogs.h"

namespace platform {

namespace {
ScriptedPermission* g_permission = nullptr;
}

ScriptedPermission::ScriptedPermission(bool granted) : granted_(granted) { g_permission = this; }
ScriptedPermission::~ScriptedPermission() {
  // A newer instance may have taken the place; it then stays registered.
  if (g_permission == this) g_permission = nullptr;
}

void WithStoragePermission(const std::function<void()>& action) {
  bool granted = true;  // a desktop needs no permission for its documents folder
  if (g_permission) {
    // Refused requests count too.
    ++g_permission->requests_;
    granted = g_permission->granted_;
  }
  if (!granted) {
    ShowInformation(QStringLiteral("无权存盘"));
    return;
  }
  action();
}

}  // namespace platform
