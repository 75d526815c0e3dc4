/*
 * Checks that fillPlaceholders puts the given values, in order, in the place of one named
 * placeholder and copies the rest of the text unchanged, other percent sequences included.
 */
#include "platform/textfill.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

struct FillCase {
    const char* text;
    const char* placeholder;
    // Used from left to right, one for each placeholder found. When they run out, the placeholders
    // left over stay in the text.
    std::vector<std::string_view> values;
    const char* expected;
};

void PrintTo(const FillCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class FillPlaceholders : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillPlaceholders, ReplacesOnlyTheNamedPlaceholder) {
    const FillCase& c = GetParam();
    EXPECT_EQ(plat::fillPlaceholders(c.text, c.placeholder, c.values), c.expected);
}

// In "100%%s done %s" the two percent signs are taken as a pair, so the s after them is plain text
// and v goes to the second %s. In "%n%x%s%d%" only %s is replaced, and the lone percent sign at
// the end is kept.
INSTANTIATE_TEST_SUITE_P(Cases, FillPlaceholders,
                         ::testing::Values(FillCase{"The Resource DLL(%s) is not found",
                                                    "%s",
                                                    {"resENG.DLL"},
                                                    "The Resource DLL(resENG.DLL) is not found"},
                                           FillCase{"Version %d", "%d", {"42"}, "Version 42"},
                                           FillCase{"%s,%s,%s,%s",
                                                    "%s",
                                                    {"00.01", "Title", "5.00", "0.00"},
                                                    "00.01,Title,5.00,0.00"},
                                           FillCase{"%s and %s", "%s", {"one"}, "one and %s"},
                                           FillCase{"no placeholder", "%s", {"x"}, "no placeholder"},
                                           FillCase{"%n%x%s%d%", "%s", {"v"}, "%n%xv%d%"},
                                           FillCase{"100%%s done %s", "%s", {"v"}, "100%%s done v"},
                                           FillCase{"%d then %s", "%s", {"v"}, "%d then v"},
                                           FillCase{"", "%s", {"v"}, ""}, FillCase{"%s", "%s", {}, "%s"}));

} // namespace
