/*
 * Drives the interpolation window with clicks and keys, then reads its edits, label, report memo,
 * buttons and saved files back and compares them with values worked by hand. A change of an input
 * clears the results and enables 计算; computing fills the result edits and the label and appends a
 * block to the memo, which 计算书 shows and the save button writes to the documents folder. The
 * values live in a static State that outlasts a window, so SetUp clears it, and removes saved
 * reports, before it builds a window. ScriptedDialogs records the messages and gives the queued
 * answers.
 */
#include "tools/interpolation/interpolation_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <cmath>
#include <functional>
#include <vector>

#include "calc/common/number_text.h"
#include "calc/common/units.h"
#include "platform/dialogs.h"
#include "platform/form_instance.h"
#include "platform/permission.h"
#include "platform/text_files.h"
#include "painted_colour.h"

using korvane::Field;
using platform::Answer;

namespace {

const QString kReportName = QStringLiteral("线性插值计算.txt");

// A file that cannot be opened reads as no bytes, so a report that was not saved differs from a
// fixture that has text.
QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Worked by hand from the report layout: the default table computed both ways
// (zi1 32, zi2 52, z1i 40, z2i 50, zii 42) and then along X (zi1 32).
QByteArray Fixture(const char* name) {
  return ReadBytes(QStringLiteral(KORVANE_TEST_DATA "/interpolation/") + QLatin1String(name));
}

QStringList FixtureLines(const char* name) {
  // The first three bytes are the UTF-8 mark at the head of the file, which the memo does not
  // have. The file ends its lines with CR LF, the memo with LF, so both are split into lines
  // before they are compared.
  return QString::fromUtf8(Fixture(name).mid(3)).split(QStringLiteral("\r\n"));
}

// Indexed [row][column] like the grid, so RowOf and ColumnOf lead straight to a field's edit. The
// names put the column first: edt_X2Y1 stands at [1][2].
const char* const kEdits[4][4] = {{"edt_X0Y0", "edt_X1Y0", "edt_X2Y0", "edt_XiY0"},
                                  {"edt_X0Y1", "edt_X1Y1", "edt_X2Y1", "edt_XiY1"},
                                  {"edt_X0Y2", "edt_X1Y2", "edt_X2Y2", "edt_XiY2"},
                                  {"edt_X0Yi", "edt_X1Yi", "edt_X2Yi", "edt_XiYi"}};
const char* const kInputs[] = {"edt_X1Y0", "edt_X2Y0", "edt_XiY0", "edt_X0Y1", "edt_X0Y2",
                               "edt_X0Yi", "edt_X1Y1", "edt_X2Y1", "edt_X1Y2", "edt_X2Y2"};
// In the order zi1, zi2, z1i, z2i, zii. Expected lists and result indexes in the tests rely on it;
// index 4, for one, is zii.
const char* const kResults[] = {"edt_XiY1", "edt_XiY2", "edt_X1Yi", "edt_X2Yi", "edt_XiYi"};

class InterpolationWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    TChaZhi_FRM::State() = {};  // as in a program just started
    // A report left by an earlier test would make the first save ask about overwriting. The
    // pattern also takes the time-stamped names.
    QDir docs(platform::DocumentsFolder());
    for (const QString& f : docs.entryList({QStringLiteral("线性插值计算*")}, QDir::Files)) docs.remove(f);
    w = std::make_unique<TChaZhi_FRM>();
    show(w.get());
  }

  // Focus and the end of an edit work only in an active window, so the wait comes before any key.
  // A failed ASSERT here leaves show() alone, and the test itself goes on.
  static void show(QWidget* window) {
    window->show();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  }

  // findChild matches the class as well as the name, so a label, button or spin box has to be
  // asked for with its own type; without one a line edit is looked for.
  template <class T = QLineEdit>
  T* get(const char* name) const {
    T* c = w->findChild<T*>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  QString text(const char* edit) const { return get(edit)->text(); }
  QStringList texts(std::initializer_list<const char*> edits) const {
    QStringList out;
    for (const char* e : edits) out << text(e);
    return out;
  }
  QStringList resultTexts() const {
    QStringList out;
    for (const char* e : kResults) out << text(e);
    return out;
  }
  QString label() const { return get<QLabel>("Lb_Jieguo")->text(); }
  bool enabled(const char* button) const { return get<QPushButton>(button)->isEnabled(); }
  // Sends a real press and release, so a disabled button does nothing, as for a user.
  void click(const char* button) { QTest::mouseClick(get<QPushButton>(button), Qt::LeftButton); }
  void mode(const char* radio) { QTest::mouseClick(get<QRadioButton>(radio), Qt::LeftButton); }
  void decimals(const char* spin, int value) { get<QSpinBox>(spin)->setValue(value); }
  // Types a text and confirms it with Enter.
  void type(const char* edit, const QString& value) {
    // The whole text is selected so that the first key replaces it. An empty value has no key to
    // do that, hence the Delete. Return then ends the edit, which runs the number check.
    QLineEdit* e = get(edit);
    e->selectAll();
    if (value.isEmpty()) {
      QTest::keyClick(e, Qt::Key_Delete);
    } else {
      QTest::keyClicks(e, value);
    }
    QTest::keyClick(e, Qt::Key_Return);
  }
  // The text split into lines; an empty memo gives one empty line, not an empty list.
  QStringList memo() const { return get<QPlainTextEdit>("Memo_jieguo")->toPlainText().split(QLatin1Char('\n')); }

  // Declared before w and so destroyed after it: a message shown while the window is taken down
  // still meets the recorder.
  platform::ScriptedDialogs dialogs;
  std::unique_ptr<TChaZhi_FRM> w;
};

TEST_F(InterpolationWindow, OpensWithTheDesignValues) {
  EXPECT_EQ(w->windowTitle(), QStringLiteral("插值计算"));
  const auto flags = w->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(w->size(), QSize(392, 650));
  EXPECT_EQ(PaintedBackground(w.get()), QColor(0xAD, 0xD8, 0xE6));

  const char* const want[4][4] = {{"", "10", "20", "12"}, {"21", "30", "40", ""}, {"25", "50", "60", ""},
                                  {"23", "", "", ""}};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      QLineEdit* e = get(kEdits[r][c]);
      EXPECT_EQ(e->text(), QLatin1String(want[r][c])) << kEdits[r][c];
      EXPECT_TRUE(e->isVisible()) << kEdits[r][c];
      // The results are the last row and the last column without their headings: edt_X0Yi at
      // [3][0] and edt_XiY0 at [0][3] hold yi and xi and stay editable, while edt_XiYi at [3][3]
      // is read-only.
      EXPECT_EQ(e->isReadOnly(), (r == 3 && c > 0) || (c == 3 && r > 0)) << kEdits[r][c];
      EXPECT_TRUE(e->alignment() & Qt::AlignRight);
    }
  }
  // The window's inputs and the shared values agree.
  const auto& s = TChaZhi_FRM::State();
  for (int i = 0; i < korvane::kFieldCount; ++i) {
    const auto f = static_cast<Field>(i);
    // The result edits open empty, so there is no number in them to compare with the state.
    if (GroupOf(f) == korvane::ColourGroup::Green) continue;
    EXPECT_EQ(korvane::ReadLocaleNumber(text(kEdits[RowOf(f)][ColumnOf(f)])), s[f]);
  }
  EXPECT_EQ(PaintedTextColour(get<QLineEdit>("edt_X1Y0")), QColor(0xA5, 0x2A, 0x2A));
  EXPECT_EQ(PaintedTextColour(get<QLineEdit>("edt_X2Y2")), QColor(0x00, 0x00, 0xFF));
  // The result fields open empty: a text shows their colour.
  get<QLineEdit>("edt_XiYi")->setText(QStringLiteral("1"));
  EXPECT_EQ(PaintedTextColour(get<QLineEdit>("edt_XiYi")), QColor(0x00, 0x80, 0x00));
  // Emptied again, as the window opened.
  get<QLineEdit>("edt_XiYi")->clear();
  EXPECT_TRUE(get<QLineEdit>("edt_XiYi")->font().bold());

  for (const char* l : {"Lb_X0", "Lb_X1", "Lb_X2", "Lb_Xi", "Lb_Y0", "Lb_Y1", "Lb_Y2", "Lb_Yi"}) {
    EXPECT_TRUE(get<QLabel>(l)->isVisible()) << l;
  }
  EXPECT_TRUE(get<QRadioButton>("rd_erwei_xy")->isChecked());
  EXPECT_EQ(get<QRadioButton>("rd_Yiwei_x")->text(), QStringLiteral("一维 X向线性插值"));
  EXPECT_EQ(label(), QStringLiteral("插值结果"));
  EXPECT_EQ(get<QLabel>("Lb_Biaoti")->text(), QStringLiteral("线性插值计算"));
  // In the order brown, blue, green: the inputs open with as many digits as they have, the results
  // with two decimals.
  const int spins[] = {-1, -1, 2};
  int i = 0;
  for (const char* sp : {"spb_Brown", "spb_Blue", "spb_Green"}) {
    auto* box = get<QSpinBox>(sp);
    EXPECT_EQ(box->value(), spins[i++]);
    EXPECT_EQ(box->minimum(), -1);
    EXPECT_EQ(box->maximum(), 5);
    EXPECT_EQ(box->toolTip(), QStringLiteral("-1为取至最小位数"));
  }
  EXPECT_TRUE(enabled("cbt_compute"));
  EXPECT_FALSE(enabled("cbt_View"));
  EXPECT_FALSE(enabled("cbt_Save"));
  EXPECT_FALSE(enabled("cbt_fanhui"));
  EXPECT_TRUE(enabled("cbt_Close"));

  EXPECT_TRUE(get<QWidget>("ScaledLayout_chazhi")->isVisible());
  EXPECT_FALSE(get<QWidget>("ScaledLayout_jieguo")->isVisible());
  auto* title = get<QWidget>("ScaledLayout_anniu");
  EXPECT_TRUE(title->isVisible());
  // This layer must let the mouse through: a point inside 计算 has to lead to the button, or a
  // user's click would end at the layer.
  EXPECT_TRUE(title->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_EQ(QApplication::widgetAt(get<QPushButton>("cbt_compute")->mapToGlobal(QPoint(50, 20))),
            get<QPushButton>("cbt_compute"));
  auto* memoEdit = get<QPlainTextEdit>("Memo_jieguo");
  EXPECT_TRUE(memoEdit->toPlainText().isEmpty());
  EXPECT_FALSE(memoEdit->isReadOnly());

  // Tab runs backwards through the grid.
  QWidget* next = get("edt_XiYi");
  QStringList order;
  // Sixteen steps cover the 4 by 4 grid, from the last cell back to the first.
  for (int n = 0; n < 16; ++n, next = next->nextInFocusChain()) order << next->objectName();
  EXPECT_EQ(order.first(), "edt_XiYi");
  EXPECT_EQ(order[1], "edt_X2Yi");
  EXPECT_EQ(order.last(), "edt_X0Y0");
}

// A result too wide even at the smallest size shows its start and an
// ellipsis while the focus is on it, as a keyboard user tabs there to copy
// it; what is in view is read back from the painted edit.
TEST_F(InterpolationWindow, AFocusedResultShowsItsStart) {
  // With four equal z values both slopes are 0, so each result is the same 326296295.85, whatever
  // the abscissae are; five decimals then make it 15 characters long.
  for (const char* z : {"edt_X1Y1", "edt_X2Y1", "edt_X1Y2", "edt_X2Y2"}) type(z, "326296295.85");
  decimals("spb_Green", 5);
  click("cbt_compute");
  const QString shown = QStringLiteral("326296295.85000");
  ASSERT_EQ(text("edt_XiYi"), shown);  // every z the same: so is every result
  QLineEdit* result = get("edt_XiYi");
  // The focus is brought by Tab, since a key press that arrives there selects the text as it does
  // for a user. The count ends the loop if the edit is never reached.
  for (int n = 0; n < 40 && !result->hasFocus(); ++n) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_TRUE(result->hasFocus());
  // The edit settles its scroll position while it paints, so it is painted once before positions
  // are read from it.
  result->grab();
  const int y = result->height() / 2;
  // The text positions at the left and right edges tell which part is in view: the first must be
  // 0, and the span must be shorter than the text, or there would be nothing to cut.
  const int first = result->cursorPositionAt(QPoint(0, y));
  const int last = result->cursorPositionAt(QPoint(result->width() - 1, y));
  EXPECT_EQ(first, 0) << "shows " << shown.mid(first, last - first).toStdString();
  ASSERT_LT(last - first, shown.size()) << "too wide even at the smallest size";
  bool ellipsis = false;
  // The ellipsis is a child widget laid over the edit, not part of its text; it is known by being
  // visible with its right side within 8 pixels of the edit's.
  for (const QWidget* c : result->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    ellipsis = ellipsis || (c->isVisible() && c->geometry().right() >= result->width() - 8);
  }
  EXPECT_TRUE(ellipsis);
  EXPECT_EQ(result->selectedText(), shown) << "copied whole";
}

// Clicked into, the same result keeps its ellipsis; moved to its end with
// the keys, it shows its end whole, nothing painted over it.
TEST_F(InterpolationWindow, AClickedResultKeepsItsEllipsis) {
  for (const char* z : {"edt_X1Y1", "edt_X2Y1", "edt_X1Y2", "edt_X2Y2"}) type(z, "326296295.85");
  decimals("spb_Green", 5);
  click("cbt_compute");
  QLineEdit* result = get("edt_XiYi");
  ASSERT_EQ(result->text(), QStringLiteral("326296295.85000"));
  // Taken before the click, as the picture that the ellipsis is compared with afterwards.
  const QImage before = result->grab().toImage();
  const QWidget* ellipsis = nullptr;
  for (const QWidget* c : result->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (c->isVisible() && c->geometry().right() >= result->width() - 8) ellipsis = c;
  }
  ASSERT_TRUE(ellipsis) << "cut with an ellipsis";
  // A third of the way across lands on the digits, away from the ellipsis at the right edge.
  QTest::mouseClick(result, Qt::LeftButton, {}, QPoint(result->width() / 3, result->height() / 2));
  ASSERT_TRUE(result->hasFocus());
  EXPECT_TRUE(ellipsis->isVisible()) << "the ellipsis went with the click";
  const int y = result->height() / 2;
  EXPECT_EQ(result->cursorPositionAt(QPoint(0, y)), 0) << "the start still in view";
  // The ellipsis painted as before the click.
  const QRect end = ellipsis->geometry();
  // Only the ellipsis's own rectangle is compared, because the focus and the cursor may change the
  // rest of the edit.
  EXPECT_EQ(result->grab().toImage().copy(end), before.copy(end));

  QTest::keyClick(result, Qt::Key_End);
  const QImage atEnd = result->grab().toImage();  // the edit scrolls as it paints
  EXPECT_EQ(result->cursorPositionAt(QPoint(result->width() - 1, y)), result->text().size());
  EXPECT_NE(atEnd.copy(end), before.copy(end)) << "the end painted over";
}

TEST_F(InterpolationWindow, ComputesBothWaysWithTheDefaults) {
  click("cbt_compute");
  EXPECT_TRUE(dialogs.shown().isEmpty());
  EXPECT_EQ(resultTexts(), (QStringList{"32.00", "52.00", "40.00", "50.00", "42.00"}));
  EXPECT_EQ(texts({"edt_X1Y0", "edt_X2Y0", "edt_XiY0", "edt_X0Y1", "edt_X0Y2", "edt_X0Yi"}),
            (QStringList{"10", "20", "12", "21", "25", "23"}));
  // The label shows the result as short as it is, "42", while the cell is padded to the green
  // decimals, "42.00".
  EXPECT_EQ(label(), "42");
  EXPECT_EQ(memo(), FixtureLines("report_2d.txt"));
  EXPECT_FALSE(enabled("cbt_compute"));
  EXPECT_TRUE(enabled("cbt_View"));
  EXPECT_TRUE(enabled("cbt_Save"));
  EXPECT_TRUE(get<QWidget>("ScaledLayout_chazhi")->isVisible());  // the report waits for 计算书

  // A second computation adds a second block after the first.
  type("edt_XiY0", "14");
  EXPECT_TRUE(enabled("cbt_compute"));
  click("cbt_compute");
  // With xi 14, zi1 = 30 + 4 = 34 and zi2 = 50 + 4 = 54, so zii = 34 + (54 - 34) / 4 * 2 = 44. z1i
  // and z2i do not read xi and stay 40 and 50.
  EXPECT_EQ(resultTexts(), (QStringList{"34.00", "54.00", "40.00", "50.00", "44.00"}));
  const QStringList lines = memo();
  ASSERT_EQ(lines.size(), 24);
  EXPECT_EQ(lines.mid(0, 12), FixtureLines("report_2d.txt"));
  EXPECT_EQ(lines[18], "    Y1  |           21  |           30  |           40  |        34.00  ");
}

TEST_F(InterpolationWindow, EachModeShowsReadsAndReportsItsOwnPart) {
  struct Case {
    const char* radio;
    QStringList shownEdits;
    QStringList shownLabels;
  };
  const Case cases[] = {
      {"rd_Yiwei_x",
       {"edt_X1Y0", "edt_X2Y0", "edt_XiY0", "edt_X1Y1", "edt_X2Y1", "edt_XiY1"},
       {"Lb_X1", "Lb_X2", "Lb_Xi", "Lb_Y0", "Lb_Y1"}},
      {"rd_Yiwei_y",
       {"edt_X0Y1", "edt_X0Y2", "edt_X0Yi", "edt_X1Y1", "edt_X1Y2", "edt_X1Yi"},
       {"Lb_X0", "Lb_X1", "Lb_Y1", "Lb_Y2", "Lb_Yi"}},
  };
  for (const Case& c : cases) {
    mode(c.radio);
    for (const auto& row : kEdits) {
      for (const char* e : row) EXPECT_EQ(get(e)->isVisible(), c.shownEdits.contains(e)) << c.radio << " " << e;
    }
    for (const char* l : {"Lb_X0", "Lb_X1", "Lb_X2", "Lb_Xi", "Lb_Y0", "Lb_Y1", "Lb_Y2", "Lb_Yi"}) {
      EXPECT_EQ(get<QLabel>(l)->isVisible(), c.shownLabels.contains(l)) << c.radio << " " << l;
    }
  }
  mode("rd_erwei_xy");
  for (const auto& row : kEdits) {
    for (const char* e : row) EXPECT_TRUE(get(e)->isVisible()) << e;
  }

  // Along X with brown decimals 2: the abscissae read 10.00, 20.00, 12.00.
  mode("rd_Yiwei_x");
  decimals("spb_Brown", 2);
  type("edt_X0Y1", "x");  // not read along X
  // Whatever the typing raised is dropped here, so that the next check speaks of the computation
  // alone: it must pass over a text that this mode does not read.
  dialogs.clear();
  click("cbt_compute");
  EXPECT_TRUE(dialogs.shown().isEmpty());
  EXPECT_EQ(texts({"edt_X1Y0", "edt_X2Y0", "edt_XiY0", "edt_XiY1"}), (QStringList{"10.00", "20.00", "12.00", "32.00"}));
  EXPECT_EQ(label(), "32");
  QStringList lines = memo();
  ASSERT_EQ(lines.size(), 8);
  EXPECT_EQ(lines[4], "    Y0  |        10.00  |        20.00  |        12.00  ");
  EXPECT_EQ(lines[6], "    Y1  |           30  |           40  |        32.00  ");

  // Along Y, with xi = 30 left over from nothing: z1i = 30 + 20 / 4 * 2 = 40.
  type("edt_X0Y1", "21");
  mode("rd_Yiwei_y");
  click("cbt_compute");
  EXPECT_EQ(text("edt_X1Yi"), "40.00");
  EXPECT_EQ(label(), "40");
  lines = memo();
  // The 8 lines of the block along X stay, and the block along Y adds 10. Its y values read 21.00,
  // 25.00 and 23.00 because the brown decimals are still 2, while the blue z values are unpadded.
  ASSERT_EQ(lines.size(), 18);
  EXPECT_EQ(lines.mid(8), (QStringList{
                              "              线性插值计算              ",
                              "----------------------------------------",
                              "        |           X0  |           X1  ",
                              "--------|---------------|---------------",
                              "    Y1  |        21.00  |           30  ",
                              "--------|---------------|---------------",
                              "    Y2  |        25.00  |           50  ",
                              "--------|---------------|---------------",
                              "    Yi  |        23.00  |        40.00  ",
                              "----------------------------------------",
                          }));
}

TEST_F(InterpolationWindow, ExtrapolatesAlongX) {
  // xi = 30 lies beyond x2 = 20, and the line is simply carried on: 30 + (40 - 30) / 10 * (30 -
  // 10) = 50.
  mode("rd_Yiwei_x");
  type("edt_XiY0", "30");
  click("cbt_compute");
  EXPECT_TRUE(dialogs.shown().isEmpty());
  EXPECT_EQ(text("edt_XiY1"), "50.00");
  EXPECT_EQ(label(), "50");
}

TEST_F(InterpolationWindow, EqualAbscissaeStopTheComputation) {
  struct Case {
    const char* radio;
    std::vector<std::pair<const char*, const char*>> inputs;
    const char* message;
  };
  const Case cases[] = {
      {"rd_Yiwei_x", {{"edt_X2Y0", "10"}}, "x1和x2值相等"},
      {"rd_erwei_xy", {{"edt_X2Y0", "10"}, {"edt_X0Y2", "21"}}, "x1和x2值相等"},  // only the first
      {"rd_erwei_xy", {{"edt_X0Y2", "21"}}, "y1和y2值相等"},
      {"rd_Yiwei_y", {{"edt_X0Y2", "21"}}, "y1和y2值相等"},
  };
  for (const Case& c : cases) {
    // Each case starts from a new window with the design values. The new one is built before the
    // assignment destroys the old, so for a moment both exist and share State().
    w = std::make_unique<TChaZhi_FRM>();
    show(w.get());
    click("cbt_compute");  // a first block, so that "no change" shows
    mode(c.radio);
    for (auto [edit, value] : c.inputs) type(edit, value);
    const QStringList resultsBefore = resultTexts();
    const QString labelBefore = label();
    dialogs.clear();
    click("cbt_compute");
    // An ASSERT, because the next lines read the first message; a second one would mean that the y
    // test ran after the x test had already failed.
    ASSERT_EQ(dialogs.shown().size(), 1) << c.message;
    EXPECT_EQ(dialogs.shown()[0].kind, platform::MessageKind::Error);
    EXPECT_EQ(dialogs.shown()[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(resultTexts(), resultsBefore);
    EXPECT_EQ(label(), labelBefore);
    // Still the one block of 12 lines from the first computation: a refused one appends nothing.
    EXPECT_EQ(memo().size(), 12);
    EXPECT_TRUE(enabled("cbt_compute"));
  }
}

TEST_F(InterpolationWindow, UnreadableInputIsReportedAndKeepsTheLastNumber) {
  click("cbt_compute");
  QLineEdit* x1 = get("edt_X1Y0");
  x1->setFocus();
  x1->selectAll();
  QTest::keyClicks(x1, "abc");
  get("edt_X2Y0")->setFocus();  // leaving the edit confirms it
  ASSERT_EQ(dialogs.shown().size(), 1);
  EXPECT_EQ(dialogs.shown()[0].kind, platform::MessageKind::Error);
  EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("输入数据有非数字字符"));
  // The focus is back in the edit with its text untouched, so the user can correct it, while
  // State() keeps the last number that could be read. The old results are gone, since they no
  // longer match what is shown.
  EXPECT_TRUE(x1->hasFocus());
  EXPECT_EQ(x1->text(), "abc");
  EXPECT_EQ(TChaZhi_FRM::State()[Field::x1], 10);
  EXPECT_EQ(resultTexts(), QStringList(5, QString()));
  EXPECT_EQ(label(), "");
  EXPECT_TRUE(enabled("cbt_compute"));

  // 计算 names the text and appends nothing.
  dialogs.clear();
  click("cbt_compute");
  ASSERT_EQ(dialogs.shown().size(), 1);
  EXPECT_TRUE(dialogs.shown()[0].text.contains("abc"));
  EXPECT_EQ(memo().size(), 12);

  // An emptied edit stops a rewrite of its group; the count is kept.
  type("edt_X1Y0", "10");
  type("edt_X0Yi", "");
  EXPECT_EQ(dialogs.texts().last(), QStringLiteral("输入数据有非数字字符"));
  // The brown group now holds an empty edit, so none of its texts is rewritten, not even the valid
  // ones, yet the chosen count is stored; decimals[0] belongs to brown.
  decimals("spb_Brown", 2);
  EXPECT_EQ(TChaZhi_FRM::State().decimals[0], 2);
  EXPECT_EQ(texts({"edt_X1Y0", "edt_X2Y0", "edt_XiY0", "edt_X0Y1", "edt_X0Y2", "edt_X0Yi"}),
            (QStringList{"10", "20", "12", "21", "25", ""}));
}

// Along X (x1 10, x2 20, z11 30, z21 40: zi1 = 30 + (xi − 10)) and both
// ways (also z12 50, z22 60, y1 21, y2 25, yi 23: zi2 = 50 + (xi − 10), z1i =
// 30 + 2/4·20 = 40, z2i = 40 + 2/4·20 = 50, zii = zi1 + 2/4·(zi2 − zi1) = 30 + xi):
// every change of the text of xi, by a key, a paste, a cut or an undo, takes
// the results away and brings 计算 back while the edit is still being typed
// in; one click on 计算 then computes the text shown, and no result of
// another mode.
TEST_F(InterpolationWindow, EveryChangeOfAnInputTakesTheResultsAway) {
  struct Step {
    const char* what;
    std::function<void(QLineEdit*)> keys;
    // The text the keys must leave in the edit, and below it the number that the next computation
    // has to use.
    const char* text;
    double xi;
  };
  auto keys = [](std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> list) {
    // The list is captured by value, as the returned function is stored in a Step and runs long
    // after the argument has gone.
    return [list](QLineEdit* e) {
      for (auto [key, modifiers] : list) QTest::keyClick(e, key, modifiers);
    };
  };
  const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier;
  // The steps build on each other: 12, 15, 1, 18, 1, 18, 8. The cut puts "8" on the clipboard for
  // the last paste, and the undo needs the history of the cut to outlast a click on 计算; a
  // setText() there would clear it. Changing the order changes the expected texts.
  const Step steps[] = {
      {"15 pasted over 12",
       [&](QLineEdit* e) {
         QGuiApplication::clipboard()->setText(QStringLiteral("15"));
         keys({{Qt::Key_A, ctrl}, {Qt::Key_V, ctrl}})(e);
       },
       "15", 15},
      {"a key taking a digit away", keys({{Qt::Key_Backspace, none}}), "1", 1},
      {"a key adding one", keys({{Qt::Key_8, none}}), "18", 18},
      {"a cut", keys({{Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_X, ctrl}}), "1", 1},
      {"an undo", keys({{Qt::Key_Z, ctrl}}), "18", 18},
      {"the cut pasted over all", keys({{Qt::Key_A, ctrl}, {Qt::Key_V, ctrl}}), "8", 8},
  };
  struct Mode {
    const char* radio;
    int blockLines;  // of one computation's report block
    // The five results for xi (zi1, zi2, z1i, z2i, zii); the label's is the mode's own.
    std::function<QStringList(double)> results;
    // An index into the five results: 0 is zi1 along X, 4 is zii both ways.
    int labelResult;
  };
  auto two = [](double v) { return QString::number(v, 'f', 2); };
  const Mode modes[] = {
      {"rd_Yiwei_x", 8, [&](double xi) { return QStringList{two(30 + (xi - 10)), "", "", "", ""}; }, 0},
      {"rd_erwei_xy", 12,
       [&](double xi) { return QStringList{two(30 + (xi - 10)), two(50 + (xi - 10)), two(40), two(50), two(30 + xi)}; },
       4},
  };
  for (const Mode& m : modes) {
    SCOPED_TRACE(m.radio);
    // The results of the mode before would outlive its window in the static state, so it is
    // emptied before the next window is built.
    TChaZhi_FRM::State() = {};
    w = std::make_unique<TChaZhi_FRM>();
    show(w.get());
    mode(m.radio);
    click("cbt_compute");
    ASSERT_EQ(resultTexts(), m.results(12));
    // The expected texts have two decimals and the label none for a whole number, so the last
    // three characters are dropped: "32.00" becomes "32".
    ASSERT_EQ(label(), m.results(12)[m.labelResult].chopped(3));
    QLineEdit* xi = get("edt_XiY0");
    for (const Step& step : steps) {
      // The click on 计算 may have moved the focus, so each step clicks into the edit again and sets
      // the cursor at the end, where Backspace, the added digit and the cut expect it.
      QTest::mouseClick(xi, Qt::LeftButton, {}, xi->rect().center());
      ASSERT_TRUE(xi->hasFocus()) << step.what;
      QTest::keyClick(xi, Qt::Key_End);
      step.keys(xi);
      ASSERT_EQ(xi->text(), step.text) << step.what;
      EXPECT_TRUE(xi->hasFocus()) << step.what;
      EXPECT_EQ(resultTexts(), QStringList(5, QString())) << step.what;
      EXPECT_EQ(label(), "") << step.what;
      EXPECT_TRUE(enabled("cbt_compute")) << step.what;
      click("cbt_compute");
      const QStringList expected = m.results(step.xi);
      EXPECT_EQ(resultTexts(), expected) << step.what;
      EXPECT_EQ(label(), expected[m.labelResult].chopped(3)) << step.what;
      EXPECT_FALSE(enabled("cbt_compute")) << step.what;
    }
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // One computation before the steps and one after each of the six make 7 blocks: 56 lines along
    // X, 84 both ways.
    EXPECT_EQ(memo().size(), m.blockLines * 7);
  }
}

// A number typed key by key passes through texts that are no number ("-",
// "-1e"): the check waits for the end of the edit, while every key has
// already taken the results away.
TEST_F(InterpolationWindow, TheNumberCheckWaitsForTheEndOfTheEdit) {
  mode("rd_Yiwei_x");
  click("cbt_compute");
  QLineEdit* xi = get("edt_XiY0");
  QTest::mouseClick(xi, Qt::LeftButton, {}, xi->rect().center());
  QTest::keyClick(xi, Qt::Key_A, Qt::ControlModifier);
  // A lone "-" is no number, but the old result already belongs to a text that is no longer there,
  // so it goes at once and without a message.
  QTest::keyClick(xi, Qt::Key_Minus);
  EXPECT_EQ(text("edt_XiY1"), "");
  EXPECT_EQ(label(), "");
  EXPECT_TRUE(enabled("cbt_compute"));
  QTest::keyClicks(xi, "1e2");
  EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join('|').toStdString();
  QTest::keyClick(xi, Qt::Key_Return);
  EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join('|').toStdString();
  click("cbt_compute");
  EXPECT_EQ(text("edt_XiY1"), "-80.00");  // 30 + (-100 - 10)

  // Left unfinished, the text is reported once, when the edit ends.
  QTest::mouseClick(xi, Qt::LeftButton, {}, xi->rect().center());
  QTest::keyClick(xi, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(xi, "1e");
  EXPECT_TRUE(dialogs.shown().isEmpty());
  QTest::keyClick(xi, Qt::Key_Return);
  EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("输入数据有非数字字符")});
  EXPECT_TRUE(xi->hasFocus());
  EXPECT_EQ(TChaZhi_FRM::State()[Field::xi], 1);  // the last text that was a number
  get("edt_X2Y0")->setFocus();
  // Still the one message: leaving the edit after Return must not report the same text a second
  // time.
  EXPECT_EQ(dialogs.shown().size(), 1);
}

// A window closed by the program while an input is being typed in: the edit
// ends with the window, and nothing handles it.
TEST_F(InterpolationWindow, ClosedWhileTypingHandlesNothing) {
  QLineEdit* xi = get("edt_XiY0");
  QTest::mouseClick(xi, Qt::LeftButton, {}, xi->rect().center());
  QTest::keyClick(xi, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(xi, "1e");
  // Destroying the window takes the focus from the edit, which would otherwise end the edit and
  // run the number check on "1e".
  w.reset();
  EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join('|').toStdString();
}

TEST_F(InterpolationWindow, DecimalsRewriteTheirOwnGroup) {
  click("cbt_compute");
  // The green decimals change only how the results are written: they stay valid, so the texts are
  // rewritten in place and 计算 stays disabled.
  decimals("spb_Green", -1);
  EXPECT_EQ(resultTexts(), (QStringList{"32", "52", "40", "50", "42"}));
  EXPECT_EQ(label(), "42");
  EXPECT_FALSE(enabled("cbt_compute"));
  decimals("spb_Green", 3);
  EXPECT_EQ(resultTexts(), (QStringList{"32.000", "52.000", "40.000", "50.000", "42.000"}));

  // Padding the inputs leaves their values alone, as the comparison with the state shows, but it
  // changes their texts, so the results are cleared and 计算 is enabled.
  decimals("spb_Brown", 2);
  EXPECT_EQ(texts({"edt_X1Y0", "edt_X2Y0", "edt_XiY0", "edt_X0Y1", "edt_X0Y2", "edt_X0Yi"}),
            (QStringList{"10.00", "20.00", "12.00", "21.00", "25.00", "23.00"}));
  const auto& s = TChaZhi_FRM::State();
  EXPECT_EQ((std::vector<double>{s[Field::x1], s[Field::x2], s[Field::xi], s[Field::y1], s[Field::y2], s[Field::yi]}),
            (std::vector<double>{10, 20, 12, 21, 25, 23}));
  EXPECT_EQ(resultTexts(), QStringList(5, QString()));
  EXPECT_EQ(label(), "");
  EXPECT_TRUE(enabled("cbt_compute"));
  decimals("spb_Green", 2);  // cleared results stay empty
  EXPECT_EQ(resultTexts(), QStringList(5, QString()));

  // An input keeps every digit it has.
  type("edt_X1Y0", "10.25");
  decimals("spb_Brown", 1);
  EXPECT_EQ(text("edt_X1Y0"), "10.25");
  EXPECT_EQ(text("edt_X2Y0"), "20.0");
  type("edt_X1Y0", "0.00001");
  // Two decimals would turn 0.00001 into 0.00, a different input, so the edit must still read back
  // as the same number. With five decimals it fits and is written out in full.
  decimals("spb_Brown", 2);
  EXPECT_EQ(korvane::ReadLocaleNumber(text("edt_X1Y0")), 0.00001);
  EXPECT_EQ(s[Field::x1], 0.00001);
  decimals("spb_Brown", 5);
  EXPECT_EQ(text("edt_X1Y0"), "0.00001");

  // The blue group of the mode shown, and no other edit.
  mode("rd_Yiwei_y");
  decimals("spb_Blue", 1);
  EXPECT_EQ(texts({"edt_X1Y1", "edt_X2Y1", "edt_X1Y2", "edt_X2Y2"}), (QStringList{"30.0", "40", "50.0", "60"}));
  mode("rd_Yiwei_x");
  // Along X the blue group is z11 and z21. edt_X1Y2 keeps the "50.0" that the mode before gave it.
  decimals("spb_Blue", 2);
  EXPECT_EQ(texts({"edt_X1Y1", "edt_X2Y1", "edt_X1Y2", "edt_X2Y2"}), (QStringList{"30.00", "40.00", "50.0", "60"}));
  // Held arrows step one at a time.
  QTest::keyClick(get<QSpinBox>("spb_Blue"), Qt::Key_Up);
  EXPECT_EQ(text("edt_X1Y1"), "30.000");
  EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(InterpolationWindow, ModeClicksShowOnlyResultsOfTheInputsShown) {
  // Nothing computed yet: no result to show (not a 0).
  for (const char* r : {"rd_Yiwei_x", "rd_Yiwei_y", "rd_erwei_xy"}) {
    mode(r);
    EXPECT_EQ(label(), "") << r;
  }
  click("cbt_compute");
  // A click on a mode picks the label's result among those already computed: zi1 along X, z1i
  // along Y, zii both ways. It computes nothing itself, and 计算 is enabled again for the mode now
  // chosen.
  const std::pair<const char*, const char*> shown[] = {{"rd_Yiwei_x", "32"}, {"rd_Yiwei_y", "40"}, {"rd_erwei_xy", "42"}};
  for (auto [radio, value] : shown) {
    mode(radio);
    EXPECT_EQ(label(), value) << radio;
    EXPECT_TRUE(enabled("cbt_compute"));
  }
  EXPECT_EQ(resultTexts(), (QStringList{"32.00", "52.00", "40.00", "50.00", "42.00"}));  // untouched

  // y1 changes: zi1 still belongs to the inputs along X, zii and z1i do not.
  type("edt_X0Y1", "22");
  EXPECT_EQ(label(), "");
  mode("rd_Yiwei_x");
  EXPECT_EQ(label(), "32");
  mode("rd_Yiwei_y");
  EXPECT_EQ(label(), "");
  mode("rd_erwei_xy");
  EXPECT_EQ(label(), "");
  EXPECT_EQ(resultTexts(), QStringList(5, QString()));
}

TEST_F(InterpolationWindow, ReportLayerAndBack) {
  click("cbt_compute");
  click("cbt_View");
  EXPECT_FALSE(get<QWidget>("ScaledLayout_chazhi")->isVisible());
  EXPECT_TRUE(get<QWidget>("ScaledLayout_jieguo")->isVisible());
  EXPECT_TRUE(enabled("cbt_fanhui"));
  EXPECT_TRUE(enabled("cbt_Save"));
  // Going back swaps the layers and nothing more: the results stay and 计算 stays disabled, since no
  // input has changed.
  click("cbt_fanhui");
  EXPECT_TRUE(get<QWidget>("ScaledLayout_chazhi")->isVisible());
  EXPECT_FALSE(get<QWidget>("ScaledLayout_jieguo")->isVisible());
  EXPECT_TRUE(enabled("cbt_fanhui"));
  EXPECT_FALSE(enabled("cbt_compute"));
  EXPECT_EQ(resultTexts(), (QStringList{"32.00", "52.00", "40.00", "50.00", "42.00"}));
  // A changed input clears the results but not the report, so the report can still be viewed and
  // saved.
  type("edt_X1Y1", "31");
  EXPECT_TRUE(enabled("cbt_View"));  // for the life of the window
  EXPECT_TRUE(enabled("cbt_Save"));
}

TEST_F(InterpolationWindow, ReopenedWindowStartsFromItsDesignButKeepsTheResults) {
  w.reset();
  using Instance = platform::FormInstance<TChaZhi_FRM>;
  TChaZhi_FRM* first = Instance::Open();
  ASSERT_NE(first, nullptr);
  // A second Open while the window exists gives null and no new window.
  EXPECT_EQ(Instance::Open(), nullptr);  // one at a time
  first->findChild<QSpinBox*>("spb_Green")->setValue(0);
  first->findChild<QLineEdit*>("edt_X1Y1")->setText("130");
  QTest::keyClick(first->findChild<QLineEdit*>("edt_X1Y1"), Qt::Key_Return);
  QTest::mouseClick(first->findChild<QPushButton*>("cbt_compute"), Qt::LeftButton);
  // zi1 = 130 + (40 - 130) / 10 * 2 = 112; zii = 112 + (52 - 112) / 4 * 2 = 82
  EXPECT_EQ(first->findChild<QLineEdit*>("edt_XiYi")->text(), "82");
  QTest::mouseClick(first->findChild<QPushButton*>("cbt_Close"), Qt::LeftButton);
  // Closing deletes the window through a deferred event, which this delivers; only then does the
  // instance forget it and a new one can be opened.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Instance::get(), nullptr);

  TChaZhi_FRM* second = Instance::Open();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->findChild<QLineEdit*>("edt_X1Y1")->text(), "30");
  EXPECT_EQ(second->findChild<QSpinBox*>("spb_Green")->value(), 2);
  EXPECT_TRUE(second->findChild<QPlainTextEdit*>("Memo_jieguo")->toPlainText().isEmpty());
  // The new window writes the design inputs into the shared state, so z11 is 30 again, but leaves
  // the results: zii still holds the 82 that was worked from z11 = 130.
  EXPECT_EQ(TChaZhi_FRM::State()[Field::z11], 30);
  EXPECT_EQ(TChaZhi_FRM::State()[Field::zii], 82);  // the earlier window's result
  QTest::mouseClick(second->findChild<QPushButton*>("cbt_compute"), Qt::LeftButton);
  EXPECT_EQ(second->findChild<QLineEdit*>("edt_XiYi")->text(), "42.00");
  second->close();  // the close box
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Instance::get(), nullptr);
}

TEST_F(InterpolationWindow, SavesTheReportWithEachOverwriteAnswer) {
  const QString path = platform::DocumentsPath(kReportName);
  click("cbt_compute");
  click("cbt_View");
  click("cbt_Save");
  EXPECT_TRUE(dialogs.shown().isEmpty());
  EXPECT_EQ(ReadBytes(path), Fixture("report_2d.txt"));
  // The save button goes off after a save; the later rounds compute again before they save.
  EXPECT_FALSE(enabled("cbt_Save"));

  // Yes replaces the file with both blocks.
  click("cbt_fanhui");
  mode("rd_Yiwei_x");
  click("cbt_compute");
  click("cbt_View");
  // The answer is queued before the click, since the question is asked and answered while the
  // click is handled.
  dialogs.queueAnswer(Answer::Yes);
  click("cbt_Save");
  EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("文件已存在，是否覆盖?")});
  EXPECT_EQ(dialogs.shown()[0].kind, platform::MessageKind::Confirmation);
  // The memo gathers blocks for the life of the window, so the new file holds the first report and
  // the one along X after it.
  EXPECT_EQ(ReadBytes(path), Fixture("report_2d_then_x.txt"));
  EXPECT_FALSE(enabled("cbt_Save"));

  // No leaves it and saves under a time-stamped name; a second No in the same
  // second never replaces the first.
  const QByteArray withThird = Fixture("report_2d_then_x.txt") + "\r\n" + Fixture("report_2d.txt").mid(3);
  QStringList renamed;
  for (int round = 0; round < 2; ++round) {
    click("cbt_fanhui");
    mode("rd_erwei_xy");
    click("cbt_compute");
    click("cbt_View");
    dialogs.clear();
    dialogs.queueAnswer(Answer::No);
    click("cbt_Save");
    EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("文件已存在，是否覆盖?"),
                                            QStringLiteral("结果已附加时间改名另存。")}));
    EXPECT_EQ(ReadBytes(path), Fixture("report_2d_then_x.txt"));
    EXPECT_FALSE(enabled("cbt_Save"));
    const QStringList files = QDir(platform::DocumentsFolder())
                                  .entryList({QStringLiteral("线性插值计算_*.txt")}, QDir::Files, QDir::Time);
    ASSERT_EQ(files.size(), round + 1);
    // Each round adds one file, and only a name not seen before is appended, so renamed follows
    // the order of the saves even if two files bear the same time.
    for (const QString& f : files) {
      if (!renamed.contains(f)) renamed << f;
    }
  }
  ASSERT_EQ(renamed.size(), 2);
  // Fourteen digits of date and time, then a counter where the name is already taken, which keeps
  // two saves in one second apart.
  const QRegularExpression name(QStringLiteral("^线性插值计算_\\d{14}(_\\d+)?\\.txt$"));
  for (const QString& f : renamed) EXPECT_TRUE(name.match(f).hasMatch()) << f.toStdString();
  const QDir docs(platform::DocumentsFolder());
  EXPECT_EQ(ReadBytes(docs.filePath(renamed[0])), withThird);
  // The second renamed file has one block more than the first, as the memo went on growing between
  // the two saves.
  EXPECT_EQ(ReadBytes(docs.filePath(renamed[1])), withThird + "\r\n" + Fixture("report_2d.txt").mid(3));
}

TEST_F(InterpolationWindow, RefusedPermissionSavesNothing) {
  // Stays in force until the test ends and refuses each request for permission.
  platform::ScriptedPermission refuse(false);
  click("cbt_compute");
  click("cbt_View");
  click("cbt_Save");
  EXPECT_EQ(refuse.requests(), 1);
  EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("无权存盘")});
  EXPECT_FALSE(QFile::exists(platform::DocumentsPath(kReportName)));
  // The button stays on, unlike after a save, so the user can try again.
  EXPECT_TRUE(enabled("cbt_Save"));
}

TEST_F(InterpolationWindow, SavesTheMemoAsTheUserLeftIt) {
  click("cbt_compute");
  click("cbt_View");
  // The memo can be edited, and its text as it stands is what gets saved: the added line must
  // reach the file after a CR LF instead of being lost to a report built anew.
  get<QPlainTextEdit>("Memo_jieguo")->appendPlainText(QStringLiteral("校核：张工"));
  click("cbt_Save");
  EXPECT_EQ(ReadBytes(platform::DocumentsPath(kReportName)),
            Fixture("report_2d.txt") + QStringLiteral("\r\n校核：张工").toUtf8());
}

TEST_F(InterpolationWindow, NoTextInAnyEditBreaksIt) {
  const QStringList odd{"",     " ",     "abc",   "1e400", "-1e400", "nan",    "inf",  "1,5",
                        "--1",  "1e-400", "12.5.3", "0x1F", "\t",     QString(400, QLatin1Char('9')),
                        QStringLiteral("１２"), QStringLiteral("线性"), QStringLiteral("ζ"), "1e308", "-1e308"};
  for (const char* radio : {"rd_Yiwei_x", "rd_Yiwei_y", "rd_erwei_xy"}) {
    mode(radio);
    // Counts the labels that showed a number, so that the mode cannot pass merely because all the
    // texts were refused and nothing was left to check.
    int results = 0;
    for (const char* input : kInputs) {
      const QString before = text(input);
      for (const QString& t : odd) {
        QLineEdit* e = get(input);
        e->setText(t);
        QTest::keyClick(e, Qt::Key_Return);
        click("cbt_compute");
        const QString shown = label();
        if (!shown.isEmpty()) {
          ++results;
          const auto v = korvane::ReadLocaleNumber(shown);
          // Whatever was typed, a result that is shown must read back as a finite number: no "nan"
          // or "inf", even from 1e400 or 1e308.
          EXPECT_TRUE(v && std::isfinite(*v)) << shown.toStdString();
        }
      }
      type(input, before);  // the others stay valid, so a result can show
    }
    EXPECT_GT(results, 0) << radio;
  }
  // A line steeper than a double can hold is refused with a message.
  mode("rd_Yiwei_x");
  type("edt_X1Y0", "0");
  type("edt_X2Y0", "1e-300");
  type("edt_XiY0", "1");
  type("edt_X1Y1", "0");
  type("edt_X2Y1", "1e300");
  dialogs.clear();
  // The slope is 1e300 / 1e-300 = 1e600, far above the largest double, about 1.8e308. The
  // computation has to end in a message, with no block added and no result in the label.
  const int lines = memo().size();
  click("cbt_compute");
  EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("插值结果超出数值范围")});
  EXPECT_EQ(memo().size(), lines);
  EXPECT_EQ(label(), "");
}

}  // namespace

namespace {

TEST_F(InterpolationWindow, CommaDecimalLocaleReadsBackWhatItWrites) {
  // The destructor puts the locale back on each way out of the test, a failed ASSERT included. The
  // window from SetUp was built under the old locale, so a new one is made after this.
  struct GermanLocale {
    GermanLocale() { QLocale::setDefault(QLocale(QLocale::German)); }
    ~GermanLocale() { QLocale::setDefault(QLocale::c()); }
  } german;
  w = std::make_unique<TChaZhi_FRM>();
  show(w.get());
  decimals("spb_Brown", 2);
  type("edt_XiY0", "12,5");
  click("cbt_compute");
  // No message means that the texts the window itself wrote, such as "10,00", were read back as
  // numbers with a decimal comma.
  EXPECT_TRUE(dialogs.shown().isEmpty());
  EXPECT_EQ(texts({"edt_X1Y0", "edt_XiY0"}), (QStringList{"10,00", "12,50"}));
  // zi1 = 30 + 10 / 10 * 2.5 = 32.5; zii = 32.5 + (52.5 - 32.5) / 4 * 2 = 42.5
  EXPECT_EQ(text("edt_XiYi"), "42,50");
  EXPECT_EQ(label(), "42,5");
  EXPECT_EQ(TChaZhi_FRM::State()[Field::xi], 12.5);
}

}  // namespace

TEST_F(InterpolationWindow, ComputesWithTheValueItShowsAfterATwentyDigitInput) {
  mode("rd_Yiwei_x");
  type("edt_XiY0", "12.345678901234567890");
  // The slope is about 4e14 per unit of xi. Cutting the typed number to the 15 digits shown moves
  // it by about 3.2e-14 and so the result by about 13: a computation with the unrounded xi could
  // not pass unnoticed.
  type("edt_X2Y1", "4000000000000000");  // a steep line shows any change of xi
  click("cbt_compute");
  const auto& state = TChaZhi_FRM::State();
  // The edit, the state and the report hold the number the result came from.
  EXPECT_EQ(text("edt_XiY0"), "12.3456789012346");
  EXPECT_EQ(korvane::ReadLocaleNumber(text("edt_XiY0")), state[Field::xi]);
  const double zi1 = state[Field::zi1];
  // Worked again from the xi held in the state and compared exactly, which ties the result to the
  // number shown and not to the one typed.
  EXPECT_EQ(zi1, korvane::InterpolateLinearChecked(10, 20, state[Field::xi], 30, 4e15));
  const QStringList block = memo();
  ASSERT_EQ(block.size(), 8);
  EXPECT_TRUE(block[4].contains(QStringLiteral("12.3456789012346  ")));
  // Columns stay aligned: every bar of the block stands where the header's do.
  QList<qsizetype> bars;
  for (qsizetype i = 0; i < block[2].size(); ++i) {
    if (block[2][i] == QLatin1Char('|')) bars << i;
  }
  ASSERT_EQ(bars.size(), 3);
  // "12.3456789012346" has 16 characters and a cell has room for 13, so its whole column must
  // widen: if one row grew alone, its bars would no longer stand under the header's.
  for (int line : {3, 4, 5, 6}) {
    for (qsizetype b : bars) EXPECT_EQ(block[line][b], QLatin1Char('|')) << line;
  }
  // The title is left out, as its characters take two columns each and its length in characters is
  // therefore smaller.
  for (const QString& line : block.mid(1)) EXPECT_EQ(line.size(), block[1].size());

  // The next computation of the same inputs gives the same result.
  mode("rd_Yiwei_x");
  // The rounded xi is now the input, so rounding it again changes nothing and the result stays the
  // same to the last bit.
  click("cbt_compute");
  EXPECT_EQ(TChaZhi_FRM::State()[Field::zi1], zi1);
  EXPECT_EQ(text("edt_XiY0"), "12.3456789012346");
}

namespace {

// A two-way value that is exactly a half at the green places reads as a hand
// rounds it, in its cell, the label, the report and the saved file alike,
// though its two rows along X are thirds.
TEST_F(InterpolationWindow, TwoWayHalvesReadAsAHandRoundsThem) {
  struct Case {
    const char* name;
    QStringList inputs;   // x1 x2 xi y1 y2 yi z11 z21 z12 z22
    int green;            // decimals
    QStringList results;  // zi1 zi2 z1i z2i zii
    QString label;
  };
  // A value such as 7.485 has no exact double, so rounding the stored binary number could give
  // 7.48; the cell must show the 7.49 of the decimal. The case 0.5 at no decimals expects 1, which
  // also rules out rounding halves to the even digit, as that would give 0. The label keeps the
  // unrounded digits.
  const Case cases[] = {
      // zi1 = 0.6 + 40.4/3 = 14.0667; zi2 = 0.95 - 0.14/3 = 0.90333; z1i = (0.6 + 0.95)/2 = 0.775;
      // z2i = (41 + 0.81)/2 = 20.905; zii = (14.0667 + 0.90333)/2 = 14.97/2 = 7.485 (1497/200)
      {"thirds to 7.485",
       {"10", "40", "20", "21", "25", "23", "0.6", "41", "0.95", "0.81"},
       2,
       {"14.07", "0.90", "0.78", "20.91", "7.49"},
       "7.485"},
      // zi1 = 30 - 28.96/3 = 20.34667; zi2 = 50 - 49.19/3 = 33.60333; z1i = 40; z2i = 1.85/2 = 0.925;
      // zii = 53.95/2 = 26.975
      {"thirds to 26.975",
       {"10", "40", "20", "21", "25", "23", "30", "1.04", "50", "0.81"},
       2,
       {"20.35", "33.60", "40.00", "0.93", "26.98"},
       "26.975"},
      // zi1 = 1/3, zi2 = 2/3, z1i = 0, z2i = 1.5, zii = (1/3 + 2/3)/2 = 0.5
      {"a half at no decimals", {"0", "3", "1", "0", "2", "1", "0", "1", "0", "2"}, 0, {"0", "1", "0", "2", "1"}, "0.5"},
      // zi1 = 0.7/3 = 0.2333, zi2 = 2/3, z1i = 0, z2i = 2.7/2 = 1.35, zii = (0.7/3 + 2/3)/2 = 2.7/6 = 0.45
      {"a half at one decimal",
       {"0", "3", "1", "0", "2", "1", "0", "0.7", "0", "2"},
       1,
       {"0.2", "0.7", "0.0", "1.4", "0.5"},
       "0.45"},
  };
  // Must follow the order of Case::inputs, as the two lists are walked with one index.
  const char* const inputs[] = {"edt_X1Y0", "edt_X2Y0", "edt_XiY0", "edt_X0Y1", "edt_X0Y2",
                                "edt_X0Yi", "edt_X1Y1", "edt_X2Y1", "edt_X1Y2", "edt_X2Y2"};
  for (const bool comma : {false, true}) {
    if (comma) QLocale::setDefault(QLocale(QLocale::German));
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (comma ? " de_DE" : ""));
      auto local = [comma](QString t) { return comma ? t.replace(QLatin1Char('.'), QLatin1Char(',')) : t; };
      TChaZhi_FRM::State() = {};
      QDir docs(platform::DocumentsFolder());
      // A report saved by the case before would bring up the overwrite question, for which no
      // answer is queued here.
      for (const QString& f : docs.entryList({QStringLiteral("线性插值计算*")}, QDir::Files)) docs.remove(f);
      w = std::make_unique<TChaZhi_FRM>();
      show(w.get());
      for (int i = 0; i < 10; ++i) type(inputs[i], local(c.inputs[i]));
      decimals("spb_Green", c.green);
      click("cbt_compute");
      ASSERT_TRUE(dialogs.shown().isEmpty());
      QStringList results;
      for (const QString& r : c.results) results << local(r);
      EXPECT_EQ(resultTexts(), results);
      EXPECT_EQ(label(), local(c.label));
      // The report's Yi row holds the cells as shown, and the file the report.
      const QStringList lines = memo();
      ASSERT_EQ(lines.size(), 12);
      // The last cell of the Yi row is zii, set to the right in 13 columns: "7.49" has 9 blanks
      // before it. The report must take the rounded cell text, not the label's "7.485".
      EXPECT_TRUE(lines[10].endsWith(QStringLiteral("  |") + QString(13 - results[4].size(), QLatin1Char(' ')) +
                                     results[4] + QStringLiteral("  ")))
          << lines[10].toStdString();
      EXPECT_TRUE(lines[6].contains(QStringLiteral(" ") + results[0] + QStringLiteral("  "))) << lines[6].toStdString();
      click("cbt_View");
      click("cbt_Save");
      const QString saved = QString::fromUtf8(ReadBytes(platform::DocumentsPath(kReportName)).mid(3));
      // Without its mark and split at CR LF, the file must match the memo line by line, so the
      // saved numbers cannot be rounded differently from those on the screen.
      EXPECT_EQ(saved.split(QStringLiteral("\r\n")), lines);
    }
  }
  QLocale::setDefault(QLocale::c());
}

}  // namespace
