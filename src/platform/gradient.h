#pragma once

#include <QColor>

class QWidget;

namespace platform {

// The windows' background: a vertical gradient from `top` to white.
void PaintVerticalGradient(QWidget* widget, const QColor& top);

// Makes `strip` paint the program's logo, centred, on a radial gradient from
// pink at its middle to white at its edges. It follows the strip's size.
void ShowLogoStrip(QWidget* strip);

}  // namespace platform
