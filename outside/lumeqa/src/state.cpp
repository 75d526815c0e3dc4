/*
 * Holds the process-wide objects as function-local statics, each built by the first call that
 * needs it, so no order of static initialisation between source files matters. The transport is
 * built on the simulator's bank, which is therefore complete before it. The parameter set reader
 * alone can be replaced later, and its mutex covers both the replacement and the copy.
 */
#include "state.h"

#include "drivesim/builtintables.h"
#include "simulatortransport.h"

#include <mutex>

namespace lumeqa {

namespace {

constexpr int kSimulatorModelKind = 3;

std::mutex readerMutex;
ParameterSetReader installedReader; // guarded by readerMutex

} // namespace

drivesim::DriveBank& simulatorBank() {
    struct Simulator {
        drivesim::DriveBank bank;
        Simulator() {
            bank.addDrive(
                LUMEQA_SIMULATOR_STATION,
                drivesim::SimulatedDrive(kSimulatorModelKind, drivesim::builtinTable(kSimulatorModelKind)));
            // The simulator's tuning ends at the command write.
            bank.withDrive(LUMEQA_SIMULATOR_STATION, [](auto& d) { d.tuning().setStepTime({}); });
        }
    };
    static Simulator simulator;
    return simulator.bank;
}

LinkTable& linkTable() {
    static LinkTable table;
    return table;
}

DeviceRegistry& deviceRegistry() {
    static DeviceRegistry registry;
    return registry;
}

std::shared_ptr<Transport> simulatorTransport() {
    static const std::shared_ptr<Transport> transport = std::make_shared<SimulatorTransport>(simulatorBank());
    return transport;
}

std::atomic<int>& connectType() {
    static std::atomic<int> type{0};
    return type;
}

void setParameterSetReader(ParameterSetReader reader) {
    const std::lock_guard lock(readerMutex);
    installedReader = std::move(reader);
}

// The caller gets its own copy and runs it outside the lock, so a later replacement does not
// disturb it.
ParameterSetReader parameterSetReader() {
    const std::lock_guard lock(readerMutex);
    return installedReader;
}

} // namespace lumeqa
