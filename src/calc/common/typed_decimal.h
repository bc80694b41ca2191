#pragma once

// Sums, differences, products and quotients of typed values worked on the
// decimals the user typed. Each gives the double nearest the exact decimal
// result, so that a bound a code gives (a 0.5 m socket, a ratio limit) is met
// when the typed values meet it: 0.03 + 0.29 + 0.18 is 0.5 in any order,
// where binary doubles give 0.49999999999999994 in one of them.
//
// A value is taken as the shortest decimal that reads back as it (what the
// user typed, for any text of up to 17 significant digits: every digit a
// double keeps). Where the exact work would not fit (values 10^30 apart, or
// not finite) the plain double result is given.

#include <initializer_list>
#include <span>

namespace korvane {

// Wide enough for the product of two 17-digit mantissas.
__extension__ typedef __int128 TypedWhole;

namespace typed_detail {
// Whether x is exactly the decimal it is typed as, a whole number or a half,
// quarter or eighth of modest size: floating point then works on the exact
// values and rounds once, as the decimal work would. The sweeps' common
// sizes take this way, inline, at the cost of a multiplication.
inline bool ExactlyTyped(double x) {
  if (!(x < 1e12 && x > -1e12)) return false;
  const double eighths = x * 8;
  return double(static_cast<long long>(eighths)) == eighths;
}

// Whether a whole number this size is an exact double (below 2^53).
inline constexpr double kExactWholes = 9007199254740992.0;
inline bool WholeFits(double x) { return x < kExactWholes && x > -kExactWholes; }

// x rounded to a whole number, half to even, as nearbyint does in the
// default rounding mode, for |x| below 2^51, without a library call.
inline double NearbyWhole(double x) {
  constexpr double kShift = 6755399441055744.0;  // 1.5 · 2^52
  return (x + kShift) - kShift;
}

// 10^k for the places of short decimals and their products.
inline constexpr double kScales[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};

// x as whole/10^places, places 0 or 4: the decimal of at most four places
// that reads back as x (the one the decimal work finds; below 10^11, at
// most one whole number lies within half a unit of x·10^4). Typed sizes,
// ratios and coefficients take this way inline: a sum, product or quotient
// of them is then one floating operation on whole numbers below 2^53,
// rounded once.
inline bool ShortDecimal(double x, double& whole, int& places) {
  if (!(x < 1e11 && x > -1e11)) return false;
  if (double(static_cast<long long>(x)) == x) {
    whole = x;
    places = 0;
    return true;
  }
  const double t = NearbyWhole(x * kScales[4]);
  if (t / kScales[4] != x) return false;
  whole = t;
  places = 4;
  return true;
}

// The fewest places that write whole/10^places.
inline int FewestPlaces(double whole, int places) {
  long long w = static_cast<long long>(whole);
  for (; places > 0 && w % 10 == 0; --places) w /= 10;
  return places;
}

// The decimal pieces the typed numbers share: mantissa · 10^exponent.
// The shortest decimal that reads back as x; false where none is held.
bool ShortestDecimalOf(double x, TypedWhole& mantissa, int& exponent);
// The decimal written in [first, last) (digits, a point, an exponent).
bool ParseDecimal(const char* first, const char* last, TypedWhole& mantissa, int& exponent);
// m += n (both brought to the smaller exponent); false where it does not fit.
bool AddDecimal(TypedWhole& m, int& e, TypedWhole n, int f);
// The sign of m·10^e − n·10^f.
int CompareDecimals(TypedWhole m, int e, TypedWhole n, int f);
// The double nearest m·10^e; `otherwise` where no finite double is.
double NearestDouble(TypedWhole m, int e, double otherwise);

double WorkedDifference(double a, double b);
double WorkedProduct(double x, double y);
double WorkedQuotient(double num, double den);
}  // namespace typed_detail

// Adds typed values one by one; value() is the exact sum's nearest double.
class TypedSum {
 public:
  TypedSum() = default;
  TypedSum(std::initializer_list<double> terms) {
    for (double x : terms) add(x);
  }
  explicit TypedSum(std::span<const double> terms) {
    for (double x : terms) add(x);
  }

  TypedSum& add(double x) {
    using namespace typed_detail;
    // Eighths below 10^12 add up exactly in floating point.
    if (form_ == Form::Eighths && ExactlyTyped(x) && ExactlyTyped(plain_ + x)) {
      plain_ += x;
      return *this;
    }
    // Terms of at most four places add up exactly in ten-thousandths.
    double whole = 0;
    int places = 0;
    if (form_ != Form::Worked && ShortDecimal(x, whole, places)) {
      double start = scaled_;
      int exponent = exponent_;
      if (form_ == Form::Eighths) {
        // The eighths so far, as the decimal work would take them up.
        double sumWhole = 0;
        int sumPlaces = 0;
        if (plain_ != 0 && !ShortDecimal(plain_, sumWhole, sumPlaces)) return addWorked(x);
        start = plain_ * kScales[4];
        exponent = -FewestPlaces(sumWhole, sumPlaces);
      }
      const double term = whole * kScales[4 - places];
      const double next = start + term;
      if (WholeFits(start) && WholeFits(term) && WholeFits(next)) {
        form_ = Form::Scaled;
        scaled_ = next;
        // The exponent the decimal work would hold, so that it goes on alike.
        const int termExponent = -FewestPlaces(whole, places);
        exponent_ = start == 0 || termExponent < exponent ? termExponent : exponent;
        plain_ += x;
        return *this;
      }
    }
    return addWorked(x);
  }
  TypedSum& subtract(double x) { return add(-x); }
  // The sign of the exact sum less `bound` (a short decimal): a sum of
  // 0.49999999999999999 is below 0.5, though its nearest double is 0.5.
  int compare(double bound) const;
  // The exact sum as mantissa · 10^exponent; false where it is not held.
  bool decimal(TypedWhole& mantissa, int& exponent) const;
  double value() const {
    return form_ == Form::Eighths ? plain_ : form_ == Form::Scaled ? scaled_ / typed_detail::kScales[4] : workedValue();
  }

 private:
  TypedSum& addWorked(double x);
  double workedValue() const;

  enum class Form : unsigned char {
    Eighths,      // every term so far an eighth: plain_ is the exact sum
    Scaled,       // every term of at most four places: scaled_ is 10^4 times the exact sum
    Worked,       // the sum is mantissa_ · 10^exponent_
  };
  Form form_ = Form::Eighths;
  bool exact_ = true;
  int exponent_ = 0;  // of the sum as the decimal work holds it
  double scaled_ = 0;
  TypedWhole mantissa_ = 0;
  double plain_ = 0;  // the floating sum, for when exact work cannot go on
};

inline double TypedDifference(double a, double b) {
  using namespace typed_detail;
  if (ExactlyTyped(a) && ExactlyTyped(b)) return a - b;
  double ma = 0, mb = 0;
  int pa = 0, pb = 0;
  if (ShortDecimal(a, ma, pa) && ShortDecimal(b, mb, pb)) {
    const int places = pa > pb ? pa : pb;
    const double x = ma * kScales[places - pa], y = mb * kScales[places - pb], d = x - y;
    if (WholeFits(x) && WholeFits(y) && WholeFits(d)) return d / kScales[places];
  }
  return WorkedDifference(a, b);
}
// a + b, as TypedSum{a, b} gives it (a sum starts at +0, so never -0).
inline double TypedAddition(double a, double b) { return TypedDifference(a, -b) + 0.0; }
inline double TypedProduct(double x, double y) {
  using namespace typed_detail;
  if (ExactlyTyped(x) && ExactlyTyped(y)) return x * y;
  double mx = 0, my = 0;
  int px = 0, py = 0;
  if (ShortDecimal(x, mx, px) && ShortDecimal(y, my, py)) {
    const double p = mx * my;
    if (p != 0 && WholeFits(p)) return p / kScales[px + py];
  }
  return WorkedProduct(x, y);
}
// num/den where that quotient is a decimal of at most 17 significant digits
// (a ratio of typed values equal to its limit); num/den in floating point
// otherwise.
inline double TypedQuotient(double num, double den) {
  using namespace typed_detail;
  const double q = num / den;
  if (ExactlyTyped(num) && ExactlyTyped(den)) return q;
  // Where the exact quotient rounds to the floating one, either answer is it.
  double mn = 0, md = 0;
  int pn = 0, pd = 0;
  if (ShortDecimal(num, mn, pn) && ShortDecimal(den, md, pd)) {
    const double a = mn * kScales[pd], b = md * kScales[pn];
    if (WholeFits(a) && WholeFits(b) && a / b == q) return q;
  }
  return WorkedQuotient(num, den);
}

// Factors f and g by which a code reduces a pair of coefficients.
class TypedFactors {
 public:
  TypedFactors(double f, double g) : f_(f), g_(g) {}
  struct Pair {
    double first, second;
  };
  // a and b each times f, then times g, each product as TypedProduct works
  // it (a factor of 1 is no product). A sweep reduces the same few pairs
  // pile after pile: the answers met lately are kept, one look-up a pair.
  Pair of(double a, double b) const;

 private:
  double f_, g_;
};

// A depth typed as a multiple k of d: k·d, and its ratio to d.
struct TypedMultipleOf {
  double product;
  double ratio;
};

// k·d and (k·d)/d, each as TypedProduct and TypedQuotient give it. Where k
// and d are short decimals whose whole parts multiply to below 2^49, the
// product's decimal is the exact one and the quotient is k itself: no
// division is worked.
[[gnu::always_inline]] inline TypedMultipleOf TypedMultiple(double k, double d) {
  using namespace typed_detail;
  // An eighth times a whole number is an eighth, exact below 10^12:
  // floating point works on the exact values.
  if (ExactlyTyped(k) && d < 1e12 && d > -1e12 && double(static_cast<long long>(d)) == d) {
    const double p = k * d;
    if (p < 1e12 && p > -1e12) return {p, p / d};
  }
  double mk = 0, md = 0;
  int pk = 0, pd = 0;
  if (ShortDecimal(k, mk, pk) && ShortDecimal(d, md, pd)) {
    constexpr double kBelow = 562949953421312.0;  // 2^49
    const double p = mk * md;
    if (p != 0 && p < kBelow && p > -kBelow) return {p / kScales[pk + pd], k};
  }
  const double product = TypedProduct(k, d);
  return {product, TypedQuotient(product, d)};
}

// The line through (x1, y1) and (x2, y2) at x, y1 + (y2 − y1)·(x − x1)/(x2 − x1),
// worked on the decimals of the five values: the double nearest the exact
// value wherever that lies near a decimal of at most twelve places, so that
// a value between table rows that ends in a half at the places shown (1.065
// and 1.18 at three quarters: 1.15125) reads as a hand rounds it. Elsewhere
// (a ratio worked through a root, a third of a step) the value in extended
// floating point, which rounds as the exact one at any places shown. Equal
// abscissae give what floating point gives.
double TypedInterpolation(double x1, double y1, double x2, double y2, double x);

// Along x in both rows (q11 to q21 at y1, q12 to q22 at y2), then along y
// between the two, each line as TypedInterpolation works it.
double TypedBilinearInterpolation(double x1, double q11, double x2, double q21, double q12, double q22, double y1,
                                  double y2, double x, double y);

// A factor times a coefficient (a table value, or one worked from a ratio):
// as TypedProduct where the product lies near a decimal of at most twelve
// places (1.15 × 1.065 = 1.22475), the floating product elsewhere, which
// rounds as the exact one at any places shown without reading the decimals.
double TypedCoefficientProduct(double factor, double value);

}  // namespace korvane
