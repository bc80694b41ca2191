#pragma once

// Test-only: this test program's own operator new fails on request, so that
// a window's construction can be failed at each of its allocations.
//
// Only single objects asked for by code of this program count (ours, and the
// toolkit's header code compiled into it). The toolkit's widget libraries
// are built without unwinding tables: an exception thrown inside them tears
// their bookkeeping, which no caller can mend; their room is the probe's
// business, not the unwinding's.

#include <set>

namespace allocation_faults {

// From now on, on this thread, the `nth` counted allocation (1 the next)
// throws std::bad_alloc; 0 disarms.
void FailAt(long nth);
// Whether the armed failure was thrown since the last FailAt.
bool Fired();
// Counted allocations since the last FailAt (failed or not).
long Counted();

// Unarmed, from now on notes where each counted allocation was asked for
// (this program's frames on the call stack) until the next FailAt.
void NoteSites();
// The counted allocations worth failing since NoteSites: of each distinct
// call stack the first and the last, by index (1 the first counted). One
// stack asking again (a loop) unwinds the same way as the first time, with
// more of the same built before it.
std::set<long> Sites();

}  // namespace allocation_faults
