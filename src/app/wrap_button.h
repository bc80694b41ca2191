#pragma once

#include <QPushButton>

// A push button whose caption wraps to its width, ideographs one by one, so
// that a narrow button shows its caption as a vertical column. Explicit line
// breaks in the caption are kept.
class WrapButton : public QPushButton {
  Q_OBJECT
 public:
  explicit WrapButton(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
