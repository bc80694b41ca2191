#include "platform/text_colour.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QWidget>

namespace {

// A style sheet colour is painted over any palette: the control's own sheet
// loses its text colour the first time the program colours the control.
void DropSheetColour(QWidget* w) {
  const QString sheet = w->styleSheet();
  if (!sheet.contains(QLatin1String("color"), Qt::CaseInsensitive)) return;
  static const QRegularExpression kColour(QStringLiteral("(?<![-\\w])color\\s*:[^;}]*;?"),
                                          QRegularExpression::CaseInsensitiveOption);
  QString rest = sheet;
  rest.remove(kColour);
  if (rest != sheet) w->setStyleSheet(rest.trimmed());
}

void Paint(QWidget* w, const QColor& c) {
  // A style sheet's first polish replaces the palette: let it happen before.
  w->ensurePolished();
  DropSheetColour(w);
  QPalette pal = w->palette();
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) pal.setColor(g, r, c);
  }
  w->setPalette(pal);
}

}  // namespace

void SetTextColour(QWidget* widget, const QColor& colour) {
  Paint(widget, colour);
  // An editable box paints its text in its own line edit.
  if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit()) Paint(combo->lineEdit(), colour);
}
