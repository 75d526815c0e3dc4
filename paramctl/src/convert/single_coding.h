// The single-write attribute coding: the numbering of the one-code write and the single-definition file.
#pragma once

#include "convert/word_math.h"

#include <cstdint>
#include <optional>

namespace kestrom::convert {

struct SingleResult {
    std::optional<double> value;       // the read word's value
    std::optional<std::uint16_t> word; // the written value's word
    Display display;
};

// Converts wordToRead (when given) to a value, and valueIn to a word when writeWord is set. The
// attributes with a write scale (12, 13, 30) report it as step when a word is written, else their
// smallest scale.
[[nodiscard]] SingleResult convertSingle(std::uint8_t attribute, std::optional<std::uint16_t> wordToRead,
                                         double valueIn, bool writeWord);

} // namespace kestrom::convert
