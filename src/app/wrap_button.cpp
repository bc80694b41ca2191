/*
 * Draws a push button whose caption is broken afresh at each paint to the width the style leaves
 * for it, while text() itself stays unchanged.
 */
#include "app/wrap_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextLayout>

namespace {

// The caption broken into the lines that fit `width`.
QString wrapped(const QString& text, const QFont& font, qreal width) {
  QStringList out;
  for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
    QTextLayout layout(paragraph, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      // Must come before textLength() is read: the width decides where this line ends and so where
      // the next one starts.
      line.setLineWidth(width);
      out << paragraph.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    if (paragraph.isEmpty()) out << QString();
  }
  return out.join(QLatin1Char('\n'));
}

}  // namespace

WrapButton::WrapButton(QWidget* parent) : QPushButton(parent) {}

void WrapButton::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  // At least 1, so that a button squeezed to nothing still gives the layout a positive width.
  option.text = wrapped(text(), font(), qMax(1, contents.width()));
  p.drawControl(QStyle::CE_PushButton, option);
}
