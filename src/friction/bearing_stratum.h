#pragma once

// Table 5.4.4-2 of JGJ 94-2008: the ratio ln/l0 each bearing stratum gives
// the neutral point (the lower end of the table's range, written into the
// ratio field), and the range inside which a ratio typed by hand is not
// questioned.

#include <QString>
#include <array>
#include <optional>

#include "calc/common/number_text.h"
#include "calc/common/typed_number.h"

namespace korvane::friction {

struct BearingStratumRatio {
  const char16_t* stratum;
  const char16_t* ratio;  // written while the ratio is not typed by hand
  double low, high;       // a typed ratio inside [low, high] draws no hint
  const char16_t* hint;
};

inline constexpr std::array<BearingStratumRatio, 6> kBearingStrata{{
    {u"黏性土", u"0.5", 0.49999, 0.60001, u"提示：规范取值0.5～0.6，请注意校核"},
    {u"粉土", u"0.5", 0.49999, 0.60001, u"提示：规范取值0.5～0.6，请注意校核"},
    {u"中密以上砂", u"0.7", 0.69999, 0.80001, u"提示：规范取值0.7～0.8，请注意校核"},
    {u"砾石", u"0.9", 0.89999, 0.90001, u"提示：规范取值0.9，请注意校核"},
    {u"卵石", u"0.9", 0.89999, 0.90001, u"提示：规范取值0.9，请注意校核"},
    {u"基岩", u"1.0", 1.0, 1.0, u"提示：规范取值1.0，请注意校核"},
}};

// The hint for a ratio typed by hand, none inside the stratum's range (on
// the decimals typed) or without a stratum (item outside 0–5).
inline std::optional<QString> BearingStratumHint(int item, const TypedNumber& ratio) {
  if (item < 0 || item >= int(kBearingStrata.size())) return std::nullopt;
  const BearingStratumRatio& s = kBearingStrata[std::size_t(item)];
  if (TypedAtLeast(ratio, s.low) && TypedAtMost(ratio, s.high)) return std::nullopt;
  return QString::fromUtf16(s.hint);
}

// What a change of the ratio field shows: an error (red, the field red) for a
// text that is not a number from 0 to 1, the stratum's hint (fuchsia) for a
// ratio typed by hand outside its range, else nothing.
struct NeutralRatioCheck {
  enum Verdict { Fine, Error, Hint } verdict = Fine;
  QString message;
};

inline NeutralRatioCheck CheckNeutralRatio(const QString& text, bool manual, int item) {
  const std::optional<double> r = ReadLocaleNumber(text);
  const TypedNumber typed = r ? TypedNumber::Written(*r, text) : TypedNumber();
  if (!r || !(TypedAtLeast(typed, 0) && TypedAtMost(typed, 1))) {
    return {NeutralRatioCheck::Error, QStringLiteral("中性点深度比有错")};
  }
  if (!manual) return {};
  if (auto hint = BearingStratumHint(item, typed)) return {NeutralRatioCheck::Hint, *hint};
  return {};
}

}  // namespace korvane::friction
