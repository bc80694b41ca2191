/*
 * Keeps the columns of a text table aligned when a text is wider than its field, by remembering
 * how far each field must widen. Each measured line raises the per-field excess and, through
 * private-use marks stripped at its end, shows where its fields stand; the first line to show a
 * field fixes its place, with earlier widening taken out. Lines measured on their own go through
 * addLine first and layOut afterwards, since layOut reads the excess gathered so far. The heading
 * and footer functions use the same places and excess, so they too belong after the rows have been
 * measured.
 */
#include "calc/common/table_fields.h"

#include "calc/common/laid_table.h"
#include "calc/common/layout.h"

#include "calc/common/units.h"

namespace korvane::layout {

namespace {

// The index of the code unit at display column `column`; one that starts
// within a wide character gives that character's index.
qsizetype indexAt(QStringView line, int column) {
  // A column at or past the end of the line gives line.size(), so an insertion there appends.
  int at = 0;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const int w = DisplayWidth(line.mid(i, 1));
    if (at + w > column) return i;
    at += w;
  }
  return line.size();
}

// True for an empty line as well, so callers that go on to use the first character test for
// emptiness themselves.
bool allOf(QStringView line, QChar c) {
  for (QChar x : line)
    if (x != c) return false;
  return true;
}

int runAtStart(QStringView line, QChar c) {
  int n = 0;
  while (n < line.size() && line[n] == c) ++n;
  return n;
}

int runAtEnd(QStringView line, QChar c) {
  int n = 0;
  while (n < line.size() && line[line.size() - 1 - n] == c) ++n;
  return n;
}

}  // namespace

void TableFields::grow(int n) {
  // Both vectors grow together because widened and widenLine walk places_ and index excess_ with
  // the same k. New fields start with no excess and a place of -1, meaning not yet seen.
  excess_.resize(std::size_t(n), 0);
  places_.resize(std::size_t(n));
}

// The slow path of field(): it runs while measuring, or for a field index not met before. The
// reference into excess_ is taken after grow, which may move the vector. A text of 9 columns in a
// field of 6 sets the excess to 3 and is laid out in 9; a later text of 5 in that field is laid
// out in 9 too.
int TableFields::measuredField(std::size_t k, int textWidth, int width, Align align) {
  if (k >= excess_.size()) grow(int(k) + 1);
  int& excess = excess_[k];
  if (textWidth - width > excess) {
    excess = textWidth - width;
    grew_ = true;
  }
  const int laid = width + excess;
  if (measuring_) {
    if (pending_.size() <= k) pending_.resize(k + 1);
    pending_[k] = {textWidth, width, laid, align, -1};
  }
  return laid;
}

QString TableFields::endMeasuredLine(QStringView line) {
  QString out;
  out.reserve(line.size());
  int column = 0;
  for (QChar c : line) {
    const char16_t u = c.unicode();
    if (u >= kMark && u < kMark + 0x1000) {
      const std::size_t k = u - kMark;
      // The mark itself takes no column, so the field starts at the column reached so far.
      if (k < pending_.size()) pending_[k].start = column;
      continue;
    }
    out.append(c);
    column += DisplayWidth(QStringView(&c, 1));
  }
  // The fields in the order they stand: each stands right of its place in a
  // line of their own widths by what those before it widened.
  std::vector<std::size_t> order;
  for (std::size_t k = 0; k < pending_.size(); ++k)
    if (pending_[k].start >= 0) order.push_back(k);
  std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) { return pending_[a].start < pending_[b].start; });
  int shift = 0;
  for (std::size_t k : order) {
    const Laid& p = pending_[k];
    // For example, if a field of width 6 was laid out in 9, the next one standing at column 13 is
    // stored at 10. Later lines leave a stored place as it is.
    if (places_[k].start < 0) places_[k] = {p.start - shift, p.width, p.align};
    shift += p.laid - p.width;
  }
  if (lineWidth_ < 0 && !order.empty()) lineWidth_ = column - shift;
  // Kept for lastLine(), which MeasureLine reads right after this call; clear() then leaves
  // pending_ empty whatever state the move left it in.
  last_ = std::move(pending_);
  pending_.clear();
  return out;
}

// Does for a line measured elsewhere what measuredField and endMeasuredLine do together, but
// leaves grew_ alone: takeGrown will not report widening that comes from here.
void TableFields::addLine(const std::vector<Laid>& fields, int columns) {
  if (fields.size() > excess_.size()) grow(int(fields.size()));
  std::vector<std::size_t> order;
  for (std::size_t k = 0; k < fields.size(); ++k) {
    excess_[k] = std::max(excess_[k], fields[k].textWidth - fields[k].width);
    if (fields[k].start >= 0) order.push_back(k);
  }
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return fields[a].start < fields[b].start; });
  int shift = 0;
  for (std::size_t k : order) {
    const Laid& p = fields[k];
    if (places_[k].start < 0) places_[k] = {p.start - shift, p.width, p.align};
    shift += p.laid - p.width;
  }
  if (lineWidth_ < 0 && !order.empty()) lineWidth_ = columns - shift;
}

// Only adds blanks: a field already as wide as the table's, or one whose mark was never seen, is
// left alone.
QString TableFields::layOut(const QString& line, const std::vector<Laid>& fields) const {
  struct Insert {
    int column, count;
  };
  std::vector<Insert> inserts;
  for (std::size_t k = 0; k < fields.size() && k < excess_.size(); ++k) {
    const Laid& f = fields[k];
    const int target = f.width + excess_[k];
    if (f.start < 0 || target <= f.laid) continue;
    const int need = target - f.laid;
    switch (f.align) {
      case Align::Right: inserts.push_back({f.start, need}); break;
      case Align::Centre: {
        // The odd blank goes before the text. A text of 4 laid in 8 has 2 blanks before it; in 11
        // it needs 4 of the 7 before it, so 2 of the 3 new blanks go in front and 1 behind.
        const int was = std::max(f.laid - f.textWidth, 0), will = std::max(target - f.textWidth, 0);
        const int before = (will - will / 2) - (was - was / 2);
        inserts.push_back({f.start, before});
        inserts.push_back({f.start + f.laid, need - before});
        break;
      }
      case Align::Left: inserts.push_back({f.start + f.laid, need}); break;
    }
  }
  if (inserts.empty()) return line;
  // Rightmost first, so that an insertion does not shift the columns still to be handled.
  std::stable_sort(inserts.begin(), inserts.end(), [](const Insert& a, const Insert& b) { return a.column > b.column; });
  QString out = line;
  for (const Insert& in : inserts)
    if (in.count > 0) out.insert(indexAt(out, in.column), QString(in.count, QLatin1Char(' ')));
  return out;
}

// An excess counts only where the field's place is known, since widenLine can do nothing with a
// field it cannot locate.
bool TableFields::widened() const {
  for (std::size_t k = 0; k < places_.size(); ++k)
    if (places_[k].start >= 0 && excess_[k] > 0) return true;
  return false;
}

QString TableFields::widenLine(const QString& line, bool heading) const {
  // Blanks to put in at a display column of the line as written today; a
  // word the column falls in keeps whole, on the side its field lies.
  struct Insert {
    int column, count;
    bool toLeft;
  };
  std::vector<Insert> inserts;
  int total = 0;
  for (std::size_t k = 0; k < places_.size(); ++k) {
    const Place& p = places_[k];
    const int e = excess_[k];
    if (p.start < 0 || e <= 0) continue;
    total += e;
    switch (p.align) {
      case Align::Right: inserts.push_back({p.start, e, true}); break;
      case Align::Centre:
        inserts.push_back({p.start, e - e / 2, true});
        inserts.push_back({p.start + p.width, e / 2, false});
        break;
      case Align::Left: inserts.push_back({p.start + p.width, e, false}); break;
    }
  }
  if (total == 0 || lineWidth_ < 0) return line;
  if (line.isEmpty()) return line;
  const int width = DisplayWidth(line);
  // Two columns of slack let a rule or title slightly shorter or longer than the rows still count
  // as spanning the table.
  const bool tableWide = width >= lineWidth_ - 2 && width <= lineWidth_ + 2;
  const QChar first = line.front();
  if (tableWide && first != QLatin1Char(' ') && allOf(line, first)) return line + QString(total, first);
  // A rule standing in from the margin.
  const QStringView rest = QStringView(line).mid(runAtStart(line, QLatin1Char(' ')));
  if (tableWide && !rest.isEmpty() && rest.size() >= 3 && allOf(rest, rest.front()))
    return line + QString(total, rest.front());
  // A title set between runs of one character, at least three at each end, stays in the middle: a
  // total of 5 adds 3 characters in front and 2 behind.
  if (tableWide && first != QLatin1Char(' ') && runAtStart(line, first) >= 3 && runAtEnd(line, first) >= 3)
    return QString(total - total / 2, first) + line + QString(total / 2, first);
  // Footer lines stop here, so a note below the table gets no blanks in its text even when it
  // happens to be as wide as the table.
  if (!heading) return line;
  // A rule of cells ("----|----|"): each column grows by its dashes where it is.
  const bool cellRule = rest.contains(QLatin1Char('|')) && std::all_of(rest.begin(), rest.end(), [](QChar c) {
    return c == QLatin1Char('-') || c == QLatin1Char('|');
  });
  std::sort(inserts.begin(), inserts.end(),
            [](const Insert& a, const Insert& b) { return a.column > b.column; });
  QString out = line;
  for (const Insert& in : inserts) {
    if (in.count <= 0) continue;
    qsizetype at = indexAt(out, in.column);
    if (cellRule) {
      // Beside the cell's bar, the dashes of its own side.
      if (at < out.size() && out[at] == QLatin1Char('|') && in.toLeft) ++at;
      out.insert(at, QString(in.count, QLatin1Char('-')));
      continue;
    }
    // A position between two non-blank characters would split a caption, so it moves to the start
    // of the word when the blanks belong to its left, otherwise to its end.
    auto inWord = [&out](qsizetype x) {
      return x > 0 && x < out.size() && out[x - 1] != QLatin1Char(' ') && out[x] != QLatin1Char(' ');
    };
    if (in.toLeft)
      while (inWord(at)) --at;
    else
      while (inWord(at)) ++at;
    out.insert(at, QString(in.count, QLatin1Char(' ')));
  }
  return out;
}

QStringList TableFields::widenHeader(const QStringList& lines) const {
  QStringList out;
  out.reserve(lines.size());
  for (const QString& l : lines) out << widenLine(l, true);
  return out;
}

QStringList TableFields::widenFooter(const QStringList& lines) const {
  QStringList out;
  out.reserve(lines.size());
  for (const QString& l : lines) out << widenLine(l, false);
  return out;
}

// The rectangle flag changes only the captions; the row is built the same way for both shapes, so
// the caller must pass the two sizes in caption order.
QStringList SectionSummaryTable(const QString& rule, bool rectangle, const QString& pile, const QString& kind,
                                const QString& first, const QString& second) {
  return LayOutTable({rule,
                      rectangle ? QStringLiteral("      基    桩  桩身截面  矩形长边  矩形短边 ")
                                : QStringLiteral("      基    桩  桩身截面  桩身直径  椭圆直段 "),
                      rectangle ? QStringLiteral("      编    号  类    型    a(mm)     b(mm)  ")
                                : QStringLiteral("      编    号  类    型    d(mm)     c(mm)  "),
                      rule},
                     1, [&](int) {
                       // With texts that fit, the row is 8+6+2+8+2+8+2+8+1 = 45 columns, the width
                       // of both caption lines when a Chinese character counts as two. A change to
                       // a field or gap here needs the same change in all four captions.
                       return sp(8) + right(pile, 6) + sp(2) + centre(kind, 8) + sp(2) + centre(first, 8) + sp(2) +
                              centre(second, 8) + sp(1);
                     }, {rule});
}

}  // namespace korvane::layout
