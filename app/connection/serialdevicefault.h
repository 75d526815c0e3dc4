// Whether the serial device behind the link settings' port opens: when no drive on the serial line
// answered a probe, a device that is missing, held by another program or set up wrongly is why, not
// the drives. The link library's open result tells these apart; the port comes from the link settings
// and the device from the link library's settings file (LUMEQA.INI, [COM<n>] Device, by default
// /dev/ttyS<n-1>).
#pragma once

#include <optional>
#include <string>

class CConnectedSetData;

namespace drovane {

struct SerialDeviceFault {
    short result = 0;   // the link library's open result: device open, port in use or link settings
    std::string port;   // "COM2"
    std::string device; // "/dev/ttyUSB0"
    bool operator==(const SerialDeviceFault&) const = default;
};

// After a probe of probed: when it found no drive on the serial line present though an enabled row has
// one, a link to that row's station is opened (and closed) to learn whether the device opens. A link
// round trip; worker thread. nullopt when the device opens, when a drive answered or when no row is on
// the serial line.
[[nodiscard]] std::optional<SerialDeviceFault> serialDeviceFault(const CConnectedSetData& probed);

// The fault that the link library's open result gives for the link settings' port, or nullopt for a
// result that is no fault of the device (success, a silent drive, a station that cannot be addressed).
[[nodiscard]] std::optional<SerialDeviceFault> serialDeviceFaultOf(short openResult);

} // namespace drovane
