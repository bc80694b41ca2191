#pragma once

#include <QPointer>
#include <QWidget>

namespace korvane {

// A window's main layer, made before the window (its form is set up while
// the declaration is read) and passed on as a temporary of the constructor
// call, which it outlives: where the building fails before the window took
// the layer in, the layer goes with all it holds; once taken, it is the
// window's alone.
class PendingLayer {
 public:
  PendingLayer() : layer_(new QWidget) {}
  ~PendingLayer() {
    if (layer_ && !layer_->parent()) delete layer_.data();
  }
  PendingLayer(const PendingLayer&) = delete;
  PendingLayer& operator=(const PendingLayer&) = delete;
  operator QWidget*() const { return layer_.data(); }

 private:
  QPointer<QWidget> layer_;
};

}  // namespace korvane
