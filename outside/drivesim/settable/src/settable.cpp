#include "drivesim/settable.h"

#include "drivesim/codedef.h"
#include "drivesim/simulateddrive.h"
#include "kestrom/convert.h"
#include "platform/text.h"
#include "unitnames.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace drivesim {

namespace {

constexpr std::uint16_t kU96 = registerOf(250, 96); // the inverter type of the maker's settings

[[nodiscard]] bool inUse(const SPrdFnc_Data& rec) noexcept {
    return rec.wDispFlags != 0;
}

std::uint16_t flagsOf(const SPrdFnc_Data& rec) {
    namespace f = entryflag;
    std::uint16_t flags = 0;
    flags |= (rec.bVisible & 1) != 0 ? f::kVisible : 0;
    flags |= rec.bReadOnly == 0 ? f::kWritable : 0;
    flags |= rec.bStopOnly == 0 ? f::kWritableWhileRunning : 0;
    flags |= rec.bSpecial != 0 ? f::kKeepSpecial : 0;
    flags |= (rec.bSpecial & 0x02) != 0 ? f::kZeroOutsideLimits : 0;
    return flags;
}

std::uint16_t unitNumberOf(const SPrdFnc_Data& rec, const kestrom::UnitNames& units) {
    const std::string_view unit = kestrom::unitText(rec);
    const auto end = units.names.begin() + units.count;
    const auto it = std::find(units.names.begin(), end, unit);
    return it == end ? 0 : static_cast<std::uint16_t>(std::distance(units.names.begin(), it) << 8);
}

// The run-state word the drive keeps up to date, for a set that does not have it.
CodeDef stateWord() {
    return CodeDef{.name = "M14",
                   .group = static_cast<std::uint8_t>(code::kM14 >> 8),
                   .number = static_cast<std::uint8_t>(code::kM14 & 0xFF),
                   .flags = entryflag::kVisible,
                   .attribute = 1,
                   .upperWord = 0xFFFF};
}

// A drive shows its model in the type code M23, whatever a table gives as the monitor's default: the
// type the set's u96 holds. Without it the link's probe and model text would see a drive of no series.
// Of two definitions of one code the later is the drive's, as in CodeTable.
void showOwnType(std::vector<CodeDef>& codes) {
    const auto find = [&](std::uint16_t reg) {
        return std::find_if(codes.rbegin(), codes.rend(),
                            [&](const CodeDef& c) { return c.address() == reg; });
    };
    const auto typeCode = find(code::kM23);
    const auto inverterType = find(kU96);
    if (typeCode != codes.rend() && inverterType != codes.rend()) {
        typeCode->defaultWord = inverterType->defaultWord;
    }
}

} // namespace

bool hasCodesInUse(const SPrdPara_Data& set) noexcept {
    const int count = kestrom::funcCount(set);
    return std::any_of(set.stFunc, set.stFunc + count, inUse);
}

std::uint16_t wordOf(const SPrdPara_Data& set, const SPrdFnc_Data& rec, double value) {
    short word = 0;
    (void)srvPrd_wZokusei_XRd(static_cast<short>(rec.wAttribute), 0, nullptr, value, &word, nullptr, nullptr,
                              nullptr, set.dN03, set.nInitSet, set.dU98, rec.bSpecial);
    return static_cast<std::uint16_t>(word);
}

CodeTable driveTableOf(const SPrdPara_Data& set) {
    const kestrom::UnitNames units = kestrom::readUnitNames();
    std::vector<CodeDef> codes;
    bool hasStateWord = false;
    for (int i = 0; i < kestrom::funcCount(set); ++i) {
        const SPrdFnc_Data& rec = set.stFunc[i];
        if (!inUse(rec)) {
            continue;
        }
        CodeDef def;
        def.name = std::string(plat::bufferText(rec.szName));
        def.group = static_cast<std::uint8_t>(rec.nGroupCode);
        def.number = static_cast<std::uint8_t>(rec.nNumber);
        def.flags = flagsOf(rec);
        def.unit = unitNumberOf(rec, units);
        def.attribute = static_cast<std::uint8_t>(rec.wAttribute & 0xFF);
        def.defaultWord = wordOf(set, rec, rec.dDefault);
        def.upperWord = wordOf(set, rec, rec.dMax);
        def.lowerWord = wordOf(set, rec, rec.dMin);
        hasStateWord = hasStateWord || def.address() == code::kM14;
        codes.push_back(std::move(def));
    }
    if (!hasStateWord) {
        codes.push_back(stateWord());
    }
    showOwnType(codes);
    return CodeTable(std::move(codes));
}

} // namespace drivesim
