#pragma once

// The ultimate side resistance of the soil layers along a pile shaft:
// Qsik = μ·li·qsik per layer and Qsk = μ·Σqsik·li, with the running sum and
// each layer's share. Pure: the layer screen and the calculators share it.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace korvane {

// A layer-grid cell as typed: blanks around the number are allowed, "." is
// read as the decimal point in any locale and the locale's own separator is
// accepted too. Empty text, other text and numbers out of a double's range
// give nothing.
std::optional<double> ReadLayerCell(const QString& text);

// An input that stops a layer table: the layer (0 first, −1 for an input
// outside the layer grid), the grid column or input it names, and the message.
struct LayerError {
  int layer = -1;
  int column = -1;
  QString message;
  // A total beyond a double: no input is named here (the calculator's 计算
  // names the one that changed, if one alone did).
  bool notFinite = false;
};

struct SideResistanceInput {
  double d = 0;  // mm, as the pile's own calculation reads it
  double mu = 0;  // perimeter in m; 0 means π·d
  struct Layer {
    QString li;    // m
    QString qsik;  // kPa
    QString name = QString();  // never read by the calculation
  };
  QList<Layer> layers;
};

struct SideResistanceLayer {
  double li = 0, qsik = 0;
  double mu = 0;     // m
  double q = 0;      // Qsik, kN
  double sum = 0;    // running sum, kN
  double share = 0;  // percent of the total
};

struct SideResistanceOutcome {
  QList<SideResistanceLayer> layers;  // complete only when there is no error
  double total = 0;                   // Qsk, kN
  std::optional<LayerError> error;
};

// Grid columns of the side-resistance table.
enum SideResistanceColumn {
  kSideNumber = 0, kSideThickness = 1, kSideQsik = 2, kSidePerimeter = 3, kSideLayerQ = 4,
  kSideSum = 5, kSideShare = 6, kSideShareBar = 7, kSideNote = 8, kSideColumnCount = 9
};

// The perimeter a layer table uses: `mu` (m) when above 0, else π·d (d in mm).
double SectionPerimeter(double d, double mu);

SideResistanceOutcome ComputeSideResistance(const SideResistanceInput& in);

// The nine cells of layer `row` after a run: number, the two inputs as typed,
// then the computed columns (the note stays empty).
QStringList SideResistanceRowTexts(const SideResistanceInput& in, const SideResistanceOutcome& out, int row);
QString SideResistanceTotalText(double total);  // "Qsk=1256.64kN"
// A layer total as the table's last running-sum cell shows it (fixed
// notation, two decimals), read back: what a calculation takes from the grid.
double ShownLayerTotal(double total);
// A layer's share of the total in percent, `q` of `sum` (0 when the sum is):
// finite whenever both are, however near a double's end `q` lies.
double LayerShare(double q, double sum);
// A share as its grid cell shows it: "25.00%".
QString LayerShareText(double share);

}  // namespace korvane
