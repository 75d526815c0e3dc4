#include "testsupport/unprivileged.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

namespace {

// The raw system calls, not a library's wrappers: those may apply a change to every thread of the
// process, and only the calling thread is to lose these.
bool dropPermissionOverride() noexcept {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &header, data) != 0) {
        return false;
    }
    data[0].effective &= ~((1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH));
    return ::syscall(SYS_capset, &header, data) == 0;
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

} // namespace testsupport
