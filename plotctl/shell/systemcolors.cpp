/*
 * Turns away an index of kSystemColorCount or more, then leaves the lookup to platqt::systemColor.
 */
#include "systemcolors.h"

#include "platform/qt/systemcolor.h"

namespace wavomat {

std::optional<std::uint32_t> paletteSystemColor(std::uint32_t index) {
    if (index >= plat::com::kSystemColorCount) {
        return std::nullopt;
    }
    return platqt::systemColor(static_cast<int>(index));
}

} // namespace wavomat
