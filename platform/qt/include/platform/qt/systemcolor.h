// The system colours of the classic desktop by index (COLOR_MENU, COLOR_3DFACE, ...), as the system's
// windows and the plot control's colour properties name them, taken from the application's palette. A
// colour value 0x80000000 | index names such a colour; resolveColor() turns any colour value into RGB.
// Header only, so that the plot control resolves colours the same way without linking the platform layer.
#pragma once

#include "platform/component/classiccolors.h"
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

// The palette role that plays a system colour's part; the others keep their classic colour.
struct PaletteRole {
    int index;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

inline constexpr std::array<PaletteRole, 16> kPaletteRoles = {{
    {4, QPalette::Active, QPalette::Window},           // menu
    {5, QPalette::Active, QPalette::Base},             // window
    {7, QPalette::Active, QPalette::WindowText},       // menu text
    {8, QPalette::Active, QPalette::Text},             // window text
    {13, QPalette::Active, QPalette::Highlight},       // highlight
    {14, QPalette::Active, QPalette::HighlightedText}, // highlighted text
    {15, QPalette::Active, QPalette::Button},          // 3-D face
    {16, QPalette::Active, QPalette::Mid},             // button shadow
    {17, QPalette::Disabled, QPalette::Text},          // grey text
    {18, QPalette::Active, QPalette::ButtonText},      // button text
    {20, QPalette::Active, QPalette::Light},           // button highlight
    {21, QPalette::Active, QPalette::Shadow},          // 3-D dark shadow
    {22, QPalette::Active, QPalette::Midlight},        // 3-D light
    {23, QPalette::Active, QPalette::ToolTipText},     // tooltip text
    {24, QPalette::Active, QPalette::ToolTipBase},     // tooltip background
    {26, QPalette::Active, QPalette::Link},            // hot-tracked item
}};

} // namespace detail

// The colour of a system-colour index: the palette's colour of the role that plays its part, the classic
// scheme's where no role does or no application runs; nullopt for an index that names no colour.
// User-interface thread.
[[nodiscard]] inline std::optional<ColorRef> systemColor(int index) {
    if (index < 0) {
        return std::nullopt;
    }
    const auto classic = plat::com::classicSystemColor(static_cast<std::uint32_t>(index));
    if (!classic || qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return classic;
    }
    for (const detail::PaletteRole& r : detail::kPaletteRoles) {
        if (r.index == index) {
            return toColorRef(QGuiApplication::palette().color(r.group, r.role));
        }
    }
    return classic;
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
