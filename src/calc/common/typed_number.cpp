#include "calc/common/typed_number.h"

#include <cmath>

#include "calc/common/number_text.h"

namespace korvane {
namespace {

using namespace typed_detail;

int Sign(TypedWhole x) { return (x > 0) - (x < 0); }

// The decimal a typed or written number stands for.
void DecimalOf(const TypedNumber& x, TypedWhole& m, int& e, bool& held) {
  if (x.apart()) {
    m = x.mantissa();
    e = x.exponent();
    held = true;
  } else {
    held = ShortestDecimalOf(x.value(), m, e);
  }
}

}  // namespace

TypedNumber TypedNumber::Read(QStringView text) { return Written(ReadLenient(text), text); }

TypedNumber TypedNumber::Written(double value, QStringView text) {
  TypedNumber n(value);
  if (value == 0 || !std::isfinite(value)) return n;
  text = text.trimmed();
  const QString point = DecimalPoint();
  // The text in the reader's grammar, "." as the point; the significant digits counted.
  char buf[128];
  int len = 0, significant = 0;
  bool leading = true, exponent = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (len >= int(sizeof buf)) return n;
    if (c.unicode() >= '0' && c.unicode() <= '9') {
      if (!exponent && !(leading && c == u'0')) {
        leading = false;
        ++significant;
      }
      buf[len++] = char(c.unicode());
    } else if (c == u'.' || (point.size() == 1 && c == point[0])) {
      buf[len++] = '.';
    } else if (c == u'e' || c == u'E') {
      exponent = true;
      buf[len++] = 'e';
    } else if (c == u'+' || c == u'-') {
      buf[len++] = char(c.unicode());
    } else {
      return n;
    }
  }
  // Up to 15 significant digits a decimal is its double's shortest.
  if (significant <= 15) return n;
  TypedWhole m = 0;
  int e = 0;
  if (!ParseDecimal(buf, buf + len, m, e) || m == 0) return n;
  if (NearestDouble(m, e, 0) != value) return n;  // not this value's text
  TypedWhole sm = 0;
  int se = 0;
  if (ShortestDecimalOf(value, sm, se) && CompareDecimals(m, e, sm, se) == 0) return n;
  // 17 significant digits kept, and a digit 1 after them for any others.
  while (m % 10 == 0) {
    m /= 10;
    ++e;
  }
  bool rest = false;
  const TypedWhole kept = TypedWhole(100000000000000000);  // 10^17
  while (m >= kept || m <= -kept) {
    rest = rest || m % 10 != 0;
    m /= 10;
    ++e;
  }
  if (rest) {
    m = m * 10 + (m < 0 ? -1 : 1);
    --e;
  }
  if (e < -32000 || e > 32000) return n;
  n.mantissa_ = std::int64_t(m);
  n.exponent_ = std::int16_t(e);
  n.apart_ = true;
  return n;
}

int TypedCompareApart(const TypedNumber& x, double bound) {
  TypedWhole m = 0, b = 0;
  int e = 0, f = 0;
  bool held = false;
  DecimalOf(x, m, e, held);
  if (!held || !ShortestDecimalOf(bound, b, f)) return (x.value() > bound) - (x.value() < bound);
  return CompareDecimals(m, e, b, f);
}

int TypedOrder(const TypedNumber& a, const TypedNumber& b) {
  if (!a.apart() && !b.apart()) return (a.value() > b.value()) - (a.value() < b.value());
  TypedWhole m = 0, n = 0;
  int e = 0, f = 0;
  bool heldA = false, heldB = false;
  DecimalOf(a, m, e, heldA);
  DecimalOf(b, n, f, heldB);
  if (!heldA || !heldB) return (a.value() > b.value()) - (a.value() < b.value());
  return CompareDecimals(m, e, n, f);
}

int TypedRatioCompare(const TypedNumber& num, const TypedNumber& den, double bound) {
  const auto plain = [&] {
    const double q = TypedQuotient(num.value(), den.value());
    return (q > bound) - (q < bound);
  };
  if (!num.apart() && !den.apart()) return plain();
  // num/den − bound has the sign of num − bound·den, den > 0.
  TypedWhole n = 0, d = 0, b = 0, product = 0;
  int e = 0, f = 0, g = 0;
  bool heldN = false, heldD = false;
  DecimalOf(num, n, e, heldN);
  DecimalOf(den, d, f, heldD);
  if (!heldN || !heldD || !ShortestDecimalOf(bound, b, g) || Sign(d) <= 0) return plain();
  if (__builtin_mul_overflow(b, d, &product)) return plain();
  return CompareDecimals(n, e, product, f + g);
}

TypedNumberSum& TypedNumberSum::add(const TypedNumber& x) {
  plain_ += x.value();
  ++terms_;
  if (!apart_ && !x.apart()) {
    sum_.add(x.value());
    return *this;
  }
  if (!apart_) {
    // The sum so far is a short decimal: its double's shortest.
    apart_ = true;
    const double so_far = sum_.value();
    if (so_far != 0 && !ShortestDecimalOf(so_far, mantissa_, exponent_)) exact_ = false;
  }
  if (exact_) {
    TypedWhole m = 0;
    int e = 0;
    bool held = false;
    DecimalOf(x, m, e, held);
    if (!held || !AddDecimal(mantissa_, exponent_, m, e)) exact_ = false;
  }
  nearest_ = exact_ ? NearestDouble(mantissa_, exponent_, plain_) : plain_;
  return *this;
}

int TypedNumberSum::compare(double bound) const {
  if (!apart_) return sum_.compare(bound);
  if (!exact_) {
    const double v = value();
    return (v > bound) - (v < bound);
  }
  TypedWhole b = 0;
  int f = 0;
  if (!ShortestDecimalOf(bound, b, f)) return (nearest_ > bound) - (nearest_ < bound);
  return CompareDecimals(mantissa_, exponent_, b, f);
}

}  // namespace korvane
