#pragma once

#include <QColor>

class QWidget;

// The one way the program colours a control's text. It wins over a colour the
// form gave the control itself, and it leaves the disabled colours alone, so a
// disabled control still looks disabled.
void SetTextColour(QWidget* widget, const QColor& colour);
