/*
 * Builds the two About windows on AboutBox and keeps one shared instance of each. A show function
 * creates its window on first use through ShowShared and afterwards brings the same one back to
 * the front.
 */
#include "calc/common/about_windows.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "calc/common/stored_texts.h"
#include "ui_about_calculator.h"
#include "ui_about_friction.h"

TKRV_CZL_FRM_CopyRight::TKRV_CZL_FRM_CopyRight(QWidget* parent)
    : AboutBox(parent), ui(std::make_unique<Ui::TKRV_CZL_FRM_CopyRight>()) {
  ui->setupUi(this);
  // The values fill Controls and Identity by position. Nearly all are QLabel pointers, so a
  // swapped pair would compile and put texts on the wrong labels. The closing null stands for
  // lb_yingshi, which this window lacks.
  Bind({ui->lb_mokuaiming, ui->lb_melxl, ui->lB_copyright, ui->lb_sheji, ui->lb_zhuceshi1, ui->lb_zhuceshi2,
        ui->lb_danwei, ui->lb_wangzhilb, ui->lb_wangzhi, ui->lb_lianxi, ui->lb_lianxiUr, ui->cbt_update,
        ui->ImageQQ, nullptr},
       {stored::kCalculatorTitle, stored::kCopyright, stored::kUpdateTarget});
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
TKRV_CZL_FRM_CopyRight::~TKRV_CZL_FRM_CopyRight() = default;

TKRV_FMZL_FRM_CopyRight::TKRV_FMZL_FRM_CopyRight(QWidget* parent)
    : AboutBox(parent), ui(std::make_unique<Ui::TKRV_FMZL_FRM_CopyRight>()) {
  ui->setupUi(this);
  Bind({ui->lb_mokuaiming, ui->lb_melxl, ui->lB_copyright, ui->lb_sheji, ui->lb_zhuceshi1, ui->lb_zhuceshi2,
        ui->lb_danwei, ui->lb_wangzhilb, ui->lb_wangzhi, ui->lb_lianxi, ui->lb_lianxiUr, ui->cbt_update,
        ui->ImageQQ, nullptr},
       {stored::kFrictionTitle, stored::kFrictionCopyright, stored::kFrictionUpdateTarget});
}

TKRV_FMZL_FRM_CopyRight::~TKRV_FMZL_FRM_CopyRight() = default;

// ---------------------------------------------------------------------------

namespace {
// QPointer turns null by itself if the window is destroyed, so the next show builds a new one
// instead of using a dangling pointer.
QPointer<TKRV_CZL_FRM_CopyRight>& CalculatorAboutRef() {
  static QPointer<TKRV_CZL_FRM_CopyRight> window;
  return window;
}
QPointer<TKRV_FMZL_FRM_CopyRight>& FrictionAboutRef() {
  static QPointer<TKRV_FMZL_FRM_CopyRight> window;
  return window;
}
template <class W>
void ShowShared(QPointer<W>& window) {
  if (!window) window = new W(nullptr);
  window->show();
  // show alone would leave a window that is already open behind the others.
  window->raise();
  window->activateWindow();
}
}  // namespace

TKRV_CZL_FRM_CopyRight* CalculatorAboutWindow() { return CalculatorAboutRef().data(); }
TKRV_FMZL_FRM_CopyRight* FrictionAboutWindow() { return FrictionAboutRef().data(); }

void ShowCalculatorAbout() { ShowShared(CalculatorAboutRef()); }
void ShowFrictionAbout() { ShowShared(FrictionAboutRef()); }
