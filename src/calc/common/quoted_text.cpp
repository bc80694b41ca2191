#include "calc/common/quoted_text.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <vector>

namespace korvane {
namespace {

const QChar kFirstStrongIsolate(0x2068), kPopIsolate(0x2069), kPopEmbedding(0x202C);

bool Isolating(QChar::Direction d) {
  return d == QChar::DirLRI || d == QChar::DirRLI || d == QChar::DirFSI;
}
bool Embedding(QChar::Direction d) {
  return d == QChar::DirLRE || d == QChar::DirRLE || d == QChar::DirLRO || d == QChar::DirRLO;
}

// Whether a text can reorder what stands around it: a right-to-left letter
// or a directional control.
bool MovesItsNeighbours(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char32_t c = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()
                           ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                           : text.at(i).unicode();
    switch (QChar::direction(c)) {
      case QChar::DirR: case QChar::DirAL: case QChar::DirLRE: case QChar::DirLRO: case QChar::DirRLE:
      case QChar::DirRLO: case QChar::DirPDF: case QChar::DirLRI: case QChar::DirRLI: case QChar::DirFSI:
      case QChar::DirPDI:
        return true;
      default:
        break;
    }
  }
  return false;
}

// `text` as the content of an isolate of its own: a pop of an isolate it
// never opened is left out (it would end the quote's isolate), and every
// embedding or isolate it leaves open is closed by the character that closes
// it, the user's own where he typed one further on.
QString Contained(const QString& text) {
  QString out;
  out.reserve(text.size() + 4);
  std::vector<bool> open;  // true: an isolate, false: an embedding or override
  for (QChar ch : text) {
    const QChar::Direction d = ch.direction();
    if (Isolating(d)) {
      open.push_back(true);
    } else if (Embedding(d)) {
      open.push_back(false);
    } else if (d == QChar::DirPDI) {
      if (std::find(open.begin(), open.end(), true) == open.end()) continue;
      while (!open.back()) open.pop_back();
      open.pop_back();
    } else if (d == QChar::DirPDF) {
      if (!open.empty() && !open.back()) open.pop_back();
    }
    out += ch;
  }
  for (auto it = open.rbegin(); it != open.rend(); ++it) out += *it ? kPopIsolate : kPopEmbedding;
  return out;
}

QString Quoted(const QString& kept, bool shortened, bool isolated, const QString& ending) {
  const QString open = QStringLiteral("“"), close = QStringLiteral("”");
  const QString ellipsis = shortened ? QStringLiteral("…") : QString();
  if (!isolated) return open + kept + ellipsis + ending + close;
  // Isolated, the text orders itself within the quotes and leaves the
  // message around it as it reads.
  return open + kFirstStrongIsolate + Contained(kept) + kPopIsolate + ellipsis + ending + close;
}

}  // namespace

QString QuotedText(const QString& text, const QString& ending) {
  const bool isolated = MovesItsNeighbours(text);
  // The room the text has beside its ending.
  const int room = kQuotedCharacters - int(ending.size());
  if (text.size() <= room) return Quoted(text, false, isolated, ending);
  // Counted as the user sees characters: a surrogate pair or a mark stays with its base.
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qsizetype kept = 0;
  for (int n = 0; n < room; ++n) {
    const qsizetype next = finder.toNextBoundary();
    if (next < 0) return Quoted(text, false, isolated, ending);
    if (n < room - 1) kept = next;
  }
  if (finder.toNextBoundary() < 0) return Quoted(text, false, isolated, ending);
  return Quoted(text.left(kept), true, isolated, ending);
}

}  // namespace korvane
