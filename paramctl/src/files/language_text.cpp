/*
 * Loads a language string through a stack buffer and strips line ends from texts.
 */
#include "files/language_text.h"

#include "platform/text.h"
#include "run_language.h"

namespace kestrom::files {

namespace {

constexpr int kTextBytes = 4096;

} // namespace

std::string languageText(int id) {
    char buffer[kTextBytes];
    RunCountry country;
    if (country.LoadString(id, buffer, kTextBytes) <= 0) {
        return {};
    }
    return std::string(plat::bufferText(buffer));
}

std::string_view withoutLineEnd(std::string_view text) noexcept {
    // Takes off the whole run of CR and LF at the end: "a\r\n\n" gives "a", and a text of line
    // ends alone becomes empty.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace kestrom::files
