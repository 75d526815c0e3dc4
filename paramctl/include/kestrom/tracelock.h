// The trace lock: one holder at a time, across processes, of the inverter trace, kept in the lock file
// BREXO_TR.IL in Kestrom's folder. Byte 0 of the file names the kind held ('F' free, 'S' kind 1,
// 'J' kind 2), byte 1 is the locked byte. The lock belongs to the open file, not to the process, so a
// holder is seen through every other handle, in this process or another. A process holds at most one
// trace lock; the functions may be called from several threads (they serialise on a process-wide lock).
#pragma once

#include "kestrom/api.h"

// Takes the trace lock with kind 0 ('F'), 1 ('S') or 2 ('J') without waiting, creating the lock file
// when it is missing, and writes the kind into it.
// Returns 0; -1 for another kind; -3 when the lock file cannot be created or written; -18
// (SRVPRD_ERR_LOCKED) when the lock is held, by another process or already by this one.
KESTROM_API short srvPrd_TraceLock(int kind);

// Probes the lock without taking it. A missing lock file is created free ('F'): *state 0, and a lock
// this process believed it held is forgotten. Otherwise *state is the kind in byte 0 (0 'F', 1 'S',
// 2 'J', -1 any other byte) whether or not anyone holds the lock.
// Returns 0 when nobody holds the lock; -18 when someone does (this process included); -3 when the file
// cannot be created or opened; -1 for a null state.
KESTROM_API short srvPrd_TraceLockUnlockCheck(int* state);

// Releases the trace lock this process took with the same kind: writes 'F' into the file, then
// releases it. The file stays, so that there is never a second holder of a lock on a deleted file.
// Returns 0; -1 when this process holds no lock of that kind; -3 when 'F' could not be written (the
// lock is released all the same).
KESTROM_API short srvPrd_TraceUnlock(int kind);
