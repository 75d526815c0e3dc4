// The link's side of the wire protocol (rtu/wireprotocol.h): requests as PDUs, and answers
// checked and turned into status words and values. Exception answers become inverter statuses.
#pragma once

#include "linkresult.h"

#include <cstdint>
#include <span>
#include <vector>

namespace lumeqa::codec {

using Bytes = std::vector<std::uint8_t>;

struct MonitorItem {
    std::uint16_t kind = 0;
    std::uint8_t number = 0;
    std::uint8_t group = 0;
};

[[nodiscard]] Bytes readWordsRequest(std::uint16_t reg, int count);
[[nodiscard]] Bytes writeWordsRequest(std::uint16_t reg, std::span<const std::uint16_t> words);
[[nodiscard]] Bytes monitorRequest(std::span<const MonitorItem> items);
[[nodiscard]] Bytes tableRequest(int entries, std::uint8_t number, std::uint8_t group);
[[nodiscard]] Bytes rawRequest(std::span<const std::uint8_t> command);

// The status word of a Modbus exception code (see lumeqa.h).
[[nodiscard]] std::uint16_t statusOfException(std::uint8_t code) noexcept;

// Every parsed answer: Frame when the answer does not fit its request; otherwise Ok with the status
// word (from an exception answer, the exception's status and no data).
struct WordsAnswer {
    LinkResult result = LinkResult::Frame;
    std::uint16_t status = 0;
    std::vector<std::uint16_t> words; // a read's words, all of them or none
};

struct MonitorAnswer {
    LinkResult result = LinkResult::Frame;
    std::uint16_t status = 0;
    std::vector<std::uint16_t> pairs; // state and value word per answered item
};

struct BytesAnswer {
    LinkResult result = LinkResult::Frame;
    std::uint16_t status = 0;
    Bytes bytes; // table entries, or the raw answer
};

[[nodiscard]] WordsAnswer parseReadWords(std::span<const std::uint8_t> answer, int count);
[[nodiscard]] WordsAnswer parseWriteWords(std::span<const std::uint8_t> answer, std::uint16_t reg, int count);
[[nodiscard]] MonitorAnswer parseMonitor(std::span<const std::uint8_t> answer, std::size_t items);
[[nodiscard]] BytesAnswer parseTable(std::span<const std::uint8_t> answer, int entries);
[[nodiscard]] BytesAnswer parseRaw(std::span<const std::uint8_t> answer);

} // namespace lumeqa::codec
