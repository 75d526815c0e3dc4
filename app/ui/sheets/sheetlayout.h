// Where the sheet of a sheet view puts its parts: the command row below the tab control (placed from
// the right edge leftwards as controls are added) and the arrangement for a view client size. All in
// pixels of the sheet's client area.
#pragma once

#include "ui/sheets/anchor.h"

#include <optional>

namespace drovane {

// The height the sheet grows by to make room for the command row.
inline constexpr int kCommandRowRoom = 27;
// The command row: its top below the tab control, the heights of its controls, the gaps between them.
inline constexpr int kRowTopGap = 7;
inline constexpr int kRowControlHeight = 20;
inline constexpr int kRowButtonGap = 10;
inline constexpr int kRowButtonPadding = 7; // added to a button's text width
inline constexpr int kConnectionComboWidth = 130;
inline constexpr int kConnectionComboDropHeight = 520;
inline constexpr int kRowLabelDrop = 4;           // the label's top below the row's
inline constexpr int kLabelWidthUnmeasured = 130; // without a device to measure the text

// Where the command row starts: its right edge and top for a tab control's rectangle.
struct CommandRow {
    int right = 0;
    int top = 0;
};
[[nodiscard]] CommandRow commandRowBelow(const Edges& tabControl) noexcept;

// A control placed in the row and the row's right edge for the next one.
struct RowPlacement {
    Edges rect;
    int nextRight = 0;
};
// A push button whose text is textWidth wide.
[[nodiscard]] RowPlacement placeRowButton(const CommandRow& row, int textWidth) noexcept;
// The connection combo box; its rectangle holds the dropped-down list.
[[nodiscard]] RowPlacement placeConnectionCombo(const CommandRow& row) noexcept;
// The combo's label of the text's size, its right edge at the row's.
[[nodiscard]] Edges placeConnectionLabel(const CommandRow& row, int width, int height) noexcept;

// The sheet laid out for a view client size cx by cy. The button, combo and label keep their widths
// and stand in one row from the right, bottom-aligned; a part that is missing takes no room.
struct SheetArrangement {
    std::optional<Edges> button;
    std::optional<Edges> combo;
    std::optional<Edges> label;
    Edges tabControl;
    Edges page;
};
[[nodiscard]] SheetArrangement arrangeSheet(int cx, int cy, std::optional<int> buttonWidth,
                                            std::optional<int> comboWidth,
                                            std::optional<int> labelWidth) noexcept;

} // namespace drovane
