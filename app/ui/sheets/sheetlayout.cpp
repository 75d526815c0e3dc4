/*
 * Computes rectangles for the sheet's parts and touches no window. While controls are being added,
 * the row's right edge moves leftwards: the button and combo placements return the edge for the
 * next control. Once the view has a size, arrangeSheet places the same controls and the tab
 * control from the view's edges instead, with its own gaps, so the two paths can give different
 * positions.
 */
#include "ui/sheets/sheetlayout.h"

namespace drovane {

namespace {

constexpr int kEdgeGap = 8;        // between the view's edges and the tab control, and between row parts
constexpr int kRowFromBottom = 28; // the button and the combo
constexpr int kLabelFromBottom = 24;
constexpr int kTabBottomSpace = 36; // below the tab control: the command row
constexpr int kPageInsetX = 4;      // the page inside the tab control
constexpr int kPageInsetTop = 21;   // below the tabs
constexpr int kPageInsetBottom = 4;

Edges sized(int left, int top, int width, int height) noexcept {
    return {left, top, left + width, top + height};
}

} // namespace

CommandRow commandRowBelow(const Edges& tabControl) noexcept {
    return {tabControl.right, tabControl.bottom + kRowTopGap};
}

// With the row's right at 500 and a text of 40, the button spans 453 to 500 and the next control
// ends at 443.
RowPlacement placeRowButton(const CommandRow& row, int textWidth) noexcept {
    const int width = textWidth + kRowButtonPadding;
    return {{row.right - width, row.top, row.right, row.top + kRowControlHeight},
            row.right - width - kRowButtonGap};
}

// No gap is taken off, so a label placed next ends right at the combo's left edge.
RowPlacement placeConnectionCombo(const CommandRow& row) noexcept {
    return {{row.right - kConnectionComboWidth, row.top, row.right, row.top + kConnectionComboDropHeight},
            row.right - kConnectionComboWidth};
}

Edges placeConnectionLabel(const CommandRow& row, int width, int height) noexcept {
    const int top = row.top + kRowLabelDrop;
    return {row.right - width, top, row.right, top + height};
}

SheetArrangement arrangeSheet(int cx, int cy, std::optional<int> buttonWidth, std::optional<int> comboWidth,
                              std::optional<int> labelWidth) noexcept {
    SheetArrangement result;
    int x = cx - kEdgeGap;
    // At cx 600, a button of 60 spans 532 to 592 and x moves to 524, where the combo ends.
    const auto inRow = [&x](int width, int fromBottom, int cyAll) {
        const Edges rect = sized(x - width, cyAll - fromBottom, width, kRowControlHeight);
        x -= width + kEdgeGap;
        return rect;
    };
    if (buttonWidth) {
        result.button = inRow(*buttonWidth, kRowFromBottom, cy);
    }
    if (comboWidth) {
        result.combo = inRow(*comboWidth, kRowFromBottom, cy);
    }
    if (labelWidth) {
        result.label = inRow(*labelWidth, kLabelFromBottom, cy);
    }
    // The tab control ends at cy - 36, 8 pixels above the button's top at cy - 28.
    result.tabControl = sized(kEdgeGap, kEdgeGap, cx - 2 * kEdgeGap, cy - kEdgeGap - kTabBottomSpace);
    result.page = {result.tabControl.left + kPageInsetX, result.tabControl.top + kPageInsetTop,
                   result.tabControl.right - kPageInsetX, result.tabControl.bottom - kPageInsetBottom};
    return result;
}

} // namespace drovane
