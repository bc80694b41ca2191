// The elevation texts of the friction charts: one rule places them (order of
// the numbers as typed, never over the pile, never over one another, the ends
// always, any level with room), first on its own, then through the windows.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "calc/common/typed_number.h"
#include "calc/user_hand.h"
#include "chart_recorder.h"
#include "friction/chart_levels.h"
#include "friction/chart_painters.h"
#include "friction/chart_screen.h"
#include "friction/group_window.h"
#include "friction/single_pile_window.h"

using namespace korvane;
using namespace korvane::friction;
using korvane::test::Hand;
using korvane::test::Open;

namespace {

// A text 40 px wide and 10 high, right-aligned 4 px left of the pile at 60,
// about `centre`; "(Eg)" texts are wider.
struct Wanted {
  const char* text;
  double line, centre;  // the level's line, and the middle of the text where its chart puts it
  bool always = false;
  int rank = 6;
  double width = 40;
};

constexpr double kPile = 60;

std::vector<LevelPlace> Place(const std::vector<Wanted>& w, QRectF area = QRectF(0, 0, 370, 630)) {
  std::vector<QString> texts;
  for (const Wanted& x : w) texts.push_back(QString::fromUtf8(x.text));
  std::vector<LevelLabel> labels;
  for (size_t i = 0; i < w.size(); ++i) {
    const QRectF ink(kPile - 4 - w[i].width, w[i].centre - 5, w[i].width, 10);
    labels.push_back({texts[i], w[i].line, ink, w[i].always, w[i].rank});
  }
  LevelRoom room;
  room.pileLeft = kPile;
  room.pileRight = kPile + 10;
  room.area = area;
  return PlaceLevelLabels(labels, room);
}

// The checks every placement meets: the kept texts in the order of their
// numbers as typed, none over another (half a pixel apart) or over the pile
// (from 60 to 70), each within the area, the ends kept.
void CheckRule(const std::vector<Wanted>& w, const std::vector<LevelPlace>& at, QRectF area = QRectF(0, 0, 370, 630)) {
  ASSERT_EQ(at.size(), w.size());
  for (size_t i = 0; i < w.size(); ++i) {
    if (w[i].always) {
      EXPECT_TRUE(at[i].kept) << w[i].text << " left out";
    }
    if (!at[i].kept) continue;
    const QRectF& r = at[i].ink;
    EXPECT_TRUE(r.right() <= kPile || r.left() >= kPile + 10) << w[i].text << " over the pile: " << r.left();
    EXPECT_TRUE(area.contains(r)) << w[i].text;
    EXPECT_NEAR(r.height(), 10, 1e-9);
    for (size_t j = 0; j < w.size(); ++j) {
      if (i == j || !at[j].kept) continue;
      const QRectF& o = at[j].ink;
      EXPECT_FALSE(r.adjusted(0, 0, 0, 0.5).intersects(o) && r.left() < o.right() && o.left() < r.right())
          << w[i].text << " meets " << w[j].text;
      const QString a = QString::fromUtf8(w[i].text).remove(QRegularExpression(QStringLiteral("\\(E.\\)")));
      const QString b = QString::fromUtf8(w[j].text).remove(QRegularExpression(QStringLiteral("\\(E.\\)")));
      if (TypedOrder(TypedNumber::Read(a), TypedNumber::Read(b)) > 0) {
        EXPECT_LT(r.bottom(), o.top()) << w[i].text << " stands below " << w[j].text;
      }
    }
  }
}

}  // namespace

// Two texts whose doubles are one still have an order: "-0.300" lies above
// "-0.30000000000000001", "-7.650" above "-7.65000000000000001".
TEST(ChartLevelRule, OrderOfTheNumbersAsTyped) {
  EXPECT_GT(LevelTextOrder(u"(Eg)-0.300", u"(Ep)-0.30000000000000001"), 0);
  EXPECT_LT(LevelTextOrder(u"-7.65000000000000001", u"-7.650"), 0);
  EXPECT_EQ(LevelTextOrder(u"(Ep)(Ew)-1.500", u"-1.500"), 0);
  EXPECT_GT(LevelTextOrder(u"-2.0005", u"-2.001"), 0);
}

// A table of level sets, each placed by the rule; the lines are those of a
// chart of 26 px a metre with the ground -0.300 at y 100.
TEST(ChartLevelRule, PlacesEachSet) {
  auto y = [](double e) { return 100 + (-0.3 - e) * 26; };
  struct Case {
    const char* what;
    std::vector<Wanted> levels;
    std::vector<int> left;     // the indexes left out; every other is kept
    std::vector<int> staying;  // kept where their chart puts them
  };
  const std::vector<Case> cases = {
      // The ground's text stands 10 px above its line (its box from 18 to 2
      // above it, 80 wide): the pile top typed a hair below it stands under it.
      {"equal doubles, the pile top below the ground",
       {{"(Ep)-0.30000000000000001", y(-0.3), y(-0.3), true, 2, 80},
        {"(Eg)-0.300", y(-0.3), y(-0.3) - 10, true, 3, 80},
        {"-15.000", y(-15), y(-15), true, 1}},
       {},
       {2}},
      {"equal doubles in a column, the longer typed first",
       {{"-7.65000000000000001", y(-7.65), y(-7.65), false, 6, 40},
        {"-7.650", y(-7.65), y(-7.65)},
        {"-0.300", y(-0.3), y(-0.3), true, 3},
        {"-15.000", y(-15), y(-15), true, 1}},
       {},
       {2, 3}},
      // Wider than the room left of the pile (60 - 4 px): it stands past the
      // pile, never over it.
      {"a text with no room left of the pile",
       {{"-7.65000000000000001", y(-7.65), y(-7.65), false, 6, 120},
        {"-7.650", y(-7.65), y(-7.65)},
        {"-0.300", y(-0.3), y(-0.3), true, 3}},
       {},
       {2}},
      // The cluster at y ≈ 144.2 (its eight lines within 0.06 px), the
      // ground 44.2 px above it and -6.000 104 px below it. Its texts may
      // stand 21.6 px up (less than halfway to the ground, 22.1 - 0.5) and
      // 42 px down (three lines): tops from 139.2 - 21.6 = 117.6 to 181.2,
      // 63.6 px, for texts of 10 px half a pixel apart: 1 + 63.6 / 10.5 = 7
      // texts. The water table keeps its place first (its rank 4), then the
      // bottoms from the top; the lowest, -2.0021111, has no room left.
      {"a crowded cluster and a far level below it",
       {{"-0.300", y(-0.3), y(-0.3), true, 3},
        {"-2.000", y(-2.0), y(-2.0)},
        {"-2.001", y(-2.001), y(-2.001)},
        {"-2.002", y(-2.002), y(-2.002)},
        {"-2.0021", y(-2.0021), y(-2.0021)},
        {"-2.00211", y(-2.00211), y(-2.00211)},
        {"-2.002111", y(-2.002111), y(-2.002111)},
        {"-2.0021111", y(-2.0021111), y(-2.0021111)},
        {"-2.0005", y(-2.0005), y(-2.0005), false, 4},
        {"-6.000", y(-6), y(-6)},
        {"-10.000", y(-10), y(-10)},
        {"-15.000", y(-15), y(-15), true, 1}},
       {7},
       {0, 9, 10, 11}},
      // Four levels within a pixel of the ground, the ground ranked last:
      // the ground is kept whatever stands there, and with room for all
      // (the chart's top 60 px above) each is written.
      {"the ground among levels at its line",
       {{"-0.3001", y(-0.3001), y(-0.3001)},
        {"-0.3002", y(-0.3002), y(-0.3002)},
        {"-0.300", y(-0.3), y(-0.3), true, 9},
        {"-0.29995", y(-0.29995), y(-0.29995)},
        {"-0.3003", y(-0.3003), y(-0.3003)},
        {"-6.000", y(-6), y(-6)}},
       {},
       {5}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const std::vector<LevelPlace> at = Place(k.levels);
    CheckRule(k.levels, at);
    for (size_t i = 0; i < k.levels.size(); ++i) {
      const bool left = std::find(k.left.cbegin(), k.left.cend(), int(i)) != k.left.cend();
      EXPECT_EQ(at[i].kept, !left) << k.levels[i].text;
      if (std::find(k.staying.cbegin(), k.staying.cend(), int(i)) != k.staying.cend()) {
        EXPECT_NEAR(at[i].ink.center().y(), k.levels[i].centre, 1e-9) << k.levels[i].text << " moved";
      }
    }
  }
}

// A level stands near its own line: no further than three lines (42 px) off
// its place nor halfway to a level apart from it, and the pile top and the
// ground stand even where the room is too small for them.
TEST(ChartLevelRule, AStackedLevelReadsAsItsOwn) {
  const std::vector<Wanted> pair = {{"-6.000", 300, 300}, {"-6.001", 300.026, 300.026}, {"-6.200", 305.2, 305.2}};
  const std::vector<LevelPlace> at = Place(pair);
  CheckRule(pair, at);
  for (size_t i = 0; i < pair.size(); ++i) {
    if (!at[i].kept) continue;
    EXPECT_LE(std::abs(at[i].ink.center().y() - pair[i].centre), 42.0) << pair[i].text;
    // -6.200's line lies 5.2 px below the other two: each stays less than 2.6 px towards the other.
    if (i == 2) {
      EXPECT_GT(at[i].ink.center().y(), 305.2 - 2.6);
    } else {
      EXPECT_LT(at[i].ink.center().y(), 300 + 2.6);
    }
  }
  // A chart 12 px high holds one text: the ends stand anyway, the rest go.
  const std::vector<Wanted> ends = {{"(Ep)-1.500", 50, 50, true, 2, 80}, {"(Eg)-0.300", 50, 44, true, 3, 80},
                                    {"-1.600", 50, 50}};
  const QRectF flat(0, 44, 370, 12);
  const std::vector<LevelPlace> both = Place(ends, flat);
  EXPECT_TRUE(both[0].kept && both[1].kept);
  EXPECT_FALSE(both[2].kept);
}

// A text with no room left of the pile stands past it, clear of a value on
// its line: a space past the pile (60 to 70) it would start at 73; the value
// runs from 73 to 93, so it starts a space after that, at 96. Where that
// would take it past the next chart's pile (at 200) it stands beside its own.
TEST(ChartLevelRule, PastThePileClearOfTheValues) {
  const QString text = QStringLiteral("-7.65000000000000001");
  LevelRoom room;
  room.pileLeft = kPile;
  room.pileRight = kPile + 10;
  room.area = QRectF(0, 0, 370, 630);
  room.values = {QRectF(73, 296, 20, 10)};
  const std::vector<LevelLabel> labels = {{text, 300, QRectF(kPile - 4 - 120, 295, 120, 10), false, 6}};
  std::vector<LevelPlace> at = PlaceLevelLabels(labels, room);
  ASSERT_TRUE(at[0].kept);
  EXPECT_DOUBLE_EQ(at[0].ink.left(), 96);
  EXPECT_DOUBLE_EQ(at[0].ink.top(), 295);
  room.rightmost = 200;
  at = PlaceLevelLabels(labels, room);
  ASSERT_TRUE(at[0].kept);
  EXPECT_DOUBLE_EQ(at[0].ink.left(), 73);
}

namespace {

const QString kSoil = QStringLiteral("Grid0_Fumozhulichanshu");
const QRegularExpression kElevation(QStringLiteral("^(\\(E[gpcw]\\))*(-?\\d+\\.\\d{3,})$"));

// The six charts by their titles.
enum class Chart { Parameters, Stress, Friction, Mean, Load, Axial };
const QStringList kTitles = {"负摩阻力计算参数", "土竖向有效应力", "桩周负摩阻力", "负摩阻力平均值", "下拉荷载统计图",
                             "负摩阻力作用下的轴力图"};

// The charts of each layout, in the order of their boxes.
const std::vector<Chart> kLayoutCharts[] = {
    {Chart::Parameters}, {Chart::Stress}, {Chart::Friction}, {Chart::Mean}, {Chart::Axial}, {Chart::Load},
    {Chart::Stress, Chart::Friction}, {Chart::Stress, Chart::Friction}, {Chart::Friction, Chart::Axial},
    {Chart::Friction, Chart::Axial}, {Chart::Parameters, Chart::Stress}, {Chart::Parameters, Chart::Stress},
    {Chart::Parameters, Chart::Friction}, {Chart::Parameters, Chart::Friction},
    {Chart::Parameters, Chart::Stress, Chart::Friction}, {Chart::Parameters, Chart::Friction, Chart::Axial}};

// The boxes of a layout's charts (their left, top, width and height) in an
// image W × H: one chart, two stacked (6, 8, 10, 12) or side by side (7, 9,
// 11, 13), or one above two (14, 15).
QList<QRectF> Boxes(int layout, double W, double H) {
  if (layout < 6) return {QRectF(0, 0, W, H)};
  if (layout < 14 && layout % 2 == 0) return {QRectF(0, 0, W, H / 2), QRectF(0, H / 2, W, H / 2)};
  if (layout < 14) return {QRectF(0, 0, W / 2, H), QRectF(W / 2, 0, W / 2, H)};
  return {QRectF(0, 0, W, H / 2), QRectF(0, H / 2, W / 2, H / 2), QRectF(W / 2, H / 2, W / 2, H / 2)};
}

struct Site {
  const char* what;
  QList<std::pair<int, QString>> bottoms;  // soil rows and their bottoms typed (10 rows where more than 3)
  QString ep, ew;
  // Per chart, texts written, top to bottom.
  QList<std::pair<Chart, QStringList>> written;
  bool ordered = true;  // every elevation text checked against every other
};

void TypeSite(Hand& h, int window, const Site& s) {
  if (window == 0) h.w = std::make_unique<TKRV_FRM_FMZL1>();
  if (window == 1) h.w = std::make_unique<TKRV_FRM_FMZL2>();
  if (window == 2) h.w = std::make_unique<TKRV_FRM_FMZL3>();
  h.w->show();
  if (!s.ew.isEmpty()) {
    QTest::mouseClick(h.find<QCheckBox>(QStringLiteral("ckb_Dixiashuiwei")), Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_Dixiashuiwei"), s.ew));
  }
  if (s.bottoms.size() > 3) {
    ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_TuchengshuFu"), int(s.bottoms.size()) - 1));
    for (int r = 3; r < s.bottoms.size(); ++r) {
      const char* cells[] = {"silt", "18.00", "0.20", "25.00", "11.00"};
      for (int c = 0; c < 5; ++c) {
        ASSERT_NO_FATAL_FAILURE(h.typeCell(kSoil, r, c == 0 ? 1 : c + 2, QString::fromUtf8(cells[c])));
      }
    }
  }
  // From the last row up, so that each bottom typed lies below the one above it.
  for (auto b = s.bottoms.crbegin(); b != s.bottoms.crend(); ++b) {
    ASSERT_NO_FATAL_FAILURE(h.typeCell(kSoil, b->first, 2, b->second));
  }
  if (!s.ep.isEmpty()) {
    ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("edt_Zhuangdingbiaogao"), s.ep));
  }
}

}  // namespace

namespace {

QList<Site> TypedSites() {
  const QStringList cluster = {"-2.000", "-2.001", "-2.002", "-2.0021", "-2.00211", "-2.002111", "-2.0021111",
                               "-6.000", "-10.000", "-15.000"};
  QList<std::pair<int, QString>> clusterBottoms;
  for (int i = 0; i < cluster.size(); ++i) clusterBottoms << std::pair(i, cluster[i]);
  using C = Chart;
  return {
      {"Ep a hair below the ground", {}, "-0.30000000000000001", {},
       {{C::Parameters, {"(Eg)-0.300", "(Ep)-0.30000000000000001", "-15.000"}},
        {C::Stress, {"-0.300", "-0.30000000000000001", "-15.000"}},
        {C::Friction, {"-0.300", "-0.30000000000000001", "-15.000"}},
        {C::Mean, {"-0.300", "-0.30000000000000001", "-15.000"}},
        {C::Load, {"-0.300", "-0.30000000000000001", "-15.000"}},
        {C::Axial, {"-0.300", "-0.30000000000000001", "-15.000"}}}},
      // The group window's legend (its γ' lines) leaves "(Ew)-7.65000000000000001"
      // no room under "-7.650": where written it stands under it, as every
      // chart's order is checked.
      {"the water table a hair below a bottom", {{0, "-7.650"}}, {}, "-7.65000000000000001",
       {{C::Parameters, {"(Eg)-0.300", "-7.650", "-15.000"}},
        {C::Stress, {"-0.300", "-1.500", "-7.650", "-15.000"}}}},
      // The far level -6.000 lies 4 m below the cluster: written in every chart.
      // The cluster's top is written: the water table -2.0005, which ranks before
      // the bottoms, where the cluster has room for one level only (the charts of
      // half the picture's height, -1.500 some 4 px above it).
      {"a crowded column", clusterBottoms, {}, "-2.0005",
       {{C::Parameters, {"(Eg)-0.300", "-2.000", "-6.000", "-10.000", "-15.000"}},
        {C::Stress, {"-0.300", "-2.0005", "-6.000", "-10.000", "-15.000"}},
        // The neutral point -9.750 stands 0.25 m (about 7 px) above -10.000, nearer
        // than a text's height and apart from its line: it stands, -10.000 has no room.
        {C::Friction, {"-1.500", "-2.0005", "-6.000", "-9.750", "-15.000"}},
        {C::Mean, {"-1.500", "-6.000", "-10.000", "-15.000"}},
        {C::Load, {"-1.500", "-6.000", "-10.000", "-15.000"}},
        {C::Axial, {"-1.500", "-2.0005", "-6.000", "-10.000", "-15.000"}}},
       false},
  };
}

// Levels typed into FMZL1 and FMZL3 with keys, 计算 clicked, the charts
// opened and every layout picked from the list: in each chart the elevation
// texts stand in the order of their numbers as typed; unless `orderOnly`,
// no elevation text meets another text of its chart, none meets the pile,
// and the texts of each case's table are written, top to bottom as listed.
void CheckSites(const QList<Site>& sites, bool orderOnly) {
  const char* names[] = {"FMZL1", "FMZL2", "FMZL3"};
  int pictures = 0;
  for (int window : {0, 2}) {
    for (const Site& s : sites) {
      const std::string what = std::string(names[window]) + ", " + s.what;
      SCOPED_TRACE(what);
      Hand h;
      ASSERT_NO_FATAL_FAILURE(TypeSite(h, window, s));
      ASSERT_NO_FATAL_FAILURE(h.compute());
      auto* show = h.find<QPushButton>(QStringLiteral("cbt_fmzltushi"));
      ASSERT_TRUE(show->isEnabled()) << h.message().toStdString();
      QTest::mouseClick(show, Qt::LeftButton);
      ChartScreen* screen = static_cast<FrictionWindow*>(h.w.get())->chartScreen();
      ASSERT_TRUE(screen->isVisible());
      const double W = screen->imageSize().width(), H = screen->imageSize().height();
      for (int layout = 0; layout < kChartLayouts; ++layout) {
        const std::string at = what + ", layout " + std::to_string(layout);
        ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_shujutushichk"), layout)) << at;
        RecordingDevice device{int(W), int(H)};
        {
          QPainter p(&device);
          screen->paint(p);
        }
        const Drawing& e = device.engine;
        ++pictures;
        // No elevation text meets another text, and no text meets a pile.
        auto isLevel = [](const DrawnText& t) {
          return kElevation.match(t.text).hasMatch() || t.text.contains(QStringLiteral("、"));
        };
        const QList<QRectF> charts = Boxes(layout, W, H);
        auto chartOf = [&](const DrawnText& t) {
          for (int n = 0; n < charts.size(); ++n) {
            if (charts[n].contains(t.ink.center())) return n;
          }
          return -1;
        };
        for (int i = 0; i < e.texts.size() && !orderOnly; ++i) {
          for (int j = i + 1; j < e.texts.size(); ++j) {
            if (!isLevel(e.texts[i]) || !isLevel(e.texts[j])) continue;
            if (chartOf(e.texts[i]) != chartOf(e.texts[j])) continue;
            EXPECT_FALSE(e.texts[i].ink.intersects(e.texts[j].ink))
                << e.texts[i].text.toStdString() << " over " << e.texts[j].text.toStdString() << ": " << at;
          }
          for (const DrawnRect& r : e.rects) {
            if (r.brush != QColor(0xFF008000u) || r.rect.width() > 12 || !isLevel(e.texts[i]) ||
                e.texts[i].text.contains(QStringLiteral("、"))) {
              continue;
            }
            EXPECT_FALSE(e.texts[i].ink.intersects(r.rect))
                << e.texts[i].text.toStdString() << " over the pile: " << at;
          }
        }
        const QList<QRectF> boxes = Boxes(layout, W, H);
        for (int n = 0; n < boxes.size(); ++n) {
          const QRectF& box = boxes[n];
          const int chart = int(kLayoutCharts[layout][n]);
          QList<const DrawnText*> own;
          for (const DrawnText& t : e.texts) {
            if (box.contains(t.ink.center())) own << &t;
          }
          // The elevation texts in the order of their numbers as typed.
          for (const DrawnText* a : s.ordered ? own : QList<const DrawnText*>()) {
            const auto ma = kElevation.match(a->text);
            if (!ma.hasMatch()) continue;
            for (const DrawnText* b : own) {
              const auto mb = kElevation.match(b->text);
              if (!mb.hasMatch()) continue;
              if (TypedOrder(TypedNumber::Read(ma.captured(2)), TypedNumber::Read(mb.captured(2))) > 0) {
                EXPECT_LT(a->centreY, b->centreY) << a->text.toStdString() << " stands under "
                                                  << b->text.toStdString() << ": " << at << ", " << kTitles[chart].toStdString();
              }
            }
          }
          for (const auto& [c, texts] : s.written) {
            if (int(c) != chart || orderOnly) continue;
            double above = -1e9;
            // A named text wider than the room of a half-wide parameter chart has no place there.
            if (c == Chart::Parameters && layout != 0) continue;
            for (const QString& x : texts) {
              // Levels that fall together may be named in one text, "、" between them.
              const auto t = std::find_if(own.cbegin(), own.cend(), [&](const DrawnText* d) {
                // The group's cap bottom is "(Ec)".
                QString name = x;
                if (window == 2) name.replace(QStringLiteral("(Ep)"), QStringLiteral("(Ec)"));
                return d->text.split(QStringLiteral("、")).contains(name);
              });
              EXPECT_NE(t, own.cend()) << x.toStdString() << " left out: " << at << ", " << kTitles[chart].toStdString();
              if (t == own.cend()) continue;
              EXPECT_GE((*t)->centreY, above) << x.toStdString() << " out of order: " << at;
              above = (*t)->centreY;
            }
          }
        }
      }
    }
  }
  EXPECT_EQ(pictures, 2 * int(sites.size()) * kChartLayouts);
}

}  // namespace

// The pile top typed a hair below the ground ("-0.30000000000000001", its
// double the ground's): "(Eg)-0.300" stands above "(Ep)-0.30000000000000001".
TEST(ChartLevelWindows, EqualDoublesStandInTypedOrder) { CheckSites({TypedSites().front()}, true); }

// The whole rule through the windows: the ground written in the five result
// charts, no text over the pile or over another, the crowded column's top
// and its far levels written.
TEST(ChartLevelWindows, LevelsTypedStandInOrder) { CheckSites(TypedSites(), false); }
