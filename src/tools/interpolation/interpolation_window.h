#pragma once

#include <QWidget>

// The linear interpolation window.
class TChaZhi_FRM : public QWidget {
  Q_OBJECT
 public:
  explicit TChaZhi_FRM(QWidget* parent = nullptr);
};
