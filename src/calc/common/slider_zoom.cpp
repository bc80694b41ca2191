#include "calc/common/slider_zoom.h"

#include <QAbstractSlider>
#include <algorithm>
#include <cmath>

namespace korvane {

void SliderZoom::add(QAbstractSlider* slider) { held_.push_back({slider, double(slider->value())}); }

double SliderZoom::current(const Held& h) {
  return int(std::lround(h.exact)) == h.slider->value() ? h.exact : double(h.slider->value());
}

void SliderZoom::pinch(double distance, bool begins) {
  if (!begins) shift((distance - lastDistance_) / perUnit_);
  lastDistance_ = distance;
}

void SliderZoom::shift(double by) {
  for (Held& h : held_) {
    h.exact = std::clamp(current(h) + by, double(h.slider->minimum()), double(h.slider->maximum()));
    h.slider->setValue(int(std::lround(h.exact)));
  }
}

double SliderZoom::exact(int index) const { return current(held_.at(size_t(index))); }

}  // namespace korvane
