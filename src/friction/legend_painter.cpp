/*
 * Paints a schematic that explains the level and length symbols: ground, soil layers, water table,
 * a pile or three piles under a cap, and the dimensions. SinglePileLegend, StratumLegend and
 * GroupLegend supply the captions and switches, and DrawFrictionLegend sets them at constant
 * coordinates, none taken from a calculation. It paints from back to front, so the order of its
 * blocks matters. FrictionLegendPicture wraps the drawing in a pixmap.
 */
#include "friction/legend_painter.h"

#include <QPainter>
#include <QPainterPath>

#include "friction/chart_painters.h"

namespace korvane::friction {

// The values are given by position: head, foot, depth and key, then the stratum and group
// switches.
FrictionLegend SinglePileLegend() {
  return {QStringLiteral("Ep 桩顶标高"), QStringLiteral("Em 中性点标高"), QStringLiteral("ln"),
          QStringLiteral("ΣΔZ 中性点之上土层厚度    ln 中性点深度"), false, false};
}

FrictionLegend StratumLegend() {
  return {QStringLiteral("Ep 桩顶标高"), QStringLiteral("Em 持力层顶标高"), QStringLiteral("l0"),
          QStringLiteral("ΣΔZ 持力层之上土层厚度    l0 桩周软弱土层下限深度"), true, false};
}

// Built on StratumLegend, so a change there shows here too; only the head's name and the group
// switch differ.
FrictionLegend GroupLegend() {
  FrictionLegend l = StratumLegend();
  l.head = QStringLiteral("Ec 承台底标高");
  l.group = true;
  return l;
}

namespace {

// Rows of the levels and columns of the dimensions.
constexpr double kGround = 36, kE1 = 92, kEw = 116, kEi = 144, kEm = 180, kFoot = 204;
constexpr double kSoilLeft = 56, kSoilRight = 296;
constexpr double kSumX = 24, kLayerX = 50, kLengthX = 302, kDepthX = 328;

const QColor kBlack(0xFF000000u), kGrey(0xFF808080u), kGreen(0xFF008000u), kPile(0xFFFFD700u),
    kCap(0xFFC0C0C0u), kStratum(0xFFF5DEB3u);

void line(QPainter& p, double x1, double y1, double x2, double y2) { p.drawLine(QPointF(x1, y1), QPointF(x2, y2)); }

void text(QPainter& p, const QRectF& r, int align, const QString& s, const QColor& c = kBlack) {
  // The pen stays changed afterwards, so code that draws lines after a text has to set its own
  // again.
  p.setPen(c);
  p.drawText(r, align | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, s);
}

// A vertical dimension from y1 to y2 at x: the line, a tick and an arrow at
// each end, the name beside its middle (left of the line or right of it).
void dimension(QPainter& p, double x, double y1, double y2, const QString& name, bool nameLeft) {
  // y1 must be the upper end, since the barbs run down from y1 and up from y2. The name boxes fit
  // between the columns: left of kLayerX = 50 the box reaches to 24, which is kSumX, and right of
  // kLengthX = 302 it reaches to 326, short of kDepthX = 328.
  p.setPen(QPen(kBlack, 1));
  line(p, x, y1, x, y2);
  for (double y : {y1, y2}) line(p, x - 4, y, x + 4, y);
  for (double dx : {-2.0, 2.0}) {
    line(p, x, y1, x + dx, y1 + 5);
    line(p, x, y2, x + dx, y2 - 5);
  }
  const double mid = (y1 + y2) / 2;
  if (nameLeft) {
    text(p, QRectF(QPointF(x - 26, mid - 6), QPointF(x - 3, mid + 6)), Qt::AlignRight, name);
  } else {
    text(p, QRectF(QPointF(x + 3, mid - 6), QPointF(x + 24, mid + 6)), Qt::AlignLeft, name);
  }
}

// A level's name, just above its line at the right of the soil.
void levelName(QPainter& p, double y, const QString& name, const QColor& c = kBlack) {
  text(p, QRectF(QPointF(176, y - 12), QPointF(kSoilRight, y - 1)), Qt::AlignRight, name, c);
}

}  // namespace

// Leaves the painter's font, pen and brush changed; a caller that needs them must save and restore
// them.
void DrawFrictionLegend(QPainter& p, const FrictionLegend& l) {
  p.setFont(ChartFont(10));
  p.fillRect(QRectF(0, 0, kLegendWidth, kLegendHeight), Qt::white);
  // The head lies lower in a group to make room for the cap, which runs from 41 to 58, just below
  // the ground bar ending at 40.
  const double head = l.group ? 58 : 52;

  // Filled first, so that the level lines and the pile, which ends at kFoot, 24 below kEm, are
  // painted over it.
  if (l.stratum) {
    p.fillRect(QRectF(QPointF(kSoilLeft, kEm), QPointF(kSoilRight, kFoot)), kStratum);
    text(p, QRectF(QPointF(kSoilLeft + 4, kEm + 6), QPointF(kSoilLeft + 84, kEm + 18)), Qt::AlignLeft,
         QStringLiteral("持力层"));
  }

  // Ground and the large-area load pressing on it.
  p.fillRect(QRectF(QPointF(kSoilLeft, kGround), QPointF(kSoilRight, kGround + 4)), kBlack);
  text(p, QRectF(QPointF(kSoilLeft + 2, kGround - 14), QPointF(170, kGround - 2)), Qt::AlignLeft,
       QStringLiteral("Eg 地面标高"));
  p.setPen(QPen(kBlack, 1));
  // Six arrows stand at 184, 206 and so on to 184 + 5 * 22 = 294. The bar drawn after the loop
  // joins the first to the last, so its end must follow a change of count or step.
  for (int i = 0; i < 6; ++i) {
    const double x = 184 + i * 22;
    line(p, x, kGround - 18, x, kGround - 1);
    line(p, x, kGround - 1, x - 2, kGround - 6);
    line(p, x, kGround - 1, x + 2, kGround - 6);
  }
  line(p, 184, kGround - 18, 294, kGround - 18);
  text(p, QRectF(QPointF(176, 2), QPointF(kSoilRight, 14)), Qt::AlignHCenter, QStringLiteral("p 地面大面积荷载"));

  // The soil: layer bottoms, the water table, the last bottom Em.
  struct Level {
    double y;
    const char* name;
  };
  for (const Level& v : {Level{kE1, "E1 土层底标高"}, Level{kEi, "Ei 土层底标高"}}) {
    // Set anew on each pass because levelName leaves a solid black pen behind.
    p.setPen(QPen(kGrey, 1, Qt::DashLine));
    line(p, kSoilLeft, v.y, kSoilRight, v.y);
    levelName(p, v.y, QString::fromUtf8(v.name));
  }
  p.setPen(QPen(kGreen, 1, Qt::DashLine));
  line(p, kSoilLeft, kEw, kSoilRight, kEw);
  QPainterPath water;
  water.addPolygon(QPolygonF({QPointF(226, kEw), QPointF(231, kEw - 6), QPointF(221, kEw - 6)}));
  water.closeSubpath();
  p.fillPath(water, kGreen);
  levelName(p, kEw, QStringLiteral("Ew 地下水位"), kGreen);
  // With a stratum this line is the top edge of the filled band and is drawn solid; without one it
  // is dashed like the layer bottoms.
  p.setPen(QPen(l.stratum ? kBlack : kGrey, 1, l.stratum ? Qt::SolidLine : Qt::DashLine));
  line(p, kSoilLeft, kEm, kSoilRight, kEm);
  levelName(p, kEm, l.foot);

  // The pile, or three piles under their cap.
  auto pile = [&](double left, double width) {
    // Painted after the level lines, so the fill hides them inside the pile.
    const QRectF r(QPointF(left, head), QPointF(left + width, kFoot));
    p.fillRect(r, kPile);
    p.setPen(QPen(kBlack, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
  };
  double pileRight = 170;
  if (l.group) {
    const QRectF cap(QPointF(94, kGround + 5), QPointF(206, head));
    p.fillRect(cap, kCap);
    p.setPen(QPen(kBlack, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(cap);
    const char* names[] = {"外桩", "内桩", "外桩"};
    for (int i = 0; i < 3; ++i) {
      // The centres 110, 150 and 190 put the outer edges at 103 and 197, inside the cap's 94 to
      // 206.
      const double centre = 110 + 40 * i;
      pile(centre - 7, 14);
      text(p, QRectF(QPointF(centre - 16, kFoot + 2), QPointF(centre + 16, kFoot + 13)), Qt::AlignHCenter,
           QString::fromUtf8(names[i]));
    }
    pileRight = 206;
  } else {
    pile(150, 20);
  }
  levelName(p, head, l.head);

  // Lines carrying the levels out to the dimensions.
  p.setPen(QPen(kBlack, 1));
  for (double y : {kGround, kEm}) line(p, kSumX - 4, y, kSoilLeft, y);
  for (double y : {kE1, kEi}) line(p, kLayerX - 4, y, kSoilLeft, y);
  // Starts at the right edge of the pile or cap, so that it does not cross the body.
  line(p, pileRight, head, kDepthX + 4, head);
  for (double y : {kE1, kEi}) line(p, kSoilRight, y, kLengthX + 4, y);
  line(p, kSoilRight, kEm, kDepthX + 4, kEm);

  // Thicknesses at the left, lengths along the pile at the right.
  dimension(p, kLayerX, kGround, kE1, QStringLiteral("Δz1"), true);
  dimension(p, kLayerX, kE1, kEi, QStringLiteral("Δzi"), true);
  dimension(p, kLayerX, kEi, kEm, QStringLiteral("Δzm"), true);
  dimension(p, kSumX, kGround, kEm, QStringLiteral("ΣΔZ"), true);
  // Lengths start at the head, thicknesses at the ground. For a single pile the lengths are 40 +
  // 52 + 36 = 128, equal to kEm - head, while the thicknesses give 56 + 52 + 36 = 144, equal to
  // kEm - kGround.
  dimension(p, kLengthX, head, kE1, QStringLiteral("l1"), false);
  dimension(p, kLengthX, kE1, kEi, QStringLiteral("li"), false);
  dimension(p, kLengthX, kEi, kEm, QStringLiteral("lm"), false);
  dimension(p, kDepthX, head, kEm, l.depth, false);

  text(p, QRectF(0, kLegendHeight - 12, kLegendWidth, 11), Qt::AlignHCenter, l.key);
}

QPixmap FrictionLegendPicture(const FrictionLegend& legend) {
  QPixmap pm(kLegendWidth, kLegendHeight);
  pm.fill(Qt::white);
  QPainter p(&pm);
  // Set here because DrawFrictionLegend leaves the render hints to its caller.
  p.setRenderHint(QPainter::Antialiasing);
  DrawFrictionLegend(p, legend);
  return pm;
}

}  // namespace korvane::friction
