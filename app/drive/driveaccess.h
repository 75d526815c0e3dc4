// DriveAccess: the transfers with a drive that the monitor windows make, one exchange each: a one-word
// read, a monitor read of up to 21 items, a one-word write of a function-code record, and the direct
// word access on a link the caller opens and closes. The program uses Kestrom's (kestromDriveAccess());
// tests put a scripted drive in its place.
//
// Results are 16-bit codes as Kestrom gives them: 0 success, -14 a link that does not open, -71..-79 a
// refusal by the drive (inverter status 1..9), a positive link result for a fault of the link itself.
// Outputs are cleared before the exchange, so a failed transfer leaves zeros in them.
//
// Threads: every implementation may be called from several threads at once.
#pragma once

#include "kestrom/paramset.h"

namespace drovane {

class DriveAccess {
public:
    DriveAccess() = default;
    DriveAccess(const DriveAccess&) = delete;
    DriveAccess& operator=(const DriveAccess&) = delete;
    virtual ~DriveAccess() = default;

    // One word of function number `number` in wire group `group`, and the response status word.
    virtual short readOne(int station, int number, int group, short* value, short* status) = 0;
    // n monitor items (0..21; more gives -1 and no exchange), item i named by numbers[i] and groups[i].
    virtual short readMonitor(int station, int n, const unsigned char* numbers, const unsigned char* groups,
                              int* count, short* status, unsigned short* values, unsigned short* states) = 0;
    // The record's current value, converted by its attribute, to its number and group.
    virtual short writeOne(int station, const SPrdFnc_Data& record, short* status) = 0;

    // Opens a link to station with the link settings; link receives its handle.
    virtual short openLink(short station, int* link) = 0;
    // The link library's direct access on an open link (its arguments unchanged).
    virtual short primitiveAccess(int link, int station, int access, int op, int unit, int count, int number,
                                  int group, int reserved1, int reserved2, int writeBytes,
                                  const void* writeData, int responseBytes, void* response) = 0;
    // Closes a link opened by openLink.
    virtual short closeLink(int link) = 0;
};

// Kestrom's transfers, shared by every caller.
[[nodiscard]] DriveAccess& kestromDriveAccess();

} // namespace drovane
