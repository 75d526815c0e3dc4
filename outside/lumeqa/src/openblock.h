// What an open block asks for, read and checked before anything is opened.
#pragma once

#include "linkresult.h"
#include "lumeqa/lumeqa.h"

#include <chrono>

namespace lumeqa {

struct LinkRequest {
    int station = 0;
    int port = 0; // n of "COMn"; 0 for the simulator
    int baud = 0; // 0 for the simulator
    std::chrono::milliseconds timeout{LUMEQA_TIMEOUT_FLOOR_MS};
};

// Stations a link can be opened to: 1..247 on a line, 256 in this process.
[[nodiscard]] bool isAddressable(int station) noexcept;

// Checks the station first (Station), then the texts (LinkSettings); the simulator's port and baud
// texts are not read. The time-out is raised to the floor.
[[nodiscard]] LinkResult readOpenBlock(const OncOpenBlock& block, LinkRequest& out);

} // namespace lumeqa
