// A refusal's text is read as a page: its lines stand apart, a blank row of
// pixels between one line's glyphs and the next's, on the main layer's
// message line and in the options layer's status line alike; where the
// message line scrolls, only whole lines stand in sight at every position,
// the end (the reason) in sight when it opens, and the line is a stop of
// Tab that Home, End, PgUp, PgDn and the arrows scroll line by line, as the
// wheel does. Read from the painted pixels; driven with real keys and clicks.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTextLayout>
#include <QWheelEvent>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "activation.h"
#include "calc/conformance_windows.h"
#include "calc/user_hand.h"
#include "calc/whole_label.h"

namespace {

using korvane::test::Hand;

const QString kOptions = QStringLiteral("Grid1_Youhuaxuanxiang");

const conformance::Window& Named(const char* name) {
  for (const conformance::Window& w : conformance::Windows()) {
    if (QLatin1String(w.name) == QLatin1String(name)) return w;
  }
  throw std::logic_error(name);
}

QScrollBar* ShownBar(QLabel* label) {
  for (QScrollBar* b : label->findChildren<QScrollBar*>()) {
    if (b->isVisible()) return b;
  }
  return nullptr;
}

// Where the label paints its lines: inside its contents, left of a shown
// bar and the 2 px blank before it.
QRect TextArea(QLabel* label) {
  QRect r = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
  if (QScrollBar* bar = ShownBar(label)) r.setRight(bar->geometry().left() - 3);
  return r;
}

// The rows of the text area that hold ink, as runs from top to bottom (in
// the area's rows): a pixel holds ink where it differs from the background
// (the area's most common colour) at all, antialiased edges included.
struct Run {
  int top, bottom;
  int height() const { return bottom - top + 1; }
};

// The area's most common colour.
QColor Background(const QImage& painted) {
  QHash<QRgb, int> count;
  for (int y = 0; y < painted.height(); ++y) {
    for (int x = 0; x < painted.width(); ++x) ++count[painted.pixel(x, y)];
  }
  QRgb background = 0;
  int most = 0;
  for (auto it = count.cbegin(); it != count.cend(); ++it) {
    if (it.value() > most) most = it.value(), background = it.key();
  }
  return QColor(background);
}

std::vector<Run> InkRunsOf(const QImage& painted, const QColor& bg) {
  std::vector<Run> runs;
  for (int y = 0; y < painted.height(); ++y) {
    bool ink = false;
    for (int x = 0; x < painted.width() && !ink; ++x) {
      const QColor c = painted.pixelColor(x, y);
      ink = std::abs(c.red() - bg.red()) + std::abs(c.green() - bg.green()) + std::abs(c.blue() - bg.blue()) > 24;
    }
    if (!ink) continue;
    if (!runs.empty() && runs.back().bottom == y - 1) {
      runs.back().bottom = y;
    } else {
      runs.push_back({y, y});
    }
  }
  return runs;
}

std::vector<Run> InkRuns(QLabel* label) {
  const QImage painted = label->grab().toImage().copy(TextArea(label));
  return InkRunsOf(painted, Background(painted));
}

// The texts of the lines the label's text wraps into within its text area,
// at its font: all of them, or those a scrolled line's bar has in sight.
QStringList LinesInSight(QLabel* label) {
  QStringList lines;
  for (const QString& paragraph : label->text().split(QLatin1Char('\n'))) {
    QTextLayout layout(paragraph, label->font(), label);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
      l.setLineWidth(TextArea(label).width());
      lines << paragraph.mid(l.textStart(), l.textLength()).trimmed();
    }
    layout.endLayout();
  }
  if (QScrollBar* bar = ShownBar(label)) {
    const int step = bar->singleStep();
    lines = lines.mid(bar->value() / step, bar->pageStep() / step);
  }
  return lines;
}

// The rows of ink `line` paints in the label's font and colour, drawn on the
// label's background with room all round, where its alignment puts it
// across the text area (a fraction of a pixel shapes the glyphs' faint
// edges): the line's whole height.
int UnclippedInk(QLabel* label, const QString& line, const QColor& background) {
  const int em = QFontInfo(label->font()).pixelSize();
  const double room = TextArea(label).width();
  const double advance = QFontMetricsF(label->font(), label).horizontalAdvance(line);
  double x = 0;
  if (label->alignment() & Qt::AlignRight) x = room - advance;
  if (label->alignment() & Qt::AlignHCenter) x = (room - advance) / 2;
  QImage image(int(room) + 4 * em, 5 * em, QImage::Format_RGB32);
  image.setDotsPerMeterX(int(std::lround(label->logicalDpiX() / 0.0254)));
  image.setDotsPerMeterY(int(std::lround(label->logicalDpiY() / 0.0254)));
  image.fill(background);
  {
    QPainter p(&image);
    p.setFont(label->font());
    p.setPen(label->palette().color(label->isEnabled() ? QPalette::Active : QPalette::Disabled, label->foregroundRole()));
    p.drawText(QPointF(2 * em + x, 3 * em), line);
  }
  const std::vector<Run> runs = InkRunsOf(image, background);
  return runs.size() == 1 ? runs[0].height() : -1;
}

// What keeps the painted lines from reading as a page of `lines` whole
// lines apart: a line of CJK text at n px paints at least n - 1 rows of ink
// and at most 1.3 n (its ink box: 12 rows at 10 px); two lines whose glyphs
// touch paint one run of about twice that; a line cut at the view's edge
// paints fewer rows than it does drawn alone, even a single row fewer.
QString NotAPage(QLabel* label, int lines) {
  const int em = QFontInfo(label->font()).pixelSize();
  const std::vector<Run> runs = InkRuns(label);
  QString seen;
  for (const Run& r : runs) seen += QStringLiteral(" %1-%2").arg(r.top).arg(r.bottom);
  const QString what = QStringLiteral("%1 px in %2 x %3, ink rows%4").arg(em).arg(TextArea(label).width()).arg(TextArea(label).height()).arg(seen);
  if (int(runs.size()) != lines) return what + QStringLiteral(": %1 runs of ink for %2 lines").arg(runs.size()).arg(lines);
  for (const Run& r : runs) {
    if (r.height() < em - 1 || r.height() * 10 > em * 13) return what + QStringLiteral(": a run not one whole line high");
  }
  // Each line in sight whole: as many rows of ink as it paints unclipped,
  // not a row of its top or its foot cut at the view's edge.
  const QStringList inSight = LinesInSight(label);
  if (int(inSight.size()) != lines) return what + QStringLiteral(": %1 lines in sight for %2").arg(inSight.size()).arg(lines);
  const QColor background = Background(label->grab().toImage().copy(TextArea(label)));
  for (int k = 0; k < lines; ++k) {
    const int whole = UnclippedInk(label, inSight[k], background);
    const int painted = runs[std::size_t(k)].height();
    if (painted != whole) return what + QStringLiteral(": line %1 paints %2 rows of ink of its %3").arg(k + 1).arg(painted).arg(whole);
  }
  return {};
}

// What the text area shows, the bar left out (its handle marks the focus).
QImage Shown(QLabel* label) { return label->grab(TextArea(label)).toImage(); }

// The line's wrapped lines: at its font, within its text area.
// (A label lays a new text out as it first paints it.)
int Wrapped(QLabel* label) {
  label->grab();
  return WrappedLines(label->text(), label->font(), TextArea(label).width());
}

// The main layer's message line after a sweep refused before its first
// pile and 返回: the row at fault (found by its name in the options grid)
// given `text` as its first value.
struct Refusal {
  const char* window;
  const char* row;
  const char* text;
};

void Refuse(Hand& h, const Refusal& c) {
  h.w = Named(c.window).open();
  h.w->show();
  ASSERT_NO_FATAL_FAILURE(Activate(h.w.get()));
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
  auto* options = h.find<QTableWidget>(kOptions);
  int row = -1;
  for (int r = 0; r < options->rowCount() && row < 0; ++r) {
    if (options->item(r, 0) && options->item(r, 0)->text().contains(QString::fromUtf8(c.row))) row = r;
  }
  ASSERT_GE(row, 0) << c.row;
  ASSERT_NO_FATAL_FAILURE(h.typeCell(kOptions, row, 1, QString::fromUtf8(c.text)));
  QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
  ASSERT_EQ(h.w->resultModel()->rowCount(), 0);
}

// Tab pressed round the main layer from its first stop: whether it stops on `target`.
bool TabReaches(QWidget* window, QWidget* target) {
  QWidget* start = QApplication::focusWidget();
  for (int i = 0; i < 200; ++i) {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Tab);
    if (QApplication::focusWidget() == target) return true;
    if (QApplication::focusWidget() == start) return false;
  }
  return false;
}

// Where its place cannot hold the pile, the message line scrolls: GBJC1's
// 355 x 31 and GBZJ3's 362 x 26 between the buttons and the layer's foot,
// GQJC1's 360 x 24 under its button row. At 10 px a line's ink takes 12
// rows, so a view of 26 px or more holds two lines with a blank row under
// each (GQJC1's line takes the 2 px between its place and the layer's foot
// for its second line). It opens at the end, two whole lines in sight;
// Tab reaches it, and every key steps by whole lines, each position
// showing two whole lines apart.
TEST(MessagePage, AScrollingLineShowsWholeLinesAndTakesTheKeys) {
  const Refusal cases[] = {
      {"GBJC1", "frk", "0"},
      {"GBZJ3", "frk", "0"},
      {"GQJC1", "frk", "0"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.window);
    Hand h;
    ASSERT_NO_FATAL_FAILURE(Refuse(h, c));
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHfanhui")), Qt::LeftButton);
    auto* line = h.find<QLabel>(QStringLiteral("lb_shuoming"));
    QScrollBar* bar = ShownBar(line);
    ASSERT_NE(bar, nullptr) << line->width() << " x " << line->height();
    EXPECT_EQ(QFontInfo(line->font()).pixelSize(), 10);
    const int lines = Wrapped(line);
    ASSERT_GT(lines, 2);
    // Opened at the end: its last two lines, whole, the reason among them.
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(NotAPage(line, 2).toStdString(), "") << "opened";
    const QImage end = Shown(line);

    // Tab reaches it; the keys then page it as the wheel does.
    ASSERT_TRUE(TabReaches(h.w.get(), line));
    QTest::keyClick(line, Qt::Key_Home);
    EXPECT_EQ(bar->value(), bar->minimum());
    const QImage home = Shown(line);
    EXPECT_NE(home, end);
    // Down, one line at a time: lines - 2 steps from the first two to the last two, all whole.
    std::vector<QImage> seen = {home};
    for (int step = 1; step <= lines - 2; ++step) {
      QTest::keyClick(line, Qt::Key_Down);
      EXPECT_EQ(NotAPage(line, 2).toStdString(), "") << "after " << step << " Down";
      seen.push_back(Shown(line));
      EXPECT_NE(seen[step], seen[step - 1]) << "after " << step << " Down";
    }
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(seen.back(), end);
    QTest::keyClick(line, Qt::Key_Down);
    EXPECT_EQ(Shown(line), end);
    // Up a line, a page of two lines up and down, Home and End.
    QTest::keyClick(line, Qt::Key_Up);
    EXPECT_EQ(Shown(line), seen[lines - 3]);
    QTest::keyClick(line, Qt::Key_End);
    QTest::keyClick(line, Qt::Key_PageUp);
    EXPECT_EQ(Shown(line), seen[std::max(0, lines - 4)]);
    QTest::keyClick(line, Qt::Key_Home);
    QTest::keyClick(line, Qt::Key_PageDown);
    EXPECT_EQ(Shown(line), seen[std::min(lines - 2, 2)]);
    QTest::keyClick(line, Qt::Key_End);
    EXPECT_EQ(Shown(line), end);
    // The wheel brings the start as Home does, a notch at a time on whole lines.
    for (int turn = 0; turn < lines; ++turn) {
      const QPoint at = line->rect().center();
      QWheelEvent wheel(at, line->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
      QApplication::sendEvent(line, &wheel);
      EXPECT_EQ(NotAPage(line, 2).toStdString(), "") << "after " << turn + 1 << " notches";
    }
    EXPECT_EQ(Shown(line), home);

    // A calculation says less: the line in sight whole is no stop of Tab.
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_compute")), Qt::LeftButton);
    ASSERT_EQ(ShownBar(line), nullptr);
    EXPECT_FALSE(TabReaches(h.w.get(), line));
  }
}

// Where a line grows into the blank or a status line wraps, its lines stand
// apart: as many runs of ink as lines in sight, none two lines high. The
// main layer's lines wrap at 10 px; FMZL3's six rows take three lines, and
// the 33 px its blank gives hold two of them (12 rows of ink and a blank
// row each): it scrolls, two whole lines in sight.
TEST(MessagePage, WrappedLinesStandApart) {
  struct Case {
    Refusal refusal;
    int inSight;  // lines in sight on the main layer; 0: all it wraps into
  };
  const Case cases[] = {
      {{"CQZJ1", "frk", "0"}, 0}, {{"CQZB1", "frk", "0"}, 0}, {{"CQZB2", "frk", "0"}, 0},
      {{"GBZJ1", "frk", "0"}, 0}, {{"GZZJ1", "frk", "0"}, 0}, {{"FMZL3", "sax", "1.0d"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusal.window);
    Hand h;
    ASSERT_NO_FATAL_FAILURE(Refuse(h, c.refusal));
    auto* status = h.find<QLabel>(QStringLiteral("lb_YHxingxi"));
    const int wrapped = Wrapped(status);
    if (!ShownBar(status)) {
      EXPECT_EQ(NotAPage(status, std::max(1, wrapped)).toStdString(), "") << "status: " << status->text().toStdString();
    }
    QTest::mouseClick(h.find<QPushButton>(QStringLiteral("cbt_YHfanhui")), Qt::LeftButton);
    auto* line = h.find<QLabel>(QStringLiteral("lb_shuoming"));
    const int lines = Wrapped(line);
    ASSERT_GE(lines, 2) << line->text().toStdString();
    EXPECT_EQ(ShownBar(line) != nullptr, c.inSight > 0);
    EXPECT_EQ(NotAPage(line, c.inSight > 0 ? c.inSight : lines).toStdString(), "") << line->text().toStdString();
  }
}

}  // namespace
