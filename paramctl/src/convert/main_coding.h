// The main attribute coding: transfer word to engineering value and back, with display data and text.
#pragma once

#include "convert/rating_table.h"
#include "convert/word_math.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kestrom::convert {

// What a main-coding conversion depends on besides the word or value.
struct MainCoding {
    std::uint8_t attribute = 0;
    double n03 = 0.0; // scale of attributes 22 and 37
    double u98 = 0.0; // scale of attribute 19
    int specialFlags = 0;
    RatingDirection direction = RatingDirection::None; // which step attribute 25 reports
};

struct MainResult {
    std::optional<double> value;       // the read word's value; nullopt leaves the caller's value
    std::optional<std::uint16_t> word; // the written value's word; nullopt leaves the caller's word
    std::optional<std::string> text;   // nullopt leaves the caller's text
    Display display;
};

// Converts wordToRead (when given) to a value and text, and valueIn to a word when writeWord is set.
// The display data follow the written value; without one, the read word for the attributes whose
// display depends on the word, else valueIn.
[[nodiscard]] MainResult convertMain(const MainCoding& coding, std::optional<std::uint16_t> wordToRead,
                                     double valueIn, bool writeWord);

// The display data convertMain reports for valueIn when it reads no word, without the conversions and
// texts that go with them.
[[nodiscard]] Display mainDisplay(const MainCoding& coding, double valueIn);

// Decimals of an attribute of the main coding, independent of any word.
[[nodiscard]] int mainDecimals(std::uint8_t attribute, double n03) noexcept;

} // namespace kestrom::convert
