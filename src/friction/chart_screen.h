#pragma once

// The chart screen of the friction windows: one of sixteen layouts of the six
// charts, painted into `Img_Fmzljg` from the last calculation's chart data,
// with margin bars, swipes, the wheel, pinch and the picture save.

#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>

#include "calc/common/slider_zoom.h"
#include "friction/chart_data.h"

class QComboBox;
class QLabel;
class QPainter;
class QPushButton;
class QScrollBar;

namespace korvane::friction {

class ChartImage;

class ChartScreen : public QWidget {
  Q_OBJECT
 public:
  // `data` gives the chart data of the last calculation (none: a blank picture);
  // pictures are saved as `picturePrefix` + NN + ".bmp" in the documents folder.
  // The image is 370 × `imageHeight` (630 single pile, 694 group); the controls
  // below it move down with it.
  ChartScreen(std::function<const ChartData*()> data, QString picturePrefix, QWidget* parent = nullptr);
  ChartScreen(std::function<const ChartData*()> data, QString picturePrefix, int imageHeight,
              QWidget* parent = nullptr);

  // The picture as painted now, at the design size of the image; `paint`
  // paints it with `p`, on a device of that size.
  QImage render();
  void paint(QPainter& p);
  QSize imageSize() const;  // 370 × the design height
  int choice() const;
  QComboBox* choiceBox() const { return choice_; }
  QScrollBar* sideMargin() const { return sideBar_; }
  QScrollBar* topMargin() const { return topBar_; }

  // Handlers, public for the tests.
  void cbb_shujutushichkChange();
  void marginChange();
  void swipe(int step);  // +1 next choice, -1 previous
  void zoomGesture(double distance, bool begins);
  void wheel(int delta, Qt::KeyboardModifiers modifiers);
  void cbt_daochuPicClick();

 signals:
  void backRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void shiftMargins(double by);
  void applyMarginRanges();

  std::function<const ChartData*()> data_;
  QString prefix_;
  int imageHeight_;
  ChartImage* image_;
  QComboBox* choice_;
  QScrollBar* sideBar_;
  QScrollBar* topBar_;
  QPushButton* save_;
  SliderZoom marginZoom_{-10};  // spreading the fingers narrows the margins
};

}  // namespace korvane::friction
