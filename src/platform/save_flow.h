#pragma once

// The shared end of every save: permission, then the overwrite question when
// the file exists. Declining saves under a time-stamped name and says so.

#include <QString>
#include <functional>

namespace platform {

// Writes with `write(path)` (which throws on failure) to `path`. Returns the
// path actually written, or an empty string when nothing was written.
QString SaveWithOverwritePrompt(const QString& path, const std::function<void(const QString&)>& write);

}  // namespace platform
