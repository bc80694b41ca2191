#include "friction/input_file.h"

#include <QStringDecoder>

#include "calc/common/side_resistance.h"
#include "calc/common/units.h"

namespace korvane::friction {

namespace {

const QString kBlank = QStringLiteral(" ");
QString alignRight(const QString& s, int w) { return PadLeftToWidth(s, kBlank, w); }
QString alignLeft(const QString& s, int w) { return PadRightToWidth(s, kBlank, w); }
QString rep(char c, int n) { return QString(n, QLatin1Char(c)); }

const QString kNote = QStringLiteral(" 注: 采用《建筑桩基技术规范》(JGJ 94-2008)公式计算");

// The characters of a line from 1-based position `from`, at most `count`.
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
// The name in the first 20 columns of a line.
QString nameField(const QString& line) { return chars(line, 1, 20 - CountWideChars(line)).trimmed(); }

// Fields stand right-aligned one after the other: a line wider than its
// layout holds a field that ran into the next, and read by column every
// later field would shift.
bool runsOver(const QString& line, int width) {
  QStringView v(line);
  while (!v.isEmpty() && v.back() == QLatin1Char(' ')) v.chop(1);
  return DisplayWidth(v) > width;
}

}  // namespace

std::variant<QStringList, InputFileError> DecodeInputFile(const QByteArray& bytes) {
  if (bytes.size() > kMaxInputFileBytes) {
    return InputFileError{0, QStringLiteral("文件大于64KB，不是本程序的数据文件，导入中止。")};
  }
  QStringList lines;
  const QList<QByteArray> raw = bytes.split('\n');
  for (qsizetype i = 0; i < raw.size(); ++i) {
    QByteArray b = raw[i];
    if (b.endsWith('\r')) b.chop(1);
    QStringDecoder decode(QStringConverter::System);
    const QString text = decode(b);
    bool control = false;
    for (QChar ch : text) control = control || ch.unicode() < 0x20 || ch.unicode() == 0x7F;
    if (decode.hasError() || control) {
      const int n = int(i) + 1;
      return InputFileError{n, QStringLiteral("第%1行数据有错，导入中止。").arg(n)};
    }
    lines << text;
  }
  return lines;
}

std::variant<QStringList, QString> FormatInputFile(const InputFileData& data, const InputFileNames& names,
                                                   const QString& time) {
  QString tooWide;
  auto field = [&](const QString& text, int width, const QString& what) {
    if (tooWide.isEmpty() && DisplayWidth(text) > width) tooWide = what;
    return alignRight(text, width);
  };
  const int titleWidth = DisplayWidth(names.title) + 2;
  const int left = (80 - titleWidth) / 2;
  QStringList l;
  l << rep('=', left) + kBlank + names.title + kBlank + rep('=', 80 - titleWidth - left);
  l << rep('-', 80);
  l << alignLeft(QStringLiteral("**程序名称**"), 20) << alignLeft(names.program, 20);
  l << alignLeft(QStringLiteral("**程序版本**"), 20) << alignLeft(names.version, 20);
  l << alignLeft(QStringLiteral("**计算模块**"), 20) << alignLeft(names.module, 20);
  l << QStringLiteral("**基桩参数**");
  l << QStringLiteral("--截面类型---------直径d(边长a)----椭圆直段c(边长b)");
  l << field(data.section, 10, QStringLiteral("截面类型")) + field(data.d, 20, QStringLiteral("直径d(边长a)")) +
           field(data.c, 20, QStringLiteral("椭圆直段c(边长b)")) + kBlank;
  l << QStringLiteral("**土层参数**");
  l << QStringLiteral("----土层数------地面大面积荷载--地面标高--桩顶标高--水位开关--地下水位");
  l << field(data.layerCount, 10, QStringLiteral("土层数")) + field(data.p, 20, QStringLiteral("地面大面积荷载")) +
           field(data.eg, 10, QStringLiteral("地面标高")) + field(data.ep, 10, QStringLiteral("桩顶标高")) +
           alignRight(data.water ? QStringLiteral("1") : QStringLiteral("0"), 10) +
           field(data.ew, 10, QStringLiteral("地下水位"));
  if (names.neutralLine) {
    l << QStringLiteral("----中性点----------持力层性质--比例开关--深度比值");
    l << alignRight(QStringLiteral("1"), 10) + field(data.neutral.stratum, 20, QStringLiteral("持力层性质")) +
             field(data.neutral.manual, 10, QStringLiteral("比例开关")) +
             field(data.neutral.ratio, 10, QStringLiteral("深度比值"));
  }
  l << QStringLiteral("--土层序号------------土层名称--层底标高--天然重度--摩阻系数--土层侧阻--浮 重 度");
  for (const LayerCells& c : data.layers) {
    const QString n = QStringLiteral("第") + c.number + QStringLiteral("层");
    l << field(c.number, 10, n + QStringLiteral("土层序号")) + field(c.name, 20, n + QStringLiteral("土层名称")) +
             field(c.bottom, 10, n + QStringLiteral("层底标高")) + field(c.gamma, 10, n + QStringLiteral("天然重度")) +
             field(c.xi, 10, n + QStringLiteral("摩阻系数")) + field(c.qsik, 10, n + QStringLiteral("土层侧阻")) +
             field(c.buoyant, 10, n + QStringLiteral("浮重度"));
  }
  l << rep('-', 80) << kNote << rep('=', 80) << QStringLiteral("导出时间：") + time << QString();
  if (!tooWide.isEmpty()) return tooWide + QStringLiteral("超出列宽，数据未导出");
  return l;
}

std::variant<InputFileData, InputFileError> ParseInputFile(const QStringList& lines, const InputFileNames& names) {
  auto line = [&](int n) { return n <= lines.size() ? lines[n - 1] : QString(); };
  auto bad = [](int n) {
    return InputFileError{n, QStringLiteral("第%1行数据有错，导入中止。").arg(n)};
  };
  const QString program = nameField(line(4));
  if (program != names.program) {
    return InputFileError{4, QStringLiteral("数据不匹配，这是“") + program + QStringLiteral("”程序数据。"), true};
  }
  const QString module = nameField(line(8));
  if (module != names.module) {
    return InputFileError{8, QStringLiteral("数据不匹配，这是“") + module + QStringLiteral("”模块数据。"), true};
  }
  auto number = [](const QString& text) { return ReadLayerCell(text).has_value(); };

  InputFileData d;
  if (lines.size() < 11) return bad(int(lines.size()) + 1);
  const QString pile = line(11);
  if (runsOver(pile, 51)) return bad(11);
  const int c = CountWideChars(pile);
  d.section = leftTrimmed(chars(pile, 1, 10 - c));
  d.d = leftTrimmed(chars(pile, 11 - c, 20));
  d.c = leftTrimmed(chars(pile, 31 - c, 20));
  if (!number(d.d) || !number(d.c)) return bad(11);

  if (lines.size() < 14) return bad(int(lines.size()) + 1);
  const QString soil = line(14);
  if (runsOver(soil, 70)) return bad(14);
  d.layerCount = leftTrimmed(chars(soil, 1, 10)).trimmed();
  bool whole = false;
  const int m = d.layerCount.toInt(&whole);
  if (!whole || m < 1 || m > 20) return bad(14);
  d.layerCount = QString::number(m);
  d.p = leftTrimmed(chars(soil, 11, 20));
  d.eg = leftTrimmed(chars(soil, 31, 10));
  d.ep = leftTrimmed(chars(soil, 41, 10));
  const QString water = leftTrimmed(chars(soil, 51, 10)).trimmed();
  d.ew = leftTrimmed(chars(soil, 61, 10));
  if (water != QLatin1String("0") && water != QLatin1String("1")) return bad(14);
  d.water = water == QLatin1String("1");
  for (const QString* v : {&d.p, &d.eg, &d.ep, &d.ew}) {
    if (!number(*v)) return bad(14);
  }

  int first = 16;  // the first layer line
  if (names.neutralLine) {
    if (lines.size() < 16) return bad(int(lines.size()) + 1);
    const QString point = line(16);
    if (runsOver(point, 50)) return bad(16);
    const int e = CountWideChars(point);
    d.neutral.stratum = leftTrimmed(chars(point, 11, 20 - e));
    d.neutral.manual = leftTrimmed(chars(point, 31 - e, 10)).trimmed();
    d.neutral.ratio = leftTrimmed(chars(point, 41 - e, 10));
    first = 18;
  }
  for (int k = 0; k < m; ++k) {
    const int n = first + k;
    if (n > lines.size()) return bad(n);
    const QString row = line(n);
    if (runsOver(row, 80)) return bad(n);
    const int e = CountWideChars(row);
    LayerCells cells;
    cells.number = QString::number(k + 1);
    cells.name = leftTrimmed(chars(row, 11, 20 - e));
    cells.bottom = leftTrimmed(chars(row, 31 - e, 10));
    cells.gamma = leftTrimmed(chars(row, 41 - e, 10));
    cells.xi = leftTrimmed(chars(row, 51 - e, 10));
    cells.qsik = leftTrimmed(chars(row, 61 - e, 10));
    cells.buoyant = leftTrimmed(chars(row, 71 - e, 10));
    for (const QString* v : {&cells.bottom, &cells.gamma, &cells.xi, &cells.qsik, &cells.buoyant}) {
      if (!number(*v)) return bad(n);
    }
    d.layers << cells;
  }
  return d;
}

}  // namespace korvane::friction
