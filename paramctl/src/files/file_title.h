// The parts of a file name as the title of a parameter set shows them.
#pragma once

#include <string_view>

namespace kestrom::files {

struct FileNameParts {
    std::string_view drive;  // "X:" when the second character is a colon, else empty
    std::string_view folder; // up to and including the last '/' or '\'
    std::string_view name;   // the file name with its extension
};

[[nodiscard]] FileNameParts splitFileName(std::string_view path) noexcept;

} // namespace kestrom::files
