/*
 * Turns the trace library's raw words and codes into flags the session can act on and texts it can
 * show. The words arrive signed and are made unsigned before their bits are tested.
 */
#include "trace/acquisition/tracewords.h"

#include "ids/stringids.h"
#include "kestrom/services.h"
#include "platform/qt/resourcetext.h"
#include "sorvin/result.h"

#include <array>

namespace drovane {

namespace {

constexpr int kTraceTextSize = 400;

} // namespace

RealTimeWords realTimeWords(std::int16_t trigger, std::int16_t status) noexcept {
    const auto t = static_cast<std::uint16_t>(trigger);
    const auto s = static_cast<std::uint16_t>(status);
    RealTimeWords words;
    words.waiting = (t & SORVIN_TRG_WAITING) != 0;
    words.rebuilt = (t & SORVIN_TRG_REBUILT) != 0;
    // While waiting is set, ended and finished stay false whatever the status word holds.
    words.ended = !words.waiting && (s & SORVIN_STS_ENDED) != 0;
    words.finished = words.ended && (s & SORVIN_STS_DONE) != 0;
    return words;
}

int endErrorCode(std::uint16_t status, std::int16_t error) noexcept {
    if ((status & SORVIN_STS_ERRORS) == SORVIN_STS_ERRORS) {
        return error;
    }
    return (status & SORVIN_STS_LINK_ERROR) != 0 ? SORVIN_ERR_LINK : SORVIN_ERR_READ;
}

std::string traceErrorText(int code) {
    // Filled with zeros, so the result is an empty text if the call writes nothing.
    std::array<char, kTraceTextSize> text{};
    (void)srvPrd_ErrString_Get_Trc(static_cast<std::int16_t>(code), kTraceTextSize, text.data());
    return text.data();
}

std::string startErrorText(int code) {
    // Start codes map onto consecutive string ids: SORVIN_START_FIRST + 2 gives the base id + 2.
    if (code >= SORVIN_START_FIRST && code <= SORVIN_START_LAST) {
        return platqt::loadString(kIdsTraceStartErrorBase +
                                  static_cast<std::uint32_t>(code - SORVIN_START_FIRST));
    }
    return traceErrorText(code);
}

} // namespace drovane
