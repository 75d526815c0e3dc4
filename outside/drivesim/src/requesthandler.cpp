/*
 * Answers one request, starting at its function byte, against the simulated drive and returns the
 * answer in the same form. answerRequest picks a handler by that byte; the handlers here check
 * length and counts before they read further into the request or touch the drive, and refuse with
 * exceptionAnswer. Single and multiple word writes share storeWords, which checks a whole run
 * before it stores the first word and then passes each stored word to the link commands.
 * requestRegisters stands apart: it lists the registers a request names without answering it.
 */
#include "drivesim/requesthandler.h"

#include "tracerequests.h"

#include <algorithm>

namespace drivesim {

namespace {

namespace wire = rtu::wire;
using wire::Exception;
using wire::getBigEndian;
using Bytes = std::vector<std::uint8_t>;
using Request = std::span<const std::uint8_t>;

void putBigEndian(Bytes& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

// First register and count of a word read or write, when they lie inside the register space.
struct Span {
    std::uint16_t first;
    int count;
};

[[nodiscard]] bool fitsRegisterSpace(const Span& span) noexcept {
    // The sum is an int and cannot wrap: 0xFFFF + 2 gives 0x10001 and is refused, while 0xFFFF + 1
    // gives 0x10000 and still fits, its last register being 0xFFFF.
    return span.first + span.count <= 0x10000;
}

// Reads up to byte 4, so callers check the length first.
Span wordSpan(Request request) {
    return {getBigEndian(request, 1), getBigEndian(request, 3)};
}

Bytes readWords(const SimulatedDrive& drive, Request request) {
    if (request.size() != 5) {
        return exceptionAnswer(wire::kReadWords, Exception::IllegalValue);
    }
    const Span span = wordSpan(request);
    if (span.count < 1 || span.count > wire::kMaxReadWords) {
        return exceptionAnswer(wire::kReadWords, Exception::IllegalValue);
    }
    Bytes out{wire::kReadWords, static_cast<std::uint8_t>(2 * span.count)};
    for (int i = 0; i < span.count; ++i) {
        const auto word =
            fitsRegisterSpace(span) ? drive.word(static_cast<std::uint16_t>(span.first + i)) : std::nullopt;
        // One register the drive lacks refuses the entire read; the words gathered so far are
        // dropped with out.
        if (!word) {
            return exceptionAnswer(wire::kReadWords, Exception::IllegalAddress);
        }
        putBigEndian(out, *word);
    }
    return out;
}

// Stores a run of words all or nothing: a run with one code the drive lacks changes nothing. Empty when
// stored, else the exception answer.
Bytes storeWords(SimulatedDrive& drive, std::uint8_t function, const Span& span, Request words) {
    if (drive.busy()) {
        return exceptionAnswer(function, Exception::DeviceBusy);
    }
    // Existence and refusal are checked for the whole run in loops of their own. Merged with the
    // storing loop, they would leave the first words changed when a later one is refused.
    for (int i = 0; i < span.count; ++i) {
        if (!fitsRegisterSpace(span) || !drive.has(static_cast<std::uint16_t>(span.first + i))) {
            return exceptionAnswer(function, Exception::IllegalAddress);
        }
    }
    for (int i = 0; i < span.count; ++i) {
        const auto reg = static_cast<std::uint16_t>(span.first + i);
        if (drive.tuning().refuses(reg, getBigEndian(words, 2 * i), drive)) {
            return exceptionAnswer(function, Exception::IllegalValue);
        }
    }
    for (int i = 0; i < span.count; ++i) {
        const auto reg = static_cast<std::uint16_t>(span.first + i);
        // Has to be read ahead of setWord: onWrite compares it with the new value to find the
        // rising edge of the reset bit.
        const std::uint16_t before = drive.word(reg).value_or(0);
        (void)drive.setWord(reg, getBigEndian(words, 2 * i));
        // Called straight after its own word is stored, so the effects of a word see the earlier
        // words of the run as new and the later ones as old.
        drive.linkCommands().onWrite(drive, reg, before, getBigEndian(words, 2 * i));
    }
    // Only a single-word write can start an initialisation. By the time DeviceBusy is answered
    // here, setWord and onWrite have already run for that word.
    if (span.count == 1 && drive.initialisation().start(drive, span.first, getBigEndian(words, 0))) {
        return exceptionAnswer(function, Exception::DeviceBusy);
    }
    return {};
}

Bytes writeWords(SimulatedDrive& drive, Request request) {
    if (request.size() < 6) {
        return exceptionAnswer(wire::kWriteWords, Exception::IllegalValue);
    }
    const Span span = wordSpan(request);
    // The byte count and the real length must both agree with the word count: 3 words need
    // request[5] = 6 and 12 bytes in all.
    if (span.count < 1 || span.count > wire::kMaxWriteWords || request[5] != 2 * span.count ||
        request.size() != 6 + static_cast<std::size_t>(2 * span.count)) {
        return exceptionAnswer(wire::kWriteWords, Exception::IllegalValue);
    }
    if (Bytes refused = storeWords(drive, wire::kWriteWords, span, request.subspan(6)); !refused.empty()) {
        return refused;
    }
    // Echoes function, first register and count, without the data.
    return Bytes(request.begin(), request.begin() + 5);
}

// A standard master's single write: taken as a run of one word, answered with the request.
Bytes writeWord(SimulatedDrive& drive, Request request) {
    if (request.size() != 5) {
        return exceptionAnswer(wire::kWriteWord, Exception::IllegalValue);
    }
    // The value sits at offset 3, where a multiple write has its count, so wordSpan does not fit
    // here and the count is given as 1.
    if (Bytes refused =
            storeWords(drive, wire::kWriteWord, Span{getBigEndian(request, 1), 1}, request.subspan(3));
        !refused.empty()) {
        return refused;
    }
    return Bytes(request.begin(), request.end());
}

Bytes monitorRead(const SimulatedDrive& drive, Request request) {
    // A request too short to hold a count reads as 0 items here and is refused by the size test
    // below; 3 items need 14 bytes.
    const std::size_t items = request.size() >= 2 ? request[1] : 0;
    if (request.size() < 2 || items > wire::kMaxMonitorItems || request.size() != 2 + 4 * items) {
        return exceptionAnswer(wire::kMonitorRead, Exception::IllegalValue);
    }
    Bytes out{wire::kMonitorRead, static_cast<std::uint8_t>(2 + 4 * items)};
    putBigEndian(out, drive.statusBits());
    for (std::size_t i = 0; i < items; ++i) {
        const std::size_t at = 2 + 4 * i;
        // An item is a kind word, then the code's number, then its group. An unknown kind or a
        // code the drive lacks is no exception: its valid word and value are both 0, so the other
        // items are still answered and keep their places.
        const auto word = getBigEndian(request, at) == wire::kMonitorItemKind
                              ? drive.word(registerOf(request[at + 3], request[at + 2]))
                              : std::nullopt;
        putBigEndian(out, word ? wire::kItemValid : 0);
        putBigEndian(out, word.value_or(0));
    }
    return out;
}

Bytes tableRead(const SimulatedDrive& drive, Request request) {
    // A wrong length becomes 0 entries, which ends the test below before request[2] is read. The
    // run must stay within one group: from number 250, 6 entries pass and 7 are refused.
    const int entries = request.size() == 4 ? request[1] : 0;
    if (entries < 1 || entries > wire::kMaxTableEntries || request[2] + entries > 256) {
        return exceptionAnswer(wire::kTableRead, Exception::IllegalValue);
    }
    Bytes out{wire::kTableRead, static_cast<std::uint8_t>(2 + kTableEntryBytes * entries)};
    putBigEndian(out, drive.statusBits());
    for (int i = 0; i < entries; ++i) {
        const auto entry =
            drive.tableEntry(registerOf(request[3], static_cast<std::uint8_t>(request[2] + i)));
        // A code the drive lacks still takes up an entry, so the master can find entry i by its
        // position.
        const TableEntry bytes = entry.value_or(TableEntry{});
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

// The drive's raw service is a loopback: [0][length low][length high][the command bytes], as many as
// fit the answer.
Bytes rawExchange(Request request) {
    const std::size_t length = request.size() >= 2 ? request[1] : 0;
    if (length < 1 || length > wire::kMaxRawBytes || request.size() != 2 + length) {
        return exceptionAnswer(wire::kRawExchange, Exception::IllegalValue);
    }
    // The length sent back is this clipped one, not the length asked for, and goes low byte first,
    // unlike the words putBigEndian writes.
    const std::size_t payload = std::min<std::size_t>(length, wire::kMaxRawBytes - wire::kMinRawAnswer);
    Bytes out{wire::kRawExchange, static_cast<std::uint8_t>(wire::kMinRawAnswer + payload), 0,
              static_cast<std::uint8_t>(payload & 0xFF), static_cast<std::uint8_t>(payload >> 8)};
    out.insert(out.end(), request.begin() + 2, request.begin() + 2 + static_cast<std::ptrdiff_t>(payload));
    return out;
}

} // namespace

std::vector<std::uint8_t> exceptionAnswer(std::uint8_t function, wire::Exception code) {
    return {static_cast<std::uint8_t>(function | wire::kExceptionFlag), static_cast<std::uint8_t>(code)};
}

std::vector<std::uint8_t> answerRequest(SimulatedDrive& drive, std::span<const std::uint8_t> request) {
    // An empty answer stands for silence: RtuServer::answer sends nothing for it.
    if (request.empty()) {
        return {};
    }
    switch (request[0]) {
    case wire::kReadWords:
        return readWords(drive, request);
    case wire::kWriteWord:
        return writeWord(drive, request);
    case wire::kWriteWords:
        return writeWords(drive, request);
    case wire::kMonitorRead:
        return monitorRead(drive, request);
    case wire::kTableRead:
        return tableRead(drive, request);
    case wire::kRawExchange:
        return rawExchange(request);
    default:
        return wire::isTraceFunction(request[0]) ? answerTraceRequest(drive, request)
                                                 : exceptionAnswer(request[0], Exception::IllegalFunction);
    }
}

// Judges no request: one too short for its function, or of a function not handled here, yields an
// empty list, and counts are clipped where the handlers would refuse them.
std::vector<std::uint16_t> requestRegisters(std::span<const std::uint8_t> request) {
    std::vector<std::uint16_t> registers;
    const auto addRun = [&](unsigned first, unsigned count) {
        // Ends at the top of the register space: first 0xFFFE with count 5 gives two registers.
        for (unsigned i = 0; i < count && first + i <= 0xFFFF; ++i) {
            registers.push_back(static_cast<std::uint16_t>(first + i));
        }
    };
    if (request.size() >= 5 && (request[0] == wire::kReadWords || request[0] == wire::kWriteWords)) {
        addRun(getBigEndian(request, 1), std::min<unsigned>(getBigEndian(request, 3), wire::kMaxReadWords));
    } else if (request.size() >= 3 && request[0] == wire::kWriteWord) {
        addRun(getBigEndian(request, 1), 1);
    } else if (request.size() >= 2 && request[0] == wire::kMonitorRead) {
        // Goes by the bytes present, not by the item count in request[1], so a cut last item is
        // left out.
        for (std::size_t at = 2; at + 4 <= request.size(); at += 4) {
            registers.push_back(registerOf(request[at + 3], request[at + 2]));
        }
    } else if (request.size() == 4 && request[0] == wire::kTableRead) {
        // Clips the run at number 255 of the group: from 250, a count of 10 gives 6 registers.
        addRun(registerOf(request[3], request[2]), std::min<unsigned>(request[1], 256U - request[2]));
    }
    return registers;
}

} // namespace drivesim
