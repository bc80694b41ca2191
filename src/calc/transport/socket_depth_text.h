#pragma once

#include <QString>
#include <optional>

#include "calc/common/failures.h"
#include "calc/common/number_text.h"
#include "calc/common/rock_socket.h"

namespace korvane::transport {

// A socket depth as the compute handlers read it: the multiple before a
// closing `suffix` is converted without a guard (a text that is no number is
// the user's to see, UserFacingError naming it); any other text is a depth in
// mm, and one that does not convert, or any negative value, gives nullopt (a
// suffix letter inside a word, as the b of "abc", makes no multiple).
inline std::optional<SocketDepth> ReadDepthText(const QString& text, QChar suffix) {
  const QString t = text.trimmed();
  if (!t.isEmpty() && t.back() == suffix) {
    const QString multiple = t.left(t.size() - 1);
    const double k = ReadLocaleNumberOrThrow(multiple);
    if (k < 0) return std::nullopt;
    // With its decimal as typed: a bound meets every digit of it.
    return SocketDepth{TypedNumber::Written(k, multiple), DepthForm::MultipleOfD};
  }
  const auto v = ReadLocaleNumber(t);
  if (!v || *v < 0) return std::nullopt;
  return SocketDepth{TypedNumber::Written(*v, t), DepthForm::Millimetres};
}

}  // namespace korvane::transport
