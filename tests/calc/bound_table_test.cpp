// Every bound, class, hint, cap and exchange of every window, met on the
// digits typed: one test over the table in tests/data/bounds/*.tsv (the
// format is described in tests/data/bounds/README and each file's header
// comment). Each row is one test, named <window>_<file>_<line>. For each row
// the value is typed one unit past either side of the bound in its 17th
// significant digit and in its 25th, on the main layer (计算) and, where the
// row has one, in a one-pile sweep (优化计算), each run in a fresh window;
// every mismatch is reported with the text typed and what was read.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "calc/conformance_windows.h"
#include "calc/options_typing.h"
#include "calc/user_hand.h"

namespace {

using korvane::CalculatorWindow;
using korvane::test::Hand;

// ---- the value texts, made on the decimal digits ----

// |b| ± 10^e for a plain decimal b ("-10", "0.5", "500"), written as a plain
// decimal with every digit from the leading one to 10^e.
struct Decimal {
  bool negative = false;
  std::string digits;  // no leading zeros but for zero itself
  int exponent = 0;    // value = digits · 10^exponent
};

// Takes an optional sign, digits and at most one point; a second point lands in the fraction and
// fails the digit check. "0.5" becomes digits "5" with exponent -1, "500" keeps its zeros with
// exponent 0, so the exponent is never above 0. On false, `out` may be half filled.
bool ParseDecimal(const QString& text, Decimal& out) {
  std::string s = text.trimmed().toStdString();
  out = {};
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
    out.negative = s[0] == '-';
    s.erase(0, 1);
  }
  const auto point = s.find('.');
  std::string whole = s.substr(0, point), fraction = point == std::string::npos ? std::string() : s.substr(point + 1);
  // Refuses "", "-" and "."; ".5" and "5." pass, the missing side counting as no digits.
  if (whole.empty() && fraction.empty()) return false;
  for (char c : whole + fraction) {
    if (c < '0' || c > '9') return false;
  }
  out.digits = whole + fraction;
  // Taken from the fraction's length before leading zeros are cut; cutting them from the front
  // leaves the value and the exponent as they were.
  out.exponent = -static_cast<int>(fraction.size());
  const auto first = out.digits.find_first_not_of('0');
  out.digits = first == std::string::npos ? "0" : out.digits.substr(first);
  return true;
}

// The power of ten of the leading digit.
int Lead(const Decimal& d) { return static_cast<int>(d.digits.size()) - 1 + d.exponent; }

// digits · 10^exponent rescaled to 10^scale (scale ≤ exponent).
std::string Scaled(const Decimal& d, int scale) { return d.digits + std::string(d.exponent - scale, '0'); }

// Schoolbook carry on the text, so the length of n is not bound by an integer type: "4999" becomes
// "5000".
std::string AddOne(std::string n) {
  int k = static_cast<int>(n.size()) - 1;
  while (k >= 0 && n[k] == '9') n[k--] = '0';
  // All digits were 9 and are now 0, so the carry needs a new leading digit: "99" becomes "100".
  if (k < 0) return "1" + n;
  ++n[k];
  return n;
}
// The borrow loop has no lower bound of its own and relies on a digit other than 0 in n.
// PastTheBound keeps to this by turning a zero bound away first. "1000" goes through "0999" to
// "999".
std::string SubtractOne(std::string n) {  // n ≥ 1
  int k = static_cast<int>(n.size()) - 1;
  while (n[k] == '0') n[k--] = '9';
  --n[k];
  const auto first = n.find_first_not_of('0');
  return first == std::string::npos ? "0" : n.substr(first);
}

// A non-negative integer n times 10^scale as a plain decimal.
std::string Plain(const std::string& n, int scale) {
  // PastTheBound passes a scale of at most 0, and 0 gives n back unchanged.
  if (scale >= 0) return n + std::string(scale, '0');
  const int places = -scale;
  // Pads so that one digit stands before the point: n "5" at scale -1 becomes "05", then "0.5".
  std::string padded = n.size() <= static_cast<size_t>(places) ? std::string(places + 1 - n.size(), '0') + n : n;
  return padded.substr(0, padded.size() - places) + "." + padded.substr(padded.size() - places);
}

// The bound one unit in its `digit`-th significant digit below (side −1)
// or above (side +1).
QString PastTheBound(const QString& bound, int digit, int side) {
  Decimal b;
  // Zero has no leading significant digit to count places from, so it gives an empty text just as
  // an unreadable bound does; the caller must check for that.
  if (!ParseDecimal(bound, b) || b.digits == "0") return {};
  // Place of the unit: for "0.5" and digit 17 the leading digit is at 10^-1, so the unit is
  // 10^-17, and m is a 5 followed by sixteen zeros. One less is 49999999999999999, printed as
  // 0.49999999999999999.
  const int scale = std::min(Lead(b) - (digit - 1), b.exponent);
  if (scale < Lead(b) - (digit - 1)) return {};  // the bound has more digits than the unit's place
  const std::string m = Scaled(b, scale);
  // Numerically above: |b| grows for a positive bound, shrinks for a negative one.
  const bool grow = (side > 0) != b.negative;
  // SubtractOne's precondition holds here: b is not zero, so m is at least 1.
  const std::string n = grow ? AddOne(m) : SubtractOne(m);
  return QString::fromStdString((b.negative ? "-" : "") + Plain(n, scale));
}

// ---- the table ----

struct Row {
  std::string name;  // <window>_<file>_<line>
  QString where;     // file:line
  // `input` is a field name or "GRID ROW COL", with an optional "=TEMPLATE" whose {} takes the
  // value. `below` and `above` are main-layer verdicts for the two sides of the bound. `sweep` is
  // "-" for no sweep, or option rows "ROW=CELLS" split by ';'.
  QString window, what, setup, input, bound, below, above, sweep, sweepVerdict;
  // When set, the columns after the window are left empty, so the test must look at this before it
  // uses them.
  QString malformed;  // why the row cannot be read
};

// GoogleTest finds this by argument-dependent lookup and prints file and line for the parameter
// instead of the object's raw bytes.
void PrintTo(const Row& r, std::ostream* os) { *os << r.where.toStdString(); }

// GoogleTest takes only ASCII letters, digits and underscores in parameter names.
// isLetterOrNumber() is also true for Chinese characters, hence the second check: "a-b" becomes
// "a_b", and a Chinese character becomes one underscore.
QString Identifier(const QString& text) {
  QString out = text;
  for (QChar& c : out) {
    if (!(c.isLetterOrNumber() && c.unicode() < 128)) c = QLatin1Char('_');
  }
  return out;
}

// Files are taken in name order, so the order of the tests is stable. A row with the wrong number
// of columns is still returned, marked malformed, and shows up as a failing test instead of
// dropping out of the run.
std::vector<Row> ReadTable() {
  std::vector<Row> rows;
  const QDir dir(QStringLiteral(KORVANE_TEST_DATA "/bounds"));
  for (const QFileInfo& f : dir.entryInfoList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name)) {
    QFile file(f.filePath());
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (int k = 0; k < lines.size(); ++k) {
      QString line = lines[k];
      if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
      // Skipped lines still advance k, so the number in a test's name is the line an editor shows.
      if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
      Row r;
      r.where = f.fileName() + QLatin1Char(':') + QString::number(k + 1);
      const QStringList c = line.split(QLatin1Char('\t'));
      r.window = c.value(0).trimmed();
      // Built before the columns are counted, because a malformed row needs a valid and distinct
      // name too. File and line keep rows of the same window apart.
      r.name = (Identifier(r.window) + QLatin1Char('_') + Identifier(f.completeBaseName()) + QLatin1Char('_') +
                QString::number(k + 1))
                   .toStdString();
      if (c.size() != 9) {
        r.malformed = QStringLiteral("%1 columns, not 9").arg(c.size());
      } else {
        r.what = c[1].trimmed();
        r.setup = c[2].trimmed();
        r.input = c[3].trimmed();
        r.bound = c[4].trimmed();
        r.below = c[5].trimmed();
        r.above = c[6].trimmed();
        r.sweep = c[7].trimmed();
        r.sweepVerdict = c[8].trimmed();
      }
      rows.push_back(r);
    }
  }
  return rows;
}

// ---- the windows ----

// A window by its code, and the result edit its sweep grid shows in `column`.
struct Kind {
  // A factory and not a window, because each run, main layer or sweep, opens its own and nothing
  // typed earlier can leak into it.
  std::function<std::unique_ptr<CalculatorWindow>()> open;
  const char* figure;
  int column;
};

using conformance::Open;
// One token gives both the key looked up from the table's first column and the form type, so the
// two cannot drift apart. Open<>() yields the factory; no window is opened while the map is built.
#define KIND(code, figure, column) {QStringLiteral(#code), {Open<TKRV_FRM_##code>(), figure, column}}

// Built on the first call and shared afterwards. It must return a reference to the one map, since
// the test compares an iterator from one call with end() from another.
const std::map<QString, Kind>& Kinds() {
  static const std::map<QString, Kind> kinds = {
      KIND(GBZJ1, "edt_ra", 2),  KIND(GBZJ1_1, "edt_ra", 2), KIND(GBZJ2, "edt_ra", 2),  KIND(GBZJ3, "edt_ra", 4),
      KIND(GBJC1, "edt_ra", 4),  KIND(GBKC1, "edt_ra", 4),   KIND(GBZG94, "edt_ra", 2), KIND(GQJC1, "edt_ra", 4),
      KIND(TQJC1, "edt_ra", 4),  KIND(GKZJ1, "edt_ra", 2),   KIND(CQZB1, "edt_ra", 4),  KIND(CQZB2, "edt_ra", 4),
      KIND(CQZJ1, "edt_ra", 4),  KIND(CQZJ2, "edt_ra", 4),   KIND(CQJC1, "edt_ra", 4),  KIND(GDJC1, "edt_ra", 4),
      KIND(GZJC1, "edt_ra", 4),  KIND(GZZJ1, "edt_ra", 4),   KIND(GZZJ2, "edt_ra", 4),  KIND(GZZJ3, "edt_ra", 4),
      KIND(FMZL1, "edt_Qgn", 4), KIND(FMZL2, "edt_Qgn", 4),  KIND(FMZL3, "edt_Qgn", 4),
  };
  return kinds;
}

// ---- driving a window ----

QString Fill(const QString& tpl, const QString& value) {
  // QString::replace changes the string in place, hence the copy. A template without {} comes back
  // as it was.
  QString out = tpl;
  return out.replace(QStringLiteral("{}"), value);
}

// "NAME=TEXT" → NAME, TEXT (the text may hold '=').
std::pair<QString, QString> Assignment(const QString& s) {
  const qsizetype at = s.indexOf(QLatin1Char('='));
  // The null text tells "no '=' at all" from a text that was given: TypeValue and TypedText then
  // use the bare value instead of a template.
  if (at < 0) return {s.trimmed(), QString()};
  return {s.left(at).trimmed(), s.mid(at + 1)};
}

// The window is activated first, and pending events are run afterwards so that what the click sets
// off has happened before the next step.
void Click(Hand& h, const QString& name) {
  ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
  QWidget* c = h.find(name);
  ASSERT_NE(c, nullptr);
  if (qobject_cast<QCheckBox*>(c) || qobject_cast<QRadioButton*>(c)) {
    // These two react only on their indicator and label, so a click in the centre, QTest's
    // default, can miss in a wide widget. Six pixels from the left edge aims at the indicator.
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
  } else {
    QTest::mouseClick(c, Qt::LeftButton);
  }
  QCoreApplication::processEvents();
}

// "GRID ROW COL" → its parts.
bool CellPlace(const QString& s, QString& grid, int& row, int& column) {
  // TypeValue also uses the result to tell a cell from a field: a lone field name has one part and
  // gives false. The out arguments may have been written even then.
  const QStringList p = s.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (p.size() != 3) return false;
  bool a = false, b = false;
  grid = p[0];
  row = p[1].toInt(&a);
  column = p[2].toInt(&b);
  return a && b;
}

// Runs one step: "type NAME=TEXT", "choose NAME=INDEX", "click NAME", "dclick NAME", "cell GRID
// ROW COL=TEXT" or "pick GRID ROW COL=TEXT". For "cell G 0 2=1.5" the verb is "cell", name is "G 0
// 2" and text is "1.5". The calls are wrapped because an ASSERT inside a helper leaves only that
// helper; the wrapper makes Step return as well.
void Step(Hand& h, const QString& step) {
  const QString s = step.trimmed();
  const qsizetype blank = s.indexOf(QLatin1Char(' '));
  // left(-1) returns the whole string, so a step without a blank is all verb and has an empty
  // rest. Judge and JudgeSweep rely on the same.
  const QString verb = s.left(blank), rest = blank < 0 ? QString() : s.mid(blank + 1).trimmed();
  const auto [name, text] = Assignment(rest);
  if (verb == QLatin1String("type")) {
    ASSERT_NO_FATAL_FAILURE(h.typeField(name, text));
  } else if (verb == QLatin1String("choose")) {
    ASSERT_NO_FATAL_FAILURE(h.choose(name, text.toInt()));
  } else if (verb == QLatin1String("click")) {
    ASSERT_NO_FATAL_FAILURE(Click(h, rest));
  } else if (verb == QLatin1String("dclick")) {
    ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
    QWidget* c = h.find(rest);
    ASSERT_NE(c, nullptr);
    QTest::mouseDClick(c, Qt::LeftButton);
    QCoreApplication::processEvents();
  } else if (verb == QLatin1String("cell") || verb == QLatin1String("pick")) {
    QString grid;
    int row = 0, column = 0;
    ASSERT_TRUE(CellPlace(name, grid, row, column)) << "step \"" << s.toStdString() << "\"";
    if (verb == QLatin1String("cell")) {
      ASSERT_NO_FATAL_FAILURE(h.typeCell(grid, row, column, text));
    } else {
      ASSERT_NO_FATAL_FAILURE(h.pickCell(grid, row, column, text));
    }
  } else {
    FAIL() << "unknown step \"" << s.toStdString() << "\"";
  }
}

// "-" means nothing to set up. Steps run in the order written and the first failing one ends the
// setup. Since ';' separates steps, no text typed by a step can hold one.
void Setup(Hand& h, const QString& setup) {
  if (setup == QLatin1String("-")) return;
  for (const QString& step : setup.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    if (step.trimmed().isEmpty()) continue;
    SCOPED_TRACE("setup step \"" + step.trimmed().toStdString() + "\"");
    ASSERT_NO_FATAL_FAILURE(Step(h, step));
  }
}

// The value typed where the row's input says.
void TypeValue(Hand& h, const QString& input, const QString& value) {
  // With input "NAME=1,{}" and value 0.5 the text typed is "1,0.5"; with plain "NAME" it is "0.5".
  // The place is tried as a cell first and taken as a field name if it does not have that shape.
  const auto [place, tpl] = Assignment(input);
  const QString text = tpl.isNull() ? value : Fill(tpl, value);
  QString grid;
  int row = 0, column = 0;
  if (CellPlace(place, grid, row, column)) {
    ASSERT_NO_FATAL_FAILURE(h.typeCell(grid, row, column, text));
  } else {
    ASSERT_NO_FATAL_FAILURE(h.typeField(place, text));
  }
}

// The value typed as the row's input takes it (its template applied).
QString TypedText(const QString& input, const QString& value) {
  // Must apply the template just as TypeValue does, or the reports would quote a text that was not
  // typed.
  const QString tpl = Assignment(input).second;
  return tpl.isNull() ? value : Fill(tpl, value);
}

// A missing widget, or one of another type, gives a marker text instead of a null pointer, so the
// comparison fails with the name in the report.
QString EditText(const Hand& h, const QString& name) {
  QWidget* f = h.w->findChild<QWidget*>(name);
  if (auto* e = qobject_cast<QLineEdit*>(f)) return e->text();
  if (auto* c = qobject_cast<QComboBox*>(f)) return c->currentText();
  if (auto* l = qobject_cast<QLabel*>(f)) return l->text();
  return QStringLiteral("<no edit %1>").arg(name);
}

// Reads a dynamic property the window sets on its message line; if it was never set, the invalid
// QVariant converts to false, which means no refusal.
bool HoldsRefusal(const Hand& h) {
  return h.find<QLabel>(QStringLiteral("lb_shuoming"))->property("korvaneRefusalShown").toBool();
}

// What a main-layer run gave.
struct MainRun {
  bool computed = false;
  QString message, book, figure;
};

QString Describe(const MainRun& m) {
  return QStringLiteral("%1; message \"%2\"").arg(m.computed ? QStringLiteral("computed") : QStringLiteral("not computed"), m.message);
}

// Each check of a verdict (joined by " & ") against a main-layer run: the
// failures, in words.
QStringList Judge(const QString& verdict, const QString& value, const MainRun& m, const Hand& h) {
  // Collects failures instead of stopping at the first, so one run reports all that is wrong.
  // "ok", "cell" and "edit" read the live window through h, so it must still be open and in the
  // state compute() left.
  QStringList failures;
  for (const QString& part : verdict.split(QStringLiteral(" & "))) {
    // The value is put into the verdict as well, so "message {}" expects the very digits made for
    // this side of the bound.
    const QString check = Fill(part.trimmed(), value);
    const qsizetype blank = check.indexOf(QLatin1Char(' '));
    const QString kind = check.left(blank), text = blank < 0 ? QString() : check.mid(blank + 1).trimmed();
    if (kind == QLatin1String("ok")) {
      if (!m.computed) failures << QStringLiteral("not computed");
      else if (HoldsRefusal(h)) failures << QStringLiteral("computed, but the message line holds a refusal");
    } else if (kind == QLatin1String("refused")) {
      // Both halves are checked on their own: the run must not have computed, and the message must
      // hold the text. A bare "refused" tests only the first, as any string contains the empty
      // one.
      if (m.computed) failures << QStringLiteral("computed, not refused");
      if (!m.message.contains(text)) failures << QStringLiteral("the message line lacks \"%1\"").arg(text);
    } else if (kind == QLatin1String("message")) {
      if (!m.message.contains(text)) failures << QStringLiteral("the message line lacks \"%1\"").arg(text);
    } else if (kind == QLatin1String("nomessage")) {
      if (m.message.contains(text)) failures << QStringLiteral("the message line holds \"%1\"").arg(text);
    } else if (kind == QLatin1String("book")) {
      if (!m.computed) failures << QStringLiteral("not computed");
      else if (!m.book.contains(text)) failures << QStringLiteral("the book lacks \"%1\"").arg(text);
    } else if (kind == QLatin1String("nobook")) {
      // A run that computed nothing could lack the text for that reason alone, so it counts as a
      // failure here and not as a pass.
      if (!m.computed) failures << QStringLiteral("not computed");
      else if (m.book.contains(text)) failures << QStringLiteral("the book holds \"%1\"").arg(text);
    } else if (kind == QLatin1String("cell")) {
      // Assignment does not trim after '=', while the cell read is trimmed: a blank written after
      // '=' in the table would never match.
      const auto [place, want] = Assignment(text);
      QString grid;
      int row = 0, column = 0;
      if (!CellPlace(place, grid, row, column)) {
        failures << QStringLiteral("no cell \"%1\"").arg(place);
      } else if (!m.computed) {
        failures << QStringLiteral("not computed");
      } else if (const QString got = h.cell(grid, row, column).trimmed(); got != want) {
        failures << QStringLiteral("%1 reads \"%2\", not \"%3\"").arg(place, got, want);
      }
    } else if (kind == QLatin1String("edit")) {
      const auto [name, want] = Assignment(text);
      const QString got = EditText(h, name);
      if (!m.computed) failures << QStringLiteral("not computed");
      else if (got != want) failures << QStringLiteral("%1 reads \"%2\", not \"%3\"").arg(name, got, want);
    } else {
      failures << QStringLiteral("unknown verdict \"%1\"").arg(check);
    }
  }
  return failures;
}

// The bound's value is typed after the setup, so no setup step can overwrite it. If a step fails
// fatally, `out` and `failures` stay as far as they got and the caller ends the row.
void RunMain(const Kind& kind, const Row& r, const QString& value, MainRun& out, const QString& verdict,
             QStringList& failures) {
  Hand h;
  h.w = kind.open();
  h.w->show();
  ASSERT_NO_FATAL_FAILURE(Setup(h, r.setup));
  ASSERT_NO_FATAL_FAILURE(TypeValue(h, r.input, value));
  // Counted after all typing, so a calculation set off by the setup or the entry itself is not
  // taken for the one compute() asks for.
  const int before = h.w->calculationCount();
  ASSERT_NO_FATAL_FAILURE(h.compute());
  out.computed = h.w->calculationCount() > before;
  out.message = h.message();
  // Joined into one text so that a verdict's contains() searches the whole page.
  out.book = h.w->book().textPage().join(QLatin1Char('\n'));
  out.figure = EditText(h, QLatin1String(kind.figure)).trimmed();
  // Has to run before h goes out of scope, since that closes the window Judge reads.
  failures = Judge(verdict, value, out, h);
}

// What a one-pile sweep gave.
struct SweepRun {
  int rows = 0;
  QStringList row;  // the first row's cells, trimmed
  QString said;     // the status line and the message line
};

// Sets up and types on the main layer, switches with cbt_YouHua, fills the option rows, starts
// with cbt_YHcompute and then reads the result grid. Judging is left to JudgeSweep, which works
// from the copied texts and needs no open window.
void RunSweep(const Kind& kind, const Row& r, const QString& value, SweepRun& out) {
  Hand h;
  h.w = kind.open();
  h.w->show();
  ASSERT_NO_FATAL_FAILURE(Setup(h, r.setup));
  // Typed on the main layer too: a sweep reads the inputs it does not sweep from there.
  ASSERT_NO_FATAL_FAILURE(TypeValue(h, r.input, value));
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
  for (const QString& written : r.sweep.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const auto [rowText, cells] = Assignment(written);
    bool number = false;
    const int row = rowText.toInt(&number);
    ASSERT_TRUE(number) << "sweep row \"" << written.toStdString() << "\"";
    QString typed = cells.trimmed();
    // The row that carries the bound is written "TEMPLATE STEP" and becomes "V V STEP": start and
    // end are equal, so the sweep holds one pile. "{} 100" with 30.000000000000001 turns into
    // "30.000000000000001 30.000000000000001 100". Other rows are typed as written.
    if (typed.contains(QStringLiteral("{}"))) {
      const QStringList p = typed.split(QLatin1Char(' '), Qt::SkipEmptyParts);
      // The parts are split at blanks, so the template itself cannot hold one.
      ASSERT_EQ(p.size(), 2) << "the bound's sweep row is \"TEMPLATE STEP\": \"" << written.toStdString() << "\"";
      const QString v = Fill(p[0], value);
      typed = v + QLatin1Char(' ') + v + QLatin1Char(' ') + p[1];
    }
    ASSERT_NO_FATAL_FAILURE(korvane::test::TypeOptionRow(h, row, typed));
  }
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
  const QAbstractItemModel* m = h.find<QTableView>(QStringLiteral("Grid2_Youhuajieguo"))->model();
  out.rows = m->rowCount();
  // With nothing listed `row` stays empty, and QStringList::value() then gives an empty text
  // instead of reading out of range.
  if (out.rows > 0) {
    for (const QString& c : korvane::test::Row(m, 0)) out.row << c.trimmed();
  }
  // The two lines are joined because a refusal may stand on either; "refused TEXT" searches both
  // at once.
  out.said = h.find<QLabel>(QStringLiteral("lb_YHxingxi"))->text() + QStringLiteral(" / ") + h.message();
}

QString Describe(const SweepRun& s) {
  return s.rows ? QStringLiteral("%1 row(s) listed: %2").arg(s.rows).arg(s.row.join(QLatin1Char('|')))
                : QStringLiteral("nothing listed; \"%1\"").arg(s.said);
}

// A sweep's verdict (`listed`, `listed COL=TEXT`, `refused TEXT`), or the
// main layer's when SAMEASMAIN: the failures, in words.
QStringList JudgeSweep(const QString& given, const QString& value, const SweepRun& s, const MainRun& m,
                       const Kind& kind) {
  QStringList failures;
  const QString verdict = Fill(given, value);
  // Holds the sweep to whatever the main layer did with the same value: one pile if it computed,
  // none if it did not. This is why the main run has to come first.
  if (verdict == QLatin1String("SAMEASMAIN")) {
    if (m.computed && s.rows != 1) failures << QStringLiteral("the main layer computed it, the sweep did not list one pile");
    if (!m.computed && s.rows) failures << QStringLiteral("the main layer refused it, the sweep listed it");
    // Compared as shown text, not as numbers, so a difference in rounding or formatting between
    // the two layers counts too. Both sides were trimmed when read.
    if (m.computed && s.rows == 1 && s.row.value(kind.column) != m.figure) {
      failures << QStringLiteral("column %1 reads \"%2\", the main layer's %3 \"%4\"")
                      .arg(kind.column)
                      .arg(s.row.value(kind.column), QLatin1String(kind.figure), m.figure);
    }
    return failures;
  }
  const qsizetype blank = verdict.indexOf(QLatin1Char(' '));
  const QString what = verdict.left(blank), text = blank < 0 ? QString() : verdict.mid(blank + 1).trimmed();
  if (what == QLatin1String("listed")) {
    // More than one row fails as well: start and end were the same value, so a second pile means
    // the sweep read them as different.
    if (s.rows != 1) failures << QStringLiteral("not one pile listed");
    if (!text.isEmpty() && s.rows >= 1) {
      const auto [column, want] = Assignment(text);
      if (s.row.value(column.toInt()) != want) {
        failures << QStringLiteral("column %1 reads \"%2\", not \"%3\"").arg(column, s.row.value(column.toInt()), want);
      }
    }
  } else if (what == QLatin1String("refused")) {
    if (s.rows) failures << QStringLiteral("listed, not refused");
    if (!s.said.contains(text)) failures << QStringLiteral("neither line says \"%1\"").arg(text);
  } else {
    failures << QStringLiteral("unknown sweep verdict \"%1\"").arg(verdict);
  }
  return failures;
}

// "below: V ; above: V", or SAMEASMAIN for both.
QString SweepVerdict(const QString& all, int side) {
  if (all == QLatin1String("SAMEASMAIN")) return all;
  // Split at ';' first and then at the first ':', so a verdict's text may hold a colon but no
  // semicolon.
  for (const QString& part : all.split(QLatin1Char(';'))) {
    const auto colon = part.indexOf(QLatin1Char(':'));
    if (colon < 0) continue;
    const QString key = part.left(colon).trimmed();
    if ((side < 0 && key == QLatin1String("below")) || (side > 0 && key == QLatin1String("above"))) {
      return part.mid(colon + 1).trimmed();
    }
  }
  // Not a known verdict on purpose: JudgeSweep takes "<no" as the verb and reports the whole text
  // as an unknown verdict, so a forgotten side fails instead of passing unseen.
  return QStringLiteral("<no %1 verdict>").arg(side < 0 ? QStringLiteral("below") : QStringLiteral("above"));
}

class BoundRow : public ::testing::TestWithParam<Row> {};

// Four values per row, two digits by two sides, each judged on the main layer and then, if the row
// has one, in the sweep. Mismatches use ADD_FAILURE so the remaining values still run; a fatal
// failure, such as an unknown step, ends the row.
TEST_P(BoundRow, IsMetOnTheDigitsTyped) {
  const Row& r = GetParam();
  ASSERT_TRUE(r.malformed.isEmpty()) << r.where.toStdString() << ": " << r.malformed.toStdString();
  const auto kind = Kinds().find(r.window);
  ASSERT_NE(kind, Kinds().end()) << r.where.toStdString() << ": no window " << r.window.toStdString();
  SCOPED_TRACE(r.where.toStdString() + " " + r.what.toStdString());
  // As doubles, 0.49999999999999999 and 0.50000000000000001 both round to 0.5, so a window that
  // compared the converted number could not tell them from the bound. The 25th digit lies well
  // beyond what a double can hold, so only the typed digits show the side.
  for (int digit : {17, 25}) {
    for (int side : {-1, +1}) {
      const QString value = PastTheBound(r.bound, digit, side);
      // Also stops a bound of 0 and one with digits finer than the unit's place, for which
      // PastTheBound returns an empty text too.
      ASSERT_FALSE(value.isEmpty()) << "bound \"" << r.bound.toStdString() << "\" is no plain decimal";
      const QString typed = TypedText(r.input, value);
      const QString sideName = side < 0 ? QStringLiteral("below") : QStringLiteral("above");
      MainRun main;
      QStringList failures;
      {
        SCOPED_TRACE(QStringLiteral("main layer, %1 typed").arg(typed).toStdString());
        ASSERT_NO_FATAL_FAILURE(RunMain(kind->second, r, value, main, side < 0 ? r.below : r.above, failures));
      }
      for (const QString& f : failures) {
        ADD_FAILURE() << r.where.toStdString() << " (" << r.what.toStdString() << ") main layer, " << sideName.toStdString()
                      << ", \"" << typed.toStdString() << "\" typed: " << f.toStdString() << " — read: "
                      << Describe(main).toStdString();
      }
      if (r.sweep == QLatin1String("-")) continue;
      SweepRun sweep;
      {
        SCOPED_TRACE(QStringLiteral("sweep, %1 typed").arg(typed).toStdString());
        ASSERT_NO_FATAL_FAILURE(RunSweep(kind->second, r, value, sweep));
      }
      // Takes the verdict for this side, and the main run of the same value for SAMEASMAIN.
      for (const QString& f : JudgeSweep(SweepVerdict(r.sweepVerdict, side), value, sweep, main, kind->second)) {
        ADD_FAILURE() << r.where.toStdString() << " (" << r.what.toStdString() << ") sweep, " << sideName.toStdString()
                      << ", \"" << typed.toStdString() << "\" in the row: " << f.toStdString() << " — read: "
                      << Describe(sweep).toStdString() << "; main layer: " << Describe(main).toStdString();
      }
    }
  }
}

// The texts made for a bound: one unit in the 17th or 25th significant digit.
TEST(BoundTableValues, AreOneUnitPastTheBoundInEveryDigit) {
  // "-10" at digit 17, side +1: the leading digit is at 10^1, so the unit is 10^-15; 10 followed
  // by fifteen zeros, less one, is sixteen nines, printed as -9.999999999999999. Crossing a power
  // of ten costs a digit, which is why "1" below also has only sixteen nines.
  const struct {
    const char* bound;
    int digit, side;
    const char* text;
  } cases[] = {
      {"0.5", 17, -1, "0.49999999999999999"},
      {"0.5", 17, +1, "0.50000000000000001"},
      {"0.5", 25, -1, "0.4999999999999999999999999"},
      {"0.5", 25, +1, "0.5000000000000000000000001"},
      {"500", 17, -1, "499.99999999999999"},
      {"30", 17, +1, "30.000000000000001"},
      {"1", 17, -1, "0.9999999999999999"},
      {"1", 25, -1, "0.999999999999999999999999"},
      {"-10", 17, -1, "-10.000000000000001"},
      {"-10", 17, +1, "-9.999999999999999"},
      {"0.550001", 17, +1, "0.55000100000000001"},
      {"1000", 25, +1, "1000.000000000000000000001"},
  };
  for (const auto& c : cases) {
    // Compared as text; as doubles several of these would equal the bound and the check would
    // prove nothing.
    EXPECT_EQ(PastTheBound(QLatin1String(c.bound), c.digit, c.side).toStdString(), c.text)
        << c.bound << " digit " << c.digit << " side " << c.side;
  }
}

// The table is read while tests are registered, before any of them runs, so each row can be listed
// and filtered by its own name.
INSTANTIATE_TEST_SUITE_P(Table, BoundRow, ::testing::ValuesIn(ReadTable()),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });
// With no rows in the table the suite would have no instances, which GoogleTest otherwise reports
// as a failure.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(BoundRow);

}  // namespace
