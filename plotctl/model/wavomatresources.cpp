/*
 * Builds the module's pictures, palettes and version block entirely at compile time. The pictures
 * are written as rows of digits, which fromRows turns into palette indices; the bitmap table joins
 * them to their ids, sizes and palettes, and the resource table joins the bitmaps to the version
 * block. Both accessors return references to these constants, so nothing has to be set up first
 * and callers own nothing.
 */
#include "wavomatresources.h"

#include "wavomat/identity.h"

#include <cstddef>

namespace wavomat {

namespace {

// The sixteen colours of a 16-colour picture, in their usual order.
constexpr std::array<std::uint32_t, 16> kSixteenColours{
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};
constexpr std::array<std::uint32_t, 2> kMonochrome{0x000000, 0xFFFFFF};

// Pixels from rows of hexadecimal digits, one palette index a character.
template <std::size_t W, std::size_t H>
consteval std::array<std::uint8_t, W * H> fromRows(const std::array<std::string_view, H>& rows) {
    std::array<std::uint8_t, W * H> pixels{};
    for (std::size_t y = 0; y < H; ++y) {
        // The function runs during compilation, so reaching the throw stops the build instead of
        // raising an exception.
        if (rows[y].size() != W) {
            throw "a row of the picture has the wrong width";
        }
        for (std::size_t x = 0; x < W; ++x) {
            const char c = rows[y][x];
            // Digits above 9 must be upper case: 'A' gives 10 and 'B' gives 11, the green and
            // yellow of kSixteenColours, while a lower-case 'a' would give 42, outside the
            // palette.
            pixels[y * W + x] = static_cast<std::uint8_t>(c <= '9' ? c - '0' : c - 'A' + 10);
        }
    }
    return pixels;
}

// The toolbox picture: a scope screen with a sine and a square wave.
constexpr auto kToolboxPixels = fromRows<16, 15>({
    "8888888888888888",
    "8000000000000008",
    "800AAAA000000008",
    "80A0000A00000008",
    "8A000000A0000008",
    "800000000A0000A8",
    "8000000000AAAA08",
    "8808080808080808",
    "8000000000000008",
    "8BBBBBBB00000008",
    "8000000B00000008",
    "8000000B00000008",
    "8000000BBBBBBBB8",
    "8000000000000008",
    "8888888888888888",
});

constexpr auto kPatternPixels = fromRows<8, 8>({
    "10101010",
    "01010101",
    "10101010",
    "01010101",
    "10101010",
    "01010101",
    "10101010",
    "01010101",
});

// patternBitmap() picks its entry by position, so the pattern must stay second.
constexpr std::array<plat::com::BitmapResource, 2> kBitmaps{{
    {kToolboxBitmap, 16, 15, kSixteenColours, kToolboxPixels},
    {kPatternBitmap, 8, 8, kMonochrome, kPatternPixels},
}};

constexpr plat::com::VersionResource kVersion{kFileVersion, kFileDescription};

constexpr plat::com::ModuleResources kResources{kBitmaps, &kVersion};

} // namespace

const plat::com::ModuleResources& moduleResources() noexcept {
    return kResources;
}

const plat::com::BitmapResource& patternBitmap() noexcept {
    return kBitmaps[1];
}

} // namespace wavomat
