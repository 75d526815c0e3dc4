// Texts in the files of earlier installations. Their Chinese edition wrote GBK bytes where this program
// writes UTF-8; a reader of such a field takes what is not UTF-8 as GBK.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plat {

// The UTF-8 form of GBK bytes; nullopt when they are not valid GBK.
[[nodiscard]] std::optional<std::string> gbkToUtf8(std::string_view bytes);

// The text of a field as read from a file: the bytes themselves when they are valid UTF-8, else their
// GBK reading; bytes that are neither keep their ASCII characters and show every other byte as '?'.
[[nodiscard]] std::string utf8FromFileText(std::string_view bytes);

} // namespace plat
