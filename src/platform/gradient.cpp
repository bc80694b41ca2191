#include "platform/gradient.h"

#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

namespace platform {

void PaintVerticalGradient(QWidget* widget, const QColor& top) {
  QPainter p(widget);
  QLinearGradient g(0, 0, 0, widget->height());
  g.setColorAt(0, top);
  g.setColorAt(1, Qt::white);
  p.fillRect(widget->rect(), g);
}

}  // namespace platform
