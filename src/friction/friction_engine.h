#pragma once

// Negative skin friction along a single pile and the down-drag load it causes
// (JGJ 94-2008 clause 5.4.4): the soil layers above the neutral point are cut
// into process rows at the pile top and the water table, the vertical
// effective stress is carried down row by row (5.4.4-2), the friction
// qsin = ξn·σ' (5.4.4-1) is capped by qsik point by point, and
// Qgn = μ·Σqsin·li. Pure: the friction windows, their books, charts and
// sweeps all read the numbers of one run.

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <vector>

#include "calc/common/friction_cap.h"
#include "calc/common/typed_decimal.h"
#include "calc/common/typed_number.h"

namespace korvane::friction {

enum class Section { Round = 0, Ellipse = 1, Rectangle = 2 };

// One row of the soil layer table, as typed.
struct LayerCells {
  QString number, name, bottom, gamma, xi, qsik, buoyant;
};

// Columns of the soil layer table, named by a failure.
enum LayerColumn { kLayerNumber = 0, kLayerName, kLayerBottom, kLayerGamma, kLayerXi, kLayerQsik, kLayerBuoyant };

// A pile in a group (formula 5.4.4-4): the pile top is the cap bottom, the
// down-drag is reduced by ηn from the spacings. The spacings are texts: a
// length in mm, or a factor of d followed by "d" ("3.0d").
struct GroupInput {
  QString sax, say;
  bool inner = false;  // an inner pile's friction starts at the cap bottom
};

struct FrictionInput {
  Section section = Section::Round;
  QString d, c;       // mm as typed; for a rectangle the two sides
  QString p;          // kN/m²
  QString eg, ep;     // ground and pile-top levels, m
  bool water = false;
  QString ew;         // water level, m; read only with the water switch on
  QList<LayerCells> layers;  // from the ground down; the last bottom is the neutral point
  bool axialPoints = true;   // the eleven axial-force points of every row (charts, grid)
  // Set: the neutral point lies at this ratio ln/l0 of the soft soil above the
  // bearing stratum (the last layer's bottom); the layers are also cut there
  // and the rows below it carry no friction. Unset: the table ends at it.
  std::optional<QString> ratio;
  std::optional<GroupInput> group;  // set: a pile in a group (with the ratio)
};

// The input a failure names. NotFinite names none: a number beyond a double
// where no value was refused; which input is at fault is not the engine's to say.
enum class Field { D, C, Layer, Ratio, Sax, Say, NotFinite };

struct Failure {
  Field field = Field::Layer;
  int layer = -1;    // soil layer (0 first) for Field::Layer
  int column = -1;   // LayerColumn for Field::Layer
  int processRows = 0;  // rows computed before the failing one (they stay on screen)
  QString message;
};

struct ProcessRow {
  int layer = 0;           // the soil layer it comes from
  QString label;           // "2", or "1-1", "1-2", "1-3" for pieces
  QString bottomText;      // the layer's own text, or the cut level's text
  QString topText;         // the text of the level the row starts at
  double bottom = 0;       // Ei of the row, m: the level itself
  double gamma = 0, xi = 0, qsik = 0;  // after the corrections of the warnings
  double mu = 0, dz = 0, depthSum = 0;
  double gammaUsed = 0;    // γis
  double selfStress = 0, topStress = 0, bottomStress = 0, meanStress = 0;
  bool pile = false;
  double li = 0, liSum = 0;
  double qTop = 0, qBottom = 0;
  FrictionCap cap;
  double q = 0, qSum = 0;  // Qgin, ΣQgin down to this row (0 without pile)
  double share = 0;        // percent of Qgn
  bool belowWater = false, noPile = false;  // remarks "水位之下", "本层无桩"
  // 0 without pile, 1 with pile, 2 the last row (the neutral-point row when
  // the point comes from the bearing stratum), 3 below the neutral point.
  int marker = 0;
  double lni = 0, lniSum = 0;  // pile length above the neutral point, and its sum
  bool atNeutral = false, belowNeutral = false;
  std::optional<double> runningMean;  // ΣQgin/(μ·Σlni); none while Σlni is 0
  // Group: the running Σγis·lni and γm = Σγl/Σlni (none while Σlni is 0).
  double gammaLSum = 0;
  std::optional<double> runningGammaM;
  std::array<double, 11> levels{};  // axial points from the row's top
  std::array<double, 11> loads{};   // down-drag load accumulated to each point, kN
};

// The group effect of a pile in a group, after the last row.
struct GroupEffect {
  double sax = 0, say = 0;  // mm
  bool inner = false;
  std::optional<double> gammaM;  // none without friction length or weight
  std::optional<double> etaS;    // ηns, none where γm is none
  double eta = 1;                // min(ηns, 1); 1 where ηns is none
  double qgnBefore = 0;          // ΣQgin before the reduction
  bool reduced = false;          // ηn < 1: the rows' loads are reduced
};

struct FrictionResult {
  double d = 0, c = 0;     // sizes used (a rectangle's long side first)
  bool swapped = false;    // the rectangle's sides were typed short side first
  bool square = false;     // a rectangle whose sides are one decimal as typed
  double mu = 0;           // m
  double p = 0;            // the load used (a negative one is taken as 0)
  double eg = 0, ep = 0, ew = 0;
  QList<ProcessRow> rows;
  double ln = 0, qsn = 0, qgn = 0;
  // The neutral point from the bearing stratum: the ratio used, l0 (Σli over
  // every row) and the level En it was cut at.
  bool stratum = false;
  double ratio = 0, l0 = 0, en = 0;
  std::optional<GroupEffect> group;  // qgn is then ηn times the ΣQgin shown
};

struct FrictionOutcome {
  QStringList warnings;     // in the order they arise; the last one stays shown
  bool loadClamped = false;  // p < 0 taken as 0: the load field turns red
  FrictionResult result;     // complete only without failure; partial rows otherwise
  std::optional<Failure> failure;
};

FrictionOutcome ComputeFriction(const FrictionInput& in);

// A level the user typed (m: ground, pile top, water, a layer bottom) as the
// friction grids, books and charts write it: with the decimals it was typed
// with, three at least, so that the text names the number the calculation
// cut at and compared with ("-5.9996", "-6.000").
QString LevelText(double level);

// A level the calculation works out (the neutral point from a ratio, an axial
// point) as a result is written: to the millimetre ("-14.9999149995" reads
// "-15.000"). Only the text is rounded; the level itself is cut, compared and
// summed as it is.
QString WorkedLevelText(double level);
// The same for a worked level between two others of its column (`above`
// over `below`): where the millimetre would read beyond either, or as either
// while the level is not at it, with the fewest more decimals that keep it
// between them and apart from them.
QString WorkedLevelText(double level, double above, double below);

// A ratio ln/l0 as typed: its decimals, three at least ("0.99999", "1.000").
QString RatioText(double ratio);

// The neutral point of a run as its rows write it: a level typed (the last
// bottom, the pile top, the ground) as typed, one worked out from the ratio
// to the millimetre.
QString NeutralPointText(const FrictionResult& r);

// μ in m of sizes in mm: π·d + 2·c for round (c = 0) and elliptical piles,
// 2·(a + b) for rectangles; the calculation's own formula.
double PilePerimeter(Section section, double d, double c);

// The same calculation on numbers already read, for sweeps: only the totals,
// no rows, texts or warnings; ok is false where ComputeFriction would fail.
// Each number keeps the decimal typed: the levels' order, ξn against 1 and
// γ' against γ are decided on it.
struct LayerNumbers {
  TypedNumber bottom = 0, gamma = 0, xi = 0;
  double qsik = 0;
  TypedNumber buoyant = 0;
};
// A spacing as typed: mm, or a factor of d; NaN where the text is no number.
struct Spacing {
  TypedNumber value = 0;
  bool perD = false;
};
Spacing ReadSpacing(const QString& text);
// The ratio ln/l0 as the calculation reads it, NaN where it is no number.
TypedNumber ReadRatio(const QString& text);
// A layer cell as the calculation reads it; none where it is no number.
std::optional<TypedNumber> ReadLayerNumber(const QString& text);
struct GroupNumbers {
  Spacing sax, say;
  bool inner = false;
};
struct FrictionNumbers {
  Section section = Section::Round;
  // As typed: the sides' order, the spacings against d and the levels' order
  // are decided on the decimals.
  TypedNumber d = 0, c = 0;
  double p = 0;
  TypedNumber eg = 0, ep = 0, ew = 0;
  bool water = false;
  std::vector<LayerNumbers> layers;
  std::optional<TypedNumber> ratio;  // as FrictionInput::ratio
  std::optional<GroupNumbers> group;
};
struct FrictionTotals {
  bool ok = false;
  double mu = 0, ln = 0, qsn = 0, qgn = 0;
  // Group only: the last row's running mean qsinv and γm (NaN where none),
  // ηns (NaN where none) and ηn.
  double lastMean = 0, gammaM = 0, etaS = 0, eta = 1;
};
// A row's bottom as the run cuts it: the level as typed, or its double in a
// run where no number is apart.
template <class Level>
struct PieceAt {
  int layer;
  int k;  // 0 a whole layer, else the piece number
  Level bottom;
  bool cut;
};
using FrictionPiece = PieceAt<TypedNumber>;
// Scratch space a sweep keeps between calls.
struct FrictionWorkspace {
  std::vector<FrictionPiece> pieces;
  std::vector<PieceAt<double>> plainPieces;  // the same on doubles
  template <class Level>
  std::vector<PieceAt<Level>>& piecesOf() {
    if constexpr (std::is_same_v<Level, double>) {
      return plainPieces;
    } else {
      return pieces;
    }
  }
  std::vector<double> weights;    // the rows' γ'
  std::vector<StressStep> steps;  // the rows above a friction at its cap
  // Spacing `which` (0 sax, 1 say) k·d on the decimals typed; the rows of
  // one pile size share it.
  double spacingTimesD(int which, double k, double d) {
    const auto bits = [](double x) { return std::bit_cast<std::uint64_t>(x); };
    Spacing& last = spacings[which];
    if (bits(k) != bits(last.k) || bits(d) != bits(last.d)) last = {k, d, TypedProduct(k, d)};
    return last.product;
  }
  // The neutral point at `ratio` of the soft layer from es down to the
  // bearing stratum's top `bottom`, on the decimals typed; the rows of one
  // such stratum share it.
  double neutralPoint(double es, double bottom, double ratio);

 private:
  // sax and say as last met: k, d and k·d, which 0, 0 and 0 start consistent.
  struct Spacing {
    double k = 0, d = 0, product = 0;
  };
  Spacing spacings[2];
  // The last neutral point's es, bottom, ratio and level, which 0, 0, 0
  // and 0 start consistent.
  double pointEs_ = 0, pointBottom_ = 0, pointRatio_ = 0, point_ = 0;
};
FrictionTotals ComputeFrictionTotals(const FrictionNumbers& n, FrictionWorkspace& scratch);

// The 58 cells of process row `row` (the process grid's columns).
inline constexpr int kProcessColumns = 58;
QStringList ProcessRowTexts(const FrictionResult& r, const QList<LayerCells>& layers, int row);
QStringList ProcessGridHeaders();

// The group's 62 cells of process row `row` and their headers.
inline constexpr int kGroupProcessColumns = 62;
QStringList GroupProcessRowTexts(const FrictionResult& r, const QList<LayerCells>& layers, int row);
QStringList GroupProcessGridHeaders();

// "圆  桩", "椭圆桩", "矩形桩", or "方  桩" for a rectangle with equal sides.
QString SectionKindText(Section section, bool square);
QString SectionKindText(Section section, double a, double b);

}  // namespace korvane::friction
