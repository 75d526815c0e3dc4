/*
 * Reads a typed value, checks it and steps it, without changing the record. Typing and spinning
 * share the same readers for special texts and numbers, so both understand a text alike, except
 * that "[P]" is known to acceptValueText only. A spin goes from the text to a number, through the
 * special cases at the limits, then to the attribute's step, and ends in moved, which formats the
 * new value.
 */
#include "params/chart/prmvaluerules.h"

#include "kestrom/convert.h"
#include "params/chart/prmrecord.h"
#include "platform/text.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace drovane {

namespace {

constexpr unsigned kSpecialBit = 0x80;
constexpr unsigned kOffBit = 0x04;
constexpr unsigned kZeroBit = 0x02;

bool allowsZero(const SPrdFnc_Data& rec) noexcept {
    return (rec.bSpecial & kZeroBit) != 0;
}

// The whole number a hexadecimal code shows of value, held within int.
int wholeNumber(double value) noexcept {
    // NaN and infinity are turned into 0 first, and the rest is clamped, because casting a double
    // outside the int range is undefined.
    if (!std::isfinite(value)) {
        return 0;
    }
    return static_cast<int>(
        std::clamp(std::trunc(value), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

bool isSpecialText(const SPrdFnc_Data& rec, std::string_view text) noexcept {
    if (!hasSpecialValue(rec)) {
        return false;
    }
    const std::string_view typed = plat::trim(text);
    // Only one of the two texts is special for a code: where it is OFF, a typed 999 goes on to be
    // read as an ordinary number.
    if ((rec.bSpecial & kOffBit) != 0) {
        return plat::iequals(typed, "OFF");
    }
    return typed == "999";
}

std::optional<double> parseHex(std::string_view text) noexcept {
    // Eight digits are the most a 32-bit word has.
    constexpr std::size_t kWordDigits = 8;
    const auto value = plat::parseHexNumber(text, kWordDigits);
    if (!value) {
        return std::nullopt;
    }
    return static_cast<double>(*value);
}

// The step of the attribute at value, toward larger values when up.
double stepOf(const SPrdFnc_Data& rec, double value, bool up, const ValueScale& scale) noexcept {
    short word = 0;
    unsigned short flags = 0;
    double step = up ? 1.0 : 2.0; // the rating attribute reads the direction from it
    // step goes in as the direction and comes out as the size of the step, which may depend on the
    // value.
    srvPrd_wZokusei_XRd(static_cast<short>(rec.wAttribute), 0, nullptr, value, &word, &flags, &step, nullptr,
                        scale.n03, scale.u97, scale.u98, rec.bSpecial);
    return step;
}

SpinOutcome beepOnly() {
    SpinOutcome out;
    out.beep = true;
    return out;
}

SpinOutcome moved(const SPrdFnc_Data& rec, double value, const ValueScale& scale, bool beep = false) {
    // The change is reported even when the value is held at a limit it already had, so the caller
    // then gets both a text and a beep.
    return {true, beep, value, formatValueText(rec, value, scale)};
}

} // namespace

ValueScale valueScaleOf(const SPrdPara_Data& set) noexcept {
    return {set.dN03, set.nInitSet, set.dU98};
}

bool hasSpecialValue(const SPrdFnc_Data& rec) noexcept {
    return (rec.bSpecial & kSpecialBit) != 0;
}

std::string_view specialText(const SPrdFnc_Data& rec) noexcept {
    return (rec.bSpecial & kOffBit) != 0 ? "OFF" : "999";
}

std::optional<double> parseValueText(const SPrdFnc_Data& rec, std::string_view text) noexcept {
    if (IsHexCode(rec)) {
        return parseHex(text);
    }
    const auto value = plat::parseDouble(text);
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    return value;
}

std::string formatValueText(const SPrdFnc_Data& rec, double value, const ValueScale& scale) {
    // Tested before the hexadecimal case, so such a code shows OFF or 999 here and not 0x7FFF.
    if (hasSpecialValue(rec) && value == kSpecialValue) {
        return std::string(specialText(rec));
    }
    if (rec.wAttribute == kAttributeParameterValue && value == -1.0) {
        return "[P]";
    }
    if (IsHexCode(rec)) {
        return "0x" + plat::formatHex(static_cast<unsigned>(wholeNumber(value)));
    }
    return plat::formatFixed(value, valueDecimals(rec, value, scale.n03, scale.u97, scale.u98));
}

std::optional<double> acceptValueText(const SPrdFnc_Data& rec, std::string_view text) noexcept {
    // The special text is settled before the limits are looked at, since 32767 may well lie above
    // dMax.
    if (isSpecialText(rec, text)) {
        return kSpecialValue;
    }
    std::optional<double> value;
    if (rec.wAttribute == kAttributeParameterValue && plat::trim(text) == "[P]") {
        // The -1 still has to pass the limits below, so "[P]" is refused unless dMin is -1 or
        // less.
        value = -1.0;
    } else {
        value = parseValueText(rec, text);
    }
    if (!value) {
        return std::nullopt;
    }
    // Both limits are included. With limits 5 and 50 and the zero bit set, 0 is accepted while 3
    // is refused.
    if ((*value >= rec.dMin && *value <= rec.dMax) || (allowsZero(rec) && *value == 0.0)) {
        return value;
    }
    return std::nullopt;
}

SpinOutcome spinValue(const SPrdFnc_Data& rec, std::string_view text, int delta, const ValueScale& scale) {
    if (rec.wDispFlags == 0) {
        return beepOnly();
    }
    const bool up = delta < 0;
    if (isSpecialText(rec, text)) {
        return up ? SpinOutcome{} : moved(rec, rec.dMax, scale);
    }
    const auto parsed = parseValueText(rec, text);
    if (!parsed) {
        return beepOnly();
    }
    const double value = *parsed;
    // Must come before the ordinary step, which would hold the value at dMax with a beep and never
    // reach the special value.
    if (hasSpecialValue(rec) && up && value >= rec.dMax) {
        return moved(rec, kSpecialValue, scale);
    }
    // With dMin 5, a step down from 5 goes to 0 and a step up from 0 goes to 5. A step up from 3
    // matches neither case and falls through: with step 1 it gives 4, which is held at 5 with a
    // beep.
    if (allowsZero(rec) && value <= rec.dMin) {
        if (up && value == 0.0 && rec.dMin > 0.0) {
            return moved(rec, rec.dMin, scale);
        }
        if (!up) {
            return value == 0.0 ? SpinOutcome{} : moved(rec, 0.0, scale);
        }
    }
    // Subtracting makes a negative delta count upward: 10.0 with delta -1 and step 0.1 gives 10.1.
    // A larger delta moves several steps, all of the size found at the starting value.
    const double next = value - delta * stepOf(rec, value, up, scale);
    if (next > rec.dMax) {
        return moved(rec, rec.dMax, scale, true);
    }
    if (next < rec.dMin) {
        return moved(rec, rec.dMin, scale, true);
    }
    return moved(rec, next, scale);
}

double roundToShown(const SPrdFnc_Data& rec, double value, const ValueScale& scale) {
    if (IsHexCode(rec)) {
        return wholeNumber(value);
    }
    const int decimals = valueDecimals(rec, value, scale.n03, scale.u97, scale.u98);
    // Going through the text makes the result exactly what reading the shown number would give:
    // 12.346 with two decimals becomes 12.35. If the text cannot be read back, the value stays as
    // it was.
    return plat::parseDouble(plat::formatFixed(value, decimals)).value_or(value);
}

} // namespace drovane
