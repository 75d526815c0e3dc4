// The link library's simulated drive (station 256) takes the table of a parameter set handed to
// Onc_SIM_FuncTable_init once this reader is installed.
#pragma once

namespace drivesim {

// Installs driveTableOf as the link library's reader of parameter sets; a set without a code in use is
// refused (the call then answers LUMEQA_ERR_ARGUMENT and the drive keeps its table).
void installSimulatorSetReader();

// Removes it again: Onc_SIM_FuncTable_init then answers LUMEQA_ERR_NOT_SUPPORTED.
void removeSimulatorSetReader();

} // namespace drivesim
