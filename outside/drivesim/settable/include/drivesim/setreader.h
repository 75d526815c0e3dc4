// The link library's simulated drive (station 256) takes the table of a parameter set handed to
// Onc_SIM_FuncTable_init once this reader is installed.
#pragma once

namespace drivesim {

// Installs driveTableOf as the link library's reader of parameter sets; a set without a code in use is
// refused (the call then answers LUMEQA_ERR_ARGUMENT and the drive keeps its table).
void installSimulatorSetReader();

// Gives the simulated drive the table file of model kind 3 in the program folder (where the link finds
// its settings file), as drive-sim's stations serve their kinds' files. False, and the drive keeps the
// table it has, when that file cannot be read.
bool loadSimulatorProgramTable();

// Removes it again: Onc_SIM_FuncTable_init then answers LUMEQA_ERR_NOT_SUPPORTED.
void removeSimulatorSetReader();

} // namespace drivesim
