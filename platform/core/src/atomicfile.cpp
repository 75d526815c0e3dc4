/*
 * Replaces a file in one step: bytes go to a temporary file beside the target, which commit
 * flushes to disk and renames over it. Calls run open, then any number of writes, then commit. A
 * failure removes the temporary file and keeps its error, and later writes and commits repeat that
 * error until open starts afresh. Destruction before commit leaves the target as it was.
 */
#include "platform/atomicfile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace plat {

AtomicFile::~AtomicFile() {
    abandon();
}

bool AtomicFile::fail(int err) noexcept {
    if (!error_) {
        error_ = std::error_code(err, std::generic_category());
    }
    abandon();
    return false;
}

bool AtomicFile::open(const std::filesystem::path& target) {
    abandon();
    error_.clear();
    target_ = target;
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    // The target's own folder keeps the rename within one file system; "a/b.txt" gives
    // "a/.b.txt.XXXXXX".
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        return fail(errno);
    }
    fd_ = fd;
    tempPath_.assign(name.data());
    // Keep the target's permissions when it exists; a new file gets the usual 0644.
    struct stat st {};
    // mkstemp makes the file with mode 0600, so the mode has to be set explicitly.
    const mode_t mode = (::stat(target.c_str(), &st) == 0) ? (st.st_mode & 07777) : 0644;
    if (::fchmod(fd_, mode) != 0) {
        return fail(errno);
    }
    return true;
}

bool AtomicFile::write(std::string_view bytes) {
    if (fd_ < 0) {
        return fail(error_ ? error_.value() : EBADF);
    }
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail(errno);
        }
        // write may take fewer bytes than asked; the loop goes on with the rest.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool AtomicFile::commit() {
    if (fd_ < 0) {
        return fail(error_ ? error_.value() : EBADF);
    }
    if (::fsync(fd_) != 0) {
        return fail(errno);
    }
    const int fd = fd_;
    // Cleared before close, so that abandon, reached through fail, does not close the descriptor
    // twice but still unlinks the file.
    fd_ = -1;
    if (::close(fd) != 0) {
        return fail(errno);
    }
    if (::rename(tempPath_.c_str(), target_.c_str()) != 0) {
        return fail(errno);
    }
    tempPath_.clear();
    return true;
}

void AtomicFile::abandon() noexcept {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!tempPath_.empty()) {
        ::unlink(tempPath_.c_str());
        tempPath_.clear();
    }
}

bool writeFileAtomic(const std::filesystem::path& target, std::string_view content, std::error_code* error) {
    AtomicFile file;
    const bool ok = file.open(target) && file.write(content) && file.commit();
    if (error != nullptr) {
        *error = file.error();
    }
    return ok;
}

} // namespace plat
