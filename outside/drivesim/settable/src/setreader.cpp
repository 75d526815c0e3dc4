#include "drivesim/setreader.h"

#include "drivesim/settable.h"
#include "lumeqa/simulator.h"

namespace drivesim {

void installSimulatorSetReader() {
    lumeqa::setParameterSetReader([](const SPrdPara_Data& set) -> std::optional<CodeTable> {
        if (!hasCodesInUse(set)) {
            return std::nullopt;
        }
        return driveTableOf(set);
    });
}

void removeSimulatorSetReader() {
    lumeqa::setParameterSetReader({});
}

} // namespace drivesim
