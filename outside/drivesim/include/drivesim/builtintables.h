// The tables a simulated drive has until it is handed a model's own: a small, representative set of
// codes per model kind, built in code.
#pragma once

#include "drivesim/codetable.h"

#include <cstdint>

namespace drivesim {

// Model kinds that have a built-in table: 0 K4100, 1 K4300, 2 K4200, 3 K4500, 4 K4400, 5 K6100, 6 K6200.
[[nodiscard]] bool hasBuiltinTable(int modelKind) noexcept;

// The type word (M23, also u96) of a model kind: the series in bits 12..15, the 400 V class (4) in
// bits 0..3. A kind without a built-in table gives series 0.
[[nodiscard]] std::uint16_t typeWordOf(int modelKind) noexcept;

// The built-in table of a model kind (the table of kind 3 for a kind without one). It holds F00..F44
// and F80, E01..E03, C01..C03, P01..P03, H03, H45, y97, W87, the state words M14 and M23, r67, n03,
// u96..u98, K50 and K54, with a mix of attributes and flags.
[[nodiscard]] CodeTable builtinTable(int modelKind);

} // namespace drivesim
