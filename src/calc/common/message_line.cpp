#include "calc/common/message_line.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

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
}

void MessageLine::clear() {
  label_->setProperty(kRefusalShown, false);
  label_->setText(QString());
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
