// A bound on the number a cell shows, turned once into a threshold on the
// value behind the cell, keeps exactly the values whose text shows a number
// within the bound.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "calc/common/number_text.h"
#include "calc/common/precision.h"

using namespace korvane;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct Form {
  const char* name;
  std::function<QString(double)> text;
};

// As the filter reads a cell (a text that is no number, "INF%" past the
// range of a double, by its value).
double shownOf(const Form& f, double x) { return ShownNumber(f.text(x)).value_or(x); }

Form byMode(const char* name, PrecisionMode mode, int precision = 7) {
  return {name, [=](double x) { return FormatByMode(x, mode, precision); }};
}

double step(double x, int ulps) {
  for (; ulps > 0; --ulps) x = std::nextafter(x, kInf);
  for (; ulps < 0; ++ulps) x = std::nextafter(x, -kInf);
  return x;
}

}  // namespace

// Thresholds worked by hand: where the text first shows the bound or more,
// and last shows the bound or less.
TEST(ShownThreshold, FallsWhereTheTextChanges) {
  struct Case {
    Form form;
    double bound;
    double atLeast, atMost;
    double tolerance;  // 0: exactly
  };
  const Case cases[] = {
      // 1.115 is stored below the half yet stands for 1.115: it shows 1.12,
      // the double before it (1.1149999999999998) 1.11.
      {byMode("two decimals", PrecisionMode::TwoDecimals), 1.12, 1.115, step(1.125, -1), 0},
      // Halves round away from zero, on both sides of it.
      {byMode("units", PrecisionMode::Units), 3, 2.5, step(3.5, -1), 0},
      {byMode("units", PrecisionMode::Units), -2, step(-2.5, 1), -1.5, 0},
      // Ten significant digits first, then cut toward zero: 19.999999995 shows 20.
      // (Below ten, ten digits leave nine decimals: -9.9999999995 shows -10.)
      {byMode("tens", PrecisionMode::Tens), 20, 19.999999995, 29.999999995, 1e-13},
      {byMode("tens", PrecisionMode::Tens), -10, -19.999999995, -9.9999999995, 1e-13},
      {byMode("hundreds", PrecisionMode::Hundreds), 10800, 10799.999995, 10899.999995, 1e-10},
      // Seven significant digits: 123456.75 shows 123456.80; no value shows 123456.79.
      {byMode("two decimals", PrecisionMode::TwoDecimals), 123456.8, 123456.75, step(123456.85, -1), 0},
      {byMode("two decimals", PrecisionMode::TwoDecimals), 123456.79, 123456.75, step(123456.75, -1), 0},
      // Past seven digits before the point the text turns to exponent form.
      {byMode("two decimals", PrecisionMode::TwoDecimals), 1e7, 9999999.5, step(10000005, -1), 0},
      {byMode("two decimals", PrecisionMode::TwoDecimals), 12345680, 12345675, step(12345685, -1), 0},
      {byMode("units", PrecisionMode::Units), -12345670, step(-12345675, 1), -12345665, 0},
      // A bound above everything a double shows keeps nothing; below, everything.
      {byMode("units", PrecisionMode::Units), 1.7976931e308, kInf, kInf, 0},
      {byMode("units", PrecisionMode::Units), -kInf, -kInf, -kInf, 0},
  };
  for (const Case& c : cases) {
    const auto shown = [&](double x) { return shownOf(c.form, x); };
    const double lo = ValueShowingAtLeast(shown, c.bound);
    const double hi = ValueShowingAtMost(shown, c.bound);
    const std::string what = std::string(c.form.name) + " " + std::to_string(c.bound);
    if (c.tolerance == 0) {
      EXPECT_EQ(lo, c.atLeast) << what;
      EXPECT_EQ(hi, c.atMost) << what;
    } else {
      EXPECT_NEAR(lo, c.atLeast, c.tolerance) << what;
      EXPECT_NEAR(hi, c.atMost, c.tolerance) << what;
    }
  }
}

// The threshold rule against the shown-text rule, value by value, around the
// places where the text changes and around each threshold found.
TEST(ShownThreshold, KeepsWhatTheTextKeeps) {
  const Form forms[] = {
      byMode("two decimals", PrecisionMode::TwoDecimals),
      byMode("one decimal", PrecisionMode::OneDecimal),
      byMode("units", PrecisionMode::Units),
      byMode("tens", PrecisionMode::Tens),
      byMode("hundreds", PrecisionMode::Hundreds),
      byMode("eight digits", PrecisionMode::TwoDecimals, 8),
      byMode("eight digits, hundreds", PrecisionMode::Hundreds, 8),
      {"rounded by mode, written whole",
       [](double x) { return FormatFixed(ModeValue(x, PrecisionMode::TwoDecimals), 10, 0); }},
      {"percent", [](double x) { return FormatFixed(x * 100, 7, 2) + QLatin1Char('%'); }},
  };
  const double values[] = {0,          0.005,       -0.005,      1.005,        1.115,         -1.115,
                           2.5,        -2.5,        15,          25,           -15,           -25,
                           19.999999995, -19.999999995, 10799.999995, -10799.999995, 123456.75, -123456.75,
                           999999.995, 9999999.5,   -9999999.5,  12345675,     1.2345675e10,  -1.2345675e10,
                           0.81245,    0.0000125,   1e300,       -1e300,       8410.305,      15587.205};
  int checked = 0;
  for (const Form& f : forms) {
    const auto shown = [&](double x) { return shownOf(f, x); };
    for (const double v : values) {
      // A bound typed as the value's cell shows it, the value itself, and half-way to the next step.
      const double cell = shown(v);
      for (const double bound : {cell, v, (cell + shown(step(v, 1) + std::abs(v) * 1e-3 + 0.5)) / 2}) {
        const double lo = ValueShowingAtLeast(shown, bound);
        const double hi = ValueShowingAtMost(shown, bound);
        if (bound == cell) {
          EXPECT_TRUE(lo <= v && v <= hi) << f.name << ": " << v << " is kept by its own cell";
        }
        for (const double at : {v, lo, hi}) {
          if (!std::isfinite(at)) continue;
          for (int ulps = -3; ulps <= 3; ++ulps) {
            const double x = step(at, ulps);
            const double s = shown(x);
            EXPECT_EQ(x >= lo, s >= bound) << f.name << ": " << x << " shows " << s << " against " << bound;
            EXPECT_EQ(x <= hi, s <= bound) << f.name << ": " << x << " shows " << s << " against " << bound;
            ++checked;
          }
        }
      }
    }
  }
  EXPECT_GT(checked, 5000);
}
