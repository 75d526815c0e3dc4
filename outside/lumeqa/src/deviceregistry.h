// The serial devices the links have used, one SerialDevice per device, each kept for the life of the
// process (one small record per device path) so that what its line owes outlasts its links.
#pragma once

#include "serialdevice.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace lumeqa {

class DeviceRegistry {
public:
    struct Acquired {
        LinkResult result = LinkResult::Ok;
        std::shared_ptr<Transport> link; // set when result is Ok; closing it lets go of the device
    };

    // A new link on the device of these settings, opened when no link is open (see SerialDevice::attach).
    [[nodiscard]] Acquired acquire(const rtu::LineSettings& settings);

private:
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<SerialDevice>> devices_; // by the device's real path
};

} // namespace lumeqa
