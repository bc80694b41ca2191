/*
 * Interpolates linearly between the corner values of a small table, along X, along Y or both, and
 * lays the cells out as a text report. Interpolate reads the mode's inputs from an
 * InterpolationState, finishes every result before storing any, and keeps beside each one a
 * snapshot of the values it came from. ResultIsCurrent later compares that snapshot with the
 * state, so nobody has to clear a result when an input changes. The lists of fields by mode and
 * the shown rows and columns describe the same grid and must change together. ReportBlock works on
 * finished cell texts, not on the numbers.
 */
#include "tools/interpolation/interpolation.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "calc/common/exact_decimal.h"
#include "calc/common/number_text.h"
#include "calc/common/units.h"
#include "platform/failures.h"

namespace korvane {

namespace {

using enum Field;

// Measuring and padding share this one rule; with two different rules the column bars of the
// report would drift apart.
constexpr WideRule kRule = WideRule::CjkAndGreek;

// The inputs each result depends on.
const std::vector<Field>& DependsOn(Field result) {
  static const std::vector<Field> zi1s{x1, x2, xi, z11, z21};
  static const std::vector<Field> zi2s{x1, x2, xi, z12, z22};
  static const std::vector<Field> z1is{y1, y2, yi, z11, z12};
  static const std::vector<Field> z2is{y1, y2, yi, z21, z22};
  // zii rests on all ten inputs, while each edge result rests on five: a new z22 outdates zi2, z2i
  // and zii but leaves zi1 and z1i current.
  static const std::vector<Field> ziis{x1, x2, xi, y1, y2, yi, z11, z21, z12, z22};
  static const std::vector<Field> none;
  switch (result) {
    case zi1: return zi1s;
    case zi2: return zi2s;
    case z1i: return z1is;
    case z2i: return z2is;
    case zii: return ziis;
    default: return none;
  }
}

// A cell column is 13 wide, or as wide as its widest cell, so that a long
// number widens its whole column rather than shifting its own line.
QString gridLine(const QString& head, const QStringList& cells, const QList<int>& widths, int width) {
  // The head takes 8 places, and each cell its width plus 3 for the bar and two spaces. That sum
  // is the `width` ReportBlock passes, so the last padding adds nothing unless the head is wider
  // than 6. `widths` needs an entry for every cell.
  QString line = QStringLiteral("  ") + PadCentreToWidth(head, QStringLiteral(" "), 6, kRule) +
                 QStringLiteral("|");
  for (int i = 0; i < cells.size(); ++i) {
    if (i > 0) line += QStringLiteral("  |");
    line += PadLeftToWidth(cells[i], QStringLiteral(" "), widths[i], kRule);
  }
  line += QStringLiteral("  ");
  return PadCentreToWidth(line, QStringLiteral(" "), width, kRule);
}

}  // namespace

ColourGroup GroupOf(Field f) {
  const int row = RowOf(f);
  const int col = ColumnOf(f);
  // Tested before green because xi (row 0, column 3) and yi (row 3, column 0) also lie on the
  // outer row or column of results, yet are inputs.
  if (row == 0 || col == 0) return ColourGroup::Brown;
  if (row == 3 || col == 3) return ColourGroup::Green;
  return ColourGroup::Blue;
}

int RoundingFlag(ColourGroup group) { return group == ColourGroup::Green ? 1 : 0; }

// Results and their snapshots are left alone, so a result computed earlier from these same ten
// values still counts as current.
void ResetInputs(InterpolationState& state) {
  state[x1] = 10;
  state[x2] = 20;
  state[xi] = 12;
  state[y1] = 21;
  state[z11] = 30;
  state[z21] = 40;
  state[y2] = 25;
  state[z12] = 50;
  state[z22] = 60;
  state[yi] = 23;
}

const std::vector<Field>& InputsRead(InterpolationMode mode) {
  static const std::vector<Field> alongX{x1, x2, xi, z11, z21};
  static const std::vector<Field> alongY{y1, y2, yi, z11, z12};
  // The order decides which unreadable edit is reported first, since the compute button reads the
  // edits in this order and stops at the first failure.
  static const std::vector<Field> both{x1, x2, xi, y1, z11, z21, y2, z12, z22, yi};
  switch (mode) {
    case InterpolationMode::AlongX: return alongX;
    case InterpolationMode::AlongY: return alongY;
    case InterpolationMode::TwoDimensional: break;
  }
  return both;
}

const std::vector<Field>& GroupFields(InterpolationMode mode, ColourGroup group) {
  using M = InterpolationMode;
  using G = ColourGroup;
  // Indexed by the enum values, mode first and group second: reordering either enum means
  // reordering this table. The brown and blue lists of a mode together hold the same fields as
  // InputsRead.
  static const std::vector<Field> table[3][3] = {
      // along X
      {{x1, x2, xi}, {z11, z21}, {zi1}},
      // along Y
      {{y1, y2, yi}, {z11, z12}, {z1i}},
      // two-dimensional
      {{x1, x2, xi, y1, y2, yi}, {z11, z21, z12, z22}, {zi1, zi2, z1i, z2i, zii}},
  };
  static_assert(static_cast<int>(M::AlongX) == 0 && static_cast<int>(M::TwoDimensional) == 2);
  static_assert(static_cast<int>(G::Brown) == 0 && static_cast<int>(G::Green) == 2);
  return table[static_cast<int>(mode)][static_cast<int>(group)];
}

Field MainResult(InterpolationMode mode) {
  switch (mode) {
    case InterpolationMode::AlongX: return zi1;
    case InterpolationMode::AlongY: return z1i;
    case InterpolationMode::TwoDimensional: break;
  }
  return zii;
}

bool RowShown(InterpolationMode mode, int row) {
  switch (mode) {
    // With ColumnShown this leaves x1, x2, xi above z11, z21, zi1; along Y it leaves y1, y2, yi
    // beside z11, z12, z1i.
    case InterpolationMode::AlongX: return row == 0 || row == 1;
    case InterpolationMode::AlongY: return row >= 1;
    case InterpolationMode::TwoDimensional: break;
  }
  return true;
}

bool ColumnShown(InterpolationMode mode, int column) {
  switch (mode) {
    case InterpolationMode::AlongX: return column >= 1;
    case InterpolationMode::AlongY: return column == 0 || column == 1;
    case InterpolationMode::TwoDimensional: break;
  }
  return true;
}

std::optional<QString> AbscissaProblem(InterpolationMode mode, const InterpolationState& state) {
  // X is tested first, so when both pairs are equal in two dimensions only the X message is
  // returned. Passing this test also keeps the divisors of the exact path from being zero.
  if (mode != InterpolationMode::AlongY && state[x1] == state[x2]) return QStringLiteral("x1和x2值相等");
  if (mode != InterpolationMode::AlongX && state[y1] == state[y2]) return QStringLiteral("y1和y2值相等");
  return std::nullopt;
}

void Interpolate(InterpolationMode mode, InterpolationState& state) {
  const auto& s = state;
  // Collected here rather than written straight to the state, so that a throw further down leaves
  // the state untouched.
  std::vector<std::pair<Field, double>> results;
  // Every stage on the exact decimals the edits show, rounded once at the
  // end: a zii that is exactly a half at the places shown reads as a hand
  // rounds it, in its cell, the label, the report and the file alike.
  std::array<std::optional<ExactRatio>, kFieldCount> exact;
  bool exactInputs = true;
  for (Field f : InputsRead(mode)) {
    exact[Index(f)] = ExactRatio::OfDouble(s[f]);
    // One input without an exact form sends the whole computation to the plain double path; the
    // two are not mixed.
    exactInputs = exactInputs && exact[Index(f)].has_value();
  }
  // Equal abscissae end the action as the checked line does.
  if (exactInputs && !AbscissaProblem(mode, state)) {
    // Only the fields of InputsRead(mode) are filled in; asking for another would dereference an
    // empty optional.
    auto E = [&exact](Field f) -> const ExactRatio& { return *exact[Index(f)]; };
    // With the reset inputs, zi1 = 30 + (40 - 30) * (12 - 10) / (20 - 10) = 32 and zi2 = 52, so
    // zii = 32 + 20 * (23 - 21) / (25 - 21) = 42. Nothing requires `a` to lie between a1 and a2:
    // outside them the line is extended.
    auto I = [](const ExactRatio& a1, const ExactRatio& a2, const ExactRatio& a, const ExactRatio& v1,
                const ExactRatio& v2) { return v1 + (v2 - v1) * (a - a1) / (a2 - a1); };
    switch (mode) {
      case InterpolationMode::AlongX:
        results = {{zi1, I(E(x1), E(x2), E(xi), E(z11), E(z21)).nearest()}};
        break;
      case InterpolationMode::AlongY:
        results = {{z1i, I(E(y1), E(y2), E(yi), E(z11), E(z12)).nearest()}};
        break;
      case InterpolationMode::TwoDimensional: {
        const ExactRatio r1 = I(E(x1), E(x2), E(xi), E(z11), E(z21));
        const ExactRatio r2 = I(E(x1), E(x2), E(xi), E(z12), E(z22));
        // zii runs along Y between the two exact rows along X, so it is the
        // four corners' value at (xi, yi); z1i and z2i are shown only.
        results = {{zi1, r1.nearest()},
                   {zi2, r2.nearest()},
                   {z1i, I(E(y1), E(y2), E(yi), E(z11), E(z12)).nearest()},
                   {z2i, I(E(y1), E(y2), E(yi), E(z21), E(z22)).nearest()},
                   {zii, I(E(y1), E(y2), E(yi), r1, r2).nearest()}};
        break;
      }
    }
  } else {
    // Reached with equal abscissae or an input that has no exact form. Here r1 and r2 are already
    // rounded to doubles before zii uses them.
    auto I = InterpolateLinearChecked;
    switch (mode) {
      case InterpolationMode::AlongX:
        results = {{zi1, I(s[x1], s[x2], s[xi], s[z11], s[z21])}};
        break;
      case InterpolationMode::AlongY:
        results = {{z1i, I(s[y1], s[y2], s[yi], s[z11], s[z12])}};
        break;
      case InterpolationMode::TwoDimensional: {
        const double r1 = I(s[x1], s[x2], s[xi], s[z11], s[z21]);
        const double r2 = I(s[x1], s[x2], s[xi], s[z12], s[z22]);
        results = {{zi1, r1},
                   {zi2, r2},
                   {z1i, I(s[y1], s[y2], s[yi], s[z11], s[z12])},
                   {z2i, I(s[y1], s[y2], s[yi], s[z21], s[z22])},
                   {zii, I(s[y1], s[y2], s[yi], r1, r2)}};
        break;
      }
    }
  }
  // All results are checked before the first is stored, so an infinite zi2 also holds back a good
  // zi1.
  for (const auto& [field, v] : results) {
    // An infinite result would be shown and reported as a number.
    if (!std::isfinite(v)) throw UserFacingError(QStringLiteral("插值结果超出数值范围"));
  }
  for (const auto& [field, v] : results) {
    state[field] = v;
    // Copies the whole value array, results included; ResultIsCurrent looks only at the entries
    // DependsOn names.
    state.basis[Index(field)] = state.value;
  }
}

bool ResultIsCurrent(const InterpolationState& state, Field result) {
  const auto& basis = state.basis[Index(result)];
  if (!basis) return false;
  for (Field input : DependsOn(result)) {
    // Compares values, not edits: changing x1 from 10 to 11 and back to 10 makes the result
    // current again.
    if ((*basis)[Index(input)] != state[input]) return false;
  }
  return true;
}

QString FormatDecimals(int d, int flag, double value) {
  const QString s = ShortestNumberText(value);
  if (flag == 1) return FormatFixed(value, 20, d);
  const QString point = QLocale().decimalPoint();
  const qsizetype dot = s.indexOf(point);
  // Counts what follows the decimal point, with the point's own length taken off: "1.25" gives 2,
  // a text without a point 0.
  const qsizetype k = dot < 0 ? 0 : s.size() - dot - point.size();
  // At d = 1, 1.25 stays "1.25" instead of losing a digit; at d = 2, 2.5 goes on to be padded to
  // two decimals.
  if (d < k) return s;
  // The shortest text of a small or large value has no decimals to count
  // (1E-5): lengthen it only when the longer text still reads as the value.
  const QString fixed = FormatFixed(value, 20, d);
  // At d = 2, 1E-5 would become a zero with two decimals, which no longer reads as the value, so
  // the short text is kept.
  if (fixed.contains(QLatin1Char('E')) || ReadLocaleNumber(fixed) != ReadLocaleNumber(s)) return s;
  return fixed;
}

QString GroupText(int decimals, ColourGroup group, double value) {
  if (decimals < 0) return ShortestNumberText(value);
  return FormatDecimals(decimals, RoundingFlag(group), value);
}

QStringList ReportBlock(InterpolationMode mode, const GridTexts& cells) {
  static const QString columnHeads[kGridSize] = {QStringLiteral("X0"), QStringLiteral("X1"),
                                                 QStringLiteral("X2"), QStringLiteral("Xi")};
  static const QString rowHeads[kGridSize] = {QStringLiteral("Y0"), QStringLiteral("Y1"),
                                              QStringLiteral("Y2"), QStringLiteral("Yi")};
  QList<int> columns;
  for (int c = 0; c < kGridSize; ++c) {
    if (ColumnShown(mode, c)) columns << c;
  }
  QStringList heads;
  for (int c : columns) heads << columnHeads[c];
  // The empty corner is no Field, so whatever text the caller left at [0][0] is replaced by a
  // blank.
  auto cellText = [&cells](int r, int c) { return r == 0 && c == 0 ? QStringLiteral(" ") : cells[r][c]; };
  QList<int> widths;
  for (qsizetype i = 0; i < columns.size(); ++i) {
    int w = std::max(13, DisplayWidth(heads[i], kRule));
    for (int r = 0; r < kGridSize; ++r) {
      // Hidden rows are skipped, so a long text in a cell the mode does not show cannot widen the
      // report.
      if (RowShown(mode, r)) w = std::max(w, DisplayWidth(cellText(r, columns[i]), kRule));
    }
    widths << w;
  }
  // Matches gridLine place for place: along X with three columns of 13, 8 + 3 * 16 = 56.
  int width = 8;
  for (int w : widths) width += w + 3;

  QString separator(8, QLatin1Char('-'));
  // Each bar falls under the bar of gridLine: one place for it, then the cell's width and its two
  // trailing spaces.
  for (int w : widths) separator += QLatin1Char('|') + QString(w + 2, QLatin1Char('-'));

  QStringList block;
  block << PadCentreToWidth(QStringLiteral("线性插值计算"), QStringLiteral(" "), width, kRule);
  block << QString(width, QLatin1Char('-'));
  block << gridLine(QStringLiteral(" "), heads, widths, width);
  for (int r = 0; r < kGridSize; ++r) {
    if (!RowShown(mode, r)) continue;
    QStringList row;
    for (int c : columns) row << cellText(r, c);
    // The separator goes before each row, which also rules off the heads; the full dashed line
    // closes the block after the last row.
    block << separator << gridLine(rowHeads[r], row, widths, width);
  }
  block << QString(width, QLatin1Char('-'));
  return block;
}

}  // namespace korvane
