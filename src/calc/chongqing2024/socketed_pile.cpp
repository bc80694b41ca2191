/*
 * Calculates a rock-socketed pile: it checks the inputs, reads the coefficient tables, works out
 * capacity and load limits, and writes the report lines for the tables it read.
 * CalculateSocketedPile makes the result record and calculate fills it from top to bottom. The
 * combined and split methods go through zetaStage, the empirical method through betaStage and, for
 * frk, alphaStage. These stages share a Run, which refers to the input and the result, so
 * geometry, depth ratio and rock class must be settled before they start. WorkCapacity then turns
 * the coefficient into forces, and ComputeCapacity offers the same step on its own.
 */
#include "calc/chongqing2024/socketed_pile.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "calc/common/number_text.h"
#include "calc/common/precision.h"
#include "calc/common/rock_socket.h"
#include "calc/common/typed_decimal.h"
#include "calc/common/typed_depth_ratio.h"
#include "calc/common/units.h"

namespace korvane::cq2024 {

namespace {

// ---------------------------------------------------------------- tables

constexpr double kNone = -1;  // a dash in the code's tables

// ζr by hr/d: row 0 is hr/d 0.5, row r ≥ 1 is hr/d r.
struct ZetaRow {
  double intactSoft, intactHard, fracturedSoft, fracturedHard;
};
// The kNone entries would be taken as the value -1 if a look-up reached them. zetaStage prevents
// that by stopping at row 4, except for intact soft rock, whose column is filled down to row 8.
constexpr ZetaRow kZetaR[9] = {
    {0.80, 0.65, 0.45, 0.32}, {0.95, 0.81, 0.55, 0.40}, {1.18, 0.90, 0.60, 0.44},
    {1.35, 1.00, 0.65, 0.48}, {1.48, 1.04, 0.71, 0.52}, {1.57, kNone, kNone, kNone},
    {1.63, kNone, kNone, kNone}, {1.66, kNone, kNone, kNone}, {1.70, kNone, kNone, kNone},
};

// ζs by hr/d, the rows of ζr.
constexpr ZetaRow kZetaS[9] = {
    {0.052, 0.050, 0.025, 0.025}, {0.056, 0.052, 0.029, 0.025}, {0.056, 0.050, 0.027, 0.024},
    {0.054, 0.045, 0.025, 0.022}, {0.051, 0.040, 0.024, 0.020}, {0.048, kNone, kNone, kNone},
    {0.045, kNone, kNone, kNone}, {0.042, kNone, kNone, kNone}, {0.040, kNone, kNone, kNone},
};

// ɑmin at frk 15 and 30 MPa by integrity.
constexpr double kAlpha[3][2] = {{1.7, 1.3}, {1.5, 1.1}, {1.1, 0.7}};

// β of circular piles, rows hr/d 1 … 6: hard, soft, fractured.
constexpr double kRoundBeta[6][3] = {
    {1.326, 1.326, 1.326}, {1.597, 1.742, 1.452}, {1.736, 1.894, 1.578},
    {1.874, 2.045, 1.704}, {2.013, 2.196, 1.830}, {kNone, 2.477, kNone},
};

// Elliptical β: [hard, soft, fractured][hr/d 1 … 5][c/d 0.2 … 2.0].
constexpr double kEllipseBeta[3][5][10] = {
    {{1.313, 1.304, 1.298, 1.294, 1.290, 1.288, 1.285, 1.284, 1.282, 1.280},
     {1.568, 1.549, 1.536, 1.528, 1.519, 1.513, 1.507, 1.504, 1.501, 1.496},
     {1.692, 1.664, 1.645, 1.631, 1.619, 1.609, 1.602, 1.596, 1.591, 1.585},
     {1.817, 1.780, 1.753, 1.733, 1.718, 1.705, 1.697, 1.687, 1.680, 1.675},
     {1.942, 1.895, 1.861, 1.837, 1.818, 1.802, 1.790, 1.780, 1.770, 1.764}},
    {{1.313, 1.304, 1.298, 1.294, 1.290, 1.288, 1.285, 1.284, 1.282, 1.280},
     {1.711, 1.691, 1.676, 1.666, 1.657, 1.650, 1.644, 1.640, 1.637, 1.633},
     {1.846, 1.816, 1.794, 1.778, 1.765, 1.756, 1.748, 1.741, 1.735, 1.729},
     {1.981, 1.942, 1.913, 1.891, 1.874, 1.860, 1.850, 1.841, 1.834, 1.828},
     {2.118, 2.066, 2.030, 2.004, 1.982, 1.966, 1.952, 1.942, 1.931, 1.924}},
    {{1.313, 1.304, 1.298, 1.294, 1.290, 1.288, 1.285, 1.284, 1.282, 1.280},
     {1.426, 1.409, 1.397, 1.388, 1.381, 1.375, 1.370, 1.367, 1.364, 1.361},
     {1.538, 1.513, 1.495, 1.482, 1.471, 1.463, 1.457, 1.451, 1.446, 1.441},
     {1.651, 1.618, 1.594, 1.576, 1.562, 1.550, 1.542, 1.534, 1.528, 1.523},
     {1.765, 1.722, 1.692, 1.670, 1.652, 1.638, 1.627, 1.618, 1.609, 1.603}},
};

// Rectangular β: [hard, soft, fractured][hr/b 1 … 5][b/a 0.5 … 1.0].
constexpr double kRectangleBeta[3][5][6] = {
    {{1.290, 1.296, 1.302, 1.308, 1.314, 1.320},
     {1.518, 1.531, 1.544, 1.558, 1.571, 1.584},
     {1.618, 1.637, 1.657, 1.676, 1.697, 1.716},
     {1.716, 1.742, 1.769, 1.795, 1.822, 1.848},
     {1.816, 1.848, 1.882, 1.914, 1.948, 1.980}},
    {{1.290, 1.296, 1.302, 1.308, 1.314, 1.320},
     {1.656, 1.670, 1.685, 1.699, 1.714, 1.728},
     {1.764, 1.786, 1.807, 1.829, 1.850, 1.872},
     {1.872, 1.901, 1.930, 1.958, 1.987, 2.016},
     {1.980, 2.016, 2.052, 2.088, 2.124, 2.160}},
    {{1.290, 1.296, 1.302, 1.308, 1.314, 1.320},
     {1.380, 1.392, 1.404, 1.416, 1.428, 1.440},
     {1.470, 1.488, 1.506, 1.524, 1.542, 1.560},
     {1.560, 1.584, 1.608, 1.632, 1.656, 1.680},
     {1.650, 1.680, 1.710, 1.740, 1.770, 1.800}},
};

// Indexed by concrete grade 0 to 7; ConcreteDesignStrength checks the index and gives 0 outside
// that range.
constexpr double kFc[8] = {11.9, 14.3, 16.7, 19.1, 21.1, 23.1, 25.3, 27.5};

// ---------------------------------------------------------------- report layout

QString centre(const QString& text, int width) {
  // Widths are display columns with Chinese and Greek characters counted as wide, so labels with ζ
  // or β still line up with the rules drawn in dashes.
  return PadCentreToWidth(text, QStringLiteral(" "), width, WideRule::CjkAndGreek);
}
QString ratioText(double v) { return FormatFixed(v, 10, 2); }
QString coefText(double v) { return FormatFixed(v, 10, 4); }
QString rule(int width) { return QString(width, QLatin1Char('-')); }

// These match the two block widths used below: 40 + 1 + 10 = 51 for a single value, and 40 + 3 ×
// 11 = 73 for two bracketing values and the result.
const QString kRule40 = QStringLiteral("----------------------------------------|----------");
const QString kRule40Wide = QStringLiteral("----------------------------------------|----------|----------|----------");

// Writes into a list owned by the result record and does nothing when the pointer is null. The
// stages can thus call it freely in a sweep, and test the pointer only to save building texts.
struct Report {
  QStringList* lines;  // null: no report
  int pile;
  QString integrityLine;

  // Opens a block with four lines: pile tag, integrity line, centred title and a rule as wide as
  // the block. The caller closes the block with its own rule.
  void head(const QString& title, int width) const {
    if (!lines) return;
    *lines << PadRightToWidth(QStringLiteral("ZH") + QString::number(pile), QStringLiteral(" "), 6,
                              WideRule::CjkAndGreek)
           << integrityLine << centre(title, width) << rule(width);
  }
  void add(const QString& line) const {
    if (lines) *lines << line;
  }
  // The pile tag and the integrity line alone (a block without a table).
  void tag() const {
    if (!lines) return;
    *lines << PadRightToWidth(QStringLiteral("ZH") + QString::number(pile), QStringLiteral(" "), 6, WideRule::CjkAndGreek)
           << integrityLine;
  }
};

// There must be a width for each text. An empty text is replaced by one blank before it is
// centred. Widths {40, 10} give a row of 51 columns, since the bars add one between cells.
QString cells(const QStringList& texts, const QList<int>& widths) {
  QStringList out;
  for (int i = 0; i < texts.size(); ++i) out << centre(texts[i].isEmpty() ? QStringLiteral(" ") : texts[i], widths[i]);
  return out.join(QLatin1Char('|'));
}

QString ratioRow(const QString& label, const QList<double>& ratios) {
  QStringList t{label};
  QList<int> w{40};
  for (double r : ratios) {
    t << ratioText(r);
    w << 10;
  }
  return cells(t, w);
}

// ---------------------------------------------------------------- working state

enum class Band { Soft, Mid, Hard };  // frk ≤ 15, 15 < frk ≤ 30, frk > 30
enum class Group { Intact, Fractured, Kv };  // 完整/较完整; 较破碎; 较破碎 by Kv, interpolated

// A value at the two bracketing abscissae and at the ratio itself (a
// look-up holds the entry three times): the report shows all three.
struct Triple {
  double a = 0, b = 0, x = 0;
};
// The line through (x1, p) and (x2, q) at `at` (frk or Kv as typed), each
// of the three worked on the decimals.
Triple lerpT(double x1, double x2, const TypedNumber& at, const Triple& p, const Triple& q) {
  // The abscissae may fall instead of rise, as they do for Kv. With 0.95 at Kv 0.55 and 0.55 at Kv
  // 0.35, an index of 0.45 gives 0.75.
  return {TypedInterpolation(x1, p.a, x2, q.a, at), TypedInterpolation(x1, p.b, x2, q.b, at),
          TypedInterpolation(x1, p.x, x2, q.x, at)};
}

QString tail(int n) { return QStringLiteral("|----------").repeated(n); }
// With n of 3 the row shows both bracketing values and the result; otherwise it shows the result
// alone. The rules beside it take the same n through tail, or the bars would not meet.
QString values(const Triple& t, int n) {
  QString s;
  if (n == 3) s += QLatin1Char('|') + centre(coefText(t.a), 10) + QLatin1Char('|') + centre(coefText(t.b), 10);
  return s + QLatin1Char('|') + centre(coefText(t.x), 10);
}
QString kvText(double kv) { return FormatFixed(kv, 10, 2); }

// Carries what calculate has settled to the coefficient stages. The first two members are
// references to the caller's records, so a Run must not outlive the calculation that made it.
struct Run {
  const SocketedPileInput& in;
  SocketedPileResult& r;
  Report report;
  QString integrityName;  // IntegrityWord
  int integrityIndex = 0;  // row of the ɑ table: 完整, 较完整, 较破碎
  bool softRock = false;  // the soft column of the β tables
  bool fractured = false;  // 较破碎, by name or by Kv
  bool kvFractured = false;  // 较破碎插值
  bool research = false;  // the research window's literals
  Report alphaReport{};
  TypedDepthRatio ratio{};  // hr/d (hr/b) as typed: its bands and caps are met on it
  TypedNumber kv{};         // the index as typed: the lines by Kv run through it

  QString note(const QString& text) const {
    return (research ? QStringLiteral(" ") : QStringLiteral("  ")) + text;
  }
  // Keeps three characters so that 较破碎插值 appears as 较破碎 in narrow cells; 完整 and 较完整 are unchanged.
  QString integrityCut() const { return integrityName.left(3); }
};

const QString kNoteFrk = QStringLiteral(" (▲标准未明确较软岩采用 frk插值，计算结果仅供研究)");
const QString kNoteKvFractured = QStringLiteral(" (▲标准未明确较破碎岩采用Kv插值，计算结果仅供研究)");
const QString kNoteKvFair = QStringLiteral(" (▲标准未明确较完整岩采用Kv插值，计算结果仅供研究)");
const QString kSoftBand = QStringLiteral("极软岩、软岩 (frk≤15MPa)");
const QString kHardBand = QStringLiteral("较硬岩、坚硬岩 (frk>30MPa)");

// Leaves the layer member empty; calculate fills it in afterwards when a layer table is at fault.
std::optional<SocketedPileFailure> fail(InputField field, const QString& message, bool notice = true) {
  return SocketedPileFailure{field, message, notice, std::nullopt};
}

QString classLabel(const SocketedPileResult& r, double frk) {
  return r.rockClass + QStringLiteral(" (frk=") + ShortestNumberText(frk) + QStringLiteral("MPa)");
}

// A bound belongs to the band below it: 15 is Soft and 30 is still Mid. At 30 the interpolation
// ends on the hard value, so nothing jumps there.
Band frkBand(const TypedNumber& frk) {
  return TypedAtMost(frk, 15) ? Band::Soft : (TypedAtMost(frk, 30) ? Band::Mid : Band::Hard);
}

// ---------------------------------------------------------------- ζr, ζs (clauses 4.3.14, 4.3.17)

// One stage for both tables: ζr (combined and split methods) into the β
// memo, ζs (split method) into the ɑ memo.
void zetaStage(Run& run, bool side) {
  SocketedPileResult& r = run.r;
  const SocketedPileInput& in = run.in;
  const double frk = in.frk;
  const double x = r.depthRatio;
  const TypedDepthRatio& ratio = run.ratio;
  const int row = ratio.whole();
  const Report& rep = side ? run.alphaReport : run.report;
  const ZetaRow* table = side ? kZetaS : kZetaR;
  const QString sym = side ? QStringLiteral("ζs") : QStringLiteral("ζr");
  double& out = side ? r.zetaS : r.zetaR;
  // A socket shallower than 500 mm gets no ζs. The stage returns before it writes zetaS, so the
  // member keeps its initial value; a depth of exactly 500 goes on to the table.
  if (side && ratio.depthCompare(500) < 0) {
    rep.tag();
    rep.add(QStringLiteral("嵌岩深度 hr=") + FormatFixed(r.hr / 1000, 10, 3) + QStringLiteral("m<0.500m，ζs取0.00"));
    return;
  }
  // Rock that is fractured by its Kv is interpolated only with the zetaKv switch on. With it off,
  // the fractured columns are read as if the class had been named.
  const Group part = !run.fractured ? Group::Intact : (run.kvFractured && in.research.zetaKv ? Group::Kv : Group::Fractured);
  Band band = frkBand(in.frk);
  // Without the zetaSFrk switch, ζs has no middle band: a strength of 20 MPa reads the soft
  // column.
  if (side && band == Band::Mid && !in.research.zetaSFrk) band = Band::Soft;
  // In fractured rock only a rectangle can arrive here below 0.5, because calculate has already
  // refused the other sections. Returning here also keeps the fractured columns away from the hr/d
  // 0 constants, which exist for intact rock alone.
  if (ratio.below(0.5) && part != Group::Intact) return;
  if (side && row == 0 && ratio.below(0.5)) {
    rep.tag();
    rep.add(QStringLiteral("嵌岩深径比 hr/d=") + ratioText(x) + QStringLiteral("<0.50，ζs取0.00"));
    return;
  }
  // The last filled row. It is 8 for intact soft rock and 4 elsewhere, also where two columns are
  // blended, because the other columns end there.
  const int last = band == Band::Soft && part == Group::Intact ? 8 : 4;
  // Abscissae by row index: -1 is hr/d 0, 0 is hr/d 0.5, k ≥ 1 is hr/d k.
  auto abscissa = [](int k) { return k < 0 ? 0.0 : (k == 0 ? 0.5 : double(k)); };
  // Either one row is read (lookup, with k1) or two rows bracket the ratio (k1 and k2). Row 0
  // needs its own branch, as its abscissa is 0.5 and not 0. A ratio of 2.5 takes rows 2 and 3;
  // 0.75 takes rows 0 and 1, which for ζr in intact soft rock gives (0.80 + 0.95) / 2 = 0.875.
  bool lookup = true;
  int k1 = 0, k2 = 0;
  if (row >= last) {
    k1 = last;
  } else if (row == 0) {
    const int half = ratio.compare(0.5);
    if (ratio.compare(0) == 0) k1 = -1;
    else if (half == 0) k1 = 0;
    else if (half < 0) lookup = false, k1 = -1, k2 = 0;
    else lookup = false, k1 = 0, k2 = 1;
  } else if (ratio.compare(row) == 0) {
    k1 = row;
  } else {
    lookup = false, k1 = row, k2 = row + 1;
  }
  // hr/d 0 is no table row: the stage's own constants (ζr only).
  const double hardAtZero = run.research || band == Band::Mid ? 0.45 : 0.60;
  // A negative k must be caught before the table is indexed. Only c 0 and 1 can come with it,
  // since fractured rock below 0.5 has already returned. At hr/d 0.25 in soft rock ζr lies between
  // 0.60 and 0.80, which is 0.70.
  auto entry = [&](int k, int c) {
    if (k < 0) return c == 0 ? 0.60 : hardAtZero;
    const ZetaRow& z = table[k];
    return c == 0 ? z.intactSoft : c == 1 ? z.intactHard : c == 2 ? z.fracturedSoft : z.fracturedHard;
  };
  const double x1 = abscissa(k1), x2 = abscissa(k2);
  // Gives one table column at the pile's ratio. On a look-up the entry is stored three times, so
  // the code that blends columns need not know which case it has.
  auto column = [&](int c) {
    if (lookup) {
      const double e = entry(k1, c);
      return Triple{e, e, e};
    }
    const double y1 = entry(k1, c), y2 = entry(k2, c);
    return Triple{y1, y2, TypedInterpolation(x1, y1, x2, y2, ratio.typed())};
  };
  const double kv = r.kv;
  // The fairly intact value stands at Kv 0.55 and the fractured one at 0.35, and the index as
  // typed is placed between them.
  auto byKv = [&](const Triple& p, const Triple& q) { return lerpT(0.55, 0.35, run.kv, p, q); };
  auto byFrk = [&](const Triple& s, const Triple& h) { return lerpT(15, 30, in.frk, s, h); };
  // Settles the integrity side for one hardness, soft or hard. The middle band calls it twice and
  // blends the two results by frk.
  auto pair = [&](bool hard) {
    const int intact = hard ? 1 : 0, broken = hard ? 3 : 2;
    switch (part) {
      case Group::Intact: return column(intact);
      case Group::Fractured: return column(broken);
      case Group::Kv: return byKv(column(intact), column(broken));
    }
    return Triple{};
  };
  Triple result;
  switch (band) {
    case Band::Soft: result = pair(false); break;
    case Band::Hard: result = pair(true); break;
    // Integrity is interpolated first and strength second. For intact rock at hr/d 1 and 22.5 MPa,
    // ζr lies halfway between 0.95 and 0.81, at 0.88.
    case Band::Mid: result = byFrk(pair(false), pair(true)); break;
  }
  out = result.x;

  // The number is already stored, so this block affects the report alone. It calls column and pair
  // again to show the values between the steps.
  if (rep.lines) {
    const bool plain = band != Band::Mid && part != Group::Kv;
    const int n = lookup ? 1 : 3;
    const int width = lookup ? 51 : 73;
    // The title says table look-up only when depth, strength and Kv were all read without
    // interpolation.
    rep.head(sym + (lookup && plain ? QStringLiteral("查表取值") : QStringLiteral("线性插值计算")), width);
    const QString axis = QStringLiteral("嵌岩深径比 hr/d");
    rep.add(lookup ? ratioRow(axis, {row >= last ? double(last) : x}) : ratioRow(axis, {x1, x2, x}));
    rep.add(lookup ? kRule40 : kRule40Wide);
    const QString integ = part == Group::Intact ? run.integrityName : run.integrityCut();
    auto bandRow = [&](const QString& label, const Triple& t) { return cells({label, integ}, {29, 10}) + values(t, n); };
    const QString bandRule = QStringLiteral("-----------------------------|----------") + tail(n);
    const QString kvLabel = QStringLiteral("  较破碎 (Kv=") + kvText(kv) + QLatin1Char(')');
    auto kvRow = [&](const QString& label, const Triple& t) {
      return SpaceString(19) + QLatin1Char('|') + PadRightToWidth(label, QStringLiteral(" "), 20, WideRule::CjkAndGreek) +
             values(t, n);
    };
    auto kvRule = [&](const QString& cell) { return cell + QStringLiteral("|--------------------") + tail(n); };
    const QString fair = QStringLiteral("  较完整 (0.55)"), broken = QStringLiteral("  较破碎 (0.35)");
    // The layout follows the interpolations used: one row for a plain reading, a soft and a hard
    // row before the result for the middle band, and pairs of Kv rows for the Kv group. With both
    // in use, each hardness gets its own three Kv rows before the final one.
    if (part != Group::Kv) {
      const Triple main = part == Group::Intact ? column(band == Band::Hard ? 1 : 0) : column(band == Band::Hard ? 3 : 2);
      if (band == Band::Mid) {
        const int s = part == Group::Intact ? 0 : 2, h = part == Group::Intact ? 1 : 3;
        rep.add(bandRow(kSoftBand, column(s)));
        rep.add(bandRule);
        rep.add(bandRow(kHardBand, column(h)));
        rep.add(bandRule);
        rep.add(bandRow(classLabel(r, frk), result));
      } else {
        rep.add(bandRow(classLabel(r, frk), main));
      }
    } else if (band != Band::Mid) {
      const bool hard = band == Band::Hard;
      rep.add(kvRow(fair, column(hard ? 1 : 0)));
      rep.add(kvRule(centre(r.rockClass, 19)));
      rep.add(kvRow(broken, column(hard ? 3 : 2)));
      rep.add(kvRule(centre(QStringLiteral("(frk=") + ShortestNumberText(frk) + QStringLiteral("MPa)"), 19)));
      rep.add(kvRow(kvLabel, result));
    } else {
      const QString pairRule = QStringLiteral("-------------------|--------------------") + tail(n);
      rep.add(kvRow(fair, column(0)));
      rep.add(kvRule(QStringLiteral("   极软岩、软岩    ")));
      rep.add(kvRow(broken, column(2)));
      rep.add(kvRule(QStringLiteral("   (frk≤15MPa)    ")));
      rep.add(kvRow(kvLabel, pair(false)));
      rep.add(pairRule);
      rep.add(kvRow(fair, column(1)));
      rep.add(kvRule(QStringLiteral("  较硬岩、坚硬岩   ")));
      rep.add(kvRow(broken, column(3)));
      rep.add(kvRule(QStringLiteral("    (frk>30MPa)    ")));
      rep.add(kvRow(kvLabel, pair(true)));
      rep.add(pairRule);
      rep.add(centre(r.rockClass + QStringLiteral(" (") + ShortestNumberText(frk) + QStringLiteral("MPa)"), 19) +
              QLatin1Char('|') + PadRightToWidth(kvLabel, QStringLiteral(" "), 20, WideRule::CjkAndGreek) +
              values(result, n));
    }
    rep.add(rule(width));
  }
  // The adopted ratio and depth are set at the last row as well as beyond it, but the note and
  // boundAdopted need a ratio truly above it. For a circular pile in hard rock with hr/d 6, the
  // last row is 4 and the adopted depth is 4d, which the split method later uses for Qrs.
  if (row >= last) {
    if (ratio.above(last)) {
      rep.add(run.note(QStringLiteral("(注：嵌岩深径比hr/d>%1,%2按边界深径比%1取值)").arg(last).arg(sym)));
      r.boundAdopted = true;
    }
    r.adoptedDepthRatio = last;
    r.adoptedDepth = last * in.d;
  }
  if (side && band == Band::Mid) {
    rep.add(kNoteFrk);
    r.researchApplied.zetaSFrk = true;
  }
  // The flag is set outside the report block, so a sweep without texts still learns that the value
  // rests on an interpolation marked as research.
  if (part == Group::Kv) {
    rep.add(kNoteKvFractured);
    r.researchApplied.zetaKv = true;
  }
}

// ---------------------------------------------------------------- β (clauses 4.3.15, 4.3.16)

// Which table column or band the β stages read: by the hardness word (fuk,
// or frk with β-frk off), else by frk band.
struct BetaChoice {
  bool byBand = false;  // variant C: frk with β-frk
  Band band = Band::Soft;
  Group part = Group::Intact;
};

// The middle band can arise only for frk with the betaFrk switch on. Otherwise softRock decides
// between two columns: 20 MPa reads the soft column with the switch off and is interpolated with
// it on.
BetaChoice betaChoice(const Run& run) {
  BetaChoice c;
  c.byBand = run.in.rock == RockMode::Frk && run.in.research.betaFrk;
  c.band = c.byBand ? frkBand(run.in.frk) : (run.softRock ? Band::Soft : Band::Hard);
  c.part = !run.fractured ? Group::Intact : (run.kvFractured && run.in.research.betaKv ? Group::Kv : Group::Fractured);
  return c;
}

void circleBeta(Run& run) {
  SocketedPileResult& r = run.r;
  const Report& rep = run.report;
  const double x = r.depthRatio;
  const double frk = run.in.frk;
  const BetaChoice ch = betaChoice(run);
  const QString axis = QStringLiteral("嵌岩深径比 hr/d");
  // The rows that name the hardness word, or (by band) the rock class.
  auto hardnessRow = [&](const Triple& t, int n) {
    return cells({QStringLiteral("β"), r.hardness, run.integrityCut()}, {10, 14, 14}) + values(t, n);
  };
  auto classRow = [&](const Triple& t, int n) { return cells({classLabel(r, frk), run.integrityCut()}, {29, 10}) + values(t, n); };
  // Tells whether a row is labelled with the rock class and its frk or with the hardness word. It
  // affects the report, not β.
  const bool classRows = ch.byBand && (ch.part == Group::Intact || (ch.part == Group::Fractured && !run.kvFractured));
  r.boundAdopted = false;

  // Values fixed by the clause below the table.
  const TypedDepthRatio& ratio = run.ratio;
  if (ratio.below(1)) {
    // Below ratio 1 no table row is read. Intact rock gets 1.2 from a ratio of 0.5 upward;
    // shallower sockets and fractured rock get 1.0.
    r.beta = ch.part == Group::Intact && ratio.atLeast(0.5) ? 1.2 : 1.0;
    if (rep.lines) {
      rep.head(QStringLiteral("β条文取值"), 51);
      rep.add(ratioRow(axis, {x}));
      rep.add(kRule40);
      const Triple t{r.beta, r.beta, r.beta};
      rep.add(classRows ? classRow(t, 1) : hardnessRow(t, 1));
      rep.add(rule(51));
    }
    return;
  }
  // The sixth row is filled in the soft column alone, so intact soft rock may use it and the rest
  // stop at row 5.
  const int last = ch.part == Group::Intact && ch.band == Band::Soft ? 6 : 5;
  const bool capped = ratio.above(last);
  // A capped ratio must count as a look-up, because row i + 1 would lie outside the table. In
  // intact soft rock a ratio of 7 reads row 6 and gives 2.477.
  const int i = capped ? last : ratio.whole();
  const bool lookup = capped || ratio.compare(i) == 0;
  // Rows are counted from ratio 1, hence the minus one.
  auto X = [](int row, int c) { return kRoundBeta[row - 1][c]; };
  auto column = [&](int c) {
    if (lookup) return Triple{X(i, c), X(i, c), X(i, c)};
    // For example, soft rock at ratio 2.5 lies between 1.742 and 1.894, giving 1.818.
    return Triple{X(i, c), X(i + 1, c), TypedInterpolation(i, X(i, c), i + 1, X(i + 1, c), ratio.typed())};
  };
  auto byKv = [&](const Triple& p, const Triple& q) { return lerpT(0.55, 0.35, run.kv, p, q); };
  auto byFrk = [&](const Triple& s, const Triple& h) { return lerpT(15, 30, run.in.frk, s, h); };
  // Columns: 0 hard, 1 soft, 2 broken.
  Triple upper;
  switch (ch.band) {
    case Band::Soft: upper = column(1); break;
    case Band::Hard: upper = column(0); break;
    case Band::Mid: upper = byFrk(column(1), column(0)); break;
  }
  // upper is the value for rock that is not fractured. Fractured rock ignores it, and the Kv group
  // runs from it to the broken column.
  const Triple result = ch.part == Group::Intact ? upper : ch.part == Group::Fractured ? column(2) : byKv(upper, column(2));
  r.beta = result.x;
  if (capped) {
    r.boundAdopted = true;
    r.adoptedDepthRatio = last;
  }
  const bool frkUsed = ch.band == Band::Mid && ch.part != Group::Fractured;
  const bool kvUsed = ch.part == Group::Kv;
  if (rep.lines) {
    const int n = lookup ? 1 : 3;
    const int width = lookup ? 51 : 73;
    rep.head(lookup && !frkUsed && !kvUsed ? QStringLiteral("β查表取值") : QStringLiteral("β线性插值计算"), width);
    const double shown = capped && !(frkUsed && ch.part == Group::Intact) ? double(last) : x;
    rep.add(lookup ? ratioRow(axis, {shown}) : ratioRow(axis, {double(i), double(i + 1), x}));
    rep.add(lookup ? kRule40 : kRule40Wide);
    const QString frkText = ShortestNumberText(frk);
    // Four layouts follow from the two interpolations: neither, strength alone, Kv alone, or both.
    // With both, the rows go from the soft and hard readings to their blend, then to the fractured
    // value and the result.
    if (!kvUsed && !frkUsed) {
      rep.add(classRows ? classRow(result, n) : hardnessRow(result, n));
    } else if (!kvUsed) {
      const QString bandRule = QStringLiteral("-----------------------------|----------") + tail(n);
      const QString integ = run.integrityCut();
      rep.add(cells({kSoftBand, integ}, {29, 10}) + values(column(1), n));
      rep.add(bandRule);
      rep.add(cells({kHardBand, integ}, {29, 10}) + values(column(0), n));
      rep.add(bandRule);
      rep.add(classRow(result, n));
    } else if (!frkUsed) {
      auto kvRow = [&](const QString& label, const Triple& t) {
        return SpaceString(19) + QLatin1Char('|') + PadRightToWidth(label, QStringLiteral(" "), 20, WideRule::CjkAndGreek) +
               values(t, n);
      };
      const QString blankRule = SpaceString(19) + QStringLiteral("|--------------------") + tail(n);
      rep.add(kvRow(QStringLiteral("  较完整 (0.55)"), upper));
      rep.add(blankRule);
      rep.add(kvRow(QStringLiteral("  较破碎 (0.35)"), column(2)));
      rep.add(ch.byBand ? centre(QStringLiteral("(frk=") + frkText + QStringLiteral("MPa)"), 19) +
                              QStringLiteral("|--------------------") + tail(n)
                        : blankRule);
      rep.add(kvRow(QStringLiteral("  较破碎 (Kv=") + kvText(r.kv) + QLatin1Char(')'), result));
    } else {
      const QString cls = r.rockClass + QStringLiteral("(frk=") + frkText + QStringLiteral("MPa)");
      const QString fair = QStringLiteral("较完整(0.55)");
      const QString sep = QString(25, QLatin1Char('-')) + QLatin1Char('|') + QString(14, QLatin1Char('-')) + tail(n);
      auto row = [&](const QString& a, const QString& b, const Triple& t) { return cells({a, b}, {25, 14}) + values(t, n); };
      rep.add(row(QStringLiteral("极软岩、软岩(frk≤15MPa)"), fair, column(1)));
      rep.add(sep);
      rep.add(row(QStringLiteral("较硬岩、坚硬岩(frk>30MPa)"), fair, column(0)));
      rep.add(sep);
      rep.add(row(cls, fair, upper));
      rep.add(sep);
      rep.add(row(cls, QStringLiteral("较破碎(0.35)"), column(2)));
      rep.add(sep);
      rep.add(row(cls, QStringLiteral("较破碎(") + kvText(r.kv) + QLatin1Char(')'), result));
    }
    rep.add(rule(width));
    if (capped) rep.add(run.note(QStringLiteral("(注：嵌岩深径比hr/d>%1,β按边界深径比%1取值)").arg(last)));
    if (frkUsed) rep.add(kNoteFrk);
    if (kvUsed) rep.add(kNoteKvFractured);
  }
  // Kept apart from the report so that ResultRestsOnResearch also works for piles calculated
  // without texts.
  if (frkUsed) r.researchApplied.betaFrk = true;
  if (kvUsed) r.researchApplied.betaKv = true;
}

// Elliptical and rectangular piles share one grid look-up.
struct GridShape {
  // Points at the first element of a constant three-dimensional table; the shape is lost, so
  // columns and firstColumn must describe it exactly.
  const double* table;  // [3 tables: hard, soft, broken][5][columns]
  int columns;
  int firstColumn;      // k of the first column
  double step;          // 0.2 or 0.1
  const char16_t* ratioLabel;
  const char16_t* shapeLabel;  // "c/d = ", "b/a = "
  const char16_t* note;        // after "(注："
};

// One table read at (depth ratio, section ratio), with what the blocks show.
struct GridRead {
  // In the names, i and i1 are the rows at and after the depth ratio, j and j1 the columns at and
  // after the section ratio. Neighbours that a reading does not need stay 0.
  double tij = 0, ti1j = 0, tij1 = 0, ti1j1 = 0;
  double p = 0, q = 0;  // along the rows in columns j and j+1
  double ri = 0, ri1 = 0;  // the value on rows i and i+1 (R, U between columns)
  double v = 0;
};

void gridBeta(Run& run, const GridShape& g) {
  SocketedPileResult& r = run.r;
  const Report& rep = run.report;
  const double x = r.depthRatio;
  const double frk = run.in.frk;
  const BetaChoice ch = betaChoice(run);
  const double ratio = r.shapeRatio;
  // Set before the early return below, so a shallow pile leaves with a defined ε of 1.0. calculate
  // later divides β by it.
  r.epsilon = 1.0;
  r.hasEpsilon = true;
  r.boundAdopted = false;
  const QString shape = rep.lines ? QString::fromUtf16(g.shapeLabel) : QString();
  const QString axis = rep.lines ? QString::fromUtf16(g.ratioLabel) : QString();
  const QString left = ch.byBand ? r.rockClass : r.hardness;
  const QString integ = ch.part == Group::Intact ? run.integrityName : run.integrityCut();
  auto ratioCell = [&](double v) { return shape + ratioText(v); };
  auto rRow = [&](const QString& a, const QString& b, double at, const Triple& t, int n) {
    return cells({a, b, ratioCell(at)}, {10, 10, 18}) + values(t, n);
  };

  const TypedDepthRatio& depthRatio = run.ratio;
  if (depthRatio.below(1)) {
    // The same fixed values as for circular piles; the section ratio plays no part below a depth
    // ratio of 1.
    r.beta = ch.part == Group::Intact && depthRatio.atLeast(0.5) ? 1.2 : 1.0;
    if (rep.lines) {
      rep.head(QStringLiteral("β条文取值"), 51);
      rep.add(ratioRow(axis, {x}));
      rep.add(kRule40);
      rep.add(rRow(left, integ, ratio, {r.beta, r.beta, r.beta}, 1));
      rep.add(rule(51));
    }
    return;
  }
  // ε is raised only where the rock is intact and the table was chosen by hardness word: 1.2 for
  // soft and 1.1 for hard rock.
  if (ch.part == Group::Intact && !ch.byBand) r.epsilon = ch.band == Band::Soft ? 1.2 : 1.1;
  // The section ratio is counted in table steps, and j is its whole part. A b/a held as the double
  // 0.6 divides to 5.999999999999999, so j is 5 and the reading counts as between columns. The
  // line then runs at the decimal quotient 6 and ends on column 6, so the value is still the right
  // one.
  const double q = ratio / g.step;
  const int j = int(q);
  const bool onColumn = std::fabs(j - q) < 0.000001;
  // Unlike ζr and circular β, these tables are full to row 5 in all three rock groups, so one cap
  // serves them all.
  const bool capped = depthRatio.above(5);
  const int i = capped ? 5 : depthRatio.whole();
  const bool onRow = capped || depthRatio.compare(i) == 0;
  // The lines run through the ratios a hand divides: hr/d (hr/b) as typed,
  // and the section ratio over the step as the decimal it is (b/a 0.595 is
  // column 5.95, not the double 5.949999999999999). Which columns, and
  // whether on one, stay the floating quotient's.
  const TypedNumber along = depthRatio.typed();
  const double across = TypedQuotient(ratio, g.step);
  // Finds an entry in the flattened table. For the ellipse, table 1, row 2 and k 3 give (5 + 1) ×
  // 10 + 2 = 62, the soft value 1.676 at hr/d 2 and c/d 0.6.
  auto T = [&](int table, int row, int k) { return g.table[(table * 5 + (row - 1)) * g.columns + (k - g.firstColumn)]; };
  auto read = [&](int table) {
    GridRead o;
    o.tij = T(table, i, j);
    // The neighbours are fetched only when needed. At a section ratio in the last column, or at
    // row 5, they would lie outside the row or the table.
    if (!onColumn) o.tij1 = T(table, i, j + 1);
    if (!onRow) {
      o.ti1j = T(table, i + 1, j);
      if (!onColumn) o.ti1j1 = T(table, i + 1, j + 1);
    }
    if (onRow && onColumn) {
      o.v = o.ri = o.tij;
    } else if (onRow) {
      o.v = o.ri = TypedInterpolation(j, o.tij, j + 1, o.tij1, across);
    } else if (onColumn) {
      o.ri = o.tij, o.ri1 = o.ti1j;
      o.v = TypedInterpolation(i, o.tij, i + 1, o.ti1j, along);
    } else {
      // Interpolates down both columns first and then across. Hard rock with hr/b 1.5 and b/a 0.55
      // gives p 1.404 and q 1.4135, so v is 1.40875. ri and ri1 are the same reading taken along
      // the two rows; they are shown in the report and do not enter v.
      o.p = TypedInterpolation(i, o.tij, i + 1, o.ti1j, along);
      o.q = TypedInterpolation(i, o.tij1, i + 1, o.ti1j1, along);
      o.ri = TypedInterpolation(j, o.tij, j + 1, o.tij1, across);
      o.ri1 = TypedInterpolation(j, o.ti1j, j + 1, o.ti1j1, across);
      o.v = TypedInterpolation(j, o.p, j + 1, o.q, across);
    }
    return o;
  };
  // Tables: 0 hard, 1 soft, 2 broken.
  auto asTriple = [](const GridRead& o) { return Triple{o.ri, o.ri1, o.v}; };
  auto byKv = [&](const Triple& p, const Triple& t) { return lerpT(0.55, 0.35, run.kv, p, t); };
  auto byFrk = [&](const Triple& s, const Triple& h) { return lerpT(15, 30, run.in.frk, s, h); };
  const bool frkUsed = ch.band == Band::Mid && ch.part != Group::Fractured;
  const bool kvUsed = ch.part == Group::Kv;
  const int own = ch.part == Group::Fractured ? 2 : (ch.band == Band::Hard ? 0 : 1);
  // When strength is interpolated, first must be the soft table and second the hard one, since
  // byFrk puts them at 15 and 30 in that order. In the other cases first is the table of the
  // pile's own class.
  GridRead first = read(frkUsed ? 1 : own);
  GridRead second, broken;
  if (frkUsed) second = read(0);
  if (kvUsed) broken = read(2);
  const Triple upper = frkUsed ? byFrk(asTriple(first), asTriple(second)) : asTriple(first);
  // Strength is blended before Kv, as for circular piles. The bracketing values pass through the
  // same two steps, so the report can show them beside the result.
  const Triple result = kvUsed ? byKv(upper, asTriple(broken)) : upper;
  r.beta = result.x;
  if (capped) {
    r.boundAdopted = true;
    r.adoptedDepthRatio = 5;
  }
  if (rep.lines) {
    const int n = onRow ? 1 : 3;
    const int width = onRow ? 51 : 73;
    rep.head(onRow && onColumn && !frkUsed && !kvUsed ? QStringLiteral("β查表取值") : QStringLiteral("β线性插值计算"),
             width);
    const double shown = capped && !(kvUsed && !frkUsed) ? 5.0 : x;
    rep.add(onRow ? ratioRow(axis, {shown}) : ratioRow(axis, {double(i), double(i + 1), x}));
    rep.add(onRow ? kRule40 : kRule40Wide);
    const double lo = j * g.step, hi = (j + 1) * g.step;
    // The rows of one table: on a column one row, else the two columns and the value between.
    auto lowRow = [&](const GridRead& o) { return Triple{o.tij, o.ti1j, onRow ? o.tij : o.p}; };
    auto highRow = [&](const GridRead& o) { return Triple{o.tij1, o.ti1j1, onRow ? o.tij1 : o.q}; };
    // The blocks differ by the interpolations used and by onColumn. Between two columns a table
    // needs a row for each of them and one for the value between; on a column a single row is
    // enough.
    if (!frkUsed && !kvUsed) {
      const QString r10 = QStringLiteral("          |          |------------------|----------") + tail(n - 1);
      if (onColumn) {
        rep.add(rRow(left, integ, ratio, result, n));
      } else {
        rep.add(rRow({}, {}, lo, lowRow(first), n));
        rep.add(r10);
        rep.add(rRow(left, integ, hi, highRow(first), n));
        rep.add(r10);
        rep.add(rRow({}, {}, ratio, result, n));
      }
    } else if (!kvUsed) {
      // By frk band between the soft and hard tables.
      const QString word = run.integrityName;
      auto mRow = [&](const QString& a, double at, const Triple& t) { return cells({a, word, ratioCell(at)}, {18, 8, 12}) + values(t, n); };
      const QString m = QStringLiteral("------------------|--------|------------|----------") + tail(n - 1);
      auto mLabel = [&](const QString& label) { return centre(label, 18) + QStringLiteral("|--------|------------|----------") + tail(n - 1); };
      const QString cls = r.rockClass + QLatin1Char('(') + ShortestNumberText(frk) + QStringLiteral("MPa)");
      if (onColumn) {
        rep.add(mRow(QStringLiteral("极软岩、软岩"), lo, asTriple(first)));
        rep.add(m);
        rep.add(mRow(QStringLiteral("较硬岩、坚硬岩"), lo, asTriple(second)));
        rep.add(m);
      } else {
        const GridRead* reads[2] = {&first, &second};
        const QString names[2][2] = {{QStringLiteral("极软岩、软岩"), QStringLiteral("(frk≤15MPa)")},
                                     {QStringLiteral("较硬岩、坚硬岩"), QStringLiteral("(frk>30MPa)")}};
        for (int t = 0; t < 2; ++t) {
          rep.add(mRow({}, lo, lowRow(*reads[t])));
          rep.add(mLabel(names[t][0]));
          rep.add(mRow({}, hi, highRow(*reads[t])));
          rep.add(mLabel(names[t][1]));
          rep.add(mRow({}, ratio, asTriple(*reads[t])));
          rep.add(m);
        }
      }
      rep.add(mRow(cls, ratio, result));
    } else {
      // By Kv between the 较完整 value and the broken table.
      const QString q1 = QStringLiteral("          |--------------|--------------|----------") + tail(n - 1);
      const QString q2 = SpaceString(10) + QLatin1Char('|') + SpaceString(14) + QStringLiteral("|--------------|----------") + tail(n - 1);
      const QString q3 = QStringLiteral("----------|--------------|--------------|----------") + tail(n - 1);
      auto qRow = [&](const QString& a, const QString& b, double at, const Triple& t) {
        return cells({a, b, ratioCell(at)}, {10, 14, 14}) + values(t, n);
      };
      const QString fair = QStringLiteral("较完整(0.55)"), brokenLabel = QStringLiteral("较破碎(0.35)");
      const QString kvLabel = QStringLiteral("较破碎(") + kvText(r.kv) + QLatin1Char(')');
      // On a column a table gives one row; between columns three.
      auto part3 = [&](const GridRead& o, const QString& a, const QString& b) {
        rep.add(qRow({}, {}, lo, lowRow(o)));
        rep.add(q2);
        rep.add(qRow(a, b, hi, highRow(o)));
        rep.add(q2);
        rep.add(qRow({}, {}, ratio, asTriple(o)));
      };
      if (!frkUsed) {
        if (onColumn) {
          rep.add(qRow({}, fair, lo, asTriple(first)));
          rep.add(q1);
          rep.add(qRow(left, brokenLabel, lo, asTriple(broken)));
          rep.add(q1);
          rep.add(qRow({}, kvLabel, ratio, result));
        } else {
          part3(first, left, fair);
          rep.add(q3);
          part3(broken, left, brokenLabel);
          rep.add(q3);
          rep.add(qRow(left, kvLabel, ratio, result));
        }
      } else {
        const QString cls = r.rockClass;
        if (onColumn) {
          rep.add(qRow(QStringLiteral("软岩"), fair, lo, asTriple(first)));
          rep.add(q3);
          rep.add(qRow(QStringLiteral("较硬岩"), fair, lo, asTriple(second)));
          rep.add(q3);
          rep.add(qRow(cls, fair, lo, upper));
          rep.add(q3);
          rep.add(qRow(cls, brokenLabel, lo, asTriple(broken)));
        } else {
          part3(first, QStringLiteral("软岩"), fair);
          rep.add(q3);
          part3(second, QStringLiteral("较硬岩"), fair);
          rep.add(q3);
          rep.add(qRow(cls, fair, ratio, upper));
          rep.add(q3);
          part3(broken, cls, brokenLabel);
        }
        rep.add(q3);
        rep.add(qRow(cls, kvLabel, ratio, result));
      }
    }
    rep.add(rule(width));
    if (capped) rep.add(run.note(QStringLiteral("(注：") + QString::fromUtf16(g.note)));
    if (frkUsed) rep.add(kNoteFrk);
    if (kvUsed) rep.add(kNoteKvFractured);
  }
  if (frkUsed) r.researchApplied.betaFrk = true;
  if (kvUsed) r.researchApplied.betaKv = true;
}

void betaStage(Run& run) {
  // ɑ starts at 1 so that ɑβ equals β when fuk is given. alphaStage overwrites it for frk and must
  // therefore run after this stage.
  run.r.alphaMin = 1.0;
  switch (run.in.section) {
    case Section::Circle:
      circleBeta(run);
      break;
    case Section::Ellipse:
      // Ten columns start at k 1 in steps of 0.2, covering c/d 0.2 to 2.0. calculate has refused
      // ratios outside that range, and gridBeta does not check them again.
      gridBeta(run, {&kEllipseBeta[0][0][0], 10, 1, 0.2, u"嵌岩深径比 hr/d", u"c/d = ",
                     u"嵌岩深径比hr/d>5,β按边界深径比5取值)"});
      break;
    case Section::Rectangle:
      // Six columns start at k 5 in steps of 0.1, covering b/a 0.5 to 1.0.
      gridBeta(run, {&kRectangleBeta[0][0][0], 6, 5, 0.1, u"嵌岩深宽比 hr/b", u"b/a = ",
                     u"嵌岩深宽比hr/b>5,β按边界深宽比5取值)"});
      break;
  }
}

// ---------------------------------------------------------------- ɑmin (clause 4.3.15)

void alphaStage(Run& run) {
  SocketedPileResult& r = run.r;
  const double frk = run.in.frk;
  const Report& rep = run.alphaReport;
  const Band band = frkBand(run.in.frk);
  // Reads one integrity row at the pile's strength. The first row at 22.5 MPa gives 1.5, halfway
  // between 1.7 and 1.3.
  auto bandValue = [&](int row) {
    const double a15 = kAlpha[row][0], a30 = kAlpha[row][1];
    return band == Band::Soft ? a15 : band == Band::Hard ? a30 : TypedInterpolation(15, a15, 30, a30, run.in.frk);
  };
  // A typed index in the 较完整 or 较破碎 band, interpolated under ɑ-Kv between its class and the one above.
  const bool kvFair = r.integrityCode == IntegrityCode::KvFairlyIntact;
  // Needs the alphaKv switch and a typed index. Fully intact rock has no class above it to
  // interpolate towards, so it keeps its table value.
  const bool kvUsed = run.in.research.alphaKv && (kvFair || run.kvFractured);
  if (!kvUsed) {
    r.alphaMin = bandValue(run.integrityIndex);
    if (rep.lines) {
      rep.head(band == Band::Mid ? QStringLiteral("α线性插值计算") : QStringLiteral("α查表取值"), 51);
      rep.add(cells({QStringLiteral("岩体完整程度"), run.integrityCut()}, {40, 10}));
      rep.add(kRule40);
      auto row = [&](const QString& text, double v) { return cells({text, coefText(v)}, {40, 10}); };
      if (band == Band::Mid) {
        rep.add(row(kSoftBand, kAlpha[run.integrityIndex][0]));
        rep.add(kRule40);
        rep.add(row(kHardBand, kAlpha[run.integrityIndex][1]));
        rep.add(kRule40);
      }
      rep.add(row(classLabel(r, frk), r.alphaMin));
      rep.add(rule(51));
    }
    return;
  }
  // The upper row is the class above the pile's own. A fairly intact index runs from row 0 at 0.75
  // to row 1 at 0.55, and a fractured one from row 1 at 0.55 to row 2 at 0.35.
  const int upperRow = kvFair ? 0 : 1, lowerRow = upperRow + 1;
  const double upperKv = kvFair ? 0.75 : 0.55, lowerKv = kvFair ? 0.55 : 0.35;
  const double u = bandValue(upperRow), w = bandValue(lowerRow);
  // Strength has already been settled in u and w. In soft rock a Kv of 0.65 lies between 1.7 and
  // 1.5 and gives 1.6.
  r.alphaMin = TypedInterpolation(upperKv, u, lowerKv, w, run.kv);
  if (rep.lines) {
    rep.head(QStringLiteral("ɑ线性插值计算"), 73);
    const QString upperWord = kvFair ? QStringLiteral("完整") : QStringLiteral("较完整");
    const QString lowerWord = kvFair ? QStringLiteral("较完整") : QStringLiteral("较破碎");
    rep.add(cells({QStringLiteral("岩体完整程度"), upperWord, lowerWord, lowerWord}, {40, 10, 10, 10}));
    rep.add(cells({QStringLiteral("(完整性指数Kv)"), kvFair ? QStringLiteral("(0.75)") : QStringLiteral("(0.55)"),
                   kvFair ? QStringLiteral("(0.55)") : QStringLiteral("(0.35)"), QLatin1Char('(') + kvText(r.kv) + QLatin1Char(')')},
                  {40, 10, 10, 10}));
    rep.add(kRule40Wide);
    auto row = [&](const QString& text, double a, double b, double v) {
      return cells({text, coefText(a), coefText(b), coefText(v)}, {40, 10, 10, 10});
    };
    if (band == Band::Mid) {
      // Works one strength column by Kv for the report; the stored value came from u and w.
      auto at = [&](int c) {
        return TypedInterpolation(upperKv, kAlpha[upperRow][c], lowerKv, kAlpha[lowerRow][c], run.kv);
      };
      rep.add(row(kSoftBand, kAlpha[upperRow][0], kAlpha[lowerRow][0], at(0)));
      rep.add(kRule40Wide);
      rep.add(row(kHardBand, kAlpha[upperRow][1], kAlpha[lowerRow][1], at(1)));
      rep.add(kRule40Wide);
    }
    rep.add(row(classLabel(r, frk), u, w, r.alphaMin));
    rep.add(rule(73));
    rep.add(kvFair ? kNoteKvFair : kNoteKvFractured);
  }
  r.researchApplied.alphaKv = true;
}

}  // namespace

QString IntegrityName(Integrity i) {
  switch (i) {
    case Integrity::Intact: return QStringLiteral("完整");
    case Integrity::FairlyIntact: return QStringLiteral("较完整");
    case Integrity::Fractured: return QStringLiteral("较破碎");
  }
  return {};
}

QString HardnessName(Hardness h) { return h == Hardness::Soft ? QStringLiteral("软质岩") : QStringLiteral("硬质岩"); }

// The match is on the name's text, so the craft must be spelled exactly as in kCraftNames. For
// other crafts calculate takes a factor of 1 and does not check the one typed.
bool CraftTakesZetaFactor(const QString& craft) {
  return craft == QStringView(kCraftNames[2]) || craft == QStringView(kCraftNames[3]);
}

QString RatioPercentText(const std::optional<double>& ratio, PrecisionMode mode) {
  // A ratio that is missing or not finite is shown as a dash. With two decimals, 0.8765 becomes
  // 87.65%.
  if (!ratio || !std::isfinite(*ratio)) return QStringLiteral("-");
  return FormatFixed(*ratio * 100, 7, ModeDecimals(mode)) + QLatin1Char('%');
}

double SectionArea(Section section, double d, double c) {
  switch (section) {
    // π/4 first (exactly π·d·d/4 where that is a double): π·d·d alone may leave one.
    case Section::Circle: return std::numbers::pi / 4 * d * d;
    case Section::Ellipse: return std::numbers::pi / 4 * d * d + d * c;
    case Section::Rectangle: return c > d ? c * d : d * c;
  }
  return 0;
}

bool ResultRestsOnResearch(const SocketedPileResult& r) {
  const ResearchFlags& a = r.researchApplied;
  // Only the flags that can touch the route in use are asked. With fuk there is no ɑ and no
  // strength band, which leaves the Kv interpolation of β.
  if (r.rock == RockMode::Fuk) return a.betaKv;
  switch (r.method) {
    case Method::Combined: return a.zetaKv;
    case Method::Split: return a.zetaKv || a.zetaSFrk;
    case Method::Empirical: return a.alphaKv || a.betaKv || a.betaFrk;
  }
  return false;
}

// A grade outside the table gives a strength of 0. Rc then becomes 0 as well, and calculate
// refuses the pile.
double ConcreteDesignStrength(int grade) { return grade >= 0 && grade < 8 ? kFc[grade] : 0.0; }

namespace {

// The capacity stage, inline where a pile is calculated: a sweep's record
// is filled in place, not handed back through the stack.
// Whether Ap/1000 is a short decimal (a rectangle of typed sides), as
// ShortSectionProduct asks: a sweep meets one area pile after pile, so the
// last answer is kept.
bool ShortArea(double ap) {
  // Starts as NaN, which is unequal to everything, so the first call does the work. The memo is
  // kept per thread, so parallel sweeps do not disturb each other.
  thread_local double lastAp = std::numeric_limits<double>::quiet_NaN();
  thread_local bool lastShort = false;
  if (ap != lastAp) [[unlikely]] {
    double whole = 0;
    int places = 0;
    lastShort = typed_detail::ShortDecimal(ap / 1000, whole, places);
    lastAp = ap;
  }
  return lastShort;
}

// Ap/1000 · f · g as ShortSectionProduct works it.
double SectionProduct(double ap, double f, double g) {
  // mm² divided by 1000 and multiplied by MPa gives kN. When the area is a short decimal the
  // product is taken through TypedProduct, otherwise in plain doubles.
  const double area = ap / 1000;
  return ShortArea(ap) ? TypedProduct(TypedProduct(area, f), g) : area * f * g;
}

[[gnu::always_inline]] inline void WorkCapacity(const CapacityInput& in, Capacity& c) {
  // The area divided first: ζr·frk·Ap itself may lie beyond a double.
  c.qrk = SectionProduct(in.ap, in.coefficient, in.strength);
  // Side resistance and rock resistance are added before the safety factor, which is 3 for the
  // empirical method and 2 for the other two. An area of 785398 mm² with coefficient 0.95 and 10
  // MPa gives Qrk 7461 kN; with no side resistance and a factor of 2, Ra is 3731 kN.
  c.quk = in.qsk + c.qrk;
  c.k = in.method == Method::Empirical ? 3 : 2;
  c.ra = c.quk / c.k;
  c.fc = ConcreteDesignStrength(in.grade);
  c.rc = SectionProduct(in.ap, in.psiC, c.fc);
  if (in.downdrag) {
    // Downdrag is taken off Ψ·Ra, but the limit may not exceed Ra. With Ra 4000, Ψ 1.5 and Qgn 500
    // the difference of 5500 is cut to 4000; with Qgn 2500 it stays 3500. A heavy downdrag can
    // make it negative, which calculate reports as a message.
    c.nk = in.psi * c.ra - in.qgn;
    if (c.nk > c.ra) c.nk = c.ra;
    c.n = c.rc - 1.3 * in.qgn;
  } else {
    c.nk = c.ra;
    c.n = c.rc;
  }
  // With N at 0 there is no quotient, and the ratio is left unset.
  if (c.n != 0) c.ratio = c.nk / c.n;
}

}  // namespace

Capacity ComputeCapacity(const CapacityInput& in) {
  Capacity c;
  WorkCapacity(in, c);
  return c;
}

namespace {

// A capacity that even the finest precision shows as 0, or a value beyond a
// double, is no result; which input caused it is the window's to tell.
std::optional<SocketedPileFailure> noResult() {
  return fail(InputField::None, QStringLiteral("计算结果超出数值范围，请检查输入数据"));
}

// The calculation into the caller's record; the failure if one stops it.
std::optional<SocketedPileFailure> calculate(const SocketedPileInput& in, const SocketedPileOptions& options,
                                             SocketedPileResult& r) {
  // The reports start with null lists and are set just before the coefficient stages, once the
  // integrity line they copy has been written.
  Run run{in, r, {}, {}, 0};
  r.section = in.section;
  r.rock = in.rock;
  r.method = in.method;
  r.d = in.d;
  r.c = in.c;
  const bool finite = std::isfinite(in.d) && std::isfinite(in.c);
  // The sides as typed, a rectangle's once ordered: its bounds are met on them.
  const TypedNumber* longSide = &in.d;
  const TypedNumber* shortSide = &in.c;

  // Section, socket depth and geometry.
  QChar suffix = QLatin1Char('d');
  double multiplier = r.d;
  switch (in.section) {
    case Section::Circle:
      // Written as not greater than zero so that NaN is refused along with zero and negative
      // sizes.
      if (!(r.d > 0) || !finite) return fail(InputField::Diameter, QStringLiteral("桩身直径数据有错"));
      break;
    case Section::Ellipse:
      if (!(r.d > 0) || !std::isfinite(r.d)) return fail(InputField::Diameter, QStringLiteral("桩身直径数据有错"));
      // c at fault is named itself, never the valid d beside it.
      if (!(r.c > 0) || !std::isfinite(r.c)) return fail(InputField::SecondSize, QStringLiteral("椭圆直段长度数据有错"));
      break;
    case Section::Rectangle:
      if (!(r.d > 0) || !std::isfinite(r.d)) return fail(InputField::Diameter, QStringLiteral("矩形长边尺寸数据有错"));
      if (!(r.c > 0) || !std::isfinite(r.c)) return fail(InputField::SecondSize, QStringLiteral("矩形短边尺寸数据有错"));
      // From here on r.d is the long side and r.c the short one, and the two pointers follow the
      // swap. The input keeps its typed order, so later checks must use the pointers. Equal sides
      // count as swapped too.
      if (TypedOrder(in.c, in.d) >= 0) {
        std::swap(r.d, r.c);
        std::swap(longSide, shortSide);
        r.swapped = true;
      }
      r.square = TypedOrder(*longSide, *shortSide) == 0;
      suffix = QLatin1Char('b');
      // A depth typed as a multiple refers to the short side of a rectangle, and to the diameter
      // of the other sections.
      multiplier = r.c;
      break;
  }
  // A sweep's depth is read where it lies.
  std::optional<SocketDepth> readDepth;
  // A typed depth is parsed here; an empty result from the parse means the text was no depth.
  if (!in.parsedDepth) readDepth = ReadSocketDepth(in.depth, suffix);
  const std::optional<SocketDepth>& depth = in.parsedDepth ? in.parsedDepth : readDepth;
  if (!depth) return fail(InputField::Depth, QStringLiteral("嵌岩深度数据有错"));
  r.depthMultiple = depth->form == DepthForm::MultipleOfD;
  // Depth and ratios on the decimals typed: a bound met exactly is met.
  const TypedMultipleOf socket = r.depthMultiple ? TypedMultiple(depth->value, multiplier) : TypedMultipleOf{depth->value, 0};
  // What a multiple multiplies, as typed: the diameter, or the short side.
  const TypedNumber& size = in.section == Section::Rectangle ? *shortSide : *longSide;
  r.hr = socket.product;
  // hr over what a multiple multiplies: the multiple itself, as typed.
  auto depthRatio = [&](double of) { return r.depthMultiple ? socket.ratio : TypedQuotient(r.hr, of); };
  // A large multiple can overflow the product, so this is tested before geometry and ratios use
  // hr.
  if (!std::isfinite(r.hr)) return noResult();
  switch (in.section) {
    case Section::Circle:
      r.ap = SectionArea(Section::Circle, r.d, 0);
      r.u = std::numbers::pi * r.d;
      r.depthRatio = depthRatio(r.d);
      break;
    case Section::Ellipse:
      r.ap = SectionArea(Section::Ellipse, r.d, r.c);
      // The two straight sides add 2c to the perimeter and d·c to the area. Lengths stay in
      // millimetres until they enter a force.
      r.u = std::numbers::pi * r.d + 2 * r.c;
      r.depthRatio = depthRatio(r.d);
      r.shapeRatio = TypedQuotient(r.c, r.d);
      // The limits are tested on the sizes as typed, so 200 over 1000 meets 0.2 and is accepted.
      // gridBeta relies on this range to stay inside its table.
      if (TypedRatioCompare(in.c, in.d, 0.2) < 0 || TypedRatioCompare(in.c, in.d, 2.0) > 0) {
        return fail(InputField::SecondSize, QStringLiteral("超出范围，限制条件0.2≤c/d≤2.0"));
      }
      break;
    case Section::Rectangle:
      r.ap = SectionArea(Section::Rectangle, r.d, r.c);
      r.u = 2 * (r.d + r.c);
      r.depthRatio = depthRatio(r.c);
      r.shapeRatio = TypedQuotient(r.c, r.d);
      if (TypedRatioCompare(*shortSide, *longSide, 0.5) < 0) return fail(InputField::SecondSize, QStringLiteral("超出范围，限制条件0.5≤b/a≤1.0"));
      break;
  }
  // The tables count whole ratios: a ratio beyond any whole number is no depth to read.
  if (!(r.depthRatio < std::numeric_limits<int>::max())) return noResult();
  // The pile's own ratio and depth are the default; a stage replaces the ratio, and zetaStage also
  // the depth, when the pile goes beyond its table.
  r.adoptedDepthRatio = r.depthRatio;
  r.adoptedDepth = r.hr;
  if (r.depthMultiple) {
    run.ratio.setMultiple(depth->value, size, r.depthRatio);
  } else {
    run.ratio.setQuotient(depth->value, size, r.depthRatio);
  }

  // Rock and integrity; their names only where texts are made.
  const bool texts = !options.skipReport;
  run.research = options.research;
  if (in.rock == RockMode::Frk) {
    // 30 MPa itself still counts as soft, in line with the upper end of the middle band.
    run.softRock = TypedCompare(in.frk, 30) <= 0;
    // The strength is fully checked further down, so the class is looked up only for a positive
    // value.
    if (in.frk > 0 && texts) {
      r.rockClass = RockHardnessClass(in.frk);
      r.hardness = HardnessName(run.softRock ? Hardness::Soft : Hardness::Hard);
    }
    if (texts) r.messageName = r.rockClass;
  } else {
    run.softRock = in.fukHardness == Hardness::Soft;
    if (texts) r.hardness = HardnessName(in.fukHardness), r.messageName = r.hardness;
  }
  Integrity integrity = in.integrity;
  // An index replaces the integrity chosen by name. A parsed index is preferred over the text, and
  // either of them is enough to take this branch.
  if (in.kv || !in.kvText.isEmpty()) {
    // An index Kv: classed by the bands of the code, 0.75, 0.55 and 0.35 falling into the lower class.
    const std::optional<double> kv = in.kv ? std::optional<double>(in.kv->value()) : ReadLocaleNumber(in.kvText);
    // Kv and its class bounds on the decimal typed: 1.0000000000000001 is beyond 1.
    const TypedNumber typedKv = in.kv ? *in.kv : kv ? TypedNumber::Written(*kv, in.kvText) : TypedNumber();
    if (!kv || !std::isfinite(*kv) || !(TypedAbove(typedKv, 0) && TypedAtMost(typedKv, 1))) {
      // The strength word even where a sweep makes no texts.
      const QString word = in.rock == RockMode::Fuk ? HardnessName(in.fukHardness)
                                                    : (in.frk > 0 ? RockHardnessClass(in.frk) : QString());
      return fail(InputField::Integrity, word + QStringLiteral(",岩体完整性指数有错"));
    }
    r.kv = *kv;
    run.kv = typedKv;
    // The small margin puts the bounds themselves into the lower class: 0.75 is fairly intact,
    // 0.55 is fractured and 0.35 is refused.
    if (TypedAbove(typedKv, 0.750001)) {
      integrity = Integrity::Intact, r.integrityCode = IntegrityCode::KvIntact;
    } else if (TypedAbove(typedKv, 0.550001)) {
      integrity = Integrity::FairlyIntact, r.integrityCode = IntegrityCode::KvFairlyIntact;
    } else if (TypedAbove(typedKv, 0.350001)) {
      integrity = Integrity::Fractured, r.integrityCode = IntegrityCode::KvFractured;
      run.kvFractured = true;
    } else {
      return fail(InputField::Integrity, QStringLiteral("破碎、极破碎岩体不适用嵌岩桩"));
    }
  }
  run.fractured = integrity == Integrity::Fractured;
  // The number is used directly as a row of kAlpha, and below as an index into kBands, so the enum
  // must keep the order intact, fairly intact, fractured.
  run.integrityIndex = int(integrity);
  if (texts) {
    run.integrityName = run.kvFractured ? QStringLiteral("较破碎插值") : IntegrityName(integrity);
    r.message = r.messageName + QStringLiteral(",岩体") + IntegrityName(integrity);
    if (r.integrityCode == IntegrityCode::ByName) {
      r.integrityLine = QStringLiteral("岩体完整程度为") + run.integrityName;
    } else {
      static const char16_t* const kBands[3] = {u"∈(0.75,1.00],岩体完整程度为完整", u"∈(0.55,0.75],岩体完整程度为较完整",
                                                u"∈(0.35,0.55],岩体完整程度为较破碎"};
      r.integrityLine = QStringLiteral("岩石完整性指数Kv=") + FormatFixed(r.kv, 10, 2) + QString::fromUtf16(kBands[int(integrity)]);
    }
  }
  r.integrity = run.integrityName;
  if (run.fractured && in.section != Section::Rectangle) {
    // Fractured rock needs both half a diameter and one metre; rectangles are not tested here. A
    // 1500 mm pile with 900 mm of socket passes the first check at 0.6 and fails the second.
    if (run.ratio.below(0.5)) return fail(InputField::Depth, QStringLiteral("较破碎岩体上嵌入深度小于0.5倍桩径"));
    if (run.ratio.depthCompare(1000) < 0) return fail(InputField::Depth, QStringLiteral("较破碎岩体上嵌入深度小于1m"));
  }

  // Values the route needs: refused rather than computed to a zero or an infinity.
  const QString frkMessage = QStringLiteral("岩石单轴抗压强度值有错");
  if (in.rock == RockMode::Frk && !(in.frk > 0 && std::isfinite(in.frk))) return fail(InputField::Frk, frkMessage);
  if (in.rock == RockMode::Fuk && !(in.fuk > 0 && std::isfinite(in.fuk))) {
    return fail(InputField::Fuk, QStringLiteral("桩端地基极限承载力值有错"));
  }
  const bool combined = in.method == Method::Combined;
  const bool split = in.method == Method::Split;
  const bool zetaMethod = combined || split;
  // The factor is checked only if it will be used, so a leftover bad value under another craft or
  // method does not stop the calculation.
  const bool takesFactor = zetaMethod && CraftTakesZetaFactor(in.craft);
  if (takesFactor && !(in.zetaFactor > 0 && std::isfinite(in.zetaFactor))) {
    return fail(InputField::ZetaFactor, QStringLiteral("综合系数的调整系数值有错"));
  }
  // η counts for the empirical method with frk alone; elsewhere the tick and the typed value are
  // ignored.
  const bool etaApplies = in.etaTicked && in.method == Method::Empirical && in.rock == RockMode::Frk;
  if (etaApplies && !(in.eta > 0 && std::isfinite(in.eta))) return fail(InputField::Eta, QStringLiteral("地基条件系数有错"));
  if (!(in.psiC > 0 && std::isfinite(in.psiC))) return fail(InputField::PsiC, QStringLiteral("成桩工艺系数值有错"));

  // Coefficient stages.
  run.report = Report{options.skipReport ? nullptr : &r.betaLines, in.pileNumber, r.integrityLine};
  run.alphaReport = Report{options.skipReport ? nullptr : &r.alphaLines, in.pileNumber, r.integrityLine};
  if (zetaMethod) {
    zetaStage(run, false);
    if (split) zetaStage(run, true);
  } else {
    betaStage(run);
    if (in.rock == RockMode::Frk) alphaStage(run);
    // At ratio 1 every β table agrees: the interpolations changed nothing.
    if (r.depthRatio == 1) {
      // Clears the marks that the stages have just set, so this must come after them.
      if (run.kvFractured) r.researchApplied.betaKv = false;
      if (in.rock == RockMode::Frk) r.researchApplied.betaFrk = false;
    }
  }

  // Factors, Ψ and the method text.
  r.etaTicked = etaApplies;
  r.eta = etaApplies ? in.eta : 0;
  r.alpha = r.alphaMin;
  // η can raise ɑ but not lower it. With a table value of 1.3, an η of 1.5 is taken and an η of
  // 1.0 changes nothing.
  if (etaApplies && in.eta > r.alphaMin) r.alpha = in.eta;
  // ɑβ of the empirical method; the ζ methods leave β at 0 and take none.
  r.alphaBeta = zetaMethod ? r.alpha * r.beta : TypedCoefficientProduct(r.alpha, r.beta);
  r.psi = 1.0;
  double capacityCoefficient = 0;
  if (zetaMethod) {
    r.zetaFactor = takesFactor ? in.zetaFactor : 1.0;
    // A craft without a factor leaves ζr as it is.
    r.zetaRAdjusted = takesFactor ? TypedCoefficientProduct(r.zetaFactor, r.zetaR) : r.zetaR + 0.0;
    r.methodText = combined ? QStringLiteral("frk+综合系数法") : QStringLiteral("frk+分解系数法");
    r.psi = 1.5;
    capacityCoefficient = r.zetaRAdjusted;
    r.coefficient = r.zetaRAdjusted;
    // The split method shows the adjusted ζs as its coefficient, while capacityCoefficient keeps
    // ζr. Qrk is worked from ζr, so the two variables must stay apart.
    if (split) {
      r.zetaSAdjusted = TypedCoefficientProduct(r.zetaFactor, r.zetaS);
      r.coefficient = r.zetaSAdjusted;
    }
  } else if (in.rock == RockMode::Fuk) {
    r.methodText = QStringLiteral("fuk+经验系数法");
    // With fuk the tables give β alone, and it multiplies the typed bearing value directly.
    r.coefficient = capacityCoefficient = r.beta;
  } else {
    r.coefficient = capacityCoefficient = r.alphaBeta;
    if (run.fractured) {
      r.methodText = QStringLiteral("较破碎岩石+frk+经验系数法");
    } else {
      const QString ratio = in.section == Section::Rectangle ? QStringLiteral("hr/b") : QStringLiteral("hr/d");
      // Ψ is 1.25 for a ratio above 0.5 and 1.0 at or below it. Fractured rock does not come here
      // and keeps 1.0.
      const bool deep = r.adoptedDepthRatio > 0.5;
      r.psi = deep ? 1.25 : 1.0;
      if (!options.skipReport) r.methodText = (integrity == Integrity::Intact ? QStringLiteral("完整岩石+frk+") : QStringLiteral("较完整岩石+frk+")) +
                     ratio + (deep ? QStringLiteral(">0.5") : QStringLiteral("≤0.5")) + QStringLiteral("+经验系数法");
    }
  }
  r.strength = in.rock == RockMode::Frk ? in.frk.value() : in.fuk;

  // Layer tables on the section's own perimeter, as their grids show them.
  if (in.side) {
    // Works on a copy, so the caller's table keeps its own d and perimeter. The perimeter changes
    // from millimetres to metres here.
    SideResistanceInput side = *in.side;
    side.d = r.d;
    side.mu = r.u / 1000;
    r.sideTable = ComputeSideResistance(side);
    // A total that is not finite is reported as a result out of range. Other errors keep their
    // layer record, so the window can tell which one is meant.
    if (r.sideTable->error && r.sideTable->error->notFinite) return noResult();
    if (r.sideTable->error) {
      auto f = fail(InputField::SideLayers, r.sideTable->error->message);
      f->layer = r.sideTable->error;
      return f;
    }
    r.qsk = ShownLayerTotal(r.sideTable->total);
  }
  if (in.downdrag) {
    // Copied and given the pile's own size in the same way as the side table. Qgn must be known
    // before WorkCapacity, which subtracts it from both limits.
    DowndragInput drag = *in.downdrag;
    drag.d = r.d;
    drag.mu = r.u / 1000;
    r.downdragTable = ComputeDowndrag(drag);
    if (r.downdragTable->error && r.downdragTable->error->notFinite) return noResult();
    if (r.downdragTable->error) {
      auto f = fail(InputField::DowndragLayers, r.downdragTable->error->message);
      f->layer = r.downdragTable->error;
      return f;
    }
    r.qgn = ShownLayerTotal(r.downdragTable->total);
  }

  // Capacity and load limits.
  Capacity cap;
  // The members are given by position, so their order must follow CapacityInput. A table that is
  // not in use leaves its total at the record's initial value, and the flag tells whether downdrag
  // applies.
  WorkCapacity({in.method, in.rock, capacityCoefficient, r.strength, r.ap, r.qsk, r.qgn, in.downdrag.has_value(), r.psi,
                in.psiC, in.grade},
               cap);
  r.qrk = cap.qrk;
  r.quk = cap.quk;
  r.k = cap.k;
  r.ra = cap.ra;
  r.psiC = in.psiC;
  r.fc = cap.fc;
  r.rc = cap.rc;
  r.nk = cap.nk;
  r.n = cap.n;
  r.ratio = cap.ratio;
  // Rounds to the finest precision before comparing. The negated test also catches a negative
  // value or NaN.
  auto zero = [](double v) { return !(ModeValue(v, PrecisionMode::TwoDecimals) > 0); };
  // The ratio is shown as a percentage: a ratio whose hundredfold is beyond a
  // double has nothing to show.
  for (double v : {r.coefficient, r.qrk, r.quk, r.ra, r.rc, r.nk, r.n, r.ratio.value_or(0.0) * 100}) {
    if (!std::isfinite(v)) return noResult();
  }
  // Ra and Rc must be visible as positive numbers. The limits Nk and N are not tested here,
  // because downdrag may properly bring them to zero or below.
  if (zero(r.ra) || zero(r.rc)) return noResult();
  if (split) {
    // Metres of perimeter times millimetres of depth times MPa gives kN. With d 1000, depth 3000,
    // ζs 0.054 and 10 MPa this is about 5089 kN. The adopted depth is used, so socket beyond the
    // table adds nothing.
    r.qrs = r.u / 1000 * r.adoptedDepth * r.zetaSAdjusted * in.frk;
    // The base share is what remains of Qrk. It is not worked from a coefficient of its own, so
    // the two parts add up to the total.
    r.qrp = r.qrk - r.qrs;
    if (r.qrk != 0) r.qrsShare = r.qrs / r.qrk;
  }
  // Splits Qrk for elliptical and rectangular piles with fuk. A β of 1.8 with ε 1.2 gives 1.8 /
  // 1.2 - 1 = 0.5 for the part Qck.
  if (in.rock == RockMode::Fuk && in.section != Section::Circle) {
    r.hasQck = true;
    r.betaS = TypedDifference(TypedQuotient(r.beta, r.epsilon), 1);
    // A rectangle's Ap is a decimal: Qck and Qrk − Qck as a hand works them.
    r.qck = SectionProduct(r.ap, r.betaS, in.fuk);
    r.qrkLessQck = TypedDifference(r.qrk, r.qck);
  }
  // Excessive downdrag is a warning and not a failure: the figures are kept and the rock message
  // is replaced by a red one. The case with both limits negative must be tested first, or the
  // single cases would hide it.
  if (r.nk < 0 && r.n < 0) {
    r.message = QStringLiteral("下拉荷载太大，引发竖向荷载限值异常");
    r.messageRed = true;
  } else if (r.nk < 0) {
    r.message = QStringLiteral("下拉荷载太大，引发[Nk]<0异常");
    r.messageRed = true;
  } else if (r.n < 0) {
    r.message = QStringLiteral("下拉荷载太大，引发[N]<0异常");
    r.messageRed = true;
  }
  return std::nullopt;
}

}  // namespace

SocketedPileOutcome CalculateSocketedPile(const SocketedPileInput& in, const SocketedPileOptions& options) {
  // The record is built in place: a sweep moves no result.
  SocketedPileOutcome o;
  // calculate writes straight into the new record. On failure the half-filled record is dropped,
  // so the outcome carries either a result or a failure and not both.
  if (auto f = calculate(in, options, o.result.emplace())) {
    o.result.reset();
    o.failure = std::move(f);
  }
  return o;
}

}  // namespace korvane::cq2024
