// UTF-8 text of ours as Qt's strings: the one conversion at the widget boundary.
#pragma once

#include "platform/qt/resourcetext.h"

#include <cstdint>
#include <QString>
#include <string_view>

namespace platqt {

[[nodiscard]] inline QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A string of the language library.
[[nodiscard]] inline QString stringText(std::uint32_t id) {
    return toQString(loadString(id));
}

// The text of a control of a dialog of the language library (control 0: its caption).
[[nodiscard]] inline QString dialogText(std::uint16_t dialog, std::uint16_t control) {
    return toQString(loadDialogText(dialog, control));
}

} // namespace platqt
