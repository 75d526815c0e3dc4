// Small readings of a set's values that the editing functions share.
#pragma once

#include "kestrom/paramset.h"
#include "platform/text.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kestrom::edit {

// The whole part of a value as an integer; nullopt for a value that is not finite or lies beyond the
// range of a 32-bit int.
[[nodiscard]] inline std::optional<int> wholeNumber(double v) noexcept {
    v = std::trunc(v);
    if (!(v >= -2147483648.0 && v <= 2147483647.0)) {
        return std::nullopt;
    }
    return static_cast<int>(v);
}

// The transfer word of a value held as a whole number (a type word, a capacity index): the low 16 bits
// of its whole part; 0 for a value beyond any int.
[[nodiscard]] inline std::uint16_t wordOfValue(double v) noexcept {
    const auto n = wholeNumber(v);
    return n ? static_cast<std::uint16_t>(static_cast<std::uint32_t>(*n)) : 0;
}

// The name of a record.
[[nodiscard]] inline std::string_view nameOf(const SPrdFnc_Data& rec) noexcept {
    return plat::bufferText(rec.szName);
}

} // namespace kestrom::edit
