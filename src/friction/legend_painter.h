#pragma once

// The legend of a friction window's reference screen: a section through the
// ground with the pile (or the piles under their cap) and the levels and
// lengths the inputs name. The three windows draw the same picture; what
// differs is the data below.

#include <QPixmap>
#include <QString>

class QPainter;

namespace korvane::friction {

struct FrictionLegend {
  QString head;          // the level the pile lengths start from: "Ep 桩顶标高", "Ec 承台底标高"
  QString foot;          // the last layer bottom Em and what it is
  QString depth;         // the dimension from the head down to Em: "ln" or "l0"
  QString key;           // the long names of ΣΔZ and of the depth, under the picture
  bool stratum = false;  // the bearing stratum below Em
  bool group = false;    // three piles (outer, inner, outer) under a cap
};

FrictionLegend SinglePileLegend();
FrictionLegend StratumLegend();
FrictionLegend GroupLegend();

inline constexpr int kLegendWidth = 350, kLegendHeight = 230;
void DrawFrictionLegend(QPainter& p, const FrictionLegend& legend);
QPixmap FrictionLegendPicture(const FrictionLegend& legend);

}  // namespace korvane::friction
