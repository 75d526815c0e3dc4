/*
 * Carries out the trace operations of a drive as single exchanges and turns the raw answers into
 * typed results. The public functions pack their arguments into bytes, numbers high byte first,
 * and hand them to call(), which frames and sends them and tells link errors from refusals. What
 * comes back is checked for its length before its fields are unpacked, so a caller's output stays
 * untouched when an exchange fails. No state is kept between calls.
 */
#include "drivecalls.h"

#include "lumeqa/lumeqa.h"
#include "lumeqa/pdu.h"
#include "rtu/wireprotocol.h"
#include "sorvin/result.h"

namespace sorvin {

namespace {

namespace wire = rtu::wire;
using Bytes = std::vector<std::uint8_t>;

struct Answer {
    CallResult result;
    Bytes data; // after [function][n]
};

// One exchange; refusal is the code a drive's exception answer becomes.
Answer call(int handle, std::uint8_t function, const Bytes& data, short refusal) {
    // The length goes out as one byte, so data may hold at most 255 bytes; a set-up sends 35.
    Bytes request{function, static_cast<std::uint8_t>(data.size())};
    request.insert(request.end(), data.begin(), data.end());
    const lumeqa::PduAnswer answer = lumeqa::exchangePdu(handle, request);
    if (answer.result == LUMEQA_ERR_TIMEOUT) {
        return {{SORVIN_ERR_NO_ANSWER}, {}};
    }
    if (answer.result != LUMEQA_OK) {
        return {{SORVIN_ERR_LINK}, {}};
    }
    const Bytes& a = answer.answer;
    // An exception answer has no length byte: its second byte is the exception code. It must be
    // picked out before the framing check below, which would report it as a link error.
    if (a.size() == 2 && a[0] == (function | wire::kExceptionFlag)) {
        const bool noTrace = a[1] == static_cast<std::uint8_t>(wire::Exception::IllegalFunction);
        return {{noTrace ? SORVIN_ERR_NOT_SUPPORTED : refusal}, {}};
    }
    // The length byte must match what arrived: with a[1] = 4 the answer is 6 bytes in all.
    if (a.size() < 2 || a[0] != function || a.size() != 2U + a[1]) {
        return {{SORVIN_ERR_LINK}, {}};
    }
    return {{SORVIN_OK}, Bytes(a.begin() + 2, a.end())};
}

// High byte first: 0x12, 0x34 gives 0x1234. The caller must have checked that at + 1 lies inside
// b.
std::uint16_t big(const Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] << 8 | b[at + 1]);
}

// Appends to out without clearing it; an odd last byte is left out.
void words(const Bytes& b, std::size_t from, std::vector<std::uint16_t>& out) {
    for (std::size_t at = from; at + 1 < b.size(); at += 2) {
        out.push_back(big(b, at));
    }
}

} // namespace

CallResult setUpDrive(int handle, const DriveSetup& setup, std::uint8_t* signMask) {
    // The record length is split high byte first: 1000 goes out as 0x03, 0xE8.
    Bytes data{static_cast<std::uint8_t>(setup.mode), static_cast<std::uint8_t>(setup.analogCount),
               static_cast<std::uint8_t>(setup.digitalCount),
               static_cast<std::uint8_t>(setup.recordLength >> 8),
               static_cast<std::uint8_t>(setup.recordLength & 0xFF)};
    data.insert(data.end(), setup.block.begin(), setup.block.end());
    const Answer a = call(handle, wire::kTraceSetup, data, SORVIN_ERR_REFUSED);
    if (a.result.ok() && a.data.size() != 2) {
        return {SORVIN_ERR_LINK};
    }
    if (a.result.ok() && signMask != nullptr) {
        *signMask = a.data[1];
    }
    return a.result;
}

CallResult controlDrive(int handle, bool start, std::uint16_t* status) {
    const Answer a =
        call(handle, wire::kTraceControl, {static_cast<std::uint8_t>(start ? 1 : 0)}, SORVIN_ERR_REFUSED);
    if (a.result.ok() && a.data.size() != 3) {
        return {SORVIN_ERR_LINK};
    }
    if (a.result.ok() && status != nullptr) {
        *status = big(a.data, 1);
    }
    return a.result;
}

CallResult driveStatus(int handle, DriveStatus& status) {
    const Answer a = call(handle, wire::kTraceStatus, {}, SORVIN_ERR_READ);
    if (!a.result.ok()) {
        return a.result;
    }
    if (a.data.size() != 9) {
        return {SORVIN_ERR_LINK};
    }
    status = DriveStatus{big(a.data, 0), big(a.data, 2), a.data[4], big(a.data, 5)};
    return {};
}

CallResult readRing(int handle, int maxSamples, int wordsPerSample, RingSamples& out,
                    std::optional<std::uint32_t> from) {
    Bytes data{static_cast<std::uint8_t>(maxSamples)};
    if (from) {
        for (const int shift : {24, 16, 8, 0}) {
            data.push_back(static_cast<std::uint8_t>((*from >> shift) & 0xFF));
        }
    }
    const Answer a = call(handle, wire::kTraceRingRead, data, SORVIN_ERR_READ);
    if (!a.result.ok()) {
        return a.result;
    }
    // The seventh byte is the number of samples: 3 samples of 5 words make 7 + 2 * 5 * 3 = 37
    // bytes. The minimum size is tested first because data[6] is read right after it.
    if (a.data.size() < 7 ||
        a.data.size() != 7U + 2U * static_cast<std::size_t>(wordsPerSample) * a.data[6]) {
        return {SORVIN_ERR_LINK};
    }
    out.first = static_cast<std::uint32_t>(big(a.data, 0)) << 16 | big(a.data, 2);
    out.lost = big(a.data, 4);
    out.words.clear();
    words(a.data, 7, out.words);
    return {};
}

CallResult readRecording(int handle, int first, int count, int wordsPerSample,
                         std::vector<std::uint16_t>& out) {
    const Answer a = call(handle, wire::kTraceRecordingRead,
                          {static_cast<std::uint8_t>(first >> 8), static_cast<std::uint8_t>(first & 0xFF),
                           static_cast<std::uint8_t>(count)},
                          SORVIN_ERR_READ);
    if (!a.result.ok()) {
        return a.result;
    }
    // Fewer samples than asked for count as a link error, not as a short read.
    if (a.data.size() != 2U * static_cast<std::size_t>(count * wordsPerSample)) {
        return {SORVIN_ERR_LINK};
    }
    words(a.data, 0, out);
    return {};
}

} // namespace sorvin
