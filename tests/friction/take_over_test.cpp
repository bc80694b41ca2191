// A sweep's row taken back by a double click brings back every input its row
// names, whatever the user changed since the sweep: each input is set by hand
// to another value first, and 计算 then gives the row's own numbers. The
// stratum, switch and ratio are not swept but recorded as they stand, so the
// sweep runs with them unlike their defaults, and the row must go on naming
// them after the live controls changed. Driven with real keys and clicks, in
// the three down-drag windows.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <string>

#include "calc/user_hand.h"
#include "friction/group_window.h"
#include "friction/single_pile_window.h"
#include "friction/stratum_window.h"

using namespace korvane;
using korvane::test::ExpectRowAsSwept;
using korvane::test::Hand;
using korvane::test::Open;
using korvane::test::ResultRow;

namespace {

const QString kSoil = QStringLiteral("Grid0_Fumozhulichanshu");

// How an input is set by hand and read back.
enum class Kind {
  Pick,   // a list box: stepped to an item by the arrow keys; read as its item index
  Text,   // an edit or a combo's edit: its text replaced by keys
  Tick,   // a check box: clicked until it shows `typed` ("1" ticked, "0" not)
  Cell,   // a soil-layer cell: clicked, F2, keys, Return
};

struct Input {
  const char* what;
  Kind kind;
  const char* name;  // the control; for a cell, the soil grid
  int row, column;   // a cell's
  const char* typed;     // by hand before the take-back, unlike the row's
  const char* expected;  // after it, as the take-back's step writes the row's value
  int shownIn = -1;      // the result column that shows `expected` as well
};

Input Pick(const char* name, const char* typed, const char* expected, int shownIn = -1) {
  return {name, Kind::Pick, name, -1, -1, typed, expected, shownIn};
}
Input Text(const char* name, const char* typed, const char* expected, int shownIn = -1) {
  return {name, Kind::Text, name, -1, -1, typed, expected, shownIn};
}
Input Tick(const char* name, const char* typed, const char* expected, int shownIn = -1) {
  return {name, Kind::Tick, name, -1, -1, typed, expected, shownIn};
}
Input Cell(const char* what, int row, int column, const char* typed, const char* expected) {
  return {what, Kind::Cell, "Grid0_Fumozhulichanshu", row, column, typed, expected};
}

void Set(Hand& h, const Input& in) {
  const QString name = QLatin1String(in.name);
  const QString typed = QString::fromUtf8(in.typed);
  switch (in.kind) {
    case Kind::Pick: ASSERT_NO_FATAL_FAILURE(h.choose(name, typed.toInt())); break;
    case Kind::Text: ASSERT_NO_FATAL_FAILURE(h.typeField(name, typed)); break;
    case Kind::Tick: {
      auto* box = h.find<QCheckBox>(name);
      if (box->isChecked() != (typed == QLatin1String("1"))) QTest::mouseClick(box, Qt::LeftButton);
      ASSERT_EQ(box->isChecked(), typed == QLatin1String("1")) << in.what;
      break;
    }
    case Kind::Cell: ASSERT_NO_FATAL_FAILURE(h.typeCell(name, in.row, in.column, typed)); break;
  }
}

QString Read(Hand& h, const Input& in) {
  const QString name = QLatin1String(in.name);
  switch (in.kind) {
    case Kind::Pick: return QString::number(h.find<QComboBox>(name)->currentIndex());
    case Kind::Text: {
      QWidget* f = h.find(name);
      if (auto* c = qobject_cast<QComboBox*>(f)) return c->currentText();
      return qobject_cast<QLineEdit*>(f)->text();
    }
    case Kind::Tick: return h.find<QCheckBox>(name)->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    case Kind::Cell: return h.cell(name, in.row, in.column);
  }
  return {};
}

// The sweep's first row (ZH-01) of the options grid's defaults: the first of
// every range, the water switch 1 (Parts' options tables), over the main
// inputs as the window opens (three layers; p 10.00, Eg -0.300, Ep or Ec
// -1.500), the stratum as SweptStratum() sets it.
// The layer cells: each row's name, Ei, γ, ξn, qsik and γ' of the defaults,
// the last layer's bottom the sweep's first -15.000. Set by hand: layer 2
// wholly, layer 3's bottom, and a fourth layer by the count.
QList<Input> LayerInputs() {
  return {
      Cell("layer 2 name", 1, 1, "Sand", "粉质黏土"),
      Cell("layer 2 Ei", 1, 2, "-11.000", "-10.000"),
      Cell("layer 2 γ", 1, 3, "25.00", "18.50"),
      Cell("layer 2 ξn", 1, 4, "0.30", "0.22"),
      Cell("layer 2 qsik", 1, 5, "40.00", "35.00"),
      Cell("layer 3 Ei", 2, 2, "-18.000", "-15.000"),
      Pick("cbb_TuchengshuFu", "3", "2"),
      Text("cbe_Junbuhezai", "30.00", "10.00"),
      Text("edt_Dimianbiaogao", "-0.500", "-0.300"),
      Text("edt_Zhuangdingbiaogao", "-2.000", "-1.500"),
  };
}

// The water switch 1: the level and γ' come back with it.
QList<Input> SoilInputs() {
  return LayerInputs() + QList<Input>{
                             Cell("layer 2 γ'", 1, 6, "13.00", "12.00"),
                             Text("cbe_Dixiashuiwei", "-4.000", "-2.000"),
                             // Unticked last: the water level and γ' are typed while they take text.
                             Tick("ckb_Dixiashuiwei", "0", "1"),
                         };
}

// Swept with the water switch 0: ticked by hand, the take-back unticks it
// (column `column` "0"); the level and γ' it leaves as they are.
QList<Input> DryInputs(int column) { return LayerInputs() + QList<Input>{Tick("ckb_Dixiashuiwei", "1", "0", column)}; }

// A round pile of d 1000 (c "0"), set by hand as an ellipse of 1500 and 700.
QList<Input> SectionInputs() {
  return {Pick("cbb_jmlx", "1", "0"), Text("cbe_dd", "1500", "1000"), Text("cbe_tyzd", "700", "0")};
}

// Before the sweep: the stratum 中密以上砂 (item 2, its own ratio 0.7), the
// manual switch ticked and the ratio 0.8 typed, within 0.7-0.8.
QList<Input> SweptStratum() {
  return {Pick("cbb_chilichengxinzhi", "2", ""), Tick("ckb_zhongxingdianshendubi", "1", ""),
          Text("cbe_zhongxingdianshendubi", "0.8", "")};
}

// By hand after it: 粉土 (item 1), a ratio of 0.6, then the switch off, which
// writes 粉土's 0.5. The take-back writes the stratum (unticked, so 0.7), ticks
// the switch and writes the row's 0.8: columns `first` to `first` + 2 show them.
QList<Input> StratumInputs(int first) {
  return {Pick("cbb_chilichengxinzhi", "1", "2", first), Text("cbe_zhongxingdianshendubi", "0.6", "0.8", first + 2),
          Tick("ckb_zhongxingdianshendubi", "0", "1", first + 1)};
}

struct Window {
  const char* name;
  std::function<std::unique_ptr<CalculatorWindow>()> open;
  QList<Input> inputs;  // in the order they are set
  QList<Input> before = {};  // main inputs set before the sweep, which it records as they stand
  const char* ln = nullptr;  // the row's neutral-point depth, worked by hand
  int dryRow = -1;           // the options row of the water switch, typed 0 before the sweep
};

const QList<Window>& Windows() {
  static const QList<Window> windows = {
      {"FMZL1", Open<TKRV_FRM_FMZL1>(), SectionInputs() + SoilInputs()},
      // ln = ratio × l0, l0 from the pile top (or cap) at -1.500 down to the stratum at -15.000:
      // 0.8 × 13.5 = 10.800 (at the stratum's own 0.7, 9.450).
      {"FMZL2", Open<TKRV_FRM_FMZL2>(), SectionInputs() + SoilInputs() + StratumInputs(20), SweptStratum(), "10.800"},
      // A group's pile: its category 外围桩, d 1000 and spacings 2.0d by 2.0d.
      {"FMZL3", Open<TKRV_FRM_FMZL3>(),
       QList<Input>{Pick("cbb_jzwz", "1", "0"), Text("cbe_dd", "1500", "1000"), Text("cbe_sax", "2500", "2.0d"),
                    Text("cbe_say", "2600", "2.0d")} +
           SoilInputs() + StratumInputs(23),
       SweptStratum(), "10.800"},
      // Swept without the water table (columns 15, 15 and 18 "0").
      {"FMZL1 dry", Open<TKRV_FRM_FMZL1>(), DryInputs(15), {}, nullptr, 9},
      {"FMZL2 dry", Open<TKRV_FRM_FMZL2>(), DryInputs(15), {}, nullptr, 9},
      {"FMZL3 dry", Open<TKRV_FRM_FMZL3>(), DryInputs(18), {}, nullptr, 7},
  };
  return windows;
}

TEST(TakeOver, EveryInputOfTheRowComesBackAndComputesTheRowsNumbers) {
  for (const Window& win : Windows()) {
    SCOPED_TRACE(win.name);
    Hand h;
    h.w = win.open();
    h.w->show();
    for (const Input& in : win.before) {
      SCOPED_TRACE(in.what);
      ASSERT_NO_FATAL_FAILURE(Set(h, in));
    }
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
    if (win.dryRow >= 0) {
      ASSERT_NO_FATAL_FAILURE(h.typeCell(QStringLiteral("Grid1_Youhuaxuanxiang"), win.dryRow, 1, QStringLiteral("0")));
    }
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
    auto* results = h.find<QTableView>(QStringLiteral("Grid2_Youhuajieguo"));
    ASSERT_GT(results->model()->rowCount(), 1);
    const QStringList row = ResultRow(h, 0);
    const QString qgn = row[4];
    const QString ln = row[10];
    if (win.ln) {
      EXPECT_EQ(ln.toStdString(), win.ln) << "the row's ln";
    }
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHfanhui")), Qt::LeftButton);

    for (const Input& in : win.inputs) {
      SCOPED_TRACE(in.what);
      ASSERT_NO_FATAL_FAILURE(Set(h, in));
      ASSERT_NE(Read(h, in).toStdString(), in.expected) << "set by hand";
    }
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
    // The row names what the sweep ran with, not the controls as they are now.
    const QStringList shown = ResultRow(h, 0);
    for (const Input& in : win.inputs) {
      if (in.shownIn < 0) continue;
      EXPECT_EQ(shown.value(in.shownIn).toStdString(), in.expected) << "column " << in.shownIn << " for " << in.what;
    }
    ExpectRowAsSwept(shown, row);
    ASSERT_NO_FATAL_FAILURE(TakeOverFirstRow(h));

    for (const Input& in : win.inputs) EXPECT_EQ(Read(h, in).toStdString(), in.expected) << in.what;
    EXPECT_EQ(h.grid(kSoil)->model()->rowCount(), 3);
    ASSERT_NO_FATAL_FAILURE(h.compute());
    EXPECT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
    EXPECT_EQ(h.find<QLineEdit>(QStringLiteral("edt_Qgn"))->text().toStdString(), qgn.toStdString());
    EXPECT_EQ(h.find<QLineEdit>(QStringLiteral("edt_ln"))->text().toStdString(), ln.toStdString());
  }
}

}  // namespace
