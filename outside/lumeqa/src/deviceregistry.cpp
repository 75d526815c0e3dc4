#include "deviceregistry.h"

#include <filesystem>

namespace lumeqa {

namespace {

// Two names of one device (a symbolic link and its target) must share one owner.
std::string deviceKey(const std::string& device) {
    std::error_code ec;
    const auto real = std::filesystem::weakly_canonical(device, ec);
    return ec ? device : real.string();
}

} // namespace

DeviceRegistry::Acquired DeviceRegistry::acquire(const rtu::LineSettings& settings) {
    std::shared_ptr<SerialDevice> device;
    {
        const std::lock_guard lock(mutex_);
        std::erase_if(devices_, [](const auto& entry) { return entry.second.expired(); });
        const std::string key = deviceKey(settings.device);
        if (const auto it = devices_.find(key); it != devices_.end()) {
            device = it->second.lock();
        }
        if (!device) {
            // Registered before it opens, so that a second opener shares it instead of racing for it.
            device = std::make_shared<SerialDevice>(settings);
            devices_[key] = device;
        } else if (device->requested().baud != settings.baud ||
                   device->requested().parity != settings.parity ||
                   device->requested().stopBits != settings.stopBits) {
            return {LinkResult::LinkSettings, nullptr};
        }
    }
    // Outside the registry's lock: opening waits for an exchange in progress on this device only.
    if (const LinkResult opened = device->ensureOpen(); opened != LinkResult::Ok) {
        return {opened, nullptr};
    }
    return {LinkResult::Ok, device};
}

} // namespace lumeqa
