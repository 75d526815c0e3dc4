// A line's exchanges as bare bytes over a pseudo-terminal, held back as drive-sim holds its answers on a
// paced line: each answer leaves when the request and the answer would have ended on a real line, and
// each request keeps the silence after the answer before it. Its time is the line's lower bound as a
// pseudo-terminal can give it: the wire time plus the kernel's hops between the two sides and their
// wake-ups, with nothing of our code between them.
#pragma once

#include "goal.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace benchgoal {

// Request and answer sizes in bytes, one pair an exchange.
using Exchanges = std::vector<std::pair<std::size_t, std::size_t>>;

// The exchanges' time at baud (11 bits a character), or nullopt when the pseudo-terminal fails.
[[nodiscard]] std::optional<Clock::duration> pacedExchanges(const Exchanges& exchanges, int baud);

} // namespace benchgoal
