/*
 * Finds the settings file of a model kind and turns a section's numbered keys into sorted lists.
 * Both list functions work on entries already read: listCount takes the list length from them and
 * numberedValues filters them by number, so no key is looked up one at a time. keyNumber decides
 * which spellings count as a key of the list.
 */
#include "edit/model_settings.h"

#include "module.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/text.h"

#include <algorithm>

namespace kestrom::edit {

namespace {

// The number n of a key spelled as key says, or nullopt.
std::optional<long long> keyNumber(std::string_view name, const NumberedKey& key) {
    // The strict length test leaves at least one character for the number and keeps prefix and
    // suffix from overlapping in a short name.
    if (name.size() <= key.prefix.size() + key.suffix.size() ||
        !plat::iequals(name.substr(0, key.prefix.size()), key.prefix) ||
        !plat::iequals(name.substr(name.size() - key.suffix.size()), key.suffix)) {
        return std::nullopt;
    }
    const std::string_view digits =
        name.substr(key.prefix.size(), name.size() - key.prefix.size() - key.suffix.size());
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const auto n = plat::parseInteger(digits);
    if (!n) {
        return std::nullopt;
    }
    // Only the exact spelling counts: at width 2, "00" is accepted for 0 but "0" and "000" are
    // not.
    std::string spelled = plat::formatInt(*n);
    if (spelled.size() < static_cast<std::size_t>(key.width)) {
        spelled.insert(0, static_cast<std::size_t>(key.width) - spelled.size(), '0');
    }
    return spelled == digits ? n : std::nullopt;
}

} // namespace

std::optional<std::filesystem::path> modelSettingsFile(int modelKind) {
    const std::filesystem::path folder = programFolder();
    const std::string name = plat::profileReadString(plat::resolveNoCase(folder, "TevraINV.ini"), "INIFILE",
                                                     "IniFile" + plat::formatInt(modelKind), "");
    if (name.empty()) {
        return std::nullopt;
    }
    return plat::resolveNoCase(folder, name);
}

long long listCount(const std::vector<std::pair<std::string, std::string>>& entries,
                    std::string_view key) noexcept {
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [key](const auto& entry) { return plat::iequals(entry.first, key); });
    return it == entries.end() ? 0 : plat::parseLeadingInt(it->second);
}

// The values are views into entries, which must outlive the result unchanged.
std::vector<std::pair<long long, std::string_view>>
numberedValues(const std::vector<std::pair<std::string, std::string>>& entries, const NumberedKey& key,
               long long first, long long last) {
    std::vector<std::pair<long long, std::string_view>> numbered;
    for (const auto& [name, value] : entries) {
        if (const auto n = keyNumber(name, key); n && *n >= first && *n <= last) {
            numbered.emplace_back(*n, value);
        }
    }
    // The stable sort keeps equal numbers in file order, so unique then leaves the first key of
    // the file.
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    numbered.erase(std::unique(numbered.begin(), numbered.end(),
                               [](const auto& a, const auto& b) { return a.first == b.first; }),
                   numbered.end());
    return numbered;
}

} // namespace kestrom::edit
