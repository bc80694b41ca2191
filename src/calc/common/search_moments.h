#pragma once

// How long a search for the first refused pile of a sweep runs before it
// first says how far it is and lets the window repaint (300 ms), and then
// between its repaints (100 ms). Tests set their own, so that no verdict
// waits on the machine's speed.

namespace korvane {

void SetSearchMoments(int firstMs, int everyMs);

}  // namespace korvane
