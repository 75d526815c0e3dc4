/*
 * Reads three lists of code names from the settings file and writes "HP" or "kW" as the unit of
 * the codes they name. fromFile fills a PowerUnitLists through codeList and motorList;
 * switchPowerUnits then derives two flags from u97 and u96 and one choice per motor, and hands
 * each to setUnitOf. The lists hold their own strings, so they stay usable after the sections they
 * came from are gone.
 */
#include "edit/power_units.h"

#include "edit/model_settings.h"
#include "edit/set_values.h"
#include "platform/profile.h"
#include "query/func_lookup.h"
#include "unit_text.h"

#include <string_view>

namespace kestrom::edit {

namespace {

constexpr std::string_view kCountKey = "UnitNum";
// The suffix separates the lists: "UnitFunc1_2" under this key leaves "1_2" as the number, which
// is not all digits, so it does not match.
constexpr NumberedKey kCodeKey{"UnitFunc", 1, ""};
constexpr NumberedKey kSelectionKey{"UnitFunc", 1, "_1"};
constexpr NumberedKey kCapacityKey{"UnitFunc", 1, "_2"};

constexpr int kInitialSetUsa = 4;
constexpr int kRegionUsa = 5;
constexpr int kSelectionHp = 1;

using Section = std::vector<std::pair<std::string, std::string>>;

std::vector<std::string> codeList(const Section& section) {
    std::vector<std::string> names;
    // A missing count reads as 0, which makes the range 1..0 and the list empty.
    for (const auto& [n, value] : numberedValues(section, kCodeKey, 1, listCount(section, kCountKey))) {
        if (names.size() >= PowerUnitLists::kMaxEntries) {
            break;
        }
        if (!value.empty()) {
            names.emplace_back(value);
        }
    }
    return names;
}

std::vector<PowerUnitLists::MotorEntry> motorList(const Section& section) {
    const long long count = listCount(section, kCountKey);
    const auto selections = numberedValues(section, kSelectionKey, 1, count);
    const auto capacities = numberedValues(section, kCapacityKey, 1, count);
    // Both are ordered by number: walk them together and keep the numbers that have both codes.
    std::vector<PowerUnitLists::MotorEntry> motors;
    auto cap = capacities.begin();
    for (const auto& [n, selection] : selections) {
        // With selections 1 and 3 and capacities 2 and 3, number 1 finds no partner, then 2 is
        // passed over and 3 matches.
        while (cap != capacities.end() && cap->first < n) {
            ++cap;
        }
        // Selection numbers only rise, so once the capacities run out no later one can match.
        if (motors.size() >= PowerUnitLists::kMaxEntries || cap == capacities.end()) {
            break;
        }
        if (cap->first == n && !selection.empty() && !cap->second.empty()) {
            motors.push_back({std::string(selection), std::string(cap->second)});
        }
    }
    return motors;
}

// The whole part of the value of the code named name; nullopt when the set does not have it.
std::optional<int> wholeValueOf(const SPrdPara_Data& set, std::string_view name) {
    const int i = findFunc(set, name);
    return i > 0 ? wholeNumber(record(set, i).dValue) : std::nullopt;
}

void setUnitOf(SPrdPara_Data& set, std::string_view name, bool hp) {
    if (const int i = findFunc(set, name); i > 0) {
        setUnitText(record(set, i), hp ? "HP" : "kW");
    }
}

} // namespace

PowerUnitLists PowerUnitLists::forModelKind(int modelKind) {
    const auto file = modelSettingsFile(modelKind);
    return file ? fromFile(*file) : PowerUnitLists{};
}

PowerUnitLists PowerUnitLists::fromFile(const std::filesystem::path& modelSettings) {
    PowerUnitLists lists;
    lists.byInitialSet_ = codeList(plat::profileReadSection(modelSettings, "kW_HP_UnitFunc_u97_USA"));
    lists.byRegion_ = codeList(plat::profileReadSection(modelSettings, "kW_HP_UnitFunc_u96_USA"));
    lists.motors_ = motorList(plat::profileReadSection(modelSettings, "kW_HP_UnitFunc_Motor"));
    return lists;
}

void switchPowerUnits(SPrdPara_Data& set, const PowerUnitLists& lists) {
    const bool usaInitialSet = wholeValueOf(set, "u97") == kInitialSetUsa;
    const int u96 = findFunc(set, "u96");
    // A word of 0x2054 shifts to 0x205 and masks to 5, the USA region.
    const bool usaRegion = u96 > 0 && ((wordOfValue(record(set, u96).dValue) >> 4) & 0xFU) == kRegionUsa;
    for (const std::string& name : lists.byInitialSet()) {
        setUnitOf(set, name, usaInitialSet);
    }
    for (const std::string& name : lists.byRegion()) {
        setUnitOf(set, name, usaRegion);
    }
    for (const auto& motor : lists.motors()) {
        // Unlike the two flags above, a selection that cannot be read does not count as kW: the
        // capacity keeps its unit.
        if (const auto selection = wholeValueOf(set, motor.selection)) {
            setUnitOf(set, motor.capacity, *selection == kSelectionHp);
        }
    }
}

} // namespace kestrom::edit
