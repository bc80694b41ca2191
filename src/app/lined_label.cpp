#include "app/lined_label.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

namespace {
constexpr qreal kLinePitch = 1.15;  // in units of the font's pixel size

int leadingBlanks(const QString& line) {
  int n = 0;
  while (n < line.size() && line[n] == QLatin1Char(' ')) ++n;
  return n;
}

// Columns as the texts were typed: ideographs and full-width signs take two.
int columns(QChar c) { return c.unicode() >= 0x2E80 ? 2 : 1; }
}  // namespace

LinedLabel::LinedLabel(QWidget* parent) : QLabel(parent) {}

// Where a continuation line's text starts, from the left of the text area.
qreal LinedLabel::indent(const QStringList& lines, int index) const {
  const int blanks = leadingBlanks(lines[index]);
  if (index == 0 || blanks == 0 || blanks == lines[index].size()) return 0;
  int head = index - 1;
  while (head > 0 && leadingBlanks(lines[head]) > 0) --head;
  // The head line's text that fills as many columns as the blanks do.
  const QString& above = lines[head];
  int used = 0, chars = 0;
  while (chars < above.size() && used < blanks) used += columns(above[chars++]);
  const QFontMetricsF m(font());
  if (used != blanks || leadingBlanks(above) > 0) return m.horizontalAdvance(QString(blanks, QLatin1Char(' ')));
  return m.horizontalAdvance(above.left(chars));
}

QRectF LinedLabel::lineRect(int index) const {
  const QStringList lines = text().split(QLatin1Char('\n'));
  const qreal pitch = kLinePitch * QFontInfo(font()).pixelSize();
  const qreal block = pitch * lines.size();
  const QRectF area = contentsRect();
  qreal y = area.top() + pitch * index;
  if (alignment() & Qt::AlignVCenter) y += (area.height() - block) / 2;
  if (alignment() & Qt::AlignBottom) y += area.height() - block;
  // Continuation lines only line up under left-aligned text.
  const bool hanging = !(alignment() & (Qt::AlignHCenter | Qt::AlignRight));
  const qreal x = hanging && index >= 0 && index < lines.size() ? indent(lines, index) : 0;
  return QRectF(area.left() + x, y, area.width() - x, pitch);
}

void LinedLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QStringList lines = text().split(QLatin1Char('\n'));
  const int horizontal = int(alignment() & Qt::AlignHorizontal_Mask);
  for (int i = 0; i < lines.size(); ++i) {
    const QRectF band = lineRect(i);
    const bool moved = band.left() > contentsRect().left();
    const QString line = moved ? lines[i].mid(leadingBlanks(lines[i])) : lines[i];
    const QRect r(qRound(band.left()), qRound(band.top()), int(band.width()), qCeil(band.height()));
    style()->drawItemText(&p, r, horizontal | Qt::AlignVCenter, palette(), isEnabled(), line, foregroundRole());
  }
}
