// How a link reaches its drive: one request PDU out, one answer PDU back. The serial Modbus line and
// the in-process simulator are the two ways.
#pragma once

#include "linkresult.h"

#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

namespace lumeqa {

struct Reply {
    LinkResult result = LinkResult::Ok;
    std::vector<std::uint8_t> answer; // the answer PDU when result is Ok
};

class Transport {
public:
    Transport() = default;
    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;
    virtual ~Transport() = default;

    // One exchange with a station. timeout bounds the wait for the answer's first byte after the
    // request has gone. Safe to call from several threads at once.
    [[nodiscard]] virtual Reply exchange(int station, std::span<const std::uint8_t> request,
                                         std::chrono::milliseconds timeout) = 0;
};

} // namespace lumeqa
