/*
 * Computes the capacity of one rock-socketed pile from typed input. ComputeGb first settles the
 * section's area and perimeter, then the end resistance, either given directly or as strength
 * times a reduction coefficient, and last multiplies resistance by area. The first input found
 * wrong ends the work with its field and message. Comparisons with limits go through the Typed
 * helpers, on the decimals as typed and not on their binary values.
 */
#include "calc/building/gb50007.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "calc/common/lately_worked.h"
#include "calc/common/number_text.h"
#include "calc/common/quoted_text.h"
#include "calc/common/rock_socket.h"
#include "calc/common/scaled_product.h"
#include "calc/common/typed_decimal.h"
#include "calc/common/units.h"

namespace korvane::building {

namespace {

// An outcome made here carries a failure and no result; ComputeGb sets a result only at its very
// end.
GbOutcome fail(GbField field, const QString& message, bool notANumber = false) {
  GbOutcome o;
  o.failure = GbFailure{field, message, notANumber};
  return o;
}

const QString kSoftHint = QStringLiteral("提示：不适用于软质岩");
const QString kBrokenHint = QStringLiteral("提示：不适用于较破碎岩体");
const QString kManualHint = QStringLiteral("提示：请注意折减系数的合理性");

}  // namespace

std::optional<double> PsiByIndex(const TypedNumber& kv) {
  if (TypedAbove(kv, kKvWhole)) return 0.5;
  if (TypedAbove(kv, kKvFairlyWhole)) return InterpolateLinear(0.55, 0.2, 0.75, 0.5, kv);
  if (TypedAtLeast(kv, kKvBroken)) return InterpolateLinear(0.35, 0.1, 0.55, 0.2, kv);
  return std::nullopt;
}

// The flags add up to one case each. With a coefficient typed by hand only the hint on that
// coefficient is shown, even for soft rock; a sum without a text of its own gives an empty string.
QString GbHintText(int hints) {
  switch (hints) {
    case kSoftRock: return QStringLiteral("提示 ： 不适用于软质岩");
    case kBrokenRock: return QStringLiteral("提示 ： 不适用于较破碎岩体");
    case kSoftRock + kBrokenRock: return QStringLiteral("提示 ： 不适用于软质岩、较破碎岩体");
    case kManualAbove:
    case kSoftRock + kManualAbove: return kManualHint;
    default: return {};
  }
}

GbOutcome ComputeGb(const GbInput& in) {
  GbResult r;
  r.section = in.section;
  r.d = in.d;
  // Zero for a circle lets circle and ellipse share the formulas below.
  r.c = in.section == GbSection::Circle ? 0 : in.c.value();
  if (in.section == GbSection::Rectangle) {
    if (!(r.d > 0)) return fail(GbField::D, QStringLiteral("矩形长边尺寸数据有错"));
    if (!(r.c > 0)) return fail(GbField::C, QStringLiteral("矩形短边尺寸数据有错"));
    // The sides' order and a square on the decimals typed.
    const int order = TypedOrder(in.c, in.d);
    // Afterwards r.d is the long side and r.c the short one, whichever way they were typed; area
    // and perimeter do not depend on it.
    if (order >= 0) {
      std::swap(r.d, r.c);
      r.swapped = true;
    }
    r.square = order == 0;
    r.ap = r.d * r.c;
    r.u = 2 * (r.d + r.c);
  } else {
    if (!(r.d > 0)) return fail(GbField::D, QStringLiteral("桩身直径数据有错"));
    if (in.section == GbSection::Ellipse && !(r.c > 0)) {
      return fail(GbField::C, QStringLiteral("椭圆直段长度数据有错"));
    }
    // A circle with two straight stretches of length c: d = 1 and c = 0.5 give an area of about
    // 1.285 and a perimeter of about 4.142.
    r.ap = std::numbers::pi / 4 * r.d * r.d + r.d * r.c;
    r.u = std::numbers::pi * r.d + 2 * r.c;
  }

  r.rock = in.rock;
  if (in.rock == GbRock::Qpa) {
    if (!(in.qpa > 0)) return fail(GbField::Qpa, QStringLiteral("桩端岩石承载力特征值有错"));
    r.qpa = in.qpa;
  } else {
    // A strength of 0 would list a pile of no capacity as a result.
    if (!(in.frk > 0)) return fail(GbField::Frk, QStringLiteral("岩石单轴抗压强度值有错"));
    r.frk = in.frk;
    if (TypedAtMost(in.frk, 30)) {
      r.hints |= kSoftRock;
      r.frkHint = true;
      r.message = kSoftHint;
      r.messageHint = true;
    }
    r.hardness = RockHardnessClass(in.frk);
    if (in.coefficient == GbCoefficient::Automatic) {
      const QString& t = in.integrity;
      auto byClass = [&](const QString& name, double psi) {
        r.basis = GbBasis::Class;
        r.integrityName = name;
        r.psi = psi;
        if (in.texts) r.message = r.hardness + QStringLiteral(",岩体") + name;
        r.messageHint = false;
      };
      if (in.index) {
        // an index read before: no class name to look for
      } else if (t == QStringLiteral("完整")) {
        byClass(t, 0.5);
      } else if (t == QStringLiteral("较完整")) {
        byClass(t, 0.2);
      } else if (t == QStringLiteral("较破碎")) {
        r.basis = GbBasis::Class;
        r.integrityName = t;
        r.psi = 0.1;
        r.hints |= kBrokenRock;
        r.integrityHint = true;
        r.message = kBrokenHint;
        r.messageHint = true;
      }
      // No class name matched, or an index came ready read. A class name takes the value at the
      // foot of its band, 0.2 for 较完整, while an index is interpolated and can give more.
      if (r.basis == GbBasis::None) {
        std::optional<TypedNumber> kv = in.index;
        if (!kv) {
          const std::optional<double> read = ReadLocaleNumber(t);
          if (!read) return fail(GbField::Integrity, QuotedText(t) + QStringLiteral("不是有效的数值"), true);
          kv = TypedNumber::Written(*read, t);
        }
        // Checked before PsiByIndex, which would give 0.5 for an index above 1.
        if (TypedAtMost(*kv, 0) || TypedAbove(*kv, 1)) {
          return fail(GbField::Integrity, r.hardness + QStringLiteral(",岩体完整性指数有错"));
        }
        const std::optional<double> psi = PsiByIndex(*kv);
        if (!psi) return fail(GbField::Integrity, QStringLiteral("破碎、极破碎岩体不适用嵌岩桩"));
        r.basis = GbBasis::Index;
        r.psi = *psi;
        if (TypedAbove(*kv, kKvFairlyWhole)) {
          r.integrityName = TypedAbove(*kv, kKvWhole) ? QStringLiteral("完整") : QStringLiteral("较完整");
          if (in.texts) r.message = r.hardness + QStringLiteral(",岩体") + r.integrityName;
          r.messageHint = false;
        } else {
          r.integrityName = QStringLiteral("较破碎");
          r.hints |= kBrokenRock;
          r.integrityHint = true;
          r.message = kBrokenHint;
          r.messageHint = true;
        }
      }
    } else {
      // 0 (and text that is no number, read as 0) would book a pile of no capacity.
      if (!(in.manual > 0) || TypedAbove(in.manual, 1)) return fail(GbField::Manual, QStringLiteral("折减系数有错"));
      r.basis = GbBasis::Manual;
      r.psi = in.manual;
      if (TypedAtMost(in.manual, 0.5)) {
        r.message = r.hardness;
        r.messageHint = false;
      } else {
        r.hints |= kManualAbove;
        r.manualHint = true;
        r.message = kManualHint;
        r.messageHint = true;
      }
    }
    // ψr·frk in kPa, on the decimals.
    // A sweep meets the same ψr at the same strength pile after pile.
    thread_local LatelyWorked<2, 6> products;
    // For example, 0.2 times a strength of 40 gives 8, and times 1000 gives 8000 kPa.
    const double psi = r.psi, frk = in.frk;
    r.qpa = products.get({psi, frk}, [&] { return TypedCoefficientProduct(TypedCoefficientProduct(psi, frk), 1000); });
    // Replaces what the steps above wrote: at a strength of 25 with 完整 rock the class text had
    // taken the place of the soft-rock hint, which returns here.
    if (r.hints != 0) {
      r.message = GbHintText(r.hints);
      r.messageHint = true;
    }
  }
  r.ra = ProductOver(1'000'000, r.qpa, r.ap);
  // A capacity beyond a double, or one shown as 0, computes no pile.
  if (!std::isfinite(r.ap) || !std::isfinite(r.u) || !std::isfinite(r.ra) || ShownAsZero(r.ra)) {
    return fail(GbField::NotFinite, QString());
  }
  GbOutcome o;
  o.result = r;
  return o;
}

}  // namespace korvane::building
