/*
 * Maps small integer codes to fixed display texts and a capacity index to its kilowatt number.
 * Each lookup checks its range or falls through to an empty text, so an unknown code never reads
 * past a table. langText does the range check for the row helpers and then picks one by row. The
 * returned views point at string literals, so they stay valid for the whole program and need no
 * freeing. Nothing here changes at run time, so there is no order of calls to keep.
 */
#include "edit/text_table.h"

#include "platform/text.h"

#include <array>

namespace kestrom::edit {

namespace {

constexpr std::array<std::string_view, 5> kRegions = {"J:JAPAN", "A:ASIA", "C:CHINA", "E:EUROPE", "U:USA"};

// Rows 0 to 6 share the first five texts, and row matters only for entry 5: langText(3, 5) gives
// "T:TAIWAN" while langText(4, 5) is empty.
std::string_view regionRowText(int row, int entry) noexcept {
    if (entry < static_cast<int>(kRegions.size())) {
        return kRegions[static_cast<std::size_t>(entry)];
    }
    if (entry == 5 && (row == 3 || row == 5 || row == 6)) {
        return "T:TAIWAN";
    }
    if (entry == 15) {
        return "Non-standard";
    }
    // An empty literal, not a default-constructed view, because srvPrd_Fnc_GetLangString hands
    // data() on as a C string and a default view has a null pointer there.
    return "";
}

// The entry is the series number less one, so entry 1 belongs to series 2, whose text here lacks
// the "K" that seriesText gives it.
std::string_view seriesRowText(int entry) noexcept {
    switch (entry) {
    case 1:
        return "4500";
    case 3:
        return "4200";
    default:
        return "";
    }
}

std::string_view variantRowText(int entry) noexcept {
    static constexpr std::array<std::string_view, 8> kRow = {"4500", "4500C", "4500", "4500",
                                                             "",     "",      "-2T",  "-4T"};
    return entry < static_cast<int>(kRow.size()) ? kRow[static_cast<std::size_t>(entry)]
                                                 : std::string_view("");
}

constexpr std::array<std::string_view, kAlarmCount> kAlarms = {
    "---", "OC1",  "OC2",  "OC3", "OC",  "EF",  "OU1", "OU2", "OU3", "OU",  "LU",  "Lin", "FrE",
    "ACF", "FUS",  "DCF",  "PbF", "OH1", "OH2", "OH3", "OH4", "OH",  "dbH", "OL1", "OL2", "OLU",
    "OL",  "OS",   "Pg",   "nrb", "CnU", "Er1", "Er2", "Er3", "Er4", "Er5", "Er6", "Er7", "Er8",
    "Er9", "Er11", "Er13", "Erd", "ErL", "OL3", "OL4", "OPL", "ErE", "ErA", "Erb", "ErC", "ErF",
    "dO",  "ErP",  "ErH",  "Ert", "ErO", "ECF", "",    "",    ""};

constexpr std::array<std::string_view, kCapacityCount> kCapacities = {
    "0.06", "0.1", "0.2", "0.4", "0.75", "1.5", "2.2", "3.7", "5.5", "7.5", "11",  "15",  "18.5",
    "22",   "30",  "37",  "45",  "55",   "75",  "90",  "110", "132", "160", "200", "220", "250",
    "280",  "315", "355", "400", "450",  "500", "560", "630", "650", "700", "750", "800", "850"};

} // namespace

std::optional<std::string_view> langText(int row, int entry) noexcept {
    // The helpers cast entry to an unsigned index after testing only its upper end, so negative
    // numbers must be stopped here.
    if (row < 0 || row >= kLangRows || entry < 0 || entry >= kLangEntries) {
        return std::nullopt;
    }
    if (row <= 6) {
        return regionRowText(row, entry);
    }
    return row == 7 ? seriesRowText(entry) : variantRowText(entry);
}

std::string_view seriesText(unsigned series) noexcept {
    switch (series) {
    case 2:
        return "K4500";
    case 4:
        return "4200";
    default:
        return "";
    }
}

std::string_view subTypeText(unsigned) noexcept {
    return "";
}

std::optional<std::string_view> alarmText(unsigned alarm) noexcept {
    if (alarm >= kAlarms.size()) {
        return std::nullopt;
    }
    return kAlarms[alarm];
}

std::optional<std::string_view> capacityText(unsigned index) noexcept {
    if (index >= kCapacities.size()) {
        return std::nullopt;
    }
    return kCapacities[index];
}

// Parses the display text, so text and number cannot drift apart: index 12 reads "18.5" and gives
// 18.5.
std::optional<double> capacityValue(unsigned index) noexcept {
    const auto text = capacityText(index);
    if (!text) {
        return std::nullopt;
    }
    return plat::parseDouble(*text);
}

} // namespace kestrom::edit
