/*
 * Checks how speed codes are rescaled when the speed unit C21 changes, or one of the numbers its
 * conversion uses: n03, P01 or L31. The parametrised test stores the new value in the record and
 * then calls the range function with the old one, since the factor comes from both. The later
 * tests reach the same rescale through an ordinary value change, and cover another model kind, a
 * set without L31 and bad arguments.
 */
#include "edit_set_fixture.h"
#include "kestrom/edit.h"
#include "kestrom/result.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using edittest::SetBuilder;

// A model-kind-4 set: n03 1500, C21, P01 4, L31 60, and the speed code F03 at 100 (limits 10..1000).
class SpeedSet {
public:
    explicit SpeedSet(int kind = 4) : b(kind) {
        n03 = b.add({"n03", 1500, 150, 3600, 37});
        c21 = b.add({"C21", 0, 0, 2});
        p01 = b.add({"P01", 4, 2, 22, 9});
        l31 = b.add({"L31", 60, 1, 600, 5});
        speed = b.add({"F03", 100, 10, 1000, 37});
        // Six different values show which slots are scaled; equal ones would hide a mix-up.
        for (int s = 0; s < 6; ++s) {
            b.rec(speed).dInitValue[s] = 100 + s;
        }
        // K21 and M09 carry the same attribute 37 as F03 and still must not be rescaled: M09 is
        // read-only, and K21 is left out although it is writable. F07 has another attribute.
        k21 = b.add({"K21", 100, 0, 3600, 37});
        readOnly = b.add({"M09", 100, 0, 3600, 37, 0, 1});
        other = b.add({"F07", 100, 0, 3600, 11});
    }
    SetBuilder b;
    int n03, c21, p01, l31, speed, k21, readOnly, other;
};

struct RescaleCase {
    const char* name;
    int c21; // C21 after the change (also before, when another code changed)
    double p01;
    const char* changed; // the code that changed
    double oldValue;
    double newValue;
    double speedFactor; // expected for F03
    double n03Factor;   // expected for n03
    const char* unit;   // unit of the rescaled codes, or null when it stays
};

void PrintTo(const RescaleCase& c, std::ostream* os) {
    *os << c.name;
}

class SpeedRescale : public ::testing::TestWithParam<RescaleCase> {};

TEST_P(SpeedRescale, ScalesTheSpeedCodes) {
    const RescaleCase& c = GetParam();
    SpeedSet s;
    auto& b = s.b;
    b.rec(s.c21).dValue = c.c21;
    b.rec(s.p01).dValue = c.p01;
    const std::string changed = c.changed;
    // A name other than these four selects F07, the code that must trigger nothing.
    const int index = changed == "C21"   ? s.c21
                      : changed == "n03" ? s.n03
                      : changed == "P01" ? s.p01
                      : changed == "L31" ? s.l31
                                         : s.other;
    b.rec(index).dValue = c.newValue;
    // Read after the new value is stored, so in the n03 cases the expected result is the new n03
    // itself.
    const double n03Before = b.rec(s.n03).dValue;

    ASSERT_EQ(srvPrd_Func_Disp_RangeChg(&b.set(), index, c.oldValue), 0);

    const SPrdFnc_Data& sp = b.rec(s.speed);
    EXPECT_DOUBLE_EQ(sp.dValue, 100 * c.speedFactor);
    EXPECT_DOUBLE_EQ(sp.dMin, 10 * c.speedFactor);
    EXPECT_DOUBLE_EQ(sp.dMax, 1000 * c.speedFactor);
    EXPECT_DOUBLE_EQ(sp.dDefault, 100 * c.speedFactor);
    // Slot 0 keeps its number while slot 5 is scaled: with a factor of 30, 100 stays 100 and 105
    // becomes 3150.
    EXPECT_DOUBLE_EQ(sp.dInitValue[0], 100);
    EXPECT_DOUBLE_EQ(sp.dInitValue[5], 105 * c.speedFactor);
    // The reference value is not scaled, so a rescaled code counts as changed.
    EXPECT_EQ(sp.dRefValue, 100);
    EXPECT_EQ(sp.bChanged, c.speedFactor != 1.0 ? 1 : 0);
    EXPECT_DOUBLE_EQ(b.rec(s.n03).dValue, n03Before * c.n03Factor);
    // The builder sets no unit, so a null expectation means the text is still empty.
    EXPECT_EQ(kestrom::unitText(sp), c.unit ? c.unit : "");
    for (const int untouched : {s.k21, s.readOnly, s.other}) {
        EXPECT_EQ(b.rec(untouched).dValue, 100) << untouched;
    }
}

// From r/min the factor is P01 / 120 to Hz and L31 / n03 to m/min, and the inverse leads back. Hz
// to r/min with 4 poles gives 120 / 4 = 30, so F03 goes from 100 to 3000; m/min to Hz goes by way
// of r/min, 25 * 4 / 120 = 0.83. More poles lower the speed in r/min: 2 to 4 halves n03 in either
// unit shown, but F03 only in r/min.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpeedRescale,
    ::testing::Values(RescaleCase{"c21From2To0", 0, 4, "C21", 2, 0, 30, 1, "r/min"},
                      RescaleCase{"c21From0To1", 1, 4, "C21", 0, 1, 60.0 / 1500, 1, "m/min"},
                      RescaleCase{"c21From0To2", 2, 4, "C21", 0, 2, 4.0 / 120, 1, "Hz"},
                      RescaleCase{"c21From1To0", 0, 4, "C21", 1, 0, 1500.0 / 60, 1, "r/min"},
                      RescaleCase{"c21From1To2", 2, 4, "C21", 1, 2, 4.0 * 1500 / (60 * 120), 1, "Hz"},
                      RescaleCase{"c21From2To1", 1, 4, "C21", 2, 1, 60.0 * 120 / (4 * 1500), 1, "m/min"},
                      RescaleCase{"c21Unchanged", 0, 4, "C21", 0, 0, 1, 1, nullptr},
                      RescaleCase{"c21FromAnUnknownUnit", 1, 4, "C21", 3, 1, 1, 1, nullptr},
                      RescaleCase{"n03InMetres", 1, 4, "n03", 1000, 1500, 1000.0 / 1500, 1, nullptr},
                      RescaleCase{"n03InRevolutions", 0, 4, "n03", 1000, 1500, 1, 1, nullptr},
                      RescaleCase{"p01InRevolutions", 0, 4, "P01", 2, 4, 0.5, 0.5, nullptr},
                      RescaleCase{"p01InMetres", 1, 4, "P01", 2, 4, 1, 0.5, nullptr},
                      RescaleCase{"l31InMetres", 1, 4, "L31", 50, 60, 1.2, 1, nullptr},
                      RescaleCase{"l31InRevolutions", 0, 4, "L31", 50, 60, 1, 1, nullptr},
                      RescaleCase{"otherCode", 0, 4, "F07", 50, 100, 1, 1, nullptr},
                      // A divisor of 0 gives no factor: nothing is rescaled.
                      RescaleCase{"polesZero", 0, 0, "C21", 2, 0, 1, 1, nullptr},
                      RescaleCase{"newN03Zero", 1, 4, "n03", 1000, 0, 1, 1, nullptr},
                      RescaleCase{"oldL31Zero", 1, 4, "L31", 0, 60, 1, 1, nullptr}));

TEST(SpeedRescale, ValueChangeOfC21RescalesInModelKind4Only) {
    SpeedSet kind4;
    // Value and reference are both 2, so the set starts in Hz with no change pending on C21.
    kind4.b.rec(kind4.c21).dValue = kind4.b.rec(kind4.c21).dRefValue = 2;
    ASSERT_EQ(srvPrd_Para_Dat_Chg(&kind4.b.set(), kind4.c21, 0), 0);
    EXPECT_EQ(kind4.b.rec(kind4.speed).dValue, 3000);
    EXPECT_EQ(kestrom::unitText(kind4.b.rec(kind4.speed)), "r/min");

    SpeedSet kind3(3);
    kind3.b.rec(kind3.c21).dValue = kind3.b.rec(kind3.c21).dRefValue = 2;
    ASSERT_EQ(srvPrd_Para_Dat_Chg(&kind3.b.set(), kind3.c21, 0), 0);
    EXPECT_EQ(kind3.b.rec(kind3.speed).dValue, 100);
    // The direct call leaves kind 3 alone as well, yet returns 0: having nothing to rescale is not
    // an error.
    EXPECT_EQ(srvPrd_Func_Disp_RangeChg(&kind3.b.set(), kind3.c21, 2), 0);
    EXPECT_EQ(kind3.b.rec(kind3.speed).dValue, 100);
}

// Going from 2 to 0 would need only the poles, yet without L31 nothing is rescaled and the call
// still succeeds.
TEST(SpeedRescale, SetWithoutL31KeepsItsSpeedCodes) {
    SetBuilder b(4);
    b.add({"n03", 1500, 150, 3600, 37});
    const int c21 = b.add({"C21", 0, 0, 2});
    b.add({"P01", 4, 2, 22, 9});
    const int speed = b.add({"F03", 100, 10, 1000, 37});
    EXPECT_EQ(srvPrd_Func_Disp_RangeChg(&b.set(), c21, 2), 0);
    EXPECT_EQ(b.rec(speed).dValue, 100);
    // The set holds four codes, so index 9 is refused, as is a null set.
    EXPECT_EQ(srvPrd_Func_Disp_RangeChg(&b.set(), 9, 2), SRVPRD_ERR_GENERAL);
    EXPECT_EQ(srvPrd_Func_Disp_RangeChg(nullptr, 1, 2), SRVPRD_ERR_GENERAL);
}

} // namespace
