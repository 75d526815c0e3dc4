/*
 * Judges whether the program folder's link settings file holds a settings line, and picks the
 * values that a settings window may show from it. linkSettingsFileState reads the bytes and hands
 * them to holdsLinkSettings, which splits one line into trimmed fields and tests each against its
 * form. The resulting state then goes, with the settings as read, to linkSettingsToShow, which
 * puts defaults in place of what cannot be shown. Nothing here writes the file or keeps state
 * between calls.
 */
#include "settings/linksettingsfile.h"

#include "platform/lineio.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "settings/filenames.h"
#include "settings/prdsetup.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace drovane {

namespace {

// Fields 1 to 4 are tested for their form; field 0 only has to be there.
constexpr std::size_t kRequiredFields = 5;
// The five required fields and six options; fields beyond these are not looked at.
constexpr std::size_t kSettingsFields = 11;
constexpr std::array<std::string_view, 5> kBaudTexts = {"2400", "4800", "9600", "19200", "38400"};

bool allDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool wholeNumber(std::string_view s) {
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        s.remove_prefix(1);
    }
    return allDigits(s);
}

// The digit test comes before the number, so "COM" and "COM-1" fail on their form and "COM0" on
// its value.
bool portField(std::string_view s) {
    return s.starts_with("COM") && allDigits(s.substr(3)) && plat::parseLeadingInt(s.substr(3)) >= 1;
}

bool timeOutField(std::string_view s) {
    // "ms" must be tried before "s": "500ms" ends with both, and taking off the "s" alone would
    // leave "500m", which is no number.
    if (s.ends_with("ms")) {
        return wholeNumber(s.substr(0, s.size() - 2));
    }
    if (s.ends_with("s")) {
        s.remove_suffix(1);
    }
    const std::size_t point = s.find('.');
    // "1.5s" is tested as "1" and "5"; "1." and ".5" fail, since neither part may be empty.
    return wholeNumber(s.substr(0, point)) &&
           (point == std::string_view::npos || allDigits(s.substr(point + 1)));
}

std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t comma = line.find(',', start);
        // For the last field comma is npos, so the count is larger than the rest and substr takes
        // all of it. An empty line gives one empty field.
        fields.push_back(plat::trim(line.substr(start, comma - start)));
        if (comma == std::string_view::npos) {
            return fields;
        }
        start = comma + 1;
    }
}

} // namespace

std::filesystem::path linkSettingsPath() {
    return plat::programFolder() / std::string(filename::kLinkSettings);
}

bool holdsLinkSettings(std::string_view text) {
    plat::LineReader reader(text);
    const auto first = reader.next();
    const auto second = reader.next();
    const std::vector<std::string_view> fields = fieldsOf(second ? *second : first.value_or(""));
    if (fields.size() < kRequiredFields || !portField(fields[1]) ||
        std::find(kBaudTexts.begin(), kBaudTexts.end(), fields[2]) == kBaudTexts.end() ||
        !wholeNumber(fields[3]) || !timeOutField(fields[4])) {
        return false;
    }
    const std::size_t options = std::min(fields.size(), kSettingsFields);
    // With exactly five fields the range is empty and the test holds.
    return std::all_of(fields.begin() + kRequiredFields,
                       fields.begin() + static_cast<std::ptrdiff_t>(options), wholeNumber);
}

SPrdSup_Data linkSettingsToShow(const SPrdSup_Data& read, LinkSettingsFileState state,
                                const LinkSettingsLists& lists) {
    const CPrdSetup defaults;
    if (state == LinkSettingsFileState::Damaged) {
        return defaults;
    }
    SPrdSup_Data shown = read;
    // The valid indexes end at entries - 1: port 16 in a list of 16 falls back. The fallback
    // itself is not checked against the list.
    const auto listed = [](std::int32_t& value, int entries, std::int32_t fallback) {
        if (value < 0 || value >= entries) {
            value = fallback;
        }
    };
    listed(shown.nComPort, lists.ports, defaults.nComPort);
    listed(shown.nBaudRate, lists.bauds, defaults.nBaudRate);
    listed(shown.nStationField, lists.stationFields, defaults.nStationField);
    listed(shown.nOption[kLinkOption2Field], lists.linkOptions2, defaults.nOption[kLinkOption2Field]);
    return shown;
}

LinkSettingsFileState linkSettingsFileState(const std::filesystem::path& path) {
    const auto bytes = plat::readFileBytes(path);
    if (!bytes) {
        std::error_code ec;
        // symlink_status does not follow a link, so a link whose target is gone counts as Damaged,
        // not as Missing.
        return std::filesystem::exists(std::filesystem::symlink_status(path, ec))
                   ? LinkSettingsFileState::Damaged
                   : LinkSettingsFileState::Missing;
    }
    return holdsLinkSettings(*bytes) ? LinkSettingsFileState::Readable : LinkSettingsFileState::Damaged;
}

} // namespace drovane
