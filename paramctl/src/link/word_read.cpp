// The one-word read and the run read.
#include "kestrom/link.h"
#include "kestrom/result.h"
#include "link/station_link.h"
#include "link/status_map.h"
#include "link/word_exchange.h"

#include <algorithm>
#include <array>
#include <span>

KESTROM_API short srvPrd_Para_OneFuncComRd(int station, int number, int group, short* value, short* status) {
    if (value != nullptr) {
        *value = 0;
    }
    if (status != nullptr) {
        *status = 0;
    }
    // Takes no port lock, unlike the run read below.
    return kestrom::link::onStationLink(station, [&](const kestrom::link::LinkGuard& link) -> short {
        std::array<std::uint16_t, 1> word{};
        std::uint16_t statusWord = 0;
        const short r = kestrom::link::readWords(link.handle(), station, {number, group}, word, statusWord);
        // Both outputs are set before the result is worked out, so when the drive refuses the read
        // the caller still gets the status word beside the error code.
        if (value != nullptr) {
            *value = static_cast<short>(word[0]);
        }
        if (status != nullptr) {
            *status = static_cast<short>(statusWord);
        }
        return kestrom::link::exchangeOrStatusResult(r, statusWord);
    });
}

KESTROM_API short srvPrd_Para_FuncComRd(int station, int number, int group, int count, unsigned short* words,
                                        short* status) {
    if (status != nullptr) {
        *status = 0;
    }
    // The range check matters because readWords would cut a longer run without saying so, and the
    // caller would take the missing words for values read.
    if (count < 1 || count > SRVPRD_MAX_RUN_READ || words == nullptr) {
        return SRVPRD_ERR_GENERAL;
    }
    const std::span<std::uint16_t> out(words, static_cast<std::size_t>(count));
    // Cleared before the lock and the link, since readWords does not run if either fails and the
    // caller would otherwise see old data.
    std::fill(out.begin(), out.end(), 0);
    return kestrom::link::onLockedStationLink(station, [&](const kestrom::link::LinkGuard& link) -> short {
        std::uint16_t statusWord = 0;
        const short r = kestrom::link::readWords(link.handle(), station, {number, group}, out, statusWord);
        if (status != nullptr) {
            *status = static_cast<short>(statusWord);
        }
        // Only the result of the exchange is returned. A refusal by the drive shows in the status
        // word alone, so a caller that passes no status cannot see it.
        return r;
    });
}
