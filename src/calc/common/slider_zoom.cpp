/*
 * Turns two-finger touches into slider moves. touch() reduces an event to the distance between the
 * fingers, pinch() takes the change since lastDistance_, and shift() adds it to each slider's held
 * value. Sliders are kept as plain pointers and must outlive their use here.
 */
#include "calc/common/slider_zoom.h"

#include <QAbstractSlider>
#include <QLineF>
#include <QTouchEvent>
#include <algorithm>
#include <cmath>

namespace korvane {

void SliderZoom::add(QAbstractSlider* slider) { held_.push_back({slider, double(slider->value())}); }

double SliderZoom::current(const Held& h) {
  // A held 12.4 stays while the slider reads 12; once the slider reads 20, 20 replaces it.
  return int(std::lround(h.exact)) == h.slider->value() ? h.exact : double(h.slider->value());
}

void SliderZoom::pinch(double distance, bool begins) {
  if (!begins) shift((distance - lastDistance_) / perUnit_);
  lastDistance_ = distance;
}

void SliderZoom::shift(double by) {
  for (Held& h : held_) {
    // Clamping the stored value drops any overshoot, so a reversed pinch need not undo it first.
    h.exact = std::clamp(current(h) + by, double(h.slider->minimum()), double(h.slider->maximum()));
    h.slider->setValue(int(std::lround(h.exact)));
  }
}

bool SliderZoom::touch(QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::TouchBegin && type != QEvent::TouchUpdate && type != QEvent::TouchEnd &&
      type != QEvent::TouchCancel) {
    return false;
  }
  auto* t = static_cast<QTouchEvent*>(event);
  t->accept();
  const QList<QEventPoint>& points = t->points();
  if (type == QEvent::TouchCancel || points.size() != 2) {
    pinching_ = false;
    return true;
  }
  // A finger put down starts the pinch again from the distance it makes.
  const bool begins = !pinching_ || std::any_of(points.cbegin(), points.cend(), [](const QEventPoint& p) {
    return p.state() == QEventPoint::Pressed;
  });
  pinch(QLineF(points[0].position(), points[1].position()).length(), begins);
  // A lifted finger is still listed in its release event: that last move counts, and the next
  // two-finger event starts afresh.
  pinching_ = type != QEvent::TouchEnd &&
              std::none_of(points.cbegin(), points.cend(),
                           [](const QEventPoint& p) { return p.state() == QEventPoint::Released; });
  return true;
}

double SliderZoom::exact(int index) const { return current(held_.at(size_t(index))); }

}  // namespace korvane
