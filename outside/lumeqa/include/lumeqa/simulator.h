// The simulated drive of station 256 inside the link, for the program's start-up code and for tests.
#pragma once

#include "drivesim/codetable.h"
#include "drivesim/drivebank.h"

#include <functional>
#include <optional>

struct SPrdPara_Data;

namespace lumeqa {

// The drives of the in-process simulator: station 256 holds a drive of model kind 3 with its built-in
// table. Tests reach it to set the drive's state or to add faults.
[[nodiscard]] __attribute__((visibility("default"))) drivesim::DriveBank& simulatorBank();

// Turns a loaded parameter set into the table of the simulated drive (nullopt: the set cannot be
// used). Installed by the code that knows the set's layout and its value coding.
using ParameterSetReader = std::function<std::optional<drivesim::CodeTable>(const SPrdPara_Data&)>;

// Installs (or, with an empty function, removes) the reader that Onc_SIM_FuncTable_init uses.
__attribute__((visibility("default"))) void setParameterSetReader(ParameterSetReader reader);

} // namespace lumeqa
