// The exported exchanges: each checks its arguments, makes one exchange on the link and writes the
// answer into the caller's buffers.
#include "guarded.h"
#include "lebytes.h"
#include "lumeqa/lumeqa.h"
#include "pducodec.h"
#include "rtu/wireprotocol.h"
#include "state.h"

#include <algorithm>
#include <vector>

namespace lumeqa {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Inverter status 4, which readOneWord sets itself when an item comes back without
// LUMEQA_ITEM_VALID.
constexpr std::uint16_t kAbsent = 0x4000;
constexpr std::uint16_t kStatusMask = 0xF000;

[[nodiscard]] bool isByte(int value) noexcept {
    return value >= 0 && value <= 0xFF;
}

[[nodiscard]] Reply exchangeOn(const Link& link, const Bytes& request) {
    return link.transport->exchange(link.station, request, link.timeout);
}

// One checked transfer: primitiveAccess has already bounded count and made sure that data, used
// for writes only, holds 2 * count bytes.
struct WordTransfer {
    bool read = true;
    int count = 0;
    std::uint16_t reg = 0;
    const std::uint8_t* data = nullptr;
};

// A one-word read goes as a monitor read of one item: its answer carries the drive's status bits.
codec::WordsAnswer readOneWord(const Link& link, std::uint16_t reg) {
    // The register splits back into its code: 0x080E gives function number 0x0E (14) and group 8,
    // which is M14.
    const codec::MonitorItem item{LUMEQA_MONITOR_ITEM_READ, static_cast<std::uint8_t>(reg & 0xFF),
                                  static_cast<std::uint8_t>(reg >> 8)};
    const Reply reply = exchangeOn(link, codec::monitorRequest({&item, 1}));
    if (reply.result != LinkResult::Ok) {
        return {reply.result, 0, {}};
    }
    const codec::MonitorAnswer monitor = codec::parseMonitor(reply.answer, 1);
    if (monitor.result != LinkResult::Ok) {
        return {monitor.result, 0, {}};
    }
    if (monitor.pairs.size() != 2) {
        // Only an exception answer comes without the item.
        return (monitor.status & kStatusMask) != 0 ? codec::WordsAnswer{LinkResult::Ok, monitor.status, {}}
                                                   : codec::WordsAnswer{LinkResult::Frame, 0, {}};
    }
    // A missing code arrives as an item state inside an otherwise good answer. It is turned into
    // status 4, as a longer read reports it, and the drive's lower bits are kept: 0x0009 becomes
    // 0x4009. No word is returned, so the caller's value stays zero.
    if (monitor.pairs[0] != LUMEQA_ITEM_VALID) {
        return {LinkResult::Ok, static_cast<std::uint16_t>((monitor.status & ~kStatusMask) | kAbsent), {}};
    }
    return {LinkResult::Ok, monitor.status, {monitor.pairs[1]}};
}

// A link fault comes back in result, with status 0 and no words. A refusal by the drive is result
// Ok with bits 12..15 of status set.
codec::WordsAnswer transferWords(const Link& link, const WordTransfer& t) {
    if (t.read && t.count == 1) {
        return readOneWord(link, t.reg);
    }
    Bytes request;
    if (t.read) {
        request = codec::readWordsRequest(t.reg, t.count);
    } else {
        std::vector<std::uint16_t> words;
        // The caller's words are little-endian: bytes 0x34 0x12 at offset 2 are word 1, 0x1234.
        for (int i = 0; i < t.count; ++i) {
            words.push_back(getLittleEndian(t.data, 2 * static_cast<std::size_t>(i)));
        }
        request = codec::writeWordsRequest(t.reg, words);
    }
    const Reply reply = exchangeOn(link, request);
    if (reply.result != LinkResult::Ok) {
        return codec::WordsAnswer{reply.result, 0, {}};
    }
    return t.read ? codec::parseReadWords(reply.answer, t.count)
                  : codec::parseWriteWords(reply.answer, t.reg, t.count);
}

// Onc_Primitive_Acs fills this by position, so the order of the fields must match the list there.
// Most are int, and two of them swapped would still compile.
struct WordCall {
    int station, access, op, unit, count, number, group, writeBytes;
    const void* writeData;
    int responseBytes;
    void* response;
};

// The handle is looked up before any argument is checked, because the station can only be compared
// with that of a link.
LinkResult primitiveAccess(int handle, const WordCall& c) {
    const auto link = linkTable().find(handle);
    if (!link) {
        return LinkResult::Handle;
    }
    // Any op but a read counts as a write for the limits here; the check below then refuses it
    // unless it is LUMEQA_OP_WRITE.
    const bool read = c.op == LUMEQA_OP_READ;
    const int maxCount = read ? LUMEQA_MAX_READ_WORDS : LUMEQA_MAX_WRITE_WORDS;
    const int answerBytes = read ? 2 + 2 * c.count : 2;
    // The order matters: number and group are known to be bytes before they are narrowed for
    // registerOf, or group 256 would pass as 0. Register plus count is one past the last register
    // used, so group 255, number 255 (0xFFFF) allows a count of 1 but not 2.
    if (c.station != link->station || c.access != LUMEQA_ACCESS_FUNCTION_CODE || c.unit != LUMEQA_UNIT_WORD ||
        (!read && c.op != LUMEQA_OP_WRITE) || c.count < 1 || c.count > maxCount || !isByte(c.number) ||
        !isByte(c.group) ||
        rtu::wire::registerOf(static_cast<std::uint8_t>(c.group), static_cast<std::uint8_t>(c.number)) +
                c.count >
            0x10000 ||
        c.response == nullptr || c.responseBytes < answerBytes ||
        (!read && (c.writeData == nullptr || c.writeBytes < 2 * c.count))) {
        return LinkResult::Argument;
    }
    auto* out = static_cast<std::uint8_t*>(c.response);
    // Cleared only once the buffer is known to be large enough. A failed exchange then leaves
    // zeros, and a refused read leaves zeros behind its status word.
    std::fill_n(out, answerBytes, 0);
    const WordTransfer transfer{
        read, c.count,
        rtu::wire::registerOf(static_cast<std::uint8_t>(c.group), static_cast<std::uint8_t>(c.number)),
        static_cast<const std::uint8_t*>(c.writeData)};
    const codec::WordsAnswer answer = transferWords(*link, transfer);
    if (answer.result != LinkResult::Ok) {
        return answer.result;
    }
    putLittleEndian(out, 0, answer.status);
    for (std::size_t i = 0; i < answer.words.size(); ++i) {
        putLittleEndian(out, 2 + 2 * i, answer.words[i]);
    }
    return LinkResult::Ok;
}

// Neither buffer comes with a size, so the item count in the request decides how much of it is
// read and how much response is written: 86 bytes each for 21 items.
LinkResult monitorRead(int handle, int station, const std::uint8_t* request, short* status,
                       std::uint8_t* response) {
    const auto link = linkTable().find(handle);
    if (!link) {
        return LinkResult::Handle;
    }
    if (station != link->station || request == nullptr || response == nullptr) {
        return LinkResult::Argument;
    }
    const std::size_t count = getLittleEndian(request, 0);
    // Checked before the loop follows the count through the request. Zero items pass and still
    // make an exchange.
    if (count > LUMEQA_MAX_MONITOR_ITEMS) {
        return LinkResult::Argument;
    }
    std::vector<codec::MonitorItem> items;
    for (std::size_t i = 0; i < count; ++i) {
        // Item 1 starts at byte 6: its kind is in bytes 6..7, its function number in 8, its group
        // in 9.
        const std::uint8_t* item = request + 2 + 4 * i;
        if (getLittleEndian(item, 0) != LUMEQA_MONITOR_ITEM_READ) {
            return LinkResult::Argument;
        }
        items.push_back(codec::MonitorItem{LUMEQA_MONITOR_ITEM_READ, item[2], item[3]});
    }
    std::fill_n(response, 2 + 4 * count, 0);
    if (status != nullptr) {
        *status = 0;
    }
    const Reply reply = exchangeOn(*link, codec::monitorRequest(items));
    const codec::MonitorAnswer answer = reply.result == LinkResult::Ok
                                            ? codec::parseMonitor(reply.answer, count)
                                            : codec::MonitorAnswer{reply.result, 0, {}};
    if (answer.result != LinkResult::Ok) {
        return answer.result;
    }
    // pairs holds state and value in turn, so 2 items are 4 words: k is 2 and the words fill bytes
    // 2..9. Empty pairs give k = 0 and leave the items zero.
    putLittleEndian(response, 0, static_cast<std::uint16_t>(answer.pairs.size() / 2));
    for (std::size_t i = 0; i < answer.pairs.size(); ++i) {
        putLittleEndian(response, 2 + 2 * i, answer.pairs[i]);
    }
    // The bits are kept but the sign changes: 0x9000 becomes -28672, so a caller has to mask bits
    // 12..15 rather than test for a value above zero.
    if (status != nullptr) {
        *status = static_cast<short>(answer.status);
    }
    return LinkResult::Ok;
}

LinkResult tableRead(int handle, int station, const std::uint8_t* request, short* status,
                     std::uint8_t* response) {
    const auto link = linkTable().find(handle);
    if (!link) {
        return LinkResult::Handle;
    }
    if (station != link->station || request == nullptr || response == nullptr) {
        return LinkResult::Argument;
    }
    const int entries = request[1];
    const std::size_t answerBytes = 2 + LUMEQA_TABLE_ENTRY_BYTES * static_cast<std::size_t>(entries);
    // The run must stay within the function numbers of one group: 5 entries from number 251 end at
    // 255 and pass, from 252 they do not. The word at byte 4 is the caller's own statement of its
    // room, the only bound on what is written here; 5 entries need 2 + 14 * 5 = 72 bytes.
    if (request[0] != LUMEQA_TABLE_REQUEST || entries < 1 || entries > LUMEQA_MAX_TABLE_ENTRIES ||
        request[2] + entries > 256 || getLittleEndian(request, 4) < answerBytes) {
        return LinkResult::Argument;
    }
    std::fill_n(response, answerBytes, 0);
    if (status != nullptr) {
        *status = 0;
    }
    const Reply reply = exchangeOn(*link, codec::tableRequest(entries, request[2], request[3]));
    const codec::BytesAnswer answer = reply.result == LinkResult::Ok
                                          ? codec::parseTable(reply.answer, entries)
                                          : codec::BytesAnswer{reply.result, 0, {}};
    if (answer.result != LinkResult::Ok) {
        return answer.result;
    }
    putLittleEndian(response, 0, answer.status);
    // The entries go out as the codec delivers them, behind the status word; without any, the fill
    // above leaves them zero.
    std::copy(answer.bytes.begin(), answer.bytes.end(), response + 2);
    if (status != nullptr) {
        *status = static_cast<short>(answer.status);
    }
    return LinkResult::Ok;
}

LinkResult rawExchange(int handle, int station, const std::uint8_t* command, unsigned length,
                       std::uint8_t* response) {
    const auto link = linkTable().find(handle);
    if (!link) {
        return LinkResult::Handle;
    }
    if (station != link->station || command == nullptr || response == nullptr || length < 1 ||
        length > LUMEQA_MAX_RAW_COMMAND) {
        return LinkResult::Argument;
    }
    std::fill_n(response, 3, 0);
    const Reply reply = exchangeOn(*link, codec::rawRequest({command, length}));
    const codec::BytesAnswer answer = reply.result == LinkResult::Ok
                                          ? codec::parseRaw(reply.answer)
                                          : codec::BytesAnswer{reply.result, 0, {}};
    if (answer.result != LinkResult::Ok) {
        return answer.result;
    }
    // There is nothing to copy in this case: status 0x4000 puts 4 into byte 0, and the payload
    // length in bytes 1..2 stays zero from the fill.
    if (answer.bytes.empty()) {
        response[0] = static_cast<std::uint8_t>(answer.status >> 12); // an exception answer
    }
    // The bytes already have the layout of the response, result and length first, so they go to
    // byte 0 and no status word precedes them.
    std::copy(answer.bytes.begin(), answer.bytes.end(), response);
    return LinkResult::Ok;
}

} // namespace

} // namespace lumeqa

using lumeqa::LinkResult;

LUMEQA_API short Onc_Primitive_Acs(int handle, int station, int access, int op, int unit, int count,
                                   int number, int group, int /*reserved1*/, int /*reserved2*/,
                                   int writeBytes, const void* writeData, int responseBytes, void* response) {
    return lumeqa::guarded([&] {
        return lumeqa::primitiveAccess(handle,
                                       lumeqa::WordCall{station, access, op, unit, count, number, group,
                                                        writeBytes, writeData, responseBytes, response});
    });
}

LUMEQA_API short Onc_Mon_Rd(int handle, int station, const void* request, short* status, void* response) {
    return lumeqa::guarded([&] {
        return lumeqa::monitorRead(handle, station, static_cast<const std::uint8_t*>(request), status,
                                   static_cast<std::uint8_t*>(response));
    });
}

LUMEQA_API short Onc_FuncTable_Rd(int handle, int station, const void* request, short* status,
                                  void* response) {
    return lumeqa::guarded([&] {
        return lumeqa::tableRead(handle, station, static_cast<const std::uint8_t*>(request), status,
                                 static_cast<std::uint8_t*>(response));
    });
}

LUMEQA_API short CommExecProc(int handle, int station, const void* command, unsigned short length,
                              void* response, int /*reserved*/) {
    return lumeqa::guarded([&] {
        return lumeqa::rawExchange(handle, station, static_cast<const std::uint8_t*>(command), length,
                                   static_cast<std::uint8_t*>(response));
    });
}

// Unlike the exchanges, this does not compare the station with the link's: an open handle gives
// NotSupported whatever station is passed.
LUMEQA_API short Onc_General_Acs(int handle, int /*station*/, int /*kind*/, const void* /*request*/,
                                 int /*requestBytes*/, void* /*response*/, int /*responseBytes*/) {
    return lumeqa::guarded(
        [&] { return lumeqa::linkTable().find(handle) ? LinkResult::NotSupported : LinkResult::Handle; });
}
