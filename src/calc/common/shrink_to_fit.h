#pragma once

class QLabel;

namespace korvane {

// A one-line label whose text may outgrow its place (a status naming a row
// and its reason): each time it paints, its font is made just small enough
// for the text to fit, down to `smallest` of the size it was given. A font
// set anew from outside (a rescale) becomes the size given.
void ShrinkToFit(QLabel* label, double smallest = 0.7);

}  // namespace korvane
