#include "calc/common/friction_cap.h"

#include "calc/common/typed_decimal.h"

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
    // Reaching qsik inside the pile part: below qBottom, decided on the
    // frictions rather than on the depth worked from them.
    c.turns = qsik < in.qBottom;
    if (in.qTop > 0) {
      c.shape = c.turns ? FrictionShape::TrapezoidThenRectangle : FrictionShape::Trapezoid;
    } else {
      c.shape = c.turns ? FrictionShape::TriangleThenRectangle : FrictionShape::Triangle;
    }
  }
  return c;
}

double TypedFriction(double xi, double load, std::span<const StressStep> steps, const StressStep& last) {
  TypedSum stress{load};
  for (const StressStep& s : steps) stress.add(TypedProduct(s.gamma, TypedDifference(s.top, s.bottom)));
  stress.add(TypedProduct(last.gamma, TypedDifference(last.top, last.bottom)));
  return TypedProduct(xi, stress.value());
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
