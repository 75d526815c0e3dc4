/*
 * Takes an exclusive flock on a file without waiting and keeps the descriptor in fd_ for as long
 * as the lock is held. Releasing closes the descriptor but leaves the file on disk.
 */
#include "platform/instancelock.h"

#include "platform/paths.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace plat {

InstanceLock::~InstanceLock() {
    release();
}

InstanceLock::Result InstanceLock::acquire(const std::filesystem::path& file) {
    // A lock this object already holds would conflict with a second open of the same file.
    release();
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return Result::Unavailable;
    }
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved first because close may change errno.
        const int err = errno;
        ::close(fd);
        return err == EWOULDBLOCK ? Result::HeldByOther : Result::Unavailable;
    }
    fd_ = fd;
    return Result::Acquired;
}

void InstanceLock::release() noexcept {
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
        fd_ = -1;
    }
}

std::filesystem::path instanceLockFile(std::string_view name) {
    return userRuntimeFolder() / (std::string(name) + ".lock");
}

} // namespace plat
