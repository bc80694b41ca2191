/*
 * Turns the integrity of a rock mass, given as a class name or as the index Kv, into a pair of tip
 * and side coefficients, and then settles whether the program's or the user's value counts.
 * Invalid classes and Kv values come back as nullopt rather than as a default pair.
 */
#include "calc/common/rock_integrity.h"

#include "calc/common/units.h"

namespace korvane {

// The text must match exactly; the -1 for anything else is what IntegrityByClass() turns into
// nullopt.
int IntegrityClassIndex(const QString& text) {
  for (std::size_t i = 0; i < kIntegrityClassNames.size(); ++i) {
    if (text == QStringView(kIntegrityClassNames[i])) return int(i);
  }
  return -1;
}

std::optional<CoefficientPair> IntegrityByClass(int classIndex, const IntegrityLevels& levels) {
  // Five classes share three levels: the first two take level 0 and the last two level 2. Class 2
  // takes level 1, by default 0.5 and 0.04.
  static constexpr int kLevelOfClass[] = {0, 0, 1, 2, 2};
  if (classIndex < 0 || classIndex > 4) return std::nullopt;
  return levels.pairs[std::size_t(kLevelOfClass[classIndex])];
}

std::optional<KvIntegrity> IntegrityByKv(const TypedNumber& typedKv, const IntegrityLevels& levels) {
  const double kv = typedKv;
  // Written as !(kv > 0) so that NaN is refused as well.
  if (!(kv > 0) || TypedAbove(typedKv, 1)) return std::nullopt;
  const auto& p = levels.pairs;
  // A Kv typed with digits its double loses is interpolated on its decimal.
  auto line = [&typedKv, kv](double x1, double y1, double x2, double y2) {
    return typedKv.apart() ? TypedInterpolation(x1, y1, x2, y2, typedKv) : InterpolateLinear(x1, y1, x2, y2, kv);
  };
  auto between = [&line](double x1, const CoefficientPair& a, double x2, const CoefficientPair& b) {
    return CoefficientPair{line(x1, a.c1, x2, b.c1), line(x1, a.c2, x2, b.c2)};
  };
  // The limits sit a hair above the round values, so that a Kv typed as 0.75
  // still interpolates (to the upper pair).
  if (TypedAbove(typedKv, 0.750001)) return KvIntegrity{p[0], 0};
  // With the default levels a Kv of 0.65 lies halfway from 0.55 to 0.75 and gives 0.55 and 0.045,
  // class 1.
  if (TypedAbove(typedKv, 0.550001)) return KvIntegrity{between(0.55, p[1], 0.75, p[0]), 1};
  if (TypedAbove(typedKv, 0.350001)) return KvIntegrity{between(0.35, p[2], 0.55, p[1]), 2};
  // From here down the pair stays that of the last level; only the class still differs.
  if (TypedAtLeast(typedKv, 0.15001)) return KvIntegrity{p[2], 3};
  return KvIntegrity{p[2], 4};
}

double OverburdenSideFactor(double frk) {
  if (frk >= 60) return 0.2;
  // Neighbouring lines share their end values at 15 and 30, so the factor has no jump; 45 gives
  // 0.35.
  if (frk >= 30) return InterpolateLinear(30, 0.5, 60, 0.2, frk);
  if (frk >= 15) return InterpolateLinear(15, 0.8, 30, 0.5, frk);
  return InterpolateLinear(2, 1.0, 15, 0.8, frk);
}

double ConformityVerdict::choose(CoefficientMode mode, double automatic, const TypedNumber& user) {
  const bool takeUser = (mode == CoefficientMode::Larger && TypedAtLeast(user, automatic)) ||
                        (mode == CoefficientMode::Smaller && TypedAtMost(user, automatic)) ||
                        mode == CoefficientMode::User;
  if (!takeUser) return automatic;
  // Under User the count is left alone, as userPairGiven() is what records that case. Under
  // Larger, 0.6 against an automatic 0.5 is taken and counted.
  if (mode != CoefficientMode::User) ++adopted_;
  return user;
}

}  // namespace korvane
