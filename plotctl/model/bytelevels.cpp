/*
 * ORs the bytes together and flags zeros separately, without an early exit that would hinder
 * vector lanes; an empty run gives false twice.
 */
#include "bytelevels.h"

namespace wavomat {

[[gnu::target_clones("avx2", "default")]] ByteLevels levelsOf(std::span<const std::uint8_t> bytes) noexcept {
    std::uint8_t any = 0;
    std::uint8_t zero = 0;
    const std::uint8_t* p = bytes.data();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::uint8_t v = p[i];
        any |= v;
        zero |= static_cast<std::uint8_t>(v == 0);
    }
    return {any != 0, zero != 0};
}

} // namespace wavomat
