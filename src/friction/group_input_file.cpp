#include "friction/group_input_file.h"

#include "calc/common/units.h"

namespace korvane::friction {

namespace {

// Lines of the friction windows' file that the group's file replaces or adds.
constexpr int kPileHeadLine = 9;  // 1-based
constexpr int kPileLine = 11;
constexpr int kGroupLine = 13;  // the category and the spacings
constexpr int kAdded = 2;

const QString kBlank = QStringLiteral(" ");
QString alignRight(const QString& s, int w) { return PadLeftToWidth(s, kBlank, w); }

QString chars(const QString& line, int from, int count) {
  if (from < 1) {
    count += from - 1;
    from = 1;
  }
  if (count <= 0 || from > line.size()) return QString();
  return line.mid(from - 1, count);
}
QString leftTrimmed(const QString& s) {
  qsizetype i = 0;
  while (i < s.size() && s[i].isSpace()) ++i;
  return s.mid(i);
}

}  // namespace

std::variant<QStringList, QString> FormatGroupInputFile(const InputFileData& data, const GroupLineData& group,
                                                        const InputFileNames& names, const QString& time) {
  auto formatted = FormatInputFile(data, names, time);
  if (std::holds_alternative<QString>(formatted)) return formatted;
  const char16_t* fields[] = {u"基桩类别", u"桩纵向中心距sax", u"桩横向中心距say"};
  const QString* texts[] = {&group.category, &group.sax, &group.say};
  const int widths[] = {10, 20, 20};
  QString line;
  for (int k = 0; k < 3; ++k) {
    // The import reads by column: a wider value would shift the next field.
    if (DisplayWidth(*texts[k]) > widths[k]) return QString::fromUtf16(fields[k]) + QStringLiteral("超出列宽，数据未导出");
    line += alignRight(*texts[k], widths[k]);
  }
  QStringList l = std::get<QStringList>(formatted);
  l[kPileHeadLine - 1] = QStringLiteral("**群桩参数**");
  l[kPileHeadLine] = QStringLiteral("--截面类型--------直径d(边长a)----椭圆直段c(边长b)");
  l[kPileLine - 1] = alignRight(data.section, 10) + alignRight(data.d, 20) + alignRight(data.c, 20);
  l.insert(kPileLine, QStringLiteral("--基桩类别-----桩纵向中心距sax-----桩横向中心距say"));
  l.insert(kPileLine + 1, line);
  return l;
}

std::variant<GroupInputFile, InputFileError> ParseGroupInputFile(const QStringList& lines,
                                                                 const InputFileNames& names) {
  auto bad = [](int n) { return InputFileError{n, QStringLiteral("第%1行数据有错，导入中止。").arg(n)}; };
  // The program and module lines come first, as in every friction file.
  QStringList head = lines.mid(0, kPileLine);
  auto checked = ParseInputFile(head, names);
  if (auto* e = std::get_if<InputFileError>(&checked); e && e->mismatch) return *e;

  GroupInputFile out;
  if (lines.size() < kGroupLine) return bad(int(lines.size()) + 1);
  const QString g = lines[kGroupLine - 1];
  QStringView trimmed(g);
  while (!trimmed.isEmpty() && trimmed.back() == QLatin1Char(' ')) trimmed.chop(1);
  if (DisplayWidth(trimmed) > 50) return bad(kGroupLine);
  const int w = CountWideChars(g);
  out.group.category = leftTrimmed(chars(g, 1, 10 - w));
  out.group.sax = leftTrimmed(chars(g, 11 - w, 20));
  out.group.say = leftTrimmed(chars(g, 31 - w, 20));

  // The rest is the friction windows' file without the two added lines.
  QStringList rest = lines;
  rest.remove(kPileLine, kAdded);
  auto parsed = ParseInputFile(rest, names);
  if (auto* e = std::get_if<InputFileError>(&parsed)) {
    InputFileError moved = *e;
    if (moved.line > kPileLine) moved.line += kAdded;
    moved.message = QStringLiteral("第%1行数据有错，导入中止。").arg(moved.line);
    return moved;
  }
  out.data = std::get<InputFileData>(parsed);
  return out;
}

}  // namespace korvane::friction
