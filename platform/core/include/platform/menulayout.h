// The menus and toolbars of a language library: their layout as the library stores it, one line per
// element, and the reader that both the resource compiler (to check a source) and the window layer (to
// build the menu bar and the toolbar) use.
//
// Menu lines:
//   popup <text>          opens a drop-down menu (or a submenu inside one); closed by "end"
//   item <id> <text>      a command; "\t" in the text (a backslash and a t) puts the shortcut after it
//   separator             a line between commands
//   end                   closes the innermost open drop-down menu
// A menu starts with a popup, closes every popup it opens, and has no item or separator at its top level.
//
// Toolbar lines:
//   bitmap <id>           the picture that holds the button images side by side, in button order
//   button <id>           a button carrying command id
//   separator             a gap between buttons
// A toolbar names its bitmap once, before its first button.
//
// Blanks around a line and between its parts are dropped; ids are decimal numbers above 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace plat {

struct MenuLine {
    enum class Kind { Popup, Item, Separator, End };
    Kind kind = Kind::Separator;
    std::uint32_t id = 0; // Item
    std::string text;     // Popup and Item: the label (with its '&' mnemonic)
    std::string shortcut; // Item: the text after "\t", empty when none
};

struct ToolbarLayout {
    std::uint32_t bitmap = 0;
    std::vector<std::uint32_t> buttons; // command ids in order; 0 is a separator
};

// Why a layout is refused: the 0-based line (of the non-empty lines) and the reason.
struct LayoutError {
    std::size_t line = 0;
    std::string message;
};

// The lines of a menu, or the first error.
[[nodiscard]] std::variant<std::vector<MenuLine>, LayoutError> parseMenuLayout(std::string_view source);

// The layout of a toolbar, or the first error.
[[nodiscard]] std::variant<ToolbarLayout, LayoutError> parseToolbarLayout(std::string_view source);

} // namespace plat
