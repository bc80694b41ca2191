/*
 * Refits a label's font just before each paint, so a change of text, width or font is picked up
 * without further calls. The filter is the label's child and is destroyed with it.
 */
#include "calc/common/shrink_to_fit.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <cmath>

namespace korvane {
namespace {

class ShrinkFilter : public QObject {
 public:
  ShrinkFilter(QLabel* label, double smallest) : QObject(label), label_(label), smallest_(smallest) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == label_ && event->type() == QEvent::Paint) fit();
    return QObject::eventFilter(watched, event);
  }

 private:
  void fit() {
    QFont font = label_->font();
    const double now = font.pointSizeF();
    if (now <= 0) return;
    // A size other than the last one fitted was set from outside and becomes the new start.
    // Without this test the shrunken size would count as given, and a shorter text could not grow
    // back.
    if (now != fitted_) given_ = now;
    const double room = label_->contentsRect().width() - 2 * label_->margin() - 2;
    double size = given_;
    font.setPointSizeF(size);
    const double width = QFontMetricsF(font).horizontalAdvance(label_->text());
    // At 10 points, a width of 100 in a room of 80 gives 8; with `smallest` 0.7 no text goes below
    // 7.
    if (width > room && room > 0) {
      // Widths scale with the size; the quarter points below make sure of it.
      size = std::max(given_ * smallest_, std::floor(given_ * room / width * 4) / 4);
      font.setPointSizeF(size);
      while (size - 0.25 >= given_ * smallest_ && QFontMetricsF(font).horizontalAdvance(label_->text()) > room) {
        size -= 0.25;
        font.setPointSizeF(size);
      }
    }
    fitted_ = size;
    if (size != now) label_->setFont(font);
  }

  QLabel* label_;
  double smallest_;
  double given_ = -1;
  double fitted_ = -1;
};

}  // namespace

void ShrinkToFit(QLabel* label, double smallest) { label->installEventFilter(new ShrinkFilter(label, smallest)); }

}  // namespace korvane
