// The line samples of the owner-drawn combo box CComboBoxEn: which pen draws item i in each draw mode.
#pragma once

namespace drovane {

// Draw modes: text only, a line of width item + 1 in the stored style, a line of width 1 in the style
// numbered by the item.
inline constexpr int kComboTextOnly = 0;
inline constexpr int kComboWidthSamples = 1;
inline constexpr int kComboStyleSamples = 2;

struct LineSamplePen {
    bool drawn = false; // a sample line at all
    int style = 0;      // pen style number (platqt::gdiPen)
    int width = 1;
    bool white = false; // a selected item's sample is white on the highlight, others in the line colour
    friend bool operator==(const LineSamplePen&, const LineSamplePen&) = default;
};

// The pen of item in drawMode; lineStyle is the style stored for width samples. Style samples 0..4 are
// solid, dash, dot, dash-dot and dash-dot-dot; every other item's is solid.
[[nodiscard]] constexpr LineSamplePen lineSamplePen(int drawMode, int item, int lineStyle,
                                                    bool selected) noexcept {
    switch (drawMode) {
    case kComboWidthSamples:
        return {true, lineStyle, item + 1, selected};
    case kComboStyleSamples:
        return {true, item >= 0 && item <= 4 ? item : 0, 1, selected};
    default:
        return {false, 0, 1, selected};
    }
}

} // namespace drovane
