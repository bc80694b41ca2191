#pragma once

#include <QLabel>

// A plain-text label of several lines drawn at a fixed line pitch, so that
// help texts keep the spacing they were laid out for whatever the font's own
// line gap. The texts were written for a face whose ideograph is two blanks
// wide: a line that starts with blanks continues the line above it and is
// drawn under the text that follows as many columns of that line.
class LinedLabel : public QLabel {
  Q_OBJECT
 public:
  explicit LinedLabel(QWidget* parent = nullptr);

  // Where line `index` is drawn: its band, from where its text starts.
  QRectF lineRect(int index) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  qreal indent(const QStringList& lines, int index) const;
};
