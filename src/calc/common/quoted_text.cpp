#include "calc/common/quoted_text.h"

#include <QTextBoundaryFinder>

namespace korvane {

QString QuotedText(const QString& text) {
  const QString open = QStringLiteral("“"), close = QStringLiteral("”");
  if (text.size() <= kQuotedCharacters) return open + text + close;
  // Counted as the user sees characters: a surrogate pair or a mark stays with its base.
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qsizetype kept = 0;
  for (int n = 0; n < kQuotedCharacters; ++n) {
    const qsizetype next = finder.toNextBoundary();
    if (next < 0) return open + text + close;
    if (n < kQuotedCharacters - 1) kept = next;
  }
  if (finder.toNextBoundary() < 0) return open + text + close;
  return open + text.left(kept) + QStringLiteral("…") + close;
}

}  // namespace korvane
