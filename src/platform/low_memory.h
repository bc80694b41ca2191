#pragma once

// Staying alive near the end of the address space: Qt cannot recover from a
// failed allocation or a thread it could not start, so what it will need is
// secured beforehand.

#include <cstddef>

namespace platform {

// Once, after the application object exists: the painter's helper threads
// are started now and kept (a fill split across threads that cannot start
// would wait for ever), and a reserve is taken for the messages.
void PrepareForLowMemory();

// Throws std::bad_alloc unless `bytes` of fresh memory can be had now; takes
// nothing. Where a mapping that size cannot fail (no limit on the address
// space, the kernel's usual overcommit, a size well below the machine's
// memory), it costs no system call but one.
void EnsureRoom(std::size_t bytes);

// For tests of what a failed allocation leaves: the `nth` call of EnsureRoom
// from now on (1 the next) throws as one without room does; 0 disarms.
void FailRoomProbeAt(int nth);

// While one exists, the reserve taken at start is given back, so that a
// message can be built when nothing else is left; taken again afterwards
// where it can be.
class ReserveReleased {
 public:
  ReserveReleased();
  ~ReserveReleased();
  ReserveReleased(const ReserveReleased&) = delete;
  ReserveReleased& operator=(const ReserveReleased&) = delete;
};

}  // namespace platform
