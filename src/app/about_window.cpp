#include "app/about_window.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

#include "app/about_windows.h"
#include "app/restyle.h"
#include "app/stored_texts.h"
#include "app/window_frame.h"
#include "calc/common/failures.h"
#include "platform/guard.h"
#include "platform/shell.h"
#include "ui_about_calculator.h"
#include "ui_about_friction.h"
#include "ui_about_main.h"

using platform::guard;
using stored::Plain;

AboutBox::AboutBox(QWidget* parent) : QWidget(parent) { InitResources(); }

void AboutBox::Bind(const Controls& controls, const Identity& identity) {
  c_ = controls;
  identity_ = identity;
  ApplyFixedFrame(this, QSize(260, 330));
  ApplyStyleSheet(this, QStringLiteral(":/styles/about.qss"));

  for (QLabel* link : {c_.lb_danwei, c_.lb_wangzhi, c_.lb_lianxiUr, c_.ImageQQ, c_.lb_yingshi}) {
    if (!link) continue;
    link->setMouseTracking(true);
    link->installEventFilter(this);
  }
  if (c_.lb_yingshi) c_.lb_yingshi->setCursor(Qt::PointingHandCursor);
  for (QLabel* link : {c_.lb_danwei, c_.lb_wangzhi, c_.lb_lianxiUr}) link->setCursor(Qt::PointingHandCursor);
  connect(c_.cbt_update, &QPushButton::clicked, this, guard([this] { cbt_updateClick(); }));

  // A popup: it goes away as soon as another of the program's windows is
  // activated.
  connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) {
    if (isVisible() && now && now != windowHandle()) close();
  });

  FormCreate();
}

void AboutBox::FormCreate() {
  c_.lb_mokuaiming->setText(Plain(identity_.title));
  c_.lb_melxl->setText(Plain(stored::kSeries));
  c_.lB_copyright->setText(Plain(identity_.copyright));
  c_.lb_sheji->setText(Plain(stored::kDesigner));
  c_.lb_zhuceshi1->setText(Plain(stored::kDesignerTitle1));
  c_.lb_zhuceshi2->setText(Plain(stored::kDesignerTitle2));
  c_.lb_danwei->setText(Plain(stored::kOrganisation));
  c_.lb_wangzhilb->setText(Plain(stored::kWebCaption));
  c_.lb_wangzhi->setText(Plain(stored::kWebAddress));
  c_.lb_lianxi->setText(Plain(stored::kMailCaption));
  c_.lb_lianxiUr->setText(Plain(stored::kMailAddress));
  c_.cbt_update->setText(Plain(stored::kUpdateCaption));
}

void AboutBox::cbt_updateClick() { platform::OpenTarget(QString::fromUtf16(identity_.updateTarget)); }
void AboutBox::lb_wangzhiClick() { platform::OpenTarget(Plain(stored::kWebAddress)); }
void AboutBox::lb_lianxiUrClick() { platform::OpenTarget(Plain(stored::kMailTarget)); }
void AboutBox::lb_danweiClick() { platform::OpenTarget(Plain(stored::kOrganisationLink)); }
void AboutBox::ImageQQClick() { throw korvane::SilentAbort(); }
void AboutBox::lb_yingshiClick() {}

void AboutBox::HoverLink(QLabel* label, bool over) { SetStyleState(label, "hover", over); }

void AboutBox::lb_danweiMouseMove() {
  c_.lb_danwei->setText(Plain(stored::kOrganisationLink));
  SetStyleState(c_.lb_danwei, "hover", true);
}

void AboutBox::lb_danweiMouseLeave() {
  c_.lb_danwei->setText(Plain(stored::kOrganisation));
  SetStyleState(c_.lb_danwei, "hover", false);
}

void AboutBox::ClickedOnLabel(QObject* label) {
  if (label == c_.lb_wangzhi) lb_wangzhiClick();
  else if (label == c_.lb_lianxiUr) lb_lianxiUrClick();
  else if (label == c_.lb_danwei) lb_danweiClick();
  else if (label == c_.ImageQQ) ImageQQClick();
  else if (label == c_.lb_yingshi) lb_yingshiClick();
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
  auto* label = qobject_cast<QLabel*>(watched);
  if (!label) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::Leave: {
      const bool over = event->type() == QEvent::MouseMove;
      platform::Guarded([&] {
        if (label == c_.lb_danwei) {
          over ? lb_danweiMouseMove() : lb_danweiMouseLeave();
        } else if (label != c_.ImageQQ) {
          HoverLink(label, over);
        }
      });
      break;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
        platform::Guarded([&] { ClickedOnLabel(label); });
      }
      break;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void AboutBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QLinearGradient fill(0, 0, 0, height());
  fill.setColorAt(0, QColor(0xF4, 0x8D, 0x72));
  fill.setColorAt(0.5186, QColor(0xFE, 0xE9, 0xE9));
  p.fillRect(rect(), fill);
}

// ---------------------------------------------------------------------------

TKRV_FRM_CopyRight::TKRV_FRM_CopyRight(QWidget* parent)
    : AboutBox(parent), ui(std::make_unique<Ui::TKRV_FRM_CopyRight>()) {
  ui->setupUi(this);
  Bind({ui->lb_mokuaiming, ui->lb_melxl, ui->lB_copyright, ui->lb_sheji, ui->lb_zhuceshi1, ui->lb_zhuceshi2,
        ui->lb_danwei, ui->lb_wangzhilb, ui->lb_wangzhi, ui->lb_lianxi, ui->lb_lianxiUr, ui->cbt_update,
        ui->ImageQQ, ui->lb_yingshi},
       {stored::kProgramTitle, stored::kCopyright, stored::kUpdateTarget});
}

TKRV_FRM_CopyRight::~TKRV_FRM_CopyRight() = default;

void TKRV_FRM_CopyRight::HidePrivacyLabel() { ui->lb_yingshi->hide(); }

TKRV_CZL_FRM_CopyRight::TKRV_CZL_FRM_CopyRight(QWidget* parent)
    : AboutBox(parent), ui(std::make_unique<Ui::TKRV_CZL_FRM_CopyRight>()) {
  ui->setupUi(this);
  Bind({ui->lb_mokuaiming, ui->lb_melxl, ui->lB_copyright, ui->lb_sheji, ui->lb_zhuceshi1, ui->lb_zhuceshi2,
        ui->lb_danwei, ui->lb_wangzhilb, ui->lb_wangzhi, ui->lb_lianxi, ui->lb_lianxiUr, ui->cbt_update,
        ui->ImageQQ, nullptr},
       {stored::kCalculatorTitle, stored::kCopyright, stored::kUpdateTarget});
}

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
  window->raise();
  window->activateWindow();
}
}  // namespace

TKRV_CZL_FRM_CopyRight* CalculatorAboutWindow() { return CalculatorAboutRef().data(); }
TKRV_FMZL_FRM_CopyRight* FrictionAboutWindow() { return FrictionAboutRef().data(); }

void ShowCalculatorAbout() { ShowShared(CalculatorAboutRef()); }
void ShowFrictionAbout() { ShowShared(FrictionAboutRef()); }
