// The box that tells that the serial device of the link's port does not open, naming the port and the
// device, so that it is not taken for drives that do not answer. Every window that probes its drives
// hands its finding here: a fault is told once, and again only after a probe found the device working
// or a different fault. User-interface thread only.
#pragma once

#include "connection/serialdevicefault.h"

#include <optional>

namespace drovane {

// fault: what a probe found; nullopt when the device opened, a drive answered or no drive is on the line.
void tellSerialDeviceFault(const std::optional<SerialDeviceFault>& fault);

} // namespace drovane
