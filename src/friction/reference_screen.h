#pragma once

// The reference screen of the friction windows: a legend of the inputs and
// the JGJ 94-2008 tables 5.4.4-1 and 5.4.4-2 with their notes, for reading.

#include <QWidget>

#include "friction/legend_painter.h"

namespace korvane::friction {

class ReferenceScreen : public QWidget {
  Q_OBJECT
 public:
  // `legend`: the window's own legend picture; `height`: the layer's.
  ReferenceScreen(const FrictionLegend& legend, int height, QWidget* parent = nullptr);

 signals:
  void backRequested();
};

}  // namespace korvane::friction
