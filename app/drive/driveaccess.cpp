/*
 * Forwards each transfer to a Kestrom or link library function and returns its result code as it
 * comes. The class keeps no state of its own, so a single object serves all callers.
 */
#include "drive/driveaccess.h"

#include "kestrom/link.h"
#include "lumeqa/lumeqa.h"

namespace drovane {
namespace {

class KestromDriveAccess final : public DriveAccess {
public:
    short readOne(int station, int number, int group, short* value, short* status) override {
        return srvPrd_Para_OneFuncComRd(station, number, group, value, status);
    }

    short readMonitor(int station, int n, const unsigned char* numbers, const unsigned char* groups,
                      int* count, short* status, unsigned short* values, unsigned short* states) override {
        return srvPrd_Para_MonFuncComRd(station, n, numbers, groups, count, status, values, states);
    }

    // The library takes the record by address; the reference here means that it gets no null
    // pointer.
    short writeOne(int station, const SPrdFnc_Data& record, short* status) override {
        return srvPrd_Para_OneFuncComWt(station, &record, status);
    }

    short openLink(short station, int* link) override { return srvPrd_Onc_Net_Open(station, link); }

    short primitiveAccess(int link, int station, int access, int op, int unit, int count, int number,
                          int group, int reserved1, int reserved2, int writeBytes, const void* writeData,
                          int responseBytes, void* response) override {
        return srvPrd_Onc_Primitive_Acs(link, station, access, op, unit, count, number, group, reserved1,
                                        reserved2, writeBytes, writeData, responseBytes, response);
    }

    short closeLink(int link) override { return Onc_Net_Close(link); }
};

} // namespace

DriveAccess& kestromDriveAccess() {
    // Made on the first call, which C++ guarantees to happen once even when several threads arrive
    // together, and kept until the program ends.
    static KestromDriveAccess access;
    return access;
}

} // namespace drovane
