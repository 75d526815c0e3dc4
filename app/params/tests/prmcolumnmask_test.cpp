/*
 * Checks two halves of one setting: parseColumnMask turns stored text into a bit mask, and
 * isColumnShown reads single columns out of such a mask.
 */
#include "params/chart/prmcolumnmask.h"

#include <gtest/gtest.h>

namespace {

using namespace drovane;

TEST(ColumnMask, StoredTextAndTheColumnsItShows) {
    struct Case {
        const char* text;
        unsigned long mask;
    };
    // Text is read as hexadecimal with or without 0x, blanks around it ignored. Anything unusable,
    // such as 17 digits, yields kEveryColumn, whereas a plain 0 is a valid mask.
    const Case cases[] = {
        {"", kEveryColumn},
        {"  ", kEveryColumn},
        {"1037", 0x1037},
        {" 0x1037 ", 0x1037},
        {"1fc5", 0x1FC5},
        {"0", 0},
        {"zz", kEveryColumn},
        {"-1", kEveryColumn},
        {"0x", kEveryColumn},
        {"12 34", kEveryColumn},
        {"11112222333344445", kEveryColumn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseColumnMask(c.text), c.mask);
    }
    // Bit k stands for column 6 + k; columns outside the items always show.
    const unsigned long mask = 0x1FC5; // items 1, 3, 4 and 5 off
    const bool shown[] = {true, false, true, false, false, false};
    for (int column = 6; column <= 11; ++column) {
        EXPECT_EQ(isColumnShown(mask, kFirstOptionalColumn, column), shown[column - 6]) << column;
    }
    EXPECT_TRUE(isColumnShown(0, kFirstOptionalColumn, 5));
    EXPECT_FALSE(isColumnShown(0, kFirstOptionalColumn, 18));
    EXPECT_TRUE(isColumnShown(0, kFirstOptionalColumn, 19));
    // Column 200 would need bit 194, more than the mask holds, and must still count as shown.
    EXPECT_TRUE(isColumnShown(0, kFirstOptionalColumn, 200, 200));
}

} // namespace
