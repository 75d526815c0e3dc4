#include "edit/value_check.h"

#include <cmath>

namespace kestrom::edit {

std::optional<double> acceptedValue(const SPrdFnc_Data& rec, double value) noexcept {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    if (value >= rec.dMin && value <= rec.dMax) {
        return value;
    }
    const unsigned flags = rec.bSpecial;
    if ((flags & 0x80U) != 0 && (flags & 0x05U) != 0) {
        // Only the exact numbers: 999.5 or a number whose low 16 bits happen to read 999 is no "999".
        if (value == 999.0 || value == kSpecialWordValue) {
            return kSpecialWordValue;
        }
    }
    if ((flags & 0x02U) != 0 && value == 0.0) {
        return 0.0;
    }
    return std::nullopt;
}

} // namespace kestrom::edit
