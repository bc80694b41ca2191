#pragma once

#include <QWidget>

// The program's main window.
class TKRV_FRM : public QWidget {
  Q_OBJECT
 public:
  explicit TKRV_FRM(QWidget* parent = nullptr);
};
