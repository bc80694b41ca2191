#include "calc/common/message_line.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "calc/common/whole_text.h"
#include "platform/text_colour.h"

namespace korvane {

namespace {

// What a refusal left on the main layer, kept on the widgets it marked: the
// refused field's text then, and that the message line still holds its message.
const char kRefusedText[] = "korvaneRefusedText";
const char kRefusalShown[] = "korvaneRefusalShown";

}  // namespace

MessageLine::MessageLine(QLabel* label, QLabel* logo) : label_(label), logo_(logo) {}

void MessageLine::show(const QString& text, const QColor& colour) {
  label_->setProperty(kRefusalShown, false);
  logo_->hide();
  label_->show();
  SetTextColour(label_, colour);
  label_->setText(text);
  // What a line cannot hold whole at a readable size, its tip says whole.
  label_->setToolTip(ShowsWhole(label_, text) ? QString() : text);
}

void MessageLine::clear() {
  label_->setProperty(kRefusalShown, false);
  label_->setText(QString());
  label_->setToolTip(QString());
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

QString RefusalInSight(QLabel* status, const QString& whole, qint64 place, qint64 total, const QString& row,
                       const QString& reason) {
  if (ShowsWhole(status, whole) || place <= 0) return whole;
  const QString at = row.isEmpty() ? QString() : QStringLiteral("，") + row;
  const QString counted = QStringLiteral("第%1根桩（共%2根）").arg(place).arg(total) + at + QStringLiteral("：") + reason;
  const QString pile = QStringLiteral("第%1根桩").arg(place) + at + QStringLiteral("：") + reason;
  const QString notice = QStringLiteral("；") + kRunAbortedNotice;
  for (const QString& said : {counted + notice, pile + notice}) {
    if (ShowsWhole(status, said)) return said;
  }
  return pile;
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
  if (field) Unmark(field, field->property(kRefusedText).toString());
}

}  // namespace korvane
