#pragma once

#include <QWidget>

// The formula selector of the building pile code.
class TKRV_FRM_GBZJ0 : public QWidget {
  Q_OBJECT
 public:
  explicit TKRV_FRM_GBZJ0(QWidget* parent = nullptr);
};
