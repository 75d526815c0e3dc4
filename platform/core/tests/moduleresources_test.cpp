// A library's picture is copied only when it is whole: its pixels fill it and index its palette.
#include "platform/component/moduleresources.h"

#include <array>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

// The pixels are palette indexes stored row by row: as 3 by 2 they read 0 1 0 and then 1 1 0.
constexpr std::array<std::uint32_t, 2> kPalette{0x000000, 0xFFFFFF};
constexpr std::array<std::uint8_t, 6> kPixels{0, 1, 0, 1, 1, 0};
// The 2 is one past the last index of a palette with two colours.
constexpr std::array<std::uint8_t, 6> kBeyondPalette{0, 1, 0, 2, 1, 0};

struct CopyCase {
    const char* what;
    plat::com::BitmapResource resource;
    bool copied;
};

// GoogleTest finds this by its name and parameter type, and prints the case name instead of raw
// bytes.
void PrintTo(const CopyCase& c, std::ostream* os) {
    *os << c.what;
}

class BitmapCopy : public ::testing::TestWithParam<CopyCase> {};

TEST_P(BitmapCopy, OnlyWholePictures) {
    const CopyCase& c = GetParam();
    const auto copy = plat::com::copyBitmap(c.resource);
    ASSERT_EQ(copy.has_value(), c.copied);
    if (copy) {
        EXPECT_EQ(copy->width, c.resource.width);
        // At width 3, (1, 0) is pixel 1 with index 1, and (2, 1) is pixel 1 * 3 + 2 = 5 with index
        // 0.
        EXPECT_EQ(copy->colorAt(1, 0), 0xFFFFFFU);
        EXPECT_EQ(copy->colorAt(2, 1), 0x000000U);
    }
}

// In the last two cases the pixel count equals width times height, 0 * 2 = 0 and -3 * -2 = 6, so
// the sign of each side must be checked as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, BitmapCopy,
    ::testing::Values(CopyCase{"whole", {1, 3, 2, kPalette, kPixels}, true},
                      CopyCase{"tooFewPixels", {1, 4, 2, kPalette, kPixels}, false},
                      CopyCase{"tooManyPixels", {1, 2, 2, kPalette, kPixels}, false},
                      CopyCase{"indexBeyondThePalette", {1, 3, 2, kPalette, kBeyondPalette}, false},
                      CopyCase{"noPalette", {1, 3, 2, {}, kPixels}, false},
                      CopyCase{"zeroWidth", {1, 0, 2, kPalette, {}}, false},
                      CopyCase{"negativeSize", {1, -3, -2, kPalette, kPixels}, false}),
    [](const auto& p) { return std::string(p.param.what); });

} // namespace
