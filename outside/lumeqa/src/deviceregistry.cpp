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
        std::shared_ptr<SerialDevice>& known = devices_[deviceKey(settings.device)];
        if (!known) {
            known = std::make_shared<SerialDevice>();
        }
        device = known;
    }
    // Outside the registry's lock: opening waits for an exchange in progress on this device only.
    auto link = std::make_shared<DeviceLink>(std::move(device));
    if (const LinkResult attached = link->attach(settings); attached != LinkResult::Ok) {
        return {attached, nullptr};
    }
    return {LinkResult::Ok, std::move(link)};
}

} // namespace lumeqa
