#include "platform/lineio.h"

#include "filedescriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace plat {

namespace {

// The regular file at path opened for reading, with its size; an invalid descriptor when it cannot be.
FileDescriptor openRegular(const std::filesystem::path& path, std::size_t& size) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (file.get() < 0 || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return FileDescriptor(-1);
    }
    size = static_cast<std::size_t>(st.st_size);
    return file;
}

// Reads until dst is full or the file ends; the number of bytes read, or nullopt on a read error.
std::optional<std::size_t> readUpTo(int fd, std::span<char> dst) {
    std::size_t got = 0;
    while (got < dst.size()) {
        const ssize_t n = ::read(fd, dst.data() + got, dst.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    return got;
}

} // namespace

std::optional<std::string> readFileBytes(const std::filesystem::path& path) {
    std::size_t size = 0;
    const FileDescriptor file = openRegular(path, size);
    if (file.get() < 0) {
        return std::nullopt;
    }
    // One byte more than the file holds, so that the read meets the end of the file without growing the
    // buffer (and copying every byte) just to learn that nothing follows.
    std::string bytes(size + 1, '\0');
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            bytes.resize(bytes.size() + 4096); // the file may have grown since it was opened
        }
        const auto n = readUpTo(file.get(), std::span(bytes).subspan(got));
        if (!n) {
            return std::nullopt;
        }
        got += *n;
        if (got < bytes.size()) {
            break;
        }
    }
    bytes.resize(got);
    return bytes;
}

std::optional<std::size_t> readFileInto(const std::filesystem::path& path, std::span<std::byte> dst) {
    std::size_t size = 0;
    const FileDescriptor file = openRegular(path, size);
    if (file.get() < 0) {
        return std::nullopt;
    }
    return readUpTo(file.get(), {reinterpret_cast<char*>(dst.data()), dst.size()});
}

std::optional<std::string_view> LineReader::next() noexcept {
    if (rest_.empty()) {
        return std::nullopt;
    }
    const std::size_t lf = rest_.find('\n');
    std::string_view line = rest_.substr(0, lf);
    const std::size_t taken = (lf == std::string_view::npos) ? rest_.size() : lf + 1;
    rest_.remove_prefix(taken);
    consumed_ += taken;
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    LineReader reader(text);
    while (auto line = reader.next()) {
        lines.push_back(*line);
    }
    return lines;
}

} // namespace plat
