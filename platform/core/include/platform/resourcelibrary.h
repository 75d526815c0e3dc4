// A language library: every text of the program (and later its menus, accelerators, toolbar, dialog
// texts, document strings and picture names) by numeric id, in one file per language.
//
// The file is read whole in one call and carries a sorted index, so opening costs one read and a check
// of the header, and a lookup is a binary search: cheap enough to open and close the library around
// every lookup. The built files come from the text sources in outside/res (see their header
// for the syntax).
//
// Views returned by the lookups stay valid while the library stays open. A library is not copied; it
// may be moved. The const operations may be called from several threads at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace plat {

class ResourceLibrary {
public:
    // What a resource is; each kind has its own id space. Strings are UTF-8 texts.
    enum class Kind : std::uint16_t {
        String = 1,
    };

    ResourceLibrary() noexcept = default;
    ResourceLibrary(const ResourceLibrary&) = delete;
    ResourceLibrary& operator=(const ResourceLibrary&) = delete;
    ResourceLibrary(ResourceLibrary&& other) noexcept;
    ResourceLibrary& operator=(ResourceLibrary&& other) noexcept;
    ~ResourceLibrary();

    // Opens the library file at path (a full path: no search). False when the file is missing or its
    // header, index or data area do not fit the file; the library is then closed. A library already open is
    // closed first.
    [[nodiscard]] bool open(const std::filesystem::path& path);
    void close() noexcept;
    [[nodiscard]] bool isOpen() const noexcept { return bytes_ != nullptr; }

    // The bytes of the resource (kind, id), or nullopt when the library lacks it, its entry is damaged,
    // or the library is closed.
    [[nodiscard]] std::optional<std::string_view> find(Kind kind, std::uint32_t id) const noexcept;

    // The string id; empty when the library lacks it or is closed.
    [[nodiscard]] std::string_view string(std::uint32_t id) const noexcept;

    // Every id of kind, in ascending order.
    [[nodiscard]] std::vector<std::uint32_t> ids(Kind kind) const;

    // Number of resources of every kind.
    [[nodiscard]] std::size_t size() const noexcept { return count_; }

private:
    [[nodiscard]] bool validate(std::size_t fileSize) noexcept;

    std::unique_ptr<unsigned char[]> bytes_; // the whole file
    const unsigned char* index_ = nullptr;
    const char* data_ = nullptr;
    std::size_t dataSize_ = 0;
    std::size_t count_ = 0;
};

} // namespace plat
