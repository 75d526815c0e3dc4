// A language library: every text of the program, its menus and toolbars, the
// document strings of the document templates, the texts of dialogs and the names of picture files by
// numeric id, in one file per language.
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
    // What a resource is; each kind has its own id space. Texts are UTF-8.
    enum class Kind : std::uint16_t {
        String = 1,
        // The fields of a document template's string, by template id, separated by line feeds (see
        // DocStringField).
        DocString = 2,
        // A dialog's caption (control 0) and the texts of its controls, by dialogTextId().
        DialogText = 3,
        // The file name of a picture that lies beside the library file: bitmaps and icons by id.
        Bitmap = 4,
        Icon = 5,
        // Menus and toolbars by id: their layout lines (menulayout.h).
        Menu = 6,
        Toolbar = 7,
    };

    // The fields of a document string, in order.
    enum class DocStringField : int {
        WindowTitle = 0,
        DocName = 1,     // base of the titles of new documents ("Parameter" gives Parameter1, ...)
        FileNewName = 2, // what File New offers
        FilterName = 3,  // the file dialogs' filter name
        FilterExt = 4,   // the extension with its point (".FPC")
        RegFileTypeId = 5,
        RegFileTypeName = 6,
    };

    // The id of the text of a control of a dialog (control 0: the caption).
    [[nodiscard]] static constexpr std::uint32_t dialogTextId(std::uint16_t dialog,
                                                              std::uint16_t control) noexcept {
        return (static_cast<std::uint32_t>(dialog) << 16) | control;
    }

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

    // Field of the document string of template id; empty when the library or the field lacks it.
    [[nodiscard]] std::string_view docString(std::uint32_t id, DocStringField field) const noexcept;

    // The text of a control of a dialog (control 0: the caption); empty when the library lacks it.
    [[nodiscard]] std::string_view dialogText(std::uint16_t dialog, std::uint16_t control) const noexcept;

    // The file of picture id of kind (Bitmap or Icon) in the library's folder, or an empty path when the
    // library lacks it or names anything but a plain file name.
    [[nodiscard]] std::filesystem::path pictureFile(Kind kind, std::uint32_t id) const;

    // The folder of the file the library was opened from; empty while it is closed.
    [[nodiscard]] const std::filesystem::path& folder() const noexcept { return folder_; }

    // Every id of kind, in ascending order.
    [[nodiscard]] std::vector<std::uint32_t> ids(Kind kind) const;

    // Number of resources of every kind.
    [[nodiscard]] std::size_t size() const noexcept { return count_; }

private:
    [[nodiscard]] bool validate(std::size_t fileSize) noexcept;

    std::unique_ptr<unsigned char[]> bytes_; // the whole file
    std::filesystem::path folder_;
    const unsigned char* index_ = nullptr;
    const char* data_ = nullptr;
    std::size_t dataSize_ = 0;
    std::size_t count_ = 0;
};

} // namespace plat
