// The program folder's link settings file as a file: where it lies, and whether what it holds is a
// settings line at all. The library reads any text field by field and keeps its defaults for what it
// cannot take, so a damaged file reads "successfully"; the program tells the user once at start.
#pragma once

#include <filesystem>
#include <string_view>

namespace drovane {

// KORV.SET in the program folder.
[[nodiscard]] std::filesystem::path linkSettingsPath();

// Whether text is a link settings file as the library writes one: a title line and a settings line (or
// the settings line alone) of at least five comma-separated fields, "COM<n>" with n of 1 or more, one
// of the five baud texts, a whole station field, a time-out "<n>ms" or "<s>[.<f>][s]" (either signed), and
// whole numbers for the option fields that follow.
[[nodiscard]] bool holdsLinkSettings(std::string_view text);

enum class LinkSettingsFileState {
    Missing,  // no file: the library's defaults stand, as for a fresh folder
    Readable, // a settings file
    Damaged,  // there, but unreadable or not a settings file
};

[[nodiscard]] LinkSettingsFileState linkSettingsFileState(const std::filesystem::path& path);

} // namespace drovane
