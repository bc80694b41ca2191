#include "calc/local_foundation/guizhou.h"

#include <cmath>
#include <numbers>

#include "calc/common/scaled_product.h"
#include "calc/common/typed_decimal.h"

namespace korvane::local {

const std::array<PilingMethod, 4> kGuizhouPilingMethods = {{
    {u"干作业成桩(清底干净)", u"干 作 业", 1.2, 0.7},
    {u"泥浆护壁成桩", u"泥浆护壁", 1.0, 0.7},
    {u"泥浆护壁成桩后注浆", u"后 注 浆", 1.2, 0.7},
    {u"水下灌注桩", u"水下灌注", 1.0, 0.6},
}};

GuizhouOutcome ComputeGuizhou(const GuizhouInput& in) {
  auto fail = [](GuizhouField f, const char16_t* message) {
    return GuizhouOutcome{std::nullopt, GuizhouFailure{f, QString::fromUtf16(message)}};
  };
  // NaN never passes these checks.
  if (!(in.d > 0) || !std::isfinite(in.d)) return fail(GuizhouField::Diameter, u"桩身直径数据有错");
  if (!in.depth || !std::isfinite(in.depth->value)) return fail(GuizhouField::SocketDepth, u"嵌岩深度数据有错");
  if (!(in.frk > 0) || !std::isfinite(in.frk)) return fail(GuizhouField::RockStrength, u"岩石单轴抗压强度值有错");

  GuizhouResult r;
  // On the decimals typed, so that hr/d meets the table's 4 and 8 exactly.
  const TypedMultipleOf depth = SocketAndRatio(*in.depth, in.d);
  r.hr = depth.product;
  r.ratio = depth.ratio;
  // Figures beyond a double: the window's probe names the input at fault.
  auto notFinite = [] { return GuizhouOutcome{std::nullopt, GuizhouFailure{GuizhouField::NotFinite, {}}}; };
  if (!std::isfinite(r.ratio)) return notFinite();
  // The table's ends (hr/d 4, 8) are met on the depth and diameter as typed.
  const TypedDepthRatio ratio = in.depth->form == DepthForm::MultipleOfD
                                    ? TypedDepthRatio::Multiple(in.depth->value, in.d, r.ratio)
                                    : TypedDepthRatio::Quotient(in.depth->value, in.d, r.ratio);
  const double zeta = SocketCoefficient(in.frk, ratio, &r.capped, &r.ratioUsed);
  const PilingMethod& m = kGuizhouPilingMethods[std::size_t(in.method)];
  r.zetaR = TypedCoefficientProduct(m.factor, zeta);
  r.psiC = m.psiC;
  r.fc = kConcreteDesignStrength[std::size_t(in.grade)];
  constexpr double pi = std::numbers::pi;
  const double area = pi / 4 * in.d.value() * in.d.value();  // mm²
  r.ap = area / 1e6;
  r.mu = pi * in.d.value() / 1000;
  r.qrk = ProductOver(1000, area, r.zetaR * in.frk);
  r.quk = r.qrk;
  r.ra = r.quk / 2;
  r.rc = ProductOver(1000, area, r.psiC * r.fc);
  if (!std::isfinite(area) || !std::isfinite(r.rc) || !std::isfinite(r.qrk)) return notFinite();
  // A capacity shown as 0: the diameter when even a rock of 1000 MPa would
  // bear nothing on it, else the strength.
  if (ShownAsZero(r.ra) || ShownAsZero(r.rc)) {
    return ShownAsZero(area) ? fail(GuizhouField::Diameter, u"桩身直径数据有错")
                             : fail(GuizhouField::RockStrength, u"岩石单轴抗压强度值有错");
  }
  return {r, std::nullopt};
}

}  // namespace korvane::local
