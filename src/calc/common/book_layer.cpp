/*
 * Runs the book layer of a calculator window, with CalculationBook holding the lines and two memos
 * showing them. Adding or deleting a calculation changes the book first and then refills both
 * memos. The page button's caption, "1" for text and "2" for table, is the record of which page is
 * showing, and saving and the Save button go by it. unsavedPages_ tracks the same pages as bits 1
 * and 2.
 */
#include "calc/common/book_layer.h"

#include <QEvent>
#include <QFont>
#include <QPlainTextEdit>
#include <QSlider>
#include <QWheelEvent>
#include <algorithm>

#include "calc/common/calculator_declaration.h"
#include "calc/common/message_line.h"
#include "calc/common/units.h"
#include "platform/permission.h"
#include "platform/save_flow.h"
#include "platform/scaled_layer.h"
#include "platform/text_colour.h"
#include "platform/text_files.h"
#include "ui_calculator_book_layer.h"

namespace korvane {

BookLayer::BookLayer(const CalculatorDeclaration& decl, QWidget* window, std::function<QStringList()> tail,
                     std::function<void(int)> deleted)
    : ui_(std::make_unique<Ui::CalculatorBookLayer>()),
      layer_(new QWidget(window)),
      textPageFile_(decl.textPageFile),
      tablePageFile_(decl.tablePageFile),
      tail_(std::move(tail)),
      deleted_(std::move(deleted)),
      book_(decl.bookClosingLine) {
  ui_->setupUi(layer_);
  // Set before the slider is connected at the end, so this does not yet call setMemoFontSize.
  if (decl.bookFontSize > 0) ui_->tcb_meoFontSize->setValue(decl.bookFontSize);
  layer_->setGeometry(0, 0, decl.designSize.width(), decl.designSize.height());
  if (!decl.textPageName.isEmpty()) ui_->meo_jisuanjieguo_Doc->setObjectName(decl.textPageName);
  layer_->setObjectName(QStringLiteral("JieGuo_DocLayer"));
  ui_->lb_jisuanjieguo->setText(DecodeScrambledText(decl.storedBookTitle));
  SetTextColour(ui_->lb_jisuanjieguo, colours::kBlue);

  // Books are fixed-width: one ideograph is two Latin columns in this face.
  QFont mono(QStringLiteral("Noto Sans Mono CJK SC"));
  mono.setStyleHint(QFont::TypeWriter);
  // The size scale is the design's: pixels.
  mono.setPixelSize(decl.bookMemoFontSize > 0 ? decl.bookMemoFontSize : ui_->tcb_meoFontSize->value());
  fontZoom_.add(ui_->tcb_meoFontSize);
  for (QPlainTextEdit* memo : {ui_->meo_jisuanjieguo_Doc, ui_->meo_jisuanjieguo_Xls}) {
    memo->setFont(mono);
    memo->viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    memo->installEventFilter(this);
    // Wheel and touch events arrive at the viewport rather than the memo itself, so both are
    // watched.
    memo->viewport()->installEventFilter(this);
  }
  connect(ui_->tcb_meoFontSize, &QSlider::valueChanged, this, &BookLayer::setMemoFontSize);
}

// The unique_ptr to the Ui class needs its complete type, known only here. The layer widget is not
// deleted, since its parent window owns it.
BookLayer::~BookLayer() = default;

void BookLayer::append(const BookEntry& entry) {
  book_.append(entry);
  refreshPages();
  // 3 is both bits, text (1) and table (2), so Save can be enabled whichever page is showing.
  unsavedPages_ = 3;
  ui_->cbt_Save->setEnabled(true);
  ui_->cbt_sanchu->setEnabled(true);
}

void BookLayer::refreshPages() {
  // The tail is never stored in the book; it is asked for anew on each refresh and each save, so
  // both use its current lines.
  ui_->meo_jisuanjieguo_Doc->setPlainText((book_.textPage() + tail_()).join(QLatin1Char('\n')));
  ui_->meo_jisuanjieguo_Xls->setPlainText(book_.tablePage().join(QLatin1Char('\n')));
}

void BookLayer::shown() { setMemoFontSize(ui_->tcb_meoFontSize->value()); }

void BookLayer::setMemoFontSize(int size) {
  for (QPlainTextEdit* memo : {ui_->meo_jisuanjieguo_Xls, ui_->meo_jisuanjieguo_Doc}) {
    platform::ScaledLayer::SetFontSize(memo, size);
  }
}

// With unsavedPages_ at 2, Save is off on the text page (2 & 1 = 0) and on for the table page (2 &
// 2 = 2).
void BookLayer::setSaveForPage() {
  const int bit = ui_->cbt_PageBook->text() == QLatin1String("1") ? 1 : 2;
  ui_->cbt_Save->setEnabled((unsavedPages_ & bit) != 0);
}

void BookLayer::turnPage() {
  const QString caption = ui_->cbt_PageBook->text();
  if (caption == QLatin1String("1")) {
    ui_->meo_jisuanjieguo_Doc->hide();
    ui_->meo_jisuanjieguo_Xls->show();
    ui_->cbt_PageBook->setText(QStringLiteral("2"));
  } else if (caption == QLatin1String("2")) {
    ui_->meo_jisuanjieguo_Doc->show();
    ui_->meo_jisuanjieguo_Xls->hide();
    ui_->cbt_PageBook->setText(QStringLiteral("1"));
  }
  setSaveForPage();
}

void BookLayer::deleteLast() {
  const int left = book_.deleteLast();
  if (left == 0) {
    // An empty book has nothing to save or delete, so both buttons go off until the next append.
    unsavedPages_ = 0;
    ui_->cbt_Save->setEnabled(false);
    ui_->cbt_sanchu->setEnabled(false);
  } else {
    // The corrected book differs from both saved pages.
    unsavedPages_ = 3;
    setSaveForPage();
  }
  // Told before the refresh, so that a tail which depends on the number left is already right when
  // refreshPages reads it.
  deleted_(left);
  refreshPages();
}

void BookLayer::save() {
  platform::WithStoragePermission([this] { saveBookPage(); });
}

// Saves only the visible page. The content is put together before the prompt, and the table page
// is written without the tail.
void BookLayer::saveBookPage() {
  const QString caption = ui_->cbt_PageBook->text();
  int bit = 0;
  QString file;
  const QStringList* lines = nullptr;
  if (caption == QLatin1String("1")) {
    bit = 1;
    file = textPageFile_;
    lines = &book_.textPage();
  } else if (caption == QLatin1String("2")) {
    bit = 2;
    file = tablePageFile_;
    lines = &book_.tablePage();
  } else {
    return;
  }
  const QStringList content = bit == 1 ? *lines + tail_() : *lines;
  const QString written = platform::SaveWithOverwritePrompt(
      platform::DocumentsPath(file), [&content](const QString& path) { platform::WritePageFile(path, content); });
  // Saved only once written; a failed write has thrown before this point.
  if (!written.isEmpty()) {
    // Clears only the saved page's bit: from 3, saving the text page leaves 2, and turning to the
    // table enables Save again.
    unsavedPages_ &= ~bit;
    ui_->cbt_Save->setEnabled(false);
  }
}

void BookLayer::zoomBy(double steps) { fontZoom_.shift(steps); }

// Ctrl with the wheel, or a pinch, over either memo changes the font size through the shared
// slider zoom. Other events pass on, so plain scrolling still works.
bool BookLayer::eventFilter(QObject* watched, QEvent* event) {
  QPlainTextEdit* memos[] = {ui_->meo_jisuanjieguo_Doc, ui_->meo_jisuanjieguo_Xls};
  const bool memo = std::any_of(std::begin(memos), std::end(memos),
                                [&](QPlainTextEdit* m) { return watched == m || watched == m->viewport(); });
  if (memo && event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (wheel->modifiers() == Qt::ControlModifier) {
      // One event is one step, however large its delta.
      zoomBy(wheel->angleDelta().y() < 0 ? -1 : 1);
      return true;  // the memo would zoom itself as well
    }
  }
  // The pinch: the fingers' distance from the touch points themselves.
  if (memo && fontZoom_.touch(event)) return true;
  return QObject::eventFilter(watched, event);
}

}  // namespace korvane
