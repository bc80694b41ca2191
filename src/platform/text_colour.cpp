#include "platform/text_colour.h"

#include <QApplication>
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

// Disabled text keeps its hue, halfway to white. Black and greys have no hue
// to keep: they take the toolkit's disabled colour, as uncoloured controls do.
QColor Faded(const QWidget* w, QPalette::ColorRole role, const QColor& colour) {
  const QColor c = colour.toRgb();
  if (c.hsvSaturation() == 0) return QApplication::palette(w).color(QPalette::Disabled, role);
  auto half = [](int v) { return (v + 256) / 2; };
  return QColor(half(c.red()), half(c.green()), half(c.blue()));
}

void Paint(QWidget* w, const QColor& c) {
  // A style sheet's first polish replaces the palette: let it happen before.
  w->ensurePolished();
  DropSheetColour(w);
  QPalette pal = w->palette();
  for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    pal.setColor(QPalette::Active, r, c);
    pal.setColor(QPalette::Inactive, r, c);
    pal.setColor(QPalette::Disabled, r, Faded(w, r, c));
  }
  w->setPalette(pal);
}

}  // namespace

void SetTextColour(QWidget* widget, const QColor& colour) {
  Paint(widget, colour);
  // An editable box paints its text in its own line edit.
  if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit()) Paint(combo->lineEdit(), colour);
}
