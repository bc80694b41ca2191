#pragma once

#include <QVariant>

class QWidget;

// Sets a property that the window's style sheet selects on, and applies the
// rules that now match.
void SetStyleState(QWidget* widget, const char* property, const QVariant& value);
