/*
 * Draws a centred row of dots and turns left clicks into page changes. Painting and hit testing
 * both go through tabRect, so a dot is always hit where it is drawn.
 */
#include "app/dot_tab_bar.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kPitch = 22;  // distance between dot centres
constexpr int kDot = 10;    // dot diameter
}  // namespace

DotTabBar::DotTabBar(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
}

int DotTabBar::addTab(const QString& name, const QString& text) {
  names_ << name;
  texts_ << text;
  // The first tab becomes current without currentChanged being emitted.
  if (current_ < 0) current_ = 0;
  update();
  return count() - 1;
}

// With width 200 and 4 tabs, left is (200 - 88) / 2 = 56, so tab 2 starts at x = 100. An unknown
// index gives an empty rectangle.
QRect DotTabBar::tabRect(int index) const {
  if (index < 0 || index >= count()) return {};
  const int left = (width() - count() * kPitch) / 2;
  return QRect(left + index * kPitch, 0, kPitch, height());
}

void DotTabBar::setCurrentIndex(int index) {
  if (index < 0 || index >= count() || index == current_) return;
  current_ = index;
  update();
  emit currentChanged(index);
}

void DotTabBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < count(); ++i) {
    const QRectF r = tabRect(i);
    const QRectF dot(r.center().x() - kDot / 2.0, r.center().y() - kDot / 2.0, kDot, kDot);
    p.setPen(QPen(QColor(0x11, 0x5D, 0xD9), 1.5));
    p.setBrush(i == current_ ? QColor(0x11, 0x5D, 0xD9) : QColor(Qt::white));
    p.drawEllipse(dot);
  }
}

void DotTabBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  for (int i = 0; i < count(); ++i) {
    if (tabRect(i).contains(event->position().toPoint())) {
      setCurrentIndex(i);
      return;
    }
  }
  // A click beside the dots goes to the base class, which ignores it.
  QWidget::mousePressEvent(event);
}
