// The machinery's rule for a result that is not finite: the one input whose
// last good text makes the results finite is named (a field by its own
// message, a layer cell by layer and column), else the general message; a
// refused run leaves the grids as they were and paints nothing not finite; a
// sweep checks its size rows first and ends on an overflowing combination
// with the earlier rows kept and the reason on the main layer.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "calc/building/gb50007_window.h"
#include "calc/building/jgj94_94_window.h"
#include "calc/building/jgjt72_window.h"
#include "calc/chongqing2014/formula_one_window.h"
#include "calc/chongqing2014/formula_two_window.h"
#include "calc/chongqing2024/socketed_pile_window.h"
#include "calc/common/number_text.h"
#include "calc/common/result_model.h"
#include "calc/guizhou/formula_one_window.h"
#include "calc/guizhou/formula_three_window.h"
#include "calc/guizhou/formula_two_window.h"
#include "calc/jgj94_2008/formula_one_window.h"
#include "calc/jgj94_2008/formula_three_window.h"
#include "calc/jgj94_2008/formula_two_window.h"
#include "calc/local_foundation/guangdong_window.h"
#include "calc/transport/highway_window.h"
#include "calc/transport/port_window.h"
#include "calc/transport/railway_window.h"
#include "friction/single_pile_window.h"
#include "friction/stratum_window.h"
#include "platform/dialogs.h"
#include "platform/failures.h"
#include "platform/guard.h"
#include "calc/user_hand.h"
#include "calc/window_test.h"
#include "painted_colour.h"

using namespace korvane;

namespace {

const QString kGeneral = QStringLiteral("计算结果超出数值范围，请检查输入数据");

QColor colourOf(QWidget* w) {
  if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) w = c->lineEdit();
  return PaintedTextColour(w);
}

// Every cell of a grid, row by row.
QStringList cells(QAbstractItemView* v) {
  QStringList out;
  const QAbstractItemModel* m = v->model();
  for (int r = 0; r < m->rowCount(); ++r) {
    for (int c = 0; c < m->columnCount(); ++c) out << m->index(r, c).data().toString();
  }
  return out;
}

// The first text on the window (edits, labels, grid cells) naming a number
// that is not finite, in any case.
QString nonFinite(QWidget* w) {
  static const QRegularExpression word(QStringLiteral("(?<![A-Za-z])(inf|nan)(?![A-Za-z])"),
                                       QRegularExpression::CaseInsensitiveOption);
  QStringList texts;
  for (auto* e : w->findChildren<QLineEdit*>()) texts << e->text();
  for (auto* l : w->findChildren<QLabel*>()) texts << l->text();
  for (auto* v : w->findChildren<QAbstractItemView*>()) texts << cells(v);
  const QStringList found = texts.filter(word);
  return found.isEmpty() ? QString() : found.first();
}

QString textOf(QWidget* w);

struct Window : HeldWindow {
  explicit Window(std::unique_ptr<CalculatorWindow> window) { w = std::move(window); }
  // The status line's text; of a sweep refused before its first pile, what it says whole (SaidWhole).
  QString status() const { return SaidWhole(w.get()); }
  QAbstractItemModel* grid(const QString& name) const { return find<QAbstractItemView>(name)->model(); }
  void compute() {
    find<QPushButton>(QStringLiteral("cbt_compute"))->setEnabled(true);  // as an input change would
    platform::guard([this] { w->cbt_computeClick(); })();
  }
  // The fields that hold a valid value and show red.
  QStringList red(const QStringList& fields) const {
    QStringList out;
    for (const QString& f : fields) {
      if (colourOf(find(f)) == colours::kRed) out << f;
    }
    return out;
  }
  // `fields` as they read and are painted: the inputs as the user left them
  // (a refused sweep's message line says the refusal whole, status()).
  QStringList mainLayer(const QStringList& fields) const {
    QStringList out;
    for (const QString& f : fields) out << f + QLatin1Char(' ') + textOf(find(f)) + QLatin1Char(' ') + colourOf(find(f)).name();
    return out;
  }
  // One refused 计算: nothing booked, its message, no valid field red, the
  // named field (if any) red.
  void expectRefused(const QString& msg, const QStringList& fields, const char* redField) const {
    EXPECT_EQ(w->calculationCount(), 1);
    EXPECT_EQ(message(), msg);
    EXPECT_EQ(red(fields), QStringList());
    if (redField) {
      EXPECT_EQ(colourOf(find(redField)), colours::kRed);
    }
  }
};

template <class W>
std::unique_ptr<CalculatorWindow> open(const QStringList& boxes = {}) {
  auto w = std::make_unique<W>();
  for (const QString& b : boxes) {
    const QStringList kv = b.split(QLatin1Char('='));
    w->template findChild<QComboBox*>(kv[0])->setCurrentIndex(kv[1].toInt());
  }
  w->show();
  return w;
}

void setText(QWidget* w, const QString& t) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    e->setText(t);
  } else {
    qobject_cast<QComboBox*>(w)->setCurrentText(t);
  }
}

QString textOf(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  return qobject_cast<QComboBox*>(w)->currentText();
}

struct Input {
  const char* grid;  // nullptr: a field
  const char* name;  // the field, or unused
  int column = 0;
  const char* text = "1e308";
};

struct Case {
  const char* what;
  std::function<std::unique_ptr<CalculatorWindow>()> open;
  QStringList fields;        // the window's valid fields, none of which may turn red
  QList<Input> inputs;       // typed after a good calculation
  QString message;           // the message, and the field that turns red (if any)
  const char* redField = nullptr;
  QStringList kept = {};     // results that rest on inputs the case leaves alone
};

// The columns 计算 writes in the layer grids of these cases.
const QMap<QString, QList<int>> kOutputColumns = {
    {QStringLiteral("StringGrid_YC1"), {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}},
    {QStringLiteral("StringGrid_TC1"), {3, 4, 5, 6, 7, 8}},
    // From frk (the opening basis) the run writes the tip and side resistances too.
    {QStringLiteral("StringGrid_QB2"), {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}},
    {QStringLiteral("StringGrid_GBZJ3"), {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
};

// A good calculation, then the inputs: nothing booked, the cause named (or
// the general message), no valid field red, inputs as typed, the grids'
// input cells as before and their output cells empty, no dialog, nothing
// not finite anywhere.
TEST(RefusalRule, TheInputWhoseOwnGoodTextComputesIsNamed) {
  const QString kSize = QStringLiteral("桩身直径数据有错");
  const Case cases[] = {
      // A tiny diameter: the railway window used to blame the strength, the largest number.
      {"railway tiny d", [] { return open<TKRV_FRM_TQJC1>(); }, {"cbe_hr", "edt_frk"},
       {{nullptr, "cbe_dd", 0, "1e-300"}}, kSize, "cbe_dd"},
      // Layer cells, never a field: rock-layer grids (a view of the family's model) ...
      {"highway socket length", [] { return open<TKRV_FRM_GQJC1>(); }, {"cbe_dd"}, {{"StringGrid_YC1", nullptr, 1}},
       QStringLiteral("第1层嵌岩hi(m)数据超出计算范围")},
      {"highway soil qik", [] { return open<TKRV_FRM_GQJC1>(); }, {"cbe_dd"}, {{"StringGrid_TC1", nullptr, 2}},
       QStringLiteral("第1层qik (KPa)数据超出计算范围")},
      {"Guangdong frk", [] { return open<TKRV_FRM_GDJC1>(); }, {"cbe_dd", "cbe_zhuanchongkong"},
       {{"StringGrid_QB2", nullptr, 5}}, QStringLiteral("第1层frk (MPa)数据超出计算范围")},
      // ... and a table widget's cells.
      {"formula three lr", [] { return open<TKRV_FRM_GBZJ3>(); }, {"cbe_dd"}, {{"StringGrid_GBZJ3", nullptr, 1}},
       QStringLiteral("第1层嵌岩 lr(m)数据超出计算范围"), nullptr, {"edt_ddeq", "edt_Rc"}},
      // Two causes, each of which alone mends: the general message.
      {"highway two cells", [] { return open<TKRV_FRM_GQJC1>(); }, {"cbe_dd"},
       {{"StringGrid_YC1", nullptr, 1}, {"StringGrid_YC1", nullptr, 5}}, QStringLiteral("计算结果超出数值范围，请检查输入数据")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Window run{c.open()};
    run.compute();
    ASSERT_EQ(run.w->calculationCount(), 1) << run.message().toStdString();
    QMap<QString, QStringList> gridsBefore;
    for (const Input& in : c.inputs) {
      if (in.grid) gridsBefore[in.grid] = cells(run.find<QAbstractItemView>(in.grid));
    }
    for (const Input& in : c.inputs) {
      if (in.grid) {
        QAbstractItemModel* m = run.grid(in.grid);
        ASSERT_TRUE(m->setData(m->index(0, in.column), QString::fromLatin1(in.text)));  // as the user types it
      } else {
        setText(run.find(in.name), in.text);
      }
    }
    QMap<QString, QStringList> typed;
    for (const QString& g : gridsBefore.keys()) typed[g] = cells(run.find<QAbstractItemView>(g));
    run.dialogs.clear();
    run.compute();

    run.expectRefused(c.message, c.fields, c.redField);
    EXPECT_EQ(PaintedTextColour(run.find<QLabel>("lb_shuoming")), colours::kRed);
    EXPECT_TRUE(run.dialogs.shown().isEmpty()) << run.dialogs.texts().join('|').toStdString();
    EXPECT_EQ(nonFinite(run.w.get()), QString());
    for (const Input& in : c.inputs) {
      if (!in.grid) {
        EXPECT_EQ(textOf(run.find(in.name)), QLatin1String(in.text));
      }
    }
    // The refused run wrote nothing into the grids' inputs: the typed cells.
    // Its output columns hold nothing of the good run, whose inputs are gone
    // (nothing of this run either: no number of it was finite).
    for (const QString& g : typed.keys()) {
      QStringList want = typed[g];
      const int columns = run.grid(g)->columnCount();
      for (int i = 0; i < want.size(); ++i) {
        if (kOutputColumns.value(g).contains(i % columns)) want[i].clear();
      }
      EXPECT_EQ(cells(run.find<QAbstractItemView>(g)), want) << g.toStdString();
    }
    for (auto* e : run.w->findChildren<QLineEdit*>()) {
      if (e->isReadOnly() && !c.kept.contains(e->objectName())) {
        EXPECT_EQ(e->text(), QString()) << e->objectName().toStdString();
      }
    }

    // Put right, the pile computes and nothing of the refusal stays.
    for (const Input& in : c.inputs) {
      if (in.grid) {
        QAbstractItemModel* m = run.grid(in.grid);
        const int at = in.column;
        m->setData(m->index(0, at), gridsBefore[in.grid][at]);
      }
    }
    if (!QString::fromLatin1(c.what).startsWith(QLatin1String("railway"))) {
      run.compute();
      EXPECT_EQ(run.w->calculationCount(), 2) << run.message().toStdString();
    }
  }
}

// The probe through windows whose engines say only "no result": the one
// changed input that mends is named (a field, a layer cell); two that each
// mend name none, and no field turns red.
TEST(RefusalRule, TheProbeNamesOneChangedInputAndNeverTwo) {
  const QString kFrk = QStringLiteral("岩石单轴抗压强度值有错");
  const QString kLi = QStringLiteral("第1层土厚li(m)数据超出计算范围");
  auto cq2014 = [] { return open<TKRV_FRM_CQZJ1>(); };
  auto cq2024Side = [] {
    auto w = open<TKRV_FRM_CQZB1>();
    w->findChild<QCheckBox*>(QStringLiteral("ckb_zhengmozhuli"))->setChecked(true);
    return w;
  };
  const QStringList pile = {"cbe_dd", "cbe_hr", "edt_frk"};
  const Case cases[] = {
      // Ap·ζr·frk/1000 beyond a double: the strength alone changed.
      {"CQZJ1 frk 1e308", cq2014, {"cbe_dd", "cbe_hr"}, {{nullptr, "edt_frk", 0, "1e308"}}, kFrk, "edt_frk"},
      // π/4·1e306 mm² with 1e10 MPa: each alone computes.
      {"CQZJ1 d 1e153 with frk 1e10", cq2014, pile, {{nullptr, "cbe_dd", 0, "1e153"}, {nullptr, "edt_frk", 0, "1e10"}},
       kGeneral},
      // Qsik = μ·li·qsik beyond a double: the layer cell (column 2 after the layer names).
      {"CQZB1 li 1e308", cq2024Side, pile, {{"Grid1_Zhengmozhulijisuan", nullptr, 2, "1e308"}}, kLi},
      {"CQZB1 li 1e200 with qsik 1e200", cq2024Side, pile,
       {{"Grid1_Zhengmozhulijisuan", nullptr, 2, "1e200"}, {"Grid1_Zhengmozhulijisuan", nullptr, 3, "1e200"}}, kGeneral},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Window run{c.open()};
    run.compute();
    ASSERT_EQ(run.w->calculationCount(), 1) << run.message().toStdString();
    for (const Input& in : c.inputs) {
      if (in.grid) {
        QAbstractItemModel* m = run.grid(in.grid);
        ASSERT_TRUE(m->setData(m->index(0, in.column), QString::fromLatin1(in.text)));
      } else {
        setText(run.find(in.name), in.text);
      }
    }
    run.compute();
    run.expectRefused(c.message, c.fields, c.redField);
    for (const Input& in : c.inputs) {
      if (!in.grid) {
        EXPECT_EQ(textOf(run.find(in.name)), QLatin1String(in.text));
      }
    }
    EXPECT_EQ(nonFinite(run.w.get()), QString());
  }
}

// What the probe's calculations wrote is put back: the side table's result
// label, its compute button's enabled state and its message's colour; a
// refused run keeps none of the result edits it wrote.
TEST(RefusalRule, TheProbePutsBackWhatItsCalculationsChanged) {
  Window run{open<TKRV_FRM_CQZJ2>()};
  run.find<QCheckBox>(QStringLiteral("ckb_zhengmozhuli"))->setChecked(true);
  run.compute();
  ASSERT_EQ(run.w->calculationCount(), 1) << run.message().toStdString();
  auto* cellsGrid = run.find<QTableWidget>(QStringLiteral("Grid1_Zhengmozhulijisuan"));
  auto* tableCompute = run.find<QPushButton>(QStringLiteral("cbt_ZmzlComputer"));
  auto* tableMessage = run.find<QLabel>(QStringLiteral("lb_ZMZxinxi"));
  auto* total = run.find<QLabel>(QStringLiteral("lb_Qsk"));
  // The table's own 计算 refuses a negative thickness in red; put right, it
  // waits for a calculation with its message still on show.
  cellsGrid->item(0, 1)->setText(QStringLiteral("-1"));
  tableCompute->click();
  ASSERT_EQ(PaintedTextColour(tableMessage), colours::kRed);
  const QString refusedText = tableMessage->text();
  cellsGrid->item(0, 1)->setText(QStringLiteral("10.000"));
  ASSERT_TRUE(tableCompute->isEnabled());
  ASSERT_TRUE(total->text().isEmpty());
  // Each probe that computes runs the table: it empties that message, writes
  // a total and disables the button.
  setText(run.find(QStringLiteral("cbe_dd")), QStringLiteral("1e153"));
  setText(run.find(QStringLiteral("edt_frk")), QStringLiteral("1e10"));
  run.compute();
  EXPECT_EQ(run.message(), kGeneral);
  EXPECT_EQ(run.w->calculationCount(), 1);
  EXPECT_TRUE(tableCompute->isEnabled());
  EXPECT_TRUE(total->text().isEmpty()) << total->text().toStdString();
  EXPECT_EQ(tableMessage->text(), refusedText);
  EXPECT_EQ(PaintedTextColour(tableMessage), colours::kRed);
  for (auto* e : run.w->findChildren<QLineEdit*>()) {
    if (e->isReadOnly()) {
      EXPECT_EQ(e->text(), QString()) << e->objectName().toStdString();
    }
  }
  EXPECT_EQ(run.red({"cbe_dd", "cbe_hr", "edt_frk"}), QStringList());

  // A layer cell edited on its screen leaves the last results on show until
  // 计算: refused, the window shows none of them beside the new cell.
  setText(run.find(QStringLiteral("cbe_dd")), QStringLiteral("1000"));
  setText(run.find(QStringLiteral("edt_frk")), QStringLiteral("25"));
  run.compute();
  ASSERT_EQ(run.w->calculationCount(), 2) << run.message().toStdString();
  cellsGrid->item(0, 1)->setText(QStringLiteral("1e308"));
  ASSERT_FALSE(run.find<QLineEdit>(QStringLiteral("edt_ra"))->text().isEmpty());
  run.compute();
  // Named under its screen, as the screen's other refusals are (this pinned the name without it).
  EXPECT_EQ(run.message(), QStringLiteral("土侧阻力：第1层土厚li(m)数据超出计算范围"));
  for (auto* e : run.w->findChildren<QLineEdit*>()) {
    if (e->isReadOnly()) {
      EXPECT_EQ(e->text(), QString()) << e->objectName().toStdString();
    }
  }
}

// Inputs the last good run left unread (a field its mode disabled, a size
// its kind had no use for) are tried with their texts of then, or, where the
// pile now refuses those, with the texts a kind switch wrote: two changed
// inputs that each mend name none. A choice (mode, kind, tick) is never named.
TEST(RefusalRule, InputsTheLastGoodRunLeftUnreadAreTriedWithTheirTextsOfThen) {
  struct UnreadCase {
    const char* what;
    std::function<std::unique_ptr<CalculatorWindow>()> open;
    QList<Input> good;                      // typed before the good run
    std::function<void(Window&)> choose;    // the choice made after it
    QList<Input> typed;                     // then typed
    QStringList fields;                     // valid fields, none of which may turn red
    QString message;
    const char* redField = nullptr;
  };
  const UnreadCase cases[] = {
      // qpa is disabled while frk is chosen; 1e308 kPa over the section of
      // d 2000 (π·10^6 mm²) gives Ra = π·1e308 kN, beyond a double.
      {"GBJC1 qpa after a run on frk", [] { return open<TKRV_FRM_GBJC1>(); }, {{nullptr, "cbe_dd", 0, "2000"}},
       [](Window& r) { r.find<QRadioButton>(QStringLiteral("rdb_qpa"))->setChecked(true); },
       {{nullptr, "edt_qpaSR", 0, "1e308"}}, {"cbe_dd", "edt_frk"}, QStringLiteral("桩端岩石承载力特征值有错"),
       "edt_qpaSR"},
      // The tip factor is disabled until its tick.
      {"GBKC1 tip factor after its tick", [] { return open<TKRV_FRM_GBKC1>(); }, {},
       [](Window& r) { r.find<QCheckBox>(QStringLiteral("ckb_duanzhuxishu"))->setChecked(true); },
       {{nullptr, "cbe_duanzhuxishu", 0, "1e308"}}, {"cbe_dd"}, QStringLiteral("极限端阻力调整系数有错"),
       "cbe_duanzhuxishu"},
      // After a circle: the rectangle's area 2e154·1.5e154 lies beyond a
      // double. a back at its 1e153 computes beside b 1.5e154; b's text of
      // then ("0") is refused under a rectangle, but the b the switch wrote,
      // typed over since, computes beside a 2e154: either side mends. (A
      // rectangle of 2e153·1.5e153 computes now that the capacity divides
      // its area by 1000 first.)
      {"CQZB1 rectangle after a circle", [] { return open<TKRV_FRM_CQZB1>(); },
       {{nullptr, "cbe_dd", 0, "1e153"}, {nullptr, "edt_frk", 0, "35"}, {nullptr, "cbe_hr", 0, "2.5d"}},
       [](Window& r) { r.find<QComboBox>(QStringLiteral("cbb_jmlx"))->setCurrentIndex(2); },
       {{nullptr, "cbe_dd", 0, "2e154"}, {nullptr, "cbe_tyzd", 0, "1.5e154"}, {nullptr, "cbe_hr", 0, "2.5b"}},
       {"cbe_dd", "cbe_tyzd", "cbe_hr", "edt_frk"}, kGeneral},
  };
  for (const UnreadCase& c : cases) {
    SCOPED_TRACE(c.what);
    Window run{c.open()};
    for (const Input& in : c.good) setText(run.find(in.name), in.text);
    run.compute();
    ASSERT_EQ(run.w->calculationCount(), 1) << run.message().toStdString();
    c.choose(run);
    for (const Input& in : c.typed) setText(run.find(in.name), in.text);
    run.compute();
    run.expectRefused(c.message, c.fields, c.redField);
    for (const Input& in : c.typed) EXPECT_EQ(textOf(run.find(in.name)), QLatin1String(in.text));
    EXPECT_EQ(nonFinite(run.w.get()), QString());
  }
}

// After a good run as a circle the section kind changes, and its handler
// writes the second size over the circle's "0", a text the new kind
// refuses. That size is judged as written beside every other changed input
// back at its earlier text: where the pile computes so, it is no suspect and
// the one input typed since is named; where it fails even so, the size is.
TEST(RefusalRule, AfterAKindSwitchTheWrittenSizeIsJudgedBesideTheEarlierInputs) {
  struct SwitchCase {
    const char* what;
    std::function<std::unique_ptr<CalculatorWindow>()> open;
    QList<Input> good;  // typed before the good circle run
    const char* kindBox;
    int kind;
    QList<Input> typed;  // typed after the switch
    QStringList fields;  // valid fields, none of which may turn red
    QString message;
    const char* redField = nullptr;
  };
  const QString kStrength = QStringLiteral("岩石单轴抗压强度值有错");
  const SwitchCase cases[] = {
      // frk 35 computes with c 500 and d 1000: frk is the one cause.
      {"GBJC1 ellipse, frk", [] { return open<TKRV_FRM_GBJC1>(); }, {}, "cbe_jmlx", 1,
       {{nullptr, "edt_frk", 0, "1e308"}}, {"cbe_dd", "cbe_tyzd"}, kStrength, "edt_frk"},
      // c 500 with d 1000 computes, so c is not at fault; the area of d
      // 1e155 (π/4·1e310 mm²) is beyond a double.
      {"GBJC1 ellipse, d", [] { return open<TKRV_FRM_GBJC1>(); }, {}, "cbe_jmlx", 1,
       {{nullptr, "cbe_dd", 0, "1e155"}}, {"cbe_tyzd", "edt_frk"}, QStringLiteral("桩身直径数据有错"), "cbe_dd"},
      // The rectangle's b 1000 (and its depth in b) beside the circle's rock layer.
      {"GBKC1 rectangle, lr", [] { return open<TKRV_FRM_GBKC1>(); }, {}, "cbb_jmlx", 2,
       {{"StringGrid_KC1", nullptr, 1, "1e306"}}, {"cbe_dd", "cbe_tyzd"},
       QStringLiteral("第1层嵌岩 lr(m)数据超出计算范围")},
      {"GBZJ3 ellipse, frk", [] { return open<TKRV_FRM_GBZJ3>(); }, {}, "cbb_jmlx", 1,
       {{"StringGrid_GBZJ3", nullptr, 2, "1e308"}}, {"cbe_dd", "cbe_tyzd"},
       QStringLiteral("第1层岩石强度frk (MPa)数据超出计算范围")},
      // a 1e308 by b 1000: a back at 1000 computes, b 1000 beside a 1000 too.
      {"FMZL1 rectangle, a", [] { return open<TKRV_FRM_FMZL1>(); }, {}, "cbb_jmlx", 2,
       {{nullptr, "cbe_dd", 0, "1e308"}}, {"cbe_tyzd"}, QStringLiteral("矩形长边尺寸数据有错"), "cbe_dd"},
      // The written size at fault: qpa = 1000·ψ·frk = 1000·0.2·7.5e305 =
      // 1.5e308 kPa (较完整); as a circle of d 1000, Ra = qpa·Ap/10^6 =
      // 1.5e308·0.785398 = 1.18e308 kN; c 500 makes Ap 785398 + 1000·500 =
      // 1285398 mm², and Ra 1.93e308 is beyond a double. Nothing was typed
      // after the switch.
      {"GBJC1 ellipse, c written", [] { return open<TKRV_FRM_GBJC1>(); },
       {{nullptr, "edt_frk", 0, "7.5e305"}}, "cbe_jmlx", 1, {}, {"cbe_dd", "edt_frk"},
       QStringLiteral("椭圆直段长度数据有错"), "cbe_tyzd"},
  };
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.what);
    Window run{c.open()};
    for (const Input& in : c.good) setText(run.find(in.name), in.text);
    run.compute();
    ASSERT_EQ(run.w->calculationCount(), 1) << run.message().toStdString();
    run.find<QComboBox>(QString::fromLatin1(c.kindBox))->setCurrentIndex(c.kind);
    ASSERT_NE(textOf(run.find(QStringLiteral("cbe_tyzd"))), QStringLiteral("0"));
    for (const Input& in : c.typed) {
      if (in.grid) {
        QAbstractItemModel* m = run.grid(in.grid);
        ASSERT_TRUE(m->setData(m->index(0, in.column), QString::fromLatin1(in.text)));
      } else {
        setText(run.find(in.name), in.text);
      }
    }
    run.dialogs.clear();
    run.compute();
    run.expectRefused(c.message, c.fields, c.redField);
    EXPECT_TRUE(run.dialogs.shown().isEmpty()) << run.dialogs.texts().join('|').toStdString();
    for (const Input& in : c.typed) {
      if (!in.grid) {
        EXPECT_EQ(textOf(run.find(in.name)), QLatin1String(in.text));
      }
    }
    EXPECT_EQ(nonFinite(run.w.get()), QString());
  }
}

// A layer the count left out at the last good run keeps its cells aside:
// counted again, a cell typed since is judged against what it kept then.
TEST(RefusalRule, ALayerCountedAgainIsJudgedByTheCellsItKept) {
  Window run{open<TKRV_FRM_GDJC1>()};
  auto* count = run.find<QComboBox>(QStringLiteral("cbb_yanchengshu"));
  QAbstractItemModel* m = run.grid(QStringLiteral("StringGrid_QB2"));
  count->setCurrentIndex(1);
  for (int c = 1; c < m->columnCount(); ++c) {
    if (m->flags(m->index(1, c)) & Qt::ItemIsEditable) m->setData(m->index(1, c), m->index(0, c).data());
  }
  count->setCurrentIndex(0);
  run.compute();
  ASSERT_EQ(run.w->calculationCount(), 1) << run.message().toStdString();
  count->setCurrentIndex(1);
  ASSERT_TRUE(m->setData(m->index(1, 1), QStringLiteral("1e308")));
  run.compute();
  EXPECT_EQ(run.w->calculationCount(), 1);
  EXPECT_EQ(run.message(), QStringLiteral("第2层嵌岩 lr(m)数据超出计算范围"));
  EXPECT_EQ(nonFinite(run.w.get()), QString());
}

// The same for the table widgets whose rows follow a count, by the user's
// hand: layer 2 typed, the count lowered to one, a good run, the count
// raised again and layer 2's lr typed as 1e308. Its kept "1.00" computes:
// layer 2's lr is named, and nothing else of the window is at fault.
TEST(RefusalRule, ATableWidgetsLayerCountedAgainIsJudgedByTheCellsItKept) {
  struct CountedCase {
    const char* what;
    std::function<std::unique_ptr<CalculatorWindow>()> open;
    const char* grid;
    int frkColumn;
  };
  const CountedCase cases[] = {
      {"GBZJ3", korvane::test::Open<TKRV_FRM_GBZJ3>(), "StringGrid_GBZJ3", 2},
      {"GBKC1", korvane::test::Open<TKRV_FRM_GBKC1>(), "StringGrid_KC1", 5},
  };
  const QString count = QStringLiteral("cbb_yanchengshu");
  for (const CountedCase& c : cases) {
    SCOPED_TRACE(c.what);
    korvane::test::Hand h;
    h.w = c.open();
    h.w->show();
    const QString grid = QLatin1String(c.grid);
    ASSERT_NO_FATAL_FAILURE(h.choose(count, 1));
    ASSERT_NO_FATAL_FAILURE(h.typeCell(grid, 1, 1, QStringLiteral("1.00")));
    ASSERT_NO_FATAL_FAILURE(h.typeCell(grid, 1, c.frkColumn, QStringLiteral("25")));
    ASSERT_NO_FATAL_FAILURE(h.choose(count, 0));
    ASSERT_NO_FATAL_FAILURE(h.compute());
    ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
    ASSERT_NO_FATAL_FAILURE(h.choose(count, 1));
    ASSERT_EQ(h.cell(grid, 1, 1), QStringLiteral("1.00"));
    ASSERT_NO_FATAL_FAILURE(h.typeCell(grid, 1, 1, QStringLiteral("1e308")));
    ASSERT_NO_FATAL_FAILURE(h.compute());
    EXPECT_EQ(h.w->calculationCount(), 1);
    EXPECT_EQ(h.message().toStdString(), "第2层嵌岩 lr(m)数据超出计算范围");
    EXPECT_EQ(nonFinite(h.w.get()), QString());
  }
}

// A refusal on the message line, put right, then a cell that is no number:
// the conversion dialog names the cell (its header as it reads) and the
// line keeps no reason already mended.
TEST(RefusalRule, AConversionRefusalReplacesTheLinesEarlierReason) {
  struct ConversionCase {
    const char* what;
    std::function<std::unique_ptr<CalculatorWindow>()> open;  // interpolating by Kv
    const char* grid;
    QString dialog;
  };
  const ConversionCase cases[] = {
      {"GDJC1", [] { return open<TKRV_FRM_GDJC1>({"cbb_wanzhengchengdu=1"}); }, "StringGrid_QB2",
       QStringLiteral("第1层frk (MPa)“nan”不是有效的数值")},
      {"GQJC1", [] { return open<TKRV_FRM_GQJC1>({"cbb_chazhiyiju=1"}); }, "StringGrid_YC1",
       QStringLiteral("第1层frki (MPa)“nan”不是有效的数值")},
      // The grid pads its header ("   frk(MPa)"); the dialog quotes it trimmed.
      {"GZZJ2", [] { return open<TKRV_FRM_GZZJ2>({"cbb_wanzhengchengdu=1"}); }, "StringGrid_QB2",
       QStringLiteral("第1层frk(MPa)“nan”不是有效的数值")},
  };
  constexpr int kKv = 4, kFrk = 5;
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.what);
    Window run{c.open()};
    QAbstractItemModel* m = run.grid(QString::fromLatin1(c.grid));
    ASSERT_TRUE(m->setData(m->index(0, kKv), QStringLiteral("1.5")));
    run.compute();
    ASSERT_EQ(run.message(), QStringLiteral("第1层岩体完整性指数有错"));
    ASSERT_TRUE(m->setData(m->index(0, kKv), QStringLiteral("0.5")));
    ASSERT_TRUE(m->setData(m->index(0, kFrk), QStringLiteral("nan")));
    run.dialogs.clear();
    run.compute();
    EXPECT_EQ(run.dialogs.texts(), QStringList{c.dialog});
    EXPECT_EQ(run.message(), QString());
    EXPECT_EQ(run.w->calculationCount(), 0);
  }
}

// GBZJ1 with a check that refuses after its own calculation has shown the
// results: a refusal of any kind, met late, as the machinery receives it.
class LateRefusalGbzj1 : public TKRV_FRM_GBZJ1 {
 public:
  enum Refusal { None, Field, NoNumber };
  Refusal refusal = None;

 protected:
  void calculate() override {
    TKRV_FRM_GBZJ1::calculate();
    if (refusal == Field) failField(nullptr, QStringLiteral("late"));
    if (refusal == NoNumber) throw UserFacingError(QStringLiteral("“x”不是有效的数值"));
  }
};

// A run refused after it wrote its results leaves none of them on show,
// whatever refused it.
TEST(RefusalRule, ARunRefusedAfterItsResultsLeavesNoneOfThem) {
  for (const auto refusal : {LateRefusalGbzj1::Field, LateRefusalGbzj1::NoNumber}) {
    SCOPED_TRACE(int(refusal));
    auto window = std::make_unique<LateRefusalGbzj1>();
    LateRefusalGbzj1* w = window.get();
    w->show();
    Window run{std::move(window)};
    run.compute();
    ASSERT_EQ(run.w->calculationCount(), 1) << run.message().toStdString();
    // A new diameter empties the results; the refused run writes its own.
    setText(run.find(QStringLiteral("cbe_dd")), QStringLiteral("1200"));
    w->refusal = refusal;
    run.compute();
    EXPECT_EQ(run.w->calculationCount(), 1);
    EXPECT_EQ(run.message(), refusal == LateRefusalGbzj1::Field ? QStringLiteral("late") : QString());
    for (const char* name : {"edt_kesair", "edt_ra", "edt_rc"}) {
      EXPECT_EQ(run.find<QLineEdit>(QString::fromLatin1(name))->text(), QString()) << name;
    }
  }
}

// Before any good calculation the texts of the window's opening are the reference.
TEST(RefusalRule, BeforeAnyGoodRunTheOpeningIsTheReference) {
  Window run{open<TKRV_FRM_GDJC1>()};
  QAbstractItemModel* m = run.grid(QStringLiteral("StringGrid_QB2"));
  m->setData(m->index(0, 1), QStringLiteral("1e308"));
  run.compute();
  EXPECT_EQ(run.w->calculationCount(), 0);
  EXPECT_EQ(run.message(), QStringLiteral("第1层嵌岩 lr(m)数据超出计算范围"));
  EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("1e308"));
  EXPECT_EQ(nonFinite(run.w.get()), QString());
}

struct SweepRun : Window {
  using Window::Window;
  QTableWidget* options() const { return find<QTableWidget>(QStringLiteral("Grid1_Youhuaxuanxiang")); }
  void setRow(int row, const QString& a, const QString& b, const QString& s) const {
    options()->item(row, 1)->setText(a);
    options()->item(row, 2)->setText(b);
    options()->item(row, 3)->setText(s);
  }
  QStringList row(int r) const {
    return {options()->item(r, 1)->text(), options()->item(r, 2)->text(), options()->item(r, 3)->text()};
  }
  void sweep() const {
    auto* run = find<QPushButton>(QStringLiteral("cbt_YHcompute"));
    run->setEnabled(true);
    QTest::mouseClick(run, Qt::LeftButton);
  }
  QStringList shown() const { return cells(find<QAbstractItemView>(QStringLiteral("Grid2_Youhuajieguo"))); }
  // The optimisation screen, `rows` set ({row, {min, max, step}}) and swept:
  // the rows shown, empty unless the sweep passed.
  QStringList sweepPassing(const QList<std::pair<int, QStringList>>& rows) const {
    QTest::mouseClick(find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
    for (const auto& [row, cells] : rows) setRow(row, cells[0], cells[1], cells[2]);
    sweep();
    EXPECT_TRUE(status().startsWith(QStringLiteral("计算完成"))) << status().toStdString();
    return status().startsWith(QStringLiteral("计算完成")) ? shown() : QStringList();
  }
};

// A window of a table of cases.
struct Opened {
  const char* what;
  std::function<std::unique_ptr<CalculatorWindow>()> open;
};

// A size of 0 (or -0) passes its row's check: the calculation refuses the
// first pile that uses it, before anything is emptied, named with its value
// beside every other row that pile reads at its first value (hr 1.0d, R 35,
// driven, condition 1); circles, ellipses and rectangles before it compute.
// A size no swept kind uses is never computed, nor a maximum of 0 below its
// minimum (the minimum alone is swept).
TEST(RefusalRule, SweepSizeRowsLeaveZeroToTheFirstPileThatUsesIt) {
  SweepRun s{open<TKRV_FRM_TQJC1>()};
  QTest::mouseClick(s.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
  s.sweep();
  const QStringList before = s.shown();
  ASSERT_FALSE(before.isEmpty()) << s.status().toStdString();
  struct Zero {
    int row;
    QStringList cells;
    QString status;
  };
  const QStringList kinds = s.row(0);
  const QString rest = QStringLiteral("嵌岩深度 h(mm) 1.0d、岩石强度 R(MPa) 35.00、成桩工艺 打入震沉、岩层层开裂(破碎)情况 匀质完整：");
  const QString circle = QStringLiteral("桩身截面类型 圆  桩、桩身直径 d(mm) 0、") + rest + QStringLiteral("桩身直径数据有错");
  const Zero zeros[] = {
      {1, {"0", "2000", "500"}, circle},
      {1, {"-0", "2000", "500"}, circle},
      {3, {"0", "3000", "500"},
       QStringLiteral("桩身截面类型 矩形桩、矩形桩长边尺寸 a(mm) 0、矩形桩短边尺寸 b(mm) 1000、") + rest +
           QStringLiteral("矩形长边尺寸数据有错")},
      {4, {"0", "1000", "500"},
       QStringLiteral("桩身截面类型 矩形桩、矩形桩长边尺寸 a(mm) 2000、矩形桩短边尺寸 b(mm) 0、") + rest +
           QStringLiteral("矩形短边尺寸数据有错")},
      {5, {"0", "2000", "500"}, QStringLiteral("桩身截面类型 方  桩、方桩边长 a(mm) 0、") + rest + QStringLiteral("矩形长边尺寸数据有错")},
  };
  for (const Zero& z : zeros) {
    SCOPED_TRACE(z.status.toStdString());
    const QStringList kept = s.row(z.row);
    s.setRow(z.row, z.cells[0], z.cells[1], z.cells[2]);
    s.sweep();
    EXPECT_EQ(s.status().toStdString(), z.status.toStdString());
    EXPECT_EQ(s.shown(), before);
    s.setRow(z.row, kept[0], kept[1], kept[2]);
  }
  for (const Zero& z : {Zero{1, {"1000", "-0", "500"}, {}}, Zero{4, {"1000", "0", "500"}, {}}}) {
    const QStringList kept = s.row(z.row);
    s.setRow(z.row, z.cells[0], z.cells[1], z.cells[2]);
    s.sweep();
    EXPECT_TRUE(s.status().startsWith(QStringLiteral("计算完成，桩数："))) << z.cells.join(' ').toStdString() << ": " << s.status().toStdString();
    s.setRow(z.row, kept[0], kept[1], kept[2]);
  }
  // Circles only: a zero in the rectangle's row is never computed.
  s.setRow(0, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"));
  s.setRow(3, QStringLiteral("0"), QStringLiteral("3000"), QStringLiteral("500"));
  s.sweep();
  EXPECT_TRUE(s.status().startsWith(QStringLiteral("计算完成，桩数："))) << s.status().toStdString();
}

// A strength row that would overflow is refused by its row before the grids
// are touched: nothing computed, nothing booked, no valid field red.
TEST(RefusalRule, ASweepThatWouldOverflowIsRefusedByItsRowFirst) {
  SweepRun s{open<TKRV_FRM_GDJC1>()};
  QTest::mouseClick(s.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
  s.sweep();
  const QStringList before = s.shown();
  ASSERT_FALSE(before.isEmpty()) << s.status().toStdString();
  s.setRow(7, QStringLiteral("25"), QStringLiteral("1e308"), QStringLiteral("1e308"));
  s.sweep();
  EXPECT_EQ(s.shown(), before);
  // Named by the first pile of frk 1e308 (written 1E308; 25 computes): the
  // circle of d 1000, hr 1.0d, interpolated by class (the index unread), 完整.
  EXPECT_EQ(s.status().toStdString(), "桩身截面类型 圆  桩、桩身直径 d(mm) 1000、嵌岩深度 hr(mm) 1.0d、岩石强度 frk(MPa) 1E308、"
                                      "自动插值依据 岩体完整程度、岩体完整程度 完整：第1层frk (MPa)数据超出计算范围");
  EXPECT_EQ(PaintedTextColour(s.find<QLabel>(QStringLiteral("lb_YHxingxi"))), colours::kRed);
  EXPECT_EQ(s.red({"cbe_dd", "cbe_tyzd", "cbe_zhuanchongkong"}), QStringList());
  EXPECT_EQ(nonFinite(s.w.get()), QString());
  EXPECT_EQ(s.w->calculationCount(), 0);
  EXPECT_TRUE(s.dialogs.shown().isEmpty()) << s.dialogs.texts().join('|').toStdString();
}

// Before the grids are touched, a sweep computes the piles that hold each
// row's first and last value (every value of a row of a few): a pile that
// fails is named with every row it reads that holds several values, each at
// the pile's value as its row writes it, the row at fault among them, then
// the reason. The sweep is refused: the main layer stays as it was, the rows
// of the last sweep stay, nothing is booked; so does a sweep refused at a
// row's check after it.
TEST(RefusalRule, TheRowsEndsAreTriedAndTheRowThatChangedIsNamed) {
  struct Row {
    int row;
    QStringList cells;
  };
  struct TrialCase {
    const char* what;
    std::function<std::unique_ptr<CalculatorWindow>()> open;
    QList<Row> rows;
    QString status;
    QList<Row> first = {};  // set before the sweep that passes, where the defaults will not do
  };
  // Each row breaks the sweep alone (a 1e308 beside b 1500, b 1e308 beside
  // a 2000); the first pile that fails is the first rectangle, a 2000 by b
  // 1e308 (written 1E308), at the first value of every other row.
  const QList<Row> bothSides = {{3, {"2000", "1e308", "1e308"}}, {4, {"1e308", "1e308", "0"}}};
  // The kinds 1 to 4 swept: the rectangle is named by its kind and sides.
  const QString rectangle = QStringLiteral("桩身截面类型 矩形桩、矩形桩长边尺寸 a(mm) 2000、矩形桩短边尺寸 b(mm) 1E308、");
  // GBJC1's strength by qpa (type 1) at 3500 kPa: frk and the rows of its interpolation are not read.
  const QString byQpa = QStringLiteral("岩石强度类型 桩端岩石承载力特征值(qpa)、承载力特征值 qpa(kPa) 3500");
  // The Chongqing windows refuse that pile by b/a after the exchange of the
  // sides: hr 2.0d, the strength by frk (type 1, the fuk row unread) at its
  // first value, the grade C25 (the method runs for circles alone).
  const QString byRatio = QStringLiteral("：超出范围，限制条件0.5≤b/a≤1.0");
  const QString cq2014 = rectangle + QStringLiteral("嵌岩深度 hr(mm) 2.0d、岩石强度类型 岩石单轴抗压强度(frk)、单轴抗压强度 frk(MPa) 35.00、混凝土强度等级 C25") + byRatio;
  const TrialCase cases[] = {
      // A rectangle's side at its row's start: the first rectangle, b at its first 1000.
      {"GBJC1 a 1e-300", [] { return open<TKRV_FRM_GBJC1>(); }, {{3, {"1e-300", "1e-300", "0"}}},
       QStringLiteral("桩身截面类型 矩形桩、矩形桩长边尺寸 a(mm) 1E-300、矩形桩短边尺寸 b(mm) 1000、") + byQpa +
           QStringLiteral("：矩形长边尺寸数据有错")},
      // Beyond a double: the first rectangle, a 2000, its socket 1.0d of b and frk 35 (the rows' first values).
      {"GBKC1 b 1e308", [] { return open<TKRV_FRM_GBKC1>(); }, {{4, {"1e308", "1e308", "0"}}},
       rectangle + QStringLiteral("嵌岩深度 hr(mm) 1.0d、岩石强度 frk(MPa) 35.00：矩形短边尺寸数据有错")},
      // A size only the ellipse uses, one value of -0 (written 0): the first
      // ellipse, after every circle, is refused by its calculation; the row
      // at fault is named beside the first value of every other row.
      {"GZZJ1 c -0", [] { return open<TKRV_FRM_GZZJ1>(); }, {{2, {"-0", "-0", "0"}}},
       QStringLiteral("桩身截面类型 椭圆桩、桩身直径 d(mm) 1000、椭圆直段长度 c(mm) 0、嵌岩深度 hr(mm) 1.0d、岩石强度 frk(MPa) 35.00、"
                      "自动插值依据 岩体完整程度、岩体完整程度 完整、混凝土强度等级 C25、成桩工艺 干 作 业：椭圆直段长度数据有错")},
      // At the row's end, not its start: frk 35 computes, 1e308 (written
      // 1E308) not, first beside the circle of d 1000, hr 1.0d, the basis 1
      // (by class, so the index is not read), class 完整, C25 and method 1.
      {"GZZJ1 frk 1e308 last", [] { return open<TKRV_FRM_GZZJ1>(); }, {{7, {"35", "1e308", "1e308"}}},
       QStringLiteral("桩身截面类型 圆  桩、桩身直径 d(mm) 1000、嵌岩深度 hr(mm) 1.0d、岩石强度 frk(MPa) 1E308、自动插值依据 岩体完整程度、"
                      "岩体完整程度 完整、混凝土强度等级 C25、成桩工艺 干 作 业：岩石单轴抗压强度值有错")},
      // The very first pile fails: the circle of d 1e-300 beside the first
      // value of every other row (h 1.0d, R 35, driven, condition 1).
      {"TQJC1 d 1e-300 and the kinds", [] { return open<TKRV_FRM_TQJC1>(); },
       {{0, {"1", "2", "1"}}, {1, {"1e-300", "2000", "500"}}},
       QStringLiteral("桩身截面类型 圆  桩、桩身直径 d(mm) 1E-300、嵌岩深度 h(mm) 1.0d、岩石强度 R(MPa) 35.00、成桩工艺 打入震沉、"
                      "岩层层开裂(破碎)情况 匀质完整：桩身直径数据有错")},
      {"GBJC1 both sides", [] { return open<TKRV_FRM_GBJC1>(); }, bothSides, rectangle + byQpa + QStringLiteral("：矩形短边尺寸数据有错")},
      {"CQZJ1 both sides", [] { return open<TKRV_FRM_CQZJ1>(); }, bothSides, cq2014},
      {"CQZJ2 both sides", [] { return open<TKRV_FRM_CQZJ2>(); }, bothSides, cq2014},
      // The 2024 window: its strength type holds frk alone (one value), the integrity 1 of 1 to 3, frk 25.
      {"CQZB1 both sides", [] { return open<TKRV_FRM_CQZB1>(); }, bothSides,
       rectangle + QStringLiteral("嵌岩深度 hr(mm) 2.0d、岩体完整程度 完整、单轴抗压强度 frk(MPa) 25.00、混凝土强度等级 C25") + byRatio,
       {{0, {"1", "4", "1"}}}},
  };
  for (const TrialCase& c : cases) {
    SCOPED_TRACE(c.what);
    SweepRun s{c.open()};
    QTest::mouseClick(s.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
    for (const Row& r : c.first) s.setRow(r.row, r.cells[0], r.cells[1], r.cells[2]);
    s.sweep();
    const QStringList before = s.shown();
    ASSERT_FALSE(before.isEmpty()) << s.status().toStdString();
    const int booked = s.w->calculationCount();
    const QStringList sides = {"cbe_dd", "cbe_tyzd"};
    const QStringList left = s.mainLayer(sides);
    for (const Row& r : c.rows) s.setRow(r.row, r.cells[0], r.cells[1], r.cells[2]);
    s.sweep();
    EXPECT_EQ(s.status().toStdString(), c.status.toStdString());
    EXPECT_EQ(PaintedTextColour(s.find<QLabel>(QStringLiteral("lb_YHxingxi"))), colours::kRed);
    EXPECT_EQ(s.shown(), before);  // pile numbers included
    EXPECT_EQ(s.mainLayer(sides), left);
    EXPECT_EQ(s.w->calculationCount(), booked);
    EXPECT_EQ(nonFinite(s.w.get()), QString());
    // A sweep then refused at a row's check: the main layer as it was still.
    s.setRow(1, QStringLiteral("-1"), QStringLiteral("2000"), QStringLiteral("500"));
    s.sweep();
    EXPECT_EQ(s.status(), QStringLiteral("桩径不能为负值"));
    EXPECT_EQ(s.mainLayer(sides), left);
    EXPECT_EQ(s.shown(), before);
  }
}

// The four Chongqing windows, their strength row in the sweep and the code
// of their last section kind.
struct ChongqingCase {
  const char* what;
  std::function<std::unique_ptr<CalculatorWindow>()> open;
  int frkRow;
  QString lastKind;
  int gradeRow;
};

std::vector<ChongqingCase> ChongqingWindows() {
  return {
      {"CQZJ1", [] { return open<TKRV_FRM_CQZJ1>(); }, 8, QStringLiteral("4"), 10},
      {"CQZJ2", [] { return open<TKRV_FRM_CQZJ2>(); }, 8, QStringLiteral("4"), 10},
      {"CQZB1", [] { return open<TKRV_FRM_CQZB1>(); }, 9, QStringLiteral("2"), 12},
      {"CQZB2", [] { return open<TKRV_FRM_CQZB2>(); }, 9, QStringLiteral("2"), 12},
  };
}

// A sweep of d up to 1e153 passes; then only the strength row reaches 1e10:
// the pile of both overflows. The pile is named with its field's reason:
// d 1e153 (d 1000 computes), frk 1e10 (written with two decimals) and every
// other row of several values at its first: hr 2.0d, in CQZJ1/CQZJ2 the
// strength kind 1 (kind 2 reads fuk, no frk), in CQZB1/CQZB2 the integrity
// 1, the grade C25 and the method 1; the main layer and the rows of the last
// sweep stay.
TEST(RefusalRule, AStrengthRowChangedAfterAWideSweepIsTheRowNamed) {
  for (const ChongqingCase& c : ChongqingWindows()) {
    SCOPED_TRACE(c.what);
    SweepRun s{c.open()};
    QTest::mouseClick(s.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
    s.setRow(0, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"));
    s.setRow(1, QStringLiteral("1000"), QStringLiteral("1e153"), QStringLiteral("1e153"));
    s.sweep();
    const QStringList before = s.shown();
    ASSERT_FALSE(before.isEmpty()) << s.status().toStdString();
    const QString frkRow = s.options()->item(c.frkRow, 0)->text().trimmed();
    const QStringList fields = {"cbe_dd", "cbe_hr", "edt_frk"};
    const QStringList left = s.mainLayer(fields);
    s.setRow(c.frkRow, QStringLiteral("25"), QStringLiteral("1e10"), QStringLiteral("1e10"));
    s.sweep();
    // The strength, never the general notice.
    const QString what = QString::fromLatin1(c.what);
    const QString kind = what.startsWith(QLatin1String("CQZJ")) ? QStringLiteral("岩石强度类型 岩石单轴抗压强度(frk)、")
                         : what == QLatin1String("CQZB1")      ? QStringLiteral("岩体完整程度 完整、")
                                                               : QStringLiteral("岩体完整程度或指数Kv 完整、");
    const QString method = what.startsWith(QLatin1String("CQZJ")) ? QStringLiteral("成桩工艺 干 作 业") : QStringLiteral("承载力计算方法 综合系数");
    EXPECT_EQ(s.status().toStdString(), (QStringLiteral("桩身直径 d(mm) 1E153、嵌岩深度 hr(mm) 2.0d、") + kind + frkRow +
                                         QStringLiteral(" 10000000000.00、混凝土强度等级 C25、") + method +
                                         QStringLiteral("：岩石单轴抗压强度值有错")).toStdString());
    EXPECT_EQ(s.shown(), before);
    EXPECT_EQ(s.w->calculationCount(), 0);
    EXPECT_EQ(s.mainLayer(fields), left);
    EXPECT_EQ(nonFinite(s.w.get()), QString());
  }
}

// Only the strength row changed since a sweep of d up to 1e153 passed; the
// pile of both last values overflows. The row and its reason agree: the
// strength is the reason, never the size the row left alone, which names the
// pile beside it (d 1000 computes with frk 1e10) with the grade C25 and the
// method 1 (干作业) at their first; the main layer stays.
TEST(RefusalRule, TheNamedRowsInputIsTheReason) {
  SweepRun s{open<TKRV_FRM_GBZJ1>()};
  QTest::mouseClick(s.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
  s.setRow(0, QStringLiteral("1000"), QStringLiteral("1e153"), QStringLiteral("1e153"));
  s.setRow(1, QStringLiteral("1000"), QStringLiteral("1000"), QStringLiteral("0"));
  s.setRow(2, QStringLiteral("30"), QStringLiteral("30"), QStringLiteral("0"));
  s.sweep();
  const QStringList before = s.shown();
  ASSERT_FALSE(before.isEmpty()) << s.status().toStdString();
  const QStringList fields = {"cbe_dd", "cbe_hr", "edt_frk"};
  const QStringList left = s.mainLayer(fields);
  // π/4·1e306 mm² with 1e10 MPa is beyond a double; either alone computes.
  s.setRow(2, QStringLiteral("30"), QStringLiteral("1e10"), QStringLiteral("1e10"));
  s.sweep();
  EXPECT_EQ(s.status().toStdString(),
            "桩身直径 d(mm) 1E153、岩石强度 frk(MPa) 10000000000.00、混凝土强度等级 C25、成桩工艺 干 作 业：岩石单轴抗压强度值有错");
  EXPECT_EQ(s.mainLayer(fields), left);
  EXPECT_EQ(s.shown(), before);
}

// Two changed rows, each of which as it was would mend the pile: the cause
// cannot be told, so no row is named at fault. Each holds one value: the
// pile is named by the rows of several values alone (hr 1.0d, C25, method 1).
TEST(RefusalRule, ATrialMendedByEitherOfTwoRowsNamesNone) {
  SweepRun s{open<TKRV_FRM_GBZJ1>()};
  QTest::mouseClick(s.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
  s.setRow(0, QStringLiteral("1000"), QStringLiteral("2000"), QStringLiteral("500"));
  s.setRow(2, QStringLiteral("30"), QStringLiteral("50"), QStringLiteral("10"));
  s.sweep();
  const QStringList before = s.shown();
  ASSERT_FALSE(before.isEmpty()) << s.status().toStdString();
  const QStringList fields = {"cbe_dd", "cbe_hr", "edt_frk"};
  const QStringList left = s.mainLayer(fields);
  // d 1e153 with frk 1e6 overflows; either with the other's rows of then computes.
  s.setRow(0, QStringLiteral("1e153"), QStringLiteral("1e153"), QStringLiteral("0"));
  s.setRow(2, QStringLiteral("1e6"), QStringLiteral("1e6"), QStringLiteral("0"));
  s.sweep();
  EXPECT_EQ(s.status().toStdString(), "嵌岩深度 hr(mm) 1.0d、混凝土强度等级 C25、成桩工艺 干 作 业：计算结果超出数值范围，请检查输入数据");
  EXPECT_EQ(s.shown(), before);
  // No row made: the main layer stays as the user left it.
  EXPECT_EQ(s.mainLayer(fields), left);
}

// A pile that fails only beside another row's end (a kind's size, the depth
// and the strength at their last values together) is found before the grids
// are touched, whichever kinds the sweep visits: the changed strength row is
// named with its value and reason, beside the circle (where the other kinds,
// with no d, compute), d 1e150 (d 1000 computes), GBJC1's strength kind 2
// (kind 1 reads no frk) and every other row of several values the circle
// reads at its first value; the main layer and the rows of the last sweep stay.
TEST(RefusalRule, EachKindsLastPileIsTriedWhicheverKindsAreSwept) {
  struct FamilyCase {
    const char* what;
    std::function<std::unique_ptr<CalculatorWindow>()> open;
    QString message;  // the reason for the strength, as 计算 gives it
    const char* depth;  // the depth row at its first value, before the strength
    const char* after;  // the rows after the strength at their first values
    int strengthRow = 7;
  };
  const char* hr1 = "嵌岩深度 hr(mm) 1.0d、";
  const char* byClass = "、自动插值依据 岩体完整程度、岩体完整程度 完整";
  const char* weathered = "、岩层风化程度 微风化、自动插值依据 岩体完整程度、岩体完整程度 完整";
  const char* guizhou = "、自动插值依据 岩体完整程度、岩体完整程度 完整、混凝土强度等级 C25、成桩工艺 干 作 业";
  const QString kCell = QStringLiteral("第1层frk (MPa)数据超出计算范围");
  const FamilyCase cases[] = {
      {"GQJC1", [] { return open<TKRV_FRM_GQJC1>(); }, QStringLiteral("第1层frki (MPa)数据超出计算范围"), "嵌岩厚度 h(mm) 1.0d、", weathered},
      {"GDJC1", [] { return open<TKRV_FRM_GDJC1>(); }, kCell, hr1, byClass},
      {"GZZJ2", [] { return open<TKRV_FRM_GZZJ2>(); }, QStringLiteral("第1层frk(MPa)数据超出计算范围"), hr1, weathered},
      {"TQJC1", [] { return open<TKRV_FRM_TQJC1>(); }, QStringLiteral("岩石单轴抗压强度值有错"), "嵌岩深度 h(mm) 1.0d、",
       "、成桩工艺 打入震沉、岩层层开裂(破碎)情况 匀质完整"},
      {"GZZJ1", [] { return open<TKRV_FRM_GZZJ1>(); }, QStringLiteral("岩石单轴抗压强度值有错"), hr1, guizhou},
      {"GZZJ3", [] { return open<TKRV_FRM_GZZJ3>(); }, QStringLiteral("岩石单轴抗压强度值有错"), "嵌岩深度 hr(mm) 2.0d、", guizhou},
      // No depth row; the strength by frk interpolated by class.
      {"GBJC1", [] { return open<TKRV_FRM_GBJC1>(); }, QStringLiteral("岩石单轴抗压强度值有错"), "", byClass, 8},
      // The equivalent diameter and area rows run for other kinds than the circle.
      {"GBZJ3", [] { return open<TKRV_FRM_GBZJ3>(); }, QStringLiteral("第1层岩石强度frk (MPa)数据超出计算范围"),
       "嵌岩深度 hr(mm) 2.0d、", "、混凝土强度等级 C25、成桩工艺 干 作 业"},
  };
  for (const FamilyCase& c : cases) {
    for (const char* lastKind : {"4", "1"}) {
      SCOPED_TRACE(std::string(c.what) + " kinds 1-" + lastKind);
      SweepRun s{c.open()};
      const QStringList before = s.sweepPassing({{0, {"1", lastKind, "1"}}, {1, {"1000", "1e150", "1e150"}}});
      ASSERT_FALSE(before.isEmpty());
      const QString frkRow = s.options()->item(c.strengthRow, 0)->text().trimmed();
      const QStringList sides = {"cbe_dd", "cbe_tyzd"};
      const QStringList left = s.mainLayer(sides);
      // d 1e150 with 1e160 MPa is beyond a double; either alone computes.
      s.setRow(c.strengthRow, QStringLiteral("35"), QStringLiteral("1e160"), QStringLiteral("1e160"));
      s.sweep();
      const QString pile = QString(lastKind == std::string("4") ? QStringLiteral("桩身截面类型 圆  桩、") : QString()) +
                           QStringLiteral("桩身直径 d(mm) 1E150、") + QString::fromUtf8(c.depth) +
                           (c.what == std::string("GBJC1") ? QStringLiteral("岩石强度类型 岩石单轴抗压强度标准值(frk)、") : QString()) + frkRow +
                           QStringLiteral(" 1E160") + QString::fromUtf8(c.after);
      EXPECT_EQ(s.status().toStdString(), (pile + QStringLiteral("：") + c.message).toStdString());
      EXPECT_EQ(s.mainLayer(sides), left);
      EXPECT_EQ(s.shown(), before);
      EXPECT_EQ(s.w->calculationCount(), 0);
      EXPECT_EQ(nonFinite(s.w.get()), QString());
    }
  }
}

// The friction windows: with the circle alone swept, the other kinds' rows of
// two values never enter its piles; a bottom level that fails only with the
// largest d is found first and its row named with its value (three decimals),
// beside that d (d 1000 computes with it) and the rows of p and the water
// level at their first values.
TEST(RefusalRule, AFrictionSweepTriesTheSweptKindsOwnLastPile) {
  const Opened cases[] = {
      {"FMZL1", [] { return open<TKRV_FRM_FMZL1>(); }},
      {"FMZL2", [] { return open<TKRV_FRM_FMZL2>(); }},
  };
  for (const Opened& c : cases) {
    SCOPED_TRACE(c.what);
    SweepRun s{c.open()};
    const QStringList before = s.sweepPassing({{0, {"1", "1", "1"}}, {1, {"1000", "1e300", "1e300"}}});
    ASSERT_FALSE(before.isEmpty());
    const QString bottomRow = s.options()->item(7, 0)->text().trimmed();
    ASSERT_TRUE(bottomRow.contains(QStringLiteral("最下层土体底标高"))) << bottomRow.toStdString();
    // A pile 1e300 mm round through 1e10 m of soil has a friction beyond a double.
    s.setRow(7, QStringLiteral("-15.000"), QStringLiteral("-1e10"), QStringLiteral("-1e10"));
    s.sweep();
    // Beside p and the water level at their first values, 10.00 and -2.000.
    EXPECT_EQ(s.status().toStdString(), "桩身直径 d(mm) 1E300、地面大面积荷载 p(kN/m2) 10.00、最下层土体底标高 Ei(m) -10000000000.000、"
                                        "地下水位 Ew(m) -2.000：第3层层底Ei(m)数据超出计算范围");
    EXPECT_EQ(s.shown(), before);
    EXPECT_EQ(s.w->calculationCount(), 0);
    EXPECT_EQ(nonFinite(s.w.get()), QString());
  }
}

// Two rows changed together, each of which alone computes: the sweep is
// refused before the grids are touched, no row is named, and the failing
// pile is judged against the last good run as 计算 does: the general
// message, with the pile named by both rows. The main layer stays.
TEST(RefusalRule, ARefusedSweepIsJudgedAgainstTheLastGoodRun) {
  const Opened cases[] = {
      {"GBZG94", [] { return open<TKRV_FRM_GBZG94>(); }},
      {"GKZJ1", [] { return open<TKRV_FRM_GKZJ1>(); }},
      {"GBZJ1", [] { return open<TKRV_FRM_GBZJ1>(); }},
      {"GBZJ2", [] { return open<TKRV_FRM_GBZJ2>(); }},
  };
  for (const Opened& c : cases) {
    SCOPED_TRACE(c.what);
    SweepRun s{c.open()};
    const QStringList before = s.sweepPassing({});
    ASSERT_FALSE(before.isEmpty());
    // π/4·1e306 mm² with 1e10 MPa is beyond a double; either alone computes.
    const QStringList fields = {"cbe_dd", "cbe_hr", "edt_frk"};
    const QStringList left = s.mainLayer(fields);
    s.setRow(0, QStringLiteral("1000"), QStringLiteral("1e153"), QStringLiteral("1e153"));
    s.setRow(2, QStringLiteral("30"), QStringLiteral("1e10"), QStringLiteral("1e10"));
    s.sweep();
    const QString status = s.status();
    EXPECT_TRUE(status.startsWith(s.options()->item(0, 0)->text().trimmed() + QLatin1Char(' ')) &&
                status.contains(QStringLiteral("、") + s.options()->item(2, 0)->text().trimmed() + QLatin1Char(' ')) &&
                status.endsWith(QStringLiteral("：") + kGeneral))
        << status.toStdString();
    EXPECT_EQ(s.shown(), before);
    EXPECT_EQ(s.mainLayer(fields), left);
    EXPECT_EQ(s.w->calculationCount(), 0);
    EXPECT_EQ(nonFinite(s.w.get()), QString());
  }
}

// The pile a sweep that passed leaves on the main layer is the last good
// run: a strength typed after it, too large beside that pile's d, is named.
TEST(RefusalRule, ThePileASweepLeavesIsTheReferenceOfTheNextRun) {
  struct NextRunCase {
    const char* what;
    std::function<std::unique_ptr<CalculatorWindow>()> open;
    QList<std::pair<int, QStringList>> rows;
    const char* grid;  // the strength's layer grid, else its field edt_frk
    QString typed, message;
  };
  const NextRunCase cases[] = {
      {"GBZJ1", [] { return open<TKRV_FRM_GBZJ1>(); },
       {{0, {"1000", "1e153", "1e153"}}, {1, {"1000", "1000", "0"}}, {2, {"30", "30", "0"}}}, nullptr,
       QStringLiteral("1e10"), QStringLiteral("岩石单轴抗压强度值有错")},
      // A socket of 2000 mm whatever d: judged against the window's opening
      // instead, d 1000 would mend the pile as well as the strength.
      {"GQJC1", [] { return open<TKRV_FRM_GQJC1>(); },
       {{0, {"1", "1", "1"}}, {1, {"1000", "1e150", "1e150"}}, {6, {"2000", "2000", "0"}}}, "StringGrid_YC1",
       QStringLiteral("1e160"),
       QStringLiteral("第1层frki (MPa)数据超出计算范围")},
  };
  for (const NextRunCase& c : cases) {
    SCOPED_TRACE(c.what);
    SweepRun s{c.open()};
    ASSERT_FALSE(s.sweepPassing(c.rows).isEmpty());
    QTest::mouseClick(s.find<QPushButton>(QStringLiteral("cbt_YHfanhui")), Qt::LeftButton);
    if (c.grid) {
      QAbstractItemModel* m = s.grid(QString::fromLatin1(c.grid));
      ASSERT_TRUE(m->setData(m->index(0, 5), c.typed));
    } else {
      setText(s.find(QStringLiteral("edt_frk")), c.typed);
    }
    s.compute();
    EXPECT_EQ(s.message(), c.message);
    EXPECT_EQ(s.w->calculationCount(), 0);
    EXPECT_EQ(s.red({"cbe_dd"}), QStringList());
    if (!c.grid) {
      EXPECT_EQ(colourOf(s.find(QStringLiteral("edt_frk"))), colours::kRed);
    }
    EXPECT_EQ(nonFinite(s.w.get()), QString());
  }
}

// Chongqing, after a sweep of the default rows (from the circle to the ellipse
// or the square): the d row reaches 1e153 and the frk row
// 1e10 together. The first pile the sweep meets that fails, a circle of both,
// fails only beside both changed rows: no row is named, the pile is judged
// against the last good run as 计算 does (the general message) and named by
// both rows, and the main layer stays. The d row changed alone is refused by
// its own reason, the ellipse's c/d, at the ellipse of d 1e153 (the circle
// computes, and so does d 1000), named with every row of several values it
// reads, and the main layer stays.
TEST(RefusalRule, AChongqingPileThatFailsOnlyBesideTwoChangedRowsNamesNone) {
  const QStringList fields = {"cbe_dd", "cbe_tyzd", "cbe_hr", "edt_frk"};
  for (const ChongqingCase& c : ChongqingWindows()) {
    SCOPED_TRACE(c.what);
    SweepRun s{c.open()};
    const QStringList before = s.sweepPassing({{0, {"1", c.lastKind, "1"}}});
    ASSERT_FALSE(before.isEmpty());
    const QStringList frkRow = s.row(c.frkRow);
    const QStringList left = s.mainLayer(fields);
    s.setRow(1, QStringLiteral("1000"), QStringLiteral("1e153"), QStringLiteral("1e153"));
    s.setRow(c.frkRow, frkRow[0], QStringLiteral("1e10"), QStringLiteral("1e10"));
    s.sweep();
    const QString dRow = s.options()->item(1, 0)->text().trimmed();
    EXPECT_TRUE(s.status().contains(dRow + QLatin1Char(' ')) &&
                s.status().contains(QStringLiteral("、") + s.options()->item(c.frkRow, 0)->text().trimmed() + QLatin1Char(' ')) &&
                s.status().endsWith(QStringLiteral("：") + kGeneral))
        << s.status().toStdString();
    EXPECT_EQ(s.mainLayer(fields), left);
    EXPECT_EQ(s.shown(), before);
    EXPECT_EQ(s.w->calculationCount(), 0);
    EXPECT_EQ(nonFinite(s.w.get()), QString());

    s.setRow(1, QStringLiteral("1000"), QStringLiteral("1e153"), QStringLiteral("1e153"));
    s.setRow(c.frkRow, frkRow[0], frkRow[1], frkRow[2]);
    s.sweep();
    // The ellipse of d 1e153 and c 1000 (c/d 1e-150), every other row at its first value.
    const QString rest = c.frkRow == 8 ? QStringLiteral("嵌岩深度 hr(mm) 2.0d、岩石强度类型 岩石单轴抗压强度(frk)、单轴抗压强度 frk(MPa) 35.00、混凝土强度等级 C25")
                         : QString::fromLatin1(c.what) == QLatin1String("CQZB1")
                             ? QStringLiteral("嵌岩深度 hr(mm) 2.0d、岩体完整程度 完整、单轴抗压强度 frk(MPa) 25.00、混凝土强度等级 C25")
                             : QStringLiteral("嵌岩深度 hr(mm) 2.0d、岩体完整程度或指数Kv 完整、单轴抗压强度 frk(MPa) 25.00、混凝土强度等级 C25");
    EXPECT_EQ(s.status().toStdString(), (QStringLiteral("桩身截面类型 椭圆桩、") + dRow + QStringLiteral(" 1E153、椭圆直段长度 c(mm) 1000、") +
                                         rest + QStringLiteral("：超出范围，限制条件0.2≤c/d≤2.0")).toStdString());
    EXPECT_EQ(s.mainLayer(fields), left);
    EXPECT_EQ(s.shown(), before);
  }
}

// A field an earlier run left red is black again once a run passes its check
// and ends in the general message: every check it meets passed.
TEST(RefusalRule, AChongqingFieldAnEarlierRunPaintedIsBlackUnderTheGeneralMessage) {
  for (const ChongqingCase& c : ChongqingWindows()) {
    SCOPED_TRACE(c.what);
    Window s{c.open()};
    QWidget* hr = s.find(QStringLiteral("cbe_hr"));
    const QString depth = textOf(hr);
    setText(hr, QStringLiteral("abc"));
    s.compute();
    ASSERT_EQ(colourOf(hr), colours::kRed) << s.message().toStdString() << " " << textOf(hr).toStdString();
    setText(hr, depth);
    // d and frk both differ from the window's opening, and either put back computes.
    setText(s.find(QStringLiteral("cbe_dd")), QStringLiteral("1e153"));
    setText(s.find(QStringLiteral("edt_frk")), QStringLiteral("1e10"));
    s.compute();
    EXPECT_EQ(s.message(), kGeneral);
    EXPECT_EQ(s.red({"cbe_dd", "cbe_hr", "edt_frk"}), QStringList());
    EXPECT_EQ(s.w->calculationCount(), 0);
  }
}

// The research sweep writes an index Kv of 较破碎 beside the ɑ-Kv option:
// its box warns in red until a run reads it. A sweep refused under the
// general message before its first row leaves the last pile's Kv as it was.
TEST(RefusalRule, AResearchSweepStoppedUnderTheGeneralMessageLeavesKvBlack) {
  SweepRun s{open<TKRV_FRM_CQZB2>()};
  // Kv 0.40 and 0.50 by the empirical method with ɑ-Kv; the last pile computed holds 0.50.
  ASSERT_FALSE(s.sweepPassing({{8, {"0.40", "0.50", "0.10"}}, {13, {"2", "2", "1"}}, {20, {"1", "", ""}}}).isEmpty());
  // d 1e153 with frk 1e10: either alone computes; the stopping pile holds Kv 0.40.
  s.setRow(1, QStringLiteral("1000"), QStringLiteral("1e153"), QStringLiteral("1e153"));
  s.setRow(9, QStringLiteral("25"), QStringLiteral("1e10"), QStringLiteral("1e10"));
  s.sweep();
  EXPECT_TRUE(s.status().endsWith(QStringLiteral("：") + kGeneral)) << s.status().toStdString();
  QWidget* kv = s.find(QStringLiteral("cbe_yswzcd"));
  EXPECT_EQ(textOf(kv), QStringLiteral("0.50"));
  EXPECT_EQ(colourOf(kv), colours::kBlack);
  EXPECT_EQ(s.w->calculationCount(), 0);
}

// A sweep stopped by inputs of both layer screens, each of which alone
// overflows: neither put back mends the pile, and the general message names
// no screen, on the main layer as on the status line after the pile; 计算
// says the same.
TEST(RefusalRule, TwoScreensThatEachOverflowGiveTheGeneralMessageAlone) {
  struct ScreensCase {
    const char* what;
    std::function<std::unique_ptr<CalculatorWindow>()> open;
    int dragRow, sideRow, qsikColumn;
    const char* pile;  // the sweep's first pile: every row of several values at its first
  };
  const ScreensCase cases[] = {
      {"CQZJ2", [] { return open<TKRV_FRM_CQZJ2>(); }, 12, 13, 2,
       "桩身截面类型 圆  桩、桩身直径 d(mm) 1000、嵌岩深度 hr(mm) 2.0d、岩石强度类型 岩石单轴抗压强度(frk)、单轴抗压强度 frk(MPa) 35.00、混凝土强度等级 C25、成桩工艺 干 作 业"},
      // Circles alone by default.
      {"CQZB1", [] { return open<TKRV_FRM_CQZB1>(); }, 14, 15, 3,
       "桩身直径 d(mm) 1000、嵌岩深度 hr(mm) 2.0d、岩体完整程度 完整、单轴抗压强度 frk(MPa) 25.00、混凝土强度等级 C25、承载力计算方法 综合系数"},
  };
  for (const ScreensCase& c : cases) {
    SCOPED_TRACE(c.what);
    SweepRun s{c.open()};
    const QStringList before = s.sweepPassing({{c.dragRow, {"1", "", ""}}, {c.sideRow, {"1", "", ""}}});
    ASSERT_FALSE(before.isEmpty());
    setText(s.find(QStringLiteral("cbe_Junbuhezai")), QStringLiteral("1e308"));
    QAbstractItemModel* side = s.grid(QStringLiteral("Grid1_Zhengmozhulijisuan"));
    ASSERT_TRUE(side->setData(side->index(0, c.qsikColumn), QStringLiteral("1e308")));
    s.sweep();
    // No row can mend the pile: the first pile named by its rows, the
    // general reason, the main layer as it was.
    EXPECT_EQ(s.status().toStdString(), std::string(c.pile) + "：" + kGeneral.toStdString());
    EXPECT_EQ(s.message(), s.status());
    EXPECT_EQ(s.red({"cbe_dd", "cbe_hr", "edt_frk", "cbe_Junbuhezai"}), QStringList());
    EXPECT_EQ(s.shown(), before);
    EXPECT_EQ(nonFinite(s.w.get()), QString());
    QTest::mouseClick(s.find<QPushButton>(QStringLiteral("cbt_YHfanhui")), Qt::LeftButton);
    s.compute();
    EXPECT_EQ(s.message(), kGeneral);
    EXPECT_EQ(s.w->calculationCount(), 0);
  }
}

// d 1e153 in every Chongqing window, by hand: Ap = π/4·1e306 mm², ζr 0.81
// (hard rock at 1.0d, factor 1), Ra = Ap/1000·0.81·frk/2. Though ζr·frk·Ap
// itself leaves a double at frk 283, Ra does not: the run is booked, no field
// turns red, and a sweep's grid and the book show the value the edit shows.
TEST(RefusalRule, AChongqingCapacityNearADoublesEndIsComputedAndShownAlike) {
  const QStringList fields = {"cbe_dd", "cbe_hr", "edt_frk"};
  for (const ChongqingCase& c : ChongqingWindows()) {
    SCOPED_TRACE(c.what);
    SweepRun s{c.open()};
    auto* ra = s.find<QLineEdit>(QStringLiteral("edt_ra"));
    setText(s.find(QStringLiteral("cbe_dd")), QStringLiteral("1e153"));
    setText(s.find(QStringLiteral("cbe_hr")), QStringLiteral("1.0d"));
    const std::pair<const char*, const char*> runs[] = {{"283", "9.001841E304"}, {"1000", "3.180863E305"}};
    int booked = 0;
    for (const auto& [frk, shown] : runs) {
      setText(s.find(QStringLiteral("edt_frk")), QLatin1String(frk));
      s.compute();
      EXPECT_EQ(s.w->calculationCount(), ++booked) << frk << ": " << s.message().toStdString();
      EXPECT_EQ(s.red(fields), QStringList()) << frk;
      EXPECT_EQ(ra->text(), QLatin1String(shown)) << frk;
    }
    // The book's Ra, to its own ten digits: π·1.0125e305.
    EXPECT_TRUE(s.w->book().textPage().join('\n').contains(QStringLiteral("3.180862562E305")));
    // A sweep of that d and frk: the main layer is left with its last pile,
    // whose Ra the grid's last row shows as the edit does.
    const QStringList passed = s.sweepPassing({{0, {"1", "1", "1"}},
                                              {1, {"1e153", "1e153", "0"}},
                                              {c.frkRow, {"1000", "1000", "0"}}});
    ASSERT_FALSE(passed.isEmpty());
    QAbstractItemModel* grid = s.grid(QStringLiteral("Grid2_Youhuajieguo"));
    int raColumn = -1;
    const auto& columns = s.w->calculatorDeclaration().columns;
    for (int col = 0; col < columns.size() && raColumn < 0; ++col) {
      if (columns[col].header.contains(QStringLiteral("Ra(kN)"))) raColumn = col;
    }
    ASSERT_GE(raColumn, 0);
    const QString cell = grid->index(grid->rowCount() - 1, raColumn).data().toString();
    EXPECT_TRUE(cell.contains(QStringLiteral("E30"))) << cell.toStdString();
    EXPECT_EQ(cell, ra->text());
    EXPECT_EQ(nonFinite(s.w.get()), QString());
  }
}

// A user's hand on an options or layer grid: the cell clicked, its editor
// opened by F2, its text replaced by keys, Return closing it.
void TypeIntoCell(QTableWidget* g, int row, int column, const QString& text) {
  QApplication::setActiveWindow(g->window());
  ASSERT_TRUE(QTest::qWaitForWindowActive(g->window()));
  QTableWidgetItem* item = g->item(row, column);
  ASSERT_NE(item, nullptr);
  g->scrollToItem(item);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(item).center());
  QTest::keyClick(g->viewport(), Qt::Key_F2);
  // The editor open now, never one left awaiting its deletion.
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr) << "row " << row << ", column " << column;
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(editor, text);
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();  // the view commits a Return's text queued
  ASSERT_EQ(item->text(), text);
}

// An options row typed in: "min max step", or a switch's one cell.
void TypeRow(QTableWidget* g, int row, const QStringList& cells) {
  for (int c = 0; c < cells.size(); ++c) ASSERT_NO_FATAL_FAILURE(TypeIntoCell(g, row, c + 1, cells[c]));
}

// A size row alone breaks a sweep of one kind that passed: the status names
// that row with the section's reason, whichever field the rectangle's
// exchange would put its value in, with the pile's value, beside every other
// row of several values the pile reads at its value there; the main layer
// stays as the passing sweep left it, unmarked, and so it does after a sweep
// then refused at its first pile by a size of 0, which passes the row's
// check and is named with its value by the calculation's reason.
TEST(RefusalRule, ASectionRatioBrokenByOneRowNamesThatRow) {
  struct Row {
    int row;
    QStringList cells;
  };
  const QString ba = QStringLiteral("超出范围，限制条件0.5≤b/a≤1.0");
  struct RatioCase {
    const char* what;
    QList<Row> passing;  // a sweep that passes
    Row changed;         // then this row alone
    QList<std::pair<int, const char*>> pile;  // the section rows and values it is named by
    QString message;
    Row refused;         // then a sweep refused at its first pile by a size of 0
    QList<std::pair<int, const char*>> refusedPile;
    QString refusal;     // its reason: a rectangle's a is checked before the sides are exchanged
  };
  // b/a 0.5 … 1 for a 2000 beside b 1000 … 2000.
  const QList<Row> rectangles = {{0, {"3", "3", "1"}}, {3, {"2000", "2000", "0"}}, {4, {"1000", "2000", "500"}}};
  const Row noA = {3, {"0", "0", "0"}};
  const QList<std::pair<int, const char*>> noAPile = {{3, "0"}, {4, "1000"}};
  const QString aRefused = QStringLiteral("矩形长边尺寸数据有错");
  const RatioCase cases[] = {
      // a 4000 beside b 1000: 0.25, a the longer side; a 2000 computes, and
      // so does b 2000 (0.5).
      {"a longer", rectangles, {3, {"2000", "4000", "2000"}}, {{3, "4000"}, {4, "1000"}}, ba, noA, noAPile, aRefused},
      // a 400 beside b 1000: 0.4; the shorter side, 400, would go to b. a 2000
      // computes; b 1500 and 2000 give 0.27 and 0.2.
      {"a shorter", rectangles, {3, {"400", "2000", "1600"}}, {{3, "400"}, {4, "1000"}}, ba, noA, noAPile, aRefused},
      // c 1000 beside d 400: 2.5; d holds one value and c 1500, 2000 fail too.
      {"d", {{0, {"2", "2", "1"}}, {1, {"1000", "1000", "0"}}, {2, {"1000", "2000", "500"}}}, {1, {"400", "400", "0"}},
       {{1, "400"}, {2, "1000"}},
       QStringLiteral("超出范围，限制条件0.2≤c/d≤2.0"), {1, {"0", "0", "0"}}, {{1, "0"}, {2, "1000"}},
       QStringLiteral("桩身直径数据有错")},
      // A square of side 1.4e154 (written 1.4E154): 1.96e308 mm² lies beyond
      // a double. Either side put back alone gives a ratio refused; the row
      // names the side.
      {"square", {{0, {"4", "4", "1"}}, {5, {"1000", "2000", "500"}}}, {5, {"1000", "1.4e154", "1.4e154"}},
       {{5, "1.4E154"}}, kGeneral, {5, {"0", "0", "0"}}, {{5, "0"}}, QStringLiteral("矩形长边尺寸数据有错")},
  };
  const QStringList sides = {"cbe_dd", "cbe_tyzd"};
  for (const ChongqingCase& window : ChongqingWindows()) {
    for (const RatioCase& c : cases) {
      SCOPED_TRACE(std::string(window.what) + ", " + c.what);
      SweepRun s{window.open()};
      QTest::mouseClick(s.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
      for (const Row& r : c.passing) ASSERT_NO_FATAL_FAILURE(TypeRow(s.options(), r.row, r.cells));
      s.sweep();
      ASSERT_TRUE(s.status().startsWith(QStringLiteral("计算完成"))) << s.status().toStdString();
      const QStringList before = s.shown();
      const QStringList left = s.mainLayer(sides);
      ASSERT_NO_FATAL_FAILURE(TypeRow(s.options(), c.changed.row, c.changed.cells));
      s.sweep();
      // The section rows, then every other row of several values at its
      // first: hr 2.0d, the strength by frk (2014: type 1 of 1, 2; 2024:
      // integrity 1 of 1 to 3, 完整), frk and the grade C25 (the method runs
      // for circles alone).
      const auto pileOf = [&](const QList<std::pair<int, const char*>>& sizes) {
        QStringList named;
        for (const auto& [r, value] : sizes) named << s.options()->item(r, 0)->text().trimmed() + QLatin1Char(' ') + QLatin1String(value);
        named << QStringLiteral("嵌岩深度 hr(mm) 2.0d");
        if (window.frkRow == 8) {
          named << QStringLiteral("岩石强度类型 岩石单轴抗压强度(frk)") << QStringLiteral("单轴抗压强度 frk(MPa) 35.00");
        } else {
          named << s.options()->item(8, 0)->text().trimmed() + QStringLiteral(" 完整") << QStringLiteral("单轴抗压强度 frk(MPa) 25.00");
        }
        named << QStringLiteral("混凝土强度等级 C25");
        return named.join(QStringLiteral("、"));
      };
      EXPECT_EQ(s.status().toStdString(), (pileOf(c.pile) + QStringLiteral("：") + c.message).toStdString());
      EXPECT_EQ(s.mainLayer(sides), left);
      EXPECT_EQ(s.shown(), before);
      ASSERT_NO_FATAL_FAILURE(TypeRow(s.options(), c.refused.row, c.refused.cells));
      s.sweep();
      EXPECT_EQ(s.status().toStdString(), (pileOf(c.refusedPile) + QStringLiteral("：") + c.refusal).toStdString());
      EXPECT_EQ(s.mainLayer(sides), left);
      EXPECT_EQ(s.shown(), before);
    }
  }
}

// After a sweep without side resistance, qsik 1e308 typed into the side
// table and the sweep's side switch turned on: every pile overflows by that
// qsik. The status names it as 计算 does, the main layer left as it was;
// the switch is a choice, never the cause.
TEST(RefusalRule, ASideSwitchedOnInASweepNamesTheQsikTypedSince) {
  SweepRun s{open<TKRV_FRM_CQZJ2>()};
  auto click = [&](const char* name) { QTest::mouseClick(s.find<QPushButton>(QLatin1String(name)), Qt::LeftButton); };
  click("cbt_YouHua");
  ASSERT_NO_FATAL_FAILURE(TypeRow(s.options(), 0, {"1", "1", "1"}));
  s.sweep();
  ASSERT_TRUE(s.status().startsWith(QStringLiteral("计算完成"))) << s.status().toStdString();
  const QStringList before = s.shown();
  click("cbt_YHfanhui");
  QTest::mouseClick(s.find<QCheckBox>(QStringLiteral("ckb_zhengmozhuli")), Qt::LeftButton);
  click("cbt_zhengmozhuli");
  ASSERT_NO_FATAL_FAILURE(TypeIntoCell(s.find<QTableWidget>(QStringLiteral("Grid1_Zhengmozhulijisuan")), 0, 2, "1e308"));
  click("cbt_Zmzlfanhui");
  click("cbt_YouHua");
  ASSERT_NO_FATAL_FAILURE(TypeRow(s.options(), 13, {"1"}));
  const QStringList left = s.mainLayer({"cbe_dd", "cbe_tyzd"});
  s.sweep();
  const QString qsik = QStringLiteral("土侧阻力：第1层qsik(kPa)数据超出计算范围");
  EXPECT_EQ(s.status().toStdString(), qsik.toStdString());
  EXPECT_EQ(s.mainLayer({"cbe_dd", "cbe_tyzd"}), left);
  EXPECT_EQ(s.shown(), before);
  EXPECT_EQ(nonFinite(s.w.get()), QString());
  click("cbt_YHfanhui");
  s.compute();
  EXPECT_EQ(s.message().toStdString(), qsik.toStdString());
  EXPECT_EQ(s.w->calculationCount(), 0);
}

}  // namespace
