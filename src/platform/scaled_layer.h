#pragma once

#include <QHash>
#include <QObject>
#include <QRect>
#include <QSize>

class QFont;
class QWidget;

namespace platform {

// Keeps the controls of a window at their design coordinates: when the window
// is resized, every absolutely placed child is moved and sized in proportion
// and its font scaled with the smaller of the two factors.
//
// A font size in a window's design is a number of pixels of the design space,
// however the definition words it: Designer writes every size as points, and
// the layer reads that number as pixels, as it reads a size given in pixels.
// The one reading holds in every window that has a layer.
class ScaledLayer : public QObject {
 public:
  // Records the current geometry and font size of every child of `root` as
  // its design for a window of `designSize`, and gives each child its design
  // font size in pixels. The layer lives as long as `root`.
  static ScaledLayer* Attach(QWidget* root, QSize designSize);
  // Moves `widget` to `designPlace` (design coordinates, in its parent): the
  // place is kept through later resizes and applied at the current scale.
  // Without a layer above it the widget is simply placed there.
  static void Place(QWidget* widget, const QRect& designPlace);
  // Gives `widget` a font of `designPixels` pixels of the design space, kept
  // through later resizes and applied at the current scale. Without a layer
  // above it the font is simply that many pixels.
  static void SetFontSize(QWidget* widget, qreal designPixels);
  // The size a font of a window's design gives, in pixels of the design space.
  static qreal DesignPixels(const QFont& font);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ScaledLayer(QWidget* root, QSize designSize);
  void record(QWidget* widget);
  void rescale();
  qreal fontScale() const;
  static ScaledLayer* Above(QWidget* widget);

  struct Design {
    QRect geometry;
    qreal fontPixels;
  };
  QWidget* root_;
  QSize designSize_;
  QHash<QWidget*, Design> designs_;
};

}  // namespace platform
