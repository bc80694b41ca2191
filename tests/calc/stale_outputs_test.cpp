// No results of another pile beside the inputs: whatever changes the inputs
// without a run (a layer count changed, a sweep's row taken over) leaves no
// output of the last run in a layer grid, in every window with layer tables.
// Driven with real keys and clicks.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "calc/conformance_windows.h"
#include "calc/user_hand.h"

namespace {

using korvane::test::Hand;
using korvane::test::Open;
using korvane::test::OpenComputed;

// A grid's count box and its output columns as the Parts' column lists give
// them (a screen's: every column after its inputs).
struct GridKind {
  const char* grid;
  const char* count;
  QList<int> outputs;
};

QList<int> From(int first, int last) {
  QList<int> out;
  for (int c = first; c <= last; ++c) out << c;
  return out;
}

const QList<GridKind>& Kinds() {
  static const QList<GridKind> kinds = {
      {"StringGrid_KC1", "cbb_yanchengshu", From(8, 19)},
      {"StringGrid_GBZJ3", "cbb_yanchengshu", From(5, 20)},
      {"StringGrid_YC1", "cbb_yanchengshu", From(8, 21)},
      {"StringGrid_TC1", "cbb_tuchengshu", From(3, 8)},
      {"StringGrid_QB2", "cbb_yanchengshu", QList<int>{8, 9} + From(12, 21)},
      {"Grid1_Zhengmozhulijisuan", "cbb_ZhengTuchengshu", {}},
      {"Grid1_Fumozhulijisuan", "cbb_Tuchengshu", {}},
  };
  return kinds;
}

const GridKind* KindOf(const char* grid) {
  for (const GridKind& k : Kinds()) {
    if (QLatin1String(k.grid) == QLatin1String(grid)) return &k;
  }
  return nullptr;
}

struct Table {
  const GridKind* kind;
  QList<int> outputs;
};

// The layer tables a window's 计算 writes: its own grids and its screens'.
QList<Table> TablesOf(const conformance::Window& w, bool screens) {
  QList<Table> out;
  for (const conformance::LayerTable& t : w.layers) {
    if (const GridKind* k = KindOf(t.grid)) out.append({k, k->outputs});
  }
  if (!screens) return out;
  for (const conformance::Screen& s : w.screens) {
    for (const conformance::LayerTable& t : s.layers) {
      int last = 0;
      for (const conformance::Column& c : t.columns) last = std::max(last, c.column);
      if (const GridKind* k = KindOf(t.grid)) out.append({k, From(last + 1, 1000)});
    }
  }
  return out;
}

// Cells of `outputs` in every row of `grid` (hidden ones too) that hold text.
QStringList Written(Hand& h, const char* grid, const QList<int>& outputs) {
  QStringList out;
  const QAbstractItemModel* m = h.grid(QLatin1String(grid))->model();
  for (int r = 0; r < m->rowCount(); ++r) {
    for (int c : outputs) {
      if (c >= m->columnCount()) break;
      const QString text = m->index(r, c).data().toString();
      if (!text.isEmpty()) out << QStringLiteral("row %1 column %2 \"%3\"").arg(r + 1).arg(c).arg(text);
    }
  }
  return out;
}
QStringList Written(Hand& h, const Table& t) { return Written(h, t.kind->grid, t.outputs); }

// A double click on row 0 of the sweep's results, among others: that pile into the inputs.
void TakeOverFirstOfSeveral(Hand& h) {
  ASSERT_GT(h.find<QTableView>(QStringLiteral("Grid2_Youhuajieguo"))->model()->rowCount(), 1);
  ASSERT_NO_FATAL_FAILURE(TakeOverFirstRow(h));
}

TEST(StaleOutputs, ALayerCountChangedEmptiesTheLastRunsOutputs) {
  int tables = 0;
  for (const conformance::Window& w : conformance::Windows()) {
    for (const Table& t : TablesOf(w, true)) {
      SCOPED_TRACE(std::string(w.name) + " " + t.kind->grid);
      Hand h;
      ASSERT_NO_FATAL_FAILURE(OpenComputed(h, w.open));
      ASSERT_FALSE(Written(h, t).isEmpty()) << "the good run wrote nothing";
      // One layer more: the run's totals and shares belong to the count it had.
      auto* count = h.find<QComboBox>(QLatin1String(t.kind->count));
      ASSERT_NO_FATAL_FAILURE(h.choose(QLatin1String(t.kind->count), count->currentIndex() + 1));
      EXPECT_EQ(Written(h, t).join(QLatin1String("; ")).toStdString(), "");
      // And back: nothing of the larger count's (empty) run or the first one returns.
      ASSERT_NO_FATAL_FAILURE(h.choose(QLatin1String(t.kind->count), count->currentIndex() - 1));
      EXPECT_EQ(Written(h, t).join(QLatin1String("; ")).toStdString(), "");
      ++tables;
    }
  }
  EXPECT_GE(tables, 10);
}

TEST(StaleOutputs, ARowTakenOverEmptiesTheLastRunsOutputs) {
  int tables = 0;
  for (const conformance::Window& w : conformance::Windows()) {
    const QList<Table> own = TablesOf(w, false);
    if (own.isEmpty() || w.sweep.rangeRow < 0) continue;
    SCOPED_TRACE(w.name);
    Hand h;
    ASSERT_NO_FATAL_FAILURE(OpenComputed(h, w.open));
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
    auto* results = h.find<QTableView>(QStringLiteral("Grid2_Youhuajieguo"));
    ASSERT_GT(results->model()->rowCount(), 1);
    // The sweep's last pile is on the main layer with its outputs (a table the
    // sweep leaves out, as the overburden, has none).
    bool written = false;
    for (const Table& t : own) written = written || !Written(h, t).isEmpty();
    ASSERT_TRUE(written);
    // The first pile taken over by a double click on its row.
    ASSERT_NO_FATAL_FAILURE(TakeOverFirstOfSeveral(h));
    for (const Table& t : own) {
      EXPECT_EQ(Written(h, t).join(QLatin1String("; ")).toStdString(), "") << t.kind->grid;
      ++tables;
    }
  }
  EXPECT_GE(tables, 5);
}

// A window with both layer screens: its options rows of d and of the two
// switches, the side grid's first input column after the name (li) and its
// output columns, and the perimeter μ of the sweep's last pile (d 2000; in
// CQZJ2, whose sweep ends on squares, the 2000 square's 4·2 m).
struct ScreensCase {
  const char* name;
  std::function<std::unique_ptr<korvane::CalculatorWindow>()> open;
  int dRow, dragRow, sideRow;
  int sideLi;
  QList<int> sideOutputs;
  const char* lastMu;
};

// Every column after the down-drag grid's inputs (number, name, Ei, γi, ξni, qsik).
const QList<int> kDragOutputs = From(6, 29);

// No output cell of either screen holds text, in any row, nor a total; each
// screen's 计算 is enabled.
void ExpectNoScreenOutputs(Hand& h, const ScreensCase& c) {
  EXPECT_EQ(Written(h, "Grid1_Fumozhulijisuan", kDragOutputs).join(QLatin1String("; ")).toStdString(), "");
  EXPECT_EQ(Written(h, "Grid1_Zhengmozhulijisuan", c.sideOutputs).join(QLatin1String("; ")).toStdString(), "");
  EXPECT_EQ(h.find<QLabel>(QStringLiteral("lb_FQgn"))->text().toStdString(), "");
  EXPECT_EQ(h.find<QLabel>(QStringLiteral("lb_Qsk"))->text().toStdString(), "");
  EXPECT_TRUE(h.find<QPushButton>(QStringLiteral("cbt_FmzlComputer"))->isEnabled());
  EXPECT_TRUE(h.find<QPushButton>(QStringLiteral("cbt_ZmzlComputer"))->isEnabled());
}

// The window opened and shown, both screens' switches ticked by clicks.
void OpenWithBothScreens(Hand& h, const ScreensCase& c) {
  h.w = c.open();
  h.w->show();
  for (const char* box : {"ckb_fumozhuli", "ckb_zhengmozhuli"}) {
    QTest::mouseClick(h.find<QAbstractButton>(QLatin1String(box)), Qt::LeftButton);
  }
}

// Both screens' layers typed, 计算, a sweep over d with both screens, and
// its first row (d 1000) taken over.
void TakeOverWithBothScreens(const ScreensCase& c) {
  const QString drag = QStringLiteral("Grid1_Fumozhulijisuan");
  const QString side = QStringLiteral("Grid1_Zhengmozhulijisuan");
  // Rows typed beside the default first ones; the third down-drag row is
  // hidden again by a count of two, kept for a later count.
  const QList<QStringList> dragRows = {{"-10.000", "17.00", "0.30", "25.00"},
                                       {"-15.000", "18.00", "0.25", "30.00"},
                                       {"-20.000", "19.00", "0.20", "35.00"}};
  const QList<QStringList> sideRows = {{"10.000", "40.00"}, {"5.000", "60.00"}};
  {
    Hand h;
    OpenWithBothScreens(h, c);
    auto click = [&](const char* name) { QTest::mouseClick(h.find<QAbstractButton>(QLatin1String(name)), Qt::LeftButton); };
    click("cbt_fumozhuli");
    ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_Tuchengshu"), 2));
    for (int r = 1; r < 3; ++r) {
      for (int k = 0; k < 4; ++k) ASSERT_NO_FATAL_FAILURE(h.typeCell(drag, r, 2 + k, dragRows[r][k]));
    }
    ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_Tuchengshu"), 1));
    click("cbt_Fmzlfanhui");
    click("cbt_zhengmozhuli");
    ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_ZhengTuchengshu"), 1));
    for (int k = 0; k < 2; ++k) ASSERT_NO_FATAL_FAILURE(h.typeCell(side, 1, c.sideLi + k, sideRows[1][k]));
    click("cbt_Zmzlfanhui");
    ASSERT_NO_FATAL_FAILURE(h.compute());
    ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();

    // ★: d 1000 to 2000 by 1000, both screens switched on.
    click("cbt_YouHua");
    const QString options = QStringLiteral("Grid1_Youhuaxuanxiang");
    ASSERT_NO_FATAL_FAILURE(h.typeCell(options, c.dRow, 1, QStringLiteral("1000")));
    ASSERT_NO_FATAL_FAILURE(h.typeCell(options, c.dRow, 2, QStringLiteral("2000")));
    ASSERT_NO_FATAL_FAILURE(h.typeCell(options, c.dRow, 3, QStringLiteral("1000")));
    ASSERT_NO_FATAL_FAILURE(h.typeCell(options, c.dragRow, 1, QStringLiteral("1")));
    ASSERT_NO_FATAL_FAILURE(h.typeCell(options, c.sideRow, 1, QStringLiteral("1")));
    click("cbt_YHcompute");
    // The down-drag screen holds the sweep's last pile.
    ASSERT_EQ(h.cell(drag, 0, 6).toStdString(), c.lastMu);

    ASSERT_NO_FATAL_FAILURE(TakeOverFirstOfSeveral(h));
    ASSERT_EQ(h.find<QComboBox>(QStringLiteral("cbe_dd"))->currentText().toStdString(), "1000");
    // The taken-over pile is yet to be computed: 计算 stands where 结果 stood
    // after the first run, and no result edit holds a number.
    EXPECT_TRUE(h.find<QPushButton>(QStringLiteral("cbt_compute"))->isVisible());
    EXPECT_TRUE(h.find<QPushButton>(QStringLiteral("cbt_compute"))->isEnabled());
    EXPECT_FALSE(h.find<QPushButton>(QStringLiteral("cbt_View"))->isVisible());
    for (const char* result : {"edt_ra", "edt_Qgn"}) {
      if (auto* e = h.w->findChild<QLineEdit*>(QLatin1String(result))) {
        EXPECT_EQ(e->text().toStdString(), "") << result;
      }
    }
    // Nothing of d 2000's run on either screen, in any row, nor its totals;
    // 计算 of each screen is there again.
    ExpectNoScreenOutputs(h, c);
    // The inputs stay as typed, the hidden row's too.
    for (int r = 0; r < 3; ++r) {
      for (int k = 0; k < 4; ++k) EXPECT_EQ(h.cell(drag, r, 2 + k), dragRows[r][k]) << "down-drag row " << r + 1;
    }
    for (int r = 0; r < 2; ++r) {
      for (int k = 0; k < 2; ++k) EXPECT_EQ(h.cell(side, r, c.sideLi + k), sideRows[r][k]) << "side row " << r + 1;
    }

    // Each screen's own 计算 now runs for d 1000: μ = π·1.000 m; the first
    // down-drag layer as with the defaults, Qgin 604.23 (π·9.10·21.14).
    click("cbt_fumozhuli");
    click("cbt_FmzlComputer");
    EXPECT_EQ(h.cell(drag, 0, 6).toStdString(), "3.14");
    EXPECT_EQ(h.cell(drag, 0, 24).toStdString(), "604.23");
    click("cbt_Fmzlfanhui");
    click("cbt_zhengmozhuli");
    click("cbt_ZmzlComputer");
    EXPECT_EQ(h.cell(side, 0, c.sideOutputs[0]).toStdString(), "3.14");
  }
}

const QList<ScreensCase>& ScreensCases() {
  static const QList<ScreensCase> cases = {
      // Side grid: number, name, li, qsik, then μ … remark.
      {"CQZB1", Open<TKRV_FRM_CQZB1>(), 1, 14, 15, 2, From(4, 9), "6.28"},
      {"CQZB2", Open<TKRV_FRM_CQZB2>(), 1, 14, 15, 2, From(4, 9), "6.28"},
      // Side grid without names: number, li, qsik, then μ … remark.
      {"CQZJ2", Open<TKRV_FRM_CQZJ2>(), 1, 12, 13, 1, From(3, 8), "8.00"},
      {"GBZJ1_1", Open<TKRV_FRM_GBZJ1_1>(), 0, 5, 6, 1, From(3, 8), "6.28"},
  };
  return cases;
}

TEST(StaleOutputs, ARowTakenOverEmptiesBothLayerScreens) {
  for (const ScreensCase& c : ScreensCases()) {
    SCOPED_TRACE(c.name);
    TakeOverWithBothScreens(c);
  }
}

// An item of a list box picked as a user picks it: the box reached by Tab,
// its list opened by Alt+Down, the item clicked in the list.
void Pick(Hand& h, const QString& name, int index) {
  ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
  auto* box = h.find<QComboBox>(name);
  QAbstractItemView* list = box->view();
  box->setFocus(Qt::TabFocusReason);
  QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }, 2000)) << "the list did not open";
  const QModelIndex at = list->model()->index(index, box->modelColumn(), list->rootIndex());
  list->scrollTo(at);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(at).center());
  ASSERT_TRUE(QTest::qWaitFor([list] { return !list->isVisible(); }, 2000));
  ASSERT_EQ(box->currentIndex(), index);
}

// The screens' defaults: one layer each, as every window creates them.
const QStringList kDragDefaults = {"-10.000", "17.00", "0.30", "25.00"};
const QStringList kSideDefaults = {"10.000", "40.00"};

// Nothing of the last run on either screen, in any cell or total; each 计算
// is there again and the inputs stay.
void ExpectScreensEmptied(Hand& h, const ScreensCase& c) {
  const QString drag = QStringLiteral("Grid1_Fumozhulijisuan");
  const QString side = QStringLiteral("Grid1_Zhengmozhulijisuan");
  ExpectNoScreenOutputs(h, c);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(h.cell(drag, 0, 2 + k), kDragDefaults[k]);
  for (int k = 0; k < 2; ++k) EXPECT_EQ(h.cell(side, 0, c.sideLi + k), kSideDefaults[k]);
}

// Each screen's own 计算, and the perimeter μ it then shows in its first row.
std::pair<std::string, std::string> ScreenPerimeters(Hand& h, const ScreensCase& c) {
  auto click = [&](const char* name) { QTest::mouseClick(h.find<QAbstractButton>(QLatin1String(name)), Qt::LeftButton); };
  click("cbt_fumozhuli");
  click("cbt_FmzlComputer");
  click("cbt_Fmzlfanhui");
  click("cbt_zhengmozhuli");
  click("cbt_ZmzlComputer");
  click("cbt_Zmzlfanhui");
  return {h.cell(QStringLiteral("Grid1_Fumozhulijisuan"), 0, 6).toStdString(),
          h.cell(QStringLiteral("Grid1_Zhengmozhulijisuan"), 0, c.sideOutputs[0]).toStdString()};
}

// A d typed by hand, or a section picked, makes another pile: the screens'
// cells of the last run go with their totals, as after a take-over.
TEST(StaleOutputs, ATypedDiameterOrAPickedSectionEmptiesBothLayerScreens) {
  for (const ScreensCase& c : ScreensCases()) {
    SCOPED_TRACE(c.name);
    Hand h;
    OpenWithBothScreens(h, c);
    // 计算 runs both screens for d 1000: μ = π·1.000 m, the default down-drag
    // layer's Qgin π·9.10·21.14 = 604.23.
    ASSERT_NO_FATAL_FAILURE(h.compute());
    ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
    ASSERT_EQ(h.cell(QStringLiteral("Grid1_Fumozhulijisuan"), 0, 6).toStdString(), "3.14");
    ASSERT_EQ(h.cell(QStringLiteral("Grid1_Fumozhulijisuan"), 0, 24).toStdString(), "604.23");
    ASSERT_EQ(h.cell(QStringLiteral("Grid1_Zhengmozhulijisuan"), 0, c.sideOutputs[0]).toStdString(), "3.14");

    ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_dd"), QStringLiteral("1500")));
    ExpectScreensEmptied(h, c);
    // The screens now run for d 1500: μ = π·1.500 m.
    EXPECT_EQ(ScreenPerimeters(h, c), std::make_pair(std::string("4.71"), std::string("4.71")));

    auto* kind = h.w->findChild<QComboBox*>(QStringLiteral("cbb_jmlx"));
    if (!kind) continue;  // a circle-only window
    ASSERT_NO_FATAL_FAILURE(h.compute());
    ASSERT_EQ(h.w->calculationCount(), 2) << h.message().toStdString();
    ASSERT_EQ(h.cell(QStringLiteral("Grid1_Fumozhulijisuan"), 0, 6).toStdString(), "4.71");
    ASSERT_NO_FATAL_FAILURE(Pick(h, QStringLiteral("cbb_jmlx"), 1));
    ExpectScreensEmptied(h, c);
    // An ellipse with its straight length c 500: μ = (π·1500 + 2·500)/1000 = 5.71.
    ASSERT_EQ(h.find<QComboBox>(QStringLiteral("cbe_tyzd"))->currentText().toStdString(), "500");
    EXPECT_EQ(ScreenPerimeters(h, c), std::make_pair(std::string("5.71"), std::string("5.71")));
  }
}

// ---- a screen's own inputs changed ----

// The main layer's figures that rest on each screen's total, by window: those
// 返回 from the screen leaves empty, and every figure 计算 then shows.
struct Figures {
  QStringList drag, side, all;
};

const Figures& FiguresOf(const std::string& window) {
  static const Figures limits = {{"edt_Qgn", "edt_Nkxianzhi", "edt_Nxianzhi", "edt_NxianzhiBi"},
                                 {"edt_ra", "edt_Nkxianzhi", "edt_NxianzhiBi"},
                                 {"edt_ra", "edt_Qgn", "edt_Nkxianzhi", "edt_Nxianzhi", "edt_NxianzhiBi"}};
  static const Figures net = {{"edt_Qgn", "edt_Rajin", "edt_RajinPercent"},
                              {"edt_ra", "edt_Rajin", "edt_RajinPercent"},
                              {"edt_ra", "edt_Qgn", "edt_Rajin", "edt_RajinPercent"}};
  static const Figures noRatio = {{"edt_Qgn", "edt_Nkxianzhi", "edt_Nxianzhi"},
                                  {"edt_ra", "edt_Nkxianzhi"},
                                  {"edt_ra", "edt_Qgn", "edt_Nkxianzhi", "edt_Nxianzhi"}};
  return window == "GBZJ1_1" ? net : window == "CQZJ2" ? noRatio : limits;
}

// One change the user makes on a screen, step by step, and the screen's
// inputs it leaves (the down-drag rows Ei, γi, ξni, qsik; the side rows li,
// qsik; the surface load p).
struct ScreenEdit {
  const char* what;
  bool drag;  // on the down-drag screen, else the side screen
  QList<std::function<void(Hand&, const ScreensCase&)>> steps;
  QList<QStringList> dragRows = {kDragDefaults};
  QList<QStringList> sideRows = {kSideDefaults};
  QString p = QStringLiteral("10.00");
};

const QString kDrag = QStringLiteral("Grid1_Fumozhulijisuan");
const QString kSide = QStringLiteral("Grid1_Zhengmozhulijisuan");

const QList<ScreenEdit>& ScreenEdits() {
  static const QList<ScreenEdit> edits = {
      {"p typed", true,
       {[](Hand& h, const ScreensCase&) { h.typeField(QStringLiteral("cbe_Junbuhezai"), QStringLiteral("50")); }},
       {kDragDefaults},
       {kSideDefaults},
       QStringLiteral("50")},
      {"a down-drag layer's qsik typed", true,
       {[](Hand& h, const ScreensCase&) { h.typeCell(kDrag, 0, 5, QStringLiteral("20.00")); }},
       {{"-10.000", "17.00", "0.30", "20.00"}}},
      {"a second down-drag layer", true,
       {[](Hand& h, const ScreensCase&) { h.choose(QStringLiteral("cbb_Tuchengshu"), 1); },
        [](Hand& h, const ScreensCase&) {
          const QStringList row = {"-15.000", "18.00", "0.25", "30.00"};
          for (int k = 0; k < 4; ++k) ASSERT_NO_FATAL_FAILURE(h.typeCell(kDrag, 1, 2 + k, row[k]));
        }},
       {kDragDefaults, {"-15.000", "18.00", "0.25", "30.00"}}},
      {"li typed", false,
       {[](Hand& h, const ScreensCase& c) { h.typeCell(kSide, 0, c.sideLi, QStringLiteral("5.000")); }},
       {kDragDefaults},
       {{"5.000", "40.00"}}},
      {"a second side layer", false,
       {[](Hand& h, const ScreensCase&) { h.choose(QStringLiteral("cbb_ZhengTuchengshu"), 1); },
        [](Hand& h, const ScreensCase& c) {
          ASSERT_NO_FATAL_FAILURE(h.typeCell(kSide, 1, c.sideLi, QStringLiteral("5.000")));
          ASSERT_NO_FATAL_FAILURE(h.typeCell(kSide, 1, c.sideLi + 1, QStringLiteral("60.00")));
        }},
       {kDragDefaults},
       {kSideDefaults, {"5.000", "60.00"}}},
  };
  return edits;
}

// The figures 计算 shows, by window, first with the defaults (both screens
// switched on), then after each edit of ScreenEdits(), in FiguresOf().all's
// order. Worked by hand, d 1000, hr 1.0d, frk 25, C30, ψc 0.70, precision 个位取整:
// ζr = 0.95 + (0.81 − 0.95)·(25 − 15)/15 = 0.856667, Qrk = ζr·25·785.398 = 16820.61,
// Rc = 0.70·14.3·785.398 = 7861.84; Ra = (Qrk + Qsk)/2 with Qsk = π·Σli·qsik:
// π·400 = 1256.64 → 9039, π·200 = 628.32 (li 5) → 8724, π·700 = 2199.11 (a
// second layer 5 m, 60 kPa) → 9510.
// Qgn, μ = π, Eg −0.3, Ep −0.9 (the pile top 0.6 m into the first layer, li 9.10):
// p 10: σipu' = 10 + 17·0.6 = 20.20, σipd' = 174.90, qsinpu 6.06, qsinpd 52.47,
//   capped at 25 from y = (25 − 6.06)/(0.3·17) = 3.7137: Qgin = π·[y·(6.06 + 25)/2
//   + 25·(9.1 − y)] = 604.23;
// p 50: σipu' 60.20, σipd' 214.90, qsinpu 18.06, y = 6.94/5.1 = 1.3608:
//   π·[y·43.06/2 + 25·7.7392] = 699.88;
// qsik 20: y = 13.94/5.1 = 2.7333: π·[y·26.06/2 + 20·6.3667] = 511.92;
// a second layer (−15.000, 18, 0.25, 30): σ' from 174.90, qsinpu 43.73 ≥ 30,
//   capped whole: π·5·30 = 471.24, Qgn = 604.23 + 471.24 = 1075.46.
// Limits: DBJ 50/T-200-2024 [Nk] = min(Ra, 1.5Ra − Qgn) = Ra here, [N] = Rc − 1.3Qgn;
// DBJ 50-200-2014 [N] = Rc − 1.2Qgn; JGJ 94-2008 Ra' = Ra − Qgn and Ra'/Ra.
struct Worked {
  const char* window;
  QList<QStringList> figures;  // defaults, then one per edit
};

// DBJ 50/T-200-2024: Ra, Qgn, [Nk], [N], [Nk]/[N].
const QList<QStringList> kCqzbFigures = {
    {"9039", "604", "9039", "7076", "128%"},   // 9038.63/7076.34
    {"9039", "700", "9039", "6952", "130%"},   // 7861.84 − 1.3·699.88 = 6951.99
    {"9039", "512", "9039", "7196", "126%"},   // 7861.84 − 1.3·511.92 = 7196.34
    {"9039", "1075", "9039", "6464", "140%"},  // 7861.84 − 1.3·1075.46 = 6463.74
    {"8724", "604", "8724", "7076", "123%"},   // 8724.47/7076.34
    {"9510", "604", "9510", "7076", "134%"},   // 9509.86/7076.34
};

const QList<Worked>& WorkedFigures() {
  static const QList<Worked> worked = {
      {"CQZB1", kCqzbFigures},
      // The research window at its defaults computes as the standard one.
      {"CQZB2", kCqzbFigures},
      {"CQZJ2",
       {{"9039", "604", "9039", "7137"},  // 7861.84 − 1.2·604.23 = 7136.76
        {"9039", "700", "9039", "7022"},  // − 1.2·699.88 = 7021.98
        {"9039", "512", "9039", "7248"},  // − 1.2·511.92 = 7247.53
        {"9039", "1075", "9039", "6571"},  // − 1.2·1075.46 = 6571.28
        {"8724", "604", "8724", "7137"},
        {"9510", "604", "9510", "7137"}}},
      {"GBZJ1_1",
       {{"9039", "604", "8434", "93%"},  // 9038.63 − 604.23 = 8434.40, 93.32 %
        {"9039", "700", "8339", "92%"},  // 8338.75, 92.26 %
        {"9039", "512", "8527", "94%"},  // 8526.71, 94.34 %
        {"9039", "1075", "7963", "88%"},  // 7963.17, 88.10 %
        {"8724", "604", "8120", "93%"},  // 8724.47 − 604.23 = 8120.24, 93.07 %
        {"9510", "604", "8906", "94%"}}},  // 8905.63, 93.65 %
  };
  return worked;
}

std::string Shown(Hand& h, const QStringList& edits) {
  QStringList out;
  for (const QString& e : edits) out << h.find<QLineEdit>(e)->text();
  return out.join(QLatin1Char(' ')).toStdString();
}
std::string Joined(const QStringList& texts) { return texts.join(QLatin1Char(' ')).toStdString(); }

// The edited screen holds no output of the last run, in any row, nor a
// total; its 计算 is back.
void ExpectScreenForgotItsRun(Hand& h, const ScreensCase& c, const ScreenEdit& e) {
  if (e.drag) {
    EXPECT_EQ(Written(h, "Grid1_Fumozhulijisuan", kDragOutputs).join(QLatin1String("; ")).toStdString(), "");
    EXPECT_EQ(h.find<QLabel>(QStringLiteral("lb_FQgn"))->text().toStdString(), "");
    EXPECT_TRUE(h.find<QPushButton>(QStringLiteral("cbt_FmzlComputer"))->isEnabled());
  } else {
    EXPECT_EQ(Written(h, "Grid1_Zhengmozhulijisuan", c.sideOutputs).join(QLatin1String("; ")).toStdString(), "");
    EXPECT_EQ(h.find<QLabel>(QStringLiteral("lb_Qsk"))->text().toStdString(), "");
    EXPECT_TRUE(h.find<QPushButton>(QStringLiteral("cbt_ZmzlComputer"))->isEnabled());
  }
}

// The screens' inputs are those the user left.
void ExpectScreenInputs(Hand& h, const ScreensCase& c, const ScreenEdit& e) {
  EXPECT_EQ(h.find<QComboBox>(QStringLiteral("cbe_Junbuhezai"))->currentText(), e.p);
  for (int r = 0; r < e.dragRows.size(); ++r) {
    for (int k = 0; k < 4; ++k) EXPECT_EQ(h.cell(kDrag, r, 2 + k), e.dragRows[r][k]) << "down-drag row " << r + 1;
  }
  for (int r = 0; r < e.sideRows.size(); ++r) {
    for (int k = 0; k < 2; ++k) EXPECT_EQ(h.cell(kSide, r, c.sideLi + k), e.sideRows[r][k]) << "side row " << r + 1;
  }
}

// A surface load, a layer cell or a layer count changed on a screen: the
// screen's cells of the last run go as they go for a typed d, the inputs
// stay; 返回 leaves no main-layer figure that rested on the screen's old
// total, the limits' ratio included; the next 计算 gives the new pile.
TEST(StaleOutputs, AScreensChangedInputEmptiesItsRunAndTheFiguresFromIt) {
  for (const ScreensCase& c : ScreensCases()) {
    const Figures& figures = FiguresOf(c.name);
    const Worked* worked = nullptr;
    for (const Worked& w : WorkedFigures()) {
      if (std::string(w.window) == c.name) worked = &w;
    }
    ASSERT_NE(worked, nullptr);
    ASSERT_EQ(worked->figures.size(), ScreenEdits().size() + 1);
    for (int i = 0; i < ScreenEdits().size(); ++i) {
      const ScreenEdit& e = ScreenEdits()[i];
      SCOPED_TRACE(std::string(c.name) + ", " + e.what);
      Hand h;
      OpenWithBothScreens(h, c);
      ASSERT_NO_FATAL_FAILURE(h.compute());
      ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
      EXPECT_EQ(Shown(h, figures.all), Joined(worked->figures[0]));

      QTest::mouseClick(h.find<QAbstractButton>(QLatin1String(e.drag ? "cbt_fumozhuli" : "cbt_zhengmozhuli")),
                        Qt::LeftButton);
      for (const auto& step : e.steps) {
        ASSERT_NO_FATAL_FAILURE(step(h, c));
        ExpectScreenForgotItsRun(h, c, e);
      }
      ExpectScreenInputs(h, c, e);

      QTest::mouseClick(h.find<QAbstractButton>(QLatin1String(e.drag ? "cbt_Fmzlfanhui" : "cbt_Zmzlfanhui")),
                        Qt::LeftButton);
      for (const QString& edit : e.drag ? figures.drag : figures.side) {
        EXPECT_EQ(h.find<QLineEdit>(edit)->text().toStdString(), "") << edit.toStdString();
      }
      ASSERT_NO_FATAL_FAILURE(h.compute());
      ASSERT_EQ(h.w->calculationCount(), 2) << h.message().toStdString();
      EXPECT_EQ(Shown(h, figures.all), Joined(worked->figures[i + 1]));
      ExpectScreenInputs(h, c, e);
    }
  }
}

// The research window's split rows show Ra sixth and Rc seventh. Qsk goes
// into that Ra (Quk/2, as in the combined method: 9039, then 8724 for li 5),
// so 返回 from the side screen leaves no old Ra; Rc rests on no screen.
TEST(StaleOutputs, SplitRowsLoseTheirRaWhenTheSideScreenChanged) {
  const ScreensCase& c = ScreensCases()[1];
  ASSERT_EQ(std::string(c.name), "CQZB2");
  Hand h;
  OpenWithBothScreens(h, c);
  QTest::mouseClick(h.find<QAbstractButton>(QStringLiteral("rdb_fengjie")), Qt::LeftButton);
  ASSERT_NO_FATAL_FAILURE(h.compute());
  ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
  ASSERT_EQ(h.find<QLabel>(QStringLiteral("lb_Nxianzhi"))->text(), QStringLiteral("单桩竖向承载力特征值 Ra (kN)"));
  ASSERT_EQ(Shown(h, {"edt_Nxianzhi", "edt_NxianzhiBi"}), "9039 7862");

  QTest::mouseClick(h.find<QAbstractButton>(QStringLiteral("cbt_zhengmozhuli")), Qt::LeftButton);
  ASSERT_NO_FATAL_FAILURE(h.typeCell(kSide, 0, c.sideLi, QStringLiteral("5.000")));
  QTest::mouseClick(h.find<QAbstractButton>(QStringLiteral("cbt_Zmzlfanhui")), Qt::LeftButton);
  EXPECT_EQ(Shown(h, {"edt_Nxianzhi", "edt_NxianzhiBi"}), " 7862");
  ASSERT_NO_FATAL_FAILURE(h.compute());
  ASSERT_EQ(h.w->calculationCount(), 2) << h.message().toStdString();
  EXPECT_EQ(Shown(h, {"edt_Nxianzhi", "edt_NxianzhiBi"}), "8724 7862");
}

}  // namespace
