/*
 * Shows a small window of fixed size whose buttons open the friction calculators and their About
 * window. The constructor decodes the stored captions, puts them on the buttons and connects each
 * click to its handler through platform::guard, except for closing, which goes straight to
 * QWidget::close. The handlers hold no state: each one asks FormInstance for the calculator window
 * of its type, and two of them ask for the same type.
 */
#include "friction/selector_window.h"

#include "calc/common/about_windows.h"
#include "calc/common/units.h"
#include "friction/group_window.h"
#include "friction/single_pile_window.h"
#include "friction/stratum_window.h"
#include "platform/form_instance.h"
#include "platform/gradient.h"
#include "platform/guard.h"
#include "platform/reading_tab_order.h"
#include "platform/scaled_layer.h"
#include "ui_friction_selector_window.h"

using namespace korvane;

namespace {

const QString kStoredTitle = QStringLiteral("15950927090732DBA497E071");
const QString kStoredSingleLine = QStringLiteral("183A1A1FEC710148BB6831E9");
const QString kStoredGroupLine = QStringLiteral("34CB1A1FEC710148BB6831E9");
const QString kStoredGivenLine = QStringLiteral("05D52F9302693EBB637E035511D4");
const QString kStoredStratumLine = QStringLiteral("CA8520DE19003EBB637E035511D4");
const QString kStoredCodeLine = QStringLiteral("C2ABF17504D709F4");
const QString kStoredExperienceLine = QStringLiteral("35A0E8FA04D709F4");

// Each half is decoded on its own and the line break added afterwards, since the halves are
// shared: two buttons use the same first line with different second lines.
QString twoLines(const QString& first, const QString& second) {
  return DecodeScrambledText(first) + QStringLiteral("\r\n") + DecodeScrambledText(second);
}

}  // namespace

TKRV_FRM_FMZL0::TKRV_FRM_FMZL0(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::FrictionSelectorWindow>()) {
  ui_->setupUi(this);
  setWindowTitle(kCaption);
  // CustomizeWindowHint drops the default title bar buttons and WindowTitleHint brings back the
  // caption alone, so the form's own cbt_guanbi button does the closing.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(230, 400);
  platform::KeepReadingTabOrder(this);
  setStyleSheet(QStringLiteral("QPushButton { border: 1px solid #7a8da6; border-radius: 30px;"
                               " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #dde6f0); }"
                               "QPushButton:pressed { background: #c8d6e6; }"));
  ui_->lb_guifan->setText(DecodeScrambledText(kStoredTitle));
  ui_->cbt_Gongshi1_DZRG->setText(twoLines(kStoredSingleLine, kStoredGivenLine));
  ui_->cbt_Gongshi2_DZZD->setText(twoLines(kStoredSingleLine, kStoredStratumLine));
  ui_->cbt_Gongshi3_QZGF->setText(twoLines(kStoredGroupLine, kStoredCodeLine));
  ui_->cbt_Gongshi4_QZYJ->setText(twoLines(kStoredGroupLine, kStoredExperienceLine));
  // Takes a member function pointer, so that every handler connected through it gets the same
  // guard wrapper.
  auto on = [this](QPushButton* b, void (TKRV_FRM_FMZL0::*handler)()) {
    connect(b, &QPushButton::clicked, this, platform::guard([this, handler] { (this->*handler)(); }));
  };
  on(ui_->cbt_Gongshi1_DZRG, &TKRV_FRM_FMZL0::cbt_Gongshi1_DZRGClick);
  on(ui_->cbt_Gongshi2_DZZD, &TKRV_FRM_FMZL0::cbt_Gongshi2_DZZDClick);
  on(ui_->cbt_Gongshi3_QZGF, &TKRV_FRM_FMZL0::cbt_Gongshi3_QZGFClick);
  on(ui_->cbt_Gongshi4_QZYJ, &TKRV_FRM_FMZL0::cbt_Gongshi4_QZYJClick);
  on(ui_->cbt_CopyRight_FMZL, &TKRV_FRM_FMZL0::cbt_CopyRight_FMZLClick);
  connect(ui_->cbt_guanbi, &QPushButton::clicked, this, &QWidget::close);
  // The design size given here must equal the fixed size set above, 230 by 400.
  platform::ScaledLayer::Attach(this, QSize(230, 400));
}

// Defined here and not in the header, because unique_ptr needs the complete Ui type to delete it
// and the header only declares that type.
TKRV_FRM_FMZL0::~TKRV_FRM_FMZL0() = default;

void TKRV_FRM_FMZL0::cbt_Gongshi1_DZRGClick() { platform::FormInstance<TKRV_FRM_FMZL1>::Open(); }
void TKRV_FRM_FMZL0::cbt_Gongshi2_DZZDClick() { platform::FormInstance<TKRV_FRM_FMZL2>::Open(); }
void TKRV_FRM_FMZL0::cbt_Gongshi3_QZGFClick() { platform::FormInstance<TKRV_FRM_FMZL3>::Open(); }
// The hidden button opens the same group window: one at most.
void TKRV_FRM_FMZL0::cbt_Gongshi4_QZYJClick() { platform::FormInstance<TKRV_FRM_FMZL3>::Open(); }
void TKRV_FRM_FMZL0::cbt_CopyRight_FMZLClick() { ShowFrictionAbout(); }

void TKRV_FRM_FMZL0::paintEvent(QPaintEvent*) { platform::PaintVerticalGradient(this, QColor(0xFF115DD9u)); }
