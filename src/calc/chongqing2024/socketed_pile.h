#pragma once

// Vertical bearing capacity of a rock-socketed pile to DBJ 50/T-200-2024:
// the combined coefficient method (clause 4.3.14, ζr) and the empirical
// coefficient method (clause 4.3.15 with frk, ɑβ; clause 4.3.16 with fuk, β),
// for circular, elliptical and rectangular sections; in the research window
// also the split method (ζr with ζs, clause 4.4.11), integrity typed as Kv and
// five interpolations beyond the code's tables, each recorded in the result.
// Pure: both windows, their sweeps and the books run on CalculateSocketedPile.

#include <QString>
#include <QStringList>
#include <optional>

#include "calc/common/typed_number.h"
#include "calc/common/downdrag.h"
#include "calc/common/precision.h"
#include "calc/common/rock_socket.h"
#include "calc/common/side_resistance.h"

namespace korvane::cq2024 {

enum class Section { Circle = 0, Ellipse = 1, Rectangle = 2 };
enum class RockMode { Frk = 0, Fuk = 1 };
enum class Method { Combined = 0, Empirical = 1, Split = 2 };
enum class Integrity { Intact = 0, FairlyIntact = 1, Fractured = 2 };
enum class Hardness { Soft = 0, Hard = 1 };

// How the integrity was given: by class name (0) or by a typed index Kv that
// fell in the 完整 (1), 较完整 (2) or 较破碎 (3) band.
enum class IntegrityCode { ByName = 0, KvIntact = 1, KvFairlyIntact = 2, KvFractured = 3 };

// The five interpolations beyond the standard (research options), in the
// order of their boxes. As input: the options the run may use; in the result:
// the ones it really carried out (a ▲ note stands for each).
struct ResearchFlags {
  bool zetaKv = false;    // ζ-Kv: ζr and ζs of 较破碎 rock by Kv
  bool zetaSFrk = false;  // ζs-frk: ζs of 较软岩 by frk
  bool alphaKv = false;   // ɑ-Kv: ɑmin of 较完整 and 较破碎 rock by Kv
  bool betaKv = false;    // β-Kv: β of 较破碎 rock by Kv
  bool betaFrk = false;   // β-frk: β by frk band, 较软岩 interpolated
  bool any() const { return zetaKv || zetaSFrk || alphaKv || betaKv || betaFrk; }
  bool operator==(const ResearchFlags&) const = default;
};

QString IntegrityName(Integrity i);  // 完整, 较完整, 较破碎
QString HardnessName(Hardness h);    // 软质岩, 硬质岩

// The crafts of the window's lists; the engine reads the craft by its name.
inline constexpr const char16_t* kCraftNames[4] = {u"机械成孔", u"泥浆护壁成桩", u"干作业成孔(清底干净)",
                                                   u"后注浆工艺"};
// Crafts whose ζr takes the adjustment factor.
bool CraftTakesZetaFactor(const QString& craft);

struct SocketedPileInput {
  Section section = Section::Circle;
  TypedNumber d;         // mm; the long side a of a rectangle (lenient reading)
  TypedNumber c;         // mm; the straight length of an ellipse, the short side b of a rectangle
  QString depth;         // socket depth as typed: "2.0d" ("2.0b" for rectangles) or mm
  std::optional<SocketDepth> parsedDepth;  // the depth already read (a sweep); `depth` is then not read
  RockMode rock = RockMode::Frk;
  TypedNumber frk;       // MPa
  double fuk = 0;        // MPa
  Hardness fukHardness = Hardness::Soft;  // the hardness chosen with fuk
  Integrity integrity = Integrity::Intact;
  // Integrity typed as an index (research window): `kv` when already read (a
  // sweep), else `kvText` read by the engine (a text it cannot read fails on
  // the integrity field). Either replaces `integrity`; both empty: by name.
  std::optional<TypedNumber> kv;
  QString kvText;
  Method method = Method::Combined;  // Split only in the research window
  ResearchFlags research;            // options the run may use (all off: the standard)
  QString craft;         // item of the craft list
  double zetaFactor = 0; // ζ adjustment of the craft (read only when the craft takes it)
  bool etaTicked = false;
  double eta = 0;        // foundation condition factor
  double psiC = 0;       // ψc
  int grade = 0;         // C25 … C60
  // The layer tables, when ticked; their perimeter is the section's own.
  std::optional<SideResistanceInput> side;
  std::optional<DowndragInput> downdrag;
  int pileNumber = 1;    // heads the report tables: the number the book will give
};

// Later codes switch on their deviations here.
struct SocketedPileOptions {
  bool skipReport = false;  // no report tables (the sweep shows none)
  bool research = false;    // the research window: its report literals, and ζr 0.45 for hard rock at hr/d 0
};

enum class InputField { None, Diameter, SecondSize, Depth, Frk, Fuk, ZetaFactor, Eta, PsiC, SideLayers, DowndragLayers,
                        Integrity };

struct SocketedPileFailure {
  InputField field = InputField::None;
  QString message;
  bool notice = true;  // the optimisation status line says the run was stopped
  std::optional<LayerError> layer;
};

struct SocketedPileResult {
  Section section = Section::Circle;
  double d = 0, c = 0;      // after the exchange of a rectangle's sides
  bool swapped = false;     // the rectangle's side inputs are to show d and c
  bool square = false;      // a rectangle whose sides are one decimal as typed
  double hr = 0;            // mm
  bool depthMultiple = false;
  double depthRatio = 0;    // hr/d, hr/b
  double adoptedDepthRatio = 0;
  bool boundAdopted = false;
  double shapeRatio = 0;    // c/d, b/a
  double ap = 0;            // mm²
  double u = 0;             // mm
  QString rockClass;        // by frk, else empty
  QString hardness;
  QString messageName;      // rock class (frk) or hardness (fuk)
  QString integrity;         // IntegrityWord: 完整, 较完整, 较破碎 or 较破碎插值 (a Kv in the 较破碎 band)
  IntegrityCode integrityCode = IntegrityCode::ByName;
  double kv = 0;             // the typed index; 0 when chosen by name
  QString integrityLine;     // second line of every report table
  RockMode rock = RockMode::Frk;
  Method method = Method::Combined;
  double adoptedDepth = 0;   // hr used by the capacity formulas (the ζ stages cap it at their bound)
  ResearchFlags researchApplied;  // research interpolations carried out (fuchsia, book section 2.7)

  double zetaR = 0;           // table value
  double zetaFactor = 1;      // ζ of the craft
  double zetaRAdjusted = 0;   // ζr'
  double zetaS = 0;           // split method: table value
  double zetaSAdjusted = 0;   // ζs' (the first result edit of the split method)
  double qrs = 0, qrp = 0;    // split method: side and tip resistance of the socket
  std::optional<double> qrsShare;  // Qrs/Qrk; none when Qrk is 0
  double beta = 0, epsilon = 1, alphaMin = 1;
  bool hasEpsilon = false;    // elliptical and rectangular look-ups
  double eta = 0;
  bool etaTicked = false;
  double alpha = 0, alphaBeta = 0;
  double psi = 1;
  QString methodText;
  double coefficient = 0;     // the first result edit: ζr', ɑβ or β
  double strength = 0;        // frk or fuk in Qrk
  double qrk = 0, qsk = 0, quk = 0, k = 2, ra = 0;
  double psiC = 0, fc = 0, rc = 0, qgn = 0;
  double nk = 0, n = 0;
  std::optional<double> ratio;  // [Nk]/[N]; none when [N] is 0
  bool hasQck = false;
  double betaS = 0, qck = 0, qrkLessQck = 0;

  QString message;        // the message line after the run
  bool messageRed = false;  // a load-limit warning

  QStringList betaLines;   // ζr or β report tables
  QStringList alphaLines;  // ζs or ɑ report tables

  std::optional<SideResistanceOutcome> sideTable;
  std::optional<DowndragOutcome> downdragTable;
};

struct SocketedPileOutcome {
  std::optional<SocketedPileResult> result;
  std::optional<SocketedPileFailure> failure;
};

SocketedPileOutcome CalculateSocketedPile(const SocketedPileInput& in, const SocketedPileOptions& options = {});

// Which result edits rest on a research interpolation (fuchsia) by method:
// combined rows 1–2 (ζ-Kv), split rows 1–6 (ζ-Kv, ζs-frk), empirical rows 1–2
// (ɑ-Kv, β-Kv, β-frk), fuk rows 1–2 (β-Kv).
bool ResultRestsOnResearch(const SocketedPileResult& r);

// Ap (mm²) of a section, a rectangle's sides in either order.
double SectionArea(Section section, double d, double c);

// ConcreteDesignStrength of C25 … C60.
double ConcreteDesignStrength(int grade);

// The results stage alone, from the coefficients: for the capacity checks.
struct CapacityInput {
  Method method = Method::Combined;
  RockMode rock = RockMode::Frk;
  double coefficient = 0;  // ζr', ɑβ or β
  double strength = 0;     // frk or fuk, MPa
  double ap = 0;           // mm²
  double qsk = 0, qgn = 0;
  bool downdrag = false;
  double psi = 1;
  double psiC = 0;
  int grade = 0;
};
struct Capacity {
  double qrk = 0, quk = 0, k = 2, ra = 0, fc = 0, rc = 0, nk = 0, n = 0;
  std::optional<double> ratio;
};
Capacity ComputeCapacity(const CapacityInput& in);

// [Nk]/[N] × 100 with "%", by the precision mode (tens and hundreds are not
// cut); "-" when [N] is 0.
QString RatioPercentText(const std::optional<double>& ratio, PrecisionMode mode);

}  // namespace korvane::cq2024
