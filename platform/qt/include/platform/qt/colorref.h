// Colours as the system's windows hand them around: a 32-bit value 0x00BBGGRR (red in the lowest byte).
#pragma once

#include <cstdint>
#include <QColor>

namespace platqt {

using ColorRef = std::uint32_t;

[[nodiscard]] constexpr ColorRef makeColorRef(int red, int green, int blue) noexcept {
    return static_cast<ColorRef>(red & 0xFF) | (static_cast<ColorRef>(green & 0xFF) << 8) |
           (static_cast<ColorRef>(blue & 0xFF) << 16);
}

[[nodiscard]] inline ColorRef toColorRef(const QColor& color) noexcept {
    return makeColorRef(color.red(), color.green(), color.blue());
}

[[nodiscard]] inline QColor fromColorRef(ColorRef value) {
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

} // namespace platqt
