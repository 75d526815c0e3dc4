// The fixed texts of inverter types, model codes, alarms and capacities.
#pragma once

#include <optional>
#include <string_view>

namespace kestrom::edit {

inline constexpr int kLangRows = 9;     // rows 0..8 of the text table
inline constexpr int kLangEntries = 16; // entries 0..15 of a row

// Entry of the text table: rows 0..6 the region texts, row 7 the series numbers (by series - 1), row 8
// the variants of series 2 (entries 0..3, by q50) and the voltage texts (entries 4.., by class - 1).
// An entry without a text is empty. Every text is a terminated literal. nullopt for a row or entry outside
// the table.
[[nodiscard]] std::optional<std::string_view> langText(int row, int entry) noexcept;

// Series text of an inverter type word's series (bits 12..15): "K4500" for 2, "4200" for 4, else empty.
[[nodiscard]] std::string_view seriesText(unsigned series) noexcept;

// Sub-type text (bits 8..11 of a type word): none of them has a text.
[[nodiscard]] std::string_view subTypeText(unsigned subType) noexcept;

// Series 2 with a variant whose low four bits are 2 shows this text instead of its series text.
inline constexpr std::string_view kSeries2Variant = "4500C";

inline constexpr int kAlarmCount = 61; // alarm codes 0..60
// Short name of alarm code 0..60 ("---" for 0, empty for 58..60); nullopt above 60.
[[nodiscard]] std::optional<std::string_view> alarmText(unsigned alarm) noexcept;

inline constexpr int kCapacityCount = 39; // capacity indexes 0..38
// Kilowatt capacity text of index 0..38 ("0.06" .. "850"); nullopt above 38.
[[nodiscard]] std::optional<std::string_view> capacityText(unsigned index) noexcept;
// Its value in kilowatts.
[[nodiscard]] std::optional<double> capacityValue(unsigned index) noexcept;

} // namespace kestrom::edit
