// The list of files opened last, newest first, kept in a section of a profile file as File1, File2, ...
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class RecentFileList {
public:
    // A list of at most size entries (at least 1), stored in section of file.
    RecentFileList(std::filesystem::path file, std::string section, std::size_t size);

    // Reads the entries File1 .. File<size> in order; empty values are skipped.
    void load();
    // Writes the entries as File1, File2, ... and removes the keys beyond them. False when the file
    // cannot be written (it then stays whole).
    [[nodiscard]] bool save() const;

    // Puts path first; an entry with the same path moves up instead of appearing twice, and the oldest
    // entry drops off a full list. An empty path is ignored.
    void add(std::string_view path);
    // Removes entry index (0 the newest); an index beyond the list does nothing.
    void remove(std::size_t index);

    [[nodiscard]] const std::vector<std::string>& entries() const noexcept { return entries_; }
    [[nodiscard]] std::size_t capacity() const noexcept { return size_; }

private:
    [[nodiscard]] std::string keyOf(std::size_t index) const;

    std::filesystem::path file_;
    std::string section_;
    std::size_t size_;
    std::vector<std::string> entries_;
};

} // namespace plat
