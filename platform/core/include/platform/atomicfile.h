// Atomic file replacement: the new content goes to a temporary file in the target's folder, every
// write is checked, the data is flushed to disk and the temporary file is renamed over the target.
// A failure or an abandoned write leaves the old file whole.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace plat {

class AtomicFile {
public:
    AtomicFile() = default;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile(); // removes the temporary file unless commit() succeeded

    // Creates the temporary file beside target. False (with the reason in error()) on failure.
    [[nodiscard]] bool open(const std::filesystem::path& target);
    // Appends bytes; a failed write makes every later call fail.
    [[nodiscard]] bool write(std::string_view bytes);
    // Flushes, syncs and renames over the target.
    [[nodiscard]] bool commit();
    // Drops the temporary file; the target is not touched.
    void abandon() noexcept;

    [[nodiscard]] std::error_code error() const noexcept { return error_; }

private:
    bool fail(int err) noexcept;

    std::filesystem::path target_;
    std::string tempPath_;
    int fd_ = -1;
    std::error_code error_;
};

// Replaces target with content in one step.
[[nodiscard]] bool writeFileAtomic(const std::filesystem::path& target, std::string_view content,
                                   std::error_code* error = nullptr);

} // namespace plat
