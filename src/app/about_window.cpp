/*
 * Fills the main window's About form by handing its widgets and three stored texts to the shared
 * AboutBox; setupUi must run before Bind, since it creates those widgets.
 */
#include "app/about_window.h"

#include <QLabel>
#include <QPushButton>

#include "calc/common/stored_texts.h"
#include "ui_about_main.h"

TKRV_FRM_CopyRight::TKRV_FRM_CopyRight(QWidget* parent)
    : AboutBox(parent), ui(std::make_unique<Ui::TKRV_FRM_CopyRight>()) {
  ui->setupUi(this);
  Bind({ui->lb_mokuaiming, ui->lb_melxl, ui->lB_copyright, ui->lb_sheji, ui->lb_zhuceshi1, ui->lb_zhuceshi2,
        ui->lb_danwei, ui->lb_wangzhilb, ui->lb_wangzhi, ui->lb_lianxi, ui->lb_lianxiUr, ui->cbt_update,
        ui->ImageQQ, ui->lb_yingshi},
       {stored::kProgramTitle, stored::kCopyright, stored::kUpdateTarget});
}

// Defined here because unique_ptr needs the complete form class to delete it.
TKRV_FRM_CopyRight::~TKRV_FRM_CopyRight() = default;

void TKRV_FRM_CopyRight::HidePrivacyLabel() { ui->lb_yingshi->hide(); }
