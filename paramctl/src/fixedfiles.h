// The fixed files of the library by file id.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace kestrom {

// Full path of file id (see srvPrd_FullPath_Get); nullopt for an id without a file or a path longer
// than maxBytes. Ids 90..92 create a new empty file with a unique name, only when the path fits.
[[nodiscard]] std::optional<std::string> fixedFilePath(int fileId, std::size_t maxBytes);

} // namespace kestrom
