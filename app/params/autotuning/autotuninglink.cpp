/*
 * Function codes are gathered in a TuningMonitor, which hands out slots and refreshes their words
 * through a replaceable block reader, so callers hold slots and not addresses. For a start, the
 * result of readTuningY99 goes into checkTuningStart, and the mode value that returns goes into
 * writeTuningCommand. Refusals and failures of these checks and of the write come back as message
 * ids, with 0 meaning go on. Outside the monitor's parallel vectors nothing is kept between calls,
 * so the functions that format or map a status depend on their arguments and, for some words, on
 * one more link read.
 */
#include "params/autotuning/autotuninglink.h"

#include "ids/functioncodes.h"
#include "kestrom/convert.h"
#include "kestrom/link.h"
#include "kestrom/result.h"

#include <algorithm>

namespace drovane {

namespace {

constexpr std::uint8_t kScaledAttribute = 22;
constexpr std::uint16_t kLoaderBit = 0x100;
constexpr std::uint16_t kLoaderAltBit = 0x200;

// The status results count downwards: FIRST is the numerically larger end of the range and LAST
// the smaller, which is why the comparisons run this way round.
bool isRefusal(short result) noexcept {
    return result <= SRVPRD_ERR_INV_STATUS_FIRST && result >= SRVPRD_ERR_INV_STATUS_LAST;
}

} // namespace

// The four vectors grow together, so one slot indexes them all, and a slot stays valid because
// nothing is ever removed. A code added twice gets two slots. A value is 0 until the first read.
std::optional<std::size_t> TuningMonitor::add(const TuningCode& code) {
    const auto address = code.address();
    if (!address || numbers_.size() >= kTuningMaxMonitor) {
        return std::nullopt;
    }
    numbers_.push_back(address->number);
    groups_.push_back(address->group);
    values_.push_back(0);
    firstWords_.push_back(0);
    return numbers_.size() - 1;
}

TuningMonitor::BlockReader TuningMonitor::kestromReader(int station) {
    // The station is captured by value, so the reader can be kept after this call returns.
    return [station](int n, const std::uint8_t* numbers, const std::uint8_t* groups, int* count,
                     std::uint16_t* values, std::uint16_t* firstWords) {
        short status = 0;
        return srvPrd_Para_MonFuncComRd(station, n, numbers, groups, count, &status, values, firstWords);
    };
}

short TuningMonitor::read(const BlockReader& reader) {
    short result = SRVPRD_OK;
    // With 23 entries the blocks start at 0, 10 and 20 and hold 10, 10 and 3 codes. A block the
    // link fails to read does not stop the loop, so the blocks after it still get fresh words.
    for (std::size_t at = 0; at < numbers_.size(); at += kTuningMonitorBlock) {
        const int n = static_cast<int>(std::min(kTuningMonitorBlock, numbers_.size() - at));
        int count = 0;
        const short read = reader(n, &numbers_[at], &groups_[at], &count, &values_[at], &firstWords_[at]);
        if (read == SRVPRD_OK && count != n) {
            return SRVPRD_ERR_GENERAL;
        }
        if (read != SRVPRD_OK) {
            // Without this the slots would go on showing the words of an earlier read as if they
            // were current.
            std::fill_n(values_.begin() + static_cast<std::ptrdiff_t>(at), n, 0);
            result = result == SRVPRD_OK ? read : result;
        }
    }
    return result;
}

TuningSeries tuningSeriesOf(std::uint16_t u96) noexcept {
    // The word is unsigned, so the shift brings in zeros and the upper series stay positive:
    // 0x7012 gives 7 and 0xB000 gives 11. A signed word would make 0xB000 negative and miss its
    // case.
    switch (u96 >> 12) {
    case 2:
        return {3, true};
    case 4:
        return {2, true};
    case 7:
        return {5, true};
    case 9:
        return {6, true};
    case 11:
        return {1, true};
    case 14:
        return {4, true};
    case 5:
        return {0, false};
    default:
        return {3, false};
    }
}

TuningDriveCheck checkTuningDrive(int station, int documentKind) {
    short u96 = 0;
    short status = 0;
    if (srvPrd_Para_OneFuncComRd(station, code::kU96.number, code::kU96.group, &u96, &status) != SRVPRD_OK) {
        return {kIdsTuningNoDrive, std::nullopt};
    }
    const TuningSeries series = tuningSeriesOf(static_cast<std::uint16_t>(u96));
    if (!series.supported) {
        // The settings kind is returned with the refusal too, so the caller still learns which
        // series answered. A drive word of 0x5000 gives kind 0, which counts as the same kind only
        // for a document of kind 0.
        return {series.settingsKind == documentKind ? kIdsTuningUnsupportedSame : kIdsTuningUnsupportedOther,
                series.settingsKind};
    }
    return {0, series.settingsKind};
}

TuningStartCheck checkTuningStart(int mode, TuningRunOption option, std::optional<short> y99) {
    // The mode is tested before the y99 result, so a missing mode is reported even when the y99
    // read failed as well.
    if (mode == 0) {
        return {kIdsTuningNoMode};
    }
    if (!y99) {
        return {kIdsTuningLinkFailed};
    }
    auto value = static_cast<std::uint16_t>(mode);
    if (option == TuningRunOption::Keypad) {
        return *y99 == 2 || *y99 == 3 ? TuningStartCheck{kIdsTuningNeedsKeypad} : TuningStartCheck{0, value};
    }
    if (*y99 == 0 || *y99 == 1) {
        return {kIdsTuningNeedsLoader};
    }
    // The run option is a flag above the mode number: mode 2 becomes 0x102 for Loader and 0x202
    // for LoaderAlt. The mode must stay below 0x100, or it would run into these bits.
    value |= option == TuningRunOption::Loader ? kLoaderBit : kLoaderAltBit;
    return {0, value};
}

std::optional<short> readTuningY99(int station) {
    short y99 = 0;
    short status = 0;
    if (srvPrd_Para_OneFuncComRd(station, code::kY99.number, code::kY99.group, &y99, &status) != SRVPRD_OK) {
        return std::nullopt;
    }
    return y99;
}

std::uint32_t writeTuningCommand(int station, const TuningCode& command, std::uint16_t value) {
    const auto address = command.address();
    if (!address) {
        return kIdsTuningLinkFailed;
    }
    SPrdFnc_Data record{};
    record.nGroupCode = address->group;
    record.nNumber = address->number;
    record.dValue = value;
    short status = 0;
    const short written = srvPrd_Para_OneFuncComWt(station, &record, &status);
    if (written == SRVPRD_OK) {
        return 0;
    }
    // Only a refusal is worth a read-back, since there the drive did answer. Other failures are
    // reported as link failures at once.
    if (!isRefusal(written)) {
        return kIdsTuningLinkFailed;
    }
    short back = 0;
    if (srvPrd_Para_OneFuncComRd(station, address->number, address->group, &back, &status) != SRVPRD_OK) {
        return kIdsTuningLinkFailed;
    }
    // The word read back is signed and value is not; without the cast a word of 0x8000 or more
    // would never compare equal.
    return static_cast<std::uint16_t>(back) == value ? 0 : kIdsTuningNotTaken;
}

TuningValue formatTuningWord(int station, std::uint8_t attribute, std::uint8_t special, std::uint16_t word) {
    double base = 0.0;
    // This attribute needs a base, which is n03 converted with attribute 1, so formatting such a
    // word costs one more transfer. If n03 can't be read, the base stays 0 and the word is
    // formatted with that.
    if (attribute == kScaledAttribute) {
        short n03 = 0;
        short status = 0;
        if (srvPrd_Para_OneFuncComRd(station, code::kN03.number, code::kN03.group, &n03, &status) ==
            SRVPRD_OK) {
            (void)srvPrd_wZokusei_XRd(1, static_cast<std::uint16_t>(n03), &base, 0, nullptr, nullptr, nullptr,
                                      nullptr, 0, 0, 0, 0);
        }
    }
    TuningValue out;
    // The zeroed buffer makes out.text an empty string if the conversion writes no text.
    char text[SRVPRD_VALUE_TEXT_SIZE] = {};
    (void)srvPrd_wZokusei_XRd(attribute, word, &out.value, 0, nullptr, nullptr, nullptr, text, base, 0, 0,
                              special);
    out.text = text;
    return out;
}

int tuningStatusTextIndex(int state) noexcept {
    if (state >= 0 && state <= 5) {
        return state;
    }
    switch (state) {
    case 20:
        return 6;
    case 25:
        return 7;
    case 30:
        return 8;
    default:
        return 9;
    }
}

int tuningProgress(TuningOutcome outcome, int state) noexcept {
    switch (outcome) {
    case TuningOutcome::Finished:
        return 100;
    case TuningOutcome::Running:
        // A running state of 100 or more is replaced by 999, so it can't be taken for the 100 that
        // means finished. State 0 is replaced too.
        return state >= 1 && state <= 99 ? state : kTuningRunningProgress;
    case TuningOutcome::Idle:
    case TuningOutcome::Ended:
        break;
    }
    return -1;
}

std::array<int, 4> tuningColumnWidths(int width) noexcept {
    constexpr std::array<int, 4> kPercent{0, 56, 22, 22};
    std::array<int, 4> widths{};
    int sum = 0;
    int given = 0;
    for (std::size_t i = 0; i < kPercent.size(); ++i) {
        sum += kPercent[i];
        // The last column takes what integer division dropped. For width 333 the running sums are
        // 0, 56, 78 and 100 and the widths 0, 186, 73 and 74, which add up to 333 again.
        widths[i] = sum < 100 ? kPercent[i] * width / 100 : width - given;
        given += widths[i];
    }
    return widths;
}

} // namespace drovane
