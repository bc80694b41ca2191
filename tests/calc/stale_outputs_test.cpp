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

}  // namespace
