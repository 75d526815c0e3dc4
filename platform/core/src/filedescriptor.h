// An open file descriptor, closed when it goes.
#pragma once

#include <unistd.h>
#include <utility>

namespace plat {

// Owns one descriptor: a move leaves -1 in the source, so just one destructor closes it.
// Assignment is deleted, so a held descriptor cannot be overwritten. A negative value means
// nothing to close.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor& operator=(FileDescriptor&&) = delete;
    [[nodiscard]] int get() const noexcept { return fd_; }

private:
    int fd_;
};

} // namespace plat
