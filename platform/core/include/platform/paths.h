// The program folder, the folder of a shared library, and file lookup without regard to case.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace plat {

// Folder of the running executable, or the override when one is set. The override comes from
// setProgramFolderOverride() or, for child processes of tests, the environment variable
// DROVANE_PROGRAM_DIR.
[[nodiscard]] std::filesystem::path programFolder();

// Folder of the shared library (or executable) that contains addressInModule, or the override.
[[nodiscard]] std::filesystem::path moduleFolder(const void* addressInModule);

// The file of the shared library (or executable) that contains addressInModule, whatever the override
// says; empty when it cannot be found. What a library registers as its own path.
[[nodiscard]] std::filesystem::path moduleFile(const void* addressInModule);

// Points programFolder() and moduleFolder() at another folder (tests); an empty path clears it.
// Safe to call from any thread.
void setProgramFolderOverride(const std::filesystem::path& folder);

// The entry of folder whose name equals name without regard to ASCII case; an exact match wins.
[[nodiscard]] std::optional<std::filesystem::path> findFileNoCase(const std::filesystem::path& folder,
                                                                  std::string_view name);

// findFileNoCase, or folder / name when no entry matches (the spelling to create).
[[nodiscard]] std::filesystem::path resolveNoCase(const std::filesystem::path& folder, std::string_view name);

// The user's configuration and runtime folders (XDG rules, with the usual fall-backs).
[[nodiscard]] std::filesystem::path userConfigFolder();
[[nodiscard]] std::filesystem::path userRuntimeFolder();

} // namespace plat
