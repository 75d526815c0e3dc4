/*
 * Builds the table of unit names by laying the settings over a built-in list. The [UnitName]
 * section is read once into a local list, and each key is then searched there. The count is
 * settled first, because it decides which entries are looked up and which just become "-".
 */
#include "unitnames.h"

#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/text.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrom {

namespace {

constexpr std::string_view kBuiltIn[] = {"-",  "Hz",  "kHz",  "r/min", "m/min", "A",     "V",  "min", "s",
                                         "%",  "p/s", "kW",   "Hz/s",  "Pole",  "deg C", "h",  "kWh", "HP",
                                         "mA", "kg",  "kgm2", "mm",    "dB",    "deg",   "P/R"};

constexpr int kDefaultCount = static_cast<int>(std::size(kBuiltIn));

} // namespace

UnitNames readUnitNames() {
    const auto settings = plat::resolveNoCase(plat::programFolder(), "TevraINV.ini");
    // One read of the section; a key is found as the profile functions find it (first match, any case).
    const std::vector<std::pair<std::string, std::string>> entries =
        plat::profileReadSection(settings, "UnitName");
    // The returned view points into entries, so it must be copied before that list goes away.
    auto value = [&entries](std::string_view key) -> std::optional<std::string_view> {
        for (const auto& [k, v] : entries) {
            if (plat::iequals(k, key)) {
                return std::string_view(v);
            }
        }
        return std::nullopt;
    };

    UnitNames result;
    const auto num = value("UnitNum");
    // A missing UnitNum gives the built-in count; 300 becomes 256 and -5 becomes 0, so the loop
    // below stays inside names.
    result.count =
        std::clamp(num ? plat::parseLeadingInt(*num) : kDefaultCount, 0, static_cast<int>(UnitNames::kCount));
    for (std::size_t i = 0; i < UnitNames::kCount; ++i) {
        if (i >= static_cast<std::size_t>(result.count)) {
            result.names[i] = "-";
            continue;
        }
        // Used only when the key is absent: a key present with an empty value yields an empty
        // name.
        const std::string_view fallback = i < std::size(kBuiltIn) ? kBuiltIn[i] : std::string_view();
        const std::string_view name =
            value("UnitNo" + plat::formatInt(static_cast<long long>(i))).value_or(fallback);
        result.names[i] = std::string(name.substr(0, plat::utf8FitLength(name, UnitNames::kMaxBytes)));
    }
    return result;
}

} // namespace kestrom
