// While a refused sweep of many piles seeks the first pile it stops
// at, the window repaints: the result grid still shows the earlier sweep's
// rows, each one pile with its own figures, and the progress of the search
// stands where it is seen whole and covers nothing.

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "activation.h"
#include "calc/common/result_model.h"
#include "calc/common/search_moments.h"
#include "calc/conformance_windows.h"
#include "calc/user_hand.h"
#include "painted_colour.h"

using namespace korvane;
using korvane::test::Hand;

namespace {

const QString kOptions = QStringLiteral("Grid1_Youhuaxuanxiang");

// What one repaint during the search showed.
struct Seen {
  QString status;
  QStringList rows;       // the result grid's rows on screen, each its cells joined
  QStringList misplaced;  // what was wrong with the progress shown
};

// The texts of the result grid's rows on screen.
QStringList RowsOnScreen(QTableView* grid) {
  QStringList out;
  const QAbstractItemModel* m = grid->model();
  const int first = grid->rowAt(0);
  if (first < 0) return out;
  int last = grid->rowAt(grid->viewport()->height() - 1);
  if (last < 0) last = m->rowCount() - 1;
  for (int r = first; r <= last; ++r) {
    QStringList cells;
    for (int c = 0; c < m->columnCount(); ++c) {
      if (!grid->isColumnHidden(c)) cells << m->index(r, c).data().toString();
    }
    out << cells.join(QLatin1Char('|'));
  }
  return out;
}

// A control's place in the window.
QRect InWindow(const QWidget* w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

// A shown progress bar lies inside the window, over no other control, its
// percentage whole or not written.
QStringList Misplaced(QProgressBar* bar) {
  QStringList out;
  if (!bar->isVisible()) return out;
  QWidget* window = bar->window();
  const QRect at = InWindow(bar);
  if (!window->rect().contains(at)) out << QStringLiteral("outside the window");
  for (QWidget* other : window->findChildren<QWidget*>()) {
    const bool control = qobject_cast<QLabel*>(other) || qobject_cast<QAbstractButton*>(other) ||
                         qobject_cast<QAbstractScrollArea*>(other) || qobject_cast<QLineEdit*>(other) ||
                         qobject_cast<QComboBox*>(other) || qobject_cast<QSlider*>(other);
    if (!control || !other->isVisible() || other == bar || bar->isAncestorOf(other) || other->isAncestorOf(bar)) continue;
    if (at.intersects(InWindow(other))) out << QStringLiteral("over ") + other->objectName();
  }
  if (bar->isTextVisible() && !bar->text().isEmpty() && bar->fontMetrics().height() > bar->height()) {
    out << QStringLiteral("its text cut");
  }
  return out;
}

// The row a long search runs along, after the d row: the first swept
// magnitude written with decimals (a depth, a strength, a load), and whether
// it is in multiples of d.
int FineRow(Hand& h, int after) {
  const QList<OptionRow>& rows = h.w->calculatorDeclaration().options;
  for (int r = after + 1; r < rows.size(); ++r) {
    if (rows[r].kind == OptionRow::Sweep && h.cell(kOptions, r, 1).contains(QLatin1Char('.'))) return r;
  }
  return -1;
}

class LongSearch : public ::testing::TestWithParam<conformance::Window> {};

// An earlier sweep of two piles (d and d + 1, every other row at its
// minimum), then d + 0.5 and 1e308 over 20,001 values of a fine row: the
// piles of d + 0.5 compute, the first of 1e308 is refused, found by the
// trial and sought along the 20,001 piles before it. The search repaints
// as often as it looks at the clock (every 4,096 piles), on any machine.
TEST_P(LongSearch, ShowsTheEarlierRowsWholeAndItsProgressInSight) {
  const SearchMomentsScope moments(0, 0);
  Hand h;
  h.w = GetParam().open();
  h.w->show();
  ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);

  int dRow = -1;
  for (int r = 0; r < 3 && dRow < 0; ++r) {
    if (h.cell(kOptions, r, 0).trimmed().startsWith(QStringLiteral("桩身直径"))) dRow = r;
  }
  ASSERT_GE(dRow, 0);
  const int fine = FineRow(h, dRow);
  ASSERT_GT(fine, dRow);
  // Every other row at its minimum alone.
  const QList<OptionRow>& rows = h.w->calculatorDeclaration().options;
  for (int r = 0; r < rows.size(); ++r) {
    const QString min = h.cell(kOptions, r, 1);
    if (rows[r].kind != OptionRow::Sweep || r == dRow || min.isEmpty() || h.cell(kOptions, r, 2) == min) continue;
    ASSERT_NO_FATAL_FAILURE(h.typeCell(kOptions, r, 2, min));
  }
  const QString d = h.cell(kOptions, dRow, 1);
  bool read = false;
  const double dValue = d.toDouble(&read);
  ASSERT_TRUE(read) << d.toStdString();
  ASSERT_NO_FATAL_FAILURE(h.typeCell(kOptions, dRow, 2, QString::number(dValue + 1)));
  ASSERT_NO_FATAL_FAILURE(h.typeCell(kOptions, dRow, 3, QStringLiteral("1")));
  auto* compute = h.find<QPushButton>(QStringLiteral("cbt_YHcompute"));
  auto* status = h.find<QLabel>(QStringLiteral("lb_YHxingxi"));
  QTest::mouseClick(compute, Qt::LeftButton);
  ASSERT_EQ(h.w->resultModel()->rowCount(), 2) << status->text().toStdString();
  auto* grid = h.find<QTableView>(QStringLiteral("Grid2_Youhuajieguo"));
  const QStringList earlier = RowsOnScreen(grid);
  ASSERT_EQ(earlier.size(), 2);

  // The fine row: its minimum m to m + 0.002 by 0.0000001, 20,001 values.
  QString min = h.cell(kOptions, fine, 1);
  const QString unit = min.endsWith(QLatin1Char('d')) ? QStringLiteral("d") : QString();
  min.chop(unit.size());
  const double m = min.toDouble(&read);
  ASSERT_TRUE(read) << min.toStdString();
  ASSERT_NO_FATAL_FAILURE(h.typeCell(kOptions, fine, 2, QString::number(m + 0.002, 'f', 7) + unit));
  ASSERT_NO_FATAL_FAILURE(h.typeCell(kOptions, fine, 3, QStringLiteral("0.0000001") + unit));
  ASSERT_NO_FATAL_FAILURE(h.typeCell(kOptions, dRow, 1, QString::number(dValue + 0.5, 'f', 1)));
  ASSERT_NO_FATAL_FAILURE(h.typeCell(kOptions, dRow, 2, QStringLiteral("1e308")));
  ASSERT_NO_FATAL_FAILURE(h.typeCell(kOptions, dRow, 3, QStringLiteral("1e308")));

  // Each repaint the search allows is looked at.
  const QString before = status->text();
  auto* bar = h.find<QProgressBar>(QStringLiteral("pb_YH_jingdu"));
  std::vector<Seen> seen;
  QTimer look;
  look.setInterval(0);
  QObject::connect(&look, &QTimer::timeout, [&] {
    if (status->text() == before) return;  // not yet searching
    seen.push_back({status->text(), RowsOnScreen(grid), Misplaced(bar)});
  });
  look.start();
  ASSERT_TRUE(compute->isEnabled());
  QTest::mouseClick(compute, Qt::LeftButton);
  look.stop();

  // Refused, the earlier rows kept.
  EXPECT_EQ(PaintedTextColour(status), QColor(Qt::red)) << status->text().toStdString();
  EXPECT_FALSE(status->text().startsWith(QStringLiteral("正在查找"))) << status->text().toStdString();
  EXPECT_EQ(RowsOnScreen(grid).join(QLatin1Char('\n')).toStdString(), earlier.join(QLatin1Char('\n')).toStdString());
  EXPECT_FALSE(bar->isVisible());
  ASSERT_FALSE(seen.empty()) << "the search never let the window repaint: " << status->text().toStdString();
  bool said = false;
  const QFontMetrics metrics(status->font());
  for (const Seen& s : seen) {
    SCOPED_TRACE(s.status.toStdString());
    // Each row on screen one pile of the earlier sweep, with its own figures.
    EXPECT_EQ(s.rows.join(QLatin1Char('\n')).toStdString(), earlier.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(s.misplaced.join(QStringLiteral(", ")).toStdString(), "");
    // The status line says that the search runs, whole.
    said = said || s.status.startsWith(QStringLiteral("正在查找中止位置 "));
    EXPECT_LE(metrics.horizontalAdvance(s.status), status->contentsRect().width());
    EXPECT_LE(metrics.height(), status->contentsRect().height());
    if (HasFailure()) break;  // one repaint tells
  }
  EXPECT_TRUE(said);
}

// Every window with a sweep but two, where the refused pile is the first
// the sweep meets, the fine row held at the other rows' minima (GBJC1's frk
// under qpa; TQJC1's socket depth under a driven pile).
std::vector<conformance::Window> SweepWindows() {
  const QStringList metAtOnce = {QStringLiteral("GBJC1"), QStringLiteral("TQJC1")};
  std::vector<conformance::Window> out;
  for (const conformance::Window& w : conformance::Windows()) {
    if (w.sweep.rangeRow >= 0 && !metAtOnce.contains(QLatin1String(w.name))) out.push_back(w);
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(EveryWindowWithASweep, LongSearch, ::testing::ValuesIn(SweepWindows()),
                         conformance::TestName<::testing::TestParamInfo<conformance::Window>>);

}  // namespace
