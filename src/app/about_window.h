#pragma once

#include <QWidget>
#include <memory>

#include "calc/common/about_box.h"
#include "calc/common/about_windows.h"

namespace Ui {
class TKRV_FRM_CopyRight;
}  // namespace Ui

// The main window's About window: one at a time, released when closed.
class TKRV_FRM_CopyRight : public AboutBox {
  Q_OBJECT
 public:
  // Its title bar's caption, which also names it where memory cannot hold it.
  static inline const QString kCaption = QStringLiteral("关于");
  explicit TKRV_FRM_CopyRight(QWidget* parent = nullptr);
  ~TKRV_FRM_CopyRight() override;
  void HidePrivacyLabel();

 private:
  std::unique_ptr<Ui::TKRV_FRM_CopyRight> ui;
};
