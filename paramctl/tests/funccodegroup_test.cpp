/*
 * Checks the table that links a code letter to its display group number, in both directions. The
 * letters and their numbers are two lists matched by position, so a new letter has to go into both
 * at the same place.
 */
#include "funccodegroup.h"

#include <gtest/gtest.h>
#include <set>
#include <string_view>

namespace {

constexpr std::string_view kLetters = "FECPHAbrJdUyoLSMWXZ!qiun%K";

TEST(FuncCodeGroup, EveryLetterHasItsNumberAndBack) {
    const int expected[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                            13, 14, 15, 16, 17, 18, 87, 88, 89, 90, 91, 92, 93};
    // Must hold before the loop, which indexes both lists with one counter.
    ASSERT_EQ(std::size(expected), kLetters.size());
    for (std::size_t i = 0; i < kLetters.size(); ++i) {
        EXPECT_EQ(kestrom::displayGroupOfLetter(kLetters[i]), expected[i]) << kLetters[i];
        EXPECT_EQ(kestrom::letterOfDisplayGroup(expected[i]), kLetters[i]) << expected[i];
    }
}

TEST(FuncCodeGroup, LettersAreCaseSensitiveAndOthersAreUnknown) {
    // Letters known in one case are tried in the other, and the null character must not match a
    // string's terminator.
    for (const char c : {'f', 'e', 'k', 'B', 'R', 'Q', 'G', '?', ' ', '\0'}) {
        EXPECT_FALSE(kestrom::displayGroupOfLetter(c).has_value()) << int(c);
    }
    std::set<int> known;
    for (const char c : kLetters) {
        known.insert(*kestrom::displayGroupOfLetter(c));
    }
    // The range covers the gap from 19 to 86 and both outer sides, so a number without a letter
    // cannot slip through.
    for (int g = -100; g <= 200; ++g) {
        EXPECT_EQ(kestrom::letterOfDisplayGroup(g).has_value(), known.count(g) == 1) << g;
    }
    EXPECT_FALSE(kestrom::letterOfDisplayGroup(kestrom::kUnknownDisplayGroup).has_value());
}

} // namespace
