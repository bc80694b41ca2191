#pragma once

// The columns of a fixed-width table whose lines are written field by field
// (the pads of layout.h): while a table is active, the k-th pad of a line is
// its field k, and every line's field k widens by the most any text of that
// field outgrows its own width, so that a long text widens its column in
// every line rather than pushing the rest of its own line right. The heading lines and
// rules above and below widen with the columns.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <vector>

namespace korvane::layout {

// Where a text stands in its field.
enum class Align { Right, Centre, Left };

class TableFields {
 public:
  // Texts seen through measure() set the widths; while measuring, each
  // field's place in the line is found as the line is finished.
  void setMeasuring(bool on) { measuring_ = on; }
  bool measuring() const { return measuring_; }

  void startLine() {
    next_ = 0;
    pending_.clear();
  }
  // Field `next` of the line, its text `textWidth` columns: the width to lay
  // it out in. A line written after the measuring takes the short way.
  int field(int textWidth, int width, Align align) {
    const std::size_t k = std::size_t(next_++);
    if (measuring_ || k >= excess_.size()) return measuredField(k, textWidth, width, align);
    int& excess = excess_[k];
    if (textWidth - width > excess) {
      excess = textWidth - width;
      grew_ = true;
    }
    return width + excess;
  }
  // While measuring, a pad puts this mark before the field it just laid out:
  // the fields' places are read off the finished line, whatever order the
  // pads ran in.
  char16_t markOfLastField() const { return char16_t(kMark + next_ - 1); }
  // A measured line written whole: its fields' places noted, the line
  // returned without its marks.
  QString endMeasuredLine(QStringView line);

  // One field of the last measured line, where it stands in that line.
  struct Laid {
    int textWidth = 0, width = 0, laid = 0;
    Align align = Align::Right;
    int start = -1;  // display column; -1 where no mark was seen
  };
  const std::vector<Laid>& lastLine() const { return last_; }

  // Whether a text outgrew the widths since the last call (the lines written
  // meanwhile must be written again).
  bool takeGrown() {
    const bool g = grew_;
    grew_ = false;
    return g;
  }
  bool widened() const;

  // A line measured alone (MeasureLine), `columns` wide, noted as one of
  // this table's lines.
  void addLine(const std::vector<Laid>& fields, int columns);
  // Such a line laid out in this table's widths.
  QString layOut(const QString& line, const std::vector<Laid>& fields) const;

  // The lines above the rows (a title, rules, heading lines) widened with
  // the columns.
  QStringList widenHeader(const QStringList& lines) const;
  // The lines below: rules and a title of the table's width widened, other
  // lines (a note, the time, an appendix) unchanged.
  QStringList widenFooter(const QStringList& lines) const;
  QString widenLine(const QString& line, bool heading) const;

 private:
  struct Place {
    int start = -1;  // display column, in a line of the fields' own widths
    int width = 0;
    Align align = Align::Right;
  };
  static constexpr char16_t kMark = 0xE000;  // private use: field k is kMark + k
  void grow(int n);
  int measuredField(std::size_t k, int textWidth, int width, Align align);

  bool measuring_ = false;
  bool grew_ = false;
  int next_ = 0;
  int lineWidth_ = -1;  // of a line of the fields' own widths
  std::vector<int> excess_;  // columns each field widens by
  std::vector<Place> places_;
  std::vector<Laid> pending_, last_;
};

// The table the pads of layout.h lay out in, or none.
inline constinit thread_local TableFields* activeTable = nullptr;

// Makes `table` active for its lifetime.
class ActiveTable {
 public:
  explicit ActiveTable(TableFields* table) : before_(activeTable) { activeTable = table; }
  ~ActiveTable() { activeTable = before_; }
  ActiveTable(const ActiveTable&) = delete;
  ActiveTable& operator=(const ActiveTable&) = delete;

 private:
  TableFields* before_;
};

// The width a pad lays a text of `textWidth` columns out in: `width`, or the
// active table's.
inline int FieldWidth(int textWidth, int width, Align align) {
  TableFields* t = activeTable;
  return t ? t->field(textWidth, width, align) : width;
}
// What a pad puts before the field it just laid out: nothing, or the
// measuring table's mark.
inline QStringView FieldMark() {
  static thread_local char16_t mark;
  TableFields* t = activeTable;
  if (!t || !t->measuring()) return {};
  mark = t->markOfLastField();
  return QStringView(&mark, 1);
}

// The line `make` returns, its pads measured as the fields of a table of
// its own: the line as written, its fields into `fields`.
template <class Make>
QString MeasureLine(Make&& make, std::vector<TableFields::Laid>& fields) {
  TableFields table;
  table.setMeasuring(true);
  const ActiveTable active(&table);
  table.startLine();
  const QString line = make();
  QString out = table.endMeasuredLine(line);
  fields = table.lastLine();
  return out;
}

}  // namespace korvane::layout
