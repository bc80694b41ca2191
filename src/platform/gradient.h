#pragma once

#include <QColor>

class QWidget;

namespace platform {

// The windows' background: a vertical gradient from `top` to white.
void PaintVerticalGradient(QWidget* widget, const QColor& top);

}  // namespace platform
