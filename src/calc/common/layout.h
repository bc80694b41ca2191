#pragma once

// Short names for laying out fixed-width book and file lines: pads with
// blanks in display columns, runs of blanks, rules of one character. Each pad
// is a field of the active table, if any (table_fields.h).

#include <QString>
#include <algorithm>

#include "calc/common/table_fields.h"
#include "calc/common/units.h"

namespace korvane::layout {

// Each pad a field of the active table, if any.
inline QString left(const QString& s, int width) {
  if (!activeTable) return PadLeftToWidth(s, QStringLiteral(" "), width);
  const QString out = PadLeftToWidth(s, QStringLiteral(" "), FieldWidth(DisplayWidth(s), width, Align::Right));
  return FieldMark().toString() + out;
}
inline QString centre(const QString& s, int width) {
  if (!activeTable) return PadCentreToWidth(s, QStringLiteral(" "), width);
  const QString out = PadCentreToWidth(s, QStringLiteral(" "), FieldWidth(DisplayWidth(s), width, Align::Centre));
  return FieldMark().toString() + out;
}
inline QString right(const QString& s, int width) {
  if (!activeTable) return PadRightToWidth(s, QStringLiteral(" "), width);
  const QString out = PadRightToWidth(s, QStringLiteral(" "), FieldWidth(DisplayWidth(s), width, Align::Left));
  return FieldMark().toString() + out;
}
inline QString sp(int n) { return SpaceString(n); }
inline QString rep(char c, int n) { return QString(n, QLatin1Char(c)); }

// The same in place, for lines built by the million: no text per piece.
inline void appendSpaces(QString& out, int n) {
  static constexpr char16_t kBlanks[] = u"                                ";  // 32
  for (; n > 32; n -= 32) out.append(QStringView(kBlanks, 32));
  if (n > 0) out.append(QStringView(kBlanks, n));
}
inline void appendLeft(QString& out, QStringView s, int width) {
  const int w = DisplayWidth(s);
  if (TableFields* t = activeTable) {
    width = t->field(w, width, Align::Right);
    if (t->measuring()) out.append(QChar(t->markOfLastField()));
  }
  appendSpaces(out, width - w);
  out.append(s);
}
inline void appendCentre(QString& out, QStringView s, int width) {
  const int w = DisplayWidth(s);
  if (TableFields* t = activeTable) {
    width = t->field(w, width, Align::Centre);
    if (t->measuring()) out.append(QChar(t->markOfLastField()));
  }
  const int n = width - w;
  const int h = n > 0 ? n / 2 : 0;
  appendSpaces(out, n - h);
  out.append(s);
  appendSpaces(out, h);
}

// A line built in a buffer on the stack and appended to `out` in one piece
// (when full, and at the end of its life): for files of a million lines.
class LineBuilder {
 public:
  explicit LineBuilder(QString& out) : out_(out) {}
  ~LineBuilder() { flush(); }
  LineBuilder(const LineBuilder&) = delete;
  LineBuilder& operator=(const LineBuilder&) = delete;

  void append(QStringView s) {
    if (size_ + s.size() > kRoom) {
      flush();
      if (s.size() > kRoom) {
        out_.append(s);
        return;
      }
    }
    std::copy(s.utf16(), s.utf16() + s.size(), buffer_ + size_);
    size_ += int(s.size());
  }
  void append(char16_t c) { append(QStringView(&c, 1)); }
  void spaces(int n) {
    while (n > 0) {
      if (size_ == kRoom) flush();
      const int k = std::min(n, kRoom - size_);
      std::fill_n(buffer_ + size_, k, u' ');
      size_ += k;
      n -= k;
    }
  }
  void left(QStringView s, int width) { leftSized(s, DisplayWidth(s), width); }
  void centre(QStringView s, int width) { centreSized(s, DisplayWidth(s), width); }
  // The same for a text known to be `w` columns wide.
  void leftSized(QStringView s, int w, int width) {
    if (table_) width = field(w, width, Align::Right);
    spaces(width - w);
    append(s);
  }
  void centreSized(QStringView s, int w, int width) {
    if (table_) width = field(w, width, Align::Centre);
    const int n = width - w;
    const int h = n > 0 ? n / 2 : 0;
    spaces(n - h);
    append(s);
    spaces(h);
  }
  // The same, then `after` blanks.
  void left(QStringView s, int width, int after) {
    left(s, width);
    spaces(after);
  }
  void centre(QStringView s, int width, int after) {
    centre(s, width);
    spaces(after);
  }
  // "ZH-" and `number` padded with "0" to the digits of `total` (as
  // PileNumber writes it), centred in `width` columns; no text is made.
  void pileNumber(qint64 number, qint64 total, int width) {
    char16_t digits[24];
    int size = 0;
    for (qint64 t = number; t > 0; t /= 10) digits[size++] = char16_t(u'0' + t % 10);
    int wanted = 0;
    for (qint64 t = total; t > 0; t /= 10) ++wanted;
    wanted = std::max({wanted, size, 1});
    char16_t text[48] = {u'Z', u'H', u'-'};
    int n = 3;
    for (int i = size; i < wanted; ++i) text[n++] = u'0';
    while (size > 0) text[n++] = digits[--size];
    centreSized(QStringView(text, n), n, width);
  }
  void flush() {
    out_.append(QStringView(buffer_, size_));
    size_ = 0;
  }

 private:
  int field(int w, int width, Align align) {
    width = table_->field(w, width, align);
    if (table_->measuring()) append(table_->markOfLastField());
    return width;
  }

  static constexpr int kRoom = 256;
  QString& out_;
  TableFields* const table_ = activeTable;  // read once a line
  char16_t buffer_[kRoom];
  int size_ = 0;
};

}  // namespace korvane::layout
