/*
 * Checks what happens when a value in a parameter set is changed, reset or replaced by another
 * initial value set, along with the header words and small lookups that go with it. The tests
 * build a set with SetBuilder, keep the index that add returns, call the function and read the
 * record back through rec. Refusals are checked together with the stored state, because a refused
 * change has to leave the record as it was.
 */
#include "edit/write_prepass.h"
#include "edit_set_fixture.h"
#include "kestrom/edit.h"
#include "kestrom/result.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>

namespace {

using edittest::Code;
using edittest::SetBuilder;

// NaN compares false with every number, so a check of the form "below minimum or above maximum"
// would let it pass; the notANumber case guards against that.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct ChangeCase {
    const char* name;
    Code code; // starts with value and reference value 100
    // Decides whether a read-only code may be changed: the same change is refused for kind 3 and
    // accepted for kind 21.
    int modelKind;
    double value;
    short result;
    double stored; // dValue afterwards
    int changed;   // bChanged afterwards
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class ValueChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ValueChange, ChecksLimitsSpecialValuesAndPermission) {
    const ChangeCase& c = GetParam();
    SetBuilder b(c.modelKind);
    // Puts the tested code at index 2, so a change that hit the first record instead would be
    // noticed.
    b.add({"F01", 1, 0, 10});
    const int i = b.add(c.code);
    EXPECT_EQ(srvPrd_Para_Dat_Chg(&b.set(), i, c.value), c.result);
    EXPECT_EQ(b.rec(i).dValue, c.stored);
    // The flag says whether the value differs from the reference, not whether a call was made:
    // writing 100 over the reference 100 leaves it at 0.
    EXPECT_EQ(b.rec(i).bChanged, c.changed);
    EXPECT_EQ(b.rec(i).dRefValue, 100.0); // a special value never becomes the reference
}

// A code lists name, value, lower and upper limit, then attribute, special flags and read-only
// mark. The limits come first: 999 under a limit of 1000 is stored as 999. Above a limit of 400 it
// passes only if the flags allow it, as 0x81 and 0x84 do, and is then stored as 32767; 0x01 lacks
// bit 7 and is refused. Flags 0x03 let 0 through below a lower limit of 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueChange,
    ::testing::Values(
        ChangeCase{"withinLimits", {"F02", 100, 0, 400}, 3, 250, 0, 250, 1},
        ChangeCase{"backToReference", {"F02", 100, 0, 400}, 3, 100, 0, 100, 0},
        ChangeCase{"onTheLimit", {"F02", 100, 0, 400}, 3, 400, 0, 400, 1},
        ChangeCase{"aboveLimits", {"F02", 100, 0, 400}, 3, 500, SRVPRD_ERR_RANGE, 100, 0},
        ChangeCase{"belowLimits", {"F02", 100, 0, 400}, 3, -1, SRVPRD_ERR_RANGE, 100, 0},
        ChangeCase{"999Special", {"F02", 100, 0, 400, 1, 0x81}, 3, 999, 0, 32767, 1},
        ChangeCase{"999OffFlags", {"F02", 100, 0, 400, 1, 0x84}, 3, 999, 0, 32767, 1},
        ChangeCase{"32767Special", {"F02", 100, 0, 400, 1, 0x83}, 3, 32767, 0, 32767, 1},
        ChangeCase{
            "999PointFiveIsNoSpecial", {"F02", 100, 0, 400, 1, 0x81}, 3, 999.5, SRVPRD_ERR_RANGE, 100, 0},
        ChangeCase{"66535IsNoSpecial", {"F02", 100, 0, 400, 1, 0x81}, 3, 66535, SRVPRD_ERR_RANGE, 100, 0},
        ChangeCase{"999WithoutBit7", {"F02", 100, 0, 400, 1, 0x01}, 3, 999, SRVPRD_ERR_RANGE, 100, 0},
        ChangeCase{"999WithinLimitsIsPlain", {"F02", 100, 0, 1000, 1, 0x81}, 3, 999, 0, 999, 1},
        ChangeCase{"zeroAllowed", {"F02", 100, 1, 400, 1, 0x03}, 3, 0, 0, 0, 1},
        ChangeCase{"zeroNotAllowed", {"F02", 100, 1, 400}, 3, 0, SRVPRD_ERR_RANGE, 100, 0},
        ChangeCase{"notANumber", {"F02", 100, 0, 400, 1, 0x83}, 3, kNaN, SRVPRD_ERR_RANGE, 100, 0},
        ChangeCase{"infinite", {"F02", 100, 0, 400, 1, 0x83}, 3, kInf, SRVPRD_ERR_RANGE, 100, 0},
        // Attribute 10 of the main coding is a plain whole number: only its limits count.
        ChangeCase{"attribute10Sixteen", {"F02", 100, 0, 200, 10}, 3, 16, 0, 16, 1},
        ChangeCase{"attribute10Zero", {"F02", 100, 0, 200, 10}, 3, 0, 0, 0, 1},
        ChangeCase{"attribute10AboveLimit", {"F02", 100, 0, 200, 10}, 3, 201, SRVPRD_ERR_RANGE, 100, 0},
        ChangeCase{"readOnlyKind3", {"F02", 100, 0, 400, 1, 0, 1}, 3, 200, SRVPRD_ERR_READ_ONLY, 100, 0},
        ChangeCase{"readOnlyKind21", {"F02", 100, 0, 400, 1, 0, 1}, 21, 200, 0, 200, 1}));

// TEST can share the name ValueChange with the fixture because the parameterized cases are
// registered under Cases/ValueChange.
TEST(ValueChange, RefusesBadArguments) {
    SetBuilder b(3);
    b.add({"F01", 1, 0, 10});
    EXPECT_EQ(srvPrd_Para_Dat_Chg(nullptr, 1, 1), SRVPRD_ERR_GENERAL);
    // Indexes count from 1, so in a set of one code both 0 and 2 are outside.
    EXPECT_EQ(srvPrd_Para_Dat_Chg(&b.set(), 0, 1), SRVPRD_ERR_GENERAL);
    EXPECT_EQ(srvPrd_Para_Dat_Chg(&b.set(), 2, 1), SRVPRD_ERR_GENERAL);
    EXPECT_EQ(srvPrd_Para_Dat_Init(&b.set(), 2), SRVPRD_ERR_GENERAL);
    EXPECT_EQ(srvPrd_Para_Dat_Init(nullptr, 1), SRVPRD_ERR_GENERAL);
}

// n03 decides the decimals of attribute 22: a change re-derives them, except in the pre-pass of a
// whole-set write, which re-derives once at its end.
TEST(ValueChange, RefreshesDisplayDataOutsideThePrePass) {
    SetBuilder b(3);
    const int n03 = b.add({"n03", 50, 25, 1500, 3});
    const int freq = b.add({"F03", 50, 0, 500, 22});
    // Differs from the 0x101 that the refresh derives, so a refresh inside the pre-pass would
    // show.
    b.rec(freq).wDispFlags = 0x201;
    {
        // The pre-pass lasts until this object goes out of scope at the closing brace, so the next
        // change refreshes again.
        kestrom::edit::WritePrePassScope prePass;
        EXPECT_EQ(srvPrd_Para_Dat_Chg(&b.set(), n03, 700), 0);
        EXPECT_EQ(b.set().dN03, 0.0);
        EXPECT_EQ(b.rec(freq).wDispFlags, 0x201);
    }
    EXPECT_EQ(srvPrd_Para_Dat_Chg(&b.set(), n03, 800), 0);
    EXPECT_EQ(b.set().dN03, 800.0);
    EXPECT_EQ(b.rec(freq).wDispFlags, 0x101);
    EXPECT_EQ(b.rec(freq).dStep, 0.1);
}

TEST(ValueChange, ResetPutsTheDefaultBackAndMarksTheCode) {
    SetBuilder b(3);
    const int i = b.add({"F07", 6, 0, 3600, 11});
    const int ro = b.add({"M01", 0, 0, 100, 1, 0, 1});
    b.rec(i).dValue = 20;
    // A mark left by an earlier transfer; the reset has to clear it to 0 together with restoring
    // the value.
    b.rec(i).nTransferMark = -43;
    EXPECT_EQ(srvPrd_Para_Dat_Init(&b.set(), i), 0);
    EXPECT_EQ(b.rec(i).dValue, 6.0);
    EXPECT_EQ(b.rec(i).bChanged, 1);
    EXPECT_EQ(b.rec(i).nTransferMark, 0);
    EXPECT_EQ(srvPrd_Para_Dat_Init(&b.set(), i), 0); // already at its default: still marked
    EXPECT_EQ(b.rec(i).bChanged, 1);
    EXPECT_EQ(srvPrd_Para_Dat_Init(&b.set(), ro), SRVPRD_ERR_READ_ONLY);
}

// Initial value set s holds 10 + s for F07, so set 3 is recognised by 13 and set 5 by 15. The
// value 99 is an edit that a switch of sets either overwrites or keeps.
class InitialValueSet : public ::testing::Test {
protected:
    void SetUp() override {
        u97 = b.add({"u97", 2, 0, 9});
        acc = b.add({"F07", 6, 0, 3600, 11});
        for (int s = 0; s < 6; ++s) {
            b.rec(acc).dInitValue[s] = 10.0 + s;
        }
        b.rec(acc).dValue = 99;
        b.rec(acc).bChanged = 1;
        // Has to agree with the value 2 in u97, which selects the set.
        b.set().nInitSet = 2;
    }
    SetBuilder b{3};
    int u97 = 0;
    int acc = 0;
};

// The edited 99 is lost on purpose: default, value and reference all become 13, and with value and
// reference equal the change flag drops to 0.
TEST_F(InitialValueSet, U97ChangeAppliesTheNewSetToEveryCode) {
    EXPECT_EQ(srvPrd_Para_Dat_Chg(&b.set(), u97, 3), 0);
    EXPECT_EQ(b.set().nInitSet, 3);
    EXPECT_EQ(b.rec(acc).dDefault, 13.0);
    EXPECT_EQ(b.rec(acc).dValue, 13.0);
    EXPECT_EQ(b.rec(acc).dRefValue, 13.0);
    EXPECT_EQ(b.rec(acc).bChanged, 0);
    EXPECT_EQ(b.rec(u97).dValue, 3.0);
}

TEST_F(InitialValueSet, U97OutsideTheSetsIsRefusedWithNothingChanged) {
    // Both values are inside the limits 0 to 9 of u97, but there are only sets 0 to 5, so passing
    // the limits is not enough.
    for (const double v : {6.0, 9.0}) {
        EXPECT_EQ(srvPrd_Para_Dat_Chg(&b.set(), u97, v), SRVPRD_ERR_RANGE) << v;
    }
    EXPECT_EQ(b.set().nInitSet, 2);
    EXPECT_EQ(b.rec(acc).dValue, 99.0);
    EXPECT_EQ(b.rec(u97).dValue, 2.0);
    for (const int s : {-1, 6}) {
        EXPECT_EQ(srvPrd_Para_ChangeInitSet(&b.set(), s, 0, 0), SRVPRD_ERR_GENERAL) << s;
    }
    EXPECT_EQ(b.rec(acc).dValue, 99.0);
}

TEST_F(InitialValueSet, KeepingValuesChangesOnlyTheDefaults) {
    // The third argument, 1 here, keeps the values, so the edit and its change flag survive while
    // the default moves to 15.
    EXPECT_EQ(srvPrd_Para_ChangeInitSet(&b.set(), 5, 1, 0), 0);
    EXPECT_EQ(b.rec(acc).dDefault, 15.0);
    EXPECT_EQ(b.rec(acc).dValue, 99.0);
    EXPECT_EQ(b.rec(acc).bChanged, 1);
}

TEST(HeaderWords, ComeFromU96AndU98) {
    SetBuilder b(3);
    b.add({"u96", 0x2453, 0, 0xFFFF, 14});
    b.add({"u98", 9, 0, 38, 28});
    EXPECT_EQ(srvPrd_Sys_Dat_Chg(&b.set()), 0);
    // The highest hex digit of 0x2453 is the series and the lowest is the voltage class.
    EXPECT_EQ(b.set().wSeries, 2);
    EXPECT_EQ(b.set().wVoltClass, 3);
    EXPECT_EQ(b.set().wU98Word, 9);
    EXPECT_EQ(srvPrd_Sys_Dat_Chg(nullptr), SRVPRD_ERR_GENERAL);
}

TEST(InfluenceCodes, DependOnTheModelKind) {
    struct Case {
        const char* name;
        int kind;
        int expected;
    };
    // C21 counts for kind 4 but not for kind 3, and the names are case-sensitive: n03 counts, N03
    // does not.
    for (const Case& c :
         {Case{"n03", 3, 1}, Case{"u97", 0, 1}, Case{"u98", 21, 1}, Case{"C21", 4, 1}, Case{"P01", 4, 1},
          Case{"L31", 4, 1}, Case{"C21", 3, 0}, Case{"u96", 4, 0}, Case{"N03", 3, 0}}) {
        EXPECT_EQ(srvPrd_Fnc_isInfluenceFunc(c.name, c.kind), c.expected) << c.name << " kind " << c.kind;
    }
    EXPECT_EQ(srvPrd_Fnc_isInfluenceFunc(nullptr, 4), 0);
}

TEST(TableCodes, SpecialFlagsAndFirstFieldNumbers) {
    // Indexed by code. Codes 0 and 6 lie on either side of the known ones and give no flags.
    const unsigned char flags[] = {0, 0x81, 0x03, 0x83, 0x84, 0x86, 0};
    for (short code = 0; code <= 6; ++code) {
        EXPECT_EQ(srvPrd_Para_CancelFlgConvert(code), flags[code]) << code;
    }
    struct Case {
        const char* text;
        int expected;
    };
    // Reading stops at the first character that does not belong to the number. A 0x prefix means
    // hexadecimal, text without a number gives 0, and a number too large for an int is held at its
    // maximum.
    for (const Case& c : {Case{"12,34", 12}, Case{"0x1F,2", 31}, Case{"0X10", 16}, Case{" -7,x", -7},
                          Case{"abc", 0}, Case{"", 0}, Case{"99999999999", 2147483647}}) {
        int out = -1;
        EXPECT_EQ(srvPrd_Fnc_Sum_Rd(0, &out, c.text), 0);
        EXPECT_EQ(out, c.expected) << c.text;
    }
    EXPECT_EQ(srvPrd_Fnc_Sum_Rd(0, nullptr, "1"), SRVPRD_ERR_GENERAL);
}

} // namespace
