/*
 * Connects the link library's simulated drive to function-code tables. The installed reader turns
 * a parameter set into a table when the library asks for one, while loadSimulatorProgramTable puts
 * a table from the program folder straight into the drive.
 */
#include "drivesim/setreader.h"

#include "drivesim/settable.h"
#include "drivesim/simulateddrive.h"
#include "drivesim/tablefile.h"
#include "lumeqa/lumeqa.h"
#include "lumeqa/simulator.h"

#include <optional>

namespace drivesim {

void installSimulatorSetReader() {
    lumeqa::setParameterSetReader([](const SPrdPara_Data& set) -> std::optional<CodeTable> {
        if (!hasCodesInUse(set)) {
            return std::nullopt;
        }
        return driveTableOf(set);
    });
}

bool loadSimulatorProgramTable() {
    constexpr int kSimulatorModelKind = 3;
    const auto file = tableFileOf(kSimulatorModelKind);
    std::optional<CodeTable> table = file ? loadTableFile(kSimulatorModelKind, *file) : std::nullopt;
    if (!table) {
        return false;
    }
    // The table is complete before the drive is touched, so a failed load cannot leave it half
    // replaced.
    lumeqa::simulatorBank().withDrive(LUMEQA_SIMULATOR_STATION,
                                      [&](SimulatedDrive& drive) { drive.loadTable(std::move(*table)); });
    return true;
}

void removeSimulatorSetReader() {
    lumeqa::setParameterSetReader({});
}

} // namespace drivesim
