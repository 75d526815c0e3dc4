// kW/HP unit switching: the codes whose power unit follows the drive's market.
//
// Three sections of the model settings file list them, each under "UnitNum" and numbered keys from 1:
// - [kW_HP_UnitFunc_u97_USA] "UnitFunc<n>": codes shown in HP under the initial-value set of the USA
//   (u97 4), else in kW;
// - [kW_HP_UnitFunc_u96_USA] "UnitFunc<n>": codes shown in HP on a drive of the USA region (u96 bits
//   4..7 are 5), else in kW;
// - [kW_HP_UnitFunc_Motor] "UnitFunc<n>_1" and "UnitFunc<n>_2": a motor's selection code and its
//   capacity code; the capacity is in HP when the selection is 1 (motors rated in HP), else in kW.
#pragma once

#include "kestrom/paramset.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace kestrom::edit {

class PowerUnitLists {
public:
    static constexpr std::size_t kMaxEntries = 1500;

    struct MotorEntry {
        std::string selection; // "UnitFunc<n>_1"
        std::string capacity;  // "UnitFunc<n>_2"
    };

    // The lists of a model kind; empty when the settings name no model settings file.
    [[nodiscard]] static PowerUnitLists forModelKind(int modelKind);

    // The lists of one model settings file, each in key order, at most kMaxEntries entries; empty names
    // and motor entries missing a code are left out; a missing section is an empty list.
    [[nodiscard]] static PowerUnitLists fromFile(const std::filesystem::path& modelSettings);

    [[nodiscard]] const std::vector<std::string>& byInitialSet() const noexcept { return byInitialSet_; }
    [[nodiscard]] const std::vector<std::string>& byRegion() const noexcept { return byRegion_; }
    [[nodiscard]] const std::vector<MotorEntry>& motors() const noexcept { return motors_; }

private:
    std::vector<std::string> byInitialSet_;
    std::vector<std::string> byRegion_;
    std::vector<MotorEntry> motors_;
};

// Sets the unit text "HP" or "kW" of every listed code of the set: the initial-set list by u97, then the
// region list by u96, then each motor's capacity by its selection code, so a code in more than one list
// ends with the unit of the last. A set without u97 (or u96) counts as not the USA; a listed code that
// the set does not have, and a motor entry whose selection code it does not have, change nothing. No
// value, limit or flag changes.
void switchPowerUnits(SPrdPara_Data& set, const PowerUnitLists& lists);

} // namespace kestrom::edit
