#pragma once

#include <QString>

namespace platform {

// Qt's own texts (message-box buttons, the menus of edits, spin boxes and
// scroll bars) in Chinese whatever the system's language, from Qt's own
// translations in `folder` (where Qt keeps them when empty). False, with
// nothing installed, when they cannot be loaded: those texts stay English.
bool UseChineseToolkitTexts(const QString& folder = {});

}  // namespace platform
