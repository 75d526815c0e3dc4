// Test helpers: a temporary folder removed at the end of the test, and files in it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    [[nodiscard]] const std::filesystem::path& path() const noexcept { return path_; }
    [[nodiscard]] std::filesystem::path operator/(std::string_view name) const { return path_ / std::string(name); }

    // Writes bytes to name inside the folder (folders created as needed) and returns its path.
    std::filesystem::path write(std::string_view name, std::string_view bytes) const;
    // The bytes of name inside the folder; empty when it cannot be read.
    [[nodiscard]] std::string read(std::string_view name) const;
    // Copies a shipped file from the build's program folder into this one.
    void copyShipped(std::string_view name) const;

private:
    std::filesystem::path path_;
};

// A temporary folder that is also the program folder (and Kestrom's folder) while it lives.
class ProgramFolder : public TempFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
};

// The build's program folder (build/<preset>/bin) and the source tree's root.
[[nodiscard]] std::filesystem::path builtProgramFolder();
[[nodiscard]] std::filesystem::path sourceFolder();

} // namespace testsupport
