/*
 * Turns a stop request into a readable pipe end that poll can watch. The byte is not read here,
 * and a full pipe drops further ones harmlessly, being readable already.
 */
#include "rtu/stoppipe.h"

#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace rtu {

StopPipe::StopPipe() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        throw std::runtime_error("cannot create a pipe");
    }
    read_ = fds[0];
    write_ = fds[1];
}

StopPipe::~StopPipe() {
    ::close(read_);
    ::close(write_);
}

void StopPipe::request() const noexcept {
    const char byte = 1;
    (void)!::write(write_, &byte, 1);
}

} // namespace rtu
