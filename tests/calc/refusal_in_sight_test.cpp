// A sweep refused before its first pile keeps its reason in sight: the
// status line shows the row at fault with its value and the reason, whole
// and readable, naming the pile's place where the whole pile cannot stand
// there; after 返回 the main layer's message line says the whole of it in
// red, the inputs as the user left them. A cell of a row in multiples
// written without "d" is refused for the missing "d"; a quoted text never
// reorders the message around it. Driven with real keys and clicks.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTextLayout>
#include <QWheelEvent>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "activation.h"
#include "calc/common/message_line.h"
#include "calc/common/whole_text.h"
#include "calc/conformance_windows.h"
#include "calc/left_shown.h"
#include "calc/user_hand.h"
#include "calc/whole_label.h"
#include "painted_colour.h"

namespace {

using korvane::test::Hand;

const QString kOptions = QStringLiteral("Grid1_Youhuaxuanxiang");
const QString kNotice = QStringLiteral("运行中止，主界面可查看中止位置、原因");

const conformance::Window& Named(const char* name) {
  for (const conformance::Window& w : conformance::Windows()) {
    if (QLatin1String(w.name) == QLatin1String(name)) return w;
  }
  throw std::logic_error(name);
}

// Whether the label paints ink on its first or last row of pixels: a line cut at its top or foot.
QString InkAtTheEdges(QLabel* label) {
  const QImage painted = label->grab().toImage();
  const QColor ink = label->palette().color(label->foregroundRole());
  for (int y : {0, painted.height() - 1}) {
    for (int x = 0; x < painted.width(); ++x) {
      const QColor c = painted.pixelColor(x, y);
      if (std::abs(c.red() - ink.red()) + std::abs(c.green() - ink.green()) + std::abs(c.blue() - ink.blue()) < 100) {
        return QStringLiteral("ink at row %1 of %2").arg(y).arg(painted.height());
      }
    }
  }
  return {};
}

// What the user sees of the main layer but its message line (and the logo it replaces).
std::vector<std::string> InputsShown(QWidget* w) {
  std::vector<std::string> out;
  for (const std::string& line : korvane::test::LeftShown(w)) {
    if (line.rfind("lb_shuoming ", 0) != 0 && QString::fromStdString(line).startsWith(QLatin1String("img_logo "), Qt::CaseInsensitive) == false) {
      out.push_back(line);
    }
  }
  return out;
}

using Cells = std::vector<std::tuple<int, int, const char*>>;
Cells operator+(Cells a, const Cells& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct RefusedPile {
  const char* window;
  Cells cells;
  // Worked by hand from the rows: the pile's place in the sweep and how many
  // piles it plans, the row at fault with the pile's value, the reason.
  qint64 place, total;
  const char* row;
  const char* reason;
  // The whole text, the pile with every row it reads, where worked by hand (else only its end is checked).
  const char* whole = nullptr;
  // The message line's own place, x, y, width, height (GBZJ1_1's reference
  // window gives x and size; it stands below the results, at y 756).
  QRect own;
};

// The shown controls of the main layer the line's rectangle reaches into.
QString Covered(QLabel* line) {
  QStringList under;
  for (QObject* o : line->parentWidget()->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w == line || !w->isVisible() || w->geometry().contains(line->geometry())) continue;
    if (w->geometry().intersects(line->geometry())) under << w->objectName();
  }
  const QRect layer = line->parentWidget()->rect();
  if (!layer.contains(line->geometry())) under << QStringLiteral("outside the layer");
  return under.join(QLatin1Char(' '));
}

// FMZL3 as created but sax from 1.0d: the first pile (d 1000) has sax = d.
// Rows of several values: d 1000, 2000; sax 1.0d, 2.0d, 3.0d; say 2.0d,
// 3.0d; p 10.00, 15.00; Ei -15.000, -20.000; Ew -2.000, -3.000:
// 2 × 3 × 2 × 2 × 2 × 2 = 96 piles.
const RefusedPile kFmzl3 = {
    "FMZL3", {{2, 1, "1.0d"}}, 1, 96, "桩纵向中心距 sax(mm) 1.0d", "桩纵向中心距数据不合理",
    "桩身直径 d(mm) 1000、桩纵向中心距 sax(mm) 1.0d、桩横向中心距 say(mm) 2.0d、地面大面积荷载 p(kN/m2) 10.00、"
    "最下层土体底标高 Ei(m) -15.000、地下水位 Ew(m) -2.000：桩纵向中心距数据不合理", {0, 867, 370, 30}};

const RefusedPile kPiles[] = {
    kFmzl3,
    // GBZJ1_1 (a 315 × 26 status line) with frk from 0: d 1000, 1500, 2000;
    // hr 1.0d, 2.0d, 3.0d; frk 0 to 50 by 10 (six); C25, C30; methods 1 to 3:
    // 3 × 3 × 6 × 2 × 3 = 324 piles, the first refused for its frk of 0.
    {"GBZJ1_1", {{2, 1, "0"}}, 1, 324, "岩石强度 frk(MPa) 0.00", "岩石单轴抗压强度值有错",
     "桩身直径 d(mm) 1000、嵌岩深度 hr(mm) 1.0d、岩石强度 frk(MPa) 0.00、混凝土强度等级 C25、成桩工艺 干 作 业：岩石单轴抗压强度值有错",
     {20, 756, 300, 33}},
    // Ellipses alone, d 3000 and c 500: c/d = 0.17 < 0.2 at the first pile;
    // the other rows as created. Its rows named by their items need more
    // lines than the 300 × 32 message line holds at 10 px.
    {"CQZJ1", {{0, 1, "2"}, {0, 2, "2"}, {1, 1, "3000"}, {1, 2, "3000"}, {2, 1, "500"}, {2, 2, "500"}}, 1, 0, nullptr,
     "超出范围，限制条件0.2≤c/d≤2.0", nullptr, {20, 696, 300, 32}},
};

// The status line after the refusal, the message line after 返回.
void ExpectInSight(const RefusedPile& c) {
  SCOPED_TRACE(c.window);
  Hand h;
  h.w = Named(c.window).open();
  h.w->show();
  ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
  const std::vector<std::string> before = InputsShown(h.w.get());
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
  for (const auto& [row, column, text] : c.cells) {
    ASSERT_NO_FATAL_FAILURE(h.typeCell(kOptions, row, column, QString::fromUtf8(text)));
  }
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
  ASSERT_EQ(h.w->resultModel()->rowCount(), 0);
  auto* status = h.find<QLabel>(QStringLiteral("lb_YHxingxi"));
  const QString said = status->text();
  const QString reason = QString::fromUtf8(c.reason);
  EXPECT_EQ(NotWhole(status).toStdString(), "");
  EXPECT_EQ(InkAtTheEdges(status).toStdString(), "");
  EXPECT_EQ(PaintedTextColour(status), QColor(Qt::red));

  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHfanhui")), Qt::LeftButton);
  auto* line = h.find<QLabel>(QStringLiteral("lb_shuoming"));
  const QString whole = line->text();
  if (c.whole) {
    EXPECT_EQ(whole.toStdString(), c.whole);
  } else {
    EXPECT_TRUE(whole.endsWith(QStringLiteral("：") + reason)) << whole.toStdString();
  }
  EXPECT_TRUE(line->isVisible());
  // Painted whole at a readable size: where its own place cannot hold it
  // the line grows into the blank beside it, over no other control. Where
  // even that cannot hold its lines apart (FMZL3's 370 × 33 holds two of its
  // three lines at 10 px, 12 rows of ink and a blank row each), it scrolls,
  // opened at its end.
  QScrollBar* bar = nullptr;
  for (QScrollBar* b : line->findChildren<QScrollBar*>()) {
    if (b->isVisible()) bar = b;
  }
  if (bar) {
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_GE(QFontInfo(line->font()).pixelSize(), 10);
  } else {
    EXPECT_EQ(NotWhole(line).toStdString(), "");
  }
  EXPECT_EQ(Covered(line).toStdString(), "");
  EXPECT_EQ(InkAtTheEdges(line).toStdString(), "");
  EXPECT_EQ(PaintedTextColour(line), QColor(Qt::red));
  korvane::test::ExpectSame(before, InputsShown(h.w.get()));
  // A calculation of the main layer's inputs says less: the line is back in its own place.
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_compute")), Qt::LeftButton);
  EXPECT_NE(line->text(), whole);
  EXPECT_EQ(line->geometry(), c.own) << line->text().toStdString();

  // The status: the whole text, or the pile's place, the row and the reason (and the notice where it fits).
  if (said == whole) return;
  const QString at = c.row ? QStringLiteral("，") + QString::fromUtf8(c.row) : QString();
  const QString place = QStringLiteral("第%1根桩").arg(c.place);
  const QString counted = place + QStringLiteral("（共%1根）").arg(c.total);
  const QStringList forms = {counted + at + QStringLiteral("：") + reason + QStringLiteral("；") + kNotice,
                             place + at + QStringLiteral("：") + reason + QStringLiteral("；") + kNotice,
                             place + at + QStringLiteral("：") + reason};
  if (c.total > 0) {
    EXPECT_TRUE(forms.contains(said)) << said.toStdString();
  } else {
    EXPECT_TRUE(said.startsWith(place) && said.contains(reason)) << said.toStdString();
  }
}

TEST(RefusalInSight, TheStatusShowsTheRowAndTheReasonAndTheMainLayerTheWhole) {
  for (const RefusedPile& c : kPiles) ASSERT_NO_FATAL_FAILURE(ExpectInSight(c));
}

// GQJC1's message line stands at the foot of the main layer, under the
// button row, 360 × 24: nothing beside it is blank. A sweep with frk from 0
// names its first pile with seven rows (the section kinds 1 to 4, d 1000 to
// 2000, h 1.0d to 3.0d, frk 0 to 40, weathering 1 to 2, the basis 1 to 2
// and the integrity 1 to 3 of several values; c, a, b and Kv not read by a
// round pile of the first basis): more lines than the blank there holds at
// 10 px. The line scrolls, opened at its end so that the reason is in
// sight, the wheel bringing its start; nothing is cut.
TEST(RefusalInSight, APileNoBlankCanHoldScrollsOnTheMainLayer) {
  Hand h;
  h.w = Named("GQJC1").open();
  h.w->show();
  ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
  auto* line = h.find<QLabel>(QStringLiteral("lb_shuoming"));
  const QRect own = line->geometry();
  const std::vector<std::string> before = InputsShown(h.w.get());
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
  ASSERT_NO_FATAL_FAILURE(h.typeCell(kOptions, 7, 1, QStringLiteral("0")));
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHfanhui")), Qt::LeftButton);
  // The foot of the main layer as the user first sees it.
  const QRect foot(0, line->y(), h.w->width(), h.w->height() - line->y());
  const QImage seen = h.w->grab(foot).toImage();
  ASSERT_EQ(line->text().toStdString(),
            "桩身截面类型 圆  桩、桩身直径 d(mm) 1000、嵌岩厚度 h(mm) 1.0d、岩石强度 frk(MPa) 0.00、岩层风化程度 微风化、"
            "自动插值依据 岩体完整程度、岩体完整程度 完整：第1层岩石单轴抗压强度值错");
  EXPECT_EQ(Covered(line).toStdString(), "");
  korvane::test::ExpectSame(before, InputsShown(h.w.get()));
  EXPECT_EQ(PaintedTextColour(line), QColor(Qt::red));

  QScrollBar* bar = nullptr;
  for (QScrollBar* b : line->findChildren<QScrollBar*>()) {
    if (b->isVisible()) bar = b;
  }
  ASSERT_NE(bar, nullptr) << "no scroll bar: the line shows " << line->text().size() << " characters in "
                          << line->width() << " x " << line->height();
  // Readable, every line reachable: the wrapped lines beside the bar stand
  // within the line's height and the bar's range.
  const int pixels = QFontInfo(line->font()).pixelSize();
  EXPECT_GE(pixels, 10);
  const QRect room = line->contentsRect();
  EXPECT_TRUE(room.contains(bar->geometry()));
  const int width = bar->geometry().left() - room.left();
  const int lines = WrappedLines(line->text(), line->font(), width);
  ASSERT_GT(lines, 0) << "a piece wider than " << width << " px";
  EXPECT_GT(lines * pixels, room.height());
  EXPECT_GE(bar->maximum() + room.height(), lines * pixels);
  // The bar painted where the user sees the line: its middle column as the bar alone paints it.
  const auto middle = [](const QImage& image) {
    QList<QRgb> column;
    for (int y = 0; y < image.height(); ++y) column << image.pixel(image.width() / 2, y);
    return column;
  };
  EXPECT_EQ(middle(seen.copy(bar->geometry().translated(line->pos() - foot.topLeft()))), middle(bar->grab().toImage()));
  // Opened at the end: the reason in sight.
  EXPECT_EQ(bar->value(), bar->maximum());
  const QImage end = line->grab().toImage();
  // The wheel turned away from the user brings the start.
  for (int turn = 0; turn < 10; ++turn) {
    const QPoint at = line->rect().center();
    QWheelEvent wheel(at, line->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(line, &wheel);
  }
  EXPECT_EQ(bar->value(), bar->minimum());
  EXPECT_NE(line->grab().toImage(), end);
  EXPECT_EQ(InkAtTheEdges(line).toStdString(), "");

  // A calculation says less: the line is back in its place, nothing to scroll.
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_compute")), Qt::LeftButton);
  EXPECT_EQ(line->geometry(), own);
  EXPECT_FALSE(bar->isVisible());
}

// FMZL3's 370 × 28 status line cannot hold the six rows at a readable size:
// it names the pile by its place, the sax row and why, and sends the user to
// the main layer.
TEST(RefusalInSight, ALongPileIsNamedByItsPlace) {
  struct Cell {
    int row, column;
    const char* text;
  };
  struct Case {
    const char* what;
    std::vector<Cell> cells;
    const char* status;
  };
  const Case cases[] = {
      {"sax 1.0d..3.0d: the first pile of 96", {{2, 1, "1.0d"}},
       "第1根桩（共96根），桩纵向中心距 sax(mm) 1.0d：桩纵向中心距数据不合理；运行中止，主界面可查看中止位置、原因"},
      // A spacing must pass d. The trial of the rows' ends finds d 3000
      // failing; the search meets the 32 piles of d 1000, which compute, and
      // then the first of d 2000, with sax 1500: the 33rd of 96.
      {"d 1000..3000, sax 1500..2500 mm: a pile met past others",
       {{1, 2, "3000"}, {2, 1, "1500"}, {2, 2, "2500"}, {2, 3, "1000"}},
       "第33根桩（共96根），桩纵向中心距 sax(mm) 1500：桩纵向中心距数据不合理；运行中止，主界面可查看中止位置、原因"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hand h;
    h.w = Named("FMZL3").open();
    h.w->show();
    ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
    for (const Cell& cell : c.cells) {
      ASSERT_NO_FATAL_FAILURE(h.typeCell(kOptions, cell.row, cell.column, QString::fromUtf8(cell.text)));
    }
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
    EXPECT_EQ(h.find<QLabel>(QStringLiteral("lb_YHxingxi"))->text().toStdString(), c.status);
  }
}

// Opens the window shown, types the options cells by keys and clicks the sweep's 计算.
void SweepWith(Hand& h, const char* window, const Cells& cells) {
  h.w = Named(window).open();
  h.w->show();
  ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
  for (const auto& [row, column, text] : cells) {
    ASSERT_NO_FATAL_FAILURE(h.typeCell(kOptions, row, column, QString::fromUtf8(text)));
  }
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
}

// ---- the row the refusal turns red ----

// Where the status cannot hold the pile whole, it names the pile's place and
// the row of the input the calculation turns red, with the pile's value
// there, then the row the sweep changed where it is another; the main layer
// names that row among the pile's.
struct RedRow {
  const char* what;
  const char* window;
  Cells cells;
  qint64 place, total;
  const char* row;
  const char* reason;
  const char* whole = nullptr;  // the main layer's line after 返回, where worked by hand
  const char* changed = nullptr;  // the row changed since the last good sweep, where it is another
};

TEST(RefusalInSight, TheRowOfTheInputTurnedRedIsNamedWithItsValue) {
  const RedRow cases[] = {
      // Ellipses alone, d 3000 and 3500, c 500 and 600, rock by frk and
      // fuk, the other rows as created (hr 2.0d, 3.0d; frk and fuk 25 to 35
      // and 10 to 20 by 5; hardness 1, 2; C25, C30; integrity 1 to 3): the
      // first pile, c/d = 0.17, is refused on c's input. 2 × (3·2·3 by frk +
      // 3·2·3·2 by fuk) = 108 piles a section, 4 sections: 432.
      {"CQZB1 c/d", "CQZB1",
       {{0, 1, "2"}, {0, 2, "2"}, {1, 1, "3000"}, {1, 2, "3500"}, {1, 3, "500"}, {2, 1, "500"}, {2, 2, "600"}, {2, 3, "100"},
        {7, 2, "2"}},
       1, 432, "椭圆直段长度 c(mm) 500", "超出范围，限制条件0.2≤c/d≤2.0"},
      // A rectangle of a 0 and b 1000: a is checked first, before any
      // exchange of the sides. One section, hr 2, frk 3, C25 and C30,
      // integrity 3: 36 piles, the first refused.
      {"CQZB1 a of 0", "CQZB1", {{0, 1, "3"}, {0, 2, "3"}, {3, 1, "0"}, {3, 2, "0"}, {4, 1, "1000"}, {4, 2, "1000"}},
       1, 36, "矩形桩长边尺寸 a(mm) 0", "矩形长边尺寸数据有错",
       "矩形桩长边尺寸 a(mm) 0、嵌岩深度 hr(mm) 2.0d、岩体完整程度 完整、单轴抗压强度 frk(MPa) 25.00、混凝土强度等级 C25："
       "矩形长边尺寸数据有错"},
      // Every kind, d 5500 alone, the one row changed; the other rows as
      // created (hr 2.0d, 3.0d; frk and fuk 35, 40; C25, C30; the craft 1, 2
      // for circles by frk). A circle runs 2 × (2·2·2 + 2·2) = 24 piles and
      // passes; the first ellipse, c 1000 (c/d 0.18), is the 25th pile, of
      // 16 a section for the others: 24 + 3·16 + 3·2·16 + 3·16 = 216. c/d
      // fails on c's input, though d is the row that changed (its d 1000 of
      // then computes): d is named beside c.
      {"CQZJ2 d the row changed", "CQZJ2", {{1, 1, "5500"}, {1, 2, "5500"}}, 25, 216, "椭圆直段长度 c(mm) 1000",
       "超出范围，限制条件0.2≤c/d≤2.0", nullptr, "桩身直径 d(mm) 5500"},
      // Sockets of 800 mm in 较破碎 rock (the class row at 3): the first
      // pile, a circle of d 1000, is refused on the depth's input. Sections:
      // circles 3, ellipses 9 and rectangles 9 by two methods of deq, squares
      // 3 by two: 45; then frk 2 × (class 3, or Kv 0.56, 0.66) × grade 2 ×
      // craft 2 = 24 a section: 1080.
      {"GZZJ3 socket in 较破碎 rock", "GZZJ3", {{6, 1, "800"}, {6, 2, "800"}, {6, 3, "0"}, {9, 1, "3"}, {9, 2, "3"}},
       1, 1080, "嵌岩深度 hr(mm) 800", "较破碎岩体上嵌入深度小于1m"},
  };
  for (const RedRow& c : cases) {
    SCOPED_TRACE(c.what);
    Hand h;
    ASSERT_NO_FATAL_FAILURE(SweepWith(h, c.window, c.cells));
    ASSERT_EQ(h.w->resultModel()->rowCount(), 0);
    const QString said = h.find<QLabel>(QStringLiteral("lb_YHxingxi"))->text();
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHfanhui")), Qt::LeftButton);
    const QString whole = h.find<QLabel>(QStringLiteral("lb_shuoming"))->text();
    if (c.whole) {
      EXPECT_EQ(whole.toStdString(), c.whole);
    }
    const QString row = QString::fromUtf8(c.row), reason = QString::fromUtf8(c.reason);
    EXPECT_TRUE(whole.split(QStringLiteral("："))[0].split(QStringLiteral("、")).contains(row)) << whole.toStdString();
    EXPECT_TRUE(whole.endsWith(QStringLiteral("：") + reason)) << whole.toStdString();
    if (said == whole) continue;
    const QString place = QStringLiteral("第%1根桩").arg(c.place);
    const QString rows = c.changed ? row + QStringLiteral("、") + QString::fromUtf8(c.changed) : row;
    const QString at = QStringLiteral("，") + rows + QStringLiteral("：") + reason;
    const QStringList forms = {place + QStringLiteral("（共%1根）").arg(c.total) + at + QStringLiteral("；") + kNotice,
                               place + at + QStringLiteral("；") + kNotice, place + at};
    EXPECT_TRUE(forms.contains(said)) << said.toStdString();
  }
}

// ---- the row whose value the refused input holds ----

// The status after a sweep refused before its first row, and the main layer's line after 返回.
struct Said {
  QString status, whole;
};
Said SaidAfterSweep(Hand& h) {
  Said said{h.find<QLabel>(QStringLiteral("lb_YHxingxi"))->text(), {}};
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHfanhui")), Qt::LeftButton);
  said.whole = h.find<QLabel>(QStringLiteral("lb_shuoming"))->text();
  return said;
}

// A 400 and 2000 (step 1600), b 1000 and 2000: the first rectangle, a 400
// beside b 1000, has b ≥ a, so the calculation exchanges the sides: the long
// side 1000, the short side 400, ρ = 400/1000 = 0.4 < 0.5, refused on the
// short side's input. That input holds 400, the a row's value: the a row is
// named with it, never the b row's 1000.
TEST(RefusalInSight, TheRowWhoseValueTheExchangedSideHoldsIsNamed) {
  const Cells sides = {{3, 1, "400"}, {3, 2, "2000"}, {3, 3, "1600"}, {4, 1, "1000"}, {4, 2, "2000"}, {4, 3, "1000"}};
  struct Case {
    const char* window;
    Cells cells;
    const char* status;
    const char* whole;
  };
  const Case cases[] = {
      // Rectangles alone: a 2 × b 2 × hr 2.0d, 3.0d × (frk 35, 40 + fuk 35,
      // 40) × C25, C30 = 64 piles.
      {"CQZJ2", sides + Cells{{0, 1, "3"}, {0, 2, "3"}},
       "第1根桩（共64根），矩形桩长边尺寸 a(mm) 400：超出范围，限制条件0.5≤b/a≤1.0；运行中止，主界面可查看中止位置、原因",
       "矩形桩长边尺寸 a(mm) 400、矩形桩短边尺寸 b(mm) 1000、嵌岩深度 hr(mm) 2.0d、岩石强度类型 岩石单轴抗压强度(frk)、"
       "单轴抗压强度 frk(MPa) 35.00、混凝土强度等级 C25：超出范围，限制条件0.5≤b/a≤1.0"},
      // Rectangles and squares, by frk and fuk: a pile runs frk 25, 30, 35 ×
      // C25, C30 × integrity 1 to 3 = 18 by frk and fuk 10, 15, 20 × 2 × 3 ×
      // hardness 2 = 36 by fuk, 54 in all; rectangles a 2 × b 2 × hr 2 and
      // squares s 1000, 1500, 2000 × hr 2: (8 + 6) × 54 = 756 piles.
      {"CQZB1", sides + Cells{{0, 1, "3"}, {0, 2, "4"}, {7, 2, "2"}},
       "第1根桩（共756根），矩形桩长边尺寸 a(mm) 400：超出范围，限制条件0.5≤b/a≤1.0；运行中止，主界面可查看中止位置、原因",
       "桩身截面类型 矩形桩、矩形桩长边尺寸 a(mm) 400、矩形桩短边尺寸 b(mm) 1000、嵌岩深度 hr(mm) 2.0d、"
       "岩石强度类型 岩石单轴抗压强度(frk)、岩体完整程度 完整、单轴抗压强度 frk(MPa) 25.00、混凝土强度等级 C25："
       "超出范围，限制条件0.5≤b/a≤1.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    Hand h;
    ASSERT_NO_FATAL_FAILURE(SweepWith(h, c.window, c.cells));
    ASSERT_EQ(h.w->resultModel()->rowCount(), 0);
    EXPECT_EQ(NotWhole(h.find<QLabel>(QStringLiteral("lb_YHxingxi"))).toStdString(), "");
    const Said said = SaidAfterSweep(h);
    EXPECT_EQ(said.status.toStdString(), c.status);
    EXPECT_EQ(said.whole.toStdString(), c.whole);
  }
}

// After a sweep that passed, one row changed breaks it, and the input the
// refusal turns red is another row's: the status names that row with the
// pile's value, and beside it the row the sweep changed, with its value.
TEST(RefusalInSight, TheChangedRowStandsBesideTheRowTurnedRed) {
  struct Case {
    const char* what;
    const char* window;
    Cells passing, changed;
    const char* status;
    const char* whole;
  };
  // Ellipses alone, c 400.2, d from 1000 by 1050.12345678901: d 1000 and
  // 2000 (a step beyond the maximum gives both ends) pass, c/d = 0.4002 and
  // 0.2001. With the maximum 2200.12345678901 the row gives d 1000 and
  // 2050.12345678901: c/d = 400.2/2050.12345678901 = 0.1952 < 0.2, refused
  // on c's input. The d row is the one changed: its piles of then compute.
  const Cells ellipses = {{0, 1, "2"}, {0, 2, "2"}, {1, 1, "1000"}, {1, 2, "2000"}, {1, 3, "1050.12345678901"},
                          {2, 1, "400.2"}, {2, 2, "400.2"}, {2, 3, "0"}};
  const Cells raised = {{1, 2, "2200.12345678901"}};
  // FMZL3, d 1000, 1500 beside sax 1800 mm: a spacing must pass d. With d
  // to 2000, d 2000 (1800 ≤ 2000) is refused on sax's input; d the row changed.
  const Cells spacing = {{1, 1, "1000"}, {1, 2, "1500"}, {1, 3, "500"}, {2, 1, "1800"}, {2, 2, "1800"}, {2, 3, "0"}};
  const Case cases[] = {
      // By frk and fuk, d 1000: hr 2 × (frk 3 × C25, C30 × integrity 3 +
      // fuk 3 × 2 × 3 × hardness 2) = 108 piles; d 2050… is the 109th of
      // 2 × 108 = 216.
      {"CQZB1 ellipse, d raised", "CQZB1", ellipses + Cells{{7, 2, "2"}}, raised,
       "第109根桩（共216根），椭圆直段长度 c(mm) 400.2、桩身直径 d(mm) 2050.12345678901：超出范围，限制条件0.2≤c/d≤2.0；"
       "运行中止，主界面可查看中止位置、原因",
       "桩身直径 d(mm) 2050.12345678901、椭圆直段长度 c(mm) 400.2、嵌岩深度 hr(mm) 2.0d、岩石强度类型 岩石单轴抗压强度(frk)、"
       "岩体完整程度 完整、单轴抗压强度 frk(MPa) 25.00、混凝土强度等级 C25：超出范围，限制条件0.2≤c/d≤2.0"},
      // d 1000: hr 2 × (frk 2 + fuk 2) × C25, C30 = 16 piles; the 17th (of 32).
      {"CQZJ1 ellipse, d raised", "CQZJ1", ellipses, raised,
       "第17根桩，椭圆直段长度 c(mm) 400.2、桩身直径 d(mm) 2050.12345678901：超出范围，限制条件0.2≤c/d≤2.0；"
       "运行中止，主界面可查看中止位置、原因",
       "桩身直径 d(mm) 2050.12345678901、椭圆直段长度 c(mm) 400.2、嵌岩深度 hr(mm) 2.0d、岩石强度类型 岩石单轴抗压强度(frk)、"
       "单轴抗压强度 frk(MPa) 35.00、混凝土强度等级 C25：超出范围，限制条件0.2≤c/d≤2.0"},
      // d 1000 and 1500: say 2.0d, 3.0d × p 2 × Ei 2 × Ew 2 = 16 piles each;
      // d 2000 is the 33rd of 48.
      {"FMZL3 sax 1800, d raised", "FMZL3", spacing, {{1, 2, "2000"}},
       "第33根桩（共48根），桩纵向中心距 sax(mm) 1800、桩身直径 d(mm) 2000：桩纵向中心距数据不合理；运行中止，主界面可查看中止位置、原因",
       "桩身直径 d(mm) 2000、桩纵向中心距 sax(mm) 1800、桩横向中心距 say(mm) 2.0d、地面大面积荷载 p(kN/m2) 10.00、"
       "最下层土体底标高 Ei(m) -15.000、地下水位 Ew(m) -2.000：桩纵向中心距数据不合理"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hand h;
    ASSERT_NO_FATAL_FAILURE(SweepWith(h, c.window, c.passing));
    ASSERT_GT(h.w->resultModel()->rowCount(), 0) << h.find<QLabel>(QStringLiteral("lb_YHxingxi"))->text().toStdString();
    const int rows = h.w->resultModel()->rowCount();
    for (const auto& [row, column, text] : c.changed) {
      ASSERT_NO_FATAL_FAILURE(h.typeCell(kOptions, row, column, QString::fromUtf8(text)));
    }
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
    EXPECT_EQ(h.w->resultModel()->rowCount(), rows);
    auto* status = h.find<QLabel>(QStringLiteral("lb_YHxingxi"));
    EXPECT_EQ(NotWhole(status).toStdString(), "");
    const Said said = SaidAfterSweep(h);
    EXPECT_EQ(said.status.toStdString(), c.status);
    EXPECT_EQ(said.whole.toStdString(), c.whole);
  }
}

// Where the status line cannot hold the row changed beside the row at fault
// (FMZL3's 370 × 28 line, a changed row of 80 digits), the row at fault and
// the reason stand whole without it.
TEST(RefusalInSight, WhereTwoRowsCannotStandTheRowAtFaultStandsWithTheReason) {
  Hand h;
  h.w = Named("FMZL3").open();
  h.w->show();
  ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
  auto* status = h.find<QLabel>(QStringLiteral("lb_YHxingxi"));
  const QString red = QStringLiteral("桩纵向中心距 sax(mm) 1800");
  const QString changed = QStringLiteral("桩身直径 d(mm) ") + QString(80, QLatin1Char('1'));
  const QString reason = QStringLiteral("桩纵向中心距数据不合理");
  const QString said = korvane::RefusalInSight(status, red + QStringLiteral("、") + changed + QStringLiteral("：") + reason,
                                               33, 48, {red, changed}, reason);
  EXPECT_EQ(said.toStdString(), "第33根桩，桩纵向中心距 sax(mm) 1800：桩纵向中心距数据不合理");
  EXPECT_TRUE(korvane::ShowsWhole(status, said));
}

// A switch row refused before the sweep is named with the value at fault,
// as typed, as a size row's is.
TEST(RefusalInSight, ARefusedCoefficientRowIsNamedWithItsValue) {
  struct Case {
    const char* window;
    Cells cells;
    const char* status;
  };
  const Case cases[] = {
      // η is read where its switch (row 16) is on.
      {"CQZB1", {{16, 1, "1"}, {17, 1, "-0.5"}}, "地基条件系数η -0.5：地基条件系数有错"},
      {"CQZB1", {{16, 1, "1"}, {17, 1, "0.000"}}, "地基条件系数η 0.000：地基条件系数有错"},
      {"CQZB1", {{18, 1, "0"}}, "成桩工艺系数ψc 0：成桩工艺系数值有错"},
      {"CQZB1", {{18, 1, "-0.70000000000001"}}, "成桩工艺系数ψc -0.70000000000001：成桩工艺系数值有错"},
      {"CQZB2", {{16, 1, "1"}, {17, 1, "-0.5"}}, "地基条件系数η -0.5：地基条件系数有错"},
      {"CQZB2", {{18, 1, "0"}}, "成桩工艺系数ψc 0：成桩工艺系数值有错"},
      // An index Kv of 0 from the research window's integrity row.
      {"CQZB2", {{8, 1, "0"}}, "岩体完整程度或指数Kv 0：岩体完整性指数有错"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.window) + " " + c.status);
    Hand h;
    ASSERT_NO_FATAL_FAILURE(SweepWith(h, c.window, c.cells));
    EXPECT_EQ(h.w->resultModel()->rowCount(), 0);
    EXPECT_EQ(h.find<QLabel>(QStringLiteral("lb_YHxingxi"))->text().toStdString(), c.status);
  }
}

// ---- the missing "d" ----

struct MissingD {
  const char* window;
  int row, column;
  const char* text;
  const char* status;
};

TEST(RefusalInSight, ACellWithoutItsDIsRefusedForTheMissingD) {
  const MissingD cases[] = {
      // GBZJ1's socket row, "1.0d" to "3.0d": a step "0".
      {"GBZJ1", 1, 3, "0", "嵌岩深度 hr(mm)：“0”缺少“d”：本行按d的倍数书写，应写作“0d”"},
      // GBZJ3's socket row, "2.0d" to "3.0d": a maximum "2".
      {"GBZJ3", 6, 2, "2", "嵌岩深度 hr(mm)：“2”缺少“d”：本行按d的倍数书写，应写作“2d”"},
      // A text of 20 characters is quoted whole; the advice, 21 with its
      // "d", keeps 18 of them, the ellipsis and the "d" it asks for.
      {"GBZJ1", 1, 3, "1.000000000000000000",
       "嵌岩深度 hr(mm)：“1.000000000000000000”缺少“d”：本行按d的倍数书写，应写作“1.0000000000000000…d”"},
      // 21 characters: the quote keeps 19, the advice 18.
      {"GBKC1", 6, 2, "3.0000000000000000000",
       "嵌岩深度 hr(mm)：“3.00000000000000000…”缺少“d”：本行按d的倍数书写，应写作“3.0000000000000000…d”"},
  };
  for (const MissingD& c : cases) {
    SCOPED_TRACE(c.window);
    Hand h;
    ASSERT_NO_FATAL_FAILURE(SweepWith(h, c.window, {{c.row, c.column, c.text}}));
    EXPECT_EQ(h.find<QLabel>(QStringLiteral("lb_YHxingxi"))->text().toStdString(), c.status);
  }
}

// ---- a quoted text stays inside its quotes ----

// Whether the characters from `from` to `to` of `text` are laid out left to
// right, each after the one before, as a label lays out the line.
bool ReadsLeftToRight(const QString& text, const QFont& font, qsizetype from, qsizetype to) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(100000);
  layout.endLayout();
  for (qsizetype i = from; i + 1 < to; ++i) {
    if (!(line.cursorToX(int(i)) < line.cursorToX(int(i + 1)))) return false;
  }
  return true;
}

// A text with a right-to-left override (U+202E) pasted into GBZJ1's diameter
// cell: the refusal quotes it, and the quotes and the reason after them read
// left to right as written.
TEST(RefusalInSight, AQuotedTextWithADirectionOverrideStaysInsideItsQuotes) {
  Hand h;
  h.w = Named("GBZJ1").open();
  h.w->show();
  ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
  const QString pasted = QChar(0x202E) + QStringLiteral("1000.0625");
  QApplication::clipboard()->setText(pasted);
  ASSERT_NO_FATAL_FAILURE(h.openCell(kOptions, 0, 1));
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();
  ASSERT_TRUE(h.cell(kOptions, 0, 1) == pasted);
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
  auto* status = h.find<QLabel>(QStringLiteral("lb_YHxingxi"));
  const QString said = status->text();
  const QString reason = QStringLiteral("”不是有效的数值");
  ASSERT_TRUE(said.endsWith(reason)) << said.toStdString();
  const qsizetype open = said.indexOf(QStringLiteral("“"));
  ASSERT_GE(open, 0);
  // The override acts inside the quotes alone: the text before the quote,
  // the quote, and the closing quote with the reason read left to right.
  EXPECT_TRUE(ReadsLeftToRight(said, status->font(), 0, open + 1)) << said.toStdString();
  EXPECT_TRUE(ReadsLeftToRight(said, status->font(), said.size() - reason.size(), said.size())) << said.toStdString();
  QTextLayout layout(said, status->font());
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(100000);
  layout.endLayout();
  EXPECT_LT(line.cursorToX(int(open)), line.cursorToX(int(said.size() - reason.size())));
}

// A 计算 refused for its rectangle (a 2000, b 900: b/a = 0.45 < 0.5, b
// red), then a sweep of one ellipse refused before its first row (d 1000,
// c 100: c/d = 0.1 < 0.2): the main layer is put back as left, its line
// naming c 100 and the reason, and no red mark stands on b beside it.
TEST(RefusalInSight, AnEarlierRedMarkGoesWithTheEarlierMessage) {
  for (const char* window : {"CQZJ1", "CQZJ2", "CQZB1", "CQZB2"}) {
    SCOPED_TRACE(window);
    Hand h;
    h.w = Named(window).open();
    h.w->show();
    ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
    ASSERT_NO_FATAL_FAILURE(h.choose(QStringLiteral("cbb_jmlx"), 2));
    ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_dd"), QStringLiteral("2000")));
    ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_tyzd"), QStringLiteral("900")));
    ASSERT_NO_FATAL_FAILURE(h.typeField(QStringLiteral("cbe_hr"), QStringLiteral("1000")));
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_compute")), Qt::LeftButton);
    auto* shortSide = h.find<QComboBox>(QStringLiteral("cbe_tyzd"));
    ASSERT_EQ(h.message().toStdString(), "超出范围，限制条件0.5≤b/a≤1.0");
    ASSERT_EQ(PaintedTextColour(shortSide), QColor(Qt::red));

    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
    for (const auto& [row, column, text] : Cells{{0, 1, "2"}, {0, 2, "2"}, {1, 1, "1000"}, {1, 2, "1000"},
                                                 {2, 1, "100"}, {2, 2, "100"}}) {
      ASSERT_NO_FATAL_FAILURE(h.typeCell(kOptions, row, column, QString::fromUtf8(text)));
    }
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
    ASSERT_EQ(h.w->resultModel()->rowCount(), 0);
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHfanhui")), Qt::LeftButton);
    const QString line = h.message();
    EXPECT_TRUE(line.contains(QStringLiteral("椭圆直段长度 c(mm) 100"))) << line.toStdString();
    EXPECT_TRUE(line.endsWith(QStringLiteral("：超出范围，限制条件0.2≤c/d≤2.0"))) << line.toStdString();
    EXPECT_EQ(PaintedTextColour(h.find<QLabel>(QStringLiteral("lb_shuoming"))), QColor(Qt::red));
    EXPECT_EQ(h.find<QComboBox>(QStringLiteral("cbe_dd"))->currentText().toStdString(), "2000");
    EXPECT_EQ(shortSide->currentText().toStdString(), "900");
    EXPECT_EQ(PaintedTextColour(shortSide), QColor(Qt::black));
    EXPECT_EQ(PaintedTextColour(h.find<QComboBox>(QStringLiteral("cbe_dd"))), QColor(Qt::black));
  }
}

}  // namespace
