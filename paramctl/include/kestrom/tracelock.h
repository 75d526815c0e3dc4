// The trace lock: one holder at a time, across processes, of the inverter trace, kept in the lock file
// BREXO_TR.IL in Kestrom's folder. Byte 0 of the file names the kind held ('F' free, 'S' kind 1,
// 'J' kind 2), byte 1 is the locked byte. The lock belongs to the open file, not to the process, so a
// holder is seen through every other handle, in this process or another. A process holds at most one
// trace lock; the functions may be called from several threads (they serialise on a process-wide lock).
#pragma once

#include "kestrom/api.h"

// Takes the trace lock without waiting, creating the lock file when it is missing, and writes the kind
// into it.
//   kind  0 ('F'), 1 ('S') or 2 ('J')
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)  another kind
//   SRVPRD_ERR_LOCKED (-18)  the lock is held, by another process or already by this one
//   SRVPRD_ERR_FILE (-3)     the lock file cannot be created or written
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_TraceLock(int kind);

// Probes the lock without taking it.
//   state  receives the kind in byte 0 (0 'F', 1 'S', 2 'J', -1 any other byte) whether or not anyone
//          holds the lock. A missing lock file is created free ('F'): *state 0, and a lock this process
//          believed it held is forgotten
// Results:
//   SRVPRD_OK (0)            nobody holds the lock
//   SRVPRD_ERR_LOCKED (-18)  someone holds it, this process included
//   SRVPRD_ERR_GENERAL (-1)  a null state
//   SRVPRD_ERR_FILE (-3)     the lock file cannot be created or opened
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_TraceLockUnlockCheck(int* state);

// Releases the trace lock this process took with the same kind: writes 'F' into the file, then releases
// it. The file stays, so that there is never a second holder of a lock on a deleted file.
//   kind  the kind the lock was taken with
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)  this process holds no lock of that kind
//   SRVPRD_ERR_FILE (-3)     'F' could not be written; the lock is released all the same
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_TraceUnlock(int kind);
