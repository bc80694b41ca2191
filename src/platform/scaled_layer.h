#pragma once

#include <QHash>
#include <QObject>
#include <QRect>
#include <QSize>

class QWidget;

namespace platform {

// Keeps the controls of a window at their design coordinates: when the window
// is resized, every absolutely placed child is moved and sized in proportion
// and its font scaled with the smaller of the two factors.
class ScaledLayer : public QObject {
 public:
  // Records the current geometry of every child of `root` as its design
  // geometry for a window of `designSize`. The layer lives as long as `root`.
  static ScaledLayer* Attach(QWidget* root, QSize designSize);
  // Moves `widget` to `designPlace` (design coordinates, in its parent): the
  // place is kept through later resizes and applied at the current scale.
  // Without a layer above it the widget is simply placed there.
  static void Place(QWidget* widget, const QRect& designPlace);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ScaledLayer(QWidget* root, QSize designSize);
  void record(QWidget* widget);
  void rescale();

  struct Design {
    QRect geometry;
    qreal pointSize;
  };
  QWidget* root_;
  QSize designSize_;
  QHash<QWidget*, Design> designs_;
};

}  // namespace platform
