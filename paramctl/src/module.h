// Kestrom's own folder (the folder of libKestrom.so) and the running program's folder.
#pragma once

#include <filesystem>

namespace kestrom {

[[nodiscard]] std::filesystem::path libraryFolder();
[[nodiscard]] std::filesystem::path programFolder();

} // namespace kestrom
