// How a function code's value is typed, shown and stepped, the same for the value dialog and the
// function-code page: the text of a value, the reading of a typed text, whether OK may store it, and one
// step of the spin. No widgets: the caller shows the text, sounds the beep an outcome asks for and shows
// the refusal.
//
// Special values (bSpecial, the flags f): with bit 7 the code has a special value stored as 32767 and
// shown as "OFF" when bit 2 is set, else as "999"; bit 1 lets the value 0 pass outside the limits. A code
// of attribute 75 shows the value -1 as "[P]".
#pragma once

#include "kestrom/paramset.h"

#include <optional>
#include <string>
#include <string_view>

namespace drovane {

// The values of the set that scale a code's conversion.
struct ValueScale {
    double n03 = 0;
    int u97 = 0;
    double u98 = 0;
};
[[nodiscard]] ValueScale valueScaleOf(const SPrdPara_Data& set) noexcept;

inline constexpr double kSpecialValue = 32767.0;
inline constexpr int kAttributeParameterValue = 75; // -1 is "[P]"

// True when the code has a special value (bit 7).
[[nodiscard]] bool hasSpecialValue(const SPrdFnc_Data& rec) noexcept;
// The text of the special value: "OFF" with bit 2, else "999".
[[nodiscard]] std::string_view specialText(const SPrdFnc_Data& rec) noexcept;

// The value of a typed text when it is one complete number, blanks around it aside: decimal (sign,
// digits, point, exponent), or for a hexadecimal code hexadecimal digits with an optional "0x". Anything
// else, the empty text and numbers that are not finite give none.
[[nodiscard]] std::optional<double> parseValueText(const SPrdFnc_Data& rec, std::string_view text) noexcept;

// The display text of value: the special text for 32767 of a code with a special value, "[P]" for -1 of
// attribute 75, "0x%X" of the whole number for a hexadecimal code, else the decimals of the attribute.
[[nodiscard]] std::string formatValueText(const SPrdFnc_Data& rec, double value, const ValueScale& scale);

// What OK stores for a typed text, or none when it is refused. The special text (by bit 2: "OFF" in any
// case, else "999") stores 32767; "[P]" of attribute 75 reads as -1; any other text must be a number
// within the limits, or 0 with bit 1.
[[nodiscard]] std::optional<double> acceptValueText(const SPrdFnc_Data& rec, std::string_view text) noexcept;

// One step of the spin from the typed text: delta -1 is a step up, +1 a step down (the up-down control's
// sign). A code not in use, or a text that is no number, beeps and changes nothing. From the special
// value a step down goes to the maximum and a step up stays; a step up at or above the maximum gives the
// special value. With bit 1, a step down at or below the minimum goes to 0 and a step up from 0 with a
// positive minimum to the minimum. Otherwise the value moves by the attribute's step and is kept within
// the limits, with a beep when it had to be held.
struct SpinOutcome {
    bool changed = false;
    bool beep = false;
    double value = 0;
    std::string text;
};
[[nodiscard]] SpinOutcome spinValue(const SPrdFnc_Data& rec, std::string_view text, int delta,
                                    const ValueScale& scale);

// value as the code shows it: rounded to its decimals, or cut to a whole number for a hexadecimal code.
[[nodiscard]] double roundToShown(const SPrdFnc_Data& rec, double value, const ValueScale& scale);

} // namespace drovane
