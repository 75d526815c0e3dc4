/*
 * Packs the tests' numbers into the byte layouts of the exported calls and unpacks the answers,
 * with words stored low byte first in both directions. Response buffers are filled with 0xEE
 * before each call, so bytes the link never wrote stand out in the results. Nothing is checked
 * here: results are unpacked even after a failed call, and judging them is left to the test.
 */
#include "linkcalls.h"

#include <algorithm>

namespace lumeqatest {

namespace {

// Needs two readable bytes from the offset on; the bytes 0x04, 0x20 give 0x2004.
std::uint16_t word(const std::uint8_t* bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

} // namespace

WordsResult readRun(int handle, int station, int number, int group, int count) {
    // The status word comes first, then count words, so a run of 17 takes 36 bytes and word i
    // starts at 2 + 2 * i.
    std::vector<std::uint8_t> response(2 + 2 * static_cast<std::size_t>(count), 0xEE);
    WordsResult out;
    out.result = Onc_Primitive_Acs(handle, station, 99, LUMEQA_OP_READ, 3, count, number, group, 0, 0, 0,
                                   nullptr, static_cast<int>(response.size()), response.data());
    out.status = word(response.data(), 0);
    for (int i = 0; i < count; ++i) {
        out.words.push_back(word(response.data(), 2 + 2 * static_cast<std::size_t>(i)));
    }
    return out;
}

WordsResult writeRun(int handle, int station, int number, int group,
                     const std::vector<std::uint16_t>& words) {
    std::vector<std::uint8_t> data;
    for (const auto w : words) {
        // 0x8001 goes out as 0x01, 0x80.
        data.push_back(static_cast<std::uint8_t>(w & 0xFF));
        data.push_back(static_cast<std::uint8_t>(w >> 8));
    }
    std::uint8_t response[2] = {0xEE, 0xEE};
    WordsResult out;
    out.result =
        Onc_Primitive_Acs(handle, station, 99, LUMEQA_OP_WRITE, 3, static_cast<int>(words.size()), number,
                          group, 0, 0, static_cast<int>(data.size()), data.data(), 2, response);
    out.status = word(response, 0);
    return out;
}

MonitorResult monitorRead(int handle, int station, const std::vector<MonitorCode>& codes) {
    // The item count as a word, then four bytes per item. The count must fit in its low byte, so
    // at most 255 codes can be asked for.
    std::vector<std::uint8_t> request{static_cast<std::uint8_t>(codes.size()), 0};
    for (const auto& code : codes) {
        request.insert(request.end(), {0x03, 0x01, code.number, code.group});
    }
    // A count word, then a state and a value per item: five items take 22 bytes, and item 1 has
    // its state at 6 and its value at 8.
    std::vector<std::uint8_t> response(2 + 4 * codes.size(), 0xEE);
    MonitorResult out;
    out.status = -1;
    out.result = Onc_Mon_Rd(handle, station, request.data(), &out.status, response.data());
    out.count = word(response.data(), 0);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        out.states.push_back(word(response.data(), 2 + 4 * i));
        out.values.push_back(word(response.data(), 4 + 4 * i));
    }
    return out;
}

TableResult tableRead(int handle, int station, int number, int group, int entries) {
    // The request states the size of the answer it expects: five entries of 14 bytes and the two
    // bytes in front make 72, sent as 72, 0.
    const int bytes = 2 + LUMEQA_TABLE_ENTRY_BYTES * entries;
    const std::uint8_t request[6] = {LUMEQA_TABLE_REQUEST,
                                     static_cast<std::uint8_t>(entries),
                                     static_cast<std::uint8_t>(number),
                                     static_cast<std::uint8_t>(group),
                                     static_cast<std::uint8_t>(bytes & 0xFF),
                                     static_cast<std::uint8_t>(bytes >> 8)};
    std::vector<std::uint8_t> response(static_cast<std::size_t>(bytes), 0xEE);
    TableResult out;
    out.status = -1;
    out.result = Onc_FuncTable_Rd(handle, station, request, &out.status, response.data());
    for (int i = 0; i < entries; ++i) {
        std::array<std::uint8_t, LUMEQA_TABLE_ENTRY_BYTES> entry{};
        std::copy_n(response.begin() + 2 + LUMEQA_TABLE_ENTRY_BYTES * i, entry.size(), entry.begin());
        out.entries.push_back(entry);
    }
    return out;
}

RawResult rawExchange(int handle, int station, const std::vector<std::uint8_t>& command) {
    std::vector<std::uint8_t> response(256, 0xEE);
    RawResult out;
    out.result = CommExecProc(handle, station, command.data(), static_cast<unsigned short>(command.size()),
                              response.data(), 0);
    const std::size_t total = word(response.data(), 1) + 3U;
    // If the link left the buffer untouched, the length reads as 0xEEEE, and the minimum keeps the
    // result at the buffer's 256 bytes.
    response.resize(std::min<std::size_t>(total, response.size()));
    out.response = response;
    return out;
}

} // namespace lumeqatest
