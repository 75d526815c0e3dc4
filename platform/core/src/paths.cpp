/*
 * Finds the folders and files the program works with. The program and module folders obey an
 * override first, then the running executable or the loaded module decides; the user folders come
 * from the environment with fallbacks. File names can also be looked up without regard to case.
 */
#include "platform/paths.h"

#include "platform/text.h"

#include <cstdlib>
#include <dlfcn.h>
#include <mutex>
#include <system_error>
#include <unistd.h>

namespace plat {

namespace {

std::mutex overrideMutex;
std::filesystem::path overrideFolder; // guarded by overrideMutex

std::optional<std::filesystem::path> currentOverride() {
    {
        // A folder set in code wins over the environment variable; an empty one counts as not set.
        const std::lock_guard lock(overrideMutex);
        if (!overrideFolder.empty()) {
            return overrideFolder;
        }
    }
    if (const char* env = std::getenv("DROVANE_PROGRAM_DIR"); env != nullptr && *env != '\0') {
        return std::filesystem::path(env);
    }
    return std::nullopt;
}

std::filesystem::path envFolder(const char* name, const std::filesystem::path& fallback) {
    const char* value = std::getenv(name);
    // Only an absolute path is taken; an unset, empty or relative value gives the fallback.
    if (value != nullptr && *value == '/') {
        return value;
    }
    return fallback;
}

} // namespace

std::filesystem::path programFolder() {
    if (auto folder = currentOverride()) {
        return *folder;
    }
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Falls back to the working directory when the link cannot be read.
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

std::filesystem::path moduleFolder(const void* addressInModule) {
    if (auto folder = currentOverride()) {
        return *folder;
    }
    const auto file = moduleFile(addressInModule);
    return file.empty() ? programFolder() : file.parent_path();
}

std::filesystem::path moduleFile(const void* addressInModule) {
    Dl_info info{};
    // Unlike most system calls, dladdr returns 0 on failure.
    if (addressInModule != nullptr && ::dladdr(addressInModule, &info) != 0 && info.dli_fname != nullptr) {
        std::error_code ec;
        // canonical resolves symbolic links and fails for a file that does not exist, which gives
        // the empty path. The override plays no part here.
        auto file = std::filesystem::canonical(info.dli_fname, ec);
        if (!ec) {
            return file;
        }
    }
    return {};
}

void setProgramFolderOverride(const std::filesystem::path& folder) {
    const std::lock_guard lock(overrideMutex);
    overrideFolder = folder;
}

std::optional<std::filesystem::path> findFileNoCase(const std::filesystem::path& folder,
                                                    std::string_view name) {
    std::error_code ec;
    const auto exact = folder / std::filesystem::path(std::string(name));
    // The exact spelling wins and saves the scan of the folder.
    if (std::filesystem::exists(exact, ec)) {
        return exact;
    }
    // Errors end the loop through ec instead of throwing. If several names differ only in case,
    // the first one the directory lists is returned, and that order is unspecified.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (iequals(it->path().filename().string(), name)) {
            return it->path();
        }
    }
    return std::nullopt;
}

std::filesystem::path resolveNoCase(const std::filesystem::path& folder, std::string_view name) {
    if (auto found = findFileNoCase(folder, name)) {
        return *found;
    }
    // When nothing matches, the path keeps the name as given, so the result may not exist.
    return folder / std::filesystem::path(std::string(name));
}

std::filesystem::path userConfigFolder() {
    const char* home = std::getenv("HOME");
    return envFolder("XDG_CONFIG_HOME", std::filesystem::path(home != nullptr ? home : "/tmp") / ".config");
}

std::filesystem::path userRuntimeFolder() {
    return envFolder("XDG_RUNTIME_DIR", std::filesystem::temp_directory_path());
}

} // namespace plat
