// One request PDU on an open link, for the trace library, whose frames share the device with the
// parameter library's. The request is the function byte and its data (see rtu/wireprotocol.h); the
// answer comes back as the drive sent it, an exception answer included.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace lumeqa {

struct PduAnswer {
    short result = 0;                 // LUMEQA_OK, or a LUMEQA_ERR_ code of the link
    std::vector<std::uint8_t> answer; // the answer PDU when result is LUMEQA_OK
};

// Sends request (1..252 bytes) to the link's station and waits for its answer within the link's
// time-out. Results: LUMEQA_OK; LUMEQA_ERR_ARGUMENT (empty or too long); LUMEQA_ERR_HANDLE;
// LUMEQA_ERR_TIMEOUT; LUMEQA_ERR_FRAME; LUMEQA_ERR_DEVICE_LOST; LUMEQA_ERR_INTERNAL.
// Threads: as every function of the link.
[[nodiscard]] __attribute__((visibility("default"))) PduAnswer
exchangePdu(int handle, std::span<const std::uint8_t> request);

} // namespace lumeqa
