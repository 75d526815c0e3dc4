/*
 * Cuts a path into views of the caller's text, which must outlive them.
 */
#include "files/file_title.h"

namespace kestrom::files {

FileNameParts splitFileName(std::string_view path) noexcept {
    FileNameParts parts;
    // The drive goes first, so that "C:a.txt" gives the name "a.txt" and no folder.
    if (path.size() >= 2 && path[1] == ':') {
        parts.drive = path.substr(0, 2);
        path.remove_prefix(2);
    }
    const std::size_t cut = path.find_last_of("/\\");
    if (cut != std::string_view::npos) {
        parts.folder = path.substr(0, cut + 1);
        path.remove_prefix(cut + 1);
    }
    parts.name = path;
    return parts;
}

} // namespace kestrom::files
