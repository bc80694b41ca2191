// A sweep refused before its first pile writes that pile on the main layer
// to judge it and then puts back everything the user left: here what no
// other refusal test reaches, a screen's layer cell painted red by the
// screen's own 计算, and the texts a section-kind switch wrote, by which a
// later 计算 judges a size the user typed over.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "activation.h"
#include "calc/chongqing2024/socketed_pile_window.h"
#include "calc/left_shown.h"
#include "calc/user_hand.h"
#include "painted_colour.h"

using namespace korvane;
using korvane::test::Hand;
using korvane::test::Open;

namespace {

const QString kOptions = QStringLiteral("Grid1_Youhuaxuanxiang");

void Click(Hand& h, const char* name) {
  auto* b = h.find<QAbstractButton>(QLatin1String(name));
  ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name;
  QTest::mouseClick(b, Qt::LeftButton);
}

// Rectangles alone (options row 0 at 3), a from 2000 to 1e308: the trial
// meets a 1e308 (an area beyond a double), the pile is written on the main
// layer and computed there, and the a row, changed since, is blamed.
void RefusedRectangleSweep(Hand& h, bool downdrag) {
  ASSERT_NO_FATAL_FAILURE(Click(h, "cbt_YouHua"));
  ASSERT_NO_FATAL_FAILURE(h.typeCell(kOptions, 0, 1, QStringLiteral("3")));
  ASSERT_NO_FATAL_FAILURE(h.typeCell(kOptions, 0, 2, QStringLiteral("3")));
  ASSERT_NO_FATAL_FAILURE(h.typeCell(kOptions, 3, 2, QStringLiteral("1e308")));
  ASSERT_NO_FATAL_FAILURE(h.typeCell(kOptions, 3, 3, QStringLiteral("1e308")));
  if (downdrag) {
    ASSERT_NO_FATAL_FAILURE(h.typeCell(kOptions, 14, 1, QStringLiteral("1")));
  }
  ASSERT_NO_FATAL_FAILURE(Click(h, "cbt_YHcompute"));
  auto* status = h.find<QLabel>(QStringLiteral("lb_YHxingxi"));
  EXPECT_TRUE(status->text().contains(QStringLiteral("1E308"))) << status->text().toStdString();
  EXPECT_EQ(PaintedTextColour(status), QColor(Qt::red));
  EXPECT_EQ(h.w->resultModel()->rowCount(), 0);
  ASSERT_NO_FATAL_FAILURE(Click(h, "cbt_YHfanhui"));
}

// After a good circle of d 1e153 (frk 35, hr 2.5d) the kind becomes a
// rectangle, whose handler writes the short side b over the circle's "0".
// A refused sweep comes between; then a 2e154, b 1.5e154, hr 2.5b are typed.
// a·b = 3e308 mm² lies beyond a double. a back at 1e153 computes beside b
// 1.5e154 (1.5e307); b's text of then ("0") is refused under a rectangle,
// but the b the switch wrote computes beside a 2e154: either side mends,
// so the cause cannot be told. Forgetting what the switch wrote would blame a alone.
TEST(RefusedSweepPutsBack, TheTextsAKindSwitchWrote) {
  Hand h;
  h.w = Open<TKRV_FRM_CQZB1>()();
  h.w->show();
  ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
  ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_dd"), QStringLiteral("1e153")));
  ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("edt_frk"), QStringLiteral("35")));
  ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_hr"), QStringLiteral("2.5d")));
  ASSERT_NO_FATAL_FAILURE(h.compute());
  ASSERT_EQ(h.w->calculationCount(), 1) << h.message().toStdString();
  ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_jmlx"), 2));

  ASSERT_NO_FATAL_FAILURE(RefusedRectangleSweep(h, false));

  ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_dd"), QStringLiteral("2e154")));
  ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_tyzd"), QStringLiteral("1.5e154")));
  ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_hr"), QStringLiteral("2.5b")));
  ASSERT_NO_FATAL_FAILURE(h.compute());
  EXPECT_EQ(h.w->calculationCount(), 1);
  EXPECT_EQ(h.message().toStdString(), "计算结果超出数值范围，请检查输入数据");
  for (const char* field : {"cbe_dd", "cbe_tyzd", "cbe_hr", "edt_frk"}) {
    QWidget* w = h.find(QLatin1String(field));
    if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) w = c->lineEdit();
    EXPECT_NE(PaintedTextColour(w), QColor(Qt::red)) << field;
  }
}

// The down-drag screen's 计算 paints its refused cell red: a layer bottom
// of -0.500 above the pile top (-1.000 as opened)... whatever the screen
// refuses, the cell it names stands red until the screen computes again,
// also after the user typed a good value there. A refused sweep of piles
// with down-drag computes its pile's screen on the main layer and must
// leave every screen cell read and painted as it was.
TEST(RefusedSweepPutsBack, AScreensCellColours) {
  Hand h;
  h.w = Open<TKRV_FRM_CQZB1>()();
  h.w->show();
  ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
  ASSERT_NO_FATAL_FAILURE(Click(h, "ckb_fumozhuli"));
  ASSERT_NO_FATAL_FAILURE(Click(h, "cbt_fumozhuli"));
  const QString drag = QStringLiteral("Grid1_Fumozhulijisuan");
  const QString bottom = h.cell(drag, 0, 2);
  ASSERT_NO_FATAL_FAILURE(h.typeCell(drag, 0, 2, QStringLiteral("abc")));
  ASSERT_NO_FATAL_FAILURE(Click(h, "cbt_FmzlComputer"));
  auto* grid = h.find<QTableView>(drag);
  grid->selectionModel()->clear();
  ASSERT_EQ(PaintedCellTextColour(grid, 0, 2), QColor(Qt::red))
      << h.find<QLabel>(QStringLiteral("lb_FMZxinxi"))->text().toStdString();
  ASSERT_NO_FATAL_FAILURE(h.typeCell(drag, 0, 2, bottom));
  ASSERT_NO_FATAL_FAILURE(Click(h, "cbt_Fmzlfanhui"));
  const std::vector<std::string> left = korvane::test::LeftShown(h.w.get());

  ASSERT_NO_FATAL_FAILURE(RefusedRectangleSweep(h, true));
  korvane::test::ExpectSame(left, korvane::test::LeftShown(h.w.get()));
}

}  // namespace
