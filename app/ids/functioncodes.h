// The function codes the program reads or writes by itself, as they go on the wire: function number and
// wire group code (the group letter's code, srvPrd_getAdrH).
#pragma once

#include <cstdint>

namespace drovane {

// A function code as it goes on the wire.
struct WireCode {
    std::uint8_t number = 0;
    std::uint8_t group = 0;
    friend bool operator==(const WireCode&, const WireCode&) = default;
};

namespace code {

inline constexpr WireCode kU96{96, 250}; // the model code word: every drive has it
inline constexpr WireCode kU97{97, 250};
inline constexpr WireCode kU98{98, 250};
inline constexpr WireCode kN03{3, 251}; // the frequency scaling value
inline constexpr WireCode kW87{87, 15}; // the trace capability
inline constexpr WireCode kY99{99, 14}; // the auto-tuning command

} // namespace code

} // namespace drovane
