// The result of a drive's response status word.
#pragma once

#include <cstdint>

namespace kestrom::link {

// Inverter status 1..9 in bits 12..15 gives -71..-79; 0 and 10..15 give 0.
[[nodiscard]] short statusResult(std::uint16_t statusWord) noexcept;

// The exchange's result when it failed, else the result of the status word: what the one-word read
// and the writes report, so that a refused write never passes for success.
[[nodiscard]] inline short exchangeOrStatusResult(short exchangeResult, std::uint16_t statusWord) noexcept {
    return exchangeResult != 0 ? exchangeResult : statusResult(statusWord);
}

} // namespace kestrom::link
