// The tip and side resistance columns (10 and 11) of the two windows whose
// rock grid takes them from the user under one strength basis and writes
// them from frk under the other: from frk they are the run's, emptied as a
// run starts and taking no text; given, they are the user's.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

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
const GivenColumns kCases[] = {
    {"GDJC1", Open<TKRV_FRM_GDJC1>(), 8400, 840, "20", 6720, 672},
    {"GZZJ2", Open<TKRV_FRM_GZZJ2>(), 14166.67, 1841.67, "20", 10766.67, 1416.67},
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

}  // namespace
