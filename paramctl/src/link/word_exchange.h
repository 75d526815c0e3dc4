// One word exchange on an open link: a run of consecutive words read or written through the link
// library, with the little-endian response taken apart.
#pragma once

#include <cstdint>
#include <span>

namespace kestrom::link {

struct WordAddress {
    int number = 0; // function number
    int group = 0;  // wire group code
};

// Reads words.size() words (1..SRVPRD_MAX_RUN_READ) from the address into words and the response
// status word into status. On a non-zero result words and status are 0.
[[nodiscard]] short readWords(int handle, int station, WordAddress address, std::span<std::uint16_t> words,
                              std::uint16_t& status);

// Writes words (1..SRVPRD_MAX_RUN_WRITE of them) to the address; status receives the response status
// word (0 on a non-zero result).
[[nodiscard]] short writeWords(int handle, int station, WordAddress address,
                               std::span<const std::uint16_t> words, std::uint16_t& status);

} // namespace kestrom::link
