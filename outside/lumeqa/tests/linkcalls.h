// The link's exchanges wrapped for tests: words in, words out.
#pragma once

#include "lumeqa/lumeqa.h"

#include <array>
#include <cstdint>
#include <vector>

namespace lumeqatest {

// After readRun, words has one element per word asked for, whatever the result, so check result
// before trusting them. writeRun leaves it empty.
struct WordsResult {
    short result = -1;
    std::uint16_t status = 0;
    std::vector<std::uint16_t> words;
};

[[nodiscard]] WordsResult readRun(int handle, int station, int number, int group, int count);
[[nodiscard]] WordsResult writeRun(int handle, int station, int number, int group,
                                   const std::vector<std::uint16_t>& words);

// Number before group, as in the request bytes; both must fit in a byte.
struct MonitorCode {
    std::uint8_t number;
    std::uint8_t group;
};

// count is what the answer claims, while states and values have one element per code asked for. A
// busy drive therefore gives count 0 beside one state.
struct MonitorResult {
    short result = -1;
    short status = 0;
    std::uint16_t count = 0;
    std::vector<std::uint16_t> states;
    std::vector<std::uint16_t> values;
};

[[nodiscard]] MonitorResult monitorRead(int handle, int station, const std::vector<MonitorCode>& codes);

// entries has the length asked for, even when the call fails.
struct TableResult {
    short result = -1;
    short status = 0;
    std::vector<std::array<std::uint8_t, LUMEQA_TABLE_ENTRY_BYTES>> entries;
};

[[nodiscard]] TableResult tableRead(int handle, int station, int number, int group, int entries);

struct RawResult {
    short result = -1;
    std::vector<std::uint8_t> response; // the answer's bytes (payload length + 3)
};

[[nodiscard]] RawResult rawExchange(int handle, int station, const std::vector<std::uint8_t>& command);

} // namespace lumeqatest
