#include "platform/resourcelibrary.h"

#include "resourceformat.h"

#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace plat {

namespace {

// Closes a descriptor when it goes out of scope; the mapping outlives it.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    [[nodiscard]] int get() const noexcept { return fd_; }

private:
    int fd_;
};

} // namespace

ResourceLibrary::ResourceLibrary(ResourceLibrary&& other) noexcept
    : map_(std::exchange(other.map_, nullptr)), mapSize_(std::exchange(other.mapSize_, 0)),
      index_(std::exchange(other.index_, nullptr)), data_(std::exchange(other.data_, nullptr)),
      count_(std::exchange(other.count_, 0)) {}

ResourceLibrary& ResourceLibrary::operator=(ResourceLibrary&& other) noexcept {
    if (this != &other) {
        close();
        map_ = std::exchange(other.map_, nullptr);
        mapSize_ = std::exchange(other.mapSize_, 0);
        index_ = std::exchange(other.index_, nullptr);
        data_ = std::exchange(other.data_, nullptr);
        count_ = std::exchange(other.count_, 0);
    }
    return *this;
}

ResourceLibrary::~ResourceLibrary() {
    close();
}

bool ResourceLibrary::open(const std::filesystem::path& path) {
    close();
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        return false;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_size < static_cast<off_t>(resfmt::kHeaderSize)) {
        return false;
    }
    const auto size = static_cast<std::size_t>(st.st_size);
    void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd.get(), 0);
    if (map == MAP_FAILED) {
        return false;
    }
    map_ = static_cast<const unsigned char*>(map);
    mapSize_ = size;
    if (!validate(size)) {
        close();
        return false;
    }
    return true;
}

void ResourceLibrary::close() noexcept {
    if (map_ != nullptr) {
        // The mapping is read-only and private; munmap only fails for arguments we never pass.
        ::munmap(const_cast<unsigned char*>(map_), mapSize_);
    }
    map_ = nullptr;
    mapSize_ = 0;
    index_ = nullptr;
    data_ = nullptr;
    count_ = 0;
}

// Every offset and length is checked once here, so that the lookups can trust the index.
bool ResourceLibrary::validate(std::size_t fileSize) noexcept {
    using namespace resfmt;
    if (std::memcmp(map_, kMagic, sizeof kMagic) != 0 || load16(map_ + kHdrVersion) != kVersion ||
        load16(map_ + kHdrHeaderSize) != kHeaderSize) {
        return false;
    }
    const std::uint64_t count = load32(map_ + kHdrCount);
    const std::uint64_t indexOffset = load32(map_ + kHdrIndexOffset);
    const std::uint64_t dataOffset = load32(map_ + kHdrDataOffset);
    const std::uint64_t dataSize = load32(map_ + kHdrDataSize);
    if (indexOffset < kHeaderSize || indexOffset + count * kEntrySize > fileSize ||
        dataOffset + dataSize > fileSize) {
        return false;
    }
    const unsigned char* index = map_ + indexOffset;
    const char* data = reinterpret_cast<const char*>(map_ + dataOffset);
    std::uint64_t previous = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        const unsigned char* e = index + i * kEntrySize;
        const std::uint64_t key = entryKey(load16(e + kEntKind), load32(e + kEntId));
        const std::uint64_t offset = load32(e + kEntOffset);
        const std::uint64_t length = load32(e + kEntLength);
        if ((i > 0 && key <= previous) || offset + length + 1 > dataSize || data[offset + length] != '\0') {
            return false;
        }
        previous = key;
    }
    index_ = index;
    data_ = data;
    count_ = static_cast<std::size_t>(count);
    return true;
}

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
            return std::string_view(data_ + load32(e + kEntOffset), load32(e + kEntLength));
        }
    }
    return std::nullopt;
}

std::string_view ResourceLibrary::string(std::uint32_t id) const noexcept {
    return find(Kind::String, id).value_or(std::string_view());
}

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
