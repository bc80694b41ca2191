/*
 * Writes the inputs of a friction window as a fixed-width text and reads such a text back. An
 * export first puts its numbers in point notation, sets the fields right-aligned in their columns,
 * then passes the data through checkValues, the same check that ends an import. On the way in,
 * DecodeInputFile turns bytes into lines and ParseInputFile cuts these by column, so decoding
 * comes first. layoutOf gives the line numbers to the parser and the checker; the order in which
 * FormatInputFile appends its lines has to agree with it.
 */
#include "friction/input_file.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include "calc/common/number_text.h"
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
  // A start before the first character uses up part of the count, so the end of the field stays
  // where it was. A group line with 12 wide characters asks for sax from 11 - 12 = -1 with count
  // 20: the count becomes 18 and reading starts at 1.
  if (from < 1) {
    count += from - 1;
    from = 1;
  }
  // A start past the end gives an empty text, so a line cut short yields empty fields instead of a
  // read out of range.
  if (count <= 0 || from > line.size()) return QString();
  return line.mid(from - 1, count);
}
// Only the left side is trimmed: fields are right-aligned, so the padding stands there, and blanks
// typed at the end of a text survive.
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
  // Trailing blanks do not count as width: the export itself ends the pile line of a file without
  // the group line with one.
  QStringView v(line);
  while (!v.isEmpty() && v.back() == QLatin1Char(' ')) v.chop(1);
  return DisplayWidth(v) > width;
}

// Where the value lines stand: the group's file has two more lines after the
// pile line, the bearing-stratum windows' the neutral-point pair.
struct Layout {
  int pile = 11, group = 13, soil = 14, neutral = 16, firstLayer = 16;
};
// With both switches set, soil is 16, neutral 18 and the first layer 20; with neither, soil is 14
// and the first layer 16. A line added to FormatInputFile ahead of the layers must be counted here
// too.
Layout layoutOf(const InputFileNames& names) {
  const int g = names.groupLine ? 2 : 0;
  Layout l;
  l.soil = 14 + g;
  l.neutral = 16 + g;
  l.firstLayer = (names.neutralLine ? 18 : 16) + g;
  return l;
}

// The item text must match exactly. No match is not an error here: for the checks, the import then
// takes the window's current section and the export takes Round.
std::optional<Section> sectionOf(const QString& text) {
  if (text == u"圆桩") return Section::Round;
  if (text == u"椭圆桩") return Section::Ellipse;
  if (text == u"矩形桩") return Section::Rectangle;
  return std::nullopt;
}

// The names of the fields, as the export's refusals name them.
const QString kD = QStringLiteral("直径d(边长a)");
const QString kC = QStringLiteral("椭圆直段c(边长b)");
const QString kSax = QStringLiteral("桩纵向中心距sax");
const QString kSay = QStringLiteral("桩横向中心距say");
const QString kSwitch = QStringLiteral("比例开关");
const QString kRatio = QStringLiteral("深度比值");
QString layerField(const LayerCells& c, const char16_t* what) {
  return QStringLiteral("第") + c.number + QStringLiteral("层") + QString::fromUtf16(what);
}

// A field the import refuses: its line and its name.
struct Fault {
  int line = 0;
  QString field;
};

// The pile, soil and ratio fields as the calculation reads them.
bool inputNumber(const QString& t) { return ReadInputNumber(t).has_value(); }
bool cellNumber(const QString& t) { return ReadLayerCell(t).has_value(); }

// Every value the calculation reads, checked as it checks it, in the order of
// the file's lines. The groundwater level and the buoyant weights are read
// only with the switch on (their fields are disabled or hidden without it).
std::optional<Fault> checkValues(const InputFileData& d, const InputFileNames& names, Section current) {
  const Layout at = layoutOf(names);
  // The returns follow the order of the file, so the first fault found is also the one on the
  // earliest line. ParseInputFile relies on that when it looks for a fault before the line it is
  // reading.
  if (!inputNumber(d.d)) return Fault{at.pile, kD};
  if (!inputNumber(d.c)) return Fault{at.pile, kC};
  // The calculation's own checks of the pile, the spacings and the ratio:
  // a run without layers meets them all.
  FrictionInput probe;
  probe.section = sectionOf(d.section).value_or(current);
  probe.d = d.d;
  probe.c = d.c;
  probe.p = d.p;
  probe.eg = d.eg;
  probe.ep = d.ep;
  probe.water = d.water;
  probe.ew = d.ew;
  probe.axialPoints = false;
  // The ratio and the group are handed over only when the file has their lines; otherwise their
  // empty defaults would be judged as inputs.
  if (names.neutralLine) probe.ratio = d.neutral.ratio;
  if (names.groupLine) probe.group = GroupInput{d.group.sax, d.group.say, false};
  const std::optional<Failure> failure = ComputeFriction(probe).failure;
  // The probe reports one failing field, which is compared below at the place where its line comes
  // in the file. A failure of a field not compared here is passed over and left to the reading
  // checks.
  const Field failed = failure ? failure->field : Field::Layer;  // no layers: Layer means none
  if (failed == Field::D) return Fault{at.pile, kD};
  if (failed == Field::C) return Fault{at.pile, kC};
  if (failed == Field::Sax) return Fault{at.group, kSax};
  if (failed == Field::Say) return Fault{at.group, kSay};
  if (!inputNumber(d.p)) return Fault{at.soil, QStringLiteral("地面大面积荷载")};
  if (!inputNumber(d.eg)) return Fault{at.soil, QStringLiteral("地面标高")};
  if (!inputNumber(d.ep)) return Fault{at.soil, QStringLiteral("桩顶标高")};
  if (d.water && !inputNumber(d.ew)) return Fault{at.soil, QStringLiteral("地下水位")};
  if (names.neutralLine) {
    if (d.neutral.manual != QLatin1String("0") && d.neutral.manual != QLatin1String("1")) {
      return Fault{at.neutral, kSwitch};
    }
    if (failed == Field::Ratio) return Fault{at.neutral, kRatio};
  }
  for (int k = 0; k < d.layers.size(); ++k) {
    const LayerCells& c = d.layers[k];
    const struct {
      const QString& text;
      const char16_t* what;
    } cells[] = {{c.bottom, u"层底标高"}, {c.gamma, u"天然重度"}, {c.xi, u"摩阻系数"}, {c.qsik, u"土层侧阻"},
                 {c.buoyant, u"浮重度"}};
    for (const auto& cell : cells) {
      // This compares addresses, not texts: cells[4] is the buoyant weight. The break is enough
      // because that cell is the last; one added after it would go unchecked with the water switch
      // off.
      if (cell.what == cells[4].what && !d.water) break;
      if (!cellNumber(cell.text)) return Fault{at.firstLayer + k, layerField(c, cell.what)};
    }
  }
  return std::nullopt;
}

// A number the calculation reads, written trimmed and with "." in place of
// the system's decimal separator; any other text as it stands.
QString pointText(const QString& text, bool (*reads)(const QString&)) {
  // A text that cannot be read is kept, so that checkValues can still refuse it and name its
  // field.
  return reads(text) ? WithPointSeparator(text.trimmed()) : text;
}
bool ratioNumber(const QString& t) { return ReadLocaleNumber(t).has_value(); }
// ReadSpacing marks an unreadable text with NaN in its value, hence a different test from the
// other readers.
bool spacingNumber(const QString& t) { return !std::isnan(ReadSpacing(t).value); }

// Works on its own copy, so the caller's data keep the typed notation. Each kind of field is
// tested with its own reader; the section, the category, the layer names and the switches pass
// through unchanged.
InputFileData withPointNumbers(InputFileData d) {
  for (QString* v : {&d.d, &d.c, &d.p, &d.eg, &d.ep, &d.ew}) *v = pointText(*v, inputNumber);
  d.neutral.ratio = pointText(d.neutral.ratio, ratioNumber);
  for (QString* v : {&d.group.sax, &d.group.say}) *v = pointText(*v, spacingNumber);
  for (LayerCells& c : d.layers) {
    for (QString* v : {&c.bottom, &c.gamma, &c.xi, &c.qsik, &c.buoyant}) *v = pointText(*v, cellNumber);
  }
  return d;
}

// A text the file holds as it is: no control character, and the same text
// again after the system's code page.
bool fileText(const QString& text) {
  // A line break inside a field would push every later line down, and the import refuses control
  // characters anyway.
  for (QChar ch : text) {
    if (ch.unicode() < 0x20 || ch.unicode() == 0x7F) return false;
  }
  // Going there and back catches a character the code page lacks even where the encoder replaces
  // it without reporting an error.
  QStringEncoder encode(QStringConverter::System);
  const QByteArray bytes = encode(text);
  QStringDecoder decode(QStringConverter::System);
  const QString back = decode(bytes);
  return !encode.hasError() && !decode.hasError() && back == text;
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
    // Line ends with and without a carriage return are both accepted. Only one is taken off, so a
    // second one is refused below as a control character.
    if (b.endsWith('\r')) b.chop(1);
    // A new decoder for each line keeps an error with the line that caused it, so that its number
    // can be reported.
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

std::variant<QStringList, QString> FormatInputFile(const InputFileData& typed, const InputFileNames& names,
                                                   const QString& time) {
  // Everything below uses data, not typed: the widths and the final check must see the very text
  // that is written.
  const InputFileData data = withPointNumbers(typed);
  QString refused;
  // Keeps the first refusal it meets and still returns a padded text, so the lines are built to
  // the end and dropped afterwards. A text exactly as wide as its column passes.
  auto field = [&](const QString& text, int width, const QString& what) {
    if (refused.isEmpty() && !fileText(text)) refused = what + QStringLiteral("数据有错，数据未导出");
    if (refused.isEmpty() && DisplayWidth(text) > width) refused = what + QStringLiteral("超出列宽，数据未导出");
    return alignRight(text, width);
  };
  const int titleWidth = DisplayWidth(names.title) + 2;
  // An odd remainder goes to the right side. A title of 12 wide characters is 24 columns, 26 with
  // its two blanks, which leaves 27 signs on each side.
  const int left = (80 - titleWidth) / 2;
  QStringList l;
  l << rep('=', left) + kBlank + names.title + kBlank + rep('=', 80 - titleWidth - left);
  l << rep('-', 80);
  l << alignLeft(QStringLiteral("**程序名称**"), 20) << alignLeft(names.program, 20);
  l << alignLeft(QStringLiteral("**程序版本**"), 20) << alignLeft(names.version, 20);
  l << alignLeft(QStringLiteral("**计算模块**"), 20) << alignLeft(names.module, 20);
  if (names.groupLine) {
    l << QStringLiteral("**群桩参数**");
    l << QStringLiteral("--截面类型--------直径d(边长a)----椭圆直段c(边长b)");
  } else {
    l << QStringLiteral("**基桩参数**");
    l << QStringLiteral("--截面类型---------直径d(边长a)----椭圆直段c(边长b)");
  }
  l << field(data.section, 10, QStringLiteral("截面类型")) + field(data.d, 20, kD) + field(data.c, 20, kC) +
           (names.groupLine ? QString() : kBlank);
  if (names.groupLine) {
    l << QStringLiteral("--基桩类别-----桩纵向中心距sax-----桩横向中心距say");
    l << field(data.group.category, 10, QStringLiteral("基桩类别")) + field(data.group.sax, 20, kSax) +
             field(data.group.say, 20, kSay);
  }
  l << QStringLiteral("**土层参数**");
  l << QStringLiteral("----土层数------地面大面积荷载--地面标高--桩顶标高--水位开关--地下水位");
  // The count comes from layerCount but the rows below from layers; the caller has to keep them in
  // step, because the import reads as many rows as the count says. Ew is written, and must fit,
  // even with the water switch off.
  l << field(data.layerCount, 10, QStringLiteral("土层数")) + field(data.p, 20, QStringLiteral("地面大面积荷载")) +
           field(data.eg, 10, QStringLiteral("地面标高")) + field(data.ep, 10, QStringLiteral("桩顶标高")) +
           alignRight(data.water ? QStringLiteral("1") : QStringLiteral("0"), 10) +
           field(data.ew, 10, QStringLiteral("地下水位"));
  if (names.neutralLine) {
    l << QStringLiteral("----中性点----------持力层性质--比例开关--深度比值");
    l << alignRight(QStringLiteral("1"), 10) + field(data.neutral.stratum, 20, QStringLiteral("持力层性质")) +
             field(data.neutral.manual, 10, kSwitch) + field(data.neutral.ratio, 10, kRatio);
  }
  l << QStringLiteral("--土层序号------------土层名称--层底标高--天然重度--摩阻系数--土层侧阻--浮 重 度");
  for (const LayerCells& c : data.layers) {
    l << field(c.number, 10, layerField(c, u"土层序号")) + field(c.name, 20, layerField(c, u"土层名称")) +
             field(c.bottom, 10, layerField(c, u"层底标高")) + field(c.gamma, 10, layerField(c, u"天然重度")) +
             field(c.xi, 10, layerField(c, u"摩阻系数")) + field(c.qsik, 10, layerField(c, u"土层侧阻")) +
             field(c.buoyant, 10, layerField(c, u"浮重度"));
  }
  l << rep('-', 80) << kNote << rep('=', 80) << QStringLiteral("导出时间：") + time << QString();
  // Widths and characters are judged first, since checkValues looks only at the values.
  if (!refused.isEmpty()) return refused;
  // What the import would refuse is not written: saved work must load again.
  const Section section = sectionOf(data.section).value_or(Section::Round);
  if (const auto fault = checkValues(data, names, section)) return fault->field + QStringLiteral("数据有错，数据未导出");
  return l;
}

std::variant<InputFileData, InputFileError> ParseInputFile(const QStringList& lines, const InputFileNames& names,
                                                           Section current) {
  // A line past the end reads as empty, so a file that stops early is compared by an empty name.
  auto line = [&](int n) { return n <= lines.size() ? lines[n - 1] : QString(); };
  auto refuse = [](int n) {
    return InputFileError{n, QStringLiteral("第%1行数据有错，导入中止。").arg(n)};
  };
  const QString program = nameField(line(4));
  if (program != names.program) {
    return InputFileError{4, QStringLiteral("数据不匹配，这是“") + program + QStringLiteral("”程序数据。")};
  }
  const QString module = nameField(line(8));
  if (module != names.module) {
    return InputFileError{8, QStringLiteral("数据不匹配，这是“") + module + QStringLiteral("”模块数据。")};
  }
  const Layout at = layoutOf(names);
  const int present = int(lines.size());

  InputFileData d;
  // A line that cannot be read: the file is refused at the first wrong line,
  // which may be an earlier one whose value the calculation would refuse.
  auto bad = [&](int n) {
    const auto fault = checkValues(d, names, current);
    return refuse(fault && fault->line < n ? fault->line : n);
  };
  if (present < at.pile) return bad(present + 1);
  const QString pile = line(at.pile);
  if (runsOver(pile, 51)) return bad(at.pile);
  // A wide character fills two columns but one place in the string, so positions shrink by their
  // number. With "圆桩" the count is 2: the section is characters 1 to 8, the diameter starts at 9
  // and the next field at 29. The count covers the whole line, so this holds while the wide
  // characters stand in the first field.
  const int c = CountWideChars(pile);
  d.section = leftTrimmed(chars(pile, 1, 10 - c));
  d.d = leftTrimmed(chars(pile, 11 - c, 20));
  d.c = leftTrimmed(chars(pile, 31 - c, 20));

  if (names.groupLine) {
    if (present < at.group) return bad(present + 1);
    const QString g = line(at.group);
    if (runsOver(g, 50)) return bad(at.group);
    const int w = CountWideChars(g);
    d.group.category = leftTrimmed(chars(g, 1, 10 - w));
    d.group.sax = leftTrimmed(chars(g, 11 - w, 20));
    d.group.say = leftTrimmed(chars(g, 31 - w, 20));
  }

  if (present < at.soil) return bad(present + 1);
  const QString soil = line(at.soil);
  if (runsOver(soil, 70)) return bad(at.soil);
  // The fields of this line are numbers, so columns and characters agree and no correction for
  // wide characters is made.
  d.layerCount = leftTrimmed(chars(soil, 1, 10)).trimmed();
  bool whole = false;
  const int m = d.layerCount.toInt(&whole);
  if (!whole || m < 1 || m > 20) return bad(at.soil);
  // Written anew from the number, so "05" in the file becomes "5".
  d.layerCount = QString::number(m);
  d.p = leftTrimmed(chars(soil, 11, 20));
  d.eg = leftTrimmed(chars(soil, 31, 10));
  d.ep = leftTrimmed(chars(soil, 41, 10));
  const QString water = leftTrimmed(chars(soil, 51, 10)).trimmed();
  d.ew = leftTrimmed(chars(soil, 61, 10));
  if (water != QLatin1String("0") && water != QLatin1String("1")) return bad(at.soil);
  d.water = water == QLatin1String("1");

  if (names.neutralLine) {
    if (present < at.neutral) return bad(present + 1);
    const QString point = line(at.neutral);
    if (runsOver(point, 50)) return bad(at.neutral);
    const int e = CountWideChars(point);
    // The wide text stands in the second field here, so its start stays at 11 and only its length
    // and the later starts are corrected. The first ten columns are not read.
    d.neutral.stratum = leftTrimmed(chars(point, 11, 20 - e));
    d.neutral.manual = leftTrimmed(chars(point, 31 - e, 10)).trimmed();
    d.neutral.ratio = leftTrimmed(chars(point, 41 - e, 10));
  }
  for (int k = 0; k < m; ++k) {
    const int n = at.firstLayer + k;
    if (n > present) return bad(n);
    const QString row = line(n);
    if (runsOver(row, 80)) return bad(n);
    const int e = CountWideChars(row);
    LayerCells cells;
    // Layers are numbered by their order; the number in the file's first ten columns is ignored.
    cells.number = QString::number(k + 1);
    cells.name = leftTrimmed(chars(row, 11, 20 - e));
    cells.bottom = leftTrimmed(chars(row, 31 - e, 10));
    cells.gamma = leftTrimmed(chars(row, 41 - e, 10));
    cells.xi = leftTrimmed(chars(row, 51 - e, 10));
    cells.qsik = leftTrimmed(chars(row, 61 - e, 10));
    cells.buoyant = leftTrimmed(chars(row, 71 - e, 10));
    d.layers << cells;
  }
  // With the last row read, the whole data are checked once more from the pile line on. Lines
  // after the last layer are not looked at.
  if (const auto fault = checkValues(d, names, current)) return refuse(fault->line);
  return d;
}

}  // namespace korvane::friction
