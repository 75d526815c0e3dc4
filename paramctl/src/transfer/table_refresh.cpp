/*
 * Asks the inverter for the table entries of the selected codes and rewrites their records from
 * the answers. refreshTable cuts the selection into requests and reads the unit names once for all
 * of them; each answer is then applied entry by entry. Within an entry the order counts: attribute
 * and special flags go into the record first, because the conversions of limits and default read
 * them from there.
 */
#include "transfer/table_refresh.h"

#include "kestrom/result.h"
#include "link/station_link.h"
#include "link/status_map.h"
#include "lumeqa/lumeqa.h"
#include "unit_text.h"
#include "unitnames.h"

#include <vector>

namespace kestrom::transfer {

namespace {

constexpr int kMaxEntries = LUMEQA_MAX_TABLE_ENTRIES;
constexpr std::uint8_t kSpecialOff = 0x84;
constexpr std::uint8_t kSpecial999 = 0x81;
constexpr std::uint8_t kSpecialZeroAllowed = 0x02;
constexpr std::uint16_t kSpecialWord = 0x7FFF;
constexpr double kSpecialValue = 32767.0;

[[nodiscard]] std::uint16_t wordAt(std::span<const std::uint8_t> bytes, std::size_t at) noexcept {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// Consecutive selected codes of one wire group code, at most kMaxEntries.
struct Request {
    int first = 0;
    int count = 0;
};

std::vector<Request> requestsOf(const SPrdPara_Data& set) {
    const int count = funcCount(set);
    std::vector<Request> requests;
    Request request;
    const auto send = [&] {
        if (request.count > 0) {
            requests.push_back(request);
        }
        request = {};
    };
    for (int i = 0; i < count; ++i) {
        const SPrdFnc_Data& rec = set.stFunc[i];
        if (rec.bSelected == 0) {
            send();
            continue;
        }
        if (request.count > 0) {
            const SPrdFnc_Data& last = set.stFunc[request.first + request.count - 1];
            // The command carries only the first number and a count, so a gap must start a new
            // request: numbers 3, 4, 6 give one request for 3 and 4 and another for 6.
            if (rec.nGroupCode != last.nGroupCode || rec.nNumber != last.nNumber + 1) {
                send();
            }
        }
        if (request.count == 0) {
            request.first = i;
        }
        // The response buffer has room for kMaxEntries entries, so a longer row of codes is split
        // here.
        if (++request.count == kMaxEntries) {
            send();
        }
    }
    send();
    return requests;
}

// One request on the open link; applies its entries when the inverter answered them.
short refreshRequest(int handle, int station, SPrdPara_Data& set, const Request& request, const Scale& scale,
                     const UnitNames& units) {
    const SPrdFnc_Data& first = set.stFunc[request.first];
    const auto responseBytes = static_cast<std::uint16_t>(2 + kTableEntryBytes * request.count);
    const std::array<std::uint8_t, 6> command = {
        LUMEQA_TABLE_REQUEST,
        static_cast<std::uint8_t>(request.count),
        static_cast<std::uint8_t>(first.nNumber),
        static_cast<std::uint8_t>(first.nGroupCode),
        static_cast<std::uint8_t>(responseBytes & 0xFFU),
        static_cast<std::uint8_t>(responseBytes >> 8),
    };
    std::array<std::uint8_t, 2 + kTableEntryBytes * kMaxEntries> response{};
    short status = 0;
    const short r = Onc_FuncTable_Rd(handle, station, command.data(), &status, response.data());
    // The link's result and the inverter's status are both judged before the response is used, so
    // a failed request changes no record.
    if (const short result = link::exchangeOrStatusResult(r, static_cast<std::uint16_t>(status));
        result != SRVPRD_OK) {
        return result;
    }
    for (int k = 0; k < request.count; ++k) {
        const std::span<const std::uint8_t, kTableEntryBytes> entry(
            response.data() + 2 + kTableEntryBytes * k, kTableEntryBytes);
        applyTableEntry(set.stFunc[request.first + k], entry, scale, units);
    }
    return SRVPRD_OK;
}

} // namespace

void applyTableEntry(SPrdFnc_Data& rec, std::span<const std::uint8_t, kTableEntryBytes> entry,
                     const Scale& scale, const UnitNames& units) {
    const std::uint16_t flags = wordAt(entry, 0);
    const std::uint16_t unit = wordAt(entry, 2);
    const std::uint8_t attribute = entry[6];
    const std::uint16_t defaultWord = wordAt(entry, 8);
    const std::uint16_t upperWord = wordAt(entry, 10);
    const std::uint16_t lowerWord = wordAt(entry, 12);

    // An entry with the keep flag leaves the special flags alone, and a value of 32767 becomes the
    // reference value too. Otherwise the flags are cleared before the conversions below can use
    // them.
    if ((flags & LUMEQA_ENTRY_KEEP_SPECIAL) != 0) {
        if (rec.dValue == kSpecialValue) {
            rec.dRefValue = rec.dValue;
        }
    } else {
        rec.bSpecial = 0;
    }
    // Codes of another access level keep the visibility they had, whatever the entry says.
    if (rec.nAccessLevel == 0) {
        rec.bVisible = (flags & LUMEQA_ENTRY_VISIBLE) != 0 ? 1 : 0;
    }
    rec.bStopOnly = (flags & LUMEQA_ENTRY_WRITABLE_RUNNING) == 0 ? 1 : 0;
    rec.bReadOnly = (flags & LUMEQA_ENTRY_WRITABLE) == 0 ? 1 : 0;
    if ((flags & LUMEQA_ENTRY_VISIBLE) != 0) {
        rec.nTransferMark = 0;
    }
    rec.wAttribute = attribute;
    // This follows the reset above: without the keep flag the special flags end as 0 or 2, with it
    // the earlier bits stay and 2 may be added.
    if ((flags & LUMEQA_ENTRY_ZERO_OUTSIDE_LIMITS) != 0) {
        rec.bSpecial |= kSpecialZeroAllowed;
    } else if ((flags & LUMEQA_ENTRY_KEEP_SPECIAL) == 0) {
        rec.bSpecial &= static_cast<std::uint8_t>(~kSpecialZeroAllowed);
    }

    // Limits are converted from a copy without special flags, so these have no part in reading a
    // limit word. The copy is taken after the new attribute is set, which the conversion needs.
    SPrdFnc_Data plain = rec;
    plain.bSpecial = 0;
    rec.dMin = valueOfWord(plain, lowerWord, scale);
    rec.dMax = valueOfWord(plain, upperWord, scale);

    // The high byte picks the unit name: 0x0300 takes names[3]. An index beyond the list gives an
    // empty unit.
    const std::size_t unitIndex = unit >> 8;
    setUnitText(rec, unitIndex < units.names.size() ? units.names[unitIndex] : std::string());

    // The default's special value follows the code's own flags: "OFF" before "999".
    SPrdFnc_Data forDefault = rec;
    // With flags 0x05 and word 0x7FFF both tests would hold, and the first wins, giving 0x84. A
    // default of another word is converted with the code's own flags.
    if ((rec.bSpecial & 0x04) != 0 && defaultWord == kSpecialWord) {
        forDefault.bSpecial = kSpecialOff;
    } else if ((rec.bSpecial & 0x01) != 0 && defaultWord == kSpecialWord) {
        forDefault.bSpecial = kSpecial999;
    }
    const WordReading def = readWord(forDefault, defaultWord, scale);
    rec.dDefault = def.value;
    // inUse() tests these flags, so the default's conversion also decides whether readRuns() takes
    // the code into a later run.
    rec.wDispFlags = def.dispFlags;
    rec.dStep = def.step;
}

short refreshTable(SPrdPara_Data& set, int station, const Scale& scale, Progress& progress) {
    return link::onLockedStationLink(station, [&](const link::LinkGuard& second) -> short {
        const UnitNames units = readUnitNames();
        for (const Request& request : requestsOf(set)) {
            if (const short r = refreshRequest(second.handle(), station, set, request, scale, units);
                r != SRVPRD_OK) {
                return r;
            }
            // Steps count only after a request's entries are applied, so a failure leaves the
            // progress at the last request that succeeded.
            progress.advance(request.count);
        }
        return SRVPRD_OK;
    });
}

} // namespace kestrom::transfer
