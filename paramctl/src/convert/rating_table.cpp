/*
 * Looks up horsepower ratings by exact value and measures the distance to the neighbouring
 * ratings. A caller first gets an index from findRating and passes it to the other functions. The
 * table must stay in ascending order, because the step search takes the first different value it
 * meets as the nearest one.
 */
#include "convert/rating_table.h"

#include <array>

namespace kestrom::convert {

namespace {

struct Rating {
    std::string_view text;
    double value;
};

constexpr std::array<Rating, ratingCount> ratings{{
    {"F07", 0},   {"F12", 0},     {"F25", 0},     {"F50", 0},     {"001", 1},   {"002", 2},   {"003", 3},
    {"005", 5},   {"007", 7},     {"010", 10},    {"015", 15},    {"020", 20},  {"025", 25},  {"030", 30},
    {"040", 40},  {"050", 50},    {"060", 60},    {"075", 75},    {"100", 100}, {"125", 125}, {"150", 150},
    {"175", 175}, {"200", 200},   {"250", 250},   {"300", 300},   {"325", 325}, {"350", 350}, {"400", 400},
    {"450", 450}, {"500", 500},   {"600", 600},   {"700", 700},   {"750", 750}, {"800", 800}, {"800", 800},
    {"900", 900}, {"1000", 1000}, {"1050", 1050}, {"1100", 1100},
}};

} // namespace

// The index must be below ratingCount: a failing at() throws, and leaving a noexcept function that
// way ends the program.
std::string_view ratingText(std::size_t i) noexcept {
    return ratings.at(i).text;
}

double ratingValue(std::size_t i) noexcept {
    return ratings.at(i).value;
}

int ratingDecimals(std::size_t i) noexcept {
    const std::string_view t = ratings.at(i).text;
    const std::size_t point = t.find('.');
    return point == std::string_view::npos ? 0 : static_cast<int>(t.size() - point - 1);
}

// Duplicates resolve to the first entry, so 0 gives F07. NaN equals nothing and finds none.
std::optional<std::size_t> findRating(double value) noexcept {
    for (std::size_t i = 0; i < ratings.size(); ++i) {
        if (ratings[i].value == value) {
            return i;
        }
    }
    return std::nullopt;
}

double ratingStep(std::size_t i, RatingDirection direction) noexcept {
    const double here = ratings.at(i).value;
    if (direction == RatingDirection::Up) {
        for (std::size_t j = i + 1; j < ratings.size(); ++j) {
            if (ratings[j].value != here) {
                return ratings[j].value - here;
            }
        }
    } else if (direction == RatingDirection::Down) {
        // Testing before the decrement keeps the unsigned index from wrapping at 0. From the
        // second 800 the loop skips the first and returns 800 - 750 = 50.
        for (std::size_t j = i; j-- > 0;) {
            if (ratings[j].value != here) {
                return here - ratings[j].value;
            }
        }
    }
    return 0.0;
}

} // namespace kestrom::convert
