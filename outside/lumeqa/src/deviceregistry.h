// The serial devices in use, one SerialDevice per device, shared by the links to it and closed with
// the last of them.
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
        std::shared_ptr<SerialDevice> device; // set when result is Ok
    };

    // The open device for these settings: the one in use (opened again if it went away), or a new one.
    // A device in use with other line settings is refused with LinkSettings.
    [[nodiscard]] Acquired acquire(const rtu::LineSettings& settings);

private:
    std::mutex mutex_;
    std::map<std::string, std::weak_ptr<SerialDevice>> devices_; // by the device's real path
};

} // namespace lumeqa
