/*
 * Turns the words of one alarm read into the texts the page shows. alarmDisplayOf takes series and
 * sub-type from u96 to choose the ranges, fills the alarm boxes from them, then formats the count
 * and one cell per item. The n03 word is converted first, because some item formats cannot be
 * scaled without it.
 */
#include "monitor/sheet/alarmdisplay.h"

#include "kestrom/convert.h"
#include "monitor/alarmmnemonic.h"
#include "platform/text.h"

#include <span>

namespace drovane {

namespace {

constexpr std::uint8_t kMaskedFormat = 41;

// The entries a series shows: five current alarms and ten history entries, or three of each; none for a
// series the page does not know.
std::optional<AlarmRange> rangeOf(int series, int subType, int all) {
    // Series 1 shows every entry only with sub-type 3; with another sub-type it falls to the
    // default and gives no range.
    if (series == 1 && subType == 3) {
        return AlarmRange{0, all - 1};
    }
    switch (series) {
    case 2:
    case 4:
    case 5:
    case 7:
    case 9:
    case 11:
    case 14:
        return AlarmRange{0, 2};
    default:
        return std::nullopt;
    }
}

AlarmBox boxOf(const CDMBreakDownData& data, AlarmRange range, int first, int i) {
    const int position = first + i;
    // An entry outside the range, or one whose position holds no code, gives an empty, disabled
    // box. With range 0 to 2, entry 3 is empty whatever its word says.
    if (!range.holds(i) || !data.listed(position)) {
        return {};
    }
    // The name comes from the low byte alone, as the upper bits can hold other data such as the
    // count.
    return {std::string(alarmMnemonic(data.word(position) & 0xFFU)), true};
}

std::optional<std::string> alarmValueText(std::uint8_t attribute, std::uint16_t word, double n03) {
    std::array<char, SRVPRD_VALUE_TEXT_SIZE> text{};
    double value = 0.0;
    if (srvPrd_wZokusei_XRd(attribute, word, &value, 0.0, nullptr, nullptr, nullptr, text.data(), n03, 0, 0.0,
                            0) != 0) {
        return std::nullopt;
    }
    return std::string(plat::bufferText(std::span<const char>(text)));
}

} // namespace

AlarmDisplay alarmDisplayOf(const CDMBreakDownData& data, AlarmRange current, AlarmRange history) {
    AlarmDisplay shown;
    const std::uint16_t u96 = data.word(CDMBreakDownData::kU96Position);
    // Series is the top four bits and sub-type the next four: 0x7300 gives series 7 and sub-type
    // 3, so entries 0 to 2 are shown.
    const int series = (u96 >> 12) & 0xF;
    const int subType = (u96 >> 8) & 0xF;
    double n03 = 0.0;
    const bool n03Valid = srvPrd_wZokusei_XRd(1, data.word(CDMBreakDownData::kN03Position), &n03, 0.0,
                                              nullptr, nullptr, nullptr, nullptr, 0.0, 0, 0.0, 0) == 0;

    shown.current = rangeOf(series, subType, CDMBreakDownData::kCurrentAlarms).value_or(current);
    shown.history = rangeOf(series, subType, CDMBreakDownData::kHistoryEntries).value_or(history);
    for (int i = 0; i < CDMBreakDownData::kCurrentAlarms; ++i) {
        shown.currentBoxes[static_cast<std::size_t>(i)] = boxOf(data, shown.current, data.currentIndex(), i);
    }
    for (int i = 0; i < CDMBreakDownData::kHistoryEntries; ++i) {
        shown.historyBoxes[static_cast<std::size_t>(i)] = boxOf(data, shown.history, data.historyIndex(), i);
    }
    shown.count = plat::formatInt(data.maskedCount(data.word(data.countIndex())));

    for (int i = 0; i < data.itemCount(); ++i) {
        const AlarmDataItem& item = data.items()[static_cast<std::size_t>(i)];
        // Added before any continue, so cells keeps one entry per item in item order.
        AlarmCell& cell = shown.cells.emplace_back();
        const int position = data.itemIndex() + i;
        if ((item.format == 22 || item.format == 37) && !n03Valid) {
            continue; // the value cannot be scaled: emptied, the unit stays
        }
        // With a negative variant the item codes are not in the list, and position would fall on
        // the history entries; the variant check prevents showing those as item values.
        if (item.enable == 0 || data.variant() < 0 || !data.listed(position)) {
            cell.unit = std::string();
            continue;
        }
        std::uint16_t word = data.word(position);
        if (item.format == kMaskedFormat) {
            // This format uses the same mask and shift as the alarm count.
            word = static_cast<std::uint16_t>(data.maskedCount(word));
        }
        // A word that cannot be converted shows as an empty value, but its unit is still shown.
        cell.value = alarmValueText(item.format, word, n03).value_or(std::string());
        cell.unit = item.unit;
    }
    return shown;
}

} // namespace drovane
