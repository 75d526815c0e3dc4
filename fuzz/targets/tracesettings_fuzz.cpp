// The trace settings file WAVOMAT.SIT: any bytes decode into a record whose texts end inside their fields,
// the record written and read again is the same, and a record put right for use holds counts that do not
// clash and rows and types in range, and needs no second putting right.
#include "fuzz/harness.h"
#include "trace/settings/tracesettings.h"
#include "trace/settings/tracesettingsrules.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

using drovane::TraceSettings;
using Bytes = std::array<std::uint8_t, drovane::kTraceSettingsSize>;

constexpr int kTypeIndex = 1;

Bytes encoded(const TraceSettings& settings) {
    Bytes bytes{};
    drovane::encodeTraceSettings(settings, bytes);
    return bytes;
}

std::string_view asText(const Bytes& bytes) noexcept {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

bool textsEndInside(const TraceSettings& s) noexcept {
    const auto inside = [](const auto& text) { return fuzz::endsInside(text.bytes()); };
    return inside(s.szTrigLevel) && std::all_of(s.szChannelName.begin(), s.szChannelName.end(), inside) &&
           std::all_of(s.szStationLabel.begin(), s.szStationLabel.end(), inside);
}

void run(std::string_view input) {
    const drovane::TraceSettingsDecode decoded = drovane::decodeTraceSettings(fuzz::bytesOf(input));
    fuzz::check(textsEndInside(decoded.settings), "every text of a decoded record ends inside its field");

    // Compared as written bytes: a float field may hold a NaN, which equals nothing.
    const Bytes written = encoded(decoded.settings);
    const drovane::TraceSettingsDecode again = drovane::decodeTraceSettings(written);
    fuzz::check(!again.textCut, "a record written holds every text's terminator");
    fuzz::check(encoded(again.settings) == written, "a record written reads back as it was");

    TraceSettings settings = decoded.settings;
    (void)drovane::putLoadedSettingsRight(settings, kTypeIndex);
    fuzz::check(!drovane::countsClash(settings), "a record put right has counts the channels carry");
    fuzz::check(std::all_of(settings.nStationRow.begin(), settings.nStationRow.end(),
                            [](int row) { return row >= 0 && row <= drovane::kTraceConnectionRows; }),
                "a record put right names connection rows 0 to 32");
    fuzz::check(std::all_of(settings.nTypeIndex.begin(), settings.nTypeIndex.end(),
                            [](int type) { return type >= 0 && type <= 8; }),
                "a record put right names inverter types 0 to 8");
    TraceSettings twice = settings;
    fuzz::check(!drovane::putLoadedSettingsRight(twice, kTypeIndex).changed() &&
                    encoded(twice) == encoded(settings),
                "a record put right needs no second putting right");
}

void writeSeeds(const std::filesystem::path& seeds) {
    TraceSettings defaults;
    drovane::applyDefaultSettings(defaults, kTypeIndex);
    fuzz::saveSeed(seeds, "defaults.SIT", asText(encoded(defaults)));

    TraceSettings used = defaults;
    used.nAnalogCount = 2;
    used.nDigitalCount = 3;
    used.nMode = 1;
    used.szChannelName[0].assign("Speed");
    used.szStationLabel[1].assign("Row 2 (S 2)");
    used.szTrigLevel.assign("50.00 Hz");
    (void)drovane::putLoadedSettingsRight(used, kTypeIndex);
    fuzz::saveSeed(seeds, "used.SIT", asText(encoded(used)));
}

} // namespace

const fuzz::Target fuzz::kTarget{nullptr, run, writeSeeds};
