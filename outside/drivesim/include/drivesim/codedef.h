// One function code of a simulated drive: its address on the link and its function-table entry.
#pragma once

#include "rtu/wireprotocol.h"

#include <cstdint>
#include <string>

namespace drivesim {

using rtu::wire::registerOf;

// Flag bits of a function-table entry. The drive's own firmware keeps them, as a real drive does; the
// link's callers take the same bits from lumeqa.h.
namespace entryflag {
inline constexpr std::uint16_t kVisible = 0x0001;
inline constexpr std::uint16_t kWritable = 0x0004;
inline constexpr std::uint16_t kWritableWhileRunning = 0x0100;
inline constexpr std::uint16_t kKeepSpecial = 0x0400;
inline constexpr std::uint16_t kZeroOutsideLimits = 0x0800;
} // namespace entryflag

// What the drive knows of one code. The default word is also the code's transfer word after a reset.
struct CodeDef {
    std::string name;        // group letter and number, "F07"
    std::uint8_t group = 0;  // wire group code
    std::uint8_t number = 0; // function number
    std::uint16_t flags = 0; // entryflag bits
    std::uint16_t unit = 0;  // the high byte indexes the unit-name table
    std::uint8_t attribute = 0;
    std::uint16_t defaultWord = 0;
    std::uint16_t upperWord = 0;
    std::uint16_t lowerWord = 0;

    [[nodiscard]] std::uint16_t address() const noexcept { return registerOf(group, number); }
};

} // namespace drivesim
