#include "calc/common/message_line.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <functional>

#include "calc/common/whole_text.h"
#include "platform/text_colour.h"

namespace korvane {

namespace {

// What a refusal left on the main layer, kept on the widgets it marked: the
// refused field's text then, and that the message line still holds its message.
const char kRefusedText[] = "korvaneRefusedText";
const char kRefusalShown[] = "korvaneRefusalShown";
// The line's own rectangle, before any long message widened it.
const char kOwnPlace[] = "korvaneOwnPlace";

// The blank a grown line keeps from the layer's edges.
constexpr int kEdge = 4;

// The largest rectangle around `own` inside `layer` that no other shown
// control of the layer reaches into: the line first widened to the layer's
// edges, then grown up and down through the blank beside it, to `edge`
// pixels from the layer's top and foot.
QRect BlankAround(QWidget* layer, const QWidget* line, const QWidget* logo, const QRect& own, int edge = kEdge) {
  QList<QRect> others;
  for (QObject* o : layer->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w == line || w == logo || w->isHidden() || w->isWindow()) continue;
    // A frame the line stands in is its background, not a neighbour.
    if (w->geometry().contains(own)) continue;
    others << w->geometry();
  }
  const auto clear = [&](const QRect& r) {
    return std::none_of(others.begin(), others.end(), [&](const QRect& o) { return o.intersects(r); });
  };
  QRect r = own;
  const QRect wide(std::min(own.left(), kEdge), own.top(),
                   std::max(own.right(), layer->width() - 1 - kEdge) - std::min(own.left(), kEdge) + 1, own.height());
  if (clear(wide)) r = wide;
  while (r.top() > edge && clear(QRect(r.left(), r.top() - 1, r.width(), 1))) r.setTop(r.top() - 1);
  while (r.bottom() < layer->height() - 1 - edge && clear(QRect(r.left(), r.bottom() + 1, r.width(), 1))) {
    r.setBottom(r.bottom() + 1);
  }
  return r;
}

}  // namespace

MessageLine::MessageLine(QLabel* label, QLabel* logo) : label_(label), logo_(logo) {}

void MessageLine::show(const QString& text, const QColor& colour) {
  label_->setProperty(kRefusalShown, false);
  logo_->hide();
  label_->show();
  SetTextColour(label_, colour);
  const bool whole = fitPlace(text);
  label_->setText(text);
  // What a line cannot hold whole at a readable size, its tip says whole.
  label_->setToolTip(whole ? QString() : text);
}

void MessageLine::clear() {
  label_->setProperty(kRefusalShown, false);
  label_->setText(QString());
  label_->setToolTip(QString());
  fitPlace(QString());
}

bool MessageLine::fitPlace(const QString& text) {
  QVariant own = label_->property(kOwnPlace);
  if (!own.isValid()) {
    own = label_->geometry();
    label_->setProperty(kOwnPlace, own);
  }
  const QRect place = own.toRect();
  label_->setGeometry(place);
  if (text.isEmpty() || ShowsWhole(label_, text)) return true;
  if (!label_->parentWidget()) return false;
  // A message its own place cannot hold whole grows into the blank beside
  // it, never over another control, no taller than it needs, about its own place.
  const QRect blank = BlankAround(label_->parentWidget(), label_, logo_, place);
  if (grow(place, blank, [&] { return ShowsWhole(label_, text); })) return true;
  // Even that is too small: the line takes the whole blank and scrolls, whole
  // lines in sight; where the margin at the layer's top or foot lends the
  // few pixels one more whole line needs, it takes them.
  label_->setGeometry(blank);
  const int inSight = LinesInSight(label_, text);
  const QRect edgeless = BlankAround(label_->parentWidget(), label_, logo_, blank, 0);
  if (!grow(blank, edgeless, [&] { return LinesInSight(label_, text) > inSight; })) label_->setGeometry(blank);
  return false;
}

bool MessageLine::grow(const QRect& from, const QRect& blank, const std::function<bool()>& enough) {
  for (int h = from.height(); h <= blank.height(); ++h) {
    const int top = std::clamp(from.top() - (h - from.height()) / 2, blank.top(), blank.bottom() + 1 - h);
    label_->setGeometry(blank.left(), top, blank.width(), h);
    if (enough()) return true;
  }
  return false;
}

void MessageLine::open() {
  logo_->hide();
  label_->show();
}

void MessageLine::markRefusal() { label_->setProperty(kRefusalShown, true); }

bool MessageLine::holdsRefusal() const { return label_->property(kRefusalShown).toBool(); }

QVariant MessageLine::refusalState() const { return label_->property(kRefusalShown); }

void MessageLine::setRefusalState(const QVariant& state) { label_->setProperty(kRefusalShown, state); }

QString MessageLine::text() const { return label_->text(); }

QString RefusalInSight(QLabel* status, const QString& whole, qint64 place, qint64 total, const QStringList& rows,
                       const QString& reason) {
  if (ShowsWhole(status, whole) || place <= 0) return whole;
  const auto at = [](const QStringList& named) {
    return named.isEmpty() ? QString() : QStringLiteral("，") + named.join(QStringLiteral("、"));
  };
  const QString both = at(rows), first = at(rows.mid(0, 1));
  const QString counted = QStringLiteral("第%1根桩（共%2根）").arg(place).arg(total);
  const QString pile = QStringLiteral("第%1根桩").arg(place);
  const QString why = QStringLiteral("：") + reason;
  const QString notice = QStringLiteral("；") + kRunAbortedNotice;
  for (const QString& said : {counted + both + why + notice, pile + both + why + notice, pile + both + why}) {
    if (ShowsWhole(status, said)) return said;
  }
  // The row at fault and the reason stand whole before anything beside them.
  return pile + first + why;
}

QString FieldText(QWidget* field) {
  if (auto* e = qobject_cast<QLineEdit*>(field)) return e->text();
  if (auto* c = qobject_cast<QComboBox*>(field)) return c->currentText();
  return {};
}

void SetFieldText(QWidget* field, const QString& text) {
  const QSignalBlocker quiet(field);
  if (auto* e = qobject_cast<QLineEdit*>(field)) e->setText(text);
  if (auto* c = qobject_cast<QComboBox*>(field)) c->setEditText(text);
}

void MarkRefused(QWidget* field) { field->setProperty(kRefusedText, FieldText(field)); }

void Unmark(QPointer<QWidget>& field, const QString& markedText) {
  if (field && FieldText(field) == markedText) SetTextColour(field, colours::kBlack);
  field.clear();
}

void UnmarkRefused(QPointer<QWidget>& field) {
  if (field) Unmark(field, RefusedText(field));
}

QString RefusedText(const QWidget* field) { return field ? field->property(kRefusedText).toString() : QString(); }

void MarkRefusedAs(QWidget* field, const QString& text) { field->setProperty(kRefusedText, text); }

}  // namespace korvane
