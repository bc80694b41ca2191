#pragma once

#include <QString>
#include <optional>

#include "calc/common/failures.h"
#include "calc/common/number_text.h"
#include "calc/common/rock_socket.h"

namespace korvane::transport {

// A socket depth as the compute handlers read it: the multiple before the
// first `suffix` is converted without a guard (a text that is no number is
// the user's to see, UserFacingError naming it); a depth in mm that does not
// convert, or any negative value, gives nullopt.
inline std::optional<SocketDepth> ReadDepthText(const QString& text, QChar suffix) {
  const qsizetype at = text.indexOf(suffix);
  if (at >= 0) {
    const double k = ReadLocaleNumberOrThrow(text.left(at));
    if (k < 0) return std::nullopt;
    return SocketDepth{k, DepthForm::MultipleOfD};
  }
  return ReadSocketDepth(text, suffix);
}

}  // namespace korvane::transport
