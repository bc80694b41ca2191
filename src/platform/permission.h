#pragma once

#include <QString>
#include <functional>

namespace platform {

// The storage write permission asked for before every save. The desktop
// grants at once; tests may refuse. Runs `action` only when granted,
// otherwise tells "无权存盘".
void WithStoragePermission(const std::function<void()>& action);

inline const QString kStorageRationale = QStringLiteral("需要存贮权限，否则计算结果不能存盘");

class ScriptedPermission {
 public:
  explicit ScriptedPermission(bool granted);
  ~ScriptedPermission();
  ScriptedPermission(const ScriptedPermission&) = delete;
  ScriptedPermission& operator=(const ScriptedPermission&) = delete;
  bool granted() const { return granted_; }
  int requests() const { return requests_; }

 private:
  friend void WithStoragePermission(const std::function<void()>&);
  bool granted_;
  int requests_ = 0;
};

}  // namespace platform
