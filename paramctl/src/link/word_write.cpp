// The one-word write and the run write.
#include "kestrom/link.h"
#include "kestrom/result.h"
#include "link/station_link.h"
#include "link/status_map.h"
#include "link/transfer_word.h"
#include "link/word_exchange.h"

#include <array>
#include <span>

KESTROM_API short srvPrd_Para_OneFuncComWt(int station, const SPrdFnc_Data* record, short* status) {
    if (status != nullptr) {
        *status = 0;
    }
    // A value without a word is refused before any link opens; the scale read below only refines it.
    if (record == nullptr || !kestrom::link::transferWordOf(*record, 0.0)) {
        return SRVPRD_ERR_GENERAL;
    }
    return kestrom::link::onStationLink(station, [&](const kestrom::link::LinkGuard& link) -> short {
        double scale = 0.0;
        std::uint16_t statusWord = 0;
        // The scale is read on the same link just before the write. A record whose attribute needs
        // no scale causes no exchange here and keeps 0.0.
        const short scaleRead = kestrom::link::readScaleValue(
            link.handle(), station, kestrom::link::scaleCodeOf(*record), scale, statusWord);
        // Stops before the write: a word converted with an unknown scale would set a different
        // value on the drive.
        if (scaleRead != SRVPRD_OK) {
            // A busy or refusing drive shows in the status word as it would for the write.
            if (status != nullptr) {
                *status = static_cast<short>(statusWord);
            }
            return scaleRead;
        }
        // Converted again with the scale from the drive in place of the 0.0 used for the check.
        // For attributes without a scale code the scale is ignored.
        const std::array<std::uint16_t, 1> word{kestrom::link::transferWordOf(*record, scale).value_or(0)};
        // The write replaces the status word of the scale read, so the caller sees the status of
        // the write.
        const short r = kestrom::link::writeWords(link.handle(), station,
                                                  {record->nNumber, record->nGroupCode}, word, statusWord);
        if (status != nullptr) {
            *status = static_cast<short>(statusWord);
        }
        return kestrom::link::exchangeOrStatusResult(r, statusWord);
    });
}

KESTROM_API short srvPrd_Para_FuncComWt(int station, int number, int group, int count,
                                        const unsigned short* words, short* status) {
    if (status != nullptr) {
        *status = 0;
    }
    // Refused here because writeWords would send only the first part of a longer run and still
    // report success.
    if (count < 1 || count > SRVPRD_MAX_RUN_WRITE || words == nullptr) {
        return SRVPRD_ERR_GENERAL;
    }
    return kestrom::link::onLockedStationLink(station, [&](const kestrom::link::LinkGuard& link) -> short {
        std::uint16_t statusWord = 0;
        // The words go out as given, with no conversion or scale; the caller supplies finished
        // transfer words.
        const short r = kestrom::link::writeWords(
            link.handle(), station, {number, group},
            std::span<const std::uint16_t>(words, static_cast<std::size_t>(count)), statusWord);
        if (status != nullptr) {
            *status = static_cast<short>(statusWord);
        }
        // An exchange that succeeds with status word 0x2000 returns -72, so a refused run is
        // reported even when status is null.
        return kestrom::link::exchangeOrStatusResult(r, statusWord);
    });
}
