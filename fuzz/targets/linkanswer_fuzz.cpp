// The link's answer decoding: the simulated drive of station 256 answers any bytes to each kind of request
// (word read, one-word read, word write, monitor read, table read, raw exchange). A call succeeds only when
// the bytes are a whole answer of that request, or a Modbus exception answer to it; its outputs are then
// that answer's data and nothing is written past the caller's buffers; any other answer fails as a frame
// error with the outputs zero.
//
// Input: byte 0 the request kind (with bit 7: the answer's counts are made to agree with its length),
// byte 1 its size (words, items, entries or command bytes), then the answer PDU.
#include "drivesim/faultrule.h"
#include "fuzz/givenanswer.h"
#include "fuzz/harness.h"
#include "lumeqa/lumeqa.h"
#include "lumeqa/simulator.h"
#include "rtu/wireprotocol.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

namespace wire = rtu::wire;
using Bytes = std::vector<std::uint8_t>;

// The number and group that the requests name; a monitor read of several items counts up from this
// number.
constexpr std::uint8_t kNumber = 7;
constexpr std::uint8_t kGroup = 1;
// A write's echo must carry this value high byte first, which is the group and then the number:
// 0x01, 0x07.
constexpr std::uint16_t kRegister = wire::registerOf(kGroup, kNumber);

// Set by prepare and used by every request function, so prepare has to run before run.
int handle = -1;

// The input's first byte selects a value by remainder, so Count must stay last, and reordering the
// others changes what saved inputs mean.
enum class Request : std::uint8_t { ReadWords, WriteWords, MonitorRead, TableRead, RawExchange, Count };

void prepare(const testsupport::ProgramFolder&) {
    OncOpenBlock block{};
    std::strcpy(block.szTimeOut, "100");
    block.nStation = LUMEQA_SIMULATOR_STATION;
    fuzz::check(Onc_Net_Open_General(&block) == LUMEQA_OK, "the simulator's link opens");
    handle = block.nHandle;
}

// The status word of an exception answer, as lumeqa.h lists them.
std::uint16_t statusOfException(std::uint8_t code) noexcept {
    // The result is a full status word with the code's meaning in its top four bits. Raw exchanges
    // report just those bits, so code 6 reaches them as 7, without the busy bit.
    switch (code) {
    case 1:
        return 0x1000;
    case 2:
        return 0x4000;
    case 3:
        return 0x3000;
    case 6:
        return 0x7000 | LUMEQA_STATUS_BUSY;
    case 8:
        return 0x8000;
    // Codes without a case of their own, 0 and 4 among them, share this status.
    default:
        return 0x9000;
    }
}

// Neither this nor littleEndian checks bounds: at + 1 must lie inside b, so callers test the size
// first.
std::uint16_t bigEndian(const Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]);
}

std::uint16_t littleEndian(const Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// The length must be exactly two bytes, but the exception code may have any value. For function
// 0x41 the first byte must be 0xC1.
bool isException(const Bytes& answer, std::uint8_t function) {
    return answer.size() == 2 && answer[0] == (function | wire::kExceptionFlag);
}

bool allZero(const Bytes& b) {
    return std::all_of(b.begin(), b.end(), [](std::uint8_t x) { return x == 0; });
}

// A failed call: a frame error for an answer that came, a time-out for none, and the outputs zero.
void checkRefused(short result, const Bytes& answer, const Bytes& response) {
    // An empty answer stands for a drive that stays silent, the one case where a time-out is
    // expected instead of a frame error.
    fuzz::check(result == (answer.empty() ? LUMEQA_ERR_TIMEOUT : LUMEQA_ERR_FRAME),
                "an answer that does not fit its request is a frame error");
    fuzz::check(allZero(response), "a failed call leaves its outputs zero");
}

// Works out the expected response from the answer bytes alone and compares it with what the call
// gave. The response is a status word and then the words, each low byte first: with count 2, the
// answer 03 04 12 34 56 78 must give 00 00 34 12 78 56.
void readWords(int count, const Bytes& answer) {
    Bytes response(2 + 2 * static_cast<std::size_t>(count));
    const short result = Onc_Primitive_Acs(handle, LUMEQA_SIMULATOR_STATION, LUMEQA_ACCESS_FUNCTION_CODE,
                                           LUMEQA_OP_READ, LUMEQA_UNIT_WORD, count, kNumber, kGroup, 0, 0, 0,
                                           nullptr, static_cast<int>(response.size()), response.data());
    // One word goes as a monitor read of one item, which carries the drive's status bits.
    const std::uint8_t function = count == 1 ? wire::kMonitorRead : wire::kReadWords;
    // Starts as zeros, so whatever a branch below does not set must be zero in the response: the
    // status of a good read of several words, and the data after an exception.
    Bytes expected(response.size());
    bool whole = false;
    // An exception answer counts as a successful call; the refusal shows in the status word, not
    // in the result.
    if (isException(answer, function)) {
        whole = true;
        const std::uint16_t status = statusOfException(answer[1]);
        expected[0] = static_cast<std::uint8_t>(status & 0xFF);
        expected[1] = static_cast<std::uint8_t>(status >> 8);
    } else if (count > 1) {
        // Both the real length and the byte count must match the request, so a shorter or longer
        // answer is refused even if it agrees with itself. For two words that is 6 bytes with a
        // count of 4.
        whole = answer.size() == 2 + 2 * static_cast<std::size_t>(count) && answer[0] == function &&
                answer[1] == 2 * count;
        // Testing whole in the loop condition keeps bigEndian from reading past the end of an
        // answer that was too short.
        for (int i = 0; whole && i < count; ++i) {
            const std::uint16_t w = bigEndian(answer, 2 + 2 * static_cast<std::size_t>(i));
            expected[2 + 2 * static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(w & 0xFF);
            expected[3 + 2 * static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(w >> 8);
        }
    } else if (answer.size() >= 4 && answer[0] == function && answer[1] == answer.size() - 2) {
        // [41][2+4k][status][k x (state, value)]: the item, or no item with an inverter status
        const std::uint16_t status = bigEndian(answer, 2);
        // Eight bytes is one item: four bytes of head, two of state and two of value.
        if (answer.size() == 8) {
            whole = true;
            const bool valid = bigEndian(answer, 4) == LUMEQA_ITEM_VALID;
            // An item in another state is still a whole answer, but its value is withheld and the
            // top four status bits become 4: status 0x0001 is shown as 0x4001, with the data word
            // zero.
            const std::uint16_t shown =
                valid ? status : static_cast<std::uint16_t>((status & 0x0FFF) | 0x4000);
            expected[0] = static_cast<std::uint8_t>(shown & 0xFF);
            expected[1] = static_cast<std::uint8_t>(shown >> 8);
            if (valid) {
                expected[2] = answer[7];
                expected[3] = answer[6];
            }
        } else if (answer.size() == 4 && (status & 0xF000) != 0) {
            // An answer without an item is whole only if its status has one of the top four bits
            // set. With status 0x0001 it explains nothing about the missing word and is refused.
            whole = true;
            expected[0] = static_cast<std::uint8_t>(status & 0xFF);
            expected[1] = static_cast<std::uint8_t>(status >> 8);
        }
    }
    if (!whole) {
        checkRefused(result, answer, response);
        return;
    }
    // Comparing the entire response also catches stray bytes in places that should have stayed
    // zero.
    fuzz::check(result == LUMEQA_OK && response == expected, "a whole answer gives its words and status");
}

// The words sent have a fixed pattern because the outcome depends on the answer alone; the
// response is just the two status bytes.
void writeWords(int count, const Bytes& answer) {
    const Bytes words(2 * static_cast<std::size_t>(count), 0x5A);
    Bytes response(2);
    const short result = Onc_Primitive_Acs(handle, LUMEQA_SIMULATOR_STATION, LUMEQA_ACCESS_FUNCTION_CODE,
                                           LUMEQA_OP_WRITE, LUMEQA_UNIT_WORD, count, kNumber, kGroup, 0, 0,
                                           static_cast<int>(words.size()), words.data(), 2, response.data());
    // The size test comes first, so the reads after it stay in bounds. For two words the echo is
    // 10 01 07 00 02; one with another register or count belongs to a different request and is
    // refused.
    const bool echo = answer.size() == 5 && answer[0] == wire::kWriteWords &&
                      bigEndian(answer, 1) == kRegister && bigEndian(answer, 3) == count;
    if (!echo && !isException(answer, wire::kWriteWords)) {
        checkRefused(result, answer, response);
        return;
    }
    // An echo carries no status of its own, so a write that went through must report zero.
    const std::uint16_t status = echo ? 0 : statusOfException(answer[1]);
    fuzz::check(result == LUMEQA_OK && littleEndian(response, 0) == status,
                "a write succeeds on its own echo or an exception answer");
}

// Zero items is a valid request here: request and response then shrink to their two-byte heads.
void monitorRead(int items, const Bytes& answer) {
    Bytes request(2 + 4 * static_cast<std::size_t>(items));
    // The request starts with the item count and a zero byte. Each item follows as four bytes: its
    // access word low byte first, then number and group.
    request[0] = static_cast<std::uint8_t>(items);
    for (int i = 0; i < items; ++i) {
        const std::size_t at = 2 + 4 * static_cast<std::size_t>(i);
        request[at] = LUMEQA_MONITOR_ITEM_READ & 0xFF;
        request[at + 1] = LUMEQA_MONITOR_ITEM_READ >> 8;
        request[at + 2] = static_cast<std::uint8_t>(kNumber + i);
        request[at + 3] = kGroup;
    }
    Bytes response(2 + 4 * static_cast<std::size_t>(items));
    short status = 0;
    const short result =
        Onc_Mon_Rd(handle, LUMEQA_SIMULATOR_STATION, request.data(), &status, response.data());
    Bytes expected(response.size());
    std::uint16_t expectedStatus = 0;
    if (isException(answer, wire::kMonitorRead)) {
        // The status comes back through the separate pointer, so after an exception the response
        // itself must be all zero, its item count included.
        expectedStatus = statusOfException(answer[1]);
    } else if (answer.size() >= 4 && (answer.size() - 4) % 4 == 0 && answer[0] == wire::kMonitorRead &&
               answer[1] == answer.size() - 2 && (answer.size() - 4) / 4 <= static_cast<std::size_t>(items)) {
        expectedStatus = bigEndian(answer, 2);
        // The count is of the items that came, which may be fewer than were asked for; the places
        // of the missing ones stay zero.
        expected[0] = static_cast<std::uint8_t>((answer.size() - 4) / 4);
        // Swaps each word to low byte first. The answer's head is four bytes and the response's
        // two, hence the shift: answer bytes 4 and 5 go to response bytes 3 and 2. An item 00 80
        // 00 01 comes out as 80 00 01 00.
        for (std::size_t at = 4; at < answer.size(); at += 2) {
            expected[at - 2] = answer[at + 1];
            expected[at - 1] = answer[at];
        }
    } else {
        checkRefused(result, answer, response);
        // The status is a separate output, which checkRefused does not see.
        fuzz::check(status == 0, "a failed monitor read leaves its status zero");
        return;
    }
    fuzz::check(result == LUMEQA_OK && response == expected &&
                    static_cast<std::uint16_t>(status) == expectedStatus,
                "a whole monitor answer gives its items and status");
}

void tableRead(int entries, const Bytes& answer) {
    // The status word and the entries. The same figure serves as the size sent in the request, the
    // response size and the byte count a whole answer must state, so an answer with fewer entries
    // than asked for is refused.
    const std::size_t bytes = 2 + LUMEQA_TABLE_ENTRY_BYTES * static_cast<std::size_t>(entries);
    const std::uint8_t request[6] = {LUMEQA_TABLE_REQUEST,
                                     static_cast<std::uint8_t>(entries),
                                     kNumber,
                                     kGroup,
                                     static_cast<std::uint8_t>(bytes & 0xFF),
                                     static_cast<std::uint8_t>(bytes >> 8)};
    Bytes response(bytes);
    short status = 0;
    const short result =
        Onc_FuncTable_Rd(handle, LUMEQA_SIMULATOR_STATION, request, &status, response.data());
    Bytes expected(bytes);
    std::uint16_t expectedStatus = 0;
    if (isException(answer, wire::kTableRead)) {
        expectedStatus = statusOfException(answer[1]);
    } else if (answer.size() == 2 + bytes && answer[0] == wire::kTableRead && answer[1] == bytes) {
        expectedStatus = bigEndian(answer, 2);
        // Entries are copied as they stand, without the byte swap that monitor items get; the
        // status before them is the part that changes order.
        std::copy(answer.begin() + 4, answer.end(), expected.begin() + 2);
    } else {
        checkRefused(result, answer, response);
        return;
    }
    // The status is delivered twice, here at the head of the response and through the pointer, for
    // exceptions as well. An answer status of 00 04 gives 04 00 here.
    expected[0] = static_cast<std::uint8_t>(expectedStatus & 0xFF);
    expected[1] = static_cast<std::uint8_t>(expectedStatus >> 8);
    fuzz::check(result == LUMEQA_OK && response == expected &&
                    static_cast<std::uint16_t>(status) == expectedStatus,
                "a whole table answer gives its entries and status");
}

// The call is given no response size, so the buffer has the largest size a response may have,
// whatever the command's length.
void rawExchange(int length, const Bytes& answer) {
    const Bytes command(static_cast<std::size_t>(length), 0x3C);
    Bytes response(LUMEQA_MAX_RAW_RESPONSE);
    const short result = CommExecProc(handle, LUMEQA_SIMULATOR_STATION, command.data(),
                                      static_cast<unsigned short>(length), response.data(), 0);
    // Compared over its full length, so bytes written after the end of a short answer are noticed.
    Bytes expected(response.size());
    if (isException(answer, wire::kRawExchange)) {
        // A raw response has no status word; the top four status bits go into its first byte.
        // Exception code 1 gives 1, and code 2 gives 4.
        expected[0] = static_cast<std::uint8_t>(statusOfException(answer[1]) >> 12);
    } else if (answer.size() >= 2 + wire::kMinRawAnswer && answer[0] == wire::kRawExchange &&
               answer[1] == answer.size() - 2 && answer.size() - 2 <= LUMEQA_MAX_RAW_RESPONSE &&
               littleEndian(answer, 3) + wire::kMinRawAnswer == answer.size() - 2) {
        // What follows the function and byte count is passed on unchanged, inner payload length
        // included. For 43 06 00 03 00 3C 3C 3C the byte count 6 is the payload length 3 plus the
        // three bytes before the payload, and the response starts 00 03 00 3C 3C 3C.
        std::copy(answer.begin() + 2, answer.end(), expected.begin());
    } else {
        checkRefused(result, answer, response);
        return;
    }
    fuzz::check(result == LUMEQA_OK && response == expected, "a whole raw answer gives its bytes");
}

// Sets an answer's byte count, and a raw answer's payload length, to what its length says: answers of
// any length whose counts agree are then as easy to find as the rest.
void agreeCounts(Bytes& answer) {
    // Applies to exception answers too: 83 02 becomes 83 00, still an exception but with code 0.
    // Above 257 bytes the count no longer fits its byte and wraps: 300 bytes give 298, stored as
    // 42, so such answers still disagree.
    if (answer.size() >= 2) {
        answer[1] = static_cast<std::uint8_t>(answer.size() - 2);
    }
    if (answer.size() >= 2 + wire::kMinRawAnswer && answer[0] == wire::kRawExchange) {
        // The size condition keeps this subtraction from wrapping below zero; an answer with no
        // payload gives 0.
        const std::size_t payload = answer.size() - 2 - wire::kMinRawAnswer;
        answer[3] = static_cast<std::uint8_t>(payload & 0xFF);
        answer[4] = static_cast<std::uint8_t>(payload >> 8);
    }
}

// Two bytes are needed to choose a request. With nothing after them the answer is empty, which
// exercises the time-out path.
void run(std::string_view input) {
    if (input.size() < 2) {
        return;
    }
    // The top bit is masked off first because it is the flag tested below. The rest wraps round
    // the five kinds: 0x86 gives 6 % 5 = 1, a word write with agreeing counts.
    const auto kind =
        static_cast<Request>((static_cast<std::uint8_t>(input[0]) & 0x7F) % static_cast<int>(Request::Count));
    const auto size = static_cast<std::uint8_t>(input[1]);
    Bytes answer(input.begin() + 2, input.end());
    if ((static_cast<std::uint8_t>(input[0]) & 0x80) != 0) {
        agreeCounts(answer);
    }
    // The answer has to be in place before the request goes out, because the simulated drive
    // replies during the call.
    fuzz::answerEveryRequest(answer);
    switch (kind) {
    case Request::ReadWords:
        // Adding 1 after the remainder gives a count from 1 to the maximum, so size byte 0 asks
        // for one word.
        readWords(1 + size % LUMEQA_MAX_READ_WORDS, answer);
        break;
    case Request::WriteWords:
        writeWords(1 + size % LUMEQA_MAX_WRITE_WORDS, answer);
        break;
    case Request::MonitorRead:
        // Taken without the added 1, so the range runs from 0 items to the maximum.
        monitorRead(size % (LUMEQA_MAX_MONITOR_ITEMS + 1), answer);
        break;
    case Request::TableRead:
        tableRead(1 + size % LUMEQA_MAX_TABLE_ENTRIES, answer);
        break;
    case Request::RawExchange:
    // The remainder in kind cannot give Count; it shares this branch so that the switch names each
    // enumerator.
    case Request::Count:
        rawExchange(1 + size % LUMEQA_MAX_RAW_COMMAND, answer);
        break;
    }
}

// A whole answer and an exception answer to each kind of request.
void writeSeeds(const std::filesystem::path& seeds) {
    // The second argument is the raw size byte. For all but monitor reads run adds 1 to it, so a
    // word read with 1 asks for two words and fits a byte count of 4, while one with 0 asks for a
    // single word and needs a 0x41 answer.
    const std::string inputs[] = {
        fuzz::answerSeed(Request::ReadWords, 1, {0x03, 4, 0x12, 0x34, 0x56, 0x78}),
        fuzz::answerSeed(Request::ReadWords, 0, {0x41, 6, 0x00, 0x01, 0x00, 0x80, 0x12, 0x34}),
        fuzz::answerSeed(Request::ReadWords, 2, {0x83, 2}),
        fuzz::answerSeed(Request::WriteWords, 1, {0x10, kGroup, kNumber, 0, 2}),
        fuzz::answerSeed(Request::WriteWords, 0, {0x90, 6}),
        fuzz::answerSeed(Request::MonitorRead, 2, {0x41, 10, 0, 0, 0, 0x80, 0, 1, 0, 0, 0, 0}),
        fuzz::answerSeed(Request::MonitorRead, 1, {0xC1, 3}),
        fuzz::answerSeed(Request::TableRead, 0,
                         {0x42, 16, 0, 4, 5, 1, 0, 2, 0, 0, 19, 0, 1, 0, 100, 0, 0, 0}),
        fuzz::answerSeed(Request::TableRead, 1, {0xC2, 4}),
        fuzz::answerSeed(Request::RawExchange, 2, {0x43, 6, 0, 3, 0, 0x3C, 0x3C, 0x3C}),
        fuzz::answerSeed(Request::RawExchange, 0, {0xC3, 1}),
    };
    int n = 0;
    for (const std::string& s : inputs) {
        fuzz::saveSeed(seeds, "answer" + std::to_string(++n), s);
    }
    // The longest raw answer: its byte count and payload length at the buffer's edge.
    std::string longest = fuzz::answerSeed(
        Request::RawExchange, 0,
        {wire::kRawExchange, LUMEQA_MAX_RAW_RESPONSE, 0, LUMEQA_MAX_RAW_RESPONSE - wire::kMinRawAnswer, 0});
    // Two bytes choose the request, two are the answer's function and byte count, and the rest
    // fills the response exactly. resize keeps the head already written and pads the payload.
    longest.resize(2 + 2 + LUMEQA_MAX_RAW_RESPONSE, 'r');
    fuzz::saveSeed(seeds, "longest", longest);
}

} // namespace

const fuzz::Target fuzz::kTarget{prepare, run, writeSeeds};
