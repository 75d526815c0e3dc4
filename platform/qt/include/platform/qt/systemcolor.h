// The system colours of the classic desktop by index (COLOR_MENU, COLOR_3DFACE, ...), as the system's
// windows and the plot control's colour properties name them, taken from the application's palette. A
// colour value 0x80000000 | index names such a colour; resolveColor() turns any colour value into RGB.
// Header only, so that the plot control resolves colours the same way without linking the platform layer.
#pragma once

#include "platform/component/variant.h"
#include "platform/qt/colorref.h"

#include <array>
#include <cstdint>
#include <optional>
#include <QGuiApplication>
#include <QPalette>

namespace platqt {

// The indices the program's windows use; any other of 0..30 resolves too.
inline constexpr int COLOR_MENU = 4;
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_3DFACE = 15;
inline constexpr int COLOR_BTNTEXT = 18;

namespace detail {

struct SystemColorEntry {
    bool exists;      // index 25 names no colour
    bool fromPalette; // the palette has a role that plays the colour's part
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    ColorRef classic; // without a palette role, or without an application
};

constexpr SystemColorEntry own(int r, int g, int b) {
    return {true, false, QPalette::Active, QPalette::NoRole, makeColorRef(r, g, b)};
}
constexpr SystemColorEntry role(QPalette::ColorRole paletteRole, int r, int g, int b,
                                QPalette::ColorGroup group = QPalette::Active) {
    return {true, true, group, paletteRole, makeColorRef(r, g, b)};
}

inline constexpr std::array<SystemColorEntry, 31> kSystemColors = {
    own(192, 192, 192),                                      // 0 scroll bar
    own(0, 128, 128),                                        // 1 desktop
    own(0, 0, 128),                                          // 2 active caption
    own(128, 128, 128),                                      // 3 inactive caption
    role(QPalette::Window, 192, 192, 192),                   // 4 menu
    role(QPalette::Base, 255, 255, 255),                     // 5 window
    own(0, 0, 0),                                            // 6 window frame
    role(QPalette::WindowText, 0, 0, 0),                     // 7 menu text
    role(QPalette::Text, 0, 0, 0),                           // 8 window text
    own(255, 255, 255),                                      // 9 caption text
    own(192, 192, 192),                                      // 10 active border
    own(192, 192, 192),                                      // 11 inactive border
    own(128, 128, 128),                                      // 12 application workspace
    role(QPalette::Highlight, 0, 0, 128),                    // 13 highlight
    role(QPalette::HighlightedText, 255, 255, 255),          // 14 highlighted text
    role(QPalette::Button, 192, 192, 192),                   // 15 3-D face
    role(QPalette::Mid, 128, 128, 128),                      // 16 button shadow
    role(QPalette::Text, 128, 128, 128, QPalette::Disabled), // 17 grey text
    role(QPalette::ButtonText, 0, 0, 0),                     // 18 button text
    own(192, 192, 192),                                      // 19 inactive caption text
    role(QPalette::Light, 255, 255, 255),                    // 20 button highlight
    role(QPalette::Shadow, 0, 0, 0),                         // 21 3-D dark shadow
    role(QPalette::Midlight, 223, 223, 223),                 // 22 3-D light
    role(QPalette::ToolTipText, 0, 0, 0),                    // 23 tooltip text
    role(QPalette::ToolTipBase, 255, 255, 225),              // 24 tooltip background
    {false, false, QPalette::Active, QPalette::NoRole, 0},   // 25
    role(QPalette::Link, 0, 0, 128),                         // 26 hot-tracked item
    own(16, 132, 208),                                       // 27 active caption gradient
    own(181, 181, 181),                                      // 28 inactive caption gradient
    own(0, 0, 128),                                          // 29 menu highlight
    own(192, 192, 192),                                      // 30 menu bar
};

} // namespace detail

// The colour of a system-colour index: the palette's colour of the role that plays its part, the classic
// scheme's where no role does or no application runs; nullopt for an index that names no colour.
// User-interface thread.
[[nodiscard]] inline std::optional<ColorRef> systemColor(int index) {
    if (index < 0 || index >= static_cast<int>(detail::kSystemColors.size())) {
        return std::nullopt;
    }
    const detail::SystemColorEntry& entry = detail::kSystemColors[static_cast<std::size_t>(index)];
    if (!entry.exists) {
        return std::nullopt;
    }
    if (!entry.fromPalette || qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return entry.classic;
    }
    return toColorRef(QGuiApplication::palette().color(entry.group, entry.role));
}

// The same as a QColor; black for an index that names none.
[[nodiscard]] inline QColor systemQColor(int index) {
    return fromColorRef(systemColor(index).value_or(0));
}

// A colour value as RGB: 0x80000000 | index is that system colour (black for an index that names none);
// any other value is its red, green and blue bytes.
[[nodiscard]] inline ColorRef resolveColor(std::uint32_t value) {
    if ((value & plat::com::kSystemColorFlag) != 0) {
        return systemColor(static_cast<int>(value & ~plat::com::kSystemColorFlag)).value_or(0);
    }
    return value & 0x00FFFFFFu;
}

[[nodiscard]] inline QColor resolveQColor(std::uint32_t value) {
    return fromColorRef(resolveColor(value));
}

} // namespace platqt
