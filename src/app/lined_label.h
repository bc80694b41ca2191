#pragma once

#include <QLabel>

// A plain-text label of several lines drawn at a fixed line pitch, so that
// help texts keep the spacing they were laid out for whatever the font's own
// line gap. Leading blanks of a line are kept.
class LinedLabel : public QLabel {
  Q_OBJECT
 public:
  explicit LinedLabel(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
