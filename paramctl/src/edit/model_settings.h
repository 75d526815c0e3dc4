// The model settings file of a model kind and its numbered key lists.
//
// The model settings file of a model kind is the file that TevraINV.ini [INIFILE] "IniFile<model kind>"
// names (no language suffix), in the program folder. Several of its sections hold lists under numbered
// keys ("Fnc00", "UnitFunc1", "UnitFunc1_2", ...) up to a count read from the section itself.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrom::edit {

// The model settings file of modelKind; nullopt when the settings name none.
[[nodiscard]] std::optional<std::filesystem::path> modelSettingsFile(int modelKind);

// The leading integer of the first entry named key (names compare without regard to case); 0 when there
// is none, as a list without its count is empty.
[[nodiscard]] long long listCount(const std::vector<std::pair<std::string, std::string>>& entries,
                                  std::string_view key) noexcept;

// How the keys of one list are spelled: prefix + the number as "%0<width>d" + suffix.
struct NumberedKey {
    std::string_view prefix;
    int width = 1;
    std::string_view suffix;
};

// The values of a section's entries (as profileReadSection gives them) under the keys of key numbered
// first..last, ordered by number; where a number has several keys (names compare without regard to
// case), the first one in the file. The same values as reading every key from first to last in turn,
// without walking a huge count key by key.
[[nodiscard]] std::vector<std::pair<long long, std::string_view>>
numberedValues(const std::vector<std::pair<std::string, std::string>>& entries, const NumberedKey& key,
               long long first, long long last);

} // namespace kestrom::edit
