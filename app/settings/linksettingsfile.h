// The program folder's link settings file as a file: where it lies, and whether what it holds is a
// settings line at all. The library reads any text field by field and keeps its defaults for what it
// cannot take, so a damaged file reads "successfully"; the program tells the user once at start.
#pragma once

#include "kestrom/linksettings.h"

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

// The option of the settings block that the communication settings show as link option 2.
inline constexpr int kLinkOption2Field = 4;

// How many entries each list of the communication settings offers: a value is an index into them.
struct LinkSettingsLists {
    int ports = 0;
    int bauds = 0;
    int stationFields = 0;
    int linkOptions2 = 0;
};

// What the communication settings show and OK writes: the settings of the file as read, or the
// program's default link settings (CPrdSetup) for a damaged file, as the start told the user; a value
// that no entry of its list offers shows the default of that value, so that no list is left without a
// choice and OK writes only what the lists offer. The time-out is as read (its list shows its own rule).
[[nodiscard]] SPrdSup_Data linkSettingsToShow(const SPrdSup_Data& read, LinkSettingsFileState state,
                                              const LinkSettingsLists& lists);

} // namespace drovane
