/*
 * Works out what the chooser offers and stores, apart from any widget. The option text becomes a
 * bit mask that switches groups on, and the low digit of q50 shifts the capacity list by one
 * place. Codes are found by name, and the index is checked before the record is touched, so a set
 * lacking a code gives a default or false. Only applyChooserMask and storeCodeWord write to the
 * set.
 */
#include "params/chooser/chooserrules.h"

#include "Kestrom.h"
#include "platform/text.h"
#include "ui/controls/connectionlist.h"

#include <algorithm>
#include <array>

namespace drovane {

namespace {

// Indexed by the model kind, so the order carries meaning and is not that of the numbers: kind 1
// is K4300 and kind 2 is K4200.
constexpr std::array<std::string_view, 7> kSeriesNames = {"K4100", "K4300", "K4200", "K4500",
                                                          "K4400", "K6100", "K6300"};
constexpr int kFieldSize = 256;
constexpr unsigned kNibble = 0xF;
constexpr int kQ50Variant = 2;

} // namespace

unsigned long chooserOptionMask(std::string_view text) noexcept {
    const std::string_view trimmed = plat::trim(text);
    if (trimmed.empty()) {
        return kDefaultOptionMask;
    }
    return static_cast<unsigned long>(plat::parseLeadingHex(trimmed));
}

void applyChooserMask(SPrdPara_Data& set, std::span<int> flags, int count, unsigned long mask) noexcept {
    // The smallest of the three bounds keeps both arrays within range; a count of 0 or less does
    // nothing.
    const int groups = std::min({count, kChooserGroupCount, static_cast<int>(flags.size())});
    for (int i = 0; i < groups; ++i) {
        // Bits only switch groups on: mask 0x5 sets groups 0 and 2 and leaves the others as they
        // were.
        if (((mask >> i) & 1UL) != 0) {
            set.nGroupOption[i] = 1;
            flags[static_cast<std::size_t>(i)] = 1;
        }
    }
}

int chooserSelectedEntry(std::span<const int> listedRows, int selectedRow) noexcept {
    if (listedRows.empty()) {
        return -1;
    }
    // Row 0 stands for the last entry and is not searched for. With rows {3, 5, 9}, row 0 gives 2,
    // row 5 gives 1, and an unlisted row 4 falls back to 0.
    if (selectedRow == 0) {
        return static_cast<int>(listedRows.size()) - 1;
    }
    const auto found = std::find(listedRows.begin(), listedRows.end(), selectedRow);
    return found == listedRows.end() ? 0 : static_cast<int>(found - listedRows.begin());
}

ChooserControls chooserControlsOf(ChooserChoice choice, int connectTarget) noexcept {
    switch (choice) {
    case ChooserChoice::New:
        return {true, true, false, false, true};
    case ChooserChoice::Open:
        return {};
    case ChooserChoice::Read:
        break;
    }
    const bool link = connectTarget != kSingleRowTarget;
    return {false, false, link, link, false};
}

std::string templateFilter(std::string_view title, int modelKind) {
    // Bars separate the title from the pattern and two of them end the filter: kind 1 gives
    // "title|K4300*.csv||".
    std::string filter(title);
    filter += '|';
    if (modelKind >= 0 && modelKind < static_cast<int>(kSeriesNames.size())) {
        filter += kSeriesNames[static_cast<std::size_t>(modelKind)];
        filter += "*.csv";
    } else {
        filter += "fnc_*.csv";
    }
    filter += "||";
    return filter;
}

std::vector<std::string> listFields(std::string_view text, int maxFields) {
    // srvPrd_YukouChar_Get takes a writable pointer and gives back the place to go on from, so the
    // copy must live until the loop ends.
    std::string buffer(text);
    std::array<char, kFieldSize> field{};
    std::vector<std::string> fields;
    char* at = buffer.data();
    // Empty fields are dropped but still count toward maxFields, so fewer may come back than asked
    // for. A negative maxFields sets no limit.
    for (int taken = 0; at != nullptr && (maxFields < 0 || taken < maxFields); ++taken) {
        at = srvPrd_YukouChar_Get(at, field.data());
        const std::string_view value = plat::bufferText(std::span<const char>(field));
        if (!value.empty()) {
            fields.emplace_back(value);
        }
    }
    return fields;
}

int capacityShiftOf(const SPrdPara_Data& set) noexcept {
    const std::optional<double> q50 = codeValue(set, "q50");
    // Only the low four bits decide: 0x12 gives 2 and so a shift of 1. A set without q50 gives 0.
    return q50 && (static_cast<unsigned>(static_cast<int>(*q50)) & kNibble) == kQ50Variant ? 1 : 0;
}

std::optional<int> capacityIndexAt(int position, int shift) noexcept {
    // Positions before the shift have no capacity: with shift 1, position 0 gives none and
    // position 3 gives index 2.
    return position >= shift ? std::optional<int>(position - shift) : std::nullopt;
}

int voltagePositionOf(int voltClass, int listSize) noexcept {
    // Classes 0 and 1 share the first position and class 3 gives position 2. Anything outside the
    // list falls back to the first.
    const int position = voltClass == 0 ? 0 : voltClass - 1;
    return position >= 0 && position < listSize ? position : 0;
}

std::uint16_t u96WithVoltageClass(std::uint16_t u96, int voltClass) noexcept {
    // The class replaces bits 0 to 3 and the rest stays: 0x1234 with class 5 gives 0x1235.
    return static_cast<std::uint16_t>((u96 & 0xFFF0U) | (static_cast<unsigned>(voltClass) & kNibble));
}

std::uint16_t u96WithInitialSet(std::uint16_t u96, int initialSet) noexcept {
    // Bits 4 to 7 hold the set number plus one: set 2 turns 0x1204 into 0x1234. Set 15 would wrap
    // round to 0.
    return static_cast<std::uint16_t>((u96 & 0xFF0FU) |
                                      ((static_cast<unsigned>(initialSet + 1) & kNibble) << 4));
}

bool storeCodeWord(SPrdPara_Data& set, const char* name, double value) noexcept {
    const int i = srvPrd_Func_Get(&set, name);
    if (!kestrom::isValidIndex(set, i)) {
        return false;
    }
    SPrdFnc_Data& rec = kestrom::record(set, i);
    // All four fields take the value together, so the code does not look changed against its
    // previous, reference or default value.
    rec.dValue = value;
    rec.dPrevValue = value;
    rec.dRefValue = value;
    rec.dDefault = value;
    return true;
}

std::optional<double> codeValue(const SPrdPara_Data& set, const char* name) noexcept {
    const int i = srvPrd_Func_Get(&set, name);
    return kestrom::isValidIndex(set, i) ? std::optional<double>(kestrom::record(set, i).dValue)
                                         : std::nullopt;
}

} // namespace drovane
