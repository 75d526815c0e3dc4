// The decisions of the password prompt, the gear-ratio dialog and the value dialog.
#include "ui/dialogs/sparedialogrules.h"

#include <gtest/gtest.h>
#include <optional>
#include <string_view>

namespace {

using drovane::checkPassword;

TEST(SpareDialogRules, PasswordCheck) {
    constexpr std::string_view locked = "<locked>";
    // No typed text means that the prompt was cancelled. The result is 1 for a match, 2 for a
    // cancel or a locked password and 7 for a mismatch. quiet drops the message but leaves the
    // result as it is, and message 0 means that none is due.
    struct Case {
        std::optional<std::string_view> typed;
        std::string_view expected;
        bool quiet;
        int result;
        unsigned message;
    };
    for (const Case c : {
             Case{std::nullopt, "abc", false, 2, 0},
             Case{"<locked>", locked, false, 2, 15483}, // even typing the marker does not pass
             Case{"ABC", "abc", false, 7, 15436},
             Case{"abc ", "abc", true, 7, 0},
             Case{"abc", "abc", false, 1, 0},
             Case{"", "", false, 1, 0},
         }) {
        const auto out = checkPassword(c.typed, c.expected, locked, c.quiet);
        EXPECT_EQ(out.result, c.result) << c.expected;
        EXPECT_EQ(out.messageId, c.message) << c.expected;
    }
}

// Both numbers must lie from 1 to 9999, limits included.
TEST(SpareDialogRules, GearRatioLimits) {
    EXPECT_TRUE(drovane::gearRatioAccepted(1, 9999));
    EXPECT_FALSE(drovane::gearRatioAccepted(0, 5));
    EXPECT_FALSE(drovane::gearRatioAccepted(5, 10000));
}

// Both limits are themselves accepted. Blanks around a number are ignored, while empty or
// non-numeric text gives no value at all.
TEST(SpareDialogRules, ValueLimits) {
    struct Case {
        const char* text;
        bool accepted;
    };
    for (const Case c : {Case{"0", false}, Case{"9000.01", false}, Case{"abc", false}, Case{"", false},
                         Case{"0.01", true}, Case{"9000", true}, Case{" 12.5 ", true}}) {
        EXPECT_EQ(drovane::acceptedValue(c.text, 0.01, 9000.0).has_value(), c.accepted) << c.text;
    }
}

} // namespace
