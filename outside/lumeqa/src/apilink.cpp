// The exported functions that open and close links and set the link's process-wide values.
#include "guarded.h"
#include "lumeqa/lumeqa.h"
#include "openblock.h"
#include "portsettings.h"
#include "state.h"

#include <cstddef>

namespace lumeqa {

namespace {

// The block is read and checked before a transport is chosen, so a malformed request never touches
// a device. The station decides the path: the simulator's takes the in-process transport, any
// other goes through the port settings and the registry.
LinkResult openLink(OncOpenBlock& block) {
    // Set before the first check, so that a failed open leaves -1 here and not a handle from an
    // earlier call.
    block.nHandle = -1;
    LinkRequest request;
    if (const LinkResult read = readOpenBlock(block, request); read != LinkResult::Ok) {
        return read;
    }
    Link link{request.station, nullptr, request.timeout};
    if (request.station == LUMEQA_SIMULATOR_STATION) {
        link.transport = simulatorTransport();
    } else {
        rtu::LineSettings line;
        if (const LinkResult read = readPortSettings(request.port, request.baud, line);
            read != LinkResult::Ok) {
            return read;
        }
        DeviceRegistry::Acquired acquired = deviceRegistry().acquire(line);
        if (acquired.result != LinkResult::Ok) {
            return acquired.result;
        }
        link.transport = std::move(acquired.link);
    }
    // When the table is full, the Link moved into add is destroyed there. That drops the only
    // reference to a newly acquired device link, whose destructor detaches the device.
    const int handle = linkTable().add(std::move(link));
    if (handle == 0) {
        return LinkResult::TooManyLinks;
    }
    block.nHandle = handle;
    return LinkResult::Ok;
}

} // namespace

} // namespace lumeqa

using lumeqa::LinkResult;

// Callers fill this block by its binary layout: 20-byte text fields, then four-byte integers from
// offset 80. A moved field stops the build here.
static_assert(offsetof(OncOpenBlock, szBaud) == 20 && offsetof(OncOpenBlock, szStationField) == 40 &&
              offsetof(OncOpenBlock, szTimeOut) == 60 && offsetof(OncOpenBlock, nOption1) == 80 &&
              offsetof(OncOpenBlock, nOption2) == 84 && offsetof(OncOpenBlock, nStation) == 88 &&
              offsetof(OncOpenBlock, nHandle) == 92);

LUMEQA_API short Onc_Net_Open_General(OncOpenBlock* block) {
    return lumeqa::guarded(
        [&] { return block == nullptr ? LinkResult::Argument : lumeqa::openLink(*block); });
}

// Closing drops the table's reference only; an exchange already holding the link finishes on it.
LUMEQA_API short Onc_Net_Close(int handle) {
    return lumeqa::guarded(
        [&] { return lumeqa::linkTable().remove(handle) ? LinkResult::Ok : LinkResult::Handle; });
}

LUMEQA_API short SetConnectType(int type) {
    lumeqa::connectType().store(type);
    return LUMEQA_OK;
}

LUMEQA_API int GetConnectType(void) {
    return lumeqa::connectType().load();
}

LUMEQA_API int GetConnectSelType(void) {
    return lumeqa::connectType().load();
}

// A refused set returns before loadTable, so this function replaces the drive's table only with
// one the reader has accepted.
LUMEQA_API short Onc_SIM_FuncTable_init(SPrdPara_Data* set) {
    return lumeqa::guarded([&] {
        if (set == nullptr) {
            return LinkResult::Argument;
        }
        const lumeqa::ParameterSetReader reader = lumeqa::parameterSetReader();
        if (!reader) {
            return LinkResult::NotSupported;
        }
        std::optional<drivesim::CodeTable> table = reader(*set);
        if (!table) {
            return LinkResult::Argument;
        }
        lumeqa::simulatorBank().withDrive(LUMEQA_SIMULATOR_STATION, [&](drivesim::SimulatedDrive& drive) {
            drive.loadTable(std::move(*table));
        });
        return LinkResult::Ok;
    });
}
