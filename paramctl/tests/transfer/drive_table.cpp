/*
 * Builds the function table that a simulated drive answers from out of a loaded parameter set.
 * driveTableOf turns each record in use into one entry, with helpers for the flags and the unit
 * number, and wordOf encodes the default and the limits. The same wordOf serves the tests for
 * expected register words, so both sides share one coding and one scale.
 */
#include "drive_table.h"

#include "drivesim/codedef.h"
#include "kestrom/convert.h"
#include "platform/text.h"
#include "unitnames.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace transfertest {

namespace {

// The read-only and stop-only fields turn around: a flag is set where the field is 0. A bSpecial
// of 0x84 gives kKeepSpecial alone, while 0x02 gives kKeepSpecial and kZeroOutsideLimits.
std::uint16_t flagsOf(const SPrdFnc_Data& rec) {
    namespace f = drivesim::entryflag;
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
    // The index sits in the high byte, so the name at index 8 gives 0x0800. An unknown unit gives
    // 0, the same as index 0.
    return it == end ? 0 : static_cast<std::uint16_t>(std::distance(units.names.begin(), it) << 8);
}

} // namespace

std::uint16_t wordOf(const SPrdPara_Data& set, const SPrdFnc_Data& rec, double value) {
    // The return code of the conversion is dropped, so a value for which it writes no word counts
    // as 0.
    short word = 0;
    (void)srvPrd_wZokusei_XRd(static_cast<short>(rec.wAttribute), 0, nullptr, value, &word, nullptr, nullptr,
                              nullptr, set.dN03, set.nInitSet, set.dU98, rec.bSpecial);
    return static_cast<std::uint16_t>(word);
}

drivesim::CodeTable driveTableOf(const SPrdPara_Data& set) {
    const kestrom::UnitNames units = kestrom::readUnitNames();
    std::vector<drivesim::CodeDef> codes;
    for (int i = 0; i < kestrom::funcCount(set); ++i) {
        const SPrdFnc_Data& rec = set.stFunc[i];
        // Unused records get no entry, so the drive treats their codes as absent.
        if (rec.wDispFlags == 0) {
            continue;
        }
        drivesim::CodeDef def;
        def.name = std::string(plat::bufferText(rec.szName));
        def.group = static_cast<std::uint8_t>(rec.nGroupCode);
        def.number = static_cast<std::uint8_t>(rec.nNumber);
        def.flags = flagsOf(rec);
        def.unit = unitNumberOf(rec, units);
        def.attribute = static_cast<std::uint8_t>(rec.wAttribute & 0xFF);
        def.defaultWord = wordOf(set, rec, rec.dDefault);
        def.upperWord = wordOf(set, rec, rec.dMax);
        def.lowerWord = wordOf(set, rec, rec.dMin);
        codes.push_back(std::move(def));
    }
    // Built from a copy just for the lookup; codes stays intact so that M14 can still be appended.
    const drivesim::CodeTable table(codes);
    if (table.find(kM, 14) == nullptr) {
        codes.push_back(drivesim::CodeDef{"M14", kM, 14, drivesim::entryflag::kVisible, 0, 1, 0, 0xFFFF, 0});
    }
    return drivesim::CodeTable(std::move(codes));
}

} // namespace transfertest
