#include "app/lined_label.h"

#include <QFontInfo>
#include <QPainter>
#include <QStyle>

namespace {
constexpr qreal kLinePitch = 1.15;  // in units of the font's pixel size
}

LinedLabel::LinedLabel(QWidget* parent) : QLabel(parent) {}

void LinedLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QStringList lines = text().split(QLatin1Char('\n'));
  const qreal pitch = kLinePitch * QFontInfo(font()).pixelSize();
  const qreal block = pitch * lines.size();
  const QRectF area = contentsRect();
  qreal y = area.top();
  if (alignment() & Qt::AlignVCenter) y += (area.height() - block) / 2;
  if (alignment() & Qt::AlignBottom) y += area.height() - block;
  const int horizontal = int(alignment() & Qt::AlignHorizontal_Mask);
  for (const QString& line : lines) {
    const QRect r(qRound(area.left()), qRound(y), int(area.width()), qCeil(pitch));
    style()->drawItemText(&p, r, horizontal | Qt::AlignVCenter, palette(), isEnabled(), line,
                          foregroundRole());
    y += pitch;
  }
}
