/*
 * Builds request PDUs as byte vectors and checks the answers to them. In each parser an exception
 * answer becomes Ok with a status from statusOfException, while any other answer must pass its
 * length and header checks before data is copied. The result starts as Frame and turns Ok only
 * after the last check, so an early return reports a misfit. No state is kept between the two
 * sides: the caller must give the parser the same count, register or item number it put in the
 * request.
 */
#include "pducodec.h"

#include "lumeqa/lumeqa.h"
#include "rtu/wireprotocol.h"

namespace lumeqa::codec {

namespace {

namespace wire = rtu::wire;
using wire::getBigEndian;
using Answer = std::span<const std::uint8_t>;

void putBigEndian(Bytes& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

Bytes wordsHead(std::uint8_t function, std::uint16_t reg, int count) {
    Bytes out{function};
    putBigEndian(out, reg);
    putBigEndian(out, static_cast<std::uint16_t>(count));
    return out;
}

// The exact length of two is what lets exceptionOf read answer[1], so call that only after this
// returns true.
[[nodiscard]] bool isException(Answer answer, std::uint8_t function) noexcept {
    return answer.size() == 2 && answer[0] == (function | wire::kExceptionFlag);
}

// An answer [function][byte count][count bytes] whose count is what the request asks for.
[[nodiscard]] bool isCounted(Answer answer, std::uint8_t function, std::size_t bytes) noexcept {
    // The count byte is compared with the full-width value, so an expected count above 255 never
    // matches instead of wrapping.
    return answer.size() == 2 + bytes && answer[0] == function && answer[1] == bytes;
}

template <class Parsed>
Parsed exceptionOf(Answer answer) {
    Parsed parsed;
    parsed.result = LinkResult::Ok;
    parsed.status = statusOfException(answer[1]);
    return parsed;
}

} // namespace

Bytes readWordsRequest(std::uint16_t reg, int count) {
    return wordsHead(wire::kReadWords, reg, count);
}

Bytes writeWordsRequest(std::uint16_t reg, std::span<const std::uint16_t> words) {
    Bytes out = wordsHead(wire::kWriteWords, reg, static_cast<int>(words.size()));
    // The byte count has one byte to fit in: 127 words give 254, but 128 would wrap to 0, so
    // callers must pass at most 127.
    out.push_back(static_cast<std::uint8_t>(2 * words.size()));
    for (const std::uint16_t word : words) {
        putBigEndian(out, word);
    }
    return out;
}

// Each item takes four bytes after the two-byte head, so three items make a request of 14 bytes.
// The item count is a single byte.
Bytes monitorRequest(std::span<const MonitorItem> items) {
    Bytes out{wire::kMonitorRead, static_cast<std::uint8_t>(items.size())};
    for (const MonitorItem& item : items) {
        putBigEndian(out, item.kind);
        out.push_back(item.number);
        out.push_back(item.group);
    }
    return out;
}

Bytes tableRequest(int entries, std::uint8_t number, std::uint8_t group) {
    return {wire::kTableRead, static_cast<std::uint8_t>(entries), number, group};
}

// The command's length is sent as one byte, so a command may hold at most 255 bytes.
Bytes rawRequest(std::span<const std::uint8_t> command) {
    Bytes out;
    out.reserve(2 + command.size());
    out.push_back(wire::kRawExchange);
    out.push_back(static_cast<std::uint8_t>(command.size()));
    out.insert(out.end(), command.begin(), command.end());
    return out;
}

std::uint16_t statusOfException(std::uint8_t code) noexcept {
    switch (static_cast<wire::Exception>(code)) {
    case wire::Exception::IllegalFunction:
        return 0x1000;
    case wire::Exception::IllegalAddress:
        return 0x4000;
    case wire::Exception::IllegalValue:
        return 0x3000;
    case wire::Exception::DeviceBusy:
        // Busy also carries LUMEQA_STATUS_BUSY, combined into the same word as its error value.
        return 0x7000 | LUMEQA_STATUS_BUSY;
    case wire::Exception::MemoryParity:
        return 0x8000;
    default:
        return 0x9000;
    }
}

WordsAnswer parseReadWords(Answer answer, int count) {
    if (isException(answer, wire::kReadWords)) {
        return exceptionOf<WordsAnswer>(answer);
    }
    WordsAnswer parsed;
    if (!isCounted(answer, wire::kReadWords, 2 * static_cast<std::size_t>(count))) {
        return parsed;
    }
    parsed.result = LinkResult::Ok;
    // Word i starts at offset 2 + 2i: a two-word answer is six bytes long, with words at offsets 2
    // and 4.
    for (int i = 0; i < count; ++i) {
        parsed.words.push_back(getBigEndian(answer, 2 + 2 * static_cast<std::size_t>(i)));
    }
    return parsed;
}

WordsAnswer parseWriteWords(Answer answer, std::uint16_t reg, int count) {
    if (isException(answer, wire::kWriteWords)) {
        return exceptionOf<WordsAnswer>(answer);
    }
    WordsAnswer parsed;
    // The echo of the address and count must be the request's own.
    if (answer.size() == 5 && answer[0] == wire::kWriteWords && getBigEndian(answer, 1) == reg &&
        getBigEndian(answer, 3) == count) {
        parsed.result = LinkResult::Ok;
    }
    return parsed;
}

MonitorAnswer parseMonitor(Answer answer, std::size_t items) {
    if (isException(answer, wire::kMonitorRead)) {
        return exceptionOf<MonitorAnswer>(answer);
    }
    MonitorAnswer parsed;
    // The drive may answer fewer items than were asked, but not more. With three asked, a 12-byte
    // answer with count byte 10 passes: (12 - 4) / 4 is two items, giving four words in pairs. The
    // size test must come first, or the unsigned subtractions would wrap on a short answer.
    if (answer.size() < 4 || answer[0] != wire::kMonitorRead || answer[1] != answer.size() - 2 ||
        (answer.size() - 4) % 4 != 0 || (answer.size() - 4) / 4 > items) {
        return parsed;
    }
    parsed.result = LinkResult::Ok;
    parsed.status = getBigEndian(answer, 2);
    for (std::size_t at = 4; at < answer.size(); at += 2) {
        parsed.pairs.push_back(getBigEndian(answer, at));
    }
    return parsed;
}

BytesAnswer parseTable(Answer answer, int entries) {
    if (isException(answer, wire::kTableRead)) {
        return exceptionOf<BytesAnswer>(answer);
    }
    BytesAnswer parsed;
    // The extra 2 is the status word, which the byte count covers along with the entries. The
    // entries themselves start at offset 4 and are copied as they are.
    if (!isCounted(answer, wire::kTableRead,
                   2 + LUMEQA_TABLE_ENTRY_BYTES * static_cast<std::size_t>(entries))) {
        return parsed;
    }
    parsed.result = LinkResult::Ok;
    parsed.status = getBigEndian(answer, 2);
    parsed.bytes.assign(answer.begin() + 4, answer.end());
    return parsed;
}

BytesAnswer parseRaw(Answer answer) {
    if (isException(answer, wire::kRawExchange)) {
        return exceptionOf<BytesAnswer>(answer);
    }
    BytesAnswer parsed;
    // The caller's buffer holds kMaxRawBytes: a longer answer, whatever its byte count says, is no answer.
    if (answer.size() < 2 + wire::kMinRawAnswer || answer[0] != wire::kRawExchange ||
        answer[1] != answer.size() - 2 || answer[1] > wire::kMaxRawBytes) {
        return parsed;
    }
    // Unlike the status words, this inner length is low byte first: 0x0A then 0x00 means 10. The
    // bytes after the two-byte head must then number exactly 10 + kMinRawAnswer, so a cut or
    // padded answer stays Frame.
    const std::size_t payload = answer[3] | (answer[4] << 8);
    if (payload + wire::kMinRawAnswer != answer.size() - 2) {
        return parsed;
    }
    parsed.result = LinkResult::Ok;
    parsed.bytes.assign(answer.begin() + 2, answer.end());
    return parsed;
}

} // namespace lumeqa::codec
