// The monitor read: up to 21 items in one exchange, on a link of its own or on the caller's.
#include "kestrom/link.h"
#include "kestrom/result.h"
#include "link/station_link.h"
#include "lumeqa/lumeqa.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace {

constexpr std::size_t kItemBytes = 4; // request: kind word, number, group; answer: state and value words
// Request and response share one layout: a two-byte item count, then four bytes an item, so item 2
// starts at byte 2 + 4 * 2 = 10.
constexpr std::size_t kBufferBytes = 2 + kItemBytes * SRVPRD_MAX_MONITOR_ITEMS;

struct MonitorCall {
    int n;
    const unsigned char* numbers;
    const unsigned char* groups;
    int* count;
    short* status;
    unsigned short* values;
    unsigned short* firstWords;
};

// Has to pass before clearOutputs and readItems, which index the arrays without checks of their
// own. With n at 0 the four arrays may be null; count and status may be null at any time.
bool isValid(const MonitorCall& c) {
    return c.n >= 0 && c.n <= SRVPRD_MAX_MONITOR_ITEMS &&
           (c.n == 0 ||
            (c.numbers != nullptr && c.groups != nullptr && c.values != nullptr && c.firstWords != nullptr));
}

void clearOutputs(const MonitorCall& c) {
    if (c.count != nullptr) {
        *c.count = 0;
    }
    if (c.status != nullptr) {
        *c.status = 0;
    }
    // An n of 0 writes nothing here, so the null arrays that isValid lets through are not touched.
    std::fill_n(c.values, c.n, 0);
    std::fill_n(c.firstWords, c.n, 0);
}

// Low byte first: bytes 0x34, 0x12 give 0x1234.
std::uint16_t bufferWord(const std::array<std::uint8_t, kBufferBytes>& bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

// One exchange on an open link; the call has been checked and its outputs cleared.
short readItems(int handle, int station, const MonitorCall& c) {
    std::array<std::uint8_t, kBufferBytes> request{};
    // The limit in isValid keeps the count within this buffer. The high byte of the count stays 0
    // from the initialisation.
    request[0] = static_cast<std::uint8_t>(c.n);
    for (int i = 0; i < c.n; ++i) {
        std::uint8_t* item = request.data() + 2 + kItemBytes * static_cast<std::size_t>(i);
        // The kind word is split by hand, low byte first, so the request does not depend on the
        // byte order of the host.
        item[0] = LUMEQA_MONITOR_ITEM_READ & 0xFF;
        item[1] = LUMEQA_MONITOR_ITEM_READ >> 8;
        item[2] = c.numbers[i];
        item[3] = c.groups[i];
    }
    std::array<std::uint8_t, kBufferBytes> response{};
    short statusWord = 0;
    const short r = Onc_Mon_Rd(handle, station, request.data(), &statusWord, response.data());
    // The caller's outputs are written only after this check, so a failed exchange leaves the
    // zeros from clearOutputs.
    if (r != LUMEQA_OK) {
        return r;
    }
    // The count in the response is not taken as it stands: more than n items would run past the
    // caller's arrays. With 5 items asked for and 3 answered, count is 3 and the last two entries
    // stay 0.
    const int answered = std::min<int>(bufferWord(response, 0), c.n);
    if (c.count != nullptr) {
        *c.count = answered;
    }
    if (c.status != nullptr) {
        *c.status = statusWord;
    }
    for (int i = 0; i < answered; ++i) {
        const std::size_t item = 2 + kItemBytes * static_cast<std::size_t>(i);
        // The first word of an item is its state and the second its value; they go to separate
        // arrays under the same index.
        c.firstWords[i] = bufferWord(response, item);
        c.values[i] = bufferWord(response, item + 2);
    }
    return SRVPRD_OK;
}

} // namespace

KESTROM_API short srvPrd_Para_MonFuncComRd(int station, int n, const unsigned char* numbers,
                                           const unsigned char* groups, int* count, short* status,
                                           unsigned short* values, unsigned short* firstWords) {
    const MonitorCall call{n, numbers, groups, count, status, values, firstWords};
    if (!isValid(call)) {
        return SRVPRD_ERR_GENERAL;
    }
    // Clearing comes before the lock and the link, so the outputs are 0 even when the port is
    // locked or the link does not open.
    clearOutputs(call);
    return kestrom::link::onLockedStationLink(station, [&](const kestrom::link::LinkGuard& link) -> short {
        return readItems(link.handle(), station, call);
    });
}

KESTROM_API short srvPrd_Para_MonFuncComRd1(int handle, int station, int n, const unsigned char* numbers,
                                            const unsigned char* groups, int* count, short* status,
                                            unsigned short* values, unsigned short* firstWords) {
    const MonitorCall call{n, numbers, groups, count, status, values, firstWords};
    if (!isValid(call)) {
        return SRVPRD_ERR_GENERAL;
    }
    clearOutputs(call);
    // Runs on the caller's handle: no port lock is taken here, and the link is neither opened nor
    // closed.
    return readItems(handle, station, call);
}
