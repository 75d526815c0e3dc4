// Texts of the language library that the files of this library carry.
#pragma once

#include <string>
#include <string_view>

namespace kestrom::files {

// Language string id, empty when the library or the string is missing.
[[nodiscard]] std::string languageText(int id);

// The text without the line end it may carry (CR LF or LF), since the files end their lines themselves.
[[nodiscard]] std::string_view withoutLineEnd(std::string_view text) noexcept;

} // namespace kestrom::files
