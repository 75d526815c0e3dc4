/*
 * Gives a test a scratch folder under the system's temporary directory that is removed when its
 * object ends, and helpers to fill it and read it back. A ProgramFolder also points the platform's
 * program-folder lookup at that path for as long as it lives. Files shipped with the built program
 * are copied in from builtProgramFolder(), which like sourceFolder() takes an environment variable
 * before the compiled-in default.
 */
#include "testsupport/tempfolder.h"

#include "platform/lineio.h"
#include "platform/paths.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace testsupport {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "drovane-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's, so it needs a writable, NUL-terminated
    // buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    path_ = name.data();
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // Tests may have made parts read-only; make them writable again so that removal succeeds.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // Done before the iterator steps on, since the step is what opens a subfolder and needs
        // its permissions.
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    }
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempFolder::write(std::string_view name, std::string_view bytes) const {
    const auto file = path_ / std::string(name);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
    return file;
}

std::string TempFolder::read(std::string_view name) const {
    // A file for which readFileBytes returns nothing reads the same as an empty one.
    auto bytes = plat::readFileBytes(path_ / std::string(name));
    return bytes ? *bytes : std::string();
}

ProgramFolder::ProgramFolder() { plat::setProgramFolderOverride(path()); }

// Replaces the override with an empty path, so the temporary one does not stay set.
ProgramFolder::~ProgramFolder() { plat::setProgramFolderOverride({}); }

void TempFolder::copyShipped(std::string_view name) const {
    const auto source = builtProgramFolder() / std::string(name);
    const auto target = path() / std::string(name);
    // copy() makes no missing parents: for "a/b.txt" the folder a must exist first.
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy(source, target,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

std::filesystem::path builtProgramFolder() {
    const char* dir = std::getenv("DROVANE_BIN_DIR");
    return dir != nullptr ? std::filesystem::path(dir) : std::filesystem::path(DROVANE_BIN_DIR_DEFAULT);
}

std::filesystem::path sourceFolder() {
    const char* dir = std::getenv("DROVANE_SOURCE_DIR");
    return dir != nullptr ? std::filesystem::path(dir) : std::filesystem::path(DROVANE_SOURCE_DIR_DEFAULT);
}

} // namespace testsupport
