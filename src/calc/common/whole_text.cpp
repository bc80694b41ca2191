#include "calc/common/whole_text.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace korvane {
namespace {

const char kManaged[] = "korvaneShownWhole";
const QString kEllipsis = QStringLiteral("…");

// The blank a line edit keeps either side of its text (fixed inside Qt).
constexpr int kLineEditMargin = 2;

// A font's size as it was given: points, or pixels.
struct Size {
  double value = 0;
  bool pixels = false;
};

Size SizeOf(const QFont& f) {
  return f.pointSizeF() > 0 ? Size{f.pointSizeF(), false} : Size{double(f.pixelSize()), true};
}

QFont WithSize(QFont f, double value, bool pixels) {
  if (pixels) {
    f.setPixelSize(std::max(1, int(value)));
  } else {
    f.setPointSizeF(value);
  }
  return f;
}

struct Fit {
  double size;
  bool whole;
};

// The largest size from the given one down to the smallest readable one
// (quarter points, whole pixels) at which `width(font)` is within `room`;
// the smallest, not whole, where none is.
// The smallest readable size in the font's own unit (quarter points, whole
// pixels), never above the given size.
double SmallestReadable(const QWidget* w, Size given) {
  const double step = given.pixels ? 1.0 : 0.25;
  const double readable = given.pixels ? kSmallestReadablePixels : kSmallestReadablePixels * 72.0 / w->logicalDpiY();
  return std::min(given.value, std::ceil(readable / step) * step);
}

template <class Width>
Fit Fitted(const QWidget* w, const QFont& font, Size given, double room, const Width& width) {
  const double full = width(WithSize(font, given.value, given.pixels));
  if (full <= room) return {given.value, true};
  const double step = given.pixels ? 1.0 : 0.25;
  const double smallest = SmallestReadable(w, given);
  if (smallest >= given.value || room <= 0) return {given.value, false};
  auto fits = [&](double size) { return width(WithSize(font, size, given.pixels)) <= room; };
  // Widths nearly scale with the size: start from the proportional one.
  double size = std::clamp(std::floor(given.value * room / full / step) * step, smallest, given.value - step);
  if (fits(size)) {
    while (size + step < given.value && fits(size + step)) size += step;
    return {size, true};
  }
  while (size - step >= smallest) {
    size -= step;
    if (fits(size)) return {size, true};
  }
  return {smallest, false};
}

// Sets a font size of the program's own choosing: the widget's FontChange
// is not taken for a new given size.
class Fitter : public QObject {
 protected:
  Fitter(QWidget* w) : QObject(w), given_(SizeOf(w->font())) {}

  void apply(QWidget* w, double size) {
    const Size now = SizeOf(w->font());
    if (now.value == size && now.pixels == given_.pixels) return;
    applying_ = true;
    w->setFont(WithSize(w->font(), size, given_.pixels));
    applying_ = false;
  }
  // A font set from outside (a rescale) is the new given size.
  bool fontGiven(QWidget* w) {
    if (applying_) return false;
    given_ = SizeOf(w->font());
    return true;
  }

  Size given_;

 private:
  bool applying_ = false;
};

// Stands for the part of an edit's text that is left out.
class EditEllipsis : public QWidget {
 public:
  explicit EditEllipsis(QLineEdit* edit) : QWidget(edit), edit_(edit) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // A result moved to its end by the user's keys leaves nothing out there.
    if (edit_->cursorPositionAt(QPoint(edit_->width() - 1, edit_->height() / 2)) >= edit_->displayText().size()) return;
    const QPalette::ColorGroup group = !edit_->isEnabled()       ? QPalette::Disabled
                                       : edit_->isActiveWindow() ? QPalette::Active
                                                                 : QPalette::Inactive;
    QPainter p(this);
    p.fillRect(rect(), edit_->palette().brush(group, QPalette::Base));
    p.setFont(edit_->font());
    p.setPen(edit_->palette().color(group, QPalette::Text));
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, kEllipsis);
  }

 private:
  QLineEdit* edit_;
};

struct LineEditAccess : QLineEdit {
  using QLineEdit::initStyleOption;
};

// Where a line edit lays out its text, as its own painting finds it.
QRect TextRect(const QLineEdit* e) {
  QStyleOptionFrame option;
  (e->*(&LineEditAccess::initStyleOption))(&option);
  const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &option, e).marginsRemoved(e->textMargins());
  return r.adjusted(kLineEditMargin, 0, -kLineEditMargin, 0);
}

class EditFit : public Fitter {
 public:
  explicit EditFit(QLineEdit* edit) : Fitter(edit), edit_(edit), ellipsis_(new EditEllipsis(edit)) {
    edit->installEventFilter(this);
    // A combo takes the focus and the keys for its edit and hands them on
    // past any filter of the edit's: they are watched on the combo.
    if (auto* combo = qobject_cast<QComboBox*>(edit->parentWidget()); combo && combo->lineEdit() == edit) {
      combo->installEventFilter(this);
    }
    text_ = edit->text();
    fit();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::Drop:
        // A click on the combo's own button opens its list: only its edit is worked in.
        if (watched != edit_) break;
        [[fallthrough]];
      case QEvent::KeyPress:
      case QEvent::InputMethod:
        worked_ = true;
        input_ = true;
        // A result is not typed in: what it leaves out stays marked.
        if (!edit_->isReadOnly()) ellipsis_->hide();
        break;
      case QEvent::Paint:
        if (watched != edit_) break;
        // A new text is found before it is painted, however it was written
        // (a sweep writes with the signals blocked); the same text is not
        // measured again, and a window never shown measures nothing.
        changed();
        input_ = false;
        // Written again unchanged, a text says nothing but its cursor goes to
        // the end; a focus given by the program selects all up to the end.
        if (!fit_.whole && !worked_) showStart();
        break;
      case QEvent::Resize:
      case QEvent::StyleChange:
        if (watched != edit_) break;
        room_ = {};
        fit();
        break;
      case QEvent::FontChange:
        if (watched == edit_ && fontGiven(edit_)) fit();
        break;
      case QEvent::FocusOut:
        // A popup, a dialog or another program taking the activation leaves
        // the user where he was in the edit.
        if (const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
            r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason) {
          text_ = edit_->text();
          worked_ = false;
          fit();
        }
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void changed() {
    if (edit_->text() == text_) return;
    text_ = edit_->text();
    // The program's setText leaves the edit unmodified with the cursor at the
    // end, whether or not the edit has the focus; typing marks it modified. A
    // user in the edit keeps his place.
    if (edit_->isReadOnly() || (!input_ && !edit_->isModified())) {
      worked_ = false;
      // A text that fits moves no cursor from under the user's hand.
      if (!edit_->hasFocus()) edit_->setCursorPosition(0);
    } else {
      worked_ = true;
    }
    fit();
  }

  // The start in view: the cursor at 0, keeping a selection that starts there.
  void showStart() {
    if (edit_->cursorPosition() == 0) return;
    if (edit_->hasSelectedText() && edit_->selectionStart() == 0) {
      const int n = edit_->selectionLength();
      edit_->setSelection(n, -n);
    } else {
      edit_->setCursorPosition(0);
    }
  }

  void fit() {
    const QString text = edit_->displayText();
    if (room_.isNull()) room_ = TextRect(edit_);
    // The edit scrolls a text once its advance and a pixel pass the room.
    auto width = [&](const QFont& f) { return std::ceil(QFontMetricsF(f, edit_).horizontalAdvance(text)) + 1; };
    Fit fit{given_.value, true};
    if (!text.isEmpty()) {
      if (edit_->isReadOnly()) {
        fit = Fitted(edit_, edit_->font(), given_, room_.width(), width);
      } else {
        fit.whole = width(WithSize(edit_->font(), given_.value, given_.pixels)) <= room_.width();
      }
    }
    apply(edit_, fit.size);
    fit_ = fit;
    if (fit.whole || (worked_ && !edit_->isReadOnly())) {
      ellipsis_->hide();
      return;
    }
    // Cut plainly: the start, then the ellipsis over what is left out. A
    // user moving in a result keeps his place.
    if (!worked_) showStart();
    const QFontMetricsF m(edit_->font(), edit_);
    QString kept = m.elidedText(text, Qt::ElideRight, room_.width());
    if (kept.endsWith(kEllipsis)) kept.chop(kEllipsis.size());
    const int x = room_.left() + int(std::ceil(m.horizontalAdvance(kept)));
    ellipsis_->setGeometry(x, room_.top(), room_.right() + 1 + kLineEditMargin - x, room_.height());
    ellipsis_->show();
    ellipsis_->update();
  }

  QLineEdit* edit_;
  EditEllipsis* ellipsis_;
  QString text_;
  QRect room_;
  Fit fit_{0, true};
  // Typed or moved in by the user since the program last wrote its text or
  // the focus last left it: the user keeps his place and sees no ellipsis.
  bool worked_ = false;
  // A key, click or drop reached the edit since it was last painted.
  bool input_ = false;
};

struct FrameAccess : QFrame {
  using QFrame::drawFrame;
};

const char kWraps[] = "korvaneWrapsWhenLong";
// The scroll bar of a message longer than its line, and the blank before it.
constexpr int kBarWidth = 8;
constexpr int kBarGap = 2;

// The rows of pixels wrapped lines' ink takes above their baseline and from
// it down, the most of any line: lines `apart()` rows apart keep a blank
// row between one line's glyphs and the next's.
struct Ink {
  int above = 0, below = 0;
  int height() const { return above + below; }
  int apart() const { return height() + 1; }
};

// The rows a line paints ink on, as the label paints it: the font's boxes
// of its glyphs are rounded out to whole pixels and reach a row beyond the
// ink of some (a parenthesis), so the line is drawn and its rows read.
Ink InkOfLine(const QFont& f, const QWidget* w, const QString& line) {
  const QRectF box = QFontMetricsF(f, w).tightBoundingRect(line);
  if (box.isEmpty()) return {};
  const int baseline = int(std::ceil(-box.top())) + 2;
  QImage image(int(std::ceil(box.right())) + 4, baseline + int(std::ceil(box.bottom())) + 2,
               QImage::Format_ARGB32_Premultiplied);
  image.setDotsPerMeterX(int(std::lround(w->logicalDpiX() / 0.0254)));
  image.setDotsPerMeterY(int(std::lround(w->logicalDpiY() / 0.0254)));
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QPointF(2, baseline), line);
  }
  int first = -1, last = -1;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    if (std::none_of(row, row + image.width(), [](QRgb c) { return qAlpha(c) != 0; })) continue;
    if (first < 0) first = y;
    last = y;
  }
  if (first < 0) return {};
  return {std::max(0, baseline - first), std::max(0, last + 1 - baseline)};
}

// Lines one em and a fifth apart (or the face's own line height, where
// smaller), in whole pixels so that every line stands alike, and never so
// close that their glyphs touch.
int UsualPitch(const QFont& f, const QWidget* w, const Ink& ink) {
  const double usual = std::min(QFontMetricsF(f, w).lineSpacing(), 1.2 * QFontInfo(f).pixelSize());
  return std::max(ink.apart(), int(std::lround(usual)));
}

// `paragraphs` wrapped at word and ideograph breaks into lines of `width` in
// `f`; empty where a piece that cannot be broken is wider than that.
QStringList Wrapped(const QStringList& paragraphs, const QFont& f, const QWidget* w, double width) {
  QStringList lines;
  for (const QString& paragraph : paragraphs) {
    QTextLayout layout(paragraph, f, const_cast<QWidget*>(w));
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      if (line.naturalTextWidth() > width) {
        layout.endLayout();
        return {};
      }
      lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
  }
  return lines;
}

// The bar of a scrolled message; its handle takes the selection's colour
// while the message has the keys.
QString BarStyle(bool focused) {
  return QStringLiteral(
             "QScrollBar:vertical{width:%1px;background:transparent;margin:0;border:none}"
             "QScrollBar::handle:vertical{background:%3;min-height:6px;border-radius:%2px}"
             "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0;border:none;background:none}"
             "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:#e0e0e0}")
      .arg(kBarWidth)
      .arg(kBarWidth / 2)
      .arg(focused ? QStringLiteral("palette(highlight)") : QStringLiteral("#909090"));
}

class LabelFit : public Fitter {
 public:
  explicit LabelFit(QLabel* label) : Fitter(label), label_(label) {
    // Made before any paint: a child shown while its label paints is not painted.
    if (label->property(kWraps).toBool()) makeBar();
    label->installEventFilter(this);
    fit();
  }

  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Paint:
        // A label tells no one of a new text: its paint finds it. The same
        // text (shared, compared at once) is not measured again.
        if (label_->text() != text_) fit();
        if (!wrapped_.isEmpty()) {
          paintWrapped();
          return true;
        }
        if (cut_) {
          paintCut();
          return true;
        }
        break;
      case QEvent::Resize:
        fit();
        break;
      case QEvent::FontChange:
        if (fontGiven(label_)) fit();
        break;
      case QEvent::Wheel:
        if (scrolled()) {
          QCoreApplication::sendEvent(bar_, event);
          return true;
        }
        break;
      case QEvent::KeyPress:
        return scrolled() && page(static_cast<QKeyEvent*>(event));
      case QEvent::FocusIn:
      case QEvent::FocusOut:
        if (bar_) bar_->setStyleSheet(BarStyle(label_->hasFocus()));
        break;
      default:
        break;
    }
    return false;
  }

 private:
  QRect room() const {
    const int m = label_->margin();
    return label_->contentsRect().adjusted(m, m, -m, -m);
  }

  // How a text stands in the label: its size, and its lines where wrapped.
  struct Plan {
    double size = 0;
    bool cut = false;
    QStringList wrapped;
    int pitch = 0;
    Ink ink;
    // More lines than the room holds: they scroll, `shown` of them in sight.
    bool scrolled = false;
    int shown = 0;
  };

  Plan plan(const QString& text) const {
    Plan p;
    p.size = given_.value;
    const bool rich = label_->textFormat() == Qt::RichText ||
                      (label_->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (text.isEmpty() || label_->wordWrap() || rich) return p;
    const QStringList lines = text.split(QLatin1Char('\n'));
    auto width = [&](const QFont& f) {
      const QFontMetricsF m(f, label_);
      double widest = 0;
      for (const QString& line : lines) widest = std::max(widest, m.horizontalAdvance(line));
      return widest;
    };
    int indent = label_->indent();
    if (indent < 0) indent = label_->frameWidth() > 0 ? QFontMetrics(label_->font()).horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    const double roomWidth = room().width() - indent;
    const Fit fit = Fitted(label_, label_->font(), given_, roomWidth, width);
    if (!fit.whole && label_->property(kWraps).toBool()) {
      if (wrap(lines, roomWidth, p) || scroll(lines, roomWidth, p)) return p;
    }
    p.size = fit.size;
    p.cut = !fit.whole;
    return p;
  }

 public:
  bool holdsWhole(const QString& text) const {
    const Plan p = plan(text);
    return !p.cut && !p.scrolled;
  }
  int linesInSight(const QString& text) const {
    const Plan p = plan(text);
    return p.scrolled ? p.shown : std::max(1, int(p.wrapped.size()));
  }

 private:
  void fit() {
    text_ = label_->text();
    const Plan p = plan(text_);
    apply(label_, p.size);
    cut_ = p.cut;
    wrapped_ = p.wrapped;
    pitch_ = p.pitch;
    ink_ = p.ink;
    shown_ = p.scrolled ? p.shown : int(wrapped_.size());
    placeBar(p.scrolled);
  }

  // Lines more than the room holds, at the smallest readable size beside a
  // scroll bar: as many whole lines in sight as the room holds, spread over
  // it up to the usual pitch, scrolled by whole lines and opened at their
  // end, so that the reason a message ends with stands in sight.
  bool scroll(const QStringList& paragraphs, double width, Plan& p) const {
    const double size = SmallestReadable(label_, given_);
    const QFont f = WithSize(label_->font(), size, given_.pixels);
    const QStringList lines = Wrapped(paragraphs, f, label_, width - kBarWidth - kBarGap);
    if (lines.size() < 2) return false;
    const Ink ink = inkOf(f, lines);
    // A view a whole number of lines high: each line with the blank row beneath it.
    const int spare = room().height() - ink.apart();
    const int shown = int(std::min<qsizetype>(lines.size(), std::max(1, spare / ink.apart() + 1)));
    p.size = size;
    p.wrapped = lines;
    p.ink = ink;
    p.pitch = shown > 1 ? std::clamp(spare / (shown - 1), ink.apart(), UsualPitch(f, label_, ink)) : ink.apart();
    p.shown = shown;
    p.scrolled = true;
    return true;
  }

  // The ink of `lines` in `f`, the most of any line; a line is drawn once per font.
  Ink inkOf(const QFont& f, const QStringList& lines) const {
    if (inks_.size() > 1024) inks_.clear();
    const QString font = f.key() + QLatin1Char('\n');
    Ink most;
    for (const QString& line : lines) {
      auto it = inks_.constFind(font + line);
      if (it == inks_.cend()) it = inks_.insert(font + line, InkOfLine(f, label_, line));
      most.above = std::max(most.above, it->above);
      most.below = std::max(most.below, it->below);
    }
    return most;
  }

  void makeBar() {
    bar_ = new QScrollBar(Qt::Vertical, label_);
    // Thin and without arrows: a one-line label is shorter than two arrows.
    bar_->setStyleSheet(BarStyle(false));
    // A drag ends on a whole line: no line stands cut at the top or the foot.
    QObject::connect(bar_, &QScrollBar::valueChanged, this, [this](int value) {
      if (pitch_ > 0 && value % pitch_ != 0) {
        bar_->setValue(int(std::lround(double(value) / pitch_)) * pitch_);
        return;
      }
      label_->update();
    });
    bar_->hide();
  }

  void placeBar(bool scrolled) {
    if (!bar_) {
      if (!scrolled) return;
      makeBar();
    }
    // A message that scrolls is a stop of Tab and takes the paging keys; one in sight whole is no stop.
    label_->setFocusPolicy(scrolled ? Qt::StrongFocus : Qt::NoFocus);
    if (!scrolled) {
      bar_->hide();
      return;
    }
    const QRect r = room();
    bar_->setGeometry(r.right() + 1 - kBarWidth, r.top(), kBarWidth, r.height());
    bar_->setRange(0, int(wrapped_.size() - shown_) * pitch_);
    bar_->setPageStep(shown_ * pitch_);
    bar_->setSingleStep(pitch_);
    bar_->setValue(bar_->maximum());
    bar_->show();
  }

  bool scrolled() const { return bar_ && !bar_->isHidden(); }

  // The keys page through a scrolled message as the wheel does.
  bool page(const QKeyEvent* key) {
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    QAbstractSlider::SliderAction action;
    switch (key->key()) {
      case Qt::Key_Home: action = QAbstractSlider::SliderToMinimum; break;
      case Qt::Key_End: action = QAbstractSlider::SliderToMaximum; break;
      case Qt::Key_PageUp: action = QAbstractSlider::SliderPageStepSub; break;
      case Qt::Key_PageDown: action = QAbstractSlider::SliderPageStepAdd; break;
      case Qt::Key_Up:
      case Qt::Key_Left: action = QAbstractSlider::SliderSingleStepSub; break;
      case Qt::Key_Down:
      case Qt::Key_Right: action = QAbstractSlider::SliderSingleStepAdd; break;
      default: return false;
    }
    bar_->triggerAction(action);
    return true;
  }

  // The largest size, down to the smallest readable, at which the wrapped
  // lines fit the room 1.2 em apart, the ink of the first and the last whole
  // inside it; where none does, the lines stand closer, down to a blank row
  // of pixels between their glyphs, before anything is cut.
  bool wrap(const QStringList& paragraphs, double width, Plan& p) const {
    const double step = given_.pixels ? 1.0 : 0.25;
    const double smallest = SmallestReadable(label_, given_);
    const int height = room().height();
    for (const bool closer : {false, true}) {
      for (double size = given_.value; size >= smallest; size -= step) {
        const QFont f = WithSize(label_->font(), size, given_.pixels);
        const QStringList lines = Wrapped(paragraphs, f, label_, width);
        if (lines.size() < 2) continue;
        const Ink ink = inkOf(f, lines);
        const int gaps = int(lines.size() - 1);
        const int usual = UsualPitch(f, label_, ink);
        const int pitch = closer ? std::clamp((height - ink.height()) / gaps, ink.apart(), usual) : usual;
        if (gaps * pitch + ink.height() > height) continue;
        p.size = size;
        p.wrapped = lines;
        p.pitch = pitch;
        p.ink = ink;
        return true;
      }
    }
    return false;
  }

  void paintWrapped() {
    QPainter p(label_);
    (label_->*(&FrameAccess::drawFrame))(&p);
    const QRect r = room();
    // The lines in sight: all of them, or a scrolled message's whole lines from its bar's.
    int first = 0;
    if (scrolled()) first = std::clamp(int(std::lround(double(bar_->value()) / pitch_)), 0, int(wrapped_.size()) - shown_);
    const int block = (shown_ - 1) * pitch_ + ink_.height();
    const Qt::Alignment align = label_->alignment();
    // The block by its ink, so that no line is cut at its top or its foot.
    int top = r.top();
    if (align & Qt::AlignBottom) {
      top = r.bottom() + 1 - block;
    } else if (align & Qt::AlignVCenter) {
      top = r.top() + (r.height() - block) / 2;
    }
    p.setClipRect(r);
    const QFontMetricsF m(label_->font(), label_);
    p.setFont(label_->font());
    p.setPen(label_->palette().color(label_->isEnabled() ? QPalette::Active : QPalette::Disabled, label_->foregroundRole()));
    const double width = r.width() - (scrolled() ? kBarWidth + kBarGap : 0);
    for (int k = 0; k < shown_; ++k) {
      const QString& line = wrapped_[first + k];
      const double advance = m.horizontalAdvance(line);
      double x = r.left();
      if (align & Qt::AlignRight) x = r.left() + width - advance;
      if (align & Qt::AlignHCenter) x = r.left() + (width - advance) / 2;
      p.drawText(QPointF(x, top + ink_.above + k * pitch_), line);
    }
  }

  // The start of each line and an ellipsis, where even the smallest size cannot hold it.
  void paintCut() {
    QPainter p(label_);
    (label_->*(&FrameAccess::drawFrame))(&p);
    const QRect r = room();
    const QFontMetricsF m(label_->font(), label_);
    QStringList lines = text_.split(QLatin1Char('\n'));
    for (QString& line : lines) line = m.elidedText(line, Qt::ElideRight, r.width());
    label_->style()->drawItemText(&p, r, int(label_->alignment()), label_->palette(), label_->isEnabled(),
                                  lines.join(QLatin1Char('\n')), label_->foregroundRole());
  }

  QLabel* label_;
  QString text_;
  bool cut_ = false;
  // The lines a wrapped message is painted on; empty when it is not wrapped.
  QStringList wrapped_;
  // How far apart they stand, their ink, and how many stand in sight at once.
  int pitch_ = 0;
  Ink ink_;
  int shown_ = 0;
  QScrollBar* bar_ = nullptr;
  mutable QHash<QString, Ink> inks_;
};

bool Joins(const QWidget* w, const QWidget* root) {
  if (w->property(kManaged).toBool() || w->window() != root->window()) return false;
  for (const QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget()) {
    // Cell editors come and go; a spin box writes its own text.
    if (qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QAbstractSpinBox*>(p)) return false;
  }
  return true;
}

void Walk(QWidget* root) {
  for (QLineEdit* e : root->findChildren<QLineEdit*>()) {
    if (!Joins(e, root)) continue;
    e->setProperty(kManaged, true);
    new EditFit(e);
  }
  for (QLabel* l : root->findChildren<QLabel*>()) {
    if (!Joins(l, root)) continue;
    l->setProperty(kManaged, true);
    new LabelFit(l);
  }
}

// Takes in the edits and labels a window added after it was set up.
class Joiner : public QObject {
 public:
  explicit Joiner(QWidget* root) : QObject(root), root_(root) { root->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == root_ && event->type() == QEvent::Show) Walk(root_);
    return false;
  }

 private:
  QWidget* root_;
};

}  // namespace

void WrapWhenLong(QLabel* line) {
  // The label's own wrapping keeps its size and the face's tall lines: two of
  // them overflow a one-line label, cut at the top and the foot.
  line->setWordWrap(false);
  line->setProperty(kWraps, true);
}

namespace {
const LabelFit* FitOf(const QLabel* label) {
  for (QObject* child : label->children()) {
    if (const auto* fit = dynamic_cast<const LabelFit*>(child)) return fit;
  }
  return nullptr;
}
}  // namespace

bool ShowsWhole(QLabel* label, const QString& text) {
  if (const LabelFit* fit = FitOf(label)) return fit->holdsWhole(text);
  return QFontMetricsF(label->font(), label).horizontalAdvance(text) <= label->contentsRect().width();
}

int LinesInSight(QLabel* label, const QString& text) {
  const LabelFit* fit = FitOf(label);
  return fit ? fit->linesInSight(text) : 1;
}

void ShowWhole(QWidget* window) {
  if (window->property(kManaged).toBool()) return;
  window->setProperty(kManaged, true);
  Walk(window);
  new Joiner(window);
}

}  // namespace korvane
