// The tip and side resistance columns (10 and 11) of the two windows whose
// rock grid takes them from the user under one strength basis and writes
// them from frk under the other: from frk they take no text, and what a run
// wrote there is emptied as a run from frk starts; given, they are the
// user's. What the user typed stays until a run from frk computes its layer.
// What a run wrote stays through a change of the rows (a count, a cell) as
// far as a run of the rows as they then stand gives it too.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <iterator>
#include <numbers>
#include <string>
#include <tuple>

#include "calc/common/number_text.h"
#include "calc/guizhou/formula_two_window.h"
#include "calc/local_foundation/guangdong_window.h"
#include "calc/user_hand.h"

using namespace korvane;
using korvane::test::Hand;
using korvane::test::Open;

namespace {

const QString kQB2 = QStringLiteral("StringGrid_QB2");

struct GivenColumns {
  const char* what;
  std::function<std::unique_ptr<CalculatorWindow>()> open;
  double tip, side;  // the opening pile's, from frk
  const char* frk;   // a second strength, and its pile's tip and side
  double tip2, side2;
  const char* refusal;  // of layer 2 from frk with nothing picked for it
  const char* typedRa;  // Ra of the two layers typed below, given
};

// From the windows' opening rows (d 1000, lr 1.00, frk 25, 较完整 by class,
// the program's coefficients):
// - DBJ15-31: C1 = 0.6 · 0.70 (drilled) · 0.8 (soft rock exposed) = 0.336,
//   C2 = 0.0336; qpa = C1·frk·1000 = 8400 kPa, qra = 840 kPa; at frk 20,
//   6720 and 672 (still 较软岩).
// - DBJ52/T088 formula two, 中风化 较软岩: each bound linear in frk from 软岩
//   (15) to 较硬岩 (30); at frk 25 C1 0.4667…0.8667, C2 0.06667…0.10667, the
//   较完整 mean C1 = 0.6667, C2 = 0.08667, × 0.85 (ground water): qpk =
//   0.56667·25000 = 14166.67 kPa, qsrk = 0.073667·25000 = 1841.67 kPa; at
//   frk 20 C1 0.4333…0.8333, C2 0.06333…0.10333, the means × 0.85 =
//   0.538333 and 0.0708333: 10766.67 and 1416.67.
//
// Given, the two layers typed in TypeTwoLayers() (d 1000: u = 1000π =
// 3141.593 mm, Ap = 250000π = 785398.16 mm²): layer 1 lr 1.00, qpa 9000,
// qra 900; layer 2 (the tip) lr 2.00, qpa 6000, qra 500. Sides 900·1.00·u/1000
// = 2827.43 kN and 500·2.00·u/1000 = 3141.59 kN, tip 6000·Ap/10⁶ = 4712.39 kN:
// - DBJ15-31: Ra = Rpa + ΣRria = 10681.42, shown whole "10681";
// - DBJ52/T088: Quk = 10681.42 (L = 3.00 m ≥ 0.5), Ra = Quk/2 = 5340.71, "5341".
// Layer 2 from frk 30 with nothing picked: DBJ15-31 asks its integrity class
// first, DBJ52/T088 its weathering.
const GivenColumns kCases[] = {
    {"GDJC1", Open<TKRV_FRM_GDJC1>(), 8400, 840, "20", 6720, 672, "第2层岩体完整程度未明确", "10681"},
    {"GZZJ2", Open<TKRV_FRM_GZZJ2>(), 14166.67, 1841.67, "20", 10766.67, 1416.67, "第2层岩石风化程度未明确", "5341"},
};

void ExpectNear(const QString& text, double value, const char* where) {
  EXPECT_NEAR(ReadLenient(text), value, 0.01) << where << ": \"" << text.toStdString() << "\"";
}

// The window of case `c`, active, computed once as opened or with the given basis.
void OpenAndCompute(Hand& h, const GivenColumns& c, bool given) {
  h.w = c.open();
  ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
  if (given) {
    ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_qiangduzhi"), 0));
    ASSERT_NO_FATAL_FAILURE(h.typeCell(kQB2, 0, 10, QStringLiteral("9000")));
    ASSERT_NO_FATAL_FAILURE(h.typeCell(kQB2, 0, 11, QStringLiteral("900")));
  }
  ASSERT_NO_FATAL_FAILURE(h.compute());
}

TEST(GivenColumns, FromFrkTheRunWritesThemAndARefusedRunLeavesNoneOfAnEarlierOne) {
  for (const GivenColumns& c : kCases) {
    SCOPED_TRACE(c.what);
    Hand h;
    ASSERT_NO_FATAL_FAILURE(OpenAndCompute(h, c, false));
    ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
    ExpectNear(h.cell(kQB2, 0, 10), c.tip, "tip");
    ExpectNear(h.cell(kQB2, 0, 11), c.side, "side");

    // Shown by the expand button, they take no typed text.
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_kuozhanbiaoge")), Qt::LeftButton);
    QAbstractItemView* g = h.grid(kQB2);
    for (int column : {10, 11}) {
      const QModelIndex at = g->model()->index(0, column);
      const QString before = at.data().toString();
      g->scrollTo(at);
      QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(at).center());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
      QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      EXPECT_EQ(at.data().toString().toStdString(), before.toStdString()) << "column " << column;
    }

    // Another strength, then d 0: refused, and nothing of the first pile stays.
    ASSERT_NO_FATAL_FAILURE(h.typeCell(kQB2, 0, 5, QString::fromLatin1(c.frk)));
    ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_dd"), QStringLiteral("0")));
    ASSERT_NO_FATAL_FAILURE(h.compute());
    EXPECT_EQ(h.w->calculationCount(), 1);
    EXPECT_EQ(h.message().toStdString(), "桩身直径数据有错");
    for (const auto& [column, now] : {std::pair{10, c.tip2}, std::pair{11, c.side2}}) {
      const QString text = h.cell(kQB2, 0, column);
      // Empty, or what this run worked out before the refusal.
      if (!text.isEmpty()) ExpectNear(text, now, column == 10 ? "tip after the refusal" : "side after the refusal");
    }

    ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_dd"), QStringLiteral("1000")));
    ASSERT_NO_FATAL_FAILURE(h.compute());
    ASSERT_EQ(h.w->calculationCount(), 2) << h.message().toStdString();
    ExpectNear(h.cell(kQB2, 0, 10), c.tip2, "tip");
    ExpectNear(h.cell(kQB2, 0, 11), c.side2, "side");
  }
}

// Given by the user, they are typed and kept by the run that reads them.
TEST(GivenColumns, GivenTheyAreTheUsersAndARunKeepsThem) {
  for (const GivenColumns& c : kCases) {
    SCOPED_TRACE(c.what);
    Hand h;
    ASSERT_NO_FATAL_FAILURE(OpenAndCompute(h, c, true));
    ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
    EXPECT_EQ(h.cell(kQB2, 0, 10).toStdString(), "9000");
    EXPECT_EQ(h.cell(kQB2, 0, 11).toStdString(), "900");
    // A refused run keeps them too: they are inputs.
    ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_dd"), QStringLiteral("0")));
    ASSERT_NO_FATAL_FAILURE(h.compute());
    EXPECT_EQ(h.w->calculationCount(), 1);
    EXPECT_EQ(h.cell(kQB2, 0, 10).toStdString(), "9000");
    EXPECT_EQ(h.cell(kQB2, 0, 11).toStdString(), "900");
  }
}

// Typed under the given basis: layer 1 qpa 9000, qra 900; layer 2 lr 2.00, qpa 6000, qra 500.
const QList<std::tuple<int, int, const char*>> kTyped = {
    {0, 10, "9000"}, {0, 11, "900"}, {1, 1, "2.00"}, {1, 10, "6000"}, {1, 11, "500"}};

void ExpectTyped(const Hand& h, const char* when) {
  for (const auto& [row, column, text] : kTyped) {
    EXPECT_EQ(h.cell(kQB2, row, column).toStdString(), text) << when << ": row " << row + 1 << " column " << column;
  }
}

void DoubleClickFirstResult(Hand& h) {
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
  ASSERT_NO_FATAL_FAILURE(TakeOverFirstRow(h));
}

// What the user typed as given values stays theirs through a switch to frk
// and a count change and a take-over; a run from frk writes over it in the
// layers it finishes, refused or not.
TEST(GivenColumns, WhatTheUserTypedStaysUntilARunFromFrkReachesItsLayer) {
  const QString strength = QStringLiteral("cbb_qiangduzhi");
  const QString count = QStringLiteral("cbb_yanchengshu");
  for (const GivenColumns& c : kCases) {
    SCOPED_TRACE(c.what);
    Hand h;
    h.w = c.open();
    ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
    ASSERT_NO_FATAL_FAILURE(h.choose(strength, 0));
    ASSERT_NO_FATAL_FAILURE(h.choose(count, 1));
    for (const auto& [row, column, text] : kTyped) {
      ASSERT_NO_FATAL_FAILURE(h.typeCell(kQB2, row, column, QString::fromUtf8(text)));
    }

    // No run: frk, one layer more, and back to the given values.
    ASSERT_NO_FATAL_FAILURE(h.choose(strength, 1));
    ASSERT_NO_FATAL_FAILURE(h.choose(count, 2));
    ASSERT_NO_FATAL_FAILURE(h.choose(strength, 0));
    ExpectTyped(h, "a count changed under frk");
    ASSERT_NO_FATAL_FAILURE(h.choose(count, 1));

    // A run from frk refused at layer 2, after layer 1 was computed.
    ASSERT_NO_FATAL_FAILURE(h.choose(strength, 1));
    ASSERT_NO_FATAL_FAILURE(h.typeCell(kQB2, 1, 5, QStringLiteral("30")));
    ASSERT_NO_FATAL_FAILURE(h.compute());
    EXPECT_EQ(h.w->calculationCount(), 0);
    EXPECT_EQ(h.message().toStdString(), c.refusal);
    ASSERT_NO_FATAL_FAILURE(h.choose(strength, 0));
    // Layer 1, finished, shows what the run worked out; layer 2 keeps what was typed.
    ExpectNear(h.cell(kQB2, 0, 10), c.tip, "layer 1's tip, from frk");
    ExpectNear(h.cell(kQB2, 0, 11), c.side, "layer 1's side, from frk");
    for (const auto& [row, column, text] : kTyped) {
      if (row != 1) continue;
      EXPECT_EQ(h.cell(kQB2, row, column).toStdString(), text) << "a run from frk refused: column " << column;
    }
    ASSERT_NO_FATAL_FAILURE(h.typeCell(kQB2, 0, 10, QStringLiteral("9000")));
    ASSERT_NO_FATAL_FAILURE(h.typeCell(kQB2, 0, 11, QStringLiteral("900")));
    ASSERT_NO_FATAL_FAILURE(h.compute());
    ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
    EXPECT_EQ(h.find<QLineEdit>(QStringLiteral("edt_ra"))->text().toStdString(), c.typedRa);

    // The sweep's last pile is a good run from frk on one layer: layer 1 is
    // its, layer 2 kept aside. Layer 1 typed again, then a pile taken over.
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHfanhui")), Qt::LeftButton);
    EXPECT_NE(h.cell(kQB2, 0, 10).toStdString(), "9000") << "a good run from frk writes over what was typed";
    ASSERT_NO_FATAL_FAILURE(h.choose(strength, 0));
    ASSERT_NO_FATAL_FAILURE(h.typeCell(kQB2, 0, 10, QStringLiteral("7000")));
    ASSERT_NO_FATAL_FAILURE(h.typeCell(kQB2, 0, 11, QStringLiteral("700")));
    ASSERT_NO_FATAL_FAILURE(DoubleClickFirstResult(h));
    ASSERT_EQ(h.find<QComboBox>(strength)->currentIndex(), 1) << "a taken-over pile is from frk";
    ASSERT_NO_FATAL_FAILURE(h.choose(strength, 0));
    ASSERT_NO_FATAL_FAILURE(h.choose(count, 1));
    EXPECT_EQ(h.cell(kQB2, 0, 10).toStdString(), "7000") << "a pile taken over";
    EXPECT_EQ(h.cell(kQB2, 0, 11).toStdString(), "700") << "a pile taken over";
    for (const auto& [row, column, text] : kTyped) {
      if (row != 1) continue;
      EXPECT_EQ(h.cell(kQB2, row, column).toStdString(), text) << "layer 2 kept aside, column " << column;
    }
  }
}

// Three layers from frk with coefficients given by hand (mode 0: no
// reduction, qpa = C1·frk·1000, qra = C2·frk·1000; Σlr = 4.00 m ≥ 0.5):
//   layer 1: lr 1.00, frk 25, C1 0.50, C2 0.04 (the opening row): 12500, 1000;
//   layer 2: lr 1.00, frk 30, C1 0.40, C2 0.05: 12000, 1500;
//   layer 3: lr 2.00, frk 40, C1 0.50, C2 0.06: 20000, 2400.
// d 1000: ΣRria = (1000·1.00 + 1500·1.00 + 2400·2.00)·π = 7300π, the tip
// 20000·π/4 = 5000π; DBJ15-31 Ra = 12300π = 38641.59, "38642"; DBJ52/T088
// Quk = 12300π, Ra = Quk/2 = 19320.80, "19321".
// Then given, the count lowered to one and raised again to three: each layer
// keeps the qpa and qra the run wrote; layer 1 typed 9000/900 and layer 3
// 6000/500, layer 2 keeps 12000/1500: sides (900·1.00 + 1500·1.00 +
// 500·2.00)·π = 3400π, tip 6000·π/4 = 1500π; DBJ15-31 Ra = 4900π = 15393.80,
// "15394"; DBJ52/T088 Quk = 4900π, Ra = 2450π = 7696.90, "7697".
// The layer count set in one change of the box: Home for the first item, or
// the key of an item's digit.
void JumpCount(Hand& h, int key, int index) {
  ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
  auto* box = h.find<QComboBox>(QStringLiteral("cbb_yanchengshu"));
  box->setFocus(Qt::TabFocusReason);
  QSignalSpy changes(box, &QComboBox::currentIndexChanged);
  QTest::keyClick(box, Qt::Key(key));
  ASSERT_EQ(box->currentIndex(), index);
  ASSERT_EQ(changes.count(), 1);
}

struct ComingBack {
  const char* what;
  std::function<std::unique_ptr<CalculatorWindow>()> open;
  const char* frkRa;
  const char* givenRa;
};

TEST(GivenColumns, RowsThatComeBackBringTheirGivenColumnsAndNoOutputs) {
  const QString strength = QStringLiteral("cbb_qiangduzhi");
  const QString count = QStringLiteral("cbb_yanchengshu");
  const ComingBack windows[] = {{"GDJC1", Open<TKRV_FRM_GDJC1>(), "38642", "15394"},
                                {"GZZJ2", Open<TKRV_FRM_GZZJ2>(), "19321", "7697"}};
  const QList<std::tuple<int, int, const char*>> layers = {
      {1, 1, "1.00"}, {1, 5, "30"}, {1, 6, "0.40"}, {1, 7, "0.05"},
      {2, 1, "2.00"}, {2, 5, "40"}, {2, 6, "0.50"}, {2, 7, "0.06"}};
  const double derived[3][2] = {{12500, 1000}, {12000, 1500}, {20000, 2400}};
  const QList<int> outputs = {8, 9, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
  for (const ComingBack& c : windows) {
    // Three layers to one and back, each in one step: the count lowered from
    // frk, then the switch; or the switch first.
    for (const bool switchFirst : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (switchFirst ? ", switched before the count" : ", count lowered from frk"));
      Hand h;
      h.w = c.open();
      ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
      ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_chezhuxishu"), 0));
      ASSERT_NO_FATAL_FAILURE(h.choose(count, 2));
      for (const auto& [row, column, text] : layers) {
        ASSERT_NO_FATAL_FAILURE(h.typeCell(kQB2, row, column, QString::fromUtf8(text)));
      }
      ASSERT_NO_FATAL_FAILURE(h.compute());
      ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
      EXPECT_EQ(h.find<QLineEdit>(QStringLiteral("edt_ra"))->text().toStdString(), c.frkRa);
      for (int row = 0; row < 3; ++row) {
        ExpectNear(h.cell(kQB2, row, 10), derived[row][0], "qpa from frk");
        ExpectNear(h.cell(kQB2, row, 11), derived[row][1], "qra from frk");
      }

      if (switchFirst) {
        ASSERT_NO_FATAL_FAILURE(h.choose(strength, 0));
      }
      ASSERT_NO_FATAL_FAILURE(JumpCount(h, Qt::Key_Home, 0));
      if (!switchFirst) {
        ASSERT_NO_FATAL_FAILURE(h.choose(strength, 0));
      }
      ASSERT_NO_FATAL_FAILURE(JumpCount(h, Qt::Key_3, 2));
      // Every layer's inputs as they were, the given columns the run wrote included.
      for (int row = 0; row < 3; ++row) {
        ExpectNear(h.cell(kQB2, row, 10), derived[row][0], "qpa kept");
        ExpectNear(h.cell(kQB2, row, 11), derived[row][1], "qra kept");
      }
      for (const auto& [row, column, text] : layers) {
        EXPECT_EQ(h.cell(kQB2, row, column).toStdString(), text) << "layer " << row + 1 << " column " << column;
      }
      // The layers that come back bring nothing of the run's outputs.
      for (int row = 1; row < 3; ++row) {
        for (int column : outputs) {
          EXPECT_EQ(h.cell(kQB2, row, column).toStdString(), "") << "layer " << row + 1 << " column " << column;
        }
      }

      ASSERT_NO_FATAL_FAILURE(h.typeCell(kQB2, 0, 10, QStringLiteral("9000")));
      ASSERT_NO_FATAL_FAILURE(h.typeCell(kQB2, 0, 11, QStringLiteral("900")));
      ASSERT_NO_FATAL_FAILURE(h.typeCell(kQB2, 2, 10, QStringLiteral("6000")));
      ASSERT_NO_FATAL_FAILURE(h.typeCell(kQB2, 2, 11, QStringLiteral("500")));
      ASSERT_NO_FATAL_FAILURE(h.compute());
      ASSERT_EQ(h.w->calculationCount(), 2) << h.message().toStdString();
      EXPECT_EQ(h.find<QLineEdit>(QStringLiteral("edt_ra"))->text().toStdString(), c.givenRa);
      ExpectNear(h.cell(kQB2, 1, 10), 12000, "layer 2's qpa, read as given");
      ExpectNear(h.cell(kQB2, 1, 11), 1500, "layer 2's qra, read as given");
    }
  }
}

// Typed as given values (layer 1 5000/500, layer 2 lr 1.00 and 6000/600),
// then from frk with layer 2's frk 0: refused at layer 2. Layer 1 (the
// opening row, frk 25 较完整, the program's coefficients) shows what the run
// computed, its tip and side resistances with the side they give, as a good
// run would; layer 2, never reached, keeps what was typed.
// - DBJ15-31: qpa 8400, qra 840 (worked at the top), ΣRria = Rria =
//   840·1.00·π = 2638.94 kN (500 would give 1570.80).
// - DBJ52/T088: qpk 14166.67, qsrk 1841.67, ΣQsrik = Qsrik = 1841.67·π =
//   5785.77 kN.
TEST(GivenColumns, ARefusedRunFromFrkShowsWhatItComputedInTheLayersItFinished) {
  const QList<std::tuple<int, int, const char*>> typed = {
      {0, 10, "5000"}, {0, 11, "500"}, {1, 1, "1.00"}, {1, 10, "6000"}, {1, 11, "600"}};
  const char* refusals[] = {"岩石单轴抗压强度值错", "第2层岩石单轴抗压强度值错"};
  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    const GivenColumns& c = kCases[i];
    SCOPED_TRACE(c.what);
    Hand h;
    h.w = c.open();
    ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
    ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_qiangduzhi"), 0));
    ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_yanchengshu"), 1));
    for (const auto& [row, column, text] : typed) {
      ASSERT_NO_FATAL_FAILURE(h.typeCell(kQB2, row, column, QString::fromUtf8(text)));
    }
    ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_qiangduzhi"), 1));
    ASSERT_NO_FATAL_FAILURE(h.typeCell(kQB2, 1, 5, QStringLiteral("0")));
    ASSERT_NO_FATAL_FAILURE(h.compute());
    EXPECT_EQ(h.w->calculationCount(), 0);
    EXPECT_EQ(h.message().toStdString(), refusals[i]);

    // DBJ52/T088's C2 exactly: (0.066667 + 0.106667)/2 = 0.26/3, × 0.85.
    const double side = (i == 0 ? 840 : 0.26 / 3 * 0.85 * 25000) * std::numbers::pi;
    ExpectNear(h.cell(kQB2, 0, 10), c.tip, "layer 1 tip");
    ExpectNear(h.cell(kQB2, 0, 11), c.side, "layer 1 side");
    ExpectNear(h.cell(kQB2, 0, 14), side, "layer 1 side summed");
    ExpectNear(h.cell(kQB2, 0, 15), side, "layer 1 side resistance");
    for (const auto& [row, column, text] : typed) {
      if (row != 1) continue;
      EXPECT_EQ(h.cell(kQB2, row, column).toStdString(), text) << "layer 2 column " << column;
    }
    EXPECT_EQ(h.cell(kQB2, 1, 14).toStdString(), "");
    EXPECT_EQ(h.cell(kQB2, 1, 15).toStdString(), "");
  }
}


// Two layers, the second lr 1.50, 完整, frk 30 (GZZJ2 also 微风化), d 1000
// (u = 1000π mm, Ap = 250000π mm²), from frk with the program's coefficients:
// - DBJ15-31: both layers 较软岩, C1 = 0.6·0.70·0.8 = 0.336, C2 = 0.0336:
//   layer 1 (frk 25) 8400/840, layer 2 (frk 30) 10080/1008. Ra = (840·1.00 +
//   1008·1.50 + 10080/4)·π = 4872π = 15305.84, "15306". Layer 1 alone, its
//   8400/840 given: (840 + 8400/4)·π = 2940π = 9236.28, "9236". Layer 1's
//   qra typed 900, a third layer with qpa 12800 only (lr and qra empty, taken
//   as 0): (900 + 1512 + 12800/4)·π = 5612π = 17630.62, "17631".
// - DBJ52/T088: layer 1 14166.67/1841.67 (as above); layer 2, 微风化 完整 at
//   frk 30 (较软岩 at the hard-rock bounds) C1 = 1.00·0.85, C2 = 0.12·0.85:
//   25500/3060. Quk = (1841.67 + 3060·1.50 + 25500/4)·π = 12806.67π, Ra =
//   20116.66, "20117". Layer 1 alone: (1841.67 + 14166.67/4)·π/2 = 8456.12,
//   "8456". 900 and a third layer of 12800: (900 + 4590 + 3200)·π/2 = 13650.22,
//   "13650".
struct InUse {
  const char* what;
  std::function<std::unique_ptr<CalculatorWindow>()> open;
  bool weathering;  // layer 2 picks 微风化 too
  double tip1, side1, tip2, side2;
  const char* refusal;  // of layer 2 from frk with nothing picked for it
  const char* frkRa;
  const char* oneRa;
  const char* threeRa;
};

const InUse kInUse[] = {
    {"GDJC1", Open<TKRV_FRM_GDJC1>(), false, 8400, 840, 10080, 1008, "第2层岩体完整程度未明确", "15306", "9236", "17631"},
    {"GZZJ2", Open<TKRV_FRM_GZZJ2>(), true, 14166.67, 1841.67, 25500, 3060, "第2层岩石风化程度未明确", "20117", "8456",
     "13650"},
};

// A pick cell: clicked, F2, its list stepped down to `item` by keys, Return.
void PickCell(Hand& h, int row, int column, const QString& item) {
  ASSERT_NO_FATAL_FAILURE(h.openCell(kQB2, row, column));
  auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
  ASSERT_NE(list, nullptr) << "row " << row << " column " << column;
  const int index = list->findText(item);
  ASSERT_GE(index, 0);
  while (list->currentIndex() < index) QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Return);
  QCoreApplication::processEvents();
  ASSERT_EQ(h.cell(kQB2, row, column), item);
}

// Two layers, the second typed (and picked unless `refused`), 计算 from frk.
void TwoLayersFromFrk(Hand& h, const InUse& c, bool refused) {
  h.w = c.open();
  ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
  ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_yanchengshu"), 1));
  ASSERT_NO_FATAL_FAILURE(h.typeCell(kQB2, 1, 1, QStringLiteral("1.50")));
  if (!refused) {
    if (c.weathering) {
      ASSERT_NO_FATAL_FAILURE(PickCell(h, 1, 2, QStringLiteral("微风化")));
    }
    ASSERT_NO_FATAL_FAILURE(PickCell(h, 1, 3, QStringLiteral("完整")));
  }
  ASSERT_NO_FATAL_FAILURE(h.typeCell(kQB2, 1, 5, QStringLiteral("30")));
  ASSERT_NO_FATAL_FAILURE(h.compute());
  if (refused) {
    ASSERT_EQ(h.w->calculationCount(), 0);
    ASSERT_EQ(h.message().toStdString(), c.refusal);
  } else {
    ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
    ASSERT_EQ(h.find<QLineEdit>(QStringLiteral("edt_ra"))->text().toStdString(), c.frkRa);
    ExpectNear(h.cell(kQB2, 1, 10), c.tip2, "layer 2's tip from frk");
    ExpectNear(h.cell(kQB2, 1, 11), c.side2, "layer 2's side from frk");
  }
  ExpectNear(h.cell(kQB2, 0, 10), c.tip1, "layer 1's tip from frk");
  ExpectNear(h.cell(kQB2, 0, 11), c.side1, "layer 1's side from frk");
}

void ExpectRa(Hand& h, const char* ra, int calculations) {
  ASSERT_NO_FATAL_FAILURE(h.compute());
  ASSERT_EQ(h.w->calculationCount(), calculations) << h.message().toStdString();
  EXPECT_EQ(h.find<QLineEdit>(QStringLiteral("edt_ra"))->text().toStdString(), ra);
}

// The values a run from frk wrote are the given ones in use once the basis is
// switched: a change of the count, before the switch or after it, after a
// good run or a refused one, leaves them in every layer that stays, and 计算
// reads what the screen shows.
TEST(GivenColumns, ACountChangeLeavesTheGivenValuesInUse) {
  const QString strength = QStringLiteral("cbb_qiangduzhi");
  const QString count = QStringLiteral("cbb_yanchengshu");
  for (const InUse& c : kInUse) {
    for (const bool refused : {false, true}) {
      for (const bool countFirst : {false, true}) {
        SCOPED_TRACE(std::string(c.what) + (refused ? ", refused run" : ", good run") +
                     (countFirst ? ", count lowered before the switch" : ", switched before the count"));
        Hand h;
        ASSERT_NO_FATAL_FAILURE(TwoLayersFromFrk(h, c, refused));
        if (countFirst) {
          ASSERT_NO_FATAL_FAILURE(h.choose(count, 0));
        }
        ASSERT_NO_FATAL_FAILURE(h.choose(strength, 0));
        if (!countFirst) {
          if (!refused) {
            ASSERT_NO_FATAL_FAILURE(ExpectRa(h, c.frkRa, 2));
          }
          ASSERT_NO_FATAL_FAILURE(h.choose(count, 0));
        }
        ExpectNear(h.cell(kQB2, 0, 10), c.tip1, "layer 1's tip after the count");
        ExpectNear(h.cell(kQB2, 0, 11), c.side1, "layer 1's side after the count");
        ASSERT_NO_FATAL_FAILURE(ExpectRa(h, c.oneRa, refused ? 1 : countFirst ? 2 : 3));
      }
    }
  }
}

// Layer 1's qra typed beside the run's qpa, then a third layer: every value
// on screen stays and is read.
TEST(GivenColumns, ARaisedCountLeavesTheGivenValuesInUse) {
  for (const InUse& c : kInUse) {
    SCOPED_TRACE(c.what);
    Hand h;
    ASSERT_NO_FATAL_FAILURE(TwoLayersFromFrk(h, c, false));
    ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_qiangduzhi"), 0));
    ASSERT_NO_FATAL_FAILURE(h.typeCell(kQB2, 0, 11, QStringLiteral("900")));
    ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_yanchengshu"), 2));
    ExpectNear(h.cell(kQB2, 0, 10), c.tip1, "layer 1's tip");
    EXPECT_EQ(h.cell(kQB2, 0, 11).toStdString(), "900");
    ExpectNear(h.cell(kQB2, 1, 10), c.tip2, "layer 2's tip");
    ExpectNear(h.cell(kQB2, 1, 11), c.side2, "layer 2's side");
    ASSERT_NO_FATAL_FAILURE(h.typeCell(kQB2, 2, 10, QStringLiteral("12800")));
    ASSERT_NO_FATAL_FAILURE(ExpectRa(h, c.threeRa, 2));
  }
}

// Row 1 socketed 0.40 m from frk: the socket is short and its side resistance
// 0 ("桩身嵌岩深度<0.5m，不计侧阻力"); beside row 2 (1.00 m, 完整, frk 30) the
// socket is 1.40 m and row 1 has its full side resistance (worked above):
// - DBJ15-31: row 1 alone Ra = 8400·π/4 = 2100π = 6597.34, "6597"; both,
//   Ra = (840·0.40 + 1008·1.00 + 10080/4)·π = 3864π = 12139.11, "12139".
// - DBJ52/T088: row 1 alone Quk = 14166.67·π/4 = 3541.67π, Ra = 5563.20,
//   "5563"; both, Quk = (1841.67·0.40 + 3060·1.00 + 25500/4)·π = 10171.67π,
//   Ra = 15977.77, "15978".
// Given, row 1 alone with qpa 8400 (14166.67) and no side resistance gives
// the same 6597 (5563: below 0.5 m DBJ52/T088 counts no side even given).
const char* const kShortRa[] = {"6597", "5563"};
const char* const kLongRa[] = {"12139", "15978"};

// Row 2 as above, typed and picked.
void SecondRow(Hand& h, const InUse& c) {
  ASSERT_NO_FATAL_FAILURE(h.typeCell(kQB2, 1, 1, QStringLiteral("1.00")));
  if (c.weathering) {
    ASSERT_NO_FATAL_FAILURE(PickCell(h, 1, 2, QStringLiteral("微风化")));
  }
  ASSERT_NO_FATAL_FAILURE(PickCell(h, 1, 3, QStringLiteral("完整")));
  ASSERT_NO_FATAL_FAILURE(h.typeCell(kQB2, 1, 5, QStringLiteral("30")));
}

// From frk, columns 10 and 11 hold what the last run derived. A new count
// keeps there only what a run of the rows now counted gives too, whichever
// way it goes: a side resistance a short socket dropped does not outlive the
// row that lengthens it, nor one a longer socket gave the row that shortens
// it; a run of rows refused gives nothing.
TEST(GivenColumns, ACountChangeFromFrkKeepsOnlyWhatARunOfTheRowsNowCountedGives) {
  const QString strength = QStringLiteral("cbb_qiangduzhi");
  const QString count = QStringLiteral("cbb_yanchengshu");
  for (std::size_t i = 0; i < std::size(kInUse); ++i) {
    const InUse& c = kInUse[i];
    SCOPED_TRACE(c.what);
    {
      SCOPED_TRACE("raised");
      Hand h;
      h.w = c.open();
      ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
      ASSERT_NO_FATAL_FAILURE(h.typeCell(kQB2, 0, 1, QStringLiteral("0.40")));
      ASSERT_NO_FATAL_FAILURE(ExpectRa(h, kShortRa[i], 1));
      ExpectNear(h.cell(kQB2, 0, 10), c.tip1, "row 1's tip, socket 0.40 m");
      ExpectNear(h.cell(kQB2, 0, 11), 0, "row 1's side, socket 0.40 m");
      // Row 2 comes empty: a run of both rows is refused, and derives nothing.
      ASSERT_NO_FATAL_FAILURE(h.choose(count, 1));
      EXPECT_EQ(h.cell(kQB2, 0, 10).toStdString(), "");
      EXPECT_EQ(h.cell(kQB2, 0, 11).toStdString(), "");
      ASSERT_NO_FATAL_FAILURE(SecondRow(h, c));
      ASSERT_NO_FATAL_FAILURE(h.choose(strength, 0));
      EXPECT_EQ(h.cell(kQB2, 0, 11).toStdString(), "") << "a side no run of these rows gives";
      // From frk again, a run of the rows on screen.
      ASSERT_NO_FATAL_FAILURE(h.choose(strength, 1));
      ASSERT_NO_FATAL_FAILURE(ExpectRa(h, kLongRa[i], 2));
      ExpectNear(h.cell(kQB2, 0, 11), c.side1, "row 1's side, socket 1.40 m");
    }
    {
      SCOPED_TRACE("lowered");
      Hand h;
      h.w = c.open();
      ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
      ASSERT_NO_FATAL_FAILURE(h.typeCell(kQB2, 0, 1, QStringLiteral("0.40")));
      ASSERT_NO_FATAL_FAILURE(h.choose(count, 1));
      ASSERT_NO_FATAL_FAILURE(SecondRow(h, c));
      ASSERT_NO_FATAL_FAILURE(ExpectRa(h, kLongRa[i], 1));
      // Row 1 alone: its tip is what a run gives again, its side is not.
      ASSERT_NO_FATAL_FAILURE(h.choose(count, 0));
      ExpectNear(h.cell(kQB2, 0, 10), c.tip1, "row 1's tip, socket 0.40 m");
      EXPECT_EQ(h.cell(kQB2, 0, 11).toStdString(), "") << "a side the short socket does not give";
      ASSERT_NO_FATAL_FAILURE(h.choose(strength, 0));
      ASSERT_NO_FATAL_FAILURE(ExpectRa(h, kShortRa[i], 2));
    }
  }
}

// From frk, columns 10 and 11 hold what the last run derived. Every change of
// the rows' inputs keeps there only what a run of the rows as they now stand
// gives too, whichever way the change comes (a key, a pick, a paste, a
// count), so that 计算 on given values reads either what such a run gives or
// an empty cell it names ("…未输入，隐含取0.00").
//
// d 1000: u = 1000π mm, Ap = 250000π mm². Every row is 中风化, 较完整, frk 25
// unless picked otherwise, so a run from frk gives each row the tip and side
// worked at the top (DBJ15-31 8400/840, DBJ52/T088 14166.67/1841.67) while the
// socket is 0.5 m or longer, and a side of 0 below it.
// - Rows 0.10 + 0.10 (0.20 m, no side): DBJ15-31 Ra = 8400·π/4 = 2100π =
//   6597.34, "6597"; DBJ52/T088 Ra = 14166.67·π/4/2 = 3541.67π/2 = 5563.20,
//   "5563". Given with both sides empty (read as 0) the same.
// - Rows 0.10 + 1.00 (1.10 m): DBJ15-31 Ra = (2100 + 840·1.10)·π = 3024π =
//   9500.18, "9500"; DBJ52/T088 Quk = (3541.67 + 1841.67·1.10)·π = 5567.50π,
//   Ra = 8745.40, "8745".
// - Those rows with row 2 picked 较破碎: DBJ15-31 C1 = 0.5·0.70·0.8 = 0.28,
//   C2 = 0.028: 7000/700; Ra = (840·0.10 + 700·1.00 + 7000/4)·π = 2534π =
//   7960.62, "7961". DBJ52/T088 at the lower bounds, 0.40 + (25−15)/15·0.10 =
//   0.46667 and 0.06 + 10/15·0.01 = 0.066667, × 0.85: 9916.67/1416.67; Quk =
//   (184.167 + 1416.667 + 2479.167)·π = 4080π, Ra = 6408.85, "6409". Given,
//   row 2 empty: DBJ15-31 Ra = 840·0.10·π = 84π = 263.89, "264"; DBJ52/T088
//   Ra = 1841.67·0.10·π/2 = 289.29, "289".
// - Rows 0.10 + 0.10 + 1.00 (1.20 m): DBJ15-31 Ra = (2100 + 840·1.20)·π =
//   3108π = 9764.07, "9764"; DBJ52/T088 Quk = (3541.67 + 1841.67·1.20)·π =
//   5751.67π, Ra = 9034.71, "9035". Given with rows 1 and 2 empty: DBJ15-31
//   (2100 + 840)·π = 2940π = 9236.28, "9236"; DBJ52/T088 (3541.67 +
//   1841.67)·π/2 = 8456.12, "8456".
struct Derived {
  const char* what;
  std::function<std::unique_ptr<CalculatorWindow>()> open;
  bool weathering;  // a new row picks 中风化 too
  double tip, side;
  const char *shortRa, *longRa, *pickedRa, *pickedGivenRa, *threeRa, *countedGivenRa;
};

const Derived kDerived[] = {
    {"GDJC1", Open<TKRV_FRM_GDJC1>(), false, 8400, 840, "6597", "9500", "7961", "264", "9764", "9236"},
    {"GZZJ2", Open<TKRV_FRM_GZZJ2>(), true, 14166.67, 1841.67, "5563", "8745", "6409", "289", "9035", "8456"},
};

// Row `row` as the opening row, lr `lr`.
void LikeTheFirstRow(Hand& h, const Derived& c, int row, const QString& lr) {
  ASSERT_NO_FATAL_FAILURE(h.typeCell(kQB2, row, 1, lr));
  if (c.weathering) {
    ASSERT_NO_FATAL_FAILURE(PickCell(h, row, 2, QStringLiteral("中风化")));
  }
  ASSERT_NO_FATAL_FAILURE(PickCell(h, row, 3, QStringLiteral("较完整")));
  ASSERT_NO_FATAL_FAILURE(h.typeCell(kQB2, row, 5, QStringLiteral("25")));
}

// Rows 0.10 and `lr2` counted, computed from frk.
void TwoRowsFromFrk(Hand& h, const Derived& c, const QString& lr2, const char* ra) {
  ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_yanchengshu"), 1));
  ASSERT_NO_FATAL_FAILURE(h.typeCell(kQB2, 0, 1, QStringLiteral("0.10")));
  ASSERT_NO_FATAL_FAILURE(LikeTheFirstRow(h, c, 1, lr2));
  ASSERT_NO_FATAL_FAILURE(ExpectRa(h, ra, 1));
}

// Clicked, F2, the text replaced by a paste (Ctrl+A, Ctrl+V), Return.
void PasteCell(Hand& h, int row, int column, const QString& text) {
  ASSERT_NO_FATAL_FAILURE(h.openCell(kQB2, row, column));
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr) << "row " << row << " column " << column;
  QApplication::clipboard()->setText(text);
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();
  ASSERT_EQ(h.cell(kQB2, row, column), text);
}

struct RowsChange {
  const char* what;
  std::function<void(Hand&, const Derived&)> before;  // rows set and computed from frk
  std::function<void(Hand&, const Derived&)> change;  // the change of the rows, from frk
  int rows;
  bool kept[3][2];  // row by row, tip and side: what a run of the rows as changed gives again
  const char* Derived::*givenRa;
  const char* Derived::*frkRa;
};

TEST(GivenColumns, AChangeOfTheRowsFromFrkKeepsOnlyWhatARunOfTheRowsAsTheyStandGives) {
  const QString strength = QStringLiteral("cbb_qiangduzhi");
  auto shortRows = [](Hand& h, const Derived& c) {
    ASSERT_NO_FATAL_FAILURE(TwoRowsFromFrk(h, c, QStringLiteral("0.10"), c.shortRa));
  };
  const RowsChange changes[] = {
      // The socket lengthened to 1.10 m: the sides of 0 go, the tips stay.
      {"row 2's lr typed", shortRows,
       [](Hand& h, const Derived&) { ASSERT_NO_FATAL_FAILURE(h.typeCell(kQB2, 1, 1, QStringLiteral("1.00"))); }, 2,
       {{true, false}, {true, false}}, &Derived::shortRa, &Derived::longRa},
      {"row 2's lr pasted", shortRows,
       [](Hand& h, const Derived&) { ASSERT_NO_FATAL_FAILURE(PasteCell(h, 1, 1, QStringLiteral("1.00"))); }, 2,
       {{true, false}, {true, false}}, &Derived::shortRa, &Derived::longRa},
      // Row 2 softer: its tip and side go, row 1's stay.
      {"row 2's integrity picked",
       [](Hand& h, const Derived& c) {
         ASSERT_NO_FATAL_FAILURE(TwoRowsFromFrk(h, c, QStringLiteral("1.00"), c.longRa));
       },
       [](Hand& h, const Derived&) { ASSERT_NO_FATAL_FAILURE(PickCell(h, 1, 3, QStringLiteral("较破碎"))); }, 2,
       {{true, true}, {false, false}}, &Derived::pickedGivenRa, &Derived::pickedRa},
      // Three rows computed, two (0.20 m) computed, three again: the sides of
      // 0 go, row 3 brings back what the run of three gave it.
      {"a third row counted again",
       [](Hand& h, const Derived& c) {
         ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_yanchengshu"), 2));
         ASSERT_NO_FATAL_FAILURE(h.typeCell(kQB2, 0, 1, QStringLiteral("0.10")));
         ASSERT_NO_FATAL_FAILURE(LikeTheFirstRow(h, c, 1, QStringLiteral("0.10")));
         ASSERT_NO_FATAL_FAILURE(LikeTheFirstRow(h, c, 2, QStringLiteral("1.00")));
         ASSERT_NO_FATAL_FAILURE(ExpectRa(h, c.threeRa, 1));
         ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_yanchengshu"), 1));
         ASSERT_NO_FATAL_FAILURE(ExpectRa(h, c.shortRa, 2));
       },
       [](Hand& h, const Derived&) { ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_yanchengshu"), 2)); }, 3,
       {{true, false}, {true, false}, {true, true}}, &Derived::countedGivenRa, &Derived::threeRa},
  };
  for (const Derived& c : kDerived) {
    for (const RowsChange& change : changes) {
      SCOPED_TRACE(std::string(c.what) + ", " + change.what);
      Hand h;
      h.w = c.open();
      ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
      ASSERT_NO_FATAL_FAILURE(change.before(h, c));
      const int runs = h.w->calculationCount();
      ASSERT_NO_FATAL_FAILURE(change.change(h, c));
      for (int row = 0; row < change.rows; ++row) {
        for (const auto& [k, column, value] : {std::tuple{0, 10, c.tip}, std::tuple{1, 11, c.side}}) {
          const QString text = h.cell(kQB2, row, column);
          if (change.kept[row][k]) {
            ExpectNear(text, value, k == 0 ? "a tip a run gives again" : "a side a run gives again");
          } else {
            EXPECT_EQ(text.toStdString(), "") << "row " << row + 1 << " column " << column << ": no run of these rows gives it";
          }
        }
      }
      // Given, 计算 reads what stayed and names a cell emptied.
      ASSERT_NO_FATAL_FAILURE(h.choose(strength, 0));
      ASSERT_NO_FATAL_FAILURE(ExpectRa(h, c.*change.givenRa, runs + 1));
      EXPECT_EQ(h.message().toStdString(), "第2层岩石侧阻未输入，隐含取0.00");
      // A run from frk of these rows, and given, 计算 reads what it wrote.
      ASSERT_NO_FATAL_FAILURE(h.choose(strength, 1));
      ASSERT_NO_FATAL_FAILURE(ExpectRa(h, c.*change.frkRa, runs + 2));
      ASSERT_NO_FATAL_FAILURE(h.choose(strength, 0));
      ASSERT_NO_FATAL_FAILURE(ExpectRa(h, c.*change.frkRa, runs + 3));
    }
  }
}

// From frk, the values a run derived into columns 10 and 11 rest on more than
// the rows: here the soft-rock switch and the interpolation basis. A change of
// either keeps there only what a run as the inputs now stand gives too, so
// that 计算 on given values reads what such a run gives, or names the cell
// emptied.
//
// Two rows, lr 1.00 each, d 1000 (u = 1000π mm, Ap = 250000π mm²): row 1 the
// opening row (frk 25, 较软岩, 较完整) with Kv 0.55; row 2 (the tip) frk 40
// (较硬岩), 完整, Kv 0.80 (完整 by either basis). DBJ15-31 Ra = Σqra·lr·π +
// qpa₂·π/4; DBJ52/T088 Ra = the same sum / 2.
// - Row 2, whatever the change: DBJ15-31 0.6·0.70 = 0.42, 0.042 (no soft-rock
//   factor for 较硬岩): 16800/1680. DBJ52/T088 中风化 较硬岩 upper bounds 0.90,
//   0.11, × 0.85: 0.765, 0.0935: 30600/3740.
// - Row 1 emptied, given: DBJ15-31 Ra = 1680π + 4200π = 5880π = 18472.57,
//   "18473"; DBJ52/T088 (3740 + 7650)π/2 = 11390π/2 = 17891.37, "17891".
// - 软质岩 unticked in DBJ15-31, row 1 0.6·0.70 = 0.42: 10500/1050, Ra =
//   (1050 + 1680 + 4200)π = 6930π = 21771.24, "21771". Ticked in DBJ52/T088,
//   row 1 0.086667·0.85·0.8 = 0.058933: qsrk 1473.33, Ra = (1473.33 + 3740 +
//   7650)π/2 = 20205.55, "20206".
// - By index first, Kv 0.55: row 1 DBJ15-31 0.5·0.56 = 0.28, 0.028:
//   7000/700, Ra = (700 + 1680 + 4200)π = 6580π = 20671.68, "20672";
//   DBJ52/T088 the lower bounds 0.066667·0.85 = 0.056667: qsrk 1416.67, Ra =
//   (1416.67 + 11390)π/2 = 20116.54, "20117". Then by class, 较完整: DBJ15-31
//   840, Ra = 6720π = 21111.50, "21112"; DBJ52/T088 1841.67, Ra = 13231.67π/2
//   = 20784.19, "20784".
// - DBJ15-31's factor, under the larger coefficients with row 2's typed 0.60
//   and 0.06 (never below what the program gives, so always adopted:
//   24000/2400). Row 1 at 0.70: 0.336 and 0.0336 against the typed 0.50 and
//   0.04: 12500/1000, Ra = (1000 + 2400 + 6000)π = 9400π = 29530.97, "29531".
//   At 1: 0.48 < 0.50 keeps qpa 12500, 0.048 > 0.04 gives qra 1200: Ra =
//   9600π = 30159.29, "30159"; row 1's side emptied: 8400π = 26389.38, "26389".
struct OptionChange {
  const char* what;
  std::function<std::unique_ptr<CalculatorWindow>()> open;
  bool weathering;      // the new row picks 中风化
  bool byIndex;         // the first run by index
  bool larger;          // the larger coefficients, row 2's typed 0.60 and 0.06
  const char* firstRa;  // of the first run, from frk
  std::function<void(Hand&)> change;
  const char* givenRa;  // 计算 given, row 1 emptied
  const char* ra;       // of a run from frk as changed, and of 计算 given after it
};

void Tick(Hand& h, const char* name) {
  auto* box = h.find<QCheckBox>(QString::fromLatin1(name));
  ASSERT_TRUE(box->isEnabled()) << name;
  const bool was = box->isChecked();
  QTest::mouseClick(box, Qt::LeftButton);
  ASSERT_NE(box->isChecked(), was) << name;
}

TEST(GivenColumns, AChangeOfAnInputBesideTheRowsFromFrkKeepsOnlyWhatARunGives) {
  const QString strength = QStringLiteral("cbb_qiangduzhi");
  const QString basis = QStringLiteral("cbb_wanzhengchengdu");
  auto soft = [](Hand& h) { ASSERT_NO_FATAL_FAILURE(Tick(h, "ckb_ruanzhiyan")); };
  auto byClass = [basis](Hand& h) { ASSERT_NO_FATAL_FAILURE(h.choose(basis, 0)); };
  const OptionChange changes[] = {
      {"GDJC1 软质岩 unticked", Open<TKRV_FRM_GDJC1>(), false, false, false, "21112", soft, "18473", "21771"},
      {"GDJC1 by class after a run by index", Open<TKRV_FRM_GDJC1>(), false, true, false, "20672", byClass, "18473",
       "21112"},
      {"GDJC1 factor typed", Open<TKRV_FRM_GDJC1>(), false, false, true, "29531",
       [](Hand& h) { ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_zhuanchongkong"), QStringLiteral("1"))); },
       "26389", "30159"},
      {"GZZJ2 soft rock ticked", Open<TKRV_FRM_GZZJ2>(), true, false, false, "20784", soft, "17891", "20206"},
      {"GZZJ2 by class after a run by index", Open<TKRV_FRM_GZZJ2>(), true, true, false, "20117", byClass, "17891",
       "20784"},
  };
  for (const OptionChange& c : changes) {
    SCOPED_TRACE(c.what);
    Hand h;
    h.w = c.open();
    ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
    ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_yanchengshu"), 1));
    ASSERT_NO_FATAL_FAILURE(h.typeCell(kQB2, 1, 1, QStringLiteral("1.00")));
    if (c.weathering) {
      ASSERT_NO_FATAL_FAILURE(PickCell(h, 1, 2, QStringLiteral("中风化")));
    }
    ASSERT_NO_FATAL_FAILURE(PickCell(h, 1, 3, QStringLiteral("完整")));
    ASSERT_NO_FATAL_FAILURE(h.typeCell(kQB2, 1, 5, QStringLiteral("40")));
    // Kv takes text by index only, the class by class only.
    ASSERT_NO_FATAL_FAILURE(h.choose(basis, 1));
    ASSERT_NO_FATAL_FAILURE(h.typeCell(kQB2, 0, 4, QStringLiteral("0.55")));
    ASSERT_NO_FATAL_FAILURE(h.typeCell(kQB2, 1, 4, QStringLiteral("0.80")));
    if (!c.byIndex) {
      ASSERT_NO_FATAL_FAILURE(h.choose(basis, 0));
    }
    if (c.larger) {
      ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_chezhuxishu"), 2));
      ASSERT_NO_FATAL_FAILURE(h.typeCell(kQB2, 1, 6, QStringLiteral("0.60")));
      ASSERT_NO_FATAL_FAILURE(h.typeCell(kQB2, 1, 7, QStringLiteral("0.06")));
    }
    ASSERT_NO_FATAL_FAILURE(ExpectRa(h, c.firstRa, 1));
    ASSERT_NO_FATAL_FAILURE(c.change(h));
    // Given, 计算 reads row 2 as the run wrote it and names row 1's side emptied.
    ASSERT_NO_FATAL_FAILURE(h.choose(strength, 0));
    ASSERT_NO_FATAL_FAILURE(ExpectRa(h, c.givenRa, 2));
    EXPECT_EQ(h.message().toStdString(), "第1层岩石侧阻未输入，隐含取0.00");
    // A run from frk as changed, and given, 计算 reads what it wrote.
    ASSERT_NO_FATAL_FAILURE(h.choose(strength, 1));
    ASSERT_NO_FATAL_FAILURE(ExpectRa(h, c.ra, 3));
    ASSERT_NO_FATAL_FAILURE(h.choose(strength, 0));
    ASSERT_NO_FATAL_FAILURE(ExpectRa(h, c.ra, 4));
  }
}

}  // namespace
