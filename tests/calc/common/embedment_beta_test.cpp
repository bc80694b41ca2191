/*
 * Pins down the embedment coefficients of the circle, ellipse and rectangle sections. The first
 * test sends each worked case through one call of EmbedmentCoefficient and compares the four
 * results. The second reads cells of the tables directly, so a changed cell can be told apart from
 * a changed interpolation.
 */
#include "calc/common/embedment_beta.h"

#include <gtest/gtest.h>

using namespace korvane;

// Worked values of the embedment tables of DBJ 50-200-2014 (clause 5.3.8).
TEST(EmbedmentBeta, BandsAndLookUps) {
  struct Case {
    EmbedmentSection section;
    double r, s;
    // Below r 0.5 both coefficients are 1; from there on betaR is 1.2 times beta, so the circle at
    // 2.5 has 1.2625 and 1.515.
    double beta, betaR, used;
    // Set from r 5 itself, where used still equals r: 4.999 is not capped, while 5 and 7.3 both
    // are, with used 5.
    bool capped;
  };
  using S = EmbedmentSection;
  const Case cases[] = {
      {S::Circle, 0.3, 0, 1, 1, 0.3, false},
      {S::Circle, 0.5, 0, 1, 1.2, 0.5, false},
      {S::Circle, 0.99, 0, 1, 1.2, 0.99, false},
      {S::Circle, 1, 0, 1.105, 1.326, 1, false},
      {S::Circle, 2.5, 0, 1.2625, 1.515, 2.5, false},
      {S::Circle, 5, 0, 1.525, 1.83, 5, true},
      {S::Circle, 7.3, 0, 1.525, 1.83, 5, true},
      {S::Ellipse, 1, 0.2, 1.094, 1.3128, 1, false},
      {S::Ellipse, 2.5, 1.0, 1.1885, 1.2 * 1.1885, 2.5, false},
      // The columns c/d 0.4 and 0.6 where the printed table rises.
      {S::Ellipse, 1.5, 0.5, 1.13275, 1.2 * 1.13275, 1.5, false},
      {S::Ellipse, 3, 2.0, 1.201, 1.2 * 1.201, 3, false},
      {S::Ellipse, 4.5, 2.0, 1.3025, 1.2 * 1.3025, 4.5, false},
      {S::Ellipse, 7.3, 1.0, 1.377, 1.6524, 5, true},
      {S::Ellipse, 6, 2.0, 1.336, 1.2 * 1.336, 5, true},
      {S::Ellipse, 2, 0.6, 1.180, 1.2 * 1.180, 2, false},
      {S::Ellipse, 2, 0.5, 1.177, 1.4124, 2, false},
      {S::Rectangle, 1, 0.5, 1.075, 1.29, 1, false},
      {S::Rectangle, 3, 1.0, 1.3, 1.56, 3, false},
      {S::Rectangle, 4.5, 1.0, 1.45, 1.74, 4.5, false},
      {S::Rectangle, 6, 1.0, 1.5, 1.8, 5, true},
      {S::Rectangle, 2.5, 0.75, 1.22, 1.464, 2.5, false},
      {S::Rectangle, 1.2, 0.65, 1.0995, 1.2 * 1.0995, 1.2, false},
      {S::Rectangle, 2, 0.7, 1.175, 1.41, 2, false},
      {S::Rectangle, 2, 0.8, 1.18, 1.416, 2, false},
      {S::Rectangle, 3, 0.75, 1.2625, 1.515, 3, false},
      {S::Rectangle, 4.999, 1.0, 1.4999, 1.2 * 1.4999, 4.999, false},  // row 4 to 5, no cap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.section) << " r=" << c.r << " s=" << c.s);
    const Embedment e = EmbedmentCoefficient(c.section, c.r, c.s);
    EXPECT_NEAR(e.beta, c.beta, 1e-9);
    EXPECT_NEAR(e.betaR, c.betaR, 1e-9);
    EXPECT_NEAR(e.ratioUsed, c.used, 1e-12);
    EXPECT_EQ(e.capped, c.capped);
  }
}

// Compared exactly, so that nobody smooths these cells: the ellipse's 1.180 at r 2, s 0.6 lies
// above the 1.177 worked for s 0.5.
TEST(EmbedmentBeta, IrregularCellsKept) {
  EXPECT_EQ(EmbedmentBetaTables::kEllipse[0][2], 1.090);
  EXPECT_EQ(EmbedmentBetaTables::kEllipse[1][2], 1.180);
  EXPECT_EQ(EmbedmentBetaTables::kRectangle[1][2], 1.175);
}
