#pragma once

// A swept rectangle's longer side, decided on the sides as typed: a 1000 and
// b "1000.0000000000000001" put b first, though their doubles are equal.

#include "calc/common/section_sweep.h"
#include "calc/common/typed_number.h"

namespace korvane {

// `s` with the longer side first (equal sides exchanged, as the calculation
// does); `typed(axis)` gives a size axis's value as typed.
template <class Typed>
SweptSection TypedLongerSideFirst(SweptSection s, const Typed& typed) {
  if (s.kind == kSweptRectangle && TypedOrder(typed(s.axis2), typed(s.axis1)) >= 0) {
    std::swap(s.size1, s.size2);
    std::swap(s.axis1, s.axis2);
  }
  return s;
}

}  // namespace korvane
