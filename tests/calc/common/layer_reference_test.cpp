// The reference tables of the layer screens: every window shows its own
// code's tables with their titles and notes, and every column of a table shows
// its texts whole, also after the window has scaled its fonts.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <utility>

#include "calc/chongqing2014/formula_two_window.h"
#include "calc/chongqing2024/socketed_pile_window.h"
#include "calc/common/downdrag_screen.h"
#include "calc/common/side_resistance_screen.h"
#include "calc/jgj94_2008/formula_one_downdrag_window.h"
#include "calc/window_test.h"
#include "ui_downdrag_screen.h"
#include "ui_side_resistance_screen.h"

using namespace korvane;

namespace {

// Note lines are compared with their indentation, so the counts matter: 8 blanks stand before an
// item's number, 11 before the continuation of an item.
QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

struct Expected {
  QString sideTitle;
  QStringList sideHeaders;
  // Checked against the whole grid, since sideRows samples only a few of its rows.
  int sideRowCount;
  // The index counts from 0, so row 23 of a table of 24 is its last.
  QList<std::pair<int, QStringList>> sideRows;  // a few rows by their index
  QStringList sideNote;
  QString dragTitle;
  // The heading counts as row 0 because this grid keeps its horizontal header hidden.
  QList<QStringList> dragRows;  // the whole table, its heading first
  QStringList dragNote;
};

const QStringList kCqHeaders = {"土的名称", "土的状态", "土的状态", "干作业钻孔桩", "泥浆护壁钻(冲)孔桩"};

// Left without a body on purpose of the specialisations below: a window type that has none stops
// the build instead of being tested against another code's texts.
template <class W>
Expected expected();

template <>
Expected expected<TKRV_FRM_CQZB1>() {
  // The values go to the fields of Expected by position, so a field added there needs its value at
  // the same place in each specialisation. An empty first cell, as in row 2, continues the soil
  // named in a row above.
  return {"表4.3.6-1 桩的极限侧阻力标准值 qsik (kPa)",
          kCqHeaders,
          24,
          {{0, {"黏性土", "流塑", "IL＞1", "21～38", "21～38"}},
           {2, {"", "可塑", "0.50<IL≤0.75", "53～66", "53～68"}},
           {6, {"红黏土", "－", "0.7＜aw≤1", "12～30", "12～30"}},
           {23, {"强风化硬质岩", "－", "N63.5＞10", "160～260", "160～240"}}},
          {"注：1 对于尚未完成自重固结的填土和以生活垃圾为主的杂填土，不计算其侧阻力；",
           blanks(8) + "2 αw为含水比，αw=ω/ωl，ω为土的天然含水量，ωl为土的液限；",
           blanks(8) + "3 N为标准贯入击数；N63.5为重型圆锥动力触探击数；",
           blanks(8) + "4 强风化软质岩和强风化硬质岩系指其母岩分别为frk≤15MPa、", blanks(11) + "frk＞30MPa的岩石。"},
          "表4.4.3 桩侧负摩阻力系数 ξni",
          {{"土    类", "ξn"},
           {"饱和软土", "0.15～0.25"},
           {"黏性土、粉土", "0.25～0.40"},
           {"砂土", "0.35～0.50"},
           {"新近填土", "0.20～0.50"}},
          {"注：1 在同一类土中，对于挤土桩，取表中较大值，对于非挤土桩，取表中较小值；",
           blanks(8) + "2 干作业成孔时，取表中较大值，湿作业成孔时，取表中较小值；",
           blanks(8) + "3 新近碎块石填土，当块石空隙被黏性土充填时，取表中较大值，", blanks(11) + "当无充填时，取表中较小值。"}};
}

// The research window works to the same code.
template <>
Expected expected<TKRV_FRM_CQZB2>() {
  // The specialisation for CQZB1 has to stand above this call, as C++ wants an explicit
  // specialisation declared before its first use.
  return expected<TKRV_FRM_CQZB1>();
}

// Close to the 2024 texts but not interchangeable with them: this one writes 粘 where the other has
// 黏, and its side note breaks into seven lines instead of five.
template <>
Expected expected<TKRV_FRM_CQZJ2>() {
  return {"表5.3.6 桩的极限侧阻力标准值 qsik (kPa)",
          kCqHeaders,
          24,
          {{0, {"粘性土", "流塑", "IL＞1", "21～38", "21～38"}},
           {2, {"", "可塑", "0.50<IL≤0.75", "53～66", "53～68"}},
           {6, {"红粘土", "－", "0.7＜aw≤1", "12～30", "12～30"}},
           {23, {"强风化硬质岩", "－", "N63.5＞10", "160～260", "160～240"}}},
          {"注：1 对于尚未完成自重固结的填土和以生活垃圾为主的", blanks(11) + "杂填土，不计算其侧阻力；",
           blanks(8) + "2 αw为含水比，αw=ω/ωl，ω为土的天然含水量，", blanks(11) + "ωl为土的液限；",
           blanks(8) + "3 N为标准贯入击数；N63.5为重型圆锥动力触探击数；",
           blanks(8) + "4 强风化软质岩和强风化硬质岩系指其母岩分别", blanks(11) + "为frk≤15MPa、frk＞30MPa的岩石。"},
          "表5.4.3 桩侧负摩阻力系数 ξn",
          {{"土    类", "ξn"},
           {"饱和软土", "0.15～0.25"},
           {"粘性土、粉土", "0.25～0.40"},
           {"砂土", "0.35～0.50"},
           {"新近填土", "0.20～0.50"}},
          {"注：1 在同一类土中，对于挤土桩，取表中较大值，", blanks(11) + "对于非挤土桩，取表中较小值；",
           blanks(8) + "2 干作业成孔时，取表中较大值，", blanks(11) + "湿作业成孔时，取表中较小值；",
           blanks(8) + "3 新近碎块石填土，当块石空隙被粘性土充填时，", blanks(11) + "取表中较大值，当无充填时，取表中较小值。"}};
}

template <>
Expected expected<TKRV_FRM_GBZJ1_1>() {
  // Adding the precast pile column builds a new list, so kCqHeaders keeps its five entries for the
  // other windows. Each row here has six cells accordingly.
  return {"表5.3.5-1 桩的极限侧阻力标准值 qsik (kPa)",
          kCqHeaders + QStringList{"混凝土预制桩"},
          29,
          {{0, {"填土", "－", "－", "20～28", "20～28", "22～30"}},
           {5, {"", "可塑", "0.50<IL≤0.75", "53～66", "53～68", "55～70"}},
           {25, {"全风化软质岩", "－", "30＜N≤50", "80～100", "80～100", "100～120"}},
           {28, {"强风化硬质岩", "－", "N63.5＞10", "160～260", "160～240", "220～300"}}},
          {"注：1 对于尚未完成自重固结的填土和以生活垃圾为主的", blanks(11) + "杂填土，不计算其侧阻力；",
           blanks(8) + "2 αw为含水比，αw=ω/ωl，ω为土的天然含水量，", blanks(11) + "ωl为土的液限；",
           blanks(8) + "3 N为标准贯入击数；N63.5为重型圆锥动力触探击数；",
           blanks(8) + "4 全风化、强风化软质岩和全风化、强风化硬质岩系",
           blanks(11) + "指其母岩分别为frk≤15MPa、frk＞30MPa的岩石。"},
          "表5.4.4-1 负摩阻力系数 ξn",
          {{"土    类", "ξn"},
           {"饱和软土", "0.15～0.25"},
           {"黏性土、粉土", "0.25～0.40"},
           {"砂土", "0.35～0.50"},
           {"自重湿陷性黄土", "0.20～0.35"}},
          {"注：1 在同一类土中，对于挤土桩，取表中较大值，", blanks(11) + "对于非挤土桩，取表中较小值；",
           blanks(8) + "2 填土按其组成取表中同类土的较大值。"}};
}

QStringList rowTexts(const QTableWidget* grid, int row) {
  QStringList texts;
  for (int c = 0; c < grid->columnCount(); ++c) texts << (grid->item(row, c) ? grid->item(row, c)->text() : "<none>");
  return texts;
}

// Each column at least as wide as its longest text in the grid's own fonts.
void expectColumnsWhole(const QTableWidget* grid) {
  const QHeaderView* header = grid->horizontalHeader();
  for (int c = 0; c < grid->columnCount(); ++c) {
    int need = 0;
    // A hidden header draws nothing, so its texts put no demand on the width. The header is
    // measured in its own font, which may differ from that of the cells.
    if (!header->isHidden()) need = QFontMetrics(header->font()).horizontalAdvance(grid->horizontalHeaderItem(c)->text());
    for (int r = 0; r < grid->rowCount(); ++r) {
      // Needs an item in each cell, as the text is read straight through the pointer.
      need = std::max(need, QFontMetrics(grid->font()).horizontalAdvance(grid->item(r, c)->text()));
    }
    EXPECT_GE(grid->columnWidth(c), need) << grid->objectName().toStdString() << " column " << c;
  }
}

// A table of a design code as a fixture transcribes it: its title, its column
// headers (an empty line where its first row is its heading) and every row.
struct CodeTable {
  QString title;
  QStringList headers;
  QList<QStringList> rows;
};

// Reads a fixture in UTF-8: lines starting with # are dropped, the first one left is the title,
// the second the headers parted by tabs, and the rest are rows parted the same way.
CodeTable readCodeTable(const QString& name) {
  QFile f(QStringLiteral(KORVANE_TEST_DATA "/") + name);
  // ASSERT_TRUE would not compile in a function that returns a value. A file that does not open
  // reads as empty and ends at the size check below.
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
  QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
  lines.removeIf([](const QString& l) { return l.startsWith(QLatin1Char('#')); });
  // A final line break leaves one empty string after the split, which would otherwise count as a
  // row with a single empty cell.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  CodeTable t;
  // Title, headers and at least one row; this also keeps the two takeFirst calls below from
  // meeting an empty list.
  if (lines.size() < 3) {
    ADD_FAILURE() << name.toStdString() << " holds no table";
    return t;
  }
  t.title = lines.takeFirst();
  const QString headers = lines.takeFirst();
  // Splitting an empty line would give one empty header instead of none, and the caller takes an
  // empty list to mean a hidden header.
  if (!headers.isEmpty()) t.headers = headers.split(QLatin1Char('\t'));
  // The split keeps empty parts, so a row starting with a tab has an empty first cell and the
  // later cells stay in their columns.
  for (const QString& l : lines) t.rows << l.split(QLatin1Char('\t'));
  return t;
}

// The screen shows the code's table whole: its title, headers and every cell.
void expectCodeTable(const QLabel* title, const QTableWidget* grid, const QString& fixture) {
  SCOPED_TRACE(fixture.toStdString());
  const CodeTable want = readCodeTable(fixture);
  EXPECT_EQ(title->text(), want.title);
  // isHidden tells whether the header itself was hidden, whereas isVisible would also be false
  // while the window is not shown.
  EXPECT_EQ(grid->horizontalHeader()->isHidden(), want.headers.isEmpty());
  if (!want.headers.isEmpty()) {
    ASSERT_EQ(grid->columnCount(), want.headers.size());
    for (int c = 0; c < grid->columnCount(); ++c) EXPECT_EQ(grid->horizontalHeaderItem(c)->text(), want.headers[c]);
  }
  // Guards the indexing of want.rows below. A failed ASSERT leaves only this function, so the
  // caller still checks its other table.
  ASSERT_EQ(grid->rowCount(), want.rows.size());
  for (int r = 0; r < grid->rowCount(); ++r) {
    // Joined into one string, a differing number of cells shows up as well, and a failure prints
    // readable text.
    EXPECT_EQ(rowTexts(grid, r).join(" | ").toStdString(), want.rows[r].join(" | ").toStdString()) << "row " << r;
  }
}

template <class W>
void expectCodeTables(const char* folder) {
  W w;
  const QString dir = QLatin1String(folder) + QLatin1Char('/');
  expectCodeTable(w.sideScreen()->ui()->lb_Zmzlzbiao, w.sideScreen()->ui()->Grid2_Zhengmozhulizhibiao,
                  dir + QStringLiteral("side_resistance_reference.txt"));
  expectCodeTable(w.downdragScreen()->ui()->lb_fmzlxsbiao, w.downdragScreen()->ui()->Grid2_Fumozhulixishubiao,
                  dir + QStringLiteral("downdrag_reference.txt"));
}

template <class W>
class LayerScreenReference : public WindowTest<W> {
 protected:
  // The base class depends on W, so its member w is found only through this->.
  QTableWidget* sideGrid() { return this->w->sideScreen()->ui()->Grid2_Zhengmozhulizhibiao; }
  QTableWidget* dragGrid() { return this->w->downdragScreen()->ui()->Grid2_Fumozhulixishubiao; }
};

using Windows = ::testing::Types<TKRV_FRM_CQZB1, TKRV_FRM_CQZB2, TKRV_FRM_CQZJ2, TKRV_FRM_GBZJ1_1>;
// Runs each typed test below once per window of the list; a window added to it also needs its own
// expected specialisation.
TYPED_TEST_SUITE(LayerScreenReference, Windows);

}  // namespace

TYPED_TEST(LayerScreenReference, EachWindowShowsItsOwnCodesTables) {
  const Expected e = expected<TypeParam>();
  auto* side = this->w->sideScreen()->ui();
  EXPECT_EQ(side->lb_Zmzlzbiao->text(), e.sideTitle);
  QTableWidget* g = this->sideGrid();
  // Has to hold before the header loop, which indexes sideHeaders by the grid's columns.
  ASSERT_EQ(g->columnCount(), e.sideHeaders.size());
  EXPECT_EQ(g->rowCount(), e.sideRowCount);
  EXPECT_FALSE(g->horizontalHeader()->isHidden());
  for (int c = 0; c < g->columnCount(); ++c) EXPECT_EQ(g->horizontalHeaderItem(c)->text(), e.sideHeaders[c]);
  for (const auto& [row, texts] : e.sideRows) EXPECT_EQ(rowTexts(g, row), texts) << "row " << row;
  // Compared line by line, so a note that breaks at another place fails even if its words are the
  // same.
  EXPECT_EQ(side->lb_Zmzlzsm->text().split('\n'), e.sideNote);
  ExpectEveryLineShown(side->lb_Zmzlzsm, int(e.sideNote.size()));

  auto* drag = this->w->downdragScreen()->ui();
  EXPECT_EQ(drag->lb_fmzlxsbiao->text(), e.dragTitle);
  QTableWidget* d = this->dragGrid();
  EXPECT_TRUE(d->horizontalHeader()->isHidden());
  ASSERT_EQ(d->rowCount(), e.dragRows.size());
  for (int r = 0; r < d->rowCount(); ++r) EXPECT_EQ(rowTexts(d, r), e.dragRows[r]) << "row " << r;
  EXPECT_EQ(drag->lb_fmzlxssm->text().split('\n'), e.dragNote);
  ExpectEveryLineShown(drag->lb_fmzlxssm, int(e.dragNote.size()));
}

TYPED_TEST(LayerScreenReference, EveryColumnShowsItsTextsWhole) {
  expectColumnsWhole(this->sideGrid());
  expectColumnsWhole(this->dragGrid());
  // A larger window draws larger fonts: the columns follow.
  const int size = this->sideGrid()->font().pixelSize();
  // Both limits are lifted first, since a resize is held within the minimum and maximum size of
  // the widget.
  this->w->setMinimumSize(0, 0);
  this->w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  this->w->resize(this->w->width() * 2, this->w->height() * 2);
  // Lets pending events be handled, so that fonts and column widths are read after the resize has
  // taken effect.
  QCoreApplication::processEvents();
  // Without a larger font the second round would only repeat the first and prove nothing about
  // scaling.
  ASSERT_GT(this->sideGrid()->font().pixelSize(), size);
  expectColumnsWhole(this->sideGrid());
  expectColumnsWhole(this->dragGrid());
}

// Every row of the tables of qsik and ξn, as the codes print them; both
// Chongqing 2024 windows work to the same code.
TEST(LayerScreenCodeTables, EveryRowIsTheCodes) {
  // Constructed before the first window and destroyed after the last, as each window lives only
  // within its expectCodeTables call.
  platform::ScriptedDialogs dialogs;
  expectCodeTables<TKRV_FRM_GBZJ1_1>("jgj94_2008");
  expectCodeTables<TKRV_FRM_CQZJ2>("chongqing2014");
  expectCodeTables<TKRV_FRM_CQZB1>("chongqing2024");
  expectCodeTables<TKRV_FRM_CQZB2>("chongqing2024");
}
