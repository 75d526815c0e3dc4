// Profile (ini) files with the rules the system's settings rely on:
// - section and key names compare without regard to ASCII case; the first matching section and the
//   first matching key in it win; blanks around names and values are trimmed, and one pair of
//   surrounding quotes ('...' or "...") is removed from a value;
// - a missing file reads as empty; nothing is cached: every call reads the file again;
// - a write keeps every other line byte for byte, creates the file when needed, adds new lines with
//   CR LF and replaces the file atomically; a value with blanks at an end, or in quotes itself, is written
//   in quotes, so that every value reads back as it was written.
// Every function may be called from several threads; concurrent writers of one file race as they would
// on any file (the last rename wins), but a reader never sees a half-written file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

// The value of key, or nullopt when the file, the section or the key is missing.
[[nodiscard]] std::optional<std::string> profileFind(const std::filesystem::path& file,
                                                     std::string_view section, std::string_view key);

// The value of key, or def when it is missing.
[[nodiscard]] std::string profileReadString(const std::filesystem::path& file, std::string_view section,
                                            std::string_view key, std::string_view def);

// The same into a fixed buffer: cut to out.size() - 1 bytes without splitting a character and
// terminated. Returns the number of bytes stored.
std::size_t profileReadString(const std::filesystem::path& file, std::string_view section,
                              std::string_view key, std::string_view def, std::span<char> out);

// The value's leading integer (blanks, sign, decimal digits up to the first non-digit; "abc" and an
// empty value give 0), or def when the key is missing.
[[nodiscard]] int profileReadInt(const std::filesystem::path& file, std::string_view section,
                                 std::string_view key, int def);

// Sets key in section to value; false when the file cannot be read or written (the old file stays whole).
[[nodiscard]] bool profileWriteString(const std::filesystem::path& file, std::string_view section,
                                      std::string_view key, std::string_view value);
// The value written as "%d".
[[nodiscard]] bool profileWriteInt(const std::filesystem::path& file, std::string_view section,
                                   std::string_view key, int value);

// Removes key (or, with an empty key, the whole section). True when the file needed no change too.
[[nodiscard]] bool profileDelete(const std::filesystem::path& file, std::string_view section,
                                 std::string_view key);

// Every key=value pair of the first matching section, in file order, values unquoted.
[[nodiscard]] std::vector<std::pair<std::string, std::string>>
profileReadSection(const std::filesystem::path& file, std::string_view section);

// The names of every section in file order.
[[nodiscard]] std::vector<std::string> profileSectionNames(const std::filesystem::path& file);

} // namespace plat
