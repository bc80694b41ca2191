/*
 * Repolishes the widget, since Qt does not re-evaluate style sheet selectors when properties
 * change.
 */
#include "platform/restyle.h"

#include <QStyle>
#include <QWidget>

void SetStyleState(QWidget* widget, const char* property, const QVariant& value) {
  widget->setProperty(property, value);
  widget->style()->unpolish(widget);
  widget->style()->polish(widget);
  widget->update();
}
