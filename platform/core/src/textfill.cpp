/*
 * Copies a text from left to right, putting the next unused value in place of each placeholder
 * until the values run out.
 */
#include "platform/textfill.h"

namespace plat {

std::string fillPlaceholders(std::string_view text, std::string_view placeholder,
                             std::span<const std::string_view> values) {
    std::string out;
    out.reserve(text.size() + 32);
    std::size_t next = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '%') {
            out.push_back(text[i++]);
            continue;
        }
        // Tested before the placeholder and kept doubled in the output: with the placeholder "%s",
        // "%%s" stays "%%s" and uses up no value.
        if (text.substr(i, 2) == "%%") {
            out.append("%%");
            i += 2;
        } else if (!placeholder.empty() && next < values.size() &&
                   text.substr(i, placeholder.size()) == placeholder) {
            out.append(values[next++]);
            i += placeholder.size();
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}

} // namespace plat
