// The tip and side resistance columns (10 and 11) of the two windows whose
// rock grid takes them from the user under one strength basis and writes
// them from frk under the other: from frk they take no text, and what a run
// wrote there is emptied as a run starts; given, they are the user's. What
// the user typed stays through anything but a good run from frk.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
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
// and a count change, a refused run from frk and a take-over; only a good
// run from frk writes over it.
TEST(GivenColumns, WhatTheUserTypedStaysUntilAGoodRunFromFrk) {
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
    ExpectTyped(h, "a run from frk refused");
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

}  // namespace
