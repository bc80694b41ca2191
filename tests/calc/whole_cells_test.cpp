// Every text of the optimisation screen reads whole at the window's own size:
// each cell and header of the options and result grids as the view paints
// it (key by key while a cell is typed in, after a sweep, once the details
// are shown and at the end of the rows), and the status line, wrapped where
// one line cannot hold a refusal. Driven with real keys and clicks.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextLayout>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "calc/common/fitted_columns.h"
#include "calc/conformance_windows.h"
#include "calc/user_hand.h"
#include "calc/whole_label.h"

namespace {

using korvane::test::Hand;

const QString kOptions = QStringLiteral("Grid1_Youhuaxuanxiang");
const QString kResults = QStringLiteral("Grid2_Youhuajieguo");

// The width a cell's text takes in `g`'s face with the style's margin either
// side (the focus frame's and a pixel) and the grid line: the view elides
// whatever needs more than its column gives.
int CellNeeds(const QTableView* g, const QString& text) {
  const int margin = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
  return int(std::ceil(QFontMetricsF(g->font()).horizontalAdvance(text))) + 2 * margin + (g->showGrid() ? 1 : 0);
}

// The rows of `g` on screen.
std::vector<int> OnScreen(const QTableView* g) {
  std::vector<int> rows;
  const int first = g->rowAt(0);
  int last = g->rowAt(g->viewport()->height() - 1);
  if (last < 0) last = g->model()->rowCount() - 1;
  for (int r = std::max(first, 0); first >= 0 && r <= last; ++r) rows.push_back(r);
  return rows;
}

std::vector<int> AllRows(const QTableView* g) {
  std::vector<int> rows;
  for (int r = 0; r < g->model()->rowCount(); ++r) rows.push_back(r);
  return rows;
}

// What `g` cuts of its texts: each shown header (in the bold face a selected
// row gives it, within the header's margins) and each shown cell of `rows`.
QStringList CutTexts(const QTableView* g, const std::vector<int>& rows) {
  QStringList cut;
  const QAbstractItemModel* m = g->model();
  const QHeaderView* header = g->horizontalHeader();
  QFont bold = header->font();
  bold.setBold(true);
  const int headerMargin = g->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  auto fault = [&](int r, int c, const QString& text, int needs) {
    cut << QStringLiteral("%1 %2 column %3 \"%4\" needs %5 px in %6")
               .arg(g->objectName(), r < 0 ? QStringLiteral("header") : QStringLiteral("row %1").arg(r))
               .arg(c)
               .arg(text)
               .arg(needs)
               .arg(g->columnWidth(c));
  };
  for (int c = 0; c < m->columnCount(); ++c) {
    if (g->isColumnHidden(c)) continue;
    const QString title = m->headerData(c, Qt::Horizontal).toString();
    const int titleNeeds = int(std::ceil(QFontMetricsF(bold).horizontalAdvance(title))) + 2 * headerMargin;
    if (titleNeeds > g->columnWidth(c)) fault(-1, c, title, titleNeeds);
    for (int r : rows) {
      const QString text = m->index(r, c).data().toString();
      if (CellNeeds(g, text) > g->columnWidth(c)) fault(r, c, text, CellNeeds(g, text));
    }
  }
  return cut;
}

// Opens `row`'s window shown and active, on its optimisation screen.
void OpenOptions(Hand& h, const conformance::Window& row) {
  h.w = row.open();
  ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
}

// Options rows typed as "from to step", cell by cell.
void TypeRows(Hand& h, const QList<std::pair<int, QString>>& rows) {
  for (const auto& [row, cells] : rows) {
    const QStringList c = cells.split(QLatin1Char(' '));
    for (int k = 0; k < 3; ++k) ASSERT_NO_FATAL_FAILURE(h.typeCell(kOptions, row, k + 1, c[k]));
  }
}

void Sweep(Hand& h) {
  auto* run = h.find<QPushButton>(QStringLiteral("cbt_YHcompute"));
  ASSERT_TRUE(run->isEnabled());
  QTest::mouseClick(run, Qt::LeftButton);
}

void ClickHeader(QTableView* g, int column) {
  QHeaderView* header = g->horizontalHeader();
  ASSERT_FALSE(header->isSectionHidden(column));
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2));
}

QString Status(const Hand& h) { return h.find<QLabel>(QStringLiteral("lb_YHxingxi"))->text(); }

std::string Lines(const QStringList& faults) { return faults.join(QLatin1Char('\n')).toStdString(); }

int RowNamed(const QTableWidget* options, const QString& name) {
  for (int r = 0; r < options->rowCount(); ++r) {
    if (options->item(r, 0) && options->item(r, 0)->text().contains(name)) return r;
  }
  return -1;
}

std::vector<conformance::Window> SweepWindows() {
  std::vector<conformance::Window> out;
  for (const conformance::Window& w : conformance::Windows()) {
    if (w.sweep.rangeRow >= 0) out.push_back(w);
  }
  return out;
}

class WholeTexts : public ::testing::TestWithParam<conformance::Window> {};

// A diameter typed with six decimals (1000.000625 mm, its general text
// eleven characters) into the options grid, swept, sorted, its details shown
// and its rows walked to the end; then a list of diameters typed into one cell,
// whose refusal quotes their start and shows whole on the status line.
TEST_P(WholeTexts, GridsAndStatusLineShowEveryTextWhole) {
  const conformance::Window& row = GetParam();
  Hand h;
  ASSERT_NO_FATAL_FAILURE(OpenOptions(h, row));
  auto* options = h.find<QTableWidget>(kOptions);
  const int diameter = RowNamed(options, QStringLiteral("桩身直径"));
  ASSERT_GE(diameter, 0);

  // Key by key, the column holds the text being typed.
  const QString size = QStringLiteral("1000.000625");
  ASSERT_NO_FATAL_FAILURE(h.openCell(kOptions, diameter, 1));
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  for (const QChar key : size) {
    QTest::keyClicks(editor, QString(key));
    EXPECT_LE(CellNeeds(options, editor->text()), options->columnWidth(1)) << "typing " << editor->text().toStdString();
  }
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();
  ASSERT_NO_FATAL_FAILURE(h.typeCell(kOptions, diameter, 2, size));
  EXPECT_EQ(Lines(CutTexts(options, AllRows(options))), "");

  ASSERT_NO_FATAL_FAILURE(Sweep(h));
  ASSERT_TRUE(Status(h).startsWith(QStringLiteral("计算完成"))) << Status(h).toStdString();
  EXPECT_EQ(NotWhole(h.find<QLabel>(QStringLiteral("lb_YHxingxi"))).toStdString(), "");
  auto* results = h.find<QTableView>(kResults);
  const int rows = results->model()->rowCount();
  // The rows on screen, and the last, unseen: its number is the longest.
  EXPECT_EQ(Lines(CutTexts(results, OnScreen(results))), "");
  EXPECT_EQ(Lines(CutTexts(results, {rows - 1})), "");
  // A header with its sort mark.
  const QList<korvane::SortColumn>& sorts = h.w->calculatorDeclaration().sortColumns;
  ASSERT_FALSE(sorts.isEmpty());
  const int sorted = sorts[0].column;
  ASSERT_NO_FATAL_FAILURE(ClickHeader(results, sorted));
  ASSERT_TRUE(results->model()->headerData(sorted, Qt::Horizontal).toString().endsWith(QStringLiteral("▲")));
  EXPECT_EQ(Lines(CutTexts(results, OnScreen(results))), "") << "sorted";
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_zhangkai")), Qt::LeftButton);
  EXPECT_EQ(Lines(CutTexts(results, OnScreen(results))), "") << "details shown";
  EXPECT_EQ(Lines(CutTexts(options, AllRows(options))), "") << "details shown";
  results->setFocus();
  QTest::keyClick(results, Qt::Key_End, Qt::ControlModifier);
  ASSERT_EQ(results->currentIndex().row(), rows - 1);
  EXPECT_EQ(Lines(CutTexts(results, OnScreen(results))), "") << "at the end";

  // Five diameters typed into one cell: the refusal quotes their start.
  const QString list = QStringLiteral("1000.000625 1250.000625 1500.000625 1750.000625 2000.000625");
  ASSERT_NO_FATAL_FAILURE(h.typeCell(kOptions, diameter, 2, list));
  ASSERT_NO_FATAL_FAILURE(Sweep(h));
  ASSERT_TRUE(Status(h).startsWith(QStringLiteral("桩身直径")) && Status(h).contains(QStringLiteral("“1000.000625 1250.00…”")))
      << Status(h).toStdString();
  EXPECT_EQ(NotWhole(h.find<QLabel>(QStringLiteral("lb_YHxingxi"))).toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(EverySweep, WholeTexts, ::testing::ValuesIn(SweepWindows()), conformance::TestName<::testing::TestParamInfo<conformance::Window>>);

const conformance::Window& Named(const char* name) {
  for (const conformance::Window& w : conformance::Windows()) {
    if (QLatin1String(w.name) == QLatin1String(name)) return w;
  }
  throw std::logic_error(name);
}

// The two Chongqing formula windows (status line 355 x 32, pile numbers 66
// px, sizes 62 px): an ellipse sweep whose ends break the c/d bound states
// the pile and the bound whole; 100 000 piles (d 1000 to 10999 mm by 1, hr
// 2.0d to 2.9d by 0.1d, one of every other row) read "ZH-000001" on, and
// sorted by d|a its header reads "d|a(mm)▲";
// ellipses of c 1500.0625 and d 1000 on by 0.0625 show every size whole, in
// the last row before it is seen and in the rows two pages on once they are.
TEST(WholeTexts, ChongqingFormulaWindowsShowRefusalPileNumbersAndSizesWhole) {
  for (const char* name : {"CQZJ1", "CQZJ2"}) {
    SCOPED_TRACE(name);
    Hand h;
    ASSERT_NO_FATAL_FAILURE(OpenOptions(h, Named(name)));
    auto* status = h.find<QLabel>(QStringLiteral("lb_YHxingxi"));
    auto* results = h.find<QTableView>(kResults);

    ASSERT_NO_FATAL_FAILURE(TypeRows(h, {{0, "2 2 1"}, {1, "1000 3000 1000"}, {2, "500 2000 500"}}));
    ASSERT_NO_FATAL_FAILURE(Sweep(h));
    // c 500 over d 3000 is 0.17, below the bound.
    EXPECT_TRUE(SaidWhole(h.w.get()).endsWith(QStringLiteral("超出范围，限制条件0.2≤c/d≤2.0"))) << Status(h).toStdString();
    EXPECT_TRUE(Status(h).contains(QStringLiteral("超出范围，限制条件0.2≤c/d≤2.0"))) << Status(h).toStdString();
    EXPECT_EQ(NotWhole(status).toStdString(), "");

    // 10 000 diameters by 10 depths by one of each other row.
    ASSERT_NO_FATAL_FAILURE(TypeRows(h, {{0, "1 1 1"},
                                         {1, "1000 10999 1"},
                                         {6, "2.0d 2.9d 0.1d"},
                                         {7, "1 1 1"},
                                         {8, "35 35 5"},
                                         {10, "C25 C25 5"},
                                         {11, "1 1 1"}}));
    ASSERT_NO_FATAL_FAILURE(Sweep(h));
    ASSERT_EQ(results->model()->rowCount(), 100000) << Status(h).toStdString();
    EXPECT_EQ(results->model()->index(0, 0).data().toString(), QStringLiteral("ZH-000001"));
    EXPECT_EQ(NotWhole(status).toStdString(), "");
    EXPECT_EQ(Lines(CutTexts(results, OnScreen(results))), "");
    results->setFocus();
    QTest::keyClick(results, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Lines(CutTexts(results, OnScreen(results))), "") << "at the end";
    // Sorted by d|a: its header takes the mark.
    ASSERT_NO_FATAL_FAILURE(ClickHeader(results, 2));
    ASSERT_TRUE(results->model()->headerData(2, Qt::Horizontal).toString().endsWith(QStringLiteral("d|a(mm)▲")));
    EXPECT_EQ(Lines(CutTexts(results, OnScreen(results))), "") << "sorted";

    // Two diameters of 40 depths each: the last row, off screen, shows d
    // 1000.0625 (the first page 1000), c 1500.0625 throughout.
    ASSERT_NO_FATAL_FAILURE(TypeRows(h, {{0, "2 2 1"}, {1, "1000 1000.0625 0.0625"}, {2, "1500.0625 1500.0625 1"}, {6, "2.0d 5.9d 0.1d"}}));
    ASSERT_NO_FATAL_FAILURE(Sweep(h));
    ASSERT_EQ(results->model()->rowCount(), 80) << Status(h).toStdString();
    EXPECT_EQ(results->model()->index(79, 2).data().toString(), QStringLiteral("1000.0625"));
    EXPECT_EQ(results->model()->index(0, 3).data().toString(), QStringLiteral("1500.0625"));
    EXPECT_EQ(Lines(CutTexts(results, OnScreen(results))), "");
    EXPECT_EQ(Lines(CutTexts(results, {79})), "") << "the last row, unseen";

    // 17 diameters of 20 depths each: the first page and the last row show
    // d 1000 and 1001, the rows two pages on d 1000.0625.
    ASSERT_NO_FATAL_FAILURE(TypeRows(h, {{1, "1000 1001 0.0625"}, {6, "2.0d 3.9d 0.1d"}}));
    ASSERT_NO_FATAL_FAILURE(Sweep(h));
    ASSERT_EQ(results->model()->rowCount(), 340) << Status(h).toStdString();
    results->setFocus();
    QTest::keyClick(results, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(results, Qt::Key_PageDown);
    QTest::keyClick(results, Qt::Key_PageDown);
    const std::vector<int> paged = OnScreen(results);
    ASSERT_FALSE(paged.empty());
    EXPECT_EQ(results->model()->index(paged.back(), 2).data().toString(), QStringLiteral("1000.0625"));
    EXPECT_EQ(Lines(CutTexts(results, paged)), "") << "two pages on";
  }
}

// A socket length in metres as a multiple of a rectangle's short side: a
// 2000.5 x 1000.125 mm rectangle with hr 1.125b and 1.25b is socketed
// 1.125 x 1000.125 = 1125.140625 mm and 1.25 x 1000.125 = 1250.15625 mm,
// shown "1.125140625" and "1.25015625" once the details are shown.
TEST(WholeTexts, SocketLengthsOfAMultipleShowWhole) {
  for (const char* name : {"GDJC1", "GQJC1", "GZZJ2", "GBKC1"}) {
    SCOPED_TRACE(name);
    Hand h;
    ASSERT_NO_FATAL_FAILURE(OpenOptions(h, Named(name)));
    ASSERT_NO_FATAL_FAILURE(
        TypeRows(h, {{0, "3 3 1"}, {3, "2000.5 2000.5 1"}, {4, "1000.125 1000.125 1"}, {6, "1.125d 1.25d 0.125d"}}));
    ASSERT_NO_FATAL_FAILURE(Sweep(h));
    auto* results = h.find<QTableView>(kResults);
    ASSERT_GT(results->model()->rowCount(), 0) << Status(h).toStdString();
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_zhangkai")), Qt::LeftButton);
    QStringList shown;
    for (int c = 0; c < results->model()->columnCount(); ++c) shown << results->model()->index(0, c).data().toString();
    EXPECT_TRUE(shown.contains(QStringLiteral("1.125140625"))) << Lines(shown);
    EXPECT_EQ(Lines(CutTexts(results, AllRows(results))), "");
  }
}

// Near the width a column keeps anyway: at each of 60 widths past its
// header's, a run of one glyph (narrow, a digit, the widest) one glyph short of outgrowing
// it leaves the column as it is, and the run one glyph longer widens it to
// its text.
TEST(FittedColumns, ATextOutgrowsItsColumnByAPixel) {
  QWidget window;
  QTableWidget grid(1, 1, &window);
  grid.resize(400, 100);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  korvane::FitColumnsToText(&window);
  grid.setItem(0, 0, new QTableWidgetItem());
  const int header = grid.horizontalHeader()->sectionSizeHint(0);
  for (int least = header + 1; least <= header + 60; ++least) {
    for (QChar glyph : {QLatin1Char('i'), QLatin1Char('0'), QLatin1Char('W'), QLatin1Char('@')}) {
      grid.item(0, 0)->setText(QString());
      grid.setColumnWidth(0, least);
      int k = 1;
      while (CellNeeds(&grid, QString(k, glyph)) <= least) ++k;
      const std::string at = std::to_string(least) + " px, " + QString(k, glyph).toStdString();
      grid.item(0, 0)->setText(QString(k - 1, glyph));
      EXPECT_EQ(grid.columnWidth(0), least) << at;
      grid.item(0, 0)->setText(QString(k, glyph));
      EXPECT_GE(grid.columnWidth(0), CellNeeds(&grid, QString(k, glyph))) << at;
    }
  }
}

// A grid whose texts change while it is hidden fits them once it is shown.
TEST(FittedColumns, AGridChangedWhileHiddenFitsWhenShown) {
  QWidget window;
  QTableWidget grid(2, 1, &window);
  grid.resize(400, 100);
  grid.setItem(0, 0, new QTableWidgetItem(QStringLiteral("1")));
  grid.setItem(1, 0, new QTableWidgetItem(QStringLiteral("2")));
  grid.setColumnWidth(0, 60);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  korvane::FitColumnsToText(&window);
  ASSERT_EQ(grid.columnWidth(0), 60);
  window.hide();
  const QString text = QStringLiteral("ZH-0000001 1000.0625");
  grid.item(1, 0)->setText(text);
  window.show();
  EXPECT_GE(grid.columnWidth(0), CellNeeds(&grid, text));
}

}  // namespace
