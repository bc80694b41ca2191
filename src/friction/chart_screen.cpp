/*
 * Paints the chosen chart layout into an image and lets the wheel, swipes, pinches and margin bars
 * change it. The combo box holds the choice and the two scroll bars hold the margins; no picture
 * is kept between paints. Each control's handler schedules a repaint, which runs through render()
 * and paint() to PaintChartLayout and reads those widgets afresh. Saving goes through the same
 * render(), so the file follows the same choice and margins as the screen.
 */
#include "friction/chart_screen.h"

#include <QComboBox>
#include <QGestureEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSwipeGesture>
#include <QWheelEvent>
#include <algorithm>

#include "friction/chart_painters.h"
#include "friction/chart_picture.h"
#include "platform/form_instance.h"
#include "platform/guard.h"
#include "platform/scaled_layer.h"
#include "platform/text_colour.h"

namespace korvane::friction {

namespace {
constexpr int kImageWidth = 370, kImageHeight = 630;

// The margin bars as the layouts read them: values only, held within each
// chart's maxima; the ranges themselves are set outside painting.
class Bars : public MarginBars {
 public:
  Bars(const QScrollBar* side, const QScrollBar* top) : side_(side), top_(top) {}
  // Clamps to the limits of the chart being drawn without moving the bars: a side bar at 180 with
  // maxZ 100 gives 100, and the bar stays at 180.
  std::pair<double, double> limit(int maxZ, int maxS) override {
    return {std::min(side_->value(), maxZ), std::min(top_->value(), maxS)};
  }

 private:
  const QScrollBar* side_;
  const QScrollBar* top_;
};
}  // namespace

class ChartImage : public QWidget {
 public:
  ChartImage(ChartScreen* screen, QWidget* parent) : QWidget(parent), screen_(screen) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    // Nothing thrown while painting may leave this handler.
    try {
      const QImage picture = screen_->render();
      // The picture has the design size and is stretched to whatever size the widget has now.
      QPainter p(this);
      p.drawImage(rect(), picture);
    } catch (...) {
    }
  }

 private:
  ChartScreen* screen_;
};

ChartScreen::ChartScreen(std::function<const ChartData*()> data, QString picturePrefix, QWidget* parent)
    : ChartScreen(std::move(data), std::move(picturePrefix), kImageHeight, parent) {}

ChartScreen::ChartScreen(std::function<const ChartData*()> data, QString picturePrefix, int imageHeight,
                         QWidget* parent)
    : QWidget(parent), data_(std::move(data)), prefix_(std::move(picturePrefix)), imageHeight_(imageHeight) {
  platform::EnsureScreenRoom();
  // For an image height of 694 this is 64, so the margin bars go from y = 688 to 752 and the
  // buttons from 767 to 831.
  const int below = imageHeight - kImageHeight;  // controls under the image move down with it
  setObjectName(QStringLiteral("Jisuantushi_FormLayer"));
  auto* title = new QLabel(QStringLiteral("结果图示"), this);
  title->setObjectName(QStringLiteral("lb_Jisuantushi"));
  title->setGeometry(88, 2, 192, 33);
  title->setAlignment(Qt::AlignCenter);
  platform::ScaledLayer::SetFontSize(title, 24);
  SetTextColour(title, QColor(0x00, 0x00, 0xFF));
  image_ = new ChartImage(this, this);
  image_->setObjectName(QStringLiteral("Img_Fmzljg"));
  image_->setGeometry(0, 50, kImageWidth, imageHeight);
  image_->setAttribute(Qt::WA_AcceptTouchEvents);
  image_->grabGesture(Qt::SwipeGesture);
  // ChartImage handles nothing but painting, so its wheel, touch and gesture events are taken in
  // eventFilter().
  image_->installEventFilter(this);
  auto bar = [this, below](const char* label, const char* labelName, const char* name, int x, int min, int max) {
    auto* l = new QLabel(QString::fromUtf8(label), this);
    l->setObjectName(QLatin1String(labelName));
    l->setGeometry(x, 688 + below, 89, 25);
    auto* b = new QScrollBar(Qt::Horizontal, this);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(x + 88, 688 + below, 89, 25);
    b->setRange(min, max);
    // Set before the connect below: marginChange() uses save_, which does not exist yet at this
    // point.
    b->setValue(80);
    connect(b, &QScrollBar::valueChanged, this, platform::guard([this] { marginChange(); }));
    return b;
  };
  topBar_ = bar("上下边距", "lb_shangxiabianju", "ssb_shangxiabianju", 0, 60, 300);
  sideBar_ = bar("左右边距", "lb_zuoyoubianju", "ssb_zuoyoubianju", 192, 50, 180);
  sideBar_->setGeometry(280, 688 + below, 89, 25);
  // Left-right margin first, then top-bottom.
  marginZoom_.add(sideBar_);
  marginZoom_.add(topBar_);
  choice_ = new QComboBox(this);
  choice_->setObjectName(QStringLiteral("cbb_shujutushichk"));
  choice_->setGeometry(0, 720 + below, 370, 32);
  choice_->addItems(ChartLayoutNames());
  // Connected after addItems(), because filling an empty combo box selects its first entry and
  // would run the handler before save_ is created.
  connect(choice_, &QComboBox::currentIndexChanged, this, platform::guard([this] { cbb_shujutushichkChange(); }));
  auto* back = new QPushButton(QStringLiteral("返回"), this);
  back->setObjectName(QStringLiteral("cbt_Jstsfanhui"));
  back->setGeometry(40, 767 + below, 100, 33);
  connect(back, &QPushButton::clicked, this, &ChartScreen::backRequested);
  save_ = new QPushButton(QStringLiteral("存图"), this);
  save_->setObjectName(QStringLiteral("cbt_daochuPic"));
  save_->setGeometry(224, 767 + below, 100, 33);
  connect(save_, &QPushButton::clicked, this, platform::guard([this] { cbt_daochuPicClick(); }));
}

int ChartScreen::choice() const { return choice_->currentIndex(); }

// The picture keeps the design size whatever the window's scale.
QSize ChartScreen::imageSize() const { return {kImageWidth, imageHeight_}; }

// The white ground and the antialiasing are set here, not in paint(), so a caller of paint() with
// its own painter has to provide both.
QImage ChartScreen::render() {
  const QSize size = imageSize();
  QImage picture(size, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::white);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  paint(p);
  return picture;
}

void ChartScreen::paint(QPainter& p) {
  // Asked for anew at each paint, so a new calculation shows at the next repaint. With no data
  // nothing is drawn and render() returns plain white.
  const ChartData* d = data_ ? data_() : nullptr;
  if (!d) return;
  const QSize size = imageSize();
  Bars bars(sideBar_, topBar_);
  PaintChartLayout(p, *d, choice_->currentIndex(), 0, size.width(), size.height(), bars);
}

// Changes the maxima and leaves the minima of 50 and 60 alone. A side margin of 180 drops to 100
// under a layout with maximum 100, and stays 100 when a later layout allows 200 again.
void ChartScreen::applyMarginRanges() {
  const int index = choice_->currentIndex();
  if (index < 0 || index >= kChartLayouts) return;
  // A value above a lowered maximum comes down to it and repaints through its handler.
  const auto [maxZ, maxS] = LayoutMarginMaxima(index);
  sideBar_->setMaximum(maxZ);
  topBar_->setMaximum(maxS);
}

// The constructor sets provisional maxima and connects the combo box too late for its first
// selection to apply the layout's own, so showing the screen does it.
void ChartScreen::showEvent(QShowEvent* event) {
  applyMarginRanges();
  QWidget::showEvent(event);
}

void ChartScreen::cbb_shujutushichkChange() {
  applyMarginRanges();
  save_->setEnabled(true);
  image_->update();
}

// The picture now differs from the one last saved, so saving is allowed again.
void ChartScreen::marginChange() {
  image_->update();
  save_->setEnabled(true);
}

void ChartScreen::swipe(int step) {
  const int i = choice_->currentIndex();
  if (i < 0) return;
  // Adding 16 keeps the left side of % from going negative: from 0, step -1 gives 15, and from 15,
  // step 1 gives 32 % 16 = 0. The repaint and the new margin ranges follow from the combo box's
  // change signal.
  choice_->setCurrentIndex((i + step + 16) % 16);
}

void ChartScreen::shiftMargins(double by) { marginZoom_.shift(by); }

void ChartScreen::zoomGesture(double distance, bool begins) {
  marginZoom_.pinch(distance, begins);
  image_->update();
}

void ChartScreen::wheel(int delta, Qt::KeyboardModifiers modifiers) {
  // An exact comparison: with Ctrl and Shift held together the wheel changes the chart, not the
  // margins.
  if (modifiers == Qt::ControlModifier) {
    shiftMargins(delta < 0 ? 5 : -5);
  } else {
    swipe(delta < 0 ? 1 : -1);
  }
  image_->update();
}

void ChartScreen::wheelEvent(QWheelEvent* event) { wheel(event->angleDelta().y(), event->modifiers()); }

bool ChartScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == image_ && event->type() == QEvent::Wheel) {
    auto* w = static_cast<QWheelEvent*>(event);
    wheel(w->angleDelta().y(), w->modifiers());
    return true;
  }
  if (watched == image_ && event->type() == QEvent::Gesture) {
    auto* ge = static_cast<QGestureEvent*>(event);
    // A swipe is reported several times while it runs; acting on the finished state alone makes
    // one swipe move one chart.
    if (auto* s = static_cast<QSwipeGesture*>(ge->gesture(Qt::SwipeGesture)); s && s->state() == Qt::GestureFinished) {
      // Either direction is enough for the next chart, so a swipe to the right and up also goes
      // forward; right or down without left or up goes back.
      const bool next = s->horizontalDirection() == QSwipeGesture::Left || s->verticalDirection() == QSwipeGesture::Up;
      swipe(next ? 1 : -1);
      ge->accept(s);
    }
    image_->update();
    return true;
  }
  // The pinch: the fingers' distance from the touch points themselves.
  if (watched == image_ && marginZoom_.touch(event)) {
    image_->update();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// The button goes grey once a file is written and comes back with a change of chart or margin. An
// empty path, as when nothing was written, leaves it enabled, and so does an exception, which
// skips the last line.
void ChartScreen::cbt_daochuPicClick() {
  const QString written = SaveChartPicture(render(), prefix_, choice_->currentIndex());
  if (!written.isEmpty()) save_->setEnabled(false);
}

}  // namespace korvane::friction
