#pragma once

// The colour a control's text is painted in, read from the picture of the
// control, so that a colour set but painted over (a palette under a style
// sheet, say) cannot pass a test.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QWidget>
#include <algorithm>
#include <ostream>
#include <string>

namespace painted_colour_detail {

// Where the text is drawn: inside frames, beside a box's arrow, after a
// button's indicator.
inline QRect TextArea(QWidget* w) {
  if (auto* combo = qobject_cast<QComboBox*>(w); combo && !combo->isEditable()) {
    QStyleOptionComboBox o;
    o.initFrom(combo);
    o.editable = false;
    return combo->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, combo);
  }
  if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->inherits("QCheckBox")) {
    QStyleOptionButton o;
    o.initFrom(button);
    return button->style()->subElementRect(QStyle::SE_CheckBoxContents, &o, button);
  }
  if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->inherits("QRadioButton")) {
    QStyleOptionButton o;
    o.initFrom(button);
    return button->style()->subElementRect(QStyle::SE_RadioButtonContents, &o, button);
  }
  if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w)) return w->rect().adjusted(3, 3, -3, -3);
  if (auto* frame = qobject_cast<QFrame*>(w)) {
    const int f = frame->frameWidth();
    return w->rect().adjusted(f, f, -f, -f);
  }
  return w->rect();
}

}  // namespace painted_colour_detail

namespace painted_colour_detail {

// The picture of `area`, painted four times as large so that the strokes of
// small text have pixels wholly inside them, in the text's own colour.
inline QHash<QRgb, int> Counts(QWidget* w, const QRect& area) {
  constexpr int kScale = 4;
  w->ensurePolished();
  QImage picture(area.size() * kScale, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  {
    QPainter p(&picture);
    p.scale(kScale, kScale);
    w->render(&p, QPoint(), QRegion(area), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  }
  const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
  QHash<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) ++counts[line[x]];
  }
  return counts;
}

inline QRgb MostFrequent(const QHash<QRgb, int>& counts, QRgb besides, int* count) {
  QRgb best = 0;
  *count = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    if (it.key() == besides || qAlpha(it.key()) != 255) continue;
    if (it.value() > *count) *count = it.value(), best = it.key();
  }
  return best;
}

}  // namespace painted_colour_detail

// The colour most of `w` is painted in: its background.
inline QColor PaintedBackground(QWidget* w) {
  int n = 0;
  const QRgb c = painted_colour_detail::MostFrequent(painted_colour_detail::Counts(w, w->rect()), 0, &n);
  return n > 0 ? QColor::fromRgb(c) : QColor();
}

namespace painted_colour_detail {

// The text colour painted in `area` of `w`: among the opaque pixels that
// stand out most from the area's average colour, the most frequent colour. A
// gradient or a frame stays nearer the average than the full strokes of the
// text. Over a transparent background every opaque pixel is the text's. An
// invalid colour when nothing but the background is painted.
inline QColor TextColourIn(QWidget* w, const QRect& area) {
  const QHash<QRgb, int> counts = Counts(w, area);
  QRgb background = 0;
  int most = -1;
  double sum[3] = {0, 0, 0};
  double total = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    if (it.value() > most) most = it.value(), background = it.key();
    if (qAlpha(it.key()) != 255) continue;
    sum[0] += qRed(it.key()) * double(it.value());
    sum[1] += qGreen(it.key()) * double(it.value());
    sum[2] += qBlue(it.key()) * double(it.value());
    total += it.value();
  }
  const bool transparent = qAlpha(background) != 255;
  auto distance = [&](QRgb c) {
    if (transparent || total == 0) return 0.0;
    const double r = qRed(c) - sum[0] / total, g = qGreen(c) - sum[1] / total, b = qBlue(c) - sum[2] / total;
    return r * r + g * g + b * b;
  };
  double far = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    if (qAlpha(it.key()) == 255) far = std::max(far, distance(it.key()));
  }
  QHash<QRgb, int> standing;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    // Three quarters of the largest distance (squared: 9/16).
    if (qAlpha(it.key()) == 255 && distance(it.key()) * 16 >= far * 9) standing.insert(it.key(), it.value());
  }
  // Opaque and all one colour: no text.
  if (!transparent && far == 0) return QColor();
  int n = 0;
  // Large bold text may cover more of the area than any one shade of a
  // gradient: only a transparent background is left out by count.
  const QRgb text = MostFrequent(standing, transparent ? background : qRgba(0, 0, 0, 0), &n);
  return n > 0 ? QColor::fromRgb(text) : QColor();
}

}  // namespace painted_colour_detail

namespace painted_colour_detail {

// An input entered by the program has its text selected: what is read is the
// colour its text is given, not the highlight. The selection comes back as
// it was, caret end included.
class SelectionAside {
 public:
  explicit SelectionAside(QWidget* w) : edit_(qobject_cast<QLineEdit*>(w)) {
    if (!edit_ || !edit_->hasSelectedText()) {
      edit_ = nullptr;
      return;
    }
    start_ = edit_->selectionStart();
    length_ = edit_->selectionLength();
    caretAtStart_ = edit_->cursorPosition() == start_;
    edit_->deselect();
  }
  ~SelectionAside() {
    if (!edit_) return;
    if (caretAtStart_) {
      edit_->setSelection(start_ + length_, -length_);
    } else {
      edit_->setSelection(start_, length_);
    }
  }
  SelectionAside(const SelectionAside&) = delete;
  SelectionAside& operator=(const SelectionAside&) = delete;

 private:
  QLineEdit* edit_;
  int start_ = 0;
  int length_ = 0;
  bool caretAtStart_ = false;
};

}  // namespace painted_colour_detail

// The text colour `w` is painted in; see TextColourIn.
inline QColor PaintedTextColour(QWidget* w) {
  using namespace painted_colour_detail;
  if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) w = combo->lineEdit();
  const SelectionAside aside(w);
  return TextColourIn(w, TextArea(w));
}

// The text colour a view paints the cell at `row`, `column` of its model in:
// the cell is scrolled into sight and read from the picture of the view,
// inside its grid lines.
inline QColor PaintedCellTextColour(QAbstractItemView* view, int row, int column) {
  const QModelIndex index = view->model()->index(row, column);
  if (!index.isValid()) return QColor();
  view->doItemsLayout();  // rows a model has just given are laid out only later
  view->scrollTo(index);
  const QRect cell = view->visualRect(index).adjusted(1, 1, -1, -1) & view->viewport()->rect();
  if (cell.isEmpty()) return QColor();
  return painted_colour_detail::TextColourIn(view->viewport(), cell);
}

// Test failures name colours as #rrggbb.
inline void PrintTo(const QColor& c, std::ostream* os) {
  *os << (c.isValid() ? c.name(QColor::HexArgb).toStdString() : std::string("(no text painted)"));
}
