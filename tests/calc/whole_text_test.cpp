// Every number a window shows is shown whole: each result edit and label,
// after the defaults and a large design in every precision mode, holds its
// text in its own room and font as the edit's own painting measures it; what
// the program writes into an input shows its start.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableWidget>
#include <QTest>
#include <QTextLayout>
#include <cmath>

#include "calc/building/jgj94_94_window.h"
#include "calc/chongqing2024/socketed_pile_window.h"
#include "calc/common/result_model.h"
#include "calc/conformance_checks.h"
#include "calc/conformance_windows.h"
#include "calc/transport/port_window.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "tools/interpolation/interpolation_window.h"

namespace {

using conformance::Window;

struct LineEditAccess : QLineEdit {
  using QLineEdit::initStyleOption;
};

// The width a line edit lays its text out in: its contents less the text
// margins and the two pixels Qt keeps either side.
int EditRoom(const QLineEdit* e) {
  QStyleOptionFrame option;
  (e->*(&LineEditAccess::initStyleOption))(&option);
  const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &option, e).marginsRemoved(e->textMargins());
  return r.width() - 4;
}

// What the edit's text takes there: it scrolls the text once this passes the room.
int EditNeeds(const QLineEdit* e) {
  QTextLayout layout(e->displayText(), e->font(), e);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  return qRound(line.naturalTextWidth()) + 1;
}

// An edit too narrow even at the smallest size: its start and an ellipsis.
bool CutPlainly(const QLineEdit* e) {
  if (e->cursorPosition() != 0) return false;
  for (const QWidget* c : e->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (c->isVisible() && c->geometry().right() >= e->width() - 8) return true;
  }
  return false;
}

QString Describe(const QWidget* w, const QString& text, double needs, int room) {
  return QStringLiteral("%1 \"%2\" needs %3 px in %4 at %5 px")
      .arg(w->objectName(), text)
      .arg(needs)
      .arg(room)
      .arg(QFontInfo(w->font()).pixelSize());
}

// Every shown result edit and one-line label of `window` that does not hold
// its text whole in a readable font, once painted.
QStringList NotWhole(QWidget* window) {
  window->grab();  // painted, as the user sees it
  QStringList faults;
  for (QLineEdit* e : window->findChildren<QLineEdit*>()) {
    if (!e->isReadOnly() || !e->isVisible() || e->text().isEmpty()) continue;
    if (EditNeeds(e) > EditRoom(e) && !CutPlainly(e)) faults << Describe(e, e->text(), EditNeeds(e), EditRoom(e));
    if (QFontInfo(e->font()).pixelSize() < 10) faults << Describe(e, e->text(), EditNeeds(e), EditRoom(e)) + " (unreadable)";
  }
  for (QLabel* l : window->findChildren<QLabel*>()) {
    if (!l->isVisible() || l->text().isEmpty() || l->wordWrap() || Qt::mightBeRichText(l->text())) continue;
    const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    const QFontMetricsF m(l->font(), l);
    double widest = 0;
    for (const QString& line : l->text().split(QLatin1Char('\n'))) widest = std::max(widest, m.horizontalAdvance(line));
    if (widest > room.width()) faults << Describe(l, l->text(), widest, room.width());
    if (QFontInfo(l->font()).pixelSize() < 10) faults << Describe(l, l->text(), widest, room.width()) + " (unreadable)";
  }
  return faults;
}

// The result edits of `window` that hold a text to measure.
int ShownResults(QWidget* window) {
  int shown = 0;
  for (const QLineEdit* e : window->findChildren<QLineEdit*>()) shown += e->isReadOnly() && e->isVisible() && !e->text().isEmpty();
  return shown;
}

class WholeNumbers : public ::testing::TestWithParam<Window> {
 protected:
  void SetUp() override {
    w = GetParam().open();
    w->show();
  }
  void setIfThere(const char* name, const QString& text) {
    if (auto* f = w->findChild<QWidget*>(QLatin1String(name)); f && f->isEnabled() && f->isVisible()) conformance::SetTextOf(f, text);
  }
  bool compute() {
    const int before = w->calculationCount();
    w->findChild<QPushButton*>(QStringLiteral("cbt_compute"))->setEnabled(true);
    platform::guard([this] { w->cbt_computeClick(); })();
    return w->calculationCount() == before + 1;
  }

  platform::ScriptedDialogs dialogs;
  std::unique_ptr<korvane::CalculatorWindow> w;
};

// The defaults and a large but ordinary design (d or a 5000 mm, c or b 3000
// mm, hr 4.0d or 4.0b, frk 60 MPa), in every precision mode: each computes
// and shows its results.
TEST_P(WholeNumbers, EveryResultShowsWhole) {
  auto* precision = w->findChild<QComboBox*>(QStringLiteral("popbox_jingdu"));
  ASSERT_TRUE(precision);
  for (const char* design : {"defaults", "large"}) {
    if (QLatin1String(design) == QLatin1String("large")) {
      setIfThere("cbe_dd", QStringLiteral("5000"));
      // An ellipse's c/d and a rectangle's b/a within their limits.
      setIfThere("cbe_tyzd", QStringLiteral("3000"));
      setIfThere("edt_frk", QStringLiteral("60"));
      // Four times the section's reference size: "4.0d", or "4.0b" for a rectangle.
      if (auto* hr = w->findChild<QComboBox*>(QStringLiteral("cbe_hr"))) {
        for (int i = 0; i < hr->count(); ++i) {
          if (hr->itemText(i).startsWith(QLatin1String("4.0"))) setIfThere("cbe_hr", hr->itemText(i));
        }
      }
    }
    for (int mode = 0; mode < precision->count(); ++mode) {
      precision->setCurrentIndex(mode);
      ASSERT_TRUE(compute()) << design << ", " << precision->itemText(mode).toStdString() << ": "
                             << w->findChild<QLabel*>(QStringLiteral("lb_shuoming"))->text().toStdString();
      EXPECT_GT(ShownResults(w.get()), 0) << design << ", " << precision->itemText(mode).toStdString();
      const QStringList faults = NotWhole(w.get());
      // KORVANE_GRAB_DIR keeps a picture of each window's results, to look at.
      if (const QString dir = qEnvironmentVariable("KORVANE_GRAB_DIR"); !dir.isEmpty() && mode == 0) {
        QDir().mkpath(dir);
        w->grab().save(QStringLiteral("%1/%2_%3.png").arg(dir, QString::fromLatin1(GetParam().name).replace(QLatin1Char(' '), QLatin1Char('_')),
                                                          QLatin1String(design)));
      }
      EXPECT_TRUE(faults.isEmpty()) << GetParam().name << ", " << design << ", " << precision->itemText(mode).toStdString()
                                    << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, WholeNumbers, ::testing::ValuesIn(conformance::Windows()), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
});

// Keeps a picture of `w` in KORVANE_GRAB_DIR, where given, to look at.
void Keep(QWidget* w, const QString& name) {
  if (const QString dir = qEnvironmentVariable("KORVANE_GRAB_DIR"); !dir.isEmpty()) {
    QDir().mkpath(dir);
    w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
  }
}

template <class W>
std::unique_ptr<W> Shown() {
  auto w = std::make_unique<W>();
  w->show();
  return w;
}

// The green of a result painted in `image` within columns [from, to).
bool PaintsGreen(const QImage& image, int from, int to) {
  for (int x = from; x < to; ++x) {
    for (int y = 0; y < image.height(); ++y) {
      const QColor c = image.pixelColor(x, y);
      if (c.green() > 90 && c.red() < 90 && c.blue() < 90) return true;
    }
  }
  return false;
}

// The font gives way only as far as the text needs, comes back with room,
// and follows a rescale; where even the smallest size cannot hold a text, its
// start stays and an ellipsis, in the result's own colour, stands for the rest.
TEST(WholeText, FontShrinksOnlyAsTheTextNeeds) {
  platform::ScriptedDialogs dialogs;
  auto w = Shown<TKRV_FRM_GBZG94>();
  auto* qrk = w->findChild<QLineEdit*>(QStringLiteral("edt_Qrk"));
  const int given = qrk->font().pixelSize();
  EXPECT_EQ(given, 18);

  qrk->setText(QStringLiteral("1051805.00"));
  qrk->grab();
  const int shrunk = qrk->font().pixelSize();
  EXPECT_LT(shrunk, given);
  EXPECT_LE(EditNeeds(qrk), EditRoom(qrk));
  {
    QLineEdit larger(qrk->text());
    QFont f = qrk->font();
    f.setPixelSize(shrunk + 1);
    larger.setFont(f);
    larger.resize(qrk->size());
    EXPECT_GT(EditNeeds(&larger), EditRoom(&larger)) << "the largest size that holds it";
  }

  qrk->setText(QStringLiteral("95"));
  qrk->grab();
  EXPECT_EQ(qrk->font().pixelSize(), given);

  // A rescale gives a new size; the text fits at it.
  w->setFixedSize(w->size() * 2);
  qrk->setText(QStringLiteral("1051805.25"));
  qrk->grab();
  EXPECT_LE(EditNeeds(qrk), EditRoom(qrk));
  EXPECT_GT(qrk->font().pixelSize(), shrunk);
  w->setFixedSize(w->size() / 2);

  const QString huge = QStringLiteral("1234567890123456789012.00");
  qrk->setText(huge);
  w->grab();
  EXPECT_EQ(qrk->text(), huge) << "the text itself is kept";
  EXPECT_EQ(qrk->font().pixelSize(), 10) << "the smallest size read";
  EXPECT_EQ(qrk->cursorPosition(), 0) << "its start shown";
  ASSERT_TRUE(CutPlainly(qrk));
  const QImage painted = qrk->grab().toImage();
  Keep(qrk, QStringLiteral("cut_result"));
  QWidget* ellipsis = qrk->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).constFirst();
  EXPECT_TRUE(PaintsGreen(painted, ellipsis->x(), ellipsis->geometry().right() + 1)) << "the ellipsis in the result's colour";
  EXPECT_TRUE(PaintsGreen(painted, 0, ellipsis->x())) << "the start before it";
}

// Both windows give these result edits 90 x 32 at 18 px: they paint alike.
TEST(WholeText, SameResultEditsPaintTheSameSize) {
  auto a = Shown<TKRV_FRM_GBZG94>();
  auto b = Shown<TKRV_FRM_GKZJ1>();
  for (const char* name : {"edt_kesais", "edt_kesaip", "edt_Qrs", "edt_Qrp", "edt_Qrk", "edt_ra"}) {
    const auto* x = a->findChild<QLineEdit*>(QLatin1String(name));
    const auto* y = b->findChild<QLineEdit*>(QLatin1String(name));
    ASSERT_TRUE(x && y) << name;
    EXPECT_EQ(x->size(), QSize(90, 32)) << name;
    EXPECT_EQ(y->size(), QSize(90, 32)) << name;
    EXPECT_EQ(QFontInfo(x->font()).pixelSize(), 18) << name;
    EXPECT_EQ(QFontInfo(y->font()).pixelSize(), 18) << name;
  }
}

class ProgramWrites : public ::testing::Test {
 protected:
  void SetUp() override {
    w = Shown<TKRV_FRM_CQZB1>();
    QApplication::setActiveWindow(w.get());
    frk = w->findChild<QLineEdit*>(QStringLiteral("edt_frk"));
    grid = w->findChild<QTableWidget*>(QStringLiteral("Grid1_Youhuaxuanxiang"));
  }
  // A value the program wrote shows its start, the rest left out plainly.
  void expectStartShown(const QString& text) {
    if (!frk->isVisible()) QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cbt_YHfanhui")), Qt::LeftButton);
    ASSERT_TRUE(frk->isVisible());
    w->grab();  // painted, as the user sees it
    Keep(frk->parentWidget(), QStringLiteral("written_input"));
    EXPECT_EQ(frk->text(), text);
    EXPECT_FALSE(frk->isModified());
    EXPECT_EQ(frk->cursorPosition(), 0);
    if (EditNeeds(frk) > EditRoom(frk)) {
      EXPECT_TRUE(CutPlainly(frk));
    }
  }
  void sweepFrk(const QString& from, const QString& to) {
    grid->item(9, 1)->setText(from);
    grid->item(9, 2)->setText(to);
    grid->item(9, 3)->setText(QStringLiteral("1"));
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cbt_YouHua")), Qt::LeftButton);
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cbt_YHcompute")), Qt::LeftButton);
  }

  platform::ScriptedDialogs dialogs;
  std::unique_ptr<TKRV_FRM_CQZB1> w;
  QLineEdit* frk = nullptr;
  QTableWidget* grid = nullptr;
};

TEST_F(ProgramWrites, ATakenOverRowShowsItsStart) {
  sweepFrk(QStringLiteral("1e10"), QStringLiteral("1e10"));
  ASSERT_GT(w->resultModel()->rowCount(), 0) << w->findChild<QLabel*>(QStringLiteral("lb_YHxingxi"))->text().toStdString();
  w->gridCellDblClick(w->resultModel(), 0);
  expectStartShown(QStringLiteral("10000000000.00"));
}

TEST_F(ProgramWrites, ASweepStoppedOnTheFieldShowsItsStart) {
  // The largest pile with frk 1e10 is beyond a double: the sweep is refused
  // before its first row and writes nothing there: the field keeps its text.
  const QString held = frk->text();
  grid->item(1, 1)->setText(QStringLiteral("1e153"));
  grid->item(1, 2)->setText(QStringLiteral("1e153"));
  grid->item(1, 3)->setText(QStringLiteral("1"));
  sweepFrk(QStringLiteral("1e10"), QStringLiteral("1e10"));
  ASSERT_EQ(w->resultModel()->rowCount(), 0);
  EXPECT_EQ(frk->text(), held);
}

TEST_F(ProgramWrites, ASectionKindWriteShowsItsStart) {
  auto* c = w->findChild<QComboBox*>(QStringLiteral("cbe_tyzd"));
  w->findChild<QComboBox*>(QStringLiteral("cbb_jmlx"))->setCurrentIndex(1);
  w->grab();
  ASSERT_FALSE(c->currentText().isEmpty());
  EXPECT_EQ(c->lineEdit()->cursorPosition(), 0);
  EXPECT_FALSE(c->lineEdit()->isModified());
}

// A user typing keeps his place, a long text included; once he leaves the
// field it shows its start.
TEST_F(ProgramWrites, AUserTypingKeepsHisPlace) {
  frk->setFocus();
  ASSERT_TRUE(frk->hasFocus());
  frk->selectAll();
  QTest::keyClicks(frk, QStringLiteral("123456789012345678"));
  EXPECT_TRUE(frk->isModified());
  EXPECT_EQ(frk->cursorPosition(), 18);
  EXPECT_FALSE(CutPlainly(frk));
  w->findChild<QPushButton*>(QStringLiteral("cbt_compute"))->setFocus();
  EXPECT_EQ(frk->cursorPosition(), 0);
  EXPECT_TRUE(CutPlainly(frk));
}

// The interpolation tool's results are shown whole too.
TEST(WholeText, InterpolationResultsShowWhole) {
  TChaZhi_FRM w;
  w.show();
  int results = 0;
  for (QLineEdit* e : w.findChildren<QLineEdit*>()) {
    if (!e->isReadOnly()) continue;
    e->setText(QStringLiteral("-123456.7891"));
    ++results;
  }
  ASSERT_GT(results, 0);
  EXPECT_EQ(NotWhole(&w).join(QLatin1Char('\n')).toStdString(), "");
}

}  // namespace
