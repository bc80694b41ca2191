#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "painted_colour.h"
#include "platform/text_colour.h"

namespace {

const QColor kGreen(0x00, 0x80, 0x00);
const QColor kFuchsia(0xFF, 0x00, 0xFF);

// A window carrying a sheet of its own, as the calculator windows do, with
// one control of each kind that the program colours.
struct Controls {
  QWidget window;
  QLineEdit* edit = new QLineEdit(QStringLiteral("1234.56"), &window);
  QLabel* label = new QLabel(QStringLiteral("竖向荷载标准值限值 [Nk] (kN)"), &window);
  QComboBox* box = new QComboBox(&window);
  QCheckBox* tick = new QCheckBox(QStringLiteral("突破限值时端阻系数折减"), &window);
  Controls() {
    window.setStyleSheet(QStringLiteral("QPushButton { border-radius: 8px; }"));
    box->setEditable(true);
    box->setEditText(QStringLiteral("0.85"));
    QFont f = window.font();
    f.setPixelSize(18);
    window.setFont(f);
    int y = 0;
    for (QWidget* w : all()) w->setGeometry(0, y, 300, 32), y += 40;
    window.resize(300, y);
    window.show();
  }
  QList<QWidget*> all() const { return {edit, label, box, tick}; }
};

}  // namespace

// The fault the helper exists for: a palette under a style sheet colour is
// not what is painted, and the helper sees the sheet's colour.
TEST(PaintedColour, SeesTheStyleSheetColourOverAPalette) {
  Controls c;
  for (QWidget* w : c.all()) {
    w->setStyleSheet(QStringLiteral("color: #008000;"));
    QPalette pal = w->palette();
    for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) pal.setColor(role, kFuchsia);
    w->setPalette(pal);
    if (auto* box = qobject_cast<QComboBox*>(w)) box->lineEdit()->setPalette(pal);
    EXPECT_EQ(PaintedTextColour(w), kGreen) << w->metaObject()->className();
    EXPECT_NE(PaintedTextColour(w), w->palette().color(QPalette::Text)) << w->metaObject()->className();
  }
}

TEST(TextColour, WinsOverTheFormsSheetAndKeepsItsOtherRules) {
  Controls c;
  for (QWidget* w : c.all()) {
    w->setStyleSheet(QStringLiteral("color: #008000; border-radius: 10px;"));
    SetTextColour(w, kFuchsia);
    EXPECT_EQ(PaintedTextColour(w), kFuchsia) << w->metaObject()->className();
    EXPECT_EQ(w->styleSheet(), QStringLiteral("border-radius: 10px;"));
    SetTextColour(w, kGreen);
    EXPECT_EQ(PaintedTextColour(w), kGreen) << w->metaObject()->className();
  }
}

// The colour a disabled control of w's kind paints its text in: the
// palette's disabled text colour for an edit or a box, its disabled window
// text for a label or a check box, from the application's palette, which no
// colouring of ours touches.
QColor DisabledColourOf(const QWidget* w) {
  const bool field = qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w);
  return QApplication::palette(w).color(QPalette::Disabled, field ? QPalette::Text : QPalette::WindowText);
}

// A coloured control that is disabled paints in the palette's disabled
// colour, not in a colour of its own, and paints its colour again once
// enabled.
TEST(TextColour, ADisabledControlLooksDisabled) {
  Controls c;
  for (QWidget* w : c.all()) {
    const char* kind = w->metaObject()->className();
    SetTextColour(w, QColor(0, 0, 0));
    w->setEnabled(false);
    SetTextColour(w, QColor(0, 0, 0));
    ASSERT_NE(DisabledColourOf(w), QColor(0, 0, 0)) << kind;
    EXPECT_EQ(PaintedTextColour(w), DisabledColourOf(w)) << kind;
    w->setEnabled(true);
    EXPECT_EQ(PaintedTextColour(w), QColor(0, 0, 0)) << kind;
  }
}
