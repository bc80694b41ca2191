#include "calc/common/sweep.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <new>
#include <utility>
#ifdef __linux__
#include <sys/mman.h>
#endif

#include "platform/failures.h"
#include "calc/common/lately_worked.h"
#include "calc/common/number_text.h"
#include "calc/common/quoted_text.h"
#include "calc/common/scaled_product.h"
#include "calc/common/units.h"
#include "calc/common/sweep_memory.h"
#include "calc/common/typed_decimal.h"

namespace korvane {

QString TooManyCombinationsMessage(double total) {
  // A count is written whole while a double holds it exactly; past that its
  // digits mean nothing ("2E307", "4.79999999999996E16"), so the limit is named.
  constexpr double kExact = 9007199254740992.0;  // 2^53
  const QString count = total >= 0 && total < kExact ? QString::number(qint64(std::floor(total)))
                                                     : QStringLiteral("超过 %1").arg(kMaxSweepCombinations);
  return QStringLiteral("优化组合数过多（%1 组），请缩小范围或加大步进值").arg(count);
}

QString SweepMemoryMessage(qint64 combinations) {
  const QString hold = combinations > 0 ? QStringLiteral("无法容纳 %1 组优化结果，").arg(combinations) : QString();
  return QStringLiteral("内存不足，") + hold + QStringLiteral("请缩小范围或加大步进值");
}

QString SortMemoryMessage(qint64 rows) { return QStringLiteral("内存不足，无法对 %1 根桩排序").arg(rows); }

QString FilterMemoryMessage(qint64 rows) { return QStringLiteral("内存不足，无法筛选 %1 根桩").arg(rows); }

namespace {
CombinationCountWatch* g_watch = nullptr;  // sweeps run on the interface thread only
}  // namespace

CombinationCountWatch::CombinationCountWatch() : outer_(std::exchange(g_watch, this)) {}
CombinationCountWatch::~CombinationCountWatch() { g_watch = outer_; }
void CombinationCountWatch::Note(double total) {
  if (g_watch) g_watch->largest_ = std::max(g_watch->largest_, qint64(total));
}

std::size_t ShownRowsCost(qint64 rows) {
  // Qt 6.4's header keeps a section of 8 bytes a row, held twice while a
  // reset replaces them; the rest is room for the view and its painting.
  constexpr std::size_t kPerRow = 64;
  constexpr std::size_t kMargin = std::size_t(16) << 20;
  return rows > 0 ? std::size_t(rows) * kPerRow + kMargin : 0;
}

void CheckCombinationLimit(const std::vector<double>& counts) {
  double total = 1;
  for (double c : counts) total *= c;
  if (!(total <= double(kMaxSweepCombinations))) throw SweepLimitError(TooManyCombinationsMessage(total));
  CombinationCountWatch::Note(total);
}

namespace {

constexpr double kWhole = 4503599627370496.0;  // 2^52: whole numbers below it add and multiply exactly
constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// x in `ten`ths as a whole number, when that is exact.
std::optional<double> WholeTenths(double x, double ten) {
  const double whole = std::nearbyint(x * ten);
  if (!(std::fabs(whole) < kWhole) || whole / ten != x) return std::nullopt;
  return whole;
}

// 10^d for the fewest decimals d that write each of the numbers exactly as it
// reads back (1 where one has no such decimals: WholeTenths then refuses it).
double TenthsOf(std::initializer_list<double> numbers) {
  std::size_t most = 0;
  for (double x : numbers) {
    for (std::size_t d = 0; d < std::size(kTens); ++d) {
      if (WholeTenths(x, kTens[d])) {
        most = std::max(most, d);
        break;
      }
    }
  }
  return kTens[most];
}

}  // namespace

int FewestDecimals(double x) {
  for (int d = 0; d < int(std::size(kTens)); ++d) {
    if (WholeTenths(x, kTens[d])) return d;
  }
  return -1;
}

int SweptDecimals(const std::vector<double>& values, int least) {
  int decimals = std::max(least, 0);
  for (double v : values) decimals = std::max(decimals, FewestDecimals(v));
  return decimals;
}

namespace {

// The decimals SweptText writes `value` with; -1 where it keeps the
// notation's form: a value of no short decimal form, or one too long for
// the notation's `precision` digits before the point (written in exponent form).
int SweptPlaces(double value, int decimals, int precision) {
  const int own = FewestDecimals(value);
  if (own < 0 || !(std::fabs(value) < kTens[std::clamp(precision, 0, int(std::size(kTens)) - 1)])) return -1;
  return std::max({decimals, own, 0});
}

}  // namespace

QString SweptText(double value, int decimals, int precision) {
  const int places = SweptPlaces(value, decimals, precision);
  if (places < 0) return WithPointSeparator(FormatFixed(value, precision, std::max(decimals, 0)));
  // Room for every digit before the point, so none is rounded away.
  return WithPointSeparator(FormatFixed(value, places + 17, places));
}

int SweptTextTo(char16_t* out, double value, int decimals, int precision) {
  const int places = SweptPlaces(value, decimals, precision);
  if (places < 0) return FormatFixedPointTo(out, value, precision, std::max(decimals, 0));
  return FormatFixedPointTo(out, value, places + 17, places);
}

AxisTexts& AxisTexts::operator=(QStringList texts) {
  listed_ = std::move(texts);
  written_.clear();
  typed_ = {};
  return *this;
}

void AxisTexts::appendTyped(const TypedTexts& texts, int decimals) {
  if (!isEmpty() || !texts.stepped()) {
    for (const QString& t : texts) *this << t;
    return;
  }
  typed_ = texts;
  typedDecimals_ = decimals;
}

QString AxisTexts::typedText(qsizetype i) const {
  QString text = typed_[i];
  const int written = WrittenDecimals(text);
  if (written >= typedDecimals_) return text;
  if (written == 0) text += QLatin1Char('.');
  return text + QString(typedDecimals_ - written, QLatin1Char('0'));
}

AxisTexts& AxisTexts::operator<<(const QString& text) {
  listAll();
  listed_ << text;
  return *this;
}

void AxisTexts::reserve(qsizetype n) {
  if (written_.empty()) listed_.reserve(n);
}

QString AxisTexts::operator[](qsizetype i) const {
  if (i < listed_.size()) return listed_[i];
  if (typed_.stepped()) return typedText(i - listed_.size());
  char16_t text[kFixedTextRoom];
  return QString::fromUtf16(text, ShortestPointTextTo(text, written_[std::size_t(i - listed_.size())]));
}

int AxisTexts::displayWidth(qsizetype i) const {
  if (i < listed_.size()) return DisplayWidth(listed_[i]);
  if (typed_.stepped()) return DisplayWidth(typedText(i - listed_.size()));
  char16_t text[kFixedTextRoom];
  return DisplayWidth(QStringView(text, ShortestPointTextTo(text, written_[std::size_t(i - listed_.size())])));
}

bool AxisTexts::appendShortest(const std::vector<double>& values) {
  if (typed_.stepped()) return false;  // listed first, in order
  int decimals = -1;
  for (double v : values) {
    if (!WrittenInPlace(v, decimals)) return false;
  }
  written_.insert(written_.end(), values.begin(), values.end());
  // A short row is listed: its few texts then cost nothing each time a row is
  // shown or saved.
  if (written_.size() <= kListedRowLength) listAll();
  return true;
}

void AxisTexts::listAll() {
  if (typed_.stepped()) {
    listed_.reserve(size());
    for (qsizetype i = 0; i < typed_.size(); ++i) listed_ << typedText(i);
    typed_ = {};
    return;
  }
  if (written_.empty()) return;
  listed_.reserve(size());
  char16_t text[kFixedTextRoom];
  for (double v : written_) listed_ << QString::fromUtf16(text, ShortestPointTextTo(text, v));
  written_.clear();
  written_.shrink_to_fit();
}

QStringList::iterator AxisTexts::begin() {
  listAll();
  return listed_.begin();
}

QStringList::iterator AxisTexts::end() {
  listAll();
  return listed_.end();
}

bool operator==(const AxisTexts& a, const AxisTexts& b) {
  if (a.size() != b.size()) return false;
  // Equal values write equal texts, different values different ones.
  if (a.listed_.size() == b.listed_.size() && !a.typed_.stepped() && !b.typed_.stepped()) {
    return a.listed_ == b.listed_ && a.written_ == b.written_;
  }
  for (qsizetype i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

QStringList SweptTexts(const std::vector<double>& values, int least, int precision) {
  const int decimals = SweptDecimals(values, least);
  QStringList texts;
  texts.reserve(qsizetype(values.size()));
  for (double v : values) texts << SweptText(v, decimals, precision);
  return texts;
}

namespace {

// `text` with at least `decimals` decimals.
QString Padded(QString text, int decimals) {
  const int written = WrittenDecimals(text);
  if (written >= decimals) return text;
  if (written == 0 && !text.contains(QLatin1Char('.'))) text += QLatin1Char('.');
  return text + QString(decimals - written, QLatin1Char('0'));
}

}  // namespace

QStringList SweptTexts(const SweptValues& values, int least, int precision) {
  const std::vector<double>& plain = values;
  if (values.typed.size() != qsizetype(values.size())) return SweptTexts(plain, least, precision);
  const int decimals = std::max({least, 0, values.typed.mostDecimals()});
  const double beyond = kTens[std::clamp(precision, 0, int(std::size(kTens)) - 1)];
  QStringList texts;
  texts.reserve(values.typed.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    texts << (std::fabs(values[i]) < beyond ? Padded(values.typed[qsizetype(i)], decimals)
                                              : SweptText(values[i], decimals, precision));
  }
  return texts;
}

QStringList SweptGeneralTexts(const SweptValues& values) {
  if (values.typed.size() == qsizetype(values.size())) return values.typed;
  QStringList texts;
  texts.reserve(qsizetype(values.size()));
  for (double v : values) texts << InputNumberText(v);
  return texts;
}

QStringList SweptDepthTexts(const SweptValues& values, bool multiples, QChar letter, int precision) {
  const std::vector<double>& plain = values;
  if (values.typed.size() != qsizetype(values.size())) return SweptDepthTexts(plain, multiples, letter, precision);
  // In the system's notation, as a depth is typed and read.
  QStringList texts = multiples ? SweptTexts(values, 1, precision) : values.typed;
  const QString point = DecimalPoint();
  for (QString& text : texts) {
    text.replace(QLatin1Char('.'), point);
    if (multiples && !letter.isNull()) text += letter;
  }
  return texts;
}

QStringList SweptDepthTexts(const std::vector<double>& values, bool multiples, QChar letter, int precision) {
  if (!multiples) {
    // Every digit of a value of 16 or 17, in the system's notation.
    QStringList texts;
    texts.reserve(qsizetype(values.size()));
    const QString point = DecimalPoint();
    for (double v : values) texts << InputNumberText(v).replace(QLatin1Char('.'), point);
    return texts;
  }
  // In the system's notation, as a depth is typed and read.
  QStringList texts = SweptTexts(values, 1, precision);
  const QString point = DecimalPoint();
  for (QString& text : texts) {
    text.replace(QLatin1Char('.'), point);
    if (!letter.isNull()) text += letter;
  }
  return texts;
}

int WrittenDecimals(const QString& text) {
  qsizetype point = text.indexOf(QLatin1Char('.'));
  if (point < 0) point = text.indexOf(DecimalPoint());
  if (point < 0) return 0;
  int n = 0;
  for (qsizetype i = point + 1; i < text.size() && text[i].isDigit(); ++i) ++n;
  return n;
}

namespace {
QString SweptRatioText(double value, int decimals) { return SweptText(value, decimals, 10); }
}  // namespace

QString DepthRatioText(const QString& written, double value, double ratio, bool multiples) {
  const bool letter = written.endsWith(QLatin1Char('d')) || written.endsWith(QLatin1Char('b'));
  if (!multiples && !letter) return FormatFixed(ratio, 10, 2);
  const int decimals = std::max(2, WrittenDecimals(written));
  // A result file lists one of a sweep's few multiples on each of its rows.
  return RememberedNumberText<SweptRatioText>(value, decimals);
}

namespace {

double WorkedProductOver(double divisor, double x, double y) {
  const int dx = FewestDecimals(x), dy = FewestDecimals(y);
  if (dx >= 0 && dy >= 0 && dx + dy < int(std::size(kTens)) && divisor == std::floor(divisor) && divisor > 0) {
    const double wx = std::nearbyint(x * kTens[dx]), wy = std::nearbyint(y * kTens[dy]);
    const double product = wx * wy, under = divisor * kTens[dx + dy];
    // Both whole and exact: their quotient is the double nearest the decimal.
    if (std::fabs(product) < kWhole && under < kWhole) return product / under;
  }
  return ProductOver(divisor, x, y);
}

}  // namespace

double DecimalProductOver(double divisor, double x, double y) {
  // A sweep meets the same layer's product at the same perimeter pile after
  // pile, and a size through π has no short decimal: the answers met lately
  // are kept rather than searched for again.
  thread_local LatelyWorked<3> products;
  return products.get({divisor, x, y}, [&] { return WorkedProductOver(divisor, x, y); });
}

double StepsTo(double a, double b, double s) {
  const double ten = TenthsOf({a, b, s});
  const auto wa = WholeTenths(a, ten), wb = WholeTenths(b, ten), ws = WholeTenths(s, ten);
  // trunc(x + 0.5) of x = span/step ≥ 0 is (2·span + step) div (2·step), in whole numbers.
  if (wa && wb && ws && *ws != 0 && std::fabs(*wb - *wa) < kWhole / 4 && std::fabs(*ws) < kWhole / 4) {
    const qint64 span = qint64(*wb - *wa), step = qint64(*ws);
    const qint64 q = (2 * span + step) / (2 * step);
    if (q >= 0) return double(q);
  }
  return std::trunc((b - a) / s + 0.5);
}

double SweepRangeCount(double a, double b, double s) {
  if (!(a < b)) return 1;
  // The range as typed: a step equal to it gives the two ends.
  if (s <= 0 || s > TypedDifference(b, a)) return 2;
  return StepsTo(a, b, s) + 1;
}

double WholeRangeCount(int lo, int hi, int step) {
  if (lo >= hi) return 1;
  const double r = double(hi) - double(lo);
  if (step <= 0 || r < step) return 2;
  return std::floor(r / step) + 1;
}

namespace {

// A decimal: mantissa · 10^exponent.
struct Decimal {
  TypedWhole mantissa = 0;
  int exponent = 0;
};

// Without trailing zeros in the mantissa: equal decimals compare equal.
Decimal Trimmed(Decimal d) {
  if (d.mantissa == 0) return {0, 0};
  while (d.mantissa % 10 == 0) {
    d.mantissa /= 10;
    ++d.exponent;
  }
  return d;
}

// The digits of |m| written at `out` (room for 40); gives their count.
int DigitsTo(char* out, TypedWhole m) {
  if (m < 0) m = -m;
  // In two halves of 64 bits where they hold it: a row of millions writes
  // a value's digits once each, and a 128-bit division a digit is slow.
  constexpr std::uint64_t kHalf = 10'000'000'000'000'000'000ull;  // 10^19
  if (m < TypedWhole(kHalf) * TypedWhole(kHalf)) {
    const auto high = std::uint64_t(m / kHalf), low = std::uint64_t(m % kHalf);
    char* p = out;
    if (high == 0) return int(std::to_chars(p, p + 40, low).ptr - out);
    p = std::to_chars(p, p + 40, high).ptr;
    char rest[20];
    const char* end = std::to_chars(rest, rest + sizeof rest, low).ptr;
    for (std::ptrdiff_t pad = 19 - (end - rest); pad > 0; --pad) *p++ = '0';
    for (const char* r = rest; r < end; ++r) *p++ = *r;
    return int(p - out);
  }
  char reversed[40];
  int n = 0;
  do {
    reversed[n++] = char('0' + int(m % 10));
    m /= 10;
  } while (m != 0 && n < 40);
  for (int i = 0; i < n; ++i) out[i] = reversed[n - 1 - i];
  return n;
}

// The double nearest m · 10^exponent (0 past the doubles).
double Nearest(TypedWhole m, int exponent) { return typed_detail::NearestDouble(m, exponent, 0.0); }

// sign, digits and `places` decimals of them written in the fixed form.
QString FixedText(bool negative, const char* digits, int n, int zeros, int places) {
  QString out;
  out.reserve(n + zeros + 3);
  if (negative) out += QLatin1Char('-');
  if (places <= 0) {
    out += QLatin1String(digits, n);
    if (n > 0 && !(n == 1 && digits[0] == '0')) out += QString(zeros, QLatin1Char('0'));
    return out;
  }
  const int whole = n - places;
  if (whole <= 0) {
    out += QStringLiteral("0.") + QString(-whole, QLatin1Char('0')) + QLatin1String(digits, n);
  } else {
    out += QLatin1String(digits, whole) + QLatin1Char('.') + QLatin1String(digits + whole, places);
  }
  return out;
}

// m · 10^exponent in the fixed form with the fewest decimals that write it, "." as the point.
QString DecimalText(TypedWhole m, int exponent) {
  const Decimal d = Trimmed({m, exponent});
  char digits[40];
  const int n = DigitsTo(digits, d.mantissa);
  return FixedText(d.mantissa < 0, digits, n, std::max(d.exponent, 0), -d.exponent);
}

QString DecimalText(const CellWhole& m, int exponent) {
  if (!m.wide()) return DecimalText(m.narrow(), exponent);
  const ExactDecimal x = m.exact();
  const std::string digits = x.significand();
  const long long e = (long long)x.exponent() + exponent;
  return FixedText(x.sign() < 0, digits.data(), int(digits.size()), int(std::max(e, 0ll)), int(std::max(-e, 0ll)));
}

// The decimals m · 10^exponent is written with (none for a whole number).
int DecimalsOf(const CellWhole& m, int exponent) {
  if (m.wide()) return std::max(0, -(m.exact().exponent() + exponent));
  return std::max(0, -Trimmed({m.narrow(), exponent}).exponent);
}

// The decimal a cell's text is typed as: blanks around, "." or the system's
// point, a depth's letter and what follows it left out.
std::optional<ExactDecimal> CellDecimal(QStringView text) {
  text = text.trimmed();
  const qsizetype letter = text.indexOf(QLatin1Char('d'));
  if (letter >= 0) text = text.left(letter).trimmed();
  const QString point = DecimalPoint();
  return ExactDecimal::Parse(text, point.size() == 1 ? point[0] : QChar(u'.'));
}

// The row's values are decimals of at most this many significant digits:
// the double nearest each writes it back, and the doubles serve.
constexpr int kShortDigits = 15;

}  // namespace

CellWhole CellWhole::Of(const ExactDecimal& n) {
  ExactWhole m = 0;
  int e = 0;
  if (n.sign() == 0) return CellWhole(0);
  if (n.exponent() >= 0 && n.leadingPower() < 30 && n.fits(30, m, e)) {
    for (; e > 0; --e) m *= 10;
    return CellWhole(m);
  }
  CellWhole c;
  c.wide_ = std::make_shared<const ExactDecimal>(n);
  return c;
}

CellWhole operator+(const CellWhole& a, const CellWhole& b) {
  TypedWhole r = 0;
  if (!a.wide_ && !b.wide_ && !__builtin_add_overflow(a.narrow_, b.narrow_, &r)) return r;
  return CellWhole::Of(a.exact() + b.exact());
}

CellWhole operator-(const CellWhole& a, const CellWhole& b) {
  TypedWhole r = 0;
  if (!a.wide_ && !b.wide_ && !__builtin_sub_overflow(a.narrow_, b.narrow_, &r)) return r;
  return CellWhole::Of(a.exact() - b.exact());
}

CellWhole operator*(const CellWhole& a, const CellWhole& b) {
  TypedWhole r = 0;
  if (!a.wide_ && !b.wide_ && !__builtin_mul_overflow(a.narrow_, b.narrow_, &r)) return r;
  return CellWhole::Of(a.exact() * b.exact());
}

std::strong_ordering operator<=>(const CellWhole& a, const CellWhole& b) {
  if (!a.wide_ && !b.wide_) return a.narrow_ <=> b.narrow_;
  return Compare(a.exact(), b.exact()) <=> 0;
}

SweepRange TypedSweepRange(double a, double b, double s, QStringView aText, QStringView bText, QStringView sText) {
  SweepRange r{a, b, s};
  // Texts of few digits without an exponent, whose values then have few
  // digits too: the usual rows are told at a glance.
  auto places = [](QStringView text, int& lead, int& last) {
    int digits = 0, point = -1, first = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
      const QChar c = text[i];
      if (c == u'e' || c == u'E') return false;
      if (c >= u'0' && c <= u'9') {
        if (first < 0 && c != u'0') first = digits;
        ++digits;
      } else if (c != u' ' && c != u'-' && c != u'+' && c != u'd') {
        if (point >= 0) return false;
        point = digits;
      }
    }
    if (digits > kShortDigits) return false;
    // Powers of ten of the first significant and of the last digit written.
    const int whole = point < 0 ? digits : point;
    lead = first < 0 ? 0 : whole - 1 - first;
    last = whole - digits;
    return true;
  };
  int lead[3] = {}, last[3] = {};
  if (places(aText, lead[0], last[0]) && places(bText, lead[1], last[1]) && places(sText, lead[2], last[2]) &&
      std::max(lead[0], lead[1]) - std::min({last[0], last[1], last[2]}) < kShortDigits) {
    return r;
  }
  const double read[] = {a, b, s};
  const QStringView texts[] = {aText, bText, sText};
  ExactDecimal typed[3];
  for (int i = 0; i < 3; ++i) {
    std::optional<ExactDecimal> d = CellDecimal(texts[i]);
    // A text this reading does not give the reader's value is left to the doubles.
    if (!d || !std::isfinite(read[i]) || d->nearest() != read[i]) return r;
    typed[i] = std::move(*d);
  }
  // The powers of ten of the values' first and last digits: every value is
  // a + k·s cut at b, or a or b alone.
  int top = std::numeric_limits<int>::min(), bottom = std::numeric_limits<int>::max();
  for (int i = 0; i < 3; ++i) {
    if (typed[i].sign() == 0) continue;
    if (i < 2) top = std::max(top, typed[i].leadingPower());
    bottom = std::min(bottom, typed[i].exponent());
  }
  const bool zero = bottom == std::numeric_limits<int>::max();
  // Cells that are their doubles' own decimals step on the doubles where the
  // values have few digits, and where a minimum or maximum is one the general
  // form writes with an exponent (below 0.0001, from 10^15 up): its texts are
  // the doubles'.
  bool same = true, exponentForm = false;
  for (int i = 0; i < 3 && same; ++i) {
    const auto own = ExactDecimal::ShortestOf(read[i]);
    same = own && *own == typed[i];
    const int lead = typed[i].leadingPower();
    exponentForm = exponentForm || (i < 2 && typed[i].sign() != 0 && (lead < -4 || lead >= 15));
  }
  if (same && exponentForm) return r;
  if (same && (zero || top == std::numeric_limits<int>::min() || top - bottom < kShortDigits) &&
      FewestDecimals(a) >= 0 && FewestDecimals(b) >= 0 && FewestDecimals(s) >= 0) {
    return r;
  }
  TypedCells cells;
  cells.exponent = zero ? 0 : bottom;
  const ExactDecimal scale = ExactDecimal::Of(1, -cells.exponent);
  CellWhole* whole[] = {&cells.a, &cells.b, &cells.s};
  for (int i = 0; i < 3; ++i) *whole[i] = CellWhole::Of(typed[i] * scale);
  r.typed = std::move(cells);
  return r;
}

SweptValues RangeEnds(const SweepRange& r, bool withEnd) {
  SweptValues v = withEnd ? SweptValues{r.a, r.b} : SweptValues{r.a};
  if (r.typed) {
    v.typed << DecimalText(r.typed->a, r.typed->exponent);
    if (withEnd) v.typed << DecimalText(r.typed->b, r.typed->exponent);
  }
  return v;
}

namespace {

// trunc(num/den), den ≠ 0, of whole numbers of any length: the quotient
// the doubles give, mended to the exact one where a double holds it.
double WholeQuotient(const CellWhole& num, const CellWhole& den) {
  const ExactDecimal n = num.exact(), d = den.exact();
  const double estimate = std::trunc(n.nearest() / d.nearest());
  constexpr double kExact = 9007199254740992.0;  // 2^53
  if (!(std::fabs(estimate) < kExact / 4)) return estimate;
  // |q| the largest whole number with |q·d| ≤ |n|.
  const ExactDecimal an = n.sign() < 0 ? -n : n, ad = d.sign() < 0 ? -d : d;
  long long q = static_cast<long long>(std::fabs(estimate));
  while (q > 0 && Compare(ExactDecimal(q) * ad, an) > 0) --q;
  while (Compare(ExactDecimal(q + 1) * ad, an) <= 0) ++q;
  return n.sign() * d.sign() < 0 ? -double(q) : double(q);
}

}  // namespace

double RangeStepsTo(const SweepRange& r) {
  if (r.typed) {
    // trunc(x + 0.5) of x = span/step ≥ 0 is (2·span + step) div (2·step), in whole numbers.
    const TypedCells& t = *r.typed;
    if (t.narrow()) {
      const TypedWhole a = t.a.narrow(), b = t.b.narrow(), s = t.s.narrow();
      if (s != 0) {
        const TypedWhole q = (2 * (b - a) + s) / (2 * s);
        if (q >= 0) return double(q);
      }
    } else if (t.s != 0) {
      const double q = WholeQuotient(CellWhole(2) * (t.b - t.a) + t.s, CellWhole(2) * t.s);
      if (q >= 0) return q;
    }
  }
  return StepsTo(r.a, r.b, r.s);
}

SweptValues RangeSteps(const SweepRange& r, qint64 n) {
  if (!r.typed || n > kMaxSweepCombinations) return SteppedValues(r.a, r.s, n, r.b);
  SweptValues out;
  if (n <= 0) return out;
  const TypedCells& t = *r.typed;
  out.reserve(std::size_t(n));
  if (t.narrow()) {
    const TypedWhole a = t.a.narrow(), b = t.b.narrow(), s = t.s.narrow();
    for (qint64 k = 0; k < n; ++k) {
      TypedWhole v = a + TypedWhole(k) * s;
      const bool cut = s > 0 ? v > b : v < b;
      if (cut) v = b;
      // The first value stays a itself (a −0 included), a cut one b.
      out.push_back(k == 0 ? r.a : cut ? r.b : Nearest(v, t.exponent));
    }
  } else {
    // Every digit: each value the one before and a step, exactly.
    const ExactDecimal step = t.s.exact(), scale = ExactDecimal::Of(1, t.exponent);
    const bool rising = t.s > 0;
    ExactDecimal v = t.a.exact();
    const ExactDecimal end = t.b.exact();
    for (qint64 k = 0; k < n; ++k, v = v + step) {
      const bool cut = rising ? Compare(v, end) > 0 : Compare(v, end) < 0;
      out.push_back(k == 0 ? r.a : cut ? r.b : (v * scale).nearest());
    }
  }
  // Their decimals are written when asked for.
  out.typed = TypedTexts::Steps(t, n);
  return out;
}

TypedTexts TypedTexts::Steps(const TypedCells& cells, qint64 n) {
  TypedTexts t;
  t.cells_ = cells;
  t.steps_ = std::max<qint64>(n, 0);
  return t;
}

CellWhole TypedTexts::value(qsizetype k) const {
  const TypedCells& t = cells_;
  if (t.narrow()) {
    const TypedWhole v = t.a.narrow() + TypedWhole(k) * t.s.narrow(), b = t.b.narrow();
    return (t.s.narrow() > 0 ? v > b : v < b) ? b : v;
  }
  const CellWhole v = t.a + CellWhole(TypedWhole(k)) * t.s;
  return (t.s > 0 ? v > t.b : v < t.b) ? t.b : v;
}

QString TypedTexts::operator[](qsizetype i) const {
  if (i < listed_.size()) return listed_[i];
  return DecimalText(value(i - listed_.size()), cells_.exponent);
}

void TypedTexts::listAll() {
  if (steps_ == 0) return;
  QStringList texts;
  texts.reserve(size());
  for (qsizetype i = 0; i < size(); ++i) texts << (*this)[i];
  listed_ = std::move(texts);
  steps_ = 0;
  known_ = -1;
}

TypedTexts& TypedTexts::operator<<(const QString& text) {
  listAll();
  listed_ << text;
  return *this;
}

void TypedTexts::reserve(qsizetype n) {
  if (steps_ == 0) listed_.reserve(n);
}

TypedTexts::operator QStringList() const {
  if (steps_ == 0) return listed_;
  TypedTexts all = *this;
  all.listAll();
  return all.listed_;
}

int TypedTexts::mostDecimals() const {
  int most = 0;
  for (const QString& t : listed_) most = std::max(most, WrittenDecimals(t));
  if (steps_ == 0) return most;
  // Every value is a + k·s or b: a, a + s and the last value reach the finest.
  for (qint64 k : {qint64(0), qint64(1), steps_ - 1}) {
    if (k < steps_) most = std::max(most, DecimalsOf(value(qsizetype(k)), cells_.exponent));
  }
  return most;
}

TypedNumber TypedTexts::number(qsizetype i, double v) const {
  if (i < listed_.size()) return TypedNumber::Written(v, listed_[i]);
  if (i == known_) return knownNumber_;
  // Called once a pile: the decimal handed on as it is, no text of it written.
  const CellWhole w = value(i - listed_.size());
  known_ = i;
  knownNumber_ = w.wide() ? TypedNumber::Written(v, DecimalText(w, cells_.exponent))
                          : TypedNumber::Decimal(v, w.narrow(), cells_.exponent);
  return knownNumber_;
}

TypedNumber SweepAxis::steppedValue(std::size_t i) const { return typedSteps.number(qsizetype(i), values[i]); }

double SweepRange::count() const {
  if (!typed) return SweepRangeCount(a, b, s);
  const TypedCells& t = *typed;
  if (!(t.a < t.b)) return 1;
  if (t.s <= 0 || t.s > t.b - t.a) return 2;
  return RangeStepsTo(*this) + 1;
}

SweptValues SweepRange::values() const {
  if (!typed) return SweepRangeValues(a, b, s);
  const TypedCells& t = *typed;
  if (!(t.a < t.b)) return RangeEnds(*this, false);
  if (t.s <= 0 || t.s > t.b - t.a) return RangeEnds(*this, true);
  const double n = count();
  CheckCombinationLimit({n});
  return RangeSteps(*this, qint64(n));
}

SweptValues SweepRange::first() const { return RangeEnds(*this, false); }

std::vector<double> SweepRangeValues(double a, double b, double s) {
  if (!(a < b)) return {a};
  if (s <= 0 || s > TypedDifference(b, a)) return {a, b};
  CheckCombinationLimit({SweepRangeCount(a, b, s)});
  return SteppedValues(a, s, qint64(SweepRangeCount(a, b, s)), b);
}

std::vector<double> SteppedValues(double a, double s, qint64 n, double end) {
  std::vector<double> out;
  if (n <= 0) return out;
  out.reserve(std::size_t(n));
  auto cut = [s, end](double v) { return s > 0 ? std::min(v, end) : std::max(v, end); };
  const double ten = TenthsOf({a, s});
  const auto whole = WholeTenths(a, ten), step = WholeTenths(s, ten);
  // A quotient of two exact doubles is the double nearest the decimal, as
  // the text reads; the first value stays a itself (a −0 included).
  if (whole && step && std::fabs(*whole) + double(n) * std::fabs(*step) < kWhole) {
    out.push_back(cut(a));
    for (qint64 k = 1; k < n; ++k) out.push_back(cut((*whole + double(k) * *step) / ten));
  } else {
    for (qint64 k = 0; k < n; ++k) out.push_back(cut(k == 0 ? a : a + double(k) * s));
  }
  return out;
}

std::vector<int> WholeRangeValues(int lo, int hi, int step) {
  if (lo >= hi) return {lo};
  CheckCombinationLimit({WholeRangeCount(lo, hi, step)});
  const qint64 r = qint64(hi) - lo;
  if (step <= 0 || r < step) return {lo, hi};
  const qint64 n = r / step + 1;
  std::vector<int> out;
  out.reserve(std::size_t(n));
  qint64 v = lo;
  for (qint64 i = 0; i < n; ++i) {
    out.push_back(int(v));
    v = std::min<qint64>(v + step, hi);
  }
  return out;
}

int ReadWholeNumber(const QString& text) {
  bool ok = false;
  const int v = QLocale().toInt(text.trimmed(), &ok);
  if (!ok) throw UserFacingError(QuotedText(text) + QStringLiteral("不是有效的整数"));
  return v;
}

double ReadDepthCell(const QString& text, bool multiple) {
  const qsizetype at = multiple ? text.indexOf(QLatin1Char('d')) : text.size();
  const std::optional<double> v = at < 0 ? std::nullopt : ReadLocaleNumber(text.left(at));
  // A number in a row of multiples is a multiple whose "d" is missing, not a text that is no number.
  if (!v && at < 0 && ReadLocaleNumber(text)) {
    throw UserFacingError(QuotedText(text) + QStringLiteral("缺少“d”：本行按d的倍数书写，应写作") +
                          QuotedText(text.trimmed(), QStringLiteral("d")));
  }
  if (!v) throw UserFacingError(QuotedText(text) + QStringLiteral("不是有效的数值"));
  return *v;
}

std::vector<int> ConcreteGradeValues(const QString& minCell, const QString& maxCell, const QString& stepCell) {
  // The digits after "C"; a cell without them is quoted whole.
  auto grade = [](const QString& cell) {
    bool ok = false;
    const int v = QLocale().toInt(cell.mid(1, 2).trimmed(), &ok);
    if (!ok) throw UserFacingError(QuotedText(cell) + QStringLiteral("不是有效的整数"));
    return v;
  };
  int g1 = grade(minCell);
  int g2 = grade(maxCell);
  int t = ReadWholeNumber(stepCell);
  g1 = g1 / 5 * 5;
  g2 = g2 / 5 * 5;
  t = t < 5 ? 5 : t / 5 * 5;
  g1 = std::clamp(g1, 25, 60);  // a minimum above C60 would name no grade
  g2 = std::min(g2, 60);
  return WholeRangeValues(g1, g2, t);
}

std::vector<int> CodeValues(const QString& minCell, const QString& maxCell, const QString& stepCell, int lo, int hi) {
  const int m1 = std::clamp(ReadWholeNumber(minCell), lo, hi);
  const int m2 = std::clamp(ReadWholeNumber(maxCell), lo, hi);
  return WholeRangeValues(m1, m2, ReadWholeNumber(stepCell));
}

QString PileNumber(qint64 number, qint64 total) {
  return QStringLiteral("ZH-") +
         PadLeftToWidth(QString::number(number), QStringLiteral("0"), int(QString::number(total).size()));
}

void* AllocateLargeBlock(std::size_t bytes) {
  constexpr std::size_t kHuge = std::size_t(2) << 20;
#ifdef __linux__
  if (bytes >= 2 * kHuge) {
    const std::size_t rounded = (bytes + kHuge - 1) / kHuge * kHuge;
    if (void* p = std::aligned_alloc(kHuge, rounded)) {
      madvise(p, rounded, MADV_HUGEPAGE);  // a hint: refused, small pages serve
      return p;
    }
    throw std::bad_alloc();
  }
#endif
  if (void* p = std::malloc(bytes == 0 ? 1 : bytes)) return p;
  throw std::bad_alloc();
}

void FreeLargeBlock(void* p) noexcept { std::free(p); }

void ResultStore::reset(int axisCount, int resultCount, qint64 planned) {
  axisCount_ = axisCount;
  resultCount_ = resultCount;
  rows_ = 0;
  planned_ = planned;
  indices_.clear();
  results_.clear();
  indices_.shrink_to_fit();
  results_.shrink_to_fit();
}

void ResultStore::reserve(qint64 rows) {
  indices_.reserve(std::size_t(rows * axisCount_));
  results_.reserve(std::size_t(rows * resultCount_));
}

void ResultStore::append(const std::uint32_t* indices, const double* results) {
  indices_.insert(indices_.end(), indices, indices + axisCount_);
  results_.insert(results_.end(), results, results + resultCount_);
  ++rows_;
}

}  // namespace korvane
