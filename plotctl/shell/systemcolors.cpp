#include "systemcolors.h"

#include "olecolor.h"
#include "platform/qt/colorref.h"

#include <QGuiApplication>
#include <QPalette>

namespace wavomat {

namespace {

struct RoleOf {
    std::uint32_t index;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

constexpr RoleOf kRoles[] = {
    {4, QPalette::Active, QPalette::Window},           // menu
    {5, QPalette::Active, QPalette::Base},             // window
    {7, QPalette::Active, QPalette::WindowText},       // menu text
    {8, QPalette::Active, QPalette::Text},             // window text
    {13, QPalette::Active, QPalette::Highlight},       // highlight
    {14, QPalette::Active, QPalette::HighlightedText}, // highlighted text
    {15, QPalette::Active, QPalette::Button},          // button face
    {16, QPalette::Active, QPalette::Mid},             // button shadow
    {17, QPalette::Disabled, QPalette::Text},          // grey text
    {18, QPalette::Active, QPalette::ButtonText},      // button text
    {20, QPalette::Active, QPalette::Light},           // button highlight
    {21, QPalette::Active, QPalette::Shadow},          // dark shadow
    {22, QPalette::Active, QPalette::Midlight},        // light
    {23, QPalette::Active, QPalette::ToolTipText},     // info text
    {24, QPalette::Active, QPalette::ToolTipBase},     // info background
    {26, QPalette::Active, QPalette::Link},            // hot light
};

} // namespace

std::optional<std::uint32_t> paletteSystemColor(std::uint32_t index) {
    const auto classic = classicSystemColor(index);
    if (!classic || qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return classic;
    }
    const QPalette palette = QGuiApplication::palette();
    for (const auto& r : kRoles) {
        if (r.index == index) {
            return platqt::toColorRef(palette.color(r.group, r.role));
        }
    }
    return classic;
}

} // namespace wavomat
