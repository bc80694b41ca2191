#pragma once

// The About windows of the calculators and of the negative skin friction
// windows. Each is one window for the whole program, created by the first
// "©" click and shown again by every later one; closing it only hides it.

void ShowCalculatorAbout();
void ShowFrictionAbout();
