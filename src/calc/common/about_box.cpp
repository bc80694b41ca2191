/*
 * Fills and drives an About window whose controls belong to a derived class. Bind stores the
 * control pointers and texts, then styles the labels, connects the signals and writes the
 * captions. From then on the link labels report through the event filter, which turns mouse
 * movement into hover feedback and a left release into the matching click method. Most click
 * methods hand a target to the system shell.
 */
#include "calc/common/about_box.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QWindow>

#include "calc/common/stored_texts.h"
#include "platform/failures.h"
#include "platform/guard.h"
#include "platform/reading_tab_order.h"
#include "platform/restyle.h"
#include "platform/shell.h"
#include "platform/text_colour.h"
#include "platform/window_frame.h"

using platform::guard;
using stored::Plain;

namespace {
const QColor kText(0x00, 0x00, 0x00);
// The title and the links share one blue.
const QColor kLink(0x00, 0x00, 0xFF);
const QColor kOver(0xFF, 0x00, 0x00);
}  // namespace

AboutBox::AboutBox(QWidget* parent) : QWidget(parent) { InitResources(); }

// Needs controls that already exist. Apart from ImageQQ and lb_yingshi, which may be null, the
// pointers are used unchecked here or in FormCreate, so a derived window has to supply them all.
void AboutBox::Bind(const Controls& controls, const Identity& identity) {
  c_ = controls;
  identity_ = identity;
  ApplyFixedFrame(this, QSize(260, 330));
  platform::KeepReadingTabOrder(this);
  ApplyStyleSheet(this, QStringLiteral(":/styles/about.qss"));
  SetTextColour(this, kText);

  for (QLabel* link : {c_.lb_danwei, c_.lb_wangzhi, c_.lb_lianxiUr, c_.ImageQQ, c_.lb_yingshi}) {
    if (!link) continue;
    // Without tracking, a label gets move events only while a button is held down, and hovering
    // would go unnoticed.
    link->setMouseTracking(true);
    link->installEventFilter(this);
  }
  if (c_.lb_yingshi) c_.lb_yingshi->setCursor(Qt::PointingHandCursor);
  for (QLabel* link : {c_.lb_danwei, c_.lb_wangzhi, c_.lb_lianxiUr}) link->setCursor(Qt::PointingHandCursor);
  for (QLabel* link : {c_.lb_danwei, c_.lb_wangzhi, c_.lb_lianxiUr, c_.lb_yingshi}) {
    if (link) SetTextColour(link, RestingColour(link));
  }
  SetTextColour(c_.lb_mokuaiming, kLink);
  connect(c_.cbt_update, &QPushButton::clicked, this, guard([this] { cbt_updateClick(); }));

  // A popup: it goes away as soon as another of the program's windows is
  // activated.
  connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) {
    // A null window means the focus left the program altogether; the box then stays open. It also
    // ignores its own activation and changes that arrive while it is hidden.
    if (isVisible() && now && now != windowHandle()) close();
  });

  // Comes last because it reads both c_ and identity_, set at the top.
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

// The update target is stored plain and only converted from UTF-16, unlike the link targets below,
// which go through Plain first.
void AboutBox::cbt_updateClick() { platform::OpenTarget(QString::fromUtf16(identity_.updateTarget)); }
void AboutBox::lb_wangzhiClick() { platform::OpenTarget(Plain(stored::kWebAddress)); }
void AboutBox::lb_lianxiUrClick() { platform::OpenTarget(Plain(stored::kMailTarget)); }
void AboutBox::lb_danweiClick() { platform::OpenTarget(Plain(stored::kOrganisationLink)); }
// Reached only through ClickedOnLabel, which the event filter runs inside Guarded, so the
// exception is not thrown straight into Qt's event dispatch.
void AboutBox::ImageQQClick() { throw korvane::SilentAbort(); }
void AboutBox::lb_yingshiClick() {}

// lb_danwei rests in black like ordinary text and turns into a visible link only under the mouse;
// the other links rest in blue.
QColor AboutBox::RestingColour(QLabel* label) const { return label == c_.lb_danwei ? kText : kLink; }

void AboutBox::HoverLink(QLabel* label, bool over) {
  SetStyleState(label, "hover", over);
  SetTextColour(label, over ? kOver : RestingColour(label));
}

// While hovered, the label shows its link in place of the organisation's name; the leave handler
// puts the name back.
void AboutBox::lb_danweiMouseMove() {
  c_.lb_danwei->setText(Plain(stored::kOrganisationLink));
  HoverLink(c_.lb_danwei, true);
}

void AboutBox::lb_danweiMouseLeave() {
  c_.lb_danwei->setText(Plain(stored::kOrganisation));
  HoverLink(c_.lb_danwei, false);
}

// The caller passes a non-null label, so an lb_yingshi left null in c_ can never match here.
void AboutBox::ClickedOnLabel(QObject* label) {
  if (label == c_.lb_wangzhi) lb_wangzhiClick();
  else if (label == c_.lb_lianxiUr) lb_lianxiUrClick();
  else if (label == c_.lb_danwei) lb_danweiClick();
  else if (label == c_.ImageQQ) ImageQQClick();
  else if (label == c_.lb_yingshi) lb_yingshiClick();
}

// Watches without consuming: whatever happens here, the event still goes on to the base class and
// then to the label.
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
          // ImageQQ is left out because it gets no hover state or colour.
          HoverLink(label, over);
        }
      });
      break;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // A press that is dragged off the label before the release does not count as a click.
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
  // Below the last stop the gradient keeps its final colour: at a height of 330 the blend ends
  // about 171 pixels down and the rest is even.
  fill.setColorAt(0.5186, QColor(0xFE, 0xE9, 0xE9));
  p.fillRect(rect(), fill);
}

