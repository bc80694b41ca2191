/*
 * Draws a radio button with its caption broken to fit, taking the option for both measuring and
 * painting from wrappedOption(), so that the height reported for a width matches the line breaks
 * drawn at it.
 */
#include "calc/common/wrap_radio_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextLayout>

WrapRadioButton::WrapRadioButton(QWidget* parent) : QRadioButton(parent) {}

QStyleOptionButton WrapRadioButton::wrappedOption(int width) const {
  QStyleOptionButton option;
  initStyleOption(&option);
  const int room = width - style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option, this) -
                   style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &option, this) - 2;
  QStringList lines;
  QTextLayout layout(text(), font());
  QTextOption wrap;
  wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(wrap);
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // A button narrower than its indicator leaves no positive room; with at least 1 pixel the
    // layout still breaks the caption, inside words if need be.
    line.setLineWidth(qMax(1, room));
    lines << text().mid(line.textStart(), line.textLength());
  }
  layout.endLayout();
  option.text = lines.join(QLatin1Char('\n'));
  return option;
}

int WrapRadioButton::heightForWidth(int width) const {
  const QStyleOptionButton option = wrappedOption(width);
  // The breaks are already newlines in the text, and size() with no flags counts them as lines.
  const QSize text = fontMetrics().size(0, option.text);
  return style()->sizeFromContents(QStyle::CT_RadioButton, &option, text, this).height();
}

void WrapRadioButton::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  p.drawControl(QStyle::CE_RadioButton, wrappedOption(width()));
}
