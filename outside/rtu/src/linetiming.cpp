/*
 * Turns a baud rate and a character size into durations, using integer arithmetic in nanoseconds.
 */
#include "rtu/linetiming.h"

namespace rtu {

LineTiming LineTiming::of(int baud, char parity, int stopBits) noexcept {
    const int parityBits = parity == 'N' ? 0 : 1;
    return LineTiming(baud, 1 + 8 + parityBits + stopBits);
}

std::chrono::nanoseconds LineTiming::charTime() const noexcept {
    return wireTime(1);
}

std::chrono::nanoseconds LineTiming::wireTime(std::size_t bytes) const noexcept {
    const long long bits = static_cast<long long>(bytes) * bitsPerChar_;
    return std::chrono::nanoseconds(bits * 1'000'000'000LL / (baud_ > 0 ? baud_ : 1));
}

std::chrono::nanoseconds LineTiming::interFrameSilence() const noexcept {
    if (baud_ > 19200) {
        return std::chrono::microseconds(1750);
    }
    // Seven characters halved give 3.5 without fractions: at 19,200 baud and 11 bits, 4,010,416 ns
    // becomes 2,005,208 ns.
    return wireTime(7) / 2;
}

} // namespace rtu
