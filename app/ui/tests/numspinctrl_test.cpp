// The numeric up-down control on a real edit: steps write the buddy, the arrows follow the value.
#include "ui/controls/numspinctrl.h"

#include <gtest/gtest.h>
#include <QLineEdit>

namespace {

using drovane::CNumSpinCtrl;

// Steps an up-down control that counts in whole deltas and writes the resulting value into its
// buddy edit. Buddy, range and delta are set before the steps, as they turn a value into a
// position.
TEST(NumSpinCtrl, StepsWriteTheBuddyAndClamp) {
    QLineEdit edit;
    CNumSpinCtrl spin;
    spin.setBuddy(&edit);
    spin.SetDecimals(2);
    spin.SetRangeAndDelta(0.0, 1.0, 0.25);
    spin.SetPos(0.5);
    EXPECT_EQ(edit.text(), "0.5");
    // 0.5 / 0.25 gives position 2. Two steps up reach 1.0, and the third is held there.
    EXPECT_EQ(spin.pos(), 2);
    spin.step(true);
    spin.step(true);
    spin.step(true);
    EXPECT_EQ(edit.text(), "1");
    spin.step(false);
    EXPECT_DOUBLE_EQ(spin.GetPos(), 0.75);
    spin.SetFormatString("%.3f V");
    spin.SetPos(0.1);
    EXPECT_EQ(edit.text(), "0.100 V");
}

TEST(NumSpinCtrl, DeltaZeroKeepsRangeAndPosition) {
    QLineEdit edit("30");
    CNumSpinCtrl spin;
    spin.setBuddy(&edit);
    spin.SetRangeAndDelta(0.0, 100.0, 1.0);
    EXPECT_EQ(spin.pos(), 30);
    // With delta 0 the new limits are stored but not turned into positions, so upper stays at 100.
    spin.SetRangeAndDelta(0.0, 10.0, 0.0);
    EXPECT_EQ(spin.upper(), 100);
    EXPECT_EQ(spin.pos(), 30);
    double lo = 0;
    double hi = 0;
    double delta = 1;
    spin.GetRangeAndDelta(lo, hi, delta);
    EXPECT_EQ(hi, 10.0);
    EXPECT_EQ(delta, 0.0);
}

TEST(NumSpinCtrl, NothingToStep) {
    CNumSpinCtrl alone;
    alone.step(true);
    EXPECT_EQ(alone.GetPos(), 0.0);

    QLineEdit edit("abc");
    CNumSpinCtrl spin;
    spin.setBuddy(&edit);
    // "abc" is no number to step from, so the text stays as it is.
    spin.step(true);
    EXPECT_EQ(edit.text(), "abc");
    EXPECT_EQ(spin.GetPos(), 0.0);
}

} // namespace
