#pragma once

// Whether a label shows its text whole, as the user sees it painted.

#include <QColor>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QTextLayout>
#include <cstdlib>

// How many lines `text` wraps into at the breaks between words and
// ideographs within `width`; -1 where a piece is wider than that.
inline int WrappedLines(const QString& text, const QFont& font, int width) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  int lines = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    if (line.naturalTextWidth() > width) {
      lines = -1;
      break;
    }
    ++lines;
  }
  layout.endLayout();
  return lines;
}

// What keeps `label` from showing its text whole in a readable face: on one
// line, or wrapped at the breaks between words and ideographs into lines
// each within its width, that its height can hold and that it paints.
inline QString NotWhole(QLabel* label) {
  const QImage painted = label->grab().toImage();  // as the user sees it
  const QString text = label->text();
  const int pixels = QFontInfo(label->font()).pixelSize();
  const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
  const QString what = QStringLiteral("\"%1\" at %2 px in %3 x %4").arg(text).arg(pixels).arg(room.width()).arg(room.height());
  if (pixels < 10) return what + QStringLiteral(": unreadable");
  if (QFontMetricsF(label->font()).horizontalAdvance(text) <= room.width()) return {};
  const int lines = WrappedLines(text, label->font(), room.width());
  if (lines < 0) return what + QStringLiteral(": a piece wider than the label");
  // Each line needs at least its em.
  if (lines * pixels > room.height()) return what + QStringLiteral(": %1 lines cannot stand in it").arg(lines);
  // Painted on as many lines: the ink (in the text's colour) reaches from
  // the first line's top to the last's.
  const QColor ink = label->palette().color(label->foregroundRole());
  int top = -1, bottom = -1;
  for (int y = 0; y < painted.height(); ++y) {
    for (int x = 0; x < painted.width(); ++x) {
      const QColor c = painted.pixelColor(x, y);
      if (std::abs(c.red() - ink.red()) + std::abs(c.green() - ink.green()) + std::abs(c.blue() - ink.blue()) < 100) {
        if (top < 0) top = y;
        bottom = y;
        break;
      }
    }
  }
  if (top < 0 || bottom - top + 1 < (lines - 1) * pixels + pixels / 2) {
    return what + QStringLiteral(": painted on fewer than its %1 lines").arg(lines);
  }
  return {};
}
