// Filling texts that come from outside the program (a language library, a settings file) with values.
// Such a text is never handed to printf: only the placeholder the caller names is replaced, so a text
// with a stray "%n" or "%s" too many can neither crash nor read past the arguments.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace plat {

// Replaces each occurrence of placeholder ("%s" or "%d") in text, in turn, by the next of values
// (numbers already formatted by the caller). Occurrences beyond the values, every other '%' sequence
// and "%%" are kept as they stand; a "%%" never starts a placeholder.
[[nodiscard]] std::string fillPlaceholders(std::string_view text, std::string_view placeholder,
                                           std::span<const std::string_view> values);

[[nodiscard]] inline std::string fillPlaceholders(std::string_view text, std::string_view placeholder,
                                                  std::initializer_list<std::string_view> values) {
    return fillPlaceholders(text, placeholder,
                            std::span<const std::string_view>(values.begin(), values.size()));
}

} // namespace plat
