// The horsepower rating table of the rating attribute: 39 texts, their values and the steps between them.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace kestrom::convert {

inline constexpr std::size_t ratingCount = 39;

// Text of entry i (0-based, i below ratingCount): "F07" .. "1100".
[[nodiscard]] std::string_view ratingText(std::size_t i) noexcept;
// Value of entry i: its text read as a decimal number; the "F" entries are 0.
[[nodiscard]] double ratingValue(std::size_t i) noexcept;
// Digits after the point of entry i's text.
[[nodiscard]] int ratingDecimals(std::size_t i) noexcept;

// The first entry whose value equals value exactly.
[[nodiscard]] std::optional<std::size_t> findRating(double value) noexcept;

// Step from entry i in a direction: up (1) the distance to the next larger value, down (2) the distance
// from the next smaller one. Equal neighbours ("800" twice, the "F" entries) are skipped, so a step is
// never 0 while there is a different value in that direction; at the end of the table it is 0.
enum class RatingDirection { None, Up, Down };
[[nodiscard]] double ratingStep(std::size_t i, RatingDirection direction) noexcept;

// The direction a step argument names: 1 up, 2 down, anything else none.
[[nodiscard]] constexpr RatingDirection ratingDirectionOfStep(double step) noexcept {
    if (step == 1.0) {
        return RatingDirection::Up;
    }
    return step == 2.0 ? RatingDirection::Down : RatingDirection::None;
}

} // namespace kestrom::convert
