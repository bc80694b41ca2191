#include "calc/common/slider_zoom.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QSlider>

using namespace korvane;

namespace {

// Carries a pinch from `from` to `to` in `events` equal moves after its begin event.
void Pinch(SliderZoom& z, double from, double to, int events) {
  z.pinch(from, true);
  for (int i = 1; i <= events; ++i) z.pinch(from + (to - from) * i / events, false);
}

}  // namespace

// Font size 4–24 at 9, 20 units of finger distance per size: 60 units are 3
// sizes however many events carry them, spreading or closing alike.
TEST(SliderZoom, FontSizeMovesWithTheDistanceNotTheEvents) {
  for (int events : {1, 7, 60, 600}) {
    QSlider size;
    size.setRange(4, 24);
    size.setValue(9);
    SliderZoom z(20);
    z.add(&size);
    Pinch(z, 100, 160, events);
    EXPECT_EQ(size.value(), 12) << events;
    EXPECT_NEAR(z.exact(0), 12, 1e-9) << events;
    Pinch(z, 160, 100, events);
    EXPECT_EQ(size.value(), 9) << events;
    Pinch(z, 100, 90, events);  // half a size smaller
    EXPECT_NEAR(z.exact(0), 8.5, 1e-9) << events;
    Pinch(z, 90, 100, events);
    EXPECT_EQ(size.value(), 9) << events;
  }
}

// Bounds hold the value, and the way back starts from the bound; a value set
// elsewhere (the wheel, the slider itself) is where the next pinch starts.
TEST(SliderZoom, BoundsAndValuesSetElsewhere) {
  QSlider size;
  size.setRange(4, 24);
  size.setValue(9);
  SliderZoom z(20);
  z.add(&size);
  Pinch(z, 100, 500, 400);  // +20 sizes: 29 held at 24
  EXPECT_EQ(size.value(), 24);
  Pinch(z, 500, 400, 100);  // -5 from 24
  EXPECT_EQ(size.value(), 19);
  Pinch(z, 100, 107, 7);  // 19.35 shows 19
  EXPECT_EQ(size.value(), 19);
  size.setValue(12);
  z.shift(1);
  EXPECT_EQ(size.value(), 13);
  EXPECT_NEAR(z.exact(0), 13, 1e-9);
}

// Margins (side 50–180, top 60–300, both at 80), one margin unit per 10 units
// of finger distance, spreading narrows them: 30 units in 30 events give 77.
TEST(SliderZoom, MarginsNarrowAsTheFingersSpread) {
  QScrollBar side, top;
  side.setRange(50, 180);
  top.setRange(60, 300);
  side.setValue(80);
  top.setValue(80);
  SliderZoom z(-10);
  z.add(&side);
  z.add(&top);
  Pinch(z, 200, 230, 30);
  EXPECT_EQ(side.value(), 77);
  EXPECT_EQ(top.value(), 77);
  Pinch(z, 230, 200, 30);
  EXPECT_EQ(side.value(), 80);
  EXPECT_EQ(top.value(), 80);
  Pinch(z, 200, 175, 100);  // +2.5: 82.5 each
  EXPECT_NEAR(z.exact(0), 82.5, 1e-9);
  EXPECT_NEAR(z.exact(1), 82.5, 1e-9);
  Pinch(z, 200, 600, 400);  // -40: side held at 50, top at 60, from 42.5
  EXPECT_EQ(side.value(), 50);
  EXPECT_EQ(top.value(), 60);
}
