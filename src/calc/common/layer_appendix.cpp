/*
 * Builds the soil-parameter appendix of a text page as a list of lines framed in asterisks, and
 * lays out a separate unframed table by display width. LayerAppendixLines puts plain lines and
 * tables into an AppendixBox; each table's lines are stored with how far they outgrew the nominal
 * width, and lines() evens them out once the widest is known. Numbers the user typed are shown as
 * typed where AsTypedOr finds them exact and precise enough.
 */
#include "calc/common/layer_appendix.h"

#include <QLocale>
#include <algorithm>

#include "calc/common/laid_table.h"
#include "calc/common/layout.h"
#include "calc/common/number_text.h"
#include "calc/common/units.h"

namespace korvane {

using namespace layout;

namespace {

// The decimals of a plain decimal text ("-1.50" 2, "7" 0); -1 for any other
// text (an exponent, a group separator).
int plainDecimals(QStringView s) {
  qsizetype i = !s.isEmpty() && (s[0] == QLatin1Char('-') || s[0] == QLatin1Char('+')) ? 1 : 0;
  const qsizetype start = i;
  while (i < s.size() && s[i].isDigit()) ++i;
  if (i == s.size()) return i > start ? 0 : -1;
  // Either a full stop or the locale's own decimal point counts, so a text typed under either
  // habit passes.
  if (s[i] != QLatin1Char('.') && s[i] != QLocale().decimalPoint()) return -1;
  const qsizetype point = i++;
  while (i < s.size() && s[i].isDigit()) ++i;
  // A point needs a digit on at least one side: "7." gives 0 and ".5" gives 1, but a lone "."
  // gives -1.
  return i == s.size() && i > start + 1 ? int(i - point - 1) : -1;
}

}  // namespace

// Keeps the typed text only if it still reads as exactly the value used and shows at least
// `decimals` places. For 3 decimals, "12.3456" stays as typed while "12.3" falls back to
// `otherwise`; so does an exponent form, whose count of -1 is below any wanted number of places.
QString AsTypedOr(const QString& typed, double used, int decimals, const QString& otherwise) {
  const std::optional<double> v = ReadLocaleNumber(typed);
  if (!v || *v != used) return otherwise;
  const QString t = typed.trimmed();
  return plainDecimals(t) >= decimals ? t : otherwise;
}

// `laid` holds the heading lines first, then the data rows; the heading's size is the split
// between them.
void AppendixBox::add(const QStringList& heading, const QStringList& laid, int dashes, int blanks, int rowWidth,
                      bool ruleOnTop) {
  int grown = 0;
  // Only growth counts: rows narrower than `rowWidth` leave it at 0, so the rule never gets
  // shorter than `dashes`.
  for (qsizetype k = heading.size(); k < laid.size(); ++k) grown = std::max(grown, DisplayWidth(laid[k]) - rowWidth);
  const QString rule = QLatin1Char('*') + sp(8) + rep('-', dashes + grown) + sp(blanks) + QLatin1Char('*');
  // Left out when the rule closing the previous table already stands above this heading.
  if (ruleOnTop) lines_.push_back({rule, grown});
  for (qsizetype k = 0; k < heading.size(); ++k) lines_.push_back({laid[k], grown});
  lines_.push_back({rule, grown});
  for (qsizetype k = heading.size(); k < laid.size(); ++k) lines_.push_back({laid[k], grown});
  lines_.push_back({rule, grown});
}

// Can only run sensibly after all content is in, since one wide table sets the frame for every
// line.
QStringList AppendixBox::lines() const {
  int grown = 0;
  for (const Line& l : lines_) grown = std::max(grown, l.grown);
  QStringList out;
  out.reserve(qsizetype(lines_.size()) + 2);
  out << rep('*', width_ + grown);
  // The closing star is taken off and put back after the missing blanks. With tables grown by 3
  // and 5, lines of the first get 2 more blanks and lines of the second none. Each stored line
  // must therefore end in its star.
  for (const Line& l : lines_) out << l.text.chopped(1) + sp(grown - l.grown) + QLatin1Char('*');
  out << rep('*', width_ + grown);
  return out;
}

QStringList LayerAppendixLines(const LayerAppendix& a) {
  const bool wide = a.downdrag;
  const QString star = QStringLiteral("*");
  AppendixBox box(wide ? 65 : 50);
  if (wide) {
    box.line(QStringLiteral("*  附录：桩侧土体参数                                           *"));
    box.line(QStringLiteral("*    1、 桩侧土体负摩阻力参数                                   *"));
    // Levels keep extra typed decimals; the load below is always printed with two.
    const QString eg = AsTypedOr(a.egText, a.eg, 3, FormatFixed(a.eg, 15, 3));
    const QString ep = AsTypedOr(a.epText, a.ep, 3, FormatFixed(a.ep, 15, 3));
    const QString p = FormatFixed(a.p, 15, 2);
    box.table({QStringLiteral("*        土层    地面标高    桩顶标高       地面大面积荷载      *"),
               QStringLiteral("*        数 m      Eg(m)       Ep(m)            p(kN/m2)        *")},
              53, 2, 1, 65,
              [&](int) {
                return star + sp(8) + left(a.dragCountText, 3) + sp(4) + left(eg, 8) + sp(4) + left(ep, 8) + sp(5) +
                       left(p, 13) + sp(10) + star;
              },
              true);
    // The rule under that row stands over the next table's heading.
    box.table({QStringLiteral("*        土层    层底标高    土体重度    负摩阻力    土层侧阻   *"),
               QStringLiteral("*        序号      Ei(m)    γi(kN/m3)   系数ξni    qsik(kPa)  *")},
              53, 2, int(a.dragRows.size()), 65,
              [&](int i) {
                // Each row must bring five cells here, and three in the side table; nothing checks
                // the count.
                const QStringList& c = a.dragRows[i];
                return star + sp(8) + left(c[0], 3) + sp(5) + left(c[1], 8) + sp(4) + left(c[2], 7) + sp(5) +
                       left(c[3], 6) + sp(6) + left(c[4], 7) + sp(4) + star;
              },
              false);
  } else {
    box.line(QStringLiteral("*  附录：桩侧土体参数                            *"));
    box.line(QStringLiteral("*    1、 桩侧土负摩阻力不考虑。                  *"));
  }
  if (a.side) {
    const QStringList heading =
        wide ? QStringList{QStringLiteral("*        土层    土层    土层厚度    土层侧阻                   *"),
                           QStringLiteral("*        数 n    序号      li(m)     qsik(kPa)                  *")}
             : QStringList{QStringLiteral("*        土层    土层    土层厚度    土层侧阻    *"),
                           QStringLiteral("*        数 n    序号      li(m)     qsik(kPa)   *")};
    box.line(wide ? QStringLiteral("*    2、 桩侧土体侧阻力参数                                     *")
                  : QStringLiteral("*    2、 桩侧土体侧阻力参数                      *"));
    box.table(heading, 37, wide ? 18 : 3, int(a.sideRows.size()), wide ? 65 : 50,
              [&](int i) {
                const QStringList& c = a.sideRows[i];
                // The fixed fields and gaps add up to the box width: 65 with the gap of 20, 50
                // with the gap of 5.
                return star + sp(8) + left(a.sideCountText, 3) + sp(5) + left(c[0], 3) + sp(5) + left(c[1], 7) +
                       sp(5) + left(c[2], 7) + sp(wide ? 20 : 5) + star;
              },
              true);
  } else {
    box.line(wide ? QStringLiteral("*    2、 桩侧土体侧阻力不考虑。                                 *")
                  : QStringLiteral("*    2、 桩侧土体侧阻力不考虑。                  *"));
  }
  return box.lines();
}

// Cells past the last width are dropped, and a row with fewer cells just ends early.
QStringList AppendixTable(QStringView heading, const std::vector<int>& widths, const QList<QStringList>& rows,
                          int tail) {
  std::vector<int> laid(widths);
  for (const QStringList& row : rows)
    for (std::size_t k = 0; k < laid.size() && k < std::size_t(row.size()); ++k)
      laid[k] = std::max(laid[k], DisplayWidth(row[qsizetype(k)]) + 1);
  QStringList out;
  out.reserve(rows.size() + 1);
  // The heading cut into its fields by display columns; a widened field's
  // fill goes in before its word.
  QString head;
  qsizetype at = 0;
  for (std::size_t k = 0; k < widths.size(); ++k) {
    const qsizetype from = at;
    // Counts columns rather than characters, so a double-width character uses up two of the
    // field's columns.
    for (int w = 0; at < heading.size() && w < widths[k]; ++at) w += DisplayWidth(heading.mid(at, 1));
    const QStringView piece = heading.mid(from, at - from);
    // The fill repeats the field's own first character, so a field starting with a blank widens
    // with blanks and one made of dashes with dashes.
    if (!piece.isEmpty()) head += QString(laid[k] - widths[k], piece.front());
    head += piece;
  }
  head += heading.mid(at);
  out << head + sp(tail);
  for (const QStringList& row : rows) {
    QString line;
    for (std::size_t k = 0; k < laid.size() && k < std::size_t(row.size()); ++k) line += PadLeftToWidth(row[qsizetype(k)], QStringLiteral(" "), laid[k]);
    out << line + sp(tail);
  }
  return out;
}

}  // namespace korvane
