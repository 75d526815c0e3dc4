/*
 * Checks what is derived from one SPrdFnc_Data record: its value or limits as text or as a
 * four-digit hexadecimal word, the comparison of two records, visibility and stepping. A small
 * builder makes a valid base record, a helper alters a copy of it for one case, and the
 * table-driven tests pass the results to the functions under test. The cases share no state, so a
 * row can be added or moved without touching its neighbours.
 */
#include "params/chart/prmrecord.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace drovane;

// Both are bits of wDispFlags. The word cases below also put a count of decimals in its high byte,
// so 0x0200 means two decimals.
constexpr std::uint16_t kInUse = 0x0001;
constexpr std::uint16_t kHexFlag = 0x0002;

// The record starts zeroed, so limits, default, step, bHex, bSpecial and nAccessLevel are 0 until
// a case sets them. bVisible must be 1 here, because a hidden record makes FormatCompareLine
// return 0.
SPrdFnc_Data code(std::uint16_t attribute, double value, std::uint16_t dispFlags = kInUse) {
    SPrdFnc_Data rec{};
    std::strcpy(rec.szName, "F07");
    std::strcpy(rec.szTitle, "Acceleration time");
    rec.wAttribute = attribute;
    rec.wDispFlags = dispFlags;
    rec.dValue = value;
    rec.bVisible = 1;
    return rec;
}

struct FormatCase {
    const char* what;
    SPrdFnc_Data rec;
    int kind;
    const char* text;
};

// Takes the record by value, so the change stays in the returned copy. The parameter is a plain
// function pointer, so only lambdas without captures fit.
SPrdFnc_Data with(SPrdFnc_Data rec, void (*change)(SPrdFnc_Data&)) {
    change(rec);
    return rec;
}

TEST(FormatValue, ShowsEachFieldAsItsAttributeSays) {
    // The word rows show the scaling: attribute 74 divides by ten (1234 gives 123, 007B),
    // attribute 75 keeps the low 16 bits (70000 - 65536 = 4464, 1170), and attribute 11 multiplies
    // by 100 (5000, 1388) although its flags hold no decimals. Elsewhere the flags' decimals give
    // the factor: 12.5 * 100 = 1250, 04E2.
    const FormatCase cases[] = {
        {"two decimals", code(5, 12.34), kFieldValue, "12.34"},
        {"plain number", code(1, 65535), kFieldValue, "65535"},
        {"maximum", with(code(5, 0), [](SPrdFnc_Data& r) { r.dMax = 99.5; }), kFieldMax, "99.50"},
        {"minimum", with(code(5, 0), [](SPrdFnc_Data& r) { r.dMin = 0.1; }), kFieldMin, "0.10"},
        {"default", with(code(5, 0), [](SPrdFnc_Data& r) { r.dDefault = 3; }), kFieldDefault, "3.00"},
        {"unknown field", code(5, 1), 3, ""},
        {"hex code shows 0x", code(1, 26, kInUse | kHexFlag), kFieldValue, "0x1A"},
        {"bHex shows the word", with(code(1, 26), [](SPrdFnc_Data& r) { r.bHex = 2; }), kFieldValue, "0x1A"},
        {"0x84 at the special word",
         with(code(1, 32767, kInUse | kHexFlag), [](SPrdFnc_Data& r) { r.bSpecial = 0x84; }), kFieldValue,
         "OFF"},
        {"0x81 at the special word",
         with(code(1, 32767, kInUse | kHexFlag), [](SPrdFnc_Data& r) { r.bSpecial = 0x81; }), kFieldValue,
         "999"},
        {"0x84 at another value",
         with(code(1, 100, kInUse | kHexFlag), [](SPrdFnc_Data& r) { r.bSpecial = 0x84; }), kFieldValue,
         "0x64"},
        {"0x84 does not turn a limit OFF",
         with(code(1, 0, kInUse | kHexFlag),
              [](SPrdFnc_Data& r) {
                  // The maximum equals the special word, yet it must print as the number 0x7FFF:
                  // the special text belongs to the value and the default, not to a limit.
                  r.bSpecial = 0x84;
                  r.dMax = 32767;
              }),
         kFieldMax, "0x7FFF"},
        {"0x84 default at the special word",
         with(code(1, 0, kInUse | kHexFlag),
              [](SPrdFnc_Data& r) {
                  // Unlike a limit, a default holding the special word reads as the special text,
                  // just as the value does.
                  r.bSpecial = 0x84;
                  r.dDefault = 32767;
              }),
         kFieldDefault, "OFF"},
        {"attribute 73 stays decimal",
         with(code(73, 5, kInUse | kHexFlag), [](SPrdFnc_Data& r) { r.bHex = 1; }), kFieldValue, "5"},
        {"word of attribute 74", code(74, 1234), kFieldWord, "007B"},
        {"word of attribute 75", code(75, 70000), kFieldWord, "1170"},
        {"word of a converted attribute", code(11, 50), kFieldWord, "1388"},
        {"word by 2 decimals", code(5, 12.5, kInUse | 0x0200), kFieldWord, "04E2"},
        {"word by 5 decimals", code(5, 0.5, kInUse | 0x0500), kFieldWord, "C350"},
        {"decimals above 5 count as 5", code(5, 0.5, kInUse | 0x0900), kFieldWord, "C350"},
        {"word by 0 decimals", code(1, 300, kInUse), kFieldWord, "012C"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FormatValue(c.rec, c.kind, 0, 0, 0), c.text);
    }
}

// The result is a printf format. The hexadecimal one takes an unsigned integer where the others
// take a double, so a caller must convert the value to match.
TEST(FormatValue, NumberFormatFollowsTheAttribute) {
    EXPECT_EQ(GetValueFormat(code(5, 1), 1, 0, 0, 0), "%.2lf");
    EXPECT_EQ(GetValueFormat(code(1, 1), 1, 0, 0, 0), "%.0lf");
    EXPECT_EQ(GetValueFormat(code(8, 1), 1, 0, 0, 0), "%.3lf");
    EXPECT_EQ(GetValueFormat(code(1, 1, kInUse | kHexFlag), 1, 0, 0, 0), "0x%X");
}

TEST(FormatCompareLine, ComparesValuesThenTexts) {
    struct Case {
        const char* what;
        SPrdFnc_Data a;
        SPrdFnc_Data b;
        int result;
    };
    // The result is 1 for equal texts, 2 for different ones and 0 when either record may not be
    // shown. Visibility comes first: the last two rows differ in value and still give 0.
    const Case cases[] = {
        {"equal values", code(5, 1.5), code(5, 1.5), 1},
        {"different texts", code(5, 1.5), code(5, 2.5), 2},
        // 1.501 and 1.499 both show as 1.50.
        {"same text of different values", code(5, 1.501), code(5, 1.499), 1},
        {"protected code", with(code(5, 1), [](SPrdFnc_Data& r) { r.nAccessLevel = 1; }), code(5, 2), 0},
        {"hidden in the other set", code(5, 1), with(code(5, 2), [](SPrdFnc_Data& r) { r.bVisible = 0; }), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string line1;
        std::string line2;
        EXPECT_EQ(FormatCompareLine(c.a, c.b, line1, line2, 0, 0), c.result);
    }
    std::string line1;
    std::string line2;
    // The first line is for display, with the code written as 00.07 and the values padded with
    // blanks. The second keeps the short name and the bare texts between tabs.
    FormatCompareLine(code(5, 1.5), code(5, 2.5), line1, line2, 0, 0);
    EXPECT_EQ(line1, "00.07: Acceleration time\t1.50                \t2.50                ");
    EXPECT_EQ(line2, "F07\t1.50\t2.50");
}

// The same value under other fields of the other set's record reads as that record says.
TEST(FormatCompareLine, EachSideKeepsItsOwnTextForTheSameValue) {
    struct Case {
        const char* what;
        SPrdFnc_Data b;
        const char* line2;
    };
    // The left side stays attribute 5, so only the right text may vary: 18 reads as 0x12 under the
    // hex flag and as 18 without decimals under attribute 1.
    const Case cases[] = {
        {"same record", code(5, 18), "F07\t18.00\t18.00"},
        {"hex in the other set", code(5, 18, kInUse | kHexFlag), "F07\t18.00\t0x12"},
        {"other attribute", code(1, 18), "F07\t18.00\t18"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string line1;
        std::string line2;
        FormatCompareLine(code(5, 18), c.b, line1, line2, 0, 0);
        EXPECT_EQ(line2, c.line2);
    }
}

TEST(RecordRules, VisibilityAndSteps) {
    SPrdFnc_Data rec = code(5, 1);
    rec.bVisible = 0;
    // The second argument reveals level 1 and the third level 2, even though bVisible is 0.
    // Neither argument opens the other's level in the cases here.
    rec.nAccessLevel = 1;
    EXPECT_FALSE(IsVisible(rec));
    EXPECT_TRUE(IsVisible(rec, 1, 0));
    rec.nAccessLevel = 2;
    EXPECT_FALSE(IsVisible(rec, 1, 0));
    EXPECT_TRUE(IsVisible(rec, 0, 1));

    rec.dMin = 0;
    rec.dMax = 10;
    rec.dStep = 0.5;
    rec.dValue = 9;
    // Steps are counted in dStep and held within the limits: 9 + 4 * 0.5 = 11 comes back as 10,
    // and 9 - 40 * 0.5 = -11 as 0.
    EXPECT_DOUBLE_EQ(StepValue(rec, 1), 9.5);
    EXPECT_DOUBLE_EQ(StepValue(rec, 4), 10);
    EXPECT_DOUBLE_EQ(StepValue(rec, -40), 0);
}

} // namespace
