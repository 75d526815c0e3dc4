// The name rules of the CSV file classes as plain functions. '/' separates folders: a file name loses
// '/', '*', '?', '"', '<', '>' and '|'; a folder the same characters except '/'.
#pragma once

#include <string>
#include <string_view>

namespace drovane {

[[nodiscard]] std::string csvCleanName(std::string_view name);

// The cleaned folder, ending with '/' unless it is empty.
[[nodiscard]] std::string csvCleanFolder(std::string_view folder);

// Whether a path holds a character that no file or folder name may hold.
[[nodiscard]] bool csvPathHasBadCharacter(std::string_view path) noexcept;

// The typed file name after the file type changed to typeText ("CSV files (*.csv)"): the extension runs
// from the first '*' to the next ')' or ';'. A name keeps its part before the first '.' and takes the
// extension; an empty name becomes "*" and the extension. A type without '*' leaves the name alone.
[[nodiscard]] std::string nameForFileType(std::string_view name, std::string_view typeText);

// text cut to at most maxBytes bytes without splitting a UTF-8 character.
[[nodiscard]] std::string cutUtf8(std::string_view text, std::size_t maxBytes);

} // namespace drovane
