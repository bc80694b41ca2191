#pragma once

#include <QColor>

class QWidget;

// The one way the program colours a control's text. It wins over a colour the
// form gave the control itself. Disabled, the control paints the same hue
// faded, so that it looks disabled and still reads as the colour it was given.
void SetTextColour(QWidget* widget, const QColor& colour);
