#pragma once

// Pieces of the highway code's rock-socket method that other codes' windows
// repeat: the tip and side coefficients of a rock layer by the integrity of
// the rock mass (class or index Kv), the development factor of the overburden
// soil's side resistance, and the choice between the program's coefficients
// and the user's, with the verdict that follows from it.

#include <QString>
#include <array>
#include <optional>

#include "calc/common/typed_number.h"

namespace korvane {

struct CoefficientPair {
  double c1;  // tip
  double c2;  // side
};

// The pairs of the three integrity levels: complete or fairly complete,
// fractured, broken or very broken. A code or a local standard passes its own.
struct IntegrityLevels {
  std::array<CoefficientPair, 3> pairs;
};
inline constexpr IntegrityLevels kHighwayIntegrityLevels{{{{0.6, 0.05}, {0.5, 0.04}, {0.4, 0.03}}}};

// The five class names of the pick list, in order.
inline constexpr std::array<const char16_t*, 5> kIntegrityClassNames{u"完整", u"较完整", u"较破碎", u"破碎",
                                                                      u"极破碎"};
// Index of a class name in that list; -1 for any other text.
int IntegrityClassIndex(const QString& text);

// The pair of a class (index into kIntegrityClassNames); nullopt for -1.
std::optional<CoefficientPair> IntegrityByClass(int classIndex, const IntegrityLevels& levels = kHighwayIntegrityLevels);

// The pair by Kv, interpolated with Kv itself between the levels' limits,
// and the class the row's note names. nullopt for Kv not above 0 or above 1.
struct KvIntegrity {
  CoefficientPair pair;
  int kvClass;  // index into kKvClassNames
};
inline constexpr std::array<const char16_t*, 5> kKvClassNames{u"岩体完整", u"岩体较完整", u"岩体较破碎", u"岩体破碎",
                                                               u"岩体极破碎"};
// Limits and classes on the decimal typed.
std::optional<KvIntegrity> IntegrityByKv(const TypedNumber& kv, const IntegrityLevels& levels = kHighwayIntegrityLevels);

// ζs of the overburden soil by the tip rock strength (MPa, 2 and above).
double OverburdenSideFactor(double tipFrk);

// Items of a window's coefficient combo box.
enum class CoefficientMode { User = 0, Automatic = 1, Larger = 2, Smaller = 3 };

// Counts the user's values that a calculation adopts: any makes the result
// "超规", none "合规".
class ConformityVerdict {
 public:
  // Given coefficients (mode 0) stand for the whole calculation.
  void userPairGiven() { adopted_ = 1; }
  // The value a mode takes of the automatic and the user's one; counts the
  // user's when it is taken (equal values count as the user's), the user's
  // value as typed against the program's.
  double choose(CoefficientMode mode, double automatic, const TypedNumber& user);
  int adopted() const { return adopted_; }
  bool conforming() const { return adopted_ == 0; }
  QString text() const { return conforming() ? QStringLiteral("合规") : QStringLiteral("超规"); }

 private:
  int adopted_ = 0;
};

}  // namespace korvane
