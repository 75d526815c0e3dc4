/*
 * Answers integer and text reads from a section loaded once at construction, with a stricter
 * integer rule than the section's own.
 */
#include "settings/modelsettingssection.h"

#include "platform/text.h"

#include <charconv>

namespace drovane {

ModelSettingsSection::ModelSettingsSection(std::string_view section, int modelKind)
    : section_(section, modelKind) {}

int ModelSettingsSection::readInt(std::string_view key, int def) const {
    const std::string text = section_.readString(key);
    int value = 0;
    // Parsing stops at the first non-digit, so "12ms" gives 12; a number beyond int sets error and
    // gives def.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars would take a sign; the value must begin with a digit.
    if (text.empty() || text.front() < '0' || text.front() > '9' || error != std::errc()) {
        return def;
    }
    return value;
}

std::string ModelSettingsSection::readString(std::string_view key, std::size_t capacity) const {
    std::string text = section_.readString(key);
    // Capacity 0 is handled apart because 0 - 1 would wrap around.
    text.resize(capacity == 0 ? 0 : plat::utf8FitLength(text, capacity - 1));
    return text;
}

} // namespace drovane
