#pragma once

// The optimisation sweep's value lists and the compact store of its rows.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "calc/common/typed_decimal.h"
#include "calc/common/typed_number.h"

namespace korvane {

// A sweep row whose range cannot be swept (a negative minimum or maximum):
// the sweep ends with the row's message on its status line.
class SweepRowError : public std::exception {
 public:
  explicit SweepRowError(QString message) : message_(std::move(message)) {}
  const QString& message() const { return message_; }
  const char* what() const noexcept override { return "sweep row error"; }

 private:
  QString message_;
};

// A sweep refused for its size before anything was built: the grids keep
// what they hold.
class SweepLimitError : public SweepRowError {
 public:
  using SweepRowError::SweepRowError;
};

// Most combinations one sweep may hold; beyond this it would hold the window
// for minutes and eat the memory.
inline constexpr qint64 kMaxSweepCombinations = 5'000'000;

// "优化组合数过多（N 组），请缩小范围或加大步进值": N the whole count, or
// "超过 5000000" where a double cannot hold the count exactly.
QString TooManyCombinationsMessage(double total);

// "内存不足，无法容纳 N 组优化结果，请缩小范围或加大步进值" for a sweep whose
// rows the memory cannot hold; without the count where it is not yet known (0).
QString SweepMemoryMessage(qint64 combinations);
// "内存不足，无法对 N 根桩排序" and "内存不足，无法筛选 N 根桩": a sort or a
// filter of N rows refused for memory.
QString SortMemoryMessage(qint64 rows);
QString FilterMemoryMessage(qint64 rows);

// Throws SweepLimitError when the product of the counts (or a count that is
// not a number) exceeds the limit. Counts are doubles so that a row's count,
// taken from its bounds, never overflows; call it before building any row.
void CheckCombinationLimit(const std::vector<double>& counts);

// How many values SweepRangeValues(a, b, s) gives, worked out without
// building them: may be huge, infinite or not a number.
double SweepRangeCount(double a, double b, double s);
// trunc((b − a)/s + 0.5) for (b − a)/s ≥ 0, on the decimals as typed (0.25/0.1
// is 2.5, not 2.4999…), in floating point where they are no short decimals.
double StepsTo(double a, double b, double s);
// The same for WholeRangeValues.
double WholeRangeCount(int lo, int hi, int step);

// A whole number of a row's cells at their common scale: in 128 bits where
// it is below 10^30 (a + k·s of such cells then stays inside them), every
// digit of it otherwise, so that a row of 31 digits and more is stepped,
// written and compared as typed.
class CellWhole {
 public:
  CellWhole(TypedWhole n = 0) : narrow_(n) {}  // NOLINT: a whole number is one
  // n, kept in 128 bits where it is below 10^30.
  static CellWhole Of(const ExactDecimal& n);
  // Whether every digit is kept beside the 128 bits, which then mean nothing.
  bool wide() const { return wide_ != nullptr; }
  TypedWhole narrow() const { return narrow_; }
  // Held in 128 bits and below 10^30.
  bool small() const { return !wide_ && narrow_ < kSmall && narrow_ > -kSmall; }
  ExactDecimal exact() const { return wide_ ? *wide_ : ExactDecimal::Of(narrow_, 0); }
  int sign() const { return wide_ ? wide_->sign() : (narrow_ > 0) - (narrow_ < 0); }
  friend CellWhole operator+(const CellWhole& a, const CellWhole& b);
  friend CellWhole operator-(const CellWhole& a, const CellWhole& b);
  friend CellWhole operator*(const CellWhole& a, const CellWhole& b);
  friend std::strong_ordering operator<=>(const CellWhole& a, const CellWhole& b);
  friend bool operator==(const CellWhole& a, const CellWhole& b) { return (a <=> b) == 0; }

 private:
  static constexpr TypedWhole kSmall = TypedWhole(1'000'000'000'000'000'000ll) * TypedWhole(1'000'000'000'000ll);
  TypedWhole narrow_ = 0;
  std::shared_ptr<const ExactDecimal> wide_;
};

// A row's three cells as whole numbers of one scale: each cell is its whole
// number times 10^exponent, exactly as typed.
struct TypedCells {
  CellWhole a = 0, b = 0, s = 0;
  int exponent = 0;
  // Whether a + k·s, k below the most values a row may hold, stays in 128 bits.
  bool narrow() const { return a.small() && b.small() && s.small(); }
};

// The exact decimals of a row's values, "." as the point and the fewest
// decimals that write each: texts listed, or a stepped row kept as its cells
// (value k is a + k·s, cut at b) and written only when a text is asked for,
// so that a row of millions of values costs no text before the sweep.
class TypedTexts {
 public:
  TypedTexts() = default;
  // n values a + k·s of `cells`, each cut at b on the side s runs to.
  static TypedTexts Steps(const TypedCells& cells, qint64 n);
  qsizetype size() const { return listed_.size() + qsizetype(steps_); }
  bool isEmpty() const { return size() == 0; }
  QString operator[](qsizetype i) const;
  TypedTexts& operator<<(const QString& text);
  void reserve(qsizetype n);
  operator QStringList() const;
  // The most decimals any text has, without writing them all.
  int mostDecimals() const;
  // Value i, the double `value` nearest its decimal, with that decimal.
  TypedNumber number(qsizetype i, double value) const;
  // Whether the texts are kept as the row's cells.
  bool stepped() const { return steps_ > 0; }

  class const_iterator {
   public:
    using value_type = QString;
    using difference_type = qsizetype;
    const_iterator(const TypedTexts* t, qsizetype i) : t_(t), i_(i) {}
    QString operator*() const { return (*t_)[i_]; }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator!=(const const_iterator& o) const { return i_ != o.i_; }
    bool operator==(const const_iterator& o) const { return i_ == o.i_; }

   private:
    const TypedTexts* t_;
    qsizetype i_;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

 private:
  CellWhole value(qsizetype k) const;
  void listAll();
  QStringList listed_;
  TypedCells cells_{};
  qint64 steps_ = 0;  // the stepped values, none while listed
  // The value number() gave last: a sweep asks for one value pile after pile.
  mutable qsizetype known_ = -1;
  mutable TypedNumber knownNumber_;
};

// A row's values, each the double nearest its decimal. Where the row was
// typed with digits those doubles do not give back (a start or step of 17
// significant digits), `typed` holds each value's exact decimal, "." as the
// point and the fewest decimals that write it; empty otherwise, the values'
// own short decimals being the typed ones.
class SweptValues : public std::vector<double> {
 public:
  SweptValues() = default;
  SweptValues(std::vector<double> values) : std::vector<double>(std::move(values)) {}
  SweptValues(std::initializer_list<double> values) : std::vector<double>(values) {}
  TypedTexts typed;
};

// One real-valued sweep row as read from its cells: counted first, built later.
struct SweepRange {
  double a = 0, b = 0, s = 0;
  // The cells as typed, where the doubles would not write every value back:
  // a cell holds digits its double does not give back in a short decimal (17
  // significant digits, or 40), or the values have more than 15 (1000 by
  // 0.000000000001). The row then steps on them, each value a + k·s exactly,
  // written as that decimal and computed as the double nearest it. Unset:
  // the doubles serve.
  std::optional<TypedCells> typed = {};
  double count() const;
  SweptValues values() const;
  // The minimum alone, as values() gives it: a row the sweep holds at its start.
  SweptValues first() const;
  // Whether the sweep computes a 0 (or -0): values rise from the minimum, and
  // a maximum below it is never reached.
  bool holdsZero() const { return a == 0; }
};

// The row of cells typed `aText`, `bText`, `sText` (as the grids hold them:
// blanks around, "." or the system's point, a depth's letter after), which
// the reader gave as a, b and s: typed where a value needs it.
SweepRange TypedSweepRange(double a, double b, double s, QStringView aText, QStringView bText, QStringView sText);

// A row's values built as a row that steps either way (the friction
// windows') builds them, on its cells as typed: a alone, or a and b; n
// values a + k·s, each cut at b on the side s runs to (SteppedValues where
// the row is not typed); and StepsTo(a, b, s).
SweptValues RangeEnds(const SweepRange& r, bool withEnd);
SweptValues RangeSteps(const SweepRange& r, qint64 n);
double RangeStepsTo(const SweepRange& r);

// The texts a sweep writes into an input, one a value. A long row of short
// decimals keeps its values and writes a text when it is asked for: a sweep
// of millions of piles reads few of them, a refused one none.
class AxisTexts {
 public:
  AxisTexts() = default;
  AxisTexts(QStringList texts) : listed_(std::move(texts)) {}
  AxisTexts(std::initializer_list<QString> texts) : listed_(texts) {}
  AxisTexts& operator=(QStringList texts);
  AxisTexts& operator=(std::initializer_list<QString> texts) { return *this = QStringList(texts); }
  AxisTexts& operator<<(const QString& text);
  // A stepped row's typed decimals, each with `decimals` decimals at least,
  // written when asked for (into an empty list; listed otherwise).
  void appendTyped(const TypedTexts& texts, int decimals);
  void reserve(qsizetype n);
  qsizetype size() const { return listed_.size() + qsizetype(written_.size()) + typed_.size(); }
  bool isEmpty() const { return size() == 0; }
  QString operator[](qsizetype i) const;
  QString value(qsizetype i) const { return i >= 0 && i < size() ? (*this)[i] : QString(); }
  // DisplayWidth of text i, without building it.
  int displayWidth(qsizetype i) const;
  // Values each written as ShortestPointTextTo writes it, which reads back as
  // the value: appended only where it does (false, nothing appended, otherwise).
  bool appendShortest(const std::vector<double>& values);
  // The texts listed, to be changed in place.
  QStringList::iterator begin();
  QStringList::iterator end();
  friend bool operator==(const AxisTexts& a, const AxisTexts& b);

  // Rows up to this long keep their texts listed.
  static constexpr std::size_t kListedRowLength = 4096;

 private:
  void listAll();
  QString typedText(qsizetype i) const;
  QStringList listed_;
  std::vector<double> written_;  // after the listed texts
  TypedTexts typed_;             // a stepped row's decimals, in place of both
  int typedDecimals_ = 0;
};

// One swept input: the values the calculation uses and the texts written
// into the input control (empty for list selections, whose value is the item).
struct SweepAxis {
  std::vector<double> values;
  AxisTexts inputTexts;
  // Each value with its decimal as typed, where the row holds digits its
  // doubles do not give back (17 significant digits); empty otherwise.
  std::vector<TypedNumber> typed = {};
  // The same kept as a stepped row's cells, for an axis of that row alone.
  TypedTexts typedSteps = {};
  // Value i as the calculation decides its bounds on it.
  [[gnu::always_inline]] TypedNumber typedValue(std::size_t i) const {
    if (i < typed.size()) return typed[i];
    if (typedSteps.stepped()) [[unlikely]] return steppedValue(i);
    return TypedNumber(values[i]);
  }
  // A stepped row's value i with its decimal, out of line: the usual rows
  // take the two tests above, inline.
  TypedNumber steppedValue(std::size_t i) const;
  // Whether the values are codes (a kind, a method, a class) rather than
  // magnitudes: a sweep's trial tries a few codes each, a magnitude at its
  // ends. Unset where the row that built the axis did not say.
  std::optional<bool> codes = {};
  // The options row whose cells give these values (-1: none, a setting the
  // sweep holds), recorded as the rows are read: a refused pile is named by it.
  int row = -1;
  // What the row writes after each value ("d" for a depth in multiples of d).
  QString unit = {};
  // Each value as the row writes it where the input gets no text of it (a
  // code the calculation reads as a number); empty: the input's texts.
  QStringList rowTexts = {};
  int size() const { return int(values.size()); }
  // Value i as its row writes it: "0.9d", "1000.4", "椭圆桩"; a multiple
  // with the `written` decimals of its row's cells at least ("1.20d").
  QString rowText(int i, int written = 1) const;
};

// Marks axes first … last as given by the options rows of the same numbers.
void GivenByRows(std::vector<SweepAxis>& axes, int first, int last);

// Minimum a, maximum b (both ≥ 0), step s: a alone when a ≥ b; a and b when
// the step is not positive or larger than the range; otherwise
// trunc((b − a)/s + 0.5) + 1 values a + k·s as SteppedValues makes them,
// cut to b. A row of more values than a sweep may hold throws SweepLimitError.
std::vector<double> SweepRangeValues(double a, double b, double s);

// n values a + k·s (k = 0 … n − 1), each cut at `end` on the side the step
// runs to. Each is the double its decimal text reads as, the one the user
// gets by typing it: with a and s written in d decimals, (A + k·S) / 10^d of
// the whole numbers A and S. Summing the step would drift (0.1 + 0.1 + 0.1
// is not 0.3); a value beyond that exact form takes a + k·s.
std::vector<double> SteppedValues(double a, double s, qint64 n, double end);

// The fewest decimals (at most 15) that write x so that it reads back as x;
// -1 where x has no such short form.
int FewestDecimals(double x);

// How a sweep writes a row's values into their input as text: with the
// notation's `least` decimals, or as many more as any value of the row needs
// to read back as itself (a start or step of more decimals, a value cut to a
// maximum of more), so that every row computes exactly the value it lists
// and lists the value it computed. "." as the separator, which every field
// reads under any locale. A value of no short decimal form (1e-300), or one
// with more than `precision` digits before the point, keeps the notation's
// own fixed form (an exponent form past `precision` digits).
int SweptDecimals(const std::vector<double>& values, int least);
// One value with `decimals` decimals, or more where it needs them.
QString SweptText(double value, int decimals, int precision = 15);
QStringList SweptTexts(const std::vector<double>& values, int least, int precision = 15);
// A row's texts as typed: each value's decimal with the row's decimals, the
// notation's `least` at least (beyond `precision` digits before the point,
// SweptText's).
QStringList SweptTexts(const SweptValues& values, int least, int precision = 15);
// A row's texts in the general form an input is written with, "." as the
// point: each value's decimal as typed where the row has them.
QStringList SweptGeneralTexts(const SweptValues& values);
// SweptText written into `out` (room for kFixedTextRoom code units), for
// lines built by the million; gives its length.
int SweptTextTo(char16_t* out, double value, int decimals, int precision = 15);

// A socket-depth row's texts: multiples as SweptTexts writes them, one
// decimal at least (a notation of `precision` digits), each followed by
// `letter` (none when it is null); millimetres in the general form.
QStringList SweptDepthTexts(const std::vector<double>& values, bool multiples, QChar letter = QLatin1Char('d'),
                            int precision = 15);
QStringList SweptDepthTexts(const SweptValues& values, bool multiples, QChar letter = QLatin1Char('d'),
                            int precision = 15);

// The decimals a number was written with ("1.25d" has 2, "1000" none).
int WrittenDecimals(const QString& text);
// A row's hr/d column: a depth swept in multiples (its text `written` ends
// in its letter, or `multiples`) lists the multiple `value` with the
// decimals it was written with, two at least; a depth in millimetres lists
// the ratio to the size with two.
QString DepthRatioText(const QString& written, double value, double ratio, bool multiples = false);

// x·y/divisor (a whole divisor) as the decimal it is where x and y are short
// decimals: a socket of 1.235 times 1000 mm is 1.235 m, not a neighbour of it.
// ProductOver where they are not.
double DecimalProductOver(double divisor, double x, double y);

// Whole-number rows (grades, codes) once clamped: lo alone when lo ≥ hi; lo and
// hi when the step is not positive or exceeds the range; else range div step
// plus one values, each the previous plus step, cut to hi.
std::vector<int> WholeRangeValues(int lo, int hi, int step);

// Concrete grades "C25" … "C60" read from the three cells of the grade row
// (characters 2 and 3 of min and max, the whole step cell): multiples of 5,
// step at least 5, clamped to 25 … 60. Throws UserFacingError for a cell that
// is not a whole number.
std::vector<int> ConcreteGradeValues(const QString& minCell, const QString& maxCell, const QString& stepCell);

// Option codes clamped to [lo, hi] at both ends.
std::vector<int> CodeValues(const QString& minCell, const QString& maxCell, const QString& stepCell, int lo, int hi);

// A whole number as the grid cells hold it; throws UserFacingError naming the text.
int ReadWholeNumber(const QString& text);

// A cell of a socket-depth row: a number, or, when the row's minimum holds
// "d", the number before the cell's own first "d" (the notations do not mix).
// Throws UserFacingError quoting the cell as typed.
double ReadDepthCell(const QString& text, bool multiple);

// "ZH-" and the running number padded with "0" to the digits of the total.
QString PileNumber(qint64 number, qint64 total);

// Large blocks on huge pages where the system offers them: a million-row
// sweep otherwise spends much of its time faulting in small pages.
void* AllocateLargeBlock(std::size_t bytes);
void FreeLargeBlock(void* p) noexcept;
template <class T>
struct LargeBlockAllocator {
  using value_type = T;
  LargeBlockAllocator() = default;
  template <class U>
  LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(AllocateLargeBlock(n * sizeof(T))); }
  void deallocate(T* p, std::size_t) noexcept { FreeLargeBlock(p); }
  template <class U>
  bool operator==(const LargeBlockAllocator<U>&) const noexcept { return true; }
};

// The rows of one sweep: for each row the value index of every axis and the
// calculation's results, kept as numbers; cells are formatted when shown.
class ResultStore {
 public:
  void reset(int axisCount, int resultCount, qint64 planned);
  void append(const std::uint32_t* indices, const double* results);
  // Room for `rows` rows; throws std::bad_alloc, the rows held unchanged,
  // when the memory cannot be had.
  void reserve(qint64 rows);

  qint64 rows() const { return rows_; }
  qint64 planned() const { return planned_; }
  int axisCount() const { return axisCount_; }
  int resultCount() const { return resultCount_; }
  const std::uint32_t* indices(qint64 row) const { return indices_.data() + row * axisCount_; }
  const double* results(qint64 row) const { return results_.data() + row * resultCount_; }

 private:
  int axisCount_ = 0;
  int resultCount_ = 0;
  qint64 rows_ = 0;
  qint64 planned_ = 0;
  std::vector<std::uint32_t, LargeBlockAllocator<std::uint32_t>> indices_;
  std::vector<double, LargeBlockAllocator<double>> results_;
};

}  // namespace korvane
