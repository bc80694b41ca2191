#include "platform/scaled_layer.h"

#include <QEvent>
#include <QLayout>
#include <QWidget>
#include <algorithm>

namespace platform {

ScaledLayer* ScaledLayer::Attach(QWidget* root, QSize designSize) {
  return new ScaledLayer(root, designSize);
}

ScaledLayer::ScaledLayer(QWidget* root, QSize designSize)
    : QObject(root), root_(root), designSize_(designSize) {
  const auto children = root->findChildren<QWidget*>();
  for (QWidget* w : children) record(w);
  root->installEventFilter(this);
}

void ScaledLayer::Place(QWidget* widget, const QRect& designPlace) {
  for (QWidget* above = widget->parentWidget(); above; above = above->parentWidget()) {
    for (QObject* child : above->children()) {
      auto* layer = dynamic_cast<ScaledLayer*>(child);
      if (!layer) continue;
      auto it = layer->designs_.find(widget);
      if (it == layer->designs_.end() || layer->designSize_.isEmpty()) continue;
      it->geometry = designPlace;
      const qreal sx = qreal(layer->root_->width()) / layer->designSize_.width();
      const qreal sy = qreal(layer->root_->height()) / layer->designSize_.height();
      widget->setGeometry(qRound(designPlace.x() * sx), qRound(designPlace.y() * sy), qRound(designPlace.width() * sx),
                          qRound(designPlace.height() * sy));
      return;
    }
  }
  widget->setGeometry(designPlace);
}

void ScaledLayer::record(QWidget* widget) {
  QWidget* parent = widget->parentWidget();
  if (!parent || parent->layout() || widget->isWindow()) return;  // a layout places it
  designs_.insert(widget, {widget->geometry(), widget->font().pointSizeF()});
  connect(widget, &QObject::destroyed, this, [this, widget] { designs_.remove(widget); });
}

bool ScaledLayer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == root_ && event->type() == QEvent::Resize) rescale();
  return QObject::eventFilter(watched, event);
}

void ScaledLayer::rescale() {
  if (designSize_.isEmpty()) return;
  const qreal sx = qreal(root_->width()) / designSize_.width();
  const qreal sy = qreal(root_->height()) / designSize_.height();
  const qreal sf = std::min(sx, sy);
  for (auto it = designs_.cbegin(); it != designs_.cend(); ++it) {
    const QRect& g = it.value().geometry;
    it.key()->setGeometry(qRound(g.x() * sx), qRound(g.y() * sy), qRound(g.width() * sx),
                          qRound(g.height() * sy));
    if (it.value().pointSize > 0) {
      QFont f = it.key()->font();
      f.setPointSizeF(it.value().pointSize * sf);
      it.key()->setFont(f);
    }
  }
}

}  // namespace platform
