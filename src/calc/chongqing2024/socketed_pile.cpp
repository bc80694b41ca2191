#include "calc/chongqing2024/socketed_pile.h"

#include <cmath>
#include <numbers>

#include "calc/common/number_text.h"
#include "calc/common/rock_socket.h"
#include "calc/common/units.h"

namespace korvane::cq2024 {

namespace {

// ---------------------------------------------------------------- tables

constexpr double kNone = -1;  // a dash in the code's tables

// ζr by hr/d: row 0 is hr/d 0.5, row r ≥ 1 is hr/d r.
struct ZetaRow {
  double intactSoft, intactHard, fracturedSoft, fracturedHard;
};
constexpr ZetaRow kZetaR[9] = {
    {0.80, 0.65, 0.45, 0.32}, {0.95, 0.81, 0.55, 0.40}, {1.18, 0.90, 0.60, 0.44},
    {1.35, 1.00, 0.65, 0.48}, {1.48, 1.04, 0.71, 0.52}, {1.57, kNone, kNone, kNone},
    {1.63, kNone, kNone, kNone}, {1.66, kNone, kNone, kNone}, {1.70, kNone, kNone, kNone},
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

constexpr double kFc[8] = {11.9, 14.3, 16.7, 19.1, 21.1, 23.1, 25.3, 27.5};

// ---------------------------------------------------------------- report layout

QString centre(const QString& text, int width) {
  return PadCentreToWidth(text, QStringLiteral(" "), width, WideRule::CjkAndGreek);
}
QString ratioText(double v) { return FormatFixed(v, 10, 2); }
QString coefText(double v) { return FormatFixed(v, 10, 4); }
QString rule(int width) { return QString(width, QLatin1Char('-')); }

const QString kRule40 = QStringLiteral("----------------------------------------|----------");
const QString kRule40Wide = QStringLiteral("----------------------------------------|----------|----------|----------");

struct Report {
  QStringList* lines;  // null: no report
  int pile;
  QString integrityLine;

  void head(const QString& title, int width) const {
    if (!lines) return;
    *lines << PadRightToWidth(QStringLiteral("ZH") + QString::number(pile), QStringLiteral(" "), 6,
                              WideRule::CjkAndGreek)
           << integrityLine << centre(title, width) << rule(width);
  }
  void add(const QString& line) const {
    if (lines) *lines << line;
  }
};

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

struct Run {
  const SocketedPileInput& in;
  SocketedPileResult& r;
  Report report;
  QString integrityName;
  int integrityIndex = 0;
  bool softRock = false;  // the soft column of the β tables
};

std::optional<SocketedPileFailure> fail(InputField field, const QString& message, bool notice = true) {
  return SocketedPileFailure{field, message, notice, std::nullopt};
}

QString classLabel(const SocketedPileResult& r, double frk) {
  return r.rockClass + QStringLiteral(" (frk=") + ShortestNumberText(frk) + QStringLiteral("MPa)");
}

// ---------------------------------------------------------------- ζr (clause 4.3.14)

void zetaStage(Run& run) {
  SocketedPileResult& r = run.r;
  const double frk = run.in.frk;
  const double x = r.depthRatio;
  const int row = int(x);
  const bool fractured = run.in.integrity == Integrity::Fractured;
  const bool soft = frk <= 15;
  // Column values at the table abscissae, with the fixed values at hr/d 0.
  auto soft_ = [&](double t) {
    if (t == 0) return 0.60;
    const ZetaRow& z = kZetaR[t == 0.5 ? 0 : int(t)];
    return fractured ? z.fracturedSoft : z.intactSoft;
  };
  auto hard_ = [&](double t, bool transition) {
    if (t == 0) return transition ? 0.45 : 0.60;
    const ZetaRow& z = kZetaR[t == 0.5 ? 0 : int(t)];
    return fractured ? z.fracturedHard : z.intactHard;
  };
  const int bound = soft && !fractured ? 8 : 4;
  // The look-up abscissa, or the interpolation's two.
  bool lookup = false;
  double t = 0, x1 = 0, x2 = 0;
  bool atBound = false;
  if (row >= bound) {
    lookup = true;
    t = bound;
    atBound = true;
  } else if (row == 0) {
    if (x == 0 || x == 0.5) {
      lookup = true;
      t = x;
    } else if (x < 0.5) {
      x1 = 0, x2 = 0.5;
    } else {
      x1 = 0.5, x2 = 1;
    }
  } else if (x == row) {
    lookup = true;
    t = row;
  } else {
    x1 = row, x2 = row + 1;
  }
  const QString integ = run.integrityName;
  // Labels cost a number text: made only for a report.
  const QString label = run.report.lines ? classLabel(r, frk) : QString();
  const Report& rep = run.report;
  const QString title = QStringLiteral("ζr查表取值");
  const QString titleInterp = QStringLiteral("ζr线性插值计算");
  const QString ratioLabel = QStringLiteral("嵌岩深径比 hr/d");
  const double shownRatio = atBound ? double(bound) : x;
  if (!(frk > 15 && frk <= 30)) {
    auto col = [&](double at) { return soft ? soft_(at) : hard_(at, false); };
    if (lookup) {
      r.zetaR = col(t);
      rep.head(title, 51);
      if (rep.lines) rep.add(ratioRow(ratioLabel, {shownRatio}));
      if (rep.lines) rep.add(kRule40);
      if (rep.lines) rep.add(cells({label, integ, coefText(r.zetaR)}, {29, 10, 10}));
      if (rep.lines) rep.add(rule(51));
    } else {
      const double y1 = col(x1), y2 = col(x2);
      r.zetaR = InterpolateLinearChecked(x1, x2, x, y1, y2);
      rep.head(titleInterp, 73);
      if (rep.lines) rep.add(ratioRow(ratioLabel, {x1, x2, x}));
      if (rep.lines) rep.add(kRule40Wide);
      if (rep.lines) rep.add(cells({label, integ, coefText(y1), coefText(y2), coefText(r.zetaR)}, {29, 10, 10, 10, 10}));
      if (rep.lines) rep.add(rule(73));
    }
  } else {
    auto f = [&](double a, double b) { return InterpolateLinearChecked(15, 30, frk, a, b); };
    const QString softLabel = QStringLiteral("极软岩、软岩 (frk≤15MPa)");
    const QString hardLabel = QStringLiteral("较硬岩、坚硬岩 (frk>30MPa)");
    if (lookup) {
      const double s = soft_(t), h = hard_(t, true);
      r.zetaR = f(s, h);
      rep.head(titleInterp, 51);
      if (rep.lines) rep.add(ratioRow(ratioLabel, {shownRatio}));
      if (rep.lines) rep.add(kRule40);
      if (rep.lines) rep.add(cells({softLabel, integ, coefText(s)}, {29, 10, 10}));
      if (rep.lines) rep.add(QStringLiteral("-----------------------------|----------|----------"));
      if (rep.lines) rep.add(cells({hardLabel, integ, coefText(h)}, {29, 10, 10}));
      if (rep.lines) rep.add(QStringLiteral("-----------------------------|----------|----------"));
      if (rep.lines) rep.add(cells({label, integ, coefText(r.zetaR)}, {29, 10, 10}));
      if (rep.lines) rep.add(rule(51));
    } else {
      const double s1 = soft_(x1), s2 = soft_(x2), h1 = hard_(x1, true), h2 = hard_(x2, true);
      const double s = InterpolateLinearChecked(x1, x2, x, s1, s2);
      const double h = InterpolateLinearChecked(x1, x2, x, h1, h2);
      r.zetaR = f(s, h);
      const QString sep = QStringLiteral("-----------------------------|----------|----------|----------|----------");
      rep.head(titleInterp, 73);
      if (rep.lines) rep.add(ratioRow(ratioLabel, {x1, x2, x}));
      if (rep.lines) rep.add(kRule40Wide);
      if (rep.lines) rep.add(cells({softLabel, integ, coefText(s1), coefText(s2), coefText(s)}, {29, 10, 10, 10, 10}));
      if (rep.lines) rep.add(sep);
      if (rep.lines) rep.add(cells({hardLabel, integ, coefText(h1), coefText(h2), coefText(h)}, {29, 10, 10, 10, 10}));
      if (rep.lines) rep.add(sep);
      if (rep.lines) rep.add(cells({label, integ, coefText(f(s1, h1)), coefText(f(s2, h2)), coefText(r.zetaR)}, {29, 10, 10, 10, 10}));
      if (rep.lines) rep.add(rule(73));
    }
  }
  if (atBound) {
    if (x > bound) {
      if (rep.lines) rep.add(QStringLiteral("  (注：嵌岩深径比hr/d>%1,ζr按边界深径比%1取值)").arg(bound));
      r.boundAdopted = true;
    }
    r.adoptedDepthRatio = bound;
  }
}

// ---------------------------------------------------------------- β (clauses 4.3.15, 4.3.16)

// The prescribed values below the tables; true when one applied.
template <typename Block>
bool prescribedBeta(Run& run, double x, const Block& block) {
  const bool fractured = run.in.integrity == Integrity::Fractured;
  if (fractured ? x < 1 : x < 0.5) {
    run.r.beta = 1.0;
  } else if (!fractured && x < 1) {
    run.r.beta = 1.2;
  } else {
    return false;
  }
  run.r.boundAdopted = false;
  block(run.r.beta);
  return true;
}

void circleBeta(Run& run) {
  SocketedPileResult& r = run.r;
  const Report& rep = run.report;
  const double x = r.depthRatio;
  const QString label = QStringLiteral("嵌岩深径比 hr/d");
  auto narrow = [&](const QString& title, double shown, double beta) {
    rep.head(title, 51);
    if (rep.lines) rep.add(ratioRow(label, {shown}));
    if (rep.lines) rep.add(kRule40);
    if (rep.lines) rep.add(cells({QStringLiteral("β"), r.hardness, run.integrityName, coefText(beta)}, {10, 14, 14, 10}));
    if (rep.lines) rep.add(rule(51));
  };
  if (prescribedBeta(run, x, [&](double b) { narrow(QStringLiteral("β条文取值"), x, b); })) return;
  const bool fractured = run.in.integrity == Integrity::Fractured;
  const int column = fractured ? 2 : (run.softRock ? 1 : 0);
  const int last = column == 1 ? 6 : 5;
  auto X = [&](int i) { return kRoundBeta[i - 1][column]; };
  r.boundAdopted = false;
  if (x > last) {
    r.beta = X(last);
    r.boundAdopted = true;
    r.adoptedDepthRatio = last;
    narrow(QStringLiteral("β查表取值"), last, r.beta);
    if (rep.lines) rep.add(QStringLiteral("  (注：嵌岩深径比hr/d>%1,β按边界深径比%1取值)").arg(last));
    return;
  }
  const int i = int(x);
  if (x == i) {
    r.beta = X(i);
    narrow(QStringLiteral("β查表取值"), x, r.beta);
    return;
  }
  r.beta = InterpolateLinearChecked(i, i + 1, x, X(i), X(i + 1));
  rep.head(QStringLiteral("β线性插值计算"), 73);
  if (rep.lines) rep.add(ratioRow(label, {double(i), double(i + 1), x}));
  if (rep.lines) rep.add(kRule40Wide);
  if (rep.lines) rep.add(cells({QStringLiteral("β"), r.hardness, run.integrityName, coefText(X(i)), coefText(X(i + 1)),
                 coefText(r.beta)},
                {10, 14, 14, 10, 10, 10}));
  if (rep.lines) rep.add(rule(73));
}

// Elliptical and rectangular piles share one grid look-up.
struct GridShape {
  const double* table;  // [5][columns]
  int columns;
  int firstColumn;      // k of the first column
  double step;          // 0.2 or 0.1
  const char16_t* ratioLabel;
  const char16_t* shapeLabel;  // "c/d = ", "b/a = "
  const char16_t* note;
};

void gridBeta(Run& run, const GridShape& g) {
  SocketedPileResult& r = run.r;
  const Report& rep = run.report;
  const double x = r.depthRatio;
  const QString label = rep.lines ? QString::fromUtf16(g.ratioLabel) : QString();
  const QString shape = rep.lines ? QString::fromUtf16(g.shapeLabel) : QString();
  const QString hardness = r.hardness;
  const QString integ = run.integrityName;
  const bool fractured = run.in.integrity == Integrity::Fractured;
  r.epsilon = 1.0;
  r.hasEpsilon = true;
  auto valueRow = [&](bool names, double ratio, const QList<double>& values) {
    QStringList t{names ? hardness : QString(), names ? integ : QString(), shape + ratioText(ratio)};
    QList<int> w{10, 10, 18};
    for (double v : values) {
      t << coefText(v);
      w << 10;
    }
    return cells(t, w);
  };
  const QString sepNarrow = QStringLiteral("          |          |------------------|----------");
  const QString sepWide = QStringLiteral("          |          |------------------|----------|----------|----------");
  const double ratio = r.shapeRatio;
  if (prescribedBeta(run, x, [&](double b) {
        rep.head(QStringLiteral("β条文取值"), 51);
        if (rep.lines) rep.add(ratioRow(label, {x}));
        if (rep.lines) rep.add(kRule40);
        if (rep.lines) rep.add(valueRow(true, ratio, {b}));
        if (rep.lines) rep.add(rule(51));
      })) {
    return;
  }
  const int table = fractured ? 2 : (run.softRock ? 1 : 0);
  if (!fractured) r.epsilon = table == 1 ? 1.2 : 1.1;
  auto T = [&](int i, int k) { return g.table[(table * 5 + (i - 1)) * g.columns + (k - g.firstColumn)]; };
  const double q = ratio / g.step;
  const int k = int(q);
  const bool onColumn = std::fabs(k - q) < 0.000001;
  const bool beyond = x > 5;
  const int i = beyond ? 5 : int(x);
  const bool onRow = beyond || x == i;
  r.boundAdopted = beyond;
  if (beyond) r.adoptedDepthRatio = 5;
  if (onRow) {
    const QString title = onColumn ? QStringLiteral("β查表取值") : QStringLiteral("β线性插值计算");
    rep.head(title, 51);
    if (rep.lines) rep.add(ratioRow(label, {beyond ? 5.0 : x}));
    if (rep.lines) rep.add(kRule40);
    if (onColumn) {
      r.beta = T(i, k);
      if (rep.lines) rep.add(valueRow(true, ratio, {r.beta}));
    } else {
      r.beta = InterpolateLinearChecked(k, k + 1, q, T(i, k), T(i, k + 1));
      if (rep.lines) rep.add(valueRow(false, k * g.step, {T(i, k)}));
      if (rep.lines) rep.add(sepNarrow);
      if (rep.lines) rep.add(valueRow(true, (k + 1) * g.step, {T(i, k + 1)}));
      if (rep.lines) rep.add(sepNarrow);
      if (rep.lines) rep.add(valueRow(false, ratio, {r.beta}));
    }
    if (rep.lines) rep.add(rule(51));
    if (beyond) if (rep.lines) rep.add(QString::fromUtf16(g.note));
    return;
  }
  rep.head(QStringLiteral("β线性插值计算"), 73);
  if (rep.lines) rep.add(ratioRow(label, {double(i), double(i + 1), x}));
  if (rep.lines) rep.add(kRule40Wide);
  if (onColumn) {
    r.beta = InterpolateLinearChecked(i, i + 1, x, T(i, k), T(i + 1, k));
    if (rep.lines) rep.add(valueRow(true, ratio, {T(i, k), T(i + 1, k), r.beta}));
  } else {
    const double bk = InterpolateLinearChecked(i, i + 1, x, T(i, k), T(i + 1, k));
    const double bk1 = InterpolateLinearChecked(i, i + 1, x, T(i, k + 1), T(i + 1, k + 1));
    r.beta = InterpolateLinearChecked(k, k + 1, q, bk, bk1);
    const double bi = InterpolateLinearChecked(k, k + 1, q, T(i, k), T(i, k + 1));
    const double bi1 = InterpolateLinearChecked(k, k + 1, q, T(i + 1, k), T(i + 1, k + 1));
    if (rep.lines) rep.add(valueRow(false, k * g.step, {T(i, k), T(i + 1, k), bk}));
    if (rep.lines) rep.add(sepWide);
    if (rep.lines) rep.add(valueRow(true, (k + 1) * g.step, {T(i, k + 1), T(i + 1, k + 1), bk1}));
    if (rep.lines) rep.add(sepWide);
    if (rep.lines) rep.add(valueRow(false, ratio, {bi, bi1, r.beta}));
  }
  if (rep.lines) rep.add(rule(73));
}

void betaStage(Run& run) {
  run.r.alphaMin = 1.0;
  switch (run.in.section) {
    case Section::Circle:
      circleBeta(run);
      break;
    case Section::Ellipse:
      gridBeta(run, {&kEllipseBeta[0][0][0], 10, 1, 0.2, u"嵌岩深径比 hr/d", u"c/d = ",
                     u"  (注：嵌岩深径比hr/d>5,β按边界深径比5取值)"});
      break;
    case Section::Rectangle:
      gridBeta(run, {&kRectangleBeta[0][0][0], 6, 5, 0.1, u"嵌岩深宽比 hr/b", u"b/a = ",
                     u"  (注：嵌岩深宽比hr/b>5,β按边界深宽比5取值)"});
      break;
  }
}

// ---------------------------------------------------------------- ɑmin (clause 4.3.15)

void alphaStage(Run& run, QStringList* lines) {
  SocketedPileResult& r = run.r;
  const double frk = run.in.frk;
  const double a15 = kAlpha[run.integrityIndex][0];
  const double a30 = kAlpha[run.integrityIndex][1];
  const Report rep{lines, run.report.pile, run.report.integrityLine};
  const QString rockLabel = lines ? classLabel(r, frk) : QString();
  auto row = [&](const QString& text, double v) { return cells({text, coefText(v)}, {40, 10}); };
  const bool interp = frk > 15 && frk <= 30;
  if (frk <= 15) {
    r.alphaMin = a15;
  } else if (interp) {
    r.alphaMin = InterpolateLinearChecked(15, 30, frk, a15, a30);
  } else {
    r.alphaMin = a30;
  }
  rep.head(interp ? QStringLiteral("α线性插值计算") : QStringLiteral("α查表取值"), 51);
  if (rep.lines) rep.add(cells({QStringLiteral("岩体完整程度"), run.integrityName}, {40, 10}));
  if (rep.lines) rep.add(kRule40);
  if (interp) {
    if (rep.lines) rep.add(row(QStringLiteral("极软岩、软岩 (frk≤15MPa)"), a15));
    if (rep.lines) rep.add(kRule40);
    if (rep.lines) rep.add(row(QStringLiteral("较硬岩、坚硬岩 (frk>30MPa)"), a30));
    if (rep.lines) rep.add(kRule40);
  }
  if (rep.lines) rep.add(row(rockLabel, r.alphaMin));
  if (rep.lines) rep.add(rule(51));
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

bool CraftTakesZetaFactor(const QString& craft) {
  return craft == QStringView(kCraftNames[2]) || craft == QStringView(kCraftNames[3]);
}

QString RatioPercentText(const std::optional<double>& ratio, PrecisionMode mode) {
  if (!ratio || !std::isfinite(*ratio)) return QStringLiteral("-");
  return FormatFixed(*ratio * 100, 7, ModeDecimals(mode)) + QLatin1Char('%');
}

double SectionArea(Section section, double d, double c) {
  switch (section) {
    case Section::Circle: return std::numbers::pi * d * d / 4;
    case Section::Ellipse: return std::numbers::pi * d * d / 4 + d * c;
    case Section::Rectangle: return c > d ? c * d : d * c;
  }
  return 0;
}

bool ResultRestsOnResearch(const SocketedPileResult& r) {
  const ResearchFlags& a = r.researchApplied;
  if (r.rock == RockMode::Fuk) return a.betaKv;
  switch (r.method) {
    case Method::Combined: return a.zetaKv;
    case Method::Split: return a.zetaKv || a.zetaSFrk;
    case Method::Empirical: return a.alphaKv || a.betaKv || a.betaFrk;
  }
  return false;
}

double ConcreteDesignStrength(int grade) { return grade >= 0 && grade < 8 ? kFc[grade] : 0.0; }

Capacity ComputeCapacity(const CapacityInput& in) {
  Capacity c;
  c.qrk = in.coefficient * in.strength * in.ap / 1000;
  c.quk = in.qsk + c.qrk;
  c.k = in.method == Method::Empirical ? 3 : 2;
  c.ra = c.quk / c.k;
  c.fc = ConcreteDesignStrength(in.grade);
  c.rc = in.psiC * c.fc * in.ap / 1000;
  if (in.downdrag) {
    c.nk = in.psi * c.ra - in.qgn;
    if (c.nk > c.ra) c.nk = c.ra;
    c.n = c.rc - 1.3 * in.qgn;
  } else {
    c.nk = c.ra;
    c.n = c.rc;
  }
  if (c.n != 0) c.ratio = c.nk / c.n;
  return c;
}

namespace {

// The calculation into the caller's record; the failure if one stops it.
std::optional<SocketedPileFailure> calculate(const SocketedPileInput& in, const SocketedPileOptions& options,
                                             SocketedPileResult& r) {
  Run run{in, r, {}, {}, 0};
  r.section = in.section;
  r.rock = in.rock;
  r.method = in.method;
  r.d = in.d;
  r.c = in.c;
  const bool finite = std::isfinite(in.d) && std::isfinite(in.c);

  // Section, socket depth and geometry.
  QChar suffix = QLatin1Char('d');
  double multiplier = r.d;
  switch (in.section) {
    case Section::Circle:
      if (!(r.d > 0) || !finite) return fail(InputField::Diameter, QStringLiteral("桩身直径数据有错"));
      break;
    case Section::Ellipse:
      if (!(r.d > 0 && r.c > 0) || !finite) return fail(InputField::Diameter, QStringLiteral("桩身直径数据有错"));
      break;
    case Section::Rectangle:
      if (!(r.d > 0) || !std::isfinite(r.d)) return fail(InputField::Diameter, QStringLiteral("矩形长边尺寸数据有错"));
      if (!(r.c > 0) || !std::isfinite(r.c)) return fail(InputField::SecondSize, QStringLiteral("矩形短边尺寸数据有错"));
      if (r.c >= r.d) {
        std::swap(r.d, r.c);
        r.swapped = true;
      }
      suffix = QLatin1Char('b');
      multiplier = r.c;
      break;
  }
  const auto depth = in.parsedDepth ? in.parsedDepth : ReadSocketDepth(in.depth, suffix);
  if (!depth) return fail(InputField::Depth, QStringLiteral("嵌岩深度数据有错"));
  r.depthMultiple = depth->form == DepthForm::MultipleOfD;
  r.hr = r.depthMultiple ? depth->value * multiplier : depth->value;
  if (!std::isfinite(r.hr)) return fail(InputField::Depth, QStringLiteral("嵌岩深度数据有错"));
  switch (in.section) {
    case Section::Circle:
      r.ap = SectionArea(Section::Circle, r.d, 0);
      r.u = std::numbers::pi * r.d;
      r.depthRatio = r.hr / r.d;
      break;
    case Section::Ellipse:
      r.ap = SectionArea(Section::Ellipse, r.d, r.c);
      r.u = std::numbers::pi * r.d + 2 * r.c;
      r.depthRatio = r.hr / r.d;
      r.shapeRatio = r.c / r.d;
      if (r.shapeRatio < 0.2 || r.shapeRatio > 2.0) {
        return fail(InputField::SecondSize, QStringLiteral("超出范围，限制条件0.2≤c/d≤2.0"));
      }
      break;
    case Section::Rectangle:
      r.ap = SectionArea(Section::Rectangle, r.d, r.c);
      r.u = 2 * (r.d + r.c);
      r.depthRatio = r.hr / r.c;
      r.shapeRatio = r.c / r.d;
      if (r.shapeRatio < 0.5) return fail(InputField::SecondSize, QStringLiteral("超出范围，限制条件0.5≤b/a≤1.0"));
      break;
  }
  r.adoptedDepthRatio = r.depthRatio;
  r.adoptedDepth = r.hr;

  // Rock and integrity; their names only where texts are made.
  const bool texts = !options.skipReport;
  if (in.rock == RockMode::Frk) {
    run.softRock = in.frk <= 30;
    if (in.frk > 0 && texts) {
      r.rockClass = RockHardnessClass(in.frk);
      r.hardness = HardnessName(run.softRock ? Hardness::Soft : Hardness::Hard);
    }
    if (texts) r.messageName = r.rockClass;
  } else {
    run.softRock = in.fukHardness == Hardness::Soft;
    if (texts) r.hardness = HardnessName(in.fukHardness), r.messageName = r.hardness;
  }
  run.integrityIndex = int(in.integrity);
  if (texts) run.integrityName = IntegrityName(in.integrity);
  r.integrity = run.integrityName;
  if (texts) r.message = r.messageName + QStringLiteral(",岩体") + run.integrityName;
  if (in.integrity == Integrity::Fractured && in.section != Section::Rectangle) {
    if (r.depthRatio < 0.5) return fail(InputField::Depth, QStringLiteral("较破碎岩体上嵌入深度小于0.5倍桩径"));
    if (r.hr < 1000) return fail(InputField::Depth, QStringLiteral("较破碎岩体上嵌入深度小于1m"));
  }

  // Values the route needs: refused rather than computed to a zero or an infinity.
  const QString frkMessage = QStringLiteral("岩石单轴抗压强度值有错");
  if (in.rock == RockMode::Frk && !(in.frk > 0 && std::isfinite(in.frk))) return fail(InputField::Frk, frkMessage);
  if (in.rock == RockMode::Fuk && !(in.fuk > 0 && std::isfinite(in.fuk))) {
    return fail(InputField::Fuk, QStringLiteral("桩端地基极限承载力值有错"));
  }
  const bool combined = in.method == Method::Combined;
  const bool takesFactor = combined && CraftTakesZetaFactor(in.craft);
  if (takesFactor && !(in.zetaFactor > 0 && std::isfinite(in.zetaFactor))) {
    return fail(InputField::ZetaFactor, QStringLiteral("综合系数的调整系数值有错"));
  }
  const bool etaApplies = in.etaTicked && !combined && in.rock == RockMode::Frk;
  if (etaApplies && !(in.eta > 0 && std::isfinite(in.eta))) return fail(InputField::Eta, QStringLiteral("地基条件系数有错"));
  if (!(in.psiC > 0 && std::isfinite(in.psiC))) return fail(InputField::PsiC, QStringLiteral("成桩工艺系数值有错"));

  // Coefficient stages.
  run.report = Report{options.skipReport ? nullptr : &r.betaLines, in.pileNumber,
                      options.skipReport ? QString() : QStringLiteral("岩体完整程度为") + run.integrityName};
  if (combined) {
    zetaStage(run);
  } else {
    betaStage(run);
    if (in.rock == RockMode::Frk) alphaStage(run, options.skipReport ? nullptr : &r.alphaLines);
  }

  // Factors, Ψ and the method text.
  r.etaTicked = etaApplies;
  r.eta = etaApplies ? in.eta : 0;
  r.alpha = r.alphaMin;
  if (etaApplies && in.eta > r.alphaMin) r.alpha = in.eta;
  r.alphaBeta = r.alpha * r.beta;
  r.psi = 1.0;
  if (combined) {
    r.zetaFactor = takesFactor ? in.zetaFactor : 1.0;
    r.zetaRAdjusted = r.zetaFactor * r.zetaR;
    r.methodText = QStringLiteral("frk+综合系数法");
    r.psi = 1.5;
    r.coefficient = r.zetaRAdjusted;
  } else if (in.rock == RockMode::Fuk) {
    r.methodText = QStringLiteral("fuk+经验系数法");
    r.coefficient = r.beta;
  } else {
    r.coefficient = r.alphaBeta;
    if (in.integrity == Integrity::Fractured) {
      r.methodText = QStringLiteral("较破碎岩石+frk+经验系数法");
    } else {
      const QString ratio = in.section == Section::Rectangle ? QStringLiteral("hr/b") : QStringLiteral("hr/d");
      const bool deep = r.depthRatio > 0.5;
      r.psi = deep ? 1.25 : 1.0;
      if (!options.skipReport) r.methodText = (in.integrity == Integrity::Intact ? QStringLiteral("完整岩石+frk+") : QStringLiteral("较完整岩石+frk+")) +
                     ratio + (deep ? QStringLiteral(">0.5") : QStringLiteral("≤0.5")) + QStringLiteral("+经验系数法");
    }
  }
  r.strength = in.rock == RockMode::Frk ? in.frk : in.fuk;

  // Layer tables on the section's own perimeter, as their grids show them.
  auto asShown = [](double total) { return ReadLocaleNumber(FormatFixed(total, 10, 2)).value_or(total); };
  if (in.side) {
    SideResistanceInput side = *in.side;
    side.d = r.d;
    side.mu = r.u / 1000;
    r.sideTable = ComputeSideResistance(side);
    if (r.sideTable->error) {
      auto f = fail(InputField::SideLayers, r.sideTable->error->message);
      f->layer = r.sideTable->error;
      return f;
    }
    r.qsk = asShown(r.sideTable->total);
  }
  if (in.downdrag) {
    DowndragInput drag = *in.downdrag;
    drag.d = r.d;
    drag.mu = r.u / 1000;
    r.downdragTable = ComputeDowndrag(drag);
    if (r.downdragTable->error) {
      auto f = fail(InputField::DowndragLayers, r.downdragTable->error->message);
      f->layer = r.downdragTable->error;
      return f;
    }
    r.qgn = asShown(r.downdragTable->total);
  }

  // Capacity and load limits.
  const Capacity cap = ComputeCapacity({in.method, in.rock, r.coefficient, r.strength, r.ap, r.qsk, r.qgn,
                                        in.downdrag.has_value(), r.psi, in.psiC, in.grade});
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
  if (in.rock == RockMode::Fuk && in.section != Section::Circle) {
    r.hasQck = true;
    r.betaS = r.beta / r.epsilon - 1;
    r.qck = r.betaS * in.fuk * r.ap / 1000;
    r.qrkLessQck = r.qrk - r.qck;
  }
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
  if (auto f = calculate(in, options, o.result.emplace())) {
    o.result.reset();
    o.failure = std::move(f);
  }
  return o;
}

}  // namespace korvane::cq2024
