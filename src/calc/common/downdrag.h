#pragma once

// The down-drag load of negative skin friction along a pile, layer by layer:
// effective vertical stress from the surface load and the soil's own weight,
// friction qsin = ξn·σ' at the top and bottom of the pile part of each layer,
// capped point by point by the layer's ultimate side resistance qsik, and
// Qgn = μ·Σ qsin·li. Pure: the layer screen and the calculators share it.

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "calc/common/side_resistance.h"

namespace korvane {

// Grid columns of the down-drag table.
enum DowndragColumn {
  kDragNumber = 0, kDragName = 1, kDragBottom = 2, kDragWeight = 3, kDragXi = 4, kDragQsik = 5,
  kDragPerimeter = 6, kDragThickness = 7, kDragSoilTop = 8, kDragSoilSelf = 9, kDragSoilBottom = 10,
  kDragSoilMean = 11, kDragPileLength = 12, kDragPileTop = 13, kDragPileSelf = 14, kDragPileBottom = 15,
  kDragPileMean = 16, kDragQTop = 17, kDragQBottom = 18, kDragUsedTop = 19, kDragUsedBottom = 20,
  kDragMax = 21, kDragMaxPosition = 22, kDragMean = 23, kDragLayerQ = 24, kDragSum = 25, kDragShare = 26,
  kDragShareBar = 27, kDragShape = 28, kDragRemark = 29, kDragColumnCount = 30
};

// Inputs outside the grid, named in a LayerError's column.
enum DowndragField { kDragFieldLoad = -2, kDragFieldGround = -3, kDragFieldPileTop = -4 };

struct DowndragInput {
  double d = 0;          // mm, as the pile's own calculation reads it
  double mu = 0;  // perimeter in m; 0 means π·d
  QString p, eg, ep;     // surface load kN/m², ground and pile-top levels m, as typed
  struct Layer {
    QString name;                  // never read by the calculation
    QString bottom, gamma, xi, qsik;  // Ei m, γi kN/m³, ξni, qsik kPa, as typed
  };
  QList<Layer> layers;
  // Remarks that say where the friction is capped by qsik, and none where the
  // pile enters a layer.
  bool capRemarks = false;
};

struct DowndragLayer {
  double bottom = 0, gamma = 0, xi = 0, qsik = 0;
  double mu = 0, dz = 0;
  double soilTop = 0, soilSelf = 0, soilBottom = 0, soilMean = 0;
  bool pile = false;  // the pile reaches into this layer
  double li = 0, pileTop = 0, pileSelf = 0, pileBottom = 0, pileMean = 0;
  double qTop = 0, qBottom = 0, usedTop = 0, usedBottom = 0, max = 0, maxPosition = 0, mean = 0;
  double q = 0, sum = 0, share = 0;
  QString shape;   // friction diagram, or "-" without pile
  QString remark;  // "本层有桩" where the pile top enters, "本层无桩" above it
};

struct DowndragOutcome {
  QList<DowndragLayer> layers;  // complete only when there is no error
  double p = 0;                 // the surface load used (a negative one is taken as 0)
  double eg = 0, ep = 0;
  bool loadClamped = false;
  QString notice;  // the last warning of the run (red on the screen), or empty
  double total = 0;  // Qgn, kN
  std::optional<LayerError> error;
};

DowndragOutcome ComputeDowndrag(const DowndragInput& in);

// The thirty cells of layer `row` after a run: number, name, the four inputs
// as typed, then the computed columns.
QStringList DowndragRowTexts(const DowndragInput& in, const DowndragOutcome& out, int row);
QString DowndragTotalText(double total);  // "Qgn=604.23kN"

}  // namespace korvane
