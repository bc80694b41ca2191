/*
 * Switches a section panel between its three kinds and checks the labels, lists and texts it
 * refills. Each switch sets the kind combo and then calls applyKind, which rewrites the second and
 * depth boxes. Counters in the fixture record handler runs while signal spies watch the same
 * boxes, so a handler call can be told apart from an emitted edit.
 */
#include "calc/common/section_panel.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>

using namespace korvane;

namespace {

// Owns the widgets that the panel's config points to. The handlers capture this, so the object
// must stay at one address while the panel is in use.
struct Panel {
  QComboBox kind, first, second, depth;
  QLabel firstLabel, secondLabel;
  int secondRuns = 0, depthRuns = 0;
  SectionPanel panel;

  explicit Panel(Refill how) {
    kind.addItems({"圆桩", "椭圆桩", "矩形桩"});
    for (QComboBox* b : {&first, &second, &depth}) b->setEditable(true);
    SectionPanelConfig c;
    c.kind = &kind;
    c.first = &first;
    c.second = &second;
    c.firstLabel = &firstLabel;
    c.secondLabel = &secondLabel;
    c.depth = &depth;
    c.labels = SectionLabels::Padded(2);
    // Both boxes get the same refill mode, so one loop value decides what the two counters should
    // show.
    c.secondRefill = c.depthRefill = how;
    c.secondHandler = [this] { ++secondRuns; };
    c.depthHandler = [this] { ++depthRuns; };
    panel = SectionPanel(c, [](QWidget*, bool, const QString&) {});
  }
  void choose(int k) {
    kind.setCurrentIndex(k);
    panel.applyKind();
  }
};

}  // namespace

// Quiet and notifying refills never emit an edit; a notifying one runs the
// box's handler once, and only when the refill changed its text.
TEST(SectionPanel, RefillsQuietlyAndNotifiesOnlyAChangedText) {
  for (Refill how : {Refill::Quiet, Refill::Notify}) {
    Panel p(how);
    QSignalSpy edits(&p.second, &QComboBox::currentTextChanged);
    QSignalSpy depthEdits(&p.depth, &QComboBox::currentTextChanged);
    // Expected handler runs per changed text: 1 when notifying, 0 when quiet.
    const int once = how == Refill::Notify ? 1 : 0;

    p.choose(1);
    EXPECT_EQ(p.second.currentText(), "500");
    EXPECT_EQ(p.depth.currentText(), "1.0d");
    EXPECT_EQ(p.secondRuns, once);
    EXPECT_EQ(p.depthRuns, once);
    p.panel.applyKind();  // the same kind again: texts unchanged
    EXPECT_EQ(p.secondRuns, once);
    EXPECT_EQ(p.depthRuns, once);

    p.choose(2);
    EXPECT_EQ(p.firstLabel.text(), QStringLiteral("矩形长边尺寸  a (mm)"));
    EXPECT_EQ(p.secondLabel.text(), QStringLiteral("矩形短边尺寸  b (mm)"));
    EXPECT_EQ(p.second.count(), 11);
    EXPECT_EQ(p.second.currentText(), "1000");
    EXPECT_EQ(p.depth.currentText(), "1.0b");
    EXPECT_EQ(p.depth.count(), 12);
    EXPECT_EQ(p.depth.itemText(11), "3000");
    // The counters add up over the whole sequence: 500 became 1000 and 1.0d became 1.0b, a second
    // change for each box.
    EXPECT_EQ(p.secondRuns, 2 * once);
    EXPECT_EQ(p.depthRuns, 2 * once);

    p.choose(0);
    EXPECT_EQ(p.firstLabel.text(), QStringLiteral("桩  身   直   径  d (mm)"));
    EXPECT_EQ(p.secondLabel.text(), QStringLiteral("椭圆直段长度  c (mm)"));
    // A circle disables the second box yet still refills it, and its change from 1000 to 0 still
    // runs the handler.
    EXPECT_FALSE(p.second.isEnabled());
    EXPECT_FALSE(p.secondLabel.isEnabled());
    EXPECT_EQ(p.second.currentText(), "0");
    EXPECT_EQ(p.second.itemText(11), "1200");  // the circle's own list
    EXPECT_EQ(p.secondRuns, 3 * once);
    EXPECT_EQ(p.depthRuns, 3 * once);

    // Zero even when notifying, since the handlers ran without currentTextChanged being emitted.
    EXPECT_EQ(edits.count(), 0);
    EXPECT_EQ(depthEdits.count(), 0);
  }
}
