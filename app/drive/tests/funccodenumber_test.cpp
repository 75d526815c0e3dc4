/*
 * Checks the two conversions between function code names and group.number text against tables of
 * pairs, then chains them both ways for every letter in kLetters. Letters outside that set, such
 * as G or f, become group 95, and a group without a letter becomes '-'.
 */
#include "drive/funccodenumber.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace {

using drovane::FuncCodeToNumber;
using drovane::NumberToFuncCode;

// The order plays no part in the round trip. In the tables F is group 00 and Z is 18, while '!',
// the next letter here, jumps to 87.
constexpr std::string_view kLetters = "FECPHAbrJdUyoLSMWXZ!qiun%K";

TEST(FuncCodeNumber, NameToNumber) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"F01", "00.01"},
        {"E12", "01.12"},
        {"Z99", "18.99"},
        {"!05", "87.05"},
        {"u97", "90.97"},
        {"%12", "92.12"},
        {"K54", "93.54"},
        {"G01", "95.01"},
        {"f01", "95.01"},
        {"k54", "95.54"},
        {"F", "00."},
        {"", "95."},
        {"F123", "00.123"},
        {"F12345678901234567890123", "00.1234567890123456789"}, // at most 19 characters after the letter
    };
    for (const auto& [name, number] : cases) {
        EXPECT_EQ(FuncCodeToNumber(name), number) << name;
    }
}

TEST(FuncCodeNumber, NumberToName) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"00.01", "F01"}, {"01.12", "E12"},  {"18.99", "Z99"}, {"87.05", "!05"}, {"90.97", "u97"},
        {"92.12", "%12"}, {"93.54", "K54"},  {"99.05", "-05"}, {"95.01", "-01"}, {"19.01", "-01"},
        {"-1.05", "-05"}, {"00.123", "F12"}, // exactly two characters after the point
        {"15.7", "M7"},   {"00.", "F"},      {"00", "F"},
    };
    for (const auto& [number, name] : cases) {
        EXPECT_EQ(NumberToFuncCode(number), name) << number;
    }
}

TEST(FuncCodeNumber, RoundTrips) {
    for (const char letter : kLetters) {
        // Numbers stop at 99 because the way back keeps two characters after the point: F123 gives
        // 00.123, which returns as F12.
        for (int n = 0; n < 100; ++n) {
            const std::string name = letter + std::string(n < 10 ? "0" : "") + std::to_string(n);
            const std::string number = FuncCodeToNumber(name);
            EXPECT_EQ(NumberToFuncCode(number), name);
            EXPECT_EQ(FuncCodeToNumber(NumberToFuncCode(number)), number);
        }
    }
}

} // namespace
