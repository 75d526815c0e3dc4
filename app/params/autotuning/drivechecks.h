// The checks that the connected drive fits a parameter set, before a whole-set write and before a read,
// an initialisation or a comparison. Each reads the drive's model code u96 (and for a write its capacity
// u98) at station, shows what does not fit and tells whether to go on. User-interface thread only.
#pragma once

#include "kestrom/paramset.h"

namespace drovane {

// The write check. *result (when given) is set on every path: the write scope to store in nWriteScope
// (0 every class, 1 and 3 a different capacity, 4 a different voltage class), 0 when the check fails.
// Returns 1 to go on: the drive's series is the set's model and no question was asked, or the user
// answered OK; else 0. A set without u96, u97 or u98 fails with the text of -6.
int CheckDriveModel(const SPrdPara_Data& set, int station, int* result);

// The read check: 1 when the drive's series is the set's model, and always for the simulated drive of
// station 256; else 0 after a message.
int CheckDriveSeries(const SPrdPara_Data& set, int station);

} // namespace drovane
