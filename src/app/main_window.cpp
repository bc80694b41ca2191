#include "app/main_window.h"

#include <QCloseEvent>
#include <QGestureEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSwipeGesture>
#include <QWheelEvent>

#include "app/about_window.h"
#include "calc/building/gb50007_window.h"
#include "calc/building/jgj94_94_window.h"
#include "calc/building/jgjt72_window.h"
#include "calc/chongqing2014/selector_window.h"
#include "calc/chongqing2024/selector_window.h"
#include "calc/common/stored_texts.h"
#include "calc/guizhou/selector_window.h"
#include "calc/jgj94_2008/selector_window.h"
#include "calc/local_foundation/chongqing2016_window.h"
#include "calc/local_foundation/guangdong_window.h"
#include "calc/local_foundation/guizhou_window.h"
#include "calc/transport/highway_window.h"
#include "calc/transport/port_window.h"
#include "calc/transport/railway_window.h"
#include "friction/selector_window.h"
#include "platform/dialogs.h"
#include "platform/failures.h"
#include "platform/form_instance.h"
#include "platform/guard.h"
#include "platform/reading_tab_order.h"
#include "platform/window_frame.h"
#include "tools/interpolation/interpolation_window.h"
#include "ui_main_window.h"

using platform::FormInstance;
using platform::guard;

namespace {

// The break stands only between lines, so a caption of one line gets none; blanks in front of a
// line are kept as part of the caption.
QString Caption(std::initializer_list<const char16_t*> lines) {
  QStringList out;
  for (const char16_t* line : lines) out << QString::fromUtf16(line);
  return out.join(QLatin1Char('\n'));
}

}  // namespace

TKRV_FRM::TKRV_FRM(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TKRV_FRM>()) {
  InitResources();
  ui->setupUi(this);
  ApplyFixedFrame(this, QSize(400, 740));
  platform::KeepReadingTabOrder(this);
  ApplyStyleSheet(this, QStringLiteral(":/styles/main_window.qss"));
  // Puts the button on top of its sibling widgets, so that none of them covers it or takes its
  // clicks.
  ui->bt_Close->raise();

  // The order must match the Page enum: a tab's position is the index that Tab_PagesChange and the
  // step methods compare with Home and About.
  const struct {
    const char* name;
    const char16_t* text;
  } tabs[] = {{"TabItem1_Begin", u"首页"}, {"TabItem2_HY", u"行业标准"},   {"TabItem3_DB", u"地方标准"},
              {"TabItem4_FZ", u"废止标准"}, {"TabItem5_GJ", u"实用工具"},  {"TabItem6_Context", u"使用说明"},
              {"TabItem7_About", u"版权"}};
  for (const auto& t : tabs) ui->Tab_Pages->addTab(QString::fromLatin1(t.name), QString::fromUtf16(t.text));
  // Done before the connection below, so this change cannot reach Tab_PagesChange. Standing on 3
  // also makes the later move to Home, index 0, a real change of index.
  ui->Tab_Pages->setCurrentIndex(3);  // as defined; creation moves to the home page

  connect(ui->Tab_Pages, &DotTabBar::currentChanged, this, guard([this] { Tab_PagesChange(); }));
  connect(ui->bt_HY_GBZJ, &QPushButton::clicked, this, guard([this] { bt_HY_GBZJClick(); }));
  connect(ui->bt_HY_GBJC, &QPushButton::clicked, this, guard([this] { bt_HY_GBJCClick(); }));
  connect(ui->bt_HY_GBKC, &QPushButton::clicked, this, guard([this] { bt_HY_GBKCClick(); }));
  connect(ui->bt_HY_GQJC, &QPushButton::clicked, this, guard([this] { bt_HY_GQJCClick(); }));
  connect(ui->bt_HY_TQJC, &QPushButton::clicked, this, guard([this] { bt_HY_TQJCClick(); }));
  connect(ui->bt_HY_GKZJ, &QPushButton::clicked, this, guard([this] { bt_HY_GKZJClick(); }));
  connect(ui->bt_DB_CQZB, &QPushButton::clicked, this, guard([this] { bt_DB_CQZBClick(); }));
  connect(ui->bt_DB_CQJB, &QPushButton::clicked, this, guard([this] { bt_DB_CQJBClick(); }));
  connect(ui->bt_DB_GZZJ, &QPushButton::clicked, this, guard([this] { bt_DB_GZZJClick(); }));
  connect(ui->bt_DB_GZJC, &QPushButton::clicked, this, guard([this] { bt_DB_GZJCClick(); }));
  connect(ui->bt_DB_GDJC, &QPushButton::clicked, this, guard([this] { bt_DB_GDJCClick(); }));
  connect(ui->bt_HY_JGJ94_94, &QPushButton::clicked, this, guard([this] { bt_HY_JGJ94_94Click(); }));
  connect(ui->bt_DB_CQZJ2014, &QPushButton::clicked, this, guard([this] { bt_DB_CQZJ2014Click(); }));
  connect(ui->bt_DB_CQJC2016, &QPushButton::clicked, this, guard([this] { bt_DB_CQJC2016Click(); }));
  connect(ui->bt_GJ_FMZL, &QPushButton::clicked, this, guard([this] { bt_GJ_FMZLClick(); }));
  connect(ui->bt_GJ_ZMZL, &QPushButton::clicked, this, guard([this] { bt_GJ_ZMZLClick(); }));
  connect(ui->bt_Close, &QPushButton::clicked, this, guard([this] { bt_CloseClick(); }));
  ui->ImageControl1_begin->installEventFilter(this);

  // Wheel paging works wherever the pointer is in the window, child widgets
  // included, so the application's events are watched.
  qApp->installEventFilter(this);
  // A widget is sent touch events only with this attribute and gestures only once it has grabbed
  // them; the tab bar needs both for itself.
  setAttribute(Qt::WA_AcceptTouchEvents);
  grabGesture(Qt::SwipeGesture);
  ui->Tab_Pages->setAttribute(Qt::WA_AcceptTouchEvents);
  ui->Tab_Pages->grabGesture(Qt::SwipeGesture);

  // Must stay last: it fills the widgets made by setupUi, and its change of page relies on the
  // connections above.
  FormCreate();
}

TKRV_FRM::~TKRV_FRM() { CloseAboutWindow(); }

// Sets the captions and the first page. Page visibility is set directly here, and the change of
// index at the end then runs through Tab_PagesChange like any later one.
void TKRV_FRM::FormCreate() {
  ui->lb_ProgName->setText(stored::Plain(stored::kProgramTitle));
  ui->lb_ProgVer->setText(stored::Plain(stored::kProgramVersion));

  ui->bt_HY_GBZJ->setText(Caption({u"《建筑桩基技术规范》", u" (JGJ 94-2008)"}));
  ui->bt_HY_GBJC->setText(Caption({u"《建筑地基基础设计规范》", u"   (GB 50007-2011)"}));
  ui->bt_HY_GBKC->setText(Caption({u"《高层建筑岩土工程勘察标准》", u"  (JGJ/T 72-2017)"}));
  ui->bt_HY_GQJC->setText(Caption({u"《公路桥涵地基与基础设计规范》", u"  (JTG 3363-2019)"}));
  ui->bt_HY_TQJC->setText(Caption({u"《铁路桥涵地基和基础设计规范》", u"  (TB 10093-2017)"}));
  ui->bt_HY_GKZJ->setText(Caption({u"《港口工程桩基规范》", u"  (JTS 167-4-2012)"}));
  ui->bt_DB_CQZB->setText(Caption({u"《(重庆)建筑桩基础技术标准》", u" (DBJ 50/T-200-2024)"}));
  ui->bt_DB_CQJB->setText(Caption({u"《(重庆)建筑地基基础设计标准》", u" (DBJ 50/T-047-2024)"}));
  ui->bt_DB_GZZJ->setText(Caption({u"《贵州省建筑桩基设计与施工技术规程》", u" (DBJ 52/T088-2018)"}));
  ui->bt_DB_GZJC->setText(Caption({u"《贵州建筑地基基础设计规范》", u" (DBJ 52/T045-2018)"}));
  ui->bt_DB_GDJC->setText(Caption({u"《(广东)建筑地基基础设计规范》", u" (DBJ 15-31-2016)"}));
  ui->bt_HY_JGJ94_94->setText(
      Caption({u"《建筑桩基技术规范》", u" (JGJ 94-94)", u"有效期：1997.7.1-2008.9.30"}));
  ui->bt_DB_CQZJ2014->setText(
      Caption({u"《(重庆)建筑桩基础设计与施工验收规范》", u" (DBJ 50-200-2014)", u"有效期：2014.11.1-2025.1.31"}));
  ui->bt_DB_CQJC2016->setText(
      Caption({u"《(重庆)建筑地基基础设计规范》", u" (DBJ 50-047-2016)", u"有效期：2016.5.1-2025.2.28"}));
  ui->bt_GJ_FMZL->setText(QStringLiteral("负摩阻力计算"));
  ui->bt_GJ_ZMZL->setText(QStringLiteral("线性插值计算"));
  // These six have no connection in the constructor either, so giving one a tool takes both a
  // caption here and a connection there.
  for (QPushButton* b : {ui->bt_GJ_KBL, ui->bt_GJ_HR, ui->bt_GJ_RC, ui->bt_GJ_GCL, ui->bt_GJ_CZLDB, ui->bt_GJ_JZSY}) {
    b->setText(QString());
  }
  // The instruction pages fill themselves when they are built.

  ui->MainFormLayer->setVisible(true);
  ui->KRV_FormLayer_PoragamName_Top->setVisible(true);
  ui->Begin_FormLayer_Mid->setVisible(true);
  // FZ_FormLayer_Mid is not in this list: hiding it is left to Tab_PagesChange when the index
  // moves from 3 to Home.
  for (QWidget* page : {ui->HY_FormLayer_Mid, ui->DB_FormLayer_Mid, ui->GJ_FormLayer_Mid,
                        static_cast<QWidget*>(ui->Context_FormLayer_Mid), ui->About_FormLayer_Mid}) {
    page->setVisible(false);
  }
  ui->Tab_Pages->setCurrentIndex(Home);
}

void TKRV_FRM::Tab_PagesChange() {
  const int index = ui->Tab_Pages->currentIndex();
  // Keeps an index outside the enum, such as -1 for no current tab, from hiding all the pages at
  // once.
  if (index < Home || index > About) return;
  ui->MainFormLayer->setVisible(true);
  ui->KRV_FormLayer_PoragamName_Top->setVisible(true);
  // In the order of the Page enum, since the loop uses one number for both: index 4, Tools, shows
  // GJ_FormLayer_Mid.
  QWidget* const pages[] = {ui->Begin_FormLayer_Mid, ui->HY_FormLayer_Mid,      ui->DB_FormLayer_Mid,
                            ui->FZ_FormLayer_Mid,    ui->GJ_FormLayer_Mid,      ui->Context_FormLayer_Mid,
                            ui->About_FormLayer_Mid};
  for (int i = Home; i <= About; ++i) pages[i]->setVisible(i == index);

  if (index != About) {
    CloseAboutWindow();
    return;
  }
  // A window still on its way out after closing itself is not reused.
  if (TKRV_FRM_CopyRight* old = FormInstance<TKRV_FRM_CopyRight>::get(); old && !old->isVisible()) delete old;
  FormInstance<TKRV_FRM_CopyRight>::Open();
  // Refused when memory cannot hold it: the page stays without it.
  TKRV_FRM_CopyRight* about = FormInstance<TKRV_FRM_CopyRight>::get();
  if (!about) return;
  // Called before show(), so that the label is never seen on this window.
  about->HidePrivacyLabel();
  about->show();
}

void TKRV_FRM::CloseAboutWindow() {
  if (TKRV_FRM_CopyRight* about = FormInstance<TKRV_FRM_CopyRight>::get()) {
    about->close();
    delete about;  // released at once, so the reference is clear on return
  }
}

// Goes round at the end: 5 leads to 6 and 6 back to 0. An index outside the pages moves nothing.
void TKRV_FRM::StepForward() {
  const int i = ui->Tab_Pages->currentIndex();
  if (i >= Home && i < About) ui->Tab_Pages->setCurrentIndex(i + 1);
  else if (i == About) ui->Tab_Pages->setCurrentIndex(Home);
}

// The mirror of StepForward: 0 leads to 6, and 6 to 5.
void TKRV_FRM::StepBack() {
  const int i = ui->Tab_Pages->currentIndex();
  if (i == Home) ui->Tab_Pages->setCurrentIndex(About);
  else if (i > Home && i <= About) ui->Tab_Pages->setCurrentIndex(i - 1);
}

// One event moves one page whatever the size of the turn: -120 and -15 both step forward once.
void TKRV_FRM::FormMouseWheel(QWheelEvent* event) {
  // Turned towards the user: forward; anything else, a zero turn included: back.
  if (event->angleDelta().y() < 0) StepForward();
  else StepBack();
}

// Returns true when the swipe was taken as a horizontal one, also in the states before its end;
// false lets event() pass it on to the base class.
bool TKRV_FRM::FormGesture(QGestureEvent* event) {
  auto* swipe = static_cast<QSwipeGesture*>(event->gesture(Qt::SwipeGesture));
  if (!swipe) return false;
  // Judged by the angle of the whole stroke: the recogniser always reports
  // some horizontal direction, even for a stroke straight up or down.
  const qreal angle = swipe->swipeAngle();  // 0 right, 90 up, 180 left
  // The limits themselves belong to neither side: 170 is left and 20 or 340 is right, while 45, 90
  // and 135 turn no page.
  const bool left = angle > 135 && angle < 225;
  const bool right = angle < 45 || angle > 315;
  if (!left && !right) {
    event->ignore(swipe);
    return false;
  }
  event->accept(swipe);
  // A swipe is reported several times while it is under way. Stepping only at its end keeps one
  // stroke to one page.
  if (swipe->state() == Qt::GestureFinished) {
    if (left) StepForward();
    else StepBack();
  }
  return true;
}

// Serves both the filter on the application, which sees the events of every object, and the one on
// the picture.
bool TKRV_FRM::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Wheel) {
    // The application filter also sees wheel events sent to objects that are not widgets, such as
    // the QWindow behind this window. The cast passes those by, and the window() test leaves the
    // program's other windows their own scrolling.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget->window() == this) {
      // Handled here once; the page under the pointer changes anyway.
      platform::Guarded([&] { FormMouseWheel(static_cast<QWheelEvent*>(event)); });
      // Ends the delivery here, so a child widget under the pointer does not scroll as well.
      return true;
    }
  } else if (watched == ui->ImageControl1_begin && event->type() == QEvent::MouseButtonRelease) {
    // Does not return true: the picture still receives its own release through the call below.
    platform::Guarded([this] { ImageControl1_beginClick(); });
  }
  return QWidget::eventFilter(watched, event);
}

bool TKRV_FRM::event(QEvent* event) {
  if (event->type() == QEvent::Gesture) {
    // Stays false if FormGesture does not run to its end, and the base class then gets the event.
    bool handled = false;
    platform::Guarded([&] { handled = FormGesture(static_cast<QGestureEvent*>(event)); });
    return handled || QWidget::event(event);
  }
  return QWidget::event(event);
}

void TKRV_FRM::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Spans the current height, so the colours fit any size: halfway down the fill is about (0x88,
  // 0xAE, 0xEC).
  QLinearGradient fill(0, 0, 0, height());
  fill.setColorAt(0, QColor(0x11, 0x5D, 0xD9));
  fill.setColorAt(1, QColor(0xFF, 0xFF, 0xFF));
  p.fillRect(rect(), fill);
}

// The base class runs first because the signal depends on whether the close was accepted; a
// refused close must not end the program.
void TKRV_FRM::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (event->isAccepted()) emit closed();
}

// --- code and tool buttons --------------------------------------------------
// A button opens its window through FormInstance: nothing happens while a
// window of that class is open, and one memory cannot hold is refused by its
// caption. Buttons whose windows are not built yet do nothing.

void TKRV_FRM::bt_HY_GBZJClick() { FormInstance<TKRV_FRM_GBZJ0>::Open(); }
void TKRV_FRM::bt_HY_GBJCClick() { FormInstance<TKRV_FRM_GBJC1>::Open(); }
void TKRV_FRM::bt_HY_GBKCClick() { FormInstance<TKRV_FRM_GBKC1>::Open(); }
void TKRV_FRM::bt_HY_GQJCClick() { FormInstance<TKRV_FRM_GQJC1>::Open(); }
void TKRV_FRM::bt_HY_TQJCClick() { FormInstance<TKRV_FRM_TQJC1>::Open(); }
void TKRV_FRM::bt_HY_GKZJClick() { FormInstance<TKRV_FRM_GKZJ1>::Open(); }
void TKRV_FRM::bt_DB_CQZBClick() { OpenChongqing2024Selector(); }

// Tells the user that the calculation follows the pile foundation standard DBJ50/T-200-2024, not
// the one on the button. The answer is not looked at: whichever it is, the same selector opens as
// from bt_DB_CQZBClick.
void TKRV_FRM::bt_DB_CQJBClick() {
  platform::ShowWarning(QStringLiteral("按重庆市地方标准《建筑桩基础技术标准》（DBJ50/T-200-2024）规定计算。"),
                        [this](platform::Answer) { OpenChongqing2024Selector(); });
}

void TKRV_FRM::OpenChongqing2024Selector() { FormInstance<TKRV_FRM_CQZB0>::Open(); }

void TKRV_FRM::bt_DB_GZZJClick() { FormInstance<TKRV_FRM_GZZJ0>::Open(); }
void TKRV_FRM::bt_DB_GZJCClick() { FormInstance<TKRV_FRM_GZJC1>::Open(); }
void TKRV_FRM::bt_DB_GDJCClick() { FormInstance<TKRV_FRM_GDJC1>::Open(); }
void TKRV_FRM::bt_HY_JGJ94_94Click() { FormInstance<TKRV_FRM_GBZG94>::Open(); }
void TKRV_FRM::bt_DB_CQZJ2014Click() { FormInstance<TKRV_FRM_CQZJ0>::Open(); }
void TKRV_FRM::bt_DB_CQJC2016Click() { FormInstance<TKRV_FRM_CQJC1>::Open(); }
void TKRV_FRM::bt_GJ_FMZLClick() { FormInstance<TKRV_FRM_FMZL0>::Open(); }
void TKRV_FRM::bt_GJ_ZMZLClick() { FormInstance<TChaZhi_FRM>::Open(); }

void TKRV_FRM::bt_CloseClick() {
  CloseAboutWindow();
  close();
}

// Ends the click by an exception, so it must be called through Guarded, as eventFilter does.
void TKRV_FRM::ImageControl1_beginClick() { throw korvane::SilentAbort(); }
