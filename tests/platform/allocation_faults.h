#pragma once

// Test-only: this test program's own operator new fails on request, so that
// a window's construction can be failed at each of its allocations.
//
// Only single objects asked for by code of this program count (ours, and the
// toolkit's header code compiled into it). The toolkit's widget libraries
// are built without unwinding tables: an exception thrown inside them tears
// their bookkeeping, which no caller can mend; their room is the probe's
// business, not the unwinding's.

namespace allocation_faults {

// From now on, on this thread, the `nth` counted allocation (1 the next)
// throws std::bad_alloc; 0 disarms.
void FailAt(long nth);
// Whether the armed failure was thrown since the last FailAt.
bool Fired();
// Counted allocations since the last FailAt (failed or not).
long Counted();

}  // namespace allocation_faults
