/*
 * Scales a window's children from a stored design whenever the root resizes. Attaching converts
 * fonts to pixels and records each child that no layout manages; an event filter on the root then
 * recomputes geometry and fonts from those records. Later moves and font changes go through the
 * static setters, which update the record first, because a geometry or font size set directly on a
 * recorded widget would be overwritten at the next resize.
 */
#include "platform/scaled_layer.h"

#include <QEvent>
#include <QFont>
#include <QLayout>
#include <QWidget>
#include <algorithm>

namespace platform {

namespace {

// A font of `pixels` pixels; a size is never below one pixel.
void SetPixels(QWidget* widget, qreal pixels) {
  QFont f = widget->font();
  const int size = std::max(1, qRound(pixels));
  // A font set in points reports a pixel size of -1, so it never matches here and is converted.
  if (f.pixelSize() == size) return;
  f.setPixelSize(size);
  widget->setFont(f);
}

}  // namespace

ScaledLayer* ScaledLayer::Attach(QWidget* root, QSize designSize) {
  return new ScaledLayer(root, designSize);
}

qreal ScaledLayer::DesignPixels(const QFont& font) {
  // pointSizeF() is -1 for a font set in pixels.
  return font.pointSizeF() > 0 ? font.pointSizeF() : qreal(font.pixelSize());
}

ScaledLayer::ScaledLayer(QWidget* root, QSize designSize)
    : QObject(root), root_(root), designSize_(designSize) {
  const auto children = root->findChildren<QWidget*>();
  // Every size is read before any is written: a child may inherit its size.
  QHash<QWidget*, qreal> sizes;
  for (QWidget* w : children) sizes.insert(w, DesignPixels(w->font()));
  SetPixels(root, DesignPixels(root->font()));
  for (QWidget* w : children) {
    if (w->isWindow()) continue;
    SetPixels(w, sizes.value(w));
    record(w);
  }
  root->installEventFilter(this);
}

// The nearest ancestor's layer that recorded the widget wins; one with an empty design size is
// passed over, so callers can divide by it.
ScaledLayer* ScaledLayer::Above(QWidget* widget) {
  for (QWidget* above = widget->parentWidget(); above; above = above->parentWidget()) {
    for (QObject* child : above->children()) {
      auto* layer = dynamic_cast<ScaledLayer*>(child);
      if (layer && layer->designs_.contains(widget) && !layer->designSize_.isEmpty()) return layer;
    }
  }
  return nullptr;
}

void ScaledLayer::Place(QWidget* widget, const QRect& designPlace) {
  ScaledLayer* layer = Above(widget);
  if (!layer) {
    widget->setGeometry(designPlace);
    return;
  }
  layer->designs_[widget].geometry = designPlace;
  const qreal sx = qreal(layer->root_->width()) / layer->designSize_.width();
  const qreal sy = qreal(layer->root_->height()) / layer->designSize_.height();
  widget->setGeometry(qRound(designPlace.x() * sx), qRound(designPlace.y() * sy), qRound(designPlace.width() * sx),
                      qRound(designPlace.height() * sy));
}

void ScaledLayer::SetFontSize(QWidget* widget, qreal designPixels) {
  ScaledLayer* layer = Above(widget);
  if (!layer) {
    SetPixels(widget, designPixels);
    return;
  }
  layer->designs_[widget].fontPixels = designPixels;
  SetPixels(widget, designPixels * layer->fontScale());
}

void ScaledLayer::record(QWidget* widget) {
  QWidget* parent = widget->parentWidget();
  if (!parent || parent->layout() || widget->isWindow()) return;  // a layout places it
  designs_.insert(widget, {widget->geometry(), DesignPixels(widget->font())});
  // Without this, rescale() would reach a deleted widget through its key.
  connect(widget, &QObject::destroyed, this, [this, widget] { designs_.remove(widget); });
}

bool ScaledLayer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == root_ && event->type() == QEvent::Resize) rescale();
  return QObject::eventFilter(watched, event);
}

// For a design of 800x600 in a 1600x900 window the factors are 2 and 1.5, so a 12 pixel font
// becomes 18.
qreal ScaledLayer::fontScale() const {
  if (designSize_.isEmpty()) return 1;
  return std::min(qreal(root_->width()) / designSize_.width(), qreal(root_->height()) / designSize_.height());
}

// Works from the design, not the current geometry, so rounding does not add up over repeated
// resizes.
void ScaledLayer::rescale() {
  if (designSize_.isEmpty()) return;
  const qreal sx = qreal(root_->width()) / designSize_.width();
  const qreal sy = qreal(root_->height()) / designSize_.height();
  const qreal sf = fontScale();
  for (auto it = designs_.cbegin(); it != designs_.cend(); ++it) {
    const QRect& g = it.value().geometry;
    it.key()->setGeometry(qRound(g.x() * sx), qRound(g.y() * sy), qRound(g.width() * sx),
                          qRound(g.height() * sy));
    if (it.value().fontPixels > 0) SetPixels(it.key(), it.value().fontPixels * sf);
  }
}

}  // namespace platform
