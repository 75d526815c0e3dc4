/*
 * Creates a raw pseudo-terminal pair and holds both descriptors until close, which also runs
 * before a new open, after a failed set-up and on destruction.
 */
#include "rtu/pseudoterminal.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace rtu {

PseudoTerminal::~PseudoTerminal() {
    close();
}

int PseudoTerminal::open() {
    close();
    termios raw{};
    ::cfmakeraw(&raw);
    if (::openpty(&master_, &slave_, nullptr, &raw, nullptr) != 0) {
        const int error = errno;
        master_ = slave_ = -1;
        return error;
    }
    char path[PATH_MAX] = {};
    if (::ttyname_r(slave_, path, sizeof path) != 0 || ::fcntl(master_, F_SETFL, O_NONBLOCK) != 0) {
        // Saved before close, whose system calls may overwrite errno.
        const int error = errno;
        close();
        return error;
    }
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
    slavePath_ = path;
    return 0;
}

void PseudoTerminal::close() noexcept {
    if (slave_ >= 0) {
        ::close(slave_);
    }
    if (master_ >= 0) {
        ::close(master_);
    }
    // With both at -1, a second close touches no descriptor number that may have been reused.
    master_ = slave_ = -1;
    slavePath_.clear();
}

} // namespace rtu
