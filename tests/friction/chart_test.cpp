#include <gtest/gtest.h>

#include <QFontInfo>
#include <QMultiHash>
#include <QSet>
#include <QPainter>
#include <QRegularExpression>
#include <cmath>
#include <optional>

#include "calc/common/number_text.h"
#include "chart_recorder.h"
#include "friction/bearing_stratum.h"
#include "friction/chart_data.h"
#include "friction/chart_painters.h"
#include "friction/legend_painter.h"
#include "friction/neutral_point.h"

using namespace korvane::friction;

namespace {

using Painter = void (*)(QPainter&, const ChartData&, const ChartBox&);

// Draws one chart into a recording device of the image's size.
Drawing draw(Painter painter, const ChartData& d, const ChartBox& b, int height = 694) {
  RecordingDevice device(370, height);
  {
    QPainter p(&device);
    painter(p, d, b);
  }
  return static_cast<const Drawing&>(device.engine);
}

ChartBox fullFrame(double height) { return {0, 0, 370, height, 80, 80, 80, 80, 1}; }

const DrawnText* findText(const Drawing& e, const QString& s) {
  for (const DrawnText& t : e.texts) {
    if (t.text == s) return &t;
  }
  return nullptr;
}
QStringList texts(const Drawing& e) {
  QStringList out;
  for (const DrawnText& t : e.texts) out << t.text;
  return out;
}
// Elevation labels: "-6.000" and the like.
QStringList levels(const Drawing& e) {
  // One level, or levels that fall together named in one text, "、" between them.
  static const QRegularExpression level(QStringLiteral("^-?\\d+\\.\\d{3}(、-?\\d+\\.\\d{3})*$"));
  return texts(e).filter(level);
}
const DrawnRect* filled(const Drawing& e, const QColor& c) {
  for (const DrawnRect& r : e.rects) {
    if (r.brush == c) return &r;
  }
  return nullptr;
}

const QColor kFuchsia(0xFFFF00FFu), kGreen(0xFF008000u), kBlack(0xFF000000u), kGrey(0xFF808080u);

// The window defaults of a group: Eg -0.300, Ec -1.500, p 10.00, no water,
// three layers down to -15.000, the bearing stratum 基岩.
ChartData groupDefaults() {
  ChartData d;
  d.eg = -0.3;
  d.ep = -1.5;
  d.p = 10;
  d.eb = -15;
  d.capBottom = true;
  d.bearingStratum = QStringLiteral("基岩");
  d.layers = {{"1", "新近填土", -6, 17.5, 11, 0.2, 25}, {"2", "粉质黏土", -10, 18.5, 12, 0.22, 35},
              {"3", "淤泥质黏土", -15, 17.8, 11.5, 0.25, 55}};
  return d;
}

// The inputs a friction window opens with, the water table ticked or not.
FrictionInput windowDefaults(bool water) {
  FrictionInput in;
  in.d = QStringLiteral("1000");
  in.c = QStringLiteral("0");
  in.p = QStringLiteral("10.00");
  in.eg = QStringLiteral("-0.300");
  in.ep = QStringLiteral("-1.500");
  in.water = water;
  in.ew = QStringLiteral("-2.000");
  in.layers = {{"1", "新近填土", "-6.000", "17.50", "0.20", "25.00", "11.00"},
               {"2", "粉质黏土", "-10.000", "18.50", "0.22", "35.00", "12.00"},
               {"3", "淤泥质黏土", "-15.000", "17.80", "0.25", "55.00", "11.50"}};
  return in;
}

// Thin layers under the ground, the water table among them at -2.100: in a
// half-high chart their legends and levels cannot all stay at their places.
FrictionInput thinLayers(bool water) {
  FrictionInput in = windowDefaults(water);
  in.ew = QStringLiteral("-2.100");
  in.layers = {{"1", "新近填土", "-1.600", "17.50", "0.20", "25.00", "11.00"},
               {"2", "粉质黏土", "-3.000", "18.50", "0.22", "35.00", "12.00"},
               {"3", "淤泥", "-4.000", "17.80", "0.25", "55.00", "11.50"},
               {"4", "粉土", "-5.000", "18.00", "0.25", "45.00", "11.00"},
               {"5", "黏土", "-6.000", "18.20", "0.25", "50.00", "11.50"},
               {"6", "粉砂", "-12.000", "18.50", "0.30", "40.00", "11.00"},
               {"7", "细砂", "-18.000", "19.00", "0.30", "60.00", "12.00"}};
  return in;
}

// The window defaults with the neutral point at ratio 0.7 of the bearing stratum.
FrictionInput stratumInput() {
  return BearingStratumNeutralPoint(QStringLiteral("0.7")).aboveNeutralPoint(windowDefaults(false));
}

ChartRow row(double bottom, double li, double liSum, double lniSum) {
  ChartRow r;
  r.bottom = bottom;
  r.dz = li;
  r.li = li;
  r.liSum = liSum;
  r.lniSum = lniSum;
  return r;
}

}  // namespace

// The worked frame of the group's parameter diagram: frame 0, 0, 370, 694,
// margins 80, so PW 210, PH 534, D = -0.3 + 15 + 3 = 17.7 m and
// k = 534 / 17.7 ≈ 30.169 px/m; yB = 80 + 14.7·k ≈ 523.49.
TEST(FrictionCharts, ParameterDiagramWorkedFrame) {
  const Drawing e = draw(DrawCanshuTu, groupDefaults(), fullFrame(694));
  const double k = 534 / 17.7;
  EXPECT_NEAR(k, 30.17, 0.005);

  const DrawnRect* pile = filled(e, kGreen);
  ASSERT_TRUE(pile);
  EXPECT_NEAR(pile->rect.left(), 80, 1e-9);
  EXPECT_NEAR(pile->rect.right(), 90, 1e-9);
  EXPECT_NEAR(pile->rect.top(), 116.2, 0.05);  // 80 + 1.2·k
  EXPECT_NEAR(pile->rect.bottom(), 614, 1e-9);

  const DrawnRect* ground = filled(e, kBlack);  // Ec below Eg: one strip over the pile
  ASSERT_TRUE(ground);
  EXPECT_EQ(ground->rect, QRectF(QPointF(50, 80), QPointF(320, 88)));

  // The load line at yG - 20 and six arrows from x 90 to 320 by 46.
  QList<double> stems;
  for (const DrawnLine& l : e.lines) {
    if (l.line.x1() == l.line.x2() && l.line.y1() == 60 && l.line.y2() == 80) stems << l.line.x1();
  }
  EXPECT_EQ(stems, (QList<double>{90, 136, 182, 228, 274, 320}));

  QList<double> layerLines;
  for (const DrawnLine& l : e.lines) {
    if (l.colour == kGrey && l.line.x1() == 90 && l.line.x2() == 320) layerLines << l.line.y1();
  }
  ASSERT_EQ(layerLines.size(), 3);
  EXPECT_NEAR(layerLines[0], 252.0, 0.05);
  EXPECT_NEAR(layerLines[1], 372.6, 0.05);
  EXPECT_NEAR(layerLines[2], 523.5, 0.05);

  const DrawnText* stratum = findText(e, QStringLiteral("基岩(持力层)"));
  ASSERT_TRUE(stratum) << texts(e).join('|').toStdString();
  EXPECT_NEAR(stratum->left, 130, 0.5);
  EXPECT_NEAR(stratum->centreY, 567.7, 1.0);  // the box 560.7 … 574.7
  EXPECT_FALSE(findText(e, QStringLiteral("中性点")));

  const DrawnText* cap = findText(e, QStringLiteral("(Ec)-1.500"));
  ASSERT_TRUE(cap);
  EXPECT_NEAR(cap->right, 76, 0.5);
  EXPECT_NEAR(cap->centreY, 116.2, 1.0);
  EXPECT_FALSE(findText(e, QStringLiteral("(Ep)-1.500")));
  ASSERT_TRUE(findText(e, QStringLiteral("(p)10.00 kN/m2")));
  EXPECT_NEAR(findText(e, QStringLiteral("(p)10.00 kN/m2"))->centreY, 49, 1.0);

  const DrawnText* title = findText(e, QStringLiteral("负摩阻力计算参数"));
  ASSERT_TRUE(title);
  EXPECT_EQ(title->pixelSize, 24);
  EXPECT_NEAR((title->left + title->right) / 2, 185, 0.5);
  EXPECT_NEAR(title->centreY, 654, 1.0);  // the box 634 … 674
}

// A label wider than its box is not cut: the sign of "-15.000", right-aligned
// at x 76 in a box from 36, stands left of the box.
TEST(FrictionCharts, LabelsRunPastTheirBox) {
  QImage picture(370, 694, QImage::Format_ARGB32);
  picture.fill(Qt::white);
  {
    QPainter p(&picture);
    DrawCanshuTu(p, groupDefaults(), fullFrame(694));
  }
  ASSERT_GT(QFontMetricsF(ChartFont(12)).horizontalAdvance(QStringLiteral("-15.000")), 40);
  bool ink = false;
  for (int y = 518; y <= 529; ++y) {
    for (int x = 20; x < 36; ++x) ink = ink || picture.pixel(x, y) != 0xFFFFFFFFu;
  }
  EXPECT_TRUE(ink);
}

// Frames of the layouts (M = 80, N = 100 unless told): each title is centred
// across its frame, 40 below its plot area, at 24 / the width divisor.
TEST(FrictionCharts, LayoutFramesPlaceTitles) {
  struct Bars : MarginBars {
    int z, s;
    Bars(int z, int s) : z(z), s(s) {}
    std::pair<double, double> limit(int maxZ, int maxS) override { return {std::min(z, maxZ), std::min(s, maxS)}; }
  };
  struct Title {
    double x, y;
    int size;
  };
  struct Case {
    int layout, z, s;
    QList<Title> titles;  // in drawing order
    int height = 694;
  };
  // H 694: stacked halves of 347. Layout 6: upper Y0 100, PH 347 - 150;
  // lower Y0 347 + 50. Layout 14: lower Y0 347 + 100, PH 147.
  // Layout 7 with M 180: held at 100, so the plot areas start at 100 and 235.
  const QList<Case> cases = {
      {0, 80, 80, {{185, 80 + 534 + 40, 24}}},
      {6, 80, 100, {{185, 100 + 197 + 40, 24}, {185, 397 + 197 + 40, 24}}},
      {7, 80, 80, {{92.5, 654, 12}, {277.5, 654, 12}}},
      {14, 80, 100, {{185, 337, 24}, {92.5, 447 + 147 + 40, 12}, {277.5, 634, 12}}},
      {15, 80, 100, {{185, 337, 24}, {92.5, 634, 12}, {277.5, 634, 12}}},
      // The single pile's 370 × 630: plot area 80, 80, 210, 470; in layout 14
      // the upper plot 80, 80, 210, 195 and the lower ones 80 (225), 395, 65, 155.
      {0, 80, 80, {{185, 590, 24}}, 630},
      {14, 80, 80, {{185, 315, 24}, {92.5, 590, 12}, {277.5, 590, 12}}, 630},
  };
  ChartData d = groupDefaults();
  d.rows = {row(-15, 13.5, 13.5, 13.5)};
  for (const Case& c : cases) {
    RecordingDevice device(370, c.height);
    {
      QPainter p(&device);
      Bars bars(c.z, c.s);
      PaintChartLayout(p, d, c.layout, 0, 370, c.height, bars);
    }
    QList<Title> found;
    for (const DrawnText& t : device.engine.texts) {
      if (ChartLayoutNames().contains(t.text) || t.text == QStringLiteral("负摩阻力作用下的轴力图")) {
        found << Title{(t.left + t.right) / 2, t.centreY, t.pixelSize};
      }
    }
    ASSERT_EQ(found.size(), c.titles.size()) << c.layout;
    for (int i = 0; i < found.size(); ++i) {
      EXPECT_NEAR(found[i].x, c.titles[i].x, 0.5) << c.layout << " " << i;
      EXPECT_NEAR(found[i].y, c.titles[i].y, 1.0) << c.layout << " " << i;
      EXPECT_EQ(found[i].size, c.titles[i].size) << c.layout << " " << i;
    }
  }
  // A layout outside 0 … 15 draws and clears nothing.
  RecordingDevice device(370, 694);
  {
    QPainter p(&device);
    Bars bars(80, 80);
    PaintChartLayout(p, d, -1, 0, 370, 694, bars);
  }
  EXPECT_TRUE(device.engine.rects.isEmpty());
  EXPECT_EQ(LayoutMarginMaxima(0), (std::pair{200, 300}));
  EXPECT_EQ(LayoutMarginMaxima(8), (std::pair{200, 150}));
  EXPECT_EQ(LayoutMarginMaxima(9), (std::pair{100, 300}));
  EXPECT_EQ(LayoutMarginMaxima(15), (std::pair{100, 150}));
}

namespace {

// Eg = Ep = 0, Eb = -10, frame 370 × 630 with margins 80: ky = 470 / 13.
// Rows 0-4 (Qgin 100), -4…-6 (50, ends at the neutral point at -6) and
// -6…-10 below it; Qgn 150, qsn 25, ln 6.
ChartData cutAtSix(ChartNeutral neutral, double secondMean) {
  ChartData d;
  d.eb = -10;
  d.neutral = neutral;
  d.ln = 6;
  d.qgn = 150;
  d.qsn = 25;
  ChartRow a = row(-4, 4, 4, 4), b = row(-6, 2, 6, 6), c = row(-10, 4, 10, 6);
  a.q = 100, a.qSum = 100, a.mean = 20, a.share = QStringLiteral("66.67%");
  b.q = 50, b.qSum = 150, b.mean = secondMean, b.share = QStringLiteral("33.33%");
  c.qSum = 150, c.share = QStringLiteral("0.00%");
  d.rows = {a, b, c};
  return d;
}

}  // namespace

// Where the zone and the Qgn bar end, and what a row without friction draws:
// the neutral point from the bearing stratum lies ln = 6 m below the pile top,
// y = 80 + 6·470/13 ≈ 296.92, where a given one lies at Eb, y ≈ 441.54.
TEST(FrictionCharts, NeutralPointEndsZoneAndBar) {
  const double ky = 470.0 / 13;
  struct Case {
    ChartNeutral neutral;
    double secondMean;
    double foot;         // y of the Qgn bar's top and of the qsn zone's foot
    bool zeroRowLabel;   // "0 [0.00%]" beside the row below the neutral point
    bool meanCleared;    // the label box beside the zone's middle cleared
  };
  const QList<Case> cases = {
      {ChartNeutral::Given, 30, 80 + 10 * ky, true, false},
      {ChartNeutral::FromStratum, 30, 80 + 6 * ky, false, false},
      // One row with friction: its label would repeat qsn beside the zone.
      {ChartNeutral::FromStratum, 0, 80 + 6 * ky, false, true},
      {ChartNeutral::Given, 0, 80 + 10 * ky, true, false},
  };
  for (const Case& c : cases) {
    const ChartData d = cutAtSix(c.neutral, c.secondMean);
    const Drawing load = draw(DrawXialaHezaiTu, d, fullFrame(630), 630);
    const DrawnRect* bar = filled(load, kFuchsia);
    ASSERT_TRUE(bar);
    EXPECT_NEAR(bar->rect.top(), c.foot, 1e-6);
    EXPECT_NEAR(bar->rect.height(), 15, 1e-9);
    EXPECT_NEAR(bar->rect.right(), 300, 1e-9);  // Qgn reaches xr + PW
    EXPECT_TRUE(findText(load, QStringLiteral("Qgn=150 [100%]")));
    EXPECT_TRUE(findText(load, QStringLiteral("100 [66.67%]")));
    EXPECT_EQ(findText(load, QStringLiteral("0 [0.00%]")) != nullptr, c.zeroRowLabel);

    const Drawing mean = draw(DrawPingjunzhiTu, d, fullFrame(630), 630);
    QList<DrawnLine> zone;  // the fuchsia edge at x(qsn) = 90 + 25·210/max
    for (const DrawnLine& l : mean.lines) {
      if (l.colour == kFuchsia && l.line.x1() == l.line.x2()) zone << l;
    }
    ASSERT_EQ(zone.size(), 1);
    EXPECT_NEAR(zone[0].line.y1(), 80, 1e-6);  // the pile top
    EXPECT_NEAR(zone[0].line.y2(), c.foot, 1e-6);
    bool cleared = false;  // the mean's box, 40 × 20, cleared to white
    for (const DrawnRect& r : mean.rects) {
      cleared = cleared || (r.brush == QColor(Qt::white) && std::abs(r.rect.width() - 40) < 1e-9 &&
                            std::abs(r.rect.height() - 20) < 1e-9);
    }
    EXPECT_EQ(cleared, c.meanCleared);
    // qsn at its zone's head, x(25) + 4; with the row means 20 and 0 the
    // scale ends at 20, x(25) = 90 + 25·210/20 = 352.5, and the label would
    // run out of the 370 wide picture: it moves left along its level until
    // it is whole and clear of the zone's edge, whose 2 px stroke covers
    // 351.5 … 353.5: its ink ends half a pixel before, at 351.
    const DrawnText* qsn = findText(mean, QStringLiteral("25"));
    ASSERT_TRUE(qsn);
    if (c.secondMean > 0) EXPECT_NEAR(qsn->left, 90 + 25 * 210 / c.secondMean + 4, 0.01);
    else EXPECT_NEAR(qsn->ink.right(), 351, 0.01) << qsn->left << "-" << qsn->right;
    EXPECT_NEAR(qsn->centreY, 78, 0.5);  // the box 68 … 88
    EXPECT_EQ(qsn->pixelSize, 18);
  }
}

// A turn of the friction line only where its depth, as the cell shows it
// (3 decimals), lies strictly inside the row: a dashed level and its elevation.
TEST(FrictionCharts, TurningDepthAsItsCellShowsIt) {
  struct Case {
    double z;
    bool turns;
  };
  for (const Case& c : {Case{2, true}, Case{0.0004, false}, Case{3.9996, false}, Case{0, false}, Case{4, false}}) {
    for (ChartNeutral neutral : {ChartNeutral::Given, ChartNeutral::FromStratum}) {
      ChartData d;
      d.eb = -4;
      d.neutral = neutral;
      d.ln = 4;
      ChartRow r = row(-4, 4, 4, 4);
      r.usedTop = 10, r.usedBottom = 20, r.max = 20, r.maxPosition = c.z, r.mean = 15;
      d.rows = {r};
      const Drawing e = draw(DrawFumozhuliTu, d, fullFrame(630), 630);
      bool dashed = false;
      for (const DrawnLine& l : e.lines) dashed = dashed || l.style == Qt::DashLine;
      EXPECT_EQ(dashed, c.turns) << c.z;
      EXPECT_EQ(levels(e), c.turns ? (QStringList{"-2.000", "-4.000", "0.000"}) : (QStringList{"-4.000", "0.000"}))
          << c.z;
      EXPECT_TRUE(findText(e, QStringLiteral("10")));  // the top value
      EXPECT_TRUE(findText(e, QStringLiteral("20")));  // the bottom or turning value
    }
  }
}

// Nothing to scale (every value 0, Qgn 0), or no depth range at all: each
// chart draws its pile, its elevations and its title, never a value, and no
// coordinate is NaN or infinite.
TEST(FrictionCharts, ZeroScaleDrawsFrameWithoutValues) {
  const QList<Painter> depthCharts = {DrawYingliTu, DrawFumozhuliTu, DrawPingjunzhiTu, DrawXialaHezaiTu, DrawZhouliTu};
  for (ChartNeutral neutral : {ChartNeutral::Given, ChartNeutral::FromStratum}) {
    for (double eb : {-6.0, 3.0}) {  // Eb 3 m above the top: a depth range of 0
      ChartData d = groupDefaults();
      d.eg = d.ep = 0;
      d.eb = eb;
      d.neutral = neutral;
      d.rows = {row(-2, 2, 2, 2), row(eb, 4, 6, 2)};
      d.rows[1].share = QStringLiteral("-  ");
      for (Painter painter : depthCharts) {
        const Drawing e = draw(painter, d, fullFrame(694));
        ASSERT_TRUE(filled(e, kGreen));
        for (const DrawnLine& l : e.lines) {
          EXPECT_TRUE(std::isfinite(l.line.x1() + l.line.y1() + l.line.x2() + l.line.y2()));
        }
        for (const DrawnRect& r : e.rects) EXPECT_TRUE(std::isfinite(r.rect.x() + r.rect.y() + r.rect.width()));
        QStringList rest = texts(e);
        for (const QString& level : levels(e)) rest.removeAll(level);
        ASSERT_EQ(rest.size(), 1) << rest.join('|').toStdString();
        EXPECT_TRUE(ChartLayoutNames().contains(rest[0]) || rest[0] == QStringLiteral("负摩阻力作用下的轴力图"));
        EXPECT_FALSE(levels(e).isEmpty());
      }
    }
  }
}

// An inner pile of a group labels no row whose bottom lies above the cap
// bottom (row 0 then gets neither label); an outer pile labels every row.
TEST(FrictionCharts, StressChartLabelsByCategory) {
  ChartData d;
  d.eg = -0.3;
  d.ep = -3;  // Ec below the ground: the axis line runs down to it
  d.eb = -6;
  d.capBottom = true;
  ChartRow a = row(-1.5, 1.2, 0, 0), b = row(-3, 1.5, 0, 0), c = row(-6, 3, 3, 3);
  a.topStress = 10, a.bottomStress = 31, b.topStress = 31, b.bottomStress = 58.75, c.topStress = 58.75,
  c.bottomStress = 111.25;
  d.rows = {a, b, c};
  struct Case {
    bool inner;
    QStringList levels;
  };
  for (const Case& k : {Case{false, {"-6.000", "-3.000", "-1.500", "-0.300"}}, Case{true, {"-6.000", "-3.000"}}}) {
    d.innerPile = k.inner;
    const Drawing e = draw(DrawYingliTu, d, fullFrame(694));
    EXPECT_EQ(levels(e), k.levels);
    // Stress labels: each boundary value once, the foot's too.
    for (const char* s : {"10", "31", "58.75", "111.25"}) EXPECT_TRUE(findText(e, QString::fromUtf8(s))) << s;
  }
}

// The chart data of a bearing-stratum run: ratio 0.7 of l0 = 13.5 m puts the
// neutral point ln = 9.45 m below the pile top (-1.5), at -10.950; the row
// below it carries no load at its points.
TEST(FrictionCharts, ChartDataOfABearingStratumRun) {
  const FrictionInput in = stratumInput();
  const FrictionOutcome out = ComputeFriction(in);
  ASSERT_FALSE(out.failure);
  const ChartData d = MakeChartData(out.result, in);
  EXPECT_EQ(d.neutral, ChartNeutral::FromStratum);
  EXPECT_NEAR(d.ln, 9.45, 1e-9);
  EXPECT_DOUBLE_EQ(d.eb, -15);
  ASSERT_EQ(d.rows.size(), 5);
  EXPECT_DOUBLE_EQ(d.rows[3].bottom, -10.95);
  EXPECT_NEAR(d.rows[4].lniSum, 9.45, 1e-9);
  for (double load : d.rows[4].loads) EXPECT_EQ(load, 0);
  EXPECT_GT(d.rows[3].loads[10], 0);
}

namespace {

struct FixedBars : MarginBars {
  int z, s;
  FixedBars(int z, int s) : z(z), s(s) {}
  std::pair<double, double> limit(int maxZ, int maxS) override { return {std::min(z, maxZ), std::min(s, maxS)}; }
};

// The boxes of a layout's charts on a w × h picture.
QList<QRectF> panels(int layout, double w, double h) {
  if (layout <= 5) return {QRectF(0, 0, w, h)};
  if (layout <= 13 && layout % 2 == 0) return {QRectF(0, 0, w, h / 2), QRectF(0, h / 2, w, h / 2)};
  if (layout <= 13) return {QRectF(0, 0, w / 2, h), QRectF(w / 2, 0, w / 2, h)};
  return {QRectF(0, 0, w, h / 2), QRectF(0, h / 2, w / 2, h / 2), QRectF(w / 2, h / 2, w / 2, h / 2)};
}

// What a reader could not read: texts over each other, texts cut at the edge
// of the picture (a cut number reads as another), texts a later fill paints
// over. A value label may run into the chart beside, as its box allows.
// `grow`: how far each text's box reaches towards another's (-0.5: half a
// pixel of each edge may touch its neighbour; 0.4: texts keep a pixel apart,
// less the hundredths a font's baseline is rounded by).
// A line of a layer's legend, or the name on the last bottom.
bool legendLine(const DrawnText& t) {
  static const QRegularExpression placed(QStringLiteral("^(\\(E[gpcw]\\))*-?[\\d.]+(、(\\(E[gpcw]\\))*-?[\\d.]+)*$"));
  return t.colour == kBlack && !placed.match(t.text).hasMatch() && !t.text.startsWith(QStringLiteral("(p)"));
}
QStringList unreadable(const Drawing& e, const QList<QRectF>& boxes, double grow = -0.5) {
  QList<DrawnText> shown;
  for (const DrawnText& t : e.texts) {
    bool erased = false;  // cleared on purpose
    for (const DrawnRect& r : e.rects) {
      erased = erased || (r.order > t.order && r.brush == QColor(Qt::white) && r.rect.contains(t.box().center()));
    }
    if (!erased && !t.text.trimmed().isEmpty()) shown << t;
  }
  QStringList out;
  const QRectF picture = boxes[0].united(boxes.last());
  for (const DrawnText& t : shown) {
    const QRectF b = t.box();
    if (!picture.adjusted(-0.5, -0.5, 0.5, 0.5).contains(b)) out << QStringLiteral("cut: %1 %2,%3 %4x%5").arg(t.text).arg(b.x()).arg(b.y()).arg(b.width()).arg(b.height());
    for (const DrawnRect& r : e.rects) {
      if (r.order > t.order && r.brush.isValid() && r.brush != QColor(Qt::white) &&
          r.rect.intersects(b.adjusted(0.5, 0.5, -0.5, -0.5))) {
        out << QStringLiteral("covered: %1").arg(t.text);
      }
    }
  }
  // Texts are judged by their ink; the lines of one layer's legend follow their own pitch.
  for (int i = 0; i < shown.size(); ++i) {
    for (int j = i + 1; j < shown.size(); ++j) {
      if (legendLine(shown[i]) && legendLine(shown[j])) continue;
      if (shown[i].ink.adjusted(-grow, -grow, grow, grow).intersects(shown[j].ink.adjusted(-grow, -grow, grow, grow))) {
        out << QStringLiteral("overlap: %1 | %2").arg(shown[i].text, shown[j].text);
      }
    }
  }
  return out;
}

// Lines and symbols drawn through a text of the parameter chart's legend or
// its load: a line that crosses a text's box (less half a pixel each side),
// a symbol (a path) over it unless the text stands inside it, a fill under
// it. Value labels and elevation texts stand in their own boxes, which the
// lines of the charts may cross.
QStringList crossed(const Drawing& e) {
  static const QRegularExpression placed(QStringLiteral("^(\\(E[gpcw]\\))*-?[\\d.]+(、(\\(E[gpcw]\\))*-?[\\d.]+)*$"));
  QStringList out;
  for (const DrawnText& t : e.texts) {
    if (t.text.trimmed().isEmpty() || t.colour != kBlack || placed.match(t.text).hasMatch()) continue;
    const QRectF b = t.box().adjusted(0.5, 0.5, -0.5, -0.5);
    for (const DrawnLine& l : e.lines) {
      const QLineF& s = l.line;
      bool through = b.contains(s.p1()) || b.contains(s.p2());
      const QLineF edges[] = {{b.topLeft(), b.topRight()}, {b.topRight(), b.bottomRight()},
                              {b.bottomRight(), b.bottomLeft()}, {b.bottomLeft(), b.topLeft()}};
      for (const QLineF& edge : edges) through = through || s.intersects(edge, nullptr) == QLineF::BoundedIntersection;
      if (through) {
        out << QStringLiteral("line %1,%2-%3,%4 through %5").arg(s.x1()).arg(s.y1()).arg(s.x2()).arg(s.y2()).arg(t.text);
      }
    }
    for (const QPainterPath& path : e.paths) {
      if (path.intersects(b) && !path.contains(b.center())) out << QStringLiteral("symbol through %1").arg(t.text);
    }
    for (const DrawnRect& r : e.rects) {
      if (r.brush.isValid() && r.brush != QColor(Qt::white) && r.rect.intersects(b)) {
        out << QStringLiteral("fill under %1").arg(t.text);
      }
    }
  }
  return out;
}

}  // namespace

TEST(FrictionCharts, LayoutTextsStayReadable) {
  struct Window {
    const char* name;
    QString stratum, ratio;  // no ratio: the neutral point given
    bool group;
    bool thin = false;
  };
  const QList<Window> windows = {{"single", {}, {}, false},
                                 {"stratum", QStringLiteral("中密以上砂"), QStringLiteral("0.64"), false},
                                 {"stratum", QStringLiteral("基岩"), QStringLiteral("1.0"), false},
                                 {"group", QStringLiteral("基岩"), QStringLiteral("0.64"), true},
                                 {"thin", {}, {}, false, true},
                                 {"thin stratum", QStringLiteral("基岩"), QStringLiteral("0.7"), false, true}};
  for (const Window& w : windows) {
    for (bool water : {false, true}) {
      FrictionInput in = w.thin ? thinLayers(water) : windowDefaults(water);
      if (!w.ratio.isEmpty()) in = BearingStratumNeutralPoint(w.ratio).aboveNeutralPoint(in);
      const FrictionOutcome out = ComputeFriction(in);
      ASSERT_FALSE(out.failure);
      ChartData d = MakeChartData(out.result, in);
      d.bearingStratum = w.stratum;
      d.capBottom = d.innerPile = w.group;
      for (int height : {630, 694}) {
        for (auto [z, s] : {std::pair{80, 80}, std::pair{50, 60}, std::pair{120, 150}, std::pair{180, 300}}) {
          for (int layout = 0; layout < kChartLayouts; ++layout) {
            RecordingDevice device(370, height);
            {
              QPainter p(&device);
              FixedBars bars(z, s);
              PaintChartLayout(p, d, layout, 0, 370, height, bars);
            }
            // Every text of every chart, the value labels of the result
            // charts too, in the default and in the thin-layer cases.
            const QList<QRectF> boxes = panels(layout, 370, height);
            const QStringList bad = unreadable(device.engine, boxes) + crossed(device.engine);
            EXPECT_TRUE(bad.isEmpty()) << w.name << " " << w.ratio.toStdString() << " water " << water << " h "
                                       << height << " m " << z << "/" << s << " layout " << layout << ": "
                                       << bad.join(QStringLiteral("; ")).toStdString();
          }
        }
      }
    }
  }
}

namespace {

// The row of a level: the line just under its name.
double levelRow(const Drawing& e, const QString& name) {
  const DrawnText* t = findText(e, name);
  if (!t) return -1;
  double row = 1e9;
  for (const DrawnLine& l : e.lines) {
    const double y = l.line.y1();
    if (l.line.y2() == y && y > t->centreY && y < t->centreY + 12) row = std::min(row, y);
  }
  return row;
}

// The vertical dimension line a name stands beside: from its upper to its lower end.
std::pair<double, double> dimensionOf(const Drawing& e, const QString& name) {
  const DrawnText* t = findText(e, name);
  if (!t) return {-1, -1};
  for (const DrawnLine& l : e.lines) {
    const QLineF v = l.line;
    const double top = std::min(v.y1(), v.y2()), bottom = std::max(v.y1(), v.y2());
    if (v.x1() == v.x2() && top < t->centreY && bottom > t->centreY &&
        (std::abs(v.x1() - t->right) <= 4 || std::abs(v.x1() - t->left) <= 4)) {
      return {top, bottom};
    }
  }
  return {-1, -1};
}

}  // namespace

// Each window's legend names its own levels and lengths, and every length is
// a dimension line between the levels it measures: the thicknesses chain
// from the ground to Em and add up to ΣΔZ, the pile lengths from the head
// (pile top or cap bottom) to Em add up to ln or l0.
TEST(FrictionLegends, EachWindowDrawsItsOwnLegend) {
  struct Case {
    FrictionLegend legend;
    QString head, foot, depth;
    QStringList own, absent;
  };
  const QList<Case> cases = {
      {SinglePileLegend(), "Ep 桩顶标高", "Em 中性点标高", "ln", {}, {"l0", "持力层", "外桩", "内桩", "Ec 承台底标高"}},
      {StratumLegend(), "Ep 桩顶标高", "Em 持力层顶标高", "l0", {"持力层"}, {"ln", "Em 中性点标高", "外桩", "Ec 承台底标高"}},
      {GroupLegend(), "Ec 承台底标高", "Em 持力层顶标高", "l0", {"持力层", "外桩", "内桩"}, {"ln", "Ep 桩顶标高"}},
  };
  for (const Case& c : cases) {
    RecordingDevice device(kLegendWidth, kLegendHeight);
    {
      QPainter p(&device);
      DrawFrictionLegend(p, c.legend);
    }
    const Drawing& e = device.engine;
    const QString at = c.head + c.foot;
    for (const QString& s : QStringList{"Eg 地面标高", "p 地面大面积荷载", "E1 土层底标高", "Ei 土层底标高", "Ew 地下水位"} + c.own) {
      EXPECT_TRUE(findText(e, s)) << s.toStdString() << " " << at.toStdString();
    }
    for (const QString& s : c.absent) EXPECT_FALSE(findText(e, s)) << s.toStdString() << " " << at.toStdString();
    EXPECT_EQ(texts(e).filter(QStringLiteral("外桩")).size(), c.legend.group ? 2 : 0);

    const double ground = levelRow(e, "Eg 地面标高"), e1 = levelRow(e, "E1 土层底标高"),
                 ei = levelRow(e, "Ei 土层底标高"), em = levelRow(e, c.foot), head = levelRow(e, c.head);
    ASSERT_LT(ground, head) << at.toStdString();
    ASSERT_LT(head, e1);
    ASSERT_LT(e1, ei);
    ASSERT_LT(ei, em);
    ASSERT_LT(em, 1e8);
    EXPECT_EQ(dimensionOf(e, "Δz1"), std::pair(ground, e1));
    EXPECT_EQ(dimensionOf(e, "Δzi"), std::pair(e1, ei));
    EXPECT_EQ(dimensionOf(e, "Δzm"), std::pair(ei, em));
    EXPECT_EQ(dimensionOf(e, "ΣΔZ"), std::pair(ground, em));
    EXPECT_EQ(dimensionOf(e, "l1"), std::pair(head, e1));
    EXPECT_EQ(dimensionOf(e, "li"), std::pair(e1, ei));
    EXPECT_EQ(dimensionOf(e, "lm"), std::pair(ei, em));
    EXPECT_EQ(dimensionOf(e, c.depth), std::pair(head, em)) << at.toStdString();
    EXPECT_TRUE(unreadable(e, {QRectF(0, 0, kLegendWidth, kLegendHeight)}).isEmpty())
        << unreadable(e, {QRectF(0, 0, kLegendWidth, kLegendHeight)}).join("; ").toStdString();
  }
}

namespace {

// `count` layers under the ground with the water table among them, of 1 m
// each or of uneven thickness and resistance, as each friction window would
// draw them: the point given (single pile), from the bearing stratum (single
// pile), and a group's inner and outer piles.
struct Crowded {
  const char* window;
  int count;
  ChartData d;
  int height;
};
QList<Crowded> crowdedSets() {
  QList<Crowded> out;
  for (int count : {15, 20}) {
    for (bool varied : {false, true}) {
      FrictionInput in = windowDefaults(true);
      in.ew = QStringLiteral("-4.000");
      in.layers.clear();
      double bottom = -1;
      for (int r = 0; r < count; ++r) {
        bottom -= varied ? 0.5 + 0.5 * (r % 3) : 1;
        const double qsik = varied ? 20 + 7 * (r % 5) : 40, gamma = varied ? 17 + 0.5 * (r % 4) : 18;
        in.layers << LayerCells{QString::number(r + 1), QStringLiteral("粉质黏土"), QString::number(bottom, 'f', 3),
                                QString::number(gamma, 'f', 2), QStringLiteral("0.25"), QString::number(qsik, 'f', 2),
                                QStringLiteral("10.00")};
      }
      const FrictionInput stratum = BearingStratumNeutralPoint(QStringLiteral("0.9")).aboveNeutralPoint(in);
      const FrictionOutcome given = ComputeFriction(in), cut = ComputeFriction(stratum);
      if (given.failure || cut.failure) continue;
      out << Crowded{"single", count, MakeChartData(given.result, in), 630};
      ChartData d = MakeChartData(cut.result, stratum);
      d.bearingStratum = QStringLiteral("基岩");
      out << Crowded{"stratum", count, d, 630};
      d.capBottom = true;
      out << Crowded{"group outer", count, d, 694};
      d.innerPile = true;
      out << Crowded{"group inner", count, d, 694};
    }
  }
  return out;
}

// Texts on one row closer than a space (at 12 px about 3): two numbers so
// close read as one ("17.1" and "32.18" as "17.132.18").
QStringList runTogether(const Drawing& e) {
  QStringList out;
  for (int i = 0; i < e.texts.size(); ++i) {
    for (int j = i + 1; j < e.texts.size(); ++j) {
      const QRectF a = e.texts[i].ink, c = e.texts[j].ink;
      const double rowShared = std::min(a.bottom(), c.bottom()) - std::max(a.top(), c.top());
      const double apart = std::max(a.left() - c.right(), c.left() - a.right());
      if (rowShared > 0.5 && apart < 2.5 && !e.texts[i].text.trimmed().isEmpty() && !e.texts[j].text.trimmed().isEmpty()) {
        out << QStringLiteral("run together: %1 %2").arg(e.texts[i].text, e.texts[j].text);
      }
    }
  }
  return out;
}

}  // namespace

// 15 and 20 thin layers in every layout, from the widest margins to the
// narrowest: a value or elevation text that would stand on another, and a
// legend line with no room in its layer's band, are left out, so that no text
// is written over another (texts keep a pixel apart, numbers on one row a
// space), nor cut at the picture's edge, and no legend line is crossed.
TEST(FrictionCharts, CrowdedChartsNeverPrintOverThemselves) {
  const QList<Crowded> sets = crowdedSets();
  ASSERT_EQ(sets.size(), 16);
  for (const Crowded& c : sets) {
    for (auto [z, s] : {std::pair{80, 80}, std::pair{50, 60}, std::pair{120, 150}, std::pair{180, 300}}) {
      for (int layout = 0; layout < kChartLayouts; ++layout) {
        RecordingDevice device(370, c.height);
        {
          QPainter p(&device);
          FixedBars bars(z, s);
          PaintChartLayout(p, c.d, layout, 0, 370, c.height, bars);
        }
        const QStringList bad = unreadable(device.engine, panels(layout, 370, c.height), 0.2) + crossed(device.engine) +
                                  runTogether(device.engine);
        EXPECT_TRUE(bad.isEmpty()) << c.window << " " << c.count << " layers, margins " << z << "/" << s << " layout "
                                   << layout << ": " << bad.join(QStringLiteral("; ")).toStdString();
      }
    }
  }
}

// Every chart text, of every layout and of the legends, is written in one
// face that this machine has under its own name: no fallback chosen by the
// machine's font list, so the charts look alike wherever they are drawn.
TEST(FrictionCharts, TextsUseOneFaceFoundByItsName) {
  const QFontInfo face(ChartFont(12));
  EXPECT_EQ(face.family(), QStringLiteral("Noto Serif CJK SC"));
  EXPECT_EQ(face.pixelSize(), 12);
  const FrictionInput in = windowDefaults(true);
  const FrictionOutcome out = ComputeFriction(in);
  ASSERT_FALSE(out.failure);
  const ChartData d = MakeChartData(out.result, in);
  QSet<QString> families;
  int drawn = 0;
  for (int layout = 0; layout < kChartLayouts; ++layout) {
    RecordingDevice device(370, 630);
    {
      QPainter p(&device);
      FixedBars bars(80, 80);
      PaintChartLayout(p, d, layout, 0, 370, 630, bars);
    }
    for (const DrawnText& t : device.engine.texts) families << t.family, ++drawn;
  }
  RecordingDevice legend(kLegendWidth, kLegendHeight);
  {
    QPainter p(&legend);
    DrawFrictionLegend(p, GroupLegend());
  }
  for (const DrawnText& t : legend.engine.texts) families << t.family, ++drawn;
  EXPECT_GT(drawn, 100);
  EXPECT_EQ(families, QSet<QString>{face.family()});
}

namespace {

// `count` layers of uneven thickness (0.5 to 3 m), each with its own name and
// values, so that every legend line names one layer only.
FrictionInput unevenLayers(int count, bool water) {
  FrictionInput in = windowDefaults(water);
  in.ew = QStringLiteral("-4.000");
  in.layers.clear();
  const double thickness[] = {0.5, 1, 2, 3};
  double bottom = -1;
  for (int r = 0; r < count; ++r) {
    bottom -= thickness[r % 4];
    in.layers << LayerCells{QString::number(r + 1), QStringLiteral("土层%1").arg(r + 1), QString::number(bottom, 'f', 3),
                            QString::number(17 + 0.05 * r, 'f', 2), QString::number(0.2 + 0.01 * r, 'f', 2),
                            QString::number(20 + r, 'f', 2), QString::number(9 + 0.05 * r, 'f', 2)};
  }
  return in;
}

// The window defaults (3 layers), a thin layer of 0.2 m over them (4), with
// two deeper layers (5), or uneven ones.
FrictionInput legendLayers(int count, bool water) {
  if (count > 5) return unevenLayers(count, water);
  FrictionInput in = windowDefaults(water);
  if (count == 4) {
    in.layers.prepend(LayerCells{"1", "表土", "-0.500", "16.00", "0.15", "15.00", "9.00"});
    for (int i = 1; i < 4; ++i) in.layers[i].number = QString::number(i + 1);
  }
  if (count == 5) {
    in.layers << LayerCells{"4", "粉土", "-20.000", "18.00", "0.30", "45.00", "10.50"}
              << LayerCells{"5", "黏土", "-25.000", "18.20", "0.35", "50.00", "10.80"};
  }
  return in;
}

// The box and margins the parameter diagram gets in a layout, or none.
std::optional<ChartBox> parameterBox(int layout, double h, double z, double s) {
  if (layout == 0) return ChartBox{0, 0, 370, h, std::min(z, 200.0), std::min(z, 200.0), std::min(s, 300.0), std::min(s, 300.0), 1};
  if (layout == 10 || layout == 12 || layout == 14 || layout == 15) {
    z = std::min(z, 200.0), s = std::min(s, 150.0);
    return ChartBox{0, 0, 370, h / 2, z, z, s, s / 2, 1};
  }
  if (layout == 11 || layout == 13) {
    z = std::min(z, 100.0), s = std::min(s, 300.0);
    return ChartBox{0, 0, 185, h, z, z / 2, s, s, 2};
  }
  return std::nullopt;
}

}  // namespace

// The parameter diagram of every layout, with 3, 4, 5, 15 and 20 layers, of each
// friction window, the water table ticked or not, at wide and narrow margins:
// each legend text (a layer's number and lines) lies between its own layer's
// top, or the ground's band where that lies lower (it hides a thin layer and
// the top of the next), and its bottom line, y(E) = y0 +
// (Etop - E)·PH / (Etop - Eb + 3). Where a band is thin the lines shrink to
// no less than 6 px, and those left out go in a fixed order: the name first,
// then γ, γ', qsk and ξn last; the number stays while any line does. "中性点"
// stands on the last bottom without reaching into the band above the last;
// the bearing stratum's name below the last bottom.
TEST(FrictionCharts, EveryLegendStaysInItsLayersBand) {
  struct Window {
    const char* name;
    QString stratum;  // none: the neutral point given
    int height;
    bool group;
  };
  const QList<Window> windows = {{"FMZL1", {}, 630, false},
                                 {"FMZL2", QStringLiteral("中密以上砂"), 630, false},
                                 {"FMZL3", QStringLiteral("基岩"), 694, true}};
  int checked = 0, full = 0, shrunk = 0, short_ = 0;
  for (const Window& w : windows) {
    for (int count : {3, 4, 5, 15, 20}) {
      for (bool water : {false, true}) {
        FrictionInput in = legendLayers(count, water);
        if (!w.stratum.isEmpty()) in = BearingStratumNeutralPoint(QStringLiteral("0.9")).aboveNeutralPoint(in);
        const FrictionOutcome out = ComputeFriction(in);
        ASSERT_FALSE(out.failure) << w.name << " " << count;
        ChartData d = MakeChartData(out.result, in);
        d.bearingStratum = w.stratum;
        d.capBottom = w.group;
        ASSERT_EQ(d.layers.size(), count);
        // Each layer's lines, in the order they are kept.
        QList<QStringList> kept;
        QHash<QString, int> owner;
        for (int i = 0; i < count; ++i) {
          const ChartLayer& l = d.layers[i];
          QStringList k = {QStringLiteral("ξn =  ") + korvane::FormatFixed(l.xi, 10, 2),
                           QStringLiteral("qsk = ") + korvane::FormatFixed(l.qsik, 10, 2) + QStringLiteral(" kPa")};
          if (water) k << QStringLiteral("γ '= ") + korvane::FormatFixed(l.buoyant, 10, 2) + QStringLiteral(" kN/m3");
          k << QStringLiteral("γ  = ") + korvane::FormatFixed(l.gamma, 10, 2) + QStringLiteral(" kN/m3") << l.name;
          for (const QString& s : k + QStringList{l.number}) {
            ASSERT_FALSE(owner.contains(s)) << s.toStdString();
            owner.insert(s, i);
          }
          kept << k;
        }
        for (auto [z, s] : {std::pair{80, 80}, std::pair{50, 60}, std::pair{120, 150}, std::pair{180, 300}}) {
          for (int layout = 0; layout < kChartLayouts; ++layout) {
            const std::optional<ChartBox> b = parameterBox(layout, w.height, z, s);
            if (!b) continue;
            RecordingDevice device(370, w.height);
            {
              QPainter p(&device);
              FixedBars bars(z, s);
              PaintChartLayout(p, d, layout, 0, 370, w.height, bars);
            }
            const double y0 = b->y + b->mt, ph = b->h - b->mt - b->mb, xa = b->x + b->ml + 10;
            const double etop = std::max({d.eg, d.ep, water ? d.ew : d.eg});
            const double ys = ph / (etop - d.eb + 3);
            const auto y = [&](double e) { return y0 + (etop - e) * ys; };
            const QRectF chart(b->x, b->y, b->w, b->h);
            const std::string at = std::string(w.name) + " " + std::to_string(count) + " layers water " +
                                   std::to_string(water) + " margins " + std::to_string(z) + "/" + std::to_string(s) +
                                   " layout " + std::to_string(layout);
            QList<QSet<QString>> shown(count);
            bool neutral = false;
            for (const DrawnText& t : device.engine.texts) {
              const QRectF box = t.box();
              const bool legend = owner.contains(t.text) || t.text == QStringLiteral("中性点") ||
                                  t.text == w.stratum + QStringLiteral("(持力层)");
              if (!chart.contains(box.center()) || box.left() < xa || !legend) continue;
              const QRectF inner = box.adjusted(0.5, 0.5, -0.5, -0.5);
              const double yGround = y(d.eg) + 8, yLast = y(d.layers.last().bottom),
                           yAbove = count > 1 ? std::max(y(d.layers[count - 2].bottom), yGround) : yGround;
              if (t.text == QStringLiteral("中性点")) {
                neutral = true;
                EXPECT_TRUE(w.stratum.isEmpty()) << at;
                EXPECT_GE(inner.top(), yAbove) << at;
                EXPECT_NEAR(t.centreY, yLast, 8) << at;
                continue;
              }
              if (!owner.contains(t.text)) {
                neutral = true;
                EXPECT_GE(inner.top(), yLast) << t.text.toStdString() << " " << at;
                EXPECT_LE(inner.bottom(), y0 + ph + 20) << t.text.toStdString() << " " << at;
                continue;
              }
              const int i = owner.value(t.text);
              const double top = i == 0 ? yGround : std::max(y(d.layers[i - 1].bottom), yGround),
                           bottom = y(d.layers[i].bottom);
              EXPECT_TRUE(inner.top() >= top && inner.bottom() <= bottom)
                  << t.text.toStdString() << " of layer " << i + 1 << " at " << inner.top() << " … " << inner.bottom()
                  << ", its band " << top << " … " << bottom << ": " << at;
              if (t.text != d.layers[i].number) {
                EXPECT_GE(t.pixelSize, 6) << t.text.toStdString() << " " << at;
                EXPECT_LE(t.pixelSize, 12) << t.text.toStdString() << " " << at;
                if (t.pixelSize < 12) ++shrunk;
              }
              shown[i] << t.text;
              ++checked;
            }
            EXPECT_TRUE(neutral) << at;
            for (int i = 0; i < count; ++i) {
              const QSet<QString> lines = shown[i] - QSet<QString>{d.layers[i].number};
              const QStringList expected = kept[i].mid(0, lines.size());
              EXPECT_EQ(lines, QSet<QString>(expected.cbegin(), expected.cend())) << "layer " << i + 1 << " " << at;
              EXPECT_TRUE(lines.isEmpty() || shown[i].contains(d.layers[i].number)) << "layer " << i + 1 << " " << at;
              ++(lines.size() == kept[i].size() ? full : short_);
            }
          }
        }
      }
    }
  }
  // Wide bands keep every line, thin ones shrink and leave lines out.
  EXPECT_GT(checked, 3000);
  EXPECT_GT(full, 200);
  EXPECT_GT(shrunk, 100);
  EXPECT_GT(short_, 100);
}
