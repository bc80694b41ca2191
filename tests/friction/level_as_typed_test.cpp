// A level with a fourth decimal within a millimetre of another level is cut,
// compared and written as itself in the three down-drag windows: the water
// table typed a hair above a layer bottom cuts there, the rows above it keep
// their natural weight, and every text of a level (process grid, book, chart)
// names the number the rows were cut at. Driven with real keys and clicks.
//
// The expected loads are worked by hand from clause 5.4.4 as the windows'
// calculation states it: the defaults are a round pile d 1000 (μ = π m),
// p 10, Eg -0.300, Ep (Ec) -1.500 and the layers
//   1 to -6.000  γ 17.5 γ' 11.0 ξn 0.20 qsik 25
//   2 to -10.000 γ 18.5 γ' 12.0 ξn 0.22 qsik 35
//   3 to -15.000 γ 17.8 γ' 11.5 ξn 0.25 qsik 55
// σ' runs down from p with γ above the water and γ' below it; a row's
// friction ξn·σ' is capped by qsik (turning at y = (qsik − qsinu)/(ξn·γ)),
// qsin is the mean of the capped line and Qgin = μ·li·qsin. The row above
// the pile top (-0.300 to -1.500) carries σ' 10 → 31.00 and no friction.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "calc/user_hand.h"
#include "chart_recorder.h"
#include "friction/chart_screen.h"
#include "friction/group_window.h"
#include "friction/single_pile_window.h"
#include "friction/stratum_window.h"

using namespace korvane;
using korvane::test::Hand;
using korvane::test::Open;
using korvane::test::TakeOverFirstRow;

namespace {

const QString kSoil = QStringLiteral("Grid0_Fumozhulichanshu");
const QString kProcess = QStringLiteral("Grid1_Fumozhulijisuan");

struct Typed {
  int row, column;  // a soil-layer cell
  const char* text;
};

struct Site {
  const char* what;
  std::function<std::unique_ptr<CalculatorWindow>()> open;
  const char* ew;             // the water table ticked and typed
  QList<Typed> cells = {};    // soil-layer cells typed
  int stratum = -1;           // a bearing stratum picked (its own ratio)
  bool inner = false;         // the group's 内部桩
  const char* eg = nullptr;   // the ground typed
  const char* ep = nullptr;   // the pile top (the group's cap bottom) typed
  const char* ratio = nullptr;  // a ratio ln/l0 typed by hand
};

// The site typed into a fresh window, as a user does.
void TypeSite(Hand& h, const Site& s) {
  h.w = s.open();
  h.w->show();
  for (const Typed& t : s.cells) {
    ASSERT_NO_FATAL_FAILURE(h.typeCell(kSoil, t.row, t.column, QString::fromUtf8(t.text)));
  }
  if (s.ew) {
    auto* water = h.find<QCheckBox>(QStringLiteral("ckb_Dixiashuiwei"));
    QTest::mouseClick(water, Qt::LeftButton);
    ASSERT_TRUE(water->isChecked());
    ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_Dixiashuiwei"), QString::fromUtf8(s.ew)));
  }
  if (s.stratum >= 0) {
    ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_chilichengxinzhi"), s.stratum));
  }
  if (s.inner) {
    ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_jzwz"), 1));
  }
  if (s.eg) {
    ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("edt_Dimianbiaogao"), QString::fromUtf8(s.eg)));
  }
  if (s.ep) {
    ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("edt_Zhuangdingbiaogao"), QString::fromUtf8(s.ep)));
  }
  if (s.ratio) {
    auto* manual = h.find<QCheckBox>(QStringLiteral("ckb_zhongxingdianshendubi"));
    QTest::mouseClick(manual, Qt::LeftButton);
    ASSERT_TRUE(manual->isChecked());
    ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_zhongxingdianshendubi"), QString::fromUtf8(s.ratio)));
  }
}

double LastQgn(const std::unique_ptr<CalculatorWindow>& w) {
  if (dynamic_cast<TKRV_FRM_FMZL3*>(w.get())) return TKRV_FRM_FMZL3::LastQgn;
  if (dynamic_cast<TKRV_FRM_FMZL2*>(w.get())) return TKRV_FRM_FMZL2::LastQgn;
  return TKRV_FRM_FMZL1::LastQgn;
}

QStringList Lines(const Hand& h, const char* memo) {
  return h.find<QPlainTextEdit>(QLatin1String(memo))->toPlainText().split(QLatin1Char('\n'));
}

}  // namespace

// Each case with its rows worked by hand (top → bottom: γ used, σ' top →
// bottom, ξn·σ' at the ends, qsin, Qgin in kN), Qgn to the four decimals it
// is written with: a level read a millimetre off moves Qgn by about 0.001 kN.
TEST(FrictionLevelAsTyped, CutAndComparedAsTyped) {
  const Typed layer1Low = {0, 2, "-6.0001"};
  const Typed layer3Low = {2, 2, "-15.0015"};
  struct Case {
    Site site;
    double qgn;
  };
  const Case cases[] = {
      // -1.5 → -5.9996 γ 17.5: σ' 31 → 109.743, q 6.2 → 21.9486, qsin 14.0743, Qgin 198.9530;
      // -5.9996 → -6 γ' 11: σ' → 109.7474, qsin 21.9490, Qgin 0.0276;
      // layer 2 γ' 12: σ' → 157.7474, q 24.1444 → 34.7044 < 35, qsin 29.4244, Qgin 369.7583;
      // layer 3 γ' 11.5: σ' → 215.2474, q 39.4368 → 53.8118 < 55, qsin 46.6243, Qgin 732.3736.
      {{"FMZL1, Ew -5.9996", Open<TKRV_FRM_FMZL1>(), "-5.9996"}, 1301.1125},
      // -1.5 → -2.6666 γ 17.5: σ' 31 → 51.4155, qsin (6.2 + 10.2831)/2 = 8.2416, Qgin 30.2051;
      // -2.6666 → -6 γ' 11: σ' → 88.0829, qsin 13.9498, Qgin 146.0853;
      // layer 2: σ' → 136.0829, qsin 24.6582, Qgin 309.8646; layer 3: σ' → 193.5829, qsin 41.2082, Qgin 647.2973.
      {{"FMZL1, Ew -2.6666", Open<TKRV_FRM_FMZL1>(), "-2.6666"}, 1133.4523},
      // layer 1 γ 17.5: qsin 14.075, Qgin 198.9806; -6 → -9.9996 γ 18.5: σ' 109.75 → 183.7426,
      // q 24.145 → 40.4234 turns at y 2.6671, qsin 31.3807, Qgin 394.3027; -9.9996 → -10 γ' 12:
      // capped, Qgin π·0.0004·35 = 0.0440; layer 3 γ' 11.5: σ' → 241.2474, q 45.9368 → 60.3118
      // turns at y 3.1524, qsin 52.1429, Qgin 819.0593.
      {{"FMZL1, Ew -9.9996", Open<TKRV_FRM_FMZL1>(), "-9.9996"}, 1412.3866},
      // The defaults' 198.9806 + 394.3467, then -10 → -14.9996 γ 17.8: σ' 183.75 → 272.7429,
      // turns at y 2.0365, qsin 53.1543, Qgin 834.8784; -14.9996 → -15 capped, Qgin 0.0691.
      {{"FMZL1, Ew -14.9996", Open<TKRV_FRM_FMZL1>(), "-14.9996"}, 1428.2748},
      // Layer 1 to -6.0001: -1.5 → -6.0001 γ 17.5, σ' → 109.7518, qsin 14.0752, Qgin 198.9875;
      // layer 2 above the water, -6.0001 → -6.0004 γ 18.5: σ' → 109.7573, qsin 24.1460, Qgin 0.0228;
      // -6.0004 → -10 γ' 12: σ' → 157.7525, qsin 29.4261, Qgin 369.7420; layer 3: σ' → 215.2525,
      // qsin 46.6256, Qgin 732.3936. (Layer 1 cut at -6.000 would give 1301.1473.)
      {{"FMZL1, layer 1 to -6.0001, Ew -6.0004", Open<TKRV_FRM_FMZL1>(), "-6.0004", {layer1Low}}, 1301.1459},
      // Ratio 1.0 (基岩): the neutral point on layer 3's bottom, the rows as FMZL1's.
      {{"FMZL2, Ew -5.9996", Open<TKRV_FRM_FMZL2>(), "-5.9996"}, 1301.1125},
      {{"FMZL2, layer 1 to -6.0001, Ew -6.0004", Open<TKRV_FRM_FMZL2>(), "-6.0004", {layer1Low}}, 1301.1459},
      // 中密以上砂, ratio 0.7: ln = 0.7·13.5 = 9.45, En = -10.950. Layer 1 198.9806;
      // -6 → -8.9496 γ 18.5: σ' → 164.3176, q 24.145 → 36.1499 turns at y 2.6671, qsin 30.0924,
      // Qgin 278.8492; -8.9496 → -10 γ' 12: q 36.1499 ≥ 35 capped, Qgin π·1.0504·35 = 115.4975;
      // -10 → -10.95 γ' 11.5: σ' 176.9224 → 187.8474, qsin 45.5962, Qgin 136.0825; below En none.
      {{"FMZL2, 中密以上砂, Ew -8.9496", Open<TKRV_FRM_FMZL2>(), "-8.9496", {}, 2}, 729.4098},
      // No water, layer 3 to -15.0015 and ratio 1.0: the neutral point is that bottom itself, not
      // a millimetre off it. 198.9806 + 394.3467, then -10 → -15.0015 γ 17.8: σ' → 272.7767,
      // turns at y 2.0365, qsin 53.1550, Qgin 835.2066.
      {{"FMZL2, layer 3 to -15.0015", Open<TKRV_FRM_FMZL2>(), nullptr, {layer3Low}}, 1428.5339},
      // The group's defaults (sax = say = 3.0d) give ηns > 1, ηn = 1: as FMZL2.
      {{"FMZL3 外围桩, Ew -5.9996", Open<TKRV_FRM_FMZL3>(), "-5.9996"}, 1301.1125},
      {{"FMZL3 外围桩, layer 3 to -15.0015", Open<TKRV_FRM_FMZL3>(), nullptr, {layer3Low}}, 1428.5339},
      // 内部桩: no soil weight above the cap bottom, σ' starts at 10 there. -1.5 → -5.9996 γ 17.5:
      // σ' → 88.7430, q 2 → 17.7486, qsin 9.8743, Qgin 139.5822; -5.9996 → -6 γ' 11: Qgin 0.0223;
      // layer 2: σ' → 136.7474, qsin 24.8044, Qgin 311.7016; layer 3: σ' → 194.2474, qsin 41.3743,
      // Qgin 649.9068. γm = Σγ·l/Σl = (17.5·4.4996 + 11·0.0004 + 12·4 + 11.5·5)/13.5 = 13.648,
      // qsn = 1101.2129/(π·13.5) = 25.965: ηns = 3000²/(π·1000·(1000·25.965/13.6475 + 250)) = 1.33.
      {{"FMZL3 内部桩, Ew -5.9996", Open<TKRV_FRM_FMZL3>(), "-5.9996", {}, -1, true}, 1101.2129},
      // -1.5 → -2.6666 γ 17.5: σ' 10 → 30.4155, qsin 4.0415, Qgin 14.8122; -2.6666 → -6 γ' 11:
      // σ' → 67.0829, qsin 9.7498, Qgin 102.1021; layer 2: σ' → 115.0829, qsin 20.0382,
      // Qgin 251.8079; layer 3: σ' → 172.5829, qsin 35.9582, Qgin 564.8305; ηn = 1 as above.
      {{"FMZL3 内部桩, Ew -2.6666", Open<TKRV_FRM_FMZL3>(), "-2.6666", {}, -1, true}, 933.5527},
  };
  // A case that stops stops alone.
  auto check = [](const Case& k) {
    Hand h;
    ASSERT_NO_FATAL_FAILURE(TypeSite(h, k.site));
    ASSERT_NO_FATAL_FAILURE(h.compute());
    ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
    EXPECT_NEAR(LastQgn(h.w), k.qgn, 0.00005);
    // One row ends at the neutral point (marker "2"), the point the friction was summed to.
    int atNeutral = 0;
    for (int r = 0; r < h.grid(kProcess)->model()->rowCount(); ++r) atNeutral += h.cell(kProcess, r, 33) == "2";
    EXPECT_EQ(atNeutral, 1);
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.site.what);
    check(k);
  }
}

// Ew swept from -5.9992 to -5.9996 by -0.0004 over one round pile: two rows
// of about the same load, no jump. Worked as above: at -5.9992 the rows above
// the water give 198.9255 (σ' → 109.736) and 0.0552 (0.0008 m of γ' 11 down to
// -6), layers 2 and 3 369.7511 and 732.3634: Qgn 1301.0951; at -5.9996
// 1301.1125, 0.0013 % more. The group's inner pile: 1101.1955 and 1101.2129
// (σ' from 10 at the cap bottom, 139.5599 + 0.0446 + 311.6944 + 649.8966 at
// -5.9992). Taken back, the second row computes its own load again.
TEST(FrictionLevelAsTyped, SweptWaterTableKeepsItsLevel) {
  struct Option {
    int row;
    const char* cells;  // "start end step", or a switch's one value
  };
  const QList<Option> single = {{0, "1 1 1"},          {1, "1000 1000 1000"}, {6, "10.00 10.00 5.00"},
                                {7, "-15.000 -15.000 -5.000"}, {8, "-5.9992 -5.9996 -0.0004"}};
  auto group = [](const char* category) {
    return QList<Option>{{0, category},         {1, "1000 1000 1000"},       {2, "3.0d 3.0d 1.0d"},
                         {3, "3.0d 3.0d 1.0d"}, {4, "10.00 10.00 5.00"},     {5, "-15.000 -15.000 -5.000"},
                         {6, "-5.9992 -5.9996 -0.0004"}};
  };
  struct Case {
    const char* what;
    std::function<std::unique_ptr<CalculatorWindow>()> open;
    QList<Option> options;
    int ewColumn;
    const char* qgn;
    double second;
  };
  const Case cases[] = {
      {"FMZL1", Open<TKRV_FRM_FMZL1>(), single, 16, "1301", 1301.1125},
      {"FMZL2", Open<TKRV_FRM_FMZL2>(), single, 16, "1301", 1301.1125},
      {"FMZL3 外围桩", Open<TKRV_FRM_FMZL3>(), group("1"), 19, "1301", 1301.1125},
      {"FMZL3 内部桩", Open<TKRV_FRM_FMZL3>(), group("2"), 19, "1101", 1101.2129},
  };
  auto check = [](const Case& k) {
    Hand h;
    h.w = k.open();
    h.w->show();
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
    for (const Option& o : k.options) {
      const QStringList cells = QString::fromLatin1(o.cells).split(QLatin1Char(' '));
      for (int c = 0; c < cells.size(); ++c) {
        ASSERT_NO_FATAL_FAILURE(h.typeCell(QStringLiteral("Grid1_Youhuaxuanxiang"), o.row, c + 1, cells[c]));
      }
    }
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
    ResultGridModel* m = h.w->resultModel();
    ASSERT_EQ(m->rowCount(), 2) << h.find<QLabel>(QStringLiteral("lb_YHxingxi"))->text().toStdString();
    EXPECT_EQ(m->cellText(0, k.ewColumn), "-5.9992");
    EXPECT_EQ(m->cellText(1, k.ewColumn), "-5.9996");
    EXPECT_EQ(m->cellText(0, 4), k.qgn);
    EXPECT_EQ(m->cellText(1, 4), k.qgn);
    EXPECT_EQ(m->cellText(1, 7), "0 %");
    ASSERT_NO_FATAL_FAILURE(TakeOverFirstRow(h, 1));
    EXPECT_EQ(h.find<QComboBox>(QStringLiteral("cbe_Dixiashuiwei"))->currentText(), "-5.9996");
    ASSERT_NO_FATAL_FAILURE(h.compute());
    EXPECT_NEAR(LastQgn(h.w), k.second, 0.00005);
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    check(k);
  }
}

// Ew -5.9996 and layer 3 to -15.0015 (ratio 1.0 where the point comes from
// the stratum): the cut at the water and the foot read as those levels in the
// process grid, both book pages and the charts, never "-6.000" for the water
// nor "-15.002" for the foot.
TEST(FrictionLevelAsTyped, EveryTextOfALevelNamesIt) {
  const Site sites[] = {
      {"FMZL1", Open<TKRV_FRM_FMZL1>(), "-5.9996", {{2, 2, "-15.0015"}}},
      {"FMZL2", Open<TKRV_FRM_FMZL2>(), "-5.9996", {{2, 2, "-15.0015"}}},
      {"FMZL3", Open<TKRV_FRM_FMZL3>(), "-5.9996", {{2, 2, "-15.0015"}}},
  };
  auto check = [](const Site& s) {
    Hand h;
    ASSERT_NO_FATAL_FAILURE(TypeSite(h, s));
    ASSERT_NO_FATAL_FAILURE(h.compute());
    ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();

    // Rows 1-1 to Ep, 1-2 to the water, 1-3, 2, 3; the points of 1-3 start at the water.
    ASSERT_EQ(h.grid(kProcess)->model()->rowCount(), 5);
    EXPECT_EQ(h.cell(kProcess, 1, 0), "1-2");
    EXPECT_EQ(h.cell(kProcess, 1, 2), "-5.9996");
    EXPECT_EQ(h.cell(kProcess, 1, 56), "-5.9996");
    EXPECT_EQ(h.cell(kProcess, 2, 36), "-5.9996");
    EXPECT_EQ(h.cell(kProcess, 4, 2), "-15.0015");
    EXPECT_EQ(h.cell(kProcess, 4, 56), "-15.0015");

    const QStringList text = Lines(h, "meo_jisuanjieguo_Doc");
    const auto water = std::find_if(text.cbegin(), text.cend(),
                                    [](const QString& l) { return l.contains(QStringLiteral("地下水位Ew:")); });
    ASSERT_NE(water, text.cend());
    EXPECT_TRUE(water->endsWith(QStringLiteral(" -5.9996 m"))) << water->toStdString();
    const QStringList table = Lines(h, "meo_jisuanjieguo_Xls");
    EXPECT_TRUE(table.filter(QStringLiteral(" -5.9996 ")).size() == 1) << table.join('\n').toStdString();
    for (const QStringList* page : {&text, &table}) {
      EXPECT_TRUE(page->filter(QStringLiteral("-15.002")).isEmpty());
      EXPECT_TRUE(page->filter(QStringLiteral("-15.001 ")).isEmpty());
    }
    // The layer table and the first process table both name the foot.
    EXPECT_EQ(text.filter(QStringLiteral("-15.0015")).size(), 2) << text.join('\n').toStdString();

    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_fmzltushi")), Qt::LeftButton);
    // The parameter diagram beside the stress and friction charts.
    ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_shujutushichk"), 14));
    auto* window = dynamic_cast<friction::FrictionWindow*>(h.w.get());
    ASSERT_NE(window, nullptr);
    friction::ChartScreen* screen = window->chartScreen();
    RecordingDevice device(screen->imageSize().width(), screen->imageSize().height());
    {
      QPainter p(&device);
      screen->paint(p);
    }
    QStringList drawn;
    for (const DrawnText& t : device.engine.texts) drawn << t.text;
    EXPECT_GE(drawn.count(QStringLiteral("-15.0015")), 2) << drawn.join(' ').toStdString();
    for (const QString& t : drawn) {
      EXPECT_FALSE(t.endsWith(QStringLiteral("-15.002")) || t.endsWith(QStringLiteral("-15.001"))) << t.toStdString();
      EXPECT_NE(t, QStringLiteral("(Ew)-6.000"));
    }
  };
  for (const Site& s : sites) {
    SCOPED_TRACE(s.what);
    check(s);
  }
}

// The neutral point from a ratio typed with more decimals than the
// millimetre: ln = 0.7001·13.5 = 9.45135 m below the pile top -1.500, so
// En = -10.95135. The layer holding it is cut there, the cut is written as a
// worked level is ("-10.951"), and the friction is summed over exactly the
// ln that qsn divides by.
TEST(FrictionLevelAsTyped, NeutralPointFromTheRatioIsOneNumber) {
  Hand h;
  h.w = Open<TKRV_FRM_FMZL2>()();
  h.w->show();
  auto* manual = h.find<QCheckBox>(QStringLiteral("ckb_zhongxingdianshendubi"));
  QTest::mouseClick(manual, Qt::LeftButton);
  ASSERT_TRUE(manual->isChecked());
  ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_zhongxingdianshendubi"), QStringLiteral("0.7001")));
  ASSERT_NO_FATAL_FAILURE(h.compute());
  ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
  // Rows 1-1, 1-2, 2, 3-1 to the point, 3-2 below it.
  ASSERT_EQ(h.grid(kProcess)->model()->rowCount(), 5);
  EXPECT_EQ(h.cell(kProcess, 3, 0), "3-1");
  EXPECT_EQ(h.cell(kProcess, 3, 2), "-10.951");
  EXPECT_EQ(h.cell(kProcess, 3, 33), "2");
  EXPECT_EQ(h.cell(kProcess, 4, 36), "-10.951");
  const auto& r = dynamic_cast<friction::FrictionWindow*>(h.w.get())->lastResult();
  ASSERT_TRUE(r);
  EXPECT_NEAR(r->ln, 9.45135, 1e-12);
  EXPECT_NEAR(r->rows.last().lniSum, r->ln, 1e-12);
}

// The pile top (the group's cap bottom) and the ground typed with a fourth
// decimal: the layers are cut there, the friction starts there and, from the
// bearing stratum, l0 is counted from there; each row's ends name those
// levels as typed, the axial points between them read to the millimetre.
// Worked by hand as above; a row's axial point k lies k·Δzi/10 below its top.
TEST(FrictionLevelAsTyped, PileTopAndGroundCutAsTyped) {
  struct Text {
    int row, column;
    const char* text;
  };
  struct Case {
    Site site;
    double qgn;
    QList<Text> texts;
  };
  const Case cases[] = {
      // -0.3 → -1.5004 without pile: σ' 10 → 31.007; -1.5004 → -6 γ 17.5: σ' → 109.75, q 6.2014 →
      // 21.95, qsin 14.0757, Qgin 198.9728; layers 2 and 3 as the defaults', 394.3467 and 834.9475.
      // Point 1 of row 1-2: -1.5004 − 0.44996 = -1.95036.
      {{"FMZL1, Ep -1.5004", Open<TKRV_FRM_FMZL1>(), nullptr, {}, -1, false, nullptr, "-1.5004"},
       1428.2670,
       {{0, 2, "-1.5004"}, {0, 56, "-1.5004"}, {1, 36, "-1.5004"}, {1, 38, "-1.950"}, {1, 56, "-6.000"}}},
      // -0.3004 → -1.5: σ' 10 → 30.993; layer 1 below: σ' → 109.743, qsin 14.0736, Qgin 198.9608;
      // layer 2: σ' → 183.743, turns at y 2.6675, qsin 31.3801, Qgin 394.3338; layer 3: σ' → 272.743,
      // qsin 53.1537, Qgin 834.9363. Point 1 of row 1-1: -0.3004 − 0.11996 = -0.42036.
      {{"FMZL1, Eg -0.3004", Open<TKRV_FRM_FMZL1>(), nullptr, {}, -1, false, "-0.3004"},
       1428.2309,
       {{0, 36, "-0.3004"}, {0, 38, "-0.420"}, {0, 56, "-1.500"}}},
      // 中密以上砂, ratio 0.7: l0 = -1.5004 − (-15) = 13.4996, ln = 9.44972, En = -10.95012.
      // Rows 1-2 and 2 as in the first case; -10 → -10.95012 γ 17.8: σ' 183.75 → 200.6621,
      // q 45.9375 → 50.1655 < 55, qsin 48.0515, Qgin 143.4285; below En nothing.
      {{"FMZL2 中密以上砂, Ep -1.5004", Open<TKRV_FRM_FMZL2>(), nullptr, {}, 2, false, nullptr, "-1.5004"},
       736.7480,
       {{0, 2, "-1.5004"}, {1, 36, "-1.5004"}, {1, 38, "-1.950"}, {3, 0, "3-1"}, {3, 2, "-10.950"},
        {3, 33, "2"}, {3, 38, "-10.095"}, {3, 56, "-10.950"}, {4, 36, "-10.950"}, {4, 2, "-15.000"}}},
      // l0 from the pile top -1.500: En = -10.950. Rows as in the second case; -10 → -10.95:
      // σ' 183.743 → 200.653, qsin 48.0495, Qgin 143.4044.
      {{"FMZL2 中密以上砂, Eg -0.3004", Open<TKRV_FRM_FMZL2>(), nullptr, {}, 2, false, "-0.3004"},
       736.6990,
       {{0, 36, "-0.3004"}, {0, 38, "-0.420"}, {3, 2, "-10.950"}}},
      // As FMZL2: ηns = 9·10⁶/(π·1000·(1000·24.82/17.95 + 250)) = 1.76, ηn = 1.
      {{"FMZL3 外围桩 中密以上砂, Ec -1.5004", Open<TKRV_FRM_FMZL3>(), nullptr, {}, 2, false, nullptr, "-1.5004"},
       736.7480,
       {{0, 2, "-1.5004"}, {1, 36, "-1.5004"}, {1, 38, "-1.950"}, {3, 2, "-10.950"}, {4, 36, "-10.950"}}},
      // Ratio 1.0: as FMZL1 (ηns about 1.34).
      {{"FMZL3 外围桩, Eg -0.3004", Open<TKRV_FRM_FMZL3>(), nullptr, {}, -1, false, "-0.3004"},
       1428.2309,
       {{0, 36, "-0.3004"}, {0, 38, "-0.420"}}},
      // 内部桩, Et = Ec = -1.5004: the row above it has no thickness, all its points at its bottom;
      // σ' from 10 there: -1.5004 → -6 γ 17.5: σ' → 88.743, qsin 9.8743, Qgin 139.5822; layer 2:
      // σ' → 162.743, q 19.5235 → 35.8035 turns at y 3.8026, qsin 27.6436, Qgin 347.3801; layer 3:
      // σ' → 251.743, q 40.6858 → 62.9358 turns at y 3.2167, qsin 50.3956, Qgin 791.6115;
      // ηns = 9·10⁶/(π·1000·(1000·30.15/17.91 + 250)) = 1.48, ηn = 1.
      {{"FMZL3 内部桩, Ec -1.5004", Open<TKRV_FRM_FMZL3>(), nullptr, {}, -1, true, nullptr, "-1.5004"},
       1278.5739,
       {{0, 2, "-1.5004"}, {0, 36, "-1.5004"}, {0, 46, "-1.5004"}, {0, 56, "-1.5004"}, {1, 36, "-1.5004"},
        {1, 38, "-1.950"}}},
      // 内部桩 under a cap above the ground: Et = Eg = -1.6004, no row above it. -1.6004 → -6:
      // σ' 10 → 86.993, qsin 9.6993, Qgin 134.0613; layer 2: σ' → 160.993, qsin 27.2731,
      // Qgin 342.7237; layer 3: σ' → 249.993, qsin 50.1098, Qgin 787.1228; ηns 1.49, ηn = 1.
      // Point 1 of row 1: -1.6004 − 0.43996 = -2.04036.
      {{"FMZL3 内部桩, Eg -1.6004", Open<TKRV_FRM_FMZL3>(), nullptr, {}, -1, true, "-1.6004"},
       1263.9078,
       {{0, 0, "1"}, {0, 36, "-1.6004"}, {0, 38, "-2.040"}}},
  };
  auto check = [](const Case& k) {
    Hand h;
    ASSERT_NO_FATAL_FAILURE(TypeSite(h, k.site));
    ASSERT_NO_FATAL_FAILURE(h.compute());
    ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
    EXPECT_NEAR(LastQgn(h.w), k.qgn, 0.00005);
    for (const Text& t : k.texts) {
      EXPECT_EQ(h.cell(kProcess, t.row, t.column).toStdString(), t.text) << "row " << t.row << " column " << t.column;
    }
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.site.what);
    check(k);
  }
}

namespace {

// What the process grid cuts of its texts: each shown cell needs its text's
// width in the grid's face, the style's margin either side and the grid line.
QStringList CutCells(const QTableView* g) {
  QStringList cut;
  const QAbstractItemModel* m = g->model();
  const QFontMetricsF metrics(g->font());
  const int margin = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
  for (int c = 0; c < m->columnCount(); ++c) {
    // The share legend (column 30) is drawn as a bar: no text of it is shown.
    if (g->isColumnHidden(c) || c == 30) continue;
    for (int r = 0; r < m->rowCount(); ++r) {
      const QString text = m->index(r, c).data().toString();
      const int needs = int(std::ceil(metrics.horizontalAdvance(text))) + 2 * margin + (g->showGrid() ? 1 : 0);
      if (needs > g->columnWidth(c)) cut << QStringLiteral("row %1 column %2 \"%3\"").arg(r).arg(c).arg(text);
    }
  }
  return cut;
}

}  // namespace

// Ratio 0.99999 typed by hand over layer 3 down to -15.00005: l0 = 13.50005,
// ln = 0.99999·13.50005 = 13.4999149995, En = -1.5 − ln = -14.9999149995,
// 0.085 mm above the foot. Layer 3 is cut there; the cut, and every level
// worked out, is written as a result is ("-15.000"), the foot and the ratio
// as typed, and the rows are still summed to En itself: 198.9806 + 394.3467,
// then -10 → En γ 17.8: σ' 183.75 → 272.7485, turns at y 2.0365, qsin
// 53.1544, Qgin 834.9328, Qgn 1428.2601 (cut at -15.000 it would be 1428.2748).
// Row 3-1's points lie 0.49999 m apart (point 1 -10.49999, point 5 -12.49996),
// row 3-2's within 0.14 mm of -15. The group's ηns is about 1.34: ηn = 1.
TEST(FrictionLevelAsTyped, WorkedLevelWrittenAsAResult) {
  const Site sites[] = {
      {"FMZL2", Open<TKRV_FRM_FMZL2>(), nullptr, {{2, 2, "-15.00005"}}, -1, false, nullptr, nullptr, "0.99999"},
      {"FMZL3", Open<TKRV_FRM_FMZL3>(), nullptr, {{2, 2, "-15.00005"}}, -1, false, nullptr, nullptr, "0.99999"},
  };
  struct Text {
    int row, column;
    const char* text;
  };
  const Text texts[] = {
      {3, 0, "3-1"},       {3, 2, "-15.000"},   {3, 33, "2"},        {3, 36, "-10.000"},
      {3, 38, "-10.500"},  {3, 46, "-12.500"},  {3, 56, "-15.000"},  {4, 0, "3-2"},
      {4, 2, "-15.00005"}, {4, 32, "中性点之下"}, {4, 33, "3"},        {4, 36, "-15.000"},
      {4, 46, "-15.000"},  {4, 56, "-15.00005"},
  };
  auto tokens = [](const QString& line) { return line.split(QLatin1Char(' '), Qt::SkipEmptyParts); };
  auto check = [&](const Site& s) {
    Hand h;
    ASSERT_NO_FATAL_FAILURE(TypeSite(h, s));
    ASSERT_NO_FATAL_FAILURE(h.compute());
    ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
    EXPECT_NEAR(LastQgn(h.w), 1428.2601, 0.00005);
    EXPECT_EQ(h.find<QLineEdit>(QStringLiteral("edt_ln"))->text().trimmed(), "13.500");
    ASSERT_EQ(h.grid(kProcess)->model()->rowCount(), 5);
    for (const Text& t : texts) {
      EXPECT_EQ(h.cell(kProcess, t.row, t.column).toStdString(), t.text) << "row " << t.row << " column " << t.column;
    }

    // The ratio as typed; row 3-2's levels (table B) and the ratio beside ln (table D).
    const QStringList text = Lines(h, "meo_jisuanjieguo_Doc");
    const QStringList ratio = text.filter(QStringLiteral("中性点深度比ln/l0:"));
    ASSERT_EQ(ratio.size(), 1);
    EXPECT_TRUE(ratio[0].endsWith(QStringLiteral(" 0.99999"))) << ratio[0].toStdString();
    QList<QStringList> below;
    for (const QString& l : text) {
      if (l.trimmed().startsWith(QStringLiteral("3-2 "))) below << tokens(l);
    }
    ASSERT_GE(below.size(), 3) << text.join('\n').toStdString();
    EXPECT_EQ(below[0].mid(2, 4), QStringList({"-15.00005", "-15.000", "0.000", "14.700"}));
    EXPECT_EQ(below[2].mid(4, 2), QStringList({"0.99999", "13.500"}));
    const QStringList table = Lines(h, "meo_jisuanjieguo_Xls");
    EXPECT_EQ(table.filter(QStringLiteral(" 0.99999 ")).size(), 1) << table.join('\n').toStdString();
    for (const QStringList* page : {&text, &table}) EXPECT_TRUE(page->filter(QStringLiteral("-14.9999")).isEmpty());

    // The process grid, every column shown, holds each text whole.
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_guochengshuju")), Qt::LeftButton);
    auto* grid = h.find<QTableView>(kProcess);
    ASSERT_TRUE(grid->isVisible());
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(grid->horizontalHeader()->sectionViewportPosition(0) + 4, 4));
    QCoreApplication::processEvents();
    EXPECT_FALSE(grid->isColumnHidden(56));
    const QStringList cut = CutCells(grid);
    EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
  };
  for (const Site& s : sites) {
    SCOPED_TRACE(s.what);
    check(s);
  }
}

// Layer bottoms typed -3.16667 and -3.1667666515, the ratio 0.12346 under the
// pile top -1.500 over l0 = 13.5: ln = 1.66671, En = -3.16671, between the
// two bottoms. To the millimetre it would read -3.167, below the bottom
// under it; its fewest decimals that keep the column in order are four:
// -3.1667. Row 2-1 runs from -3.16667 to En, its axial point 5 at -3.16669
// (-3.1667 too).
TEST(FrictionLevelAsTyped, WorkedLevelKeepsItsColumnInOrder) {
  Hand h;
  const Site s{"FMZL2", Open<TKRV_FRM_FMZL2>(), nullptr, {{0, 2, "-3.16667"}, {1, 2, "-3.1667666515"}}, -1, false,
               nullptr, nullptr, "0.12346"};
  ASSERT_NO_FATAL_FAILURE(TypeSite(h, s));
  ASSERT_NO_FATAL_FAILURE(h.compute());
  ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
  ASSERT_EQ(h.grid(kProcess)->model()->rowCount(), 5);
  const char* rows[][3] = {{"1-1", "-1.500", "-0.300"},
                           {"1-2", "-3.16667", "-1.500"},
                           {"2-1", "-3.1667", "-3.16667"},
                           {"2-2", "-3.1667666515", "-3.1667"},
                           {"3", "-15.000", "-3.1667666515"}};
  for (int r = 0; r < 5; ++r) {
    EXPECT_EQ(h.cell(kProcess, r, 0).toStdString(), rows[r][0]);
    EXPECT_EQ(h.cell(kProcess, r, 2).toStdString(), rows[r][1]) << rows[r][0];
    EXPECT_EQ(h.cell(kProcess, r, 36).toStdString(), rows[r][2]) << rows[r][0];
  }
  EXPECT_EQ(h.cell(kProcess, 2, 46).toStdString(), "-3.1667");
  const QStringList text = Lines(h, "meo_jisuanjieguo_Doc");
  EXPECT_TRUE(text.filter(QStringLiteral(" -3.167 ")).isEmpty()) << text.join('\n').toStdString();
}

namespace {

// The texts the single charts of the rows' levels draw (stress, friction,
// mean, axial force, load), each side of a joined "、" on its own.
QStringList ChartTexts(Hand& h) {
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_fmzltushi")), Qt::LeftButton);
  auto* window = dynamic_cast<friction::FrictionWindow*>(h.w.get());
  if (!window) return {};
  QStringList drawn;
  for (int layout = 1; layout <= 5; ++layout) {
    h.choose(QStringLiteral("cbb_shujutushichk"), layout);
    friction::ChartScreen* screen = window->chartScreen();
    RecordingDevice device(screen->imageSize().width(), screen->imageSize().height());
    {
      QPainter p(&device);
      screen->paint(p);
    }
    for (const DrawnText& t : device.engine.texts) drawn << t.text.split(QStringLiteral("、"));
  }
  return drawn;
}

}  // namespace

// The neutral point worked from a typed ratio beside a typed level it does
// not lie at, in the process grid, the book's text page and every chart of
// the rows. Ep -1.5004, ratio 0.5 over l0 = -1.5004 − (-15) = 13.4996:
// ln = 6.7498, En = -8.2502, 0.1 mm under layer 2's bottom typed -8.2501; to
// the millimetre it would read -8.250, above that bottom. Ep -1.500, ratio
// 0.12345679 over 13.5: ln = 1.666666665, En = -3.166666665, 3.3 µm above
// layer 1's bottom typed -3.16667: to five decimals it would read as that
// bottom, to six "-3.166667".
TEST(FrictionLevelAsTyped, WorkedLevelReadsApartFromTypedOnes) {
  struct Case {
    Site site;
    int row;            // the process row ending at En
    const char* label;  // its number
    const char* en;     // En as every text writes it
    const char* wrong;  // the millimetre's text
  };
  const QList<Typed> bottom82501 = {{1, 2, "-8.2501"}};
  const QList<Typed> bottom316667 = {{0, 2, "-3.16667"}};
  const Case cases[] = {
      {{"FMZL2", Open<TKRV_FRM_FMZL2>(), nullptr, bottom82501, -1, false, nullptr, "-1.5004", "0.5"},
       3, "3-1", "-8.2502", "-8.250"},
      {{"FMZL3 外围桩", Open<TKRV_FRM_FMZL3>(), nullptr, bottom82501, -1, false, nullptr, "-1.5004", "0.5"},
       3, "3-1", "-8.2502", "-8.250"},
      {{"FMZL3 内部桩", Open<TKRV_FRM_FMZL3>(), nullptr, bottom82501, -1, true, nullptr, "-1.5004", "0.5"},
       3, "3-1", "-8.2502", "-8.250"},
      {{"FMZL2", Open<TKRV_FRM_FMZL2>(), nullptr, bottom316667, -1, false, nullptr, nullptr, "0.12345679"},
       1, "1-2", "-3.166667", "-3.167"},
      {{"FMZL3 内部桩", Open<TKRV_FRM_FMZL3>(), nullptr, bottom316667, -1, true, nullptr, nullptr, "0.12345679"},
       1, "1-2", "-3.166667", "-3.167"},
  };
  auto check = [](const Case& k) {
    Hand h;
    ASSERT_NO_FATAL_FAILURE(TypeSite(h, k.site));
    ASSERT_NO_FATAL_FAILURE(h.compute());
    ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
    EXPECT_EQ(h.cell(kProcess, k.row, 0).toStdString(), k.label);
    EXPECT_EQ(h.cell(kProcess, k.row, 33).toStdString(), "2");
    EXPECT_EQ(h.cell(kProcess, k.row, 2).toStdString(), k.en);
    EXPECT_EQ(h.cell(kProcess, k.row + 1, 36).toStdString(), k.en);
    const QStringList text = Lines(h, "meo_jisuanjieguo_Doc");
    EXPECT_FALSE(text.filter(QStringLiteral(" %1 ").arg(QLatin1String(k.en))).isEmpty()) << text.join('\n').toStdString();
    const QStringList drawn = ChartTexts(h);
    EXPECT_TRUE(drawn.contains(QLatin1String(k.en))) << drawn.join(' ').toStdString();
    EXPECT_FALSE(drawn.contains(QLatin1String(k.wrong))) << drawn.join(' ').toStdString();
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.site.what);
    check(k);
  }
}

// The pile top, ground and water typed short are written with the book's
// three decimals, typed long as typed: in the text page's value lines, the
// table page's row and the first process table's top level.
TEST(FrictionLevelAsTyped, TypedLevelsKeepTheBooksDecimals) {
  struct Case {
    Site site;
    const char* epLabel;
    const char *eg, *ep, *ew;  // as the books write them
  };
  const Case cases[] = {
      {{"FMZL1", Open<TKRV_FRM_FMZL1>(), "-2", {}, -1, false, "-0.3", "-1.5"}, "桩顶标高Ep:", "-0.300", "-1.500",
       "-2.000"},
      {{"FMZL2", Open<TKRV_FRM_FMZL2>(), "-2.5", {}, -1, false, "-0.3", "-1.50004"}, "桩顶标高Ep:", "-0.300",
       "-1.50004", "-2.500"},
      {{"FMZL3", Open<TKRV_FRM_FMZL3>(), "-3.25000", {}, -1, false, "0", "-1.5"}, "承台底标高Ec:", "0.000", "-1.500",
       "-3.25000"},
  };
  auto tokens = [](const QString& line) { return line.split(QLatin1Char(' '), Qt::SkipEmptyParts); };
  auto check = [&](const Case& k) {
    Hand h;
    ASSERT_NO_FATAL_FAILURE(TypeSite(h, k.site));
    ASSERT_NO_FATAL_FAILURE(h.compute());
    ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
    const QStringList text = Lines(h, "meo_jisuanjieguo_Doc");
    const struct {
      QString label;
      const char* value;
    } lines[] = {{QStringLiteral("地面标高Eg:"), k.eg},
                 {QString::fromUtf8(k.epLabel), k.ep},
                 {QStringLiteral("地下水位Ew:"), k.ew}};
    for (const auto& l : lines) {
      const QStringList found = text.filter(l.label);
      ASSERT_FALSE(found.isEmpty()) << l.label.toStdString();
      EXPECT_EQ(tokens(found[0]).last(), "m") << found[0].toStdString();
      EXPECT_EQ(tokens(found[0]).value(tokens(found[0]).size() - 2).toStdString(), l.value) << found[0].toStdString();
    }
    // Row 1-1 runs from the ground down to the pile top: Ei, then Ei-1.
    const auto first = std::find_if(text.cbegin(), text.cend(),
                                    [](const QString& l) { return l.trimmed().startsWith(QStringLiteral("1-1 ")); });
    ASSERT_NE(first, text.cend());
    EXPECT_EQ(tokens(*first).mid(2, 2), QStringList({QLatin1String(k.ep), QLatin1String(k.eg)})) << first->toStdString();
    const QStringList table = Lines(h, "meo_jisuanjieguo_Xls");
    const auto row = std::find_if(table.cbegin(), table.cend(),
                                  [](const QString& l) { return l.trimmed().startsWith(QStringLiteral("ZH1 ")); });
    ASSERT_NE(row, table.cend());
    const QStringList cells = tokens(*row);
    const QStringList levels = {QLatin1String(k.eg), QLatin1String(k.ep), QLatin1String(k.ew)};
    bool held = false;
    for (qsizetype i = 0; i + 3 <= cells.size(); ++i) held = held || cells.mid(i, 3) == levels;
    EXPECT_TRUE(held) << row->toStdString();
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.site.what);
    check(k);
  }
}
