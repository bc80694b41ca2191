#pragma once

// What the window and its sweep's rows share: the order of the research
// options, and the declaration the window describes itself by.

#include "calc/common/calculator_declaration.h"

namespace korvane::cq2024::research {

// Research options in their order of the boxes and columns 32 to 36.
enum Option { kZetaKv, kZetaSFrk, kAlphaKv, kBetaKv, kBetaFrk };
inline const char16_t* const kOptionNames[5] = {u"ζ-Kv", u"ζs-frk", u"ɑ-Kv", u"β-Kv", u"β-frk"};

// The window's declaration: its options rows, result columns, sorts, filters
// and places; `research` adds the research window's rows and columns.
CalculatorDeclaration SocketedPileDeclaration(bool research);

}  // namespace korvane::cq2024::research
