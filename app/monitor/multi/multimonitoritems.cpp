/*
 * Loads and saves the multi-drive monitor's items, works out which codes a drive must be asked
 * for, and turns the answered words into cell texts. planStation records the position of each code
 * in the request, so that the answers can be matched to grid rows and to the extra words some
 * texts need. FormatValue then takes an item's word with those extras. A text that cannot be made
 * is returned as none and not as an empty string, which lets the cell keep its old one.
 */
#include "monitor/multi/multimonitoritems.h"

#include "drive/funccodenumber.h"
#include "ids/functioncodes.h"
#include "kestrom/convert.h"
#include "kestrom/edit.h"
#include "platform/text.h"
#include "settings/modelsettingssection.h"
#include "settings/settings.h"
#include "settings/settingskeys.h"

#include <algorithm>
#include <array>
#include <span>

namespace drovane {

namespace {

constexpr std::size_t kMultiNameBytes = 40;
constexpr std::size_t kItemCodeBytes = 20;
constexpr int kAlarmNames = 60;

std::string multiItemKey(std::string_view stem, int n) {
    return std::string(stem) + plat::formatInt(n);
}

std::string bufferString(std::span<const char> buffer) {
    return std::string(plat::bufferText(buffer));
}

// Nothing when the word does not convert: the cell keeps what it showed.
std::optional<std::string> itemValueText(int attribute, std::uint16_t word, double n03, int u97, double u98) {
    std::array<char, SRVPRD_VALUE_TEXT_SIZE> text{};
    double value = 0.0;
    if (srvPrd_wZokusei_XRd(static_cast<short>(attribute), word, &value, 0.0, nullptr, nullptr, nullptr,
                            text.data(), n03, u97, u98, 0) != 0) {
        return std::nullopt;
    }
    return bufferString(text);
}

} // namespace

std::vector<MultiMonitorItem> loadMultiMonitorItems(int modelKind) {
    const ModelSettingsSection section(inikey::kMultiMonitorItem, modelKind);
    // A negative count becomes 0, which gives an empty list.
    const int count = std::clamp(section.readInt("NumOfItem", 22), 0, kMaxMultiMonitorItems);
    std::vector<MultiMonitorItem> items(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        MultiMonitorItem& item = items[static_cast<std::size_t>(i)];
        const std::string number = section.readString(multiItemKey("Func", i));
        if (!number.empty()) {
            // Cut to 19 characters, one less than kItemCodeBytes.
            item.code = NumberToFuncCode(number).substr(0, kItemCodeBytes - 1);
        }
        unsigned char group = 0;
        // The group stays 0 when the item has no code or the lookup of its first letter fails.
        if (!item.code.empty() && srvPrd_getAdrH(item.code.front(), &group) == 0) {
            item.group = group;
        }
        item.name = section.readString(multiItemKey("Item", i), kMultiNameBytes);
        item.mode = static_cast<std::uint16_t>(section.readInt(multiItemKey("Mode", i), 6));
        item.check = section.readInt(multiItemKey("Check", i), 1);
        item.dataType = static_cast<std::uint16_t>(section.readInt(multiItemKey("DataType", i), 8));
        // Without a Mode entry the mode is 6, which contains the always-shown bit 2, so the item
        // is shown whatever its Check says. With mode 4 it is shown only when Check is exactly 1.
        item.shown = (item.mode & multimode::kAlwaysShown) != 0 || item.check == 1 ? 1 : 0;
    }
    return items;
}

// checks counts offered items only, while the key uses the item's own index. If items 0 and 1 are
// always shown and item 2 is offered, checks[0] is written to Check2. When checks runs out, the
// remaining entries are left as they are.
void saveMultiMonitorChecks(int modelKind, const std::vector<MultiMonitorItem>& items,
                            const std::vector<bool>& checks) {
    std::size_t next = 0;
    for (std::size_t i = 0; i < items.size() && next < checks.size(); ++i) {
        if (items[i].offered()) {
            (void)WriteModelIniInt(inikey::kMultiMonitorItem, multiItemKey("Check", static_cast<int>(i)),
                                   checks[next++] ? 1 : 0, modelKind);
        }
    }
}

// rows and codeOf grow together, one entry per shown item, while codes holds only what is sent. A
// single shown u98 item at index 2 gives codeOf {0} and four codes: its own at 0, then q50 at 1,
// u97 at 2 and n03 at 3.
StationPlan planStation(const std::vector<MultiMonitorItem>& items) {
    StationPlan plan;
    bool q50 = false;
    bool u97 = false;
    bool n03 = false;
    bool m16 = false;
    int codeItems = 0;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const MultiMonitorItem& item = items[static_cast<std::size_t>(i)];
        if (item.shown == 0) {
            continue;
        }
        plan.rows.push_back(i);
        plan.codeOf.push_back(-1);
        // The first two items and any code items past the 42nd keep their row, with -1 for its
        // code.
        if (i < 2 || codeItems >= StationPlan::kMaxShown) {
            continue;
        }
        const auto wire = wireCodeOfName(item.code);
        // Four of the 50 places are kept free for the extra codes added at the end. An item whose
        // code has no wire form also keeps its row without a code.
        if (!wire || static_cast<int>(plan.codes.size()) >= StationPlan::kMaxCodes - 4) {
            continue;
        }
        ++codeItems;
        plan.codeOf.back() = static_cast<int>(plan.codes.size());
        plan.codes.push_back(*wire);
        // Notes which extra words the texts will need. Each is requested once at most, however
        // many items use it.
        q50 = q50 || item.code == "M23" || item.code == "u98";
        u97 = u97 || item.code == "u98";
        if (item.code == "u98" && plan.u98 < 0) {
            plan.u98 = plan.codeOf.back();
        }
        n03 = true;
        m16 = m16 || (item.mode & multimode::kRunStatus) != 0;
    }
    // The extras go behind the item codes, so the positions already stored in codeOf stay valid. A
    // position left at -1 means the word was not requested.
    const auto add = [&plan](bool wanted, WireCode code, int& position) {
        if (wanted) {
            position = static_cast<int>(plan.codes.size());
            plan.codes.push_back(code);
        }
    };
    add(q50, {50, 248}, plan.q50);
    add(u97, {97, 250}, plan.u97);
    add(n03, code::kN03, plan.n03);
    add(m16, {16, 8}, plan.m16);
    return plan;
}

TrialRunSettings runStatusSettings(int modelKind) {
    CTrialRunData data;
    data.SetModelKind(modelKind);
    data.LoadSettings();
    return data.settings();
}

std::optional<std::string> FormatValue(const MultiMonitorItem& item, std::uint16_t word, const AuxWords& aux,
                                       const TrialRunSettings& runStatus) {
    // Used only by the general conversion at the end; it stays 0 when the word was not read.
    double n03 = 0.0;
    if (aux.n03) {
        (void)srvPrd_wZokusei_XRd(1, *aux.n03, &n03, 0.0, nullptr, nullptr, nullptr, nullptr, 0.0, 0, 0.0, 0);
    }
    // The run-status bit takes precedence over the data type. Only the low byte of the M16 word is
    // passed on, or 0 when it is missing.
    if ((item.mode & multimode::kRunStatus) != 0) {
        return formatRunStatus(runStatus, word, static_cast<std::uint8_t>(aux.m16.value_or(0) & 0xFFU),
                               false);
    }
    const std::uint16_t q50 = aux.q50.value_or(0);
    switch (item.dataType) {
    case 10: {
        // Numbers up to 60 are looked up; 61 and above give "Err", which replaces the cell's text,
        // whereas a failed lookup leaves it alone.
        if (word > kAlarmNames) {
            return std::string("Err");
        }
        std::array<char, SRVPRD_ALARM_TEXT_SIZE> text{};
        return srvPrd_Fnc_GetAlarmString(word, text.data()) == 0 ? std::optional(bufferString(text))
                                                                 : std::nullopt;
    }
    case 16:
        // Bit 4 decides here: 0x10 gives YES and 0x01 gives NO. With the run-state bit set in the
        // mode, M14 falls through to the direction texts.
        if (item.code == "M14" && (item.mode & multimode::kRunState) == 0) {
            return std::string((word & 0x10U) != 0 ? "YES" : "NO");
        }
        // Bit 0 is tested first, so a word of 3 reads FWD; 2 reads REV and 0 reads STOP.
        return std::string((word & 1U) != 0 ? "FWD" : (word & 2U) != 0 ? "REV" : "STOP");
    case 17: {
        std::array<char, SRVPRD_TYPE_TEXT_SIZE> series{};
        std::array<char, SRVPRD_TYPE_TEXT_SIZE> capacity{};
        (void)srvPrd_Fnc_GetInvTypeString(word, q50, series.data(), nullptr, nullptr, capacity.data());
        return bufferString(series) + " " + bufferString(capacity);
    }
    case 28: {
        std::array<char, SRVPRD_CAPACITY_TEXT_SIZE> text{};
        // The index is one higher when the low four bits of q50 are 2: a word of 5 with q50 0x12
        // looks up 6, with q50 0x11 it looks up 5. A missing q50 counts as 0 and leaves the word
        // as it is.
        const auto index = static_cast<unsigned short>((q50 & 0xFU) == 2 ? word + 1 : word);
        return srvPrd_Para_getCapacityString(index, aux.u97.value_or(0), text.data(), nullptr) == 0
                   ? std::optional(bufferString(text))
                   : std::nullopt;
    }
    default:
        return itemValueText(item.dataType, word, n03, aux.u97.value_or(0), aux.u98.value_or(0));
    }
}

} // namespace drovane
