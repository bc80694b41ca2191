#include "calc/common/friction_cap.h"

namespace korvane {

FrictionCap CapFriction(const FrictionCapInput& in) {
  FrictionCap c;
  const double qsik = in.qsik;
  if (qsik <= in.qTop) {
    c.usedTop = c.usedBottom = c.max = c.mean = qsik;
    c.maxPosition = 0;
    c.shape = FrictionShape::Rectangle;
  } else if (qsik > in.qBottom) {
    c.usedTop = in.qTop;
    c.usedBottom = in.qBottom;
    c.max = in.qBottom;
    c.maxPosition = in.li;
    c.mean = (in.qTop + in.qBottom) / 2;
    if (in.qTop > 0) {
      c.shape = in.levelIsRectangle && in.qTop == in.qBottom ? FrictionShape::Rectangle : FrictionShape::Trapezoid;
    } else {
      c.shape = FrictionShape::Triangle;
    }
  } else {
    // qTop < qsik ≤ qBottom: the friction reaches qsik at depth y below the
    // top of the pile part. qBottom > qTop, so ξ·γ > 0 and li > 0 here.
    const double y = (qsik - in.qTop) / (in.xi * in.gamma);
    c.usedTop = in.qTop;
    c.usedBottom = qsik;
    c.max = qsik;
    c.maxPosition = in.dz - (in.li - y);
    c.mean = ((in.qTop + qsik) / 2 * y + qsik * (in.li - y)) / in.li;
    c.turns = in.li - y > 0;
    if (in.qTop > 0) {
      c.shape = c.turns ? FrictionShape::TrapezoidThenRectangle : FrictionShape::Trapezoid;
    } else {
      c.shape = c.turns ? FrictionShape::TriangleThenRectangle : FrictionShape::Triangle;
    }
  }
  return c;
}

QString FrictionShapeText(FrictionShape shape) {
  switch (shape) {
    case FrictionShape::Triangle: return QStringLiteral("三角形");
    case FrictionShape::Trapezoid: return QStringLiteral("梯形");
    case FrictionShape::Rectangle: return QStringLiteral("矩形");
    case FrictionShape::TriangleThenRectangle: return QStringLiteral("三角形+矩形");
    case FrictionShape::TrapezoidThenRectangle: return QStringLiteral("梯形+矩形");
    case FrictionShape::None: break;
  }
  return QString();
}

}  // namespace korvane
