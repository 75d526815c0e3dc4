/*
 * Reads a language library file into one heap buffer and answers lookups by kind and id from it.
 * open reads the bytes, and validate checks the header and sets index_ and data_ as plain pointers
 * into that buffer. find searches the sorted index, and string, docString, dialogText and
 * pictureFile build on it, turning a missing resource into an empty result. The views handed out
 * point into the buffer too, so they must not be used after close, another open or the end of the
 * object that holds it.
 */
#include "platform/resourcelibrary.h"

#include "filedescriptor.h"
#include "resourceformat.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace plat {

namespace {

// Reads exactly size bytes from the start of fd.
bool readAll(int fd, unsigned char* out, std::size_t size) {
    // pread may return fewer bytes than asked for, so the loop goes on from done. A result of 0
    // means the file ended before size bytes, which counts as failure just as a read error does.
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, out + done, size - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

// Moving bytes_ hands over the heap block without moving its contents, so index_ and data_ stay
// correct in the new object. They are reset in the source together with count_; with a count of 0
// its lookups find nothing and follow no pointer.
ResourceLibrary::ResourceLibrary(ResourceLibrary&& other) noexcept
    : bytes_(std::move(other.bytes_)), folder_(std::exchange(other.folder_, {})),
      index_(std::exchange(other.index_, nullptr)), data_(std::exchange(other.data_, nullptr)),
      dataSize_(std::exchange(other.dataSize_, 0)), count_(std::exchange(other.count_, 0)) {}

ResourceLibrary& ResourceLibrary::operator=(ResourceLibrary&& other) noexcept {
    if (this != &other) {
        bytes_ = std::move(other.bytes_);
        folder_ = std::exchange(other.folder_, {});
        index_ = std::exchange(other.index_, nullptr);
        data_ = std::exchange(other.data_, nullptr);
        dataSize_ = std::exchange(other.dataSize_, 0);
        count_ = std::exchange(other.count_, 0);
    }
    return *this;
}

ResourceLibrary::~ResourceLibrary() = default;

// One read of the whole file: cheaper than mapping it for libraries of this size (a mapping costs its
// page faults), and a file replaced or cut while the library is open cannot disturb the lookups.
bool ResourceLibrary::open(const std::filesystem::path& path) {
    // The old library is dropped first, so a failed open leaves the object empty rather than with
    // its former contents.
    close();
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        return false;
    }
    struct stat st {};
    // The lower bound lets validate read the header without a length check of its own. The upper
    // bound matches the 32-bit offsets of the format.
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_size < static_cast<off_t>(resfmt::kHeaderSize) ||
        static_cast<std::uint64_t>(st.st_size) > UINT32_MAX) {
        return false;
    }
    const auto size = static_cast<std::size_t>(st.st_size);
    bytes_ = std::make_unique_for_overwrite<unsigned char[]>(size);
    if (!readAll(fd.get(), bytes_.get(), size) || !validate(size)) {
        close();
        return false;
    }
    // Made absolute now, so pictureFile still finds the folder after the process changes its
    // working directory.
    folder_ = std::filesystem::absolute(path).parent_path();
    return true;
}

void ResourceLibrary::close() noexcept {
    bytes_.reset();
    folder_.clear();
    index_ = nullptr;
    data_ = nullptr;
    dataSize_ = 0;
    count_ = 0;
}

// Opening checks the header and that the index and the data area lie inside the file; each entry is
// checked when a lookup reaches it. So opening costs the same whatever the library holds, and a
// damaged entry reads as missing instead of reaching past the file.
bool ResourceLibrary::validate(std::size_t fileSize) noexcept {
    using namespace resfmt;
    if (std::memcmp(bytes_.get(), kMagic, sizeof kMagic) != 0 ||
        load16(bytes_.get() + kHdrVersion) != kVersion ||
        load16(bytes_.get() + kHdrHeaderSize) != kHeaderSize) {
        return false;
    }
    // Widened to 64 bits so that the sums below cannot wrap. In 32 bits a count of 0x10000000
    // times 16 would become 0 and pass the size check.
    const std::uint64_t count = load32(bytes_.get() + kHdrCount);
    const std::uint64_t indexOffset = load32(bytes_.get() + kHdrIndexOffset);
    const std::uint64_t dataOffset = load32(bytes_.get() + kHdrDataOffset);
    const std::uint64_t dataSize = load32(bytes_.get() + kHdrDataSize);
    if (indexOffset < kHeaderSize || indexOffset + count * kEntrySize > fileSize ||
        dataOffset + dataSize > fileSize) {
        return false;
    }
    index_ = bytes_.get() + indexOffset;
    data_ = reinterpret_cast<const char*>(bytes_.get() + dataOffset);
    dataSize_ = static_cast<std::size_t>(dataSize);
    count_ = static_cast<std::size_t>(count);
    return true;
}

// Binary search over the half-open range low to high, which relies on the index being sorted by
// entryKey. With 5 entries the first probe is entry 2; a smaller key there moves low to 3, a
// larger one moves high to 2. An entry whose bytes would end beyond the data area gives nullopt.
std::optional<std::string_view> ResourceLibrary::find(Kind kind, std::uint32_t id) const noexcept {
    using namespace resfmt;
    const std::uint64_t key = entryKey(static_cast<std::uint16_t>(kind), id);
    std::size_t low = 0;
    std::size_t high = count_;
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        const unsigned char* e = index_ + mid * kEntrySize;
        const std::uint64_t k = entryKey(load16(e + kEntKind), load32(e + kEntId));
        if (k < key) {
            low = mid + 1;
        } else if (k > key) {
            high = mid;
        } else {
            const std::uint64_t offset = load32(e + kEntOffset);
            const std::uint64_t length = load32(e + kEntLength);
            if (offset + length > dataSize_) {
                return std::nullopt;
            }
            return std::string_view(data_ + offset, static_cast<std::size_t>(length));
        }
    }
    return std::nullopt;
}

// A missing id and a stored empty string both come back empty; find tells them apart.
std::string_view ResourceLibrary::string(std::uint32_t id) const noexcept {
    return find(Kind::String, id).value_or(std::string_view());
}

// The fields lie in one resource, separated by line feeds, and each turn of the loop drops one
// field. From "A\nB\nC", field number 1 drops "A\n" and returns "B". Asking for a field beyond the
// last gives an empty view, and the last field needs no line feed after it.
std::string_view ResourceLibrary::docString(std::uint32_t id, DocStringField field) const noexcept {
    std::string_view rest = find(Kind::DocString, id).value_or(std::string_view());
    for (int i = 0; i < static_cast<int>(field); ++i) {
        const std::size_t end = rest.find('\n');
        if (end == std::string_view::npos) {
            return {};
        }
        rest.remove_prefix(end + 1);
    }
    return rest.substr(0, rest.find('\n'));
}

// The id comes from dialogTextId, so a library must be built with the same combination of dialog
// and control.
std::string_view ResourceLibrary::dialogText(std::uint16_t dialog, std::uint16_t control) const noexcept {
    return find(Kind::DialogText, dialogTextId(dialog, control)).value_or(std::string_view());
}

std::filesystem::path ResourceLibrary::pictureFile(Kind kind, std::uint32_t id) const {
    if (kind != Kind::Bitmap && kind != Kind::Icon) {
        return {};
    }
    const std::string_view name = find(kind, id).value_or(std::string_view());
    // A library names files beside itself only.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos) {
        return {};
    }
    return folder_ / std::filesystem::path(std::string(name));
}

// Scans the whole index and gives the ids in index order. The data ranges are not checked here, so
// find may still return nullopt for a listed id whose entry is damaged.
std::vector<std::uint32_t> ResourceLibrary::ids(Kind kind) const {
    using namespace resfmt;
    std::vector<std::uint32_t> result;
    for (std::size_t i = 0; i < count_; ++i) {
        const unsigned char* e = index_ + i * kEntrySize;
        if (load16(e + kEntKind) == static_cast<std::uint16_t>(kind)) {
            result.push_back(load32(e + kEntId));
        }
    }
    return result;
}

} // namespace plat
