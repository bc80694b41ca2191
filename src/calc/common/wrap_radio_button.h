#pragma once

#include <QRadioButton>

// A radio button whose caption wraps to the room beside its indicator, for a
// caption longer than its row: its height for a width tells the lines needed.
class WrapRadioButton : public QRadioButton {
  Q_OBJECT
 public:
  explicit WrapRadioButton(QWidget* parent = nullptr);
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The option to draw at `width`, its caption broken into lines.
  QStyleOptionButton wrappedOption(int width) const;
};
