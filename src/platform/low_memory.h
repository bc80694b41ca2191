#pragma once

// Staying alive near the end of the address space: Qt cannot recover from a
// failed allocation or a thread it could not start, so what it will need is
// secured beforehand.

#include <QString>
#include <cstddef>

namespace platform {

// First in main, before any thread exists: every thread allocates from the
// one arena. Each arena of its own would hold 64 MB of address space for a
// painter thread that allocates next to nothing, so that the program would
// take far more than it uses and fail under a limit it fits in.
void ShareOneMallocArena();

// Once, after the application object exists: the painter's helper threads
// are started now and kept (a fill split across threads that cannot start
// would wait for ever), and a reserve is taken for the messages. False when
// a thread could not be started or the reserve taken: the program cannot
// run safely.
bool PrepareForLowMemory();

// Throws std::bad_alloc unless `bytes` of fresh memory can be had now; takes
// nothing. Where a mapping that size cannot fail (no limit on the address
// space, the kernel's usual overcommit, a size well below the machine's
// memory), it costs no system call but one.
void EnsureRoom(std::size_t bytes);

// What a window needs to be built, and again to be shown and painted, with
// room to spare: probed before each.
constexpr std::size_t kWindowRoom = std::size_t(32) << 20;
// The box that refuses a window memory cannot hold, naming it (`name` empty:
// "the window").
void RefuseWindow(const QString& name);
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
