#pragma once

#include <QPushButton>
#include <optional>

namespace korvane {

// The "展开"/"折叠" buttons: flips the caption and tells whether the details
// are to be shown now; any other caption changes nothing (nullopt).
inline std::optional<bool> ToggleExpandButton(QPushButton* button) {
  if (button->text() == QStringLiteral("展开")) {
    button->setText(QStringLiteral("折叠"));
    return true;
  }
  if (button->text() == QStringLiteral("折叠")) {
    button->setText(QStringLiteral("展开"));
    return false;
  }
  return std::nullopt;
}

}  // namespace korvane
