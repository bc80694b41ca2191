/*
 * Shows a fixed-size window that opens the standard or the extended calculator, with a warning
 * shown before either. The constructor fills in the texts and connects the buttons; a click method
 * shows its warning and hands over a callback, and the callback opens the calculator through
 * FormInstance.
 */
#include "calc/chongqing2024/selector_window.h"

#include <QPainter>

#include "calc/chongqing2024/socketed_pile_window.h"
#include "calc/chongqing2024/texts.h"
#include "calc/common/units.h"
#include "platform/dialogs.h"
#include "platform/form_instance.h"
#include "platform/gradient.h"
#include "platform/guard.h"
#include "platform/reading_tab_order.h"
#include "platform/scaled_layer.h"
#include "ui_chongqing2024_selector_window.h"

using namespace korvane;
using namespace korvane::cq2024;

TKRV_FRM_CQZB0::TKRV_FRM_CQZB0(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::Chongqing2024SelectorWindow>()) {
  ui_->setupUi(this);
  setWindowTitle(kCaption);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(230, 380);
  platform::KeepReadingTabOrder(this);
  setStyleSheet(QStringLiteral("QPushButton { border: 1px solid #7a8da6; border-radius: 30px;"
                               " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #dde6f0); }"
                               "QPushButton:pressed { background: #c8d6e6; }"));
  // Both calculator buttons carry two lines of text: this shared first line, then the one that
  // tells them apart.
  const QString first = DecodeScrambledText(kStoredCapacityLine) + QStringLiteral("\r\n");
  ui_->lb_guifanming->setText(DecodeScrambledText(kStoredSelectorTitle));
  ui_->cbt_shuxiangchengzaili_biaozhun->setText(first + DecodeScrambledText(kStoredStandardLine));
  ui_->cbt_shuxiangchengzaili_tuozhan->setText(first + DecodeScrambledText(kStoredExtendedLine));
  connect(ui_->cbt_shuxiangchengzaili_biaozhun, &QPushButton::clicked, this,
          platform::guard([this] { cbt_shuxiangchengzaili_biaozhunClick(); }));
  connect(ui_->cbt_shuxiangchengzaili_tuozhan, &QPushButton::clicked, this,
          platform::guard([this] { cbt_shuxiangchengzaili_tuozhanClick(); }));
  connect(ui_->cbt_tuichu, &QPushButton::clicked, this, &QWidget::close);
  // The size repeats the 230 by 380 of setFixedSize; change both together.
  platform::ScaledLayer::Attach(this, QSize(230, 380));
}

// Defined here because the header only forward-declares the Ui class, which unique_ptr must see
// complete to delete it.
TKRV_FRM_CQZB0::~TKRV_FRM_CQZB0() = default;

void TKRV_FRM_CQZB0::cbt_shuxiangchengzaili_biaozhunClick() {
  // The calculator is opened from the warning's callback, not after the call. The answer itself is
  // ignored, so it does not choose between opening and staying.
  platform::ShowWarning(kWarningStandard, [](platform::Answer) { platform::FormInstance<TKRV_FRM_CQZB1>::Open(); });
}

void TKRV_FRM_CQZB0::cbt_shuxiangchengzaili_tuozhanClick() {
  platform::ShowWarning(kWarningExtended, [](platform::Answer) { platform::FormInstance<TKRV_FRM_CQZB2>::Open(); });
}

void TKRV_FRM_CQZB0::paintEvent(QPaintEvent*) { platform::PaintVerticalGradient(this, QColor(0xFF1E90FFu)); }
