#include "platform/component/hostbuffer.h"

#include <atomic>
#include <cstring>
#include <limits>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace plat::com {

namespace {

struct Region {
    const std::byte* data;
    std::size_t length;

    [[nodiscard]] bool holds(std::size_t offset, std::size_t count) const noexcept {
        return offset <= length && count <= length - offset;
    }
};

class Registry {
public:
    HostBufferHandle add(const void* data, std::size_t byteLength) {
        std::unique_lock lock(mutex_);
        // Handles count up so that a stale handle keeps missing for as long as possible.
        for (;;) {
            const HostBufferHandle handle = next_;
            next_ = next_ == std::numeric_limits<HostBufferHandle>::max() ? 1 : next_ + 1;
            if (!regions_.contains(handle)) {
                regions_.emplace(handle, Region{static_cast<const std::byte*>(data), byteLength});
                return handle;
            }
        }
    }

    bool remove(HostBufferHandle handle) noexcept {
        std::unique_lock lock(mutex_);
        return regions_.erase(handle) != 0;
    }

    // Runs use(region) while the region cannot be taken back.
    template <typename Use>
    HostRead with(HostBufferHandle handle, Use&& use) const noexcept {
        if (handle == 0) {
            return HostRead::NoBuffer;
        }
        std::shared_lock lock(mutex_);
        const auto found = regions_.find(handle);
        if (found == regions_.end()) {
            return HostRead::NoBuffer;
        }
        return use(found->second);
    }

private:
    mutable std::shared_mutex mutex_;
    std::unordered_map<HostBufferHandle, Region> regions_;
    HostBufferHandle next_ = 1;
};

Registry& registry() {
    // Never destroyed: a registration held by another static object may be released after this one's
    // destructor would have run.
    static auto& instance = *new Registry();
    return instance;
}

} // namespace

HostBufferHandle registerHostBuffer(const void* data, std::size_t byteLength) {
    return data == nullptr ? 0 : registry().add(data, byteLength);
}

bool unregisterHostBuffer(HostBufferHandle handle) noexcept {
    return handle != 0 && registry().remove(handle);
}

HostRead readHostBuffer(HostBufferHandle handle, std::size_t byteOffset, std::span<std::byte> dst) noexcept {
    return registry().with(handle, [&](const Region& region) {
        if (!region.holds(byteOffset, dst.size())) {
            return HostRead::OutOfRange;
        }
        if (!dst.empty()) {
            std::memcpy(dst.data(), region.data + byteOffset, dst.size());
        }
        return HostRead::Done;
    });
}

HostRead loadHostInt32(HostBufferHandle handle, std::size_t byteOffset, std::int32_t& value) noexcept {
    return registry().with(handle, [&](const Region& region) {
        if (!region.holds(byteOffset, sizeof value)) {
            return HostRead::OutOfRange;
        }
        const std::byte* at = region.data + byteOffset;
        if (reinterpret_cast<std::uintptr_t>(at) % std::atomic_ref<std::int32_t>::required_alignment != 0) {
            return HostRead::OutOfRange;
        }
        // The word is the host's int32_t; the registry keeps it const only to promise that it never
        // writes through it, which an atomic load does not.
        auto* word = const_cast<std::int32_t*>(reinterpret_cast<const std::int32_t*>(at));
        value = std::atomic_ref<std::int32_t>(*word).load(std::memory_order_acquire);
        return HostRead::Done;
    });
}

} // namespace plat::com
