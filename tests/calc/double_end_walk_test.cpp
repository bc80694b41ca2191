// Piles near a double's end, walked through every window and section kind
// from d 1e150 to 1.5e154: a pile whose every figure fits in a double
// computes, with the figures its size gives; one that does not is refused,
// naming the size whose earlier value makes it fit.
//
// The judge is the window itself, at copies of the pile scaled down by a
// power of two: halving every length halves or quarters each figure exactly
// (or leaves it, a ratio), so two small copies tell each figure's power of
// the size, and so its value at the large pile, in a range no double holds.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <optional>

#include "calc/chongqing2014/formula_one_window.h"
#include "calc/chongqing2014/formula_two_window.h"
#include "calc/chongqing2024/socketed_pile_window.h"
#include "calc/common/number_text.h"
#include "calc/common/result_model.h"
#include "calc/conformance_checks.h"
#include "calc/conformance_windows.h"
#include "calc/window_test.h"
#include "platform/dialogs.h"
#include "platform/guard.h"

namespace {

using conformance::Window;

enum class Kind { Circle, Ellipse, Rectangle, Square };

const char* KindName(Kind k) {
  switch (k) {
    case Kind::Circle: return "circle";
    case Kind::Ellipse: return "ellipse";
    case Kind::Rectangle: return "rectangle";
    case Kind::Square: return "square";
  }
  return "";
}

QComboBox* KindBox(QWidget* w) {
  if (auto* b = w->findChild<QComboBox*>(QStringLiteral("cbb_jmlx"))) return b;
  return w->findChild<QComboBox*>(QStringLiteral("cbe_jmlx"));
}

// The box's item for a kind, -1 where the state has no such kind.
int KindIndex(QComboBox* box, Kind k) {
  if (!box) return k == Kind::Circle ? 0 : -1;
  const QString word = k == Kind::Circle ? QStringLiteral("圆桩") : k == Kind::Ellipse ? QStringLiteral("椭圆桩") : QStringLiteral("矩形桩");
  return box->findText(word);
}

// The second size beside a first of `d`: ratios every window accepts.
double SecondOf(Kind k, double d) {
  switch (k) {
    case Kind::Circle: return 0;
    case Kind::Ellipse: return d / 2;
    case Kind::Rectangle: return d * 0.75;
    case Kind::Square: return d;
  }
  return 0;
}

QString Text(double v) { return QString::number(v, 'g', 17); }

// A number as the book writes it.
const QRegularExpression& Number() {
  static const QRegularExpression number(QStringLiteral("[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?"));
  return number;
}

template <class W>
std::unique_ptr<korvane::CalculatorWindow> Make() {
  return std::make_unique<W>();
}
struct Named {
  const char* name;
  std::unique_ptr<korvane::CalculatorWindow> (*open)();
};

// The friction windows figure no section area.
bool FiguresArea(const Window& state) { return !QLatin1String(state.name).startsWith(QLatin1String("FMZL")); }

// A window opened in a state and set to a kind, its socket (where it has one
// in the main layer) a multiple of the size, so that it scales with it.
struct Walked {
  platform::ScriptedDialogs dialogs;
  std::unique_ptr<korvane::CalculatorWindow> w;
  Kind kind;

  Walked(const Window& state, Kind k) : w(state.open()), kind(k) {
    if (QComboBox* box = KindBox(w.get())) box->setCurrentIndex(KindIndex(box, k));
    if (auto* hr = field<QComboBox>("cbe_hr"); hr && hr->isEnabled()) {
      const QString t = hr->currentText();
      if (!t.isEmpty() && !t.back().isLetter()) hr->setCurrentText(k == Kind::Rectangle || k == Kind::Square ? "1.0b" : "1.0d");
    }
    w->show();
  }
  template <class T = QWidget>
  T* field(const char* name) const {
    return w->findChild<T*>(QLatin1String(name));
  }
  void setSizes(double d, double c) {
    conformance::SetTextOf(field("cbe_dd"), Text(d));
    if (kind != Kind::Circle) conformance::SetTextOf(field("cbe_tyzd"), Text(c));
  }
  // 计算; true when booked.
  bool compute() {
    const int before = w->calculationCount();
    dialogs.clear();
    field<QPushButton>("cbt_compute")->setEnabled(true);
    platform::guard([this] { w->cbt_computeClick(); })();
    return w->calculationCount() == before + 1;
  }
  QLabel* messageLine() const { return field<QLabel>("lb_shuoming"); }
  // Every number of the book from the given lines on (a text block and a
  // table row), the time lines left out.
  QList<double> numbersSince(qsizetype textLines, qsizetype tableLines) const {
    QStringList lines = w->book().textPage().mid(textLines);
    lines += w->book().tablePage().mid(tableLines);
    QList<double> out;
    for (const QString& line : lines) {
      if (line.contains(QStringLiteral("计算时间"))) continue;
      for (auto it = Number().globalMatch(line); it.hasNext();) out << it.next().captured().toDouble();
    }
    return out;
  }
  // 计算, and the numbers it booked; nothing where it was refused.
  std::optional<QList<double>> computeFigures() {
    const qsizetype text = w->book().textPage().size(), table = w->book().tablePage().size();
    if (!compute()) return std::nullopt;
    return numbersSince(text, table);
  }
};

struct Verdict {
  enum Outcome { Fits, Overflows, Unclear, Refused } outcome = Unclear;
  QList<long double> figures;  // each booked number, as the pile would give it
  long double largest = 0;
  QString refusal;
};

// Tells what a pile gives, from its copies scaled down into a double's middle.
class Judge {
 public:
  // A first pile writes the table page's header, which later ones leave out.
  Judge(const Window& state, Kind k) : area_(FiguresArea(state)), copy_(state, k) {
    copy_.setSizes(1000, SecondOf(k, 1000));
    copy_.compute();
  }

  Verdict of(double d, double c) {
    Verdict v;
    // d·2^-k near 1e100: every figure of the copies far inside a double.
    const int k = std::max(0, std::ilogb(d) - std::ilogb(1e100));
    copy_.setSizes(std::ldexp(d, -k), std::ldexp(c, -k));
    const auto small = copy_.computeFigures();
    if (!small) return {Verdict::Refused, {}, 0, copy_.messageLine()->text()};
    copy_.setSizes(std::ldexp(d, 1 - k), std::ldexp(c, 1 - k));
    const auto twice = copy_.computeFigures();
    if (!twice) return {Verdict::Refused, {}, 0, copy_.messageLine()->text()};
    if (small->size() != twice->size()) return v;
    for (qsizetype i = 0; i < small->size(); ++i) {
      const long double a = (*small)[i], b = (*twice)[i];
      const long double power = a == 0 || b == 0 ? 0 : std::round(std::log2(std::abs(b / a)));
      v.figures << a * std::pow(2.0L, power * k);
      v.largest = std::max(v.largest, std::abs(v.figures.back()));
    }
    // The section area in mm², a figure of the pile though the books show it in m².
    if (area_) {
      const long double D = d, C = c, quarterPi = std::numbers::pi_v<long double> / 4;
      const Kind kind = copy_.kind;
      v.largest = std::max(v.largest, kind == Kind::Circle ? quarterPi * D * D : kind == Kind::Ellipse ? quarterPi * D * D + D * C : D * C);
    }
    const long double max = DBL_MAX;
    v.outcome = v.largest < max * (1 - 1e-6L) ? Verdict::Fits : v.largest > max * (1 + 1e-6L) ? Verdict::Overflows : Verdict::Unclear;
    return v;
  }

 private:
  bool area_;
  Walked copy_;
};

// The friction windows' figures by hand. The perimeter μ (m) of sizes in mm.
long double Perimeter(Kind k, long double d, long double c) {
  switch (k) {
    case Kind::Circle: return std::numbers::pi_v<long double> * d / 1000;
    case Kind::Ellipse: return (std::numbers::pi_v<long double> * d + 2 * c) / 1000;
    case Kind::Rectangle:
    case Kind::Square: return 2 * (d + c) / 1000;
  }
  return 0;
}

// Σqsin·li (kN per metre of perimeter) of a single pile's default layers,
// Qgn = μ·Σqsin·li (5.4.4), none for a pile in a group (ηn follows the size).
// Without water: 1-2 over 4.5 m at a mean of 14.075; layer 2 over 4 m, qsin
// 24.145 rising to its qsik of 35 over y = 10.855/(0.22·18.5); layer 3 over
// 5 m, qsin 45.9375 rising to 55 over y = 9.0625/(0.25·17.8). With the water
// at -5.000 none reaches its qsik: 6.20…18.45 over 3.5 m, 18.45…20.65 over
// 1 m, 22.715…33.275 over 4 m, 37.8125…52.1875 over 5 m. A stratum of ratio
// 1.0 puts the neutral point at the last bottom, as given.
std::optional<long double> FrictionPerMetre(const Window& state) {
  const QString name = QLatin1String(state.name);
  if (!name.startsWith(QLatin1String("FMZL1")) && !name.startsWith(QLatin1String("FMZL2"))) return std::nullopt;
  if (name.contains(QLatin1String("water"))) {
    return 3.5L * (6.2L + 18.45L) / 2 + 1 * (18.45L + 20.65L) / 2 + 4 * (22.715L + 33.275L) / 2 +
           5 * (37.8125L + 52.1875L) / 2;
  }
  const long double y2 = 10.855L / (0.22L * 18.5L), y3 = 9.0625L / (0.25L * 17.8L);
  const long double q2 = ((24.145L + 35) / 2 * y2 + 35 * (4 - y2)) / 4;
  const long double q3 = ((45.9375L + 55) / 2 * y3 + 55 * (5 - y3)) / 5;
  return 4.5L * 14.075L + 4 * q2 + 5 * q3;
}

// The last number of the first line from `from` on that holds `label`.
std::optional<long double> BookedAfter(const QStringList& lines, qsizetype from, const QString& label) {
  for (qsizetype i = from; i < lines.size(); ++i) {
    if (!lines[i].contains(label)) continue;
    std::optional<long double> last;
    for (auto it = Number().globalMatch(lines[i].mid(lines[i].indexOf(label) + label.size())); it.hasNext();) {
      last = it.next().captured().toDouble();
    }
    return last;
  }
  return std::nullopt;
}

// The sizes walked: the first at 1e150 computes everywhere.
const double kWalk[] = {1e150, 1e152, 2e152, 5e152, 1e153, 2e153, 4e153, 6e153, 7.6e153, 9e153, 1.1e154, 1.3e154, 1.5e154};

// The kinds a state walks: a state opened for a kind walks that kind.
QList<Kind> KindsOf(const Window& state) {
  const QString name = QLatin1String(state.name);
  if (name.endsWith(QLatin1String(" ellipse"))) return {Kind::Ellipse};
  if (name.endsWith(QLatin1String(" rectangle"))) return {Kind::Rectangle, Kind::Square};
  return {Kind::Circle, Kind::Ellipse, Kind::Rectangle, Kind::Square};
}

class DoubleEndWalk : public ::testing::TestWithParam<Window> {};

TEST_P(DoubleEndWalk, APileThatFitsComputesAndOneThatDoesNotNamesItsSize) {
  const Window& state = GetParam();
  int walked = 0, figured = 0;
  for (Kind kind : KindsOf(state)) {
    Walked walk(state, kind);
    QComboBox* box = KindBox(walk.w.get());
    if (KindIndex(box, kind) < 0 || (box && box->currentIndex() != KindIndex(box, kind))) continue;
    auto* dd = walk.field("cbe_dd");
    if (!dd || !dd->isEnabled()) continue;
    ++walked;
    const bool rect = kind == Kind::Rectangle || kind == Kind::Square;
    const QStringList dMessages = {rect ? QStringLiteral("矩形长边尺寸数据有错") : QStringLiteral("桩身直径数据有错")};
    const QStringList cMessages = {rect ? QStringLiteral("矩形短边尺寸数据有错") : QStringLiteral("椭圆直段长度数据有错")};
    Judge judge(state, kind);
    double lastD = 0, lastC = 0;
    int computed = 0;
    for (double d : kWalk) {
      const double c = SecondOf(kind, d);
      const std::string what = std::string(state.name) + ", " + KindName(kind) + ", d " + Text(d).toStdString();
      const Verdict v = judge.of(d, c);
      ASSERT_NE(v.outcome, Verdict::Refused) << what << ": the scaled copy is refused: " << v.refusal.toStdString();
      if (v.outcome == Verdict::Unclear) continue;
      walk.setSizes(d, c);
      const QSet<QString> redBefore = conformance::RedInputs(walk.w.get());
      const qsizetype text = walk.w->book().textPage().size(), table = walk.w->book().tablePage().size();
      const bool booked = walk.compute();
      EXPECT_EQ(conformance::NonFiniteText(walk.w.get()).toStdString(), "") << what;
      if (v.outcome == Verdict::Fits) {
        ASSERT_TRUE(booked) << what << ": every figure fits (the largest " << double(v.largest / 1e300) << "e300), refused: "
                            << walk.messageLine()->text().toStdString();
        // The booked figures are the scaled copy's, to the book's digits.
        const QList<double> shown = walk.numbersSince(text, table);
        if (shown.size() == v.figures.size()) {
          for (qsizetype i = 0; i < shown.size(); ++i) {
            const long double want = v.figures[i];
            if (std::abs(want) < 1e200L) continue;  // counters and ratios: the pile's own
            EXPECT_NEAR(double(shown[i] / want), 1, 2e-5) << what << ": figure " << i << " " << shown[i] << ", scaled "
                                                           << double(want / 1e300) << "e300";
          }
        }
        if (!FiguresArea(state)) {
          // Figures of a size whose products stay far below a double's end.
          const long double mu = Perimeter(kind, d, c);
          const auto booked = BookedAfter(walk.w->book().textPage(), text, QStringLiteral("桩身截面周长μ"));
          ASSERT_TRUE(booked.has_value()) << what;
          EXPECT_NEAR(double(*booked / mu), 1, 1e-5) << what << ": μ " << double(*booked) << ", by hand " << double(mu);
          if (const auto perMetre = FrictionPerMetre(state)) {
            const long double qgn = korvane::ReadLenient(walk.field<QLineEdit>("edt_Qgn")->text());
            EXPECT_NEAR(double(qgn / (mu * *perMetre)), 1, 1e-6)
                << what << ": Qgn " << double(qgn) << ", by hand " << double(mu * *perMetre);
          }
          ++figured;
        }
        lastD = d;
        lastC = c;
        ++computed;
        continue;
      }
      ASSERT_FALSE(booked) << what << ": a figure beyond a double (" << double(v.largest / 1e300) << "e300) was booked";
      EXPECT_TRUE(conformance::IsRed(walk.messageLine())) << what;
      const QString said = walk.messageLine()->text();
      QSet<QString> red = conformance::RedInputs(walk.w.get()) - redBefore;
      // Only the sizes changed since the last good pile: the one whose
      // earlier value alone makes the pile fit is named, else neither.
      std::optional<bool> dMends, cMends;
      const Verdict byD = judge.of(lastD, c);
      if (byD.outcome != Verdict::Refused && byD.outcome != Verdict::Unclear) dMends = byD.outcome == Verdict::Fits;
      if (kind != Kind::Circle) {
        const Verdict byC = judge.of(d, lastC);
        if (byC.outcome != Verdict::Refused && byC.outcome != Verdict::Unclear) cMends = byC.outcome == Verdict::Fits;
      } else {
        cMends = false;
      }
      const bool namesD = conformance::IsOwnMessage(said, dMessages) && red.contains(QStringLiteral("cbe_dd"));
      const bool namesC = conformance::IsOwnMessage(said, cMessages) && red.contains(QStringLiteral("cbe_tyzd"));
      const bool general = said == conformance::kGeneralMessage;
      red.remove(QStringLiteral("cbe_dd"));
      red.remove(QStringLiteral("cbe_tyzd"));
      EXPECT_TRUE(red.isEmpty()) << what << ": \"" << said.toStdString() << "\", valid inputs red: " << QStringList(red.values()).join(' ').toStdString();
      if (dMends && cMends) {
        if (*dMends != *cMends) {
          EXPECT_TRUE(*dMends ? namesD : namesC) << what << ": \"" << said.toStdString() << "\", " << (*dMends ? "d" : "c")
                                                 << " alone mends it";
        } else {
          EXPECT_TRUE(general) << what << ": \"" << said.toStdString() << "\", "
                               << (*dMends ? "either size mends it" : "neither size alone mends it");
        }
      } else {
        EXPECT_TRUE(namesD || namesC || general) << what << ": \"" << said.toStdString() << "\"";
      }
    }
    EXPECT_GE(computed, 2) << state.name << ", " << KindName(kind);
  }
  EXPECT_GT(walked, 0) << state.name;
  if (!FiguresArea(state)) {
    EXPECT_GT(figured, 0) << state.name << ": no figure compared";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, DoubleEndWalk, ::testing::ValuesIn(conformance::Windows()), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
});

// After a good square near a double's end the kind becomes an ellipse, whose
// area π/4·1e308 + 1e154·3e153 = 1.085e308 mm² fits: it computes, as the
// same pile does in a window that never held the square (the probe's trials
// once met π·d·d beyond a double and named the depth the switch wrote).
TEST(DoubleEndKindSwitch, AnEllipseThatFitsAfterALargeSquareComputes) {
  const Named windows[] = {
      {"CQZJ1", Make<TKRV_FRM_CQZJ1>}, {"CQZJ2", Make<TKRV_FRM_CQZJ2>}, {"CQZB1", Make<TKRV_FRM_CQZB1>}, {"CQZB2", Make<TKRV_FRM_CQZB2>}};
  for (const Named& window : windows) {
    SCOPED_TRACE(window.name);
    platform::ScriptedDialogs dialogs;
    auto ellipseRa = [&](bool afterSquare) {
      auto w = window.open();
      w->show();
      auto set = [&](const char* name, const char* t) { conformance::SetTextOf(w->findChild<QWidget*>(QLatin1String(name)), t); };
      auto compute = [&] {
        w->findChild<QPushButton*>(QStringLiteral("cbt_compute"))->setEnabled(true);
        platform::guard([&] { w->cbt_computeClick(); })();
      };
      auto* kind = w->findChild<QComboBox*>(QStringLiteral("cbb_jmlx"));
      if (afterSquare) {
        kind->setCurrentIndex(2);
        set("cbe_dd", "1.3e154");
        set("cbe_tyzd", "1.3e154");
        set("cbe_hr", "1.0b");
        compute();
        EXPECT_EQ(w->calculationCount(), 1) << w->findChild<QLabel*>(QStringLiteral("lb_shuoming"))->text().toStdString();
      }
      kind->setCurrentIndex(1);
      set("cbe_dd", "1e154");
      set("cbe_tyzd", "3e153");
      set("cbe_hr", "1.0d");
      const int before = w->calculationCount();
      compute();
      EXPECT_EQ(w->calculationCount(), before + 1) << (afterSquare ? "after the square: " : "")
                                                   << w->findChild<QLabel*>(QStringLiteral("lb_shuoming"))->text().toStdString();
      EXPECT_EQ(QStringList(conformance::RedInputs(w.get()).values()).join(' ').toStdString(), "");
      EXPECT_EQ(conformance::NonFiniteText(w.get()).toStdString(), "");
      return w->findChild<QLineEdit*>(QStringLiteral("edt_ra"))->text();
    };
    const QString alone = ellipseRa(false);
    EXPECT_TRUE(alone.contains(QStringLiteral("E30"))) << alone.toStdString();
    EXPECT_EQ(ellipseRa(true), alone);
  }
}


// A sweep of piles whose tip lies above 1.8e306 kN: every share it shows is a
// ratio of two doubles, painted as one (100 times the tip alone is none).
TEST(DoubleEndSweep, SharesOfATipNearADoublesEndArePaintedWhole) {
  const Named windows[] = {
      {"GQJC1", Make<TKRV_FRM_GQJC1>}, {"GDJC1", Make<TKRV_FRM_GDJC1>}, {"GZZJ2", Make<TKRV_FRM_GZZJ2>}, {"GBKC1", Make<TKRV_FRM_GBKC1>}};
  for (const Named& window : windows) {
    SCOPED_TRACE(window.name);
    OptionsLayer o(window.open());
    // A circle of 1.4e154 (Ap = 1.54e302 m²) on rock of 100 MPa: a tip of some 5e306 kN.
    for (const auto& [row, cells] : {std::pair{0, "1 1 1"}, {1, "1.4e154 1.4e154 0"}, {6, "1.0d 1.0d 1.0d"}, {7, "100 100 0"}}) {
      o.setRow(row, QString::fromLatin1(cells));
    }
    o.sweep();
    ASSERT_GT(o.rows(), 0) << o.status->text().toStdString();
    EXPECT_EQ(conformance::NonFiniteText(o.w.get()).toStdString(), "");
  }
}


// Every window's sweep of piles near a double's end at its own other rows,
// circles of 1.4e154 and, where it sweeps kinds, every kind of about 1.1e154:
// each pile fits, so each is listed, and what the sweep lists and leaves on
// its main layer paints nothing not finite.
TEST(DoubleEndSweep, EverySweepOfPilesNearADoublesEndListsThemWhole) {
  int swept = 0;
  for (const Window& state : conformance::Windows()) {
    const int dRow = state.sweep.rangeRow;
    if (dRow < 0 || dRow > 1 || !FiguresArea(state)) continue;
    SCOPED_TRACE(state.name);
    OptionsLayer o(state.open());
    auto sweep = [&](const char* what) {
      o.sweep();
      // Every figure of these piles fits: each is listed.
      EXPECT_GT(o.rows(), 0) << what << ": " << o.status->text().toStdString();
      ++swept;
      EXPECT_EQ(conformance::NonFiniteText(o.w.get()).toStdString(), "") << what << ": " << o.status->text().toStdString();
    };
    if (dRow == 1) o.setRow(0, QStringLiteral("1 1 1"));
    o.setRow(dRow, QStringLiteral("1.4e154 1.4e154 0"));
    sweep("circles");
    if (dRow == 1) {
      // Ellipse 1.1e154 by 5e153, rectangle 1.1e154 by 8e153, square 1.1e154.
      for (const auto& [row, cells] : {std::pair{0, "1 4 1"}, {1, "1.1e154 1.1e154 0"}, {2, "5e153 5e153 0"},
                                       {3, "1.1e154 1.1e154 0"}, {4, "8e153 8e153 0"}, {5, "1.1e154 1.1e154 0"}}) {
        o.setRow(row, QString::fromLatin1(cells));
      }
      sweep("every kind");
    }
  }
  EXPECT_GT(swept, 25);
}

}  // namespace
