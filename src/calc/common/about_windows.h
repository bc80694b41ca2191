#pragma once

// The About windows of the calculators and of the negative skin friction
// windows. Each is one window for the whole program, created by the first
// "©" click and shown again by every later one; closing it only hides it.

#include <QWidget>
#include <memory>

#include "calc/common/about_box.h"

namespace Ui {
class TKRV_CZL_FRM_CopyRight;
class TKRV_FMZL_FRM_CopyRight;
}  // namespace Ui

void ShowCalculatorAbout();
void ShowFrictionAbout();

// Shown by the "©" button of every bearing-capacity calculator.
class TKRV_CZL_FRM_CopyRight : public AboutBox {
  Q_OBJECT
 public:
  explicit TKRV_CZL_FRM_CopyRight(QWidget* parent = nullptr);
  ~TKRV_CZL_FRM_CopyRight() override;

 private:
  std::unique_ptr<Ui::TKRV_CZL_FRM_CopyRight> ui;
};

// Shown by the "©" buttons of the negative skin friction windows.
class TKRV_FMZL_FRM_CopyRight : public AboutBox {
  Q_OBJECT
 public:
  explicit TKRV_FMZL_FRM_CopyRight(QWidget* parent = nullptr);
  ~TKRV_FMZL_FRM_CopyRight() override;

 private:
  std::unique_ptr<Ui::TKRV_FMZL_FRM_CopyRight> ui;
};

// The shared windows behind ShowCalculatorAbout/ShowFrictionAbout, or nullptr
// before the first "©" click.
TKRV_CZL_FRM_CopyRight* CalculatorAboutWindow();
TKRV_FMZL_FRM_CopyRight* FrictionAboutWindow();

