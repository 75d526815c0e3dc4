// The trace lock on BREXO_TR.IL. The lock is an open-file-description lock (F_OFD_SETLK) on byte 1: it
// belongs to the open file, so a second handle, in this process or another, sees it held. Classic
// process-associated locks would let this process "take" its own held lock again through a second
// handle, and would be dropped when any handle of the file closes.
#include "kestrom/tracelock.h"

#include "fixedfiles.h"
#include "kestrom/result.h"
#include "kestrom/services.h"

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

constexpr int kTraceLockFileId = 103;
constexpr off_t kLockedByte = 1;

// The lock this process holds; guarded by mutex.
struct HeldLock {
    std::mutex mutex;
    int fd = -1;
    char kind = 0;
};

HeldLock& held() {
    static HeldLock lock;
    return lock;
}

std::optional<char> kindCharacter(int kind) {
    switch (kind) {
    case 0:
        return 'F';
    case 1:
        return 'S';
    case 2:
        return 'J';
    default:
        return std::nullopt;
    }
}

enum class LockResult { Taken, Held, Failed };

LockResult lockByte(int fd, short type) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = kLockedByte;
    fl.l_len = 1;
    if (::fcntl(fd, F_OFD_SETLK, &fl) == 0) {
        return LockResult::Taken;
    }
    return (errno == EAGAIN || errno == EACCES) ? LockResult::Held : LockResult::Failed;
}

bool writeState(int fd, char kind) {
    const char bytes[2] = {kind, '\0'};
    return ::pwrite(fd, bytes, sizeof bytes, 0) == static_cast<ssize_t>(sizeof bytes);
}

std::optional<std::string> lockFilePath() {
    return kestrom::fixedFilePath(kTraceLockFileId, SRVPRD_PATH_SIZE - 1);
}

// Drops the lock this process holds; the caller holds the mutex.
void forget(HeldLock& h) {
    if (h.fd >= 0) {
        ::close(h.fd); // closing the last handle of the description releases its lock
    }
    h.fd = -1;
    h.kind = 0;
}

} // namespace

KESTROM_API short srvPrd_TraceLock(int kind) {
    const auto character = kindCharacter(kind);
    if (!character) {
        return SRVPRD_ERR_GENERAL;
    }
    HeldLock& h = held();
    const std::lock_guard guard(h.mutex);
    if (h.fd >= 0) {
        return SRVPRD_ERR_LOCKED;
    }
    const auto path = lockFilePath();
    if (!path) {
        return SRVPRD_ERR_FILE;
    }
    const int fd = ::open(path->c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        return SRVPRD_ERR_FILE;
    }
    const LockResult locked = lockByte(fd, F_WRLCK);
    if (locked != LockResult::Taken) {
        ::close(fd);
        return locked == LockResult::Held ? SRVPRD_ERR_LOCKED : SRVPRD_ERR_FILE;
    }
    if (!writeState(fd, *character)) {
        ::close(fd);
        return SRVPRD_ERR_FILE;
    }
    h.fd = fd;
    h.kind = *character;
    return SRVPRD_OK;
}

KESTROM_API short srvPrd_TraceUnlock(int kind) {
    const auto character = kindCharacter(kind);
    HeldLock& h = held();
    const std::lock_guard guard(h.mutex);
    if (!character || h.fd < 0 || h.kind != *character) {
        return SRVPRD_ERR_GENERAL;
    }
    // 'F' goes in while the lock is still held, so that nobody reads a free lock with a stale kind.
    const bool written = writeState(h.fd, 'F');
    static_cast<void>(lockByte(h.fd, F_UNLCK));
    forget(h);
    return written ? SRVPRD_OK : SRVPRD_ERR_FILE;
}

KESTROM_API short srvPrd_TraceLockUnlockCheck(int* state) {
    if (state == nullptr) {
        return SRVPRD_ERR_GENERAL;
    }
    HeldLock& h = held();
    const std::lock_guard guard(h.mutex);
    const auto path = lockFilePath();
    if (!path) {
        return SRVPRD_ERR_FILE;
    }
    int fd = ::open(path->c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(path->c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            const bool written = writeState(fd, 'F');
            ::close(fd);
            if (!written) {
                return SRVPRD_ERR_FILE;
            }
            *state = 0;
            forget(h);
            return SRVPRD_OK;
        }
        if (errno == EEXIST) { // created by someone else in between: probe it as it is
            fd = ::open(path->c_str(), O_RDWR | O_CLOEXEC);
        }
    }
    if (fd < 0) {
        return SRVPRD_ERR_FILE;
    }
    short result = SRVPRD_OK;
    switch (lockByte(fd, F_WRLCK)) {
    case LockResult::Taken:
        static_cast<void>(lockByte(fd, F_UNLCK));
        break;
    case LockResult::Held:
        result = SRVPRD_ERR_LOCKED;
        break;
    case LockResult::Failed:
        ::close(fd);
        return SRVPRD_ERR_FILE;
    }
    char kind = 0;
    if (::pread(fd, &kind, 1, 0) != 1) {
        kind = 0;
    }
    ::close(fd);
    *state = kind == 'F' ? 0 : kind == 'S' ? 1 : kind == 'J' ? 2 : -1;
    return result;
}
