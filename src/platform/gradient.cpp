#include "platform/gradient.h"

#include <QEvent>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QWidget>

namespace platform {

void PaintVerticalGradient(QWidget* widget, const QColor& top) {
  QPainter p(widget);
  QLinearGradient g(0, 0, 0, widget->height());
  g.setColorAt(0, top);
  g.setColorAt(1, Qt::white);
  p.fillRect(widget->rect(), g);
}

namespace {

// Paints in place of the strip's own painting.
class LogoStrip : public QObject {
 public:
  explicit LogoStrip(QWidget* strip) : QObject(strip) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    paint(static_cast<QWidget*>(watched));
    return true;
  }

 private:
  void paint(QWidget* strip) const {
    static const QImage logo(QStringLiteral(":/pictures/logo.png"));
    QPainter p(strip);
    // In the strip's own box: an ellipse as wide and as high as the strip.
    QRadialGradient g(0.5, 0.5, 0.5);
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    g.setColorAt(0, QColor(0xFFF5BDBDu));
    g.setColorAt(1, Qt::white);
    p.fillRect(strip->rect(), g);
    if (logo.isNull() || strip->height() <= 0) return;
    // The picture is drawn four times as tall as it shows: 28 of a 32-pixel strip.
    const double h = strip->height() * 7.0 / 8.0;
    const QSizeF size(logo.width() * h / logo.height(), h);
    const QRectF place(QPointF(strip->width() - size.width(), strip->height() - size.height()) / 2, size);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(place, logo);
  }
};

}  // namespace

void ShowLogoStrip(QWidget* strip) {
  strip->installEventFilter(new LogoStrip(strip));
  strip->update();
}

}  // namespace platform
