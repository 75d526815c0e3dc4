// The fixed files of the library by file id.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace kestrom {

// The file id of the link settings file KORV.SET.
inline constexpr int kLinkSettingsFileId = 0;

// Full path of file id (see srvPrd_FullPath_Get); nullopt for an id without a file or a path longer
// than maxBytes. Ids 90..92 create a new empty file with a unique name, only when the path fits.
[[nodiscard]] std::optional<std::string> fixedFilePath(int fileId, std::size_t maxBytes);

} // namespace kestrom
