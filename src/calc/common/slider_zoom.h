#pragma once

// Zoom onto integer sliders (the book's font size, the chart margins) by pinch
// or wheel. Each slider's exact value is held here, fraction included, so that
// a pinch carried by many small events moves it as far as by one large event,
// the same way in both directions.

#include <vector>

class QAbstractSlider;
class QEvent;

namespace korvane {

class SliderZoom {
 public:
  // A pinch moves the sliders by the change of the finger distance divided by
  // `distancePerUnit`; a negative divisor lowers them as the fingers spread.
  explicit SliderZoom(double distancePerUnit) : perUnit_(distancePerUnit) {}

  // Sliders move in the order they were added.
  void add(QAbstractSlider* slider);
  // One pinch event; the event that begins a pinch only records its distance.
  void pinch(double distance, bool begins);
  // A pinch from a widget's touch events, the distance between the two
  // fingers in pixels: spreading and closing by the same distance return to
  // the same value (a gesture's scale factor would not: it multiplies).
  // True for a touch event, which it accepts so that the fingers' moves follow.
  bool touch(QEvent* event);
  // Moves every slider by `by`, each held within its range.
  void shift(double by);
  // The exact value of the slider added `index`-th.
  double exact(int index) const;

 private:
  struct Held {
    QAbstractSlider* slider;
    double exact;
  };
  // A slider set by anything else starts again from its own value.
  static double current(const Held& h);

  std::vector<Held> held_;
  double perUnit_;
  double lastDistance_ = 0;
  bool pinching_ = false;  // two fingers down since the last recorded distance
};

}  // namespace korvane
