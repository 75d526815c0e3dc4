// The pens of the combo box's line samples in each draw mode.
#include "ui/controls/linesample.h"

#include <gtest/gtest.h>

namespace {

using drovane::LineSamplePen;

// Checks which pen a combo box item is drawn with, given the draw mode, the item's index, the
// stored line style and the selection. The function is called directly, so neither a widget nor a
// painter is needed.
TEST(LineSample, PenOfEachModeAndItem) {
    // Width samples keep the stored style and are index + 1 wide, so item 3 gets width 4. Style
    // samples ignore the stored style and use the index up to 4, then fall back to 0.
    const struct {
        int mode;
        int item;
        int storedStyle;
        bool selected;
        LineSamplePen expected;
    } cases[] = {
        {drovane::kComboTextOnly, 3, 2, false, {false, 0, 1, false}},
        {7, 0, 0, false, {false, 0, 1, false}}, // an unknown mode draws text only
        {drovane::kComboWidthSamples, 0, 2, false, {true, 2, 1, false}},
        {drovane::kComboWidthSamples, 3, 2, false, {true, 2, 4, false}},
        {drovane::kComboWidthSamples, 5, 0, true, {true, 0, 6, true}},
        {drovane::kComboStyleSamples, 0, 3, false, {true, 0, 1, false}},
        {drovane::kComboStyleSamples, 1, 3, false, {true, 1, 1, false}},
        {drovane::kComboStyleSamples, 4, 3, false, {true, 4, 1, false}},
        {drovane::kComboStyleSamples, 5, 3, false, {true, 0, 1, false}},
        {drovane::kComboStyleSamples, 6, 3, true, {true, 0, 1, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " item " << c.item);
        EXPECT_EQ(drovane::lineSamplePen(c.mode, c.item, c.storedStyle, c.selected), c.expected);
    }
}

} // namespace
