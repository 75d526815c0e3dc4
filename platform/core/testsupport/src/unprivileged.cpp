#include "testsupport/unprivileged.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

namespace {

// The raw system calls, not a library's wrappers: those may apply a change to every thread of the
// process, and only the calling thread is to lose these.
constexpr unsigned kOverrideBits = (1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH);

// Sets or clears the two bits in the calling thread's effective set; raising them again works because
// they stay in its permitted set.
bool setPermissionOverride(bool on) noexcept {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &header, data) != 0) {
        return false;
    }
    if (on) {
        data[0].effective |= data[0].permitted & kOverrideBits;
    } else {
        data[0].effective &= ~kOverrideBits;
    }
    return ::syscall(SYS_capset, &header, data) == 0;
}

bool dropPermissionOverride() noexcept {
    return setPermissionOverride(false);
}

} // namespace

bool runWithoutPermissionOverride(const std::function<void()>& body) {
    bool dropped = false;
    std::thread([&] {
        dropped = dropPermissionOverride();
        if (dropped) {
            body();
        }
    }).join();
    return dropped;
}

WithoutPermissionOverride::WithoutPermissionOverride() : dropped_(dropPermissionOverride()) {}

WithoutPermissionOverride::~WithoutPermissionOverride() {
    if (dropped_) {
        (void)setPermissionOverride(true);
    }
}

} // namespace testsupport
